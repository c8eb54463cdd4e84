#include "engine/resources/KCResource.h"

#include "engine/render/KCRenderer.h"
#include "engine/audio/KCSoundDevice.h"
#include "engine/audio/KCSoundStream.h"
#include "engine/resources/LoadResourceData.h"
#include "engine/resources/ResourcePaths.h"

namespace KAV {

namespace {

const KS_RESOURCE_PATHS& PathsOf(const KCResource& entry)
{
    return entry.paths ? *entry.paths : GetResourcePaths();
}

// The raw bytes of an entry that holds nothing yet. False when they cannot be read.
bool ReadBytes(KCResource& entry)
{
    return LoadResourceData(PathsOf(entry), entry) == kLoadOk;
}

void Hold(KCResource& entry, KCResourceKind kind)
{
    entry.kind = kind;
    entry.loaded = true;
}

bool Holds(const KCResource& entry, KCResourceKind kind)
{
    return entry.loaded && entry.kind == kind;
}

// Something of another kind is held: a second kind would overwrite the first one's data.
bool HoldsOtherKind(const KCResource& entry, KCResourceKind kind)
{
    return entry.loaded && entry.kind != kind;
}

void DestroySoundStream(KCSoundStream* stream)
{
    // The device destroys the streams it lists. Once it is gone (it closes before the
    // repository at shutdown) the stream has already let go of its OpenAL objects and
    // only its own memory is left to free.
    if (g_sound && g_sound->DestroyStream(stream) == 1)
        return;
    delete stream;
}

void FreeHeldData(KCResource& entry)
{
    switch (entry.kind) {
    case KCResourceKind::Texture:
        // Without a renderer its registry, and the texture with it, is already gone.
        if (g_renderer)
            g_renderer->ReleaseTexture(entry.texture);
        break;
    case KCResourceKind::SoundStream:
        // The stream is destroyed before its bytes, which its decoder may be reading.
        DestroySoundStream(entry.soundStream);
        break;
    case KCResourceKind::XmlDocument:
    case KCResourceKind::RawBytes:
    case KCResourceKind::None:
        break;
    }
    entry.texture = nullptr;
    entry.soundStream = nullptr;
    entry.xml.reset();
    entry.bytes.reset();
}

} // namespace

std::unique_ptr<KCResource> CreateResourceEntry(const std::string& name)
{
    auto entry = std::make_unique<KCResource>();
    entry->name = name;
    return entry;
}

pugi::xml_document* KCResource::GetXml()
{
    if (Holds(*this, KCResourceKind::XmlDocument))
        return xml.get();
    if (HoldsOtherKind(*this, KCResourceKind::XmlDocument) || !ReadBytes(*this))
        return nullptr;

    auto document = std::make_unique<pugi::xml_document>();
    const bool parsed =
        bytes &&
        document->load_buffer(bytes.get(), static_cast<size_t>(size)).status == pugi::status_ok;
    FreeResourceBuffer(*this);
    if (!parsed)
        return nullptr;
    xml = std::move(document);
    referenceCount = 0;
    Hold(*this, KCResourceKind::XmlDocument);
    return xml.get();
}

KS_TEXTURE* KCResource::GetTexture()
{
    if (!g_renderer)
        return nullptr;
    if (Holds(*this, KCResourceKind::Texture))
        return texture;
    if (HoldsOtherKind(*this, KCResourceKind::Texture) || !ReadBytes(*this))
        return g_renderer->DefaultTexture();

    texture = g_renderer->LoadTextureMemory(bytes.get(), static_cast<size_t>(size));
    FreeResourceBuffer(*this);
    Hold(*this, KCResourceKind::Texture);
    return texture;
}

KCSoundStream* KCResource::GetSound(int cntBuffers, bool decodeWhole)
{
    if (Holds(*this, KCResourceKind::SoundStream))
        return soundStream;
    if (!g_sound || HoldsOtherKind(*this, KCResourceKind::SoundStream) || !ReadBytes(*this))
        return nullptr;

    // A streamed sound decodes straight from the entry's bytes, so they stay allocated; a
    // sound decoded whole into the device's buffer is done with them.
    soundStream = bytes ? g_sound->CreateStream(bytes.get(), static_cast<size_t>(size), cntBuffers,
                                                decodeWhole)
                        : nullptr;
    if (!soundStream || !soundStream->ReadsBytes())
        FreeResourceBuffer(*this);
    if (!soundStream)
        return nullptr;
    Hold(*this, KCResourceKind::SoundStream);
    return soundStream;
}

bool KCResource::Release()
{
    if (referenceCount > 0)
        return false;
    if (!loaded)
        return true;
    FreeHeldData(*this);
    kind = KCResourceKind::None;
    size = 0;
    referenceCount = 0;
    loaded = false;
    return true;
}

const void* KCResource::Data() const
{
    if (!loaded)
        return nullptr;
    switch (kind) {
    case KCResourceKind::RawBytes:
        return bytes.get();
    case KCResourceKind::Texture:
        return texture;
    case KCResourceKind::SoundStream:
        return soundStream;
    case KCResourceKind::XmlDocument:
        return xml.get();
    case KCResourceKind::None:
        break;
    }
    return nullptr;
}

} // namespace KAV
