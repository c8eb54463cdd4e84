#pragma once
// The nearest-rank percentile that every benchmark run reports.

#include <algorithm>
#include <cmath>
#include <vector>

namespace KAV::bench {

// percent from 0 to 100; the values need not be sorted. 0 for no values.
inline double Percentile(std::vector<double> values, double percent)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<size_t>(std::ceil(percent / 100.0 * double(values.size())));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

} // namespace KAV::bench
