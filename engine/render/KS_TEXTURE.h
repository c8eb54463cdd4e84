#pragma once
// One texture of the renderer's registry, with the size of the image it was made from.

namespace KAV {

class KIDeviceTexture;

struct KS_TEXTURE {
    KIDeviceTexture* texture = nullptr;
    int width = 0;
    int height = 0;
};

} // namespace KAV
