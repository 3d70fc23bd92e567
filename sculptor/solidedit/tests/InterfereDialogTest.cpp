// INTERFERE's two dialogs, driven as a person would (through the driver,
// or by the script lines that follow the command): the check dialog's
// counts, stepping, zoom and erase boxes, Escape and Close; the settings
// dialog's lists, colour and highlight choice; and INTERFERE's command-line
// road when a program starts it.
#include "InterfereTestSupport.h"

#include <sculptor/solidedit/InterfereCommand.h>
#include <sculptor/solidedit/InterfereSettingDialog.h>
#include <sculptor/solidedit/InterfereSettings.h>

#include <host/CommandContext.h>
#include <mfc/DialogDriver.h>
#include <mfc/ScriptLines.h>

#include <functional>

using namespace interferetest;

namespace {

class InterfereDialog : public Interfere {
 protected:
  void SetUp() override {
    Interfere::SetUp();
    zarnClearModalRecords();
    a = addBox({0, 0, 0}, {10, 10, 10});
    b = addBox({5, 0, 0}, {15, 10, 10});
    c = addBox({8, 0, 0}, {18, 10, 10});
    makePrevious({a, b, c});
  }
  // INTERFERE typed, the three boxes checked against each other, the
  // check dialog worked by `act`.
  void check(const std::function<void(CInterfereCheckDlg&, ZarnDialogDriver&)>& act) {
    zarnQueueModalHandler([&](CDialog& live) {
      ZarnDialogDriver driver(live);
      act(static_cast<CInterfereCheckDlg&>(live), driver);
    });
    run(L"INTERFERE P\n\n\n");
  }
  std::vector<OdDbObjectId> made() const {
    std::vector<OdDbObjectId> found;
    for (const OdDbObjectId& id : live<OdDb3dSolid>())
      if (id != a && id != b && id != c) found.push_back(id);
    return found;
  }
  OdDbObjectId a, b, c;
};

TEST_F(InterfereDialog, ShowsTheCountsAndStepsWithAndWithoutZoom) {
  std::vector<std::wstring> texts;
  std::vector<std::wstring> positions;
  check([&](CInterfereCheckDlg&, ZarnDialogDriver& driver) {
    for (int id : {7211, 7212, 7213, 7214, 7215}) texts.push_back(driver.text(id).GetString());
    EXPECT_EQ(driver.checkState(CInterfereCheckDlg::kZoomBox), BST_CHECKED);
    EXPECT_EQ(driver.checkState(CInterfereCheckDlg::kEraseBox), BST_CHECKED);
    for (int i = 0; i < 5; ++i) {
      driver.click(CInterfereCheckDlg::kNext);
      positions.push_back(driver.text(CInterfereCheckDlg::kPosition).GetString());
    }
    driver.check(CInterfereCheckDlg::kZoomBox, BST_UNCHECKED);
    for (int i = 0; i < 3; ++i) {
      driver.click(CInterfereCheckDlg::kNext);
      positions.push_back(driver.text(CInterfereCheckDlg::kPosition).GetString());
    }
    driver.click(CInterfereCheckDlg::kPrevious);
    positions.push_back(driver.text(CInterfereCheckDlg::kPosition).GetString());
    driver.ok();
  });
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"互相比较 3 个对象。", L"3", L"0", L"3", L""})) << transcript();
  EXPECT_EQ(positions, (std::vector<std::wstring>{L"第 1 个，共 3 个", L"第 2 个，共 3 个", L"第 3 个，共 3 个", L"",
                                                  L"第 1 个，共 3 个", L"第 2 个，共 3 个", L"第 3 个，共 3 个",
                                                  L"第 1 个，共 3 个", L"第 3 个，共 3 个"}));
  EXPECT_TRUE(made().empty()) << "Close with the erase box checked erases them";
  EXPECT_EQ(rememberedSetting(L"ZoomToInterferingPairs"), L"False") << "OK keeps the zoom box's state";
  EXPECT_EQ(zarnModalRecords().back().templateId, 7200u);
}

TEST_F(InterfereDialog, CloseWithTheEraseBoxClearedKeepsThemInTheCurrentColour) {
  check([](CInterfereCheckDlg&, ZarnDialogDriver& driver) {
    driver.check(CInterfereCheckDlg::kEraseBox, BST_UNCHECKED);
    driver.click(CInterfereCheckDlg::kNext);
    driver.ok();
  });
  const std::vector<OdDbObjectId> kept = made();
  ASSERT_EQ(kept.size(), 3u);
  for (const OdDbObjectId& id : kept) {
    OdDbEntityPtr entity = id.safeOpenObject();
    EXPECT_TRUE(entity->color().isByLayer());
    EXPECT_FALSE(entity->isHighlighted());
  }
}

