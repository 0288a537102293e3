// Shared pieces of the picture generator: output folders, the PNG/BMP/JPEG writers (all of them
// byte-for-byte repeatable), fonts, outlined text and the contact sheets.
#include "art_common.h"

#include "assets/asset_table.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace {

// Root folder that art_path joins to every game-relative path; art_set_game_dir replaces it, and
// "." means the current folder.
std::string g_game_dir = ".";
// Folder where the contact sheet pages are written; art_set_sheet_dir replaces it.
std::string g_sheet_dir = "contact_sheets";

// Every failure in this file ends the process with status 1 after one line on stderr, so no writer
// here returns an error to its caller.
[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "valdrim_artgen: %s\n", what.c_str());
    std::exit(1);
}

// Creates every missing folder above the file, not the file itself; a bare file name has an empty
// parent and needs nothing.
void make_parent_dirs(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) die("cannot create folder " + parent.string() + ": " + ec.message());
}

// One pixel, unpremultiplied, straight from cairo's native-endian ARGB32.
struct Rgba {
    uint8_t r, g, b, a;
};

// Reads the x-th 32-bit word of the row. Alpha is the top byte and colour is premultiplied.
// Dividing back rounds to nearest: a=128, r=64 gives (16320+64)/128 = 128. The min keeps a colour
// above its alpha from passing 255.
Rgba read_pixel(const unsigned char* row, int x) {
    uint32_t v = reinterpret_cast<const uint32_t*>(row)[x];
    uint8_t a = uint8_t(v >> 24);
    uint8_t r = uint8_t(v >> 16), g = uint8_t(v >> 8), b = uint8_t(v);
    // Fully transparent pixels all come out 0,0,0,0, whatever colour bytes they hold, and the
    // division by a is never reached with zero.
    if (a == 0) return {0, 0, 0, 0};
    if (a < 255) {
        // Round to nearest when undoing the premultiplication.
        r = uint8_t(std::min(255, (r * 255 + a / 2) / a));
        g = uint8_t(std::min(255, (g * 255 + a / 2) / a));
        b = uint8_t(std::min(255, (b * 255 + a / 2) / a));
    }
    return {r, g, b, a};
}

// A kept pixel that happens to equal the key moves one step off it (toward the middle).
void nudge_off_key(Rgba& p, uint8_t kr, uint8_t kg, uint8_t kb) {
    // Only an exact match with the key colour is moved, and only its blue channel changes: a blue
    // key of 255 becomes 254, one of 0 becomes 1. A kept pixel therefore never reads as the key.
    if (p.r != kr || p.g != kg || p.b != kb) return;
    if (kb >= 128) p.b = uint8_t(kb - 1);
    else p.b = uint8_t(kb + 1);
}

