/*
 * Tests the plug-in's lifecycle through the test host: activation at different rates, which host
 * actions clear the reverb tail, and the reported latency, tail and extensions. It also checks
 * that calls made in the wrong state or with null arguments are refused without breaking the
 * instance, that destruction works at any stage, and that audio ports and their mono configuration
 * behave. Parameterised suites pair a name, used by PrintTo and as the test name, with the actions
 * to run. The wrong-state and destroy cases start from an instance built with false and call init
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "ClapTestHost.h"

namespace
{
// A unit impulse at frame 0; frames must be at least 1.
std::vector<float> impulse (std::uint32_t frames)
{
    std::vector<float> samples (frames, 0.0f);
    samples[0] = 1.0f;
    return samples;
}

// True when no sample is NaN or infinite.
bool allFinite (const std::vector<float>& samples)
{
    for (const auto sample : samples)
        if (!std::isfinite (sample))
            return false;
    return true;
}

TEST (ClapLifecycle, RunsThroughEveryStageAndAgain)
{
    TestHost host;
    ClapInstance instance (host);
    const auto* plugin = instance.plugin;

    for (const double rate : { 44100.0, 96000.0 })
    {
        // Activates with between 1 and 512 frames per block; each pass ends with a full
        // deactivate, so the second pass tests a fresh activation at a new rate.
        ASSERT_TRUE (plugin->activate (plugin, rate, 1, 512));
        ASSERT_TRUE (plugin->start_processing (plugin));

        auto left = impulse (512), right = impulse (512);
        EXPECT_EQ (instance.process ({ left.data(), right.data() }, 512), CLAP_PROCESS_CONTINUE);
        EXPECT_TRUE (allFinite (left) && allFinite (right));
        // A processed impulse must differ from the input, or nothing was processed.
        EXPECT_NE (left, impulse (512)) << "the block came back unprocessed";

        plugin->reset (plugin);
        plugin->stop_processing (plugin);
        plugin->deactivate (plugin);
    }
}

// What a host may do between two renders of one instance, and whether the second may still
// carry the tail of the first. reset runs on the audio thread, between two process calls.
struct BetweenRendersCase
{
    // Labels the case in test names and failure messages.
    const char* name;
    // The host action run between the two renders.
    std::function<void (const clap_plugin_t*)> act;
    // True when no output may be left after the action, false when the tail must still sound.
    bool clearsTheTail;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo (const BetweenRendersCase& c, std::ostream* out) { *out << c.name; }

// Processing is stopped before deactivating, then activation and start happen in the reverse
// order.
std::function<void (const clap_plugin_t*)> reactivateAt (double rate)
{
    return [rate] (const clap_plugin_t* p)
    {
        p->stop_processing (p);
        p->deactivate (p);
        ASSERT_TRUE (p->activate (p, rate, 1, 512));
        ASSERT_TRUE (p->start_processing (p));
    };
}

const BetweenRendersCase betweenRendersCases[] = {
    { "Reset", [] (const clap_plugin_t* p) { p->reset (p); }, true },
    { "DeactivateAndActivate", reactivateAt (48000.0), true },
    { "ActivateAtAnotherRate", reactivateAt (96000.0), true },
    { "StopAndStartProcessing",
      [] (const clap_plugin_t* p)
      {
          p->stop_processing (p);
          ASSERT_TRUE (p->start_processing (p));
      },
      false },
};

class ClapTail : public testing::TestWithParam<BetweenRendersCase>
{
};

// Twenty noise blocks fill the reverb, the case's action runs, then 100 silent blocks (51200
// frames, about 1.07 s at 48 kHz) are scanned for the peak on both channels.
TEST_P (ClapTail, IsClearedByResetAndANewActivationOnly)
{
    TestHost host;
    ClapInstance instance (host);
    ASSERT_TRUE (instance.activateAndStart (48000.0, 512));

    // The fixed seed gives every case the same noise.
    std::mt19937 generator (5);
    std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
    for (int block = 0; block < 20; ++block)
    {
        std::vector<float> left (512), right (512);
        for (std::size_t i = 0; i < left.size(); ++i)
        {
            left[i] = noise (generator);
            right[i] = noise (generator);
        }
        ASSERT_EQ (instance.process ({ left.data(), right.data() }, 512), CLAP_PROCESS_CONTINUE);
    }

    GetParam().act (instance.plugin);

    float peak = 0.0f;
    for (int block = 0; block < 100; ++block)
    {
        std::vector<float> left (512, 0.0f), right (512, 0.0f);
        ASSERT_EQ (instance.process ({ left.data(), right.data() }, 512), CLAP_PROCESS_CONTINUE);
        for (std::size_t i = 0; i < left.size(); ++i)
            peak = std::max ({ peak, std::fabs (left[i]), std::fabs (right[i]) });
    }

    // A clearing action must give exact silence; one that keeps the tail must still reach above
    // 1e-3.
    if (GetParam().clearsTheTail)
        EXPECT_EQ (peak, 0.0f);
    else
        EXPECT_GT (peak, 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (BetweenRenders, ClapTail, testing::ValuesIn (betweenRendersCases),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (ClapLifecycle, ReportsNoLatencyAndAnEndlessTail)
{
    TestHost host;
    ClapInstance instance (host);

    const auto& latency = instance.extension<clap_plugin_latency_t> (CLAP_EXT_LATENCY);
    const auto& tail = instance.extension<clap_plugin_tail_t> (CLAP_EXT_TAIL);
    EXPECT_EQ (latency.get (instance.plugin), 0u);
    // A tail of at least INT32_MAX frames is what this test takes as endless.
    EXPECT_GE (tail.get (instance.plugin), static_cast<std::uint32_t> (INT32_MAX));
}

TEST (ClapLifecycle, OffersItsExtensionsAndNoOthers)
{
    TestHost host;
    ClapInstance instance (host);
    const auto* plugin = instance.plugin;

    // The eight extensions the plug-in must offer.
    for (const auto* id : { CLAP_EXT_AUDIO_PORTS, CLAP_EXT_AUDIO_PORTS_CONFIG, CLAP_EXT_PARAMS, CLAP_EXT_STATE,
                            CLAP_EXT_LATENCY, CLAP_EXT_TAIL, CLAP_EXT_GUI, CLAP_EXT_TIMER_SUPPORT })
        EXPECT_NE (plugin->get_extension (plugin, id), nullptr) << id;

    // Unknown ids, the empty string and a null id all give null.
    for (const auto* id : { "clap.note-ports", "clap.posix-fd-support", "", static_cast<const char*> (nullptr) })
        EXPECT_EQ (plugin->get_extension (plugin, id), nullptr) << (id != nullptr ? id : "null");
}

struct WrongStateCase
{
    const char* name;
    // Brings the instance to the state just before the wrong call.
    std::function<void (ClapInstance&)> prepare;
    // Makes the wrong call and returns true only if it was refused with no side effect.
    std::function<bool (ClapInstance&)> refused;
};

void PrintTo (const WrongStateCase& wrongState, std::ostream* out) { *out << wrongState.name; }

// A refused process returns CLAP_PROCESS_ERROR and leaves both 64-frame buffers exactly as they
// were.
bool processRefused (ClapInstance& instance)
{
    auto left = impulse (64), right = impulse (64);
    const auto status = instance.process ({ left.data(), right.data() }, 64);
    return status == CLAP_PROCESS_ERROR && left == impulse (64) && right == impulse (64);
}

const auto nothing = [] (ClapInstance&) {};
const auto initialise = [] (ClapInstance& i) { ASSERT_TRUE (i.plugin->init (i.plugin)); };
const auto activate = [] (ClapInstance& i)
{
    ASSERT_TRUE (i.plugin->init (i.plugin));
    ASSERT_TRUE (i.plugin->activate (i.plugin, 48000.0, 1, 512));
};
// Calls init itself and then activateAndStart.
const auto startProcessing = [] (ClapInstance& i)
{
    ASSERT_TRUE (i.plugin->init (i.plugin));
    ASSERT_TRUE (i.activateAndStart (48000.0, 512));
};

const WrongStateCase wrongStateCases[] = {
    { "InitTwice", initialise, [] (ClapInstance& i) { return !i.plugin->init (i.plugin); } },
    { "ActivateBeforeInit", nothing, [] (ClapInstance& i) { return !i.plugin->activate (i.plugin, 48000.0, 1, 512); } },
    { "ActivateTwice", activate, [] (ClapInstance& i) { return !i.plugin->activate (i.plugin, 48000.0, 1, 512); } },
    { "ActivateAtRateZero", initialise, [] (ClapInstance& i) { return !i.plugin->activate (i.plugin, 0.0, 1, 512); } },
    { "ActivateAtRateNaN", initialise,
      [] (ClapInstance& i) { return !i.plugin->activate (i.plugin, std::nan (""), 1, 512); } },
    { "ActivateForNoFrames", initialise,
      [] (ClapInstance& i) { return !i.plugin->activate (i.plugin, 48000.0, 1, 0); } },
    { "StartBeforeActivate", initialise, [] (ClapInstance& i) { return !i.plugin->start_processing (i.plugin); } },
    { "StartTwice", startProcessing, [] (ClapInstance& i) { return !i.plugin->start_processing (i.plugin); } },
    { "ProcessBeforeInit", nothing, processRefused },
    { "ProcessBeforeActivate", initialise, processRefused },
    { "ProcessBeforeStart", activate, processRefused },
    { "ProcessAfterStop",
      [] (ClapInstance& i)
      {
          startProcessing (i);
          i.plugin->stop_processing (i.plugin);
      },
      processRefused },
    { "ProcessAfterDeactivateWithoutStop",
      [] (ClapInstance& i)
      {
          startProcessing (i);
          i.plugin->deactivate (i.plugin);
      },
      processRefused },
    { "ProcessWithoutBlock", startProcessing,
      [] (ClapInstance& i) { return i.plugin->process (i.plugin, nullptr) == CLAP_PROCESS_ERROR; } },
    { "ProcessWithMonoBuffersInStereo", startProcessing,
      [] (ClapInstance& i)
      {
          auto mono = impulse (64);
          // One buffer where the stereo port expects two must be refused without touching the
          // buffer.
          return i.process ({ mono.data() }, 64) == CLAP_PROCESS_ERROR && mono == impulse (64);
      } },
    { "ProcessWithNullChannel", startProcessing,
      [] (ClapInstance& i)
      {
          auto left = impulse (64);
          return i.process ({ left.data(), nullptr }, 64) == CLAP_PROCESS_ERROR && left == impulse (64);
      } },
    { "CallsWithoutPlugin", startProcessing,
      [] (ClapInstance& i)
      {
          // Every plug-in entry called with a null plugin: the void ones must not crash, the
          // others must fail.
          const auto* p = i.plugin;
          p->deactivate (nullptr);
          p->stop_processing (nullptr);
          p->reset (nullptr);
          p->on_main_thread (nullptr);
          return !p->init (nullptr) && !p->activate (nullptr, 48000.0, 1, 512) && !p->start_processing (nullptr)
                 && p->process (nullptr, nullptr) == CLAP_PROCESS_ERROR
                 && p->get_extension (nullptr, CLAP_EXT_PARAMS) == nullptr;
      } },
    { "ExtensionsBeforeInit", nothing,
      [] (ClapInstance& i)
      {
          // Before init there are no parameters, no ports, and no GUI can be created.
          const auto& params = i.params();
          const auto& ports = i.extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);
          const auto& gui = i.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
          clap_param_info_t info {};
          double value = 0.0;
          return params.count (i.plugin) == 0 && !params.get_info (i.plugin, 0, &info)
                 && !params.get_value (i.plugin, 0, &value) && ports.count (i.plugin, true) == 0
                 && !gui.create (i.plugin, CLAP_WINDOW_API_X11, false);
      } },
    { "ExtensionsWithNullResults", initialise,
      [] (ClapInstance& i)
      {
          const auto& params = i.params();
          const auto& ports = i.extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);
          const auto& configs = i.extension<clap_plugin_audio_ports_config_t> (CLAP_EXT_AUDIO_PORTS_CONFIG);
          const auto& gui = i.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
          // A flush with null event lists must not crash; each call after it must refuse a null
          // result pointer.
          params.flush (i.plugin, nullptr, nullptr);
          double value = 0.0;
          return !params.get_info (i.plugin, 0, nullptr) && !params.get_value (i.plugin, 1, nullptr)
                 && !params.text_to_value (i.plugin, 1, nullptr, &value) && !ports.get (i.plugin, 0, true, nullptr)
                 && !configs.get (i.plugin, 0, nullptr) && !i.state().save (i.plugin, nullptr)
                 && !i.state().load (i.plugin, nullptr) && !gui.get_preferred_api (i.plugin, nullptr, nullptr)
                 && !gui.get_size (i.plugin, nullptr, nullptr) && !gui.set_parent (i.plugin, nullptr);
      } },
};

class ClapWrongState : public testing::TestWithParam<WrongStateCase>
{
};

TEST_P (ClapWrongState, IsRefusedAndTheInstanceStillWorks)
{
    TestHost host;
    ClapInstance instance (host, false);
    // The instance was built with false, so each case starts from whatever state its prepare
    // leaves.
    GetParam().prepare (instance);
    EXPECT_TRUE (GetParam().refused (instance));

    // Whatever came before, the instance can still be brought up and used.
    const auto* plugin = instance.plugin;
    // init, stop and deactivate are called whatever the state and their results ignored, bringing
    // every case to initialised and inactive before the restart.
    plugin->init (plugin);
    plugin->stop_processing (plugin);
    plugin->deactivate (plugin);
    ASSERT_TRUE (instance.activateAndStart (48000.0, 512));
    auto left = impulse (512), right = impulse (512);
    EXPECT_EQ (instance.process ({ left.data(), right.data() }, 512), CLAP_PROCESS_CONTINUE);
}

INSTANTIATE_TEST_SUITE_P (Calls, ClapWrongState, testing::ValuesIn (wrongStateCases),
                          [] (const auto& info) { return std::string (info.param.name); });

struct DestroyCase
{
    // Labels the case in test names and failure messages.
    const char* name;
    // Brings the instance to the stage at which it is destroyed.
    std::function<void (ClapInstance&)> prepare;
};

void PrintTo (const DestroyCase& destroyCase, std::ostream* out) { *out << destroyCase.name; }

const DestroyCase destroyCases[] = {
    { "Uninitialised", nothing },
    { "Initialised", initialise },
    { "Active", activate },
    { "Processing", startProcessing },
    { "WithItsWindowOpen",
      [] (ClapInstance& i)
      {
          startProcessing (i);
          const auto& gui = i.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
          // Destroys the instance with its window still created.
          ASSERT_TRUE (gui.create (i.plugin, CLAP_WINDOW_API_X11, false));
      } },
};

class ClapDestroy : public testing::TestWithParam<DestroyCase>
{
};

TEST_P (ClapDestroy, WorksInEveryStage)
{
    // The host outlives the instance so its timer list can be checked after destruction.
    TestHost host;
    {
        ClapInstance instance (host, false);
        GetParam().prepare (instance);
    }
    // Any timer the instance registered must be unregistered on destruction.
    EXPECT_TRUE (host.timers.empty()) << "a timer outlived the instance";
    ClapInstance another (host);
    // A new instance on the same host still works and lists its 8 parameters.
    EXPECT_EQ (another.params().count (another.plugin), 8u);
}

INSTANTIATE_TEST_SUITE_P (Stages, ClapDestroy, testing::ValuesIn (destroyCases),
                          [] (const auto& info) { return std::string (info.param.name); });

TEST (ClapAudioPorts, OneStereoPortEachWayOrMonoWhenChosen)
{
    TestHost host;
    ClapInstance instance (host);
    const auto* plugin = instance.plugin;
    const auto& ports = instance.extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);
    const auto& configs = instance.extension<clap_plugin_audio_ports_config_t> (CLAP_EXT_AUDIO_PORTS_CONFIG);

    // Checks one main port each way with id 0, the given channel count and port type, and
    // in_place_pair 0; index 1 is past the end.
    const auto expectPorts = [&] (std::uint32_t channels, const char* portType)
    {
        for (const bool isInput : { true, false })
        {
            ASSERT_EQ (ports.count (plugin, isInput), 1u);
            clap_audio_port_info_t info {};
            ASSERT_TRUE (ports.get (plugin, 0, isInput, &info));
            EXPECT_FALSE (ports.get (plugin, 1, isInput, &info));
            EXPECT_EQ (info.id, 0u);
            EXPECT_STREQ (info.name, isInput ? "Input" : "Output");
            EXPECT_EQ (info.flags, CLAP_AUDIO_PORT_IS_MAIN);
            EXPECT_EQ (info.channel_count, channels);
            EXPECT_STREQ (info.port_type, portType);
            EXPECT_EQ (info.in_place_pair, 0u);
        }
    };

    expectPorts (2, CLAP_PORT_STEREO);

    // Two configurations, stereo first and mono at index 1.
    ASSERT_EQ (configs.count (plugin), 2u);
    clap_audio_ports_config_t mono {};
    ASSERT_TRUE (configs.get (plugin, 1, &mono));
    EXPECT_STREQ (mono.name, "Mono");
    EXPECT_EQ (mono.main_input_channel_count, 1u);
    EXPECT_EQ (mono.main_output_channel_count, 1u);
    EXPECT_FALSE (configs.get (plugin, 2, &mono));
    // An id that belongs to no configuration is refused.
    EXPECT_FALSE (configs.select (plugin, 7));

    // Selects by the configuration's id, not its index, while the instance is inactive.
    ASSERT_TRUE (configs.select (plugin, mono.id));
    expectPorts (1, CLAP_PORT_MONO);

    ASSERT_TRUE (instance.activateAndStart (48000.0, 512));
    // The layout cannot change while the instance is active.
    EXPECT_FALSE (configs.select (plugin, 0)) << "the layout changed while active";
    auto samples = impulse (512);
    // One buffer suffices once mono is selected.
    EXPECT_EQ (instance.process ({ samples.data() }, 512), CLAP_PROCESS_CONTINUE);
    EXPECT_TRUE (allFinite (samples));
    EXPECT_NE (samples, impulse (512));

    plugin->stop_processing (plugin);
    plugin->deactivate (plugin);
    // After stopping and deactivating, stereo can be selected again.
    ASSERT_TRUE (configs.select (plugin, 0));
    expectPorts (2, CLAP_PORT_STEREO);
}
} // namespace
