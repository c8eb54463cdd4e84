/*
 * Builds a widget tree from a GUI description. CreateGuiObjectFromXml picks a reader from a table
 * by element name; the reader checks the required attributes, constructs the widget and passes it
 * to ReadGuiObjectCommonXml, which applies the shared keys and calls CreateGuiObjectFromXml again
 * for nested children, one level deeper. A null widget means the element was refused, while a
 * missing optional attribute takes a default. LocaliseGuiTextsFromXml is a separate pass, run on a
 * finished tree, that treats each label's current text as a string-table key.
 */
#include "engine/gui/GuiReader.h"

#include <array>
#include <cstring>
#include <initializer_list>
#include <strings.h>

#include "engine/core/StringUtils.h"
#include "engine/core/Utf8.h"
#include "engine/gui/GuiXmlValues.h"
#include "engine/gui/KCGUI_PageNumber.h"
#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_CHECKBOX5.h"
#include "engine/gui/KC_GUI_CHECKBOX_IOS.h"
#include "engine/gui/KC_GUI_IMAGE.h"
#include "engine/gui/KC_GUI_LINEBOX.h"
#include "engine/gui/KC_GUI_LISTBOX.h"
#include "engine/gui/KC_GUI_PANEL.h"
#include "engine/gui/KC_GUI_PANEL9.h"
#include "engine/gui/KC_GUI_PROGRESS_BAR.h"
#include "engine/gui/KC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/KC_GUI_SLIDER13.h"
#include "engine/gui/KC_GUI_WLABEL.h"

