/*
 * Turns the layouts of a drawing database into sheets, tracks which page setup each sheet is
 * plotted with, and supplies the names and status texts shown for them. loadLayouts makes, names
 * and sorts the sheets and links each to the drawing's page setup of the same name, so the page
 * setups have to be in the list before it runs. Later choices go through setPlotSetting, and the
 * status, display and combo box methods read the result. Page setups are recognised by their
 * address in the lists of the drawing and its manager, not by content. Copies of a drawing share
 * one set of lists, while sheets point back to their drawing without owning it.
 */
#include <printcore/publish/PublishRecords.h>

#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PublishManager.h>

#include <moduleframe/ResText.h>

#include <host/Documents.h>
#include <host/StatusCodes.h>

#include <mfc/Controls.h>
#include <drawing/DbDatabase.h>

#include <algorithm>

namespace {

using PlotUtility::PlotSettings;

// Compares addresses: a page setup with equal contents but its own record is not found.
bool listHolds(const OdArray<PlotSettings*>& list, const PlotSettings* settings) {
  for (const PlotSettings* entry : list)
    if (entry == settings) return true;
  return false;
}

// The folder part of a path ends at its last backslash (or slash).
int lastSeparator(const OdString& path) {
  const CString text = path.c_str();
  // Without a separator both searches give -1, so callers can take the name from separator + 1 =
  // 0. For "a\b/c.dwg" the result is 3.
  return std::max(text.ReverseFind(L'\\'), text.ReverseFind(L'/'));
}

}  // namespace

// ---- PublishLayoutRecord ----

PublishLayoutRecord::PublishLayoutRecord() = default;

// chosenPageSetup may point into m_privateCopy, so the two have to be copied together. The copy
// has the same sheet name and drawing but is not in the drawing's list; clone sees to both.
PublishLayoutRecord::PublishLayoutRecord(const PublishLayoutRecord& source)
    : layout(source.layout),
      chosenPageSetup(source.chosenPageSetup),
      defaultPageSetup(source.defaultPageSetup),
      drawing(source.drawing),
      sheetName(source.sheetName),
      checkBox(nullptr),  // a window has one owner: the copy makes its own when listed
      hasPlotPort(source.hasPlotPort),
      has3dDwf(source.has3dDwf),
      foreignKeys(source.foreignKeys),
      m_privateCopy(source.m_privateCopy) {}

// The target keeps its own check box; the source's window is not taken over.
PublishLayoutRecord& PublishLayoutRecord::operator=(const PublishLayoutRecord& source) {
  if (this == &source) return *this;
  layout = source.layout;
  chosenPageSetup = source.chosenPageSetup;
  defaultPageSetup = source.defaultPageSetup;
  drawing = source.drawing;
  sheetName = source.sheetName;
  hasPlotPort = source.hasPlotPort;
  has3dDwf = source.has3dDwf;
  foreignKeys = source.foreignKeys;
  m_privateCopy = source.m_privateCopy;
  return *this;
}

PublishLayoutRecord::~PublishLayoutRecord() {
  if (checkBox) {
    checkBox->DestroyWindow();
    delete checkBox;
  }
}

// A sheet without a drawing reaches no lists, so every page setup counts as unowned for it.
int PublishLayoutRecord::isReferencePlotsetting(const PlotSettings* settings) const {
  if (!settings) return 0;
  if (drawing && listHolds(drawing->pageSetups(), settings)) return 1;
  PublishManager* manager = drawing ? drawing->manager : nullptr;
  if (manager && (listHolds(manager->externalPageSetups(), settings) ||
                  listHolds(manager->importedPageSetups(), settings)))
    return 1;
  return 0;
}

int PublishLayoutRecord::setPlotSetting(PlotSettings* settings) {
  const bool drawingOwn = settings && drawing && listHolds(drawing->pageSetups(), settings);
  if (drawingOwn) {
    // The first of the drawing's page setups to be chosen becomes the default, and later ones
    // leave it in place. Choosing null or a page setup from elsewhere clears it.
    if (!defaultPageSetup) defaultPageSetup = settings;
  } else {
    defaultPageSetup = nullptr;
  }
  chosenPageSetup = settings;
  // Choosing the private copy again, as the combo box allows, must not release it. Any other
  // choice drops this sheet's hold on it, and clones that share it keep theirs.
  if (settings != m_privateCopy.get()) {
    if (m_privateCopy && !isReferencePlotsetting(m_privateCopy.get())) m_privateCopy.reset();
    if (settings && !isReferencePlotsetting(settings)) {
      auto copy = std::make_shared<PlotSettings>();
      PlotUtility::copyRawPlotSettingObj(*settings, *copy, true);
      m_privateCopy = copy;
      // From here on the sheet uses the copy, so the caller may change or delete the object it
      // passed in.
      chosenPageSetup = copy.get();
    }
  }
  return 1;
}

const PlotSettings* PublishLayoutRecord::getPlotSetting() const {
  return chosenPageSetup ? chosenPageSetup : static_cast<const PlotSettings*>(&layout);
}

