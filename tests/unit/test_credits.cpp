// The credits: how credit.dat becomes nine pages of placed images, the shipped credit.dat, and
// the credits scene's paging, page number and return to the title.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/app.h"
#include "battle/keys.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/state.h"
#include "menus/credits.h"
#include "platform/platform.h"
#include "platform/recording.h"
#include "tests/unit/lettering_reader.h"
#include "tests/unit/test_support.h"

namespace {

#define CREDIT_FIXTURE(name) VALDRIM_SOURCE_DIR "/tests/fixtures/credit/" name

// A plain picture of the given size loaded through the platform: the credits only care about
// an image's handle and size, so the tests do not depend on the generated artwork.
int32_t plain_image(int32_t w, int32_t h) {
    const std::filesystem::path dir = test_scratch_dir();
    const std::string path = (dir / (std::to_string(w) + "x" + std::to_string(h) + ".bmp")).string();
    if (!std::filesystem::exists(path)) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        SDL_SaveBMP(s, path.c_str());
        SDL_FreeSurface(s);
    }
    return gfx_load(path.c_str());
}

// The recording platform only checks that a sound file exists; any file gives a handle.
int32_t stand_in_sound() { return snd_load(VALDRIM_SOURCE_DIR "/data/credit/credit.dat"); }

// ---------------------------------------------------------------------------------------------
// The loader, with stand-in images of known sizes in every credit table.

enum Source { EMPTY, PAGE_END, CATEGORY, SUB_CATEGORY, NAME, URL, BANNER };

struct ExpectedItem {
    int32_t page;
    int32_t index;
    Source source;
    int32_t n;  // index in the source's table
    int32_t y;
};

struct LoaderCase {
    const char* what;
    const char* file;
    std::vector<ExpectedItem> items;
};

void fill_credit_tables() {
    // Category n is 100 + n wide and 20 + 10n high: the first three are 20, 30 and 40 high.
    for (int32_t n = 0; n < 7; n++) credit_categories[n] = plain_image(100 + n, 20 + 10 * n);
    for (int32_t n = 0; n < 7; n++) credit_subcategories[n] = plain_image(200 + n, 24);
    for (int32_t n = 0; n < 12; n++) credit_names[n] = plain_image(300 + n, 32);
    for (int32_t n = 0; n < 12; n++)
        credit_urls[n] = (n == 0 || n == 9 || n == 11) ? INVALID_HANDLE : plain_image(250 + n, 16);
    banners[0] = plain_image(468, 60);
    banners[1] = plain_image(200, 40);
}

int32_t table_entry(Source s, int32_t n) {
    switch (s) {
        case CATEGORY: return credit_categories[n];
        case SUB_CATEGORY: return credit_subcategories[n];
        case NAME: return credit_names[n];
        case URL: return credit_urls[n];
        case BANNER: return banners[n];
        default: return INVALID_HANDLE;
    }
}

// The items given, then an empty page (a page end on its first item) for every page from `first`.
std::vector<ExpectedItem> then_empty_from(std::vector<ExpectedItem> v, int32_t first) {
    for (int32_t p = first; p < CREDIT_PAGE_COUNT; p++) v.push_back({p, 0, PAGE_END, 0, 0});
    return v;
}

