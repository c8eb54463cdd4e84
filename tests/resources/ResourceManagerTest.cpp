/*
 * Mounts folders, zip archives and the root of a temporary tree into a KCResourceManager, then
 * looks up, loads, releases and purges their entries. Data follows one path: a mount registers
 * names, the first request for a document or texture loads it and counts a reference, releases
 * lower the count, and a purge frees what is no longer referenced. Most tests use the fixture's
 * own repository; those for mounting by name and for the release hook put one into the global
 * g_resources. The texture tests also start an engine, since textures are kept by its renderer.
 */
#include "engine/resources/KCResourceManager.h"

#include "engine/app/KCEngine.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/ResourcePaths.h"
#include "tests/support/NullEngine.h"

#include "TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace KAV {
namespace {

using test::Bytes;
using test::BytesOf;

// A repository over a fresh temporary resource root.
class Repository : public ::testing::Test {
protected:
    Repository() : repo(MakePaths(temp)) {}

    static KS_RESOURCE_PATHS MakePaths(const test::TempFolder& root)
    {
        KS_RESOURCE_PATHS paths;
        paths.startFolder = root.Path() + "/";
        paths.resourceRoot = root.Path() + "/";
        paths.currentFolder = paths.resourceRoot;
        return paths;
    }

    // Writes a file below the root, making its folders.
    void Write(const std::string& relativePath, const Bytes& bytes)
    {
        // The path's parent is created first, so "data/a/sound.xml" needs no folders made
        // beforehand.
        const std::filesystem::path path = temp / relativePath;
        std::filesystem::create_directories(path.parent_path());
        test::WriteFile(path.string(), bytes);
    }
    void Write(const std::string& relativePath, const std::string& text)
    {
        Write(relativePath, BytesOf(text));
    }

    // The name of the root element of the named resource's document, "" when there is none.
    std::string RootOf(const std::string& name)
    {
        // Both a name that finds no entry and an entry without a readable document end in "", so a
        // failed lookup shows up as a wrong name and not as a crash.
        KCResource* entry = repo.Find(name);
        pugi::xml_document* document = entry ? entry->GetXml() : nullptr;
        return document ? document->document_element().name() : "";
    }

