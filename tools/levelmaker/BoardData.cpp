/*
 * Gathers the figures a board is laid out and checked by from the game's XML files, fonts and
 * pictures. The gameplay file is the root: its key and value entries name the other files, so it
 * is loaded first, then the clue areas and number positions, and last the HUD controls. File
 * references are resource names that PathOf turns into paths. Each step returns false or nothing
 * on failure and leaves the reason in the shared error string, and the first failure ends the
 * whole load, so a caller never gets a half-filled BoardData.
 */
#include "tools/levelmaker/BoardData.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include <pugixml.hpp>
#include <stb_image.h>

#include "tools/levelmaker/LevelLayout.h"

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
    // The registry maps a font's name to the resource name of its XML file, and the first entry
    // with that name wins. It is parsed again on each call, so the row font, the column font and
    // the score font can be looked up independently.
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
    // A missing side arrives as an empty pugixml node, which tests false, so the caller need not
    // check that the child exists.
    if (!side || !side.attribute("interval") || !side.attribute("shift_first")) {
        error = "the numbers file lacks a side's interval or first shift";
        return false;
    }
    interval = side.attribute("interval").as_int();
    // The text holds x, then y, parted by white space: "16 0" gives shiftX 16 and shiftY 0. Which
    // of the two is the distance from the board depends on the side, and the caller settles that
    // by the variables it passes.
    std::istringstream shift(side.attribute("shift_first").value());
    shift >> shiftX >> shiftY;
    std::optional<ClueFont> loaded = LoadFont(resources, side.attribute("font").value(), error);
    if (!loaded)
        return false;
    // By now the interval and the shifts are already written, so on a failed font the outputs are
    // partly changed; Load drops its data in that case.
    font = *loaded;
    return true;
}

// The score shows the money earned in the level: four digits at the most.
constexpr const char* kWidestScore = "0000";

bool ReadPoint(const char* text, double& x, double& y)
{
    // Succeeds when two numbers can be read in turn, so empty text or a lone "820" fails, while
    // anything after the second number is ignored.
    std::istringstream point(text);
    return static_cast<bool>(point >> x >> y);
}

// The pixel size of a picture under the resource folder.
bool PictureSize(const std::filesystem::path& resources, const std::string& name, int& width,
                 int& height, std::string& error)
{
    int channels = 0;
    // stbi_info reads the size from the picture's header without decoding the pixels, and returns
    // 0 when it cannot. It also reports the channel count, which is not needed here.
    if (stbi_info(BoardData::PathOf(resources, name).c_str(), &width, &height, &channels) != 0)
        return true;
    error = name + ": the HUD picture cannot be read";
    return false;
}

PixelBox CentredOn(double x, double y, int width, int height)
{
    // Halving as a double keeps the half pixel of an odd size. A 144 by 72 picture centred on
    // (892, 134) gives left 820, top 98, right 964 and bottom 170.
    return {x - width * 0.5, y - height * 0.5, x + width * 0.5, y + height * 0.5};
}

// Reads the HUD control files the gameplay file names, as the game places their pictures:
// the toggle's track and the buttons centred on their positions (a button's picture is a
// strip of square frames side by side), the hint bulb with its glow at its share of the
// screen, the error panel's backing from its top-left corner, the score's widest text
// centred on its place.
class HudReader {
public:
    // Keeps references, not copies: the folder, the parsed gameplay file and the error string must
    // outlive the reader. Load meets this by using it as a temporary within one statement.
    HudReader(const std::filesystem::path& resources, const pugi::xml_document& gameplay,
              std::string& error)
        : m_resources(resources), m_gameplay(gameplay), m_error(error)
    {
    }

    std::optional<std::vector<HudControl>> Read()
    {
        std::vector<HudControl> controls;
        // The chain stops at the first control that fails, so the error names that one and is not
        // overwritten by a later reader. The order here is also the order of the list.
        const bool read = Toggle(controls) && Hint(controls) &&
                          Button("store_button", "the store button", controls) &&
                          Button("pause_button", "the pause button", controls) &&
                          ResetSelection(controls) && ErrorPanelAndScore(controls);
        if (!read)
            return std::nullopt;
        return controls;
    }

private:
    bool Load(const char* key, pugi::xml_document& document)
    {
        return LoadXml(BoardData::PathOf(m_resources, GameplayEntry(m_gameplay, key)), document,
                       m_error);
    }
    bool Missing(const std::string& what)
    {
        m_error = "the HUD data lacks " + what;
        return false;
    }
    bool Picture(const std::string& name, int& width, int& height)
    {
        return PictureSize(m_resources, name, width, height, m_error);
    }

    bool Toggle(std::vector<HudControl>& controls)
    {
        pugi::xml_document document;
        if (!Load("check_mode", document))
            return false;
        const pugi::xml_node toggle = document.document_element().child("CHECKBOX_IOS");
        double x = 0, y = 0;
        int width = 0, height = 0;
        // pugixml answers a missing element or attribute with empty text instead of failing. A
        // file without the toggle element therefore ends up here, as a position that does not
        // parse.
        if (!ReadPoint(toggle.child_value("POSITION"), x, y))
            return Missing("the tool toggle's position");
        if (!Picture(toggle.attribute("TX_PANEL").value(), width, height))
            return false;
        controls.push_back({"the tool toggle", CentredOn(x, y, width, height)});
        return true;
    }

