/*
 * Build walks the tutorial packs, makes windows from the step files of one edition and stores
 * their names under the level's name; ShowStep later goes from a level name and step index back to
 * a window. Opening and hiding both need the window manager that Build stores, so a ShowStep
 * before Build, or after Clear, shows nothing. Between calls the manager keeps names, plus one
 * pointer to the current step window, which HideCurrentWindow resets.
 */
#include "game/shell/gcTutorialManager.h"

#include "engine/gui/KCWindowManager.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/services/KCPackManager.h"
#include "game/screens/gcWindow_TutorialStep.h"

namespace KAV {

namespace {

// StepsOf returns a reference, so the empty answer must be an object that outlives the call.
const gcTutorialManager::Names kNoSteps;

// The file part of a resource name ("folder file"), without any folder inside it.
std::string FileNameOf(const std::string& resourceName)
{
    // "a/b c/step.xml" loses "a/b " at the first blank and then "c/" at the last slash, which
    // leaves "step.xml".
    std::string file = resourceName;
    if (const size_t blank = file.find(' '); blank != std::string::npos)
        file.erase(0, blank + 1);
    if (const size_t slash = file.find_last_of('/'); slash != std::string::npos)
        file.erase(0, slash + 1);
    return file;
}

// Only step descriptions become windows: anything else in a lesson's folder (a picture, a
// note, another kind of window) would otherwise stop the game with a load error or add a
// window nobody opens.
bool DescribesStepWindow(const std::string& resourceName)
{
    if (!g_resources)
        return false;
    pugi::xml_document* document = g_resources->GetXmlByName(resourceName);
    if (!document)
        return false;
    // Copied into a string before the release, because the attribute's text belongs to the
    // document.
    const std::string type = document->document_element().attribute("_type").value();
    (void)g_resources->ReleaseXml(document);
    return type == gcWindow_TutorialStep::kType;
}

} // namespace

gcTutorialManager& gcTutorialManager::Instance()
{
    static gcTutorialManager manager;
    return manager;
}

void gcTutorialManager::Build(const KCPackManager& packs, KCWindowManager& windows,
                              const std::string& postfix)
{
    m_windows = &windows;
    for (const std::unique_ptr<KCPack>& pack : packs.GetPackList(KCPackManager::kTutorialList)) {
        for (const std::unique_ptr<KCLevel>& level : pack->GetLevels()) {
            Names steps;
            for (const std::string& file : FilterByPostfix(level->tutorialResources, postfix)) {
                if (!DescribesStepWindow(file))
                    continue;
                auto* step = dynamic_cast<gcWindow_TutorialStep*>(windows.CreateWindowFromFile(file));
                if (!step)
                    continue;
                step->SetTutorialManager(this);
                steps.push_back(step->GetName());
            }
            // The list is assigned, not appended: of two levels with the same name, the later one
            // with steps replaces the earlier.
            if (!steps.empty())
                m_steps[level->GetText("name")] = std::move(steps);
        }
    }
}

gcTutorialManager::Names gcTutorialManager::FilterByPostfix(const Names& names,
                                                            const std::string& postfix)
{
    Names kept;
    for (const std::string& name : names) {
        const std::string file = FileNameOf(name);
        const size_t underscore = file.find('_');
        if (underscore == std::string::npos) {
            kept.push_back(name);
            continue;
        }
        // In "step_a.xml" the underscore is at 4 and the dot at 6, so two characters, "_a", are
        // compared. Without a dot the whole rest of the name counts.
        const size_t dot = file.find('.', underscore);
        const size_t length = dot == std::string::npos ? std::string::npos : dot - underscore;
        if (file.substr(underscore, length) == postfix)
            kept.push_back(name);
    }
    return kept;
}

const gcTutorialManager::Names& gcTutorialManager::StepsOf(const std::string& name) const
{
    const auto found = m_steps.find(name);
    return found == m_steps.end() ? kNoSteps : found->second;
}

void gcTutorialManager::HideCurrentWindow()
{
    gcWindow_TutorialStep* window = m_currentWindow;
    // Cleared before Hide, so whatever hiding sets off already finds no current step window.
    m_currentWindow = nullptr;
    if (window && m_windows && m_windows->FindOpenWindow(window->GetName()))
        window->Hide(true);
}

void gcTutorialManager::ShowStep(const std::string& name, int32_t step)
{
    const Names& steps = StepsOf(name);
    // Step 3 of a lesson with three steps ends here: the window is hidden, while the tutorial name
    // and step index keep their last values.
    if (step < 0 || static_cast<size_t>(step) >= steps.size() || !m_windows) {
        HideCurrentWindow();
        return;
    }
    auto* window =
        dynamic_cast<gcWindow_TutorialStep*>(m_windows->FindWindow(steps[static_cast<size_t>(step)]));
    if (!window) {
        HideCurrentWindow();
        return;
    }
    // The step is current before it opens: what its start commands set off belongs to it.
    m_currentTutorial = name;
    m_currentStep = step;
    // The same window is asked for again: an open one repeats its start messages, a queued one is
    // left waiting so it is not queued twice, and a closed one is opened anew.
    if (window == m_currentWindow) {
        if (window->IsOpen())
            window->RunStartMessages();
        else if (!IsQueued(*window))
            OpenStep(*window);
        return;
    }
    // Hiding resets m_currentWindow, so the new window can only be stored afterwards.
    HideCurrentWindow();
    m_currentWindow = window;
    OpenStep(*window);
}

void gcTutorialManager::OpenStep(gcWindow_TutorialStep& window)
{
    if (window.IsInStack())
        (void)m_windows->Enqueue(window.GetName());
    else
        (void)m_windows->Open(window.GetName(), false);
}

bool gcTutorialManager::IsQueued(const gcWindow_TutorialStep& window) const
{
    // Relies on ShowStep having checked m_windows.
    for (const KCWindow* queued : m_windows->GetQueue())
        if (queued == &window)
            return true;
    return false;
}

void gcTutorialManager::CloseTutorial()
{
    HideCurrentWindow();
    // The step index stays as it was, unlike in Clear.
    m_currentTutorial.clear();
}

void gcTutorialManager::Clear()
{
    m_windows = nullptr;
    m_currentWindow = nullptr;
    m_steps.clear();
    m_currentTutorial.clear();
    m_currentStep = 0;
}

} // namespace KAV
