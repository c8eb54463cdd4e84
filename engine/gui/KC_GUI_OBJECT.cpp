/*
 * Walks a tree of widgets, handing input, updates and state down it. The dispatch calls share one
 * routine, which asks the children in list order, stops at the first that answers, and runs the
 * node's own handler when none did. As a press or click answer returns up the tree, each ancestor
 * takes the focus and strips it from its other branches. Attaching a child takes ownership,
 * detaching gives it back, and destruction deletes what is left.
 */
#include "engine/gui/KC_GUI_OBJECT.h"

#include "engine/window/KCInputState.h"

namespace KAV {

namespace {

// The codes that say a widget was pressed or clicked: they move the focus to its branch.
bool MovesFocus(int32_t code)
{
    // Hovering (3, 4), dragging (9) and value changes (10) are left out, so they do not shift the
    // focus.
    return code == 2 || code == 7 || code == 8 || code == 11;
}

} // namespace

uint8_t AlphaByte(float alpha)
{
    if (alpha >= 1.0f)
        return 255;
    // The negated test also catches NaN, which would otherwise reach a cast with undefined
    // behaviour.
    if (!(alpha > 0.0f))
        return 0;
    return static_cast<uint8_t>(alpha * 255.0f + 0.5f);
}

KC_GUI_OBJECT::KC_GUI_OBJECT(int32_t id) : m_transform(std::make_unique<KS_TRANSFORM3>())
{
    m_event.id = id;
}

KC_GUI_OBJECT::~KC_GUI_OBJECT()
{
    // The children's transforms point at this node's transform, which is a member and so outlives
    // this loop.
    for (KC_GUI_OBJECT* child : m_children)
        delete child;
}

void KC_GUI_OBJECT::SetPosition(float x, float y, float z)
{
    m_transform->position = {x, y, z};
}

void KC_GUI_OBJECT::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    for (KC_GUI_OBJECT* child : m_children)
        child->SetEnabled(enabled);
}

void KC_GUI_OBJECT::SetPointer(float x, float y)
{
    m_pointerX = x;
    m_pointerY = y;
}

KS_GUI_EVENT* KC_GUI_OBJECT::Raise(int32_t code)
{
    // The code stays in the record until it is next set, and the returned pointer refers into this
    // widget, so it is good only while the widget lives.
    m_event.code = code;
    return RecordIfRaised();
}

void KC_GUI_OBJECT::CallWith(const KS_CALLBACK* callback)
{
    if (callback && callback->function)
        callback->function(reinterpret_cast<intptr_t>(this));
}

// --- the walks -----------------------------------------------------------------------------

KS_GUI_EVENT* KC_GUI_OBJECT::DispatchMouseUp()
{
    return Dispatch(Walk::MouseUp);
}

KS_GUI_EVENT* KC_GUI_OBJECT::DispatchMouseDown()
{
    return Dispatch(Walk::MouseDown);
}

KS_GUI_EVENT* KC_GUI_OBJECT::DispatchMouseMove()
{
    return Dispatch(Walk::MouseMove);
}

KS_GUI_EVENT* KC_GUI_OBJECT::DispatchUpdate()
{
    return Dispatch(Walk::Update);
}

KS_GUI_EVENT* KC_GUI_OBJECT::OwnHandler(Walk walk)
{
    switch (walk) {
    case Walk::MouseUp:
        return OnMouseUp();
    case Walk::MouseDown:
        return OnMouseDown();
    case Walk::MouseMove:
        return OnMouseMove();
    case Walk::Update:
        return Update();
    }
    return nullptr;
}

