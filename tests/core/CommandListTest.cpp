/*
 * Checks the command list by what it does to fake commands, which log their runs, undos and
 * destruction in a journal. Pushing hands a command to the list and runs it at once; undoing looks
 * for the newest complete one, reverts it and destroys it. The journal is declared before the list
 * in each test, because commands still write to it while the list is being destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/KCCommandList.h"

using namespace KAV;

namespace {

using Journal = std::vector<std::string>;

// Writes what happens to it ("run x", "undo x", "gone x") into a journal the test reads.
class FakeCommand : public KICommandBase {
public:
    // By default the command is complete and reports that it did something; the two flags let a
    // test create one that is still working or one that is refused.
    FakeCommand(std::string name, Journal& journal, bool complete = true, bool executes = true)
        : KICommandBase(std::move(name)), complete(complete), m_journal(journal),
          m_executes(executes)
    {}
    ~FakeCommand() override { m_journal.push_back("gone " + GetName()); }

    bool Execute() override
    {
        m_journal.push_back("run " + GetName());
        return m_executes;
    }
    void Undo() override { m_journal.push_back("undo " + GetName()); }
    bool IsComplete() override { return complete; }

    bool complete; // the test finishes a working command by setting it

private:
    Journal& m_journal;
    bool m_executes;
};

std::vector<std::string> Names(const KCCommandList& list)
{
    std::vector<std::string> names;
    for (const auto& command : list.GetCommands())
        names.push_back(command->GetName());
    return names;
}

TEST(CommandListTest, PushExecutesAndKeepsOnlyCommandsThatDidSomething)
{
    Journal journal;
    KCCommandList list;
    EXPECT_FALSE(list.Push(nullptr));
    EXPECT_TRUE(list.Push(std::make_unique<FakeCommand>("a", journal)));
    // A command whose Execute returns false is destroyed within Push, so its "gone" entry follows
    // its "run" entry directly.
    EXPECT_FALSE(list.Push(std::make_unique<FakeCommand>("refused", journal, true, false)));

    EXPECT_EQ(journal, (Journal{"run a", "run refused", "gone refused"}));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a"}));
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST(CommandListTest, UndoTakesBackTheNewestCompleteCommandsNewestFirst)
{
    Journal journal;
    KCCommandList list;
    EXPECT_FALSE(list.Undo()); // empty

    ASSERT_TRUE(list.Push(std::make_unique<FakeCommand>("a", journal)));
    ASSERT_TRUE(list.Push(std::make_unique<FakeCommand>("b", journal)));
    ASSERT_TRUE(list.Push(std::make_unique<FakeCommand>("working", journal, false)));
    // Drops the three "run" entries, so the comparison below sees the undos alone.
    journal.clear();

    EXPECT_TRUE(list.Undo());
    EXPECT_TRUE(list.Undo());

    // The working command is passed over and stays the newest.
    EXPECT_EQ(journal, (Journal{"undo b", "gone b", "undo a", "gone a"}));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"working"}));
    EXPECT_EQ(list.GetCount(), 1u);

    journal.clear();
    EXPECT_FALSE(list.Undo()); // nothing complete: nothing changes
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST(CommandListTest, ACommandThatFinishesLaterCanBeUndone)
{
    Journal journal;
    KCCommandList list;
    auto owned = std::make_unique<FakeCommand>("slow", journal, false);
    // The list takes over ownership but the object stays where it is, so this pointer is good
    // until the command is undone.
    FakeCommand* slow = owned.get();
    ASSERT_TRUE(list.Push(std::move(owned)));
    EXPECT_FALSE(list.Undo());

    slow->complete = true;
    EXPECT_TRUE(list.Undo());
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(CommandListTest, ClearAndDestructionDestroyEveryCommand)
{
    Journal journal;
    {
        KCCommandList list;
        ASSERT_TRUE(list.Push(std::make_unique<FakeCommand>("a", journal)));
        list.Clear();
        EXPECT_EQ(list.GetCount(), 0u);
        EXPECT_EQ(journal.back(), "gone a");
        // This command is still working when the list goes out of scope. Being incomplete protects
        // it from Undo, not from destruction.
        ASSERT_TRUE(list.Push(std::make_unique<FakeCommand>("b", journal, false)));
    }
    EXPECT_EQ(journal.back(), "gone b");
}

} // namespace
