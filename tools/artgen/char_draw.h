// Drawing helpers shared by the hero, effect and enemy pictures: colours, shaded shapes with dark
// outlines, tapered limbs and additive glows.
#pragma once
#include <cairo/cairo.h>

#include "art_common.h"

inline double deg(double d) { return d * PI / 180.0; }

Rgb rgb8(int r, int g, int b);
Rgb mix(Rgb a, Rgb b, double t);      // t = 0 gives a, 1 gives b
Rgb lighten(Rgb c, double t);         // towards white
Rgb darken(Rgb c, double t);          // towards black
// The outline colour of a part: a deep, slightly blue shade of its own colour, never pure black.
Rgb outline_of(Rgb c);

void set_rgb(cairo_t* cr, Rgb c, double alpha = 1.0);

// Fills the current path with a light-to-dark gradient running from (x0, y0) to (x1, y1) and
// strokes it with the part's outline colour. The path is consumed.
void fill_shaded(cairo_t* cr, Rgb base, double x0, double y0, double x1, double y1,
                 double line_w);
// The same with a radial shading: lightest at (hx, hy), base colour at radius r, dark beyond.
void fill_shaded_radial(cairo_t* cr, Rgb base, double hx, double hy, double r, double line_w);
// Fills flat and strokes.
void fill_flat(cairo_t* cr, Rgb base, double line_w);

// Paths (appended to the current path, closed).
void path_capsule(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1);
void path_ellipse(cairo_t* cr, double cx, double cy, double rx, double ry, double angle = 0);
void path_poly(cairo_t* cr, const double* xy, int points);
// A rectangle with corners rounded to radius r, as a sub-path of its own.
void path_rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);

// A tapered limb from (x0, y0) to (x1, y1), shaded across its width.
void draw_limb(cairo_t* cr, Rgb base, double x0, double y0, double r0, double x1, double y1,
               double r1, double line_w);

// Additive glow: a radial gradient from colour at full `alpha` in the centre to nothing at r.
void glow(cairo_t* cr, double cx, double cy, double r, Rgb c, double alpha);
