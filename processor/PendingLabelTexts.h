#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <functional>

/** Which value labels wait for a new text. A parameter change marks its labels from whatever
    thread it happens on, the audio thread included: one atomic operation, no text, no lock,
    no message. The message thread takes the marks at its next look, a few milliseconds later,
    and has the texts made and set there. */
class PendingLabelTexts : private juce::Timer
{
public:
    /** One bit per label; the owner gives them their meaning. */
    using Labels = std::uint32_t;
    using SetTexts = std::function<void (Labels)>;

    static constexpr int lookIntervalMs = 20;

    /** setTexts runs on the message thread with the labels marked since its last run. */
    explicit PendingLabelTexts (SetTexts setTexts);
    ~PendingLabelTexts() override;

    PendingLabelTexts (const PendingLabelTexts&) = delete;
    PendingLabelTexts& operator= (const PendingLabelTexts&) = delete;

    /** Starts looking; before this, marks only gather. */
    void start();

    /** Any thread. Whatever the marking thread stored before the call is seen by setTexts. */
    void mark (Labels labels) noexcept { pending.fetch_or (labels, std::memory_order_release); }

private:
    void timerCallback() override;

    SetTexts setTexts;
    std::atomic<Labels> pending { 0 };
    static_assert (std::atomic<Labels>::is_always_lock_free);
};