const LoaderCase LOADER_CASES[] = {
    {"a page-end first makes an empty page", CREDIT_FIXTURE("page_first.dat"),
     then_empty_from({{0, 0, PAGE_END, 0, 0}, {1, 0, CATEGORY, 0, 32}, {1, 1, PAGE_END, 0, 0}}, 2)},
    {"images after one space stack from y 64, centred", CREDIT_FIXTURE("space_then_three.dat"),
     {{0, 0, EMPTY, 0, 0},
      {0, 1, CATEGORY, 0, 64},
      {0, 2, CATEGORY, 1, 84},
      {0, 3, CATEGORY, 2, 114},
      {0, 4, PAGE_END, 0, 0}}},
    // Unknown, blank-padded and lower-case lines use an item and leave no gap; CR LF ends a line
    // like LF; a number may have blanks, a sign and trailing text, and no digits read as 0.
    {"line rules", CREDIT_FIXTURE("line_rules.dat"),
     {{0, 0, CATEGORY, 0, 32},
      {0, 1, EMPTY, 0, 0},
      {0, 2, CATEGORY, 1, 52},
      {0, 3, EMPTY, 0, 0},
      {0, 4, EMPTY, 0, 0},
      {0, 5, EMPTY, 0, 0},
      {0, 6, CATEGORY, 2, 82},
      {0, 7, SUB_CATEGORY, 0, 122},
      {0, 8, PAGE_END, 0, 0}}},
    // A read takes at most 255 characters: a 300-character line is two items, a 254-character
    // line and its LF one, a 255-character line two (its LF is read on its own).
    {"long lines", CREDIT_FIXTURE("long_lines.dat"),
     {{0, 0, EMPTY, 0, 0},
      {0, 1, EMPTY, 0, 0},
      {0, 2, EMPTY, 0, 0},
      {0, 3, EMPTY, 0, 0},
      {0, 4, EMPTY, 0, 0},
      {0, 5, CATEGORY, 0, 32},
      {0, 6, PAGE_END, 0, 0}}},
    {"the 25th item spills to the next page", CREDIT_FIXTURE("spill.dat"),
     {{0, 0, CATEGORY, 0, 32},
      {0, 23, CATEGORY, 0, 32 + 23 * 20},
      {1, 0, CATEGORY, 0, 32},
      {1, 1, PAGE_END, 0, 0}}},
    {"end on the fifth page leaves pages 6 to 9 empty", CREDIT_FIXTURE("five_pages.dat"),
     then_empty_from(
         {{0, 0, NAME, 0, 32}, {0, 1, PAGE_END, 0, 0}, {4, 0, NAME, 4, 32}, {4, 1, PAGE_END, 0, 0}}, 5)},
    // The file ends on "[NAME]" with no number: every later read finds "[NAME]" again, which is
    // both the tag and a number line without digits, so name 0 fills every remaining item.
    {"a file without an end repeats its last line", CREDIT_FIXTURE("no_end.dat"),
     {{0, 0, CATEGORY, 1, 32},
      {0, 1, NAME, 0, 62},
      {0, 2, NAME, 0, 94},
      {0, 23, NAME, 0, 62 + 22 * 32},
      {1, 0, NAME, 0, 32},
      {8, 23, NAME, 0, 32 + 23 * 32}}},
    // Indices outside their tables, and the link of a name without one, give items with no
    // image that do not move the cursor.
    {"indices outside their tables", CREDIT_FIXTURE("bad_index.dat"),
     {{0, 0, EMPTY, 0, 0},
      {0, 1, EMPTY, 0, 0},
      {0, 2, EMPTY, 0, 0},
      {0, 3, EMPTY, 0, 0},
      {0, 4, EMPTY, 0, 0},
      {0, 5, EMPTY, 0, 0},
      {0, 6, CATEGORY, 0, 32},
      {0, 7, PAGE_END, 0, 0}}},
};

void PrintTo(const LoaderCase& c, std::ostream* os) { *os << c.what; }

class CreditsLoader : public ::testing::TestWithParam<LoaderCase> {
protected:
    void SetUp() override {
        rec_reset(1);
        fill_credit_tables();
    }
};

