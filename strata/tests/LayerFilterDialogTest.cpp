// The layer filter dialog as a person uses it: the preview following the
// definition, the token list OK gives, the names it refuses with their
// messages, the property buttons of the grid; and the manager's new and
// edited property filters reaching the drawing, read back by ezdxf.
#include "CStringPrinting.h"
#include "LayerManagerSupport.h"

#include <strata/dialogs/LayerFilterDialog.h>
#include <strata/frame/StrataResources.h>
#include <strata/layers/FilterExpression.h>
#include <win32/Utf16.h>

#include <host/HelpCalls.h>
#include <mfc/DialogDriver.h>
#include <mfc/Keyboard.h>
#include <testing/TestSupport.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// The window that opens the dialog, answering its two questions.
class FilterOwnerWindow : public CWnd, public LayerFilterDialogOwner {
 public:
  std::vector<CString> filters;
  int usage = 1;
  bool filterNameExists(const wchar_t* name) const override {
    for (const CString& each : filters)
      if (each.CompareNoCase(name) == 0) return true;
    return false;
  }
  int isUsageKnown() const override { return usage; }
};

class LayerFilterDialogTest : public LayerManagerTest {
 protected:
  void SetUp() override {
    LayerManagerTest::SetUp();
    ASSERT_TRUE(owner.CreateEx(0, L"AfxWnd", L"owner", WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0));
    for (int index = 0; index < kLayerColumnRecordCount; ++index) {
      columns[index].width = 60;
      swprintf(columns[index].title, 48, L"C%d", index);
    }
    for (const wchar_t* name : {L"Alpha", L"apple", L"Beta", L"Red"}) {
      auto row = std::make_unique<LayerRow>();
      initLayerRow(row.get());
      row->name = name;
      row->isInUse = true;
      candidates.push_back(std::move(row));
    }
    candidates[3]->color.setColorIndex(1);
    candidates[2]->isInUse = false;
  }
  void TearDown() override {
    owner.DestroyWindow();
    LayerManagerTest::TearDown();
  }
  // The dialog on the candidates; `drive` acts on it while it is up.
  INT_PTR runDialog(CKvLayerFilterDialog& dialog, const std::function<void(CKvLayerFilterDialog&)>& drive) {
    dialog.columnTable = columns;
    for (const auto& row : candidates) dialog.candidateRows.push_back(row.get());
    zarnQueueModalHandler([&](CDialog& shown) {
      zarnPumpMessages();
      drive(dynamic_cast<CKvLayerFilterDialog&>(shown));
    });
    return dialog.DoModal();
  }
  static std::vector<std::wstring> previewed(CKvLayerFilterDialog& dialog) {
    std::vector<std::wstring> names;
    for (int item = 0; item < dialog.preview.GetItemCount(); ++item)
      names.push_back(dialog.preview.GetItemRow(item) ? dialog.preview.GetItemRow(item)->name.GetString() : L"?");
    return names;
  }
  static std::vector<std::wstring> tokens(const CKvLayerFilterDialog& dialog) {
    std::vector<std::wstring> out;
    for (INT_PTR index = 0; index < dialog.filterTokens.GetSize(); ++index) out.push_back(dialog.filterTokens[index].GetString());
    return out;
  }
  // A cell set as its editor sets it, the dialog told.
  static void setCell(CKvLayerFilterDialog& dialog, int row, int column, const wchar_t* text) {
    while (dialog.grid.GetItemCount() <= row) dialog.grid.insertBlankRow(dialog.grid.GetItemCount());
    dialog.grid.SetItemText(row, column, text);
    dialog.refreshMatches();
    dialog.fillPreview();
  }

  FilterOwnerWindow owner;
  LayerColumnRecord columns[kLayerColumnRecordCount];
  std::vector<std::unique_ptr<LayerRow>> candidates;
};

