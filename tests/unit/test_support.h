// Small helpers for unit tests: images of a chosen size on the recording platform, and queries
// of the draw log by image.
#pragma once
#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/recording.h"

// A handle for a plain w x h image, written once to a temporary BMP and loaded through the
// recording platform so that gfx_size reports the real size.
inline int32_t test_image(int32_t w, int32_t h) {
    char path[128];
    std::snprintf(path, sizeof path, "/tmp/valdrim_test_%d_%dx%d.bmp", int(getpid()), w, h);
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
