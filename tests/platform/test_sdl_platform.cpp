// The SDL platform on the offscreen driver: handles, sheets, colour keys fixed at load, opaque and
// keyed drawing, blending, mirroring, rectangles and text read back from the back buffer; sound
// buffers on the dummy audio driver; the keyboard latch and the pause on focus loss.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl_test_hooks.h"

namespace {

// Run straight from a shell too, not only under ctest.
const bool driver_env_set = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();

constexpr uint32_t RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, YELLOW = 0xFFFF00;
constexpr uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000, GREY = 0x808080;

// A folder of our own for the fixture files, removed when the test program ends.
struct TempDir {
    std::string path;
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "valdrim-platform-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        path = made ? made : "";
    }
    ~TempDir() {
        if (!path.empty()) std::filesystem::remove_all(path);
    }
};

std::string temp_dir() {
    static TempDir dir;
    return dir.path;
}

// Writes a picture of w x h ARGB pixels (0xAARRGGBB) as PNG, or as 24-bit BMP when the name
// ends in .bmp, and returns its path.
std::string write_picture(const std::string& name, int w, int h, const std::vector<uint32_t>& px) {
    if (px.size() < size_t(w) * size_t(h)) {
        ADD_FAILURE() << name << ": " << px.size() << " pixels for " << w << "x" << h;
        return temp_dir() + "/" + name;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; y++)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &px[size_t(y * w)],
                    size_t(w) * 4);
    const std::string path = temp_dir() + "/" + name;
    if (name.size() > 4 && name.substr(name.size() - 4) == ".bmp") {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
        SDL_SaveBMP(rgb, path.c_str());
        SDL_FreeSurface(rgb);
    } else if (name.size() > 4 && name.substr(name.size() - 4) == ".jpg") {
        IMG_SaveJPG(s, path.c_str(), 90);
    } else {
        IMG_SavePNG(s, path.c_str());
    }
    SDL_FreeSurface(s);
    return path;
}

std::vector<uint32_t> opaque(std::initializer_list<uint32_t> rgb) {
    std::vector<uint32_t> v;
    for (uint32_t c : rgb) v.push_back(0xFF000000 | c);
    return v;
}

// A 16-bit mono WAV of a tone, `ms` long.
std::string write_wav(const std::string& name, int ms) {
    const int rate = 22050;
    const int samples = int(int64_t(rate) * ms / 1000);
    std::vector<int16_t> pcm(static_cast<size_t>(samples));
    for (int i = 0; i < samples; i++) pcm[size_t(i)] = int16_t(8000 * std::sin(i * 0.06));
    const uint32_t data_bytes = uint32_t(samples) * 2;
    const std::string path = temp_dir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + data_bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(data_bytes);
    std::fwrite(pcm.data(), 2, pcm.size(), f);
    std::fclose(f);
    return path;
}

void start_platform() {
    sys_set_title("VALDRIM");
    sys_set_windowed(1);
    ASSERT_EQ(sys_init(), 0) << SDL_GetError();
    gfx_screen_mode(640, 480, 32, 60);
    gfx_target_back();
}

class SdlPlatform : public ::testing::Test {
protected:
    void SetUp() override {
        start_platform();
        ASSERT_EQ(gfx_clear(), 0);
        gfx_blend(0, 0);
        gfx_colour_key(0, 0, 0);
    }
    void TearDown() override { sys_end(); }

    static void fill(uint32_t colour) { gfx_rect(0, 0, 640, 480, colour, 1); }
    static uint32_t channel(uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }
    static bool near(uint32_t got, uint32_t want, uint32_t tolerance) {
        for (int shift = 0; shift <= 16; shift += 8) {
            const int d = int(channel(got, shift)) - int(channel(want, shift));
            if (std::abs(d) > int(tolerance)) return false;
        }
        return true;
    }
};

// --- handles ------------------------------------------------------------------------------------

TEST_F(SdlPlatform, HandlesAreSmallPositiveAndMissingFilesGiveMinusOne) {
    const std::string png = write_picture("one.png", 2, 2, opaque({RED, RED, RED, RED}));
    const std::string bmp = write_picture("two.bmp", 3, 1, opaque({GREEN, GREEN, GREEN}));
    const int32_t a = gfx_load(png.c_str());
    const int32_t b = gfx_load(bmp.c_str());
    EXPECT_GE(a, 1);
    EXPECT_GE(b, 1);
    EXPECT_NE(a, b);
    int32_t w = 0, h = 0;
    gfx_size(b, &w, &h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 1);

    EXPECT_EQ(gfx_load((temp_dir() + "/missing.png").c_str()), INVALID_HANDLE);
    const std::string junk = temp_dir() + "/junk.png";
    FILE* f = std::fopen(junk.c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
    EXPECT_EQ(gfx_load(junk.c_str()), INVALID_HANDLE);

    for (int32_t bad : {0, -1, 99999}) {
        gfx_size(bad, &w, &h);
        EXPECT_EQ(w, 0) << bad;
        EXPECT_EQ(h, 0) << bad;
    }
}

// --- hostile picture files ----------------------------------------------------------------------

std::string write_bytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = temp_dir() + "/" + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
}

uint32_t png_crc(const uint8_t* b, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; i++) {
        c ^= b[i];
        for (int k = 0; k < 8; k++) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

void put_be32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; i++) v[at + size_t(i)] = uint8_t(x >> (24 - 8 * i));
}

// A small real PNG whose header (with a correct checksum) claims w x h.
std::string png_claiming(const std::string& name, uint32_t w, uint32_t h) {
    const std::string real = write_picture(name, 2, 2, opaque({RED, RED, RED, RED}));
    FILE* f = std::fopen(real.c_str(), "rb");
    std::vector<uint8_t> b(4096);
    b.resize(std::fread(b.data(), 1, b.size(), f));
    std::fclose(f);
    put_be32(b, 16, w);
    put_be32(b, 20, h);
    put_be32(b, 29, png_crc(&b[12], 17));
    return write_bytes(name, b);
}

// A 24-bit BMP header claiming w x h with a few bytes of pixels.
std::string bmp_claiming(const std::string& name, int32_t w, int32_t h) {
    std::vector<uint8_t> b(54 + 16, 0);
    b[0] = 'B';
    b[1] = 'M';
    auto le32 = [&](size_t at, uint32_t x) {
        for (int i = 0; i < 4; i++) b[at + size_t(i)] = uint8_t(x >> (8 * i));
    };
    le32(2, uint32_t(b.size()));
    le32(10, 54);
    le32(14, 40);
    le32(18, uint32_t(w));
    le32(22, uint32_t(h));
    b[26] = 1;
    b[28] = 24;
    return write_bytes(name, b);
}

// The start of a baseline JPEG: a frame header claiming w x h, then nothing.
std::string jpeg_claiming(const std::string& name, uint16_t w, uint16_t h) {
    std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0,
                              0, 1, 0, 1, 0, 0, 0xFF, 0xC0, 0x00, 0x11, 0x08,
                              uint8_t(h >> 8), uint8_t(h), uint8_t(w >> 8), uint8_t(w), 0x03,
                              1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1, 0xFF, 0xD9};
    return write_bytes(name, b);
}

std::string truncated_png(const std::string& name) {
    std::vector<uint32_t> px(64 * 64);
    for (size_t i = 0; i < px.size(); i++) px[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    const std::string real = write_picture(name, 64, 64, px);
    FILE* f = std::fopen(real.c_str(), "rb");
    std::vector<uint8_t> b(65536);
    b.resize(std::fread(b.data(), 1, b.size(), f));
    std::fclose(f);
    b.resize(b.size() / 2);
    return write_bytes(name, b);
}

// Each hostile file gives one warning naming it, no handle and nothing drawn, at once (no
// decoding of gigabytes, no wait on a pipe), picture or sheet; and the game goes on loading and
// drawing.
TEST_F(SdlPlatform, HostilePictureFilesAreRefusedWithOneWarning) {
    const std::string fifo = temp_dir() + "/fifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = temp_dir() + "/folder.png";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    const struct {
        std::string path;
        const char* why;
    } cases[] = {
        {png_claiming("huge.png", 65535, 65535), "65535x65535"},
        {png_claiming("wide.png", 30000, 2), "30000x2"},
        {bmp_claiming("huge.bmp", 30000, 30000), "30000x30000"},
        {bmp_claiming("upside.bmp", 20000, -20000), "20000x20000"},
        {jpeg_claiming("huge.jpg", 60000, 60000), "60000x60000"},
        {fifo, "not a regular file"},
        {folder, "not a regular file"},
        {truncated_png("cut.png"), "not loaded"},
    };
    const std::string good = write_picture("good.png", 2, 1, opaque({GREEN, GREEN}));
    for (const bool sheet : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.path + (sheet ? " as a sheet" : ""));
            testing::internal::CaptureStderr();
            fill(GREY);
            const auto start = std::chrono::steady_clock::now();
            int32_t handle = 7, cells[2] = {7, 7};
            if (sheet)
                gfx_load_sheet(c.path.c_str(), 2, 2, 1, 1, 1, cells);
            else
                handle = gfx_load(c.path.c_str());
            const int32_t next = gfx_load(good.c_str());
            const std::string err = testing::internal::GetCapturedStderr();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            EXPECT_LT(seconds, 1.0) << "refused at once, not after a decoding or a wait";
            if (sheet) {
                EXPECT_EQ(cells[0], INVALID_HANDLE);
                EXPECT_EQ(cells[1], INVALID_HANDLE);
                handle = cells[0];
            }
            EXPECT_EQ(handle, INVALID_HANDLE);
            const size_t first = err.find(c.path);
            EXPECT_NE(first, std::string::npos) << err;
            EXPECT_EQ(err.find(c.path, first + 1), std::string::npos) << "one warning: " << err;
            EXPECT_NE(err.find(c.why), std::string::npos) << err;
            gfx_draw(0, 0, handle, 0);
            gfx_draw_stretched(0, 0, 100, 100, handle, 0);
            EXPECT_EQ(gfx_read_pixel(0, 0), GREY);
            EXPECT_EQ(gfx_read_pixel(50, 50), GREY);
            gfx_draw(200, 0, next, 0);
            EXPECT_EQ(gfx_read_pixel(201, 0), GREEN) << "later pictures load and draw";
        }
    }
}

// The window icon goes through the same checks: a huge one is refused, the window opens.
TEST_F(SdlPlatform, AHugeWindowIconIsRefusedAndTheWindowOpens) {
    sys_end();
    const std::string icons = temp_dir() + "/Material/Graph/icon";
    std::filesystem::create_directories(icons);
    std::filesystem::copy_file(png_claiming("icon_huge.png", 20000, 20000), icons + "/icon7.png");
    char was[4096];
    ASSERT_NE(getcwd(was, sizeof was), nullptr);
    ASSERT_EQ(chdir(temp_dir().c_str()), 0);
    sys_set_icon(7);
    testing::internal::CaptureStderr();
    const int32_t status = sys_init();
    const std::string err = testing::internal::GetCapturedStderr();
    sys_set_icon(0);
    ASSERT_EQ(chdir(was), 0);
    EXPECT_EQ(status, 0);
    EXPECT_NE(err.find("icon7.png"), std::string::npos) << err;
    EXPECT_NE(err.find("20000x20000"), std::string::npos) << err;
    EXPECT_EQ(gfx_clear(), 0);
}

