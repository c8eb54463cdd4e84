#pragma once
// The tutorial: which step windows belong to which tutorial level, built once at loading
// from each tutorial level's folder of step files, and which step is shown now. Step 0
// shows when a tutorial level starts or restarts, the next one when the step's goal is
// reached, and none after the last.

#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "game/screens/gcTutorialDirector.h"

namespace KAV {

class KCPackManager;
class KCWindowManager;
class gcWindow_TutorialStep;

class gcTutorialManager : public gcTutorialDirector {
public:
    using Names = std::deque<std::string>;

    // The one manager of the game, made on first use.
    [[nodiscard]] static gcTutorialManager& Instance();

    gcTutorialManager() = default;

    // One step window per tutorial file of every level of the tutorial packs, in file
    // order, keeping the files of this edition (Filter). Files that make no step window are
    // skipped.
    void Build(const KCPackManager& packs, KCWindowManager& windows, const std::string& postfix);
    // The names without "_" in their file name, and those whose file name from its first
    // "_" up to its first "." equals the postfix (which starts with its "_").
    [[nodiscard]] static Names FilterByPostfix(const Names& names, const std::string& postfix);

    void ShowStep(const std::string& name, int32_t step) override;
    [[nodiscard]] const std::string& CurrentTutorial() const override { return m_currentTutorial; }
    [[nodiscard]] int32_t CurrentStep() const override { return m_currentStep; }
    [[nodiscard]] const gcWindow_TutorialStep* CurrentStepWindow() const override
    {
        return m_currentWindow;
    }
    void CloseTutorial() override;

    // The step window names of a tutorial level; empty for a level without steps.
    [[nodiscard]] const Names& StepsOf(const std::string& name) const;
    [[nodiscard]] const std::map<std::string, Names>& GetSteps() const { return m_steps; }
    // Forgets everything Build made (the window manager is going away).
    void Clear();

private:
    void HideCurrentWindow();
    // Through the window queue when the step asks for it, else at once.
    void OpenStep(gcWindow_TutorialStep& window);
    [[nodiscard]] bool IsQueued(const gcWindow_TutorialStep& window) const;

    KCWindowManager* m_windows = nullptr; // not owned
    gcWindow_TutorialStep* m_currentWindow = nullptr;
    std::map<std::string, Names> m_steps;
    std::string m_currentTutorial;
    int32_t m_currentStep = 0;
};

} // namespace KAV
