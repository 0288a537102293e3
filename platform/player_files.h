// Switches of the player-file operations shared by both platforms, for the platforms' own test
// controls only; the game uses the operations declared in platform.h.
#pragma once

// While on, an atomic write stops after flushing its temporary file, as a crash there would.
void player_files_crash_before_rename(bool on);
