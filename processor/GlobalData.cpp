/*
 * Holds the GUI and preset state shared on the message thread. Each GUI setter stores its one
 * value and then rebuilds the whole settings text from the current fields. Every save therefore
 * writes all five entries, including the mono and frame-rate values that no setter here changes.
 */
#include "GlobalData.h"

#include <sstream>

#include "NumberText.h"
#include "SettingsFile.h"

GlobalData::GlobalData (Settings* settingsToUse)
    : settings (settingsToUse)
{
}

void GlobalData::requestPresetSave (std::string path)
{
    presetSavePath = std::move (path);
    presetSaveRequested = true;
}

void GlobalData::requestPresetLoad (std::string path)
{
    presetLoadRequested = true;
    presetLoadPath = std::move (path);
}

void GlobalData::setSize (float newSize)
{
    guiSize = newSize;
    saveGuiSettings();
}

void GlobalData::setKnobResolution (float newResolution)
{
    knobResolution = newResolution;
    saveGuiSettings();
}

void GlobalData::setZeroPreset (bool shouldUseZeroPreset)
{
    zeroPreset = shouldUseZeroPreset;
    saveGuiSettings();
}

void GlobalData::saveGuiSettings()
{
    std::stringstream text;
    // The knob resolution is passed through truncateToInt before it is written, while the size
    // keeps its fractional value.
    text << "Size = " << floatToStdString (guiSize) << ";\n"
         << "Knob Resolution = " << intToStdString (truncateToInt (knobResolution)) << ";\n"
         << "FPS = " << intToStdString (framesPerSecond) << ";\n"
         << "ZeroPreset = " << (zeroPreset ? "1" : "0") << ";\n"
         << "MonoMode = " << (monoMode ? "1" : "0") << ";\n";

    // The file is rewritten synchronously on the caller's thread, once per setter call.
    SettingsFile (this, settings).writeFile ("GuiSettings", text);
}