TEST_F(LayerFilterDialogTest, TheTypedNamePatternNarrowsThePreviewAndABlankRowFollows) {
  CKvLayerFilterDialog dialog(&owner, getModuleResourceHandle());
  dialog.filterName = L"Properties Filter1";
  EXPECT_EQ(runDialog(dialog,
                      [&](CKvLayerFilterDialog& shown) {
                        EXPECT_EQ(ZarnDialogDriver(shown).text(1023), L"Properties Filter1");
                        EXPECT_EQ(shown.grid.GetItemCount(), 1) << "one blank row";
                        EXPECT_EQ(shown.grid.GetHeaderCtrl()->GetItemCount(), 13) << "model space: 12 properties";
                        EXPECT_EQ(previewed(shown), (std::vector<std::wstring>{L"Alpha", L"apple", L"Beta", L"Red"}));
                        acts(shown, {L"cell 1025 0 2", L"type 1032 A*"});
                        EXPECT_EQ(previewed(shown), (std::vector<std::wstring>{L"Alpha", L"apple"}));
                        EXPECT_EQ(shown.grid.GetItemCount(), 2);
                        EXPECT_TRUE(shown.grid.isRowEmpty(1));
                        act(shown, L"ok");
                      }),
            IDOK);
  EXPECT_EQ(tokens(dialog), (std::vector<std::wstring>{L"NAME", L"A*"}));
  EXPECT_EQ(dialog.filterName, L"Properties Filter1");
}

TEST_F(LayerFilterDialogTest, RowsAreAlternativesAndAsteriskRowsBesideThemSelectNothing) {
  const struct {
    const char* name;
    std::vector<std::tuple<int, int, const wchar_t*>> cells;
    std::vector<std::wstring> shown;
    std::vector<std::wstring> tokens;
  } cases[] = {
      {"status or colour", {{0, 1, L"2"}, {1, 6, L"1"}}, {L"Beta", L"Red"},
       {L"USED", L"FALSE", L"OR", L"COLOR", L"1"}},
      {"an asterisk row beside a real one", {{0, 2, L"B*"}, {1, 2, L"*"}}, {L"Beta"}, {L"NAME", L"B*"}},
      {"a lone asterisk row", {{0, 2, L"**"}}, {L"Alpha", L"apple", L"Beta", L"Red"}, {}},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    CKvLayerFilterDialog dialog(&owner, getModuleResourceHandle());
    dialog.filterName = L"F";
    EXPECT_EQ(runDialog(dialog,
                        [&](CKvLayerFilterDialog& shown) {
                          for (const auto& [row, column, text] : each.cells) setCell(shown, row, column, text);
                          EXPECT_EQ(previewed(shown), each.shown);
                          act(shown, L"ok");
                        }),
              IDOK);
    EXPECT_EQ(tokens(dialog), each.tokens);
  }
}

TEST_F(LayerFilterDialogTest, WithoutUsageTheStatusCellMatchesOnlyInUseAndShowLayerUsageZeroCountsEveryLayerInUse) {
  setShort(L"SHOWLAYERUSAGE", 0);
  CKvLayerFilterDialog dialog(&owner, getModuleResourceHandle());
  runDialog(dialog, [&](CKvLayerFilterDialog& shown) {
    setCell(shown, 0, 1, L"1");
    EXPECT_EQ(previewed(shown), (std::vector<std::wstring>{L"Alpha", L"apple", L"Beta", L"Red"}));
    setCell(shown, 0, 1, L"2");
    EXPECT_TRUE(previewed(shown).empty());
    act(shown, L"cancel");
  });
  setShort(L"SHOWLAYERUSAGE", 1);
  owner.usage = 0;
  CKvLayerFilterDialog unknown(&owner, getModuleResourceHandle());
  runDialog(unknown, [&](CKvLayerFilterDialog& shown) {
    setCell(shown, 0, 1, L"2");
    EXPECT_TRUE(previewed(shown).empty()) << "usage unknown: only \"1\" matches";
    setCell(shown, 0, 1, L"1");
    EXPECT_EQ(previewed(shown).size(), 4u);
    act(shown, L"cancel");
  });
}

