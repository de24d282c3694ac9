/*
 * Exposes the processor's parameters to a CLAP host through two parallel arrays, parameter
 * pointers and host ids, built once at construction, and carries changes both ways. Host events go
 * straight into the parameters through applyHostEvent, while the listener callbacks put editor
 * changes and gestures into a fixed-size FIFO and ask the host to flush; sendQueuedChanges later
 * turns them into CLAP events. A HostChange marks the current thread so that the listener calls
 * set off by the host's own changes are not queued back to it. Text conversions accept only plain
 * numbers or a stepped parameter's own texts.
 */
#include "ClapParameters.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>

namespace
{
// The parameter that a CLAP host may show as its own bypass switch.
constexpr const char* bypassParameterId = "bypass";

// CLAP hosts hand stepped parameters whole numbers and convert any other value with a cast.
bool isStepped (const juce::AudioProcessorParameter& parameter) { return parameter.isBoolean(); }

// What a parameter takes of a host's value: limited to 0 to 1, and whole when stepped (0.7 is 0).
double takenValue (const juce::AudioProcessorParameter& parameter, double value)
{
    // The value is limited before it is truncated, so a stepped parameter given 1.4 takes 1 and
    // one given -0.2 takes 0.
    const auto limited = juce::jlimit (0.0, 1.0, value);
    return isStepped (parameter) ? std::trunc (limited) : limited;
}

std::string_view withoutSurroundingBlanks (std::string_view text)
{
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of (blanks);
    if (first == std::string_view::npos)
        return {};
    // For "  12 \t" the first non-blank is at 2 and the last at 3, giving "12"; an empty or
    // all-blank text gives an empty view.
    return text.substr (first, text.find_last_not_of (blanks) - first + 1);
}

// A finite decimal number and nothing else, read the same whatever locale the host runs in.
std::optional<double> decimalNumber (std::string_view text)
{
    // from_chars accepts no leading plus, so one is stripped here; "+-1" is refused so that
    // stripping cannot turn it into a negative number.
    if (!text.empty() && text.front() == '+')
    {
        text.remove_prefix (1);
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }

    double number = 0.0;
    const auto* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars (text.data(), end, number);
    // The whole text must be read and the result finite: "12dB", "inf", "1e999" (out of range) and
    // an empty text all give nothing.
    if (error != std::errc() || stop != end || !std::isfinite (number))
        return std::nullopt;
    return number;
}
} // namespace

ClapParameters::ClapParameters (juce::AudioProcessor& processorToExpose, const clap_host_t* hostToTell)
    : processor (processorToExpose),
      host (hostToTell)
{
    // hostParams stays null when the host offers no params extension; queue then still records
    // changes but asks for no flush.
    if (host != nullptr && host->get_extension != nullptr)
        hostParams = static_cast<const clap_host_params_t*> (host->get_extension (host, CLAP_EXT_PARAMS));

    for (auto* parameter : processor.getParameters())
    {
        const auto* withId = dynamic_cast<const juce::AudioProcessorParameterWithID*> (parameter);
        parameters.add (parameter);
        // A parameter without an ID is keyed by its index as text, so index 3 gets the hash of
        // "3".
        ids.add (
            hostIdFor (withId != nullptr ? withId->getParameterID() : juce::String (parameter->getParameterIndex())));

        // Only a parameter whose ID is exactly "bypass" gets the bypass flag; without one
        // bypassIndex stays -1 and no parameter is flagged.
        if (withId != nullptr && withId->getParameterID() == bypassParameterId)
            bypassIndex = parameters.size() - 1;
    }

    // Registered only after both arrays are complete, since the callbacks check indices against
    // them.
    processor.addListener (this);
}

ClapParameters::~ClapParameters() { processor.removeListener (this); }

clap_id ClapParameters::hostIdFor (const juce::String& parameterId)
{
    // hashCode gives a signed int and the cast keeps its bits: "ab" is 31 × 97 + 98 = 3105, and a
    // negative hash becomes a large unsigned id.
    return static_cast<clap_id> (parameterId.hashCode());
}

std::uint32_t ClapParameters::count() const { return static_cast<std::uint32_t> (parameters.size()); }

juce::AudioProcessorParameter* ClapParameters::find (clap_id id) const
{
    // Linear search over ids; an unknown id gives null, which each caller turns into failure or no
    // action.
    const int index = ids.indexOf (id);
    return index >= 0 ? parameters[index] : nullptr;
}

