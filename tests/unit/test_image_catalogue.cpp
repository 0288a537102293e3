// The image catalogue against the generated pictures: every table filled, each row of the asset
// table loaded in order, cut as it says and under its key, no picture generated that the game
// never loads, sizes the screens rely on, clean text edges, and a missing tree leaving invalid
// handles without a crash.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "assets/asset_table.h"
#include "assets/images.h"
#include "battle/state.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/test_support.h"

namespace {

struct Table {
    const char* name;
    int32_t* entries;
    int32_t count;
};

std::vector<Table> all_tables() {
    return {
        {"hero_cells", hero_cells, HERO_CELL_COUNT},
        {"backgrounds", backgrounds, 22},
        {"skill_icon_cells", skill_icon_cells, 10},
        {"gauge_digits", gauge_digits, 13},
        {"threat_digits", threat_digits, 13},
        {"page_digits", page_digits, 13},
        {"letter_cells", letter_cells, 52},
        {"key_icons", key_icons, 30},
        {"message_bands", message_bands, 15},
        {"emotion_cells", emotion_cells, 270},
        {"effect_normal_cells", effect_normal_cells, 40},
        {"effect_skill_cells", effect_skill_cells, 40},
        {"effect_slash_cells", effect_slash_cells, 15},
        {"effect_hammer_cells", effect_hammer_cells, 20},
        {"effect_fire_cells", effect_fire_cells, 25},
        {"effect_ice_cells", effect_ice_cells, 15},
        {"effect_thunder_cells", effect_thunder_cells, 20},
        {"effect_explosion_cells", effect_explosion_cells, 25},
        {"stage_images", stage_images, 4},
        {"effect_toggle_images", effect_toggle_images, 2},
        {"battle_digits", battle_digits, 10},
        {"credit_categories", credit_categories, 7},
        {"credit_subcategories", credit_subcategories, 7},
        {"credit_names", credit_names, 12},
        {"credit_urls", credit_urls, 12},
        {"banners", banners, 2},
        {"lettering_cells", lettering_cells, LETTERING_CELLS},
        // The record of single images is a run of handles, one per field.
        {"images", reinterpret_cast<int32_t*>(&images), int32_t(sizeof images / sizeof(int32_t))},
    };
}

// A place the table keeps empty on purpose (a credited name without a web address).
bool row_without_picture(const int32_t* handle) {
    const ImageRow* row = image_row_for(handle);
    return row && !row->path;
}

void poison_tables() {
    for (const Table& t : all_tables())
        for (int32_t i = 0; i < t.count; i++) t.entries[i] = 12345;
}

class ImageCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::is_directory("./Material/Graph"))
            GTEST_SKIP() << "no generated pictures in " << std::filesystem::current_path();
        rec_reset(1);
        poison_tables();
        images_load();
    }
    static std::string path_of(int32_t handle) { return rec_image_path(handle); }
    static void size_of(int32_t handle, int32_t* w, int32_t* h) { gfx_size(handle, w, h); }
};

TEST_F(ImageCatalogue, EveryEntryHoldsAnImageExceptTheThreeLinklessCredits) {
    int32_t empty = 0;
    for (const Table& t : all_tables()) {
        for (int32_t i = 0; i < t.count; i++) {
            if (row_without_picture(&t.entries[i])) {
                EXPECT_EQ(t.entries[i], INVALID_HANDLE) << t.name << "[" << i << "]";
                empty++;
            } else {
                EXPECT_NE(t.entries[i], INVALID_HANDLE)
                    << t.name << "[" << i << "] did not load (is the file generated?)";
            }
        }
    }
    EXPECT_EQ(empty, 3);
}

TEST_F(ImageCatalogue, RowsAreLoadedInOrderCutLeftToRightTopToBottomUnderTheirKeys) {
    // Handles are handed out in load order: each row's follow the previous row's.
    int32_t next = 1;
    for (const ImageRow& r : image_rows()) {
        if (!r.path) continue;
        SCOPED_TRACE(r.path);
        const int32_t cells = r.total > 0 ? r.total : 1;
        for (int32_t c = 0; c < cells; c++) {
            const int32_t handle = r.out[c];
            EXPECT_EQ(handle, next++) << "cell " << c;
            EXPECT_EQ(path_of(handle), r.path) << "cell " << c;
            EXPECT_EQ(rec_image_cell(handle), r.total > 0 ? c : -1);
            EXPECT_EQ(rec_image_key(handle), r.key) << "cell " << c;
        }
    }
    EXPECT_EQ(rec_image_count(), next - 1);
    EXPECT_EQ(rec_colour_key(), COLOUR_KEY_BLACK) << "the key must be black again after loading";
}

