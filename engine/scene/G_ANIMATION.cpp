/*
 * Plays a texture grid by moving the sprite's texel rectangle from cell to cell. Update gathers
 * fps times the frame delta in accumulator; past 1 it shows frame through SetFrame and ShowFrame,
 * then advances frame by step, and the end handlers decide whether to wrap, turn round or stop.
 * Between steps, frame therefore names the next picture, not the visible one. A cell is described
 * twice, as texel fractions here and as pixels in the sprite's size; SetGrid derives both, so it
 * has to run again after a texture is bound.
 */
#include "engine/scene/G_ANIMATION.h"

#include <cstdint>
#include <sstream>

#include "engine/platform/KCFrameTimer.h"
#include "engine/core/StringUtils.h"
#include "engine/render/KCRenderer.h"

namespace KAV {

namespace {

// "columns rows": true with both read and positive.
bool ReadGrid(const char* text, int& columns, int& rows)
{
    std::istringstream stream(text);
    int c = 0;
    int r = 0;
    if (!(stream >> c >> r) || c < 1 || r < 1)
        return false;
    // Written only after both numbers have passed, so a text such as "4 0" leaves the caller's
    // values alone.
    columns = c;
    rows = r;
    return true;
}

} // namespace

// --- construction and copying ------------------------------------------------------------

G_ANIMATION::G_ANIMATION()
{
    Reset();
}

// Delegating first gives Load a complete sprite with defaults, which stay in force for each absent
// attribute.
G_ANIMATION::G_ANIMATION(const pugi::xml_node& node) : G_ANIMATION()
{
    (void)Load(node);
}

// While the sprite part is being constructed, its binding cannot reach this class's BindTexture,
// so no grid is applied there; the cell size arrives with the sprite's copied width and height.
G_ANIMATION::G_ANIMATION(const G_ANIMATION& other) : G_SPRITE(other)
{
    CopySettings(other);
    startDelay = 0.0f;
}

G_ANIMATION& G_ANIMATION::operator=(const G_ANIMATION& other)
{
    if (this == &other)
        return *this;
    // The grid first: re-binding inside the sprite copy applies it to the new size.
    columns = other.columns;
    rows = other.rows;
    cellWidth = other.cellWidth;
    cellHeight = other.cellHeight;
    G_SPRITE::operator=(other);
    const float keptDelay = startDelay;
    CopySettings(other);
    startDelay = keptDelay;
    return *this;
}

G_ANIMATION::~G_ANIMATION() = default;

void G_ANIMATION::CopySettings(const G_ANIMATION& other)
{
    reverese = other.reverese;
    pingPong = other.pingPong;
    loop = other.loop;
    flip = other.flip;
    playing = other.playing;
    columns = other.columns;
    rows = other.rows;
    frame = other.frame;
    frameCount = other.frameCount;
    step = other.step;
    fps = other.fps;
    accumulator = other.accumulator;
    startDelay = other.startDelay;
    cellWidth = other.cellWidth;
    cellHeight = other.cellHeight;
}

void G_ANIMATION::Reset()
{
    renderState &= ~(KCRenderer::kStateWrapU | KCRenderer::kStateWrapV);
    // Assigned directly rather than through SetGrid, so the sprite's size stays as it is.
    columns = rows = 1;
    cellWidth = cellHeight = 1.0f;
    frameCount = 1;
    fps = 1.0f;
    step = 1;
    frame = 0;
    reverese = true;
    pingPong = false;
    loop = true;
    flip = false;
    startDelay = 0.0f;
    playing = false;
    SetFrame(0);
}

// --- reading and binding -------------------------------------------------------------------

bool G_ANIMATION::Load(const pugi::xml_node& node)
{
    if (!G_SPRITE::Load(node))
        return false;
    const pugi::xml_node settings = node.child("ANIMATION");
    if (!settings)
        return false;

    // pugixml's booleans are true when the text begins with 1, t, T, y or Y.
    const auto readFlag = [&settings](const char* key, bool& flag) {
        if (const pugi::xml_attribute attribute = settings.attribute(key))
            flag = attribute.as_bool();
    };
    readFlag("loop", loop);
    readFlag("flip", flip);
    readFlag("ping_pong", pingPong);
    readFlag("reverese", reverese);

    // The grid implies no frame count: "4 2" without "frames" leaves the count unchanged.
    if (const pugi::xml_attribute grid = settings.attribute("grid")) {
        int c = columns;
        int r = rows;
        if (ReadGrid(grid.as_string(), c, r))
            SetGrid(c, r);
    }
    if (const pugi::xml_attribute frames = settings.attribute("frames"))
        SetFrameCount(AsciiToInt(frames.as_string()));
    if (const pugi::xml_attribute rate = settings.attribute("fps"))
        fps = rate.as_float();

    // Shown again, and last, because ShowFrame depends on the flip flag and grid read above, and
    // the modulo on the frame count.
    SetFrame(frame);
    return true;
}

void G_ANIMATION::BindTexture()
{
    G_SPRITE::BindTexture();
    SetGrid(columns, rows);
}

// --- grid and frames -----------------------------------------------------------------------

void G_ANIMATION::SetGrid(int newColumns, int newRows)
{
    if (newColumns < 1 || newRows < 1)
        return; // a grid without cells would divide by zero
    columns = newColumns;
    rows = newRows;
    cellWidth = 1.0f / static_cast<float>(columns);
    cellHeight = 1.0f / static_cast<float>(rows);
    if ((columns == 1 && rows == 1) || !texture)
        return;
    // A 256 by 128 texture with 4 columns and 2 rows gives a sprite of 64 by 64.
    SetSize(static_cast<float>(texture->width / columns),
            static_cast<float>(texture->height / rows));
}

void G_ANIMATION::SetFrameCount(int count)
{
    frameCount = count < 1 ? 1 : count;
}

void G_ANIMATION::SetFrame(int n)
{
    const int count = frameCount < 1 ? 1 : frameCount;
    frame = n % count;
    accumulator = 0.0f;
    ShowFrame(frame);
}

void G_ANIMATION::ShowFrame(int n)
{
    // Frames run row by row. Frame 5 of a 4 by 2 grid is column 1, row 1: left 0.25, top 0.5,
    // right 0.5, bottom 1. Flip swaps only left and right, which mirrors the cell.
    const int gridColumns = columns < 1 ? 1 : columns;
    const float left = static_cast<float>(n % gridColumns) * cellWidth;
    const float top = static_cast<float>(n / gridColumns) * cellHeight;
    const float right = left + cellWidth;
    const float bottom = top + cellHeight;
    if (flip)
        SetTexel(right, top, left, bottom);
    else
        SetTexel(left, top, right, bottom);
}

// --- playing -------------------------------------------------------------------------------

void G_ANIMATION::Play()
{
    playing = true;
    step = 1;
    startDelay = 0.0f;
    SetFrame(reverese ? 0 : frameCount - 1);
}

// Called when frame is already one past an end, so it goes back two: with 4 frames, 4 becomes 2
// and the pictures run 2, 3, 2 without showing 3 twice.
void G_ANIMATION::Reverse()
{
    step = -step;
    frame += 2 * step;
}

int G_ANIMATION::Update()
{
    const float dt = g_frameDelta;
    if (!playing || dt == 0.0f)
        return kNoStep;
    if (startDelay > 0.0f) {
        // The call in which the delay runs out goes on to add its whole dt below, not just the
        // part left over.
        startDelay -= dt;
        if (startDelay > 0.0f)
            return kNoStep;
    }
    // The surplus is not carried over, since SetFrame clears the accumulator: at 16 fps and a dt
    // of 0.03125 it reads 0.5, 1.0, 1.5 and steps on the third call.
    accumulator += fps * dt;
    if (accumulator <= 1.0f)
        return kNoStep;

    // The picture shows the frame stored before the step, so it lags one step behind.
    SetFrame(frame);
    frame += step;

    // 64 bits keep the squares from overflowing. With 4 frames, 4 passes the end (16 > 9) and -1
    // does not (1 > 9 is false).
    const int64_t last = frameCount - 1;
    if (int64_t{frame} * frame > last * last)
        OnUpperEnd();
    // Tested after the upper end, not instead of it: a looping ping-pong of one frame goes from 1
    // to -1 in Reverse, and OnLowerEnd then sets it to 1, which the next SetFrame wraps to 0.
    if (frame < 0)
        OnLowerEnd();
    return kStepped;
}

void G_ANIMATION::OnUpperEnd()
{
    if (pingPong && (loop || reverese))
        Reverse();
    else if (loop && reverese)
        frame = 0;
    else if (!loop && (pingPong || reverese))
        playing = false;
    // loop without reverese: the modulo of the next SetFrame wraps the frame.
}

void G_ANIMATION::OnLowerEnd()
{
    // Frame 0 has just been shown, so the way up continues with 1.
    if (loop && pingPong) {
        frame = 1;
        step = -step;
    } else if (loop && !reverese) {
        frame = frameCount - 1;
    } else if (!loop && pingPong && reverese) {
        // The upper end has turned step to -1, so the single trip up and back is complete.
        if (step == -1)
            playing = false;
    } else if (!loop && pingPong) {
        Reverse();
    } else if (!loop && !reverese) {
        playing = false;
    }
}

} // namespace KAV
