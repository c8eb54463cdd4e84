/*
 * Drags a target transform with the pointer and, on release, sends it to the resting position of a
 * chosen page. Setters rebuild the stored page positions, a press stops any running move, and a
 * release picks a page and queues a timed move. The current page changes only when that move ends,
 * through a callback that also tells the delegate; until then only the target page is new.
 */
#include "engine/gui/KCSlideEffect.h"

#include <cmath>

#include "engine/core/StringUtils.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/scene/KC_BOT_TRANSFORM.h"
#include "engine/window/KCInputState.h"

namespace KAV {

namespace {

int32_t MouseX()
{
    return g_mousePos ? g_mousePos[0] : 0;
}

int32_t MouseY()
{
    return g_mousePos ? g_mousePos[1] : 0;
}

double NowSeconds()
{
    return g_frameTimer ? g_frameTimer->now / 1000.0 : 0.0;
}

} // namespace

void ParseRect(const std::string& text, KS_SLIDE_RECT& rect)
{
    std::deque<std::string> parts;
    // Empty parts are dropped, so repeated blanks do not count as values; parts after the fourth
    // are ignored.
    for (std::string& part : SplitString(true, text, ' '))
        if (!part.empty())
            parts.push_back(std::move(part));
    if (parts.size() < 4)
        return;
    rect.left = AsciiToFloat(parts[0]);
    rect.top = AsciiToFloat(parts[1]);
    rect.right = AsciiToFloat(parts[2]);
    rect.bottom = AsciiToFloat(parts[3]);
}

KCSlideEffect::KCSlideEffect()
{
    name = "slide_effect";
    // The callback keeps this object's raw address, so the effect has to stay at that address
    // while a move can still end.
    m_endOfMove.userData = reinterpret_cast<intptr_t>(this);
    m_endOfMove.function = &KCSlideEffect::OnSlideEnded;
    BuildPageTransforms();
}

KCSlideEffect::~KCSlideEffect()
{
    m_moveList.DeleteAll();
}

int32_t KCSlideEffect::ParseTurnType(const std::string& text)
{
    if (text == "SLIDE_HORIZONTAL")
        return kTurnHorizontal;
    if (text == "SLIDE_VERTICAL")
        return kTurnVertical;
    return kTurnMomental;
}

int32_t KCSlideEffect::OnMessage(int32_t message, float, float, float, void*)
{
    switch (message) {
    case kMsgUpdate:
        m_moveList.Update();
        return 0;
    case kMsgTouchDown:
        OnTouchDown();
        return 0;
    case kMsgTouchUp:
        if (!m_dragging)
            return 0;
        // Cleared before the release is judged, so a second release without a new press returns 0.
        m_dragging = false;
        return OnTouchUp() ? kBotStopPass : 0;
    case kMsgTouchMove:
        OnTouchMove();
        return 0;
    default:
        return 0;
    }
}

void KCSlideEffect::SetOrigin(const KS_TRANSFORM3& origin)
{
    m_origin.CopyFrom(origin);
    m_origin.parent = nullptr;
    BuildPageTransforms();
}

void KCSlideEffect::SetPageCount(int32_t count)
{
    m_pageCount = count < 0 ? 0 : count;
    BuildPageTransforms();
}

void KCSlideEffect::SetPageOffset(float x, float y)
{
    m_offsetX = x;
    m_offsetY = y;
    BuildPageTransforms();
}

// The turn axis is read here, so a changed turn type reaches the stored positions only at the next
// rebuild.
void KCSlideEffect::BuildPageTransforms()
{
    m_pagePositions.clear();
    // A grid without pages still rests somewhere: page 0 is always there, so a release never
    // looks up a page that does not exist.
    const int32_t count = m_pageCount > 0 ? m_pageCount : 1;
    for (int32_t i = 0; i < count; ++i) {
        KS_TRANSFORM3 page;
        page.CopyFrom(m_origin);
        page.parent = nullptr;
        // Later pages lie at lower coordinates because the whole grid is moved: with origin x 0
        // and offset 1024, page 2 rests at -2048. A momental turn uses the x axis too.
        if (m_turnType == kTurnVertical)
            page.position.y -= static_cast<float>(i) * m_offsetY;
        else
            page.position.x -= static_cast<float>(i) * m_offsetX;
        m_pagePositions.push_back(page);
    }
}

// Works from the area and turn type set at the time of the call; setting either later does not
// refresh the zones. An area from 412 to 612 gives a quarter of 50 and inner edges 462 and 562.
void KCSlideEffect::ComputeSwipeZones()
{
    m_zones = KS_SLIDE_RECT{};
    if (m_turnType != kTurnHorizontal)
        return;
    const float quarter = (m_area.right - m_area.left) / 4.0f;
    m_zones.left = m_area.left + quarter;
    m_zones.right = m_area.right - quarter;
}

bool KCSlideEffect::GoToPage(int32_t page)
{
    // The page positions always hold page 0, even for a grid without pages.
    if (page < 0 || static_cast<size_t>(page) >= m_pagePositions.size())
        return false;
    m_targetPage = page;
    const KS_TRANSFORM3& goal = m_pagePositions[static_cast<size_t>(page)];
    // Stays 0 for a momental turn or without a target, which makes the move's duration 0.
    float distance = 0.0f;
    if (m_target && m_turnType == kTurnHorizontal)
        distance = goal.position.x - m_target->position.x;
    else if (m_target && m_turnType == kTurnVertical)
        distance = goal.position.y - m_target->position.y;
    // At speed 1500 a distance of 1024 takes about 0.68 seconds; a speed of 0 or less gives no
    // duration instead of a division by zero.
    const float duration = m_speed > 0.0f ? std::fabs(distance) / m_speed : 0.0f;
    auto* move = new KC_BOT_TRANSFORM(duration, m_target, goal, 0.0f);
    move->SetCallback(m_endOfMove);
    m_moveList.Add(move);
    return true;
}

int KCSlideEffect::OnSlideEnded(intptr_t effect)
{
    auto* self = reinterpret_cast<KCSlideEffect*>(effect);
    self->m_currentPage = self->m_targetPage;
    // Also reached when a release slides back to the same page, so the delegate can be told a page
    // number it already has.
    if (self->m_delegate)
        self->m_delegate->OnPageChanged(self->m_currentPage);
    return 0;
}

bool KCSlideEffect::PointerInsideArea() const
{
    const auto x = static_cast<float>(MouseX());
    const auto y = static_cast<float>(MouseY());
    // Strict comparisons: a pointer exactly on the border is outside.
    return m_area.left < x && x < m_area.right && m_area.top < y && y < m_area.bottom;
}

void KCSlideEffect::OnTouchDown()
{
    if (!swipeEnabled || m_turnType == kTurnMomental || !PointerInsideArea())
        return;
    m_dragging = true;
    m_lastX = MouseX();
    m_lastY = MouseY();
    m_dragStart = NowSeconds();
    // A running page move stops where it is; its end does not run, so the current page stays.
    m_moveList.DeleteAll();
    if (m_delegate)
        m_delegate->OnSlideStarted();
}

void KCSlideEffect::OnTouchMove()
{
    if (!m_dragging || !m_target)
        return;
    if (m_turnType == kTurnHorizontal)
        m_target->position.x += static_cast<float>(MouseX() - m_lastX);
    else
        m_target->position.y += static_cast<float>(MouseY() - m_lastY);
    // Each move adds only the step since the previous one, so the last pointer position has to
    // follow.
    m_lastX = MouseX();
    m_lastY = MouseY();
}

int32_t KCSlideEffect::ChooseReleasePage(float dx) const
{
    if (m_turnType != kTurnHorizontal || std::fabs(dx) < kTurnDistance)
        return m_currentPage;
    if (NowSeconds() - m_dragStart <= kFlickSeconds)
        return dx < 0.0f ? m_currentPage + 1 : m_currentPage - 1;
    const auto x = static_cast<float>(MouseX());
    if (x < m_zones.left)
        return m_currentPage + 1;
    if (x > m_zones.right)
        return m_currentPage - 1;
    return m_currentPage;
}

bool KCSlideEffect::OnTouchUp()
{
    // The press emptied the list, so a move found here was started during the drag and is left to
    // finish.
    if (!m_moveList.IsEmpty() || !m_target)
        return false;
    // The current page can be out of range after the page count was reduced.
    if (m_currentPage < 0 || static_cast<size_t>(m_currentPage) >= m_pagePositions.size())
        return false;
    const KS_TRANSFORM3& rest = m_pagePositions[static_cast<size_t>(m_currentPage)];
    // Measured from the resting position, not from the press, so a page caught mid-turn counts the
    // distance it still had to go.
    const float dx = m_target->position.x - rest.position.x;
    const float dy = m_target->position.y - rest.position.y;
    // A refused page, such as -1 when page 0 is dragged right, slides back to the current one.
    if (!GoToPage(ChooseReleasePage(dx)))
        (void)GoToPage(m_currentPage);
    const float moved = m_turnType == kTurnHorizontal ? dx : dy;
    return std::fabs(moved) >= kDragThreshold;
}

} // namespace KAV
