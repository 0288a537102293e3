// The interface pieces: key caps, key prompts, the command marker, threat icons, the skill
// sigil, digit sheets, ring letters, timer overlays, hit pips, message bands, the marker
// sheet and the credits banners.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "art_common.h"
#include "text_art.h"

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr Rgb INK = {0.06, 0.05, 0.16, 1};

void rgb(cairo_t* cr, double r, double g, double b, double a = 1) {
    cairo_set_source_rgba(cr, r, g, b, a);
}
void ink(cairo_t* cr, double a = 1) { rgb(cr, INK.r, INK.g, INK.b, a); }

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, PI / 2, PI);
    cairo_arc(cr, x + r, y + r, r, PI, 1.5 * PI);
    cairo_close_path(cr);
}

void linear(cairo_t* cr, double y0, double y1, double r0, double g0, double b0, double r1,
            double g1, double b1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgb(p, 0, r0, g0, b0);
    cairo_pattern_add_color_stop_rgb(p, 1, r1, g1, b1);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

// Centres `text` on (cx, cy) by its ink, in the current font.
void centred_text(cairo_t* cr, const char* text, double cx, double cy) {
    cairo_text_extents_t te;
    cairo_text_extents(cr, text, &te);
    cairo_move_to(cr, cx - te.x_bearing - te.width / 2, cy - te.y_bearing - te.height / 2);
    cairo_show_text(cr, text);
}

void save(cairo_surface_t* s, const std::string& path, const std::string& label, int cell_w = 0,
          int cell_h = 0) {
    art_save_png(s, path);
    art_sheet_add(s, cell_w, cell_h, label);
    cairo_surface_destroy(s);
}

// --- key caps -----------------------------------------------------------------------------------

// A key cap filling w x h: dark rim, a lit top face and a darker front lip at the bottom.
void key_cap(cairo_t* cr, double w, double h, double hue_r, double hue_g, double hue_b) {
    rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 3.5);
    ink(cr);
    cairo_fill(cr);
    rounded_rect(cr, 1.5, 1.5, w - 3, h - 3, 2.5);
    linear(cr, 1.5, h - 1.5, hue_r * 0.62, hue_g * 0.62, hue_b * 0.62, hue_r * 0.45,
           hue_g * 0.45, hue_b * 0.45);
    cairo_fill(cr);
    rounded_rect(cr, 2.5, 1.5, w - 5, h - 6, 2);
    linear(cr, 1.5, h - 4.5, std::min(1.0, hue_r * 1.05), std::min(1.0, hue_g * 1.05),
           std::min(1.0, hue_b * 1.05), hue_r * 0.82, hue_g * 0.82, hue_b * 0.82);
    cairo_fill(cr);
    // A thin highlight along the top edge of the face.
    rgb(cr, 1, 1, 1, 0.7);
    cairo_rectangle(cr, 4, 2, w - 8, 1);
    cairo_fill(cr);
}

cairo_surface_t* letter_key(const char* label, double size) {
    cairo_surface_t* s = art_surface(24, 24);
    cairo_t* cr = cairo_create(s);
    key_cap(cr, 24, 24, 0.92, 0.93, 0.97);
    art_font(cr, "DejaVu Sans", true, size);
    ink(cr);
    centred_text(cr, label, 12, 10.5);
    cairo_destroy(cr);
    return s;
}