TEST_F(LayerFilterDialogTest, AnEditedFilterLoadsItsRowsAndPaperSpaceConvertsEighteenColumns) {
  OdLyLayerFilterPtr filter = OdLyLayerFilter::createObject();
  filter->setFilterExpression(L"NAME==\"A*\" AND COLOR==\"1\" OR VPPLOTSTYLENAME==\"Thin\"");
  CKvLayerFilterDialog dialog(&owner, getModuleResourceHandle());
  dialog.filterName = L"Mine";
  dialog.existingFilter = filter.get();
  dialog.paperSpace = 1;
  int widths = 0;
  EXPECT_EQ(runDialog(dialog,
                      [&](CKvLayerFilterDialog& shown) {
                        EXPECT_EQ(shown.grid.GetHeaderCtrl()->GetItemCount(), 19);
                        ASSERT_EQ(shown.grid.GetItemCount(), 3) << "two rows and a blank one";
                        EXPECT_EQ(shown.grid.GetItemText(0, 2), L"A*");
                        EXPECT_EQ(shown.grid.GetItemText(0, 6), L"1");
                        EXPECT_EQ(shown.grid.GetItemText(1, 18), L"Thin");
                        EXPECT_TRUE(shown.grid.isRowEmpty(2));
                        EXPECT_TRUE(previewed(shown).empty()) << "no candidate is red; none has the plot style";
                        widths = shown.grid.GetColumnWidth(2);
                        act(shown, L"ok");
                      }),
            IDOK);
  EXPECT_EQ(tokens(dialog), (std::vector<std::wstring>{L"NAME", L"A*", L"COLOR", L"1", L"OR", L"VPPLOTSTYLENAME",
                                                       L"Thin"}));
  EXPECT_EQ(columns[2].width, widths) << "the widths go back to the caller";
}

// A filter made in a layout may hold conditions on the viewport
// properties; edited in model space it shows their columns all the same,
// and OK keeps them instead of writing the filter again without them.
TEST_F(LayerFilterDialogTest, InModelSpaceAFiltersViewportConditionsAreShownAndKept) {
  OdLyLayerFilterPtr filter = OdLyLayerFilter::createObject();
  filter->setFilterExpression(L"COLOR==\"1\" AND VPCOLOR==\"3\" OR VPFROZEN==\"True\"");
  CKvLayerFilterDialog dialog(&owner, getModuleResourceHandle());
  dialog.filterName = L"Mine";
  dialog.existingFilter = filter.get();
  dialog.paperSpace = 0;
  EXPECT_EQ(runDialog(dialog,
                      [&](CKvLayerFilterDialog& shown) {
                        EXPECT_EQ(shown.grid.GetHeaderCtrl()->GetItemCount(), 19);
                        EXPECT_EQ(shown.grid.GetItemText(0, 14), L"3");
                        act(shown, L"ok");
                      }),
            IDOK);
  EXPECT_EQ(tokens(dialog), (std::vector<std::wstring>{L"COLOR", L"1", L"VPCOLOR", L"3", L"OR", L"VPFROZEN",
                                                       L"True"}));
}

