/*
 * Tests the library's CLAP entry point. It checks the single plug-in descriptor in the factory,
 * the library's dynamic symbol table, and the reference counting by which init and deinit control
 * whether the factory is handed out. It also checks the cases where create_plugin refuses to make
 * an instance. The symbol check runs nm on the built library; the other tests go through the entry
 * and factory helpers of the test host.
 */
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstring>
#include <dlfcn.h>

#include "ClapTestHost.h"

namespace
{
TEST (ClapEntry, DescribesOneEffectInItsFactory)
{
    const auto& factory = clapFactory();
    ASSERT_EQ (factory.get_plugin_count (&factory), 1u);
    // Index 1 is past the count of one, so there is no descriptor.
    EXPECT_EQ (factory.get_plugin_descriptor (&factory, 1), nullptr);

    const auto* descriptor = factory.get_plugin_descriptor (&factory, 0);
    ASSERT_NE (descriptor, nullptr);
    EXPECT_EQ (descriptor->clap_version.major, 1u);
    EXPECT_EQ (descriptor->clap_version.minor, 2u);
    EXPECT_STREQ (descriptor->id, "com.brekkon.ambrivox");
    EXPECT_STREQ (descriptor->name, "Ambrivox");
    EXPECT_STREQ (descriptor->vendor, "Brekkon");
    EXPECT_STREQ (descriptor->description, "Ambrivox");
    EXPECT_STREQ (descriptor->version, "1.2.0");
    EXPECT_STREQ (descriptor->url, "");
    EXPECT_STREQ (descriptor->manual_url, "");
    EXPECT_STREQ (descriptor->support_url, "");

    // features is a null-terminated list with one entry.
    ASSERT_NE (descriptor->features, nullptr);
    EXPECT_STREQ (descriptor->features[0], "audio-effect");
    EXPECT_EQ (descriptor->features[1], nullptr);
}

TEST (ClapEntry, ExportsTheEntryAndNothingElse)
{
    juce::ChildProcess nm;
    // Lists only the dynamic symbols the library itself defines.
    ASSERT_TRUE (nm.start (juce::StringArray { "nm", "-D", "--defined-only", AMBRIVOX_CLAP_PATH }));
    const auto output = nm.readAllProcessOutput();

    juce::StringArray symbols;
    for (const auto& line : juce::StringArray::fromLines (output.trim()))
        symbols.add (juce::StringArray::fromTokens (line, false)[2]);

    EXPECT_EQ (symbols, juce::StringArray { "clap_entry" }) << output;
    // JUCE's createPluginFilter must not be reachable by dynamic lookup in the loaded library.
    EXPECT_EQ (dlsym (clapLibraryHandle(), "createPluginFilter"), nullptr);
}

TEST (ClapEntry, GivesItsFactoryOnlyBetweenInitAndTheLastDeinit)
{
    const auto& entry = clapEntry();
    // Before any init, no factory is handed out.
    EXPECT_EQ (entry.get_factory (CLAP_PLUGIN_FACTORY_ID), nullptr);

    ASSERT_TRUE (entry.init (AMBRIVOX_CLAP_PATH));
    // A second init nests: two deinits are needed before the factory goes away.
    ASSERT_TRUE (entry.init (AMBRIVOX_CLAP_PATH));
    EXPECT_NE (entry.get_factory (CLAP_PLUGIN_FACTORY_ID), nullptr);
    // Only the plug-in factory id is answered; other ids and null give null.
    EXPECT_EQ (entry.get_factory ("clap.preset-discovery-factory/2"), nullptr);
    EXPECT_EQ (entry.get_factory (nullptr), nullptr);

    entry.deinit();
    EXPECT_NE (entry.get_factory (CLAP_PLUGIN_FACTORY_ID), nullptr);
    entry.deinit();
    EXPECT_EQ (entry.get_factory (CLAP_PLUGIN_FACTORY_ID), nullptr);

    // The count does not go below zero, so one init afterwards brings the factory back.
    entry.deinit(); // one too many: ignored
    ASSERT_TRUE (entry.init (AMBRIVOX_CLAP_PATH));
    EXPECT_NE (entry.get_factory (CLAP_PLUGIN_FACTORY_ID), nullptr);
    entry.deinit();
}

TEST (ClapEntry, MakesNoPluginForAnotherIdOrWithoutAUsableHost)
{
    const auto& factory = clapFactory();
    TestHost host;

    EXPECT_EQ (factory.create_plugin (&factory, host.get(), "com.brekkon.other"), nullptr);
    EXPECT_EQ (factory.create_plugin (&factory, host.get(), nullptr), nullptr);
    // A null host is refused even with the right id.
    EXPECT_EQ (factory.create_plugin (&factory, nullptr, "com.brekkon.ambrivox"), nullptr);

    // A copy of the working host that differs only by declaring CLAP version 0.9.0.
    auto oldHost = *host.get();
    oldHost.clap_version = { 0, 9, 0 };
    EXPECT_EQ (factory.create_plugin (&factory, &oldHost, "com.brekkon.ambrivox"), nullptr);
}
} // namespace
