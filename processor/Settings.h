#pragma once

#include <string>

/** The product's name; it also names the product's folder under the settings and preset roots. */
inline constexpr const char* productName = "Ambrivox";

/** Fixed product constants, shared by every part of one instance. */
class Settings
{
public:
    /** First folder level under the local application-data folder; empty means none. */
    const std::string settingsFolderPrefix {};
    const std::string version { "1.2.0" };
    /** Identifies this product to the update server. */
    const int productType = 54;
};
