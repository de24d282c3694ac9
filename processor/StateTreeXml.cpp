/*
 * Builds an XML element from a value tree by recursion, writing double properties through
 * serialisedDoubleText and every other property as the value's own string.
 */
#include "StateTreeXml.h"

#include "NumberText.h"

std::unique_ptr<juce::XmlElement> stateTreeXml (const juce::ValueTree& tree)
{
    auto element = std::make_unique<juce::XmlElement> (tree.getType());

    for (int i = 0; i < tree.getNumProperties(); ++i)
    {
        const auto name = tree.getPropertyName (i);
        const auto& value = tree.getProperty (name);
        // Only doubles take the locale-independent text; the other variant kinds are written by
        // their own conversion.
        element->setAttribute (name, value.isDouble()
                                         ? juce::String (serialisedDoubleText (static_cast<double> (value)))
                                         : value.toString());
    }

    // Children are appended in tree order, each by the same recursion.
    for (const auto& child : tree)
        element->addChildElement (stateTreeXml (child).release());

    return element;
}