bool ClapParameters::getInfo (std::uint32_t index, clap_param_info_t& info) const
{
    if (index >= count())
        return false;

    const auto* parameter = parameters[static_cast<int> (index)];
    std::memset (&info, 0, sizeof (info));
    info.id = ids[static_cast<int> (index)];
    // Every parameter is automatable; boolean parameters are also stepped, and the one at
    // bypassIndex is marked as the bypass.
    info.flags = CLAP_PARAM_IS_AUTOMATABLE | (isStepped (*parameter) ? CLAP_PARAM_IS_STEPPED : 0u)
                 | (static_cast<int> (index) == bypassIndex ? CLAP_PARAM_IS_BYPASS : 0u);
    // The name is shortened so that it and its terminator fit in the CLAP_NAME_SIZE bytes
    // copyToUTF8 may write.
    parameter->getName (static_cast<int> (CLAP_NAME_SIZE) - 1).copyToUTF8 (info.name, CLAP_NAME_SIZE);
    // The host always sees the normalised range 0 to 1; the texts carry the real units.
    info.min_value = 0.0;
    info.max_value = 1.0;
    info.default_value = parameter->getDefaultValue();
    return true;
}

bool ClapParameters::getValue (clap_id id, double& value) const
{
    const auto* parameter = find (id);
    if (parameter == nullptr)
        return false;

    value = parameter->getValue();
    return true;
}

bool ClapParameters::valueToText (clap_id id, double value, char* buffer, std::uint32_t capacity) const
{
    const auto* parameter = find (id);
    if (parameter == nullptr || buffer == nullptr || capacity == 0 || !std::isfinite (value))
        return false;

    // The value is limited, and truncated for stepped parameters, before asking for text, so 0.9
    // on a boolean shows the text for 0.
    const auto text =
        parameter->getText (static_cast<float> (takenValue (*parameter, value)), static_cast<int> (capacity));
    text.copyToUTF8 (buffer, capacity);
    return true;
}

// Only a number in the parameter's own units, or for a stepped parameter one of the texts it
// shows, is a value: the framework would read any other text, "abc" or nothing at all, as 0,
// and a host's text box would silence the plug-in with it.
bool ClapParameters::textToValue (clap_id id, const char* text, double& value) const
{
    const auto* parameter = find (id);
    if (parameter == nullptr || text == nullptr)
        return false;

    const auto trimmed = withoutSurroundingBlanks (text);
    const auto number = decimalNumber (trimmed);

    if (isStepped (*parameter))
    {
        const auto asText = juce::String::fromUTF8 (trimmed.data(), static_cast<int> (trimmed.size()));
        // A stepped parameter first matches, ignoring case, whatever getText returns for 0 and for
        // 1, so its own texts are accepted though they are not numbers.
        for (const double step : { 0.0, 1.0 })
        {
            if (asText.equalsIgnoreCase (parameter->getText (static_cast<float> (step), 1024)))
            {
                value = step;
                return true;
            }
        }

        // Failing that, a number is read as a normalised value: "1" gives 1 and "0.7" gives 0.
        if (!number)
            return false;

        value = takenValue (*parameter, *number);
        return true;
    }

    // The plain-number check only filters here; the value comes from the parameter reading the
    // whole text in its own units.
    if (!number)
        return false;

    const auto normalised =
        parameter->getValueForText (juce::String::fromUTF8 (trimmed.data(), static_cast<int> (trimmed.size())));
    if (!std::isfinite (normalised))
        return false;

    // The parameter's reading of a number beyond its range can fall outside 0 to 1, so it is
    // limited.
    value = juce::jlimit (0.0, 1.0, static_cast<double> (normalised));
    return true;
}

void ClapParameters::applyHostEvent (const clap_event_header_t& event)
{
    // Gestures and all other event types and spaces are ignored, and a header claiming fewer bytes
    // than a value event is never read as one.
    if (event.space_id != CLAP_CORE_EVENT_SPACE_ID || event.type != CLAP_EVENT_PARAM_VALUE
        || event.size < sizeof (clap_event_param_value_t))
        return;

    const auto& valueEvent = reinterpret_cast<const clap_event_param_value_t&> (event);
    auto* parameter = find (valueEvent.param_id);
    if (parameter == nullptr || !std::isfinite (valueEvent.value))
        return;

    const auto value = static_cast<float> (takenValue (*parameter, valueEvent.value));
    // setValue tells no listeners, so the change is announced explicitly; inside a HostChange the
    // resulting audioProcessorParameterChanged call queues nothing.
    parameter->setValue (value);
    parameter->sendValueChangedMessageToListeners (value);
}

