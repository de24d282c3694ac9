/*
 * Holds the table of the five window sizes and looks steps up by guiSize or by combo id. The table
 * is a function-local static, built on the first call and shared by every lookup. Returned
 * pointers and references therefore stay valid for the rest of the program.
 */
#include "SizeStep.h"

#include <AmbrivoxBinaryData.h>

namespace bd = AmbrivoxBinaryData;

const std::array<SizeStep, numSizeSteps>& allSizeSteps()
{
    static const std::array<SizeStep, numSizeSteps> steps { {
        { 0, 0.0f, 1, "XS", 800, 178, { 386.0f, 45.0f }, bd::background_xs_png, bd::background_xs_pngSize },
        { 1, 0.25f, 2, "S", 1000, 222, { 387.0f, 46.0f }, bd::background_s_png, bd::background_s_pngSize },
        { 2, 0.5f, 3, "M", 1200, 266, { 386.5f, 45.5f }, bd::background_m_png, bd::background_m_pngSize },
        { 3, 0.75f, 4, "L", 1400, 311, { 386.5f, 45.5f }, bd::background_l_png, bd::background_l_pngSize },
        { 4, 1.0f, 5, "XL", 1600, 355, { 386.0f, 45.0f }, bd::background_xl_png, bd::background_xl_pngSize },
    } };
    return steps;
}

const SizeStep* findSizeStep (float guiSize)
{
    for (const auto& step : allSizeSteps())
        if (guiSize == step.size)
            return &step;

    return nullptr;
}

const SizeStep* findSizeStepForComboId (int comboId)
{
    for (const auto& step : allSizeSteps())
        if (comboId == step.comboId)
            return &step;

    return nullptr;
}

const SizeStep& smallestSizeStep() { return allSizeSteps().front(); }