TEST_F(LayerFilterDialogTest, BadNamesAreRefusedWithTheirMessagesAndTheDialogStaysOpen) {
  owner.filters = {L"Taken"};
  const struct {
    const char* name;
    CString typed;
    const wchar_t* box;      // message box text, or null
    bool messageDialog;      // the name-exists notice
  } cases[] = {
      {"empty", L"   ", L"A filter name cannot be empty.", false},
      {"too long", CString(L'n', 256), L"\"The maximum length allowed is 255 characters.\"", false},
      {"forbidden character", L"a<b", nullptr, false},
      {"taken, in other case", L"TAKEN", nullptr, true},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    zarnClearMessageBoxRecords();
    std::vector<std::wstring> notice;
    CKvLayerFilterDialog dialog(&owner, getModuleResourceHandle());
    dialog.filterName = L"Start";
    EXPECT_EQ(runDialog(dialog,
                        [&](CKvLayerFilterDialog& shown) {
                          ZarnDialogDriver driver(shown);
                          driver.type(1023, each.typed);
                          if (each.messageDialog) catchMessage(notice);
                          act(shown, L"ok");
                          EXPECT_TRUE(::IsWindowVisible(shown.m_hWnd)) << "still open";
                          EXPECT_EQ(::GetFocus(), driver.item(1023));
                          act(shown, L"cancel");
                        }),
              IDCANCEL);
    if (each.messageDialog) {
      ASSERT_FALSE(notice.empty());
      EXPECT_EQ(notice[0], L"The name, TAKEN, is already in use.");
    } else {
      ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
      if (each.box)
        EXPECT_EQ(zarnMessageBoxRecords()[0].text, each.box);
      else
        EXPECT_EQ(zarnMessageBoxRecords()[0].text.find(L"A filter name cannot contain"), 0u)
            << zarnToUtf8(zarnMessageBoxRecords()[0].text);
    }
  }
  // The start name in other case needs no existence check; Cancel with a
  // bad name closes without a word.
  owner.filters = {L"Start"};
  CKvLayerFilterDialog renamed(&owner, getModuleResourceHandle());
  renamed.filterName = L"Start";
  EXPECT_EQ(runDialog(renamed,
                      [&](CKvLayerFilterDialog& shown) {
                        ZarnDialogDriver(shown).type(1023, L" START ");
                        act(shown, L"ok");
                      }),
            IDOK);
  EXPECT_EQ(renamed.filterName, L"START");
  zarnClearMessageBoxRecords();
  CKvLayerFilterDialog cancelled(&owner, getModuleResourceHandle());
  EXPECT_EQ(runDialog(cancelled,
                      [&](CKvLayerFilterDialog& shown) {
                        ZarnDialogDriver(shown).type(1023, L"");
                        act(shown, L"cancel");
                      }),
            IDCANCEL);
  EXPECT_TRUE(zarnMessageBoxRecords().empty());
}

TEST_F(LayerFilterDialogTest, TheTransparencyButtonAsksTheValueAndTheLastRowGetsABlankOneAfter) {
  candidates[1]->transparency = 30;
  CKvLayerFilterDialog dialog(&owner, getModuleResourceHandle());
  dialog.filterName = L"See-through";
  EXPECT_EQ(runDialog(dialog,
                      [&](CKvLayerFilterDialog& shown) {
                        zarnQueueModalHandler([](CDialog& asked) {
                          ZarnDialogDriver driver(asked);
                          EXPECT_EQ(driver.text(235), L"0") << "an empty cell: the dialog's own start";
                          driver.type(235, L"30");
                          driver.ok();
                        });
                        shown.SendMessage(kFilterCellButtonMessage, 0, 9);
                        EXPECT_EQ(shown.grid.GetItemText(0, 9), L"30");
                        EXPECT_EQ(shown.grid.GetItemCount(), 2);
                        EXPECT_EQ(previewed(shown), std::vector<std::wstring>{L"apple"});
                        zarnQueueModalHandler([](CDialog& asked) { ZarnDialogDriver(asked).cancel(); });
                        shown.SendMessage(kFilterCellButtonMessage, 0, 9);
                        EXPECT_EQ(shown.grid.GetItemText(0, 9), L"30") << "a cancelled dialog keeps the cell";
                        EXPECT_EQ(shown.grid.GetItemCount(), 2);
                        act(shown, L"ok");
                      }),
            IDOK);
  EXPECT_EQ(tokens(dialog), (std::vector<std::wstring>{L"TRANSPARENCY", L"30"}));
}

TEST_F(LayerFilterDialogTest, ThePropertyButtonsWriteTheChosenValueAndACancelKeepsTheCell) {
  const struct {
    int column;
    const wchar_t* before;
    const wchar_t* answer;
    bool named;
    const wchar_t* after;
  } cases[] = {
      {6, L"", L"red", true, L"1"},          {6, L"3", L"cancel", true, L"3"},
      {14, L"", L"0,128,255", true, L"0,128,255"}, {7, L"", L"Continuous", true, L"Continuous"},
      {8, L"", L"0.25", true, L"25"},        {10, L"", L"Thin", true, L"Thin"},
      {10, L"", L"Thin", false, L""},
  };
  const int before = namedPlotStyles;
  for (const auto& each : cases) {
    SCOPED_TRACE(each.column);
    namedPlotStyles = each.named ? 1 : 0;
    zarnClearScriptLines();
    CKvLayerFilterDialog dialog(&owner, getModuleResourceHandle());
    dialog.filterName = L"F";
    dialog.paperSpace = 1;
    runDialog(dialog, [&](CKvLayerFilterDialog& shown) {
      setCell(shown, 0, each.column, each.before);
      zarnQueueScriptLines(each.answer);
      shown.SendMessage(kFilterCellButtonMessage, 0, static_cast<LPARAM>(each.column));
      EXPECT_EQ(shown.grid.GetItemText(0, each.column), each.after);
      EXPECT_EQ(zarnQueuedScriptLines(), each.named ? 0u : 1u) << "no picker without named plot styles";
      act(shown, L"cancel");
    });
  }
  namedPlotStyles = before;
  zarnClearScriptLines();
}

