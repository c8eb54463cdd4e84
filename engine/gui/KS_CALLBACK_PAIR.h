#pragma once
// A user data word and a plain function that takes it first: the way windows, grids and
// dialogs tell their owners what happened without being derived from. A pair without a
// function is skipped. The user data is pointer-sized, since owners pass themselves.

#include <cstdint>

namespace KAV {

template <typename Result, typename... Args>
struct KS_CALLBACK_PAIR {
    using Function = Result (*)(intptr_t userData, Args... args);

    intptr_t userData = 0;
    Function function = nullptr;

    void Set(intptr_t data, Function newFunction)
    {
        userData = data;
        function = newFunction;
    }
    void Clear() { Set(0, nullptr); }
    [[nodiscard]] bool IsSet() const { return function != nullptr; }

    // Calls the function when there is one; without one the result is the default value.
    Result operator()(Args... args) const
    {
        if (function)
            return function(userData, args...);
        return Result();
    }
};

} // namespace KAV
