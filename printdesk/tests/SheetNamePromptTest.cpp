// The sheet name prompt driven as a person would: OK only for a name new in
// more than letter case, the name trimmed, refused names said and the
// prompt kept open, Cancel changing nothing; asked by the publish dialog's
// list for a taken name. The publish dialog opened through the host's hook
// and the plot service.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/publish/InputDrawingNameDlg.h"
#include "printdesk/publish/PublishDialogHook.h"
#include "printdesk/publish/PublishDlg.h"

#include <printcore/publish/PublishManager.h>

#include <host/PlotService.h>
#include <mfc/Dialog.h>
#include <mfc/DialogActions.h>
#include <mfc/DialogScript.h>
#include <mfc/ScriptLines.h>
#include <mfc/WinMessages.h>

#include <functional>

namespace {

// Each test starts with a list that already holds "Taken" and opens a real modal prompt on it
// through run(). Modal handlers, script lines and dialog records are shared beyond the fixture
// object, so SetUp clears records and lines, and TearDown clears handlers and lines.
class SheetNamePrompt : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearModalRecords();
    zarnClearScriptLines();
    // A list that holds the sheet "Taken".
    auto* drawing = new PublishDrawing;
    drawing->manager = &list;
    list.drawings().append(drawing);
    auto* sheet = new PublishLayoutRecord;
    sheet->drawing = drawing;
    sheet->sheetName = L"Taken";
    drawing->sheets().append(sheet);
  }
  // A handler or line left queued by a test that stopped early would otherwise drive the first
  // dialog of the next test.
  void TearDown() override {
    zarnClearModalHandlers();
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }

  // Parses one script line and performs it at once on the given dialog, without going through the
  // queue of script lines. ASSERT_TRUE returns from act() only: a line that does not parse fails
  // the test, but the calling handler goes on with its next step.
  static void act(CDialog& dialog, const std::wstring& line) {
    ZarnDialogAction action;
    ASSERT_TRUE(zarnParseDialogAction(line, action)) << line;
    zarnPerformDialogAction(dialog.m_hWnd, action);
  }
  static bool okEnabled(CDialog& dialog) { return dialog.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }

  // The prompt on "Plan"; `drive` acts on it while it is up.
  INT_PTR run(const std::function<void(CDialog&)>& drive) {
    printdesk::ResourceHandleGuard resources;
    prompt = std::make_unique<CKvInputDrawingNameDlg>(nullptr, printdesk::getPrintdeskresHandle(), &list, L"Plan");
    // Queued before DoModal, which does not return until the dialog has ended. For the same reason
    // the handler may hold `drive` by reference.
    zarnQueueModalHandler([&](CDialog& live) {
      drive(live);
      zarnDriveDialogFromScript(live);
    });
    return prompt->DoModal();
  }

  // Declared before `prompt`, so it is destroyed after it: the dialog was given this list's
  // address.
  PublishManager list;
  // A member, not a local of run(), so that tests can read sheetName after the dialog has closed.
  // Each run() replaces it.
  std::unique_ptr<CKvInputDrawingNameDlg> prompt;
};

TEST_F(SheetNamePrompt, ConfirmsOnlyANewNameAndKeepsItTrimmed) {
  const INT_PTR result = run([&](CDialog& live) {
    CString shown;
    live.GetDlgItemText(CKvInputDrawingNameDlg::kNameId, shown);
    EXPECT_EQ(shown, L"Plan");
    EXPECT_FALSE(okEnabled(live));
    // Shown with the name focused and selected whole, ready to be typed over.
    CWnd* edit = live.GetDlgItem(CKvInputDrawingNameDlg::kNameId);
    ASSERT_NE(CWnd::GetFocus(), nullptr);
    EXPECT_EQ(CWnd::GetFocus()->m_hWnd, edit->m_hWnd);
    // Preset to 9, a value neither check accepts, so an EM_GETSEL that writes nothing fails. A
    // whole selection of "Plan" is 0 to 4.
    DWORD start = 9, end = 9;
    edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
    // "plan" differs from the current name in case only, "  PLAN " does so once trimmed, and
    // blanks trim to nothing. "Plan 2 " must stay last: the OK below confirms the text this loop
    // leaves in the edit, and its trailing blank shows the trimming.
    for (const auto& [text, enabled] : {std::pair{L"plan", false}, std::pair{L"  PLAN ", false},
                                        std::pair{L"   ", false}, std::pair{L"Plan 2 ", true}}) {
      act(live, std::wstring(L"type 829 ") + text);
      EXPECT_EQ(okEnabled(live), enabled) << text;
    }
    act(live, L"ok");
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(prompt->sheetName, L"Plan 2");
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

TEST_F(SheetNamePrompt, RefusesInvalidAndTakenNamesAndStaysOpen) {
  struct Case {
    const wchar_t* typed;
    const wchar_t* message;
  } cases[] = {{L"A:B", L"图纸名中包含无效字符：A:B。\n图纸名中不能包含下列字符：<>/\\\":?*|"},
               {L"taken ", L"taken\n此图纸名已存在。"}};
  for (const Case& c : cases) {
    // Cleared for each case, so that the count of one box below belongs to this name alone.
    zarnClearMessageBoxRecords();
    bool open = false;
    const INT_PTR result = run([&](CDialog& live) {
      act(live, std::wstring(L"type 829 ") + c.typed);
      act(live, L"ok");
      // Read between OK and Cancel: this is the only moment that shows whether the refusal kept
      // the prompt up.
      open = live.IsWindowVisible() != FALSE;
      act(live, L"cancel");
    });
    EXPECT_TRUE(open) << c.typed;
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(prompt->sheetName, L"Plan") << "Cancel leaves the name";
    const auto boxes = zarnMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u) << c.typed;
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(boxes[0].caption, L"错误");
    EXPECT_EQ(boxes[0].type & MB_ICONERROR, static_cast<UINT>(MB_ICONERROR));
  }
}

// Each test saves the open drawing as plan.dxf in a folder of its own, which is why the sheet
// names expected below begin with "plan-".
class PublishDialogEntries : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearModalRecords();
    zarnClearScriptLines();
    const std::filesystem::path folder = std::filesystem::path(zarnTestTempDir()) / ("entries-" + std::to_string(++number));
    std::filesystem::create_directories(folder);
    plan = windowsPath(folder / "plan.dxf");
    // With FILEDIA 0, SAVEAS takes the path from the command line instead of opening a file
    // dialog.
    setShort(L"FILEDIA", 0);
    typeCommand(L"SAVEAS", {plan});
  }
  void TearDown() override {
    zarnClearModalHandlers();
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }
  static std::vector<std::wstring> sheets(CDialog& live) {
    std::vector<PublishLayoutRecord*> records;
    static_cast<CKvPublishDlg&>(live).sheetList().getPublishRecords(records);
    std::vector<std::wstring> names;
    // Copied into strings of their own, so the names can be compared after the dialog and its
    // records are gone.
    for (const PublishLayoutRecord* record : records) names.push_back(record->sheetName.c_str());
    return names;
  }
  // The publish dialog the call opens: its sheets when it came up, then Cancel.
  static std::vector<std::wstring> openedSheets(const std::function<void()>& call,
                                                const std::function<void(CDialog&)>& inside = nullptr) {
    // Filled by the handler while `call` is blocked in the modal dialog. `inside` runs before the
    // sheets are read, so the result includes what it added.
    std::vector<std::wstring> listed;
    bool opened = false;
    zarnQueueModalHandler([&](CDialog& live) {
      opened = dynamic_cast<CKvPublishDlg*>(&live) != nullptr;
      if (inside) inside(live);
      listed = sheets(live);
      // Lines that `inside` queued and no prompt used would otherwise be taken ahead of the
      // Cancel.
      zarnClearScriptLines();
      zarnQueueScriptLines(L"cancel\n");
      zarnDriveDialogFromScript(live);
    });
    call();
    EXPECT_TRUE(opened);
    return listed;
  }

  std::wstring plan;
  // Static because gtest makes a new fixture object for each test: a plain member would start
  // again at 0 and give each test the folder entries-1.
  static inline int number = 0;
};

