#pragma once

#include <array>
#include <juce_graphics/juce_graphics.h>

/** One of the five window sizes. The window measures and the picture's size are fixed per
    step; everything inside the window scales with 1 + size. */
struct SizeStep
{
    int index;
    /** The guiSize value that selects the step. */
    float size;
    int comboId;
    const char* name;
    int width;
    /** Height of the main page; the preset page is twice as high. */
    int mainHeight;
    /** The meter's unscaled top-left corner, which differs slightly between steps. */
    juce::Point<float> meterOrigin;
    const char* backgroundData;
    int backgroundDataSize;
};

constexpr int numSizeSteps = 5;

/** XS, S, M, L and XL. */
const std::array<SizeStep, numSizeSteps>& allSizeSteps();

/** The step whose size equals guiSize exactly, or nullptr for any other value. */
const SizeStep* findSizeStep (float guiSize);

/** The step of a size combo box item id, or nullptr for any other id. */
const SizeStep* findSizeStepForComboId (int comboId);

/** XS, which stands in for any size that is not a step. */
const SizeStep& smallestSizeStep();