namespace KAV {

namespace {

using Widget = std::unique_ptr<KC_GUI_OBJECT>;

// Tests presence only: an attribute written with an empty value counts as there, so a reader can
// still receive an empty name.
bool HasAll(const pugi::xml_node& element, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (!HasAttribute(element, name))
            return false;
    }
    return true;
}

// The readers call this after HasAll has found "ID", so a 0 here normally comes from text that
// holds no number or a literal 0.
int32_t Id(const pugi::xml_node& element)
{
    return AttributeInt(element, "ID", 0);
}

std::string Text(const pugi::xml_node& element, const char* name)
{
    return AttributeText(element, name);
}

// A callback record without a function: scripts name what the owner may bind.
std::unique_ptr<KS_CALLBACK> ScriptFor(const pugi::xml_node& element, const char* event,
                                       KC_GUI_OBJECT& widget)
{
    std::unique_ptr<KS_CALLBACK> found;
    for (const pugi::xml_node& script : element.child("SCRIPTS").children()) {
        const pugi::xml_attribute kind = script.attribute("EVENT");
        const std::string name = script.text().as_string();
        // Event names are compared case-sensitively, unlike element names. Comments, scripts
        // without an EVENT and scripts with empty text are passed over.
        if (!kind || name.empty() || std::strcmp(kind.value(), event) != 0)
            continue;
        // The loop does not stop at a match, so with several scripts for one event the last one
        // wins.
        found = std::make_unique<KS_CALLBACK>();
        found->name = name;
        // The record holds the widget's plain address and owns nothing. The address stays valid
        // when the reader returns the widget, because moving the unique_ptr does not move the
        // object on the heap; the record must not be used after the widget is gone.
        found->userData = reinterpret_cast<intptr_t>(&widget);
    }
    return found;
}

// --- one reader per element ---------------------------------------------------------------

Widget ReadLabel(const pugi::xml_node& e, int depth)
{
    // TEXT is not required: without it the label starts with empty text.
    if (!HasAll(e, {"ID", "FONT_TEXTURE", "FONT"}))
        return nullptr;
    auto label = std::make_unique<KC_GUI_WLABEL>(Id(e), Text(e, "FONT"), Text(e, "FONT_TEXTURE"),
                                                 Utf8ToWide(Text(e, "TEXT")));
    label->lineHeight = static_cast<int32_t>(AttributeUInt(e, "LINE_HEIGHT", 0));
    // Without HOT_SPOT the code is 4, the middle in the 0..8 anchor codes that HotSpotFromName
    // uses.
    label->Font().alignment = AttributeInt(e, "HOT_SPOT", 4);
    // For a missing attribute pugixml returns an empty value, which GuiHexColor answers with the
    // fallback, here opaque white.
    label->Font().color = GuiHexColor(e.attribute("FONT_COLOR").value(), 0xFFFFFFFF);
    ReadGuiObjectCommonXml(*label, e, depth);
    return label;
}

Widget ReadImage(const pugi::xml_node& e, int depth)
{
    if (!HasAll(e, {"ID"}))
        return nullptr;
    // The image gets the whole element rather than separate values, so only the ID is checked
    // here.
    auto image = std::make_unique<KC_GUI_IMAGE>(e);
    ReadGuiObjectCommonXml(*image, e, depth);
    return image;
}

Widget ReadButton(const pugi::xml_node& e, int depth)
{
    if (!HasAll(e, {"ID", "TEXTURE"}))
        return nullptr;
    auto button = std::make_unique<KC_GUI_BUTTON5>(Id(e), Text(e, "TEXTURE"));
    ReadGuiObjectCommonXml(*button, e, depth);
    return button;
}

Widget ReadPanel(const pugi::xml_node& e, int depth)
{
    if (!HasAll(e, {"ID", "TEXTURE"}))
        return nullptr;
    auto panel = std::make_unique<KC_GUI_PANEL>(Id(e), Text(e, "TEXTURE"));
    // A plain panel can be dragged unless MOVABLE says otherwise; ReadPanel9 has the opposite
    // default.
    panel->Drag().movable = AttributeBool(e, "MOVABLE", true);
    ReadGuiObjectCommonXml(*panel, e, depth);
    // The script is looked up once the panel exists, because the record needs its address. Without
    // a GRAB script the callback becomes null.
    panel->Drag().grabCallback = ScriptFor(e, "GRAB", *panel);
    return panel;
}

Widget ReadPanel9(const pugi::xml_node& e, int depth)
{
    if (!HasAll(e, {"ID"}))
        return nullptr;
    // The order matters, as key i fills name i: index 0 is TX_1_1, index 5 is TX_2_3 and index 8
    // is TX_3_3.
    static constexpr const char* kKeys[KC_GUI_PANEL9::kPieces] = {
        "TX_1_1", "TX_1_2", "TX_1_3", "TX_2_1", "TX_2_2", "TX_2_3", "TX_3_1", "TX_3_2", "TX_3_3"};
    std::array<std::string, KC_GUI_PANEL9::kPieces> names;
    // No piece is required: a missing key leaves an empty name in its slot, and the other pieces
    // keep their positions.
    for (int i = 0; i < KC_GUI_PANEL9::kPieces; ++i)
        names[i] = Text(e, kKeys[i]);
    auto panel = std::make_unique<KC_GUI_PANEL9>(Id(e), names);
    panel->Drag().movable = AttributeBool(e, "MOVABLE", false);
    ReadGuiObjectCommonXml(*panel, e, depth);
    return panel;
}

Widget ReadCheckbox(const pugi::xml_node& e, int depth)
{
    if (!HasAll(e, {"ID", "TEXTURE"}))
        return nullptr;
    auto box = std::make_unique<KC_GUI_CHECKBOX5>(Id(e), Text(e, "TEXTURE"));
    ReadGuiObjectCommonXml(*box, e, depth);
    return box;
}

Widget ReadSwitch(const pugi::xml_node& e, int depth)
{
    if (!HasAll(e, {"ID", "TX_PANEL", "TX_BTN"}))
        return nullptr;
    auto box = std::make_unique<KC_GUI_CHECKBOX_IOS>(Id(e), Text(e, "TX_PANEL"), Text(e, "TX_BTN"));
    ReadGuiObjectCommonXml(*box, e, depth);
    return box;
}

// Matches the exact upper-case names. Every other text, an empty one from a missing ALIGNMENT
// included, gives 3.
int32_t AlignmentFromName(const std::string& name)
{
    if (name == "RIGHT")
        return 5;
    if (name == "CENTER")
        return 4;
    return 3;
}

Widget ReadLinebox(const pugi::xml_node& e, int depth)
{
    if (!HasAll(e, {"ID", "TEXTURE", "FONT", "FONT_TEXTURE"}))
        return nullptr;
    auto box = std::make_unique<KC_GUI_LINEBOX>(Id(e), Text(e, "TEXTURE"), Text(e, "FONT_TEXTURE"),
                                                Text(e, "FONT"));
    ReadGuiObjectCommonXml(*box, e, depth);
    // Without the attribute the box keeps its own limit. A written 0 means unlimited, and so does
    // text with no number, since that also reads as 0.
    if (HasAttribute(e, "MAXLEN")) {
        const uint32_t limit = AttributeUInt(e, "MAXLEN", 0);
        box->characterLimit = limit == 0 ? KC_GUI_LINEBOX::kNoCharacterLimit : limit;
    }
    // Follows the same zero rule as MAXLEN, but through the signed reader, because the pixel limit
    // is a signed value.
    if (HasAttribute(e, "MAXLENPIX")) {
        const int32_t limit = AttributeInt(e, "MAXLENPIX", 0);
        box->pixelLimit = limit == 0 ? KC_GUI_LINEBOX::kNoPixelLimit : limit;
    }
    // The box has no font until its resources are acquired: the build applies these.
    box->SetInitialText(Utf8ToWide(Text(e, "TEXT")));
    // The field is touched only when the key is present, so otherwise the box keeps the value it
    // was constructed with.
    if (HasAttribute(e, "CARRY_BLINK_TIME"))
        box->blinkTime = AttributeFloat(e, "CARRY_BLINK_TIME", KC_GUI_LINEBOX::kDefaultBlinkTime);
    box->SetFontColor(GuiFourPartColor(e.attribute("FONT_COLOR").value(), 0xFFFFFFFF));
    box->SetInitialAlignment(AlignmentFromName(Text(e, "ALIGNMENT")));
    if (const pugi::xml_node area = e.child("INPUT_AREA")) {
        // GuiFloats writes only the numbers it finds, so the zeros stand in for the rest: "8 4"
        // gives margins 8, 4, 0, 0. Without an INPUT_AREA the margins are not set at all.
        float margins[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        (void)GuiFloats(area.text().as_string(), margins, 4);
        box->SetMargins(margins[0], margins[1], margins[2], margins[3]);
    }
    return box;
}

Widget ReadListbox(const pugi::xml_node& e, int depth)
{
    if (!HasAll(
            e, {"ID", "LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE", "FONT", "FONT_TEXTURE"}))
        return nullptr;
    auto list = std::make_unique<KC_GUI_LISTBOX>(
        Id(e), Text(e, "LIST_TEXTURE"), Text(e, "PANEL_TEXTURE"), Text(e, "SLIDER12_TEXTURE"),
        Text(e, "FONT_TEXTURE"), Text(e, "FONT"), AttributeFloat(e, "SLIDER_BTN_DIST", 1.5f));
    ReadGuiObjectCommonXml(*list, e, depth);
    // Only element nodes become rows, whatever their tag name, so comments and loose text between
    // them are ignored. An empty element is still passed on as an empty string. Without ITEMS the
    // null node has no children and the loop does not run.
    for (const pugi::xml_node& row : e.child("ITEMS").children()) {
        if (row.type() == pugi::node_element)
            list->AddItem(row.text().as_string());
    }
    // Three rows are shown when the key is absent. The count is read unsigned and then converted
    // to the signed type the list takes.
    list->SetVisibleCount(static_cast<int32_t>(AttributeUInt(e, "VISIBLE_COUNT", 3)));
    list->textOffsetX = AttributeInt(e, "LEFT_MARGIN", 0);
    list->textOffsetY = AttributeInt(e, "UPPER_MARGIN", 0);
    list->SetFontColor(GuiFourPartColor(e.attribute("FONT_COLOR").value(), 0xFF000000));
    list->SetSelectedFontColor(
        GuiFourPartColor(e.attribute("FONT_SELECTED_COLOR").value(), 0xFF000000));
    // The row texture and its draw count belong together: when either is missing, both are
    // ignored.
    if (HasAll(e, {"ROW_TEXTURE", "DRAW_COUNT"}))
        list->SetRowTexture(Text(e, "ROW_TEXTURE"), AttributeInt(e, "DRAW_COUNT", 0));
    if (HasAttribute(e, "MAX_ROW"))
        list->rowLimit = AttributeUInt(e, "MAX_ROW", KC_GUI_LISTBOX::kNoRowLimit);
    return list;
}

Widget ReadProgressBar(const pugi::xml_node& e, int depth)
{
    auto bar = std::make_unique<KC_GUI_PROGRESS_BAR>();
    // The bar checks and reads its own attributes, so there is no HasAll here. When ReadXml
    // returns false the bar is destroyed and the element refused, before any child is built.
    if (!bar->ReadXml(e))
        return nullptr;
    ReadGuiObjectCommonXml(*bar, e, depth);
    return bar;
}

Widget ReadSlider13(const pugi::xml_node& e, int depth)
{
    if (!HasAll(e, {"ID", "TEXTURE", "START", "END"}))
        return nullptr;
    // A point with fewer than two numbers takes 0 for the missing ones.
    float start[2] = {0.0f, 0.0f};
    float end[2] = {0.0f, 0.0f};
    (void)GuiFloats(e.attribute("START").value(), start, 2);
    (void)GuiFloats(e.attribute("END").value(), end, 2);
    // Both points are parsed beforehand because the constructor takes them as four separate
    // coordinates: START "10 20" with END "110 20" passes 10, 20, 110, 20.
    auto slider = std::make_unique<KC_GUI_SLIDER13>(
        Id(e), Text(e, "TEXTURE"), AttributeFloat(e, "BTN_DISTANCE", 1.5f),
        AttributeFloat(e, "MIN", 0.0f), AttributeFloat(e, "MAX", 100.0f),
        AttributeFloat(e, "STEP", 5.0f), AttributeFloat(e, "VALUE", 0.0f), start[0], start[1],
        end[0], end[1], AttributeFloat(e, "RADIUS", 20.0f));
    ReadGuiObjectCommonXml(*slider, e, depth);
    // Set after construction, since the record carries the slider's address as its user data.
    slider->valueChanged = ScriptFor(e, "VALUE_CHANGED", *slider);
    return slider;
}

Widget ReadSimpleSlider(const pugi::xml_node& e, int depth)
{
    // PROGRESS and RUNNER name the two textures, so both are required along with the ID.
    if (!HasAll(e, {"PROGRESS", "RUNNER", "ID"}))
        return nullptr;
    auto slider =
        std::make_unique<KC_GUI_SIMPLE_SLIDER>(Id(e), Text(e, "PROGRESS"), Text(e, "RUNNER"));
    ReadGuiObjectCommonXml(*slider, e, depth);
    return slider;
}

Widget ReadPageNumber(const pugi::xml_node& e, int depth)
{
    if (!HasAll(e, {"ID"}))
        return nullptr;
    auto indicator = std::make_unique<KCGUI_PageNumber>(e);
    ReadGuiObjectCommonXml(*indicator, e, depth);
    return indicator;
}

// Pairs an element name with the function that builds its widget. The function returns null to
// refuse the element.
struct KS_ELEMENT_READER {
    const char* name;
    Widget (*read)(const pugi::xml_node&, int);
};

// A new element kind needs a reader with this signature and a row here. Whole names are compared,
// so PANEL does not catch PANEL9, and the order of the rows has no effect while the names stay
// distinct.
constexpr KS_ELEMENT_READER kReaders[] = {
    {"WLABEL", ReadLabel},           {"IMAGE", ReadImage},
    {"BUTTON5", ReadButton},         {"PANEL", ReadPanel},
    {"PANEL9", ReadPanel9},          {"CHECKBOX", ReadCheckbox},
    {"CHECKBOX_IOS", ReadSwitch},    {"LINEBOX", ReadLinebox},
    {"LISTBOX", ReadListbox},        {"PROGRESS_BAR", ReadProgressBar},
    {"SLIDER13", ReadSlider13},      {"SIMPLESLIDER", ReadSimpleSlider},
    {"PAGE_NUMBER", ReadPageNumber},
};

} // namespace

// The depth check bounds the recursion that runs through CONTEXT, and with it the stack use: level
// 64 is still built, level 65 is refused together with everything below it. Text and comment nodes
// and unknown names give null as well.
std::unique_ptr<KC_GUI_OBJECT> CreateGuiObjectFromXml(const pugi::xml_node& element, int depth)
{
    if (element.type() != pugi::node_element || depth > kMaxGuiNesting)
        return nullptr;
    for (const KS_ELEMENT_READER& reader : kReaders) {
        if (strcasecmp(element.name(), reader.name) == 0)
            return reader.read(element, depth);
    }
    return nullptr;
}

// Each key acts only when present, so a widget keeps what its own reader or constructor set for
// the absent ones. The readers call this after constructing the widget, and several go on to set
// values of their own afterwards.
void ReadGuiObjectCommonXml(KC_GUI_OBJECT& widget, const pugi::xml_node& element, int depth)
{
    if (const pugi::xml_attribute enable = element.attribute("ENABLE"))
        widget.SetEnabled(FlagFromText(enable.value()));
    if (const pugi::xml_node transform = element.child("TRANSFORM"))
        widget.Transform().ParseString(transform.text().as_string());
    if (const pugi::xml_node size = element.child("SIZE")) {
        // A pair is taken whole or not at all: a single number leaves it at its defaults, and the
        // size is still set from those. Fractions are cut, so "120.9 40.5" becomes 120 by 40.
        const KS_GUI_PAIR pair = GuiPair(size.text().as_string());
        widget.SetSize(TruncateToInt32(pair.first), TruncateToInt32(pair.second));
    }
    if (const pugi::xml_node position = element.child("POSITION")) {
        const KS_GUI_PAIR pair = GuiPair(position.text().as_string());
        widget.SetPosition(static_cast<float>(TruncateToInt32(pair.first)),
                           static_cast<float>(TruncateToInt32(pair.second)), 0.0f);
    }
    // Every child node goes through the factory, so comments, unknown elements and refused widgets
    // reach AttachChild as null; it has to accept that.
    if (const pugi::xml_node context = element.child("CONTEXT")) {
        for (const pugi::xml_node& child : context.children())
            widget.AttachChild(CreateGuiObjectFromXml(child, depth + 1));
    }
    if (const pugi::xml_attribute visible = element.attribute("VISIBLE"))
        widget.SetVisible(FlagFromText(visible.value()));
}

// Walks the tree depth-first, visiting a node before its children. The text found is replaced by
// its translation, so a second run would look up the translated text as a key.
void LocaliseGuiTextsFromXml(KC_GUI_OBJECT* node, const KCStringTable* table)
{
    if (!node || !table)
        return;
    // The type code filters out other widgets cheaply; the cast then confirms the class before the
    // label is used.
    if (node->Type() == kGuiTypeWLabel) {
        if (auto* label = dynamic_cast<KC_GUI_WLABEL*>(node))
            label->SetWideText(table->GetWideStr(WideToUtf8(label->Text())));
    }
    // The children of labels are visited too, since any widget may carry a CONTEXT.
    for (KC_GUI_OBJECT* child : node->Children())
        LocaliseGuiTextsFromXml(child, table);
}

} // namespace KAV
