// POINTCLOUDSTYLIZE on attached clouds, and the attach settings dialog
// driven as a person would: its list, options, typed values, units and
// details.
#include "PointCloudTestSupport.h"

#include <sculptor/pointcloud/PointCloudSettingDlg.h>
#include <sculptor/pointcloud/PointCloudStylizeCommand.h>

#include <host/Documents.h>
#include <host/PreviewService.h>
#include <mfc/Dialog.h>
#include <mfc/DialogDriver.h>
#include <mfc/DialogScript.h>
#include <testing/TestLanguage.h>

#include <drawing/DbLayerTable.h>
#include <drawing/DbXrecord.h>

#include <win32/Gdi.h>

#include <functional>
#include <ostream>

using namespace cloudtest;

namespace {

// Fixture with two clouds in the drawing. The cases address them by position: index 0 is site.rcs,
// which accepts true colour, and index 1 is bare.rcs, which refuses it, so the order of the two
// attaches must stay.
class CloudStylize : public PointCloudCommand {
 protected:
  void SetUp() override {
    PointCloudCommand::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so the failure has to be
    // asked for here before the attaches run.
    if (HasFatalFailure()) return;
    ASSERT_EQ(attach(cloudPath("site.rcs") + L"\nok\n0,0,0\n"), RTNORM) << transcript();
    ASSERT_EQ(attach(cloudPath("bare.rcs") + L"\nok\n0,50,0\n"), RTNORM) << transcript();
    // The cases count messages in the transcript, so what the attaches printed must not be in it.
    zarnCommandLine().clear();
  }
  // A new command object runs on each call, so whatever one call passes to the next must be stored
  // outside the command. In answers such as "ALL\n\nO\n" the empty line ends the selection and O
  // answers the type prompt.
  static int stylize(const wchar_t* answers) {
    zarnEditorInput().queue(answers);
    CJwPointCloudStylizeCmd command;
    return command.execute();
  }
};

TEST_F(CloudStylize, ObjectOnTwoCloudsIsCountedAndOfferedNextTime) {
  // Puts an entity that is no cloud into the ALL selection; the message must still say 2.
  run(L"LINE 0,0 5,5\n\n");
  zarnCommandLine().clear();
  ASSERT_EQ(stylize(L"ALL\n\nO\n"), RTNORM) << transcript();
  EXPECT_EQ(countInTranscript(L"\n已样式化 2 个点云"), 1u) << transcript();
  for (const Cloud& cloud : clouds()) EXPECT_EQ(cloud.stylization, OdDbPointCloudEx::kSingleColor);
  zarnCommandLine().clear();
  // Enter at the type prompt ends the command with RTERROR, but the prompt is printed by then, and
  // its default in angle brackets is the type chosen by the first run.
  EXPECT_EQ(stylize(L"ALL\n\n\n"), RTERROR);
  EXPECT_EQ(countInTranscript(L"<对象颜色>"), 1u) << transcript();
}

TEST_F(CloudStylize, RgbIsRefusedByACloudWithoutColours) {
  // One refusing cloud does not fail the command: the status is RTNORM, the refusal names the
  // file, and the count covers just the other cloud.
  ASSERT_EQ(stylize(L"ALL\n\nRGB\n"), RTNORM) << transcript();
  EXPECT_EQ(countInTranscript(L"\n选定点云(bare.rcs)不支持此样式化类型。"), 1u) << transcript();
  EXPECT_EQ(countInTranscript(L"\n已样式化 1 个点云"), 1u);
  EXPECT_EQ(clouds().at(0).stylization, OdDbPointCloudEx::kTrueColor);
  EXPECT_EQ(clouds().at(1).stylization, OdDbPointCloudEx::kSingleColor);
}

// The layer must already be in the current drawing. The table is opened for read, since only the
// record changes.
void setLayerLocked(const wchar_t* name, bool locked) {
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(db()->getLayerTableId().openObject().get());
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(layers->getAt(name).openObject(OdDb::kForWrite).get());
  layer->setIsLocked(locked);
}

TEST_F(CloudStylize, ACloudOnALockedLayerIsNotCounted) {
  {
    // The block lets go of the layer table and the new record, both open for write, before the
    // following steps open the layer again.
    OdDbLayerTablePtr layers = OdDbLayerTable::cast(db()->getLayerTableId().openObject(OdDb::kForWrite).get());
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"scans");
    layers->add(layer.get());
  }
  {
    // The cloud moves to the layer while that is still unlocked, because an entity on a locked
    // layer cannot be opened for write.
    OdDbEntityPtr bare = OdDbEntity::cast(entitiesOf<OdDbPointCloudEx>()[1].openObject(OdDb::kForWrite).get());
    bare->setLayer(L"scans");
  }
  setLayerLocked(L"scans", true);
  // The selection leaves it out, and so does the command given it.
  ASSERT_EQ(stylize(L"ALL\n\nO\n"), RTNORM) << transcript();
  EXPECT_EQ(countInTranscript(L"\n已样式化 1 个点云"), 1u) << transcript();
  // Filling m_ids directly goes past the selection, so apply() itself meets the locked cloud. It
  // still returns RTNORM and reports 0 clouds.
  CJwPointCloudStylizeCmd command;
  command.m_ids.push_back(entitiesOf<OdDbPointCloudEx>()[1]);
  zarnCommandLine().clear();
  EXPECT_EQ(command.apply(OdDbPointCloudEx::kTrueColor), RTNORM);
  EXPECT_EQ(countInTranscript(L"\n已样式化 0 个点云"), 1u) << transcript();
  setLayerLocked(L"scans", false);
}

