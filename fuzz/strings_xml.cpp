// Any bytes as a language's strings.xml (the XML Spreadsheet 2003 form): rows read into the
// string table, every text in the document looked up and made wide. Wide text that is
// turned back into UTF-8 and wide again must not change: the decoder's replacement
// characters are stable.

#include "engine/core/KCStringTable.h"
#include "engine/core/Utf8.h"

#include <pugixml.hpp>

#include <string>

using namespace KAV;

namespace {

// Every text of the document, the cells' keys and texts among them.
class LookUpEveryText : public pugi::xml_tree_walker {
public:
    explicit LookUpEveryText(const KCStringTable& table) : m_table(table) {}

    bool for_each(pugi::xml_node& node) override
    {
        if (node.type() != pugi::node_pcdata && node.type() != pugi::node_cdata)
            return true;
        const std::wstring wide = m_table.GetWideStr(node.value());
        if (Utf8ToWide(WideToUtf8(wide)) != wide)
            __builtin_trap(); // the conversions do not agree with each other
        return true;
    }

private:
    const KCStringTable& m_table;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Any bytes at all as a key: the table hands an unknown key back, made wide.
    KCStringTable table;
    (void)table.GetWideStr(std::string(reinterpret_cast<const char*>(data), size));

    pugi::xml_document document;
    if (document.load_buffer(data, size).status != pugi::status_ok)
        return 0;
    table.Load(document);
    LookUpEveryText walker(table);
    document.traverse(walker);
    (void)table.GetWide(nullptr);
    table.Clear();
    return 0;
}
