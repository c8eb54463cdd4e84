#pragma once
// The base of everything that lives for a while and is driven frame by frame: a named object
// with a four-character id, a sort key and two group numbers, reached through one message
// handler. Bot lists (KC_BOT_LIST) hold such objects and run them.

#include "engine/core/EngineConstants.h"
#include <cstdint>
#include <string>

namespace KAV {

// Four characters packed into 32 bits, the first in the top byte (as a multi-character
// literal 'abcd' would be).
[[nodiscard]] constexpr uint32_t MakeBaseId(const char (&text)[5])
{
    return uint32_t(uint8_t(text[0])) << 24 | uint32_t(uint8_t(text[1])) << 16 |
           uint32_t(uint8_t(text[2])) << 8 | uint32_t(uint8_t(text[3]));
}

// Message codes understood by the behaviours and the objects of the lists. A handler ignores
// the codes it does not know and returns 0.
enum KC_MESSAGE : int32_t {
    kMsgUpdate = 1, // one frame
    kMsgDraw = 2,
    kMsgSetPosition = 12,    // floats x, y
    kMsgQueryWidth = 23,     // the result is the width
    kMsgQueryHeight = 24,    // the result is the height
    kMsgLayout = 25,         // sent while laying out pages; nothing handles it
    kMsgSetOwner = 32,       // data = the owner
    kMsgAttachCallback = 38, // data = a KS_CALLBACK to copy
    kMsgFinish = 45,         // jump to the end state now
    kMsgTouchDown = 47,      // data = the input event
    kMsgTouchUp = 48,
    kMsgTouchMove = 49,
    kMsgAcquireResources = 50,
    kMsgReleaseResources = 51,
    kMsgRefresh = 56,
};

// Results of a handler.
inline constexpr int32_t kBotContinue = 0;
inline constexpr int32_t kBotFinished = kResultFinished; // the list that runs the object deletes it
inline constexpr int32_t kBotStopPass = kResultNotRunning; // the list stops handing the message on

// The sort key of the ready-made behaviours: just below the float maximum, so that they sort
// first and run before everything else.
inline constexpr float kBotSortKey = 3.4e38f;

class KC_BASE {
public:
    KC_BASE() = default;
    virtual ~KC_BASE() = default;
    KC_BASE(const KC_BASE&) = delete;
    KC_BASE& operator=(const KC_BASE&) = delete;

    // The one entry point: a message code, three floats and a pointer, whose meaning depends
    // on the code (see KC_MESSAGE).
    virtual int32_t OnMessage(int32_t message, float x, float y, float z, void* data) = 0;

    // OnMessage with the floats 0.
    int32_t Send(int32_t message, void* data = nullptr)
    {
        return OnMessage(message, 0.0f, 0.0f, 0.0f, data);
    }

    std::string name = "nonamed";
    std::string lastName = "nolastname";
    uint32_t id = MakeBaseId("noid");
    float sortKey = 0.0f;  // lists keep their objects in descending key order
    uint32_t listMark = 0; // cleared when the object is taken out of a list
    uint8_t updateGroup = 1;
    uint8_t drawGroup = 1;
};

} // namespace KAV
