// The wizard sheet driven by script lines as a person drives it: pages made
// when first shown, the buttons each page offers, pages refusing to move,
// a choice skipping a page both ways, Finish and Cancel.
#include "WndTestSupport.h"

#include <mfc/PropertySheet.h>
#include <mfc/ScriptLines.h>
#include <testing/TestLanguage.h>
#include <win32/Module.h>

namespace {

std::vector<std::string>* g_wizardLog = nullptr;

void noteWizard(const std::string& what) {
  if (g_wizardLog) g_wizardLog->push_back(what);
}

// Every page names itself in the sheet's caption and offers its buttons.
class LoggedPage : public CPropertyPage {
 public:
  LoggedPage(UINT id, const char* name, DWORD buttons) : CPropertyPage(id), m_name(name), m_buttons(buttons) {}

  BOOL OnInitDialog() override {
    noteWizard(m_name + ":init");
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnSetActive() override {
    noteWizard(m_name + ":set");
    CString title;
    GetWindowText(title);
    GetSheet()->SetWindowText(CString(L"Wizard - ") + title);
    GetSheet()->SetWizardButtons(buttons());
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    noteWizard(m_name + ":kill");
    return CPropertyPage::OnKillActive();
  }
  void OnReset() override { noteWizard(m_name + ":reset"); }
  virtual DWORD buttons() { return m_buttons; }

 protected:
  std::string m_name;
  DWORD m_buttons;
};

class ChoicePage : public LoggedPage {
 public:
  ChoicePage() : LoggedPage(510, "choice", PSWIZB_NEXT) {}
  int choice = 1;  // 0 empty: the name page is skipped
  void DoDataExchange(CDataExchange* pDX) override { DDX_Radio(pDX, 2101, choice); }
  LRESULT OnWizardNext() override { return choice == 0 ? 512 : 0; }
};

class NamePage : public LoggedPage {
 public:
  NamePage() : LoggedPage(511, "name", 0) {}
  CString name;
  void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 2111, name); }
  // Next only with a name; a semicolon keeps the page.
  DWORD buttons() override {
    CString text;
    GetDlgItemText(2111, text);
    return PSWIZB_BACK | (text.IsEmpty() ? 0 : PSWIZB_NEXT);
  }
  LRESULT OnWizardNext() override {
    CString text;
    GetDlgItemText(2111, text);
    return text.Find(L';') >= 0 ? -1 : 0;
  }
  void onNameChange() { GetSheet()->SetWizardButtons(buttons()); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(NamePage, LoggedPage)
  ON_EN_CHANGE(2111, &NamePage::onNameChange)
END_MESSAGE_MAP()

class EndPage : public LoggedPage {
 public:
  explicit EndPage(const ChoicePage& choicePage) : LoggedPage(512, "end", PSWIZB_BACK | PSWIZB_FINISH), m_choice(choicePage) {}
  CString note;
  int open = 0;
  int refusals = 0;  // Finish attempts to refuse
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, 2111, note);
    DDX_Check(pDX, 2121, open);
  }
  LRESULT OnWizardBack() override { return m_choice.choice == 0 ? 510 : 0; }
  BOOL OnWizardFinish() override {
    noteWizard("end:finish");
    if (refusals == 0) return TRUE;
    --refusals;
    return FALSE;
  }

 private:
  const ChoicePage& m_choice;
};

class PropertySheetTest : public WindowTest {
 protected:
  static void SetUpTestSuite() { resources = ::LoadLibraryW(L"mfcwndtestres.dll"); }
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_NE(resources, nullptr);
    previous = AfxGetResourceHandle();
    AfxSetResourceHandle(resources);
    zarnClearScriptLines();
    g_wizardLog = &log;
    sheet.SetWizardMode();
    sheet.AddPage(&choice);
    sheet.AddPage(&name);
    sheet.AddPage(&end);
  }
  void TearDown() override {
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    g_wizardLog = nullptr;
    AfxSetResourceHandle(previous);
    WindowTest::TearDown();
  }

  INT_PTR run(const wchar_t* lines) {
    zarnQueueScriptLines(lines);
    return sheet.DoModal();
  }

  static HMODULE resources;
  HINSTANCE previous = nullptr;
  std::vector<std::string> log;
  ChoicePage choice;
  NamePage name;
  EndPage end{choice};
  CPropertySheet sheet{L"Wizard"};
};

HMODULE PropertySheetTest::resources = nullptr;

TEST_F(PropertySheetTest, ScriptWalksEveryPageAndFinishes) {
  EXPECT_EQ(run(L"click 12325\n"       // Finish is not offered on the first page
                L"click 12324\n"       // the choice stays "copied": the name page
                L"click 12324\n"       // no name yet: Next is disabled
                L"type 2111 part\n"    // a name offers Next
                L"click 12324\n"
                L"type 2111 a note\n"  // the end page's edit, not the hidden one of the same id
                L"check 2121 1\n"
                L"click 12325\n"),
            ID_WIZFINISH);
  EXPECT_EQ(zarnScriptLineReports().size(), 2u);
  EXPECT_EQ(name.name, L"part");
  EXPECT_EQ(end.note, L"a note");
  EXPECT_EQ(end.open, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"choice:init", "choice:set", "choice:kill", "name:init", "name:set",
                                           "name:kill", "end:init", "end:set", "end:kill", "end:finish"}));
  // The caption the last page set, and every page window gone with the sheet.
  ASSERT_FALSE(zarnModalRecords().empty());
  EXPECT_EQ(zarnModalRecords().back().caption, L"Wizard - Start");
  EXPECT_EQ(name.m_hWnd, nullptr);
  EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, ChoiceSkipsThePageBothWaysAndCancelResetsMadePages) {
  EXPECT_EQ(run(L"click 2101\n"    // empty: no name page
                L"click 12324\n"
                L"click 12323\n"   // Back returns to the choice
                L"click 12324\n"
                L"cancel\n"),
            IDCANCEL);
  EXPECT_TRUE(zarnScriptLineReports().empty());
  EXPECT_EQ(log, (std::vector<std::string>{"choice:init", "choice:set", "choice:kill", "end:init", "end:set",
                                           "end:kill", "choice:set", "choice:kill", "end:set", "choice:reset",
                                           "end:reset"}));
}

