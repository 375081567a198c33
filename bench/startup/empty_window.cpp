// The yardstick for start-up: an empty SDL window of the game's size, made as the game makes its own,
// that presents one frame, says when, and quits. With --textured the frame also holds one textured
// triangle: the least a game draws, and what a software GL driver compiles its first shaders for. With
// --present-for SECONDS it goes on clearing and presenting 60 times a second that long: the yardstick for
// what a game costs while it sits still.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/io/process_clock.h"

int main(int argc, char** argv) {
  int width = 540, height = 960;
  bool textured = false;
  double presentFor = 0;
  for (int i = 1; i < argc; ++i) textured |= std::strcmp(argv[i], "--textured") == 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--present-for") == 0) presentFor = std::atof(argv[i + 1]);
  }
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--size") == 0 && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2) {
      std::fprintf(stderr, "empty_window: --size wants WxH\n");
      return 2;
    }
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "[error] Video couldn't start: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("Pimlaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer && window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "[error] No window or renderer: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
  }
  SDL_SetRenderDrawColor(renderer, 0x1E, 0x2A, 0x3A, 255);
  SDL_RenderClear(renderer);
  if (textured) {
    const Uint32 white[16] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                              0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
    SDL_UpdateTexture(texture, nullptr, white, 16);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Vertex corners[3] = {{{40, 40}, {230, 120, 60, 255}, {0, 0}},
                                   {{200, 40}, {230, 120, 60, 255}, {1, 0}},
                                   {{120, 180}, {230, 120, 60, 255}, {0.5f, 1}}};
    SDL_RenderGeometry(renderer, texture, corners, 3, nullptr, 0);
  }
  SDL_RenderPresent(renderer);
  std::fprintf(stderr, "[info] First frame presented after %lld ms\n",
               static_cast<long long>(pim::ProcessClock::SinceStart() * 1000.0));
  // Paced by the clock, as a display's refresh would: a virtual display has none to wait for.
  const Uint64 freq = SDL_GetPerformanceFrequency(), start = SDL_GetPerformanceCounter();
  for (Uint64 frame = 1; presentFor > 0; ++frame) {
    const Uint64 due = start + frame * freq / 60;
    if (due > start + static_cast<Uint64>(presentFor * static_cast<double>(freq))) break;
    while (SDL_PollEvent(&event)) {
    }
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const Uint64 now = SDL_GetPerformanceCounter();
    if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / freq));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}