TEST_F(SdlPlatform, InvalidHandlesDrawAndPlayNothing) {
    fill(GREY);
    for (int32_t bad : {0, -1, 12345}) {
        gfx_draw(0, 0, bad, 0);
        gfx_draw_stretched(0, 0, 100, 100, bad, 1);
        gfx_draw_mirrored(0, 0, bad, 1);
        snd_play(bad, 1, 1);
    }
    EXPECT_EQ(gfx_read_pixel(0, 0), GREY);
    EXPECT_EQ(gfx_read_pixel(50, 50), GREY);
}

TEST_F(SdlPlatform, SheetCellsAreCutLeftToRightThenTopToBottom) {
    // 2 x 2 cells of 2 x 1 pixels: red, green / blue, white.
    const std::string path = write_picture(
        "sheet.png", 4, 2, opaque({RED, RED, GREEN, GREEN, BLUE, BLUE, WHITE, WHITE}));
    int32_t cells[6];
    ASSERT_EQ(gfx_load_sheet(path.c_str(), 6, 2, 2, 2, 1, cells), 0);
    const uint32_t want[4] = {RED, GREEN, BLUE, WHITE};
    for (int i = 0; i < 4; i++) {
        ASSERT_GE(cells[i], 1) << i;
        int32_t w = 0, h = 0;
        gfx_size(cells[i], &w, &h);
        EXPECT_EQ(w, 2);
        EXPECT_EQ(h, 1);
        gfx_draw(10 * i, 0, cells[i], 0);
        EXPECT_EQ(gfx_read_pixel(10 * i, 0), want[i]) << "cell " << i;
        EXPECT_EQ(gfx_read_pixel(10 * i + 1, 0), want[i]) << "cell " << i;
        EXPECT_EQ(gfx_read_pixel(10 * i + 2, 0), BLACK) << "cell " << i << " drew too wide";
    }
    for (int i = 4; i < 6; i++) EXPECT_EQ(cells[i], INVALID_HANDLE) << "beyond the grid";
    for (int i = 0; i < 4; i++)
        for (int j = i + 1; j < 4; j++) EXPECT_NE(cells[i], cells[j]);

    // Cells are rectangles of one texture, not copies of the picture.
    EXPECT_EQ(gfx_texture_bytes(), 4 * 2 * 4);

    int32_t none[3] = {7, 7, 7};
    EXPECT_EQ(gfx_load_sheet((temp_dir() + "/nope.png").c_str(), 3, 3, 1, 1, 1, none), -1);
    for (int32_t h : none) EXPECT_EQ(h, INVALID_HANDLE);
}

// A sheet row that is one see-through colour all over takes no texture memory, yet its cells
// draw as before: nothing with transparency, their colour in an opaque draw.
TEST_F(SdlPlatform, BlankSheetRowsTakeNoMemoryAndDrawAsBefore) {
    constexpr uint32_t CLEAR = 0x00102030;   // alpha 0
    const std::string path = write_picture(
        "blank_row.png", 4, 3,
        {0xFF000000 | RED, 0xFF000000 | RED, 0xFF000000 | GREEN, 0xFF000000 | GREEN,  //
         CLEAR, CLEAR, CLEAR, CLEAR,                                                  //
         0xFF000000 | BLUE, 0xFF000000 | BLUE, 0xFF000000 | WHITE, 0xFF000000 | WHITE});
    int32_t cells[6];
    ASSERT_EQ(gfx_load_sheet(path.c_str(), 6, 2, 3, 2, 1, cells), 0);
    EXPECT_EQ(gfx_texture_bytes(), 4 * 2 * 4) << "the blank row is left out";

    fill(GREY);
    const uint32_t want[6] = {RED, GREEN, GREY, GREY, BLUE, WHITE};   // with transparency
    for (int i = 0; i < 6; i++) {
        int32_t w = 0, h = 0;
        gfx_size(cells[i], &w, &h);
        EXPECT_EQ(w * 10 + h, 21) << "cell " << i;
        gfx_draw(10 * i, 0, cells[i], 1);
        EXPECT_EQ(gfx_read_pixel(10 * i, 0), want[i]) << "cell " << i;
        EXPECT_EQ(gfx_read_pixel(10 * i + 1, 0), want[i]) << "cell " << i;
    }
    // Opaque: the colour, cell-sized, mirrored or stretched alike; under blending nothing.
    gfx_draw(0, 10, cells[2], 0);
    gfx_draw_mirrored(10, 10, cells[3], 0);
    gfx_draw_stretched(20, 10, 24, 12, cells[2], 0);
    EXPECT_EQ(gfx_read_pixel(0, 10), 0x102030u);
    EXPECT_EQ(gfx_read_pixel(1, 10), 0x102030u);
    EXPECT_EQ(gfx_read_pixel(2, 10), GREY);
    EXPECT_EQ(gfx_read_pixel(11, 10), 0x102030u);
    EXPECT_EQ(gfx_read_pixel(23, 11), 0x102030u);
    EXPECT_EQ(gfx_read_pixel(24, 11), GREY);
    gfx_blend(1, 128);
    gfx_draw(40, 10, cells[2], 0);
    gfx_blend(0, 0);
    EXPECT_EQ(gfx_read_pixel(40, 10), GREY);
}

// Cells of large sheets keep only their visible part in memory; drawn at their own size,
// mirrored, opaque or blended, they show exactly what the whole cell shows. The same file cut
// into half-width cells (too narrow to be trimmed) is the whole cell to compare with.
TEST_F(SdlPlatform, TrimmedSheetCellsDrawLikeWholeCells) {
    constexpr int W = 128, H = 40;
    std::vector<uint32_t> px(size_t(4 * W * H), 0x00000000);   // 2 x 2 cells, see-through black
    auto at = [&](int cell, int x, int y) -> uint32_t& {
        return px[size_t(((cell / 2) * H + y) * 2 * W + (cell % 2) * W + x)];
    };
    for (int y = 10; y < 30; y++)           // cell 0: a sprite off centre, with soft edges
        for (int x = 20; x < 70; x++)
            at(0, x, y) = (uint32_t(x == 20 || y == 29 ? 0x80 : 0xFF) << 24) |
                          uint32_t(x * 3) << 16 | uint32_t(y * 5) << 8 | 0x40;
    at(1, 127, 39) = 0xFFFFFF00;             // cell 1: one pixel in the far corner
    for (int y = 0; y < H; y++)              // cell 3: opaque from its corner on, kept whole
        for (int x = 0; x < W; x++) at(3, x, y) = 0xFF000000u | uint32_t(x) << 16 | uint32_t(y);
    // cell 2 stays blank
    const std::string path = write_picture("trim_sheet.png", 2 * W, 2 * H, px);
    const int64_t before = gfx_texture_bytes();
    int32_t cells[4], halves[8];
    ASSERT_EQ(gfx_load_sheet(path.c_str(), 4, 2, 2, W, H, cells), 0);
    const int64_t trimmed_bytes = gfx_texture_bytes() - before;
    EXPECT_LT(trimmed_bytes, int64_t(4) * W * H * 4 / 2) << "the see-through margins are gone";
    ASSERT_EQ(gfx_load_sheet(path.c_str(), 8, 4, 2, W / 2, H, halves), 0);
    for (int c = 0; c < 4; c++) {
        int32_t w = 0, h = 0;
        gfx_size(cells[c], &w, &h);
        EXPECT_EQ(w, W);
        EXPECT_EQ(h, H);
    }
    for (const int32_t alpha : {0, 128}) {
        for (const int32_t transparent : {0, 1}) {
            for (int c = 0; c < 4; c++) {
                SCOPED_TRACE("cell " + std::to_string(c) + " alpha " + std::to_string(alpha) +
                             " transparent " + std::to_string(transparent));
                const int32_t left = halves[(c / 2) * 4 + (c % 2) * 2];
                const int32_t right = left + 1;
                fill(GREY);
                gfx_blend(alpha ? 1 : 0, alpha);
                gfx_draw(10, 10, cells[c], transparent);
                gfx_draw(300, 10, left, transparent);
                gfx_draw(300 + W / 2, 10, right, transparent);
                gfx_draw_mirrored(10, 100, cells[c], transparent);
                gfx_draw_mirrored(300, 100, right, transparent);
                gfx_draw_mirrored(300 + W / 2, 100, left, transparent);
                gfx_blend(0, 0);
                int differ = 0;
                for (int y = -1; y <= H; y++)
                    for (int x = -1; x <= W; x++)
                        for (int top : {10, 100})
                            differ += gfx_read_pixel(10 + x, top + y) !=
                                      gfx_read_pixel(300 + x, top + y);
                EXPECT_EQ(differ, 0);
            }
        }
    }
}

// A picture left for after the first frame gets its handles and size at once and no texture;
// its first draw, or gfx_finish_loads, loads it, and it then draws exactly as one loaded at once.
// One that turns out not to decode draws nothing and measures 0 x 0; numbering goes on after it.
TEST_F(SdlPlatform, PicturesLeftForLaterDrawLikeThoseLoadedAtOnce) {
    constexpr int W = 128, H = 40;
    std::vector<uint32_t> px(size_t(2 * W * H), 0x00000000);
    for (int y = 5; y < 35; y++)   // one soft-edged sprite in each cell
        for (int x = 10; x < 100; x++)
            for (int cell : {0, 1})
                px[size_t(y * 2 * W + cell * W + x)] =
                    (uint32_t(x == 10 ? 0x80 : 0xFF) << 24) | uint32_t(x * 2 + cell) << 16 |
                    uint32_t(y * 6) << 8;
    const std::string sheet = write_picture("later_sheet.png", 2 * W, H, px);
    const std::string single = write_picture("later_one.png", 3, 2, opaque({RED, GREEN, BLUE,
                                                                           WHITE, RED, GREEN}));
    const std::string damaged = truncated_png("later_damaged.png");
    int32_t now[2], later[3];
    const int64_t bytes_before = gfx_texture_bytes();
    ASSERT_EQ(gfx_load_sheet(sheet.c_str(), 2, 2, 1, W, H, now), 0);
    const int32_t single_now = gfx_load(single.c_str());
    const int64_t bytes_now = gfx_texture_bytes();
    const int64_t bytes_of_both = bytes_now - bytes_before;

    gfx_load_later(1);
    gfx_next_sheet(uint64_t(1) << 1, 0);   // kept for the load: only cell 1 is ever drawn
    ASSERT_EQ(gfx_load_sheet(sheet.c_str(), 3, 2, 1, W, H, later), 0);
    const int32_t single_later = gfx_load(single.c_str());
    const int32_t damaged_later = gfx_load(damaged.c_str());
    gfx_load_later(0);
    const int32_t after = gfx_load(single.c_str());
    EXPECT_EQ(gfx_texture_bytes(), bytes_now + 3 * 2 * 4) << "only the load made at once";
    EXPECT_EQ(later[0], single_now + 1);
    EXPECT_EQ(later[1], single_now + 2);
    EXPECT_EQ(later[2], INVALID_HANDLE) << "beyond the grid";
    EXPECT_EQ(single_later, single_now + 3);
    EXPECT_EQ(damaged_later, single_now + 4);
    EXPECT_EQ(after, single_now + 5);
    int32_t w = 0, h = 0;
    gfx_size(later[1], &w, &h);
    EXPECT_EQ(w * 1000 + h, W * 1000 + H);
    gfx_size(single_later, &w, &h);
    EXPECT_EQ(w * 1000 + h, 3002);

    // The first draw loads every picture left, before it draws.
    fill(GREY);
    gfx_draw(300, 10, later[1], 1);
    const int64_t bytes_left = gfx_texture_bytes() - (bytes_now + 3 * 2 * 4);
    EXPECT_GT(bytes_left, 3 * 2 * 4) << "both left loads made";
    EXPECT_LT(bytes_left, bytes_of_both) << "the cell never drawn takes no space";
    gfx_draw(10, 10, now[1], 1);
    gfx_draw(10, 100, single_now, 0);
    gfx_draw(300, 100, single_later, 0);
    gfx_draw(500, 100, damaged_later, 0);
    int differ = 0;
    for (int y = -1; y <= H; y++)
        for (int x = -1; x <= W; x++)
            for (int top : {10, 100})
                differ += gfx_read_pixel(10 + x, top + y) != gfx_read_pixel(300 + x, top + y);
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(gfx_read_pixel(500, 100), GREY) << "the damaged picture draws nothing";
    gfx_draw(300, 200, later[0], 0);
    EXPECT_EQ(gfx_read_pixel(350, 220), GREY) << "nor does the cell never drawn";
    gfx_size(damaged_later, &w, &h);
    EXPECT_EQ(w + h, 0);
    gfx_finish_loads();   // nothing left: changes nothing
    EXPECT_EQ(gfx_read_pixel(300, 100), RED);

    // Loads still left at the platform's end go with it: the next start's table is its own.
    gfx_load_later(1);
    ASSERT_EQ(gfx_load_sheet(sheet.c_str(), 2, 2, 1, W, H, later), 0);
    sys_end();
    start_platform();
    const int64_t fresh_before = gfx_texture_bytes();
    const int32_t fresh = gfx_load(single.c_str());
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(gfx_texture_bytes(), fresh_before + 3 * 2 * 4) << "loaded at once";
    ASSERT_EQ(gfx_clear(), 0);
    gfx_draw(0, 0, fresh, 0);
    EXPECT_EQ(gfx_read_pixel(0, 0), RED);
    EXPECT_EQ(gfx_texture_bytes(), fresh_before + 3 * 2 * 4) << "nothing of the last start's";
}

// A sheet of four 128 x 40 cells (wide enough to be trimmed) and its mirrored twin: a soft,
// lopsided sprite; a blank cell; a cell opaque from its corner (kept whole); a sprite reaching
// the top-right corner, so its mirror is kept whole while the original is trimmed.
constexpr int TW = 128, TH = 40;
std::vector<uint32_t> twin_sheet(bool mirrored) {
    std::vector<uint32_t> px(size_t(4 * TW * TH), 0x00000000);
    auto at = [&](int cell, int x, int y) -> uint32_t& {
        if (mirrored) x = TW - 1 - x;
        return px[size_t(((cell / 2) * TH + y) * 2 * TW + (cell % 2) * TW + x)];
    };
    for (int y = 5; y < 33; y++)
        for (int x = 11; x < 40 + y; x++)
            at(0, x, y) = (uint32_t(x == 11 || y == 32 ? 0x70 : 0xFF) << 24) |
                          uint32_t(x * 2) << 16 | uint32_t(y * 6) << 8 | 0x30;
    for (int y = 0; y < TH; y++)
        for (int x = 0; x < TW; x++) at(2, x, y) = 0xFF000000u | uint32_t(x + 1) << 16 | uint32_t(y);
    for (int y = 0; y < 9; y++)
        for (int x = TW - 20; x < TW; x++) at(3, x, y) = 0xC0E08020;
    return px;
}

TEST_F(SdlPlatform, AMirroredTwinDrawsFromItsOriginalExactlyAsFromItsOwnPicture) {
    const std::string original = write_picture("twin_a.png", 2 * TW, 2 * TH, twin_sheet(false));
    const std::string twin = write_picture("twin_b.png", 2 * TW, 2 * TH, twin_sheet(true));
    std::vector<uint32_t> odd = twin_sheet(true);
    odd[size_t(20 * 2 * TW + 60)] ^= 0x00010000;   // one pixel of cell 0 off by one in red
    const std::string almost = write_picture("twin_c.png", 2 * TW, 2 * TH, odd);
    int32_t a[4], b[4], own[4], c[4];
    const int64_t start = gfx_texture_bytes();
    gfx_next_sheet(SHEET_ALL_CELLS, 1);
    ASSERT_EQ(gfx_load_sheet(original.c_str(), 4, 2, 2, TW, TH, a), 0);
    const int64_t original_bytes = gfx_texture_bytes() - start;
    ASSERT_EQ(gfx_load_sheet(twin.c_str(), 4, 2, 2, TW, TH, b), 0);
    const int64_t shared_bytes = gfx_texture_bytes() - start - original_bytes;
    ASSERT_EQ(gfx_load_sheet(twin.c_str(), 4, 2, 2, TW, TH, own), 0);   // no twin announced
    const int64_t own_bytes = gfx_texture_bytes() - start - original_bytes - shared_bytes;
    gfx_next_sheet(SHEET_ALL_CELLS, 1);
    ASSERT_EQ(gfx_load_sheet(original.c_str(), 4, 2, 2, TW, TH, a), 0);
    const int64_t before_almost = gfx_texture_bytes();
    ASSERT_EQ(gfx_load_sheet(almost.c_str(), 4, 2, 2, TW, TH, c), 0);
    const int64_t almost_bytes = gfx_texture_bytes() - before_almost;
    // Only cell 3 (trimmed otherwise) takes space of its own, whole; one pixel off keeps a cell
    // apart.
    EXPECT_EQ(shared_bytes, TW * TH * 4);
    EXPECT_LT(shared_bytes, own_bytes);
    EXPECT_GT(almost_bytes, shared_bytes);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(b[i], own[i] - 4) << "handles in load order, as for any sheet";
        int32_t w = 0, h = 0;
        gfx_size(b[i], &w, &h);
        EXPECT_EQ(w, TW);
        EXPECT_EQ(h, TH);
    }
    // The game draws these cells at their own size, plain or mirrored, blended or not, also
    // partly off either edge of the screen. (Stretched, SDL rounds a copy's columns its own way,
    // so a mirrored copy may land a column off from a stretched copy of the twin's own picture.)
    for (const int32_t alpha : {0, 128}) {
        for (const int32_t transparent : {0, 1}) {
            for (int i = 0; i < 4; i++) {
                SCOPED_TRACE("cell " + std::to_string(i) + " alpha " + std::to_string(alpha) +
                             " transparent " + std::to_string(transparent));
                for (const int32_t* cells : {b, c}) {
                    if (cells == c && i == 0) continue;   // a picture of its own, one pixel off
                    int differ = 0;
                    for (const int dx : {-70, 0, 200}) {
                        for (int k = 0; k < 2; k++) {
                            fill(GREY);
                            gfx_blend(alpha ? 1 : 0, alpha);
                            const int32_t h = k == 0 ? cells[i] : own[i];
                            gfx_draw(dx, 10, h, transparent);
                            gfx_draw_mirrored(dx, 60, h, transparent);
                            gfx_draw(640 - TW - dx, 110, h, transparent);
                            gfx_draw_mirrored(640 - TW - dx, 160, h, transparent);
                            gfx_blend(0, 0);
                            static uint32_t screens[2][640 * 480];
                            gfx_test_read_screen(screens[k]);
                            if (k == 1)
                                for (int p = 0; p < 640 * 480; p++)
                                    differ += screens[0][p] != screens[1][p];
                        }
                    }
                    EXPECT_EQ(differ, 0);
                }
            }
        }
    }
}

TEST_F(SdlPlatform, AMirroredTwinLeftForLaterStillFollowsItsOriginal) {
    const std::string original = write_picture("later_twin_a.png", 2 * TW, 2 * TH,
                                               twin_sheet(false));
    const std::string twin = write_picture("later_twin_b.png", 2 * TW, 2 * TH, twin_sheet(true));
    // A larger sheet after the pair: loads left for later are done largest first, which puts it
    // before them, and the twin must still come right after its original.
    std::vector<uint32_t> big_px(size_t(4 * TW * 3 * TH), 0x00000000);
    for (size_t p = 0; p < big_px.size(); p += 7) big_px[p] = 0xFF204060u | uint32_t(p & 0xFF);
    const std::string big = write_picture("later_big.png", 4 * TW, 3 * TH, big_px);
    const auto load_three = [&](int32_t* a, int32_t* b, int32_t* c) {
        gfx_next_sheet(SHEET_ALL_CELLS, 1);
        ASSERT_EQ(gfx_load_sheet(original.c_str(), 4, 2, 2, TW, TH, a), 0);
        ASSERT_EQ(gfx_load_sheet(twin.c_str(), 4, 2, 2, TW, TH, b), 0);
        ASSERT_EQ(gfx_load_sheet(big.c_str(), 12, 4, 3, TW, TH, c), 0);
    };
    int32_t a[4], b[4], c[12], la[4], lb[4], lc[12];
    const int64_t start = gfx_texture_bytes();
    load_three(a, b, c);
    const int64_t at_once = gfx_texture_bytes() - start;
    gfx_load_later(1);
    load_three(la, lb, lc);
    gfx_load_later(0);
    gfx_finish_loads();
    EXPECT_EQ(gfx_texture_bytes() - start, 2 * at_once) << "the twin shares as when loaded at once";
    static uint32_t screens[2][640 * 480];
    for (int k = 0; k < 2; k++) {
        fill(GREY);
        for (int i = 0; i < 4; i++) {
            gfx_draw(i * TW, 0, (k == 0 ? a : la)[i], 1);
            gfx_draw(i * TW, TH, (k == 0 ? b : lb)[i], 1);
        }
        for (int i = 0; i < 12; i++) gfx_draw((i % 4) * TW, 100 + (i / 4) * TH, (k == 0 ? c : lc)[i], 1);
        gfx_test_read_screen(screens[k]);
    }
    int differ = 0;
    for (int p = 0; p < 640 * 480; p++) differ += screens[0][p] != screens[1][p];
    EXPECT_EQ(differ, 0);
}

