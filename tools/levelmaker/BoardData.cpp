#include "tools/levelmaker/BoardData.h"

#include <sstream>

#include <pugixml.hpp>

namespace levelmaker {

namespace {

constexpr const char* kGameplayFile = "data/share/main/other gameplay.xml";
constexpr const char* kFontRegistry = "data/share/font fonts.xml";

bool LoadXml(const std::filesystem::path& path, pugi::xml_document& document, std::string& error)
{
    if (document.load_file(path.c_str()))
        return true;
    error = path.string() + ": cannot be read";
    return false;
}

// The value of the gameplay file's entry `key`.
std::string GameplayEntry(const pugi::xml_document& gameplay, const char* key)
{
    for (const pugi::xml_node& param : gameplay.document_element().children()) {
        if (std::string(param.attribute("key").value()) == key)
            return param.attribute("value").value();
    }
    return {};
}

std::optional<ClueFont> LoadFont(const std::filesystem::path& resources, const std::string& name,
                                 std::string& error)
{
    pugi::xml_document registry;
    if (!LoadXml(BoardData::PathOf(resources, kFontRegistry), registry, error))
        return std::nullopt;
    for (const pugi::xml_node& font : registry.document_element().children()) {
        if (name == font.attribute("name").value())
            return ClueFont::Load(BoardData::PathOf(resources, font.attribute("xml").value()).string(),
                                  error);
    }
    error = "the clue font " + name + " is not in the font registry";
    return std::nullopt;
}

// One side of the numbers file: its font, interval and the first number's shift (x, y).
bool LoadNumberSide(const std::filesystem::path& resources, const pugi::xml_node& side,
                    ClueFont& font, int& interval, double& shiftX, double& shiftY,
                    std::string& error)
{
    if (!side || !side.attribute("interval") || !side.attribute("shift_first")) {
        error = "the numbers file lacks a side's interval or first shift";
        return false;
    }
    interval = side.attribute("interval").as_int();
    std::istringstream shift(side.attribute("shift_first").value());
    shift >> shiftX >> shiftY;
    std::optional<ClueFont> loaded = LoadFont(resources, side.attribute("font").value(), error);
    if (!loaded)
        return false;
    font = *loaded;
    return true;
}

} // namespace

std::filesystem::path BoardData::PathOf(const std::filesystem::path& resources,
                                        const std::string& resourceName)
{
    const std::size_t blank = resourceName.rfind(' ');
    if (blank == std::string::npos)
        return resources / resourceName;
    return resources / resourceName.substr(0, blank) / resourceName.substr(blank + 1);
}

std::optional<BoardData> BoardData::Load(const std::filesystem::path& resources,
                                         std::string& error)
{
    pugi::xml_document gameplay;
    if (!LoadXml(PathOf(resources, kGameplayFile), gameplay, error))
        return std::nullopt;
    pugi::xml_document ambient;
    pugi::xml_document numbers;
    if (!LoadXml(PathOf(resources, GameplayEntry(gameplay, "ambient")), ambient, error) ||
        !LoadXml(PathOf(resources, GameplayEntry(gameplay, "numbers")), numbers, error))
        return std::nullopt;
    BoardData data;
    const pugi::xml_node ambientRoot = ambient.document_element();
    data.leftAreaDepth = ambientRoot.child("left_ear").attribute("size").as_int();
    data.upAreaDepth = ambientRoot.child("up_ear").attribute("size").as_int();
    const pugi::xml_node numbersRoot = numbers.document_element();
    if (!LoadNumberSide(resources, numbersRoot.child("numbersLeft"), data.rowFont,
                        data.rowInterval, data.rowFirstShift, data.rowAlongShift, error) ||
        !LoadNumberSide(resources, numbersRoot.child("numbersUp"), data.columnFont,
                        data.columnInterval, data.columnAlongShift, data.columnFirstShift,
                        error))
        return std::nullopt;
    return data;
}

} // namespace levelmaker
