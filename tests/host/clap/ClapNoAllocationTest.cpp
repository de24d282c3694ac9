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
    out.events.reserve (1024);

    int allocations = 0;
    for (const std::uint32_t frames : { 512u, 17u, 1u, 4096u, 0u })
    {
        {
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
} // namespace