    // Must stay above repo: members are constructed in the order of their declaration, and repo
    // takes its paths from this folder.
    test::TempFolder temp;
    KCResourceManager repo;
};

// --- names -----------------------------------------------------------------------------

TEST_F(Repository, GroupPartFindsOnlyThatGroupAndBareNamesSearchTheRootFirst)
{
    Write("sound.xml", "<root/>");
    Write("data/a/sound.xml", "<a/>");
    Write("data/b/sound.xml", "<b/>");
    Write("data/b/only_b.xml", "<b/>");
    // The root is mounted before the groups here, so it keeps its own sound.xml and the bare name
    // finds that one. The groups are then mounted b before a, which shows that a name with a group
    // part does not depend on order.
    ASSERT_TRUE(repo.LoadMain());
    ASSERT_EQ(repo.LoadGroup("data/b"), 1);
    ASSERT_EQ(repo.LoadGroup("data/a"), 1);

    EXPECT_EQ(RootOf("data/a sound.xml"), "a");
    EXPECT_EQ(RootOf("data/b sound.xml"), "b");
    EXPECT_EQ(RootOf("sound.xml"), "root");
    EXPECT_EQ(RootOf("only_b.xml"), "b");
    // A mounted group without the file gives none, even when another group has it.
    EXPECT_EQ(repo.Find("data/a only_b.xml"), nullptr);
    EXPECT_EQ(repo.Find(""), nullptr);
}

TEST_F(Repository, RootFilesThatAGroupHasAreLeftToTheGroup)
{
    Write("sound.xml", "<root/>");
    Write("data/b/sound.xml", "<b/>");
    Write("data/a/sound.xml", "<a/>");
    ASSERT_EQ(repo.LoadGroup("data/b"), 1);
    ASSERT_EQ(repo.LoadGroup("data/a"), 1);
    // Mounted last, the root skips names that a mounted group already has. Its one file is such a
    // name, so it ends up with no entries, whereas mounting the root first would have kept it.
    ASSERT_TRUE(repo.LoadMain());

    EXPECT_EQ(repo.MainEntryCount(), 0u);
    EXPECT_EQ(RootOf("sound.xml"), "b"); // the first group in mounting order
}

TEST_F(Repository, NameWithAnUnmountedGroupPartIsOneBareName)
{
    Write("two words.xml", "<blank/>");
    Write("a b c", "<three/>");
    Write("data/a/sound.xml", "<a/>");
    ASSERT_TRUE(repo.LoadMain());
    ASSERT_EQ(repo.LoadGroup("data/a"), 1);

    // "two" is not a mounted group, so the whole text is looked up as a single file name
    // containing a blank.
    EXPECT_EQ(RootOf("two words.xml"), "blank");
    // sound.xml exists in data/a, but the unmounted group part is not dropped: the full text is
    // searched for, and no file has that name.
    EXPECT_EQ(repo.Find("data/other sound.xml"), nullptr);
    EXPECT_EQ(repo.Find("a b c"), nullptr); // three parts are never a name
}

// --- mounting ----------------------------------------------------------------------------

TEST_F(Repository, ZipAndFolderGroupsMountAlike)
{
    const Bytes level = BytesOf("<level size=\"5\"/>");
    Write("data/folder/level.xml", level);
    std::filesystem::create_directories(temp / "data");
    ASSERT_TRUE(test::WriteZip(temp / "data/archive.zip",
                               {{"level.xml", level}, {"note.txt", BytesOf("n")}}));

    for (const std::string group : {"data/folder", "data/archive.zip"}) {
        SCOPED_TRACE(group);
        ASSERT_EQ(repo.LoadGroup(group), 1);
        ASSERT_NE(repo.FindGroup(group), nullptr);
        EXPECT_EQ(repo.FindGroup(group)->Name(), group);
        EXPECT_EQ(RootOf(group + " level.xml"), "level");
    }
    // Both files of the archive count, whatever their extension.
    EXPECT_EQ(repo.FindGroup("data/archive.zip")->EntryCount(), 2u);
    EXPECT_EQ(repo.GroupCount(), 2);
}

TEST_F(Repository, ArchivePasswordIsTakenWhenTheGroupIsMounted)
{
    std::filesystem::create_directories(temp / "data");
    ASSERT_TRUE(test::WriteZip(temp / "data/locked.zip",
                               {{"level.xml", BytesOf("<locked/>"), "app-id-18-letters!"}}));
    repo.SetArchivePassword("app-id-18-letters!");
    ASSERT_EQ(repo.LoadGroup("data/locked.zip"), 1);
    // The document is first read two lines below, after this change, so it opens only because the
    // group kept the password it was mounted with.
    repo.SetArchivePassword("changed later");

    EXPECT_EQ(repo.FindGroup("data/locked.zip")->Password(), "app-id-18-letters!");
    EXPECT_EQ(RootOf("data/locked.zip level.xml"), "locked");
}

// A missing folder, an empty one and a file that is no archive all give -1, and none of them
// leaves a half-made group behind.
TEST_F(Repository, NothingToMountGivesMinusOne)
{
    std::filesystem::create_directories(temp / "data/empty");
    Write("data/not_a_zip.zip", "plain text");
    EXPECT_EQ(repo.LoadGroup("data/missing"), -1);
    EXPECT_EQ(repo.LoadGroup("data/empty"), -1);
    EXPECT_EQ(repo.LoadGroup("data/not_a_zip.zip"), -1);
    EXPECT_EQ(repo.GroupCount(), 0);
}

TEST_F(Repository, RemountingAnUnchangedGroupGivesMinus110AndAGrownOneKeepsItsLoadedEntries)
{
    Write("data/g/a.xml", "<a/>");
    ASSERT_EQ(repo.LoadGroup("data/g"), 1);
    // The entry and its document are remembered as pointers, to be compared after the folder has
    // grown.
    KCResource* loaded = repo.Find("data/g a.xml");
    pugi::xml_document* document = repo.GetXmlByName("data/g a.xml");
    ASSERT_NE(document, nullptr);

    // Nothing new was found, which is told apart from a successful mount (1) and from nothing to
    // mount (-1).
    EXPECT_EQ(repo.LoadGroup("data/g"), -110);

    Write("data/g/b.xml", "<b/>");
    EXPECT_EQ(repo.LoadGroup("data/g"), 1);
    EXPECT_EQ(repo.GroupCount(), 1);
    // Adding b.xml neither moves nor reloads a.xml, so pointers to entries and documents stay
    // valid when a group is mounted again.
    EXPECT_EQ(repo.Find("data/g a.xml"), loaded);
    EXPECT_EQ(loaded->GetXml(), document);
    EXPECT_EQ(RootOf("data/g b.xml"), "b");
}

TEST_F(Repository, KavlzoEntryIsUnpackedOnLoad)
{
    // 8 + 3000 + 9 characters, 3017 in all, are packed into the file. Parsing succeeds only if
    // they come back complete with the closing tag.
    const std::string text = "<packed>" + std::string(3000, 'x') + "</packed>";
    Write("data/p/packed.xml", test::PackedFile(BytesOf(text)));
    ASSERT_EQ(repo.LoadGroup("data/p"), 1);
    pugi::xml_document* document = repo.Find("packed.xml")->GetXml();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(std::string(document->child("packed").text().get()), std::string(3000, 'x'));
}

// Global because the hook function below is a lambda without captures and can reach no local
// counter.
int g_statusCalls = 0;

TEST_F(Repository, MainRepositoryLeftEmptyIsReported)
{
    KS_CALLBACK* const previous = g_hooks.hookStatus;
    KS_CALLBACK hook;
    hook.function = [](intptr_t) { return ++g_statusCalls; };
    g_hooks.hookStatus = &hook;
    g_statusCalls = 0;
    // A known text to start from, so the check further down proves that the message was set during
    // this test.
    g_statusText = "before";

    std::filesystem::create_directories(temp / "data");
    EXPECT_FALSE(repo.LoadMain()); // only a folder at the top: nothing happens
    EXPECT_EQ(g_statusCalls, 0);

    // The root's single file has the same name as one in the group "data", so the later LoadMain()
    // leaves it to the group. The call still returns true, but no entry remains and the status
    // hook runs once.
    Write("shared.xml", "<root/>");
    Write("data/shared.xml", "<data/>");
    ASSERT_EQ(repo.LoadGroup("data"), 1);
    EXPECT_TRUE(repo.LoadMain());
    EXPECT_EQ(g_statusText, "Main repository is empty");
    EXPECT_EQ(g_statusCalls, 1);

    // The global points at a local hook object, which is gone after the test, so the earlier
    // pointer is put back.
    g_hooks.hookStatus = previous;
}

// --- references, unmounting and purging ------------------------------------------------

TEST_F(Repository, ReferencesAreCountedAndOnlyThePurgeFrees)
{
    Write("data/g/a.xml", "<a/>");
    ASSERT_EQ(repo.LoadGroup("data/g"), 1);
    KCResource* entry = repo.Find("a.xml");

    // The bare name and the name with its group part lead to the same entry, so the document is
    // loaded once and counted twice.
    pugi::xml_document* first = repo.GetXmlByName("a.xml");
    pugi::xml_document* second = repo.GetXmlByName("data/g a.xml");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(entry->referenceCount, 2);
    EXPECT_EQ(repo.FindByData(first), entry);

    // False means that another reference remains. True means that the count is now zero, which is
    // also the answer to a release beyond the last one.
    EXPECT_FALSE(repo.ReleaseXml(first));
    repo.PurgeUnused();
    EXPECT_TRUE(entry->loaded); // one reference is still held

    EXPECT_TRUE(repo.ReleaseXml(first));
    EXPECT_TRUE(entry->loaded);          // giving back frees nothing
    EXPECT_TRUE(repo.ReleaseXml(first)); // an extra give-back...
    EXPECT_EQ(entry->referenceCount, 0); // ...does not go below zero

    EXPECT_EQ(repo.PurgeUnused(), 1);
    EXPECT_FALSE(entry->loaded);
    EXPECT_EQ(entry->kind, KCResourceKind::None);
    EXPECT_EQ(entry->xml, nullptr);
    // The document is freed, so the pointer is used from here on as an address to compare and must
    // not be dereferenced. An unknown address gives false from ReleaseXml(), the same answer as
    // for a document still in use.
    EXPECT_EQ(repo.FindByData(first), nullptr);
    EXPECT_FALSE(repo.ReleaseXml(first)); // no entry holds it any more
}

TEST_F(Repository, UnparsableXmlGivesNoneAndFreesItsBytes)
{
    Write("data/g/broken.xml", "<a><b></a>");
    ASSERT_EQ(repo.LoadGroup("data/g"), 1);
    KCResource* entry = repo.Find("broken.xml");

    // The closing tag of "a" comes while "b" is still open, so parsing fails. No reference is
    // counted for the null result, and the caller has nothing to release.
    EXPECT_EQ(repo.GetXmlByName("broken.xml"), nullptr);
    EXPECT_EQ(entry->referenceCount, 0);
    EXPECT_FALSE(entry->loaded);
    EXPECT_EQ(entry->kind, KCResourceKind::None);
    EXPECT_EQ(entry->bytes, nullptr);
    EXPECT_EQ(entry->size, 0);
}

TEST_F(Repository, GroupWithoutLoadedEntriesIsUnmountedAtOnce)
{
    // The files are mounted but never requested, so no entry is loaded and nothing holds the group
    // back.
    Write("data/g/a.xml", "<a/>");
    Write("data/g/b.xml", "<b/>");
    ASSERT_EQ(repo.LoadGroup("data/g"), 1);
    EXPECT_EQ(repo.UnloadGroup("data/g"), 1);
    EXPECT_EQ(repo.FindGroup("data/g"), nullptr);
    EXPECT_EQ(repo.Find("a.xml"), nullptr);
    EXPECT_EQ(repo.UnloadGroup("data/g"), 1); // not mounted: nothing to do
}

TEST_F(Repository, GroupWithALoadedEntryStaysUntilPurgedAndUnmountedAgain)
{
    Write("data/g/a.xml", "<a/>");
    Write("data/g/b.xml", "<b/>");
    ASSERT_EQ(repo.LoadGroup("data/g"), 1);
    pugi::xml_document* held = repo.GetXmlByName("a.xml");
    ASSERT_NE(held, nullptr);

    // Returns 1 although the group stays mounted. IsUnloading() is what tells a pending unmount
    // from a finished one.
    EXPECT_EQ(repo.UnloadGroup("data/g"), 1);
    KCResourceGroup* group = repo.FindGroup("data/g");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsUnloading());
    EXPECT_EQ(repo.Find("a.xml")->xml.get(), held); // still usable by its holder

