/*
 * Checks how a spreadsheet's first worksheet turns into key and text rows, how UTF-8 and wide text
 * convert into each other, and how a language folder is chosen and its strings.xml handed out. The
 * table tests build markup from small string helpers, parse it and query a fresh table. The
 * language tests write folders below a temporary root and point the global g_resources at a
 * repository over it, since the language manager is handed no repository of its own. Each of those
 * folders holds a strings.xml naming that folder, so a lookup tells which document was picked.
 * Whoever replaces g_resources must put it back before the repository behind it is destroyed.
 */
#include "engine/app/KCLanguageManager.h"
#include "engine/core/KCStringTable.h"
#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/resources/KCResourceManager.h"
#include "tests/support/NullEngine.h"
#include "tests/support/TempRoot.h"

namespace KAV {
namespace {

// --- fixtures ------------------------------------------------------------------------

// A spreadsheet with the given rows as the first worksheet's table. The table opens
// with a Column element, as the format writes it, which must not count as a row.
std::string Workbook(const std::string& rows, const std::string& moreWorksheets = "")
{
    // Both arguments are spliced in as raw markup, so a case can pass deliberately odd rows.
    // moreWorksheets lands after the first worksheet has been closed.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<?mso-application progid=\"Excel.Sheet\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
           " xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n"
           " <Worksheet ss:Name=\"strings\"><Table>" +
           rows + "</Table></Worksheet>" + moreWorksheets + "</Workbook>\n";
}

// Neither argument is escaped: a bare & or < in them would become markup, and the parse in
// LoadInto could fail.
std::string Row(const std::string& key, const std::string& text)
{
    return "<Row><Cell><Data ss:Type=\"String\">" + key +
           "</Data></Cell><Cell><Data ss:Type=\"String\">" + text + "</Data></Cell></Row>";
}

// A failed ASSERT returns from this helper only; the calling test goes on with whatever the table
// held before. The parsed document is gone once the helper returns, so later lookups must work
// without it.
void LoadInto(KCStringTable& table, const std::string& xml)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(xml.c_str())) << xml;
    table.Load(document);
}

// --- the spreadsheet walk ------------------------------------------------------------

struct WalkCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* name;
    std::string rows;
    std::string key;
    // Three outcomes look alike and must be kept apart: a key without a row gives the key back, a
    // row without a second cell gives "Value not loaded", and a second cell without a child
    // element gives an empty text.
    std::string expected;
};

// Cases print as their names, so test names stay the same from run to run.
void PrintTo(const WalkCase& c, std::ostream* out)
{
    *out << c.name;
}

// Adds nothing of its own; it ties the parameter type to the suite name that TEST_P and the
// instantiation share.
class StringTableWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(StringTableWalkTest, LooksUpTheTextOfTheRow)
{
    KCStringTable table;
    LoadInto(table, Workbook(GetParam().rows));
    EXPECT_EQ(table.Lookup(GetParam().key.c_str()), GetParam().expected);
}

// Opening half of a filled cell, closed by kEnd. Row always writes two filled cells, so rows with
// missing, bare or extra cells are put together from these halves.
const std::string kCell = "<Cell><Data ss:Type=\"String\">";
const std::string kEnd = "</Data></Cell>";

