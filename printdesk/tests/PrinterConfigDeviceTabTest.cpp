// The plotter configuration editor's device and document settings tab
// driven by script lines: the tree of a driver's configuration, the panel
// and note each node shows, and the graphics panels' changes as the saved
// file holds them (read back by PC3File and by the Python PC3 reader).
#include "PrintdeskTestSupport.h"

#include "printdesk/plotconfig/GraphicsPanels.h"
#include "printdesk/plotconfig/PrinterConfigDlg.h"

#include <testing/Python.h>
#include <win32/Utf16.h>
#include <mfc/DialogScript.h>
#include <mfc/MessageBox.h>
#include <mfc/ScriptLines.h>

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// Gives each test its own folder holding Shop.pc3, a copy of the shipped HPGL plotter. The script
// line queue, the message box records and the modal handlers live outside the fixture, so SetUp
// and TearDown reset them between tests. A test either queues lines and calls callPlotterEdit,
// which runs the whole editor, or builds the dialog with editor() and looks at it from a queued
// modal handler while DoModal runs.
class DeviceSettingsTab : public PrintdeskTest {
 protected:
  void SetUp() override {
    PrintdeskTest::SetUp();
    zarnClearScriptLines();
    zarnClearMessageBoxRecords();
    // The counter keeps the folders of one run apart: device-tab-1, device-tab-2 and so on. The
    // copy below has no overwrite option, so copy_file throws when the folder already holds a
    // Shop.pc3.
    folder = std::filesystem::path(zarnTestTempDir()) / ("device-tab-" + std::to_string(++folderCount));
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / "HPGL.pc3", folder / "Shop.pc3");
  }
  void TearDown() override {
    // Must come before the queue is cleared, or the count would be zero whatever happened. A
    // remaining line means that a dialog ended earlier than its script expected. EXPECT, not
    // ASSERT, so that the resets below still run after a failure.
    EXPECT_EQ(zarnQueuedScriptLines(), 0u) << "a line was left unread";
    zarnClearScriptLines();
    zarnClearModalHandlers();
    PrintdeskTest::TearDown();
  }
  std::wstring file() const { return windowsPath(folder / "Shop.pc3"); }
  // The file's graphics fields set before the editor opens.
  void presetGraphics(int raster, int ole, int global, int textOut, int fill, int overwrite) const {
    // Rewrites Shop.pc3 through a PC3File of its own, so it has to run before editor() or
    // callPlotterEdit reads the file. The ASSERTs need a void method and end only this helper.
    PC3File config;
    ASSERT_TRUE(config.initPC3(CString(file().c_str()), true));
    config.set_rasterandrenderdpi(raster);
    config.set_oledpi(ole);
    config.set_globaldpi(global);
    config.set_gditextout(textOut);
    config.set_ttftextfill(fill);
    config.set_overwrite(overwrite);
    ASSERT_TRUE(config.exportPC3(CString(file().c_str())));
  }
  // Builds the editor on Shop.pc3 without showing it. The dialog takes ownership of the
  // configuration, so tests reach it afterwards through workingConfiguration(). Queue the modal
  // handler before calling DoModal, which does not return until the dialog has ended.
  std::unique_ptr<CKvPrinterConfigDlg> editor() const {
    auto config = std::make_unique<PC3File>();
    EXPECT_TRUE(config->initPC3(CString(file().c_str()), true));
    config->initDriverMrg();
    return CKvPrinterConfigDlg::onFile(std::move(config));
  }
  // Each line set driven on the live editor, then `look` at it.
  static void drive(CDialog& live, const wchar_t* lines) {
    // Can be called several times in one modal handler, with checks between the calls, as the
    // dialog stays open until a line such as "ok" or an EndDialog ends it.
    zarnQueueScriptLines(lines);
    zarnDriveDialogFromScript(live);
  }
  // The Python reader's "name=value" lines of the saved file.
  std::map<std::string, std::string> readerFields() const {
    std::map<std::string, std::string> fields;
    // The reader runs inside the folder and so gets the bare name Shop.pc3. Its error output joins
    // the same stream; a run that fails shows up as names missing from the map, so a caller should
    // check count() before it trusts a value.
    const std::string command = "cd '" + folder.string() + "' && " + ztesting::python3() + " '" ZARN_PC3_READER "' Shop.pc3 2>&1";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[512];
      // fread gives a byte count and no terminating zero, so the count goes into append. Zero ends
      // the loop, at the end of the output or on a read error.
      size_t read;
      while ((read = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, read);
      pclose(pipe);
    }
    size_t at = 0;
    while (at < out.size()) {
      // Splits at the first '=' of a line: "oledpi=6" has it at index 6 and gives the name
      // "oledpi" and the value "6", while a value may itself contain '='. Lines without '=' are
      // dropped and a repeated name keeps its last value. A last line without a newline takes the
      // rest of the text, and `at` then moves to the end.
      const size_t end = out.find('\n', at);
      const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
      const size_t equals = line.find('=');
      if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
      at = end == std::string::npos ? out.size() : end + 1;
    }
    return fields;
  }

  std::filesystem::path folder;
  // Static because googletest makes a new fixture object for each test; a plain member would start
  // at 0 again and the folder names would collide.
  static inline int folderCount = 0;
};