// Every picture the generator draws is loaded by the game, except the enemies (the enemy file
// names them) and the window icon (the platform loads it).
TEST_F(ImageCatalogue, NoGeneratedPictureIsLeftOutOfTheTable) {
    std::set<std::string> rows;
    for (const ImageRow& r : image_rows())
        if (r.path) rows.insert(r.path);
    int32_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator("./Material/Graph")) {
        if (!e.is_regular_file()) continue;
        const std::string path = "./" + e.path().lexically_normal().generic_string();
        if (path.rfind("./Material/Graph/enemy/", 0) == 0) continue;
        if (path == "./Material/Graph/icon/icon101.png") continue;
        EXPECT_EQ(rows.count(path), 1u) << path << " is generated but never loaded";
        files++;
    }
    EXPECT_EQ(files, int32_t(rows.size()));
}

// Sizes the screens' layout depends on.
TEST_F(ImageCatalogue, GeneratedSizesFitWhereTheyAreDrawn) {
    struct Case {
        const char* what;
        int32_t handle;
        int32_t w, h;  // 0: not fixed
    };
    const Case cases[] = {
        {"battle background (780-wide field)", backgrounds[0], 780, 480},
        {"hellish battle background", backgrounds[19], 780, 480},
        {"title background", backgrounds[20], 640, 480},
        {"credits background", backgrounds[21], 640, 480},
        {"key cap", key_icons[0], 24, 24},
        {"spare key cap", key_icons[26], 24, 24},
        // Drawn at its own size over the 24-pixel keys of the title's keyboard guide.
        {"title guide highlight", images.t_gauge2, 24, 24},
        {"hit pip", images.hp_bar, 4, 8},
        {"skill hit pip", images.hp_bar2, 4, 8},
    };
    for (const Case& c : cases) {
        int32_t w = 0, h = 0;
        size_of(c.handle, &w, &h);
        EXPECT_EQ(w, c.w) << c.what;
        EXPECT_EQ(h, c.h) << c.what;
    }
    // The round label advances by one digit width and the stage arrows sit beside STAGE4:
    // every digit and every stage name must share one width.
    int32_t w0 = 0, h0 = 0;
    size_of(battle_digits[8], &w0, &h0);
    for (int32_t d = 0; d < 10; d++) {
        int32_t w = 0, h = 0;
        size_of(battle_digits[d], &w, &h);
        EXPECT_EQ(w, w0) << "digit " << d;
    }
    size_of(stage_images[3], &w0, &h0);
    for (int32_t s = 0; s < 4; s++) {
        int32_t w = 0, h = 0;
        size_of(stage_images[s], &w, &h);
        EXPECT_EQ(w, w0) << "stage " << s + 1;
    }
    // Title captions stay on screen where they are placed.
    int32_t w = 0, h = 0;
    size_of(images.credit, &w, &h);
    EXPECT_LE(562 + w, 640) << "Credit.bmp at x 562";
    size_of(images.end, &w, &h);
    EXPECT_LE(576 + w, 640) << "END.bmp at x 576";
    size_of(images.back_to_title, &w, &h);
    EXPECT_LE(480 + w, 640) << "Back To Title.bmp at x 480";
    EXPECT_LE(448 + h, 480) << "Back To Title.bmp at y 448";
}

// A text image's visible pixels must not carry a tint of its key: an anti-aliased edge blended
// toward yellow or green would show as a coloured fringe on screen.
TEST_F(ImageCatalogue, TextImagesKeepTheKeyColourOffTheirLetters) {
    int32_t checked = 0;
    for (const ImageRow& r : image_rows()) {
        const std::string path = r.path ? r.path : "";
        if (path.size() < 4 || path.compare(path.size() - 4, 4, ".bmp") != 0) continue;
        const int32_t kr = int32_t(r.key >> 16), kg = int32_t((r.key >> 8) & 255),
                      kb = int32_t(r.key & 255);
        SDL_Surface* raw = SDL_LoadBMP(path.c_str());
        ASSERT_NE(raw, nullptr) << path;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(raw);
        int32_t keyed = 0, tinted = 0;
        for (int32_t y = 0; y < s->h; y++) {
            const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
            for (int32_t x = 0; x < s->w; x++) {
                const uint8_t* p = row + x * 3;
                if (p[0] == kr && p[1] == kg && p[2] == kb) {
                    keyed++;
                    continue;
                }
                int32_t d = std::abs(p[0] - kr) + std::abs(p[1] - kg) + std::abs(p[2] - kb);
                if (d < 90) tinted++;
            }
        }
        const uint8_t* corner = static_cast<const uint8_t*>(s->pixels);
        EXPECT_TRUE(corner[0] == kr && corner[1] == kg && corner[2] == kb)
            << path << ": the corner should be transparent";
        EXPECT_GT(keyed, 0) << path;
        EXPECT_LT(keyed, s->w * s->h) << path << " shows nothing";
        EXPECT_EQ(tinted, 0) << path << " has pixels close to its key colour";
        SDL_FreeSurface(s);
        checked++;
    }
    // The title's and battle's texts, the credits and the pause band's word, all keyed yellow
    // or green.
    EXPECT_EQ(checked, 15 + 15 + 7 + 7 + 12 + 9 + 1 + 1);
}

