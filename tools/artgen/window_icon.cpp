// The game's emblem, a sword standing over a letter key, drawn once as vector paths on a 64 x 64
// grid: the window icon, the desktop icons at every hicolor size plus a scalable SVG, and the
// Windows program's icon (valdrim.ico, resource 101).
#include <cairo/cairo-svg.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "art_common.h"
#include "char_draw.h"
#include "ico_file.h"

namespace {

// The emblem's outline colour.
constexpr Rgb INK = {0.06, 0.05, 0.16};

// The key cap, tilted a little, with a V on its face.
void emblem_key(cairo_t* cr) {
    // The key is three nested rounded rectangles around (32, 40) on the 64 grid: a dark outline, a
    // grey side, and a face 8 pixels shorter whose gap shows the side below it.
    cairo_save(cr);
    cairo_translate(cr, 32, 40);
    cairo_rotate(cr, -0.12);
    path_rounded_rect(cr, -24, -20, 48, 42, 7);
    cairo_set_source_rgb(cr, INK.r, INK.g, INK.b);
    cairo_fill(cr);
    path_rounded_rect(cr, -22, -18, 44, 38, 6);
    cairo_set_source_rgb(cr, 0.45, 0.48, 0.6);
    cairo_fill(cr);
    path_rounded_rect(cr, -20, -18, 40, 30, 5);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, -18, 0, 12);
    cairo_pattern_add_color_stop_rgb(face, 0, 0.98, 0.98, 1);
    cairo_pattern_add_color_stop_rgb(face, 1, 0.76, 0.8, 0.9);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    art_font(cr, "DejaVu Serif", true, 22);
    cairo_text_extents_t te;
    cairo_text_extents(cr, "V", &te);
    // Moving by the negated bearing and half extents centres the V's ink at (10, 0) in the key's
    // tilted frame, to the right of the face's middle.
    cairo_move_to(cr, -te.x_bearing - te.width / 2 + 10, 0 - te.y_bearing - te.height / 2);
    cairo_set_source_rgb(cr, 0.55, 0.08, 0.12);
    cairo_show_text(cr, "V");
    cairo_restore(cr);
}

// The sword, point down, driven diagonally across the key.
void emblem_sword(cairo_t* cr) {
    // The frame is centred at (27, 29) and rotated PI/4 + 0.1 radians. The blade runs along +y
    // with its point at y = 30, and the hilt lies toward negative y.
    cairo_save(cr);
    cairo_translate(cr, 27, 29);
    cairo_rotate(cr, PI / 4 + 0.1);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 30);
    cairo_line_to(cr, 4, 24);
    cairo_line_to(cr, 4, -12);
    cairo_line_to(cr, -4, -12);
    cairo_line_to(cr, -4, 24);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, INK.r, INK.g, INK.b);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    // Colour stops at 0.5 and 0.51 make a near-hard step across the 8-pixel blade, so one half
    // reads light and the other dark.
    cairo_pattern_t* steel = cairo_pattern_create_linear(-4, 0, 4, 0);
    cairo_pattern_add_color_stop_rgb(steel, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(steel, 0.5, 0.85, 0.9, 1);
    cairo_pattern_add_color_stop_rgb(steel, 0.51, 0.6, 0.66, 0.8);
    cairo_pattern_add_color_stop_rgb(steel, 1, 0.5, 0.55, 0.7);
    cairo_set_source(cr, steel);
    cairo_fill(cr);
    cairo_pattern_destroy(steel);
    // Guard, grip and pommel in gold and leather.
    path_rounded_rect(cr, -13, -17, 26, 6, 2);
    cairo_set_source_rgb(cr, INK.r, INK.g, INK.b);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.76, 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, -3, -28, 6, 11);
    cairo_set_source_rgb(cr, INK.r, INK.g, INK.b);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0.5, 0.25, 0.12);
    cairo_fill(cr);
    cairo_arc(cr, 0, -30, 4, 0, 2 * PI);
    cairo_set_source_rgb(cr, INK.r, INK.g, INK.b);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 0.8, 0.3);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The key is drawn before the sword so the sword lies over it. The round join set here carries
// into both parts, because their save/restore keeps the outer state.
void draw_emblem(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    emblem_key(cr);
    emblem_sword(cr);
}

