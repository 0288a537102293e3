// Round flow: set-up of every round, the entry slide, the round-clear and defeat screens.
#pragma once

void round_setup();
void enemy_entry_step();
void round_clear_screen();
void defeat_screen();
bool front_row_standing();

bool round_is_first_of_stage();
bool round_is_last_of_stage();
