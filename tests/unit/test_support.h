// Small helpers for unit tests: images of a chosen size on the recording platform, and queries
// of the draw log by image.
#pragma once
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/test_os.h"

// The test process's own temporary folder under $TMPDIR (or /tmp), made on first use and removed
// with everything in it when the process ends, so repeated runs leave nothing behind.
inline const std::string& test_scratch_dir() {
    struct Scratch {
        std::string path;
        Scratch() {
            path = test_make_temp_dir(test_temp_root() + "/valdrim-test-");
        }
        ~Scratch() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    };
    static Scratch scratch;
    return scratch.path;
}
inline std::string test_scratch_path(const std::string& name) { return test_scratch_dir() + "/" + name; }

// A path from the game's UTF-8 form, for the standard library's files on every system (its
// narrow strings are not UTF-8 on Windows).
inline std::filesystem::path utf8_path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// A folder of a test's own inside the scratch folder, removed with all it holds when the test
// ends (made writable first, for tests that take the write bits away).
struct ScopedFolder {
    std::string path;
    ScopedFolder() {
        path = test_make_temp_dir(test_scratch_dir() + "/folder-");
    }
    ~ScopedFolder() {
        std::error_code ec;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path, ec);
    }
    ScopedFolder(const ScopedFolder&) = delete;
    ScopedFolder& operator=(const ScopedFolder&) = delete;
};

// An environment variable set (or, for nullptr, unset) for a test's life; the old value, or its
// absence, comes back after.
struct ScopedEnv {
    std::string name, was;
    bool had;
    ScopedEnv(const char* n, const char* value) : name(n) {
        const char* old = std::getenv(n);
        had = old != nullptr;
        if (had) was = old;
        set(value);
    }
    void set(const char* value) const { test_set_env(name.c_str(), value); }
    ~ScopedEnv() { set(had ? was.c_str() : nullptr); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
};

// A handle for a plain w x h image, written once to a temporary BMP and loaded through the
// recording platform so that gfx_size reports the real size.
inline int32_t test_image(int32_t w, int32_t h) {
    char path[1024];
    std::snprintf(path, sizeof path, "%s/%dx%d.bmp", test_scratch_dir().c_str(), w, h);
    if (FILE* f = std::fopen(path, "rb")) {
        std::fclose(f);
    } else {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        SDL_SaveBMP(s, path);
        SDL_FreeSurface(s);
    }
    return gfx_load(path);
}

// Every draw event of one image, in order.
inline std::vector<RecEvent> draws_of(int32_t handle) {
    std::vector<RecEvent> out;
    for (int32_t i = 0; i < rec_log.count; i++) {
        const RecEvent& e = rec_log.events[i];
        if ((e.kind == REC_DRAW || e.kind == REC_DRAW_STRETCHED || e.kind == REC_DRAW_MIRRORED) &&
            e.handle == handle)
            out.push_back(e);
    }
    return out;
}
