// One full frame of the board screen drawn at 540 x 960 on the software path (what --screenshot
// and offscreen runs draw with): the seeded board of bench_board while its finger drags, each
// frame stepped and then drawn into an RGBA surface. Reports, in CPU time of the thread, the
// drawing's p50 and p99 (p50_us, p99_us), the same frame's logic (logic_p50_us, logic_p99_us,
// what bench_board measures) and the two together (frame_p50_us, frame_p99_us).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "SeededBoard.h"
#include "platform/frontend/FrameRenderer.h"

namespace {

using bench_support::kDt;
using bench_support::Report;
using bench_support::ThreadMicros;

void BM_BoardFrameDrawnInSoftware(benchmark::State& state) {
    if (SDL_Init(0) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        bench_support::SeededBoard board;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        std::string error = renderer ? board.StartDrag() : std::string("no software renderer");
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
        } else {
            auto painter = std::make_unique<eng::FrameRenderer>(renderer, 540, 960, surface);
            eng::Engine& engine = board.GetEngine();
            painter->Draw();  // fonts and text textures of the first frame
            std::vector<double> draw, logic, frame;
            for (auto* v : {&draw, &logic, &frame}) v->reserve(static_cast<size_t>(state.max_iterations));
            for (auto _ : state) {
                board.MoveFinger();
                const double begin = ThreadMicros();
                engine.Step(kDt);
                const double stepped = ThreadMicros();
                painter->Draw();
                const double end = ThreadMicros();
                logic.push_back(stepped - begin);
                draw.push_back(end - stepped);
                frame.push_back(end - begin);
            }
            state.counters["frames"] = static_cast<double>(draw.size());
            Report(state.counters, "", std::move(draw));
            Report(state.counters, "logic_", std::move(logic));
            Report(state.counters, "frame_", std::move(frame));
            painter.reset();
        }
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
    SDL_Quit();
}
BENCHMARK(BM_BoardFrameDrawnInSoftware)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
