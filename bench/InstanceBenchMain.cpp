// The per-instance figures of a session: memory, load time, callback jitter and many
// instances side by side. Prints one table; measures nothing against a threshold.
#include "InstanceBenchSupport.h"
#include "TemporaryHome.h"

#include <cstdio>
#include <cstring>

int main (int argc, char** argv)
{
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    const auto wanted = [argc, argv] (const char* name)
    {
        if (argc < 2)
            return true;
        for (int i = 1; i < argc; ++i)
            if (std::strcmp (argv[i], name) == 0)
                return true;
        return false;
    };

    std::printf ("Per instance, 48 kHz stereo, 512-frame blocks, noise input:\n");
    if (wanted ("memory"))
        measureInstanceMemory();
    if (wanted ("construction"))
        measureConstruction();
    if (wanted ("jitter"))
        measureJitter();
    if (wanted ("side-by-side"))
        measureSideBySide();
    return 0;
}
