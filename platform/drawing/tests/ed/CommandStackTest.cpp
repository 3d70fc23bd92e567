/*
 * Checks the command stack that odedRegCmds returns: how commands are added, refused, looked up,
 * iterated and removed, and what reactors hear of it. A command has a global and a local name, and
 * much of the code proves that the two kinds are kept apart, compare without regard to case and
 * come free on removal. The fixture adds commands under two group names and removes both groups
 * after each test, since the stack outlives the test. Two reactors change the stack from inside a
 * removal, to show that lookups hold up under nested calls.
 */
#include <drawing/EdCommandStack.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The stack takes a plain function, which has no object to count in, so the count is a global. It
// carries over from test to test: set it to zero before a run that is to be counted.
int g_runs = 0;
void countRun() { ++g_runs; }

// The case tables below spell these names out as literals, and one lookup uses the second in small
// letters, so a change here must be made there too.
const OdString kGroup = L"STACK_TEST_GROUP";
const OdString kOtherGroup = L"STACK_TEST_OTHER";

// The stack is the process's: each test leaves its groups behind it gone.
class CommandStackTest : public ::testing::Test {
 protected:
  // Results are ignored: a group that the test never made, or has removed itself, gives
  // eKeyNotFound. This runs after a failed ASSERT as well, so leftovers do not turn into duplicate
  // names in the next test.
  void TearDown() override {
    stack->removeGroup(kGroup);
    stack->removeGroup(kOtherGroup);
  }

  OdResult add(const OdString& global, const OdString& local, const OdString& group = kGroup, OdInt32 flags = 0) {
    return stack->addCommand(group, global, local, flags, countRun);
  }

  // The group's place among the stack's groups; -1 when it is not there.
  int groupIndex(const OdString& group) {
    OdArray<OdString>::size_type at = 0;
    return stack->groupNames().find(group, at) ? static_cast<int>(at) : -1;
  }

  // Without a group the iterator walks the commands of all groups, those registered by other code
  // in the process included.
  std::vector<std::wstring> globalNames(const OdString& group = OdString()) {
    std::vector<std::wstring> names;
    for (OdEdCommandIteratorPtr it = stack->newIterator(group); !it->done(); it->next())
      names.push_back(it->command()->globalName().c_str());
    return names;
  }

  OdEdCommandStackPtr stack = odedRegCmds();
};

TEST_F(CommandStackTest, OneStackPerProcess) {
  EXPECT_EQ(odedRegCmds().get(), stack.get());
  EXPECT_TRUE(stack->isKindOf(OdEdCommandStack::desc()));
}

TEST_F(CommandStackTest, AddedCommandKeepsWhatItWasGiven) {
  OdEdCommand* out = nullptr;
  HINSTANCE module = reinterpret_cast<HINSTANCE>(0x1234);
  ASSERT_EQ(stack->addCommand(kGroup, L"BOX", L"LOCALBOX", 0x10042, countRun, nullptr, 7, module, &out), eOk);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->groupName(), kGroup);
  EXPECT_EQ(out->globalName(), OdString(L"BOX"));
  EXPECT_EQ(out->localName(), OdString(L"LOCALBOX"));
  // 0x10042 is 65602, more than 16 bits hold: storage cut to 16 bits would give back 0x42.
  EXPECT_EQ(out->flags(), 0x10042);
  EXPECT_EQ(out->functionCode(), 7);
  EXPECT_EQ(out->resourceModule(), module);
  EXPECT_EQ(out->function(), &countRun);

  g_runs = 0;
  out->execute();
  EXPECT_EQ(g_runs, 1);
}