// An enemy's picture: narrower than the trimmed sheets' cells, a soft-edged shape in a wide
// see-through margin, keyed black inside it.
TEST_F(SdlPlatform, ASpriteKeepsOnlyItsVisiblePartAndDrawsLikeTheWholePicture) {
    constexpr int W = 100, H = 60;
    std::vector<uint32_t> px(size_t(W * H), 0x00000000);
    for (int y = 12; y < 50; y++)
        for (int x = 20 + y / 4; x < 85; x++)
            px[size_t(y * W + x)] = (uint32_t(x == 84 || y == 12 ? 0x90 : 0xFF) << 24) |
                                    uint32_t(x * 2) << 16 | uint32_t(y * 4) << 8 | uint32_t(x ^ y);
    px[size_t(30 * W + 40)] = 0xFF000000;   // black: keyed away
    const std::string path = write_picture("sprite.png", W, H, px);
    const std::string blank = write_picture("sprite_blank.png", 8, 8, std::vector<uint32_t>(64, 0));
    const int64_t start = gfx_texture_bytes();
    const int32_t whole = gfx_load(path.c_str());
    const int64_t whole_bytes = gfx_texture_bytes() - start;
    const int32_t sprite = gfx_load_sprite(path.c_str());
    const int64_t sprite_bytes = gfx_texture_bytes() - start - whole_bytes;
    gfx_load_later(1);
    const int32_t later = gfx_load_sprite(path.c_str());
    gfx_load_later(0);
    gfx_finish_loads();
    EXPECT_EQ(whole_bytes, W * H * 4);
    EXPECT_LT(sprite_bytes, whole_bytes / 2);
    EXPECT_EQ(gfx_texture_bytes() - start, whole_bytes + 2 * sprite_bytes);
    for (const int32_t h : {sprite, later}) {
        int32_t w = 0, hh = 0;
        gfx_size(h, &w, &hh);
        EXPECT_EQ(w * 1000 + hh, W * 1000 + H);
    }
    const int32_t nothing = gfx_load_sprite(blank.c_str());
    EXPECT_GE(nothing, 1) << "a picture of see-through pixels only still loads";
    EXPECT_EQ(gfx_load_sprite((temp_dir() + "/no_sprite.png").c_str()), INVALID_HANDLE);
    static uint32_t screens[2][640 * 480];
    for (const int32_t alpha : {0, 128})
        for (const int32_t transparent : {0, 1})
            for (const int32_t h : {sprite, later}) {
                SCOPED_TRACE("alpha " + std::to_string(alpha) + " transparent " +
                             std::to_string(transparent));
                for (int k = 0; k < 2; k++) {
                    fill(GREY);
                    gfx_blend(alpha ? 1 : 0, alpha);
                    for (const int dx : {-50, 0, 300, 600}) {
                        gfx_draw(dx, 10, k == 0 ? whole : h, transparent);
                        gfx_draw_mirrored(dx, 100, k == 0 ? whole : h, transparent);
                        gfx_draw(dx, 450, k == 0 ? whole : h, transparent);
                    }
                    gfx_draw(200, 200, nothing, transparent);
                    gfx_blend(0, 0);
                    gfx_test_read_screen(screens[k]);
                }
                int differ = 0;
                for (int p = 0; p < 640 * 480; p++) differ += screens[0][p] != screens[1][p];
                EXPECT_EQ(differ, 0);
            }
}

TEST_F(SdlPlatform, CellsNeverDrawnTakeNoSpaceKeepTheirHandlesAndDrawNothing) {
    const std::string path = write_picture("undrawn.png", 2 * TW, 2 * TH, twin_sheet(false));
    int32_t all[4], some[4], again[4];
    const int64_t start = gfx_texture_bytes();
    ASSERT_EQ(gfx_load_sheet(path.c_str(), 4, 2, 2, TW, TH, all), 0);
    const int64_t all_bytes = gfx_texture_bytes() - start;
    gfx_next_sheet(0b0110, 0);   // cells 1 (blank) and 2 drawn, 0 and 3 never
    ASSERT_EQ(gfx_load_sheet(path.c_str(), 4, 2, 2, TW, TH, some), 0);
    const int64_t some_bytes = gfx_texture_bytes() - start - all_bytes;
    ASSERT_EQ(gfx_load_sheet(path.c_str(), 4, 2, 2, TW, TH, again), 0);   // for one sheet only
    EXPECT_EQ(gfx_texture_bytes() - start - all_bytes - some_bytes, all_bytes);
    EXPECT_EQ(some_bytes, int64_t(TW) * TH * 4) << "cell 2 alone, whole";
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(some[i], all[i] + 4);
        int32_t w = 0, h = 0;
        gfx_size(some[i], &w, &h);
        EXPECT_EQ(w, TW);
        EXPECT_EQ(h, TH);
    }
    for (const int32_t transparent : {0, 1}) {
        fill(GREY);
        for (const int32_t cell : {0, 3}) {
            gfx_draw(10, 10, some[cell], transparent);
            gfx_draw_mirrored(10, 60, some[cell], transparent);
            gfx_draw_stretched(10, 110, 300, 200, some[cell], transparent);
        }
        gfx_draw(300, 300, some[2], transparent);
        gfx_draw(10, 300, all[2], transparent);
        for (int y = 0; y < 300; y++)
            for (int x = 0; x < 320; x++) ASSERT_EQ(gfx_read_pixel(x, y), GREY) << x << "," << y;
        for (int y = 300; y < 300 + TH; y++)
            for (int x = 0; x < TW; x++)
                ASSERT_EQ(gfx_read_pixel(10 + x, y), gfx_read_pixel(300 + x, y));
    }
}

TEST_F(SdlPlatform, TrimmedCellsArePackedWithoutGapsBetweenTallAndShortOnes) {
    // Four 128 x 40 cells whose parts alternate 100 x 30 and 100 x 5: packed in cell order, each
    // short part would sit on a shelf as tall as the tall one beside it.
    std::vector<uint32_t> px(size_t(4 * TW * TH), 0x00000000);
    for (int cell = 0; cell < 4; cell++)
        for (int y = 0; y < (cell % 2 ? 5 : 30); y++)
            for (int x = 0; x < 100; x++)
                px[size_t(((cell / 2) * TH + 3 + y) * 2 * TW + (cell % 2) * TW + 7 + x)] =
                    0xFF000000u | uint32_t(cell * 60 + 1) << 16 | uint32_t(x) << 8 | uint32_t(y);
    const std::string path = write_picture("shelves.png", 2 * TW, 2 * TH, px);
    const int64_t before = gfx_texture_bytes();
    int32_t cells[4];
    ASSERT_EQ(gfx_load_sheet(path.c_str(), 4, 2, 2, TW, TH, cells), 0);
    EXPECT_EQ(gfx_texture_bytes() - before, int64_t(100) * (30 + 30 + 5 + 5) * 4);
    const int32_t whole = gfx_load(path.c_str());
    for (int cell = 0; cell < 4; cell++) {
        fill(GREY);
        gfx_draw(10, 10, cells[cell], 1);
        const int32_t sx = (cell % 2) * TW, sy = (cell / 2) * TH;
        gfx_draw(300 - sx, 10 - sy, whole, 1);
        gfx_rect(0, 10 + TH, 640, 480, GREY, 1);   // the whole picture's other cells
        gfx_rect(300 + TW, 0, 640, 480, GREY, 1);
        gfx_rect(0, 0, 640, 10, GREY, 1);
        gfx_rect(290, 0, 300, 480, GREY, 1);
        int differ = 0;
        for (int y = 10; y < 10 + TH; y++)
            for (int x = 0; x < TW; x++)
                differ += gfx_read_pixel(10 + x, y) != gfx_read_pixel(300 + x, y);
        EXPECT_EQ(differ, 0) << "cell " << cell;
    }
}

// --- backgrounds: pictures as large as the screen, held a few at a time ------------------------

// A 640 x 480 picture of one colour with a white pixel at (x, 0), so each is told apart.
std::string write_background(const std::string& name, uint32_t rgb, int32_t x) {
    std::vector<uint32_t> px(640 * 480, 0xFF000000 | rgb);
    px[size_t(x)] = 0xFF000000 | WHITE;
    return write_picture(name, 640, 480, px);
}

TEST_F(SdlPlatform, BackgroundsTakeTurnsInTwoSlotsAndDrawAsLoaded) {
    constexpr int32_t COUNT = 5;
    const uint32_t colours[COUNT] = {RED, GREEN, BLUE, YELLOW, GREY};
    int32_t handles[COUNT];
    for (int32_t i = 0; i < COUNT; i++) {
        handles[i] = gfx_load(write_background("bg" + std::to_string(i) + ".png", colours[i], i)
                                  .c_str());
        ASSERT_GE(handles[i], 1);
        int32_t w = 0, h = 0;
        gfx_size(handles[i], &w, &h);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
    }
    EXPECT_EQ(gfx_backgrounds_held(), 0) << "nothing is decoded before it is drawn";
    // The two slots' textures are made at the first load, and no more later.
    const int64_t SLOT_BYTES = int64_t(2) * 640 * 480 * 4;
    EXPECT_EQ(gfx_texture_bytes(), SLOT_BYTES);
    // Drawn twice round, so every slot is reused for another picture, whole and stretched.
    for (int32_t round = 0; round < 2; round++) {
        for (int32_t i = 0; i < COUNT; i++) {
            SCOPED_TRACE("background " + std::to_string(i) + ", round " + std::to_string(round));
            fill(BLACK);
            gfx_draw(0, 0, handles[i], 0);
            EXPECT_EQ(gfx_read_pixel(i, 0), WHITE);
            EXPECT_EQ(gfx_read_pixel(i + 1, 0), colours[i]);
            EXPECT_EQ(gfx_read_pixel(639, 479), colours[i]);
            gfx_draw_stretched(0, 0, 320, 240, handles[i], 0);
            EXPECT_EQ(gfx_read_pixel(319, 239), colours[i]);
            EXPECT_EQ(gfx_backgrounds_held(), std::min(COUNT * round + i + 1, 2));
            EXPECT_EQ(gfx_texture_bytes(), SLOT_BYTES);
        }
    }
}

// The title's picture is asked for at a round's set-up: a battle's draws then take the slot of
// another picture, and Esc finds the title's still there (its file gone by then, it could not be
// decoded again). Without the hint the picture drawn longest ago gives up its slot.
TEST_F(SdlPlatform, ABackgroundAskedForKeepsItsSlot) {
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked ? "asked for" : "not asked for");
        const std::string title_path = write_background("kept_title.png", BLUE, 0);
        const int32_t title = gfx_load(title_path.c_str());
        const int32_t credits = gfx_load(write_background("kept_credits.png", GREEN, 1).c_str());
        const int32_t field = gfx_load(write_background("kept_field.png", RED, 2).c_str());
        for (const int32_t h : {title, credits}) gfx_draw(0, 0, h, 0);
        if (asked) gfx_prepare(title);
        gfx_draw(0, 0, field, 0);
        std::remove(title_path.c_str());
        testing::internal::CaptureStderr();
        fill(BLACK);
        gfx_draw(0, 0, title, 0);
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(gfx_read_pixel(320, 240), asked ? BLUE : BLACK);
        sys_end();
        start_platform();
    }
}

TEST_F(SdlPlatform, BackgroundsOfTwoSizesShareSlotsMadeOnceForTheLargest) {
    // Two battle fields wider than the screen, then a title picture of the screen's size.
    int32_t wide[2];
    for (int32_t i = 0; i < 2; i++) {
        std::vector<uint32_t> px(780 * 480, 0xFF000000u | RED);
        wide[i] = gfx_load(write_picture("wide" + std::to_string(i) + ".png", 780, 480, px).c_str());
    }
    const int32_t title = gfx_load(write_background("narrow.png", GREEN, 0).c_str());
    const int64_t SLOT_BYTES = int64_t(2) * 780 * 480 * 4;
    EXPECT_EQ(gfx_texture_bytes(), SLOT_BYTES);
    for (const int32_t h : wide) gfx_draw(0, 0, h, 0);
    // The title's picture takes a slot a field held: drawn whole or stretched, nothing of the
    // field's wider picture shows, and no texture is made for it.
    fill(BLACK);
    gfx_draw_stretched(0, 0, 320, 240, title, 0);
    EXPECT_EQ(gfx_backgrounds_held(), 2);
    EXPECT_EQ(gfx_read_pixel(319, 239), GREEN);
    EXPECT_EQ(gfx_read_pixel(320, 240), BLACK);
    gfx_draw(0, 0, title, 0);
    EXPECT_EQ(gfx_read_pixel(639, 479), GREEN);
    int32_t w = 0, h = 0;
    gfx_size(title, &w, &h);
    EXPECT_EQ(w * 1000 + h, 640480);
    EXPECT_EQ(gfx_texture_bytes(), SLOT_BYTES);
}

