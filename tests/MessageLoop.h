#pragma once

#include <functional>
#include <juce_events/juce_events.h>

/** Runs the message loop until the condition holds, or the time is up; answers the condition.
    The time only bounds a failing wait, so it is generous: a loaded machine can take seconds
    to deliver window events. */
inline bool dispatchUntil (const std::function<bool()>& condition, int timeoutMs = 5000)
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

inline void dispatchFor (int milliseconds) { juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds); }
