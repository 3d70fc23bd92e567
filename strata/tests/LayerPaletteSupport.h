#pragma once
// The layer palette's dialog as the palette set makes it, on the session's
// drawing, for the tests of its records, filters, edits and commands; and
// the same with a folder of its own where the drawing is saved for ezdxf.
#include "LayerManagerSupport.h"

#include <strata/frame/ModuleValues.h>
#include <strata/frame/StrataResources.h>
#include <strata/palette/LayerPaletteDlg.h>
#include <strata/panes/LayerPanes.h>

#include <host/DrawingView.h>
#include <host/ModelessOperations.h>
#include <host/System.h>
#include <host/ui/MainFrame.h>
#include <mfc/ExtensionModule.h>
#include <mfc/FrameWnd.h>
#include <mfc/Splitter.h>
#include <testing/TestSupport.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>

// Internal to each test file, as the fixtures hold the module's own
// (hidden) classes.
namespace {

class LayerPaletteTest : public StrataSessionTest {
 protected:
  ScopedLanguage english{"en"};
  std::unique_ptr<CLayerPaletteDlg> palette;
  CFrameWnd* holder = nullptr;
  CLayerTreePane* left = nullptr;
  // The windows there were before the palette opened; none opened: 0.
  size_t windows = 0;

  void SetUp() override {
    StrataSessionTest::SetUp();
    zarnClearScriptLines();
    zarnClearModalHandlers();
    zarnClearModelessOperations();
  }
  void TearDown() override {
    if (palette && palette->m_hWnd) palette->DestroyWindow();
    palette.reset();
    if (holder && holder->m_hWnd) holder->DestroyWindow();  // frees itself
    if (windows > 0) {
      zarnPumpMessages();
      EXPECT_EQ(zarnWindowCount(), windows) << "the palette left windows behind";
    }
    if (OdDbDatabase* db = database()) {
      EXPECT_EQ(db->transactionManager()->numActiveTransactions(), 0) << "a transaction was left open";
    }
    StrataSessionTest::TearDown();
  }

  // The dialog as the palette set makes it: its window builds the two
  // panes in the splitter and fills them; then rebuilt from the drawing.
  CLayerPaletteDlg& open() {
    windows = zarnWindowCount();
    // A plain top-level window holds the palette, as the palette set's does.
    auto* frame = new CFrameWnd;
    EXPECT_TRUE(frame->Create(nullptr, L"", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 400)));
    holder = frame;
    const HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(getModuleResourceHandle());
    palette = std::make_unique<CLayerPaletteDlg>(frame);
    EXPECT_TRUE(palette->Create(CLayerPaletteDlg::kTemplateId, frame));
    AfxSetResourceHandle(previous);
    left = palette->treePane();
    EXPECT_NE(left, nullptr);
    EXPECT_TRUE(palette->refresh());
    return *palette;
  }

