// Title screen (to be filled in).
#include "menus/title.h"

int32_t title_stage = 0;
int32_t effects_on = 1;
double title_arrow_frame = 0.0;
TitleRing title_ring;

void title_ring_init() {}
void title_ring_rotate() {}
void title_keyboard_guide() {}
void title_screen() {}
void title_reset() {
    title_stage = 0;
    effects_on = 1;
    title_arrow_frame = 0.0;
    title_ring = TitleRing{};
}
