#pragma once
// Executes one command string when its start delay has run out, or at once when told to
// finish. The board's layer cannot reach the game's command dispatcher, so whoever creates
// the behaviour hands it the function that executes commands.

#include <functional>
#include <string>

#include "engine/scene/KCBot.h"

namespace KAV {

class gcBot_Message : public KCBot {
public:
    using Executor = std::function<void(const std::string& command)>;

    gcBot_Message(std::string command, float delay, Executor executor);

    [[nodiscard]] const std::string& Command() const { return m_command; }

protected:
    void OnStart() override;
    int32_t OnTick(float) override { return kBotFinished; }
    void OnFinish() override;

private:
    void Execute() const;

    std::string m_command;
    Executor m_executor;
};

} // namespace KAV
