// The .ico container: a directory of entries, then each picture, as a bitmap (rows bottom-up,
// blue-green-red-alpha, then a one-bit mask) or, for the largest size, a PNG.
#include "ico_file.h"

#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void put16(Bytes& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put32(Bytes& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

cairo_status_t append_png(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Bytes*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// One channel of a premultiplied pixel back to its straight value.
uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
    return alpha == 0 ? 0 : uint8_t((channel * 255 + alpha / 2) / alpha);
}

// The picture as a bitmap entry: a header of double height (picture and mask), the pixels bottom
// row first, then the mask, every row padded to four bytes; the mask marks the clear pixels.
Bytes bitmap_entry(cairo_surface_t* s, int size) {
    cairo_surface_flush(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const uint32_t mask_row = uint32_t((size + 31) / 32 * 4);
    Bytes b;
    put32(b, 40);
    put32(b, uint32_t(size));
    put32(b, uint32_t(size * 2));
    put16(b, 1);    // planes
    put16(b, 32);   // bits a pixel
    put32(b, 0);    // no compression
    put32(b, uint32_t(size * size * 4) + mask_row * uint32_t(size));
    for (int i = 0; i < 4; i++) put32(b, 0);   // resolution and palette: none
    for (int y = size - 1; y >= 0; y--) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < size; x++) {
            const uint32_t p = row[x], a = p >> 24;
            b.push_back(unpremultiply(p & 0xFF, a));
            b.push_back(unpremultiply((p >> 8) & 0xFF, a));
            b.push_back(unpremultiply((p >> 16) & 0xFF, a));
            b.push_back(uint8_t(a));
        }
    }
    for (int y = size - 1; y >= 0; y--) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        Bytes bits(mask_row, 0);
        for (int x = 0; x < size; x++)
            if ((row[x] >> 24) == 0) bits[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
        b.insert(b.end(), bits.begin(), bits.end());
    }
    return b;
}

}  // namespace

bool write_ico(const std::string& path, cairo_surface_t* const* pictures, int count) {
    std::vector<Bytes> entries;
    Bytes dir;
    put16(dir, 0);
    put16(dir, 1);   // an icon, not a cursor
    put16(dir, uint32_t(count));
    uint32_t offset = 6 + 16 * uint32_t(count);
    for (int i = 0; i < count; i++) {
        const int size = cairo_image_surface_get_width(pictures[i]);
        if (size < 1 || size > 256) return false;
        Bytes entry;
        if (size == 256) {
            if (cairo_surface_write_to_png_stream(pictures[i], append_png, &entry) !=
                CAIRO_STATUS_SUCCESS)
                return false;
        } else {
            entry = bitmap_entry(pictures[i], size);
        }
        dir.push_back(uint8_t(size & 0xFF));   // 0 stands for 256
        dir.push_back(uint8_t(size & 0xFF));
        put16(dir, 0);   // no palette, reserved
        put16(dir, 1);
        put16(dir, 32);
        put32(dir, uint32_t(entry.size()));
        put32(dir, offset);
        offset += uint32_t(entry.size());
        entries.push_back(std::move(entry));
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(dir.data(), 1, dir.size(), f) == dir.size();
    for (const Bytes& e : entries) ok = ok && std::fwrite(e.data(), 1, e.size(), f) == e.size();
    return std::fclose(f) == 0 && ok;
}
