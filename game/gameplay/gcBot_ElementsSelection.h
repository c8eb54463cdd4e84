#pragma once
// A scripted drag like the fill, that leaves the selection open at its end.

#include "game/gameplay/gcBot_ElementsFill.h"

namespace KAV {

class gcBot_ElementsSelection : public gcBot_ElementsFill {
public:
    using gcBot_ElementsFill::gcBot_ElementsFill;

protected:
    void EndDrag() override {}
};

} // namespace KAV