// BOX with local name LOCALBOX is the one command in place; each row clashes with one of its names
// or leaves one string empty. The rows add nothing, so WEDGE can be tried again and again.
TEST_F(CommandStackTest, RefusesDuplicatesAndEmptyNames) {
  ASSERT_EQ(add(L"BOX", L"LOCALBOX"), eOk);
  struct Case {
    const wchar_t* group;
    const wchar_t* global;
    const wchar_t* local;
    OdResult expected;
  } cases[] = {
      {L"STACK_TEST_GROUP", L"BOX", L"OTHER", eDuplicateKey},   // global name again
      {L"STACK_TEST_OTHER", L"box", L"OTHER", eDuplicateKey},   // in another group, any case
      {L"STACK_TEST_OTHER", L"WEDGE", L"localbox", eDuplicateKey},  // local name again
      {L"", L"WEDGE", L"WEDGE", eInvalidInput},
      {L"STACK_TEST_GROUP", L"", L"WEDGE", eInvalidInput},
      {L"STACK_TEST_GROUP", L"WEDGE", L"", eInvalidInput},
  };
  for (const Case& c : cases) {
    // Starts as a pointer that is not null, so the check after the call proves that a refused
    // addCommand writes null to it instead of leaving it alone.
    OdEdCommand* out = reinterpret_cast<OdEdCommand*>(1);
    EXPECT_EQ(stack->addCommand(c.group, c.global, c.local, 0, countRun, nullptr, 0, nullptr, &out), c.expected)
        << c.group << " " << c.global << " " << c.local;
    EXPECT_EQ(out, nullptr);
  }
  EXPECT_EQ(stack->addCommand(kGroup, L"WEDGE", L"WEDGE", 0, nullptr), eInvalidInput) << "no function";
  // Lists the whole stack, not just the test's group, so it needs a process in which nothing else
  // has registered a command. A refused add must not leave a trace, even in the other group.
  EXPECT_EQ(globalNames(), std::vector<std::wstring>{L"BOX"});
}

TEST_F(CommandStackTest, LooksUpByGlobalOrLocalNameIgnoringCase) {
  ASSERT_EQ(add(L"Cone", L"ZHUI"), eOk);
  ASSERT_EQ(add(L"3DSCALE", L"3DSCALE", kOtherGroup), eOk);

  EXPECT_EQ(stack->lookupGlobalCmd(L"CONE")->localName(), OdString(L"ZHUI"));
  EXPECT_TRUE(stack->lookupGlobalCmd(L"ZHUI").isNull());
  EXPECT_EQ(stack->lookupLocalCmd(L"zhui")->globalName(), OdString(L"Cone"));
  EXPECT_TRUE(stack->lookupLocalCmd(L"Cone").isNull());
  EXPECT_EQ(stack->lookupCmd(L"cone")->globalName(), OdString(L"Cone"));
  EXPECT_EQ(stack->lookupCmd(L"ZHUI")->globalName(), OdString(L"Cone"));

  EXPECT_FALSE(stack->lookupGlobalCmd(L"3dscale", kOtherGroup).isNull());
  EXPECT_TRUE(stack->lookupGlobalCmd(L"3dscale", kGroup).isNull()) << "only in the group asked";
  EXPECT_TRUE(stack->lookupCmd(L"NOSUCH").isNull());
}

TEST_F(CommandStackTest, FindsEveryNameAsItComparesAfterAddsAndRemoves) {
  // Names in other scripts fold as they compare; a name given up by one
  // command is found for the next that takes it, the other kind of name
  // never.
  ASSERT_EQ(add(L"\u03A9MEGA", L"\u0416ELEZO"), eOk);
  ASSERT_EQ(add(L"LINEAR", L"\u7EBF"), eOk);
  // Names must be unique within their kind, not across kinds: LINEAR is now the global name of one
  // command and the local name of AREA.
  ASSERT_EQ(add(L"AREA", L"LINEAR", kOtherGroup), eOk) << "a local name may be another's global name";
  struct Case {
    const wchar_t* name;
    const wchar_t* global;  // of the command found, or null
    // Also a global name, that of the command which the local lookup finds. For linear the two
    // differ: the global lookup gives LINEAR, the local one AREA.
    const wchar_t* local;
  } cases[] = {
      {L"\u03C9mega", L"\u03A9MEGA", nullptr},
      {L"\u0436elezo", nullptr, L"\u03A9MEGA"},
      {L"\u7EBF", nullptr, L"LINEAR"},
      {L"linear", L"LINEAR", L"AREA"},
      {L"LINEA", nullptr, nullptr},
      {L"LINEARS", nullptr, nullptr},
  };
  // A lookup that finds nothing and a null in the table both become an empty string, so they
  // compare equal. LINEA and LINEARS differ from a stored name by one letter at the end and must
  // not match it.
  for (const Case& c : cases) {
    const OdEdCommandPtr global = stack->lookupGlobalCmd(c.name);
    const OdEdCommandPtr local = stack->lookupLocalCmd(c.name);
    EXPECT_EQ(global.isNull() ? std::wstring() : std::wstring(global->globalName().c_str()),
              c.global ? c.global : L"")
        << c.name;
    EXPECT_EQ(local.isNull() ? std::wstring() : std::wstring(local->globalName().c_str()), c.local ? c.local : L"")
        << c.name;
  }
  EXPECT_EQ(stack->lookupCmd(L"LINEAR")->globalName(), OdString(L"AREA")) << "the local name first";

  ASSERT_EQ(stack->removeCmd(kGroup, L"LINEAR"), eOk);
  EXPECT_TRUE(stack->lookupGlobalCmd(L"LINEAR").isNull());
  EXPECT_TRUE(stack->lookupLocalCmd(L"\u7EBF").isNull());
  EXPECT_EQ(stack->lookupLocalCmd(L"linear")->globalName(), OdString(L"AREA"));
  ASSERT_EQ(add(L"\u7EBF", L"LINEAR2", kOtherGroup), eOk) << "a freed local name taken as a global one";
  EXPECT_TRUE(stack->lookupLocalCmd(L"\u7EBF").isNull());
  EXPECT_EQ(stack->lookupGlobalCmd(L"\u7EBF", kOtherGroup)->localName(), OdString(L"LINEAR2"));
  EXPECT_TRUE(stack->lookupGlobalCmd(L"\u7EBF", kGroup).isNull());
}

