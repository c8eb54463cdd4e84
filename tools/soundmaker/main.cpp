// soundmaker: synthesises the game's sounds as Ogg Vorbis files.
//   soundmaker <name> <file>   writes the named sound
//   soundmaker list            prints every name with its resource name

#include <cstdio>
#include <string>

#include "tools/soundmaker/SoundCatalogue.h"

using namespace KAV;
using namespace KAV::soundmaker;

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: soundmaker <name> <file> | soundmaker list\n");
    return 2;
}

int List()
{
    for (const SoundRecipe& recipe : Catalogue())
        std::printf("%s\t%s\n", recipe.name, ResourceName(recipe).c_str());
    return 0;
}

int Write(const std::string& name, const std::string& path)
{
    const SoundRecipe* recipe = FindRecipe(name);
    if (!recipe) {
        std::fprintf(stderr, "soundmaker: no sound named %s\n", name.c_str());
        return 1;
    }
    const datamaker::Bytes bytes = EncodeSound(*recipe);
    if (bytes.empty()) {
        std::fprintf(stderr, "soundmaker: the encoder refused %s\n", name.c_str());
        return 1;
    }
    if (!datamaker::WriteFileBytes(path, bytes)) {
        std::fprintf(stderr, "soundmaker: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::string(argv[1]) == "list")
        return List();
    if (argc == 3)
        return Write(argv[1], argv[2]);
    return Usage();
}