// rgba holds tightly packed rows of w*4 bytes, top row first, already unpremultiplied.
void write_png_rows(const std::string& game_path, int w, int h,
                    const std::vector<uint8_t>& rgba) {
    std::string path = art_path(game_path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) die("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng jumps back to this setjmp on any later error, and die then ends the process.
    if (!png || !info || setjmp(png_jmpbuf(png))) die("libpng failed on " + path);
    png_init_io(png, f);
    // A fixed compression set-up and no time or text chunks: the same picture gives the same bytes.
    png_set_compression_level(png, 6);
    // Unfiltered rows: the game reads these at every start, and undoing the per-row filters
    // cost it a third of the decoding for a quarter smaller files.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    // 8 bits per channel, RGBA with alpha, no interlacing.
    png_set_IHDR(png, info, uint32_t(w), uint32_t(h), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; y++)
        png_write_row(png, const_cast<png_bytep>(rgba.data() + size_t(y) * size_t(w) * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// Writes the surface as PNG, each unpremultiplied pixel passed through `map` on the way.
template <typename Fn>
void save_png_mapped(cairo_surface_t* s, const std::string& game_path, Fn map) {
    // Copies into a buffer of exactly w*4 bytes per row, because the surface's own rows may be
    // padded out to its stride.
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    std::vector<uint8_t> out(size_t(w) * size_t(h) * 4);
    // The callback's pointer is at the pixel itself, so read_pixel reads word 0.
    art_each_pixel(s, [&](int x, int y, const unsigned char* px) {
        Rgba p = map(read_pixel(px, 0));
        uint8_t* o = &out[(size_t(y) * size_t(w) + size_t(x)) * 4];
        o[0] = p.r, o[1] = p.g, o[2] = p.b, o[3] = p.a;
    });
    write_png_rows(game_path, w, h, out);
}

// Collected cells of the contact sheet being built.
struct SheetCell {
    // Owned by g_sheet_cells until art_sheet_flush destroys it.
    cairo_surface_t* surface;  // a copy of the cell
    std::string label;
};
// Base file name of the sheet being collected; art_sheet_flush clears it together with the cells.
std::string g_sheet_family;
std::vector<SheetCell> g_sheet_cells;

// Little-endian, as the BMP header wants: 0x1234 is written as 0x34 then 0x12.
void put_u16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
// Low 16 bits first, so the whole 32-bit value is little-endian.
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}

// Contact sheet layout: cells are shown at a readable size, large pictures shrunk to fit a
// 200 px box and tiny ones enlarged by whole steps so their pixels stay sharp.
constexpr double SHEET_BOX = 200;
// A page is 1400 px wide and at most 1600 high. There are 6 px of padding around cells and a 14 px
// band under each cell for its label.
constexpr int SHEET_W = 1400, MAX_SHEET_H = 1600, SHEET_PAD = 6, SHEET_LABEL_H = 14;

// Where a cell lands on its page and how much it is scaled.
struct SheetPlace {
    int x, y, w, h;
    double scale;
};

// When the larger side passes 200 the cell shrinks: 400x100 gets 0.5. When it is 40 or less it
// grows by a whole factor: 16 gets floor(80/16)=5, 30 gets 2. Sizes from 41 to 200 stay at 1.
double sheet_scale(int w, int h) {
    double scale = 1;
    int big = std::max(w, h);
    if (big > SHEET_BOX) scale = SHEET_BOX / big;
    else if (big <= 40) scale = std::floor(80.0 / big);
    return scale;
}

// Places the cells in rows, starting a new page when one is full; returns each page's height.
std::vector<int> sheet_layout(std::vector<SheetPlace>& placed, std::vector<int>& page_of) {
    const int PAD = SHEET_PAD, LABEL_H = SHEET_LABEL_H;
    std::vector<int> page_h;
    int x = PAD, y = PAD, row_h = 0, page = 0;
    for (size_t i = 0; i < g_sheet_cells.size(); i++) {
        cairo_surface_t* s = g_sheet_cells[i].surface;
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        double scale = sheet_scale(w, h);
        // The shown size is truncated to whole pixels but never below 1.
        int dw = std::max(1, int(w * scale)), dh = std::max(1, int(h * scale));
        // A column is at least 60 px wide so short pictures still leave room for their label.
        int cw = std::max(dw, 60);
        // Wraps to a new row when the cell would cross the right edge. The first cell of a row
        // never wraps, so a cell wider than the page still gets placed.
        if (x + cw + PAD > SHEET_W && x > PAD) {
            x = PAD;
            // The next row starts below the row's tallest picture, its label band and padding.
            y += row_h + LABEL_H + PAD;
            row_h = 0;
        }
        // Starts a new page when the cell would pass the height cap. A cell at the top of a page
        // stays there, so an overly tall cell gets a page of its own.
        if (y + dh + LABEL_H + PAD > MAX_SHEET_H && y > PAD) {
            // The page ends at the top of the row that did not fit, which is just below the
            // previous row's label band.
            page_h.push_back(y);
            page++;
            x = PAD;
            y = PAD;
            row_h = 0;
        }
        placed[i] = {x, y, dw, dh, scale};
        page_of[i] = page;
        x += cw + PAD;
        row_h = std::max(row_h, dh);
    }
    // The last page's height includes its final row and that row's label band.
    page_h.push_back(y + row_h + LABEL_H + PAD);
    return page_h;
}

// One cell over a checkerboard that shows where it is transparent, its label underneath.
void sheet_draw_cell(cairo_t* cr, const SheetPlace& pl, const SheetCell& cell) {
    // 8 px squares alternate between 0.45 and 0.55 grey; squares at the right and bottom edges are
    // cut to the picture's shown size.
    for (int cy = 0; cy < pl.h; cy += 8)
        for (int cx = 0; cx < pl.w; cx += 8) {
            double v = ((cx / 8 + cy / 8) % 2) ? 0.55 : 0.45;
            cairo_set_source_rgb(cr, v, v, v);
            cairo_rectangle(cr, pl.x + cx, pl.y + cy, std::min(8, pl.w - cx),
                            std::min(8, pl.h - cy));
            cairo_fill(cr);
        }
    cairo_save(cr);
    cairo_translate(cr, pl.x, pl.y);
    cairo_scale(cr, pl.scale, pl.scale);
    cairo_set_source_surface(cr, cell.surface, 0, 0);
    // Enlarged cells use nearest-pixel sampling so each source pixel stays a sharp block; shrunk
    // or unscaled ones use smoother filtering.
    cairo_pattern_set_filter(cairo_get_source(cr),
                             pl.scale > 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 0.95, 0.95, 0.85);
    // Label baseline sits 11 px below the picture, inside the 14 px label band.
    cairo_move_to(cr, pl.x, pl.y + pl.h + 11);
    cairo_show_text(cr, cell.label.c_str());
}

// Draws page p of the family's sheet and writes it; pages after the first when `numbered`.
void sheet_write_page(int p, bool numbered, int height, const std::vector<SheetPlace>& placed,
                      const std::vector<int>& page_of) {
    // The page's height comes from sheet_layout, so pages differ in height while the width stays
    // fixed.
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, SHEET_W, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.22, 0.22, 0.25);
    cairo_paint(cr);
    art_font(cr, "DejaVu Sans", false, 10);
    for (size_t i = 0; i < g_sheet_cells.size(); i++) {
        if (page_of[i] == p) sheet_draw_cell(cr, placed[i], g_sheet_cells[i]);
    }
    cairo_destroy(cr);
    std::string path = g_sheet_dir + "/" + g_sheet_family;
    // Several pages are named family_1.png, family_2.png and so on; a single page is just
    // family.png.
    if (numbered) {
        path += '_';
        path += std::to_string(p + 1);
    }
    path += ".png";
    make_parent_dirs(path);
    // Sheets go through cairo's own PNG writer, not the repeatable writer above.
    cairo_surface_write_to_png(sheet, path.c_str());
    cairo_surface_destroy(sheet);
}

}  // namespace

void art_set_game_dir(const std::string& dir) { g_game_dir = dir; }
void art_set_sheet_dir(const std::string& dir) { g_sheet_dir = dir; }

// Looks up the asset table's row for the handle and ends the run when there is no row or the row
// has no path.
const ImageRow& art_row(const int32_t* handle) {
    const ImageRow* row = image_row_for(handle);
    if (!row || !row->path) die("the game loads no picture into that handle");
    return *row;
}

std::string art_row_path(const int32_t* handle) { return art_row(handle).path; }

// Keeps what follows the last '/'. With no '/', npos+1 wraps to 0 and the whole string is kept:
// "gfx/a.png" gives "a.png".
std::string art_file_name(const std::string& game_path) {
    return game_path.substr(game_path.find_last_of('/') + 1);
}

// The row's key packs red, green and blue in bits 16–23, 8–15 and 0–7: 0x102030 gives 0x10, 0x20,
// 0x30.
void art_save_bmp_for(cairo_surface_t* s, const int32_t* handle) {
    const ImageRow& row = art_row(handle);
    art_save_bmp_keyed(s, row.path, uint8_t(row.key >> 16), uint8_t(row.key >> 8),
                       uint8_t(row.key));
}

// Strips one leading "./", joins the rest to g_game_dir and creates the folders on the way:
// "./gfx/a.png" under "out" becomes "out/gfx/a.png". Each writer here gets its path from this
// function, so folders appear as a side effect.
std::string art_path(const std::string& game_path) {
    std::string rel = game_path;
    if (rel.rfind("./", 0) == 0) rel = rel.substr(2);
    std::string full = g_game_dir + "/" + rel;
    make_parent_dirs(full);
    return full;
}

// Ends the run if cairo cannot make the surface; the caller owns the returned surface.
cairo_surface_t* art_surface(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) die("cannot create a surface");
    // A new image surface is already zeroed (transparent); say it anyway for clarity.
    cairo_t* cr = cairo_create(s);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

// Any pixel with some alpha and colour 0,0,0 is written as 1,1,1. Since read_pixel zeroes fully
// transparent pixels, pure black in the file then appears only where alpha is 0.
void art_save_png(cairo_surface_t* s, const std::string& game_path) {
    save_png_mapped(s, game_path, [](Rgba p) {
        if (p.a != 0 && p.r == 0 && p.g == 0 && p.b == 0) p.r = p.g = p.b = 1;
        return p;
    });
}

// Only fully transparent pixels become the opaque key colour. Partly transparent ones keep their
// alpha and are nudged off the key if they match it.
void art_save_png_keyed(cairo_surface_t* s, const std::string& game_path, uint8_t key_r,
                        uint8_t key_g, uint8_t key_b) {
    save_png_mapped(s, game_path, [&](Rgba p) {
        if (p.a == 0) p = {key_r, key_g, key_b, 255};
        else nudge_off_key(p, key_r, key_g, key_b);
        return p;
    });
}

// 24-bit BMP has no alpha, so alpha below 128 becomes the key colour and everything else is
// written opaque. This is a coarser threshold than the keyed PNG's alpha of 0.
void art_save_bmp_keyed(cairo_surface_t* s, const std::string& game_path, uint8_t key_r,
                        uint8_t key_g, uint8_t key_b) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Each BMP row is padded to a multiple of 4 bytes: w=5 gives 15 bytes, and (15+3)&~3 = 16.
    uint32_t row_bytes = (uint32_t(w) * 3 + 3) & ~3u;
    uint32_t image_bytes = row_bytes * uint32_t(h);
    std::vector<uint8_t> out;
    out.reserve(54 + image_bytes);
    // BITMAPFILEHEADER + BITMAPINFOHEADER, 24 bits, bottom-up rows.
    out.push_back('B');
    out.push_back('M');
    // The file size is 54 header bytes (14 of file header and 40 of info header) plus the pixel
    // bytes.
    put_u32(out, 54 + image_bytes);
    put_u32(out, 0);
    put_u32(out, 54);
    put_u32(out, 40);
    put_u32(out, uint32_t(w));
    // A positive height means the rows are stored bottom-up, which is why the loop below starts at
    // h-1.
    put_u32(out, uint32_t(h));
    put_u16(out, 1);
    put_u16(out, 24);
    // Compression 0 is uncompressed RGB.
    put_u32(out, 0);
    put_u32(out, image_bytes);
    put_u32(out, 2835);  // 72 dpi in pixels per metre
    put_u32(out, 2835);
    put_u32(out, 0);
    put_u32(out, 0);
    for (int y = h - 1; y >= 0; y--) {
        const unsigned char* row = data + size_t(y) * size_t(stride);
        for (int x = 0; x < w; x++) {
            Rgba p = read_pixel(row, x);
            if (p.a < 128) p = {key_r, key_g, key_b, 255};
            else nudge_off_key(p, key_r, key_g, key_b);
            // BMP stores each pixel as blue, green, red.
            out.push_back(p.b);
            out.push_back(p.g);
            out.push_back(p.r);
        }
        // Zero bytes fill the row up to row_bytes.
        for (uint32_t pad = uint32_t(w) * 3; pad < row_bytes; pad++) out.push_back(0);
    }
    std::string path = art_path(game_path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) die("cannot write " + path);
    std::fwrite(out.data(), 1, out.size(), f);
    std::fclose(f);
}

