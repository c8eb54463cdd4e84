#pragma once
// Conversion between UTF-8 (how every text is stored in the data and the
// tables) and wide text (how the screen and the window title take it; UTF-32
// where wchar_t is 32 bits, as on Linux).

#include <string>
#include <string_view>

namespace KAV {

// Every malformed sequence (a stray continuation byte, a truncated sequence, an
// overlong form, a surrogate, a value above U+10FFFF) becomes one U+FFFD per
// maximal invalid subpart, so the decoder never reads past the end of the text.
[[nodiscard]] std::wstring Utf8ToWide(std::string_view text);

// Wide characters that are no Unicode scalar value (surrogates, values above
// U+10FFFF) are written as U+FFFD.
[[nodiscard]] std::string WideToUtf8(std::wstring_view text);

} // namespace KAV
