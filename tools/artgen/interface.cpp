// The interface pieces: key caps, key prompts, the command marker, threat icons, the skill
// sigil, digit sheets, ring letters, timer overlays, hit pips, message bands, the marker
// sheet and the credits banners. The badges and the sigil (interface_icons), the bands
// (interface_bands) and the balloons and arrows (interface_markers) are drawn apart.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "assets/asset_table.h"
#include "char_draw.h"
#include "interface_art.h"
#include "text_art.h"

namespace {

void save(cairo_surface_t* s, const std::string& path, const std::string& label, int cell_w = 0,
          int cell_h = 0) {
    art_save_png(s, path);
    art_sheet_add(s, cell_w, cell_h, label);
    cairo_surface_destroy(s);
}

// --- key caps -----------------------------------------------------------------------------------

// A key cap filling w x h: dark rim, a lit top face and a darker front lip at the bottom.
void key_cap(cairo_t* cr, double w, double h, Rgb hue) {
    path_rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 3.5);
    ink(cr);
    cairo_fill(cr);
    path_rounded_rect(cr, 1.5, 1.5, w - 3, h - 3, 2.5);
    linear(cr, 1.5, h - 1.5, {hue.r * 0.62, hue.g * 0.62, hue.b * 0.62},
           {hue.r * 0.45, hue.g * 0.45, hue.b * 0.45});
    cairo_fill(cr);
    path_rounded_rect(cr, 2.5, 1.5, w - 5, h - 6, 2);
    linear(cr, 1.5, h - 4.5,
           {std::min(1.0, hue.r * 1.05), std::min(1.0, hue.g * 1.05), std::min(1.0, hue.b * 1.05)},
           {hue.r * 0.82, hue.g * 0.82, hue.b * 0.82});
    cairo_fill(cr);
    // A thin highlight along the top edge of the face.
    rgb(cr, 1, 1, 1, 0.7);
    cairo_rectangle(cr, 4, 2, w - 8, 1);
    cairo_fill(cr);
}

cairo_surface_t* letter_key(const char* label, double size) {
    cairo_surface_t* s = art_surface(24, 24);
    cairo_t* cr = cairo_create(s);
    key_cap(cr, 24, 24, {0.92, 0.93, 0.97});
    art_font(cr, "DejaVu Sans", true, size);
    ink(cr);
    centred_text(cr, label, 12, 10.5);
    cairo_destroy(cr);
    return s;
}

void gen_key_caps() {
    for (int n = 0; n < 26; n++) {
        char label[2] = {char('A' + n), 0};
        save(letter_key(label, 14), art_row_path(&key_icons[n]), label);
    }
    // Spare punctuation caps, loaded with the letters.
    const char* const SPARE[4] = {",", ".", "-", "?"};
    for (int n = 0; n < 4; n++) {
        save(letter_key(SPARE[n], 14), art_row_path(&key_icons[26 + n]),
             "icon" + std::to_string(136 + n));
    }
    // Esc: a red-tinted cap so the way out is easy to find.
    {
        cairo_surface_t* s = art_surface(40, 28);
        cairo_t* cr = cairo_create(s);
        key_cap(cr, 40, 28, {1.0, 0.78, 0.76});
        art_font(cr, "DejaVu Sans", true, 13);
        ink(cr);
        centred_text(cr, "Esc", 20, 12);
        cairo_destroy(cr);
        save(s, art_row_path(&images.esc_key), "icon141 Esc");
    }
    // Start: the space bar and the Enter key side by side with a slash between.
    {
        cairo_surface_t* s = art_surface(84, 24);
        cairo_t* cr = cairo_create(s);
        key_cap(cr, 50, 24, {0.80, 0.92, 1.0});
        art_font(cr, "DejaVu Sans", true, 11);
        ink(cr);
        centred_text(cr, "Space", 25, 10.5);
        art_font(cr, "DejaVu Sans", true, 14);
        rgb(cr, 1, 1, 1);
        centred_text(cr, "/", 55, 11);
        cairo_translate(cr, 60, 0);
        key_cap(cr, 24, 24, {0.80, 0.92, 1.0});
        ink(cr);
        art_font(cr, "DejaVu Sans", true, 14);
        centred_text(cr, "\u21B5", 12, 10.5);
        cairo_destroy(cr);
        save(s, art_row_path(&images.start_key), "icon142 start");
    }
}

