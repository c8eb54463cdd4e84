#pragma once
// A float that one thread writes while others read it, with no lock and no ordering: each
// read sees some whole value written before, never a torn or undefined one. It converts to
// and from float, so code that reads or assigns it looks as it would with a plain float.

#include <atomic>

namespace KAV {

class RelaxedFloat {
public:
    constexpr RelaxedFloat(float value = 0.0f) : m_value(value) {}
    RelaxedFloat(const RelaxedFloat&) = delete;
    RelaxedFloat& operator=(const RelaxedFloat&) = delete;

    operator float() const { return m_value.load(std::memory_order_relaxed); }
    RelaxedFloat& operator=(float value)
    {
        m_value.store(value, std::memory_order_relaxed);
        return *this;
    }

private:
    std::atomic<float> m_value;
};

} // namespace KAV