    EXPECT_EQ(repo.PurgeUnused(), 1); // b.xml, which held nothing; a.xml is referenced
    EXPECT_TRUE(repo.Find("a.xml")->loaded);

    repo.ReleaseXml(held);
    // Both entries are counted, b.xml for the second time, so the result is the number of
    // unreferenced entries and not of those whose data was freed just now.
    EXPECT_EQ(repo.PurgeUnused(), 2);
    EXPECT_FALSE(repo.Find("a.xml")->loaded);
    // The purge frees data but does not remove the group; a second UnloadGroup() is needed for
    // that.
    EXPECT_NE(repo.FindGroup("data/g"), nullptr);

    EXPECT_EQ(repo.UnloadGroup("data/g"), 1);
    EXPECT_EQ(repo.FindGroup("data/g"), nullptr);
    EXPECT_EQ(repo.GroupCount(), 0);
}

TEST_F(Repository, UnmountedRootEntriesGoWhenUnreferencedAndPurged)
{
    Write("a.xml", "<a/>");
    Write("b.xml", "<b/>");
    ASSERT_TRUE(repo.LoadMain());
    pugi::xml_document* held = repo.GetXmlByName("a.xml");
    ASSERT_NE(held, nullptr);

    // Unlike UnloadGroup(), this reports false while a referenced entry remains, and it drops
    // unloaded entries one by one instead of keeping them all.
    EXPECT_FALSE(repo.UnloadMain());
    EXPECT_EQ(repo.MainEntryCount(), 1u); // b.xml held nothing and went at once
    repo.PurgeUnused();
    EXPECT_EQ(repo.MainEntryCount(), 1u);

    repo.ReleaseXml(held);
    // For an unmounted root the purge removes the entry itself and not just its data, so no second
    // UnloadMain() is needed.
    EXPECT_EQ(repo.PurgeUnused(), 1);
    EXPECT_EQ(repo.MainEntryCount(), 0u);
    EXPECT_EQ(repo.Find("a.xml"), nullptr);
}

