#pragma once

#include <juce_core/juce_core.h>
#include <string>

class Settings;

/** State that the processor, its editors and the preset pages share on the message thread.
    Requests are one flag plus its data: a second request before the first is taken replaces it. */
class GlobalData
{
public:
    explicit GlobalData (Settings* settingsToUse);

    /** Paths are file-system bytes, which need not be UTF-8. */
    void requestPresetSave (std::string path);
    void requestPresetLoad (std::string path);

    /** Each stores its value and rewrites "GuiSettings.txt" at once. */
    void setSize (float newSize);
    void setKnobResolution (float newResolution);
    void setZeroPreset (bool shouldUseZeroPreset);

    std::string presetSavePath;
    bool presetSaved = false;
    bool zeroPreset = true;
    bool monoMode = false;
    bool presetSaveRequested = false;
    /** 0, 0.25, 0.5, 0.75 or 1 once set; 0.1 until the settings file or an editor sets a step. */
    float guiSize = 0.1f;
    Settings* settings;
    float knobResolution = 0.001f;
    int framesPerSecond = 30;
    std::string presetLoadPath;
    bool presetLoadRequested = false;
    bool ignoreMix = false;

private:
    void saveGuiSettings();
};
