// Any bytes as a tutorial step window: its messages, finish and settings read, then shown,
// fed the events it listens to and a wrong move's flash, run for a few frames and hidden.
// Its commands go to a host that drops them.

#include "engine/core/KCEventDispatcher.h"
#include "engine/platform/KCFrameTimer.h"
#include "game/screens/gcScreenHost.h"
#include "game/screens/gcWindow_TutorialStep.h"

#include <pugixml.hpp>

using namespace KAV;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;
    KCEventDispatcher dispatcher;
    gcScreenHost host;
    gcScreenServices services;
    services.dispatcher = &dispatcher;
    host.SetServices(services);
    SetScreenHost(&host);
    {
        gcWindow_TutorialStep window;
        window.LoadXml(document.document_element());
        window.ComputeShowHidePositions();
        g_frameDelta = 0.25f;
        window.Show(false);
        for (const int32_t id : {6, 17, 24, 25, 27})
            dispatcher.Dispatch(id);
        dispatcher.DispatchText(11, "refill_hint");
        dispatcher.DispatchCells(20, nullptr);
        dispatcher.DispatchCells(21, nullptr);
        window.FlashError();
        for (int frame = 0; frame < 4; ++frame)
            (void)window.Update();
        window.RunStartMessages();
        window.Hide(false);
        for (int frame = 0; frame < 4; ++frame)
            (void)window.Update();
    }
    SetScreenHost(nullptr);
    g_frameDelta = 0.0f;
    return 0;
}
