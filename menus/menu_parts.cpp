// The wrapping choice and the blinking arrows of the title and the credits.
#include "menus/menu_parts.h"

#include "assets/images.h"
#include "platform/platform.h"

namespace {

constexpr int32_t ARROW_LEFT_CELL = 153;   // two cells each, in the emotion sheet
constexpr int32_t ARROW_RIGHT_CELL = 150;
constexpr double ARROW_BLINK_STEP = 0.05;

}  // namespace

void step_wrapped(int32_t& value, int32_t delta, int32_t count) {
    value += delta;
    if (value == count) value = 0;
    if (value == -1) value = count - 1;
}

void draw_blinking_arrows(double frame, int32_t left_x, int32_t right_x, int32_t y) {
    const int32_t k = int32_t(frame);
    gfx_draw(left_x, y, emotion_cells[ARROW_LEFT_CELL + k], 1);
    gfx_draw(right_x, y, emotion_cells[ARROW_RIGHT_CELL + k], 1);
}

void blinking_arrows_step(double& frame) {
    frame += ARROW_BLINK_STEP;
    if (frame >= 2.0) frame = 0.0;
}