// The layout's own failure comes first. A page setup's status is shifted by 5 to tell it from the
// layout's: 2 becomes 7 and 3 becomes 8, while 0 and -1 pass unchanged.
PublishLayoutRecord::publishRecordStatus PublishLayoutRecord::errorStatus() const {
  const int own = layout.status;
  if (own != 0) return static_cast<publishRecordStatus>(own);
  if (!chosenPageSetup) return kRecordOk;
  const int chosen = chosenPageSetup->status;
  if (chosen == 0 || chosen == -1) return static_cast<publishRecordStatus>(chosen);
  return static_cast<publishRecordStatus>(chosen + 5);
}

CString PublishLayoutRecord::getErrorStatusStr() const {
  // The switch is on int because a shifted status need not be a named enumerator; such values and
  // -1 get the default text.
  switch (static_cast<int>(errorStatus())) {
    case 0: return ResText(20696, L"无错误").load();
    case 1:
    case 4: return ResText(20697, L"未初始化布局").load();
    case 2: return ResText(20698, L"未找到图形").load();
    case 3: return ResText(20699, L"未找到布局").load();
    case 7: return ResText(20700, L"无法加载页面设置").load();
    case 8: return ResText(20701, L"无法找到页面设置").load();
    default: return ResText(20702, L"未知错误").load();
  }
}

CString PublishLayoutRecord::getSettingDiplayName(const PlotSettings* settings) const {
  if (!settings) return ResText(20703, L"<默认: 无>").load();
  // Tested before the drawing's list, since the default is in that list too and would otherwise
  // show its plain name.
  if (settings == defaultPageSetup) {
    CString name = ResText(20704, L"<默认: ").load();
    name += settings->pageSetupName.c_str();
    name += L">";
    return name;
  }
  if ((drawing && listHolds(drawing->pageSetups(), settings)) || settings == m_privateCopy.get())
    return CString(settings->pageSetupName.c_str());
  CString name = ResText(20705, L"已输入 ").load();
  name += settings->pageSetupName.c_str();
  return name;
}

CString PublishLayoutRecord::getSettingDiplayName() const { return getSettingDiplayName(chosenPageSetup); }

void PublishLayoutRecord::initChoosePlotSettingCtrl(CComboBox& combo) const {
  auto add = [&combo](const CString& text, PlotSettings* settings) {
    const int index = combo.AddString(text.GetString());
    // The index AddString returns is used because a sorted combo box may insert anywhere; a
    // negative one reports an error. The item data is a borrowed pointer, valid only while its
    // page setup lives.
    if (index >= 0) combo.SetItemDataPtr(index, settings);
  };
  // The first entry stands for the default and carries null when there is none, which
  // setPlotSetting takes as the layout's own settings. A default of the matching model type
  // appears again below under its plain name.
  add(getSettingDiplayName(defaultPageSetup), defaultPageSetup);
  if (drawing)
    for (PlotSettings* settings : drawing->pageSetups())
      if (settings->modelType == layout.modelType) add(CString(settings->pageSetupName.c_str()), settings);
  if (m_privateCopy && !isReferencePlotsetting(m_privateCopy.get()))
    add(CString(m_privateCopy->pageSetupName.c_str()), m_privateCopy.get());
  PublishManager* manager = drawing ? drawing->manager : nullptr;
  if (!manager) return;
  const CString imported = ResText(20705, L"已输入 ").load();
  // Of the external page setups only the chosen one is offered, whereas all imported ones of the
  // matching model type are.
  if (chosenPageSetup && listHolds(manager->externalPageSetups(), chosenPageSetup))
    add(imported + chosenPageSetup->pageSetupName.c_str(), chosenPageSetup);
  for (PlotSettings* settings : manager->importedPageSetups())
    if (settings->modelType == layout.modelType) add(imported + settings->pageSetupName.c_str(), settings);
}

// Without a manager the copy keeps the original's name. With a drawing its list owns the copy;
// without one the caller does.
PublishLayoutRecord* PublishLayoutRecord::clone() {
  auto* copy = new PublishLayoutRecord(*this);
  PublishManager* manager = drawing ? drawing->manager : nullptr;
  if (manager) {
    CString name = sheetName.c_str();
    manager->getNextCloneRecordName(name);
    copy->sheetName = name.GetString();
    manager->setNoSaved();
  }
  if (drawing) drawing->sheets().append(copy);
  return copy;
}

// ---- PublishDrawing ----

PublishDrawing::Lists::~Lists() {
  // The sheets go first because they point to the page setups.
  for (PublishLayoutRecord* sheet : sheets) delete sheet;
  for (PlotSettings* settings : pageSetups) delete settings;
}

PublishDrawing::PublishDrawing() : m_lists(std::make_shared<Lists>()) {}

