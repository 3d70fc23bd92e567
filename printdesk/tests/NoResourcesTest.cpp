// printdesk's code without printdeskres: a program in a folder of its own,
// where the library is neither beside printdesk nor on the search path.
#include "printdesk/PrintdeskCommands.h"
#include "printdesk/PrintdeskResources.h"

#include <host/Host.h>
#include <host/Zarn.h>
#include <moduleframe/ResText.h>
#include <drawing/EdCommandStack.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Counts the load failure lines on the command line, which show how often a text was looked for
// without the resource library. The test goes in order: the labels are loaded and fall back to
// their built-in texts, one more text does the same, and then the commands are registered, looked
// up, counted and removed.
int errorLines() {
  const std::wstring text = zarnCommandLine().text();
  const std::wstring line = L"Error: Cannot load printdeskres.dll!\n";
  int count = 0;
  for (size_t at = text.find(line); at != std::wstring::npos; at = text.find(line, at + 1)) ++count;
  return count;
}

TEST(PrintdeskWithoutResources, EachLabelSaysSoAndTheCommandsStillCome) {
  ZarnSession session;
  // Starts the count from an empty transcript; the later figures are running totals, 7 for the
  // labels and then 8.
  zarnCommandLine().clear();
  loadPublishLabels();
  EXPECT_EQ(errorLines(), 7) << "one line per label at load";
  EXPECT_EQ(publishLabel(0), L"源图形");
  EXPECT_EQ(publishLabel(6), L"页面设置详细信息");
  ResText later(20125, L"default");
  EXPECT_EQ(std::wstring(later.load()), L"default");
  EXPECT_EQ(errorLines(), 8) << "every later text tries again";

  registerPrintdeskCommands();
  int commands = 0;
  for (const wchar_t* name :
       {L"preview", L"AddPlWizGuide", L"PlotterManager", L"pagesetup", L"psetup", L"plot", L"plotstamp", L"psetupin",
        L"plotstyle", L"+publish", L"addplwiz", L"publish", L"-publish", L"StylesManager", L"-plot", L"-psetupin",
        L"convertPstyles", L"-plotstamp", L"-plotstyle", L"autopublish", L"zarnxout"}) {
    OdEdCommandPtr command = odedRegCmds()->lookupGlobalCmd(name, kPrintdeskCommandGroup);
    ASSERT_FALSE(command.isNull()) << OdString(name).c_str();
    EXPECT_EQ(command->localName(), OdString(name)) << "without the keyword library, the global name";
    ++commands;
  }
  // The lookups prove only that the listed names exist. Comparing with the constant makes a change
  // to it fail here until the list is brought into line.
  EXPECT_EQ(commands, kPrintdeskCommandCount);
  removePrintdeskCommands();
  EXPECT_TRUE(odedRegCmds()->lookupGlobalCmd(L"plot").isNull());
  printdesk::freePrintdeskres();
}

}  // namespace
