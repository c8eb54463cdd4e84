/*
 * Hands the stored command to the supplied function on start and on finish, the finish then
 * calling back; an empty function is skipped.
 */
#include "game/gameplay/gcBot_Message.h"

#include <utility>

namespace KAV {

gcBot_Message::gcBot_Message(std::string command, float delay, Executor executor)
    : KCBot(delay), m_command(std::move(command)), m_executor(std::move(executor))
{}

void gcBot_Message::Execute() const
{
    if (m_executor)
        m_executor(m_command);
}

void gcBot_Message::OnStart()
{
    Execute();
}

void gcBot_Message::OnFinish()
{
    Execute();
    CallBack();
}

} // namespace KAV