// The labels carry the configuration's values. With raster 3, OLE 4 and global 200 the raster node
// reads "<颜色/分辨率: 200><光栅: 3><OLE:4>", the global value first; text output 0 reads as graphics and
// overwrite 1 as merging lines.
TEST_F(DeviceSettingsTab, ADriversTreeOpensOnCustomProperties) {
  presetGraphics(3, 4, 200, 0, 0, 1);
  auto dialog = editor();
  std::map<int, std::string> labels;
  int selected = 0;
  bool customShown = false;
  CString note, tip, paper;
  zarnQueueModalHandler([&](CDialog& live) {
    CKvPrinterConfigDeviceSht& tab = dialog->deviceTab();
    paper = dialog->workingConfiguration()->getCur_Paper();
    // Asks for 21 codes, of which the table below expects 14. Codes that find no node leave no
    // entry, so the size check further down fails if one of the other seven (22, 23, 24, 241, 31,
    // 32, 5) appears.
    for (int code : {1, 2, 21, 22, 23, 24, 241, 3, 31, 32, 33, 34, 35, 4, 5, 6, 61, 62, 63, 64, 65})
      if (tab.findNodeByCode(code)) labels[code] = zarnToUtf8(tab.nodeLabel(code).GetString());
    // An item's data is its node code, so the selection can be compared with 4, the custom
    // properties node, without going through its text.
    selected = static_cast<int>(tab.tree().GetItemData(tab.tree().GetSelectedItem()));
    customShown = tab.panel(7) && tab.panel(7)->IsWindowVisible();
    tab.GetDlgItemText(CKvPrinterConfigDeviceSht::kNote, note);
    tip = tab.tooltipOf(CKvPrinterConfigDeviceSht::kTree);
    // All window state has been copied to locals by now. The controls are gone once DoModal
    // returns, so the checks below work on the copies.
    live.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dialog->DoModal(), IDCANCEL);
  const std::map<int, std::string> expected = {
      {1, "Shop.pc3"},
      {2, "介质"},
      {21, "源和尺寸 <大小: " + (paper.IsEmpty() ? std::string("无") : zarnToUtf8(paper.GetString())) + ">"},
      {3, "图形"},
      {33, "光栅图形 <颜色/分辨率: 200><光栅: 3><OLE:4>"},
      {34, "TrueType 文字 <作为图形>"},
      {35, "合并控制 <直线合并>"},
      {4, "自定义特性"},
      {6, "用户定义图纸尺寸与校准"},
      {61, "自定义图纸尺寸"},
      {62, "修改标准图纸尺寸 (可打印区域)"},
      {63, "过滤图纸尺寸"},
      {64, "绘图仪校准"},
      {65, "PMP 文件名<无>"},
  };
  for (const auto& [code, label] : expected) {
    // Stops the test at a missing node, as at() below would throw for it.
    ASSERT_TRUE(labels.count(code)) << code;
    EXPECT_EQ(labels.at(code), label) << code;
  }
  EXPECT_EQ(labels.size(), expected.size()) << "a driver has no media type, duplex, destination, memory or vector node";
  EXPECT_EQ(selected, 4);
  EXPECT_TRUE(customShown);
  EXPECT_EQ(note, CString());
  // Only the start of the tip is compared; the ten characters include the two spaces.
  EXPECT_EQ(tip.Left(10), CString(L"控制 PC3 文件中"));
}

// The tree's images are the library's icons in the tab's order, the
// changed mark last; a node's image is one of them.
TEST_F(DeviceSettingsTab, TheTreeShowsTheLibrarysIcons) {
  auto dialog = editor();
  int normalCount = 0, stateCount = 0;
  std::vector<std::vector<COLORREF>> pictures;
  zarnQueueModalHandler([&](CDialog& live) {
    CTreeCtrl& tree = dialog->deviceTab().tree();
    CImageList* normal = tree.GetImageList(TVSIL_NORMAL);
    CImageList* state = tree.GetImageList(TVSIL_STATE);
    ASSERT_NE(normal, nullptr);
    normalCount = normal->GetImageCount();
    stateCount = state ? state->GetImageCount() : 0;
    HDC dc = CreateCompatibleDC(nullptr);
    for (int i = 0; i < normalCount; ++i) {
      // A bitmap can be selected into only one device context at a time and the context must not
      // be deleted with it still selected, so the old object goes back in before the next image
      // and before DeleteDC.
      HGDIOBJ old = SelectObject(dc, normal->GetImageBitmap(i));
      std::vector<COLORREF> picture;
      // Reads the image row by row into 16 x 16 = 256 colours. The blank test further down relies
      // on that total: an image whose 256 pixels all equal its first one is blank.
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) picture.push_back(GetPixel(dc, x, y));
      SelectObject(dc, old);
      pictures.push_back(picture);
    }
    DeleteDC(dc);
    live.EndDialog(IDCANCEL);
  });
  dialog->DoModal();
  EXPECT_EQ(normalCount, 22) << "21 node icons and the changed mark";
  EXPECT_EQ(stateCount, normalCount);
  // Guards the fixed indexes below, the highest being 21, the last of the 22 images.
  ASSERT_EQ(pictures.size(), 22u);
  for (const auto& picture : pictures)
    EXPECT_NE(std::count(picture.begin(), picture.end(), picture.front()), 256) << "a blank image";
  EXPECT_EQ(pictures[7], pictures[8]) << "both icon 2035";
  EXPECT_EQ(pictures[16], pictures[17]) << "both icon 2043";
  EXPECT_NE(pictures[0], pictures[1]);
  EXPECT_NE(pictures[0], pictures[21]) << "the changed mark";
}