void gen_key_caps() {
    for (int n = 0; n < 26; n++) {
        char label[2] = {char('A' + n), 0};
        char path[64];
        std::snprintf(path, sizeof path, "./Material/Graph/key/icon%d.png", 110 + n);
        save(letter_key(label, 14), path, label);
    }
    // Spare punctuation caps, loaded with the letters.
    const char* const SPARE[4] = {",", ".", "-", "?"};
    for (int n = 0; n < 4; n++) {
        char path[64];
        std::snprintf(path, sizeof path, "./Material/Graph/key/icon%d.png", 136 + n);
        save(letter_key(SPARE[n], 14), path, "icon" + std::to_string(136 + n));
    }
    // Esc: a red-tinted cap so the way out is easy to find.
    {
        cairo_surface_t* s = art_surface(40, 28);
        cairo_t* cr = cairo_create(s);
        key_cap(cr, 40, 28, 1.0, 0.78, 0.76);
        art_font(cr, "DejaVu Sans", true, 13);
        ink(cr);
        centred_text(cr, "Esc", 20, 12);
        cairo_destroy(cr);
        save(s, "./Material/Graph/key/icon141.png", "icon141 Esc");
    }
    // Start: the space bar and the Enter key side by side with a slash between.
    {
        cairo_surface_t* s = art_surface(84, 24);
        cairo_t* cr = cairo_create(s);
        key_cap(cr, 50, 24, 0.80, 0.92, 1.0);
        art_font(cr, "DejaVu Sans", true, 11);
        ink(cr);
        centred_text(cr, "Space", 25, 10.5);
        art_font(cr, "DejaVu Sans", true, 14);
        rgb(cr, 1, 1, 1);
        centred_text(cr, "/", 55, 11);
        cairo_translate(cr, 60, 0);
        key_cap(cr, 24, 24, 0.80, 0.92, 1.0);
        ink(cr);
        art_font(cr, "DejaVu Sans", true, 14);
        centred_text(cr, "\u21B5", 12, 10.5);
        cairo_destroy(cr);
        save(s, "./Material/Graph/key/icon142.png", "icon142 start");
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
    linear(cr, -13, 12, 1, 1, 0.85, 1, 0.62, 0.12);
    cairo_fill(cr);
    rgb(cr, 1, 1, 1, 0.85);
    cairo_rectangle(cr, -3, -11, 2, 9);
    cairo_fill(cr);
    cairo_destroy(cr);
    save(s, "./Material/Graph/icon/icon002_.png", "icon002_ marker");
}

// Threat badge of a weapon attack: a sword across a steel-blue roundel, on a 24 x 24 cell.
void draw_weapon_badge(cairo_t* cr) {
    cairo_arc(cr, 12, 12, 10.5, 0, 2 * PI);
    ink(cr);
    cairo_fill(cr);
    cairo_arc(cr, 12, 12, 9, 0, 2 * PI);
    linear(cr, 3, 21, 0.85, 0.32, 0.28, 0.50, 0.12, 0.12);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 12, 12);
    cairo_rotate(cr, -PI / 4);
    // A long blade point-up, then the guard and the grip below it.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, -1.6, 3);
    cairo_line_to(cr, -1.6, -7);
    cairo_line_to(cr, 0, -10);
    cairo_line_to(cr, 1.6, -7);
    cairo_line_to(cr, 1.6, 3);
    cairo_close_path(cr);
    ink(cr);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke_preserve(cr);
    rgb(cr, 0.95, 0.97, 1);
    cairo_fill(cr);
    cairo_rectangle(cr, -4.5, 3, 9, 2);
    ink(cr);
    cairo_stroke_preserve(cr);
    rgb(cr, 1, 0.8, 0.3);
    cairo_fill(cr);
    cairo_rectangle(cr, -1, 5, 2, 4);
    ink(cr);
    cairo_stroke_preserve(cr);
    rgb(cr, 0.5, 0.3, 0.15);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Threat badge of a magic attack: a violet roundel with a four-pointed spark.
void draw_magic_badge(cairo_t* cr) {
    cairo_arc(cr, 12, 12, 10.5, 0, 2 * PI);
    ink(cr);
    cairo_fill(cr);
    cairo_pattern_t* p = cairo_pattern_create_radial(10, 9, 1, 12, 12, 10);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.85, 0.7, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.35, 0.15, 0.65);
    cairo_arc(cr, 12, 12, 9, 0, 2 * PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_new_path(cr);
    for (int i = 0; i < 8; i++) {
        double a = i * PI / 4 - PI / 2;
        double r = i % 2 ? 2.2 : 7.5;
        cairo_line_to(cr, 12 + r * std::cos(a), 12 + r * std::sin(a));
    }
    cairo_close_path(cr);
    ink(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke_preserve(cr);
    rgb(cr, 1, 1, 0.85);
    cairo_fill(cr);
}

// The two threat badges.
void gen_threat_icons() {
    {
        cairo_surface_t* s = art_surface(24, 24);
        cairo_t* cr = cairo_create(s);
        draw_weapon_badge(cr);
        cairo_destroy(cr);
        save(s, "./Material/Graph/icon/icon002.png", "icon002 weapon");
    }
    {
        cairo_surface_t* s = art_surface(24, 24);
        cairo_t* cr = cairo_create(s);
        draw_magic_badge(cr);
        cairo_destroy(cr);
        save(s, "./Material/Graph/icon/icon006.png", "icon006 magic");
    }
}

// The sigil's frames are drawn about their centre; t runs 0..1 over the loop and `pulse`
// swells and fades once per loop.

// The warm glow behind the sigil, brightest at the pulse's peak.
void sigil_glow(cairo_t* cr, double pulse) {
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 4, 0, 0, 58);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.9, 0.5, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 0.55, 0.15, 0.35 + 0.25 * pulse);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.2, 0.05, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 58, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Outer ring with rune ticks, turning clockwise by one tick spacing over the loop.
void sigil_outer_ring(cairo_t* cr, double t) {
    double outer_turn = t * (2 * PI / 12);
    rgb(cr, 0.3, 0.08, 0.02, 0.9);
    cairo_set_line_width(cr, 6);
    cairo_arc(cr, 0, 0, 48, 0, 2 * PI);
    cairo_stroke(cr);
    rgb(cr, 1, 0.85, 0.45);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, 0, 0, 51, 0, 2 * PI);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, 45, 0, 2 * PI);
    cairo_stroke(cr);
    for (int i = 0; i < 12; i++) {
        double a = outer_turn + i * 2 * PI / 12;
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_move_to(cr, -2.5, -50);
        cairo_line_to(cr, 0, -46);
        cairo_line_to(cr, 2.5, -50);
        if (i % 3 == 0) {
            cairo_move_to(cr, 0, -50);
            cairo_line_to(cr, 0, -46);
        }
        cairo_restore(cr);
    }
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// Inner ring of beads and the hexagram in it, turning the other way.
void sigil_inner_ring(cairo_t* cr, double t, double pulse) {
    double inner_turn = -t * (2 * PI / 6);
    rgb(cr, 1, 0.95, 0.7, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, 0, 0, 36, 0, 2 * PI);
    cairo_stroke(cr);
    for (int i = 0; i < 6; i++) {
        double a = inner_turn + i * PI / 3;
        cairo_arc(cr, 36 * std::cos(a), 36 * std::sin(a), 3, 0, 2 * PI);
        cairo_fill(cr);
    }
    // Hexagram, as two triangles.
    cairo_save(cr);
    cairo_rotate(cr, inner_turn);
    for (int tri = 0; tri < 2; tri++) {
        cairo_new_path(cr);
        for (int i = 0; i < 3; i++) {
            double a = -PI / 2 + tri * PI / 3 * 3 + i * 2 * PI / 3;
            cairo_line_to(cr, 34 * std::cos(a), 34 * std::sin(a));
        }
        cairo_close_path(cr);
        rgb(cr, 1, 0.7 + 0.25 * pulse, 0.3, 0.95);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The sword at the heart of the sigil.
void sigil_sword(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -30);
    cairo_line_to(cr, 4, -24);
    cairo_line_to(cr, 4, 10);
    cairo_line_to(cr, -4, 10);
    cairo_line_to(cr, -4, -24);
    cairo_close_path(cr);
    ink(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    linear(cr, -30, 10, 1, 1, 1, 0.7, 0.78, 0.95);
    cairo_fill(cr);
    cairo_rectangle(cr, -12, 10, 24, 5);
    cairo_rectangle(cr, -2.5, 15, 5, 12);
    ink(cr);
    cairo_stroke_preserve(cr);
    rgb(cr, 1, 0.75, 0.25);
    cairo_fill(cr);
}

// Sparkle that travels round the ring.
void sigil_sparkle(cairo_t* cr, double t) {
    double sa = 2 * PI * t - PI / 2;
    cairo_pattern_t* sp = cairo_pattern_create_radial(48 * std::cos(sa), 48 * std::sin(sa), 0,
                                                      48 * std::cos(sa), 48 * std::sin(sa), 9);
    cairo_pattern_add_color_stop_rgba(sp, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(sp, 1, 1, 0.9, 0.5, 0);
    cairo_set_source(cr, sp);
    cairo_arc(cr, 48 * std::cos(sa), 48 * std::sin(sa), 9, 0, 2 * PI);
    cairo_fill(cr);
    cairo_pattern_destroy(sp);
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
        sigil_glow(cr, pulse);
        sigil_outer_ring(cr, t);
        sigil_inner_ring(cr, t, pulse);
        sigil_sword(cr);
        sigil_sparkle(cr, t);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    save(s, "./Material/Graph/icon/zumi-btleffect103a.png", "skill", S, S);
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
        linear(cr, -10, 10, 1, 0.97, 0.85, 1, 0.68, 0.2);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    save(s, "./Material/Graph/font/zumi/suuji16x32_03.png", "page digits", 16, 32);
}

// --- ring letters -------------------------------------------------------------------------------

// 26 x 2 cells of 14 x 22. Row 1, the target: a bright amber box with a dark letter, so the
// target differs by shape and brightness, not by hue alone. Row 2: a light letter, dark rim.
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
                rounded_rect(cr, x0 + 0.5, y0 + 0.5, 13, 21, 3);
                ink(cr);
                cairo_fill(cr);
                rounded_rect(cr, x0 + 1.5, y0 + 1.5, 11, 19, 2);
                linear(cr, y0 + 1, y0 + 21, 1, 0.97, 0.7, 1, 0.68, 0.15);
                cairo_fill(cr);
            }
            art_font(cr, "DejaVu Sans", true, 15);
            cairo_text_extents_t te;
            cairo_text_extents(cr, text, &te);
            double max_w = row == 0 ? 9.5 : 11.0;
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
                linear(cr, -7, 7, 1, 1, 1, 0.78, 0.86, 1);
                cairo_fill(cr);
            }
            cairo_restore(cr);
        }
    }
    cairo_destroy(cr);
    save(s, "./Material/Graph/ORVEL/alphabet.png", "letter", 14, 22);
}

