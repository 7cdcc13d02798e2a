// The floor a press is measured against: a plain SDL2 program that sleeps in SDL_WaitEvent and
// answers a mouse press by filling a square around it in the window surface, shown at once.
// Each press fills with the other of two colours, so every press changes what is shown.
#include <SDL.h>

#include <cstdio>

namespace {

constexpr int kWidth = 450, kHeight = 800, kHalf = 20;

}  // namespace

int main(int, char**) {
    // The path the game takes without a GPU: the window's own surface, no renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "press window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("press reference", SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, kWidth, kHeight, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "press window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x1B, 0x22, 0x53));
    SDL_UpdateWindowSurface(window);
    const Uint32 colours[2] = {SDL_MapRGB(surface->format, 0xF2, 0xC1, 0x4E),
                               SDL_MapRGB(surface->format, 0x3D, 0xD6, 0xC6)};
    const SDL_Rect whole{0, 0, kWidth, kHeight};
    int presses = 0;
    SDL_Event e;
    while (SDL_WaitEvent(&e)) {
        if (e.type == SDL_QUIT) break;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_UpdateWindowSurface(window);
        } else if (e.type == SDL_MOUSEBUTTONDOWN) {
            SDL_Rect square{e.button.x - kHalf, e.button.y - kHalf, 2 * kHalf, 2 * kHalf};
            SDL_FillRect(surface, &square, colours[presses++ % 2]);
            SDL_Rect shown{};
            if (SDL_IntersectRect(&square, &whole, &shown))
                SDL_UpdateWindowSurfaceRects(window, &shown, 1);
        }
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
