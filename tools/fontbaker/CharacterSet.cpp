#include "tools/fontbaker/CharacterSet.h"

namespace fontbaker {

namespace {

void AppendRange(std::vector<char32_t>& codes, char32_t first, char32_t last)
{
    for (char32_t code = first; code <= last; ++code)
        codes.push_back(code);
}

} // namespace

std::vector<char32_t> RequiredCodePoints()
{
    std::vector<char32_t> codes;
    AppendRange(codes, 32, 126);
    AppendRange(codes, 160, 255);
    AppendRange(codes, 0x400, 0x45F);
    return codes;
}

std::vector<char32_t> OptionalCodePoints()
{
    return {
        0x2013, 0x2014,         // en and em dash
        0x2018, 0x2019, 0x201A, // single quotes
        0x201C, 0x201D, 0x201E, // double quotes
        0x2022, 0x2026,         // bullet, ellipsis
        0x20AC, 0x2116, 0x2122, // euro, numero, trade mark
    };
}

std::vector<char32_t> EssentialCodePoints()
{
    return {U' ', U'?'};
}

} // namespace fontbaker
