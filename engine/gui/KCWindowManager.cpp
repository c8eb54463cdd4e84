/*
 * The registry owns the windows, while the open stack, the queue and the deferred list only point
 * into it. Windows enter through Adopt; Open shows one and puts it on the stack, and Update takes
 * it off once its own update returns 0. Updates, mouse input and modality changes walk a copy of
 * the stack inside RunPass, whose busy flag makes Open park windows until the outermost walk is
 * over. Lookups by name, updates, input and drawing do nothing while the hand-over flag is down.
 */
#include "engine/gui/KCWindowManager.h"

#include <algorithm>
#include <sstream>

#include "engine/gui/GuiReader.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowCreatorMap.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "engine/gui/StandardWindows.h"
#include "engine/gui/WindowList.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV {

namespace {

// The XML resource with one reference more; the fatal load error when it is missing or does
// not parse.
pugi::xml_document* TakeXml(const std::string& resourceName)
{
    // The reference taken here has to be given back with DropXml. Without a resource manager the
    // document counts as missing.
    pugi::xml_document* document = g_resources ? g_resources->GetXmlByName(resourceName) : nullptr;
    if (!document)
        FatalLoadError(resourceName);
    return document;
}

void DropXml(const pugi::xml_document* document)
{
    if (g_resources)
        (void)g_resources->ReleaseXml(document);
}

} // namespace

KCWindowManager::KCWindowManager(const KCStringTable* strings)
    : m_strings(strings), m_fallbackCreator(&CreateStandardWindow)
{}

KCWindowManager::~KCWindowManager()
{
    DestroyAllWindows();
}

// --- creation ----------------------------------------------------------------------------

bool KCWindowManager::LoadWindowList(const std::string& resourceName)
{
    if (!m_fallbackCreator)
        return false;
    pugi::xml_document* list = TakeXml(resourceName);
    for (const std::string& file : ReadWindowListFiles(*list))
        (void)CreateWindowFromFile(file);
    DropXml(list);
    return true;
}

KCWindow* KCWindowManager::CreateWindowFromFile(const std::string& resourceName)
{
    pugi::xml_document* document = TakeXml(resourceName);
    // A window without a name can never be opened, and one that no creator makes cannot be
    // used at all: both are mistakes in the data, shown as such rather than left as holes.
    if (!DescribesWindow(*document)) {
        DropXml(document);
        FatalLoadError(resourceName);
    }
    // The fallback is asked only when this yields no window, so the document keeps its reference
    // until both have had their turn.
    std::unique_ptr<KCWindow> window = CreateWindowByType(*document);
    if (!window && m_fallbackCreator)
        window = m_fallbackCreator(*document);
    DropXml(document);
    if (!window)
        FatalLoadError(resourceName);
    return Adopt(std::move(window));
}

std::unique_ptr<KCWindow> KCWindowManager::CreateWindowByType(const pugi::xml_document& document)
{
    const pugi::xml_node element = document.document_element();
    std::unique_ptr<KCWindow> window = CreateRegisteredWindow(element.attribute("_type").value());
    if (window) {
        window->LoadXml(element);
        // The transforms depend on the position and show types, so the attributes have to be read
        // first.
        window->ComputeShowHidePositions();
    }
    return window;
}

KCWindow* KCWindowManager::Adopt(std::unique_ptr<KCWindow> window)
{
    if (!window)
        return nullptr;
    window->SetManager(this);
    window->clickSoundHook = clickSoundHook;
    LocaliseTexts(window->GetGuiObject());
    m_registry.push_back(std::move(window));
    // Growing the registry moves the owning pointers but not the windows, so the returned address
    // stays valid until DestroyAllWindows.
    return m_registry.back().get();
}

void KCWindowManager::DestroyAllWindows()
{
    // These lists hold plain pointers into the registry, so they are emptied before the windows
    // are destroyed.
    m_openStack.clear();
    m_queue.clear();
    m_deferredOpens.clear();
    m_registry.clear();
}

void KCWindowManager::ReleaseIdleResources()
{
    for (const std::unique_ptr<KCWindow>& window : m_registry) {
        if (!window->AreResourcesLoaded() || (window->IsOpen() && !window->IsAnimating()))
            continue;
        window->ReleaseResources(false);
    }
    if (g_resources)
        (void)g_resources->PurgeUnused();
}

