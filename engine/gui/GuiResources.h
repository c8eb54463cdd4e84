#pragma once
// What the widgets share about textures, font descriptions, quads and the input state.

#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/render/KS_TEXTURE.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

// The renderer's default texture, null without a renderer.
[[nodiscard]] KS_TEXTURE* GuiDefaultTexture();
// The named texture with one repository reference, or the default texture (not counted).
[[nodiscard]] KS_TEXTURE* AcquireGuiTexture(const std::string& name);
// Gives a real texture's reference back; the pointer becomes the default texture.
void ReleaseGuiTexture(KS_TEXTURE*& texture);
// The named XML document with one reference, or null.
[[nodiscard]] pugi::xml_document* AcquireGuiXml(const std::string& name);
void ReleaseGuiXml(pugi::xml_document* document);

// The quad's texture and its texture-bound bit; the UVs and size stay.
void SetQuadTexture(KS_QUAD& quad, KS_TEXTURE* texture);
// The alpha byte of AlphaByte into the four vertex colours.
void SetQuadAlpha(KS_QUAD& quad, float alpha);
// Moves the right and bottom edges so the quad is width by height pixels.
void SetQuadSize(KS_QUAD& quad, float width, float height);
// Sets the UV rectangle the frames are cut from, and shows all of it.
void SetQuadUVRect(KS_QUAD& quad, float left, float top, float right, float bottom);

// The key-table entry of a key or button this pass (0 without an input state).
[[nodiscard]] uint8_t GuiKeyState(int code);
[[nodiscard]] bool LeftButtonWentDown();
[[nodiscard]] bool LeftButtonWentUp();
// The input state's pointer, converted to float.
[[nodiscard]] float GuiMouseX();
[[nodiscard]] float GuiMouseY();

} // namespace KAV
