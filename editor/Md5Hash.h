#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

/** MD5 message digest (RFC 1321). It only makes request identifiers that look the same as
    every other client's: it is no protection of anything. */
class Md5Hash
{
public:
    Md5Hash();

    /** Feeds more bytes of the message. */
    void update (const void* data, std::size_t size);

    /** Finishes the message and returns its digest as 32 lower-case hexadecimal digits.
        Nothing may be fed afterwards. */
    std::string hexDigest();

    /** Digests one 64-byte block into the running state. */
    void transform (const std::uint8_t* block);

private:
    std::array<std::uint32_t, 4> state;
    std::array<std::uint8_t, 64> pending {};
    std::size_t pendingSize = 0;
    std::uint64_t messageBytes = 0;
};

/** The MD5 digest of the text as 32 lower-case hexadecimal digits, two per byte in digest order. */
std::string md5Hex (std::string text);