TEST_F(LayerFilterDialogTest, AltNReturnsToTheNameAndHelpAndExampleOpenTheLayerTopic) {
  CKvLayerFilterDialog dialog(&owner, getModuleResourceHandle());
  dialog.filterName = L"F";
  zarnClearHelpLog();
  runDialog(dialog, [&](CKvLayerFilterDialog& shown) {
    act(shown, L"cell 1025 0 2");
    ASSERT_NE(shown.grid.editCtrl, nullptr);
    MSG alt{shown.grid.editCtrl->m_hWnd, WM_SYSKEYDOWN, 'N', 0, 0, {}};
    zarnSetKeyState(VK_MENU, true);
    EXPECT_TRUE(shown.PreTranslateMessage(&alt));
    zarnSetKeyState(VK_MENU, false);
    EXPECT_EQ(shown.grid.editCtrl, nullptr) << "the cell's editor closed";
    EXPECT_EQ(::GetFocus(), ZarnDialogDriver(shown).item(1023));
    act(shown, L"click 1024");
    act(shown, L"click 9");
    act(shown, L"cancel");
  });
  ASSERT_EQ(zarnHelpLog().size(), 2u);
  EXPECT_EQ(zarnHelpLog()[0].topic, L"_LAYER");
  EXPECT_EQ(zarnHelpLog()[1].topic, L"_LAYER");
}

TEST_F(LayerFilterDialogTest, LeavingTheNameBoxChecksTheNameExceptForCancel) {
  CKvLayerFilterDialog dialog(&owner, getModuleResourceHandle());
  dialog.filterName = L"F";
  runDialog(dialog, [&](CKvLayerFilterDialog& shown) {
    ZarnDialogDriver driver(shown);
    driver.type(1023, L"a|b");
    zarnClearMessageBoxRecords();
    shown.nameEdit.SetFocus();
    shown.grid.SetFocus();
    ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
    EXPECT_EQ(zarnMessageBoxRecords()[0].text.find(L"A filter name cannot contain"), 0u);
    EXPECT_EQ(::GetFocus(), driver.item(1023)) << "the focus comes back to the name";
    zarnClearMessageBoxRecords();
    ::SetFocus(driver.item(IDCANCEL));
    EXPECT_TRUE(zarnMessageBoxRecords().empty());
    act(shown, L"cancel");
  });
}

TEST_F(LayerFilterDialogTest, WithoutAnOwnerThereIsNoPreviewAtFirstAndNoNameIsTaken) {
  owner.filters = {L"Taken"};
  CKvLayerFilterDialog dialog(nullptr, getModuleResourceHandle());
  dialog.filterName = L"F";
  EXPECT_EQ(runDialog(dialog,
                      [&](CKvLayerFilterDialog& shown) {
                        EXPECT_EQ(shown.preview.GetItemCount(), 0);
                        ZarnDialogDriver(shown).type(1023, L"Taken");
                        act(shown, L"ok");
                      }),
            IDOK);
  EXPECT_EQ(dialog.filterName, L"Taken");
}

TEST_F(LayerFilterDialogTest, TheLengthAlertInChineseIsTheQuotedSentence) {
  ScopedLanguage chinese("zh-CN");
  zarnClearMessageBoxRecords();
  CKvLayerFilterDialog dialog(&owner, getModuleResourceHandle());
  runDialog(dialog, [&](CKvLayerFilterDialog& shown) {
    ZarnDialogDriver(shown).type(1023, CString(L'n', 256));
    act(shown, L"ok");
    act(shown, L"cancel");
  });
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"\"所允许的最大长度为 255 个字符。\"");
}