// The expected text also shows how far a lookup got. In IndexAttributeIsNotHonoured the answer is
// "Value not loaded" and not "k", so the row was found by its key and only its second cell was
// missing. The closing lambda names the tests after their cases; without it they would be
// numbered.
INSTANTIATE_TEST_SUITE_P(
    Cases, StringTableWalkTest,
    ::testing::Values(
        WalkCase{"KeyInTheFirstCellTextInTheSecond", Row("a", "alpha") + Row("b", "beta"), "b",
                 "beta"},
        WalkCase{"FirstOfTwoEqualKeysWins", Row("a", "first") + Row("a", "second"), "a", "first"},
        WalkCase{"KeyDifferingInCaseDoesNotMatch", Row("Title", "text"), "title", "title"},
        WalkCase{"EmptyKeyMatchesAnEmptyKeyCell",
                 "<Row><Cell/>" + kCell + "blank" + kEnd + "</Row>", "", "blank"},
        WalkCase{"TextCellWithoutChildElementIsEmpty",
                 "<Row>" + kCell + "k" + kEnd + "<Cell>bare</Cell></Row>", "k", ""},
        WalkCase{"MissingTextCellIsValueNotLoaded", "<Row>" + kCell + "k" + kEnd + "</Row>", "k",
                 "Value not loaded"},
        WalkCase{"CDataTextIsRead",
                 "<Row>" + kCell + "k" + kEnd +
                     "<Cell><Data><![CDATA[<b>&</b>]]></Data></Cell></Row>",
                 "k", "<b>&</b>"},
        WalkCase{"FurtherCellsAreIgnored",
                 "<Row>" + kCell + "k" + kEnd + kCell + "text" + kEnd + kCell + "note" + kEnd +
                     "</Row>",
                 "k", "text"},
        // Cells count by their place; a cell placed by ss:Index still is the first one.
        WalkCase{"IndexAttributeIsNotHonoured",
                 "<Row><Cell ss:Index=\"2\"><Data>k</Data></Cell></Row>", "k", "Value not loaded"},
        WalkCase{"KeyWithoutRowIsItself", Row("a", "alpha"), "missing", "missing"}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// Two signs show that the second worksheet was left out: the count stays at 1, and "b" comes back
// as itself instead of "beta".
TEST(StringTableTest, OnlyTheFirstWorksheetIsRead)
{
    KCStringTable table;
    LoadInto(table, Workbook(Row("a", "alpha"),
                             "<Worksheet><Table>" + Row("b", "beta") + "</Table></Worksheet>"));
    EXPECT_EQ(table.RowCount(), 1);
    EXPECT_EQ(table.Lookup("b"), "b");
}

// Column stands before the first Row and is not counted; Other stands after it and is. That makes
// a, Other and b, so 3, and the search for "b" has to get past a row without cells.
TEST(StringTableTest, EveryNodeFromTheFirstRowOnIsARow)
{
    KCStringTable table;
    LoadInto(table, Workbook("<Column ss:Width=\"80\"/>" + Row("a", "alpha") + "<Other/>" +
                             Row("b", "beta")));
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Lookup("b"), "beta");
}

// The inputs lack, in turn, the worksheet, the rows and the right root element. In the last one
// the row has a key cell only, so reading it by mistake would answer "Value not loaded" instead of
// "a".
TEST(StringTableTest, DocumentWithoutTheStructureLeavesTheTableEmpty)
{
    for (const char* xml : {"<Workbook/>", "<Workbook><Worksheet><Table/></Worksheet></Workbook>",
                            "<Other><Worksheet><Table><Row><Cell><Data>a</Data></Cell></Row></"
                            "Table></Worksheet></Other>"}) {
        // A new table for each document, because Load adds to the rows already there.
        KCStringTable table;
        LoadInto(table, xml);
        EXPECT_EQ(table.RowCount(), 0) << xml;
        EXPECT_EQ(table.Lookup("a"), "a") << xml;
    }
}

// One row and then two more make 3. Both loads bring the key "a", and the earlier row keeps
// answering until Clear drops them all.
TEST(StringTableTest, LoadAppendsAndClearEmpties)
{
    KCStringTable table;
    LoadInto(table, Workbook(Row("a", "one")));
    LoadInto(table, Workbook(Row("a", "two") + Row("b", "beta")));
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Lookup("a"), "one");
    table.Clear();
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.Lookup("a"), "a");
}

// The result belongs to the caller: a missing key's answer does not change with the
// caller's buffer, and a found text outlives the rows.
TEST(StringTableTest, LookupResultDoesNotDependOnTheKeyOrTheTable)
{
    KCStringTable table;
    LoadInto(table, Workbook(Row("a", "alpha")));
    std::string key = "missing";
    const std::string missing = table.Lookup(key.c_str());
    key.assign("changed");
    EXPECT_EQ(missing, "missing");

    const std::string found = table.Lookup("a");
    table.Clear();
    EXPECT_EQ(found, "alpha");
    // A null key is answered with an empty text. The cast gives the null pointer the type of a C
    // string key.
    EXPECT_EQ(table.Lookup(static_cast<const char*>(nullptr)), "");
}