// Walks through the nodes in one open editor, so each case also shows that the panel of the case
// before it was hidden. The tree opens on 自定义特性; as the last case it shows that panel coming back
// after others took its place.
TEST_F(DeviceSettingsTab, EachNodeShowsItsPanelAndNote) {
  presetGraphics(3, 4, 20, 0, 0, 1);
  const struct {
    const wchar_t* node;
    int shownSlot;  // 0: none
    const wchar_t* note;
  } kCases[] = {
      {L"图形", 0, L""},
      {L"介质", 0, L""},
      {L"Shop.pc3", 0, L""},
      {L"用户定义图纸尺寸与校准", 0, L""},
      {L"光栅图形 <颜色/分辨率: 20><光栅: 3><OLE:4>", 4, L""},
      {L"TrueType 文字 <作为图形>", 5, L""},
      {L"合并控制 <直线合并>", 6, L""},
      {L"自定义图纸尺寸", 8, L""},
      {L"绘图仪校准", 11, L"本设备无法配置部分或全部值"},
      {L"自定义特性", 7, L""},
  };
  auto dialog = editor();
  zarnQueueModalHandler([&](CDialog& live) {
    CKvPrinterConfigDeviceSht& tab = dialog->deviceTab();
    for (const auto& c : kCases) {
      SCOPED_TRACE(zarnToUtf8(c.node));
      // The script names a node by its whole label. The numbers in the raster label therefore have
      // to agree with the presetGraphics call above.
      drive(live, (std::wstring(L"tree 1008 ") + c.node + L"\n").c_str());
      // Slots count from 1, so a shownSlot of 0 matches none and requires every existing panel to
      // be hidden. Slots for which panel() gives null are passed over.
      for (int slot = 1; slot <= CKvPrinterConfigDeviceSht::kSlots; ++slot)
        if (CKvSettingsPanel* panel = tab.panel(slot)) {
          EXPECT_EQ(panel->IsWindowVisible() != FALSE, slot == c.shownSlot) << "slot " << slot;
        }
      CString note;
      tab.GetDlgItemText(CKvPrinterConfigDeviceSht::kNote, note);
      EXPECT_EQ(note, CString(c.note));
    }
    live.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dialog->DoModal(), IDCANCEL);
}

// Moving a raster slider away and back: stored at once, the mark stays on
// the node, and the configuration counts as unchanged again.
TEST_F(DeviceSettingsTab, TheRasterSlidersStoreAtOnceAndTheMarkStays) {
  presetGraphics(3, 4, 20, 0, 0, 1);
  // Taken after presetGraphics, which itself rewrites the file; the shipped bytes would be the
  // wrong reference here.
  const std::string before = zarnReadFile((folder / "Shop.pc3").string());
  auto dialog = editor();
  int storedRaster = 0;
  // These start at the opposite of what is expected below, so a handler that never ran would fail
  // the test instead of passing it by default.
  bool changed = true, markedAfterChange = false, markedAfterReturn = false;
  CString label;
  zarnQueueModalHandler([&](CDialog& live) {
    CKvPrinterConfigDeviceSht& tab = dialog->deviceTab();
    drive(live, L"tree 1008 光栅图形 <颜色/分辨率: 20><光栅: 3><OLE:4>\nslide 1125 5\n");
    // Read before any OK, right after the slider moved from 3 to 5: the working configuration and
    // the label already have the 5.
    storedRaster = dialog->workingConfiguration()->get_rasterandrenderdpi();
    markedAfterChange = tab.nodeMarked(33);
    label = tab.nodeLabel(33);
    drive(live, L"slide 1125 3\n");
    markedAfterReturn = tab.nodeMarked(33);
    changed = tab.isSettingsModified();
    // "ok" ends the dialog from inside the handler, so no EndDialog follows. OK has to notice that
    // 3, 5, 3 is no change and leave the file alone.
    drive(live, L"ok\n");
  });
  EXPECT_EQ(dialog->DoModal(), IDOK);
  EXPECT_EQ(storedRaster, 5);
  EXPECT_EQ(label, CString(L"光栅图形 <颜色/分辨率: 20><光栅: 5><OLE:4>"));
  EXPECT_TRUE(markedAfterChange);
  EXPECT_TRUE(markedAfterReturn);
  EXPECT_FALSE(changed);
  EXPECT_EQ(zarnReadFile((folder / "Shop.pc3").string()), before) << "nothing changed in the end";
}

// A change on a graphics panel is a change for OK: the file holds it.
TEST_F(DeviceSettingsTab, GraphicsPanelsChangeTheirFields) {
  // Each case is checked twice: `field` and `value` against the Python reader's text, `get` and
  // `stored` against PC3File. Each stored value differs from its preset, such as 4 to 6 for OLE,
  // so a lost change cannot pass. The overwrite field runs against the merge label: 1 is merging
  // lines, so ticking 1130 stores 0.
  const struct {
    const char* what;
    const wchar_t* lines;
    const char* field;
    const char* value;
    int (PC3File::*get)() const;
    int stored;
  } kCases[] = {
      {"raster", L"tree 1008 光栅图形 <颜色/分辨率: 20><光栅: 3><OLE:4>\nslide 1073 6\nok\n", "oledpi", "6",
       &PC3File::get_oledpi, 6},
      {"colour resolution", L"tree 1008 光栅图形 <颜色/分辨率: 20><光栅: 3><OLE:4>\nslide 1044 70\nok\n", "globaldpi",
       "70", &PC3File::get_globaldpi, 70},
      {"TrueType as text", L"tree 1008 TrueType 文字 <作为图形>\ncheck 1080 1\nok\n", "gditextout", "1",
       &PC3File::get_gditextout, 1},
      {"TrueType fill", L"tree 1008 TrueType 文字 <作为图形>\ncheck 2008 1\nok\n", "ttftextfill", "1",
       &PC3File::get_ttftextfill, 1},
      {"lines overwrite", L"tree 1008 合并控制 <直线合并>\ncheck 1130 1\nok\n", "overwrite", "0",
       &PC3File::get_overwrite, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    // Each case saves into the same file, so the values are set anew. After the first case the
    // raster label would otherwise end in <OLE:6> and the second case's "tree" line would name a
    // label that is not there.
    presetGraphics(3, 4, 20, 0, 0, 1);
    // The lines must be queued first, because callPlotterEdit runs the modal editor itself and
    // returns only when a line has ended it.
    zarnQueueScriptLines(c.lines);
    CWnd* main = nullptr;
    EXPECT_EQ(callPlotterEdit(&main, CString(file().c_str())), IDOK);
    PC3File saved;
    ASSERT_TRUE(saved.importPC3(CString(file().c_str())));
    EXPECT_EQ((saved.*c.get)(), c.stored);
    const auto fields = readerFields();
    ASSERT_TRUE(fields.count(c.field)) << "the reader read the file";
    EXPECT_EQ(fields.at(c.field), c.value);
    // The raster value is not touched by any case, so it shows that saving one field leaves its
    // neighbour at the preset 3.
    EXPECT_EQ(fields.at("rasterandrenderdpi"), "3");
  }
}

// The fill starts at 0 and no line ticks it, so the 1 read at the end can only come from choosing
// text output. Going back to graphics enables the box again but does not restore the 0.
TEST_F(DeviceSettingsTab, TrueTypeAsTextForcesTheFillAndAsGraphicsKeepsIt) {
  presetGraphics(3, 4, 20, 0, 0, 1);
  auto dialog = editor();
  bool fillEnabledAsText = true, fillEnabledAsGraphics = false;
  int fill = 0;
  zarnQueueModalHandler([&](CDialog& live) {
    // Taken before the node is chosen: the tab has to have created the panel of slot 5 by then,
    // hidden or not.
    CWnd* panel = dialog->deviceTab().panel(5);
    drive(live, L"tree 1008 TrueType 文字 <作为图形>\ncheck 1080 1\n");
    fillEnabledAsText = panel->GetDlgItem(CKvgraphics_TTF::kFill)->IsWindowEnabled();
    drive(live, L"check 1081 1\n");
    fillEnabledAsGraphics = panel->GetDlgItem(CKvgraphics_TTF::kFill)->IsWindowEnabled();
    fill = dialog->workingConfiguration()->get_ttftextfill();
    live.EndDialog(IDCANCEL);
  });
  dialog->DoModal();
  EXPECT_FALSE(fillEnabledAsText);
  EXPECT_TRUE(fillEnabledAsGraphics);
  EXPECT_EQ(fill, 1);
}

TEST_F(DeviceSettingsTab, AnOverwriteValueNeitherZeroNorOneTicksNothing) {
  // 7 is neither of the two values the panel has a button for. The label then ends in "<xx>",
  // without the space that stands before the bracket for the known values.
  presetGraphics(3, 4, 20, 0, 0, 7);
  auto dialog = editor();
  bool ticked = true;
  CString label;
  zarnQueueModalHandler([&](CDialog& live) {
    CWnd* panel = dialog->deviceTab().panel(6);
    ticked = panel->IsDlgButtonChecked(CKvGraphics_Merge::kOverwrite) == BST_CHECKED ||
             panel->IsDlgButtonChecked(CKvGraphics_Merge::kMerge) == BST_CHECKED;
    label = dialog->deviceTab().nodeLabel(35);
    live.EndDialog(IDCANCEL);
  });
  dialog->DoModal();
  EXPECT_FALSE(ticked);
  EXPECT_EQ(label, CString(L"合并控制<xx>"));
}

// The Custom Properties button of each shipped pen plotter opens its
// driver's own properties dialog on the configuration's settings, which the
// shipped file carries: a paper chosen there is the file's after OK (read
// back by PC3File and the Python reader) and the dialog shows it next time;
// Cancel there keeps the file.
TEST_F(DeviceSettingsTab, CustomPropertiesOfEachShippedPlotterReachTheDriversDialogAndTheFileKeepsItsChange) {
  const struct {
    const char* shipped;
    UINT properties;
  } kPlotters[] = {{"HPGL.pc3", 101}, {"HPGL2.pc3", 103}};
  // The order matters, as each case starts from the file the one before left: cancelling keeps A4,
  // confirming opens on A4 and stores A3, and the third opens on that A3. In the lines the first
  // ok or cancel ends the driver's dialog and the last ok the editor.
  const struct {
    const char* what;
    const wchar_t* lines;
    const wchar_t* shown;
    bool changed;
  } kCases[] = {{"cancelled", L"click 1050\npick 1003 ISO A3\ncancel\nok\n", L"ISO A4", false},
                {"confirmed", L"click 1050\npick 1003 ISO A3\nok\nok\n", L"ISO A4", true},
                {"again", L"click 1050\ncancel\nok\n", L"ISO A3", false}};
  for (const auto& plotter : kPlotters) {
    SCOPED_TRACE(plotter.shipped);
    // Overwrites the copy from SetUp and, for the second plotter, the file the first one's cases
    // have changed.
    std::filesystem::copy_file(std::filesystem::path(ZARN_SHIPPED_PLOTTERS) / plotter.shipped, folder / "Shop.pc3",
                               std::filesystem::copy_options::overwrite_existing);
    {
      PC3File shipped;
      ASSERT_TRUE(shipped.importPC3(CString(file().c_str())));
      // The cases below depend on these settings. dmDriverExtra is the size of the private data
      // that follows the public DEVMODE, so a value above 0 means the driver's own part is there
      // too.
      ASSERT_NE(shipped.getDevmode(), nullptr) << "the driver's settings are shipped";
      EXPECT_GT(shipped.getDevmode()->dmDriverExtra, 0) << "with the driver's own part";
    }
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.what);
      const std::string before = zarnReadFile((folder / "Shop.pc3").string());
      // Starts the records afresh, so that the indexes and the count of two below belong to this
      // case alone.
      zarnClearModalRecords();
      zarnQueueScriptLines(c.lines);
      // The editor, then the driver's dialog inside it: what its paper list shows.
      int calls = 0;
      std::wstring shown;
      zarnSetModalHandler([&](CDialog& live) {
        // The same handler runs for both dialogs, the second call nested inside the first, as the
        // driver's dialog opens while the editor's lines are being driven. The counter therefore
        // has to go up before the driving starts. Call 0 is the editor, call 1 the driver's
        // dialog, whose paper is read before any line can change it.
        if (calls++ == 1) {
          // With nothing selected the result is CB_ERR, which is -1; the text then stays empty and
          // the comparison with the expected paper fails.
          const LRESULT chosen = live.SendDlgItemMessage(1003, CB_GETCURSEL, 0, 0);
          wchar_t text[256] = {};
          if (chosen >= 0) live.SendDlgItemMessage(1003, CB_GETLBTEXT, chosen, reinterpret_cast<LPARAM>(text));
          shown = text;
        }
        zarnDriveDialogFromScript(live);
      });
      CWnd* main = nullptr;
      EXPECT_EQ(callPlotterEdit(&main, CString(file().c_str())), IDOK);
      // The handler refers to `calls` and `shown`, which end with this round of the loop, so it
      // must not stay set.
      zarnClearModalHandlers();
      EXPECT_TRUE(zarnScriptLineReports().empty());
      const std::vector<ZarnModalRecord> records = zarnModalRecords();
      ASSERT_EQ(records.size(), 2u);
      // The driver's dialog comes first in the records although the editor was opened before it;
      // it is also the first to end.
      EXPECT_EQ(records[0].templateId, plotter.properties) << "the driver's properties";
      EXPECT_EQ(shown, c.shown) << "the configuration's paper";
      if (!c.changed) {
        // The editor ended with OK here too, so the bytes show that opening the driver's dialog
        // and cancelling it does not count as a change.
        EXPECT_EQ(zarnReadFile((folder / "Shop.pc3").string()), before);
        continue;
      }
      PC3File saved;
      ASSERT_TRUE(saved.importPC3(CString(file().c_str())));
      ASSERT_NE(saved.getDevmode(), nullptr);
      // 8 is DMPAPER_A3. The paper is held both in the driver's settings and in the
      // configuration's own field, and the two have to agree after a change.
      EXPECT_EQ(saved.getDevmode()->dmPaperSize, 8);
      EXPECT_EQ(saved.get_paper_size(), 8);
      EXPECT_EQ(readerFields().at("paper_size"), "8");
    }
  }
}