TEST_F(Repository, MountingByNameDispatchesOnNullEmptyAndGroupNames)
{
    KCResourceManager* const previous = g_resources;
    // The free functions for mounting work on the global repository, so the fixture's one stands
    // in for it until the end of the test.
    g_resources = &repo;
    Write("top.xml", "<top/>");
    Write("data/g/a.xml", "<a/>");

    // Null mounts nothing and gives -1, the empty name stands for the root, and other names are
    // passed on as groups with their result unchanged, -110 included.
    EXPECT_EQ(MountResourceGroup(nullptr), -1);
    EXPECT_EQ(MountResourceGroup(""), 1);
    EXPECT_EQ(MountResourceGroup("data/g"), 1);
    EXPECT_EQ(MountResourceGroup("data/g"), -110);
    EXPECT_EQ(UnmountResourceGroup(nullptr), 1);
    EXPECT_EQ(UnmountResourceGroup("data/g"), 1);
    EXPECT_EQ(repo.GroupCount(), 0);
    EXPECT_EQ(UnmountResourceGroup(""), 1);
    EXPECT_EQ(repo.MainEntryCount(), 0u);

    g_resources = previous;
}

// --- textures ----------------------------------------------------------------------------

// A 2 by 2 uncompressed 24-bit BMP image.
Bytes TinyBmp()
{
    // The file size of 70 is 54 header bytes plus 16 bytes of pixels. A row of two pixels takes 6
    // bytes and is padded to 8, a multiple of four, as the format requires.
    Bytes bmp = {'B', 'M', 70, 0, 0,  0, 0, 0, 0, 0, 54, 0, 0, 0,        // file header
                 40,  0,   0,  0, 2,  0, 0, 0, 2, 0, 0,  0, 1, 0, 24, 0, // info header
                 0,   0,   0,  0, 16, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int row = 0; row < 2; ++row) {
        // Pixels are stored as blue, green, red, so 0, 0, 255 is red.
        const Bytes pixels = {0, 0, 255, 0, 255, 0, 0, 0}; // red, green, row padding
        bmp.insert(bmp.end(), pixels.begin(), pixels.end());
    }
    return bmp;
}