void ClapParameters::sendQueuedChanges (const clap_output_events_t& out)
{
    if (out.try_push == nullptr)
        return;

    int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
    // All ready entries are claimed, in two pieces when the ring wraps, but only those the host
    // accepts are released.
    fifo.prepareToRead (fifo.getNumReady(), start1, size1, start2, size2);

    int sent = 0;
    const auto send = [&] (const QueuedChange& change)
    {
        // change.index was range-checked before it was queued, so it always indexes ids.
        const auto id = ids[change.index];
        clap_event_param_value_t valueEvent {};
        clap_event_param_gesture_t gestureEvent {};
        const clap_event_header_t* header = nullptr;

        if (change.type == CLAP_EVENT_PARAM_VALUE)
        {
            // Header fields: size, time 0 (start of the block), core space, type and no flags.
            valueEvent.header = { sizeof (valueEvent), 0, CLAP_CORE_EVENT_SPACE_ID, change.type, 0 };
            valueEvent.param_id = id;
            // -1 for note, port, channel and key makes the change apply to the whole parameter
            // rather than to one note or channel.
            valueEvent.note_id = -1;
            valueEvent.port_index = -1;
            valueEvent.channel = -1;
            valueEvent.key = -1;
            valueEvent.value = change.value;
            header = &valueEvent.header;
        }
        else
        {
            gestureEvent.header = { sizeof (gestureEvent), 0, CLAP_CORE_EVENT_SPACE_ID, change.type, 0 };
            gestureEvent.param_id = id;
            header = &gestureEvent.header;
        }

        return out.try_push (&out, header);
    };

    // Sending stops at the first event the host refuses; the second piece is tried only if the
    // first went out whole.
    for (int i = 0; i < size1 && send (queued[static_cast<size_t> (start1 + i)]); ++i)
        ++sent;
    if (sent == size1)
        for (int i = 0; i < size2 && send (queued[static_cast<size_t> (start2 + i)]); ++i)
            ++sent;

    // The refused change and everything after it stay queued, in order, for the next call.
    fifo.finishedRead (sent);
}

void ClapParameters::queue (const QueuedChange& change)
{
    {
        // The lock covers only the FIFO write; the flush request runs after it is released.
        const juce::SpinLock::ScopedLockType lock (writerLock);
        int start1 = 0, size1 = 0, start2 = 0, size2 = 0;
        fifo.prepareToWrite (1, start1, size1, start2, size2);
        if (size1 < 1)
            return; // the host has not collected anything for a long while; it can ask for values
        queued[static_cast<size_t> (start1)] = change;
        fifo.finishedWrite (1);
    }

    if (hostParams != nullptr && hostParams->request_flush != nullptr)
        hostParams->request_flush (host);
}

void ClapParameters::audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue)
{
    // Values the host itself set are not echoed back; gestures below are queued on any thread.
    if (index < 0 || index >= parameters.size() || isHostChangeThread())
        return;

    queue ({ CLAP_EVENT_PARAM_VALUE, index, newValue });
}

// Processor-wide change notices are not passed on to the host.
void ClapParameters::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) {}

void ClapParameters::audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index)
{
    if (index >= 0 && index < parameters.size())
        queue ({ CLAP_EVENT_PARAM_GESTURE_BEGIN, index, 0.0 });
}

void ClapParameters::audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index)
{
    if (index >= 0 && index < parameters.size())
        queue ({ CLAP_EVENT_PARAM_GESTURE_END, index, 0.0 });
}

bool ClapParameters::isHostChangeThread() const
{
    const auto self = std::this_thread::get_id();
    // An empty slot holds the default id, which never equals the id of a running thread.
    for (const auto& thread : hostChangeThreads)
        if (thread.load() == self)
            return true;
    return false;
}

ClapParameters::HostChange::HostChange (ClapParameters& owner)
{
    // Takes the first free slot atomically; when both are held, slot stays null, changes on this
    // thread are not marked, and the destructor does nothing.
    for (auto& thread : owner.hostChangeThreads)
    {
        auto empty = std::thread::id {};
        if (thread.compare_exchange_strong (empty, std::this_thread::get_id()))
        {
            slot = &thread;
            return;
        }
    }
}

ClapParameters::HostChange::~HostChange()
{
    // Frees the slot for the next HostChange.
    if (slot != nullptr)
        slot->store (std::thread::id {});
}
