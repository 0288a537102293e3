// What the effect sheets share: the cell size, blending modes, the glowing parts the frames are
// built of, and the drawers of each sheet's cells.
#pragma once
#include <cairo/cairo.h>

#include <algorithm>
#include <cstdint>

#include "art_common.h"

constexpr int CELL = 192;
constexpr double MID = CELL / 2.0;

inline double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
inline double smooth(double e0, double e1, double v) {
    double t = clamp01((v - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

inline void add_mode(cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_ADD); }
inline void over_mode(cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_OVER); }

// A short glowing streak, for sparks and speed lines.
void spark(cairo_t* cr, double x, double y, double angle, double len, Rgb c, double alpha,
           double width);
// A four-pointed twinkle.
void twinkle(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);
// A crescent cut along the arc of a circle centred (ccx, ccy), radius R, from angle a0 to a1
// (radians). Only the part between u_tail and u_head (0..1 along the arc) shows; it is thickest
// in its middle and sharp at both ends.
void crescent(cairo_t* cr, double ccx, double ccy, double R, double a0, double a1, double u_tail,
              double u_head, double thick, Rgb c, double alpha);
// A glowing ring (shock wave), optionally squashed into an ellipse.
void ring(cairo_t* cr, double x, double y, double r, double squash, double width, Rgb c,
          double alpha);
// A soft flame puff: white-yellow when `heat` is 1, deep red near 0.
void flame(cairo_t* cr, double x, double y, double r, double heat, double alpha);
// A grey smoke puff drawn over (not added), so it darkens what is behind it.
void smoke(cairo_t* cr, double x, double y, double r, double shade, double alpha);
// A jagged lightning bolt between two points, by midpoint displacement.
void bolt(cairo_t* cr, ArtRng& rng, double x0, double y0, double x1, double y1, double jag,
          double width, Rgb c, double alpha, int branches);
// A faceted ice crystal pointing along `angle`, `len` long.
void crystal(cairo_t* cr, double x, double y, double angle, double len, double wid, double alpha);

// The cells of the sheets, by cell index (row * 5 + frame).
void draw_hero_slash(cairo_t* cr, int cell);
void draw_skill_slash(cairo_t* cr, int cell);
void draw_enemy_slash(cairo_t* cr, int cell);
void draw_hammer(cairo_t* cr, int cell);
void draw_fire(cairo_t* cr, int cell);
void draw_ice(cairo_t* cr, int cell);
void draw_thunder(cairo_t* cr, int cell);
void draw_explosion(cairo_t* cr, int cell);
