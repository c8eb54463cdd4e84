/*
 * Forwards window requests by name to the window manager, answering null while none is set.
 */
#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/KCWindow_Confirm.h"
#include "game/gameplay/gcGameplayServices.h"

namespace KAV {

KCWindow* gcGameplayHost::OpenWindow(const std::string& name)
{
    return m_windows ? m_windows->Open(name) : nullptr;
}

KCWindow* gcGameplayHost::FindWindow(const std::string& name) const
{
    return m_windows ? m_windows->FindWindow(name) : nullptr;
}

KCWindow* gcGameplayHost::FindOpenWindow(const std::string& name) const
{
    return m_windows ? m_windows->FindOpenWindow(name) : nullptr;
}

KCWindow_Confirm* gcGameplayHost::FindConfirm(const std::string& name) const
{
    // A cast from null gives null, so a missing window and one of another type look alike. The
    // lookup is virtual, so an overridden FindWindow applies here too.
    return dynamic_cast<KCWindow_Confirm*>(FindWindow(name));
}

KCWindow* gcGameplayHost::EnqueueWindow(const std::string& name)
{
    return m_windows ? m_windows->Enqueue(name) : nullptr;
}

// Ignores the numbers and opens nothing itself: the answer only tells whether the window exists.
bool gcGameplayHost::ShowLevelResult(const std::string& windowName, const gcLevelResult&)
{
    // Without the shell's finish windows the named window is opened as it is.
    return FindWindow(windowName) != nullptr;
}

} // namespace KAV