// With nothing remembered the default offered is RGB, and Enter does not take that default: the
// run ends with RTERROR and both clouds keep the type they were attached with.
TEST_F(CloudStylize, EnterOrAnotherKeywordChangesNothingAndIsNotRemembered) {
  EXPECT_EQ(stylize(L"ALL\n\n\n"), RTERROR);
  EXPECT_EQ(countInTranscript(L"<RGB>"), 1u) << transcript();
  short remembered = 0;
  // A non-zero status means that no value is stored. The fixture's SetUp unregistered this key, so
  // a zero here would show that the abandoned run had stored one.
  EXPECT_NE(KvGlobalVarManager::instance()->get(L"PointCloudStylize_Type", remembered), 0);
  for (const Cloud& cloud : clouds()) EXPECT_EQ(cloud.stylization, OdDbPointCloudEx::kSingleColor);
}

// Makes a one-cloud set the picked-first set while PICKFIRST is 0, runs the command without
// answers, and then asks the editor what is still picked.
TEST_F(CloudStylize, WithoutPickfirstThePickedSetIsCleared) {
  const short before = readShort(L"PICKFIRST");
  ASSERT_EQ(setShort(L"PICKFIRST", 0), RTNORM);
  AdsName first = {0, 0}, set = {0, 0};
  ASSERT_EQ(oddbGetAdsName(first, entitiesOf<OdDbPointCloudEx>()[0]), eOk);
  ASSERT_EQ(kvedSSAdd(first, nullptr, set), RTNORM);
  ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
  // The editor has been given the set by now; this frees the name held by the test.
  kvedSSFree(set);
  EXPECT_EQ(stylize(L""), RTERROR);
  resbuf* grips = nullptr;
  resbuf* picked = nullptr;
  kvedSSGetFirst(&grips, &picked);
  // Stays 0 when no set comes back, so a missing set and an empty one both pass.
  long length = 0;
  if (picked && picked->restype == RTPICKS) {
    kvedSSLength(picked->resval.rlname, &length);
    // The set inside the result buffer is freed on its own, as releasing the buffer chain below
    // does not free a selection set.
    kvedSSFree(picked->resval.rlname);
  }
  EXPECT_EQ(length, 0);
  odutRelRb(grips);
  odutRelRb(picked);
  // PICKFIRST outlives the command, so the value found at the start is put back.
  setShort(L"PICKFIRST", before);
}

