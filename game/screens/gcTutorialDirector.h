#pragma once
// What a tutorial step window needs of the tutorial manager. The manager lives in the shell,
// above the windows, so the windows see it through this interface; the manager hands itself
// to each step window it builds.

#include <cstdint>
#include <string>

namespace KAV {

class gcWindow_TutorialStep;

class gcTutorialDirector {
public:
    gcTutorialDirector() = default;
    virtual ~gcTutorialDirector() = default;
    gcTutorialDirector(const gcTutorialDirector&) = delete;
    gcTutorialDirector& operator=(const gcTutorialDirector&) = delete;

    // Shows that step of that tutorial; past its last step (or for a name without steps)
    // the current step window closes.
    virtual void ShowStep(const std::string& name, int32_t step) = 0;
    [[nodiscard]] virtual const std::string& CurrentTutorial() const = 0;
    [[nodiscard]] virtual int32_t CurrentStep() const = 0;
    // The step window of the current step; null when no step is shown.
    [[nodiscard]] virtual const gcWindow_TutorialStep* CurrentStepWindow() const = 0;
    // Hides the current step window at once and forgets the current tutorial.
    virtual void CloseTutorial() = 0;
};

} // namespace KAV
