/*
 * Restores hand-written state text through a host state block or a preset file, and checks which
 * plain values come out. It covers repeated values, surplus content and numbers written with a
 * decimal comma. After each restore every parameter must be finite and inside its range, and the
 * state written afterwards must have the exact shape a new processor writes. Each case table runs
 * once per route through Combine. A last test loads the largest accepted padded preset, saves it
 * and loads the saved file again.
 */
#include "PresetFixture.h"

#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "PaddedPreset.h"
#include "processor/PresetFile.h"
#include "StateBlockBytes.h"

namespace
{
// A state arrives in a host's state block or in a preset file; both must restore alike.
enum class Route
{
    // setStateInformation on a block built around the text.
    stateBlock,
    // The text placed in a file and loaded as a preset.
    presetFile
};

struct TextCase
{
    const char* name;
    // The whole document as restored, root included.
    std::string xml;
    /** Plain values expected afterwards; every other parameter keeps its starting value. */
    std::map<std::string, float> expected;
};

void PrintTo (const TextCase& c, std::ostream* out) { *out << c.name; }

// Set apart from the defaults so a fallback to a default shows: mix starts at 0.5 but "nan" gives
// its default 1.0.
const std::map<std::string, float> startingValues = { { "input", 1.0f },   { "pre-delay", 100.0f }, { "size", 0.5f },
                                                      { "density", 0.5f }, { "decay", 0.5f },       { "mix", 0.5f },
                                                      { "output", 1.0f },  { "bypass", 0.0f } };

// Wraps children in a bare state root.
std::string inState (const std::string& children) { return "<state>" + children + "</state>"; }

// Repeats: the first occurrence counts, whether it is an attribute, a child or an id, and a
// first value that is no finite number gives the default rather than letting a repeat in.
const TextCase repeatedCases[] = {
    { "value_nan_twice", inState ("<PARAM id=\"mix\" value=\"nan\" value=\"nan\"/>"), { { "mix", 1.0f } } },
    { "value_infinite_then_beyond_float",
      inState ("<PARAM id=\"decay\" value=\"inf\" value=\"1e309\"/>"),
      { { "decay", 0.33f } } },
    { "value_nan_then_a_number", inState ("<PARAM id=\"mix\" value=\"nan\" value=\"0.25\"/>"), { { "mix", 1.0f } } },
    { "value_a_number_then_nan", inState ("<PARAM id=\"mix\" value=\"0.25\" value=\"nan\"/>"), { { "mix", 0.25f } } },
    { "value_beyond_the_range_then_inside",
      inState ("<PARAM id=\"pre-delay\" value=\"500\" value=\"12\"/>"),
      { { "pre-delay", 320.0f } } },
    { "child_twice",
      inState ("<PARAM id=\"mix\" value=\"0.25\"/><PARAM id=\"mix\" value=\"0.75\"/>"),
      { { "mix", 0.25f } } },
    { "child_with_nan_then_a_number",
      inState ("<PARAM id=\"mix\" value=\"nan\"/><PARAM id=\"mix\" value=\"0.25\"/>"),
      { { "mix", 1.0f } } },
    { "child_with_a_number_then_nan",
      inState ("<PARAM id=\"mix\" value=\"0.25\"/><PARAM id=\"mix\" value=\"nan\"/>"),
      { { "mix", 0.25f } } },
    { "child_with_a_number_then_none",
      inState ("<PARAM id=\"mix\" value=\"0.25\"/><PARAM id=\"mix\"/>"),
      { { "mix", 0.25f } } },
    { "id_twice_on_one_child",
      inState ("<PARAM id=\"mix\" id=\"size\" value=\"0.25\"/><PARAM id=\"size\" value=\"0.9\"/>"),
      { { "mix", 0.25f }, { "size", 0.9f } } },
};

// Surplus: anything the product does not write itself is dropped when the state is restored.
std::string manyAttributes (int count)
{
    // For 2 this gives ` a0="0" a1="1"`; 2000 makes a root far larger than any the product writes.
    std::string attributes;
    for (int i = 0; i < count; ++i)
        attributes += " a" + std::to_string (i) + "=\"" + std::to_string (i) + "\"";
    return attributes;
}

// Tag names are not checked: a Param child or a STATE root is still read, while an unknown id, a
// child without id, nested elements and loose text change nothing.
const TextCase surplusCases[] = {
    { "attributes_on_the_root",
      "<state version=\"2\"" + manyAttributes (2000) + "><PARAM id=\"mix\" value=\"0.25\"/></state>",
      { { "mix", 0.25f } } },
    { "attributes_on_a_child",
      inState ("<PARAM id=\"mix\" value=\"0.25\" note=\"x\" base64:value=\"AAAA\"/>"),
      { { "mix", 0.25f } } },
    { "child_naming_no_parameter",
      inState ("<PARAM id=\"legacy\" value=\"7\"/><PARAM id=\"mix\" value=\"0.25\"/>"),
      { { "mix", 0.25f } } },
    { "child_without_id", inState ("<PARAM value=\"0.3\"/>"), {} },
    { "elements_inside_a_child",
      inState ("<PARAM id=\"mix\" value=\"0.25\"><PARAM id=\"size\" value=\"0.9\"/></PARAM>"),
      { { "mix", 0.25f } } },
    { "text_between_children", inState ("loose text<PARAM id=\"mix\" value=\"0.25\"/>more"), { { "mix", 0.25f } } },
    { "other_tag_naming_a_parameter", inState ("<Param id=\"mix\" value=\"0.25\"/>"), { { "mix", 0.25f } } },
    { "root_in_capitals", "<STATE><PARAM id=\"mix\" value=\"0.25\"/></STATE>", { { "mix", 0.25f } } },
};

// Earlier versions wrote their numbers in the host's locale; under one with a decimal comma,
// as these. The comma reads as the decimal point, so the session comes back.
const TextCase decimalCommaCases[] = {
    { "written_under_a_comma_locale",
      inState ("<PARAM id=\"bypass\" value=\"1,0\"/><PARAM id=\"decay\" value=\"0,8000000119209290\"/>"
               "<PARAM id=\"density\" value=\"0,\"/><PARAM id=\"input\" value=\"0,7500000596046448\"/>"
               "<PARAM id=\"mix\" value=\"0,2500000000000000\"/><PARAM id=\"output\" value=\"1,500000000000000\"/>"
               "<PARAM id=\"pre-delay\" value=\"12,0\"/><PARAM id=\"size\" value=\"0,9000000953674316\"/>"),
      { { "bypass", 1.0f },
        { "decay", 0.8f },
        { "density", 0.0f },
        { "input", 0.75f },
        { "mix", 0.25f },
        { "output", 1.5f },
        { "pre-delay", 12.0f },
        { "size", 0.9f } } },
    { "comma_before_a_point_is_no_decimal_point",
      inState ("<PARAM id=\"mix\" value=\"0,5.25\"/>"),
      { { "mix", 0.0f } } },
};

using RouteAndCase = std::tuple<Route, TextCase>;

class RestoredText : public PresetFixture, public testing::WithParamInterface<RouteAndCase>
{
protected:
    // Every case starts from the same starting values before its restore.
    RestoredText()
    {
        for (const auto& [id, value] : startingValues)
            setPlainValue (id.c_str(), value);
    }