TEST_P(CreditsLoader, PlacesEveryItem) {
    const LoaderCase& c = GetParam();
    credits_load_file(c.file);
    for (const ExpectedItem& e : c.items) {
        SCOPED_TRACE(std::string(c.what) + ": page " + std::to_string(e.page) + " item " +
                     std::to_string(e.index));
        const CreditItem& item = credit_pages[e.page].items[e.index];
        if (e.source == EMPTY || e.source == PAGE_END) {
            EXPECT_EQ(item.image, INVALID_HANDLE);
            EXPECT_EQ(item.width, 0);
            EXPECT_EQ(item.height, 0);
            EXPECT_EQ(item.page_end, e.source == PAGE_END ? 1 : 0);
            continue;
        }
        const int32_t image = table_entry(e.source, e.n);
        int32_t w = 0, h = 0;
        gfx_size(image, &w, &h);
        ASSERT_GT(w, 0);
        EXPECT_EQ(item.image, image);
        EXPECT_EQ(item.width, w);
        EXPECT_EQ(item.height, h);
        EXPECT_EQ(item.x, (640 - w) / 2);  // widths here are positive: halving rounds down
        EXPECT_EQ(item.y, e.y);
        EXPECT_EQ(item.page_end, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CreditsLoader, ::testing::ValuesIn(LOADER_CASES));

TEST(CreditsLoaderMissingFile, GivesNineEmptyPagesEvenAfterAnEarlierLoad) {
    rec_reset(1);
    fill_credit_tables();
    credits_load_file(CREDIT_FIXTURE("space_then_three.dat"));
    credits_load_file(CREDIT_FIXTURE("no_such_file.dat"));
    for (const CreditPage& page : credit_pages)
        for (const CreditItem& item : page.items) {
            EXPECT_EQ(item.image, INVALID_HANDLE);
            EXPECT_EQ(item.page_end, 0);
            EXPECT_EQ(item.x, 0);
            EXPECT_EQ(item.y, 0);
        }
}

// A FIFO or a device in credit.dat's place is refused at once: empty pages, no waiting.
TEST(CreditsLoaderMissingFile, SpecialFilesGiveEmptyPagesWithoutWaiting) {
    rec_reset(1);
    fill_credit_tables();
    if (!TEST_SYSTEM_IS_POSIX) GTEST_SKIP() << "FIFOs and devices: POSIX only";
    const std::string fifo = ::testing::TempDir() + "valdrim_credit_fifo_" + std::to_string(getpid());
    ASSERT_TRUE(test_make_fifo(fifo));
    for (const char* path : {fifo.c_str(), "/dev/zero"}) {
        SCOPED_TRACE(path);
        credits_load_file(CREDIT_FIXTURE("space_then_three.dat"));
        ::testing::internal::CaptureStderr();
        credits_load_file(path);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string(path) + ": expected a regular file"), std::string::npos) << err;
        for (const CreditPage& page : credit_pages)
            for (const CreditItem& item : page.items) EXPECT_EQ(item.image, INVALID_HANDLE);
    }
    std::remove(fifo.c_str());
}

// The shipped credit.dat: every bracketed line is a known tag with an index inside its table,
// every page ends with its own page-end line rather than spilling over, and every page's heading
// stands at one height, so turning the pages does not make it jump.
TEST(ShippedCredits, EveryTagIsKnownAndEveryPageEndsOnItsOwn) {
    rec_reset(1);
    fill_credit_tables();
    const char* path = VALDRIM_SOURCE_DIR "/data/credit/credit.dat";
    credits_load_file(path);

    std::ifstream in(path);
    ASSERT_TRUE(in.good());
    int32_t image_lines = 0, page_ends = 0;
    for (std::string line; std::getline(in, line);) {
        if (line == "[[PAGE++]]" || line == "[[END]]") page_ends++;
        else if (!line.empty() && line[0] == '[' && line != "[[SPACE]]") image_lines++;
    }

    int32_t images_placed = 0, pages_with_images = 0;
    int32_t headings[CREDIT_PAGE_COUNT] = {};
    int32_t heading_y[CREDIT_PAGE_COUNT] = {};
    for (int32_t p = 0; p < CREDIT_PAGE_COUNT; p++) {
        bool ended = false, any = false;
        for (const CreditItem& item : credit_pages[p].items) {
            if (item.page_end) {
                ended = true;
                break;
            }
            if (item.image != INVALID_HANDLE) {
                if (!any) {
                    headings[p] = item.image;
                    heading_y[p] = item.y;
                }
                images_placed++;
                any = true;
            }
        }
        EXPECT_TRUE(ended) << "page " << p + 1 << " runs past 24 items";
        pages_with_images += any;
    }
    EXPECT_EQ(images_placed, image_lines);
    EXPECT_GE(page_ends, 1);
    // Every page has something to show, under a heading of its own.
    EXPECT_EQ(pages_with_images, CREDIT_PAGE_COUNT);
    for (int32_t p = 0; p < CREDIT_PAGE_COUNT; p++) {
        for (int32_t q = 0; q < p; q++)
            EXPECT_NE(headings[p], headings[q]) << "pages " << q + 1 << " and " << p + 1;
        EXPECT_EQ(heading_y[p], heading_y[0]) << "the heading of page " << p + 1;
    }
}

