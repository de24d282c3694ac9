#pragma once

#include <chrono>
#include <juce_core/juce_core.h>
#include <thread>

#include "platform/DesktopOpener.h"

/** A stand-in opener that records how many arguments it got and the first one. */
struct RecordingOpener
{
    explicit RecordingOpener (const juce::File& folder)
        : script (folder.getChildFile ("opener.sh")),
          record (folder.getChildFile ("opened.txt"))
    {
        script.replaceWithText ("#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > \"" + record.getFullPathName()
                                    + ".part\"\nmv \"" + record.getFullPathName() + ".part\" \""
                                    + record.getFullPathName() + "\"\n",
                                false, false, "\n");
        script.setExecutePermission (true);
        platform::setDesktopOpenerProgram (script.getFullPathName().toStdString());
    }

    ~RecordingOpener() { platform::setDesktopOpenerProgram ("xdg-open"); }

    /** The record, once the opener has written it; the limit only ends a failing wait, so it
        is generous: a loaded machine can take seconds to start a shell. */
    juce::String waitForRecord() const
    {
        for (int i = 0; i < 3000 && !record.existsAsFile(); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        return record.loadFileAsString();
    }

    /** True when nothing has been opened after a short wait. */
    bool nothingOpened() const
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (200));
        return !record.exists();
    }

    juce::File script, record;
};