// Visibility is not consulted: a hidden but enabled widget still takes input, as owners
// expect when they hide a widget for a moment.
KS_GUI_EVENT* KC_GUI_OBJECT::Dispatch(Walk walk)
{
    // Stops the whole subtree, including children whose own flag is still set.
    if (!m_enabled)
        return nullptr;
    if (walk == Walk::MouseMove && g_input)
        SetPointer(static_cast<float>(g_input->mouseX), static_cast<float>(g_input->mouseY));
    // A handler may add children (a page filled on a click); the index keeps the walk valid.
    for (size_t i = 0; i < m_children.size(); ++i) {
        KS_GUI_EVENT* answer = m_children[i]->Dispatch(walk);
        if (!answer)
            continue;
        // Runs once per ancestor as the answer travels up; the widget that answered gets no focus
        // from the walk itself.
        if (MovesFocus(answer->code))
            MoveFocusTo(i, walk);
        return answer;
    }
    return OwnHandler(walk);
}

void KC_GUI_OBJECT::MoveFocusTo(size_t answered, Walk walk)
{
    m_focus = true;
    // The update walk has not visited the later siblings yet, so it leaves them alone.
    const size_t end = walk == Walk::Update ? answered : m_children.size();
    // With four children and an answer from index 1, a mouse walk strips 0, 2 and 3, an update
    // walk only 0.
    for (size_t i = 0; i < end; ++i) {
        if (i == answered)
            continue;
        m_children[i]->LoseFocusInWalk();
    }
}

void KC_GUI_OBJECT::LoseFocusInWalk()
{
    if (!KeepsFocusInWalks())
        m_focus = false;
    for (KC_GUI_OBJECT* child : m_children)
        child->LoseFocusInWalk();
}

void KC_GUI_OBJECT::DrawTree()
{
    if (!m_visible)
        return;
    Draw();
    for (KC_GUI_OBJECT* child : m_children)
        child->DrawTree();
}

void KC_GUI_OBJECT::SetVisible(bool visible)
{
    // Overwrites each descendant's own flag, so a child hidden on its own reappears when its
    // parent is shown.
    m_visible = visible;
    for (KC_GUI_OBJECT* child : m_children)
        child->SetVisible(visible);
}

void KC_GUI_OBJECT::SetFocus(bool focus)
{
    m_focus = focus;
    for (KC_GUI_OBJECT* child : m_children)
        child->SetFocus(focus);
}

void KC_GUI_OBJECT::SetAlphaTree(float alpha)
{
    m_alpha = alpha;
    // Each descendant gets the same value, not one multiplied by its parent's.
    for (KC_GUI_OBJECT* child : m_children)
        child->SetAlphaTree(alpha);
    SetAlpha(alpha);
}

KC_GUI_OBJECT* KC_GUI_OBJECT::FindChild(int32_t id) const
{
    for (KC_GUI_OBJECT* child : m_children) {
        if (child->Id() == id)
            return child;
        if (KC_GUI_OBJECT* found = child->FindChild(id))
            return found;
    }
    return nullptr;
}

void KC_GUI_OBJECT::AcquireResourcesTree()
{
    AcquireResources();
    for (KC_GUI_OBJECT* child : m_children)
        child->AcquireResourcesTree();
}

void KC_GUI_OBJECT::ReleaseResourcesTree()
{
    ReleaseResources();
    for (KC_GUI_OBJECT* child : m_children)
        child->ReleaseResourcesTree();
}

void KC_GUI_OBJECT::AttachChild(std::unique_ptr<KC_GUI_OBJECT> child)
{
    if (!child)
        return;
    child->m_parent = this;
    child->m_transform->parent = m_transform.get();
    // Only the child itself gets the context; descendants it already has keep theirs.
    child->m_context = m_context;
    m_children.push_back(child.release());
}

std::vector<KC_GUI_OBJECT*> KC_GUI_OBJECT::DetachChildren()
{
    std::vector<KC_GUI_OBJECT*> detached;
    // The swap empties the member list, so the destructor will not delete what the caller now
    // owns.
    detached.swap(m_children);
    for (KC_GUI_OBJECT* child : detached)
        child->m_parent = nullptr;
    return detached;
}

} // namespace KAV
