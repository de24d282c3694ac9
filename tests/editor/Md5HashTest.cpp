/*
 * Tests the MD5 helpers: md5Hex against the digests published for the MD5 standard, md5Hex against
 * JUCE's own MD5 over every length from 0 to 256 bytes, and an incremental Md5Hash fed in chunks
 * against md5Hex of the whole text. The chunked test relies on the first two holding, since it
 * uses md5Hex as its reference.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include <juce_cryptography/juce_cryptography.h>

#include "editor/Md5Hash.h"

namespace
{
struct DigestCase
{
    const char* name;
    const char* message;
    const char* digest;

    // Names each case by its short name in test output instead of its full message.
    friend void PrintTo (const DigestCase& c, std::ostream* os) { *os << c.name; }
};

class Md5HexOfRfc1321Suite : public testing::TestWithParam<DigestCase>
{
};

// The digest is compared as lowercase hexadecimal text.
TEST_P (Md5HexOfRfc1321Suite, GivesTheListedDigest) { EXPECT_EQ (md5Hex (GetParam().message), GetParam().digest); }

// The test suite of RFC 1321, appendix A.5.
INSTANTIATE_TEST_SUITE_P (
    Rfc1321, Md5HexOfRfc1321Suite,
    testing::Values (DigestCase { "Empty", "", "d41d8cd98f00b204e9800998ecf8427e" },
                     DigestCase { "A", "a", "0cc175b9c0f1b6a831c399e269772661" },
                     DigestCase { "Abc", "abc", "900150983cd24fb0d6963f7d28e17f72" },
                     DigestCase { "MessageDigest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
                     DigestCase { "Alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
                     DigestCase { "AlphaNumeric", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                  "d174ab98d277d9f5a5611c2c9f419d9f" },
                     DigestCase { "EightyDigits",
                                  "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                                  "57edf4a22be3c955ac49da2e2107b67a" }),
    CaseName());

// Byte i is (i x 131 + 7) mod 256, so byte 0 is 7 and byte 1 is 138; since 131 is odd, any 256
// consecutive bytes take every value once.
std::string bytesOfLength (std::size_t length)
{
    std::string text (length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char> ((i * 131 + 7) & 0xff);
    return text;
}

// Lengths around the padding boundaries (55, 56, 64) and over several blocks, with every byte
// value, against the framework's own MD5.
TEST (Md5Hex, AgreesWithTheFrameworksMd5ForEveryLengthUpToFourBlocks)
{
    for (std::size_t length = 0; length <= 256; ++length)
    {
        const auto text = bytesOfLength (length);
        // JUCE's MD5 is the reference, built from the same bytes, including embedded zero bytes.
        const juce::MD5 reference (text.data(), text.size());
        ASSERT_EQ (md5Hex (text), reference.toHexString().toStdString()) << "length " << length;
    }
}

TEST (Md5Hash, FeedingInChunksGivesTheDigestOfTheWhole)
{
    const auto text = bytesOfLength (1000);

    // Chunk sizes below, at and above the 64-byte block size, so buffered partial blocks are
    // carried across updates.
    for (std::size_t chunk : { 1, 3, 63, 64, 65, 500 })
    {
        Md5Hash hash;
        for (std::size_t offset = 0; offset < text.size(); offset += chunk)
            hash.update (text.data() + offset, std::min (chunk, text.size() - offset));

        EXPECT_EQ (hash.hexDigest(), md5Hex (text)) << "chunks of " << chunk;
    }
}

} // namespace
