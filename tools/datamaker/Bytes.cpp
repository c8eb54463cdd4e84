/*
 * Moves whole files between disk and a byte buffer in binary mode, reporting failure through the
 * return value.
 */
#include "tools/datamaker/Bytes.h"

#include <fstream>
#include <iterator>

namespace KAV::datamaker {

bool ReadFileBytes(const std::string& path, Bytes& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool WriteFileBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write error shows in fail(), as does a
    // failed open.
    out.close();
    return !out.fail();
}

} // namespace KAV::datamaker
