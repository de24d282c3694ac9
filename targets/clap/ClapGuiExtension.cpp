/*
 * Implements CLAP's GUI and timer-support extensions for an editor embedded in a host's X11
 * window, with no floating windows. create builds a ClapEditorHost and stores it in the instance;
 * each later call reaches it through editorOf and fails, or does nothing, while there is none. The
 * host may read the size and may set only the size already in use, and requests to scale or resize
 * are refused. Host timer callbacks go to the editor host, which uses them to run JUCE's messages.
 */
#include <cstring>

#include "ClapEditorHost.h"
#include "ClapExtensions.h"
#include "ClapPlugin.h"

// The editor embedded in a host window on X11. Its size comes from the editor's own size
// choice, so the host cannot resize it, and JUCE already follows the desktop's scale.

namespace
{
bool isX11 (const char* api) { return api != nullptr && std::strcmp (api, CLAP_WINDOW_API_X11) == 0; }

// Null when the plug-in is not initialised or no editor has been created since the last destroy.
ClapEditorHost* editorOf (const clap_plugin_t* plugin)
{
    auto* instance = ClapPlugin::initialisedFrom (plugin);
    return instance != nullptr ? instance->editorHost.get() : nullptr;
}

bool isApiSupported (const clap_plugin_t*, const char* api, bool isFloating) { return isX11 (api) && !isFloating; }

bool getPreferredApi (const clap_plugin_t*, const char** api, bool* isFloating)
{
    if (api == nullptr || isFloating == nullptr)
        return false;

    *api = CLAP_WINDOW_API_X11;
    *isFloating = false;
    return true;
}

bool create (const clap_plugin_t* plugin, const char* api, bool isFloating)
{
    auto* instance = ClapPlugin::initialisedFrom (plugin);
    // A second create while an editor exists is refused rather than replacing the existing one.
    if (instance == nullptr || instance->editorHost != nullptr || !isApiSupported (plugin, api, isFloating))
        return false;

    instance->editorHost = ClapEditorHost::create (instance->audioProcessor(), instance->clapHost());
    return instance->editorHost != nullptr;
}

void destroy (const clap_plugin_t* plugin)
{
    // Resetting destroys the editor host, which also unregisters its timer.
    if (auto* instance = ClapPlugin::initialisedFrom (plugin))
        instance->editorHost.reset();
}

bool setScale (const clap_plugin_t*, double) { return false; }

bool getSize (const clap_plugin_t* plugin, std::uint32_t* width, std::uint32_t* height)
{
    auto* editor = editorOf (plugin);
    if (editor == nullptr || width == nullptr || height == nullptr)
        return false;

    // Physical pixels, the same units setSize compares against.
    const auto size = editor->size();
    *width = static_cast<std::uint32_t> (size.getWidth());
    *height = static_cast<std::uint32_t> (size.getHeight());
    return true;
}

bool canResize (const clap_plugin_t*) { return false; }

bool getResizeHints (const clap_plugin_t*, clap_gui_resize_hints_t*) { return false; }

bool adjustSize (const clap_plugin_t*, std::uint32_t*, std::uint32_t*) { return false; }

bool setSize (const clap_plugin_t* plugin, std::uint32_t width, std::uint32_t height)
{
    auto* editor = editorOf (plugin);
    // Succeeds only when the requested size equals the current physical size, and nothing is
    // changed either way: with an editor at 600 by 450, setSize(600, 450) is true and setSize(800,
    // 600) is false.
    return editor != nullptr
           && editor->size() == juce::Rectangle<int> (static_cast<int> (width), static_cast<int> (height));
}

bool setParent (const clap_plugin_t* plugin, const clap_window_t* window)
{
    auto* editor = editorOf (plugin);
    // The window must also declare the X11 API; only then is its x11 handle passed to the editor
    // host.
    return editor != nullptr && window != nullptr && isX11 (window->api) && editor->setParent (window->x11);
}

bool setTransient (const clap_plugin_t*, const clap_window_t*) { return false; }

void suggestTitle (const clap_plugin_t*, const char*) {}

bool show (const clap_plugin_t* plugin)
{
    auto* editor = editorOf (plugin);
    return editor != nullptr && editor->setVisible (true);
}

bool hide (const clap_plugin_t* plugin)
{
    auto* editor = editorOf (plugin);
    return editor != nullptr && editor->setVisible (false);
}

void onTimer (const clap_plugin_t* plugin, clap_id timerId)
{
    // Without an editor the timer call is dropped.
    if (auto* editor = editorOf (plugin))
        editor->timerFired (timerId);
}
} // namespace

const clap_plugin_gui_t clapGuiExtension { isApiSupported, getPreferredApi, create,         destroy,    setScale,
                                           getSize,        canResize,       getResizeHints, adjustSize, setSize,
                                           setParent,      setTransient,    suggestTitle,   show,       hide };

const clap_plugin_timer_support_t clapTimerSupportExtension { onTimer };
