// The plug-ins' editors as a host opens them: through the framework's hosting, in windows on
// a (private) X display, clicked through the window system.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <X11/Xlib.h>
#include <malloc.h>
#include <fstream>

#include "TemporaryHome.h"
#include "CaseName.h"
#include "MessageLoop.h"

namespace
{
// The plug-ins run their own timers and message loops: give their windows time to follow.
constexpr int hostedWindowTimeoutMs = 10000;

struct SizeStep
{
    const char* name;
    const char* settingsValue;
    float k; // 1 + size value
    int width, mainHeight;
};

const SizeStep sizeSteps[] = {
    { "XS", "0", 1.0f, 800, 178 },     { "S", "0.25", 1.25f, 1000, 222 }, { "M", "0.5", 1.5f, 1200, 266 },
    { "L", "0.75", 1.75f, 1400, 311 }, { "XL", "1", 2.0f, 1600, 355 },
};

struct HostedFormat
{
    const char* name;
    const char* jucePluginFormat;
    const char* path;
};

void PrintTo (const HostedFormat& format, std::ostream* out) { *out << format.name; }

/** Bytes the process holds from the allocator, mapped blocks included: the plug-ins' delay
    memory, editors' pictures and windows' buffers all show here. */
size_t heapInUse()
{
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

/** A press and release of the first mouse button at a point of a window, delivered to the
    deepest window under it, the way the X server delivers a click to an embedded editor. */
void clickAt (Display* display, Window window, int x, int y)
{
    Window target = window;
    int targetX = x, targetY = y;

    for (;;)
    {
        Window child = 0, unused = 0;
        int childX = 0, childY = 0;
        XTranslateCoordinates (display, target, target, targetX, targetY, &childX, &childY, &child);
        if (child == 0)
            break;

        XTranslateCoordinates (display, target, child, targetX, targetY, &childX, &childY, &unused);
        target = child;
        targetX = childX;
        targetY = childY;
    }

    for (const int type : { ButtonPress, ButtonRelease })
    {
        XEvent event {};
        event.xbutton.type = type;
        event.xbutton.display = display;
        event.xbutton.window = target;
        event.xbutton.root = DefaultRootWindow (display);
        event.xbutton.x = targetX;
        event.xbutton.y = targetY;
        event.xbutton.button = Button1;
        event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
        event.xbutton.same_screen = True;
        event.xbutton.time = CurrentTime;
        XSendEvent (display, target, True, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
        XFlush (display);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    }
}

class HostedEditor : public testing::TestWithParam<HostedFormat>
{
protected:
    void SetUp() override
    {
        display = XOpenDisplay (nullptr);
        ASSERT_NE (display, nullptr);

        formatManager.addDefaultFormats();
        for (auto* format : formatManager.getFormats())
            if (format->getName() == GetParam().jucePluginFormat)
                format->findAllTypesForFile (descriptions, GetParam().path);
        ASSERT_EQ (descriptions.size(), 1);
    }

    void TearDown() override
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    /** New instances read the window size from the settings file, as after a restart. */
    void storeSize (const SizeStep& step)
    {
        home.settingsFolder().createDirectory();
        std::ofstream (home.guiSettingsFile().getFullPathName().toStdString())
            << "Size = " << step.settingsValue
            << ";\nKnob Resolution = 0;\nFPS = 30;\nZeroPreset = 1;\nMonoMode = 0;\n";
    }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto instance = formatManager.createPluginInstance (*descriptions[0], 48000.0, 512, error);
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    /** The instance's editor in a window of its own, shown. */
    std::unique_ptr<juce::AudioProcessorEditor> openEditor (juce::AudioPluginInstance& instance, int left)
    {
        // As a host does, so that the instance knows its active editor (a VST2 plug-in's size
        // requests reach the window through it).
        std::unique_ptr<juce::AudioProcessorEditor> editor (instance.createEditorIfNeeded());
        EXPECT_NE (editor, nullptr);
        if (editor == nullptr)
            return editor;

        editor->setTopLeftPosition (left, 0);
        editor->addToDesktop (0);
        editor->setVisible (true);
        EXPECT_TRUE (
            dispatchUntil ([&] { return editor->isShowing() && editor->getPeer() != nullptr; }, hostedWindowTimeoutMs));
        return editor;
    }

    static void closeEditor (juce::AudioPluginInstance& instance, std::unique_ptr<juce::AudioProcessorEditor>& editor)
    {
        // The framework's window embedding answers a resize of the plug-in's window with a
        // message that reaches back into the embedding; one still queued when the embedding
        // goes would run on freed memory. The resizes have ended by now: their events are
        // taken in, then every message they posted runs, before the window goes.
        dispatchFor (100);
        ASSERT_TRUE (dispatchPosted());

        instance.editorBeingDeleted (editor.get());
        editor.reset();
        dispatchFor (100);
    }

    static bool hasSize (const juce::Component& editor, int width, int height)
    {
        return editor.getWidth() == width && editor.getHeight() == height;
    }

    void clickGear (juce::AudioProcessorEditor& editor, const SizeStep& step)
    {
        // Lets the embedded window catch up with the last resize, and keeps this click apart
        // from the previous one, which the framework would otherwise count as a double click.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
        const auto window = reinterpret_cast<Window> (editor.getPeer()->getNativeHandle());
        clickAt (display, window, static_cast<int> (694.0f * step.k), static_cast<int> (59.0f * step.k));
    }

    /** Two instances with their editors open at once, at the step stored before; the gear of
        the first switches its page back and forth; then the first editor closes and opens
        again. */
    void runThrough (const SizeStep& step)
    {
        storeSize (step);
        auto first = load();
        auto second = load();
        ASSERT_TRUE (first != nullptr && second != nullptr);

        auto firstEditor = openEditor (*first, 0);
        auto secondEditor = openEditor (*second, 100);
        ASSERT_TRUE (firstEditor != nullptr && secondEditor != nullptr);

        EXPECT_TRUE (
            dispatchUntil ([&] { return hasSize (*firstEditor, step.width, step.mainHeight); }, hostedWindowTimeoutMs))
            << step.name << ": " << firstEditor->getWidth() << " x " << firstEditor->getHeight();
        EXPECT_TRUE (
            dispatchUntil ([&] { return hasSize (*secondEditor, step.width, step.mainHeight); }, hostedWindowTimeoutMs))
            << step.name << ": " << secondEditor->getWidth() << " x " << secondEditor->getHeight();

        clickGear (*firstEditor, step);
        EXPECT_TRUE (dispatchUntil ([&] { return hasSize (*firstEditor, step.width, 2 * step.mainHeight); },
                                    hostedWindowTimeoutMs))
            << step.name << " preset page: " << firstEditor->getWidth() << " x " << firstEditor->getHeight();
        EXPECT_TRUE (hasSize (*secondEditor, step.width, step.mainHeight)) << step.name;

        clickGear (*firstEditor, step);
        EXPECT_TRUE (
            dispatchUntil ([&] { return hasSize (*firstEditor, step.width, step.mainHeight); }, hostedWindowTimeoutMs))
            << step.name << " main page again: " << firstEditor->getWidth() << " x " << firstEditor->getHeight();

        closeEditor (*first, firstEditor);
        firstEditor = openEditor (*first, 0);
        ASSERT_NE (firstEditor, nullptr);
        EXPECT_TRUE (
            dispatchUntil ([&] { return hasSize (*firstEditor, step.width, step.mainHeight); }, hostedWindowTimeoutMs))
            << step.name << " reopened: " << firstEditor->getWidth() << " x " << firstEditor->getHeight();

        closeEditor (*second, secondEditor);
        closeEditor (*first, firstEditor);
        second.reset();
        first.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    }

    TemporaryHome home;
    Display* display = nullptr;
    juce::AudioPluginFormatManager formatManager;
    juce::OwnedArray<juce::PluginDescription> descriptions;
};

TEST_P (HostedEditor, TakesEverySizeOnBothPagesWithTwoInstancesOpen)
{
    for (const auto& step : sizeSteps)
        runThrough (step);
}

// Editors and instances come and go without leaving memory behind: more rounds hold no more
// than the first. One editor's knob filmstrip alone takes 16 MB, one instance 200 MB.
TEST_P (HostedEditor, LeavesNoMemoryBehind)
{
    runThrough (sizeSteps[4]);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
    const auto afterFirstRound = heapInUse();

    for (int round = 0; round < 3; ++round)
        runThrough (sizeSteps[4]);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

    constexpr size_t tolerance = 4 * 1024 * 1024;
    EXPECT_LE (heapInUse(), afterFirstRound + tolerance)
        << "after the first round " << afterFirstRound << " bytes, now " << heapInUse();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedEditor,
                          testing::Values (HostedFormat { "VST3", "VST3", AMBRIVOX_VST3_PATH },
                                           HostedFormat { "VST2", "VST", AMBRIVOX_VST2_PATH }),
                          CaseName());
} // namespace
