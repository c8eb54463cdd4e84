#include "engine/scene/BotQueue.h"

namespace KAV {

bool RunBotQueue(BotQueue& queue)
{
    if (queue.empty())
        return false;
    while (!queue.empty()) {
        KC_BASE* front = queue.front();
        if (front->Send(kMsgUpdate) != kBotFinished)
            break;
        // A callback that emptied the queue (DeleteBotQueue) has deleted it already.
        if (queue.empty() || queue.front() != front)
            break;
        queue.pop_front();
        delete front;
    }
    return true;
}

void DeleteBotQueue(BotQueue& queue)
{
    BotQueue doomed;
    doomed.swap(queue);
    for (KC_BASE* object : doomed)
        delete object;
}

} // namespace KAV
