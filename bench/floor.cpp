// The floor the real game's CPU use is compared with: a minimal SDL2 program that draws one
// full-screen opaque background and 200 alpha-blended 32x32 sprites from an eight-cell atlas per
// frame at 60 frames per second, paced with SDL_Delay, on SDL's software renderer (what the game
// picks where OpenGL is only a rasterizer). Each frame does the same work as the shared reference
// floor program in the software mode: no per-sprite alpha modulation (which takes SDL's slow
// blitter), no logical size, the window surface shown as it is.
//   valdrim_floor [seconds]        (20 by default; SDL_RENDER_DRIVER chooses another renderer)
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

unsigned rng_state = 12345;
unsigned rnd() {
    rng_state = rng_state * 1664525u + 1013904223u;
    return rng_state >> 8;
}
float frand() { return float(rnd() & 0xFFFF) / 65535.0f; }

struct Sprite {
    float x, y, vx, vy;
    int cell;
};

SDL_Texture* background(SDL_Renderer* r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            static_cast<Uint32*>(s->pixels)[y * 640 + x] =
                0xFF000000u | Uint32((x * 255 / 640) << 16) | Uint32((y * 255 / 480) << 8) |
                Uint32(((x ^ y) & 63) + 64);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
}

// Eight soft-edged 32x32 discs side by side.
SDL_Texture* atlas(SDL_Renderer* r) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 256, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 256; x++) {
            const int c = x / 32;
            const float dx = float(x % 32) - 15.5f, dy = float(y) - 15.5f;
            const float d = std::sqrt(dx * dx + dy * dy) / 16.0f;
            const Uint32 a = Uint32(255 * std::max(0.0f, std::min(1.0f, (1.0f - d) * 3.0f)));
            static_cast<Uint32*>(s->pixels)[y * 256 + x] =
                (a << 24) | Uint32((c * 97 % 256) << 16) | Uint32((c * 53 % 256) << 8) |
                Uint32(255 - c * 20);
        }
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 20;
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    if (!driver) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       640, 480, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, driver ? 0 : SDL_RENDERER_SOFTWARE) : nullptr;
    if (!r) return 1;
    SDL_Texture* bg = background(r);
    SDL_Texture* sprites = atlas(r);
    if (!bg || !sprites) return 1;

    Sprite spr[200];
    for (Sprite& s : spr)
        s = {frand() * 608, frand() * 448, (frand() - 0.5f) * 6, (frand() - 0.5f) * 6,
             int(rnd() % 8)};

    const double period = 1000.0 / 60;
    const auto now_ms = [] {
        return double(SDL_GetPerformanceCounter()) * 1000.0 / double(SDL_GetPerformanceFrequency());
    };
    const double start = now_ms();
    double next = start;
    while (now_ms() - start < seconds * 1000.0) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        for (Sprite& s : spr) {
            s.x += s.vx;
            s.y += s.vy;
            if (s.x < 0 || s.x > 608) s.vx = -s.vx;
            if (s.y < 0 || s.y > 448) s.vy = -s.vy;
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, bg, nullptr, nullptr);
        for (const Sprite& s : spr) {
            const SDL_Rect src{s.cell * 32, 0, 32, 32}, dst{int(s.x), int(s.y), 32, 32};
            SDL_RenderCopy(r, sprites, &src, &dst);
        }
        SDL_RenderPresent(r);
        next += period;
        const double t = now_ms();
        if (t < next)
            SDL_Delay(Uint32(next - t));
        else if (t - next > period)
            next = t;
    }
    SDL_Quit();
    return 0;
}
