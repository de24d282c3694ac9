/*
 * Drives a processor the way its timer does: load and save put a request into the shared global
 * data, then run one timerCallback, so the request is handled before the call returns. Plain
 * parameter values are set through the host's 0-to-1 path. The question helpers find, answer or
 * dismiss the modal overwrite questions.
 */
#include "PresetFixture.h"

// folder is declared after home, so it already points inside the temporary home by the time this
// body runs.
PresetFixture::PresetFixture() { folder.createDirectory(); }

// Dismissing leftover questions keeps a modal window from outliving the test that opened it.
PresetFixture::~PresetFixture() { closeOpenQuestions(); }

juce::File PresetFixture::placeFile (const juce::String& name, const std::string& bytes) const
{
    const auto file = presetFile (name);
    file.replaceWithData (bytes.data(), bytes.size());
    return file;
}

void PresetFixture::load (const std::string& path)
{
    shared.requestPresetLoad (path);
    processor.timerCallback();
}

void PresetFixture::save (const juce::String& path)
{
    shared.requestPresetSave (path.toStdString());
    processor.timerCallback();
}

float PresetFixture::plainValue (const char* id) { return processor.parameters.getRawParameterValue (id)->load(); }

void PresetFixture::setPlainValue (const char* id, float value)
{
    auto* parameter = processor.parameters.getParameter (id);
    // convertTo0to1 turns the plain value into the host's normalised value, so it is snapped and
    // reported like any host change.
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

WorkingDirectory::WorkingDirectory (const juce::File& folder)
    : previous (juce::File::getCurrentWorkingDirectory())
{
    folder.setAsCurrentWorkingDirectory();
}

WorkingDirectory::~WorkingDirectory() { previous.setAsCurrentWorkingDirectory(); }

// Values are written as given, so a test can store text like nan or 1e300; {{"mix","0.25"}} gives
// <state><PARAM id="mix" value="0.25"/></state>.
std::string stateXml (const std::vector<std::pair<std::string, std::string>>& values, const std::string& root)
{
    std::string xml = "<" + root + ">";
    for (const auto& [id, value] : values)
        xml += "<PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
    return xml + "</" + root + ">";
}

std::string bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    // A failed read and an empty file both give the empty string.
    if (!file.loadFileAsData (block) || block.isEmpty())
        return {};

    return { static_cast<const char*> (block.getData()), block.getSize() };
}

std::vector<juce::AlertWindow*> openQuestions()
{
    std::vector<juce::AlertWindow*> questions;
    auto* modal = juce::ModalComponentManager::getInstance();

    for (int i = modal->getNumModalComponents(); --i >= 0;)
        if (auto* question = dynamic_cast<juce::AlertWindow*> (modal->getModalComponent (i)))
            questions.push_back (question);

    return questions;
}

void answer (juce::AlertWindow& question, const juce::String& buttonName)
{
    // The SafePointer turns null once the window is deleted, which is the condition the wait
    // checks for.
    const juce::Component::SafePointer<juce::AlertWindow> stillOpen (&question);
    question.triggerButtonClick (buttonName);
    EXPECT_TRUE (dispatchUntil ([&] { return stillOpen == nullptr; }));
}

void closeOpenQuestions()
{
    for (auto* question : openQuestions())
        question->exitModalState (0);

    dispatchUntil ([] { return openQuestions().empty(); });
}