    void restore (const std::string& xml)
    {
        // The block route wraps the text with stateBlockWith; the file route writes Restored.fxb
        // and loads it by its full path.
        if (std::get<Route> (GetParam()) == Route::stateBlock)
        {
            const auto block = stateBlockWith (xml);
            processor.setStateInformation (block.getData(), static_cast<int> (block.getSize()));
        }
        else
        {
            load (placeFile ("Restored.fxb", xml).getFullPathName().toStdString());
        }
    }

    /** The state block written now holds exactly what a new processor writes: a bare "state"
        root and one PARAM per parameter with an id and a finite value, the parameter's own. */
    void expectStateAsTheProductWritesIt()
    {
        // Reads back the state the processor writes now, as a host would get it.
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        const auto xml = juce::AudioProcessor::getXmlFromBinary (block.getData(), static_cast<int> (block.getSize()));
        ASSERT_NE (xml, nullptr);

        EXPECT_EQ (xml->getTagName(), "state");
        EXPECT_EQ (xml->getNumAttributes(), 0);

        std::set<juce::String> ids;
        for (const auto* child : xml->getChildIterator())
        {
            EXPECT_EQ (child->getTagName(), "PARAM");
            // Exactly id then value; an ASSERT failure here ends the check for this whole state.
            ASSERT_EQ (child->getNumAttributes(), 2);
            EXPECT_EQ (child->getAttributeName (0), "id");
            EXPECT_EQ (child->getAttributeName (1), "value");
            EXPECT_EQ (child->getNumChildElements(), 0);

            const auto id = child->getStringAttribute ("id");
            ids.insert (id);
            const auto value = child->getStringAttribute ("value").getDoubleValue();
            EXPECT_TRUE (std::isfinite (value)) << id;
            // The value is compared only for ids naming a parameter; the 8 distinct ids and 8
            // children then rule out extras and repeats.
            if (processor.parameters.getParameter (id) != nullptr)
                EXPECT_FLOAT_EQ (static_cast<float> (value), plainValue (id.toRawUTF8())) << id;
        }

        EXPECT_EQ (ids.size(), 8u);
        EXPECT_EQ (xml->getNumChildElements(), 8);
    }

