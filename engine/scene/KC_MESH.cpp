/*
 * Hands indexed meshes to the renderer. DrawAt lends its arguments to the mesh's transform,
 * SubmitPlaced turns a transform into the renderer's current matrix, and Submit then passes the
 * arrays on, so the matrix has to be set first.
 */
#include "engine/scene/KC_MESH.h"

#include "engine/core/KS_MATRIX.h"
#include "engine/render/KCRenderer.h"

namespace KAV {

const uint16_t g_quadIndices[kQuadIndexCount] = {0, 1, 2, 0, 2, 3};

void KC_MESH::Submit()
{
    if (!g_renderer)
        return;
    g_renderer->Draw(vertices, texture, &renderState, vertexCount, indices, indexCount);
}

void KC_MESH::SubmitPlaced(const KS_TRANSFORM3* placement)
{
    if (g_renderer && placement) {
        // The former matrix is not put back, so a later plain Submit uses this one until something
        // else sets it.
        g_renderer->currentMatrix = KS_MATRIX::Placement(placement->GetWorld());
    }
    Submit();
}

void ApplyAnchor(KS_TRANSFORM3& transform, int code, float width, float height, float dx, float dy)
{
    if (code < 0 || code > 8)
        code = 4;
    const int column = code % 3; // 0 left, 1 middle, 2 right
    const int row = code / 3;    // 0 top, 1 middle, 2 bottom
    // Code 5 gives column 2 and row 1: for a 100 by 40 rectangle the pivot is (100 + dx, 20 + dy).
    transform.pivot.x = width * static_cast<float>(column) / 2.0f + dx;
    transform.pivot.y = height * static_cast<float>(row) / 2.0f + dy;
}

void KC_MESH::DrawAt(float x, float y, float angle, float xScale, float yScale)
{
    if (!transform)
        return;
    KS_TRANSFORM3& placement = *transform;
    const KS_VECTOR3 savedPosition = placement.position;
    const KS_VECTOR3 savedRotation = placement.rotation;
    const KS_VECTOR3 savedScale = placement.scale;

    placement.position = {x, y, 0.0f};
    placement.rotation = {0.0f, 0.0f, angle};
    placement.scale = {xScale, yScale == 0.0f ? xScale : yScale, 1.0f};
    SubmitPlaced(&placement);

    placement.position = {savedPosition.x, savedPosition.y, 0.0f};
    placement.rotation = savedRotation;
    placement.scale = {savedScale.x, savedScale.y == 0.0f ? savedScale.x : savedScale.y, 1.0f};
}

} // namespace KAV
