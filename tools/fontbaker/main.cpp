// fontbaker: bakes a TrueType font into the bitmap font form the game draws
// text with, and writes the font registry that lists the baked fonts.

#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/fontbaker/BmFontWriter.h"
#include "tools/fontbaker/FontBaker.h"
#include "tools/fontbaker/FontRegistryWriter.h"
#include "tools/fontbaker/TrueTypeFont.h"

namespace fb = fontbaker;

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  fontbaker FONT.ttf PIXELS DESCRIPTION.xml PAGE.png [--padding N] [--name FACE]\n"
    "            [--digit-spacing N]\n"
    "      bake the font at PIXELS per em; the page PAGE.png (a bare file name)\n"
    "      is written beside DESCRIPTION.xml. Padding defaults to 1, the face\n"
    "      to the font's family name. With a digit spacing the digits are trimmed\n"
    "      to their ink and stand N pixels apart.\n"
    "  fontbaker registry FONTS.xml GROUP NAME...\n"
    "      write the registry listing the fonts NAME.xml / NAME.png of the\n"
    "      resource group GROUP (for example \"data/share/font\").\n";

// Status 2 marks a command line that could not be understood; Fail returns 1 for work that was
// tried and failed.
int Usage()
{
    std::cerr << kUsage;
    return 2;
}

int Fail(const std::string& message)
{
    std::cerr << "fontbaker: " << message << '\n';
    return 1;
}

// The whole text must be one decimal number that fits an int. from_chars skips no blanks and takes
// no plus sign, so "", "+5", " 5" and "16px" all give none, while "-5" is read and left to the
// caller to judge.
std::optional<int> ParseInt(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, code] = std::from_chars(text.data(), end, value);
    if (code != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

void WarnAboutMissing(const fb::BakedFont& font)
{
    for (char32_t code : font.missing) {
        // At most "U+", eight hex digits and the closing zero: 11 characters. Short codes are
        // filled up to four digits, so 0xE9 prints as U+00E9.
        char name[16];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(code));
        std::cerr << "fontbaker: warning: the font has no glyph for " << name << '\n';
    }
}

// Arguments 0 to 3 are the font, the size, the description and the page; options follow from 4 on
// in pairs of name and value, and a repeated option takes its last value. Only the form is checked
// here: a size or padding out of range is refused by BakeFont, and so ends with status 1 instead
// of 2.
int Bake(const std::vector<std::string>& args)
{
    if (args.size() < 4)
        return Usage();
    fb::BakeOptions options;
    const std::optional<int> pixels = ParseInt(args[1]);
    if (!pixels)
        return Usage();
    options.pixelSize = *pixels;
    for (std::size_t i = 4; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return Usage();
        if (args[i] == "--padding") {
            const std::optional<int> padding = ParseInt(args[i + 1]);
            if (!padding)
                return Usage();
            options.padding = *padding;
        } else if (args[i] == "--digit-spacing") {
            const std::optional<int> spacing = ParseInt(args[i + 1]);
            // A negative spacing is refused because BakeOptions uses negative values for "leave
            // the digits alone".
            if (!spacing || *spacing < 0)
                return Usage();
            options.digitSpacing = *spacing;
        } else if (args[i] == "--name") {
            options.face = args[i + 1];
        } else {
            return Usage();
        }
    }
    std::string error;
    const std::unique_ptr<fb::TrueTypeFont> font = fb::TrueTypeFont::Load(args[0], error);
    if (!font)
        return Fail(error);
    const std::optional<fb::BakedFont> baked = fb::BakeFont(*font, options, error);
    if (!baked)
        return Fail(error);
    // Missing glyphs are only warned about; the font is still written and the status stays 0.
    WarnAboutMissing(*baked);
    if (!fb::BmFontWriter::Write(*baked, args[2], args[3], error))
        return Fail(error);
    return 0;
}

int Registry(const std::vector<std::string>& args)
{
    // The file, the group and at least one name.
    if (args.size() < 3)
        return Usage();
    const std::vector<std::string> names(args.begin() + 2, args.end());
    std::string error;
    if (!fb::FontRegistryWriter::Write(args[0], args[1], names, error))
        return Fail(error);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty())
        return Usage();
    // The first argument alone picks the mode, so a font file called just "registry" has to be
    // given with a path, such as "./registry".
    if (args[0] == "registry")
        return Registry({args.begin() + 1, args.end()});
    return Bake(args);
}