// The shared sheets still point to the drawing that loaded them, not to this copy.
PublishDrawing::PublishDrawing(const PublishDrawing& source) = default;
PublishDrawing& PublishDrawing::operator=(const PublishDrawing& source) = default;
PublishDrawing::~PublishDrawing() = default;

// Sheets that chose one of these, or have one as default, keep the old pointer. They need a new
// choice before their page setup is read again, also in drawings that share the lists.
void PublishDrawing::clearPageSetups() {
  for (PlotSettings* settings : m_lists->pageSetups) delete settings;
  m_lists->pageSetups.clear();
}

bool PublishDrawing::compareLayoutTab(const PublishLayoutRecord* first, const PublishLayoutRecord* second) {
  return first->layout.tabOrder < second->layout.tabOrder;
}

int PublishDrawing::loadLayouts(OdDbDatabase* database) {
  if (!database) return RTERROR;
  // Both options on, or both off, leave all spaces selected.
  PlotUtility::SpaceType space = PlotUtility::kAllSpaces;
  const bool model = manager ? manager->includeModel != 0 : true;
  const bool layouts = manager ? manager->includeLayouts != 0 : true;
  if (model && !layouts) space = PlotUtility::kModelSpace;
  if (layouts && !model) space = PlotUtility::kPaperSpace;

  OdDbObjectIdArray ids;
  if (PlotUtility::getLayOutID(database, space, ids) != eOk) return RTERROR;

  for (const OdDbObjectId& id : ids) {
    auto* sheet = new PublishLayoutRecord;
    // The unfinished sheet is in no list yet and is deleted here. Sheets already appended stay in
    // database order, as the sort below is not reached.
    if (PlotUtility::copyLayoutObj(id, sheet->layout, false) != eOk) {
      delete sheet;
      return RTERROR;
    }
    if (!layoutFilter.isEmpty()) {
      bool listed = false;
      for (const OdString& name : layoutFilter)
        if (name == sheet->layout.layoutName) listed = true;
      if (!listed) {
        delete sheet;
        continue;
      }
    }
    OdString name;
    // A drawing "Plan" and a layout "Layout1" give "Plan-Layout1".
    if (manager && manager->addNamePrefix) name = getDrawingName() + L"-";
    if (sheet->layout.layoutName.iCompare(L"model") == 0)
      name += OdString(ResText(20706, L"模型").load());
    else
      name += sheet->layout.layoutName;
    // checkRecordName is asked only about a name already taken. Its 0 drops the layout; any other
    // answer keeps it under what name then holds.
    if (manager && manager->hasRecord(name) && manager->checkRecordName(name) == 0) {
      delete sheet;
      continue;
    }
    sheet->sheetName = name;
    // The first match wins, ignoring case. Without one both pointers stay null and the sheet plots
    // with its layout's own settings.
    for (PlotSettings* settings : pageSetups()) {
      if (settings->pageSetupName.iCompare(sheet->layout.pageSetupName) == 0) {
        sheet->defaultPageSetup = settings;
        sheet->chosenPageSetup = settings;
        break;
      }
    }
    sheet->drawing = this;
    sheets().append(sheet);
    if (manager) manager->setNoSaved();
  }
  // Sorts the whole list, including sheets from earlier calls. Sheets with equal tab order, such
  // as clones, may end up in either order.
  std::sort(sheets().begin(), sheets().end(), compareLayoutTab);
  return RTNORM;
}

OdString PublishDrawing::getDrawingName() const {
  const int separator = lastSeparator(path);
  const CString whole = path.c_str();
  CString name = whole.Mid(separator + 1);
  const int dot = name.ReverseFind(L'.');
  // A name without a dot is returned as it is, without the prefix for unsaved drawings.
  if (dot < 0) return OdString(name.GetString());
  name = name.Left(dot);
  // "C:\Jobs\Plan.dwg" gives "Plan", but "Plan.dwg" without a folder counts as unsaved and gets
  // the prefix.
  if (path.isEmpty() || separator < 0) name = CString(ResText(20707, L"未保存的 ").load()) + name;
  return OdString(name.GetString());
}

OdString PublishDrawing::outputName() const {
  // Without a document, "Plan.dwg" gives plain "Plan", where getDrawingName would add the prefix.
  if (document || path.isEmpty()) return getDrawingName();
  CString name = CString(path.c_str()).Mid(lastSeparator(path) + 1);
  const int dot = name.ReverseFind(L'.');
  if (dot > 0) name = name.Left(dot);
  return OdString(name.GetString());
}

int PublishDrawing::isSaved() const { return !path.isEmpty() && lastSeparator(path) >= 0 ? 1 : 0; }

// A drawing read from its file has no document and so no changes. An open one whose file name has
// no folder counts as changed even when nothing was edited.
int PublishDrawing::isHasChange() const {
  if (!document) return 0;
  if (document->hasUnsavedChanges()) return 1;
  const CString fileName = document->fileName();
  return std::max(fileName.ReverseFind(L'\\'), fileName.ReverseFind(L'/')) < 0 ? 1 : 0;
}
