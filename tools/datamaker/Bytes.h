#pragma once
// The byte buffer every datamaker writer takes and gives.

#include <cstdint>
#include <string>
#include <vector>

namespace KAV::datamaker {

using Bytes = std::vector<uint8_t>;

inline Bytes BytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Reads a whole file; false when it cannot be read.
bool ReadFileBytes(const std::string& path, Bytes& bytes);
// Writes the bytes over the file; false when it cannot be written completely.
bool WriteFileBytes(const std::string& path, const Bytes& bytes);

} // namespace KAV::datamaker
