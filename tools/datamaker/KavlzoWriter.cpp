/*
 * Builds packed files in memory by compressing the data into one block and putting the header
 * before it.
 */
#include "tools/datamaker/KavlzoWriter.h"

#include <lzo/lzo1x.h>

namespace KAV::datamaker {

Bytes LzoBlock(const Bytes& data)
{
    if (lzo_init() != LZO_E_OK)
        return {};
    std::vector<unsigned char> work(LZO1X_1_MEM_COMPRESS);
    // The worst case LZO1X can grow incompressible data to.
    Bytes block(data.size() + data.size() / 16 + 64 + 3);
    lzo_uint blockSize = 0;
    lzo1x_1_compress(data.data(), data.size(), block.data(), &blockSize, work.data());
    // Cut from the worst-case size to what the compressor wrote.
    block.resize(blockSize);
    return block;
}

Bytes PackedFile(uint32_t announcedSize, const Bytes& block)
{
    Bytes file = BytesOf("kavlzo");
    // Lowest byte first on any host: 300 is stored as 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        file.push_back(static_cast<uint8_t>(announcedSize >> shift));
    file.insert(file.end(), block.begin(), block.end());
    return file;
}

Bytes PackedFile(const Bytes& data)
{
    return PackedFile(static_cast<uint32_t>(data.size()), LzoBlock(data));
}

} // namespace KAV::datamaker
