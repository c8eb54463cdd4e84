/*
 * Installs the default platform first, then runs the engine with the command line.
 */
#include "engine/app/KCEngine.h"
#include "engine/platform/KIPlatform.h"
#include "engine/platform/sdl/KCPlatformFactory.h"

int main(int argc, char** argv)
{
    KAV::SetPlatform(KAV::CreateDefaultPlatform());
    return KAV::KCEngine::Main(argc, argv);
}