// Alpha is dropped. optimize_coding builds Huffman tables for this image, and the TRUE given to
// jpeg_set_quality forces baseline quantisation tables.
void art_save_jpg(cairo_surface_t* s, const std::string& game_path, int quality) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    std::string path = art_path(game_path);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) die("cannot write " + path);
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = JDIMENSION(w);
    cinfo.image_height = JDIMENSION(h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> line(size_t(w) * 3);
    for (int y = 0; y < h; y++) {
        // Premultiplied colour is exactly the picture composited onto black.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = 0; x < w; x++) {
            // Raw premultiplied bytes are taken without read_pixel, so transparent areas come out
            // black.
            line[size_t(x) * 3 + 0] = uint8_t(row[x] >> 16);
            line[size_t(x) * 3 + 1] = uint8_t(row[x] >> 8);
            line[size_t(x) * 3 + 2] = uint8_t(row[x]);
        }
        JSAMPROW rp = line.data();
        jpeg_write_scanlines(&cinfo, &rp, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(f);
}

// Sets the face and size, then applies the gray antialiasing and no-hinting options on the
// context.
void art_font(cairo_t* cr, const char* family, bool bold, double size) {
    cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    // Fixed rendering options so the output does not depend on the desktop's font settings.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, fo);
    cairo_font_options_destroy(fo);
}

// Returns the pen's advance, which includes side bearings, not the width of the inked extents.
double art_text_width(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t te;
    cairo_text_extents(cr, text.c_str(), &te);
    return te.x_advance;
}

// The stroke is centred on the glyph outline, so twice outline_w is drawn. The fill drawn
// afterwards covers the inner half, leaving outline_w showing outside the letters.
void art_text_outlined(cairo_t* cr, const std::string& text, double x, double y,
                       const Rgb& fill, const Rgb& outline, double outline_w) {
    // save and restore keep the caller's source, path and line settings unchanged.
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text.c_str());
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (outline_w > 0) {
        cairo_set_source_rgba(cr, outline.r, outline.g, outline.b, outline.a);
        cairo_set_line_width(cr, outline_w * 2);
        cairo_stroke_preserve(cr);
    }
    cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Flushes the previous family first, so its cells are written under that family's name before this
// one takes over.
void art_sheet_begin(const std::string& family) {
    art_sheet_flush();
    g_sheet_family = family;
}

// Cuts s into a grid of cells; a size of 0 or less means the whole width or height. Pixels beyond
// the last whole cell are dropped: w=100 with cell_w=30 gives 3 columns and 10 px unused.
void art_sheet_add(cairo_surface_t* s, int cell_w, int cell_h, const std::string& label) {
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (cell_w <= 0) cell_w = w;
    if (cell_h <= 0) cell_h = h;
    int cols = std::max(1, w / cell_w), rows = std::max(1, h / cell_h);
    bool single = cols * rows == 1;
    for (int r = 0; r < rows; r++) {
        for (int c = 0; c < cols; c++) {
            // Each cell is copied into its own surface, so the caller may destroy s after this
            // returns.
            cairo_surface_t* cell = art_surface(cell_w, cell_h);
            cairo_t* cr = cairo_create(cell);
            cairo_set_source_surface(cr, s, -c * cell_w, -r * cell_h);
            cairo_paint(cr);
            cairo_destroy(cr);
            // Cells are numbered row by row from 0 after the label; a lone cell keeps the bare
            // label.
            std::string name = single ? label : label + " " + std::to_string(r * cols + c);
            g_sheet_cells.push_back({cell, name});
        }
    }
}

void art_sheet_flush() {
    // With no cells nothing is written, and only the family name is cleared.
    if (g_sheet_cells.empty()) {
        g_sheet_family.clear();
        return;
    }
    std::vector<SheetPlace> placed(g_sheet_cells.size());
    std::vector<int> page_of(g_sheet_cells.size());
    const std::vector<int> page_h = sheet_layout(placed, page_of);
    const int pages = int(page_h.size());
    // Writes every page, then destroys every cell surface and empties the list, ready for the next
    // family.
    for (int p = 0; p < pages; p++) sheet_write_page(p, pages > 1, page_h[p], placed, page_of);
    for (SheetCell& c : g_sheet_cells) cairo_surface_destroy(c.surface);
    g_sheet_cells.clear();
    g_sheet_family.clear();
}
