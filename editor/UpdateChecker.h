#pragma once

#include <memory>
#include <sstream>

#include "UpdateRequest.h"

class GlobalData;
class Settings;

/** The daily update check of one editor: at most once per local calendar day, across every
    instance of every deliverable, it asks the update server whether a newer version exists.

    The day of the last check lives in "UpdateSettings.ini" in the maker's folder under the
    local application-data folder, as day-of-year, ":::", years since 1900 ("344:::125"). */
class UpdateChecker
{
public:
    UpdateChecker (GlobalData* globalDataToUse, Settings* settingsToUse);

    /** The gate, then, when a check is due, one request on a thread of its own, and perhaps
        the download offer when its reply arrives. Returns at once: the request runs for as
        long as this object lives, and no longer. */
    void run();

    /** 1 when a check is due (after storing today's date), 0 when one was made today. */
    int isCheckDue();

    /** The gate for a given local day: the day of the year counted from 0 and the year
        counted from 1900. */
    int isCheckDueOn (int dayOfYear, int yearSince1900);

    /** Reads the stored day; 1 when read (or when there is no local application-data folder),
        0 when the file's place is a folder, negative when a folder or the file is missing,
        empty, malformed or cannot be read (a named pipe, a device or a socket is not read). */
    int readState();

    /** Replaces the state file with the stream's whole text; 1 unless a folder cannot be made.
        Anything but a file in the file's place is left as it is. */
    int writeState (std::stringstream& text);

private:
    GlobalData* globalData;
    Settings* settings;
    int todayDayOfYear = 0;
    int storedDayOfYear = 0;
    int todayYear = 0;
    int storedYear = 0;
    std::unique_ptr<UpdateRequest> request;
};