// --- overlays and pips --------------------------------------------------------------------------

// 24 x 24 tinted panels: drawn at their own size over a key cap, or stretched (without
// smoothing) across the field as the attack timer. A flat glassy middle, so stretching shows
// no steps, and an opaque one-pixel rim that frames a highlighted key. No pixel is black, so
// none is keyed away.
void overlay_panel(const std::string& path, double r, double g, double b, const std::string& label) {
    cairo_surface_t* s = art_surface(24, 24);
    cairo_t* cr = cairo_create(s);
    rgb(cr, std::min(1.0, r + 0.3), std::min(1.0, g + 0.3), std::min(1.0, b + 0.3));
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    rgb(cr, r, g, b, 0.6);
    cairo_rectangle(cr, 1, 1, 22, 22);
    cairo_fill(cr);
    cairo_destroy(cr);
    save(s, path, label);
}

// 4 x 8 pips drawn edge to edge in a row: three lit columns and a dark divider.
void pip(const std::string& path, double r, double g, double b, const std::string& label) {
    cairo_surface_t* s = art_surface(4, 8);
    cairo_t* cr = cairo_create(s);
    ink(cr);
    cairo_paint(cr);
    linear(cr, 1, 7, std::min(1.0, r + 0.4), std::min(1.0, g + 0.4), std::min(1.0, b + 0.4),
           r * 0.7, g * 0.7, b * 0.7);
    cairo_rectangle(cr, 0, 1, 3, 6);
    cairo_fill(cr);
    cairo_destroy(cr);
    save(s, path, label);
}

