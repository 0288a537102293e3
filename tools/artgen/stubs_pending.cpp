// Placeholder for the enemy sprites until their drawing code lands; the real definition in
// another file replaces it at link time.
#include "art_common.h"

__attribute__((weak)) void gen_enemies() {}