TEST_F(PropertySheetTest, PagesThatRefuseKeepTheWizardUp) {
  end.refusals = 1;
  EXPECT_EQ(run(L"type 2111 x\n"        // the name page's edit is not made yet
                L"click 12324\n"
                L"type 2111 a;b\n"
                L"click 12324\n"        // refused: still the name page
                L"type 2111 ab\n"
                L"key Enter\n"          // Enter presses Next
                L"click 12325\n"        // refused once
                L"click 12325\n"),
            ID_WIZFINISH);
  EXPECT_EQ(zarnScriptLineReports().size(), 1u);
  EXPECT_EQ(name.name, L"ab");
  EXPECT_EQ(std::count(log.begin(), log.end(), "end:finish"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "name:set"), 1);
}

TEST_F(PropertySheetTest, LinesRunningOutCancelEvenWhenThePageRefusesCancel) {
  class Stubborn : public LoggedPage {
   public:
    Stubborn() : LoggedPage(510, "stubborn", PSWIZB_NEXT) {}
    BOOL OnQueryCancel() override { return FALSE; }
  } stubborn;
  CPropertySheet own(L"Own");
  own.SetWizardMode();
  own.AddPage(&stubborn);
  zarnQueueScriptLines(L"cancel\n");
  EXPECT_EQ(own.DoModal(), IDCANCEL);
  EXPECT_EQ(stubborn.m_hWnd, nullptr);
}

TEST_F(PropertySheetTest, SheetsItCannotShowAnswerMinusOne) {
  CPropertySheet plain(L"Plain");
  plain.AddPage(&choice);
  EXPECT_EQ(plain.DoModal(), -1);  // not a wizard
  CPropertySheet empty(L"Empty");
  empty.SetWizardMode();
  EXPECT_EQ(empty.DoModal(), -1);
  class Missing : public CPropertyPage {
   public:
    Missing() : CPropertyPage(599) {}
  } missing;
  CPropertySheet broken(L"Broken");
  broken.SetWizardMode();
  broken.AddPage(&missing);
  EXPECT_EQ(broken.DoModal(), -1);
}

// A page taken out while the sheet runs loses its window; added again, it
// is made afresh (its OnInitDialog runs once more) and the path follows
// the new order. The shown page stays.
TEST_F(PropertySheetTest, PagesRemovedAndAddedAgainAreMadeAfresh) {
  bool shownKept = false;
  zarnQueueModalHandler([&](CDialog& live) {
    zarnQueueScriptLines(L"click 12324\ntype 2111 part\nclick 12324\nclick 12323\nclick 12323\n");
    zarnDriveDialogFromScript(live);
    sheet.RemovePage(0);  // shown: stays
    shownKept = sheet.GetPageCount() == 3;
    sheet.RemovePage(&name);
    sheet.RemovePage(&end);
    sheet.AddPage(&end);
    sheet.AddPage(&name);
    zarnQueueScriptLines(L"click 12324\nclick 12325\n");
    zarnDriveDialogFromScript(live);
  });
  EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
  EXPECT_TRUE(shownKept);
  EXPECT_EQ(std::count(log.begin(), log.end(), "name:init"), 1) << "the name page was not shown again";
  EXPECT_EQ(std::count(log.begin(), log.end(), "end:init"), 2) << "made afresh";
  EXPECT_EQ(name.m_hWnd, nullptr);
  EXPECT_EQ(sheet.GetPageIndex(&name), 2);
}

TEST(PropertyPageStructure, KeepsTheSizeItWasBuiltWith) {
  class Sized : public CPropertyPage {
   public:
    explicit Sized(DWORD size) : CPropertyPage(510, 0, size) {}
  };
  EXPECT_EQ(Sized(52).m_psp.dwSize, 52u);
  EXPECT_EQ(CPropertyPage(510).m_psp.dwSize, sizeof(PROPSHEETPAGEW)) << "the current size by default";
}

// The sheet's own buttons speak the user's language.
TEST_F(PropertySheetTest, TheButtonsSpeakTheUsersLanguage) {
  struct Case {
    const char* language;
    std::vector<std::wstring> texts;  // Back, Next, Finish, Cancel
  };
  const Case cases[] = {{"en", {L"< &Back", L"&Next >", L"Finish", L"Cancel"}},
                        {"zh-CN", {L"< 上一步(&B)", L"下一步(&N) >", L"完成", L"取消"}}};
  for (const Case& c : cases) {
    ScopedLanguage language(c.language);
    std::vector<std::wstring> shown;
    zarnQueueModalHandler([&](CDialog& dialog) {
      for (int id : {ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH, IDCANCEL}) {
        CString text;
        if (CWnd* button = dialog.GetDlgItem(id)) button->GetWindowText(text);
        shown.push_back(text.GetString());
      }
      dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, c.texts) << c.language;
  }
}

}  // namespace
