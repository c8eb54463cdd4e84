#pragma once
// kavlzo packed files: "kavlzo", the unpacked size as a little-endian 32-bit number, then
// one LZO1X-1 block.

#include <cstdint>

#include "tools/datamaker/Bytes.h"

namespace KAV::datamaker {

// One LZO1X-1 block of the data (empty when the LZO library cannot start).
Bytes LzoBlock(const Bytes& data);
// The header announcing `announcedSize`, then the block as given (tests pass blocks that
// do not match the size on purpose).
Bytes PackedFile(uint32_t announcedSize, const Bytes& block);
// The packed file of the data.
Bytes PackedFile(const Bytes& data);

} // namespace KAV::datamaker