void KCWindowManager::LocaliseTexts(KC_GUI_OBJECT* object) const
{
    LocaliseGuiTextsFromXml(object, m_strings);
}

// --- by name -----------------------------------------------------------------------------

KCWindow* KCWindowManager::FindWindow(const std::string& name) const
{
    if (!IsHandedOver())
        return nullptr;
    for (const std::unique_ptr<KCWindow>& window : m_registry)
        if (window->GetName() == name)
            return window.get();
    return nullptr;
}

KCWindow* KCWindowManager::FindOpenWindow(const std::string& name) const
{
    if (!IsHandedOver())
        return nullptr;
    // A window opened during a pass is normally not found here until that pass ends, because only
    // then does it join the stack.
    for (KCWindow* window : m_openStack)
        if (window->GetName() == name)
            return window;
    return nullptr;
}

KCWindow* KCWindowManager::Open(const std::string& name, bool instant)
{
    KCWindow* window = FindWindow(name);
    if (!window || window->IsOpen())
        return window;
    if (!window->AreResourcesLoaded())
        window->LoadResources();
    window->Show(instant);
    // During a pass the window is shown at once, but its place in the stack has to wait, so the
    // order does not change under the running walk.
    if (m_busy)
        m_deferredOpens.push_back(window);
    else
        AddToOpenStack(window);
    return window;
}

KCWindow_Confirm* KCWindowManager::OpenConfirm(const std::string& name, intptr_t userData,
                                               void (*function)(intptr_t, int32_t))
{
    auto* confirm = dynamic_cast<KCWindow_Confirm*>(FindWindow(name));
    if (!confirm)
        return nullptr;
    (void)Open(name, false);
    confirm->intResultCallback.Set(userData, function);
    return confirm;
}

KCWindow* KCWindowManager::Enqueue(const std::string& name)
{
    KCWindow* window = FindWindow(name);
    if (!window)
        return nullptr;
    // The front of the queue is the window being shown, and it stays there until it closes.
    // Enqueue A, then B: A opens at once, the queue holds A and B, and B opens when OnWindowClosed
    // removes A.
    if (m_queue.empty())
        (void)Open(name, false);
    m_queue.push_back(window);
    return window;
}

// --- the stack ---------------------------------------------------------------------------

bool KCWindowManager::CompareLayer(const KCWindow* a, const KCWindow* b)
{
    return a->GetLayer() > b->GetLayer();
}

void KCWindowManager::RemoveFromStack(KCWindow* window)
{
    std::erase(m_openStack, window);
}

void KCWindowManager::AddToOpenStack(KCWindow* window)
{
    // A window opened again while it still stands in the stack (re-opened from its own
    // hide-end) moves to the top instead of standing there twice.
    RemoveFromStack(window);
    // Put in front, the window ends up above others of its own layer, because the sort is stable.
    // With layers 5 and 3 standing, a new 3 gives 3, 5, 3 and, once sorted, 5, new 3, old 3.
    m_openStack.insert(m_openStack.begin(), window);
    std::stable_sort(m_openStack.begin(), m_openStack.end(), CompareLayer);
    // After the sort: reachability follows the order the windows finally stand in.
    if (window->IsModal())
        UpdateModality();
    Report("open.", *window);
}

void KCWindowManager::UpdateModality()
{
    (void)RunPass([this](const std::vector<KCWindow*>& stack) {
        // The topmost modal window is itself still reachable; everything under it is not. For A,
        // modal B and C, the first two are activated and C is deactivated. Windows are told even
        // when their state has not changed, so the hooks must bear repeated calls.
        bool reachable = true;
        for (KCWindow* window : stack) {
            if (reachable) {
                (void)window->OnMouseMove();
                window->OnActivate();
                window->activateCallback();
            } else {
                window->OnDeactivate();
                window->deactivateCallback();
            }
            if (window->IsModal())
                reachable = false;
        }
        return false;
    });
}

