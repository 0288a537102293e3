// Picture files: checked by their header before any decoding, decoded, and made ready for a
// texture (ARGB8888, colour key applied).
#include "platform/sdl_picture_files.h"

#include <SDL2/SDL_image.h>

#include "platform/os_files.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// No picture file of the game comes near this; a file past it is refused before decoding.
constexpr int64_t MAX_PICTURE_FILE_BYTES = int64_t(64) << 20;

// ABGR8888 to ARGB8888 and back: red and blue trade bytes.
void swap_red_blue(uint8_t* pixels, int32_t pitch, int32_t w, int32_t h) {
    for (int32_t y = 0; y < h; y++) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(pitch));
        for (int32_t x = 0; x < w; x++) {
            const uint32_t p = row[x];
            row[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
        }
    }
}

uint32_t big_endian(const uint8_t* b, int32_t n) {
    uint32_t v = 0;
    for (int32_t i = 0; i < n; i++) v = (v << 8) | b[i];
    return v;
}
uint32_t little_endian(const uint8_t* b, int32_t n) {
    uint32_t v = 0;
    for (int32_t i = n - 1; i >= 0; i--) v = (v << 8) | b[i];
    return v;
}

// The size a JPEG's frame header gives, searched marker by marker; false without one.
bool jpeg_size(const uint8_t* b, size_t n, uint32_t* w, uint32_t* h) {
    size_t at = 2;
    while (at + 4 <= n) {
        if (b[at] != 0xFF) return false;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {   // fill byte
            at++;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const size_t length = big_endian(b + at + 2, 2);
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                           marker != 0xC8 && marker != 0xCC;
        if (frame && at + 9 <= n) {
            *h = big_endian(b + at + 5, 2);
            *w = big_endian(b + at + 7, 2);
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// Width and height as the file's header gives them, before any decoding. Null when the file is
// no PNG, JPEG or BMP, or its header is cut short; otherwise the format's name.
const char* header_size(const uint8_t* b, size_t n, uint32_t* w, uint32_t* h) {
    static const uint8_t PNG[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n >= 24 && std::memcmp(b, PNG, 8) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0) {
        *w = big_endian(b + 16, 4);
        *h = big_endian(b + 20, 4);
        return "PNG";
    }
    if (n >= 26 && b[0] == 'B' && b[1] == 'M') {
        const uint32_t header = little_endian(b + 14, 4);
        if (header == 12) {
            *w = little_endian(b + 18, 2);
            *h = little_endian(b + 20, 2);
        } else {
            const auto sw = int32_t(little_endian(b + 18, 4));
            const auto sh = int32_t(little_endian(b + 22, 4));   // negative: stored top down
            *w = sw < 0 ? 0xFFFFFFFFu : uint32_t(sw);
            *h = sh == INT32_MIN ? 0xFFFFFFFFu : uint32_t(sh < 0 ? -sh : sh);
        }
        return "BMP";
    }
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8 && jpeg_size(b, n, w, h)) return "JPEG";
    return nullptr;
}

void warn_picture(const char* path, const char* why) {
    std::fprintf(stderr, "VALDRIM: picture \"%s\" not loaded: %s\n", path, why);
}

// The whole of a regular file, or null (with a warning unless the file is simply missing).
uint8_t* read_picture_file(const char* path, size_t* size) {
    std::FILE* f = open_regular_file(path, nullptr, 0);
    if (!f) {
        const int err = errno;
        if (err == EINVAL) warn_picture(path, "not a regular file");
        else if (err != ENOENT && err != ENOTDIR) warn_picture(path, std::strerror(err));
        return nullptr;
    }
    uint8_t* bytes = nullptr;
    const long length = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    if (length < 0 || std::fseek(f, 0, SEEK_SET) != 0) {
        warn_picture(path, "the file cannot be read");
    } else if (length > MAX_PICTURE_FILE_BYTES) {
        warn_picture(path, "the file is larger than any picture of the game");
    } else if ((bytes = static_cast<uint8_t*>(std::malloc(size_t(length) + 1)))) {
        *size = std::fread(bytes, 1, size_t(length), f);
    }
    std::fclose(f);
    return bytes;
}

}  // namespace

SDL_Surface* load_picture_file(const char* path) {
    if (!path) return nullptr;
    size_t size = 0;
    uint8_t* bytes = read_picture_file(path, &size);
    if (!bytes) return nullptr;
    uint32_t w = 0, h = 0;
    const char* format = header_size(bytes, size, &w, &h);
    SDL_Surface* s = nullptr;
    char why[160];
    if (!format) {
        warn_picture(path, "not a PNG, JPEG or BMP picture");
    } else if (w == 0 || h == 0 || w > MAX_PICTURE_SIDE || h > MAX_PICTURE_SIDE) {
        std::snprintf(why, sizeof why, "its %s header claims %ux%u pixels, more than %dx%d", format,
                      unsigned(w), unsigned(h), int(MAX_PICTURE_SIDE), int(MAX_PICTURE_SIDE));
        warn_picture(path, why);
    } else if (!(s = IMG_Load_RW(SDL_RWFromConstMem(bytes, int(size)), 1))) {
        std::snprintf(why, sizeof why, "%s", IMG_GetError());
        warn_picture(path, why);
    } else if (uint32_t(s->w) != w || uint32_t(s->h) != h) {
        // A decoder that read another size than the header gave: trust neither.
        warn_picture(path, "the picture's size differs from its header's");
        SDL_FreeSurface(s);
        s = nullptr;
    }
    std::free(bytes);
    return s;
}

bool picture_header_size(const char* path, uint32_t* w, uint32_t* h) {
    if (!path) return false;
    std::FILE* f = open_regular_file(path, nullptr, 0);
    if (!f) return false;
    // Far more than any header needs; a JPEG's size may come after some metadata.
    uint8_t head[16384];
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (got == 0 || !header_size(head, got, w, h)) return false;
    return *w > 0 && *h > 0 && *w <= MAX_PICTURE_SIDE && *h <= MAX_PICTURE_SIDE;
}

bool picture_is_background(const char* path, uint32_t* w, uint32_t* h) {
    return picture_header_size(path, w, h) && uint64_t(*w) * *h >= uint64_t(640 * 480);
}

bool apply_colour_key(uint8_t* pixels, int32_t pitch, int32_t w, int32_t h, uint32_t key) {
    bool has_alpha = false;
    for (int32_t y = 0; y < h; y++) {
        auto* row = reinterpret_cast<uint32_t*>(pixels + size_t(y) * size_t(pitch));
        for (int32_t x = 0; x < w; x++) {
            if ((row[x] & 0x00FFFFFF) == key) row[x] &= 0x00FFFFFF;
            if ((row[x] >> 24) != 0xFF) has_alpha = true;
        }
    }
    return has_alpha;
}

ReadyPicture decode_picture(const char* path, uint32_t key) {
    return ready_picture(load_picture_file(path), key);
}

ReadyPicture ready_picture(SDL_Surface* raw, uint32_t key) {
    if (!raw) return ReadyPicture{nullptr, false};
    SDL_Surface* s = raw;
    if (raw->format->format == SDL_PIXELFORMAT_ABGR8888) {
        // PNGs decode to this order: red and blue trade places where they are, which costs a
        // fraction of a converted copy.
        swap_red_blue(static_cast<uint8_t*>(raw->pixels), raw->pitch, raw->w, raw->h);
    } else if (raw->format->format != SDL_PIXELFORMAT_ARGB8888) {
        s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (!s) return ReadyPicture{nullptr, false};
    }
    const bool alpha =
        apply_colour_key(static_cast<uint8_t*>(s->pixels), s->pitch, s->w, s->h, key);
    return ReadyPicture{s, alpha};
}
