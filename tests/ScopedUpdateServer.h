#pragma once

#include <string>

#include "editor/MakerAddresses.h"

/** Points the update check at another server while it lives; the previous one comes back after. */
class ScopedUpdateServer
{
public:
    explicit ScopedUpdateServer (const std::string& address)
        : previous (updateServerAddress())
    {
        setUpdateServerAddress (address);
    }

    ~ScopedUpdateServer() { setUpdateServerAddress (previous); }

private:
    std::string previous;
};
