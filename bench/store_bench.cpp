// Cost of the stores the game writes at every pause, resume, quit and completion, by key count.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/prefs.h"
#include "services/clients/local_profile_store.h"

namespace {

engine::Prefs::Values ManyKeys(int count) {
    engine::Prefs::Values values;
    for (int i = 0; i < count; ++i) {
        if (i % 2)
            values["key" + std::to_string(i)] = i;
        else
            values["key" + std::to_string(i)] = "text " + std::to_string(i);
    }
    return values;
}

// Budget: 10,000 keys serialise and parse back within 10 ms; the cost grows in step with the keys.
void BM_PrefsRoundTrip(benchmark::State& state) {
    const auto values = ManyKeys(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string text = engine::Prefs::Serialize(values);
        benchmark::DoNotOptimize(engine::Prefs::Parse(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrefsRoundTrip)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Budget: sign-in with 100,000 local profiles well under a second.
void BM_ProfilesRoundTrip(benchmark::State& state) {
    ProfileBook book;
    for (int i = 0; i < state.range(0); ++i) book["p" + std::to_string(i)].bestScores["b"] = i;
    for (auto _ : state) {
        const std::string text = SerializeProfiles(book);
        benchmark::DoNotOptimize(ParseProfiles(text));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProfilesRoundTrip)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