TEST_F(PublishDialogEntries, TheHookOpensThePublishDialogOnChosenLayoutsOrAsTheCommand) {
  auto* hook = CJwSystem::instance()->hookRegistry().getHookAs<void(const OdArray<OdString>&)>(kPublishDialogHookKey);
  ASSERT_NE(hook, nullptr) << "installed at start";
  OdArray<OdString> chosen;
  chosen.append(OdString(L"Layout1"));
  EXPECT_EQ(openedSheets([&] { hook(chosen); }), std::vector<std::wstring>{L"plan-Layout1"});
  EXPECT_EQ(openedSheets([&] { hook(OdArray<OdString>()); }),
            (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1"}));
  stopPrintdesk();
  EXPECT_FALSE(CJwSystem::instance()->hookRegistry().hasHook(kPublishDialogHookKey)) << "removed at unload";
  // Started again so that TearDown and later tests find the module loaded, as SetUp left it.
  startPrintdesk();
}

TEST_F(PublishDialogEntries, ATakenSheetNameIsAskedForOrTheLayoutLeftOut) {
  // The drawing added again: each of its sheet names is taken. The first
  // gets a new name, the second prompt is cancelled.
  const std::vector<std::wstring> listed = openedSheets([] { publishDialogService(OdArray<OdString>()); },
                                                        [&](CDialog& live) {
                                                          // Queued before the call, since both prompts open
                                                          // and close inside addPublishDrawing: "Second" and
                                                          // OK answer the first, Cancel the second. Two sheets
                                                          // listed at first plus one renamed make the three
                                                          // expected.
                                                          zarnQueueScriptLines(L"type 829 Second\nok\ncancel\n");
                                                          static_cast<CKvPublishDlg&>(live).sheetList().addPublishDrawing(
                                                              plan.c_str(), 1);
                                                        });
  EXPECT_EQ(listed, (std::vector<std::wstring>{L"plan-模型", L"plan-Layout1", L"Second"}));
  const auto records = zarnModalRecords();
  ASSERT_EQ(records.size(), 3u) << "the publish dialog and two prompts";
  EXPECT_EQ(records[1].caption, L"图纸名");
}

TEST_F(PublishDialogEntries, ThePlotServiceListsTheHostsSheetsAndSaysWhenLabelsRepeat) {
  PlotSvrSheetRequest request;
  request.sheetSetName = L"Tower";
  // The first two entries both form the label "A-01 Plan", so the second must be renamed. The
  // third repeats the layout but not the label, and its empty prefix gives plain "Cover".
  request.sheets.append(PlotSvrSheetEntry{plan.c_str(), L"Model", L"Plan", L"A-01"});
  request.sheets.append(PlotSvrSheetEntry{plan.c_str(), L"Layout1", L"Plan", L"A-01"});
  request.sheets.append(PlotSvrSheetEntry{plan.c_str(), L"Layout1", L"Cover", L""});
  zarnClearMessageBoxRecords();
  int status = 0;
  const std::vector<std::wstring> listed = openedSheets([&] { status = kvPlotService()->publishDialog(request); });
  EXPECT_EQ(status, RTNORM);
  ASSERT_EQ(listed.size(), 3u);
  EXPECT_EQ(listed[0], L"A-01 Plan");
  EXPECT_NE(listed[1], listed[0]) << "renamed by the list";
  EXPECT_EQ(listed[2], L"Cover") << "no blank without a prefix";
  const auto boxes = zarnMessageBoxRecords();
  ASSERT_EQ(boxes.size(), 1u) << "said once";
  EXPECT_EQ(boxes[0].caption, L"发现重复的图纸标签");
  EXPECT_EQ(boxes[0].text, L"重复的图纸标签已自动重命名。");
  EXPECT_EQ(boxes[0].type, 0x30u);
}

}  // namespace