class RepositoryTextures : public Repository {
protected:
    // The engine must be running before a test body uses g_renderer. Start() is expected to give
    // -108 in this setup, and another result stops the test.
    void SetUp() override { ASSERT_EQ(engine.Start(), -108); }

    testing::NullEngine engine;
};

TEST_F(RepositoryTextures, ImageBecomesAHeldTextureThatThePurgeFrees)
{
    Write("data/img/tile.bmp", TinyBmp());
    ASSERT_EQ(repo.LoadGroup("data/img"), 1);
    // Taken after mounting and before the first request, so the difference below is due to loading
    // the image.
    const size_t before = g_renderer->TextureCount();

    KS_TEXTURE* texture = repo.GetTextureByName("data/img tile.bmp");
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture, g_renderer->DefaultTexture());
    EXPECT_EQ(texture->width, 2);
    EXPECT_EQ(texture->height, 2);
    KCResource* entry = repo.Find("tile.bmp");
    EXPECT_EQ(entry->kind, KCResourceKind::Texture);
    EXPECT_EQ(entry->bytes, nullptr); // the file's bytes are not kept
    EXPECT_EQ(entry->GetTexture(), texture);
    // Asking by name and then through the entry made a single texture. The second way takes no
    // reference either, which is why one release is enough for the purge to free it.
    EXPECT_EQ(g_renderer->TextureCount(), before + 1);

    EXPECT_TRUE(repo.ReleaseTexture(texture));
    EXPECT_EQ(repo.PurgeUnused(), 1);
    EXPECT_EQ(g_renderer->TextureCount(), before);
}

