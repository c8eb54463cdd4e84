#pragma once
// Test support for the behaviour lists: an object that logs what happens to it and answers
// each update with a chosen result, optionally running an action first (to act on the list
// from inside its pass).

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/KC_BASE.h"

namespace KAV::testing {

using EventLog = std::vector<std::string>;

class BotProbe : public KC_BASE {
public:
    BotProbe(EventLog& log, std::string label, float key = 0.0f, int32_t result = 0)
        : m_log(log), m_label(std::move(label)), m_result(result)
    {
        name = m_label;
        sortKey = key;
    }
    ~BotProbe() override { m_log.push_back("~" + m_label); }

    int32_t OnMessage(int32_t message, float, float, float, void*) override
    {
        if (message == kMsgUpdate)
            m_log.push_back(m_label);
        else if (message == kMsgDraw)
            m_log.push_back("draw " + m_label);
        else
            m_log.push_back(m_label + " got " + std::to_string(message));
        if (onUpdate && message == kMsgUpdate)
            onUpdate();
        if (message == kMsgUpdate && finishAfter > 0 && --finishAfter == 0)
            return kBotFinished;
        return m_result;
    }

    std::function<void()> onUpdate;
    int finishAfter = 0; // when set, the update that counts it down to 0 answers -113
    void SetResult(int32_t result) { m_result = result; }

private:
    EventLog& m_log;
    std::string m_label;
    int32_t m_result;
};

} // namespace KAV::testing
