// The one reset of the play's state, made from the list.
#include "app/play_state.h"

#include <cstddef>
#include <type_traits>

namespace {

// The start value's type is taken from the entry alone, so a literal such as 0 or '\0' converts to
// the entry's type instead of making deduction fail.
template <class T>
void reset_to(T& value, const std::type_identity_t<T>& start) {
    value = start;
}

// Chosen for array entries: every element gets the one start value, so a path table becomes all
// '\0'.
template <class T, size_t N>
void reset_to(T (&table)[N], const std::type_identity_t<T>& start) {
    for (T& value : table) value = start;
}

}  // namespace

void play_state_reset() {
#define VALDRIM_RESET_TRACED(name, start, trace_name) reset_to(name, start);
#define VALDRIM_RESET_UNTRACED(name, start) reset_to(name, start);
    PLAY_STATE(VALDRIM_RESET_TRACED, VALDRIM_RESET_UNTRACED)
#undef VALDRIM_RESET_TRACED
#undef VALDRIM_RESET_UNTRACED
}