TEST_F(InterfereDialog, EscapeAlwaysErasesAndLeavesTheRestOfTheDrawingAsItWas) {
  setRemembered(L"ZoomToInterferingPairs", true);
  showStyle(L"2dWireframe");
  check([](CInterfereCheckDlg&, ZarnDialogDriver& driver) {
    driver.check(CInterfereCheckDlg::kEraseBox, BST_UNCHECKED);
    driver.check(CInterfereCheckDlg::kZoomBox, BST_UNCHECKED);
    driver.click(CInterfereCheckDlg::kNext);
    driver.pressEscape();
  });
  EXPECT_EQ(zarnModalRecords().back().result, IDCANCEL);
  EXPECT_TRUE(made().empty());
  for (const OdDbObjectId& id : {a, b, c}) {
    EXPECT_NEAR(volumeOf(id), 1000, 1e-9);
    OdDbEntityPtr box = id.safeOpenObject();
    EXPECT_FALSE(box->isHighlighted());
  }
  EXPECT_EQ(shownStyle(), visualStyleNamed(L"2dWireframe"));
  EXPECT_EQ(rememberedSetting(L"ZoomToInterferingPairs"), L"True") << "Cancel changes no setting";
}

TEST_F(InterfereDialog, ScriptLinesStepAndCloseIt) {
  struct Case {
    const char* name;
    const wchar_t* lines;
    INT_PTR result;
    size_t kept;
  };
  const Case cases[] = {
      {"erase box cleared, Close", L"click 7203\nclick 7203\ncheck 7201 0\nok\n", IDOK, 3},
      {"Close", L"click 7202\nok\n", IDOK, 0},
      {"erase box cleared, Escape", L"check 7201 0\nkey Escape\n", IDCANCEL, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    zarnClearModalRecords();
    zarnClearPromptLog();
    makePrevious({a, b, c});
    std::wstring script = L"INTERFERE P\n\n\n";
    script += k.lines;
    run(script.c_str());
    ASSERT_EQ(zarnModalRecords().size(), 1u) << transcript();
    EXPECT_EQ(zarnModalRecords()[0].result, k.result);
    const std::vector<OdDbObjectId> kept = made();
    EXPECT_EQ(kept.size(), k.kept) << transcript();
    EXPECT_EQ(promptsOf(L"kvedSSGet")[0].prompt, L"\n选择第一组对象或 [嵌套选择(N)/设置(S)]: ");
    EXPECT_EQ(promptsOf(L"kvedSSGet")[0].keywords, L"Nested Settings _ Nested Settings");
    for (const OdDbObjectId& id : kept) id.safeOpenObject(OdDb::kForWrite)->erase();
  }
}

TEST_F(InterfereDialog, AProgramGetsTheCommandLineRoad) {
  setRemembered(L"HighlightInterferingPairs", false);
  zarnEditorInput().queue(L"P\n\n\nY\nN\n\nX\n");
  zarnRunProgramCommand(L"INTERFERE");
  EXPECT_TRUE(zarnModalRecords().empty());
  EXPECT_EQ(promptsOf(L"kvedSSGet")[0].prompt, L"\n选择第一组对象或 [嵌套选择(N)]: ");
  EXPECT_EQ(promptsOf(L"kvedGetKword").size(), 4u) << transcript();
  EXPECT_EQ(made().size(), 3u);
  EXPECT_EQ(rememberedSetting(L"HighlightInterferingPairs"), L"False") << "read and written back";
}

// ---- the settings dialog ----

// The display names the lists hold, in the dialog's order.
std::vector<std::wstring> listedStyles() {
  std::vector<std::wstring> names;
  OdDbDictionaryPtr styles = db()->getVisualStyleDictionaryId().safeOpenObject();
  for (OdDbDictionaryIteratorPtr it = styles->newIterator(); !it->done(); it->next()) {
    OdDbVisualStylePtr style = OdDbVisualStyle::cast(it->getObject().get());
    const std::wstring name = visualStyleDisplayName(style->type(), it->name());
    if (!name.empty() && name != L"二维线框") names.push_back(name);
  }
  return names;
}

int indexOf(const std::wstring& name) {
  const std::vector<std::wstring> names = listedStyles();
  return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
}

using InterfereSettings = Interfere;

TEST_F(InterfereSettings, OpensOnTheCommandsValuesAndHandsBackTheChoices) {
  InterfereSettingsValues values{db()->interfereVpVisStyle(), db()->interfereObjVisStyle(), true};
  std::wstring viewport, object, color;
  UINT pair = 0, highlightObject = 0;
  int listed = 0;
  zarnQueueModalHandler([&](CDialog& live) {
    ZarnDialogDriver driver(live);
    viewport = driver.text(CInterfereSettingDlg::kViewportStyle).GetString();
    object = driver.text(CInterfereSettingDlg::kObjectStyle).GetString();
    color = driver.text(CInterfereSettingDlg::kColor).GetString();
    pair = driver.checkState(CInterfereSettingDlg::kHighlightPair);
    highlightObject = driver.checkState(CInterfereSettingDlg::kHighlightObject);
    listed = static_cast<int>(::SendMessageW(driver.item(CInterfereSettingDlg::kViewportStyle), CB_GETCOUNT, 0, 0));
    driver.pick(CInterfereSettingDlg::kViewportStyle, indexOf(L"概念"));
    driver.pick(CInterfereSettingDlg::kObjectStyle, indexOf(L"X 射线"));
    driver.pick(CInterfereSettingDlg::kColor, 6);  // blue
    driver.click(CInterfereSettingDlg::kHighlightObject);
    driver.ok();
  });
  EXPECT_TRUE(runInterfereSettings(values));
  EXPECT_EQ(viewport, L"线框");
  EXPECT_EQ(object, L"真实");
  EXPECT_EQ(color, OdCmColor::fromIndex(1).colorNameForDisplay().c_str());
  EXPECT_EQ(pair, BST_CHECKED);
  EXPECT_EQ(highlightObject, BST_UNCHECKED);
  EXPECT_EQ(listed, 11) << "every standard style but 2D wireframe";
  EXPECT_EQ(values.viewportStyle, visualStyleNamed(L"Conceptual"));
  EXPECT_EQ(values.objectStyle, visualStyleNamed(L"X-Ray"));
  EXPECT_FALSE(values.highlightPairs);
  EXPECT_EQ(db()->interfereColor(), OdCmColor::fromIndex(5));
}

TEST_F(InterfereSettings, KeysPAndHChooseTheHighlightFromScriptLines) {
  struct Case {
    const wchar_t* lines;
    bool highlightPairs;
  };
  const Case cases[] = {{L"key H\nok\n", false}, {L"key H\nkey P\nok\n", true}};
  for (const Case& c : cases) {
    InterfereSettingsValues values{db()->interfereVpVisStyle(), db()->interfereObjVisStyle(), !c.highlightPairs};
    zarnQueueScriptLines(c.lines);
    EXPECT_TRUE(runInterfereSettings(values));
    EXPECT_EQ(values.highlightPairs, c.highlightPairs);
  }
}

TEST_F(InterfereSettings, CancelAndOkWithoutAViewportStyleChangeNothing) {
  struct Case {
    const char* name;
    const wchar_t* viewportStyle;
    const wchar_t* lines;
  };
  const Case cases[] = {
      {"cancel", L"Wireframe", L"pick 7222 6\ncancel\n"},
      {"2D wireframe is not listed", L"2dWireframe", L"pick 7222 6\nok\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OdDbObjectId start = visualStyleNamed(c.viewportStyle);
    InterfereSettingsValues values{start, db()->interfereObjVisStyle(), true};
    zarnQueueScriptLines(c.lines);
    EXPECT_FALSE(runInterfereSettings(values));
    EXPECT_EQ(values.viewportStyle, start);
    EXPECT_EQ(db()->interfereColor(), OdCmColor::fromIndex(1));
  }
}

TEST_F(InterfereSettings, ACustomWireframeStyleIsListedAsThreeDWireframeAndStoredAsTheStandardOne) {
  {
    OdDbDictionaryPtr styles = db()->getVisualStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbVisualStylePtr custom = OdDbVisualStyle::createObject();
    custom->setType(OdGiVisualStyle::k3DWireframe);
    styles->setAt(L"0 Lines", custom);
  }
  ASSERT_EQ(listedStyles()[0], L"三维线框");
  InterfereSettingsValues values{db()->interfereVpVisStyle(), db()->interfereObjVisStyle(), true};
  zarnQueueScriptLines(L"pick 7225 0\nok\n");
  EXPECT_TRUE(runInterfereSettings(values));
  EXPECT_EQ(values.viewportStyle, visualStyleNamed(L"3dWireframe"));
}

TEST_F(InterfereDialog, SettingsFromTheFirstPromptAreStoredAfterTheCheck) {
  const int conceptual = indexOf(L"概念");
  std::wstring script = L"INTERFERE S\npick 7225 " + std::to_wstring(conceptual) + L"\npick 7221 " +
                        std::to_wstring(indexOf(L"X 射线")) + L"\npick 7222 3\nkey H\nok\nP\n\n\nok\n";
  run(script.c_str());
  ASSERT_EQ(zarnModalRecords().size(), 2u) << transcript();
  EXPECT_EQ(zarnModalRecords()[0].templateId, 7220u);
  EXPECT_EQ(db()->interfereVpVisStyle(), visualStyleNamed(L"Conceptual"));
  EXPECT_EQ(db()->interfereObjVisStyle(), visualStyleNamed(L"X-Ray"));
  EXPECT_EQ(db()->interfereColor(), OdCmColor::fromIndex(2));
  EXPECT_EQ(rememberedSetting(L"HighlightInterferingPairs"), L"False");
  EXPECT_TRUE(made().empty());
}

}  // namespace