// A frame that draws a third background takes the slot of one it drew before: that earlier draw
// still shows the picture it drew. (Drawing straight into the window, the frame's draws wait for
// its end.)
TEST_F(SdlPlatform, ASlotGivenToAnotherPictureMidFrameKeepsWhatWasDrawnBefore) {
    const uint32_t colours[3] = {RED, GREEN, YELLOW};
    int32_t handles[3];
    for (int32_t i = 0; i < 3; i++)
        handles[i] = gfx_load(write_background("mid_frame" + std::to_string(i) + ".png",
                                               colours[i], i).c_str());
    gfx_present();
    ASSERT_TRUE(gfx_draws_direct());
    for (int32_t frame = 0; frame < 2; frame++) {
        gfx_clear();
        gfx_draw(0, 0, handles[0], 0);
        gfx_draw_stretched(320, 0, 640, 240, handles[1], 0);
        gfx_draw_stretched(320, 240, 640, 480, handles[2], 0);   // the first one's slot
        gfx_present();
        EXPECT_EQ(gfx_read_pixel(100, 300), RED) << "frame " << frame;
        EXPECT_EQ(gfx_read_pixel(400, 100), GREEN) << "frame " << frame;
        EXPECT_EQ(gfx_read_pixel(400, 300), YELLOW) << "frame " << frame;
    }
}

// A JPEG background goes into its slot a row at a time from the decoder's three bytes a pixel:
// it must draw exactly as the same file decoded whole, its black see-through when keyed.
TEST_F(SdlPlatform, AJpegBackgroundDrawsAsItsFileDecodedWhole) {
    std::vector<uint32_t> px(640 * 480);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            px[size_t(y * 640 + x)] = x >= 200 && x < 300 && y >= 100 && y < 200
                                          ? 0xFF000000u
                                          : 0xFF000000u | uint32_t(x * 255 / 639) << 16 |
                                                uint32_t(y * 255 / 479) << 8 | 0x40;
    const std::string path = write_picture("bg_photo.jpg", 640, 480, px);
    SDL_Surface* raw = IMG_Load(path.c_str());
    ASSERT_NE(raw, nullptr);
    ASSERT_EQ(raw->format->format, SDL_PIXELFORMAT_RGB24) << "the decoder's own format";
    SDL_Surface* whole = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    const int32_t handle = gfx_load(path.c_str());
    int differ[2] = {0, 0}, keyed = 0;
    for (const int32_t transparent : {0, 1}) {
        fill(GREY);
        gfx_draw(0, 0, handle, transparent);
        static uint32_t screen[640 * 480];
        gfx_test_read_screen(screen);
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                const uint32_t rgb = reinterpret_cast<const uint32_t*>(
                                         static_cast<const uint8_t*>(whole->pixels) +
                                         y * whole->pitch)[x] & 0x00FFFFFF;
                const bool see_through = transparent == 1 && rgb == BLACK;
                keyed += see_through;
                differ[transparent] += screen[y * 640 + x] != (see_through ? GREY : rgb);
            }
    }
    SDL_FreeSurface(whole);
    EXPECT_EQ(differ[0], 0) << "opaque";
    EXPECT_EQ(differ[1], 0) << "keyed";
    EXPECT_GT(keyed, 5000) << "the black square is see-through";
}

TEST_F(SdlPlatform, AMissingOrDamagedBackgroundDrawsNothingAndTheOthersStay) {
    const int32_t good = gfx_load(write_background("kept.png", RED, 0).c_str());
    EXPECT_EQ(gfx_load((temp_dir() + "/no_background.jpg").c_str()), INVALID_HANDLE);
    // A whole background file cut short after its header: its size is known at load, the damage
    // only when it is decoded.
    const std::string cut = write_background("cut_bg.png", BLUE, 0);
    std::filesystem::resize_file(cut, 200);
    testing::internal::CaptureStderr();
    const int32_t damaged = gfx_load(cut.c_str());
    for (int frame = 0; frame < 3; frame++) {
        fill(GREY);
        gfx_draw(0, 0, damaged, 0);
        EXPECT_EQ(gfx_read_pixel(100, 100), GREY) << "frame " << frame;
        gfx_draw(0, 0, good, 0);
        EXPECT_EQ(gfx_read_pixel(100, 100), RED) << "frame " << frame;
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const size_t first = err.find(cut);
    EXPECT_NE(first, std::string::npos) << err;
    EXPECT_EQ(err.find(cut, first + 1), std::string::npos) << "one warning, not one per draw: " << err;
}

// --- colour key and transparency ----------------------------------------------------------------

TEST_F(SdlPlatform, ColourKeyIsFixedPerImageWhenItIsLoaded) {
    // Yellow, red, green, black: each key makes exactly its own colour see-through.
    const std::string path = write_picture("keyed.png", 4, 1, opaque({YELLOW, RED, GREEN, BLACK}));
    struct Case {
        uint32_t key;
        uint32_t shown[4];   // over a blue background, drawn with transparency
    };
    const Case cases[] = {
        {YELLOW, {BLUE, RED, GREEN, BLACK}},
        {GREEN, {YELLOW, RED, BLUE, BLACK}},
        {BLACK, {YELLOW, RED, GREEN, BLUE}},
    };
    int32_t handles[3];
    for (int i = 0; i < 3; i++) {
        gfx_colour_key(int32_t(cases[i].key >> 16), int32_t((cases[i].key >> 8) & 255),
                       int32_t(cases[i].key & 255));
        handles[i] = gfx_load(path.c_str());
    }
    // A later key changes nothing for pictures already loaded.
    gfx_colour_key(255, 0, 0);
    fill(BLUE);
    for (int i = 0; i < 3; i++) {
        gfx_draw(0, 10 * i, handles[i], 1);
        for (int x = 0; x < 4; x++)
            EXPECT_EQ(gfx_read_pixel(x, 10 * i), cases[i].shown[x]) << "case " << i << " x " << x;
    }
}

TEST_F(SdlPlatform, BlackIsTheKeyBeforeTheFirstCall) {
    // A fresh start, as the game has it: no gfx_colour_key call yet.
    sys_end();
    start_platform();
    const int32_t h = gfx_load(write_picture("black.png", 2, 1, opaque({BLACK, RED})).c_str());
    fill(BLUE);
    gfx_draw(0, 0, h, 1);
    EXPECT_EQ(gfx_read_pixel(0, 0), BLUE);
    EXPECT_EQ(gfx_read_pixel(1, 0), RED);
}

TEST_F(SdlPlatform, OpaqueDrawsShowTheKeyColourAndIgnoreAlpha) {
    gfx_colour_key(255, 255, 0);
    // Yellow (the key), half-transparent red, fully transparent green, opaque white.
    const int32_t h = gfx_load(
        write_picture("alpha.png", 4, 1, {0xFFFFFF00, 0x80FF0000, 0x0000FF00, 0xFFFFFFFF})
            .c_str());
    fill(BLUE);
    gfx_draw(0, 0, h, 0);
    EXPECT_EQ(gfx_read_pixel(0, 0), YELLOW);
    EXPECT_EQ(gfx_read_pixel(1, 0), RED);
    EXPECT_EQ(gfx_read_pixel(2, 0), GREEN);
    EXPECT_EQ(gfx_read_pixel(3, 0), WHITE);

    gfx_draw(0, 1, h, 1);
    EXPECT_EQ(gfx_read_pixel(0, 1), BLUE);
    EXPECT_TRUE(near(gfx_read_pixel(1, 1), 0x7F007F, 3)) << std::hex << gfx_read_pixel(1, 1);
    EXPECT_EQ(gfx_read_pixel(2, 1), BLUE);
    EXPECT_EQ(gfx_read_pixel(3, 1), WHITE);

    // Both ways again, in the other order: the two draws do not disturb each other.
    gfx_draw(0, 2, h, 1);
    gfx_draw(0, 3, h, 0);
    EXPECT_EQ(gfx_read_pixel(0, 2), BLUE);
    EXPECT_EQ(gfx_read_pixel(0, 3), YELLOW);

    // Under a blend an opaque draw fades its solid pixels; see-through ones stay see-through
    // there (one texture per picture; the game blends only see-through draws).
    gfx_blend(1, 128);
    gfx_draw(0, 4, h, 0);
    gfx_blend(0, 0);
    EXPECT_TRUE(near(gfx_read_pixel(3, 4), 0x8080FF, 3)) << std::hex << gfx_read_pixel(3, 4);
    EXPECT_EQ(gfx_read_pixel(0, 4), BLUE);
}

// --- blending, mirroring, stretching ------------------------------------------------------------

TEST_F(SdlPlatform, BlendAppliesToEveryLaterDrawUntilReset) {
    const int32_t white = gfx_load(write_picture("white.png", 2, 2, opaque({WHITE, WHITE, WHITE, WHITE})).c_str());
    fill(BLACK);
    gfx_blend(1, 128);
    gfx_draw(0, 0, white, 0);            // opaque picture
    gfx_draw(4, 0, white, 1);            // transparent draw of a picture without see-through pixels
    gfx_draw_stretched(8, 0, 12, 4, white, 1);
    gfx_draw_mirrored(16, 0, white, 1);
    gfx_rect(20, 0, 24, 4, WHITE, 1);
    gfx_text(40, 0, WHITE, "%s", "#");
    gfx_blend(1, 200);
    gfx_draw(0, 10, white, 0);
    gfx_blend(0, 0);
    gfx_draw(4, 10, white, 0);

    for (int x : {0, 4, 8, 16, 20})
        EXPECT_TRUE(near(gfx_read_pixel(x, 0), 0x808080, 2)) << x << ": " << std::hex
                                                              << gfx_read_pixel(x, 0);
    // Every lit pixel of the text is at half strength too.
    uint32_t lit = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 40; x < 52; x++)
            if (gfx_read_pixel(x, y) != BLACK) lit = gfx_read_pixel(x, y);
    EXPECT_TRUE(near(lit, 0x808080, 2)) << std::hex << lit;
    EXPECT_TRUE(near(gfx_read_pixel(0, 10), 0xC8C8C8, 2)) << std::hex << gfx_read_pixel(0, 10);
    EXPECT_EQ(gfx_read_pixel(4, 10), WHITE);
}

TEST_F(SdlPlatform, MirroredFlipsLeftRightInTheSameBox) {
    const int32_t h = gfx_load(write_picture("lr.png", 3, 2, opaque({RED, GREEN, BLUE, RED, GREEN, BLUE})).c_str());
    fill(GREY);
    gfx_draw_mirrored(100, 50, h, 1);
    const uint32_t want[3] = {BLUE, GREEN, RED};
    for (int x = 0; x < 3; x++)
        for (int y = 0; y < 2; y++) EXPECT_EQ(gfx_read_pixel(100 + x, 50 + y), want[x]);
    EXPECT_EQ(gfx_read_pixel(99, 50), GREY);
    EXPECT_EQ(gfx_read_pixel(103, 50), GREY);

    // A sheet cell, partly off the left edge: only its own columns, mirrored, clipped.
    int32_t cells[2];
    ASSERT_EQ(gfx_load_sheet(write_picture("lr_sheet.png", 6, 1,
                                           opaque({WHITE, WHITE, WHITE, RED, GREEN, BLUE}))
                                 .c_str(),
                             2, 2, 1, 3, 1, cells),
              0);
    gfx_draw_mirrored(-1, 60, cells[1], 1);
    EXPECT_EQ(gfx_read_pixel(0, 60), GREEN);
    EXPECT_EQ(gfx_read_pixel(1, 60), RED);
    EXPECT_EQ(gfx_read_pixel(2, 60), GREY);

    // Stretched with the corners reversed left-right: mirrored and scaled.
    gfx_draw_stretched(206, 70, 200, 72, h, 1);
    const uint32_t wide[7] = {BLUE, BLUE, GREEN, GREEN, RED, RED, GREY};
    for (int x = 0; x < 7; x++) EXPECT_EQ(gfx_read_pixel(200 + x, 71), wide[x]) << x;
}