TEST_F(CloudStylize, TheChoiceIsRememberedPerDocument) {
  ASSERT_EQ(stylize(L"ALL\n\nO\n"), RTNORM);
  short type = 0;
  ASSERT_EQ(KvGlobalVarManager::instance()->get(L"PointCloudStylize_Type", type), 0);
  // O is stored as 2 in the variable that the next run reads for its default.
  EXPECT_EQ(type, 2);
  KvApDocument* other = kvDocManagerPtr()->newDocument(L"Other.dwg");
  ASSERT_TRUE(other);
  // The new document is now the current one and has no value of its own, hence the non-zero
  // status.
  EXPECT_NE(KvGlobalVarManager::instance()->get(L"PointCloudStylize_Type", type), 0);
  kvDocManagerPtr()->closeDocument(other);
  // With the first document current again its value is found, so opening another document hid it
  // without erasing it.
  EXPECT_EQ(KvGlobalVarManager::instance()->get(L"PointCloudStylize_Type", type), 0);
}

// ---- the settings dialog ----

using CloudSettingsDialog = PointCloudCommand;

// Opens the dialog on the definition of the file, runs `drive` on it while
// it is up, and ends it with the lines left.
int showCloudDialog(const std::wstring& file, const std::function<void(CJwPointCloudSettingDlg&)>& drive,
               PointCloudAttachSettings* settings = nullptr) {
  // Existing definitions are recorded before findOrCreateDefinition gets the chance to add one.
  CPointCloudDefExManager definitions;
  definitions.recordExisting();
  CJwPointCloudAttachBase finder;
  OdDbObjectId definition;
  // EXPECT is used because an ASSERT cannot stand in a function that returns a value. RTNORM is
  // expected even for a file that cannot be read, which the case on nothing.rcs relies on.
  EXPECT_EQ(finder.findOrCreateDefinition(file.c_str(), definition), RTNORM);
  CJwPointCloudSettingDlg dialog(definition, file.c_str());
  // DoModal does not return until the dialog ends, so the handler has to be queued first. `drive`
  // must end the dialog itself, by ok or cancel, or the call would not come back.
  zarnQueueModalHandler([&](CDialog& live) { drive(static_cast<CJwPointCloudSettingDlg&>(live)); });
  const INT_PTR result = dialog.DoModal();
  // Read after the dialog has ended, so that the settings include what OK took over, and before
  // the dialog object goes out of scope.
  if (settings) *settings = dialog.settings();
  return static_cast<int>(result);
}

// The pixels of the bitmap that are not background (black).
int inkPixels(HBITMAP bitmap) {
  // GetObjectW supplies the width and height that bound the loops; within them GetPixel does not
  // return its out-of-range value, which would count as ink.
  BITMAP described{};
  GetObjectW(bitmap, sizeof described, &described);
  HDC dc = CreateCompatibleDC(nullptr);
  // GetPixel works on a device context, so the bitmap is selected into a memory one. GDI allows a
  // bitmap in one context at a time, so no other may hold it during the call.
  HGDIOBJ previous = SelectObject(dc, bitmap);
  int ink = 0;
  for (int y = 0; y < described.bmHeight; ++y)
    for (int x = 0; x < described.bmWidth; ++x)
      if (GetPixel(dc, x, y) != 0) ++ink;
  // Selecting the former object back frees the bitmap from the context. The caller still owns it
  // and can delete it afterwards.
  SelectObject(dc, previous);
  DeleteDC(dc);
  return ink;
}

// Returns a std::wstring so that EXPECT_EQ compares and prints the text itself.
std::wstring cloudItemText(CWnd& dialog, int id) {
  CString text;
  dialog.GetDlgItemText(id, text);
  return text.GetString();
}

