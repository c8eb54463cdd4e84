/*
 * Owns the HUD controls in a map sorted by key and passes the game's calls on to them. Updates and
 * mouse buttons go through Walk, which stops at the first non-zero result, while moves, showing,
 * hiding and commands reach every control. The typed pointers are filled once in the constructor
 * and refer to the same objects as the map, so they are never freed separately. LoadAll belongs
 * before ShowAll, because Show binds the resources of widgets that loading creates.
 */
#include "game/gameplay/gcControlsManager.h"

#include <cstdio>

#include "engine/core/StringUtils.h"
#include "game/gameplay/gcControl_ButtonPause.h"
#include "game/gameplay/gcControl_ButtonResetSelection.h"
#include "game/gameplay/gcControl_ButtonStore.h"
#include "game/gameplay/gcControl_CheckMode.h"

namespace KAV {

namespace {

// Stores the control under its key and returns it with its concrete type. The raw pointer is taken
// before the move empties `control`; it stays valid for as long as the map entry keeps that
// object.
template <typename T>
T* Keep(std::map<int32_t, std::unique_ptr<gcControl_Base>>& controls, int32_t key,
        std::unique_ptr<T> control)
{
    T* kept = control.get();
    controls[key] = std::move(control);
    return kept;
}

} // namespace

gcControlsManager::gcControlsManager(intptr_t gameplay,
                                     gcControl_ButtonHint::HintCallback hintCallback,
                                     const gcGameplayServices* services)
{
    m_checkMode = Keep(m_controls, kCheckMode, std::make_unique<gcControl_CheckMode>(services));
    m_hint = Keep(m_controls, kHint,
                  std::make_unique<gcControl_ButtonHint>(gameplay, hintCallback, services));
    m_pause = Keep(m_controls, kPause, std::make_unique<gcControl_ButtonPause>(services));
    m_store = Keep(m_controls, kStore, std::make_unique<gcControl_ButtonStore>(services));
    m_reset = Keep(m_controls, kResetSelection,
                   std::make_unique<gcControl_ButtonResetSelection>(services));
}

gcControlsManager::~gcControlsManager() = default;

// Stops at the first control with a non-zero result and returns that result. If key 1 answers
// non-zero, keys 2 to 4 are not called in that pass.
template <typename Pass>
int32_t gcControlsManager::Walk(Pass&& pass)
{
    for (auto& [key, control] : m_controls)
        if (const int32_t result = pass(*control); result != 0)
            return result;
    return 0;
}

bool gcControlsManager::LoadAll(std::vector<std::string>* failed)
{
    bool all = true;
    for (auto& [key, control] : m_controls) {
        if (control->Load())
            continue;
        all = false;
        std::fprintf(stderr, "HUD control \"%s\" could not be loaded\n", control->Key().c_str());
        if (failed)
            failed->push_back(control->Key());
    }
    return all;
}

int32_t gcControlsManager::UpdateAll()
{
    // A control that returns non-zero here holds back the updates of those after it, so 0 is the
    // normal answer.
    return Walk([](gcControl_Base& control) { return control.Update(); });
}

int32_t gcControlsManager::OnMouseDown(int32_t button)
{
    return Walk([button](gcControl_Base& control) { return control.OnMouseDown(button); });
}

int32_t gcControlsManager::OnMouseUp(int32_t button)
{
    return Walk([button](gcControl_Base& control) { return control.OnMouseUp(button); });
}

int32_t gcControlsManager::OnMouseMove()
{
    // Results are dropped on purpose: no control can keep a move from the ones after it.
    for (auto& [key, control] : m_controls)
        (void)control->OnMouseMove();
    return 0;
}

void gcControlsManager::ShowAll()
{
    for (auto& [key, control] : m_controls)
        control->Show();
}

void gcControlsManager::HideAll()
{
    for (auto& [key, control] : m_controls)
        control->Hide();
}

void gcControlsManager::OnCommand(const gcControl_Base::Tokens& tokens)
{
    // Blocking is applied here to all the controls at once and is not passed on as a command.
    // Other commands go to each control, which picks out its own, as the tool toggle does by
    // comparing the first token with its key.
    if (!tokens.empty() && tokens[0] == "is_block") {
        const bool blocked = StringToBool(tokens.size() > 1 ? tokens[1] : std::string());
        for (auto& [key, control] : m_controls)
            control->SetBlocked(blocked);
        return;
    }
    for (auto& [key, control] : m_controls)
        control->OnCommand(tokens);
}

bool gcControlsManager::IsPrimaryToolSquare() const
{
    return m_checkMode->IsPrimaryToolSquare();
}

void gcControlsManager::SetHintCount(uint32_t count)
{
    m_hint->SetHintCount(static_cast<int32_t>(count));
    m_store->SetCount(count);
    // Draw skips the store button while the count is above zero, so the slide out is not seen; it
    // takes the button back down for the next slide in. Each call queues a move, even when the
    // count goes from 3 to 2.
    if (count == 0)
        m_store->SlideIn();
    else if (m_store->Button())
        m_store->SlideOut();
}

void gcControlsManager::AddDelegate(gcControl_Delegate* delegate)
{
    if (!delegate)
        return;
    for (auto& [key, control] : m_controls)
        control->AddDelegate(delegate);
}

gcControl_Base* gcControlsManager::Find(int32_t key) const
{
    // An unknown key gives null and adds no empty entry to the map, which the walks would
    // dereference.
    const auto found = m_controls.find(key);
    return found == m_controls.end() ? nullptr : found->second.get();
}

void gcControlsManager::Draw(int32_t key) const
{
    if (gcControl_Base* control = Find(key))
        control->Draw();
}

} // namespace KAV