TEST_F(SdlPlatform, StretchedFillsTheRectangleWithTheFarEdgesOutside) {
    const int32_t h = gfx_load(write_picture("two.png", 2, 1, opaque({RED, GREEN})).c_str());
    fill(GREY);
    gfx_draw_stretched(10, 20, 14, 22, h, 0);
    const uint32_t row[6] = {GREY, RED, RED, GREEN, GREEN, GREY};   // x 9 .. 14
    for (int x = 0; x < 6; x++) {
        EXPECT_EQ(gfx_read_pixel(9 + x, 20), row[x]) << "x " << 9 + x;
        EXPECT_EQ(gfx_read_pixel(9 + x, 21), row[x]) << "x " << 9 + x;
    }
    EXPECT_EQ(gfx_read_pixel(11, 22), GREY);
}

// --- rectangles and text ------------------------------------------------------------------------

// A panel (one colour inside a one-pixel frame of another, like the timer bar's picture) draws
// the pixels a copy of the picture would, at its own size and stretched, blended or not; only
// its frame stays one pixel wide when stretched.
TEST_F(SdlPlatform, PanelsDrawLikeTheirPictureAndKeepAOnePixelFrameWhenStretched) {
    constexpr uint32_t FRAME = 0xFF60C0FF, FILL = 0x99264D8C, ODD = 0x99274D8C;
    std::vector<uint32_t> px(6 * 5, FILL), twin;
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 6; x++)
            if (x == 0 || y == 0 || x == 5 || y == 4) px[size_t(y * 6 + x)] = FRAME;
    twin = px;
    twin[size_t(2 * 6 + 3)] = ODD;   // one pixel off: no longer a panel, drawn as a copy
    const int32_t panel = gfx_load(write_picture("panel.png", 6, 5, px).c_str());
    const int32_t copy = gfx_load(write_picture("panel_twin.png", 6, 5, twin).c_str());
    for (const int32_t alpha : {0, 128, 200}) {
        for (const int32_t transparent : {0, 1}) {
            SCOPED_TRACE("blend alpha " + std::to_string(alpha) + " transparent " +
                         std::to_string(transparent));
            fill(GREY);
            gfx_blend(alpha ? 1 : 0, alpha);
            gfx_draw(0, 0, panel, transparent);
            gfx_draw(10, 0, copy, transparent);
            // Ten times the size: the copy's pixel (1, 1) covers 10..19, 10..19.
            gfx_draw_stretched(0, 100, 60, 150, panel, transparent);
            gfx_draw_stretched(100, 100, 160, 150, copy, transparent);
            gfx_blend(0, 0);
            for (int y = 0; y < 5; y++) {
                for (int x = 0; x < 6; x++) {
                    if (x == 3 && y == 2) continue;
                    EXPECT_EQ(gfx_read_pixel(x, y), gfx_read_pixel(10 + x, y)) << x << "," << y;
                }
            }
            EXPECT_EQ(gfx_read_pixel(15, 115), gfx_read_pixel(115, 115)) << "the fill";
            EXPECT_EQ(gfx_read_pixel(0, 100), gfx_read_pixel(100, 100)) << "the frame";
        }
    }

    fill(GREY);
    gfx_draw(0, 0, panel, 1);
    const uint32_t frame = gfx_read_pixel(0, 0);
    gfx_draw_stretched(400, 0, 460, 50, panel, 1);
    const uint32_t inside = gfx_read_pixel(415, 15);
    fill(GREY);
    gfx_draw_stretched(100, 50, 300, 150, panel, 1);
    for (const auto& [x, y] : {std::pair{100, 100}, {299, 100}, {200, 50}, {200, 149}})
        EXPECT_EQ(gfx_read_pixel(x, y), frame) << x << "," << y;
    for (const auto& [x, y] : {std::pair{101, 100}, {298, 100}, {200, 51}, {200, 148}, {101, 51}})
        EXPECT_EQ(gfx_read_pixel(x, y), inside) << x << "," << y;
    EXPECT_EQ(gfx_read_pixel(99, 100), GREY);
    EXPECT_EQ(gfx_read_pixel(300, 100), GREY);
    EXPECT_EQ(gfx_read_pixel(200, 150), GREY);
}

// A 640 x 480 window on the software renderer is drawn straight into; the picture is the same,
// pixel for pixel, as drawn through the back buffer: pictures keyed and with soft alpha, at
// their own size, stretched and mirrored, blended at 128 and 200, rectangles and text.
TEST_F(SdlPlatform, DrawingStraightIntoTheWindowGivesTheBackBuffersPicture) {
    if (std::strcmp(gfx_renderer_name(), "software") != 0) GTEST_SKIP() << "not the software renderer";
    EXPECT_TRUE(gfx_draws_direct());
    EXPECT_FALSE(gfx_back_buffer_made()) << "a 640 x 480 window never needs it";
    std::vector<uint32_t> px(32 * 24);
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 32; x++)
            px[size_t(y * 32 + x)] = (uint32_t((x * 8 + y * 3) & 0xFF) << 24) |
                                     uint32_t(x * 7) << 16 | uint32_t(y * 9) << 8 | uint32_t(x ^ y);
    px[5] = 0xFF000000;   // black: keyed away
    const int32_t soft = gfx_load(write_picture("direct_soft.png", 32, 24, px).c_str());
    const int32_t solid = gfx_load(write_picture("direct_solid.png", 2, 1, opaque({RED, BLUE})).c_str());
    auto scene = [&] {
        gfx_clear();
        gfx_rect(0, 0, 640, 480, 0x4080C0, 1);
        gfx_draw_stretched(0, 0, 640, 480, solid, 0);
        for (int i = 0; i < 30; i++) gfx_draw(i * 17, (i * 29) % 440, soft, 1);
        gfx_draw_mirrored(100, 100, soft, 1);
        gfx_draw_stretched(200, 200, 400, 330, soft, 1);
        gfx_blend(1, 128);
        gfx_draw_stretched(300, 0, 640, 480, soft, 1);
        gfx_rect(10, 300, 200, 400, 0xFFFF00, 1);
        gfx_blend(1, 200);
        gfx_draw(50, 50, soft, 0);
        gfx_text(20, 440, 0xFFFFFF, "VALDRIM 0123");
        gfx_blend(0, 0);
        gfx_text(20, 460, 0x00FF00, "Back To Title");
    };
    auto grab = [] {
        std::vector<uint32_t> v;
        for (int y = 0; y < 480; y += 3)
            for (int x = 0; x < 640; x += 3) v.push_back(gfx_read_pixel(x, y));
        return v;
    };
    scene();
    const std::vector<uint32_t> direct = grab();
    gfx_present();
    gfx_force_back_buffer(true);
    EXPECT_FALSE(gfx_draws_direct());
    EXPECT_TRUE(gfx_back_buffer_made()) << "made once it is needed";
    scene();
    const std::vector<uint32_t> buffered = grab();
    gfx_present();
    gfx_force_back_buffer(false);
    size_t differ = 0;
    for (size_t i = 0; i < direct.size(); i++) differ += direct[i] != buffered[i];
    EXPECT_EQ(differ, 0u);
}

