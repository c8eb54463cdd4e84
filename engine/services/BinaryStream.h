#pragma once
// Little-endian fields of the binary profile record. Each reader answers whether the whole
// field was there.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <type_traits>

namespace KAV {

// The longest text a record may hold: a length beyond it is a damaged record, not a name.
inline constexpr uint32_t kMaxRecordText = 1u << 16;

template <class T>
void WriteValue(std::ostream& out, T value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(bytes, bytes + sizeof(T));
    out.write(reinterpret_cast<const char*>(bytes), sizeof(T));
}

template <class T>
bool ReadValue(std::istream& in, T& value)
{
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof(T)))
        return false;
    if constexpr (std::endian::native == std::endian::big)
        std::reverse(bytes, bytes + sizeof(T));
    if constexpr (std::is_same_v<T, bool>) {
        value = bytes[0] != 0;
    } else {
        std::memcpy(&value, bytes, sizeof(T));
    }
    return true;
}

inline void WriteSizedText(std::ostream& out, const std::string& text)
{
    WriteValue(out, static_cast<uint32_t>(text.size()));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline bool ReadSizedText(std::istream& in, std::string& text)
{
    uint32_t size = 0;
    if (!ReadValue(in, size) || size > kMaxRecordText)
        return false;
    text.resize(size);
    return static_cast<bool>(in.read(text.data(), size));
}

} // namespace KAV
