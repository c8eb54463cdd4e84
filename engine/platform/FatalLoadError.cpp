#include "engine/platform/FatalLoadError.h"

#include "engine/core/EngineConstants.h"

#include <cstdio>
#include <cstdlib>

#include "engine/platform/KIPlatform.h"

namespace KAV {

std::string FatalLoadErrorText(const std::string& resourceName)
{
    return "Ошибка загрузки \"" + resourceName +
           "\".\n"
           "Файл не найден или ошибка синтаксиса. Например: не закрыт какой-либо узел";
}

void ShowLoadErrorBox(const std::string& resourceName)
{
    const std::string text = FatalLoadErrorText(resourceName);
    KIPlatform* platform = GetPlatform();
    if (platform == nullptr) {
        std::fprintf(stderr, "%s: %s\n", resourceName.c_str(), text.c_str());
        std::fflush(stderr);
        return;
    }
    platform->MessageBox(text, resourceName, KAV_MB_OK);
}

void FatalLoadError(const std::string& resourceName)
{
    ShowLoadErrorBox(resourceName);
    KIPlatform* platform = GetPlatform();
    if (platform == nullptr)
        // Nothing may run static destructors while another thread still works.
        std::_Exit(kExitFatalLoadError);
    platform->ExitProcess(kExitFatalLoadError);
    // Should a platform's exit ever come back, the process still ends here.
    std::_Exit(kExitFatalLoadError);
}

} // namespace KAV
