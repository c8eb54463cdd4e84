#include "engine/core/KCCommandList.h"

#include <iterator>
#include <utility>

namespace KAV {

KCCommandList::~KCCommandList()
{
    Clear();
}

bool KCCommandList::Push(std::unique_ptr<KICommandBase> command)
{
    if (!command || !command->Execute())
        return false;
    m_commands.push_back(std::move(command));
    ++m_count;
    return true;
}

bool KCCommandList::Undo()
{
    return UndoAndTake() != nullptr;
}

std::unique_ptr<KICommandBase> KCCommandList::UndoAndTake()
{
    for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
        if (!(*it)->IsComplete())
            continue;
        // Unlinked before its Undo runs, so an Undo that pushes or undoes on this list cannot
        // reach the command being taken back.
        std::unique_ptr<KICommandBase> command = std::move(*it);
        m_commands.erase(std::next(it).base());
        --m_count;
        command->Undo();
        return command;
    }
    return nullptr;
}

void KCCommandList::Clear()
{
    // Taken out first: a command's destructor must not find itself still listed.
    std::list<std::unique_ptr<KICommandBase>> commands = std::move(m_commands);
    m_commands.clear();
    m_count = 0;
    commands.clear();
}

} // namespace KAV
