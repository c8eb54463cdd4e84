#include "engine/core/KS_CALLBACK.h"

#include "engine/core/EngineConstants.h"

namespace KAV {

KS_HOOKS g_hooks;

KS_CALLBACK* KS_CALLBACK::Create(Function function)
{
    auto* record = new KS_CALLBACK;
    record->function = function;
    return record;
}

int KS_CALLBACK::Invoke(const KS_CALLBACK* record, intptr_t argument)
{
    if (!record)
        return kResultNoHook;
    if (!record->function)
        return 0;
    return record->function(argument != 0 ? argument : record->userData);
}

} // namespace KAV
