// CPU time per second of 48 kHz stereo audio, in 512-frame blocks of noise with default
// parameters, for the processor's processBlock and for juce::dsp::Reverb (its wrapper is
// header-only; the reverb itself lives in juce_audio_basics, which the product links).
//
// processBlock is measured twice: "warm" after the delay rings have been written once (the
// steady state of a running instance), and "fresh" over the first second of a new
// processor, whose delay memory is still being mapped in page by page.
//
// "MinuteAfterNoise" measures the first minute of silence after a minute of noise, the
// stretch in which the tail decays towards nothing, against a minute of more noise in the
// same set-up; silence should cost no more than noise.
//
// "BlockAfterReset" measures one 512-frame callback of a running processor right after a
// host's reset (argument 1), which a CLAP host makes on its audio thread and which has that
// callback clear the tail first, against the same callback without one (argument 0).
#include "MedianRun.h"
#include "processor/PluginProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_dsp/juce_dsp.h>

#include <random>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int blocksPerIteration = 94; // 48,128 frames: a little over one second
constexpr double secondsPerIteration = blocksPerIteration * blockSize / sampleRate;
constexpr int warmUpSeconds = 60; // longer than one pass through the delay rings
constexpr int measuredMinuteSeconds = 60;

const juce::AudioBuffer<float>& noise()
{
    static const juce::AudioBuffer<float> buffer = []
    {
        juce::AudioBuffer<float> b (2, blocksPerIteration * blockSize);
        std::mt19937 generator (1);
        std::uniform_real_distribution<float> distribution (-1.0f, 1.0f);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < b.getNumSamples(); ++i)
                b.setSample (channel, i, distribution (generator));
        return b;
    }();
    return buffer;
}

template <typename Process>
void processOneIteration (juce::AudioBuffer<float>& block, Process&& process, bool silent = false)
{
    for (int b = 0; b < blocksPerIteration; ++b)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            if (silent)
                block.clear (channel, 0, blockSize);
            else
                block.copyFrom (channel, 0, noise(), channel, b * blockSize, blockSize);
        }
        process (block);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
}

std::unique_ptr<PluginProcessor> makeProcessor()
{
    auto processor = std::make_unique<PluginProcessor>();
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    return processor;
}

void processWith (PluginProcessor& processor, juce::AudioBuffer<float>& block, bool silent = false)
{
    juce::MidiBuffer midi;
    processOneIteration (
        block, [&] (juce::AudioBuffer<float>& b) { processor.processBlock (b, midi); }, silent);
}

void AmbrivoxWarm (benchmark::State& state)
{
    auto processor = makeProcessor();
    juce::AudioBuffer<float> block (2, blockSize);
    for (int second = 0; second < warmUpSeconds; ++second)
        processWith (*processor, block);

    for (auto _ : state)
        processWith (*processor, block);
}

void AmbrivoxFresh (benchmark::State& state)
{
    juce::AudioBuffer<float> block (2, blockSize);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto processor = makeProcessor();
        state.ResumeTiming();

        processWith (*processor, block);

        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
}

// One iteration is a whole minute of silence (argument 1) or noise (argument 0): a new
// processor is fed a minute of noise first, outside the timing.
void AmbrivoxMinuteAfterNoise (benchmark::State& state)
{
    const bool silent = state.range (0) != 0;
    state.SetLabel (silent ? "silence" : "noise");
    juce::AudioBuffer<float> block (2, blockSize);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto processor = makeProcessor();
        for (int second = 0; second < warmUpSeconds; ++second)
            processWith (*processor, block);
        state.ResumeTiming();

        for (int second = 0; second < measuredMinuteSeconds; ++second)
            processWith (*processor, block, silent);

        state.PauseTiming();
        processor.reset();
        state.ResumeTiming();
    }
}

void AmbrivoxBlockAfterReset (benchmark::State& state)
{
    const bool reset = state.range (0) != 0;
    state.SetLabel (reset ? "after a reset" : "alone");
    auto processor = makeProcessor();
    juce::AudioBuffer<float> block (2, blockSize);
    for (int second = 0; second < warmUpSeconds; ++second)
        processWith (*processor, block);

    juce::MidiBuffer midi;
    int next = 0;
    for (auto _ : state)
    {
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, noise(), channel, next * blockSize, blockSize);
        next = (next + 1) % blocksPerIteration;

        if (reset)
            processor->reset();
        processor->processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }
}

