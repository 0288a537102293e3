// Fuzz target: the credits loader on any credit.dat, then every page drawn.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "app/scenes.h"
#include "battle/keys.h"
#include "battle/state.h"
#include "menus/credits.h"
#include "platform/recording.h"

namespace {

char path[1024];

void remove_file() { std::remove(path); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input goes to a file in $TMPDIR, which the fuzz test points at a folder it removes.
    if (!path[0]) {
        const char* tmp = std::getenv("TMPDIR");
        std::snprintf(path, sizeof path, "%s/valdrim_fuzz_%d_credit.dat", tmp ? tmp : "/tmp",
                      int(getpid()));
        std::atexit(remove_file);  // nothing is left behind when the run ends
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
        scene_frame(SCENE_CREDITS);
        keys_refresh();
    }
    return 0;
}
