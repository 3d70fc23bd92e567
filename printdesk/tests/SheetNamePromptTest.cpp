// The sheet name prompt driven as a person would: OK only for a name new in
// more than letter case, the name trimmed, refused names said and the
// prompt kept open, Cancel changing nothing.
#include "PrintdeskTestSupport.h"

#include "printdesk/PrintdeskResources.h"
#include "printdesk/publish/InputDrawingNameDlg.h"

#include <printcore/publish/PublishManager.h>

#include <mfc/Dialog.h>
#include <mfc/DialogActions.h>
#include <mfc/DialogScript.h>
#include <mfc/ScriptLines.h>
#include <mfc/WinMessages.h>

#include <functional>

namespace {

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
  void TearDown() override {
    zarnClearModalHandlers();
    zarnClearScriptLines();
    PrintdeskTest::TearDown();
  }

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
    zarnQueueModalHandler([&](CDialog& live) {
      drive(live);
      zarnDriveDialogFromScript(live);
    });
    return prompt->DoModal();
  }

  PublishManager list;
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
    DWORD start = 9, end = 9;
    edit->SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 4u);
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
    zarnClearMessageBoxRecords();
    bool open = false;
    const INT_PTR result = run([&](CDialog& live) {
      act(live, std::wstring(L"type 829 ") + c.typed);
      act(live, L"ok");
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

}  // namespace
