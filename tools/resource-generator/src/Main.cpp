// Ambrivox resource generator.
//
// Usage: AmbrivoxResGen <output-folder> [name ...]
//
// Paints every embedded picture of the product with juce::Graphics and writes
// them as PNG (or JPEG for the preset bar photo) into the output folder.
// The output is byte-for-byte deterministic: no clock, no system fonts and
// no randomness apart from fixed-seed generators inside the painters.

#include "Painters.h"
#include "Preview.h"

#include <functional>
#include <iostream>

namespace
{
struct Output
{
    const char* fileName;
    int width, height;
    bool jpeg;
    bool alpha;
    std::function<juce::Image()> paint;
};

// Deletes any existing file first, because a juce::FileOutputStream opened on an existing file
// writes after its old contents. Returns false if the file cannot be opened or the encoder fails.
bool writeImage (const juce::Image& image, const juce::File& file, bool jpeg)
{
    file.deleteFile();
    juce::FileOutputStream out (file);

    if (!out.openedOk())
        return false;

    if (jpeg)
    {
        juce::JPEGImageFormat format;
        // The JPEG quality is a constant, so repeated runs encode the same picture the same way.
        format.setQuality (0.86f);
        return format.writeImageToStream (image, out);
    }

    juce::PNGImageFormat format;
    return format.writeImageToStream (image, out);
}
} // namespace

int main (int argc, char* argv[])
{
    // Without an output folder or a preview mode there is nothing to do; exit code 2 matches the
    // preview usage error.
    if (argc < 2)
    {
        std::cerr << "usage: AmbrivoxResGen <output-folder> [file-name ...]\n";
        return 2;
    }

    // The JUCE GUI subsystem is set up here, before any painting, font use or image encoding, and
    // it stays alive until main returns.
    juce::ScopedJuceInitialiser_GUI juceInit;

    // A first argument starting with "--" sends all arguments after the program name to preview
    // mode, so an output folder cannot be named with a leading "--".
    if (juce::String (argv[1]).startsWith ("--"))
    {
        juce::StringArray args;
        for (int i = 1; i < argc; ++i)
            args.add (argv[i]);
        return resgen::runPreview (args);
    }

    // A relative folder name is resolved against the working directory.
    const juce::File folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);

    if (!folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    // Optional file names limit the run to those outputs; with none, every entry is written.
    juce::StringArray only;
    for (int i = 2; i < argc; ++i)
        only.add (argv[i]);

    // Each entry's size and alpha flag are the contract checked against its painter's result. For
    // example, the knob filmstrip is 256 frames of 128 x 128 stacked vertically, which gives 128 x
    // 32768.
    const std::vector<Output> outputs {
        { "bypass_off.png", 250, 250, false, true, resgen::paintBypassOff },
        { "bypass_on.png", 250, 250, false, true, resgen::paintBypassOn },
        { "gear_normal.png", 250, 250, false, true, resgen::paintGearNormal },
        { "gear_pressed.png", 250, 250, false, true, resgen::paintGearPressed },
        { "knob_filmstrip.png", 128, 32768, false, true, resgen::paintKnobFilmstrip },
        { "background_xs.png", 800, 177, false, false, [] { return resgen::paintBackground (0); } },
        { "background_s.png", 1000, 222, false, false, [] { return resgen::paintBackground (1); } },
        { "background_m.png", 1200, 266, false, false, [] { return resgen::paintBackground (2); } },
        { "background_l.png", 1400, 310, false, false, [] { return resgen::paintBackground (3); } },
        { "background_xl.png", 1600, 355, false, false, [] { return resgen::paintBackground (4); } },
        { "logo.png", 2000, 282, false, true, resgen::paintLogo },
        { "preset_bar.jpg", 2560, 1600, true, false, resgen::paintPresetBarPhoto },
        { "folder_icon.png", 1600, 1600, false, true, resgen::paintFolderIcon },
        { "app_icon.png", 256, 256, false, true, resgen::paintAppIcon },
    };

    int failures = 0;

    for (const auto& o : outputs)
    {
        // Names must match a table entry exactly; an unknown name matches nothing and writes
        // nothing.
        if (!only.isEmpty() && !only.contains (o.fileName))
            continue;

        const juce::Image image = o.paint();

        // A painter whose image differs in width, height or alpha channel is counted as a failure
        // and its file is not written.
        if (image.getWidth() != o.width || image.getHeight() != o.height || image.hasAlphaChannel() != o.alpha)
        {
            std::cerr << o.fileName << ": painter returned a wrong size or format\n";
            ++failures;
            continue;
        }

        const juce::File file = folder.getChildFile (o.fileName);

        // A failed write is counted and the loop goes on, so one bad output does not stop the
        // others.
        if (!writeImage (image, file, o.jpeg))
        {
            std::cerr << o.fileName << ": cannot write " << file.getFullPathName() << "\n";
            ++failures;
            continue;
        }

        std::cout << o.fileName << "  " << o.width << " x " << o.height << "  " << file.getSize() << " bytes\n";
    }

    // Exit code 1 means at least one selected output was rejected or not written.
    return failures == 0 ? 0 : 1;
}
