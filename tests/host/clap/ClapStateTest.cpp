/*
 * Tests saving and loading the plug-in's state through CLAP streams. setChosenValues moves all
 * eight parameters away from their defaults, and valuesOf reads them back. ReadStream and
 * WriteStream stand in for host streams, with chosen read sizes, errors, overreports, endless data
 * and short or failing writes. The tests check a byte-for-byte round trip, loading while
 * processing, refusing damaged or incomplete streams without changing any value, and saving
 * through writes that take one byte at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "ClapTestHost.h"

namespace
{
const char* const parameterIds[] = { "input", "pre-delay", "size", "density", "decay", "mix", "output", "bypass" };

void setChosenValues (ClapInstance& instance)
{
    InputEvents events;
    // Each value differs from that parameter's default, and bypass is 1, so a loaded state can be
    // told apart from a fresh instance.
    const double values[] = { 0.1, 0.25, 0.3, 0.45, 0.5, 0.65, 0.9, 1.0 };
    for (int i = 0; i < 8; ++i)
        events.addParameterValue (0, hostIdOf (parameterIds[i]), values[i]);
    instance.flush (events);
}

std::vector<double> valuesOf (const ClapInstance& instance)
{
    std::vector<double> values;
    for (const auto* id : parameterIds)
    {
        // The result of get_value is not checked here. A failed read leaves -1, which then shows
        // up in the comparison.
        double value = -1.0;
        instance.params().get_value (instance.plugin, hostIdOf (id), &value);
        values.push_back (value);
    }
    return values;
}

/** A host stream over bytes, read at most `readSize` bytes at a time; `failAt` makes the
    read that would pass that offset report an error, and `endless` never reports the end. */
struct ReadStream
{
    std::vector<unsigned char> bytes;
    std::size_t readSize = 1 << 20;
    std::size_t failAt = SIZE_MAX;
    bool endless = false;
    bool overreport = false;
    std::size_t position = 0;

    clap_istream_t stream { this,
                            [] (const clap_istream_t* s, void* buffer, std::uint64_t size) -> std::int64_t
                            {
                                auto& self = *static_cast<ReadStream*> (s->ctx);
                                if (self.endless)
                                {
                                    std::memset (buffer, 'x', size);
                                    return static_cast<std::int64_t> (size);
                                }
                                // A read gives the smallest of what was asked, readSize and what
                                // remains. At the end that is 0, which reports the end of the
                                // stream.
                                const auto count =
                                    std::min<std::size_t> ({ static_cast<std::size_t> (size), self.readSize,
                                                             self.bytes.size() - self.position });
                                // An error comes when this read would pass failAt, so failAt 0
                                // fails the very first read that has any bytes to give.
                                if (self.position + count > self.failAt)
                                    return -1;
                                std::memcpy (buffer, self.bytes.data() + self.position, count);
                                self.position += count;
                                // overreport claims one byte more than was asked, a count that
                                // must make the load fail.
                                return static_cast<std::int64_t> (self.overreport && count > 0 ? size + 1 : count);
                            } };
};

bool load (ClapInstance& instance, ReadStream& stream)
{
    return instance.state().load (instance.plugin, &stream.stream);
}

TEST (ClapState, RoundTripsByteForByteAndIntoASecondInstance)
{
    TestHost host;
    ClapInstance source (host);
    setChosenValues (source);
    const auto saved = source.saveState();
    // The state starts with the four bytes "VC2!" and must be longer than those plus the four
    // length bytes that follow.
    ASSERT_GT (saved.size(), 9u);
    EXPECT_EQ (std::string (saved.begin(), saved.begin() + 4), "VC2!");

    ReadStream again { saved };
    ASSERT_TRUE (load (source, again));
    EXPECT_EQ (source.saveState(), saved);

    TestHost otherHost;
    ClapInstance target (otherHost);
    ReadStream stream { saved };
    ASSERT_TRUE (load (target, stream));
    EXPECT_EQ (valuesOf (target), valuesOf (source));
    EXPECT_EQ (target.saveState(), saved);

    // Loading asks the host once to rescan values, and it does not send the loaded values as
    // edits.
    EXPECT_EQ (otherHost.rescanRequests, 1);
    EXPECT_EQ (otherHost.lastRescanFlags, CLAP_PARAM_RESCAN_VALUES);
    EXPECT_EQ (otherHost.flushRequests, 0) << "the loaded values were sent back as changes";
}

