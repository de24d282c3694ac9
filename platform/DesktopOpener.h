#pragma once

#include <string>

namespace platform
{
/** Asks the desktop to open a folder in its file manager, or a web address in its browser.
    The target reaches the opener program as one argument with no shell in between, so no
    character in a folder name or an address can run a command. Returns at once without
    waiting for the opener, and leaves no thread and no child process of the caller behind:
    the opener may outlive the plug-in that started it. False when the target is empty or starts with "-" (the opener
    would take it for an option), or when the opener cannot be started. */
bool openWithDesktop (const std::string& target);

/** The opener program that openWithDesktop starts (by default "xdg-open", found on PATH).
    Tests point it at a stand-in. Call it on the message thread only. */
void setDesktopOpenerProgram (const std::string& program);
} // namespace platform