// A generated PNG decoded to 32-bit ARGB, or null.
SDL_Surface* decoded_argb(const char* path) {
    SDL_Surface* raw = IMG_Load(path);
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

uint32_t pixel_at(const SDL_Surface* s, int32_t x, int32_t y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             size_t(y) * size_t(s->pitch))[x];
}

// The timer's pictures are stretched over up to the whole field every attack frame. One colour
// inside a one-pixel frame of one colour is drawn by the platform as two fills, its frame kept
// one pixel wide; a shaded picture would take the slow stretched copy, and its frame would grow
// into a band through the sprites. One flat see-through tint, frame and middle alike, so the
// field shows under the time gone and no line runs down the timer's edge.
TEST_F(ImageCatalogue, TimerPicturesAreFlatSeeThroughPanels) {
    for (const int32_t* handle : {&images.t_gauge, &images.t_gauge2}) {
        const char* path = image_row_for(handle)->path;
        SCOPED_TRACE(path);
        SDL_Surface* s = decoded_argb(path);
        ASSERT_NE(s, nullptr);
        const uint32_t frame = pixel_at(s, 0, 0), fill = pixel_at(s, 1, 1);
        int32_t odd = 0;
        for (int32_t y = 0; y < s->h; y++)
            for (int32_t x = 0; x < s->w; x++) {
                const bool edge = x == 0 || y == 0 || x == s->w - 1 || y == s->h - 1;
                if (pixel_at(s, x, y) != (edge ? frame : fill)) odd++;
            }
        EXPECT_EQ(odd, 0) << "pixels off the panel's two colours";
        EXPECT_EQ(frame, fill) << "a frame of its own draws a line through the sprites at the "
                                  "timer's edge";
        EXPECT_LT(fill >> 24, 255u) << "the middle hides the field";
        EXPECT_GT(fill >> 24, 0u) << "the middle shows nothing";
        SDL_FreeSurface(s);
    }
}

// A ring letter must read over any sprite, background, key cap or another ring's letter: both
// looks of every letter carry their own opaque backing above and below the letter and at its
// corners, dark in the plain look under its light letter.
TEST_F(ImageCatalogue, RingLettersCarryTheirOwnBacking) {
    const char* path = image_row_for(letter_cells)->path;
    SDL_Surface* s = decoded_argb(path);
    ASSERT_NE(s, nullptr) << path;
    ASSERT_EQ(s->w, 26 * 14);
    ASSERT_EQ(s->h, 2 * 22);
    struct Spot {
        int32_t x, y;
    };
    const Spot spots[] = {{7, 3}, {7, 18}, {3, 4}, {10, 17}};
    for (int32_t row = 0; row < 2; row++)
        for (int32_t n = 0; n < 26; n++)
            for (const Spot& p : spots) {
                const uint32_t c = pixel_at(s, n * 14 + p.x, row * 22 + p.y);
                SCOPED_TRACE(std::string(1, char('A' + n)) + (row ? " plain" : " target") +
                             " at " + std::to_string(p.x) + "," + std::to_string(p.y));
                EXPECT_EQ(c >> 24, 255u) << "see-through";
                if (row == 1) {
                    const uint32_t brightest =
                        std::max({(c >> 16) & 255u, (c >> 8) & 255u, c & 255u});
                    EXPECT_LT(brightest, 100u) << "the plain look's backing is not dark";
                }
            }
    SDL_FreeSurface(s);
}

TEST(ImageCatalogueMissing, WithoutThePictureTreeEveryEntryIsInvalidAndLoadingGoesOn) {
    std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::path empty = test_scratch_path("no_material");
    std::filesystem::create_directories(empty);
    std::filesystem::current_path(empty);
    rec_reset(1);
    poison_tables();
    images_load();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(empty);
    for (const Table& t : all_tables())
        for (int32_t i = 0; i < t.count; i++)
            EXPECT_EQ(t.entries[i], INVALID_HANDLE) << t.name << "[" << i << "]";
    EXPECT_EQ(rec_image_count(), 0);
    EXPECT_EQ(rec_colour_key(), 0x000000u);
}

}  // namespace