TEST_F(RepositoryTextures, MissingOrBrokenImagesGiveTheDefaultTexture)
{
    Write("data/img/gone.bmp", TinyBmp());
    Write("data/img/text.bmp", "not an image");
    ASSERT_EQ(repo.LoadGroup("data/img"), 1);
    // Removed after mounting, so the entry exists but its load fails. This differs from a name
    // that was never mounted, although both end in the default texture.
    std::filesystem::remove(temp / "data/img/gone.bmp");
    KS_TEXTURE* const fallback = g_renderer->DefaultTexture();

    KCResource* gone = repo.Find("gone.bmp");
    EXPECT_EQ(gone->GetTexture(), fallback);
    EXPECT_FALSE(gone->loaded);
    EXPECT_EQ(repo.GetTextureByName("gone.bmp"), fallback);
    // Handing out the default texture counts no reference on the entry, so callers owe no release
    // for it.
    EXPECT_EQ(gone->referenceCount, 0);

    EXPECT_EQ(repo.GetTextureByName("no such file.bmp"), fallback);
    EXPECT_EQ(repo.GetTextureByName("text.bmp"), fallback);
    EXPECT_EQ(repo.Find("text.bmp")->referenceCount, 0);

    // The default texture belongs to no entry, so releasing it gives false, and the purge that
    // follows must leave it alive for others.
    EXPECT_FALSE(repo.ReleaseTexture(fallback)); // never counted
    repo.PurgeUnused();
    EXPECT_EQ(g_renderer->DefaultTexture(), fallback);
}

TEST_F(RepositoryTextures, ReleaseHookGivesBackTexturesAndDocuments)
{
    // The engine's own repository reads the program's root; this one is put in its place.
    delete g_resources;
    g_resources = new KCResourceManager(MakePaths(temp));
    Write("data/g/tile.bmp", TinyBmp());
    Write("data/g/a.xml", "<a/>");
    ASSERT_EQ(g_resources->LoadGroup("data/g"), 1);

    KS_TEXTURE* texture = g_resources->GetTextureByName("tile.bmp");
    pugi::xml_document* document = g_resources->GetXmlByName("a.xml");
    // The hook gets a bare number without a type. One hook serves textures and documents alike, so
    // the entry has to be found by the address alone.
    KS_CALLBACK::Invoke(g_hooks.hookReleaseResource, reinterpret_cast<intptr_t>(texture));
    KS_CALLBACK::Invoke(g_hooks.hookReleaseResource, reinterpret_cast<intptr_t>(document));

    EXPECT_EQ(g_resources->Find("tile.bmp")->referenceCount, 0);
    EXPECT_EQ(g_resources->Find("a.xml")->referenceCount, 0);
    // Both entries are purged, which shows that each hook call gave back the one reference taken
    // above.
    EXPECT_EQ(g_resources->PurgeUnused(), 2);
}

} // namespace
} // namespace KAV
