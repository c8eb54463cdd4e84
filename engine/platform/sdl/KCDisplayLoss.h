#pragma once
// The end of a program whose display is gone. The handler the engine registered runs once
// (the game saves through its usual path), one line on standard error says where the display
// was lost, and the process ends at once with kExitDisplayLost: no exit handler or static
// destructor runs, since SDL's teardown would wait forever on the dead connection.
//
// The loss is met on the main thread (inside a call that waits on the display) or on another
// thread (the watcher of a request to end that the main thread did not answer). The handler
// must then run while the game stands still: the main thread's waiting calls are marked with
// a KCDisplayLoss::Call, and another thread may run the handler only while the main thread is
// inside one, which then keeps it there for good.

#include <thread>

#include "engine/platform/KIPlatform.h"

namespace KAV {

class KCDisplayLoss {
public:
    static void SetHandler(KIPlatform::DisplayLostHandler handler);
    // The thread whose display calls count (the one that made the platform).
    static void SetMainThread(std::thread::id mainThread);
    // True once the end has begun: nothing may be shown on the display any more.
    [[nodiscard]] static bool IsEnding();

    // Ends the process. CAUSE completes "display lost: " ("the connection broke"). A second
    // thread that arrives here while the first ends the process waits for that end.
    [[noreturn]] static void End(const char* cause);

    // Marks one call of the main thread that waits on the display; elsewhere it marks
    // nothing. NAME (a literal, e.g. "the buffer swap") is what the end's line names.
    class Call {
    public:
        explicit Call(const char* name);
        ~Call();
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        bool m_marked = false;
    };
};

} // namespace KAV
