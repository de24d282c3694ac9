/*
 * Tests the queue that ClapParameters uses to carry changes made on the JUCE side to a CLAP host.
 * FakeHost counts flush requests and records what sendQueuedChanges pushes into its output list,
 * and it refuses pushes beyond a settable capacity. The fixture drags the "size" parameter the way
 * an editor would. The tests cover gesture order, events left over when the host's list is full,
 * the HostChange scope that keeps host-made changes from being echoed back, and overflow of the
 * queue.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "processor/PluginProcessor.h"
#include "targets/clap/ClapParameters.h"

namespace
{
// One event as the host received it; value stays 0 for gesture events.
struct Sent
{
    std::uint16_t type;
    clap_id id;
    double value;

    bool operator== (const Sent& other) const { return type == other.type && id == other.id && value == other.value; }
};

void PrintTo (const Sent& sent, std::ostream* out) { *out << sent.type << " " << sent.id << " " << sent.value; }

/** The host side: counts flush requests and takes up to `capacity` events per call. */
struct FakeHost
{
    int flushRequests = 0;
    std::size_t capacity = 100;
    std::vector<Sent> received;

    // The three lambdas fill clap_host_params_t in the order rescan, clear and request_flush, and
    // only the flush request is recorded.
    clap_host_params_t params { [] (const clap_host_t*, std::uint32_t) {},
                                [] (const clap_host_t*, clap_id, std::uint32_t) {},
                                [] (const clap_host_t* h) { ++static_cast<FakeHost*> (h->host_data)->flushRequests; } };
    static const void* extension (const clap_host_t* h, const char* id)
    {
        return std::strcmp (id, CLAP_EXT_PARAMS) == 0 ? &static_cast<FakeHost*> (h->host_data)->params : nullptr;
    }

    // host_data and the output list's ctx hold this object's address, so a FakeHost must stay
    // where it was built and must not be copied or moved.
    clap_host_t host { CLAP_VERSION, this, "", "", "", "", extension, nullptr, nullptr, nullptr };
    clap_output_events_t out { this, [] (const clap_output_events_t* list, const clap_event_header_t* header)
                               {
                                   auto& self = *static_cast<FakeHost*> (list->ctx);
                                   // Returning false tells the plug-in that the event was not
                                   // taken, which is how a full host list is simulated.
                                   if (self.received.size() >= self.capacity)
                                       return false;
                                   // param_id follows the header in both gesture and value events,
                                   // so reading it through the gesture layout works for all three
                                   // kinds.
                                   const auto* gesture = reinterpret_cast<const clap_event_param_gesture_t*> (header);
                                   const auto value =
                                       header->type == CLAP_EVENT_PARAM_VALUE
                                           ? reinterpret_cast<const clap_event_param_value_t*> (header)->value
                                           : 0.0;
                                   self.received.push_back ({ header->type, gesture->param_id, value });
                                   return true;
                               } };
};

class ClapParametersQueue : public testing::Test
{
protected:
    PluginProcessor processor;
    FakeHost fakeHost;
    ClapParameters parameters { processor, &fakeHost.host };
    // Index 2 is "size", the same parameter that sizeId names.
    juce::AudioProcessorParameter& size = *processor.getParameters()[2];
    const clap_id sizeId = ClapParameters::hostIdFor ("size");

    void dragSizeTo (float value)
    {
        size.beginChangeGesture();
        size.setValueNotifyingHost (value);
        size.endChangeGesture();
    }
};

TEST_F (ClapParametersQueue, SendsAnEditorGestureToTheHostInOrder)
{
    dragSizeTo (0.25f);
    // Begin, value and end each request a flush, which gives three.
    EXPECT_EQ (fakeHost.flushRequests, 3);

    parameters.sendQueuedChanges (fakeHost.out);
    const std::vector<Sent> expected { { CLAP_EVENT_PARAM_GESTURE_BEGIN, sizeId, 0.0 },
                                       { CLAP_EVENT_PARAM_VALUE, sizeId, 0.25 },
                                       { CLAP_EVENT_PARAM_GESTURE_END, sizeId, 0.0 } };
    EXPECT_EQ (fakeHost.received, expected);

    fakeHost.received.clear();
    parameters.sendQueuedChanges (fakeHost.out);
    EXPECT_TRUE (fakeHost.received.empty()) << "sent twice";
}

TEST_F (ClapParametersQueue, KeepsWhatTheHostCouldNotTakeForNextTime)
{
    dragSizeTo (0.25f);
    // With room for one event, only the gesture begin goes out. The value and end stay queued and
    // follow in order on the next call.
    fakeHost.capacity = 1;
    parameters.sendQueuedChanges (fakeHost.out);
    ASSERT_EQ (fakeHost.received.size(), 1u);

    fakeHost.capacity = 100;
    parameters.sendQueuedChanges (fakeHost.out);
    ASSERT_EQ (fakeHost.received.size(), 3u);
    EXPECT_EQ (fakeHost.received[1].type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_EQ (fakeHost.received[2].type, CLAP_EVENT_PARAM_GESTURE_END);
}

TEST_F (ClapParametersQueue, SendsNoHostChangeBackButStillSendsTheEditorsMeanwhile)
{
    {
        // While hostChange is alive, changes applied from host events are not queued back to the
        // host. The editor thread's change in the same span is still queued.
        const ClapParameters::HostChange hostChange (parameters);
        clap_event_param_value_t event {};
        event.header = { sizeof (event), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
        event.param_id = ClapParameters::hostIdFor ("mix");
        event.value = 0.5;
        parameters.applyHostEvent (event.header);
        EXPECT_EQ (processor.getParameters()[5]->getValue(), 0.5f);

        // Another thread, as the editor would be while the host's events are applied.
        std::thread editor ([this] { size.setValueNotifyingHost (0.75f); });
        editor.join();
    }

    parameters.sendQueuedChanges (fakeHost.out);
    const std::vector<Sent> expected { { CLAP_EVENT_PARAM_VALUE, sizeId, 0.75 } };
    EXPECT_EQ (fakeHost.received, expected);
}

TEST_F (ClapParametersQueue, DropsChangesBeyondItsCapacityWithoutHarm)
{
    // 3000 changes overflow the queue. The host then receives more than 1000 but fewer than 3000
    // of them, and nothing else goes wrong.
    for (int i = 0; i < 3000; ++i)
        size.setValueNotifyingHost (static_cast<float> (i % 1000) / 1000.0f);

    fakeHost.capacity = 5000;
    parameters.sendQueuedChanges (fakeHost.out);
    EXPECT_GT (fakeHost.received.size(), 1000u);
    EXPECT_LT (fakeHost.received.size(), 3000u);
    EXPECT_EQ (fakeHost.received.front().value, 0.0);
}
} // namespace