void KCWindowManager::OnWindowClosed(KCWindow* window)
{
    // It leaves the stack first, so a closed modal window no longer blocks the ones below when
    // modality is worked out.
    RemoveFromStack(window);
    Report("close.", *window);
    if (window->IsModal())
        UpdateModality();
    if (!m_queue.empty() && m_queue.front() == window) {
        m_queue.pop_front();
        // Update calls this within its pass, so Open defers the next window, which joins the stack
        // when that pass ends.
        if (!m_queue.empty())
            (void)Open(m_queue.front()->GetName(), false);
    }
}

// --- the passes --------------------------------------------------------------------------

template <typename Walk>
bool KCWindowManager::RunPass(Walk&& walk)
{
    // Hooks and callbacks run by the walk may open windows (and so change the stack): the
    // walk goes over a copy, and windows opened meanwhile join once the outermost pass ends.
    const bool outermost = !m_busy;
    // A nested pass, such as UpdateModality when Update closes a modal window, finds the flag
    // already set and leaves both clearing it and adding the deferred windows to the outer pass.
    m_busy = true;
    const std::vector<KCWindow*> stack = m_openStack;
    const bool result = walk(stack);
    if (outermost) {
        m_busy = false;
        AddDeferredWindows();
    }
    return result;
}

void KCWindowManager::AddDeferredWindows()
{
    while (!m_deferredOpens.empty()) {
        KCWindow* window = m_deferredOpens.front();
        // Taken out before it is added: a modal window starts a new pass that drains this same
        // list, and would otherwise meet this entry again.
        m_deferredOpens.pop_front();
        AddToOpenStack(window);
    }
}

void KCWindowManager::Update()
{
    if (!IsHandedOver())
        return;
    (void)RunPass([this](const std::vector<KCWindow*>& stack) {
        // Modal windows do not stop this walk; those beneath are still updated.
        for (KCWindow* window : stack) {
            if (window->Update() != 0)
                continue;
            // At most one window leaves per pass; the ones below wait for the next frame.
            OnWindowClosed(window);
            break;
        }
        return false;
    });
}

bool KCWindowManager::OnMouseDown(int32_t code)
{
    if (!IsHandedOver())
        return false;
    return RunPass([code](const std::vector<KCWindow*>& stack) {
        for (KCWindow* window : stack) {
            if (window->OnMouseDown(code).Taken() || window->IsModal())
                return true;
        }
        return false;
    });
}

bool KCWindowManager::OnMouseUp(int32_t code)
{
    if (!IsHandedOver())
        return false;
    return RunPass([this, code](const std::vector<KCWindow*>& stack) {
        for (KCWindow* window : stack) {
            if (const KS_GUI_EVENT* event = window->OnMouseUp(code)) {
                const int32_t id = event->id;
                Report("click.", *window, &id);
                return true;
            }
            if (window->IsModal())
                return true;
        }
        return false;
    });
}

bool KCWindowManager::OnMouseMove()
{
    if (!IsHandedOver())
        return false;
    return RunPass([](const std::vector<KCWindow*>& stack) {
        for (KCWindow* window : stack)
            if (window->OnMouseMove() || window->IsModal())
                return true;
        return false;
    });
}

void KCWindowManager::Draw()
{
    if (!IsHandedOver())
        return;
    // Drawing does not go through RunPass, so a window opened from a draw hook can enter the stack
    // at once; the copy keeps this walk valid. Going backwards paints index 0 last, on top of the
    // others.
    const std::vector<KCWindow*> stack = m_openStack;
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        (*it)->Draw();
}

// --- hand-over and reports ---------------------------------------------------------------

void KCWindowManager::BeginLoading()
{
    m_handedOver.store(false, std::memory_order_release);
}

void KCWindowManager::FinishLoading()
{
    // This release store pairs with the acquire load in IsHandedOver: a thread that reads true
    // also sees the windows written before it.
    m_handedOver.store(true, std::memory_order_release);
}

bool KCWindowManager::IsHandedOver() const
{
    return m_handedOver.load(std::memory_order_acquire);
}

void KCWindowManager::Report(const char* prefix, const KCWindow& window, const int32_t* widgetId)
{
    if (!reportCallback.IsSet())
        return;
    std::ostringstream text;
    // For a window named shop and widget 7 the text is click.shop.7; without a widget id it ends
    // at the name, as in close.shop.
    text << prefix << window.GetName();
    if (widgetId)
        text << '.' << *widgetId;
    reportCallback(text.str());
}

} // namespace KAV
