/*
 * Expands a wide printf-style format into a caller's buffer from an array of typed arguments,
 * checking each argument's kind before its value is read. FormatWideV walks the format once,
 * parses each conversion and pairs it with the next argument; integers and text are laid out here,
 * while "f" goes through FormatWideBuffer to swprintf. Its output all passes through one
 * WideWriter, whose cut flag ends the walk and turns the result into -1. A conversion with a
 * missing or unfitting argument is copied to the output as written.
 */
#include "engine/core/FormatWide.h"

#include <cwchar>

namespace KAV {

namespace {

// Widths beyond any output buffer are saturated while parsing so long digit
// runs in a format cannot overflow.
constexpr std::size_t kWidthLimit = 1000000;
// The largest "f" conversion the platform formatter is trusted with.
constexpr std::size_t kMaxFloatWidth = 1000;
// With this cap the longest unpadded result has 1 + 309 + 1 + 100 = 411 characters, so the width
// limit of 1000 decides the largest size.
constexpr std::size_t kMaxFloatPrecision = 100;
constexpr std::size_t kMaxFloatConversionLength = 31;
// Holds the widest "f" result: the width, or 309 integer digits of the
// largest double with sign, point and the longest precision.
constexpr std::size_t kFloatBufferSize = 1536;

// Output that never writes past capacity - 1 and remembers when something had
// to be left out.
class WideWriter {
public:
    // The capacity must be at least 1: one place is kept for the terminator, and 0 would wrap the
    // limit to a huge value.
    WideWriter(wchar_t* out, std::size_t capacity) : m_out(out), m_limit(capacity - 1)
    {
        m_out[0] = L'\0';
    }

    bool Put(wchar_t c)
    {
        // With capacity 4 three characters fit; only a fourth Put sets the cut flag, so exactly
        // filled output still counts as complete.
        if (m_length >= m_limit) {
            m_cut = true;
            return false;
        }
        m_out[m_length++] = c;
        m_out[m_length] = L'\0';
        return true;
    }

    bool PutText(const wchar_t* text, std::size_t length)
    {
        for (std::size_t i = 0; i < length; ++i) {
            if (!Put(text[i]))
                return false;
        }
        return true;
    }

    bool PutRepeated(wchar_t c, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            if (!Put(c))
                return false;
        }
        return true;
    }