// --- message bands ------------------------------------------------------------------------------

// How the cloth of a band is dressed beyond its trim lines.
enum BandDress { DRESS_PLAIN, DRESS_SPARKLES, DRESS_WORN };

struct Band {
    const char* text;
    Rgb fill;   // banner cloth colour
    Rgb ink_bottom;
    bool clear_of_hero = false;  // words kept right of where the hero can stand (see below)
    BandDress dress = DRESS_PLAIN;
};
const Band BANDS[15] = {
    {"READY?", {0.10, 0.20, 0.45}, {0.62, 0.86, 1.0}},
    {"FIGHT!", {0.45, 0.10, 0.10}, {1.0, 0.74, 0.30}},
    {"CHOOSE YOUR COMMAND", {0.10, 0.20, 0.45}, {0.62, 0.86, 1.0}},
    {"ATTACK!", {0.45, 0.10, 0.10}, {1.0, 0.74, 0.30}},
    {"SKILL ATTACK!", {0.40, 0.12, 0.45}, {1.0, 0.80, 0.40}},
    {"ENEMY TURN", {0.30, 0.06, 0.08}, {1.0, 0.60, 0.55}},
    {"TIME UP", {0.25, 0.25, 0.30}, {0.85, 0.88, 0.95}},
    {"ROUND CLEAR", {0.08, 0.22, 0.50}, {1.0, 0.78, 0.30}, true, DRESS_SPARKLES},
    {"DEFEAT", {0.30, 0.02, 0.04}, {1.0, 0.45, 0.40}, true, DRESS_WORN},
    {"STAGE CLEAR", {0.08, 0.30, 0.22}, {1.0, 0.80, 0.35}},
    {"A BOSS APPROACHES", {0.30, 0.04, 0.06}, {1.0, 0.60, 0.40}},
    {"PERFECT!", {0.30, 0.22, 0.05}, {1.0, 0.95, 0.55}},
    {"LETTERS READY", {0.10, 0.20, 0.45}, {0.62, 0.86, 1.0}},
    {"GAME OVER", {0.15, 0.02, 0.04}, {0.9, 0.35, 0.35}},
    {"CONGRATULATIONS!", {0.35, 0.25, 0.05}, {1.0, 0.90, 0.50}},
};