// With the generated artwork: every image of every page stays on screen and above the paging
// prompt at y 432.
TEST(ShippedCredits, PagesFitAboveThePagingPrompt) {
    rec_reset(1);
    rec_set_yes_no_answer(0);
    ASSERT_EQ(app_startup(), 0);
    if (credit_names[0] == INVALID_HANDLE || banners[0] == INVALID_HANDLE)
        GTEST_SKIP() << "the credit artwork has not been generated into the game directory";
    for (int32_t p = 0; p < CREDIT_PAGE_COUNT; p++)
        for (const CreditItem& item : credit_pages[p].items) {
            if (item.page_end) break;
            if (item.image == INVALID_HANDLE) continue;
            EXPECT_GE(item.x, 0) << "page " << p + 1;
            EXPECT_LE(item.x + item.width, 640) << "page " << p + 1;
            EXPECT_LE(item.y + item.height, 432) << "page " << p + 1;
        }
}

// ---------------------------------------------------------------------------------------------
// The scene, run through the real frame loop.

class CreditsScreen : public ::testing::Test {
protected:
    int32_t page_item[CREDIT_PAGE_COUNT];  // the one image shown on each page

    void SetUp() override {
        rec_reset(1);
        ASSERT_EQ(app_startup(), 0);
        sounds[SE_SLASH] = stand_in_sound();
        sounds[SE_LIGHTNING] = stand_in_sound();
        for (int32_t d = 0; d < 13; d++) page_digits[d] = plain_image(16, 32);
        stand_in_lettering();
        for (int32_t p = 0; p < CREDIT_PAGE_COUNT; p++) {
            for (CreditItem& item : credit_pages[p].items) item = CreditItem{0, 0, INVALID_HANDLE, 0, 0, 0};
            page_item[p] = plain_image(100 + p, 30);
            credit_pages[p].items[0] = CreditItem{270, 32, page_item[p], 100 + p, 30, 0};
            credit_pages[p].items[1].page_end = 1;
        }
        credit_page = 0;
        session.scene = SCENE_CREDITS;
        rec_clear_log();
    }

    bool frame(const std::vector<int32_t>& down = {}) {
        rec_clear_log();
        rec_release_all_keys();
        for (int32_t k : down) rec_set_key(k, true);
        return app_frame();
    }

    // The page number drawn this frame, 1 to 9, or 0 when none was drawn at its place.
    int32_t page_number_shown() {
        for (int32_t i = 0; i < rec_log.count; i++) {
            const RecEvent& e = rec_log.events[i];
            if (e.kind != REC_DRAW || e.x1 != 616 || e.y1 != 16) continue;
            for (int32_t d = 1; d <= 9; d++)
                if (e.handle == page_digits[d]) return d;
        }
        return 0;
    }

    // The page count "PAGE n / 9" beside the paging prompt this frame: n, or 0 when none.
    int32_t page_count_shown() {
        for (const LetteredLine& l : lettered_lines()) {
            int n = 0, of = 0;
            if (std::sscanf(l.text.c_str(), "PAGE %d / %d", &n, &of) == 2 && of == 9) return n;
        }
        return 0;
    }

    // The page whose item was drawn this frame, or -1.
    int32_t page_items_shown() {
        for (int32_t p = 0; p < CREDIT_PAGE_COUNT; p++)
            if (rec_count_draws_of(page_item[p]) > 0) return p;
        return -1;
    }
};

struct PagingCase {
    const char* what;
    std::vector<int32_t> keys;
    int32_t from, to;
    int32_t turn_sounds;
};