    [[nodiscard]] bool Cut() const { return m_cut; }
    [[nodiscard]] int Length() const { return static_cast<int>(m_length); }

private:
    wchar_t* m_out;
    std::size_t m_limit;
    std::size_t m_length = 0;
    bool m_cut = false;
};

// The pointers refer into the format string itself, so it must outlive this; they let a conversion
// be echoed exactly as it was written.
struct Conversion {
    const wchar_t* start = nullptr; // the "%"
    const wchar_t* end = nullptr;   // one past the letter
    bool zeroPad = false;
    std::size_t width = 0;
    bool hasPrecision = false;
    std::size_t precision = 0;
    wchar_t letter = L'\0';
};

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Moves p past the digits. Without digits the result is 0, so "%d" has width 0 and "%.f" precision
// 0.
std::size_t ReadNumber(const wchar_t*& p)
{
    std::size_t value = 0;
    while (IsDigit(*p)) {
        value = value * 10 + static_cast<std::size_t>(*p - L'0');
        if (value > kWidthLimit)
            value = kWidthLimit;
        ++p;
    }
    return value;
}

// Parses "%[0][width][.precision][l]letter" starting at the "%". The letter is
// L'\0' when the format ends inside the conversion.
Conversion ParseConversion(const wchar_t* p)
{
    Conversion conversion;
    conversion.start = p++;
    // Only the first zero is the flag; further ones belong to the width, so "%005d" means zero
    // padding to width 5.
    if (*p == L'0') {
        conversion.zeroPad = true;
        ++p;
    }
    conversion.width = ReadNumber(p);
    if (*p == L'.') {
        ++p;
        conversion.hasPrecision = true;
        conversion.precision = ReadNumber(p);
    }
    // The size mark changes nothing here, since each argument carries its own kind.
    if (*p == L'l')
        ++p;
    conversion.letter = *p;
    // At the end of the format, end stays on the terminator so that the caller's walk cannot step
    // past it.
    conversion.end = *p != L'\0' ? p + 1 : p;
    return conversion;
}

bool WriteLiteral(WideWriter& writer, const Conversion& conversion)
{
    return writer.PutText(conversion.start,
                          static_cast<std::size_t>(conversion.end - conversion.start));
}

bool WriteDecimal(WideWriter& writer, const Conversion& conversion, bool negative,
                  uint64_t magnitude)
{
    // The largest 64-bit value has 20 digits. They are stored lowest first and written backwards;
    // the do loop gives zero its one digit.
    wchar_t digits[24];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<wchar_t>(L'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    const std::size_t length = count + (negative ? 1 : 0);
    const std::size_t padding = conversion.width > length ? conversion.width - length : 0;
    // Spaces go before the sign but zeros after it: -42 has length 3, so "%5d" pads two spaces
    // before "-42" and "%05d" gives "-0042".
    if (!conversion.zeroPad && !writer.PutRepeated(L' ', padding))
        return false;
    if (negative && !writer.Put(L'-'))
        return false;
    if (conversion.zeroPad && !writer.PutRepeated(L'0', padding))
        return false;
    while (count > 0) {
        if (!writer.Put(digits[--count]))
            return false;
    }
    return true;
}

bool WriteSigned(WideWriter& writer, const Conversion& conversion, const KS_FORMAT_ARG& arg)
{
    if (arg.kind == KS_FORMAT_ARG::Kind::UnsignedInt) {
        return WriteDecimal(writer, conversion, false, arg.unsignedValue);
    }
    const bool negative = arg.signedValue < 0;
    // Negating in unsigned arithmetic keeps the most negative value defined.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(arg.signedValue)
                                        : static_cast<uint64_t>(arg.signedValue);
    return WriteDecimal(writer, conversion, negative, magnitude);
}

bool WriteUnsigned(WideWriter& writer, const Conversion& conversion, const KS_FORMAT_ARG& arg)
{
    if (arg.kind == KS_FORMAT_ARG::Kind::UnsignedInt) {
        return WriteDecimal(writer, conversion, false, arg.unsignedValue);
    }
    const int64_t value = arg.signedValue;
    // So -1 prints as 4294967295, while a value below INT32_MIN keeps its full 64-bit pattern.
    uint64_t bits = static_cast<uint64_t>(value);
    // Negative 32-bit values read as their unsigned 32-bit pattern, as "%u" of an int does.
    if (value < 0 && value >= INT32_MIN)
        bits = static_cast<uint32_t>(value);
    return WriteDecimal(writer, conversion, false, bits);
}

bool WriteFloat(WideWriter& writer, const Conversion& conversion, double value)
{
    // The conversion is a slice of the format, so it is copied to get a terminator right after its
    // letter.
    const std::wstring text(conversion.start, conversion.end);
    wchar_t buffer[kFloatBufferSize];
    const int length = FormatWideBuffer(buffer, kFloatBufferSize, text.c_str(), value);
    if (length < 0)
        return WriteLiteral(writer, conversion);
    return writer.PutText(buffer, static_cast<std::size_t>(length));
}

// Pads on the left with spaces, even when the zero flag is set, and ignores any precision. The
// length comes from the argument, so no terminator is looked for.
bool WriteText(WideWriter& writer, const Conversion& conversion, const KS_FORMAT_ARG& arg)
{
    const std::size_t padding =
        conversion.width > arg.textLength ? conversion.width - arg.textLength : 0;
    return writer.PutRepeated(L' ', padding) && writer.PutText(arg.text, arg.textLength);
}

bool IsInteger(const KS_FORMAT_ARG& arg)
{
    return arg.kind == KS_FORMAT_ARG::Kind::SignedInt ||
           arg.kind == KS_FORMAT_ARG::Kind::UnsignedInt;
}

// The default case stands for "s" alone because FormatWideV filters letters through TakesArgument
// first.
bool ArgumentFits(wchar_t letter, const KS_FORMAT_ARG& arg)
{
    switch (letter) {
    case L'd':
    case L'i':
    case L'u':
        return IsInteger(arg);
    case L'f':
        return arg.kind == KS_FORMAT_ARG::Kind::Double;
    default: // 's'
        return arg.kind == KS_FORMAT_ARG::Kind::Text;
    }
}

// The writers' results can be dropped, since the writer itself remembers a cut and the main loop
// tests for it.
void WriteArgument(WideWriter& writer, const Conversion& conversion, const KS_FORMAT_ARG& arg)
{
    switch (conversion.letter) {
    case L'd':
    case L'i':
        WriteSigned(writer, conversion, arg);
        break;
    case L'u':
        WriteUnsigned(writer, conversion, arg);
        break;
    case L'f':
        WriteFloat(writer, conversion, arg.doubleValue);
        break;
    default: // 's'
        WriteText(writer, conversion, arg);
        break;
    }
}

bool TakesArgument(wchar_t letter)
{
    return letter == L'd' || letter == L'i' || letter == L'u' || letter == L'f' || letter == L's';
}

} // namespace

int FormatWideV(wchar_t* out, std::size_t capacity, const wchar_t* format,
                std::span<const KS_FORMAT_ARG> args)
{
    if (capacity == 0 || out == nullptr || format == nullptr)
        return 0;
    WideWriter writer(out, capacity);
    std::size_t nextArg = 0;
    const wchar_t* p = format;
    while (*p != L'\0' && !writer.Cut()) {
        if (*p != L'%') {
            writer.Put(*p++);
            continue;
        }
        if (p[1] == L'%') {
            writer.Put(L'%');
            p += 2;
            continue;
        }
        const Conversion conversion = ParseConversion(p);
        p = conversion.end;
        if (conversion.letter == L'\0') {
            WriteLiteral(writer, conversion);
            break;
        }
        if (!TakesArgument(conversion.letter)) {
            // An unknown letter is written alone and uses up no argument: "%5x" gives "x".
            writer.Put(conversion.letter);
            continue;
        }
        if (nextArg >= args.size()) {
            WriteLiteral(writer, conversion);
            continue;
        }
        // The argument is taken before its kind is checked, so a mismatch does not shift the
        // arguments of later conversions.
        const KS_FORMAT_ARG& arg = args[nextArg++];
        // A null text ends the whole call with 0, even if earlier output is already in the buffer.
        if (conversion.letter == L's' && arg.kind == KS_FORMAT_ARG::Kind::Text &&
            arg.text == nullptr) {
            return 0;
        }
        if (!ArgumentFits(conversion.letter, arg)) {
            WriteLiteral(writer, conversion);
            continue;
        }
        WriteArgument(writer, conversion, arg);
    }
    // Even when -1 is returned, out holds the terminated part that fitted.
    return writer.Cut() ? -1 : writer.Length();
}

int FormatWideBuffer(wchar_t* out, std::size_t capacity, const wchar_t* conversion, double value)
{
    if (out == nullptr || capacity == 0 || conversion == nullptr || conversion[0] != L'%')
        return -1;
    if (std::wcslen(conversion) > kMaxFloatConversionLength)
        return -1;
    // Only "%[0][width][.precision][l]f" reaches swprintf.
    const Conversion parsed = ParseConversion(conversion);
    // The letter must also end the string: anything after it, such as a second conversion, would
    // make swprintf read an argument that was not passed.
    if (parsed.letter != L'f' || *parsed.end != L'\0')
        return -1;
    if (parsed.width > kMaxFloatWidth || parsed.precision > kMaxFloatPrecision)
        return -1;
    const int length = std::swprintf(out, capacity, conversion, value);
    // swprintf gives a negative result when the text does not fit, instead of the length needed,
    // so out is emptied rather than left with partial text.
    if (length < 0) {
        out[0] = L'\0';
        return -1;
    }
    return length;
}

} // namespace KAV
