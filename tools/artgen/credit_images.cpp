// The credits captions: category headings, sub-headings, the credited names with their web
// addresses, and the paging caption; keyed-green BMPs in the game's lettering.
#include <string>

#include "art_common.h"
#include "text_art.h"

namespace {

constexpr const char* CREDIT_DIR = "./Material/Graph/font/ORVEL/credit/";
constexpr Rgb INK = {0.05, 0.05, 0.14, 1};
constexpr Rgb WHITE = {1, 1, 1, 1};

const char* const CATEGORIES[7][2] = {
    {"Game Design.bmp", "Game Design"},   {"Program.bmp", "Programming"},
    {"Graphic Material.bmp", "Graphics"}, {"BGM Material.bmp", "Music"},
    {"SE Material.bmp", "Sound Effects"}, {"CV Material.bmp", "Voices"},
    {"Special Thanks.bmp", "Special Thanks"},
};
const char* const SUBCATEGORIES[7][2] = {
    {"Library.bmp", "Libraries"}, {"Hero.bmp", "Hero"},           {"Monster.bmp", "Monster"},
    {"Effect.bmp", "Effect"},   {"Icon.bmp", "Icon"},           {"Font.bmp", "Font"},
    {"Background.bmp", "Background"},
};

// Who is credited, in the order the credits file numbers them; the link image of a name is
// "URL_" + its file name, and only names with an address have one.
struct CreditName {
    const char* file;
    const char* shown;
    const char* url;  // nullptr: no link image
};
const CreditName NAMES[12] = {
    {"VALDRIM Developers.bmp", "The VALDRIM developers", nullptr},
    {"SDL.bmp", "SDL2 - Simple DirectMedia Layer", "https://www.libsdl.org"},
    {"SDL_image.bmp", "SDL_image", "https://github.com/libsdl-org/SDL_image"},
    {"SDL_mixer.bmp", "SDL_mixer", "https://github.com/libsdl-org/SDL_mixer"},
    {"Cairo.bmp", "Cairo graphics library", "https://www.cairographics.org"},
    {"DejaVu.bmp", "DejaVu fonts", "https://dejavu-fonts.github.io"},
    {"Xiph.bmp", "libvorbis and libogg (Xiph.Org)", "https://xiph.org"},
    {"libjpeg-turbo.bmp", "libjpeg-turbo", "https://libjpeg-turbo.org"},
    {"libpng.bmp", "libpng", "http://www.libpng.org"},
    {"Our Tools.bmp", "Made by our own generators", nullptr},
    {"CMake.bmp", "CMake", "https://cmake.org"},
    {"You.bmp", "And you, for playing!", nullptr},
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

void save_green(const std::string& path, const std::string& text, const TextStyle& st,
                const std::string& label) {
    cairo_surface_t* s = text_picture(text, st);
    art_save_bmp_keyed(s, path, 0, 255, 0);
    art_sheet_add(s, 0, 0, label);
    cairo_surface_destroy(s);
}

}  // namespace

void gen_credit_images() {
    art_sheet_begin("credit_images");
    const std::string dir = CREDIT_DIR;
    for (const auto& c : CATEGORIES)
        save_green(dir + "category/" + c[0], c[1], CATEGORY_STYLE, c[0]);
    for (const auto& c : SUBCATEGORIES)
        save_green(dir + "sub_category/" + c[0], c[1], SUBCATEGORY_STYLE, c[0]);
    for (const CreditName& n : NAMES) {
        save_green(dir + "name/" + n.file, n.shown, NAME_STYLE, n.file);
        if (n.url)
            save_green(dir + "url/URL_" + n.file, n.url, URL_STYLE, std::string("URL_") + n.file);
    }
    save_green(dir + "Turn The Page.bmp", "Turn The Page", PAGE_STYLE, "Turn The Page.bmp");
    art_sheet_flush();
}
