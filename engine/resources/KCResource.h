#pragma once
// One entry of the resource repository: a file of a mounted group (or of the
// resource root) and whatever has been loaded from it.

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

namespace KAV {

struct KS_TEXTURE;
struct KS_RESOURCE_PATHS;
class KCSoundStream;

// The largest entry the file layer reads. Sizes come from file headers that may
// lie, and the entry's size is a signed 32-bit number; anything above this limit
// is a read failure rather than a huge allocation.
inline constexpr uint32_t kMaxResourceDataSize = 256u * 1024u * 1024u;

// What the entry's data holds.
enum class KCResourceKind : int32_t {
    None = 0,
    RawBytes = 1,
    Texture = 2,
    SoundStream = 3,
    XmlDocument = 4,
};

struct KCResource {
    std::string name;     // the file name inside its group (no folder part)
    std::string path;     // the group's path below the resource root; empty for root files
    std::string password; // the archive password taken when the entry was made for a group

    // Size of the raw bytes while they are held. Plain files count one terminating
    // zero after the data; zip entries do not (their buffer still has one spare zero).
    int32_t size = 0;

    // The loaded data, by kind. The raw bytes are owned here; a streamed sound keeps
    // playing from them, so they stay while the stream is held (a sound decoded whole
    // needs them no more once decoded). The texture and the
    // stream belong to the renderer and the sound device, which free them when the
    // entry is released.
    std::unique_ptr<uint8_t[]> bytes;
    KS_TEXTURE* texture = nullptr;
    KCSoundStream* soundStream = nullptr;
    std::unique_ptr<pugi::xml_document> xml;

    int32_t referenceCount = 0;
    KCResourceKind kind = KCResourceKind::None;
    bool loaded = false;                 // the data is held in the form of the kind
    bool deleteWhenUnreferenced = false; // set when its group (or the root) is unmounted

    // Where the entry's group lives; null means the program's own resource paths
    // (GetResourcePaths). A repository made over another root points its entries here.
    const KS_RESOURCE_PATHS* paths = nullptr;

    // The loaders below hand out the loaded object without taking a reference: a
    // user that keeps it adds one to referenceCount and gives it back through the
    // repository. An entry that already holds another kind of object gives none
    // (the default texture for GetTexture) rather than mixing two kinds.

    // The parsed document, read and parsed on the first call. Null when the bytes
    // cannot be read or do not parse (the bytes are freed either way).
    pugi::xml_document* GetXml();
    // The texture, made on the first call. When the bytes cannot be read the
    // renderer's default texture is returned and nothing is held; bytes that are
    // no image give the default texture, held as the entry's texture. Null only
    // without a renderer.
    KS_TEXTURE* GetTexture();
    // The sound stream, made on the first call over the entry's bytes, which stay
    // held while the stream may read them. `decodeWhole` decodes the sound into
    // one buffer at once (the "streamed" flag of sound.xml); otherwise it is
    // streamed through two buffers. Null without a sound device or when the bytes
    // are no sound.
    KCSoundStream* GetSound(int cntBuffers, bool decodeWhole);
    // Frees whatever the entry holds once nobody references it. False while
    // references are held; true otherwise (also when nothing was held).
    bool Release();

    // The loaded object users see (bytes, texture, stream or document), or null.
    [[nodiscard]] const void* Data() const;
};

// A new entry with that file name, holding nothing.
[[nodiscard]] std::unique_ptr<KCResource> CreateResourceEntry(const std::string& name);

} // namespace KAV
