// The image catalogue against the generated pictures: every table filled, sheets cut in the
// right order, the colour key in force per family, sizes the screens rely on, clean text edges,
// and a missing tree leaving invalid handles without a crash.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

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
        // The record of single images is a run of handles, one per field.
        {"images", reinterpret_cast<int32_t*>(&images), int32_t(sizeof images / sizeof(int32_t))},
    };
}

bool credit_url_without_link(const Table& t, int32_t i) {
    return t.entries == credit_urls && (i == 0 || i == 9 || i == 11);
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
        text_images_load();
    }
    static std::string path_of(int32_t handle) { return rec_image_path(handle); }
    static void size_of(int32_t handle, int32_t* w, int32_t* h) { gfx_size(handle, w, h); }
};

TEST_F(ImageCatalogue, EveryEntryHoldsAnImageExceptTheThreeLinklessCredits) {
    for (const Table& t : all_tables()) {
        for (int32_t i = 0; i < t.count; i++) {
            if (credit_url_without_link(t, i))
                EXPECT_EQ(t.entries[i], INVALID_HANDLE) << t.name << "[" << i << "]";
            else
                EXPECT_NE(t.entries[i], INVALID_HANDLE)
                    << t.name << "[" << i << "] did not load (is the file generated?)";
        }
    }
}

TEST_F(ImageCatalogue, SheetsAreLoadedInOrderAndCutLeftToRightTopToBottom) {
    struct Case {
        const char* what;
        int32_t handle;
        const char* path;
        int32_t cell;
    };
    const Case cases[] = {
        {"first battle background", backgrounds[0], "./Material/Graph/bg/zumi-battlebg001.jpg", -1},
        {"last battle background", backgrounds[19], "./Material/Graph/bg/zumi-battlebg020.jpg", -1},
        {"title background", backgrounds[20], "./Material/Graph/bg/zumi-pic002.jpg", -1},
        {"credits background", backgrounds[21], "./Material/Graph/bg/zumi-pic002b.jpg", -1},
        {"hero cell 98", hero_cells[98], "./Material/Graph/hero/$Fighter_20.png", 2},
        {"hero cell 127", hero_cells[127], "./Material/Graph/hero/$Fighter_40.png", 15},
        {"plain Z", letter_cells[51], "./Material/Graph/ORVEL/alphabet.png", 51},
        {"target A", letter_cells[0], "./Material/Graph/ORVEL/alphabet.png", 0},
        {"key Z", key_icons[25], "./Material/Graph/key/icon135.png", -1},
        {"spare key", key_icons[29], "./Material/Graph/key/icon139.png", -1},
        {"mirrored sword twin", effect_normal_cells[20],
         "./Material/Graph/Effect/animation_weapon002sword2r.png", 0},
        {"left marker", emotion_cells[154], "./Material/Graph/icon/zumi-emotion2.png", 154},
        {"defeat band", message_bands[8], "./Material/Graph/font/Fontaria/mes01_f01_d01_c01_10.png", 8},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(path_of(c.handle), c.path) << c.what;
        EXPECT_EQ(rec_image_cell(c.handle), c.cell) << c.what;
    }
    // Each digit sheet has all 13 cells, the last one cut from the sheet's end.
    for (int32_t* sheet : {gauge_digits, threat_digits, page_digits}) {
        for (int32_t d = 0; d < 13; d++) EXPECT_EQ(rec_image_cell(sheet[d]), d);
    }
    EXPECT_EQ(path_of(threat_digits[0]), "./Material/Graph/font/zumi/suuji8x16_06.png");
}

TEST_F(ImageCatalogue, EachFamilyIsLoadedUnderItsOwnColourKey) {
    constexpr uint32_t BLACK = 0x000000, YELLOW = 0xFFFF00, GREEN = 0x00FF00;
    struct Case {
        const char* what;
        int32_t handle;
        uint32_t key;
    };
    const Case cases[] = {
        {"hero cell", hero_cells[0], BLACK},
        {"battle background", backgrounds[7], BLACK},
        {"key cap", key_icons[5], BLACK},
        {"last image of the first batch", banners[1], BLACK},
        {"notice", images.notice, YELLOW},
        {"stage name", stage_images[3], YELLOW},
        {"battle digit", battle_digits[9], YELLOW},
        {"back to title", images.back_to_title, YELLOW},
        {"category", credit_categories[0], GREEN},
        {"name", credit_names[11], GREEN},
        {"web address", credit_urls[10], GREEN},
        {"turn the page", images.turn_the_page, GREEN},
    };
    for (const Case& c : cases) EXPECT_EQ(rec_image_key(c.handle), c.key) << c.what;
    EXPECT_EQ(rec_colour_key(), BLACK) << "the key must be black again after loading";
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
    struct Folder {
        const char* dir;
        uint8_t r, g, b;
    };
    const Folder folders[] = {
        {"./Material/Graph/font/ORVEL/title", 255, 255, 0},
        {"./Material/Graph/font/ORVEL/battle", 255, 255, 0},
        {"./Material/Graph/font/ORVEL/credit", 0, 255, 0},
    };
    int32_t checked = 0;
    for (const Folder& f : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(f.dir)) {
            if (entry.path().extension() != ".bmp") continue;
            SDL_Surface* raw = SDL_LoadBMP(entry.path().c_str());
            ASSERT_NE(raw, nullptr) << entry.path();
            SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
            SDL_FreeSurface(raw);
            int32_t keyed = 0, tinted = 0;
            for (int32_t y = 0; y < s->h; y++) {
                const uint8_t* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
                for (int32_t x = 0; x < s->w; x++) {
                    const uint8_t* p = row + x * 3;
                    if (p[0] == f.r && p[1] == f.g && p[2] == f.b) {
                        keyed++;
                        continue;
                    }
                    int32_t d = std::abs(p[0] - f.r) + std::abs(p[1] - f.g) + std::abs(p[2] - f.b);
                    if (d < 90) tinted++;
                }
            }
            const uint8_t* corner = static_cast<const uint8_t*>(s->pixels);
            EXPECT_TRUE(corner[0] == f.r && corner[1] == f.g && corner[2] == f.b)
                << entry.path() << ": the corner should be transparent";
            EXPECT_GT(keyed, 0) << entry.path();
            EXPECT_LT(keyed, s->w * s->h) << entry.path() << " shows nothing";
            EXPECT_EQ(tinted, 0) << entry.path() << " has pixels close to its key colour";
            SDL_FreeSurface(s);
            checked++;
        }
    }
    EXPECT_GE(checked, 15 + 15 + 7 + 7 + 12 + 9 + 1);
}

TEST(ImageCatalogueMissing, WithoutThePictureTreeEveryEntryIsInvalidAndLoadingGoesOn) {
    std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::path empty = test_scratch_path("no_material");
    std::filesystem::create_directories(empty);
    std::filesystem::current_path(empty);
    rec_reset(1);
    poison_tables();
    images_load();
    text_images_load();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(empty);
    for (const Table& t : all_tables())
        for (int32_t i = 0; i < t.count; i++)
            EXPECT_EQ(t.entries[i], INVALID_HANDLE) << t.name << "[" << i << "]";
    EXPECT_EQ(rec_image_count(), 0);
    EXPECT_EQ(rec_colour_key(), 0x000000u);
}

}  // namespace
