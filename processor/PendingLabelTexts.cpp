#include "PendingLabelTexts.h"

PendingLabelTexts::PendingLabelTexts (SetTexts setTextsOnMessageThread)
    : setTexts (std::move (setTextsOnMessageThread))
{
}

PendingLabelTexts::~PendingLabelTexts() { stopTimer(); }

void PendingLabelTexts::start() { startTimer (lookIntervalMs); }

// Taken before the texts are made: a change that lands while they are being made marks its
// labels again, and the next look sets them from the newer values.
void PendingLabelTexts::timerCallback()
{
    if (pending.load (std::memory_order_relaxed) == 0)
        return;

    if (const auto labels = pending.exchange (0, std::memory_order_acquire); labels != 0)
        setTexts (labels);
}
