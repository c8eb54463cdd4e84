#pragma once
// An owning list of KC_BASE objects kept in descending sort-key order. Its owner runs the
// update pass every frame (finished objects are deleted) and, where it draws them, the draw
// pass (back to front, so the greatest key is drawn last, on top).
//
// The passes hand control to the objects, whose callbacks may add, remove or delete objects
// of this very list. So while any pass runs, removals only empty their slot and deletions are
// put aside; the emptied slots are swept and the put-aside objects deleted when the outermost
// pass ends. Objects added during an update pass are visited in that same pass.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/scene/KC_BASE.h"

namespace KAV {

class KC_BOT_LIST {
public:
    // Group filter modes: which object groups a pass visits, compared with the list's group.
    static constexpr int32_t kFilterAtMost = 2;   // object group <= list group
    static constexpr int32_t kFilterEqual = 3;    // ==
    static constexpr int32_t kFilterAtLeast = 5;  // >= (the default)
    static constexpr int32_t kFilterNotEqual = 6; // !=; any other mode visits all

    KC_BOT_LIST() = default;
    // Frees the list's storage only: the objects still in it are not deleted (owners that
    // own them call DeleteAll first).
    ~KC_BOT_LIST();
    // One owner per object: a copy would delete the objects twice.
    KC_BOT_LIST(const KC_BOT_LIST&) = delete;
    KC_BOT_LIST& operator=(const KC_BOT_LIST&) = delete;

    // Appends the object at the back; the list owns it from now on. Null is ignored.
    void Add(KC_BASE* object);
    void Add(std::unique_ptr<KC_BASE> object) { Add(object.release()); }

    // Message 1 to every object the group filter lets through, front to back. An object that
    // answers -113 is deleted; -109 ends the pass at once. When an object's key was found
    // greater than the one before it, the list is sorted after a complete pass.
    void Update();
    // Message 2 to every object the filter lets through with the draw groups, back to front;
    // -109 ends the pass. Nothing is deleted.
    void Draw();
    // Hands the message to every object in order (with a key other than 0 only to those whose
    // id equals it) and returns the last answer, 0 when none received it. Nothing is deleted.
    int32_t Broadcast(int32_t message, float x, float y, float z, void* data, uint32_t key = 0);
    // Takes the first entry equal to the object out without deleting it (the caller owns it
    // again) and clears its list mark; false when it is not in the list.
    bool Remove(KC_BASE* object);
    // Deletes every object and empties the list (during a pass: when the pass ends).
    void DeleteAll();
    // Orders by descending sort key, keeping equal keys in their order so that equal objects
    // never swap their draw order between frames. During a pass it is done when the pass ends.
    void Sort();

    // a before b when a's key is greater.
    [[nodiscard]] static bool CompareSortKey(const KC_BASE* a, const KC_BASE* b);
    [[nodiscard]] static bool PassesFilter(int32_t mode, int32_t listGroup, int32_t objectGroup);

    // The objects still in the list (slots emptied during a pass not counted).
    [[nodiscard]] size_t GetCount() const;
    [[nodiscard]] bool IsEmpty() const { return GetCount() == 0; }
    // The object at a position in queue order; null for a slot emptied during a pass.
    [[nodiscard]] KC_BASE* At(size_t index) const { return m_objects.at(index); }
    // The queue's length, emptied slots included (equals GetCount outside a pass).
    [[nodiscard]] size_t GetSlotCount() const { return m_objects.size(); }

    int32_t updateGroup = 1;
    int32_t filterMode = kFilterAtLeast;
    int32_t drawGroup = 1;
    bool locked = false; // while set the update pass does nothing

private:
    class PassScope;

    // Empties the slot and puts its object aside for deletion.
    void Retire(size_t index);
    // The outermost pass has ended: sweep, sort when asked, delete what was put aside.
    void Settle();

    std::deque<KC_BASE*> m_objects;
    std::vector<KC_BASE*> m_retired;
    int m_passDepth = 0;
    uint8_t m_orderViolations = 0;
    bool m_hasEmptySlots = false;
    bool m_sortPending = false;
};

} // namespace KAV
