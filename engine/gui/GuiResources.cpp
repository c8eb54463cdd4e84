/*
 * Gives the widgets access to the global renderer, resource manager and input state, with a
 * neutral result while one of them is null. Textures and XML documents are acquired by name and
 * given back through the matching release call, and the renderer's default texture stands in when
 * no name is given. The quad helpers edit the vertices in place and do nothing on a quad without
 * any.
 */
#include "engine/gui/GuiResources.h"

#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/window/KCInputState.h"

namespace KAV {

KS_TEXTURE* GuiDefaultTexture()
{
    return g_renderer ? g_renderer->DefaultTexture() : nullptr;
}

KS_TEXTURE* AcquireGuiTexture(const std::string& name)
{
    if (!g_resources || name.empty())
        return GuiDefaultTexture();
    return g_resources->GetTextureByName(name);
}

void ReleaseGuiTexture(KS_TEXTURE*& texture)
{
    KS_TEXTURE* fallback = GuiDefaultTexture();
    // The default texture was handed out without a reference, so it is not given back.
    if (texture && texture != fallback && g_resources)
        (void)g_resources->ReleaseTexture(texture);
    texture = fallback;
}

pugi::xml_document* AcquireGuiXml(const std::string& name)
{
    if (!g_resources || name.empty())
        return nullptr;
    return g_resources->GetXmlByName(name);
}

void ReleaseGuiXml(pugi::xml_document* document)
{
    if (document && g_resources)
        (void)g_resources->ReleaseXml(document);
}

void SetQuadTexture(KS_QUAD& quad, KS_TEXTURE* texture)
{
    (void)quad.SetTexture(texture);
}

void SetQuadAlpha(KS_QUAD& quad, float alpha)
{
    if (!quad.vertices)
        return;
    const uint32_t byte = AlphaByte(alpha);
    // Keeps the low 24 colour bits and replaces the top byte: alpha byte 0x80 turns 0xFF112233
    // into 0x80112233.
    for (int i = 0; i < kQuadVertexCount; ++i)
        quad.vertices[i].color = (quad.vertices[i].color & 0x00FFFFFFu) | (byte << 24);
}

void SetQuadSize(KS_QUAD& quad, float width, float height)
{
    if (!quad.vertices)
        return;
    KS_BATCH_VERTEX* v = quad.vertices;
    // Vertex 0 stays put and the others follow it clockwise on screen: from (10, 20), a size of
    // 100 by 50 gives (110, 20), (110, 70) and (10, 70).
    v[1].x = v[2].x = v[0].x + width;
    v[2].y = v[3].y = v[0].y + height;
    v[1].y = v[0].y;
    v[3].x = v[0].x;
}

void SetQuadUVRect(KS_QUAD& quad, float left, float top, float right, float bottom)
{
    if (!quad.vertices)
        return;
    quad.uvLeft = left;
    quad.uvTop = top;
    quad.uvRight = right;
    quad.uvBottom = bottom;
    quad.SetFrame(1, 0);
}

uint8_t GuiKeyState(int code)
{
    if (!g_input || code < 0 || code > 255)
        return KEY_UP;
    return g_input->keys[code];
}

bool LeftButtonWentDown()
{
    return GuiKeyState(MOUSE_LEFT) == KEY_PRESSED;
}

bool LeftButtonWentUp()
{
    return GuiKeyState(MOUSE_LEFT) == KEY_RELEASED;
}

float GuiMouseX()
{
    return g_input ? static_cast<float>(g_input->mouseX) : 0.0f;
}

float GuiMouseY()
{
    return g_input ? static_cast<float>(g_input->mouseY) : 0.0f;
}

} // namespace KAV
