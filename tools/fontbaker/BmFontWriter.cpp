/*
 * Turns a BakedFont into two files that belong together: a PNG page and a BMFont XML description
 * that names it. Write checks the page name, makes the folder, saves the page through WritePage,
 * and only then saves the document that Describe builds. The Describe helpers each fill one
 * element through pugixml node handles, which are passed by value yet refer to the same document.
 * Glyph rectangles are copied unchanged, so they must already match the coverage page.
 */
#include "tools/fontbaker/BmFontWriter.h"

#include <stb/stb_image_write.h>

#include <system_error>
#include <vector>

namespace fontbaker {

namespace {

void SetAttribute(pugi::xml_node node, const char* name, int value)
{
    node.append_attribute(name).set_value(value);
}

void SetAttribute(pugi::xml_node node, const char* name, const std::string& value)
{
    node.append_attribute(name).set_value(value.c_str());
}

// BMFont gives padding per side; the baker has one value for all, so 2 becomes "2,2,2,2".
std::string FourTimes(int value)
{
    const std::string text = std::to_string(value);
    return text + "," + text + "," + text + "," + text;
}

void DescribeInfo(pugi::xml_node info, const BakedFont& font)
{
    SetAttribute(info, "face", font.face);
    SetAttribute(info, "size", font.size);
    // Flags are written as 1 or 0, as the format has them, not as true or false.
    SetAttribute(info, "bold", font.bold ? 1 : 0);
    SetAttribute(info, "italic", font.italic ? 1 : 0);
    SetAttribute(info, "charset", std::string());
    SetAttribute(info, "unicode", 1);
    SetAttribute(info, "stretchH", 100);
    SetAttribute(info, "smooth", 1);
    SetAttribute(info, "aa", 1);
    SetAttribute(info, "padding", FourTimes(font.padding));
    SetAttribute(info, "spacing", std::string("0,0"));
    SetAttribute(info, "outline", 0);
}

void DescribeCommon(pugi::xml_node common, const BakedFont& font)
{
    SetAttribute(common, "lineHeight", font.lineHeight);
    SetAttribute(common, "base", font.base);
    SetAttribute(common, "scaleW", font.pageWidth);
    SetAttribute(common, "scaleH", font.pageHeight);
    // One page only: this count, the page id 0 in Describe and the page 0 of each glyph must
    // change together.
    SetAttribute(common, "pages", 1);
    SetAttribute(common, "packed", 0);
    // Channel roles as BMFont gives them: 0 glyph, 4 constant one.
    SetAttribute(common, "alphaChnl", 0);
    SetAttribute(common, "redChnl", 4);
    SetAttribute(common, "greenChnl", 4);
    SetAttribute(common, "blueChnl", 4);
}

void DescribeGlyph(pugi::xml_node node, const BakedGlyph& glyph)
{
    // Ids are written as decimal code points, so U+0416 appears as 1046.
    SetAttribute(node, "id", static_cast<int>(glyph.id));
    SetAttribute(node, "x", glyph.x);
    SetAttribute(node, "y", glyph.y);
    SetAttribute(node, "width", glyph.width);
    SetAttribute(node, "height", glyph.height);
    SetAttribute(node, "xoffset", glyph.xoffset);
    SetAttribute(node, "yoffset", glyph.yoffset);
    SetAttribute(node, "xadvance", glyph.xadvance);
    SetAttribute(node, "page", 0);
    SetAttribute(node, "chnl", 15);
}

void DescribeKerning(pugi::xml_node node, const BakedKerning& kerning)
{
    SetAttribute(node, "first", static_cast<int>(kerning.first));
    SetAttribute(node, "second", static_cast<int>(kerning.second));
    SetAttribute(node, "amount", kerning.amount);
}

} // namespace

pugi::xml_document BmFontWriter::Describe(const BakedFont& font, const std::string& pageFile)
{
    pugi::xml_document document;
    // Children appear in the file in the order they are appended here.
    pugi::xml_node root = document.append_child("font");
    DescribeInfo(root.append_child("info"), font);
    DescribeCommon(root.append_child("common"), font);
    pugi::xml_node page = root.append_child("pages").append_child("page");
    SetAttribute(page, "id", 0);
    SetAttribute(page, "file", pageFile);
    pugi::xml_node chars = root.append_child("chars");
    // The count is taken from the same vector as the loop below, so the two agree; an empty list
    // gives a count of 0 and no children.
    SetAttribute(chars, "count", static_cast<int>(font.glyphs.size()));
    for (const BakedGlyph& glyph : font.glyphs)
        DescribeGlyph(chars.append_child("char"), glyph);
    pugi::xml_node kernings = root.append_child("kernings");
    SetAttribute(kernings, "count", static_cast<int>(font.kernings.size()));
    for (const BakedKerning& kerning : font.kernings)
        DescribeKerning(kernings.append_child("kerning"), kerning);
    return document;
}

bool BmFontWriter::WritePage(const BakedFont& font, const std::filesystem::path& path)
{
    // White everywhere, even where the coverage is 0, so filtering at glyph
    // edges blends towards white and never darkens the outline.
    std::vector<unsigned char> pixels(font.coverage.size() * 4, 255);
    for (std::size_t i = 0; i < font.coverage.size(); ++i)
        pixels[i * 4 + 3] = font.coverage[i];
    // The last argument is the length of a row in bytes, not pixels. stb returns 0 on failure.
    return stbi_write_png(path.c_str(), font.pageWidth, font.pageHeight, 4, pixels.data(),
                          font.pageWidth * 4) != 0;
}

bool BmFontWriter::Write(const BakedFont& font, const std::filesystem::path& descriptionPath,
                         const std::string& pageFile, std::string& error)
{
    // The description looks for its page beside itself, so a name with a folder is refused:
    // "pages/a.png" has the filename "a.png", which differs.
    if (pageFile.empty() || std::filesystem::path(pageFile).filename() != pageFile) {
        error = "the page file must be a bare file name: " + pageFile;
        return false;
    }
    const std::filesystem::path folder = descriptionPath.parent_path();
    // A folder that could not be made is not reported here; writing the page into it then fails
    // and gives the error.
    std::error_code ignored;
    // A description path without a folder has an empty parent; the page then goes to the current
    // directory as well.
    if (!folder.empty())
        std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path pagePath = folder / pageFile;
    // The page goes first, so a failure here leaves the description unwritten. If the description
    // fails afterwards, the new page stays on disk.
    if (!WritePage(font, pagePath)) {
        error = "cannot write " + pagePath.string();
        return false;
    }
    if (!Describe(font, pageFile)
             .save_file(descriptionPath.c_str(), "\t", pugi::format_default, pugi::encoding_utf8)) {
        error = "cannot write " + descriptionPath.string();
        return false;
    }
    return true;
}

} // namespace fontbaker
