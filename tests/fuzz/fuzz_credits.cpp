// Fuzz target: the credits loader on any credit.dat, then every page drawn.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "app/keys.h"
#include "battle/state.h"
#include "menus/credits.h"
#include "platform/recording.h"

namespace {

char path[64];

void remove_file() { std::remove(path); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!path[0]) {
        std::snprintf(path, sizeof path, "/tmp/valdrim_fuzz_%d_credit.dat", int(getpid()));
        std::atexit(remove_file);  // nothing is left in /tmp when the run ends
    }
    if (FILE* f = std::fopen(path, "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    rec_reset(1);
    rec_set_recording(false);
    credits_load_file(path);
    keys_reset();
    session.scene = SCENE_CREDITS;
    for (int32_t frame = 0; frame < 20; frame++) {
        rec_release_all_keys();
        if (frame % 2 == 0) rec_set_key(KEY_J, true);
        credits_screen();
        keys_refresh();
    }
    return 0;
}