    bool Hint(std::vector<HudControl>& controls)
    {
        pugi::xml_document document;
        if (!Load("hint_button", document))
            return false;
        const pugi::xml_node root = document.document_element();
        const pugi::xml_node transform = root.child("TRANSFORM");
        // The position is a fraction of the screen, not pixels: an auto_x of 0.5 on the 1024 pixel
        // width gives 512.
        const double x = transform.attribute("auto_x").as_double() * ScreenRules::kScreenWidth;
        const double y = transform.attribute("auto_y").as_double() * ScreenRules::kScreenHeight;
        int width = 0, height = 0, glowWidth = 0, glowHeight = 0;
        if (!Picture(root.child("button_sprite").child_value("FILE"), width, height) ||
            !Picture(root.child("hint").child_value("FILE"), glowWidth, glowHeight))
            return false;
        // The height stands in for the width because the file holds several square frames side by
        // side and one is drawn at a time. The glow is a single picture, so it keeps its own
        // width, and the box is then widened to cover both.
        PixelBox box = CentredOn(x, y, height, height);
        box.Include(CentredOn(x, y, glowWidth, glowHeight));
        controls.push_back({"the hint bulb", box});
        return true;
    }

    bool Button(const char* key, const char* name, std::vector<HudControl>& controls)
    {
        pugi::xml_document document;
        if (!Load(key, document))
            return false;
        const pugi::xml_node button = document.document_element().child("BUTTON5");
        double x = 0, y = 0;
        int width = 0, height = 0;
        if (!ReadPoint(button.child_value("POSITION"), x, y))
            return Missing(std::string(name) + "'s position");
        if (!Picture(button.attribute("TEXTURE").value(), width, height))
            return false;
        // One frame is as wide as the strip is high. A 216 by 72 strip centred on x 892 covers 856
        // to 928; taking the full width would give 784 to 1000 and move HudLeft too far left.
        controls.push_back({name, CentredOn(x, y, height, height)});
        return true;
    }

    bool ResetSelection(std::vector<HudControl>& controls)
    {
        pugi::xml_document document;
        if (!Load("reset_selection", document))
            return false;
        const pugi::xml_node sprite = document.document_element().child("sprite");
        double x = 0, y = 0;
        int width = 0, height = 0;
        if (!ReadPoint(sprite.child_value("POS"), x, y))
            return Missing("the reset-selection button's position");
        if (!Picture(sprite.child_value("FILE"), width, height))
            return false;
        // This picture is not a strip, so its full width counts, unlike the buttons above.
        controls.push_back({"the reset-selection button", CentredOn(x, y, width, height)});
        return true;
    }

    bool ErrorPanelAndScore(std::vector<HudControl>& controls)
    {
        pugi::xml_document document;
        if (!Load("ambient", document))
            return false;
        const pugi::xml_node root = document.document_element();
        const pugi::xml_node backing = root.child("error_panel").child("background");
        double x = 0, y = 0;
        int width = 0, height = 0;
        if (!ReadPoint(backing.child_value("POS"), x, y))
            return Missing("the error panel's position");
        if (!Picture(backing.child_value("FILE"), width, height))
            return false;
        // The position is the top-left corner, not the centre: (846, 566) with a 164 by 64 picture
        // ends at (1010, 630).
        controls.push_back({"the error panel", {x, y, x + width, y + height}});
        const pugi::xml_node score = root.child("sunime");
        // Reuses x and y, which is fine because the panel's box is already stored. The score keeps
        // its position in an attribute, where the controls above use a child element.
        if (!ReadPoint(score.attribute("pos").value(), x, y))
            return Missing("the score's position");
        const std::optional<ClueFont> font = LoadFont(m_resources, score.attribute("fntName").value(), m_error);
        if (!font)
            return false;
        // Measured with the widest text, so the box covers the score as it grows and a board that
        // clears it now stays clear during play.
        controls.push_back({"the score", font->CentredBox(kWidestScore, x, y)});
        return true;
    }

    const std::filesystem::path& m_resources;
    const pugi::xml_document& m_gameplay;
    std::string& m_error;
};

} // namespace

double BoardData::HudLeft() const
{
    // Starting from the screen width makes an empty control list give 1024, which leaves the whole
    // width free. The default controls give 820, the toggle's left edge.
    double left = ScreenRules::kScreenWidth;
    for (const HudControl& control : hudControls)
        left = std::min(left, control.box.left);
    return left;
}

std::filesystem::path BoardData::PathOf(const std::filesystem::path& resources,
                                        const std::string& resourceName)
{
    // Splits at the last blank, so folder names may hold blanks but the file name may not.
    // "data/share/main/other gameplay.xml" becomes data/share/main/other/gameplay.xml under the
    // resource folder. A name without a blank is taken as a plain relative path.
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
    // The shifts are passed in x, y order, but their meaning swaps. For the row numbers x is the
    // distance from the board and y runs along the row; for the column numbers x runs along and y
    // is the distance. So "0 14" in numbersUp sets columnAlongShift to 0 and columnFirstShift to
    // 14. Swapping the last two arguments would still compile and misplace the numbers.
    if (!LoadNumberSide(resources, numbersRoot.child("numbersLeft"), data.rowFont,
                        data.rowInterval, data.rowFirstShift, data.rowAlongShift, error) ||
        !LoadNumberSide(resources, numbersRoot.child("numbersUp"), data.columnFont,
                        data.columnInterval, data.columnAlongShift, data.columnFirstShift,
                        error))
        return std::nullopt;
    std::optional<std::vector<HudControl>> controls = HudReader(resources, gameplay, error).Read();
    if (!controls)
        return std::nullopt;
    // Replaces the default controls as a whole, so none of them is left beside those read from the
    // files.
    data.hudControls = std::move(*controls);
    return data;
}

} // namespace levelmaker
