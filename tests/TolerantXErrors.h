#pragma once

/** Under an X server with no window manager, Xlib's default error handler ends the process
    on harmless errors, such as setting a property whose atom only a window manager creates.
    JUCE installs a tolerant handler only in applications of its own; a test that puts windows
    on a real desktop calls this first. Does nothing when there is no X library. */
void tolerateXErrors();