// "Copy" gets the extension, while "Other.PC3" already has it in capitals and keeps its name.
TEST_F(DeviceSettingsTab, SaveAsWritesACopyWithThePc3Extension) {
  const struct {
    const char* typed;
    const char* written;
  } kCases[] = {{"Copy", "Copy.pc3"}, {"Other.PC3", "Other.PC3"}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.typed);
    const std::string before = zarnReadFile((folder / "Shop.pc3").string());
    // The click opens the file dialog, which takes the next line as the name typed; the last line
    // then cancels the editor.
    const std::wstring lines = L"click 1129\n" + windowsPath(folder / c.typed) + L"\ncancel\n";
    zarnQueueScriptLines(lines.c_str());
    CWnd* main = nullptr;
    // The editor ends with Cancel and the copy exists all the same, so Save As writes at once and
    // does not wait for OK.
    EXPECT_EQ(callPlotterEdit(&main, CString(file().c_str())), IDCANCEL);
    PC3File copy;
    EXPECT_TRUE(copy.importPC3(CString(windowsPath(folder / c.written).c_str())));
    EXPECT_EQ(copy.get_driverinner(), CString(L"HPGL 1.0"));
    // Looks for a doubled extension, such as Other.PC3.pc3, which a case-sensitive test for ".pc3"
    // would produce.
    EXPECT_FALSE(std::filesystem::exists(folder / (std::string(c.written) + ".pc3")));
    EXPECT_EQ(zarnReadFile((folder / "Shop.pc3").string()), before);
  }
}

