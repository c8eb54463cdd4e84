#pragma once
// The tool toggle: a check box that chooses the primary tool. Checked, the square is primary
// (the left button opens cells as filled, the right one as empty); unchecked, the buttons
// swap. Its widgets carry their own positions: no background, no transform of its own.

#include "engine/gui/KC_GUI_ROOT.h"
#include "game/gameplay/gcControl_Base.h"

namespace KAV {

class KC_GUI_CHECKBOX_INTERFACE;

class gcControl_CheckMode : public gcControl_Base {
public:
    static constexpr int32_t kCheckBoxId = 0;

    explicit gcControl_CheckMode(const gcGameplayServices* services);
    ~gcControl_CheckMode() override;

    // False, keeping the first tree, when loaded already.
    [[nodiscard]] bool Load() override;
    void Draw() override;
    int32_t Update() override;
    int32_t OnMouseDown(int32_t button) override;
    void Show() override;
    void Hide() override;
    void OnCommand(const Tokens& tokens) override;
    void ExecuteCommand(const std::string&) override {}
    void Reset() override { SetPrimaryTool(true, true); }

    void SetPrimaryTool(bool square, bool animate);
    // True when the square is the primary tool (also without a check box).
    [[nodiscard]] bool IsPrimaryToolSquare() const;
    [[nodiscard]] KC_GUI_CHECKBOX_INTERFACE* CheckBox() const { return m_checkBox; }
    [[nodiscard]] KC_GUI_ROOT& Gui() { return m_gui; }

private:
    bool m_loaded = false;
    bool m_resourcesBound = false;
    KC_GUI_ROOT m_gui;
    KC_GUI_CHECKBOX_INTERFACE* m_checkBox = nullptr; // in the tree
};

} // namespace KAV
