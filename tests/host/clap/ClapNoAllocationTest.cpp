/*
 * Checks that processing a CLAP instance allocates no heap memory, with a ScopedAllocationCount
 * wrapped around each call. The first test shows that the counter sees the plug-in's own
 * allocations, which gives the zero counts that follow their meaning. The other tests process
 * blocks of several sizes and blocks that carry parameter events. Every buffer, channel list and
 * event list is built before counting starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ClapTestHost.h"
#include "realtime/AllocationCounter.h"

namespace
{
TEST (ClapNoAllocation, CounterSeesAnAllocationInsideThePlugin)
{
    TestHost host;
    ClapInstance instance (host);
    char text[32];

    // Counting starts after the host and instance exist, so only the text conversion is measured,
    // and it must allocate at least once for this test to pass.
    const ScopedAllocationCount count;
    instance.params().value_to_text (instance.plugin, hostIdOf ("pre-delay"), 0.5, text, sizeof (text));
    EXPECT_GT (count.allocations(), 0) << "the plug-in's allocations are not counted";
}

TEST (ClapNoAllocation, ProcessAllocatesNothing)
{
    TestHost host;
    ClapInstance instance (host);
    ASSERT_TRUE (instance.activateAndStart (48000.0, 4096));

    std::vector<float> left (4096, 0.25f), right (4096, -0.25f), outLeft (4096), outRight (4096);
    const InputEvents noEvents;
    OutputEvents out;
    // Reserved up front so that a push into the test's own output list cannot be the allocation
    // that gets counted.
    out.events.reserve (1024);

    int allocations = 0;
    // The frame counts cover a typical block, an odd size, a single frame, the maximum given to
    // activateAndStart and an empty block.
    for (const std::uint32_t frames : { 512u, 17u, 1u, 4096u, 0u })
    {
        {
            // Built outside the count and moved in. The first call passes one channel list and the
            // second passes separate input and output lists.
            std::vector<float*> channels { left.data(), right.data() };
            const ScopedAllocationCount count;
            instance.process (std::move (channels), frames, &noEvents, &out);
            allocations += count.allocations();
        }
        {
            std::vector<float*> inputs { left.data(), right.data() }, outputs { outLeft.data(), outRight.data() };
            const ScopedAllocationCount count;
            instance.process (std::move (inputs), frames, &noEvents, &out, std::move (outputs));
            allocations += count.allocations();
        }
    }

    EXPECT_EQ (allocations, 0);
}

// Host automation arrives as events inside process, on the audio thread: the parameters, the
// engine and the value labels' pending texts all take it without an allocation, whether one
// parameter moves per block or all seven knobs do, at the start of a block or inside it.
TEST (ClapNoAllocation, ProcessWithAutomationEventsAllocatesNothing)
{
    const char* const knobs[] = { "input", "pre-delay", "size", "density", "decay", "mix", "output" };
    const struct
    {
        const char* name;
        int parametersPerBlock;
    } cases[] = { { "one parameter per block", 1 }, { "every knob in every block", 7 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        TestHost host;
        ClapInstance instance (host);
        ASSERT_TRUE (instance.activateAndStart (48000.0, 512));

        std::vector<float> left (512, 0.25f), right (512, -0.25f);
        OutputEvents out;
        out.events.reserve (1024);

        // Made before counting: the host's event lists are the host's allocations.
        std::vector<InputEvents> blocks (100);
        for (std::size_t block = 0; block < blocks.size(); ++block)
            for (int k = 0; k < c.parametersPerBlock; ++k)
            {
                // Rotates which knob moves. For example, block 3 with k 1 picks index 4, "decay".
                // Events fall at frames 0, 70, up to 420, all inside the 512-frame block. Values
                // step in tenths: block 1 with k 2 gives (7 + 6) % 10 / 10 = 0.3.
                const auto parameter = (block + std::size_t (k)) % std::size (knobs);
                blocks[block].addParameterValue (std::uint32_t (k * 70), hostIdOf (knobs[parameter]),
                                                 double ((block * 7 + std::size_t (k) * 3) % 10) / 10.0);
            }

        int allocations = 0;
        for (const auto& events : blocks)
        {
            std::vector<float*> channels { left.data(), right.data() };
            const ScopedAllocationCount count;
            instance.process (std::move (channels), 512, &events, &out);
            allocations += count.allocations();
        }

        EXPECT_EQ (allocations, 0);
    }
}
} // namespace
