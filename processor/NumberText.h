#pragma once

#include <optional>
#include <string>

// Number <-> text conversions for files and labels. They always use the classic "C"
// formatting, whatever locale the host application has installed.

/** Six significant digits, the shorter of fixed and exponent notation ("0.25", "1.23457e+06"). */
std::string floatToStdString (float value);

/** As juce::String (value, decimals) writes it: fixed notation with that many decimals, or,
    with none, the six significant digits of floatToStdString. */
std::string decimalText (double value, int decimals);

/** As the framework writes a double into an XML attribute: 16 significant digits with the
    zeros that end them dropped ("0.75", "0.3300000131130219"), whole numbers with one decimal
    ("364.0"), and a short exponent from a million up and from 0.00001 down ("1.0e7",
    "7.5e-6", and "0.0" for zero). State blocks and preset files hold these texts. */
std::string serialisedDoubleText (double value);

std::string intToStdString (int value);

/** The decimal integer the text begins with (after white space); 0 when it begins with none.
    Numbers beyond the int range give the nearest int. */
int stdStringToInt (std::string text);

/** The finite float the text begins with (after white space), or nothing when it begins with
    no number or with one beyond the float range. */
std::optional<float> leadingFloat (const std::string& text);

/** Truncation toward zero that is defined for every float: out-of-range values give the
    nearest int and NaN gives 0. */
int truncateToInt (float value);
