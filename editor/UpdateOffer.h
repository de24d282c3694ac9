#pragma once

#include <string>

/** Asks whether to download the latest version and, on OK, opens the download address in
    the desktop's browser. Returns at once: the box is modal to the product's windows, and its
    answer arrives later on the message thread, also after the editor that asked is gone. */
void offerDownload (const std::string& downloadAddress);