// A four-pointed gold glint.
void sparkle(cairo_t* cr, double x, double y, double r, double a) {
    const double k = r * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + k, y - k);
    cairo_line_to(cr, x + r, y);
    cairo_line_to(cr, x + k, y + k);
    cairo_line_to(cr, x, y + r);
    cairo_line_to(cr, x - k, y + k);
    cairo_line_to(cr, x - r, y);
    cairo_line_to(cr, x - k, y - k);
    cairo_close_path(cr);
    rgb(cr, 1, 0.93, 0.62, a);
    cairo_fill(cr);
}

// The round-clear band glitters; the defeat band is torn at its edges and scored across. Both
// keep to the cloth left of the words, which the hero may stand in front of.
void dress_band(cairo_t* cr, const Band& b, double y0, double W, double H, double words_left) {
    if (b.dress == DRESS_SPARKLES) {
        ArtRng rng(71);
        for (int k = 0; k < 18; k++) {
            const double x = rng.range(40, words_left - 20), y = y0 + rng.range(13, H - 13);
            sparkle(cr, x, y, rng.range(2.5, 6.5), rng.range(0.35, 0.85));
        }
        // A second, finer trim line inside each of the gold ones.
        cairo_pattern_t* line = cairo_pattern_create_linear(0, 0, W, 0);
        cairo_pattern_add_color_stop_rgba(line, 0.1, 1, 0.85, 0.45, 0);
        cairo_pattern_add_color_stop_rgba(line, 0.3, 1, 0.85, 0.45, 0.7);
        cairo_pattern_add_color_stop_rgba(line, 0.9, 1, 0.85, 0.45, 0.7);
        cairo_pattern_add_color_stop_rgba(line, 1, 1, 0.85, 0.45, 0);
        cairo_set_source(cr, line);
        cairo_rectangle(cr, 0, y0 + 10, W, 1);
        cairo_rectangle(cr, 0, y0 + H - 11, W, 1);
        cairo_fill(cr);
        cairo_pattern_destroy(line);
    } else if (b.dress == DRESS_WORN) {
        ArtRng rng(83);
        // Score marks across the cloth.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int k = 0; k < 9; k++) {
            const double x = rng.range(50, words_left - 30), len = rng.range(14, 30);
            const double y = y0 + rng.range(14, H - 20);
            cairo_set_line_width(cr, rng.range(1.0, 2.0));
            ink(cr, 0.45);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + len, y + len * 0.45);
            cairo_stroke(cr);
            rgb(cr, 1, 0.5, 0.45, 0.25);
            cairo_set_line_width(cr, 0.8);
            cairo_move_to(cr, x + 1, y + 1.5);
            cairo_line_to(cr, x + len + 1, y + len * 0.45 + 1.5);
            cairo_stroke(cr);
        }
        // Tears bitten out of the top and bottom edges.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        for (int k = 0; k < 10; k++) {
            const double x = rng.range(30, words_left - 10), wide = rng.range(4, 9);
            const double deep = rng.range(2, 6);
            const bool top = k % 2 == 0;
            const double edge = top ? y0 + 6 : y0 + H - 6;
            cairo_move_to(cr, x - wide / 2, edge);
            cairo_line_to(cr, x + rng.range(-2, 2), edge + (top ? deep : -deep));
            cairo_line_to(cr, x + wide / 2, edge);
            cairo_line_to(cr, x + wide / 2, top ? y0 : y0 + H);
            cairo_line_to(cr, x - wide / 2, top ? y0 : y0 + H);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