TEST_F(CloudSettingsDialog, OpensWithLocationAndZoomCheckedAndTheDetailsOfTheScan) {
  // Kept for the last line of the case, which puts it back after the run with unitless drawings.
  const short units = readShort(L"INSUNITS");
  ASSERT_EQ(setShort(L"INSUNITS", 0), RTNORM);  // unitless: no factor
  PointCloudAttachSettings settings;
  const int result = showCloudDialog(cloudPath("site.rcs"), [](CJwPointCloudSettingDlg& dialog) {
    EXPECT_EQ(dialog.IsDlgButtonChecked(8406), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(8410), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(8412), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(8416), BST_CHECKED);
    EXPECT_FALSE(dialog.GetDlgItem(8414)->IsWindowEnabled());
    // An on-screen option and its edit exclude each other: 8406 is checked, so 8407 is disabled,
    // while the unchecked 8410 leaves 8411 open for typing.
    EXPECT_FALSE(dialog.GetDlgItem(8407)->IsWindowEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(8411)->IsWindowEnabled());
    EXPECT_EQ(cloudItemText(dialog, 8420), L"1000.0000");
    EXPECT_EQ(cloudItemText(dialog, 8423), L"是");
    EXPECT_EQ(cloudItemText(dialog, 8425), L"是");
    EXPECT_EQ(cloudItemText(dialog, 8427), L"否");
    EXPECT_EQ(cloudItemText(dialog, 8431), L"是");
    EXPECT_EQ(cloudItemText(dialog, 8442), L"10.0000");
    EXPECT_EQ(cloudItemText(dialog, 8440), L"20.0000");
    EXPECT_EQ(cloudItemText(dialog, 8444), L"5.0000");
    // The details start hidden although their texts are filled already, as the reads above show.
    EXPECT_FALSE(dialog.GetDlgItem(8420)->IsWindowVisible());
    // The preview shows the cloud's box, in picture 8404.
    ASSERT_NE(dialog.preview(), nullptr);
    // A blank bitmap would also be non-null, so some drawn pixels are asked for as well.
    EXPECT_GT(inkPixels(dialog.preview()), 50);
    // STM_GETIMAGE returns the handle the picture control holds. Equal handles mean that it shows
    // this very bitmap.
    EXPECT_EQ(reinterpret_cast<HBITMAP>(dialog.GetDlgItem(8404)->SendMessage(STM_GETIMAGE, IMAGE_BITMAP)),
              dialog.preview());
    ZarnDialogDriver(dialog).ok();
  }, &settings);
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(settings.valid);
  EXPECT_EQ(std::wstring(settings.name.c_str()), L"site.rcs");
  EXPECT_EQ(settings.locationOnScreen, 1);
  EXPECT_EQ(settings.zoomToPointCloud, 1);
  setShort(L"INSUNITS", units);
}

// The dialog opens and accepts OK even so; the failure shows in the null preview and in `valid`.
TEST_F(CloudSettingsDialog, AFileThatCannotBeReadHasNoPreviewAndIsNotValid) {
  PointCloudAttachSettings settings;
  showCloudDialog(cloudPath("nothing.rcs"), [](CJwPointCloudSettingDlg& dialog) {
    EXPECT_EQ(dialog.preview(), nullptr);
    ZarnDialogDriver(dialog).ok();
  }, &settings);
  EXPECT_FALSE(settings.valid);
}