TEST_F(LayerFilterDialogTest, TheGridsTooltipShowsACutCellAndElsewhereItsOwnText) {
  CKvLayerFilterDialog dialog(&owner, getModuleResourceHandle());
  dialog.filterName = L"F";
  runDialog(dialog, [&](CKvLayerFilterDialog& shown) {
    const CString longName(L'W', 80);
    setCell(shown, 0, 2, longName);
    const auto tipAt = [&](CPoint point) {
      MSG move{shown.grid.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(point.x, point.y), 0, {}};
      shown.PreTranslateMessage(&move);
      CString text;
      shown.toolTip.GetText(text, &shown.grid);
      return text;
    };
    CRect cell;
    shown.grid.GetSubItemRect(0, 2, LVIR_LABEL, cell);
    EXPECT_EQ(tipAt(cell.CenterPoint()), longName);
    shown.grid.GetSubItemRect(0, 3, LVIR_LABEL, cell);
    EXPECT_EQ(tipAt(cell.CenterPoint()), L"") << "an empty cell clears it";
    CRect client;
    shown.grid.GetClientRect(&client);
    EXPECT_EQ(tipAt(CPoint(5, client.bottom - 3)), strataText(20001));
    act(shown, L"cancel");
  });
}

// The manager: button 1001 makes a property filter in the dialog; OK of
// the manager writes it; a double click edits it. ezdxf reads the file.
class ManagerPropertyFilterTest : public LayerManagerTest {
 protected:
  void SetUp() override {
    LayerManagerTest::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/layfilt-" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  }
  std::string filterLines() {
    std::istringstream lines(ezdxfLayerListing(database(), dir));
    std::string out;
    for (std::string each; std::getline(lines, each);)
      if (each.rfind("FILTER", 0) == 0 || each.rfind("CURRENTFILTER", 0) == 0) out += each + "\n";
    return out;
  }
  static void openTreePane(CLayerManage& manager) {
    if (!::IsWindowVisible(zarnFindDescendant(manager.m_hWnd, 1014))) act(manager, L"click 1012");
  }
  static bool treeHas(CLayerManage& manager, const wchar_t* name) { return manager.filterNameExists(name); }
  std::string dir;
};

TEST_F(ManagerPropertyFilterTest, ANewFilterIsMadeInTheDialogWrittenWithOkAndEditedByADoubleClick) {
  addLayer(L"Walls");
  addLayer(L"Windows");
  addLayer(L"Doors");
  EXPECT_EQ(run([&](CLayerManage& manager) {
              // Cancelled: no item, no filter.
              zarnQueueModalHandler([](CDialog& shown) { act(shown, L"cancel"); });
              act(manager, L"click 1001");
              EXPECT_FALSE(treeHas(manager, L"Properties Filter1"));

              zarnQueueModalHandler([&](CDialog& shown) {
                auto& dialog = dynamic_cast<CKvLayerFilterDialog&>(shown);
                EXPECT_EQ(ZarnDialogDriver(dialog).text(1023), L"Properties Filter1");
                EXPECT_EQ(dialog.preview.GetItemCount(), 4) << "every layer of the drawing";
                acts(dialog, {L"type 1023 Openings", L"cell 1025 0 2", L"type 1032 w*"});
                EXPECT_EQ(dialog.preview.GetItemCount(), 2);
                act(dialog, L"ok");
              });
              act(manager, L"click 1001");
              EXPECT_TRUE(treeHas(manager, L"Openings"));
              EXPECT_EQ(listed(manager), (std::vector<std::wstring>{L"Walls", L"Windows"})) << "the new filter's layers";

              // A double click on it opens the dialog on its definition.
              zarnQueueModalHandler([&](CDialog& shown) {
                auto& dialog = dynamic_cast<CKvLayerFilterDialog&>(shown);
                EXPECT_EQ(dialog.grid.GetItemText(0, 2), L"w*");
                acts(dialog, {L"type 1023 Glazing", L"cell 1025 0 2", L"type 1032 Win*"});
                act(dialog, L"ok");
              });
              openTreePane(manager);
              EXPECT_TRUE(act(manager, L"treedbl 1014 Openings"));
              EXPECT_TRUE(treeHas(manager, L"Glazing"));
              EXPECT_FALSE(treeHas(manager, L"Openings"));
              EXPECT_EQ(listed(manager), std::vector<std::wstring>{L"Windows"});
              act(manager, L"ok");
            }),
            IDOK);
  const std::string filters = filterLines();
  EXPECT_NE(filters.find("FILTER\tGlazing\tkind=1\tparent=-\texpression=NAME==\"Win*\""), std::string::npos) << filters;
  EXPECT_NE(filters.find("CURRENTFILTER\tGlazing"), std::string::npos) << filters;
}

TEST_F(ManagerPropertyFilterTest, ADoubleClickOnTheRootOpensNoDialogAndANewFilterMayNotTakeATakenName) {
  run([&](CLayerManage& manager) {
    std::vector<std::wstring> notice;
    zarnQueueModalHandler([&](CDialog& shown) {
      ZarnDialogDriver(shown).type(1023, L"all used layers");
      catchMessage(notice);
      act(shown, L"ok");
      EXPECT_TRUE(::IsWindowVisible(shown.m_hWnd));
      act(shown, L"cancel");
    });
    act(manager, L"click 1001");
    ASSERT_FALSE(notice.empty()) << "the manager knows the name";
    EXPECT_EQ(notice[0], L"The name, all used layers, is already in use.");
    openTreePane(manager);
    zarnClearModalRecords();
    EXPECT_TRUE(act(manager, L"treedbl 1014 All"));
    for (const ZarnModalRecord& record : zarnModalRecords()) EXPECT_NE(record.templateId, 304u);
    act(manager, L"cancel");
  });
}

}  // namespace