TEST_F(SdlPlatform, RectanglesCoverX1ToX2MinusOne) {
    fill(BLACK);
    gfx_rect(10, 10, 20, 15, RED, 1);
    gfx_rect(30, 10, 40, 15, GREEN, 0);
    struct Probe {
        int x, y;
        uint32_t want;
    };
    const Probe probes[] = {
        {10, 10, RED},   {19, 14, RED},   {20, 14, BLACK}, {19, 15, BLACK}, {9, 10, BLACK},
        {30, 10, GREEN}, {39, 10, GREEN}, {39, 14, GREEN}, {30, 14, GREEN}, {35, 12, BLACK},
        {40, 12, BLACK}, {35, 15, BLACK},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(gfx_read_pixel(p.x, p.y), p.want) << p.x << "," << p.y;
}

TEST_F(SdlPlatform, TextIsFormattedAndDrawnInItsColourFromTheTopLeft) {
    fill(BLACK);
    gfx_text(0, 0, gfx_colour(255, 255, 255), "fps:%.1f", 60.0);
    // "fps:60.0" is eight characters of 12 x 16 pixels; every character but none beyond shows.
    int lit_columns = 0;
    for (int c = 0; c < 9; c++) {
        int lit = 0;
        for (int y = 0; y < 16; y++)
            for (int x = 12 * c; x < 12 * c + 12; x++) {
                const uint32_t p = gfx_read_pixel(x, y);
                if (p != BLACK) {
                    EXPECT_EQ(p, WHITE);
                    lit++;
                }
            }
        if (c < 8)
            EXPECT_GT(lit, 0) << "character " << c;
        else
            EXPECT_EQ(lit, 0) << "past the text";
        lit_columns += lit > 0;
    }
    EXPECT_EQ(lit_columns, 8);
    for (int x = 0; x < 120; x++) EXPECT_EQ(gfx_read_pixel(x, 16), BLACK) << "below the line";

    gfx_text(100, 100, gfx_colour(255, 0, 0), "%d", 8);
    bool red = false;
    for (int y = 100; y < 116; y++)
        for (int x = 100; x < 112; x++) red |= gfx_read_pixel(x, y) == RED;
    EXPECT_TRUE(red);
}

TEST_F(SdlPlatform, ClearBlacksOutTheBackBuffer) {
    fill(WHITE);
    EXPECT_EQ(gfx_clear(), 0);
    EXPECT_EQ(gfx_read_pixel(0, 0), BLACK);
    EXPECT_EQ(gfx_read_pixel(639, 479), BLACK);
    gfx_present();   // and drawing goes on into the back buffer after a present
    gfx_rect(0, 0, 1, 1, RED, 1);
    EXPECT_EQ(gfx_read_pixel(0, 0), RED);
}

// --- sound --------------------------------------------------------------------------------------

// The player's volume scales the finished mix: the channels keep their levels (the balance and
// the limiting are the same at every step), the output follows the step, and 0 is silence.
TEST_F(SdlPlatform, VolumeStepsScaleTheFinishedMixAndZeroSilencesIt) {
    ASSERT_TRUE(snd_audio_open());
    const int32_t a = snd_load(write_wav("vol.wav", 3000).c_str());
    ASSERT_GE(a, 1);
    snd_set_volume(100);
    snd_play(a, 1, 1);
    auto levels = [a] {
        std::vector<int> v{Mix_VolumeMusic(-1)};
        for (int b = 0; b < 3; b++) v.push_back(Mix_Volume(snd_channel_of(a, b), -1));
        return v;
    };
    const std::vector<int> at_full = levels();
    EXPECT_GT(at_full[0], 0);
    EXPECT_GT(at_full[1], 0);
    // A quiet tone the limiter leaves alone, and a loud one it holds down, two seconds each.
    constexpr int32_t FRAMES = 88200;
    std::vector<int16_t> tones[2];
    for (int t = 0; t < 2; t++)
        for (int32_t i = 0; i < FRAMES; i++) {
            const double v = (t ? 30000 : 800) * std::sin(2 * M_PI * 440 * i / 44100.0);
            tones[t].push_back(int16_t(v));
            tones[t].push_back(int16_t(-v));
        }
    std::vector<int16_t> full[2];
    for (int32_t percent : {100, 50, 10, 0, 100}) {
        snd_set_volume(percent);
        EXPECT_EQ(levels(), at_full) << percent;
        for (int t = 0; t < 2; t++) {
            std::vector<int16_t> out = tones[t];
            snd_test_output_stage(out.data(), FRAMES, 2, 44100);
            if (full[t].empty()) full[t] = out;
            int worst = 0;
            for (size_t i = 0; i < out.size(); i++)
                worst = std::max(worst, std::abs(out[i] - int(std::lround(full[t][i] * percent / 100.0))));
            EXPECT_LE(worst, 1) << "tone " << t << " at " << percent << " %";
        }
    }
}

TEST_F(SdlPlatform, EachSoundRotatesOverThreeChannelsOfItsOwn) {
    ASSERT_TRUE(snd_audio_open());
    const int32_t a = snd_load(write_wav("long.wav", 3000).c_str());
    const int32_t b = snd_load(write_wav("long2.wav", 3000).c_str());
    ASSERT_GE(a, 1);
    ASSERT_GE(b, 1);
    EXPECT_EQ(snd_load((temp_dir() + "/none.wav").c_str()), INVALID_HANDLE);
    std::vector<int32_t> channels;
    for (int32_t s : {a, b})
        for (int buffer = 0; buffer < 3; buffer++) channels.push_back(snd_channel_of(s, buffer));
    for (size_t i = 0; i < channels.size(); i++)
        for (size_t j = i + 1; j < channels.size(); j++) EXPECT_NE(channels[i], channels[j]);

    static int finished[64];
    std::memset(finished, 0, sizeof finished);
    Mix_ChannelFinished([](int channel) {
        if (channel >= 0 && channel < 64) finished[channel]++;
    });
    for (int play = 0; play < 3; play++) {
        snd_play(a, 1, 1);
        for (int buffer = 0; buffer < 3; buffer++)
            EXPECT_EQ(snd_buffer_playing(a, buffer), buffer <= play) << play << " " << buffer;
    }
    EXPECT_FALSE(snd_buffer_playing(b, 0));
    // A fourth play restarts the first buffer and leaves the others sounding.
    snd_play(a, 1, 1);
    EXPECT_EQ(finished[snd_channel_of(a, 0)], 1);
    EXPECT_EQ(finished[snd_channel_of(a, 1)], 0);
    EXPECT_EQ(finished[snd_channel_of(a, 2)], 0);
    for (int buffer = 0; buffer < 3; buffer++) EXPECT_TRUE(snd_buffer_playing(a, buffer));
    Mix_ChannelFinished(nullptr);
}

// Plays of one sound started before the mixer runs again begin on the same sample, the same wave
// in step: together they come out as loud as that many separate sounds (+3 dB for two, +4.8 for
// three), not two or three times as high. A play after a mix has the sound's own level again.
TEST_F(SdlPlatform, PlaysStartedTogetherAddUpAsSeparateSoundsWould) {
    ASSERT_TRUE(snd_audio_open());
    const int32_t a = snd_load(write_wav("together.wav", 3000).c_str());
    ASSERT_GE(a, 1);
    int32_t played = 0;   // plays so far: the next one takes buffer played % 3
    // Starts `plays` plays between two mixes (again, if a mix came between them) and gives the
    // volumes of the buffers they restarted, the last `min(plays, 3)` taken.
    auto play_together = [&](int32_t plays) {
        for (int attempt = 0; attempt < 50; attempt++) {
            const int64_t m = snd_mixes();
            for (int i = 0; i < 500 && snd_mixes() == m; i++) SDL_Delay(1);
            const int64_t before = snd_mixes();
            for (int32_t i = 0; i < plays; i++) snd_play(a, 1, 1);
            played += plays;
            if (snd_mixes() != before) continue;
            std::vector<int32_t> volumes;
            for (int32_t k = std::max(0, plays - 3); k < plays; k++)
                volumes.push_back(Mix_Volume(snd_channel_of(a, (played - plays + k) % 3), -1));
            return volumes;
        }
        ADD_FAILURE() << "the mixer ran between every try";
        return std::vector<int32_t>{};
    };
    const std::vector<int32_t> one = play_together(1);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_GT(one[0], 0);
    for (int32_t plays = 2; plays <= 5; plays++) {
        SCOPED_TRACE(testing::Message() << plays << " plays");
        const std::vector<int32_t> v = play_together(plays);
        ASSERT_EQ(v.size(), size_t(std::min(plays, 3)));
        // One level for all, and their sum is one play's raised by the square root of how many,
        // within the mixer's steps of 1/128.
        for (int32_t level : v) EXPECT_EQ(level, v[0]);
        const double together = 20 * std::log10(double(v.size()) * v[0] / one[0]);
        EXPECT_NEAR(together, 10 * std::log10(double(v.size())), 0.35);
    }
    EXPECT_EQ(play_together(1), one) << "a play after a mix has the sound's own level";
}

TEST_F(SdlPlatform, TypeOnePlaysOnceAndTypeThreeLoops) {
    ASSERT_TRUE(snd_audio_open());
    const int32_t once = snd_load(write_wav("short.wav", 60).c_str());
    const int32_t loop = snd_load(write_wav("short2.wav", 60).c_str());
    snd_play(once, 1, 1);
    snd_play(loop, 3, 1);
    // The dummy device consumes sound in real time; give the short sound ample time to end.
    for (int i = 0; i < 200 && snd_buffer_playing(once, 0); i++) SDL_Delay(10);
    EXPECT_FALSE(snd_buffer_playing(once, 0));
    EXPECT_TRUE(snd_buffer_playing(loop, 0));
}

// Only the music streams: an effect of any size is a chunk on three channels of its own, so
// playing a large one leaves the music playing.
TEST_F(SdlPlatform, OnlyTheMusicStreamsAndALargeEffectLeavesItPlaying) {
    ASSERT_TRUE(snd_audio_open());
    const int32_t music = snd_load_music(write_wav("music.wav", 2000).c_str());
    const int32_t big = snd_load(write_wav("big_effect.wav", 13000).c_str());   // over 512 KB
    ASSERT_GE(music, 1);
    ASSERT_GE(big, 1);
    EXPECT_TRUE(snd_is_streamed(music));
    EXPECT_FALSE(snd_is_streamed(big));
    EXPECT_GE(snd_channel_of(big, 2), 0);
    snd_play(music, 3, 1);
    for (int32_t i = 0; i < 4; i++) snd_play(big, 1, 1);
    EXPECT_TRUE(snd_buffer_playing(music, 0));
    EXPECT_TRUE(snd_buffer_playing(big, 0));
    snd_play(music, 3, 1);   // a second play restarts the one stream
    EXPECT_TRUE(snd_buffer_playing(music, 0));
    EXPECT_TRUE(snd_buffer_playing(big, 1));
}

// Sound files that cannot be effects are refused with a warning naming them, without waiting.
TEST_F(SdlPlatform, OversizedOrSpecialSoundFilesStaySilentWithAWarning) {
    ASSERT_TRUE(snd_audio_open());
    const std::string dir = temp_dir();
    const std::string huge = write_wav("huge.wav", 100000);   // 4.4 MB, past the 4 MB cap
    const std::string fifo = dir + "/fifo.wav";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* warning;
    };
    const Case cases[] = {
        {huge, "more than the 4194304 a sound effect may have"},
        {fifo, "expected a regular file, found a FIFO"},
        {dir, "expected a regular file, found a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(snd_load(c.path.c_str()), INVALID_HANDLE);
        EXPECT_EQ(snd_load_music(c.path == huge ? fifo.c_str() : c.path.c_str()), INVALID_HANDLE);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.path + ": "), std::string::npos) << err;
        EXPECT_NE(err.find(c.warning), std::string::npos) << err;
    }
    // A missing file is simply silent.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(snd_load((dir + "/none.wav").c_str()), INVALID_HANDLE);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// --- keyboard -----------------------------------------------------------------------------------

void push_key(SDL_Scancode sc) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
    SDL_PushEvent(&e);
}

void push_window_event(uint8_t event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}

TEST_F(SdlPlatform, ATapBetweenSnapshotsReadsDownOnceByItsScanCode) {
    struct Case {
        SDL_Scancode scancode;
        int32_t code;
    };
    // Every key the game names, on the default layout.
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, 0x01}, {SDL_SCANCODE_E, 0x12},     {SDL_SCANCODE_RETURN, 0x1C},
        {SDL_SCANCODE_F, 0x21},      {SDL_SCANCODE_J, 0x24},     {SDL_SCANCODE_C, 0x2E},
        {SDL_SCANCODE_M, 0x32},      {SDL_SCANCODE_SPACE, 0x39}, {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_LEFT, 0xCB},   {SDL_SCANCODE_RIGHT, 0xCD}, {SDL_SCANCODE_Q, 0x10},
        {SDL_SCANCODE_A, 0x1E},      {SDL_SCANCODE_Z, 0x2C},     {SDL_SCANCODE_P, 0x19},
        {SDL_SCANCODE_B, 0x30},      {SDL_SCANCODE_N, 0x31},     {SDL_SCANCODE_1, 0x02},
    };
    uint8_t state[256];
    for (const Case& c : cases) {
        push_key(c.scancode);
        ASSERT_EQ(sys_pump(), 0);
        kbd_snapshot(state);
        for (int i = 0; i < 256; i++)
            EXPECT_EQ(state[i], i == c.code ? 1 : 0) << SDL_GetScancodeName(c.scancode) << " " << i;
        kbd_snapshot(state);
        EXPECT_EQ(state[c.code], 0) << "released before the second snapshot";
    }
}

TEST_F(SdlPlatform, FocusLossPausesTheClockAndForgetsKeys) {
    push_key(SDL_SCANCODE_F);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    // Focus comes back 400 ms later, from another thread, while sys_pump waits.
    const SDL_TimerID timer = SDL_AddTimer(
        400,
        [](Uint32, void*) -> Uint32 {
            push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
            return 0;
        },
        nullptr);
    const int32_t clock_before = clock_ms();
    const uint64_t ticks_before = SDL_GetTicks64();
    EXPECT_EQ(sys_pump(), 0);
    const uint64_t waited = SDL_GetTicks64() - ticks_before;
    const int32_t counted = clock_ms() - clock_before;
    SDL_RemoveTimer(timer);
    EXPECT_GE(waited, 390u) << "sys_pump returned before focus came back";
    EXPECT_LT(counted, 150) << "the paused time was counted";
    EXPECT_GE(counted, 0);
    uint8_t state[256];
    kbd_snapshot(state);
    EXPECT_EQ(state[0x21], 0);
}

