#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <juce_events/juce_events.h>

/** Runs the message loop until the condition holds, or the time is up; answers the condition.
    The time only bounds a failing wait, so it is generous: beside a full compile a wait that
    takes milliseconds on a quiet machine took over a second, and the first editor of a
    process several seconds to open. */
inline bool dispatchUntil (const std::function<bool()>& condition, int timeoutMs = 30000)
{
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (timeoutMs);

    while (!condition())
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;

        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    return true;
}

/** Runs the message loop until every message posted before this call has been handled: the
    queue keeps its order, so a message posted now comes after them. */
inline bool dispatchPosted (int timeoutMs = 30000)
{
    // Shared, so that a message still queued when a failing wait gives up finds it alive.
    const auto handled = std::make_shared<std::atomic<bool>> (false);
    juce::MessageManager::callAsync ([handled] { *handled = true; });
    return dispatchUntil ([&] { return handled->load(); }, timeoutMs);
}

inline void dispatchFor (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }
