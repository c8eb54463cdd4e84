/*
 * Checks the list of fonts that tells a reader which page and description belong to each font
 * name. The first test inspects the document in memory, the second writes it to disk and parses it
 * again, and the third makes sure that unusable names are refused with a message and leave no file
 * behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/fontbaker/FontRegistryWriter.h"

namespace fontbaker {
namespace {

TEST(FontRegistryWriter, ListsEveryFontWithItsResourceNamesInOrder)
{
    // Keeps the document in a local variable because the nodes below are only handles into it.
    const pugi::xml_document document =
        FontRegistryWriter::Describe("data/share/font", {"sans_16", "sans_bold_32"});
    const pugi::xml_node fonts = document.first_child();
    EXPECT_STREQ(fonts.name(), "fonts");
    const pugi::xml_node first = fonts.first_child();
    EXPECT_STREQ(first.attribute("name").value(), "sans_16");
    // A resource name is the folder, one space and the file name. The space is the separator,
    // which is why names containing one are refused further down.
    EXPECT_STREQ(first.attribute("texture").value(), "data/share/font sans_16.png");
    EXPECT_STREQ(first.attribute("xml").value(), "data/share/font sans_16.xml");
    const pugi::xml_node second = first.next_sibling();
    EXPECT_STREQ(second.attribute("name").value(), "sans_bold_32");
    EXPECT_STREQ(second.attribute("texture").value(), "data/share/font sans_bold_32.png");
    EXPECT_STREQ(second.attribute("xml").value(), "data/share/font sans_bold_32.xml");
    EXPECT_FALSE(second.next_sibling());
}

TEST(FontRegistryWriter, WritesAFileTheReaderFindsUnderFonts)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fontbaker-registry-" + std::to_string(getpid()));
    // Neither the temporary folder nor its font subfolder exists yet, so Write has to create both.
    const std::filesystem::path path = folder / "font" / "fonts.xml";
    std::string error;
    ASSERT_TRUE(FontRegistryWriter::Write(path, "data/share/font", {"sans_12"}, error)) << error;
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(path.c_str()));
    EXPECT_STREQ(document.child("fonts").child("font").attribute("xml").value(),
                 "data/share/font sans_12.xml");
    std::filesystem::remove_all(folder);
}

TEST(FontRegistryWriter, RefusesNamesThatBreakResourceNames)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "fontbaker-never-written.xml";
    // One name is empty, one contains the separator and two contain a path.
    for (const char* name : {"", "sans 16", "../sans", "font/sans"}) {
        std::string error;
        EXPECT_FALSE(FontRegistryWriter::Write(path, "data/share/font", {name}, error)) << name;
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(FontRegistryWriter::Write(path, "data/share/my fonts", {"sans_16"}, error));
    // Checked after all the refusals, so a file left by any of them is noticed.
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace fontbaker
