// The engine alone, its lines run in each vector form the processor supports: CPU time
// per second of 48 kHz stereo noise in 512-frame host blocks, after one pass through the
// rings.
#include "processor/HostBlockProcessor.h"
#include "processor/ReverbEngine.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int blocksPerIteration = 94;

void runEngine (benchmark::State& state, DelayLineBank::VectorForm form)
{
    // Only the AVX form is checked and skipped with an error when widestAvailableForm reports a
    // narrower form; SSE2 always runs.
    if (form == DelayLineBank::VectorForm::avx && DelayLineBank::widestAvailableForm() != form)
    {
        state.SkipWithError ("this processor has no AVX");
        return;
    }

    ReverbEngine engine (ReverbEngine::StartValues {}, form);
    HostBlockProcessor host (engine);
    engine.setSampleRate (sampleRate);

    std::mt19937 generator (1);
    std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
    std::vector<float> noise (2 * blocksPerIteration * blockSize);
    for (auto& sample : noise)
        sample = distribution (generator);
    std::vector<float> left (blockSize);
    std::vector<float> right (blockSize);

    const auto oneIteration = [&]
    {
        for (int b = 0; b < blocksPerIteration; ++b)
        {
            // The noise is laid out block by block, each block's left samples followed by its
            // right: block 1 starts at 2 * 1 * 512 = 1024, with left at 1024 to 1535 and right at
            // 1536 to 2047.
            const auto* source = noise.data() + 2 * b * blockSize;
            std::copy (source, source + blockSize, left.begin());
            std::copy (source + blockSize, source + 2 * blockSize, right.begin());
            host.process (left.data(), right.data(), blockSize, 1.0f, 1.0f);
            benchmark::DoNotOptimize (left.data());
        }
    };
    // Two untimed iterations of 94 × 512 = 48,128 frames each, a little over a second apiece, run
    // before timing starts, so the timed iterations see the engine after its first pass rather
    // than on fresh memory.
    for (int second = 0; second < 2; ++second)
        oneIteration();

    for (auto _ : state)
        oneIteration();
}

void EngineLinesSse2 (benchmark::State& state) { runEngine (state, DelayLineBank::VectorForm::sse2); }
void EngineLinesAvx (benchmark::State& state) { runEngine (state, DelayLineBank::VectorForm::avx); }

BENCHMARK (EngineLinesSse2)->Unit (benchmark::kMillisecond)->Repetitions (5)->DisplayAggregatesOnly (true);
BENCHMARK (EngineLinesAvx)->Unit (benchmark::kMillisecond)->Repetitions (5)->DisplayAggregatesOnly (true);
} // namespace