// --- small icons --------------------------------------------------------------------------------

// The command marker: a bold arrow aimed down at the key below it, tipped a little sideways
// so the mirrored copy still reads as a pointer.
void gen_command_marker() {
    cairo_surface_t* s = art_surface(24, 30);
    cairo_t* cr = cairo_create(s);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_translate(cr, 12, 15);
    cairo_rotate(cr, -0.25);
    cairo_new_path(cr);
    cairo_move_to(cr, -4.5, -13);
    cairo_line_to(cr, 4.5, -13);
    cairo_line_to(cr, 4.5, -1);
    cairo_line_to(cr, 10, -1);
    cairo_line_to(cr, 0, 12);
    cairo_line_to(cr, -10, -1);
    cairo_line_to(cr, -4.5, -1);
    cairo_close_path(cr);
    ink(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    linear(cr, -13, 12, {1, 1, 0.85}, {1, 0.62, 0.12});
    cairo_fill(cr);
    rgb(cr, 1, 1, 1, 0.85);
    cairo_rectangle(cr, -3, -11, 2, 9);
    cairo_fill(cr);
    cairo_destroy(cr);
    save(s, art_row_path(&images.command_marker), "icon002_ marker");
}

// The two threat badges.
void gen_threat_icons() {
    {
        cairo_surface_t* s = art_surface(24, 24);
        cairo_t* cr = cairo_create(s);
        draw_weapon_badge(cr);
        cairo_destroy(cr);
        save(s, art_row_path(&images.threat_weapon), "icon002 weapon");
    }
    {
        cairo_surface_t* s = art_surface(24, 24);
        cairo_t* cr = cairo_create(s);
        draw_magic_badge(cr);
        cairo_destroy(cr);
        save(s, art_row_path(&images.threat_magic), "icon006 magic");
    }
}

// The skill sigil: two counter-turning rune rings around a six-pointed star and a sword,
// pulsing; ten frames that loop seamlessly.
void gen_skill_icon() {
    const int N = 10, S = 120;
    cairo_surface_t* s = art_surface(S * N, S);
    cairo_t* cr = cairo_create(s);
    for (int f = 0; f < N; f++) {
        double t = double(f) / N;
        double pulse = 0.5 + 0.5 * std::cos(2 * PI * t);
        cairo_save(cr);
        cairo_rectangle(cr, f * S, 0, S, S);
        cairo_clip(cr);
        cairo_translate(cr, f * S + S / 2.0, S / 2.0);
        draw_sigil(cr, t, pulse);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    save(s, art_row_path(skill_icon_cells), "skill", S, S);
}

// --- digits -------------------------------------------------------------------------------------

// Chunky 6 x 11 pixel figures for the small digit sheets; cells 10-12: blank, minus, percent.
const char* const PIXEL_DIGITS[13][11] = {
    {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##", "##..##",
     "##..##", ".####."},
    {"..##..", ".###..", "####..", "..##..", "..##..", "..##..", "..##..", "..##..", "..##..",
     "..##..", "######"},
    {".####.", "##..##", "....##", "....##", "...##.", "..##..", ".##...", "##....", "##....",
     "##....", "######"},
    {".####.", "##..##", "....##", "....##", "..###.", "....##", "....##", "....##", "....##",
     "##..##", ".####."},
    {"...##.", "..###.", ".####.", "##.##.", "##.##.", "##.##.", "######", "...##.", "...##.",
     "...##.", "...##."},
    {"######", "##....", "##....", "##....", "#####.", "....##", "....##", "....##", "....##",
     "##..##", ".####."},
    {".####.", "##..##", "##....", "##....", "#####.", "##..##", "##..##", "##..##", "##..##",
     "##..##", ".####."},
    {"######", "....##", "....##", "...##.", "...##.", "..##..", "..##..", "..##..", ".##...",
     ".##...", ".##..."},
    {".####.", "##..##", "##..##", "##..##", ".####.", "##..##", "##..##", "##..##", "##..##",
     "##..##", ".####."},
    {".####.", "##..##", "##..##", "##..##", "##..##", ".#####", "....##", "....##", "....##",
     "##..##", ".####."},
    {"......", "......", "......", "......", "......", "......", "......", "......", "......",
     "......", "......"},
    {"......", "......", "......", "......", "......", "######", "######", "......", "......",
     "......", "......"},
    {"##...#", "##..##", "....#.", "...##.", "...#..", "..##..", "..#...", ".##...", ".#....",
     "##..##", "#...##"},
};

struct DigitTint {
    Rgb top, bottom;
};

// 13 cells of 8 x 16: the figure at (1, 3), a one-pixel dark rim all round it.
void pixel_digit_sheet(const std::string& path, const DigitTint& tint, const std::string& label) {
    cairo_surface_t* s = art_surface(8 * 13, 16);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (int d = 0; d < 13; d++) {
        auto on = [&](int x, int y) {
            return x >= 0 && x < 6 && y >= 0 && y < 11 && PIXEL_DIGITS[d][y][x] == '#';
        };
        for (int y = -1; y <= 11; y++)
            for (int x = -1; x <= 6; x++) {
                if (on(x, y)) continue;
                bool rim = false;
                for (int dy = -1; dy <= 1 && !rim; dy++)
                    for (int dx = -1; dx <= 1; dx++)
                        if (on(x + dx, y + dy)) rim = true;
                if (!rim) continue;
                ink(cr);
                cairo_rectangle(cr, d * 8 + 1 + x, 3 + y, 1, 1);
                cairo_fill(cr);
            }
        for (int y = 0; y < 11; y++)
            for (int x = 0; x < 6; x++) {
                if (!on(x, y)) continue;
                double k = y / 10.0;
                rgb(cr, tint.top.r + (tint.bottom.r - tint.top.r) * k,
                    tint.top.g + (tint.bottom.g - tint.top.g) * k,
                    tint.top.b + (tint.bottom.b - tint.top.b) * k);
                cairo_rectangle(cr, d * 8 + 1 + x, 3 + y, 1, 1);
                cairo_fill(cr);
            }
    }
    cairo_destroy(cr);
    save(s, path, label, 8, 16);
}

// The credits page number: 16 x 32 gold figures.
void large_digit_sheet() {
    cairo_surface_t* s = art_surface(16 * 13, 32);
    cairo_t* cr = cairo_create(s);
    const char* const TEXT[13] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "", "-", "%"};
    for (int d = 0; d < 13; d++) {
        if (!TEXT[d][0]) continue;
        cairo_save(cr);
        cairo_rectangle(cr, d * 16, 0, 16, 32);
        cairo_clip(cr);
        art_font(cr, "DejaVu Sans", true, 24);
        cairo_text_extents_t te;
        cairo_text_extents(cr, TEXT[d], &te);
        double sx = std::min(1.0, 11.5 / te.width);
        cairo_translate(cr, d * 16 + 8, 16);
        cairo_scale(cr, sx, 1);
        cairo_move_to(cr, -te.x_bearing - te.width / 2, -te.y_bearing - te.height / 2);
        cairo_text_path(cr, TEXT[d]);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        ink(cr);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke_preserve(cr);
        linear(cr, -10, 10, {1, 0.97, 0.85}, {1, 0.68, 0.2});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    save(s, art_row_path(page_digits), "page digits", 16, 32);
}

// --- ring letters -------------------------------------------------------------------------------

// The plain look's backing: a dark rounded tile under the letter with a pale edge, so a letter
// reads over a sprite, the sky, a key cap or another ring's letter that it overlaps.
void plain_letter_tile(cairo_t* cr, double x0, double y0) {
    path_rounded_rect(cr, x0 + 0.5, y0 + 1.5, 13, 19, 4.5);
    rgb(cr, 0.62, 0.72, 0.92, 0.85);
    cairo_fill(cr);
    path_rounded_rect(cr, x0 + 1.5, y0 + 2.5, 11, 17, 3.5);
    linear(cr, y0 + 2.5, y0 + 19.5, {0.13, 0.13, 0.30}, {0.04, 0.04, 0.12});
    cairo_fill(cr);
}

// 26 x 2 cells of 14 x 22. Row 1, the target: a bright amber box with a dark letter, so the
// target differs by shape and brightness, not by hue alone. Row 2: a light letter on a dark tile.
void gen_alphabet() {
    cairo_surface_t* s = art_surface(14 * 26, 22 * 2);
    cairo_t* cr = cairo_create(s);
    for (int row = 0; row < 2; row++) {
        for (int n = 0; n < 26; n++) {
            double x0 = n * 14, y0 = row * 22;
            char text[2] = {char('A' + n), 0};
            cairo_save(cr);
            cairo_rectangle(cr, x0, y0, 14, 22);
            cairo_clip(cr);
            if (row == 0) {
                path_rounded_rect(cr, x0 + 0.5, y0 + 0.5, 13, 21, 3);
                ink(cr);
                cairo_fill(cr);
                path_rounded_rect(cr, x0 + 1.5, y0 + 1.5, 11, 19, 2);
                linear(cr, y0 + 1, y0 + 21, {1, 0.97, 0.7}, {1, 0.68, 0.15});
                cairo_fill(cr);
            } else {
                plain_letter_tile(cr, x0, y0);
            }
            art_font(cr, "DejaVu Sans", true, row == 0 ? 15 : 14);
            cairo_text_extents_t te;
            cairo_text_extents(cr, text, &te);
            double max_w = row == 0 ? 9.5 : 9.0;
            double sx = std::min(1.0, max_w / te.width);
            cairo_translate(cr, x0 + 7, y0 + 11);
            cairo_scale(cr, sx, 1);
            cairo_move_to(cr, -te.x_bearing - te.width / 2, -te.y_bearing - te.height / 2);
            cairo_text_path(cr, text);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            if (row == 0) {
                rgb(cr, 0.12, 0.04, 0.02);
                cairo_fill(cr);
            } else {
                ink(cr);
                cairo_set_line_width(cr, 3);
                cairo_stroke_preserve(cr);
                linear(cr, -7, 7, {1, 1, 1}, {0.78, 0.86, 1});
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    save(s, art_row_path(letter_cells), "letter", 14, 22);
}

// --- overlays and pips --------------------------------------------------------------------------

// 24 x 24 panels of one flat tint, frame and middle alike: drawn at their own size over a key cap
// (the title's stage keys), stretched over a practice key (the key to type), or stretched across
// the field as the attack timer's time gone. A light wash, so sprites, ring letters and keys under
// the timer read as well as anywhere, and no edge line of its own to cut through them; the wash
// alone shows how far the time has run. No pixel is black, so none is keyed away.
void overlay_panel(const std::string& path, Rgb tint, const std::string& label) {
    cairo_surface_t* s = art_surface(24, 24);
    cairo_t* cr = cairo_create(s);
    rgb(cr, tint.r, tint.g, tint.b, tint.a);
    cairo_paint(cr);
    cairo_destroy(cr);
    save(s, path, label);
}

// 4 x 8 pips drawn edge to edge in a row: three lit columns and a dark divider.
void pip(const std::string& path, double r, double g, double b, const std::string& label) {
    cairo_surface_t* s = art_surface(4, 8);
    cairo_t* cr = cairo_create(s);
    ink(cr);
    cairo_paint(cr);
    linear(cr, 1, 7, {std::min(1.0, r + 0.4), std::min(1.0, g + 0.4), std::min(1.0, b + 0.4)},
           {r * 0.7, g * 0.7, b * 0.7});
    cairo_rectangle(cr, 0, 1, 3, 6);
    cairo_fill(cr);
    cairo_destroy(cr);
    save(s, path, label);
}

// --- message bands ------------------------------------------------------------------------------

void gen_message_bands() {
    const int W = 600, H = 60;
    cairo_surface_t* s = art_surface(W, H * 15);
    cairo_t* cr = cairo_create(s);
    for (int i = 0; i < 15; i++) {
        double y0 = i * H;
        cairo_save(cr);
        cairo_rectangle(cr, 0, y0, W, H);
        cairo_clip(cr);
        draw_band(cr, i, y0, W, H);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    save(s, art_row_path(message_bands), "band", W, H);
}

// --- the marker sheet ---------------------------------------------------------------------------

void gen_emotion_sheet() {
    cairo_surface_t* s = art_surface(32 * 30, 32 * 9);
    cairo_t* cr = cairo_create(s);
    // Row 0: ten balloons, each in three frames (small, swelling, full).
    for (int e = 0; e < EMOTE_COUNT; e++)
        for (int f = 0; f < 3; f++) emote(cr, (e * 3 + f) * 32, 0, Emote(e), f / 2.0);
    // Row 5: the page and stage markers: 150/151 point right, 153/154 point left.
    arrow(cr, 0 * 32, 5 * 32, 1, 0);
    arrow(cr, 1 * 32, 5 * 32, 1, 1);
    arrow(cr, 3 * 32, 5 * 32, -1, 0);
    arrow(cr, 4 * 32, 5 * 32, -1, 1);
    cairo_destroy(cr);
    art_save_png(s, art_row_path(emotion_cells));
    // The sheet shows only the cells that hold something.
    for (int cell : {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 150, 151, 153, 154}) {
        cairo_surface_t* c = art_surface(32, 32);
        cairo_t* ccr = cairo_create(c);
        cairo_set_source_surface(ccr, s, -(cell % 30) * 32, -(cell / 30) * 32);
        cairo_paint(ccr);
        cairo_destroy(ccr);
        art_sheet_add(c, 0, 0, "emotion " + std::to_string(cell));
        cairo_surface_destroy(c);
    }
    cairo_surface_destroy(s);
}

// --- banners ------------------------------------------------------------------------------------

void banner(const std::string& path, int w, int h, const char* title, const char* sub,
            double title_size, const std::string& label) {
    cairo_surface_t* s = art_surface(w, h);
    cairo_t* cr = cairo_create(s);
    path_rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 6);
    rgb(cr, 0.85, 0.65, 0.25);
    cairo_fill(cr);
    path_rounded_rect(cr, 2.5, 2.5, w - 5, h - 5, 4.5);
    ink(cr);
    cairo_fill(cr);
    path_rounded_rect(cr, 4, 4, w - 8, h - 8, 3.5);
    linear(cr, 4, h - 4, {0.16, 0.22, 0.48}, {0.06, 0.07, 0.20});
    cairo_fill(cr);
    // Faint diagonal sheen.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0);
    path_rounded_rect(cr, 4, 4, w - 8, h - 8, 3.5);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    TextStyle big = {"DejaVu Serif", true, title_size, {1, 0.97, 0.85, 1}, {1.0, 0.72, 0.25, 1},
                     INK, 2.0, {0.4, 0.05, 0.08, 1}, 2, 2, 1.0};
    int tw = 0, th = 0;
    text_box(title, big, &tw, &th);
    if (tw > w - 16) {
        big.squeeze = double(w - 16) / tw;
        text_box(title, big, &tw, &th);
    }
    int sw = 0, sh = 0;
    TextStyle small = {"DejaVu Sans", true, title_size * 0.42, {1, 1, 1, 1},
                       {0.7, 0.85, 1, 1}, INK, 1.5, INK, 0, 0, 1.0};
    if (sub) text_box(sub, small, &sw, &sh);
    double total = th + (sub ? sh - 6 : 0);
    double y = (h - total) / 2.0;
    text_draw(cr, title, big, (w - tw) / 2.0, y);
    if (sub) text_draw(cr, sub, small, (w - sw) / 2.0, y + th - 6);
    cairo_destroy(cr);
    save(s, path, label);
}

}  // namespace

void gen_interface() {
    art_sheet_begin("interface");
    gen_key_caps();
    gen_command_marker();
    gen_threat_icons();
    gen_skill_icon();
    pixel_digit_sheet(art_row_path(gauge_digits), {{1, 1, 1}, {0.55, 0.85, 1.0}}, "gauge digits");
    pixel_digit_sheet(art_row_path(threat_digits), {{1, 0.92, 0.6}, {1.0, 0.35, 0.2}},
                      "threat digits");
    large_digit_sheet();
    gen_alphabet();
    // A cool sky-blue wash and a warm amber one; the amber marks keys too, so it is the stronger.
    overlay_panel(art_row_path(&images.t_gauge), {0.59, 0.75, 1.0, 0.36}, "t_gauge");
    overlay_panel(art_row_path(&images.t_gauge2), {1.0, 0.68, 0.28, 0.5}, "t_gauge2");
    pip(art_row_path(&images.hp_bar), 1.0, 0.62, 0.12, "hp_bar");
    pip(art_row_path(&images.hp_bar2), 0.25, 0.55, 1.0, "hp_bar2");
    art_sheet_flush();
    art_sheet_begin("interface_bands");
    gen_message_bands();
    gen_emotion_sheet();
    banner(art_row_path(&banners[0]), 468, 60, "VALDRIM", "a typing battle game", 36,
           "bana");
    banner(art_row_path(&banners[1]), 200, 40, "Made with free software", nullptr, 14,
           "tavob2");
    art_sheet_flush();
}
