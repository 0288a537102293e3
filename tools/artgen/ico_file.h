// The Windows icon file (.ico): one picture per size in a single file, for the program's icon
// resource.
#pragma once
#include <cairo/cairo.h>

#include <string>

// Writes the square ARGB pictures, smallest first, to path: sizes up to 128 as 32-bit bitmaps
// with a transparency mask (every Windows reads those), 256 as PNG (as Windows stores it).
// False when the file cannot be written or a size is outside 1..256.
bool write_ico(const std::string& path, cairo_surface_t* const* pictures, int count);