// A cloud draws as its box while POINTCLOUDBOUNDARY is 1, else as its points.
TEST_F(CloudSettingsDialog, TheControlsExplainThemselvesOnHover) {
  using Tips = std::vector<std::pair<int, std::wstring>>;  // control, its tip
  // The Chinese case checks two of the controls, enough to show that the tips follow the language.
  const struct {
    const char* language;
    Tips tips;
  } cases[] = {
      {"en",
       {{8402, L"Identifies the point cloud file to attach."},
        {8403, L"Opens the Select Point Cloud File dialog box (a standard file selection dialog box) to find and "
               L"select a point cloud file."},
        {8406, L"Specifies the base point of the point cloud in the drawing."},
        {8410, L"Specifies the scale of the point cloud as it is attached."},
        {8412, L"Specifies the rotation angle of the point cloud with the pointing device."},
        {8413, L"Specifies the rotation angle of the point cloud in the current UCS."},
        {8415, L"Controls whether the attached point cloud can be moved or rotated (the POINTCLOUDLOCK system "
               L"variable)."}}},
      {"zh-CN",
       {{8402, L"标识要附着的点云文件。"}, {8415, L"控制是否可以移动或旋转附着的云点（POINTCLOUDLOCK系统变量）。"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    // Set before the dialog is built, and for one pass of the loop.
    const ScopedLanguage language(c.language);
    // Filled inside the dialog and compared after it has closed, so that a mismatch prints the
    // whole list.
    Tips shown;
    int width = 0, delay = 0;
    showCloudDialog(cloudPath("site.rcs"), [&](CJwPointCloudSettingDlg& dialog) {
      for (const auto& tip : c.tips) {
        CStringW text;
        dialog.toolTips().GetText(text, dialog.GetDlgItem(tip.first));
        shown.emplace_back(tip.first, text.GetString());
      }
      width = dialog.toolTips().GetMaxTipWidth();
      delay = dialog.toolTips().GetDelayTime(TTDT_INITIAL);
      ZarnDialogDriver(dialog).cancel();
    });
    EXPECT_EQ(shown, c.tips);
    // The tool tip control measures the width in pixels and the initial delay in milliseconds.
    EXPECT_EQ(width, 450);
    EXPECT_EQ(delay, 600);
  }
}

TEST_F(CloudSettingsDialog, TheBoundaryVariableChoosesBoxOrPoints) {
  ASSERT_EQ(attach(cloudPath("bare.rcs") + L"\nok\n0,0,0\n"), RTNORM);
  OdDbPointCloudExPtr cloud = OdDbPointCloudEx::cast(entitiesOf<OdDbPointCloudEx>()[0].openObject().get());
  int ink[2] = {0, 0};
  // The value of the variable is also the index: ink[0] is the drawing as points, ink[1] the
  // drawing as a box.
  for (short boundary : {0, 1}) {
    ASSERT_EQ(setShort(L"POINTCLOUDBOUNDARY", boundary), RTNORM);
    HBITMAP bitmap = zarnPreviewService()->drawEntityBitmap(db(), cloud.get(), 200, 200, 0, 1);
    ASSERT_NE(bitmap, nullptr);
    ink[boundary] = inkPixels(bitmap);
    // The preview service hands the bitmap over, so each pass deletes its own.
    DeleteObject(bitmap);
  }
  // 50 points, dots apart; the box's edges are lines across the picture.
  EXPECT_GT(ink[0], 20);
  // A point covers at most one pixel, and several may fall on the same one, so 50 points give 50
  // pixels or fewer.
  EXPECT_LE(ink[0], 50);
  // 400 pixels are two full widths of the 200-pixel picture, which 50 dots cannot reach.
  EXPECT_GT(ink[1], 400);
}

TEST_F(CloudSettingsDialog, ListsEveryDefinitionWithTheCurrentOneLast) {
  ASSERT_EQ(attach(cloudPath("site.rcs") + L"\nok\n0,0,0\n"), RTNORM);
  ASSERT_EQ(attach(cloudPath("site.rcp") + L"\nok\n0,0,0\n"), RTNORM);
  {
    // An entry of the dictionary that is no definition is not offered.
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(
        OdDbPointCloudDefEx::getPointCloudExDictionary(db()).openObject(OdDb::kForWrite).get());
    // The dictionary is open for write inside this block alone, so the dialog can open it
    // afterwards.
    ASSERT_FALSE(dictionary.isNull());
    OdDbObjectId foreign;
    ASSERT_EQ(dictionary->setAt(L"foreign", OdDbXrecord::createObject().get(), foreign), eOk);
  }
  showCloudDialog(cloudPath("site.rcs"), [](CJwPointCloudSettingDlg& dialog) {
    auto* list = static_cast<CComboBox*>(dialog.GetDlgItem(8402));
    // Two, not three: the Xrecord is left out, and looking up site.rcs again in showCloudDialog
    // adds no second entry for it.
    ASSERT_EQ(list->GetCount(), 2);
    CStringW first, last;
    list->GetLBText(0, first);
    list->GetLBText(1, last);
    // site.rcp was attached second but comes first, because the dialog's own file goes to the end
    // of the list and is selected there.
    EXPECT_EQ(std::wstring(first.GetString()), L"site.rcp");
    EXPECT_EQ(std::wstring(last.GetString()), L"site.rcs");
    EXPECT_EQ(list->GetCurSel(), 1);
    ZarnDialogDriver(dialog).cancel();
  });
}

// Entry 0 of list 8405 cuts 8448 from the full path to bare.rcs, while 8446 keeps the full path.
TEST_F(CloudSettingsDialog, PathTypeNoPathShowsOnlyTheFileName) {
  showCloudDialog(cloudPath("bare.rcs"), [](CJwPointCloudSettingDlg& dialog) {
    EXPECT_EQ(cloudItemText(dialog, 8448), cloudPath("bare.rcs"));
    zarnQueueScriptLines(L"pick 8405 0\n");
    zarnDriveDialogFromScript(dialog);
    EXPECT_EQ(cloudItemText(dialog, 8448), L"bare.rcs");
    EXPECT_EQ(cloudItemText(dialog, 8446), cloudPath("bare.rcs"));
    ZarnDialogDriver(dialog).cancel();
  });
}

// One row of the table: the script to run, the edit to read afterwards and the message expected.
struct CloudTypedCase {
  const char* name;
  const char* lines;
  int edit;
  const wchar_t* shown;   // the edit's text afterwards
  const wchar_t* message; // the task dialog's, or null
};

// Makes a failing case print its name; without it gtest would dump the bytes of the struct.
std::ostream& operator<<(std::ostream& out, const CloudTypedCase& c) { return out << c.name; }

// Each script ends with a click on 8406, which takes the focus off the edit; that is when the text
// is checked. A refused text gives way to the former value: 0 typed as scale leaves 1.0000, and so
// does 1e999, which is beyond the range of a double. A typed 2.5 is kept and shown as 2.5000. The
// point case unchecks 8406 first because 8407 is disabled while it is checked.
const CloudTypedCase kCloudTyped[] = {
    {"ScaleZeroRefused", "type 8411 0\nclick 8406\n", 8411, L"1.0000", L"比例因子无效"},
    {"ScaleTooLargeRefused", "type 8411 1e999\nclick 8406\n", 8411, L"1.0000", L"比例因子无效"},
    {"ScaleTaken", "type 8411 2.5\nclick 8406\n", 8411, L"2.5000", nullptr},
    {"PointRefused", "check 8406 0\ntype 8407 abc\nclick 8406\n", 8407, L"0.0000", L"插入点无效"},
    {"RotationRefused", "type 8413 x\nclick 8406\n", 8413, L"0", L"旋转设置无效"},
};

class CloudTypedValues : public PointCloudCommand, public ::testing::WithParamInterface<CloudTypedCase> {};

TEST_P(CloudTypedValues, AreCheckedWhenTheEditIsLeft) {
  const CloudTypedCase& c = GetParam();
  showCloudDialog(cloudPath("bare.rcs"), [&](CJwPointCloudSettingDlg& dialog) {
    // Widens the script character by character, which is right for ASCII text, so the table's
    // scripts must stay ASCII.
    zarnQueueScriptLines(std::wstring(c.lines, c.lines + std::strlen(c.lines)).c_str());
    zarnDriveDialogFromScript(dialog);
    EXPECT_EQ(cloudItemText(dialog, c.edit), c.shown);
    ZarnDialogDriver(dialog).cancel();
  });
  const std::vector<ZarnTaskDialogRecord> shown = zarnTaskDialogRecords();
  // An ASSERT, because the next line reads the first record. SetUp cleared the records, so the
  // count is this case's own.
  ASSERT_EQ(shown.size(), c.message ? 1u : 0u);
  if (c.message) { EXPECT_EQ(shown[0].mainInstruction, c.message); }
}

// gtest accepts letters, digits and underscores in these names and needs them unique, which binds
// the `name` column of the table.
INSTANTIATE_TEST_SUITE_P(Edits, CloudTypedValues, ::testing::ValuesIn(kCloudTyped),
                         [](const ::testing::TestParamInfo<CloudTypedCase>& info) { return std::string(info.param.name); });

TEST_F(CloudSettingsDialog, ARotationTypedWithAMinusKeepsItsSign) {
  PointCloudAttachSettings settings;
  showCloudDialog(cloudPath("bare.rcs"), [](CJwPointCloudSettingDlg& dialog) {
    zarnQueueScriptLines(L"type 8413 -30\nclick 8406\nok\n");
    zarnDriveDialogFromScript(dialog);
  }, &settings);
  // The edit takes degrees and the settings hold radians: -30 becomes about -0.5236, not the equal
  // turn of 330 degrees.
  EXPECT_NEAR(settings.rotation, -30 * kPi / 180, 1e-12);
}

TEST_F(CloudSettingsDialog, DetailsShownAndHiddenTwiceGiveBackTheFirstSize) {
  showCloudDialog(cloudPath("bare.rcs"), [](CJwPointCloudSettingDlg& dialog) {
    CRect first;
    dialog.GetWindowRect(&first);
    zarnQueueScriptLines(L"click 8417\n");
    zarnDriveDialogFromScript(dialog);
    EXPECT_TRUE(dialog.detailsShown());
    EXPECT_TRUE(dialog.GetDlgItem(8448)->IsWindowVisible());
    // The caption tells what the next click will do, so it reads "hide" while the details are
    // shown.
    EXPECT_EQ(cloudItemText(dialog, 8417), L"隐藏细节(&I)");
    CRect shown;
    dialog.GetWindowRect(&shown);
    EXPECT_GT(shown.Height(), first.Height());
    // Three more clicks hide, show and hide again, so the dialog ends closed up. Any height gained
    // or lost in a round would show against the first size.
    for (int i = 0; i < 3; ++i) {
      zarnQueueScriptLines(L"click 8417\n");
      zarnDriveDialogFromScript(dialog);
    }
    CRect last;
    dialog.GetWindowRect(&last);
    EXPECT_EQ(last.Height(), first.Height());
    EXPECT_EQ(cloudItemText(dialog, 8417), L"显示细节(&W)");
    ZarnDialogDriver(dialog).cancel();
  });
}

// With INSUNITS 4 the factor from metres is 1000, and 8442 reads 4000.0000, a length of 4 metres
// times that factor.
TEST_F(CloudSettingsDialog, UnitsShowTheFactorFromMetresToTheDrawing) {
  const short before = readShort(L"INSUNITS");
  ASSERT_EQ(setShort(L"INSUNITS", 4), RTNORM);  // millimetres
  showCloudDialog(cloudPath("bare.rcs"), [](CJwPointCloudSettingDlg& dialog) {
    EXPECT_EQ(cloudItemText(dialog, 8433), L"Meters");
    EXPECT_EQ(cloudItemText(dialog, 8438), L"Millimeters");
    EXPECT_EQ(cloudItemText(dialog, 8435), L"1000.0000");
    EXPECT_EQ(cloudItemText(dialog, 8442), L"4000.0000");
    ZarnDialogDriver(dialog).cancel();
  });
  setShort(L"INSUNITS", before);
}

TEST_F(CloudSettingsDialog, OptionsAreKeptForTheNextAttach) {
  showCloudDialog(cloudPath("bare.rcs"), [](CJwPointCloudSettingDlg& dialog) {
    zarnQueueScriptLines(L"check 8406 0\ncheck 8410 1\ncheck 8416 0\nok\n");
    zarnDriveDialogFromScript(dialog);
  });
  // A second dialog object starts with the choices of the first, so they must have been stored
  // outside it when OK was pressed.
  showCloudDialog(cloudPath("bare.rcs"), [](CJwPointCloudSettingDlg& dialog) {
    EXPECT_EQ(dialog.IsDlgButtonChecked(8406), BST_UNCHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(8410), BST_CHECKED);
    EXPECT_EQ(dialog.IsDlgButtonChecked(8416), BST_UNCHECKED);
    // Puts the default choices back, and ends with ok because that is what stores them.
    zarnQueueScriptLines(L"check 8406 1\ncheck 8410 0\ncheck 8416 1\nok\n");
    zarnDriveDialogFromScript(dialog);
  });
}

}  // namespace