TEST(StringTableTest, WideTextIsDecodedFromUtf8)
{
    KCStringTable table;
    // The bytes E2 98 85 are the UTF-8 form of U+2605, which the wide lookup must return as one
    // character. A key without a row is decoded too, as the last check shows.
    LoadInto(table, Workbook(Row("ключ", "Привет, мир") + Row("star", "\xE2\x98\x85")));
    EXPECT_EQ(table.GetWide("ключ"), L"Привет, мир");
    EXPECT_EQ(table.GetWideStr(std::string("star")), L"\u2605");
    EXPECT_EQ(table.GetWide("нет"), L"нет");
}

// --- UTF-8 -----------------------------------------------------------------------------

TEST(Utf8StringTest, RoundTripsEveryLength)
{
    // The characters take 1, 2, 2, 3, 4 and 1 bytes, 13 in all, so every UTF-8 length from one to
    // four is covered.
    const std::wstring wide = L"a\u00E9\u0416\u20AC\U0001F600z";
    EXPECT_EQ(WideToUtf8(wide), "a\xC3\xA9\xD0\x96\xE2\x82\xAC\xF0\x9F\x98\x80z");
    EXPECT_EQ(Utf8ToWide(WideToUtf8(wide)), wide);
}

// A sequence that begins well and is cut short gives one U+FFFD for all its bytes, and the byte
// that broke it is read afresh: E2 82 x becomes U+FFFD and x. Bytes that cannot begin or continue
// a valid sequence count singly: F4 may not be followed by 90, so F4 90 80 80 gives four.
TEST(Utf8StringTest, MalformedSequencesBecomeReplacementCharacters)
{
    // The "b" needs a literal of its own: a hex escape takes in all hex digits that follow, so
    // \x80b would be read as a single escape.
    const std::vector<std::pair<std::string, std::wstring>> cases = {
        {"a\x80"
         "b",
         L"a\uFFFDb"},                                     // stray continuation byte
        {"\xC0\xAF", L"\uFFFD\uFFFD"},                     // overlong form
        {"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},           // surrogate
        {"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
        {"\xE2\x82"
         "x",
         L"\uFFFDx"},                    // cut short before a plain byte
        {"ok\xF0\x9F\x98", L"ok\uFFFD"}, // cut short by the end of the text
        {"\xFF", L"\uFFFD"},
    };
    for (const auto& [bytes, expected] : cases)
        EXPECT_EQ(Utf8ToWide(bytes), expected) << bytes.size() << " bytes";
}

TEST(Utf8StringTest, NonScalarWideCharactersAreReplaced)
{
    // A lone surrogate and the first value above U+10FFFF; each must come out as EF BF BD, the
    // UTF-8 form of U+FFFD. The second value needs a wchar_t of more than 16 bits, as on Linux.
    const std::wstring wide{L'a', static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0x110000)};
    EXPECT_EQ(WideToUtf8(wide), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

// --- the language manager --------------------------------------------------------------

using KAV::testing::TempRoot;

// A repository over a temporary resource root, as g_resources, with folders whose
// strings.xml names the language they belong to.
class LanguageManagerTest : public ::testing::Test {
protected:
    // m_previous takes the old pointer in the initialiser list, before the body overwrites
    // g_resources.
    LanguageManagerTest() : m_previous(g_resources)
    {
        KS_RESOURCE_PATHS paths;
        paths.startFolder = root.Path();
        paths.resourceRoot = root.Path();
        paths.currentFolder = root.Path();
        repository = std::make_unique<KCResourceManager>(paths);
        g_resources = repository.get();
        languages.SetBasePath("data/");
    }
    ~LanguageManagerTest() override
    {
        // The language is let go while g_resources still points at this fixture's repository. The
        // members are destroyed only after this body, so the repository is still alive here.
        languages.Unload();
        g_resources = m_previous;
    }

    void AddLanguage(const std::string& folder) const
    {
        // The file's only text is its own folder, path included: "data/de" for
        // data/de/strings.xml. LanguageOf reads it back to tell where a document came from.
        root.Write(folder + "/strings.xml", Workbook(Row("language", folder)));
    }

    // Which strings.xml the manager handed out: "none" without one.
    [[nodiscard]] static std::string LanguageOf(const pugi::xml_document* document)
    {
        if (!document)
            return "none";
        KCStringTable table;
        table.Load(*document);
        return table.Lookup("language");
    }

    // Declaration order matters: the repository is built on root's path, and destruction runs
    // backwards, so the languages go first, then the repository, then the folder.
    TempRoot root;
    std::unique_ptr<KCResourceManager> repository;
    KCLanguageManager languages;

private:
    KCResourceManager* m_previous;
};

struct FallbackCase {
    const char* name;
    std::vector<std::string> present; // language folders below data/
    std::string requested;
    // The bare name, without "data/". Empty means that no language is mounted and no document is
    // expected either.
    std::string expectedCurrent;
};

void PrintTo(const FallbackCase& c, std::ostream* out)
{
    *out << c.name;
}

// LanguageManagerTest already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class LanguageFallbackTest : public LanguageManagerTest,
                             public ::testing::WithParamInterface<FallbackCase> {};

// The order is the requested language, the default, the fallback.
TEST_P(LanguageFallbackTest, MountsTheFirstLanguageThatExists)
{
    for (const std::string& language : GetParam().present)
        AddLanguage("data/" + language);
    languages.SetDefaultLanguage("de");
    languages.SetFallbackLanguage("en");

    // Name and document are checked separately, since the right name could still come with another
    // folder's strings. For "de" the document must say "data/de".
    const pugi::xml_document* document = languages.SelectLanguage(GetParam().requested);
    EXPECT_EQ(languages.CurrentLanguage(), GetParam().expectedCurrent);
    const std::string expected =
        GetParam().expectedCurrent.empty() ? "none" : "data/" + GetParam().expectedCurrent;
    EXPECT_EQ(LanguageOf(document), expected);
}

// In NameLeavingTheFolderIsSkipped, "data/" plus "../data/de" would lead to a folder that exists.
// The expected name is plain "de", so it has to come from the default and not from the requested
// path.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageFallbackTest,
    ::testing::Values(FallbackCase{"RequestedExists", {"fr", "de", "en"}, "fr", "fr"},
                      FallbackCase{"RequestedMissingDefaultNext", {"de", "en"}, "fr", "de"},
                      FallbackCase{"OnlyFallbackExists", {"en"}, "fr", "en"},
                      FallbackCase{"EmptyNameMeansDefault", {"fr", "de", "en"}, "", "de"},
                      FallbackCase{"NoneExists", {}, "fr", ""},
                      // Names that would leave the base folder are never tried.
                      FallbackCase{"NameLeavingTheFolderIsSkipped", {"de"}, "../data/de", "de"}),
    [](const ::testing::TestParamInfo<FallbackCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(LanguageManagerTest, WithoutALanguageFolderStringsComeFromMountedGroups)
{
    // The folder is mounted as an ordinary group before any language is selected. With no folder
    // for "xx" and no fallback set, the document comes from that group, and the current language
    // stays empty.
    AddLanguage("data/share/lang");
    ASSERT_EQ(repository->LoadGroup("data/share/lang"), kGroupMounted);
    languages.SetDefaultLanguage("xx");
    EXPECT_EQ(LanguageOf(languages.SelectLanguage("")), "data/share/lang");
    EXPECT_EQ(languages.CurrentLanguage(), "");
}

// A stray file bearing the language's name holds no strings and must not stop the fallback.
TEST_F(LanguageManagerTest, PlainFileNamedLikeTheLanguageIsNoLanguage)
{
    root.Write("data/fr", "not a folder");
    AddLanguage("data/en");
    languages.SetFallbackLanguage("en");
    EXPECT_EQ(LanguageOf(languages.SelectLanguage("fr")), "data/en");
}

TEST_F(LanguageManagerTest, ReselectingKeepsSwitchingReplacesAndUnloadUnmounts)
{
    AddLanguage("data/de");
    AddLanguage("data/en");
    pugi::xml_document* german = languages.SelectLanguage("de");
    ASSERT_NE(german, nullptr);
    EXPECT_EQ(languages.SelectLanguage("de"), german);
    // Selecting the same language again returns the same document and must not take a second
    // reference.
    EXPECT_EQ(repository->FindByData(german)->referenceCount, 1);

    EXPECT_EQ(LanguageOf(languages.SelectLanguage("en")), "data/en");
    // Switching has unmounted the old language's group, so the german pointer must not be used
    // from here on.
    EXPECT_EQ(repository->FindGroup("data/de"), nullptr);

    languages.Unload();
    EXPECT_EQ(languages.CurrentLanguage(), "");
    EXPECT_EQ(languages.StringsDocument(), nullptr);
    EXPECT_EQ(repository->GroupCount(), 0);
}

// A document found without a language folder of its own is given back as well, so the
// group it came from can go and a later language finds its own strings.
TEST_F(LanguageManagerTest, UnloadGivesBackADocumentFoundWithoutALanguage)
{
    AddLanguage("data/share/lang");
    ASSERT_EQ(repository->LoadGroup("data/share/lang"), kGroupMounted);
    EXPECT_EQ(LanguageOf(languages.SelectLanguage("xx")), "data/share/lang");
    // Resources are looked up by group folder, a space and the file name.
    const KCResource* shared = repository->Find("data/share/lang strings.xml");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->referenceCount, 1);

    languages.Unload();
    // The group is still mounted, so shared can still be read here; it must not be touched after
    // UnloadGroup below.
    EXPECT_EQ(shared->referenceCount, 0);
    EXPECT_EQ(languages.StringsDocument(), nullptr);
    repository->UnloadGroup("data/share/lang");
    EXPECT_EQ(repository->FindGroup("data/share/lang"), nullptr);

    AddLanguage("data/de");
    EXPECT_EQ(LanguageOf(languages.SelectLanguage("de")), "data/de");
}

// The game's own English table, found the way start-up finds it.
TEST_F(LanguageManagerTest, ShippedEnglishTableNamesTheWindow)
{
    // The test data folder need not exist, so the path is shortened by hand.
    const std::string shipped = (std::filesystem::path(KAV_TEST_DATA_DIR) / "../../../Resources/")
                                    .lexically_normal()
                                    .string();
    // The path keeps its trailing slash through lexically_normal, and plain concatenation depends
    // on that.
    ASSERT_TRUE(std::filesystem::exists(shipped + "data/en/strings.xml"));
    KS_RESOURCE_PATHS paths;
    paths.startFolder = paths.resourceRoot = paths.currentFolder = shipped;
    KCResourceManager gameData(paths);
    // gameData is local to this test, so g_resources has to point back at the fixture's repository
    // before the test ends. english unloads first, while its own repository is still the current
    // one.
    g_resources = &gameData;

    KCLanguageManager english;
    english.SetBasePath("data/");
    english.SetDefaultLanguage("en");
    english.SetFallbackLanguage("en");
    KCStringTable table;
    english.LoadDefaultStrings(table);
    EXPECT_EQ(english.CurrentLanguage(), "en");
    EXPECT_EQ(table.GetWide("windowname_txt_premium"), L"Nonograms");
    english.Unload();
    g_resources = repository.get();
}

// -1 reaches Linux as 255; the box is one "CAPTION: TEXT" line (two with its line break).
TEST(LanguageManagerDeathTest, MissingStringsIsTheFatalLoadError)
{
    // Made outside the death statement: the child process exits in the middle of that statement,
    // which runs no destructors for its locals. The engine is started first, then its g_resources
    // is replaced by a repository over this empty folder, so neither "en" nor any mounted group
    // can supply strings.
    TempRoot empty;
    EXPECT_EXIT(
        {
            setenv("KAV_MESSAGEBOX", "stderr", 1);
            testing::NullEngine engine;
            (void)engine.Start();
            KS_RESOURCE_PATHS paths;
            paths.startFolder = paths.resourceRoot = paths.currentFolder = empty.Path();
            delete g_resources;
            g_resources = new KCResourceManager(paths);

            KCLanguageManager languages;
            languages.SetBasePath("data/");
            languages.SetDefaultLanguage("en");
            languages.SetFallbackLanguage("en");
            KCStringTable table;
            languages.LoadDefaultStrings(table);
        },
        ::testing::ExitedWithCode(255),
        "strings\\.xml: Ошибка загрузки \"strings\\.xml\"\\.\n"
        "Файл не найден или ошибка синтаксиса\\. Например: не закрыт какой-либо узел");
}

} // namespace
} // namespace KAV