    /** What reaches the parameters, and so the audio, is finite and inside each range. */
    void expectEveryParameterFiniteAndInRange()
    {
        // Walks every parameter through startingValues and checks its plain value against the
        // range's start and end.
        for (const auto& [id, start] : startingValues)
        {
            const auto value = plainValue (id.c_str());
            const auto& range = processor.parameters.getParameter (id)->getNormalisableRange();
            EXPECT_TRUE (std::isfinite (value)) << id;
            EXPECT_GE (value, range.start) << id;
            EXPECT_LE (value, range.end) << id;
        }
    }
};

TEST_P (RestoredText, RestoresTheFirstOfEachRepeatAndNothingElse)
{
    const auto& c = std::get<TextCase> (GetParam());
    restore (c.xml);

    for (const auto& [id, start] : startingValues)
    {
        // The case's value where it names one, otherwise the starting value, within 1e-6.
        const auto expected = c.expected.count (id) != 0 ? c.expected.at (id) : start;
        EXPECT_NEAR (plainValue (id.c_str()), expected, 1.0e-6f) << id;
    }

    expectEveryParameterFiniteAndInRange();
    expectStateAsTheProductWritesIt();
}

// Prefixes the route, so each case name appears twice, as StateBlock_ and PresetFile_.
std::string routeAndCaseName (const testing::TestParamInfo<RouteAndCase>& info)
{
    return std::string (std::get<Route> (info.param) == Route::stateBlock ? "StateBlock_" : "PresetFile_")
           + std::get<TextCase> (info.param).name;
}

// The ten repeat cases under both routes give twenty tests.
INSTANTIATE_TEST_SUITE_P (Repeated, RestoredText,
                          testing::Combine (testing::Values (Route::stateBlock, Route::presetFile),
                                            testing::ValuesIn (repeatedCases)),
                          routeAndCaseName);

INSTANTIATE_TEST_SUITE_P (Surplus, RestoredText,
                          testing::Combine (testing::Values (Route::stateBlock, Route::presetFile),
                                            testing::ValuesIn (surplusCases)),
                          routeAndCaseName);

// A comma reads as the decimal point, so "0," gives 0, while in "0,5.25" it is not one and mix
// reads 0.
INSTANTIATE_TEST_SUITE_P (DecimalComma, RestoredText,
                          testing::Combine (testing::Values (Route::stateBlock, Route::presetFile),
                                            testing::ValuesIn (decimalCommaCases)),
                          routeAndCaseName);

using RestoredPreset = PresetFixture;

// The file the product saves after loading a padded preset is one it loads again.
TEST_F (RestoredPreset, APaddedPresetSavesAsAPlainOneThatLoadsAgain)
{
    // The largest padded preset still within the size accepted for a preset file, holding mix
    // 0.25.
    const auto padded = largestAcceptedPreset();
    ASSERT_LE (padded.size(), maximumPresetFileBytes);
    load (placeFile ("Padded.fxb", padded).getFullPathName().toStdString());
    ASSERT_FLOAT_EQ (plainValue ("mix"), 0.25f);

    const auto saved = presetFile ("Saved.fxb");
    save (saved.getFullPathName());
    // The padding is not carried into the save, which stays under 1 KiB.
    EXPECT_LT (saved.getSize(), 1024);

    // Moved away first, so the reload must bring 0.25 back from the saved file itself.
    setPlainValue ("mix", 0.75f);
    load (saved.getFullPathName().toStdString());
    EXPECT_FLOAT_EQ (plainValue ("mix"), 0.25f);
    // A second parameter checks that more than the one value survives the round trip.
    EXPECT_FLOAT_EQ (plainValue ("size"), 0.5f);
}
} // namespace
