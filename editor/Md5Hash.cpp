/*
 * Computes MD5 incrementally. update copies bytes into a 64-byte pending block and runs transform
 * on each block that fills. hexDigest feeds the padding and the bit length through update itself,
 * then prints the four state words. messageBytes counts every byte fed, padding included, which is
 * why hexDigest reads it before padding.
 */
#include "Md5Hash.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr std::uint32_t sineTable[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// Left-rotation amounts, one row per round of sixteen steps; step i uses rotations[i / 16][i % 4].
constexpr int rotations[4][4] = { { 7, 12, 17, 22 }, { 5, 9, 14, 20 }, { 4, 11, 16, 23 }, { 6, 10, 15, 21 } };

// Every amount in rotations lies between 4 and 23, so neither shift here reaches 32 bits.
constexpr std::uint32_t rotateLeft (std::uint32_t x, int bits) { return (x << bits) | (x >> (32 - bits)); }

std::uint32_t readLittleEndian (const std::uint8_t* bytes)
{
    return static_cast<std::uint32_t> (bytes[0]) | (static_cast<std::uint32_t> (bytes[1]) << 8)
           | (static_cast<std::uint32_t> (bytes[2]) << 16) | (static_cast<std::uint32_t> (bytes[3]) << 24);
}
} // namespace

Md5Hash::Md5Hash()
    : state { 0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476 }
{
}

void Md5Hash::update (const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const std::uint8_t*> (data);
    messageBytes += size;

    while (size > 0)
    {
        // Fills the pending block only as far as it has room, and a size of zero never enters the
        // loop. Example: 100 bytes fed into an empty block fill it with 64, transform them, and
        // leave 36 pending.
        const auto taken = std::min (size, pending.size() - pendingSize);
        std::memcpy (pending.data() + pendingSize, bytes, taken);
        pendingSize += taken;
        bytes += taken;
        size -= taken;

        if (pendingSize == pending.size())
        {
            transform (pending.data());
            pendingSize = 0;
        }
    }
}

std::string Md5Hash::hexDigest()
{
    // Taken before the padding below, because each padding byte also goes through update and
    // raises messageBytes.
    const std::uint64_t messageBits = messageBytes * 8;

    // Padding: one 1 bit, zeros up to 56 bytes into a block, then the length in bits.
    const std::uint8_t one = 0x80;
    update (&one, 1);

    const std::uint8_t zero = 0;
    // Example: a 55-byte message reaches 56 with the 0x80 byte and needs no zeros; a 56-byte one
    // reaches 57, is zero-filled to 64 and transformed, then zero-filled again to 56 in a fresh
    // block.
    while (pendingSize != 56)
        update (&zero, 1);

    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<std::uint8_t> (messageBits >> (8 * i));
    // The eight length bytes bring the block to 64, so update transforms it and pendingSize
    // returns to 0.
    update (length, sizeof (length));

    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve (32);

    for (auto word : state)
        for (int i = 0; i < 4; ++i)
        {
            // Within each word the low byte comes first, and within each byte the high digit.
            const auto byte = static_cast<std::uint8_t> (word >> (8 * i));
            hex += digits[byte >> 4];
            hex += digits[byte & 0x0f];
        }

    return hex;
}

void Md5Hash::transform (const std::uint8_t* block)
{
    std::uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = readLittleEndian (block + 4 * i);

    auto a = state[0], b = state[1], c = state[2], d = state[3];

    for (int i = 0; i < 64; ++i)
    {
        const int round = i / 16;
        std::uint32_t mixed = 0;
        int wordIndex = 0;

        switch (round)
        {
            case 0:
                mixed = (b & c) | (~b & d);
                wordIndex = i;
                break;
            case 1:
                mixed = (d & b) | (~d & c);
                // Example: step i = 17 reads word (5 × 17 + 1) % 16 = 6.
                wordIndex = (5 * i + 1) % 16;
                break;
            case 2:
                mixed = b ^ c ^ d;
                wordIndex = (3 * i + 5) % 16;
                break;
            default:
                mixed = c ^ (b | ~d);
                wordIndex = (7 * i) % 16;
                break;
        }

        const auto rotated = rotateLeft (a + mixed + sineTable[i] + words[wordIndex], rotations[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }

    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

std::string md5Hex (std::string text)
{
    Md5Hash hash;
    hash.update (text.data(), text.size());
    return hash.hexDigest();
}
