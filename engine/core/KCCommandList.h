#pragma once
// The history of executed commands, oldest first. Undo takes back the newest command that has
// finished its work; commands still working are passed over and stay. The list owns them.

#include <cstdint>
#include <list>
#include <memory>

#include "engine/core/KICommandBase.h"

namespace KAV {

class KCCommandList {
public:
    KCCommandList() = default;
    ~KCCommandList();
    KCCommandList(const KCCommandList&) = delete;
    KCCommandList& operator=(const KCCommandList&) = delete;

    // Executes the command and keeps it as the newest. A null command, or one whose Execute
    // returns false, leaves the list as it was (the refused command is destroyed).
    bool Push(std::unique_ptr<KICommandBase> command);
    // Undoes and destroys the newest complete command; false when there is none.
    bool Undo();
    // Undoes the newest complete command and hands it to the caller instead of destroying
    // it (its Undo may have been called from inside its own work); null when there is none.
    [[nodiscard]] std::unique_ptr<KICommandBase> UndoAndTake();
    // Destroys every command.
    void Clear();

    [[nodiscard]] uint32_t GetCount() const { return m_count; }
    [[nodiscard]] const std::list<std::unique_ptr<KICommandBase>>& GetCommands() const
    {
        return m_commands;
    }

private:
    std::list<std::unique_ptr<KICommandBase>> m_commands;
    uint32_t m_count = 0;
};

} // namespace KAV