// The hicolor theme's fixed sizes of an application icon.
constexpr int ICON_SIZES[] = {16, 32, 48, 64, 128, 256};
// The sizes Windows picks from for a program's icon: lists and title bars (16 - 24), the desktop
// (32 - 48), large views (64 - 256).
constexpr int ICO_SIZES[] = {16, 20, 24, 32, 40, 48, 64, 128, 256};

// Creates dir/hicolor/<size>/apps as needed and returns the path of valdrim.<ext> in it. For
// example, "out", "48x48", "png" gives out/hicolor/48x48/apps/valdrim.png.
std::string icon_file(const std::string& dir, const std::string& size, const char* ext) {
    const std::filesystem::path folder = std::filesystem::path(dir) / "hicolor" / size / "apps";
    std::filesystem::create_directories(folder);
    return (folder / (std::string("valdrim.") + ext)).string();
}

// Any failed write ends the whole run with status 1, rather than leaving an icon set with files
// missing.
void check_written(cairo_status_t status, const std::string& path) {
    if (status == CAIRO_STATUS_SUCCESS) return;
    std::fprintf(stderr, "valdrim_artgen: cannot write %s: %s\n", path.c_str(),
                 cairo_status_to_string(status));
    std::exit(1);
}

// The emblem drawn at size x size pixels.
cairo_surface_t* emblem_at(int size) {
    // Scales the 64 grid onto the requested size: 256 gives a factor of 4, and 16 gives 0.25. The
    // caller owns the surface.
    cairo_surface_t* s = art_surface(size, size);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, size / 64.0, size / 64.0);
    draw_emblem(cr);
    cairo_destroy(cr);
    return s;
}

// All nine sizes are rendered before `write_ico` takes them together. The surfaces are freed
// before the result is checked, so a failed write does not leak them.
void write_windows_icon(const std::string& dir) {
    constexpr int COUNT = int(sizeof ICO_SIZES / sizeof ICO_SIZES[0]);
    cairo_surface_t* pictures[COUNT];
    for (int i = 0; i < COUNT; i++) pictures[i] = emblem_at(ICO_SIZES[i]);
    std::filesystem::create_directories(dir);
    const std::string path = (std::filesystem::path(dir) / "valdrim.ico").string();
    const bool ok = write_ico(path, pictures, COUNT);
    for (cairo_surface_t* s : pictures) cairo_surface_destroy(s);
    check_written(ok ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR, path);
}

}  // namespace

// Drawn at the grid's native 64 pixels with no scaling. The surface is added to the contact sheet
// before it is destroyed.
void gen_window_icon() {
    art_sheet_begin("window_icon");
    cairo_surface_t* s = art_surface(64, 64);
    cairo_t* cr = cairo_create(s);
    draw_emblem(cr);
    cairo_destroy(cr);
    art_save_png(s, "./Material/Graph/icon/icon101.png");
    art_sheet_add(s, 0, 0, "icon101");
    cairo_surface_destroy(s);
    art_sheet_flush();
}

// Writes one PNG per hicolor size, then the 64 x 64 SVG, then the Windows icon, all under `dir`.
void gen_desktop_icons(const std::string& dir) {
    for (int size : ICON_SIZES) {
        cairo_surface_t* s = emblem_at(size);
        const std::string path = icon_file(dir, std::to_string(size) + "x" + std::to_string(size), "png");
        check_written(cairo_surface_write_to_png(s, path.c_str()), path);
        cairo_surface_destroy(s);
    }
    const std::string path = icon_file(dir, "scalable", "svg");
    cairo_surface_t* svg = cairo_svg_surface_create(path.c_str(), 64, 64);
    cairo_svg_surface_restrict_to_version(svg, CAIRO_SVG_VERSION_1_1);
    cairo_svg_surface_set_document_unit(svg, CAIRO_SVG_UNIT_PX);
    cairo_t* cr = cairo_create(svg);
    draw_emblem(cr);
    cairo_destroy(cr);
    // An SVG surface writes its file when finished, so any write error shows in its status only
    // after this call.
    cairo_surface_finish(svg);
    check_written(cairo_surface_status(svg), path);
    cairo_surface_destroy(svg);
    write_windows_icon(dir);
}
