// Enemy records and the readers of enemy.dat and enemy_group.dat (to be filled in).
#include "enemies/enemy.h"

EnemyUnit enemy_defs[ENEMY_DEF_COUNT];
EnemyGroup normal_groups[NORMAL_GROUP_COUNT];
EnemyGroup practice_groups[PRACTICE_GROUP_COUNT];
EnemyGroup current_group;
const int32_t practice_backgrounds[PRACTICE_GROUP_COUNT] = {
    0,  1,  1,  2,  2,  3,  3,  3,  3,  4,  4,                      // stage 1
    5,  6,  6,  7,  7,  7,  8,  8,  8,  9,  9,                      // stage 2
    10, 11, 11, 12, 12, 12, 12, 13, 13, 13, 14, 14, 14,             // stage 3
    15, 15, 16, 16, 16, 17, 17, 18, 18, 19, 19, 19,                 // stage 4
};

void enemy_data_load() { enemy_data_load_files(ENEMY_DAT_PATH, ENEMY_GROUP_DAT_PATH); }
void enemy_data_load_files(const char*, const char*) {}
bool enemy_data_check(char* message, size_t size) {
    return enemy_data_check_files(ENEMY_DAT_PATH, ENEMY_GROUP_DAT_PATH, message, size);
}
bool enemy_data_check_files(const char*, const char*, char*, size_t) { return true; }
