#pragma once
// Every text the player reads, by key, from the chosen language's strings.xml: a
// spreadsheet in the XML Spreadsheet 2003 form, one row per text, the key in the
// first cell and the text in the second. A key without a row stands for itself, so
// an untranslated text shows its key.
//
// Keys and texts are kept and compared as UTF-8 bytes; only GetWide and GetWideStr
// make wide text of them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace KAV {

class KCStringTable {
public:
    // What a cell that a row does not have reads as.
    static constexpr const char* kValueNotLoaded = "Value not loaded";

    struct Row {
        std::string key = kValueNotLoaded;
        std::string text = kValueNotLoaded; // UTF-8, as read
    };

    KCStringTable() = default;
    KCStringTable(const KCStringTable&) = delete;
    KCStringTable& operator=(const KCStringTable&) = delete;

    // Appends the rows of the document's first worksheet and table; the rows already
    // held stay (start-up loads once). A document without that structure adds none.
    void Load(const pugi::xml_document& document);
    void Clear();

    // The text of the first row whose key is byte for byte the given one, else a copy
    // of the key. The result is the caller's own: it stays valid whatever becomes of
    // the key or the table. A null key matches nothing and yields the empty text.
    [[nodiscard]] std::string Lookup(const char* key) const;
    [[nodiscard]] std::string Lookup(std::string_view key) const;
    // Lookup, converted from UTF-8 to wide text (window, widget and message texts).
    [[nodiscard]] std::wstring GetWide(const char* key) const;
    [[nodiscard]] std::wstring GetWideStr(const std::string& key) const;

    [[nodiscard]] int32_t RowCount() const { return m_rowCount; }

private:
    void ReadRows(pugi::xml_node firstRow);
    [[nodiscard]] static std::string CellValue(pugi::xml_node cell);

    std::vector<Row> m_rows; // in file order
    int32_t m_rowCount = 0;
    int32_t m_keyColumn = 1; // 1-based cell positions
    int32_t m_textColumn = 2;
};

} // namespace KAV
