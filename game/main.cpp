#include "engine/core/KCEngine.h"

int main(int argc, char** argv)
{
    return KAV::KCEngine::Main(argc, argv);
}
