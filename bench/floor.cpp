// The floor the real game's CPU use is compared with: a minimal SDL2 program that draws one
// full-screen background and 200 alpha-blended 32x32 sprites per frame at 60 frames per second,
// on the renderer the game would pick here (software where OpenGL is only a rasterizer).
#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* win = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       640, 480, SDL_WINDOW_RESIZABLE);
    const char* driver = SDL_getenv("SDL_RENDER_DRIVER");
    SDL_Renderer* r = SDL_CreateRenderer(win, -1, driver ? 0 : SDL_RENDERER_SOFTWARE);
    if (!win || !r) return 1;
    SDL_RenderSetLogicalSize(r, 640, 480);

    SDL_Surface* bg = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
            static_cast<Uint32*>(bg->pixels)[y * bg->pitch / 4 + x] =
                0xFF000000u | Uint32((x * 255 / 640) << 16) | Uint32((y * 255 / 480) << 8) | 0x40u;
    SDL_Surface* sp = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 32; y++)
        for (int x = 0; x < 32; x++) {
            const double d = std::hypot(x - 15.5, y - 15.5);
            const Uint32 a = d < 15 ? Uint32(255 - d * 10) : 0;
            static_cast<Uint32*>(sp->pixels)[y * sp->pitch / 4 + x] = (a << 24) | 0xFFD080u;
        }
    SDL_Texture* tbg = SDL_CreateTextureFromSurface(r, bg);
    SDL_Texture* tsp = SDL_CreateTextureFromSurface(r, sp);
    SDL_SetTextureBlendMode(tsp, SDL_BLENDMODE_BLEND);

    const Uint32 start = SDL_GetTicks();
    for (int frame = 0; SDL_GetTicks() - start < Uint32(seconds) * 1000; frame++) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        SDL_RenderClear(r);
        SDL_RenderCopy(r, tbg, nullptr, nullptr);
        for (int i = 0; i < 200; i++) {
            SDL_Rect d{(i * 37 + frame * 3) % 608, (i * 53 + frame) % 448, 32, 32};
            SDL_SetTextureAlphaMod(tsp, Uint8(100 + i % 156));
            SDL_RenderCopy(r, tsp, nullptr, &d);
        }
        SDL_RenderPresent(r);
        const Uint32 due = start + Uint32((frame + 1) * 1000 / 60);
        const Uint32 now = SDL_GetTicks();
        if (due > now) SDL_Delay(due - now);
    }
    SDL_Quit();
    return 0;
}
