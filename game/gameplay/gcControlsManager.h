#pragma once
// The five HUD controls, created together and keyed 0 to 4: the tool toggle, the hint button,
// the pause button, the store button and the reset-selection button. Every pass walks them in
// key order; the first control that takes a mouse event ends the walk.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/gcControl_Base.h"
#include "game/gameplay/gcControl_ButtonHint.h"

namespace KAV {

class gcControl_ButtonPause;
class gcControl_ButtonResetSelection;
class gcControl_ButtonStore;
class gcControl_CheckMode;

class gcControlsManager {
public:
    static constexpr int32_t kCheckMode = 0;
    static constexpr int32_t kHint = 1;
    static constexpr int32_t kPause = 2;
    static constexpr int32_t kStore = 3;
    static constexpr int32_t kResetSelection = 4;

    gcControlsManager(intptr_t gameplay, gcControl_ButtonHint::HintCallback hintCallback,
                      const gcGameplayServices* services);
    ~gcControlsManager();
    gcControlsManager(const gcControlsManager&) = delete;
    gcControlsManager& operator=(const gcControlsManager&) = delete;

    // Loads every control, even after one has failed, so one broken file does not leave the
    // others unloaded. False when any failed; `failed` then names their keys.
    [[nodiscard]] bool LoadAll(std::vector<std::string>* failed = nullptr);
    int32_t UpdateAll();
    int32_t OnMouseDown(int32_t button);
    int32_t OnMouseUp(int32_t button);
    int32_t OnMouseMove();
    void ShowAll();
    void HideAll();
    void OnCommand(const gcControl_Base::Tokens& tokens);
    [[nodiscard]] bool IsPrimaryToolSquare() const;
    void SetHintCount(uint32_t count);
    void AddDelegate(gcControl_Delegate* delegate);

    // The control of that key, or null.
    [[nodiscard]] gcControl_Base* Find(int32_t key) const;
    void Draw(int32_t key) const;
    [[nodiscard]] gcControl_CheckMode* CheckMode() const { return m_checkMode; }
    [[nodiscard]] gcControl_ButtonHint* Hint() const { return m_hint; }
    [[nodiscard]] gcControl_ButtonPause* Pause() const { return m_pause; }
    [[nodiscard]] gcControl_ButtonStore* Store() const { return m_store; }
    [[nodiscard]] gcControl_ButtonResetSelection* ResetSelection() const { return m_reset; }

private:
    template <typename Pass>
    int32_t Walk(Pass&& pass);

    std::map<int32_t, std::unique_ptr<gcControl_Base>> m_controls;
    gcControl_CheckMode* m_checkMode;
    gcControl_ButtonHint* m_hint;
    gcControl_ButtonPause* m_pause;
    gcControl_ButtonStore* m_store;
    gcControl_ButtonResetSelection* m_reset;
};

} // namespace KAV
