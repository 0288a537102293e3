// Placeholders for picture families whose drawing code has not landed yet; a real definition
// in another file replaces each of these at link time.
#include "art_common.h"

__attribute__((weak)) void gen_hero() {}
__attribute__((weak)) void gen_effects() {}
__attribute__((weak)) void gen_enemies() {}
__attribute__((weak)) void gen_backgrounds() {}
__attribute__((weak)) void gen_interface() {}
__attribute__((weak)) void gen_text_images() {}
__attribute__((weak)) void gen_credit_images() {}
__attribute__((weak)) void gen_window_icon() {}
