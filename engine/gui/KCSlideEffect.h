#pragma once
// Turns the pages of a paged grid: keeps one resting position per page, lets the player drag
// the pages inside a slide area, decides on release whether the drag turned a page (a quick
// flick, or a release near an edge of the area) and moves the grid to the chosen page at a
// constant speed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KS_CALLBACK.h"
#include "engine/core/KS_TRANSFORM3.h"
#include "engine/scene/KC_BASE.h"
#include "engine/scene/KC_BOT_LIST.h"

namespace KAV {

class KCSlideEffectDelegate {
public:
    virtual ~KCSlideEffectDelegate() = default;
    virtual void OnSlideStarted() = 0;
    virtual void OnPageChanged(int32_t page) = 0;
};

// Left, top, right, bottom.
struct KS_SLIDE_RECT {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// "left top right bottom": with fewer than four blank-separated parts the rectangle is left
// as it was.
void ParseRect(const std::string& text, KS_SLIDE_RECT& rect);

class KCSlideEffect : public KC_BASE {
public:
    static constexpr int32_t kTurnHorizontal = 0;
    static constexpr int32_t kTurnVertical = 1;
    static constexpr int32_t kTurnMomental = 2;
    // A release that moved the pages this far is a drag, not a click.
    static constexpr float kDragThreshold = 4.0f;
    // A drag this long turns a page, by flick or by edge zone.
    static constexpr float kTurnDistance = 100.0f;
    // A drag released within this many seconds of the press is a flick.
    static constexpr double kFlickSeconds = 0.5;

    KCSlideEffect();
    ~KCSlideEffect() override;

    // 1 the move list's update; 47 press; 48 release (-109 when the pages were dragged);
    // 49 move; anything else 0.
    int32_t OnMessage(int32_t message, float x, float y, float z, void* data) override;

    // Starts the move to a page; false for a page outside 0 .. page count - 1.
    bool GoToPage(int32_t page);
    // One position per page (at least one), each the origin moved by i page offsets against
    // the turn direction.
    void BuildPageTransforms();
    // The inner edges of the turn zones: a quarter of the slide area's width from each end.
    void ComputeSwipeZones();

    [[nodiscard]] static int32_t ParseTurnType(const std::string& text);

    void SetDelegate(KCSlideEffectDelegate* delegate) { m_delegate = delegate; }
    // The transform that is moved (not owned).
    void SetTarget(KS_TRANSFORM3* target) { m_target = target; }
    // Where page 0 rests; the page positions are built from it, never from where the target
    // stands mid-turn.
    void SetOrigin(const KS_TRANSFORM3& origin);
    void SetTurnType(int32_t type) { m_turnType = type; }
    // Negative counts as 0; the page positions are rebuilt.
    void SetPageCount(int32_t count);
    void SetPageOffset(float x, float y);
    void SetSlideArea(const KS_SLIDE_RECT& area) { m_area = area; }
    void SetSpeed(float pixelsPerSecond) { m_speed = pixelsPerSecond; }

    bool swipeEnabled = true;

    [[nodiscard]] int32_t GetTurnType() const { return m_turnType; }
    [[nodiscard]] int32_t GetPageCount() const { return m_pageCount; }
    [[nodiscard]] int32_t GetCurrentPage() const { return m_currentPage; }
    [[nodiscard]] int32_t GetTargetPage() const { return m_targetPage; }
    [[nodiscard]] bool IsDragging() const { return m_dragging; }
    [[nodiscard]] bool IsMoving() const { return !m_moveList.IsEmpty(); }
    [[nodiscard]] const KS_SLIDE_RECT& GetSlideArea() const { return m_area; }
    [[nodiscard]] const KS_SLIDE_RECT& GetSwipeZones() const { return m_zones; }
    [[nodiscard]] const std::vector<KS_TRANSFORM3>& GetPagePositions() const
    {
        return m_pagePositions;
    }

private:
    static int OnSlideEnded(intptr_t effect);

    void OnTouchDown();
    void OnTouchMove();
    // Called after dragging was cleared: true when the pages moved far enough to be a drag.
    bool OnTouchUp();
    [[nodiscard]] int32_t ChooseReleasePage(float dx) const;
    [[nodiscard]] bool PointerInsideArea() const;

    KC_BOT_LIST m_moveList;
    int32_t m_turnType = kTurnHorizontal;
    int32_t m_pageCount = 1;
    float m_speed = 1500.0f;
    KS_SLIDE_RECT m_area{412.0f, 284.0f, 612.0f, 484.0f};
    float m_offsetX = 1024.0f;
    float m_offsetY = 768.0f;
    KCSlideEffectDelegate* m_delegate = nullptr;
    KS_TRANSFORM3* m_target = nullptr;
    KS_TRANSFORM3 m_origin;
    KS_CALLBACK m_endOfMove;
    bool m_dragging = false;
    int32_t m_currentPage = 0;
    int32_t m_targetPage = 0;
    int32_t m_lastX = 0;
    int32_t m_lastY = 0;
    double m_dragStart = 0.0;
    std::vector<KS_TRANSFORM3> m_pagePositions;
    KS_SLIDE_RECT m_zones;
};

} // namespace KAV
