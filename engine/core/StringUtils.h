#pragma once
// Small text and number helpers shared by every engine and game module.
// Decimal conversions go through string streams so the rules (leading blanks
// skipped, reading stops at the first foreign character) are the same
// everywhere.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace KAV {

struct KS_INT_PAIR {
    int32_t first = 0;
    int32_t second = 0;
};

// --- numbers to text ---
[[nodiscard]] std::string IntToString(int32_t value);
[[nodiscard]] std::string UIntToString(uint32_t value);
// The stream's default float text: six significant digits, exponent when needed.
[[nodiscard]] std::string FloatToString(float value);
[[nodiscard]] std::string BoolToString(bool value);
[[nodiscard]] std::wstring IntToWString(int32_t value);
[[nodiscard]] std::wstring UIntToWString(uint32_t value);

// --- text to numbers ---
// Each returns true when the decimal extraction succeeded; on failure the
// value is left at 0.
bool ParseInt(const std::string& text, int32_t& value);
bool ParseUInt(const std::string& text, uint32_t& value);
bool ParseFloat(const std::string& text, float& value);
// ParseInt, 0 when it fails.
[[nodiscard]] int32_t StringToInt(const std::string& text);
// Truncates toward zero, saturating instead of overflowing; NaN gives 0.
[[nodiscard]] int32_t TruncateToInt32(float value);
// "true" -> true, "false" -> false, anything else: the integer is non-zero.
[[nodiscard]] bool StringToBool(const std::string& text);
// The data files' flag: true when the text begins with 1, t, T, y or Y (null reads false).
[[nodiscard]] bool FlagFromText(const char* text);
// Hexadecimal through a string stream; 0 when reading fails.
[[nodiscard]] uint32_t HexStringToUInt(const std::string& text);

// atoi / atof without their undefined overflow: leading blanks skipped, the
// number read up to the first foreign character, 0 when there is none;
// integers saturate at the 32-bit limits.
[[nodiscard]] int32_t AsciiToInt(const std::string& text);
[[nodiscard]] float AsciiToFloat(const std::string& text);

// --- text editing ---
void ReplaceBackslashes(std::string& text);
[[nodiscard]] std::string MakeNoLocaleString();

// --- splitting (the text is consumed from the front) ---
// dropSeparator clear: every part but a trailing remainder keeps its separator
// at its end. A separator at the very end yields no empty last part.
[[nodiscard]] std::deque<std::string> SplitString(bool dropSeparator, std::string text,
                                                  char separator);
void SplitStringInto(bool dropSeparator, std::string text, char separator,
                     std::deque<std::string>& parts);
[[nodiscard]] std::deque<std::string> SplitStringBySubstring(bool dropSeparator, std::string text,
                                                             const std::string& separator);

// --- pairs of integers ---
// "a b": fills the pair from the first two blank-separated parts with atoi;
// leaves it unchanged with fewer than two parts.
void ParseIntPair(const std::string& text, KS_INT_PAIR& pair);
// "a b|c d|...": one pair per part, each starting at (0, 0).
[[nodiscard]] std::vector<KS_INT_PAIR> ParseIntPairList(const std::string& text);

// --- game helpers ---
// "mm:ss", or "hh:mm:ss" once there is at least one full hour.
[[nodiscard]] std::string FormatTime(float seconds);
// Anchor code 0..8 of an "HS_.." name (case-sensitive); 4 (the middle) otherwise.
[[nodiscard]] int HotSpotFromName(const std::string& name);
// By the first letter: O/o 1, I/i 2, A/a 3, anything else 0.
[[nodiscard]] int PlatformFromLetter(const std::string& text);

} // namespace KAV
