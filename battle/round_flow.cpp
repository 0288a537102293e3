// Round flow (to be filled in).
#include "battle/round_flow.h"

void round_setup() {}
void enemy_entry_step() {}
void round_clear_screen() {}
void defeat_screen() {}
bool front_row_standing() { return false; }
bool round_is_first_of_stage() { return false; }
bool round_is_last_of_stage() { return false; }