// Removes the command it is told of again while the stack removes it, and
// puts a new one under the same names.
class ReplacingReactor : public OdStaticRxObject<OdEdCommandStackReactor> {
 public:
  void commandWillBeRemoved(OdEdCommand* c) override {
    if (replaced)
      return;
    // Set before the nested removeCmd, which may announce the same command again; the second call
    // then returns at once instead of going round without end.
    replaced = true;
    // Copied first because both names are needed after the removal, when c may be gone.
    const OdString global = c->globalName(), local = c->localName();
    odedRegCmds()->removeCmd(c->groupName(), global);
    odedRegCmds()->addCommand(kOtherGroup, global, local, 0, countRun);
  }
  bool replaced = false;
};

TEST_F(CommandStackTest, ACommandReplacedWhileItIsRemovedIsTheOneFound) {
  // When the outer removeCmd goes on after the callback, SWAP and TAUSCH already belong to the new
  // command; clearing the lookup entries by name alone would lose it.
  ASSERT_EQ(add(L"SWAP", L"TAUSCH"), eOk);
  ASSERT_EQ(add(L"STAY", L"STAY"), eOk);  // keeps the group
  ReplacingReactor reactor;
  stack->addReactor(&reactor);
  // EXPECT and not ASSERT, since a return here would leave the stack with a pointer to a reactor
  // that is destroyed with the test.
  EXPECT_EQ(stack->removeCmd(kGroup, L"SWAP"), eOk);
  stack->removeReactor(&reactor);
  ASSERT_TRUE(reactor.replaced);
  const OdEdCommandPtr global = stack->lookupGlobalCmd(L"swap");
  const OdEdCommandPtr local = stack->lookupLocalCmd(L"tausch");
  ASSERT_FALSE(global.isNull());
  EXPECT_EQ(global.get(), local.get());
  EXPECT_EQ(global->groupName(), kOtherGroup);
  EXPECT_EQ(globalNames(kOtherGroup), std::vector<std::wstring>{L"SWAP"});
}

TEST_F(CommandStackTest, IteratesGroupsAndCommandsInTheOrderMade) {
  ASSERT_EQ(add(L"B", L"B"), eOk);
  // X goes in between B and A, so the order of adding (B, X, A) differs from the order expected of
  // the full walk: group by group, B, A, then X.
  ASSERT_EQ(add(L"X", L"X", kOtherGroup), eOk);
  ASSERT_EQ(add(L"A", L"A"), eOk);

  const std::vector<std::wstring> mine = globalNames(kGroup);
  EXPECT_EQ(mine, (std::vector<std::wstring>{L"B", L"A"}));
  std::vector<std::wstring> all = globalNames();
  const auto b = std::find(all.begin(), all.end(), L"B");
  ASSERT_NE(b, all.end());
  EXPECT_EQ(std::vector<std::wstring>(b, b + 3), (std::vector<std::wstring>{L"B", L"A", L"X"}));

  EXPECT_GE(groupIndex(kGroup), 0);
  EXPECT_LT(groupIndex(kGroup), groupIndex(kOtherGroup));

  // An iterator walks what was there when it was made.
  OdEdCommandIteratorPtr it = stack->newIterator(kGroup);
  stack->removeGroup(kGroup);
  int walked = 0;
  for (; !it->done(); it->next())
    ++walked;
  EXPECT_EQ(walked, 2);
}

