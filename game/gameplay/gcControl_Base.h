#pragma once
// The base of the five HUD controls around the board: the control's key (also the first word
// of the commands meant for it), the blocked and visible flags, a transform the control's
// sprites and widgets hang from, an optional background sprite, the delegates it reports to
// and the common commands. Every control resets and unblocks itself at each level start
// (event 4).

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/gListener.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/KS_TRANSFORM3_AUTO.h"
#include "game/gameplay/gcControl_Delegate.h"
#include "game/gameplay/gcGameplayServices.h"

namespace KAV {

class gcControl_Base : public gListener {
public:
    using Tokens = std::deque<std::string>;

    static constexpr int32_t kEventLevelStarted = 4;
    static constexpr int32_t kInputTaken = -109;

    gcControl_Base(std::string key, const gcGameplayServices* services);
    virtual ~gcControl_Base();
    gcControl_Base(const gcControl_Base&) = delete;
    gcControl_Base& operator=(const gcControl_Base&) = delete;

    [[nodiscard]] virtual bool Load() = 0;
    virtual void SetBlocked(bool blocked) { m_blocked = blocked; }
    virtual void Draw();
    virtual int32_t Update() { return 0; }
    virtual int32_t OnMouseMove() { return 0; }
    virtual int32_t OnMouseUp(int32_t button) { return IgnoreMouseButton(button); }
    virtual int32_t OnMouseDown(int32_t button) { return IgnoreMouseButton(button); }
    virtual void Relayout();
    virtual void Show();
    virtual void Hide();
    virtual void OnCommand(const Tokens& tokens);
    virtual void ExecuteCommand(const std::string& text);
    virtual void Reset() {}

    void AddDelegate(gcControl_Delegate* delegate);
    [[nodiscard]] const std::string& Key() const { return m_key; }
    [[nodiscard]] bool IsBlocked() const { return m_blocked; }
    [[nodiscard]] bool IsVisible() const { return m_visible; }
    [[nodiscard]] bool IsShown() const { return m_shown; }
    [[nodiscard]] KS_TRANSFORM3_AUTO& Transform() { return m_transform; }
    [[nodiscard]] G_SPRITE* Background() const { return m_background.get(); }
    [[nodiscard]] const std::vector<gcControl_Delegate*>& Delegates() const { return m_delegates; }

protected:
    static int32_t IgnoreMouseButton(int32_t) { return 0; }
    void OnLevelStarted();
    // The "background" sprite child (hung from the transform) and the "TRANSFORM" child.
    void LoadBackground(const pugi::xml_node& element);
    // The description file of the gameplay file's entry; the fatal load error with
    // "gameplay." and the entry when it cannot be had. The caller releases it.
    [[nodiscard]] pugi::xml_document* LoadDescription(const std::string& entry) const;
    static void ReleaseDescription(pugi::xml_document* document);
    void TellDelegates(int32_t controlKey) const;
    void PlaySound(const std::string& name) const;
    [[nodiscard]] gcGameplayHost* Host() const { return m_services ? m_services->host : nullptr; }
    [[nodiscard]] const gcGameplayServices* Services() const { return m_services; }

    bool m_shown = false;

private:
    std::string m_key;
    bool m_blocked = false;
    KS_TRANSFORM3_AUTO m_transform;
    std::unique_ptr<G_SPRITE> m_background;
    bool m_visible = true;
    std::vector<gcControl_Delegate*> m_delegates; // not owned
    const gcGameplayServices* m_services;         // not owned, may be null
};

} // namespace KAV
