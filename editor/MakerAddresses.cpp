/*
 * The build settings supply all three addresses; only the update server's is held in a static,
 * which setUpdateServerAddress overwrites and updateServerAddress returns as a copy.
 */
#include "MakerAddresses.h"

namespace
{
std::string& currentUpdateServer()
{
    static std::string address = AMBRIVOX_UPDATE_SERVER_URL;
    return address;
}
} // namespace

std::string updateServerAddress() { return currentUpdateServer(); }

std::string downloadSiteAddress() { return AMBRIVOX_DOWNLOAD_SITE_URL; }

std::string websiteAddress() { return AMBRIVOX_WEBSITE_URL; }

void setUpdateServerAddress (const std::string& address) { currentUpdateServer() = address; }