// A name typed without ".pc3" that names another configuration once the
// extension is added: the file dialog asked about the name typed only, so
// that configuration is refused with a message, not replaced unasked.
TEST_F(DeviceSettingsTab, SaveAsNeverReplacesAnotherConfigurationUnasked) {
  ASSERT_TRUE(zarnWriteFile((folder / "Other.pc3").string(), "another plotter"));
  zarnClearMessageBoxRecords();
  // The name typed is "Other", which does not exist; only with the extension does it become the
  // Other.pc3 written above.
  const std::wstring lines = L"click 1129\n" + windowsPath(folder / "Other") + L"\nok\ncancel\n";
  zarnQueueScriptLines(lines.c_str());
  CWnd* main = nullptr;
  EXPECT_EQ(callPlotterEdit(&main, CString(file().c_str())), IDCANCEL);
  EXPECT_EQ(zarnReadFile((folder / "Other.pc3").string()), "another plotter");
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"文件已经存在。");
}

// A copy that cannot be written is said, not taken for saved.
TEST_F(DeviceSettingsTab, SaveAsThatCannotWriteSaysSo) {
  zarnClearMessageBoxRecords();
  // The folder "gone" is not there, which makes the write fail. Save As must not create it either,
  // as the last check shows.
  const std::wstring target = windowsPath(folder / "gone" / "Copy.pc3");
  const std::wstring lines = L"click 1129\n" + target + L"\nok\ncancel\n";
  zarnQueueScriptLines(lines.c_str());
  CWnd* main = nullptr;
  EXPECT_EQ(callPlotterEdit(&main, CString(file().c_str())), IDCANCEL);
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  // Looks for the full path only, so the wording around it may change without breaking the test.
  EXPECT_NE(zarnMessageBoxRecords()[0].text.find(target), std::wstring::npos) << zarnToUtf8(zarnMessageBoxRecords()[0].text);
  EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
}

}  // namespace