TEST_F(CreditsScreen, PagingSameFrameKeysAndWrap) {
    const PagingCase cases[] = {
        {"J", {KEY_J}, 3, 4, 1},
        {"Right", {KEY_RIGHT}, 3, 4, 1},
        {"F", {KEY_F}, 3, 2, 1},
        {"Left", {KEY_LEFT}, 3, 2, 1},
        {"J and Right are one step", {KEY_J, KEY_RIGHT}, 3, 4, 1},
        {"J and F cancel with two sounds", {KEY_J, KEY_F}, 3, 3, 2},
        {"Right and Left cancel with two sounds", {KEY_RIGHT, KEY_LEFT}, 3, 3, 2},
        {"J wraps from page 9 to page 1", {KEY_J}, 8, 0, 1},
        {"Right wraps from page 9 to page 1", {KEY_RIGHT}, 8, 0, 1},
        {"F wraps from page 1 to page 9", {KEY_F}, 0, 8, 1},
        {"Left wraps from page 1 to page 9", {KEY_LEFT}, 0, 8, 1},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.what);
        credit_page = c.from;
        session.scene = SCENE_CREDITS;
        ASSERT_TRUE(frame());  // releases every key, so the case's keys are fresh presses
        ASSERT_TRUE(frame(c.keys));
        EXPECT_EQ(credit_page, c.to);
        EXPECT_EQ(rec_count_plays(sounds[SE_SLASH]), c.turn_sounds);
        EXPECT_EQ(session.scene, SCENE_CREDITS);
        // The number and the count show the new page in the key's frame; the items follow in
        // the next one.
        EXPECT_EQ(page_number_shown(), c.to + 1);
        EXPECT_EQ(page_count_shown(), c.to + 1);
        EXPECT_EQ(page_items_shown(), c.from);
        ASSERT_TRUE(frame(c.keys));  // held: no second step
        EXPECT_EQ(credit_page, c.to);
        EXPECT_EQ(page_items_shown(), c.to);
    }
}

TEST_F(CreditsScreen, PagingForwardVisitsAllNinePagesEvenWhenEmpty) {
    credits_load_file(CREDIT_FIXTURE("no_such_file.dat"));
    for (int32_t step = 1; step <= CREDIT_PAGE_COUNT; step++) {
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame({KEY_J}));
        EXPECT_EQ(page_number_shown(), step % CREDIT_PAGE_COUNT + 1);
    }
    EXPECT_EQ(credit_page, 0);
}

TEST_F(CreditsScreen, ItemsStopAtThePageEnd) {
    const int32_t after_end = plain_image(50, 20);
    credit_pages[0].items[1].image = after_end;  // the page-end item itself is not shown
    credit_pages[0].items[2] = CreditItem{0, 100, after_end, 50, 20, 0};
    ASSERT_TRUE(frame());
    EXPECT_EQ(rec_count_draws_of(page_item[0]), 1);
    EXPECT_EQ(rec_count_draws_of(after_end), 0);
    const RecEvent* bg = rec_find_draw(backgrounds[21]);
    if (bg) {
        EXPECT_EQ(bg->transparent, 0);
        EXPECT_EQ(rec_log.events[1].handle, backgrounds[21]);  // first, right after the clear
    }
}

TEST_F(CreditsScreen, SpaceOrReturnGoBackToTheTitleAndThePageIsKept) {
    for (int32_t key : {KEY_SPACE, KEY_RETURN}) {
        session.scene = SCENE_CREDITS;
        credit_page = 3;
        ASSERT_TRUE(frame());
        ASSERT_TRUE(frame({key, KEY_J}));  // the page turns before the screen is left
        EXPECT_EQ(session.scene, SCENE_TITLE);
        EXPECT_EQ(rec_count_plays(sounds[SE_LIGHTNING]), 1);
        EXPECT_EQ(credit_page, 4);

        ASSERT_TRUE(frame());  // a title frame
        ASSERT_TRUE(frame({KEY_C}));
        EXPECT_EQ(session.scene, SCENE_CREDITS);
        ASSERT_TRUE(frame());
        EXPECT_EQ(page_number_shown(), 5);
        EXPECT_EQ(page_items_shown(), 4);
    }
}

}  // namespace
