#include "EngineHarness.h"
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
struct TailCase
{
    const char* name;
    std::function<void (PluginProcessor&)> between;
    bool clearsTheTail;
};

void PrintTo (const TailCase& c, std::ostream* out) { *out << c.name; }

class ProcessorTail : public testing::TestWithParam<TailCase>
{
};

// Noise through a long pre-delay with a crossfade still running, the last host block long
// enough to leave noise in the input scratch beyond the short blocks that follow; then what a
// host does between two renders, and a second of silence in blocks of 20 frames, whose last
// engine block takes frames from that scratch.
TEST_P (ProcessorTail, SilenceAfterwardsIsExactlySilentOnlyAfterAResetOrANewPrepare)
{
    const auto& c = GetParam();
    ProcessorHarness harness (44100.0);
    harness.setReal ("pre-delay", 100.0f);
    for (std::uint32_t block = 0; block < 8; ++block)
    {
        auto left = makeNoise (512, 2 * block);
        auto right = makeNoise (512, 2 * block + 1);
        harness.process (left, right);
    }

    c.between (harness.processor);

    float peak = 0.0f;
    for (int block = 0; block < 44100 / 20; ++block)
    {
        std::vector<float> left (20, 0.0f);
        std::vector<float> right (20, 0.0f);
        harness.process (left, right);
        for (std::size_t i = 0; i < left.size(); ++i)
            peak = std::max ({ peak, std::fabs (left[i]), std::fabs (right[i]) });
    }

    if (c.clearsTheTail)
        EXPECT_EQ (peak, 0.0f);
    else
        EXPECT_GT (peak, 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (Cases, ProcessorTail,
                          testing::Values (TailCase { "Reset", [] (PluginProcessor& p) { p.reset(); }, true },
                                           TailCase { "ReleaseThenPrepare",
                                                      [] (PluginProcessor& p)
                                                      {
                                                          p.releaseResources();
                                                          p.prepareToPlay (44100.0, 512);
                                                      },
                                                      true },
                                           TailCase { "PrepareAtAnotherRate",
                                                      [] (PluginProcessor& p)
                                                      {
                                                          p.releaseResources();
                                                          p.setRateAndBufferSizeDetails (48000.0, 512);
                                                          p.prepareToPlay (48000.0, 512);
                                                      },
                                                      true },
                                           TailCase { "TransportStop", [] (PluginProcessor&) {}, false }),
                          [] (const auto& info) { return std::string (info.param.name); });

// A reset brings the engine to where a fresh processor stands once its first crossfade has run
// over silence: the parameters and the coefficients stay, the crossfade that was running ends,
// and a change made between the reset and the next callback is applied by that callback.
TEST (ProcessorReset, LeavesTheEngineAsAFreshOneWithTheSameParameters)
{
    ProcessorHarness reset;
    ProcessorHarness fresh;
    for (auto* harness : { &reset, &fresh })
    {
        harness->setReal ("size", 0.5f);
        harness->setReal ("mix", 0.7f);
        harness->setReal ("pre-delay", 20.0f);
    }
    for (std::uint32_t block = 0; block < 4; ++block)
    {
        auto left = makeNoise (512, block);
        auto right = makeNoise (512, block + 50);
        reset.process (left, right);
    }
    for (int block = 0; block < 49; ++block)
    {
        std::vector<float> left (512, 0.0f);
        std::vector<float> right (512, 0.0f);
        fresh.process (left, right);
    }

    reset.processor.reset();
    for (auto* harness : { &reset, &fresh })
        harness->setReal ("size", 0.9f);

    for (std::uint32_t block = 0; block < 200; ++block)
        ASSERT_NO_FATAL_FAILURE (
            reset.processAlike (fresh, makeNoise (300, 1000 + block), makeNoise (300, 3000 + block)))
            << block;
}
} // namespace