TEST (ClapState, LoadsWhileProcessing)
{
    TestHost host;
    ClapInstance source (host);
    setChosenValues (source);
    const auto saved = source.saveState();

    ClapInstance target (host);
    ASSERT_TRUE (target.activateAndStart (48000.0, 512));
    ReadStream stream { saved };
    // The load happens after activateAndStart, and the next block must still process normally with
    // the loaded state in place.
    ASSERT_TRUE (load (target, stream));
    std::vector<float> left (512, 0.25f), right (512, 0.25f);
    EXPECT_EQ (target.process ({ left.data(), right.data() }, 512), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ (target.saveState(), saved);
}

struct StreamCase
{
    const char* name;
    std::function<void (ReadStream&)> shape;
    bool loads;
};

void PrintTo (const StreamCase& streamCase, std::ostream* out) { *out << streamCase.name; }

// Bytes 4 to 7 hold the text length in little-endian order, as OtherRootElement builds it. A
// length that claims more than the block holds still loads what is there, but a length with the
// top bit of byte 7 set is refused. Each other shape loads only when the stream delivers every
// byte correctly.
const StreamCase streamCases[] = {
    { "OneBytePerRead", [] (ReadStream& s) { s.readSize = 1; }, true },
    { "SevenBytesPerRead", [] (ReadStream& s) { s.readSize = 7; }, true },
    { "ErrorHalfWay", [] (ReadStream& s) { s.failAt = s.bytes.size() / 2; }, false },
    { "ErrorAtOnce", [] (ReadStream& s) { s.failAt = 0; }, false },
    { "ReportsMoreThanAsked", [] (ReadStream& s) { s.overreport = true; }, false },
    { "NeverEnds", [] (ReadStream& s) { s.endless = true; }, false },
    { "Empty", [] (ReadStream& s) { s.bytes.clear(); }, false },
    { "TruncatedBeforeTheXml", [] (ReadStream& s) { s.bytes.resize (8); }, false },
    { "WrongMagic", [] (ReadStream& s) { s.bytes[0] = 'X'; }, false },
    { "HostileLengthField",
      [] (ReadStream& s)
      {
          // Claims 2 GB of text; the block holds far less, so the text is what is there.
          s.bytes[4] = s.bytes[5] = s.bytes[6] = 0xff;
          s.bytes[7] = 0x7f;
      },
      true },
    { "LengthFieldWithTopBitSet", [] (ReadStream& s) { s.bytes[7] = 0x80; }, false },
    { "CutInsideTheXml", [] (ReadStream& s) { s.bytes.resize (s.bytes.size() / 2); }, false },
    { "OtherRootElement",
      [] (ReadStream& s)
      {
          const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <other/>";
          // The header is well formed, the length matches the XML and a terminating zero follows,
          // but the root element is not the plug-in's own, so loading fails.
          s.bytes.assign ({ 'V', 'C', '2', '!', static_cast<unsigned char> (xml.size()), 0, 0, 0 });
          s.bytes.insert (s.bytes.end(), xml.begin(), xml.end());
          s.bytes.push_back (0);
      },
      false },
};

class ClapStateStream : public testing::TestWithParam<StreamCase>
{
};

TEST_P (ClapStateStream, LoadsOnlyACompleteStateAndKeepsTheHostRunning)
{
    TestHost host;
    ClapInstance source (host);
    setChosenValues (source);

    ClapInstance target (host);
    const auto before = valuesOf (target);

    ReadStream stream { source.saveState() };
    GetParam().shape (stream);
    EXPECT_EQ (load (target, stream), GetParam().loads);
    // A refused load leaves every parameter as it was before.
    EXPECT_EQ (valuesOf (target), GetParam().loads ? valuesOf (source) : before);
}

INSTANTIATE_TEST_SUITE_P (Streams, ClapStateStream, testing::ValuesIn (streamCases),
                          [] (const auto& info) { return std::string (info.param.name); });

struct WriteStream
{
    std::vector<unsigned char> bytes;
    // Decides for each write call how many bytes are taken, or returns -1 for an error.
    std::int64_t (*behaviour) (WriteStream&, const unsigned char*, std::uint64_t);

    clap_ostream_t stream { this, [] (const clap_ostream_t* s, const void* buffer, std::uint64_t size)
                            {
                                auto& self = *static_cast<WriteStream*> (s->ctx);
                                return self.behaviour (self, static_cast<const unsigned char*> (buffer), size);
                            } };
};

TEST (ClapState, SavesThroughShortWritesAndReportsFailedOnes)
{
    TestHost host;
    ClapInstance instance (host);
    setChosenValues (instance);
    const auto expected = instance.saveState();

    // Takes one byte per call, so save must keep writing until every byte is out.
    WriteStream byteByByte { {},
                             [] (WriteStream& s, const unsigned char* data, std::uint64_t) -> std::int64_t
                             {
                                 s.bytes.push_back (data[0]);
                                 return 1;
                             } };
    ASSERT_TRUE (instance.state().save (instance.plugin, &byteByByte.stream));
    EXPECT_EQ (byteByByte.bytes, expected);

    WriteStream failing { {}, [] (WriteStream&, const unsigned char*, std::uint64_t) -> std::int64_t { return -1; } };
    EXPECT_FALSE (instance.state().save (instance.plugin, &failing.stream));

    // A write that takes nothing makes no progress, so save must fail instead of looping.
    WriteStream full { {}, [] (WriteStream&, const unsigned char*, std::uint64_t) -> std::int64_t { return 0; } };
    EXPECT_FALSE (instance.state().save (instance.plugin, &full.stream));
}
} // namespace
