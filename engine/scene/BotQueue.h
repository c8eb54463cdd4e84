#pragma once
// Queues of behaviours played one after another: only the front object runs.

#include <deque>

#include "engine/scene/KC_BASE.h"

namespace KAV {

using BotQueue = std::deque<KC_BASE*>; // owns its objects

// False for an empty queue. Otherwise message 1 to the front object; while it answers -113 it
// is deleted and popped and the new front object runs in the same call. True.
bool RunBotQueue(BotQueue& queue);
// Deletes every object and empties the queue.
void DeleteBotQueue(BotQueue& queue);

} // namespace KAV
