#pragma once
// The base of a loading screen: one long job (the worker) runs once on its own thread while
// the main thread keeps drawing and polls the progress the worker reports (0 to 100). The
// worker's return value becomes the thread's exit code.

#include <atomic>
#include <cstdint>

#include "engine/core/KS_THREAD_RECORD.h"

namespace KAV {

class KC_LOADER {
public:
    using Worker = int32_t (*)(KC_LOADER* loader);

    // Waits for a worker that still runs (it is never ended by force), then unregisters and
    // frees its thread record. A derived class whose members the worker uses must call
    // WaitForWorker in its own destructor, before those members are gone.
    virtual ~KC_LOADER();
    KC_LOADER(const KC_LOADER&) = delete;
    KC_LOADER& operator=(const KC_LOADER&) = delete;

    // Starts the worker on a new thread with this loader as its argument. False without a
    // worker or when it was already started. Raising the thread's priority is best effort and
    // does not decide the result.
    virtual bool Start();
    // The worker has reported 100 or more.
    [[nodiscard]] virtual bool IsDone() const;
    virtual void Draw() = 0;
    virtual void Update() = 0;

    // Written by the worker, read by the main thread.
    void SetProgress(int32_t progress) { m_progress.store(progress); }
    [[nodiscard]] int32_t GetProgress() const { return m_progress.load(); }

    // 0 before Start; 259 while the worker runs; then the worker's return value. Once the
    // worker has reported 100 this waits for it to return, so that a worker that reports 100
    // and then fails is seen as failed and not as still running.
    [[nodiscard]] int32_t GetExitCode();
    // Blocks until the worker has returned; nothing when it never started.
    void WaitForWorker();

protected:
    explicit KC_LOADER(Worker worker);

private:
    static uint32_t RunWorker(intptr_t loader);
    [[nodiscard]] bool HasReported100() const { return GetProgress() >= 100; }

    std::atomic<int32_t> m_progress{0};
    Worker m_worker = nullptr;
    KS_THREAD_RECORD* m_thread = nullptr;
};

// The exit code of the application's loading screen: 0 without one; otherwise as
// KC_LOADER::GetExitCode.
[[nodiscard]] int GetLoaderThreadExitCode(KC_LOADER* loader);

} // namespace KAV