  // The records alone, as a refresh loads and sorts them, without a window.
  CLayerPaletteDlg& load() {
    palette = std::make_unique<CLayerPaletteDlg>(nullptr);
    palette->loadLayerRecords(palette->m_pLayers);
    sortLayerRowsByName(palette->m_pLayers);
    return *palette;
  }
  LayerRecord* record(const wchar_t* name) const { return findLayerRowByName(palette->m_pLayers, name); }
  std::vector<std::wstring> recordNames() const {
    std::vector<std::wstring> names;
    for (const LayerRecord* each = palette->m_pLayers->next; each; each = each->next) names.push_back(each->name.GetString());
    return names;
  }
  // The names the list shows, sorted, so that the list's own order does not count.
  std::vector<std::wstring> shown() const {
    std::vector<std::wstring> names;
    CKvLayerListCtrl* list = palette->m_pLayerList;
    for (int item = 0; item < list->GetItemCount(); ++item) names.push_back(list->GetItemRow(item)->name.GetString());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::wstring> names(const CLayerPaletteDlg::LayerSet& set) const {
    std::vector<std::wstring> out;
    for (const LayerRecord* each : set) out.push_back(each->name.GetString());
    return out;
  }
  int rowOf(const wchar_t* name) const {
    CKvLayerListCtrl* list = palette->m_pLayerList;
    for (int item = 0; item < list->GetItemCount(); ++item)
      if (list->GetItemRow(item)->name == name) return item;
    return -1;
  }
  void selectRows(std::initializer_list<const wchar_t*> wanted) {
    CKvLayerListCtrl* list = palette->m_pLayerList;
    for (int item = 0; item < list->GetItemCount(); ++item) list->SetItemState(item, 0, LVIS_SELECTED);
    for (const wchar_t* name : wanted) list->SetItemState(rowOf(name), LVIS_SELECTED, LVIS_SELECTED);
  }
  void search(const wchar_t* text) { palette->SetDlgItemText(21036, text); }
  HTREEITEM itemCaptioned(const wchar_t* caption) const {
    CTreeCtrl* tree = palette->m_pFilterTree;
    std::vector<HTREEITEM> stack{tree->GetRootItem()};
    while (!stack.empty()) {
      HTREEITEM item = stack.back();
      stack.pop_back();
      for (; item; item = tree->GetNextSiblingItem(item)) {
        if (tree->GetItemText(item) == caption) return item;
        if (HTREEITEM child = tree->GetChildItem(item)) stack.push_back(child);
      }
    }
    return nullptr;
  }
  std::vector<std::wstring> childCaptions(HTREEITEM parent) const {
    std::vector<std::wstring> captions;
    CTreeCtrl* tree = palette->m_pFilterTree;
    for (HTREEITEM child = tree->GetChildItem(parent); child; child = tree->GetNextSiblingItem(child))
      captions.push_back(tree->GetItemText(child).GetString());
    return captions;
  }
  static void setLayer(const wchar_t* name, const std::function<void(OdDbLayerTableRecord&)>& change) {
    OdDbLayerTableRecordPtr layer = layerNamed(name).safeOpenObject(OdDb::kForWrite);
    change(*layer);
  }
  static OdDbLayerTableRecordPtr layer(const wchar_t* name) { return layerNamed(name).safeOpenObject(); }
  static OdDbLayerTableRecordPtr layer(std::nullptr_t, const OdDbObjectId& id) { return id.safeOpenObject(); }
  // A layer of the xref, named "<xref>|<name>".
  static OdDbObjectId addXrefLayer(const OdString& xref, const OdString& name) {
    OdDbObjectId block;
    {
      OdDbBlockTablePtr blocks = database()->getBlockTableId().safeOpenObject(OdDb::kForWrite);
      block = blocks->getAt(xref);
      if (block.isNull()) {
        OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(xref);
        record->setPathName(xref + L".dwg");
        block = blocks->add(record);
      }
    }
    OdDbLayerTablePtr table = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id;
    EXPECT_EQ(table->addXrefDependentLayer(block, name, id), eOk);
    return id;
  }
  static bool hasLayer(const OdString& name) {
    const OdDbObjectId id = layerNamed(name);
    return !id.isNull() && !id.isErased();
  }
  static OdString currentLayer() {
    OdDbLayerTableRecordPtr current = database()->getCLAYER().safeOpenObject();
    return current->getName();
  }
  // Filters kept in the drawing: a property filter, and a group holding a
  // group, below the root.
  static void keepFilters(const std::function<void(OdLyLayerFilter& root)>& build) {
    OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(database());
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(manager->getFilters(root, current), eOk);
    build(*root);
    ASSERT_EQ(manager->setFilters(root, root), eOk);
  }
};

class LayerPaletteFileTest : public LayerPaletteTest {
 protected:
  void SetUp() override {
    LayerPaletteTest::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = zarnTestTempDir() + "/palette-" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  }
  // What ezdxf reads of the drawing, saved as DXF.
  std::string listed() { return ezdxfLayerListing(database(), dir); }
  static std::string lineOf(const std::string& listing, const std::string& start) {
    std::istringstream lines(listing);
    for (std::string each; std::getline(lines, each);)
      if (each.rfind(start, 0) == 0) return each;
    return "";
  }
  std::string dir;
};

}  // namespace
