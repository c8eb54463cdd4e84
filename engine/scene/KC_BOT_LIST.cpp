#include "engine/scene/KC_BOT_LIST.h"

#include <algorithm>
#include <limits>

namespace KAV {

// Marks the list as inside a pass for as long as it lives; the outermost one settles the list.
class KC_BOT_LIST::PassScope {
public:
    explicit PassScope(KC_BOT_LIST& list) : m_list(list) { ++m_list.m_passDepth; }
    ~PassScope()
    {
        if (--m_list.m_passDepth == 0)
            m_list.Settle();
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    KC_BOT_LIST& m_list;
};

KC_BOT_LIST::~KC_BOT_LIST()
{
    // Only non-empty when the list dies inside its own pass; those objects were finished.
    for (KC_BASE* object : m_retired)
        delete object;
}

void KC_BOT_LIST::Add(KC_BASE* object)
{
    if (object)
        m_objects.push_back(object);
}

bool KC_BOT_LIST::PassesFilter(int32_t mode, int32_t listGroup, int32_t objectGroup)
{
    switch (mode) {
    case kFilterAtMost:
        return objectGroup <= listGroup;
    case kFilterEqual:
        return objectGroup == listGroup;
    case kFilterAtLeast:
        return objectGroup >= listGroup;
    case kFilterNotEqual:
        return objectGroup != listGroup;
    default:
        return true;
    }
}

bool KC_BOT_LIST::CompareSortKey(const KC_BASE* a, const KC_BASE* b)
{
    return a->sortKey > b->sortKey;
}

void KC_BOT_LIST::Update()
{
    if (locked || m_objects.empty())
        return;
    PassScope pass(*this);
    // The key of the object visited before; none for the first and after a deletion. Kept
    // by value: a callback may remove and free that object before the next visit.
    bool havePrevious = false;
    float previousKey = 0.0f;
    // Objects appended during the pass are visited too.
    for (size_t i = 0; i < m_objects.size(); ++i) {
        KC_BASE* object = m_objects[i];
        if (!object)
            continue;
        if (havePrevious && object->sortKey > previousKey &&
            m_orderViolations < std::numeric_limits<uint8_t>::max())
            ++m_orderViolations;
        havePrevious = true;
        previousKey = object->sortKey;
        if (!PassesFilter(filterMode, updateGroup, object->updateGroup))
            continue;
        const int32_t result = object->Send(kMsgUpdate);
        if (result == kBotFinished) {
            // Unless a callback already took it out or deleted the list's contents.
            if (m_objects[i] == object)
                Retire(i);
            havePrevious = false;
        } else if (result == kBotStopPass) {
            return;
        }
    }
    if (m_orderViolations > 0)
        m_sortPending = true;
    m_orderViolations = 0;
}

void KC_BOT_LIST::Draw()
{
    PassScope pass(*this);
    for (size_t i = m_objects.size(); i-- > 0;) {
        KC_BASE* object = m_objects[i];
        if (!object || !PassesFilter(filterMode, drawGroup, object->drawGroup))
            continue;
        if (object->Send(kMsgDraw) == kBotStopPass)
            return;
    }
}

int32_t KC_BOT_LIST::Broadcast(int32_t message, float x, float y, float z, void* data, uint32_t key)
{
    PassScope pass(*this);
    int32_t result = 0;
    // Objects that answer by adding more objects do not receive this message.
    const size_t count = m_objects.size();
    for (size_t i = 0; i < count; ++i) {
        KC_BASE* object = m_objects[i];
        if (!object || (key != 0 && object->id != key))
            continue;
        result = object->OnMessage(message, x, y, z, data);
    }
    return result;
}

bool KC_BOT_LIST::Remove(KC_BASE* object)
{
    const auto found = std::find(m_objects.begin(), m_objects.end(), object);
    if (object == nullptr || found == m_objects.end())
        return false;
    if (m_passDepth > 0) {
        *found = nullptr;
        m_hasEmptySlots = true;
    } else {
        m_objects.erase(found);
    }
    object->listMark = 0;
    return true;
}

void KC_BOT_LIST::DeleteAll()
{
    PassScope pass(*this);
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i])
            Retire(i);
}

void KC_BOT_LIST::Sort()
{
    if (m_passDepth > 0) {
        m_sortPending = true;
        return;
    }
    m_sortPending = false;
    std::stable_sort(m_objects.begin(), m_objects.end(), CompareSortKey);
}

size_t KC_BOT_LIST::GetCount() const
{
    if (!m_hasEmptySlots)
        return m_objects.size();
    return m_objects.size() - size_t(std::count(m_objects.begin(), m_objects.end(), nullptr));
}

void KC_BOT_LIST::Retire(size_t index)
{
    m_retired.push_back(m_objects[index]);
    m_objects[index] = nullptr;
    m_hasEmptySlots = true;
}

void KC_BOT_LIST::Settle()
{
    if (m_hasEmptySlots) {
        std::erase(m_objects, nullptr);
        m_hasEmptySlots = false;
    }
    if (m_sortPending)
        Sort();
    // Destructors may use the list again (it is settled by now), so delete from a copy.
    std::vector<KC_BASE*> retired;
    retired.swap(m_retired);
    for (KC_BASE* object : retired)
        delete object;
}

} // namespace KAV
