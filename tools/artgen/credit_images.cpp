// The credits captions: category headings, sub-headings, the credited names with their web
// addresses, and the paging caption; keyed-green BMPs in the game's lettering.
#include <string>

#include "art_common.h"
#include "assets/asset_table.h"
#include "text_art.h"

namespace {

constexpr Rgb INK = {0.05, 0.05, 0.14, 1};
constexpr Rgb WHITE = {1, 1, 1, 1};

// What each heading shows, in the order of the game's tables (credit_categories and
// credit_subcategories); the files are their asset table rows.
const char* const CATEGORIES[7] = {"Game Design", "Programming", "Graphics", "Music",
                                   "Sound Effects", "Voices", "Special Thanks"};
const char* const SUBCATEGORIES[7] = {"Libraries", "Hero", "Monster", "Effect",
                                      "Icon", "Font", "Background"};

// Who is credited, in the order the credits file numbers them (credit_names, credit_urls); only
// names with an address have a link image.
struct CreditName {
    const char* shown;
    const char* url;  // nullptr: no link image
};
const CreditName NAMES[12] = {
    {"The VALDRIM developers", nullptr},
    {"SDL2 - Simple DirectMedia Layer", "https://www.libsdl.org"},
    {"SDL_image", "https://github.com/libsdl-org/SDL_image"},
    {"SDL_mixer", "https://github.com/libsdl-org/SDL_mixer"},
    {"Cairo graphics library", "https://www.cairographics.org"},
    {"DejaVu fonts", "https://dejavu-fonts.github.io"},
    {"libvorbis and libogg (Xiph.Org)", "https://xiph.org"},
    {"libjpeg-turbo", "https://libjpeg-turbo.org"},
    {"libpng", "http://www.libpng.org"},
    {"Made by our own generators", nullptr},
    {"CMake", "https://cmake.org"},
    {"And you, for playing!", nullptr},
};

const TextStyle CATEGORY_STYLE = {"DejaVu Serif", true, 22, {1, 0.97, 0.85, 1},
                                  {1.0, 0.74, 0.30, 1}, INK, 2.0, INK, 1.5, 1.5, 1.0};
const TextStyle SUBCATEGORY_STYLE = {"DejaVu Sans", true, 16, WHITE, {0.62, 0.86, 1.0, 1},
                                     INK, 2.0, INK, 1, 1, 1.0};
const TextStyle NAME_STYLE = {"DejaVu Sans", true, 17, WHITE, {0.88, 0.90, 0.96, 1},
                              INK, 2.0, INK, 1, 1, 1.0};
const TextStyle URL_STYLE = {"DejaVu Sans Condensed", true, 13, {0.75, 1.0, 0.95, 1},
                             {0.55, 0.88, 1.0, 1}, INK, 1.5, INK, 0, 0, 1.0};
const TextStyle PAGE_STYLE = {"DejaVu Sans", true, 17, WHITE, {1.0, 0.84, 0.52, 1},
                              INK, 2.0, INK, 1.5, 1.5, 1.0};

// Written to the file the game loads into `handle`, keyed as the game keys it (green).
void save_keyed(const int32_t* handle, const std::string& text, const TextStyle& st) {
    cairo_surface_t* s = text_picture(text, st);
    art_save_bmp_for(s, handle);
    art_sheet_add(s, 0, 0, art_file_name(art_row_path(handle)));
    cairo_surface_destroy(s);
}

}  // namespace

void gen_credit_images() {
    art_sheet_begin("credit_images");
    for (int i = 0; i < 7; i++) save_keyed(&credit_categories[i], CATEGORIES[i], CATEGORY_STYLE);
    for (int i = 0; i < 7; i++)
        save_keyed(&credit_subcategories[i], SUBCATEGORIES[i], SUBCATEGORY_STYLE);
    for (int i = 0; i < 12; i++) {
        save_keyed(&credit_names[i], NAMES[i].shown, NAME_STYLE);
        if (NAMES[i].url) save_keyed(&credit_urls[i], NAMES[i].url, URL_STYLE);
    }
    save_keyed(&images.turn_the_page, "Turn The Page", PAGE_STYLE);
    art_sheet_flush();
}
