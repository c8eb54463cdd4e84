#pragma once
// The engine's small wide-text formatter. Format strings come from data
// (localised texts, label templates), so arguments are passed as typed records
// instead of C varargs: a conversion that has no argument, or an argument of
// another kind, is written literally and can never read the wrong memory.
//
// Conversions: "%[0][width][.precision][l]letter"
//   d, i  integer, padded on the left to the width with blanks or zeros;
//         a negative value is written with "-" before the digits (printf style)
//   u     integer as unsigned decimal (a negative 32-bit value wraps modulo 2^32)
//   f     floating point, formatted by the platform with the conversion text
//   s     wide text, padded on the left with blanks; a null text ends
//         formatting with the result 0
//   %%    one percent sign
//   any other character after "%" (and its flags) is copied as itself.
// Each d, i, u, f or s conversion takes the next argument, in order, whether
// or not its kind matches.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace KAV {

struct KS_FORMAT_ARG {
    enum class Kind { SignedInt, UnsignedInt, Double, Text };

    Kind kind = Kind::SignedInt;
    int64_t signedValue = 0;
    uint64_t unsignedValue = 0;
    double doubleValue = 0.0;
    const wchar_t* text = nullptr; // may be null
    std::size_t textLength = 0;

    template <typename T>
    static KS_FORMAT_ARG From(const T& value);
};

template <typename T>
KS_FORMAT_ARG KS_FORMAT_ARG::From(const T& value)
{
    KS_FORMAT_ARG arg;
    if constexpr (std::is_same_v<T, std::wstring> || std::is_same_v<T, std::wstring_view>) {
        arg.kind = Kind::Text;
        arg.text = value.data();
        arg.textLength = value.size();
    } else if constexpr (std::is_array_v<T> &&
                         std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, wchar_t>) {
        arg.kind = Kind::Text;
        arg.text = value;
        arg.textLength = std::char_traits<wchar_t>::length(value);
    } else if constexpr (std::is_same_v<T, const wchar_t*> || std::is_same_v<T, wchar_t*>) {
        arg.kind = Kind::Text;
        arg.text = value;
        arg.textLength = value != nullptr ? std::char_traits<wchar_t>::length(value) : 0;
    } else if constexpr (std::is_enum_v<T>) {
        arg = From(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        arg.kind = Kind::Double;
        arg.doubleValue = static_cast<double>(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        arg.kind = Kind::SignedInt;
        arg.signedValue = value;
    } else if constexpr (std::is_integral_v<T>) {
        arg.kind = Kind::UnsignedInt;
        arg.unsignedValue = value;
    } else {
        static_assert(!sizeof(T),
                      "FormatWide takes integers, floating point numbers and wide texts only");
    }
    return arg;
}

// Formats into out, which holds capacity wide characters. At most capacity - 1
// characters are written and the output is always terminated. Returns the
// number of characters written, -1 when the output was cut, and 0 when
// capacity is 0, out or format is null, or an "s" argument is a null text.
int FormatWideV(wchar_t* out, std::size_t capacity, const wchar_t* format,
                std::span<const KS_FORMAT_ARG> args);

template <typename... Args>
int FormatWide(wchar_t* out, std::size_t capacity, const wchar_t* format, const Args&... args)
{
    const KS_FORMAT_ARG packed[sizeof...(Args) + 1] = {KS_FORMAT_ARG::From(args)...};
    return FormatWideV(out, capacity, format,
                       std::span<const KS_FORMAT_ARG>(packed, sizeof...(Args)));
}

template <typename... Args>
int FormatWide(wchar_t* out, std::size_t capacity, const std::wstring& format, const Args&... args)
{
    return FormatWide(out, capacity, format.c_str(), args...);
}

// Formats one double with a single "%[0][width][.precision][l]f" conversion
// through the platform's swprintf. Any other conversion text is refused (-1).
// Returns the number of characters written, or -1.
int FormatWideBuffer(wchar_t* out, std::size_t capacity, const wchar_t* conversion, double value);

} // namespace KAV
