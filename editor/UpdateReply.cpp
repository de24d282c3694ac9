#include "UpdateReply.h"

#include <algorithm>
#include <juce_core/juce_core.h>

namespace
{
struct Field
{
    std::string text;
    /** What follows the first comma, or the whole text when there is none. */
    std::string rest;
};

// The field's length is the comma's position in the whole text, not its distance from the
// colon: a field can reach past the comma. Servers rely on exactly this reading.
std::optional<Field> takeField (const std::string& text)
{
    const auto colon = text.find (':');
    if (colon == std::string::npos)
        return std::nullopt;

    const auto comma = text.find (',');
    return Field { text.substr (colon, comma), comma == std::string::npos ? text : text.substr (comma + 1) };
}

// Starts behind the first colon and stops two characters before the last double-quote, or
// runs to the end when that leaves no sensible length.
std::string takeDownloadPath (const std::string& rest)
{
    const auto colon = rest.find (':');
    const auto quote = rest.rfind ('"');
    const long long colonPosition = colon == std::string::npos ? -1 : static_cast<long long> (colon);
    const long long quotePosition = quote == std::string::npos ? -1 : static_cast<long long> (quote);

    const auto start = static_cast<std::size_t> (colonPosition + 1);
    const long long length = quotePosition - colonPosition - 2;

    if (length < 0 || start + static_cast<std::size_t> (length) > rest.size())
        return rest.substr (start);

    return rest.substr (start, static_cast<std::size_t> (length));
}

bool isUrlPathCharacter (char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
           || c == '_' || c == '~' || c == '/' || c == '%';
}
} // namespace

std::optional<UpdateReply> splitUpdateReply (const std::string& reply)
{
    const auto first = takeField (reply);
    if (!first)
        return std::nullopt;

    const auto second = takeField (first->rest);
    if (!second)
        return std::nullopt;

    return UpdateReply { first->text, second->text, takeDownloadPath (second->rest) };
}

bool offersUpdate (const UpdateReply& reply) { return reply.secondField.find ("true") != std::string::npos; }

std::optional<std::string> downloadAddressFor (const std::string& downloadSite, const std::string& downloadPath)
{
    const juce::URL site (juce::String::fromUTF8 (downloadSite.c_str()));

    // The site itself is a build setting: it must be a bare HTTPS origin.
    if (site.getScheme() != "https" || site.getDomain().isEmpty() || site.getSubPath().isNotEmpty()
        || downloadSite.back() == '/')
        return std::nullopt;

    if (!downloadPath.empty()
        && (downloadPath.front() != '/' || !std::all_of (downloadPath.begin(), downloadPath.end(), isUrlPathCharacter)))
        return std::nullopt;

    return downloadSite + downloadPath;
}

std::optional<std::string> offeredDownloadAddress (const std::string& reply, const std::string& downloadSite)
{
    if (reply.find ("404") != std::string::npos)
        return std::nullopt;

    const auto fields = splitUpdateReply (reply);
    if (!fields || !offersUpdate (*fields))
        return std::nullopt;

    return downloadAddressFor (downloadSite, fields->downloadPath);
}