// The cloth of a band at y0, shaded across and trimmed with gold lines.
void band_cloth(cairo_t* cr, const Band& b, double y0, int W, int H) {
    // The cloth: solid in the middle, fading out at both ends (late on the right when the
    // words stand there).
    const double fade = b.clear_of_hero ? 0.96 : 0.85;
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, W, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, b.fill.r, b.fill.g, b.fill.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.15, b.fill.r, b.fill.g, b.fill.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, fade, b.fill.r, b.fill.g, b.fill.b, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, b.fill.r, b.fill.g, b.fill.b, 0);
    cairo_rectangle(cr, 0, y0 + 6, W, H - 12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Shading across the cloth: lighter above, darker below.
    cairo_pattern_t* sh = cairo_pattern_create_linear(0, y0 + 6, 0, y0 + H - 6);
    cairo_pattern_add_color_stop_rgba(sh, 0, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(sh, 0.5, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0.25);
    cairo_pattern_t* mask = cairo_pattern_create_linear(0, 0, W, 0);
    cairo_pattern_add_color_stop_rgba(mask, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(mask, 0.15, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(mask, fade, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(mask, 1, 0, 0, 0, 0);
    cairo_set_source(cr, sh);
    cairo_mask(cr, mask);
    cairo_pattern_destroy(sh);
    // Gold trim lines that fade with the cloth.
    cairo_pattern_t* trim = cairo_pattern_create_linear(0, 0, W, 0);
    cairo_pattern_add_color_stop_rgba(trim, 0, 1, 0.8, 0.4, 0);
    cairo_pattern_add_color_stop_rgba(trim, 0.2, 1, 0.85, 0.45, 1);
    cairo_pattern_add_color_stop_rgba(trim, fade - 0.05, 1, 0.85, 0.45, 1);
    cairo_pattern_add_color_stop_rgba(trim, 1, 1, 0.8, 0.4, 0);
    cairo_set_source(cr, trim);
    cairo_rectangle(cr, 0, y0 + 6, W, 2);
    cairo_rectangle(cr, 0, y0 + H - 8, W, 2);
    cairo_fill(cr);
    cairo_pattern_destroy(trim);
    cairo_pattern_destroy(mask);
}

// A gold diamond stud centred at (cx, cy).
void band_stud(cairo_t* cr, double cx, double cy) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - 7);
    cairo_line_to(cr, cx + 7, cy);
    cairo_line_to(cr, cx, cy + 7);
    cairo_line_to(cr, cx - 7, cy);
    cairo_close_path(cr);
    ink(cr);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    rgb(cr, 1, 0.85, 0.45);
    cairo_fill(cr);
}

// The words, with diamond studs either side.
void band_words(cairo_t* cr, const Band& b, double y0, int W, int H) {
    TextStyle st = {"DejaVu Serif", true, 30, {1, 1, 1, 1},
                    b.ink_bottom, INK, 2.5, INK,
                    2, 2, 1.0};
    // The round-clear and defeat bands lie at x 20 on screen over the hero, who stands
    // anywhere from x 64 to 320 there (his figure reaches 46 pixels right of that), so
    // their words keep to the band's right part, from band x 376 on.
    const double left = b.clear_of_hero ? 376 : 50, right = b.clear_of_hero ? W - 28 : W - 50;
    int tw = 0, th = 0;
    text_box(b.text, st, &tw, &th);
    if (tw > right - left) {
        st.squeeze = (right - left) / tw;
        text_box(b.text, st, &tw, &th);
    }
    const double mid = (left + right) / 2.0;
    dress_band(cr, b, y0, W, H, mid - tw / 2.0 - 24);
    text_draw(cr, b.text, st, mid - tw / 2.0, y0 + (H - th) / 2.0 + 1);
    for (int side = -1; side <= 1; side += 2) {
        double cx = mid + side * (tw / 2.0 + (b.clear_of_hero ? 13 : 22)), cy = y0 + H / 2.0;
        band_stud(cr, cx, cy);
    }
}

void gen_message_bands() {
    const int W = 600, H = 60;
    cairo_surface_t* s = art_surface(W, H * 15);
    cairo_t* cr = cairo_create(s);
    for (int i = 0; i < 15; i++) {
        const Band& b = BANDS[i];
        double y0 = i * H;
        cairo_save(cr);
        cairo_rectangle(cr, 0, y0, W, H);
        cairo_clip(cr);
        band_cloth(cr, b, y0, W, H);
        band_words(cr, b, y0, W, H);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    save(s, "./Material/Graph/font/Fontaria/mes01_f01_d01_c01_10.png", "band", W, H);
}

// --- the marker sheet ---------------------------------------------------------------------------

enum Emote {
    EMOTE_EXCLAIM, EMOTE_QUESTION, EMOTE_HEART, EMOTE_SWEAT, EMOTE_ANGER, EMOTE_NOTE,
    EMOTE_SLEEP, EMOTE_STAR, EMOTE_IDEA, EMOTE_DOTS, EMOTE_COUNT
};

// The symbols in the balloons, 2 pixels wide where they are stroked, one per Emote.
// An exclamation mark in red.
void symbol_exclaim(cairo_t* cr) {
    rgb(cr, 0.85, 0.15, 0.1);
    cairo_rectangle(cr, -2, -10, 4, 11);
    cairo_arc(cr, 0, 5.5, 2.2, 0, 2 * PI);
    cairo_fill(cr);
}

// A blue question mark.
void symbol_question(cairo_t* cr) {
    art_font(cr, "DejaVu Sans", true, 18);
    rgb(cr, 0.15, 0.3, 0.8);
    centred_text(cr, "?", 0, -1);
}

// A heart.
void symbol_heart(cairo_t* cr) {
    rgb(cr, 0.9, 0.2, 0.35);
    cairo_move_to(cr, 0, 7);
    cairo_curve_to(cr, -12, -2, -6, -12, 0, -5);
    cairo_curve_to(cr, 6, -12, 12, -2, 0, 7);
    cairo_fill(cr);
}

// A drop of sweat.
void symbol_sweat(cairo_t* cr) {
    rgb(cr, 0.3, 0.6, 1);
    cairo_move_to(cr, 0, -10);
    cairo_curve_to(cr, 7, 0, 6, 7, 0, 7);
    cairo_curve_to(cr, -6, 7, -7, 0, 0, -10);
    cairo_fill(cr);
}

// The four curled strokes of a throbbing vein.
void symbol_anger(cairo_t* cr) {
    rgb(cr, 0.85, 0.1, 0.1);
    cairo_set_line_width(cr, 2.5);
    for (int i = 0; i < 4; i++) {
        cairo_save(cr);
        cairo_rotate(cr, i * PI / 2 + PI / 4);
        cairo_move_to(cr, 2, -8);
        cairo_curve_to(cr, 3, -4, 4, -3, 8, -2);
        cairo_restore(cr);
    }
    cairo_stroke(cr);
}

// A musical note.
void symbol_note(cairo_t* cr) {
    rgb(cr, 0.2, 0.2, 0.35);
    cairo_arc(cr, -3, 5, 3.5, 0, 2 * PI);
    cairo_fill(cr);
    cairo_rectangle(cr, -0.5, -9, 2, 14);
    cairo_fill(cr);
    cairo_move_to(cr, 1.5, -9);
    cairo_curve_to(cr, 6, -7, 8, -4, 5, 0);
    cairo_stroke(cr);
}

// A small and a large Z.
void symbol_sleep(cairo_t* cr) {
    art_font(cr, "DejaVu Sans", true, 11);
    rgb(cr, 0.3, 0.35, 0.7);
    centred_text(cr, "z", -4, 3);
    art_font(cr, "DejaVu Sans", true, 14);
    centred_text(cr, "Z", 4, -4);
}

// A five-pointed gold star.
void symbol_star(cairo_t* cr) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; i++) {
        double a = -PI / 2 + i * PI / 5, r = i % 2 ? 4 : 10;
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
    rgb(cr, 1, 0.75, 0.1);
    cairo_fill(cr);
}

// A light bulb.
void symbol_idea(cairo_t* cr) {
    rgb(cr, 1, 0.85, 0.2);
    cairo_arc(cr, 0, -3, 6, 0, 2 * PI);
    cairo_fill(cr);
    rgb(cr, 0.45, 0.45, 0.5);
    cairo_rectangle(cr, -3, 3, 6, 4);
    cairo_fill(cr);
}

// Three dots.
void symbol_dots(cairo_t* cr) {
    rgb(cr, 0.2, 0.2, 0.3);
    for (int i = -1; i <= 1; i++) cairo_arc(cr, i * 6, 0, 2, 0, 2 * PI);
    cairo_fill(cr);
}

using SymbolDraw = void (*)(cairo_t*);
const SymbolDraw EMOTE_SYMBOLS[EMOTE_COUNT] = {
    symbol_exclaim,
    symbol_question,
    symbol_heart,
    symbol_sweat,
    symbol_anger,
    symbol_note,
    symbol_sleep,
    symbol_star,
    symbol_idea,
    symbol_dots,
};

// The white balloon with its tail, outlined in ink.
void balloon(cairo_t* cr) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -1, 13, 0, 2 * PI);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -6, 9);
    cairo_line_to(cr, -9, 15);
    cairo_line_to(cr, 0, 11);
    ink(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke_preserve(cr);
    rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

// A speech balloon with a symbol; `pop` (0..1) swells it for the frames of an animation.
void emote(cairo_t* cr, double x0, double y0, Emote e, double pop) {
    cairo_save(cr);
    cairo_translate(cr, x0 + 16, y0 + 15);
    double k = 0.85 + 0.15 * pop;
    cairo_scale(cr, k, k);
    balloon(cr);
    cairo_set_line_width(cr, 2);
    if (e < EMOTE_COUNT) EMOTE_SYMBOLS[e](cr);
    cairo_restore(cr);
}

// A bold arrow in a 32 x 32 cell, pointing right (dir 1) or left (dir -1); frame 1 sits two
// pixels further along and brighter, so alternating frames make it nudge toward its side.
void arrow(cairo_t* cr, double x0, double y0, int dir, int frame) {
    cairo_save(cr);
    cairo_translate(cr, x0 + 16 + dir * (frame ? 2 : -1), y0 + 16);
    cairo_scale(cr, dir, 1);
    cairo_new_path(cr);
    cairo_move_to(cr, -11, -5);
    cairo_line_to(cr, 1, -5);
    cairo_line_to(cr, 1, -12);
    cairo_line_to(cr, 13, 0);
    cairo_line_to(cr, 1, 12);
    cairo_line_to(cr, 1, 5);
    cairo_line_to(cr, -11, 5);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    ink(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    double lift = frame ? 0.15 : 0;
    linear(cr, -12, 12, 1, 1, 0.85, std::min(1.0, 0.95 + lift), 0.62 + lift, 0.12 + lift);
    cairo_fill(cr);
    cairo_restore(cr);
}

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
    art_save_png(s, "./Material/Graph/icon/zumi-emotion2.png");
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
    rounded_rect(cr, 0.5, 0.5, w - 1, h - 1, 6);
    rgb(cr, 0.85, 0.65, 0.25);
    cairo_fill(cr);
    rounded_rect(cr, 2.5, 2.5, w - 5, h - 5, 4.5);
    ink(cr);
    cairo_fill(cr);
    rounded_rect(cr, 4, 4, w - 8, h - 8, 3.5);
    linear(cr, 4, h - 4, 0.16, 0.22, 0.48, 0.06, 0.07, 0.20);
    cairo_fill(cr);
    // Faint diagonal sheen.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgba(p, 0.3, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.45, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0);
    rounded_rect(cr, 4, 4, w - 8, h - 8, 3.5);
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
    pixel_digit_sheet("./Material/Graph/font/zumi/suuji8x16_03.png",
                      {{1, 1, 1}, {0.55, 0.85, 1.0}}, "gauge digits");
    pixel_digit_sheet("./Material/Graph/font/zumi/suuji8x16_06.png",
                      {{1, 0.92, 0.6}, {1.0, 0.35, 0.2}}, "threat digits");
    large_digit_sheet();
    gen_alphabet();
    overlay_panel("./Material/Graph/ORVEL/t_gauge.png", 0.15, 0.55, 0.95, "t_gauge");
    overlay_panel("./Material/Graph/ORVEL/t_gauge2.png", 1.0, 0.55, 0.1, "t_gauge2");
    pip("./Material/Graph/ORVEL/hp_bar.png", 1.0, 0.62, 0.12, "hp_bar");
    pip("./Material/Graph/ORVEL/hp_bar2.png", 0.25, 0.55, 1.0, "hp_bar2");
    art_sheet_flush();
    art_sheet_begin("interface_bands");
    gen_message_bands();
    gen_emotion_sheet();
    banner("./Material/Graph/banner/bana.png", 468, 60, "VALDRIM", "a typing battle game", 36,
           "bana");
    banner("./Material/Graph/banner/tavob2.png", 200, 40, "Made with free software", nullptr, 14,
           "tavob2");
    art_sheet_flush();
}