TEST_F(CommandStackTest, RemovesCommandsAndGroups) {
  ASSERT_EQ(add(L"ONE", L"ONE"), eOk);
  ASSERT_EQ(add(L"TWO", L"TWO"), eOk);

  EXPECT_EQ(stack->removeCmd(kGroup, L"one"), eOk);
  EXPECT_TRUE(stack->lookupCmd(L"ONE").isNull());
  EXPECT_EQ(stack->removeCmd(kGroup, L"ONE"), eKeyNotFound);
  EXPECT_EQ(stack->removeCmd(kOtherGroup, L"TWO"), eKeyNotFound) << "the wrong group";
  EXPECT_EQ(add(L"ONE", L"ONE"), eOk) << "a removed name is free again";

  EXPECT_EQ(stack->removeGroup(kGroup), eOk);
  EXPECT_TRUE(globalNames(kGroup).empty());
  EXPECT_EQ(groupIndex(kGroup), -1);
  EXPECT_EQ(stack->removeGroup(kGroup), eKeyNotFound);

  // The last command of a group takes the group with it.
  ASSERT_EQ(add(L"THREE", L"THREE"), eOk);
  EXPECT_EQ(stack->removeCmd(kGroup, L"THREE"), eOk);
  EXPECT_EQ(groupIndex(kGroup), -1);
}

TEST_F(CommandStackTest, ACommandHeldElsewhereOutlivesItsRemoval) {
  ASSERT_EQ(add(L"HELD", L"HELD"), eOk);
  // The smart pointer holds a reference of its own, so the command lives on when removeGroup drops
  // the stack's.
  OdEdCommandPtr held = stack->lookupCmd(L"HELD");
  ASSERT_EQ(stack->removeGroup(kGroup), eOk);
  g_runs = 0;
  held->execute();
  EXPECT_EQ(g_runs, 1);
}

// Writes down one line per callback in the order of arrival, so a single vector comparison checks
// kind, order and number of calls.
class RecordingReactor : public OdStaticRxObject<OdEdCommandStackReactor> {
 public:
  void commandAdded(OdEdCommand* c) override { events.push_back(L"added " + name(c)); }
  void commandWillBeRemoved(OdEdCommand* c) override { events.push_back(L"removed " + name(c)); }
  void commandWillStart(OdEdCommand* c) override { events.push_back(L"start " + name(c)); }
  void commandEnded(OdEdCommand* c) override { events.push_back(L"ended " + name(c)); }
  void commandCancelled(OdEdCommand* c) override { events.push_back(L"cancelled " + name(c)); }
  void commandFailed(OdEdCommand* c) override { events.push_back(L"failed " + name(c)); }

  std::vector<std::wstring> events;

 private:
  static std::wstring name(OdEdCommand* c) { return c->globalName().c_str(); }
};

TEST_F(CommandStackTest, ReactorsHearCommandsComeGoAndRun) {
  RecordingReactor reactor;
  stack->addReactor(&reactor);
  stack->addReactor(&reactor);  // held once
  ASSERT_EQ(add(L"R", L"R"), eOk);
  OdEdCommandPtr command = stack->lookupCmd(L"R");
  // The four notices are fired by hand and the command is not executed.
  stack->fire_commandWillStart(command);
  stack->fire_commandEnded(command);
  stack->fire_commandCancelled(command);
  stack->fire_commandFailed(command);
  stack->removeGroup(kGroup);
  stack->removeReactor(&reactor);
  ASSERT_EQ(add(L"AFTER", L"AFTER"), eOk);

  EXPECT_EQ(reactor.events, (std::vector<std::wstring>{L"added R", L"start R", L"ended R", L"cancelled R",
                                                       L"failed R", L"removed R"}));
}

