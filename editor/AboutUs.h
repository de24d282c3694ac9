#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <string>

/** The small About window: the logo, the version and a link to the maker's web site. It lives
    on its own, independent of any editor, until it is closed; closing deletes it. Windows still
    open when the framework shuts down (the plug-in is unloaded, the application quits) are
    closed and deleted then, before the code that draws them goes away. */
class AboutUs : public juce::DocumentWindow
{
public:
    /** Opens one more About window with its top-left corner at the mouse, moved as far as it
        takes to lie inside the user area of the display there. */
    static AboutUs* open (const std::string& version);

    ~AboutUs() override;

    void closeButtonPressed() override;

private:
    explicit AboutUs (const juce::String& version);

    JUCE_DECLARE_NON_COPYABLE (AboutUs)
};
