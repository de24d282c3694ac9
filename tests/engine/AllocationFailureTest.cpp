#include "EngineHarness.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

// Leaves room for small allocations but not for the delay memory.
void limitAddressSpace()
{
    long pages = 0;
    if (FILE* statm = std::fopen ("/proc/self/statm", "r"))
    {
        if (std::fscanf (statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose (statm);
    }
    const auto limit = rlim_t (pages) * rlim_t (sysconf (_SC_PAGESIZE)) + (2u << 20);
    const rlimit bounds { limit, limit };
    setrlimit (RLIMIT_AS, &bounds);

    // The heap may still hold free space that the process gave back earlier, enough for
    // the delay memory. Take every free megabyte but one, so that small allocations still
    // succeed; the child process ends without giving them back.
    static_assert (DelayMemory::totalBytes > (1u << 20), "one free megabyte must not hold the delay memory");
    void* last = nullptr;
    while (void* block = std::malloc (1u << 20))
        last = block;
    std::free (last);
}

TEST (AllocationFailureDeathTest, EngineWithoutDelayMemoryLeavesTheAudioUnchanged)
{
    if (sanitized)
        GTEST_SKIP() << "sanitizers reserve more address space than the limit allows";

    EXPECT_EXIT (
        {
            limitAddressSpace();
            ReverbEngine engine;
            HostBlockProcessor host (engine);
            if (engine.isReady() || host.isReady())
                std::_Exit (2);

            engine.setSampleRate (48000.0);
            auto left = makeNoise (100, 1);
            auto right = makeNoise (100, 2);
            const auto originalLeft = left;
            const auto originalRight = right;
            if (host.process (left.data(), right.data(), 100, 1.5f, 0.5f).has_value())
                std::_Exit (3);
            if (left != originalLeft || right != originalRight)
                std::_Exit (4);

            const auto input = makeNoise (32, 3);
            float output[32];
            engine.processBlock16 (input.data(), output);
            for (int i = 0; i < 32; ++i)
                if (output[i] != input[size_t (i)])
                    std::_Exit (5);
            std::_Exit (0);
        },
        testing::ExitedWithCode (0), "");
}
} // namespace
