#pragma once
// The transform every drawable, widget and window carries: the pivot is placed
// at the position (in the parent's space) and is the centre of rotation and
// scale. Angles are radians; the screen's y axis points down.

#include <cstdint>
#include <string>

#include "engine/core/KS_VECTOR.h"

namespace KAV {

struct KS_TRANSFORM3 {
    uint32_t reserved = 0; // left alone by every transform operation
    KS_VECTOR3 pivot;
    KS_VECTOR3 rotation;
    KS_VECTOR3 scale{1.0f, 1.0f, 1.0f};
    KS_VECTOR3 position;
    KS_TRANSFORM3* parent = nullptr; // not owned

    // Copies pivot, rotation, scale, position and parent.
    void CopyFrom(const KS_TRANSFORM3& other);
    // This transform composed with its parent chain; the copy keeps the parent pointer.
    [[nodiscard]] KS_TRANSFORM3 GetWorld() const;
    // Brings this transform into the parent's space; the flags skip translation,
    // rotation or scale. The z position and both pivots take no part.
    void Compose(const KS_TRANSFORM3& parentTransform, bool noTranslation, bool noRotation,
                 bool noScale);
    // Twelve blank-separated numbers: position xyz, pivot xyz, rotation xyz,
    // scale xyz. With fewer than twelve the transform is left unchanged.
    void ParseString(const std::string& text);
    void Parse(const char* text);
    // Maps a screen point into the transform's local space (rotation undone,
    // scale not).
    static void ToLocal(float& x, float& y, const KS_TRANSFORM3& transform);
};

} // namespace KAV