void JuceDspReverb (benchmark::State& state)
{
    juce::dsp::Reverb reverb;
    reverb.prepare ({ sampleRate, juce::uint32 (blockSize), 2 });
    juce::AudioBuffer<float> block (2, blockSize);
    const auto process = [&reverb] (juce::AudioBuffer<float>& b)
    {
        juce::dsp::AudioBlock<float> audio (b);
        reverb.process (juce::dsp::ProcessContextReplacing<float> (audio));
    };

    for (auto _ : state)
        processOneIteration (block, process);
}

BENCHMARK (AmbrivoxWarm)->Unit (benchmark::kMillisecond)->Repetitions (5)->DisplayAggregatesOnly (true);
BENCHMARK (AmbrivoxFresh)->Unit (benchmark::kMillisecond)->Repetitions (5)->DisplayAggregatesOnly (true);
BENCHMARK (AmbrivoxMinuteAfterNoise)
    ->Arg (0)
    ->Arg (1)
    ->Unit (benchmark::kMillisecond)
    ->Iterations (1)
    ->Repetitions (5)
    ->DisplayAggregatesOnly (true);
BENCHMARK (AmbrivoxBlockAfterReset)
    ->Arg (0)
    ->Arg (1)
    ->Unit (benchmark::kMillisecond)
    ->Repetitions (5)
    ->DisplayAggregatesOnly (true);
BENCHMARK (JuceDspReverb)->Unit (benchmark::kMillisecond)->Repetitions (5)->DisplayAggregatesOnly (true);

} // namespace

int main (int argc, char** argv)
{
    auto medianCpuTime = runForMedianCpuTimes (argc, argv);

    const auto perSecond = [&medianCpuTime] (const std::string& name)
    { return medianCpuTime[name] / secondsPerIteration; };
    const double juceMs = perSecond ("JuceDspReverb");
    if (juceMs > 0.0)
    {
        std::printf (
            "\nMedian CPU time per second of 48 kHz stereo audio (512-frame blocks, default parameters, noise):\n");
        std::printf ("  juce::dsp::Reverb         %8.3f ms\n", juceMs);
        for (const char* name : { "AmbrivoxWarm", "AmbrivoxFresh" })
            if (medianCpuTime.count (name) != 0)
                std::printf ("  %-25s %8.3f ms   ratio to juce::dsp::Reverb %.2f\n", name, perSecond (name),
                             perSecond (name) / juceMs);
    }

    const auto perSecondOfMinute = [&medianCpuTime] (const std::string& argument)
    { return medianCpuTime["AmbrivoxMinuteAfterNoise/" + argument] / (measuredMinuteSeconds * secondsPerIteration); };
    const double noiseMs = perSecondOfMinute ("0");
    const double silenceMs = perSecondOfMinute ("1");
    if (noiseMs > 0.0 && silenceMs > 0.0)
    {
        std::printf ("\nSecond minute of a new processor, after a minute of noise, per second of audio:\n");
        std::printf ("  noise                     %8.3f ms\n", noiseMs);
        std::printf ("  silence                   %8.3f ms   ratio to noise %.2f\n", silenceMs, silenceMs / noiseMs);
    }

    const double aloneMs = medianCpuTime["AmbrivoxBlockAfterReset/0"];
    const double afterResetMs = medianCpuTime["AmbrivoxBlockAfterReset/1"];
    const double warmSecondMs = perSecond ("AmbrivoxWarm");
    if (aloneMs > 0.0 && afterResetMs > 0.0)
    {
        const double resetMs = afterResetMs - aloneMs;
        std::printf ("\nA host's reset, cleared in the next 512-frame callback at 48 kHz:\n");
        std::printf ("  callback alone            %8.3f ms\n", aloneMs);
        std::printf ("  callback after a reset    %8.3f ms   ratio to alone %.2f\n", afterResetMs,
                     afterResetMs / aloneMs);
        std::printf ("  the reset's own cost      %8.3f ms   = %.1f callbacks", resetMs, resetMs / aloneMs);
        if (warmSecondMs > 0.0)
            std::printf (", %.1f %% of processing one second of audio", 100.0 * resetMs / warmSecondMs);
        std::printf ("\n");
    }
    return 0;
}
