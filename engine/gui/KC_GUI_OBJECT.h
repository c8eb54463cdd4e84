#pragma once
// The node every widget derives from, and the walks that carry input, updates, drawing,
// resources, visibility, focus and alpha through a whole subtree.
//
// Widgets never call the application: a handler answers null (nothing happened) or its own
// event record {id, code}, and the walks hand the first record up to the tree's owner.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/KS_CALLBACK.h"
#include "engine/core/KS_TRANSFORM3.h"
#include "engine/render/KS_TEXTURE.h"
#include "engine/scene/KIGuiNode.h"

namespace KAV {

// What a widget hands up: its id and the code of the event it raised.
struct KS_GUI_EVENT {
    int32_t id = 0;
    int32_t code = 0;
};

// Event codes of the widgets.
enum : int32_t {
    kGuiEventNone = 0,
    kGuiEventPointerEntered = 3,
    kGuiEventPointerLeft = 4,
    kGuiEventPressed = 7,
    kGuiEventClicked = 8,
    kGuiEventDragged = 9,
    kGuiEventValueChanged = 10,
};

// Type codes set by the widget constructors.
enum : int32_t {
    kGuiTypeObject = 0,
    kGuiTypeButton5 = 1,
    kGuiTypeCheckbox5 = 2,
    kGuiTypeLinebox = 4,
    kGuiTypeProgressBar = 5,
    kGuiTypePanel = 7,
    kGuiTypeImage = 9,
    kGuiTypeSlider13 = 11,
    kGuiTypeWLabel = 13,
    kGuiTypeListbox = 14,
    kGuiTypePanel9 = 15,
    kGuiTypeCheckboxIos = 16,
};

class KC_GUI_OBJECT : public KIGuiNode {
public:
    explicit KC_GUI_OBJECT(int32_t id);
    // Deletes the children front to back.
    ~KC_GUI_OBJECT() override;
    KC_GUI_OBJECT(const KC_GUI_OBJECT&) = delete;
    KC_GUI_OBJECT& operator=(const KC_GUI_OBJECT&) = delete;

    // --- the node's own slots ------------------------------------------------------------
    virtual KS_GUI_EVENT* Update() { return nullptr; }
    virtual void Draw() {}
    virtual KS_GUI_EVENT* OnMouseUp() { return nullptr; }
    virtual KS_GUI_EVENT* OnMouseDown() { return nullptr; }
    virtual KS_GUI_EVENT* OnMouseMove() { return nullptr; }
    [[nodiscard]] virtual float GetWidth() const { return 0.0f; }
    [[nodiscard]] virtual float GetHeight() const { return 0.0f; }
    // The texture the node draws with; the root groups draws by it.
    [[nodiscard]] virtual KS_TEXTURE* GetTexture() const { return nullptr; }
    void SetPosition(float x, float y, float z);
    virtual void SetSize(int32_t width, int32_t height) {}
    // The flag on the node and every descendant.
    virtual void SetEnabled(bool enabled);
    virtual void AcquireResources() {}
    virtual void ReleaseResources() {}
    // Applies the alpha (0 to 1) to the node's own vertices.
    virtual void SetAlpha(float alpha) {}

    // --- the walks -------------------------------------------------------------------------
    KS_GUI_EVENT* DispatchMouseUp();
    KS_GUI_EVENT* DispatchMouseDown();
    // Every enabled node on the way stores the pointer position first.
    KS_GUI_EVENT* DispatchMouseMove();
    KS_GUI_EVENT* DispatchUpdate();
    // Draw on the node, then on the children; a hidden node hides its subtree.
    void DrawTree();
    void SetVisible(bool visible) override;
    void SetFocus(bool focus);
    // The node's own focus byte, its subtree left alone.
    void SetFocusFlag(bool focus) { m_focus = focus; }
    // True for a node whose focus only its owner changes: a focus walk that moves the
    // focus to another branch leaves it as it is.
    [[nodiscard]] virtual bool KeepsFocusInWalks() const { return false; }
    // Descendants first, then the node's own SetAlpha.
    void SetAlphaTree(float alpha) override;
    // Depth first below the node (a child before its own children); never the node itself.
    [[nodiscard]] KC_GUI_OBJECT* FindChild(int32_t id) const;
    void AcquireResourcesTree();
    void ReleaseResourcesTree();

    // Links the child under this node (parent, transform parent, context) and takes it.
    void AttachChild(std::unique_ptr<KC_GUI_OBJECT> child);
    // Gives up the children without deleting them (the caller owns them again).
    [[nodiscard]] std::vector<KC_GUI_OBJECT*> DetachChildren();

    [[nodiscard]] int32_t Id() const { return m_event.id; }
    [[nodiscard]] int32_t Type() const { return m_type; }
    [[nodiscard]] KS_GUI_EVENT& Event() { return m_event; }
    [[nodiscard]] KC_GUI_OBJECT* Parent() const { return m_parent; }
    [[nodiscard]] const std::vector<KC_GUI_OBJECT*>& Children() const { return m_children; }
    [[nodiscard]] KS_TRANSFORM3& Transform() { return *m_transform; }
    [[nodiscard]] const KS_TRANSFORM3& Transform() const { return *m_transform; }
    [[nodiscard]] bool IsVisible() const { return m_visible; }
    [[nodiscard]] bool IsEnabled() const { return m_enabled; }
    [[nodiscard]] bool HasFocus() const { return m_focus; }
    [[nodiscard]] float Alpha() const { return m_alpha; }
    [[nodiscard]] float PointerX() const { return m_pointerX; }
    [[nodiscard]] float PointerY() const { return m_pointerY; }
    void SetPointer(float x, float y);
    [[nodiscard]] void* Context() const { return m_context; }
    void SetContext(void* context) { m_context = context; }

    // Optional callbacks, called with the widget; not owned by the node.
    KS_CALLBACK* hoverIn = nullptr;
    KS_CALLBACK* hoverOut = nullptr;
    KS_CALLBACK* press = nullptr;
    KS_CALLBACK* click = nullptr;

protected:
    void SetType(int32_t type) { m_type = type; }
    // Sets the event code and answers the record, or null for code 0.
    KS_GUI_EVENT* Raise(int32_t code);
    KS_GUI_EVENT* RecordIfRaised() { return m_event.code != 0 ? &m_event : nullptr; }
    // Calls the callback's function (when set) with this widget.
    void CallWith(const KS_CALLBACK* callback);

private:
    enum class Walk { MouseUp, MouseDown, MouseMove, Update };
    KS_GUI_EVENT* Dispatch(Walk walk);
    KS_GUI_EVENT* OwnHandler(Walk walk);
    void MoveFocusTo(size_t answered, Walk walk);
    // The walk's loss of focus, for the node and its subtree.
    void LoseFocusInWalk();

    KS_GUI_EVENT m_event;
    void* m_context = nullptr;
    KC_GUI_OBJECT* m_parent = nullptr;
    std::vector<KC_GUI_OBJECT*> m_children; // owned
    int32_t m_type = kGuiTypeObject;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_focus = false;
    std::unique_ptr<KS_TRANSFORM3> m_transform;
    float m_pointerX = 0.0f;
    float m_pointerY = 0.0f;
    float m_alpha = 1.0f;
};

// The alpha byte written into vertex colours: 255 at 1 and above, 0 at 0 and below, else
// rounded.
[[nodiscard]] uint8_t AlphaByte(float alpha);

} // namespace KAV
