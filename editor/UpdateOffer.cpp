/*
 * Shows the asynchronous OK/Cancel box that offers the plug-in update, and opens the download
 * address with the desktop when OK is chosen.
 */
#include "UpdateOffer.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include "../platform/DesktopOpener.h"

namespace
{
const char* const offerTitle = "Plug-in update available";
const char* const offerMessage = "Do you want to download the latest version of the plug-in?";
} // namespace

void offerDownload (const std::string& downloadAddress)
{
    // The answer may come after the editor that asked is gone, so it holds the address itself.
    juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::QuestionIcon, offerTitle, offerMessage, "OK",
                                        "Cancel", nullptr,
                                        juce::ModalCallbackFunction::create (
                                            [downloadAddress] (int result)
                                            {
                                                // showOkCancelBox reports 1 for OK and 0 for Cancel
                                                // or a dismissed box, so only OK opens the address.
                                                if (result == 1)
                                                    platform::openWithDesktop (downloadAddress);
                                            }));
}