namespace {

// Below the selected item: a property filter below another chooses from the
// parent's layers and is written below it; an xref node takes no filter, so
// none is made and the tree keeps no item for it.
TEST_F(ManagerPropertyFilterTest, ANestedFilterChoosesFromItsParentsLayersAndAnXrefNodeTakesNone) {
  addLayer(L"Walls");
  addLayer(L"Wires");
  addLayer(L"Doors");
  addXrefLayer(L"Pipes");
  OdLyLayerFilterManagerPtr filters = odlyGetLayerFilterManager(database());
  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(filters->getFilters(root, current), eOk);
  OdLyLayerFilterPtr walls = OdLyLayerFilter::createObject();
  walls->setName(L"W");
  walls->setFilterExpression(L"NAME==\"W*\"");
  root->addNested(walls.get());
  filters->setFilters(root, root);
  EXPECT_EQ(run([&](CLayerManage& manager) {
              openTreePane(manager);
              EXPECT_TRUE(act(manager, L"tree 1014 W"));
              zarnQueueModalHandler([&](CDialog& shown) {
                auto& dialog = dynamic_cast<CKvLayerFilterDialog&>(shown);
                EXPECT_EQ(dialog.preview.GetItemCount(), 2) << "Walls and Wires";
                acts(dialog, {L"type 1023 Wa", L"cell 1025 0 2", L"type 1032 Wa*"});
                act(dialog, L"ok");
              });
              manager.newPropertyFilter(false);
              EXPECT_EQ(listed(manager), std::vector<std::wstring>{L"Walls"});

              EXPECT_TRUE(act(manager, L"tree 1014 Site"));
              zarnQueueModalHandler([](CDialog& shown) { act(shown, L"ok"); });
              manager.newPropertyFilter(false);
              EXPECT_FALSE(manager.filterNameExists(L"Properties Filter1"));
              EXPECT_TRUE(act(manager, L"tree 1014 All"));
              act(manager, L"ok");
            }),
            IDOK);
  const std::string written = filterLines();
  EXPECT_NE(written.find("FILTER\tWa\tkind=1\tparent=W\texpression=NAME==\"Wa*\""), std::string::npos) << written;
  EXPECT_EQ(written.find("Properties Filter1"), std::string::npos) << written;
}

}  // namespace