// Lookups stay right through every way a command comes and goes: letters
// beyond ASCII fold alike, a local name may be another command's global
// name, and a command that a reactor removes while another goes is gone
// from the lookups too, its names free again.
TEST_F(CommandStackTest, LookupsFollowEveryAddAndRemove) {
  ASSERT_EQ(add(L"\u00C9CHELLE", L"\u039A\u03A5\u039A\u039B\u039F\u03A3"), eOk);
  // BETA is the local name of ALPHA here and the global name of the next command, which gives the
  // table a name that leads to two commands.
  ASSERT_EQ(add(L"ALPHA", L"BETA"), eOk);
  ASSERT_EQ(add(L"BETA", L"GAMMA", kOtherGroup), eOk);
  EXPECT_EQ(add(L"\u00E9chelle", L"OTHER"), eDuplicateKey);

  // All three columns name the command found by its global name. For beta the global lookup gives
  // BETA, the local one ALPHA, and lookupCmd ALPHA, because it prefers the local name.
  const struct {
    const wchar_t* name;
    const wchar_t* global;  // what lookupGlobalCmd, lookupLocalCmd and lookupCmd find; null: none
    const wchar_t* local;
    const wchar_t* either;
  } kCases[] = {
      {L"\u00E9chelle", L"\u00C9CHELLE", nullptr, L"\u00C9CHELLE"},
      {L"\u03BA\u03C5\u03BA\u03BB\u03BF\u03C3", nullptr, L"\u00C9CHELLE", L"\u00C9CHELLE"},
      {L"beta", L"BETA", L"ALPHA", L"ALPHA"},
      {L"Gamma", nullptr, L"BETA", L"BETA"},
      {L"alpha", L"ALPHA", nullptr, L"ALPHA"},
  };
  const auto globalOf = [](const OdEdCommandPtr& command) {
    return command.isNull() ? std::wstring(L"none") : std::wstring(command->globalName().c_str());
  };
  const auto expected = [](const wchar_t* name) { return std::wstring(name ? name : L"none"); };
  for (const auto& c : kCases) {
    EXPECT_EQ(globalOf(stack->lookupGlobalCmd(c.name)), expected(c.global)) << std::wstring(c.name).size();
    EXPECT_EQ(globalOf(stack->lookupLocalCmd(c.name)), expected(c.local)) << std::wstring(c.name).size();
    EXPECT_EQ(globalOf(stack->lookupCmd(c.name)), expected(c.either)) << std::wstring(c.name).size();
  }
  EXPECT_TRUE(stack->lookupLocalCmd(L"gamma", kGroup).isNull()) << "only in the group asked";
  EXPECT_EQ(globalOf(stack->lookupLocalCmd(L"gamma", L"stack_test_other")), L"BETA") << "groups ignoring case";

  // Removing ALPHA makes a reactor remove BETA of the other group as well.
  class RemovesAnother : public OdStaticRxObject<OdEdCommandStackReactor> {
   public:
    void commandWillBeRemoved(OdEdCommand* command) override {
      // Matches the name as it was added, though the removal asks for alpha. The nested removal of
      // BETA does not match and so goes no deeper.
      if (command->globalName() == L"ALPHA")
        odedRegCmds()->removeCmd(kOtherGroup, L"BETA");
    }
  } reactor;
  stack->addReactor(&reactor);
  EXPECT_EQ(stack->removeCmd(kGroup, L"alpha"), eOk);
  stack->removeReactor(&reactor);
  for (const wchar_t* gone : {L"ALPHA", L"BETA", L"GAMMA"})
    EXPECT_TRUE(stack->lookupCmd(gone).isNull()) << std::wstring(gone).size();
  // GAMMA was a local name and ALPHA a global one; each now returns as the other kind.
  ASSERT_EQ(add(L"GAMMA", L"ALPHA"), eOk) << "the names are free again";
  EXPECT_EQ(globalOf(stack->lookupCmd(L"alpha")), L"GAMMA");
  EXPECT_EQ(globalOf(stack->lookupCmd(L"\u03BA\u03C5\u03BA\u03BB\u03BF\u03C3")), L"\u00C9CHELLE");
}

}  // namespace
