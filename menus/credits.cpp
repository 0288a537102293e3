// The credits: credit.dat read once into nine pages of positioned images, and the scene that
// shows one page at a time and turns pages with F/J.
#include "menus/credits.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "battle/keys.h"
#include "assets/data_text.h"
#include "assets/images.h"
#include "assets/sounds.h"
#include "battle/state.h"
#include "menus/menu_parts.h"
#include "platform/platform.h"

CreditPage credit_pages[CREDIT_PAGE_COUNT];
int32_t credit_page = 0;
double credit_arrow_frame = 0.0;

namespace {

constexpr int32_t LINE_MAX_CHARS = 255;  // one read takes at most this many, line end included
constexpr int32_t FIRST_ITEM_Y = 32;
constexpr int32_t SPACE_HEIGHT = 32;

// The tags that put an image on the page, each followed by a line with the index in its table.
struct ImageTag {
    const char* tag;
    const int32_t* table;
    int32_t size;
};
const ImageTag IMAGE_TAGS[] = {
    {"[CATEGORY]", credit_categories, 7},
    {"[SUB_CATEGORY]", credit_subcategories, 7},
    {"[NAME]", credit_names, 12},
    {"[URL]", credit_urls, 12},
    {"[BANNER]", banners, 2},
};

// Reads the next line into `line` the way a text-mode read does: CR LF counts as one LF, at most
// 255 characters including the LF, and the LF itself is cut off. At the end of the file nothing
// is read and `line` keeps what it held, so the caller acts on the last line again.
void read_line(FILE* file, char (&line)[LINE_MAX_CHARS + 1]) {
    char buffer[LINE_MAX_CHARS + 1];
    int32_t n = 0;
    while (n < LINE_MAX_CHARS) {
        int c = std::fgetc(file);
        if (c == EOF) break;
        if (c == '\r') {
            const int next = std::fgetc(file);
            if (next == '\n')
                c = '\n';
            else if (next != EOF)
                std::ungetc(next, file);
        }
        buffer[n++] = char(c);
        if (c == '\n') break;
    }
    if (n == 0) return;
    buffer[n] = '\0';
    if (char* lf = std::strchr(buffer, '\n')) *lf = '\0';
    std::memcpy(line, buffer, size_t(n) + 1);
}

void clear_pages() {
    for (CreditPage& page : credit_pages)
        for (CreditItem& item : page.items) item = CreditItem{0, 0, INVALID_HANDLE, 0, 0, 0};
}

// Puts `image` on the item, centred, with its top at the cursor, and moves the cursor below it.
void place_image(CreditItem& item, int32_t image, int32_t& cursor_y) {
    item.image = image;
    gfx_size(image, &item.width, &item.height);
    item.x = (SCREEN_W - item.width) >> 1;
    item.y = cursor_y;
    cursor_y += item.height;
}

}  // namespace

void credits_load() { credits_load_file(CREDIT_DAT_PATH); }

void credits_load_file(const char* path) {
    clear_pages();
    // Without the file every page stays empty; the credits still open and turn.
    char why[160];
    FILE* file = sys_open_data(path, why, sizeof why);
    if (!file) {
        std::fprintf(stderr, "VALDRIM: %s: %s; the credits stay empty\n", path, why);
        return;
    }

    char line[LINE_MAX_CHARS + 1] = "";
    for (CreditPage& page : credit_pages) {
        int32_t cursor_y = FIRST_ITEM_Y;
        int32_t i = 0;
        bool finished = false;
        while (!finished && i < CREDIT_ITEMS) {
            read_line(file, line);
            CreditItem& item = page.items[i];
            if (std::strcmp(line, "[[SPACE]]") == 0) {
                cursor_y += SPACE_HEIGHT;
                i++;
                continue;
            }
            if (std::strcmp(line, "[[PAGE++]]") == 0 || std::strcmp(line, "[[END]]") == 0) {
                item.page_end = 1;
                finished = true;
                continue;
            }
            const ImageTag* tag = nullptr;
            for (const ImageTag& t : IMAGE_TAGS)
                if (std::strcmp(line, t.tag) == 0) tag = &t;
            if (tag) {
                read_line(file, line);
                const int32_t n = read_data_integer(line);
                // An index outside the table gives an item with no image rather than a stray read.
                place_image(item, n >= 0 && n < tag->size ? tag->table[n] : INVALID_HANDLE, cursor_y);
            }
            i++;  // an unrecognised line uses up the item and leaves no gap
        }
    }
    std::fclose(file);
}

void credits_draw() {
    gfx_draw(0, 0, backgrounds[BACKGROUND_CREDITS], 0);

    const CreditPage& page = credit_pages[credit_page];
    for (const CreditItem& item : page.items) {
        if (item.page_end == 1) break;
        gfx_draw(item.x, item.y, item.image, 1);
    }

    draw_blinking_arrows(credit_arrow_frame, 5, 603, 224);

    gfx_draw(16, 432, key_icons[ICON_KEY_F], 1);
    gfx_draw(48, 432, key_icons[ICON_KEY_J], 1);
    gfx_draw(80, 432, images.turn_the_page, 1);
}

void credits_step() {
    blinking_arrows_step(credit_arrow_frame);
    if (key_pressed(KEY_J) || key_pressed(KEY_RIGHT)) {
        play_slot(SE_SLASH);
        step_wrapped(credit_page, +1, CREDIT_PAGE_COUNT);
    }
    if (key_pressed(KEY_F) || key_pressed(KEY_LEFT)) {
        play_slot(SE_SLASH);
        step_wrapped(credit_page, -1, CREDIT_PAGE_COUNT);
    }
    if (key_pressed(KEY_SPACE) || key_pressed(KEY_RETURN)) {
        play_slot(SE_LIGHTNING);
        scene_change(SCENE_TITLE);
    }
}

void credits_draw_page_number() { gfx_draw(616, 16, page_digits[credit_page + 1], 1); }
