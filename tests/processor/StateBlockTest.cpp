/*
 * Exercises PluginProcessor's state save and restore through the block layout hosts store: "VC2!",
 * a little-endian length, the XML text and a zero byte. Tests check the default block byte for
 * byte and round-trip every parameter through a second processor. They also feed truncated,
 * mislabelled and hostile blocks, each of which must leave the parameter values and the parameter
 * tree unchanged. parseStateXml is also called directly on hostile texts. Restored values are
 * checked against range clamping, step rounding, non-finite values and missing children.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "processor/PluginProcessor.h"
#include "processor/StateXml.h"
#include "CaseName.h"
#include "StateBlockBytes.h"

namespace
{
// For example, ("mix", "0.25") gives <PARAM id="mix" value="0.25"/>.
std::string paramElement (const char* id, const char* value)
{
    return std::string ("<PARAM id=\"") + id + "\" value=\"" + value + "\"/>";
}

float plainValue (PluginProcessor& processor, const char* id)
{
    // Reads the plain value in the parameter's own range, e.g. pre-delay 12, not its 0..1
    // position.
    return processor.parameters.getRawParameterValue (id)->load();
}

void restore (PluginProcessor& processor, const juce::MemoryBlock& block)
{
    // Every block built here is far smaller than INT_MAX, so the int size is exact.
    processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
}

TEST (StateBlock, FreshProcessorWritesTheDefaultTreeInTheBinaryXmlLayout)
{
    PluginProcessor processor;
    juce::MemoryBlock block;
    processor.getStateInformation (block);

    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    // The block needs at least the 8 header bytes, one text byte and the terminating zero.
    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (std::memcmp (bytes, "VC2!", 4), 0);

    // Bytes 4 to 7 are read lowest first, i.e. little-endian.
    const auto length = static_cast<juce::uint32> (bytes[4] | bytes[5] << 8 | bytes[6] << 16 | bytes[7] << 24);
    // The length counts only the text: the total minus 4 magic bytes, 4 length bytes and the
    // trailing zero.
    EXPECT_EQ (length, block.getSize() - 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const std::string text (reinterpret_cast<const char*> (bytes + 8), length);
    // A blank, not a newline, follows the declaration, and the children come in id order. 0.33f
    // and 0.833f are printed as doubles, e.g. 0.3300000131130219.
    EXPECT_EQ (text, "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <state>"
                     "<PARAM id=\"bypass\" value=\"0.0\"/><PARAM id=\"decay\" value=\"0.3300000131130219\"/>"
                     "<PARAM id=\"density\" value=\"0.5\"/><PARAM id=\"input\" value=\"1.0\"/>"
                     "<PARAM id=\"mix\" value=\"1.0\"/><PARAM id=\"output\" value=\"1.0\"/>"
                     "<PARAM id=\"pre-delay\" value=\"0.0\"/><PARAM id=\"size\" value=\"0.8330000638961792\"/>"
                     "</state>");
}

TEST (StateBlock, SecondProcessorRestoresEveryParameter)
{
    PluginProcessor source;
    // Normalised 0..1 positions, in getParameters() order.
    const float normalised[] = { 0.1f, 0.2f, 0.3f, 0.4f, 0.55f, 0.6f, 0.7f, 1.0f };
    for (int i = 0; i < 8; ++i)
        source.getParameters()[i]->setValueNotifyingHost (normalised[i]);

    juce::MemoryBlock block;
    source.getStateInformation (block);

    PluginProcessor target;
    restore (target, block);

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (target.getParameters()[i]->getValue(), source.getParameters()[i]->getValue()) << i;

    juce::MemoryBlock again;
    target.getStateInformation (again);
    // Saving after the restore gives the identical block, so nothing is lost or reordered in the
    // round trip.
    EXPECT_EQ (again, block);
}

// Each of these leaves parameters and tree exactly as they were.
TEST (StateBlock, RefusedBlocksChangeNothing)
{
    const auto valid = "<state>" + paramElement ("mix", "0.25") + "</state>";

    std::vector<std::pair<std::string, juce::MemoryBlock>> refused;
    // Every prefix of up to 8 bytes, including the empty one, lacks even one text byte after the
    // header.
    for (int size = 0; size <= 8; ++size)
        refused.emplace_back ("block of " + std::to_string (size) + " bytes",
                              juce::MemoryBlock (stateBlockWith (valid).getData(), (size_t) size));

    auto wrongMagic = stateBlockWith (valid);
    // Index 3 is the '!' of the magic.
    static_cast<char*> (wrongMagic.getData())[3] = '?';
    refused.emplace_back ("wrong magic", wrongMagic);
    refused.emplace_back ("length zero", stateBlockWith (valid, 0));
    // As an int32, 0x80000010 is negative.
    refused.emplace_back ("length with top bit set", stateBlockWith (valid, static_cast<juce::int32> (0x80000010u)));
    refused.emplace_back ("other root", stateBlockWith ("<states>" + paramElement ("mix", "0.25") + "</states>"));
    refused.emplace_back ("no XML", stateBlockWith ("mix=0.25"));
    // A length of 3 keeps only "<st", so no root element is present.
    refused.emplace_back ("text cut before the root", stateBlockWith (valid, 3));

    std::string deep = paramElement ("mix", "0.25");
    // Wraps the PARAM in maximumStateXmlDepth further levels, which is meant to exceed the limit.
    for (int level = 0; level < maximumStateXmlDepth; ++level)
        deep = "<n>" + deep + "</n>";
    refused.emplace_back ("nested too deeply", stateBlockWith ("<state>" + deep + "</state>"));

    std::string veryDeep;
    for (int level = 0; level < 100000; ++level)
        veryDeep += "<n>";
    // The tags are never closed, so a parser recursing once per level would exhaust the stack
    // before seeing the end.
    refused.emplace_back ("hostile nesting", stateBlockWith ("<state>" + veryDeep));

    for (const auto& [name, block] : refused)
    {
        PluginProcessor processor;
        // 0.75 differs from the default of 1.0, so a reset to defaults would also show as a
        // change.
        processor.parameters.getParameter ("mix")->setValueNotifyingHost (0.75f);
        const auto mixBefore = plainValue (processor, "mix");
        // The tree text catches changes beyond the one value compared.
        const auto treeBefore = processor.parameters.copyState().toXmlString();

        restore (processor, block);

        EXPECT_EQ (plainValue (processor, "mix"), mixBefore) << name;
        EXPECT_EQ (processor.parameters.copyState().toXmlString(), treeBefore) << name;
    }
}

std::string repeated (const std::string& piece, int times)
{
    std::string text;
    text.reserve (piece.size() * static_cast<size_t> (times));
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct HostileText
{
    const char* name;
    std::string xml;
};

void PrintTo (const HostileText& c, std::ostream* out) { *out << c.name; }

// Texts that would make the framework's parser recurse once per level until the stack runs
// out, each built to slip past a scanner that reads markup differently from the parser.
const int hostileLevels = 100000;

// Each text hides hostileLevels of nesting behind a construct that a plain tag count misreads. The
// last two instead use an entity whose expansion refers to itself.
const HostileText hostileTexts[] = {
    { "quote_inside_a_tag_closed_at_the_end", "<state><a\">" + repeated ("<b>", hostileLevels) + "\"/></state>" },
    { "quote_inside_a_tag_never_closed", "<state><a\">" + repeated ("<b>", hostileLevels) },
    { "single_quote_after_an_attribute_name", "<state><a x'>" + repeated ("<b>", hostileLevels) + "'/></state>" },
    { "closing_tags_inside_comments", "<state>" + repeated ("<b><!--</b>-->", hostileLevels) + "</state>" },
    { "comment_never_closed", "<state><!--" + repeated ("<b>", hostileLevels) },
    { "comment_opener_in_a_value", "<state><a x=\"<!--\">" + repeated ("<b>", hostileLevels) + "--></a></state>" },
    { "closing_tags_inside_CDATA", "<state>" + repeated ("<b><![CDATA[</b>]]>", hostileLevels) + "</state>" },
    { "CDATA_never_closed", "<state><![CDATA[" + repeated ("<b>", hostileLevels) },
    { "processing_instruction_never_closed", "<state><?pi " + repeated ("<b>", hostileLevels) },
    { "closing_tags_inside_processing_instructions", "<state>" + repeated ("<b><?</b>?>", hostileLevels) + "</state>" },
    { "unbalanced_quotes_in_values", "<state>" + repeated ("<b x='\"'>", hostileLevels) + "</state>" },
    { "closing_tag_with_a_quoted", "<state>" + repeated ("<b></c x=\">\">", hostileLevels) + "</state>" },
    { "entity_that_expands_to_itself", "<!DOCTYPE state [<!ENTITY e \"&e;\">]><state>&e;</state>" },
    { "entity_that_expands_to_nested_elements", "<!DOCTYPE state [<!ENTITY e \"<b>&e;</b>\">]><state>&e;</state>" },
};

class HostileStateText : public testing::TestWithParam<HostileText>
{
};

TEST_P (HostileStateText, IsRefusedUnparsed) { EXPECT_EQ (parseStateXml (GetParam().xml), nullptr); }

// Restoring the hostile text in a full block must also leave mix and the tree untouched.
TEST_P (HostileStateText, LeavesTheProcessorAsItWas)
{
    PluginProcessor processor;
    processor.parameters.getParameter ("mix")->setValueNotifyingHost (0.75f);
    const auto mixBefore = plainValue (processor, "mix");
    const auto treeBefore = processor.parameters.copyState().toXmlString();

    restore (processor, stateBlockWith (GetParam().xml));

    EXPECT_EQ (plainValue (processor, "mix"), mixBefore);
    EXPECT_EQ (processor.parameters.copyState().toXmlString(), treeBefore);
}

INSTANTIATE_TEST_SUITE_P (Tricks, HostileStateText, testing::ValuesIn (hostileTexts), CaseName());

TEST (StateBlock, NullDataIsRefused)
{
    PluginProcessor processor;
    // A null pointer with a non-zero size is ignored, and mix keeps its default 1.0.
    processor.setStateInformation (nullptr, 100);
    EXPECT_EQ (plainValue (processor, "mix"), 1.0f);
}

struct RestoreCase
{
    const char* name;
    std::string xml;
    const char* id;
    float expected;
};

TEST (StateBlock, RestoredValuesFollowTheParameterRules)
{
    // The root name is matched ignoring case. Values clamp to the range and round to a step:
    // pre-delay 500 gives 320, -3 gives 0, 12.4 gives 12. A child whose value is absent, nan,
    // infinite or beyond float range sets the default, while a parameter with no child keeps its
    // current value.
    const RestoreCase cases[] = {
        { "root in capitals", "<STATE>" + paramElement ("mix", "0.25") + "</STATE>", "mix", 0.25f },
        { "root with capital first letter", "<State>" + paramElement ("mix", "0.25") + "</State>", "mix", 0.25f },
        { "value above the range", "<state>" + paramElement ("pre-delay", "500") + "</state>", "pre-delay", 320.0f },
        { "value below the range", "<state>" + paramElement ("pre-delay", "-3") + "</state>", "pre-delay", 0.0f },
        { "value between steps", "<state>" + paramElement ("pre-delay", "12.4") + "</state>", "pre-delay", 12.0f },
        { "child without value", "<state><PARAM id=\"mix\"/></state>", "mix", 1.0f },
        { "no child for the parameter", "<state>" + paramElement ("size", "0.5") + "</state>", "mix", 0.5f },
        { "value nan", "<state>" + paramElement ("mix", "nan") + "</state>", "mix", 1.0f },
        { "value infinite", "<state>" + paramElement ("pre-delay", "inf") + "</state>", "pre-delay", 0.0f },
        { "value negative infinite", "<state>" + paramElement ("size", "-inf") + "</state>", "size", 0.833f },
        { "value beyond float range", "<state>" + paramElement ("mix", "1e300") + "</state>", "mix", 1.0f },
        { "length field beyond the bytes present", "", "mix", 0.25f },
        { "comments and CDATA are not elements",
          "<state><!-- <a><b><c><d><e><f><g><h><i> -->" + paramElement ("mix", "0.25")
              + "<x><![CDATA[<a><b><c><d><e><f><g><h><i>]]></x></state>",
          "mix", 0.25f },
        { "quoted angle brackets", "<state><PARAM id=\"mix\" value=\"0.25\" note=\"<a><b>\"/></state>", "mix", 0.25f },
    };

    for (const auto& c : cases)
    {
        PluginProcessor processor;
        // Both are moved off their defaults so that restoring a default can be told apart from
        // leaving the value as it was.
        processor.parameters.getParameter ("mix")->setValueNotifyingHost (0.5f);
        processor.parameters.getParameter ("pre-delay")->setValueNotifyingHost (0.5f);

        // An empty xml marks the case whose length field, 100000, exceeds the bytes present; the
        // text is still used and mix becomes 0.25.
        const auto block = c.xml.empty()
                               ? stateBlockWith ("<state>" + paramElement ("mix", "0.25") + "</state>", 100000)
                               : stateBlockWith (c.xml);
        restore (processor, block);

        // The tolerance absorbs float rounding in values such as size 0.833.
        EXPECT_NEAR (plainValue (processor, c.id), c.expected, 1.0e-6f) << c.name;
    }
}

TEST (StateBlock, UnknownChildrenGoAndMissingParametersAreAdded)
{
    PluginProcessor processor;
    restore (processor,
             stateBlockWith ("<state>" + paramElement ("mix", "0.25") + "<PARAM id=\"legacy\" value=\"7\"/></state>"));

    const auto tree = processor.parameters.copyState();
    // The child with an unknown id is dropped, and all eight ids are present although the block
    // named only mix and legacy.
    EXPECT_FALSE (tree.getChildWithProperty ("id", "legacy").isValid());
    for (const auto* id : { "input", "pre-delay", "size", "density", "decay", "mix", "output", "bypass" })
        EXPECT_TRUE (tree.getChildWithProperty ("id", id).isValid()) << id;
}

TEST (StateBlock, RestoringBypassChangesTheParameter)
{
    PluginProcessor processor;
    restore (processor, stateBlockWith ("<state>" + paramElement ("bypass", "1") + "</state>"));
    // bypass is restored like any other parameter.
    EXPECT_EQ (plainValue (processor, "bypass"), 1.0f);
}
} // namespace
