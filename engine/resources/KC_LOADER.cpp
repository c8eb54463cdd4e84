#include "engine/resources/KC_LOADER.h"

#include "engine/platform/KIPlatform.h"

namespace KAV {

KC_LOADER::KC_LOADER(Worker worker) : m_worker(worker)
{}

KC_LOADER::~KC_LOADER()
{
    if (m_thread)
        UnregisterThread(m_thread);
    m_thread = nullptr;
}

uint32_t KC_LOADER::RunWorker(intptr_t loader)
{
    // The loading screen waits for this thread; it should not wait behind the drawing.
    RaiseThreadPriorityBestEffort();
    auto* self = reinterpret_cast<KC_LOADER*>(loader);
    return static_cast<uint32_t>(self->m_worker(self));
}

bool KC_LOADER::Start()
{
    if (!m_worker || m_thread)
        return false;
    m_thread = StartThread(RunWorker, reinterpret_cast<intptr_t>(this));
    return m_thread != nullptr;
}

bool KC_LOADER::IsDone() const
{
    return HasReported100();
}

void KC_LOADER::WaitForWorker()
{
    if (m_thread)
        m_thread->Join();
}

int32_t KC_LOADER::GetExitCode()
{
    if (!m_thread)
        return 0;
    // The progress and the exit code are two separate hand-overs: the worker may still be on
    // its way from its last progress report to its return.
    if (HasReported100())
        WaitForWorker();
    return static_cast<int32_t>(m_thread->exitCode.load());
}

int GetLoaderThreadExitCode(KC_LOADER* loader)
{
    return loader ? loader->GetExitCode() : 0;
}

} // namespace KAV
