// The floor a start is measured against: a plain SDL2 program that opens a 450x800 window,
// fills it and shows one frame, saying when as the game's --quit-after-frames does.
#include <SDL.h>

#include <chrono>
#include <cstdio>

int main(int, char**) {
    // The cheapest way to a shown frame: SDL would otherwise try a GL renderer for the window
    // surface first, which costs more than everything else here on a machine without a GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "minimal window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, 450, 800, SDL_WINDOW_SHOWN);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface) {
        std::fprintf(stderr, "minimal window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0x1B, 0x22, 0x53));
    SDL_UpdateWindowSurface(window);
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::printf("first frame at %.6f\n", std::chrono::duration<double>(now).count());
    std::fflush(stdout);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
