#pragma once

#include <string>

/** Asks whether to download the latest version and, on OK, opens the download address in
    the desktop's browser. The question is modal where the framework permits modal loops;
    elsewhere the same question is asked asynchronously with the same outcome. */
void offerDownload (const std::string& downloadAddress);

/** The same question without a modal loop: returns at once, the answer arrives later. */
void offerDownloadAsync (const std::string& downloadAddress);