TEST_F(SdlPlatform, PausedSoundStaysStoppedThroughAFocusReturn) {
    ASSERT_TRUE(snd_audio_open());
    const int32_t a = snd_load(write_wav("paused.wav", 3000).c_str());
    snd_play(a, 1, 1);
    const int channel = snd_channel_of(a, 0);
    snd_pause_all(1);
    EXPECT_EQ(Mix_Paused(channel), 1);
    push_window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    push_window_event(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(sys_pump(), 0);
    EXPECT_EQ(Mix_Paused(channel), 1) << "the window's return resumed the game's pause";
    snd_pause_all(0);
    EXPECT_EQ(Mix_Paused(channel), 0);
}


TEST_F(SdlPlatform, LettersAreOnTheirUsKeysWithAUsLayout) {
    // The offscreen driver's keymap is US-QWERTY.
    const int32_t us[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                            0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int32_t l = 0; l < 26; l++) EXPECT_EQ(kbd_letter_key(l), us[l]) << char('A' + l);
    EXPECT_EQ(kbd_letter_key(26), 0);
}

TEST_F(SdlPlatform, ClosingTheWindowEndsThePauseAndStaysClosed) {
    for (uint8_t away : {uint8_t(SDL_WINDOWEVENT_FOCUS_LOST), uint8_t(SDL_WINDOWEVENT_MINIMIZED)}) {
        sys_end();
        start_platform();
        push_window_event(away);
        const SDL_TimerID timer = SDL_AddTimer(
            100,
            [](Uint32, void*) -> Uint32 {
                SDL_Event e{};
                e.type = SDL_QUIT;
                SDL_PushEvent(&e);
                return 0;
            },
            nullptr);
        EXPECT_NE(sys_pump(), 0);
        EXPECT_NE(sys_pump(), 0);
        SDL_RemoveTimer(timer);
    }
}

// --- clock, random, start-up --------------------------------------------------------------------

TEST_F(SdlPlatform, ClockIsNonNegativeAndRuns) {
    const int32_t t0 = clock_ms();
    SDL_Delay(30);
    const int32_t t1 = clock_ms();
    EXPECT_GE(t0, 0);
    EXPECT_GE(t1 - t0, 25);
}

TEST_F(SdlPlatform, SleepLastsUntilTheClockHasMovedOnByTheTimeAsked) {
    // The frame schedule relies on it: after sleeping n the clock reads at least n more.
    for (int32_t ms : {1, 2, 7, 16}) {
        const int32_t before = clock_ms();
        sys_sleep_ms(ms);
        EXPECT_GE(clock_ms() - before, ms) << ms << " ms";
    }
}

TEST_F(SdlPlatform, RandUptoCoversZeroToNInclusiveEvenly) {
    EXPECT_EQ(rand_upto(0), 0);
    EXPECT_EQ(rand_upto(-5), 0);
    for (int32_t n : {1, 3, 25}) {
        std::vector<int> seen(size_t(n) + 1, 0);
        const int draws = 2000 * (n + 1);
        for (int i = 0; i < draws; i++) {
            const int32_t v = rand_upto(n);
            ASSERT_GE(v, 0);
            ASSERT_LE(v, n);
            seen[size_t(v)]++;
        }
        for (int32_t v = 0; v <= n; v++) {
            EXPECT_GT(seen[size_t(v)], 1700) << "n " << n << " value " << v;
            EXPECT_LT(seen[size_t(v)], 2300) << "n " << n << " value " << v;
        }
    }
}

// The message box's text is broken at blanks into lines that fit a 640-pixel box.
TEST(SdlMessageText, WrapsAtBlanksAndCutsOnlyOverlongWords) {
    struct Case {
        const char* text;
        int32_t columns;
        const char* expected;
    };
    const Case cases[] = {
        {"short", 10, "short"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"exactly nine", 12, "exactly nine"},
        {"abcdefghijkl mn", 5, "abcde\nfghij\nkl mn"},
        {"kept\nbreak  and   blanks", 20, "kept\nbreak  and   blanks"},  // blanks kept
        {"\xc3\xa9\xc3\xa9\xc3\xa9 x", 3, "\xc3\xa9\xc3\xa9\xc3\xa9\nx"},  // characters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char out[128];
        wrap_message_text(c.text, c.columns, out, sizeof out);
        EXPECT_STREQ(out, c.expected);
    }
    // The longest message the data check gives stays within 56 columns a line.
    const std::string longest =
        "./data/enemy/enemy_group.dat:20: expected the enemy id of member 0 of group 1 from 0 to "
        "46, found \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\"...";
    char out[512];
    wrap_message_text(longest.c_str(), 56, out, sizeof out);
    for (const char* line = out; *line;) {
        const char* end = std::strchr(line, '\n');
        const size_t n = end ? size_t(end - line) : std::strlen(line);
        EXPECT_LE(n, 56u) << line;
        line += n + (end ? 1 : 0);
    }
    char tiny[4];
    wrap_message_text("a long text", 64, tiny, sizeof tiny);
    EXPECT_STREQ(tiny, "a l");
}

TEST_F(SdlPlatform, NoMessageBoxOnTheOffscreenDriver) {
    EXPECT_EQ(sys_ask_yes_no("Start in fullscreen mode?", "Screen settings"), -1);
}

TEST_F(SdlPlatform, SoftwareRendererWhereThereIsNoGpu) {
    if (std::getenv("SDL_RENDER_DRIVER")) GTEST_SKIP() << "renderer chosen by the environment";
    if (FILE* f = std::fopen("/dev/dri/renderD128", "rb")) {
        std::fclose(f);
        GTEST_SKIP() << "this machine has a GPU";
    }
    EXPECT_STREQ(gfx_renderer_name(), "software");
}

// Restores one environment variable when the test ends.
struct EnvGuard {
    std::string name, old;
    bool had;
    EnvGuard(const char* n, const char* value) : name(n) {
        const char* o = std::getenv(n);
        had = o != nullptr;
        if (had) old = o;
        if (value)
            setenv(n, value, 1);
        else
            unsetenv(n);
    }
    ~EnvGuard() {
        if (had)
            setenv(name.c_str(), old.c_str(), 1);
        else
            unsetenv(name.c_str());
    }
};

TEST_F(SdlPlatform, NoAudioDeviceLeavesTheGameSilentButRunning) {
    sys_end();
    {
        EnvGuard audio("SDL_AUDIODRIVER", "bogus");
        start_platform();
        EXPECT_FALSE(snd_audio_open());
        const int32_t s = snd_load(write_wav("silent.wav", 50).c_str());
        EXPECT_EQ(s, INVALID_HANDLE);
        snd_play(s, 3, 1);
        EXPECT_EQ(gfx_clear(), 0);
        EXPECT_EQ(sys_pump(), 0);
        sys_end();
    }
    start_platform();
}

TEST_F(SdlPlatform, NoDisplayMakesInitFailAndNothingElseBreaks) {
    sys_end();
    // X11 asked for by name, and no driver named at all (SDL would fall back to a headless one).
    for (const char* driver : {"x11", static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(driver ? driver : "no driver named");
        EnvGuard video("SDL_VIDEODRIVER", driver);
        EnvGuard display("DISPLAY", nullptr);
        EnvGuard wayland("WAYLAND_DISPLAY", nullptr);
        EXPECT_NE(sys_init(), 0);
        EXPECT_NE(gfx_clear(), 0);
        EXPECT_EQ(gfx_load(write_picture("x.png", 1, 1, opaque({RED})).c_str()), INVALID_HANDLE);
        uint8_t state[256];
        kbd_snapshot(state);
        EXPECT_EQ(state[0x01], 0);
        sys_end();
    }
    start_platform();
}

}  // namespace

// Drawing straight into the window, a frame is drawn again only where it differs from the last.
// Frames that move, stretch (also across the screen's edge), mirror, flip, fade, outline, shrink
// a blended bar, write changing text and add and drop draws come out, frame after frame, exactly
// as the same frame drawn whole; and most of them are drawn in parts, the unchanged not at all.
TEST_F(SdlPlatform, FramesDrawnInPartsMatchWholeFrames) {
    if (!gfx_draws_direct()) GTEST_SKIP() << "not drawing straight into the window";
    std::vector<uint32_t> px(32 * 24);
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 32; x++)
            px[size_t(y * 32 + x)] = (uint32_t((x * 8 + y * 3) & 0xFF) << 24) |
                                     uint32_t(x * 7) << 16 | uint32_t(y * 9) << 8 | uint32_t(x ^ y);
    const int32_t soft = gfx_load(write_picture("parts_soft.png", 32, 24, px).c_str());
    std::vector<uint32_t> bg(640 * 480);
    for (size_t i = 0; i < bg.size(); i++) bg[i] = 0xFF000000 | uint32_t(i * 2654435761u >> 8);
    const int32_t back = gfx_load(write_picture("parts_back.png", 640, 480, bg).c_str());
    const int32_t small = gfx_load(write_picture("parts_small.png", 2, 2, bg).c_str());
    const int32_t frames = 24;
    auto scene = [&](int f) {
        f = f < frames - 2 ? f : frames - 3;   // the last two frames show nothing new
        gfx_clear();
        gfx_draw(0, 0, back, 0);
        gfx_draw_stretched(330, 330, 430, 400, small, 0);   // stretched, still
        for (int i = 0; i < 6; i++) gfx_draw(40 + i * 90, 60 + (i * 37) % 200, soft, 1);
        gfx_draw(100 + f * 7, 300, soft, 1);                         // moving
        gfx_draw_stretched(300 + f * 3, 100, 380 + f * 5, 170, soft, 1);   // moving, stretched
        gfx_draw_stretched(600 - f, 400, 700 - f, 500, soft, 1);     // across the edge
        gfx_draw_mirrored(200, 200 + f % 5, soft, 1);
        gfx_draw_stretched(420, 40, 388, 80, soft, 1);               // flipped both ways
        if (f % 3 == 0) gfx_draw(500, 250, soft, 1);                 // comes and goes
        gfx_blend(1, 100 + f * 5);
        gfx_draw(60, 380, soft, 1);                                  // fading
        gfx_blend(1, 128);
        gfx_rect(f * 20, 0, 640, 480, 0x4060FF, 1);                  // a shrinking bar
        gfx_blend(0, 0);
        gfx_rect(250 + f, 20, 330, 60, 0xFFFFFF, 0);                  // an outline
        gfx_text(0, 0, 0xFFFFFF, "frame %d", f);
        gfx_present();
    };
    auto run = [&](bool whole, std::vector<std::vector<uint32_t>>& shots) {
        gfx_test_whole_frames(whole);
        for (int f = 0; f < frames; f++) {
            scene(f);
            shots.emplace_back(size_t(640 * 480));
            gfx_test_read_screen(shots.back().data());
        }
    };
    std::vector<std::vector<uint32_t>> whole_shots, part_shots;
    run(true, whole_shots);
    int32_t partial0 = 0, whole0 = 0, unchanged0 = 0;
    gfx_test_frame_counts(&partial0, &whole0, &unchanged0);
    run(false, part_shots);
    gfx_test_whole_frames(false);
    int32_t partial = 0, whole = 0, unchanged = 0;
    gfx_test_frame_counts(&partial, &whole, &unchanged);
    EXPECT_GE(partial - partial0, frames / 2);
    EXPECT_EQ(unchanged - unchanged0, 2);
    for (int f = 0; f < frames; f++) {
        size_t differ = 0;
        for (size_t i = 0; i < whole_shots[size_t(f)].size(); i++)
            differ += whole_shots[size_t(f)][i] != part_shots[size_t(f)][i];
        EXPECT_EQ(differ, 0u) << "frame " << f;
    }
}
