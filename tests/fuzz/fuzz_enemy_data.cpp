// Fuzz target: the enemy data check and readers, then a short battle on whatever they accepted.
// The input is enemy.dat and enemy_group.dat joined by one NUL byte.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "battle/keys.h"
#include "battle/round_flow.h"
#include "battle/state.h"
#include "enemies/enemy.h"
#include "platform/recording.h"

namespace {

char enemy_path[64];
char group_path[64];

void write_file(const char* path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!enemy_path[0]) {
        // In $TMPDIR, which the fuzz test points at a folder it removes.
        const char* tmp = std::getenv("TMPDIR");
        if (!tmp) tmp = "/tmp";
        std::snprintf(enemy_path, sizeof enemy_path, "%s/valdrim_fuzz_%d_enemy.dat", tmp, int(getpid()));
        std::snprintf(group_path, sizeof group_path, "%s/valdrim_fuzz_%d_group.dat", tmp, int(getpid()));
    }
    const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t enemy_size = split ? size_t(split - data) : size;
    write_file(enemy_path, data, enemy_size);
    write_file(group_path, split ? split + 1 : data + size, split ? size - enemy_size - 1 : 0);

    rec_reset(uint32_t(size));
    rec_set_recording(false);
    rec_set_open_files(false);  // sprite paths come from the input: open nothing
    char message[512];
    if (!enemy_data_load_files(enemy_path, group_path, message, sizeof message)) return 0;

    // Play the first moments of a round on the accepted data: entry, command, a few strikes.
    keys_reset();
    session = BattleSession{};
    session.mode = (size & 1) ? MODE_NORMAL : MODE_PRACTICE;
    session.normal_round = int32_t(size % NORMAL_GROUP_COUNT);
    session.practice_round = int32_t(size % PRACTICE_GROUP_COUNT);
    session.scene = SCENE_ROUND_SETUP;
    for (int32_t frame = 0; frame < 160; frame++) {
        rec_release_all_keys();
        if (frame == 12) rec_set_key(KEY_F, true);
        if (frame > 50 && frame % 3 == 0) rec_set_key(0x10 + frame % 26, true);
        if (!app_frame()) break;
    }
    return 0;
}
