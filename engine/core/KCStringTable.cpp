#include "engine/core/KCStringTable.h"

#include "engine/core/Utf8.h"

namespace KAV {

void KCStringTable::Load(const pugi::xml_document& document)
{
    m_keyColumn = 1;
    m_textColumn = 2;
    // Only the first worksheet and its first table hold texts.
    const pugi::xml_node firstRow =
        document.child("Workbook").child("Worksheet").child("Table").child("Row");
    ReadRows(firstRow);
}

void KCStringTable::ReadRows(pugi::xml_node firstRow)
{
    for (pugi::xml_node rowNode = firstRow; rowNode; rowNode = rowNode.next_sibling()) {
        Row row;
        // Cells count by their place in the row; the format's ss:Index attribute is not
        // read, so the data must not skip cells.
        int32_t column = 1;
        for (pugi::xml_node cell = rowNode.first_child(); cell;
             cell = cell.next_sibling(), ++column) {
            if (column == m_keyColumn)
                row.key = CellValue(cell);
            if (column == m_textColumn)
                row.text = CellValue(cell);
        }
        m_rows.push_back(std::move(row));
    }
    m_rowCount = static_cast<int32_t>(m_rows.size());
}

std::string KCStringTable::CellValue(pugi::xml_node cell)
{
    // The text sits in the cell's first child, normally its Data element.
    for (pugi::xml_node node = cell.first_child().first_child(); node; node = node.next_sibling())
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            return node.value();
    return {};
}

void KCStringTable::Clear()
{
    m_rows.clear();
    m_rowCount = 0;
}

std::string KCStringTable::Lookup(const char* key) const
{
    if (!key)
        return {};
    return Lookup(std::string_view(key));
}

std::string KCStringTable::Lookup(std::string_view key) const
{
    for (const Row& row : m_rows)
        if (row.key == key)
            return row.text;
    return std::string(key);
}

std::wstring KCStringTable::GetWide(const char* key) const
{
    return Utf8ToWide(Lookup(key));
}

std::wstring KCStringTable::GetWideStr(const std::string& key) const
{
    return Utf8ToWide(Lookup(std::string_view(key)));
}

} // namespace KAV
