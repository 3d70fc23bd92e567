/*
 * Runs the page setup dialog: it loads the plot settings of a layout or a named page setup, shows
 * them in the controls, and writes the edited record back on OK. setLayout has to run before the
 * dialog opens, because OnInitDialog builds its lists and preview from the records that setLayout
 * fills. Edits live in m_working, while m_reference and m_previous are copies that changes are
 * measured against. The refresh functions take a mask of change bits, so a handler can redraw or
 * compare just the groups it touched. Nothing reaches the database until applySettings, and Cancel
 * leaves without calling it. m_mode picks the source: 0 starts from the drawing's current layout,
 * 1 titles the dialog with a sheet set's name.
 */
#include "PageSetupDlg.h"

#include "PageSetupSupport.h"
#include "../PrintdeskCommands.h"
#include "../PrintdeskResources.h"
#include "PlotScaleOffset.h"
#include "PageSetupMgrDlg.h"
#include "PlotSettingsAccess.h"

#include <printcore/devices/PaperRecords.h>
#include <printcore/engine/PaperSelection.h>
#include <printcore/publish/DeviceLists.h>
#include <printcore/publish/PageSetups.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Documents.h>
#include <host/NumberText.h>
#include <host/StatusCodes.h>
#include <host/ui/KvUiMessageBox.h>
#include <moduleframe/ResText.h>

#include <mfc/DataExchange.h>
#include <mfc/FileDialog.h>
#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbPlotSettingsValidator.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/DbDictionary.h>
#include <win32/Files.h>

#include <cmath>
#include <cwchar>

using namespace pagesetup;

namespace {

// Ties a control to its tooltip. The text is handed to loadText together with the string id, and
// an id of 0 means there is no string to load, so setTooltips uses the control's current window
// text instead.
struct ControlTip {
  int control;
  unsigned textId;
  const wchar_t* text;
};

// One tip per control; 625 and 627 put their own text in front, 626 is its
// own text (setTooltips).
const ControlTip kControlTips[] = {
    {618, 20737, L"列出可用的 PC3 文件或系统打印机，可以从中进行选择，以打印当前布局或图纸。"},
    {630, 20738, L"显示绘图仪配置编辑器（PC3 编辑器），从中可以查看或修改当\n前绘图仪的配置、端口、设备和介质设置。"},
    {625, 20739, L"显示当前所选页面设置中指定的打印设备。"},
    {626, 0, L""},
    {627, 20740, L"显示当前所选页面设置中指定的输出设备的说明文字。可以在\n绘图仪配置编辑器中编辑此文字。 "},
    {636, 20741, L"缩放打印图形以布满所选图纸尺寸，并在“比例”、“英寸 \n＝”和“单位”框中显示自定义的缩放比例因子。"},
    {623, 20742, L"相对于“打印偏移定义”选项中的设置指定 X 方向上的打印原\n点。"},
    {624, 20743, L"相对于“打印偏移定义”选项中的设置指定 Y 方向上的打印原\n点。"},
    {635, 20744, L"自动计算 X 偏移和 Y 偏移值，在图纸上居中打印。当“打印区\n域”设置为“布局”时，此选项不可用。"},
    {615, 20745, L"定义打印的精确比例。“自定义”可定义用户定义的比例。可以\n通过输入与图形单位数等价的英寸（或毫米）数来创建自定义比\n例。"},
    {643, 20746, L"指定与指定的单位数等价的英寸数、毫米数或像素数。"},
    {616, 20747, L"在“打印”对话框中指定要显示的单位是英寸还是毫米。默认设\n置为根据图纸尺寸，并会在每次选择新的图纸尺寸时更改。“象\n素”仅在选择了光栅输出时才可用。"},
    {644, 20748, L"指定与指定的英寸数、毫米数或像素数等价的单位数。"},
    {645, 20749, L"与打印比例成正比缩放线宽。线宽通常指定打印对象的线\n的宽度并按线宽尺寸打印，而不考虑打印比例。"},
    {619, 20750, L"显示指定给当前“模型”选项卡或布局选项卡的打印样式表，并\n提供当前可用的打印样式表的列表。 "},
    {629, 20751, L"编辑...\n显示打印样式表编辑器，从中可以查看或修改当前指定的打印样\n式表中的打印样式。"},
    {646, 20752, L"控制是否在屏幕上显示指定给对象的打印样式的特性。"},
    {647, 20753, L"指定视图的打印方式。要为布局选项卡上的视口指定此设置，请\n选择该视口，然后在“工具”菜单中单击“特性”。"},
    {614, 20754, L"指定着色和渲染视口的打印分辨率。"},
    {628, 20755, L"指定渲染和着色视图的每英寸点数，最大可为当前打印设备的最\n大分辨率。只有在“质量”框中选择了“自定义”后，此选项才\n可用。"},
    {638, 20756, L"指定是否打印指定给对象和图层的线宽。如果选定“按样式打印”，则该选项不可用。"},
    {639, 20757, L"指定是否打印应用于对象和图层的打印样式。"},
    {640, 20758, L"首先打印模型空间几何图形。通常先打印图纸空间几何图形，然后\n再打印模型空间几何图形。"},
    {641, 20759, L"指定 HIDE 操作是否应用于图纸空间视口中的对象。此选项仅在布\n局选项卡中可用。此设置的效果反映在打印预览中，而不反映在\n布局中。"},
    {631, 20760, L"放置并打印图形，使图纸的短边位于图形页面的顶部。 "},
    {632, 20761, L"放置并打印图形，使图纸的长边位于图形页面的顶部。"},
    {633, 20762, L"上下颠倒地放置并打印图形。"},
    {617, 20771, L"指定要打印的图形部分。在“打印范围”下，可以选择要打印的\n图形区域。"},
    {621, 20772, L"显示所选打印设备可用的标准图纸尺寸。如果未选择绘图仪，将\n显示全部标准图纸尺寸的列表以供选择。 "},
    {660, 20775, L"指示选定图纸的介质方向并用图纸上的字母表示页面上的图形方\n向。"},
    {2103, 20778, L"指定与指定的单位数等价的英寸数、毫米数或像素数。"},
    {1075, 207802,
     L"Displays the drawing as it will appear when plotted on paper by executing the PREVIEW command.To exit the "
     L"print preview and return to the Plot dialog box,press ESC,press ENTER,or right-click and then click Exit on "
     L"the shortcut menu."},
    {945, 20790,
     L"Specify whether to print object transparency.This option should only be used when printing a graphic with a "
     L"transparent object."},
    {634, 20793,
     L"Prints the specified graphic part. If window is selected, the window button is called the available button. "
     L"Click the window button to use a fixed-point device to specify two corners of the area to print,or enter a "
     L"coordinate value."},
};

}  // namespace

// In the message map below, the three orientation buttons share one handler and six check boxes
// share OnOptionClicked. The typed fields report on EN_KILLFOCUS, so a value is taken when the
// user leaves the field, not at each keystroke.
IMPLEMENT_DYNAMIC(CKvPageSetupDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CKvPageSetupDlg, CKvUiDialog)
  ON_BN_CLICKED(CKvPageSetupDlg::kOk, &CKvPageSetupDlg::OnOkButton)
  ON_BN_CLICKED(CKvPageSetupDlg::kCancel, &CKvPageSetupDlg::OnCancelButton)
  ON_CBN_SELCHANGE(CKvPageSetupDlg::kDevice, &CKvPageSetupDlg::OnDeviceSelected)
  ON_CBN_SELCHANGE(CKvPageSetupDlg::kPaper, &CKvPageSetupDlg::OnPaperSelected)
  ON_CBN_SELCHANGE(CKvPageSetupDlg::kUnits, &CKvPageSetupDlg::OnUnitsSelected)
  ON_CBN_SELCHANGE(CKvPageSetupDlg::kPlotArea, &CKvPageSetupDlg::OnPlotAreaSelected)
  ON_CBN_SELCHANGE(CKvPageSetupDlg::kView, &CKvPageSetupDlg::OnViewSelected)
  ON_CBN_SELCHANGE(CKvPageSetupDlg::kScale, &CKvPageSetupDlg::OnScaleSelected)
  ON_CBN_SELCHANGE(CKvPageSetupDlg::kQuality, &CKvPageSetupDlg::OnQualitySelected)
  ON_CBN_SELCHANGE(CKvPageSetupDlg::kShadePlot, &CKvPageSetupDlg::OnShadeSelected)
  ON_EN_KILLFOCUS(CKvPageSetupDlg::kCustomDpi, &CKvPageSetupDlg::OnCustomDpiKillFocus)
  ON_CBN_SELCHANGE(CKvPageSetupDlg::kStyleTable, &CKvPageSetupDlg::OnStyleTableSelected)
  ON_BN_CLICKED(CKvPageSetupDlg::kFit, &CKvPageSetupDlg::OnFitClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kCentre, &CKvPageSetupDlg::OnCentreClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kScaleLineweights, &CKvPageSetupDlg::OnScaleLineweightsClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kPortrait, &CKvPageSetupDlg::OnOrientationClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kLandscape, &CKvPageSetupDlg::OnOrientationClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kUpsideDown, &CKvPageSetupDlg::OnOrientationClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kLineweights, &CKvPageSetupDlg::OnOptionClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kWithStyles, &CKvPageSetupDlg::OnOptionClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kPaperSpaceLast, &CKvPageSetupDlg::OnOptionClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kHidePaperSpace, &CKvPageSetupDlg::OnOptionClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kShowStyles, &CKvPageSetupDlg::OnOptionClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kTransparency, &CKvPageSetupDlg::OnOptionClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kWindow, &CKvPageSetupDlg::OnWindowClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kProperties, &CKvPageSetupDlg::OnPropertiesClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kPreview, &CKvPageSetupDlg::OnPreviewClicked)
  ON_BN_CLICKED(CKvPageSetupDlg::kEditStyleTable, &CKvPageSetupDlg::OnEditStyleTableClicked)
  ON_EN_KILLFOCUS(CKvPageSetupDlg::kNumerator, &CKvPageSetupDlg::OnNumeratorKillFocus)
  ON_EN_KILLFOCUS(CKvPageSetupDlg::kDenominator, &CKvPageSetupDlg::OnDenominatorKillFocus)
  ON_EN_KILLFOCUS(CKvPageSetupDlg::kOffsetX, &CKvPageSetupDlg::OnOffsetXKillFocus)
  ON_EN_KILLFOCUS(CKvPageSetupDlg::kOffsetY, &CKvPageSetupDlg::OnOffsetYKillFocus)
END_MESSAGE_MAP()

// The template comes from printdeskres whoever calls: the host's page setup
// callback runs outside the guarded commands.
CKvPageSetupDlg::CKvPageSetupDlg(UINT templateId, CWnd* parent)
    : CKvUiDialog(templateId, parent, printdesk::getPrintdeskresHandle()) {}

// The files listed in m_temporaryConfigurations live as long as the dialog object. A deletion that
// fails is ignored.
CKvPageSetupDlg::~CKvPageSetupDlg() {
  for (const CString& file : m_temporaryConfigurations) DeleteFileW(file);
}

// Attaches the member objects to their controls and moves no values; those go through
// refreshControls and the fill functions. Each id here must exist in the dialog template, since
// DDX_Control throws when it cannot attach to a control.
void CKvPageSetupDlg::DoDataExchange(CDataExchange* pDX) {
  CKvUiDialog::DoDataExchange(pDX);
  DDX_Control(pDX, kQuality, m_qualityCombo);
  DDX_Control(pDX, kScale, m_scaleCombo);
  DDX_Control(pDX, kUnits, m_unitsCombo);
  DDX_Control(pDX, kPlotArea, m_plotAreaCombo);
  DDX_Control(pDX, kDevice, m_deviceCombo);
  DDX_Control(pDX, kStyleTable, m_styleTableCombo);
  DDX_Control(pDX, kView, m_viewCombo);
  DDX_Control(pDX, kPaper, m_paperCombo);
  DDX_Control(pDX, kPreviewPicture, m_preview);
  DDX_Control(pDX, kShadePlot, m_shadeCombo);
}

// A database set explicitly wins over the current document's. The result is null when there is
// neither, so callers have to test it.
OdDbDatabase* CKvPageSetupDlg::targetDatabase() const {
  if (m_database) return m_database;
  KvApDocumentManager* manager = kvDocManagerPtr();
  return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
}

bool CKvPageSetupDlg::modelSpaceSettings() const { return m_mode == 0 && m_working.modelType != 0; }

// ---- loading ----

bool CKvPageSetupDlg::setLayout(const OdDbObjectId& settingsId, const CString& pageSetupName) {
  // Keeps the id that applySettings will later open for writing. The name is used for captions and
  // messages, and it may be empty when a layout's own settings are edited.
  m_settingsId = settingsId;
  m_pageSetupName = pageSetupName;
  auto loadNamed = [&](PlotUtility::PlotLayout& copy, bool rewrite) {
    PlotUtility::copyPlotSettingObj(settingsId, static_cast<PlotUtility::PlotSettings&>(copy), rewrite);
  };
  // In mode 0 the current layout is copied first even when a named page setup is wanted, because
  // the layout supplies what a named setup is not loaded for, such as the block that is plotted.
  if (m_mode == 0) {
    OdDbDatabase* database = targetDatabase();
    const OdDbObjectId layoutId = database ? database->currentLayoutId() : OdDbObjectId();
    // All three copies start out equal. Only the working copy is loaded with the last argument
    // true; the two used for comparison pass false.
    PlotUtility::copyLayoutObj(layoutId, m_working, true);
    PlotUtility::copyLayoutObj(layoutId, m_reference, false);
    PlotUtility::copyLayoutObj(layoutId, m_previous, false);
    // Model space's extents are the drawing's, as EXTMIN and EXTMAX say.
    if (database && m_working.blockId == database->getModelSpaceId()) {
      // The extents go into all three copies, so that they do not differ from one another before
      // the user has edited anything.
      for (PlotUtility::PlotLayout* copy : {&m_working, &m_reference, &m_previous}) {
        jwutads::getVar(L"EXTMIN", copy->extentsMin, true);
        jwutads::getVar(L"EXTMAX", copy->extentsMax, true);
      }
    }
    // A named page setup is laid over the layout copy. loadNamed passes on just the PlotSettings
    // part of the record. When the two ids are equal, the layout copy already holds the right
    // settings and this step is skipped.
    if (settingsId != layoutId) {
      loadNamed(m_working, true);
      loadNamed(m_reference, false);
      loadNamed(m_previous, false);
    }
  } else {
    loadNamed(m_working, true);
    loadNamed(m_reference, false);
    loadNamed(m_previous, false);
  }
  // Runs after the comparison copies are made and corrects m_working alone, so a plot area
  // replaced here counts as a difference from m_reference and m_previous.
  checkPlotAreaAtLoad();
  return true;
}

// Tells whether there is anything for an Extents plot to cover. A paper layout in mode 0 is judged
// by its own record; model space, mode 1 and a record without a block are judged by the system
// variables.
bool CKvPageSetupDlg::drawingHasExtents() const {
  // EXTMIN and EXTMAX tell model space; a sheet's extents are those of its
  // own entities and viewports, as its record holds them (and as they plot).
  OdDbDatabase* database = targetDatabase();
  if (m_mode == 0 && database && !m_working.blockId.isNull() && m_working.blockId != database->getModelSpaceId())
    return m_working.extentsMax.x > m_working.extentsMin.x;
  // Failing to read either variable counts as having no extents. Otherwise the x range decides: 0
  // to 420 gives true, while an empty drawing's customary 1e20 to -1e20 gives false.
  OdGePoint3d low, high;
  if (jwutads::getVar(L"EXTMIN", low, true) != RTNORM || jwutads::getVar(L"EXTMAX", high, true) != RTNORM)
    return false;
  return high.x > low.x;
}

// Lists the named views that belong to the space being set up: model space views on the model tab,
// paper space views on a layout and in mode 1. A missing database or a view table that cannot be
// opened yields an empty list, which callers see as no matching view.
std::vector<OdString> CKvPageSetupDlg::matchingViews() const {
  std::vector<OdString> names;
  OdDbDatabase* database = targetDatabase();
  if (!database) return names;
  const bool model = m_mode == 0 && PlotUtility::currentLayoutModeltype();
  OdDbObjectPtr object;
  if (database->getViewTableId().openObject(object) != eOk) return names;
  OdDbViewTablePtr table = OdDbViewTable::cast(object.get());
  if (table.isNull()) return names;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbObjectPtr record = it->getRecordId().openObject();
    OdDbViewTableRecordPtr view = OdDbViewTableRecord::cast(record.get());
    // The inequality does the filtering for both spaces. With model true it keeps views whose
    // isPaperspaceView is false, and with model false it keeps those where it is true.
    if (!view.isNull() && view->isPaperspaceView() != model) names.push_back(view->getName());
  }
  return names;
}

bool CKvPageSetupDlg::viewMatches(const OdString& name) const {
  for (const OdString& view : matchingViews())
    if (sameNoCase(view, name)) return true;
  return false;
}

// Replaces a saved plot area that cannot be honoured and tells the user so. A view that is gone,
// or that belongs to the other space, falls back to Display, and its name is cleared so that no
// stale view stays in the record.
void CKvPageSetupDlg::checkPlotAreaAtLoad() {
  if (m_working.plotType == OdDbPlotSettings::kView && !viewMatches(m_working.viewName)) {
    KvUiMessageBox(loadText(206875, L"No views found. Could not set plot area to view."), nullptr, MB_ICONEXCLAMATION);
    m_working.plotType = OdDbPlotSettings::kDisplay;
    m_working.viewName = OdString();
  } else if (m_working.plotType == OdDbPlotSettings::kExtents && !drawingHasExtents()) {
    KvUiMessageBox(loadText(20603, L"图形中没有范围。无法将打印区域设置为“范围”。"), nullptr, MB_ICONEXCLAMATION);
    // Extents falls back to Layout for a paper layout or mode 1. The model tab has no layout area,
    // so it gets Display.
    const bool layout = m_mode == 1 || !PlotUtility::currentLayoutModeltype();
    m_working.plotType = layout ? OdDbPlotSettings::kLayout : OdDbPlotSettings::kDisplay;
  }
}

BOOL CKvPageSetupDlg::OnInitDialog() {
  // Stays set while the lists are filled and is cleared at the end, marking the selections made
  // here as the program's own and not the user's.
  m_updating = true;
  m_scales.clear();
  PlotUtility::initScaleList(m_scales);
  PlotUtility::SCALETYPE custom;
  // The custom entry is put at index 0 and carries the current scale. refreshControls depends on
  // this place: it searches from index 1 and takes 0 to mean that no listed scale fits.
  custom.scaleType = 0;
  custom.name = loadText(20673, L"自定义");
  custom.paperUnits = m_working.customScaleNumerator;
  custom.drawingUnits = m_working.customScaleDenominator;
  m_scales.insertAt(0, custom);
  m_preview.setColours(0, 0xFFFFFF);
  // The preview holds a pointer to m_working, not a copy, so later edits show up as soon as it is
  // updated. The record must therefore stay at the same address while the dialog lives.
  m_preview.setRecord(&m_working);
  CKvUiDialog::OnInitDialog();
  m_toolTip.Create(this, 0);
  m_toolTip.Activate(TRUE);
  // From here on the combo boxes are attached, which the base call above takes care of through
  // DoDataExchange. The device list is filled before applyDevice, and refreshControls comes after
  // the fills because it selects rows in those lists.
  checkDeviceAtLoad();
  updateTitle();
  fillQualityList();
  fillShadeList();
  fillScaleList();
  fillUnitsList();
  fillPlotAreaList();
  fillDeviceList(true);
  applyDevice(true);
  fillStyleTableList();
  fillViewList();
  setOptionChecks();
  setTooltips();
  refreshControls(0xFFF);
  if (pageSetupVariable(L"PLOTOFFSET", 0) != 0)
    SetDlgItemText(kOffsetGroup, loadText(207801, L"Plot offset (origin set to layout border)"));
  m_updating = false;
  // FALSE tells Windows not to give the default control the focus.
  return FALSE;
}

// Repeats the filling steps of OnInitDialog after the record has been replaced, without building
// the scale list or the tooltip window again.
void CKvPageSetupDlg::reloadControls() {
  // The old flag is saved and put back, so a call made while another update is running does not
  // end that update's guard early.
  const bool updating = m_updating;
  m_updating = true;
  checkDeviceAtLoad();
  fillQualityList();
  fillShadeList();
  fillScaleList();
  fillUnitsList();
  fillPlotAreaList();
  fillDeviceList(true);
  applyDevice(true);
  fillStyleTableList();
  fillViewList();
  setOptionChecks();
  setTooltips();
  refreshControls(0xFFF);
  // The new record may name another device than the layout was loaded with; in that case the page
  // setup name is dropped.
  noteChangeAgainstReference(kChangeDevice);
  m_updating = updating;
}

// Sets the caption and the page setup name field. Returns false, leaving both as they were, when
// no current layout can be opened.
bool CKvPageSetupDlg::updateTitle() {
  auto captionFor = [](const OdString& layoutName) {
    if (sameNoCase(layoutName, L"model")) return loadText(20601, L"页面设置 - 模型");
    CString caption;
    caption.Format(loadText(20602, L"页面设置 - %s"), layoutName.c_str());
    return caption;
  };
  if (m_mode == 1) {
    CString caption;
    caption.Format(loadText(20602, L"页面设置 - %s"), m_sheetSetName.GetString());
    SetWindowText(caption);
    SetDlgItemText(kPageSetupName, m_pageSetupName);
    return true;
  }
  OdDbDatabase* database = targetDatabase();
  if (!database) return false;
  OdDbObjectPtr object;
  if (database->currentLayoutId().openObject(object) != eOk) return false;
  OdDbLayoutPtr current = OdDbLayout::cast(object.get());
  if (current.isNull()) return false;
  const OdString currentName = current->getLayoutName();
  // The current layout is let go before the settings object is opened below, since both ids can
  // refer to the same layout.
  object.release();
  if (m_pageSetupName.IsEmpty()) {
    SetWindowText(captionFor(currentName));
    SetDlgItemText(kPageSetupName, loadText(20594, L"<无>"));
    return true;
  }
  CString caption = captionFor(currentName);
  // In title mode 0 the caption follows the object being edited: a layout gives its own name, and
  // a plain page setup gives the setup's name. In other modes the caption stays with the current
  // layout.
  if (m_titleMode == 0) {
    OdDbObjectPtr settings;
    OdDbLayoutPtr layout;
    if (m_settingsId.openObject(settings) == eOk) layout = OdDbLayout::cast(settings.get());
    if (!layout.isNull()) {
      caption = captionFor(layout->getLayoutName());
    } else {
      caption.Format(loadText(20602, L"页面设置 - %s"), m_pageSetupName.GetString());
    }
  }
  SetWindowText(caption);
  SetDlgItemText(kPageSetupName, m_pageSetupName);
  return true;
}

void CKvPageSetupDlg::setTooltips() {
  if (!m_toolTip.GetSafeHwnd()) return;
  for (const ControlTip& tip : kControlTips) {
    CWnd* control = GetDlgItem(tip.control);
    if (!control) continue;
    CString own;
    control->GetWindowText(own);
    CString text = tip.textId ? loadText(tip.textId, tip.text) : own;
    // The device name and description may be cut off in their fields, so the tip shows the field's
    // full text on a line above the explanation.
    if ((tip.control == kPlotName || tip.control == kDescription) && !own.IsEmpty()) text = own + L"\n" + text;
    // Removing the old tool first lets this function run again after a reload without registering
    // a control twice.
    m_toolTip.DelTool(control);
    m_toolTip.AddTool(control, text);
  }
}

CString CKvPageSetupDlg::tooltipOf(int id) const {
  CString text;
  CWnd* control = GetDlgItem(id);
  if (control && m_toolTip.GetSafeHwnd()) m_toolTip.GetText(text, control);
  return text;
}

// Mouse moves are relayed before the dialog dispatches them, because the tooltip control learns of
// the pointer only through RelayEvent.
BOOL CKvPageSetupDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) {
    m_toolTip.Activate(TRUE);
    m_toolTip.RelayEvent(msg);
  }
  return CKvUiDialog::PreTranslateMessage(msg);
}

// ---- refresh ----

void CKvPageSetupDlg::refreshControls(int bits) {
  if (bits & kChangeOffsets) {
    // The shown texts are kept in members as well as in the fields, so there is a record of what
    // was last displayed.
    plotOffsetTexts(m_working, m_shownOffsetX, m_shownOffsetY);
    showText(kOffsetX, m_shownOffsetX);
    showText(kOffsetY, m_shownOffsetY);
    CheckDlgButton(kCentre, m_working.plotCentered ? BST_CHECKED : BST_UNCHECKED);
  }
  if (bits & kChangeScale) {
    plotScaleTexts(m_working, m_shownNumerator, m_shownDenominator);
    showText(kNumerator, m_shownNumerator);
    showText(kDenominator, m_shownDenominator);
    int selected = 0;
    if (m_scales.length() >= 2) {
      for (unsigned i = 1; i < m_scales.length() && selected == 0; ++i) {
        const double paper = m_scales[i].paperUnits, drawing = m_scales[i].drawingUnits;
        // Numerator and denominator must each match within a relative 1e-5; equal ratios are not
        // enough. A scale of 2 to 4 is not taken for a listed 1 to 2, because 1 - 1/2 is 0.5, so
        // it shows as custom. The first match wins.
        if (std::fabs(1 - paper / m_working.customScaleNumerator) < 1e-5 &&
            std::fabs(1 - drawing / m_working.customScaleDenominator) < 1e-5)
          selected = static_cast<int>(i);
      }
    }
    m_scaleCombo.SetCurSel(selected);
    const bool fit = m_working.plotType != OdDbPlotSettings::kLayout && fitsToPaper(m_working);
    CheckDlgButton(kFit, fit ? BST_CHECKED : BST_UNCHECKED);
  }
  if (bits & kChangeOrientation) showOrientation();
  if (bits & kChangeOtherSettings) {
    CheckDlgButton(kWithStyles, m_working.plotWithPlotStyles ? BST_CHECKED : BST_UNCHECKED);
    const CString name = m_working.plotStyleTableName.c_str();
    int row = 0;
    if (!name.IsEmpty()) {
      // The table name may carry a path. ReverseFind gives -1 when there is no backslash, so
      // adding 1 keeps the whole name, and otherwise just the part after the last backslash.
      // FindString matches by prefix, and row 0 is chosen when nothing is found.
      const int found = m_styleTableCombo.FindString(0, name.Mid(name.ReverseFind(L'\\') + 1));
      row = found >= 0 ? found : 0;
    }
    m_styleTableCombo.SetCurSel(row);
  }
  int quality = 0;
  // Rows are matched by their item data and not by position, so the list may leave out levels or
  // order them freely. Row 0 stands in when the level is not listed.
  for (int row = 0; row < m_qualityCombo.GetCount(); ++row)
    if (static_cast<int>(m_qualityCombo.GetItemData(row)) == m_working.shadePlotResLevel) quality = row;
  if (m_qualityCombo.GetCount() > 0) m_qualityCombo.SetCurSel(quality);
  applyEnableRules();
}

// Derives which controls are enabled or visible from m_working alone, so it can be called after
// any change and in any order. Controls that are not in the template are skipped.
void CKvPageSetupDlg::applyEnableRules() {
  auto enable = [&](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
  };
  auto show = [&](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  const bool layout = m_working.plotType == OdDbPlotSettings::kLayout;
  const bool fit = fitsToPaper(m_working);
  enable(kFit, !layout);
  enable(kCentre, !layout);
  // Fit to paper fixes the scale, so the scale fields are closed while it is on. Plotting a layout
  // does not offer fit, hence they stay open there even if the record still says fit. The offsets
  // follow the same pattern with centring.
  for (int id : {static_cast<int>(kScale), static_cast<int>(kNumerator), static_cast<int>(kDenominator),
                 static_cast<int>(kScaleLabel)})
    enable(id, layout || !fit);
  enable(kOffsetX, layout || !m_working.plotCentered);
  enable(kOffsetY, layout || !m_working.plotCentered);
  show(kWindow, m_working.plotType == OdDbPlotSettings::kWindow);
  show(kView, m_working.plotType == OdDbPlotSettings::kView);
  enable(kView, m_working.plotType == OdDbPlotSettings::kView);
  const CString table = m_working.plotStyleTableName.c_str();
  // The style table editor needs a table that is named and is not the one recorded as missing.
  enable(kEditStyleTable, !table.IsEmpty() && table != m_missingStyleTable);
  const bool legacy = m_working.shadePlot == 1 || m_working.shadePlot == 2;
  if (m_working.modelType != 0) {
    enable(kQuality, m_mode == 0 && !legacy);
    // The resolution field opens only for quality level 5, and not while the quality itself is
    // locked by shade plot mode 1 or 2. The settings for paper space content are closed in this
    // branch and open in the other.
    enable(kCustomDpi, m_mode == 0 && !legacy && !noneSelected() && m_working.shadePlotResLevel == 5);
    enable(kHidePaperSpace, false);
    enable(kPaperSpaceLast, false);
    enable(kScaleLineweights, false);
  } else {
    enable(kShadePlot, false);
    enable(kQuality, m_mode == 0 && !legacy);
    enable(kCustomDpi, m_mode == 0 && !legacy && m_working.shadePlotResLevel == 5);
    enable(kHidePaperSpace, true);
    enable(kPaperSpaceLast, true);
    enable(kScaleLineweights, true);
    CheckDlgButton(kScaleLineweights, m_working.scaleLineweights ? BST_CHECKED : BST_UNCHECKED);
  }
  enable(kPreview, m_mode == 0 && PlotUtility::IsCanPlot(m_working));
  m_preview.update();
  if (m_toolTip.GetSafeHwnd()) {
    // The tip describes the printable area of the present record, so it is replaced on each pass.
    m_toolTip.DelTool(&m_preview);
    m_toolTip.AddTool(&m_preview, CPreviewDlg::printableAreaTip(m_working));
  }
}

// ---- change tracking ----

void CKvPageSetupDlg::noteChange(int bits) {
  noteChangeAgainstReference(bits);
  noteChangeAgainstPrevious(bits);
}

// Drops the page setup name once the layout's settings no longer match it. This concerns only the
// current layout's own settings; a named setup being edited keeps its name. Setting a value back
// does not restore the name here.
bool CKvPageSetupDlg::noteChangeAgainstReference(int bits) {
  OdDbDatabase* database = targetDatabase();
  if (!database || m_settingsId != database->currentLayoutId()) return false;
  if (!m_working.pageSetupName.isEmpty() && differsFrom(bits, m_reference)) {
    SetDlgItemText(kPageSetupName, loadText(20594, L"<无>"));
    m_working.pageSetupName = OdString();
  }
  return false;
}

// Compares only the groups named in bits and reports the first difference. Device, view and style
// table names ignore case, while the media name must match exactly.
bool CKvPageSetupDlg::differsFrom(int bits, const PlotUtility::PlotLayout& other) const {
  const PlotUtility::PlotLayout& mine = m_working;
  auto same = [](double a, double b) { return std::fabs(a - b) <= 1e-10; };
  if ((bits & kChangeSettingsName) && !sameNoCase(mine.pageSetupName, other.pageSetupName)) return true;
  if ((bits & kChangeDevice) && !sameNoCase(mine.deviceName, other.deviceName)) return true;
  if (bits & kChangePaper) {
    if (mine.paperWidth != other.paperWidth || mine.paperHeight != other.paperHeight ||
        mine.leftMargin != other.leftMargin || mine.rightMargin != other.rightMargin ||
        mine.topMargin != other.topMargin || mine.bottomMargin != other.bottomMargin ||
        mine.canonicalMediaName != other.canonicalMediaName)
      return true;
  }
  if (bits & kChangePlotArea) {
    if (mine.plotType != other.plotType) return true;
    // Window corners count only when both records plot a window, and the view name only when both
    // plot a view, so leftovers from an unused plot area do not show up as changes.
    if (mine.plotType == OdDbPlotSettings::kWindow &&
        (mine.windowXmin != other.windowXmin || mine.windowYmin != other.windowYmin ||
         mine.windowXmax != other.windowXmax || mine.windowYmax != other.windowYmax))
      return true;
    if (mine.plotType == OdDbPlotSettings::kView && !sameNoCase(mine.viewName, other.viewName)) return true;
  }
  if ((bits & kChangeCentring) && mine.plotCentered != other.plotCentered) return true;
  if ((bits & kChangeOffsets) && (!same(mine.plotOriginX, other.plotOriginX) || !same(mine.plotOriginY, other.plotOriginY)))
    return true;
  if ((bits & kChangeFit) && mine.useStandardScale != other.useStandardScale) return true;
  if (bits & kChangeScale) {
    // Custom scale values are compared only if neither record uses a standard scale. A switch
    // between the two kinds is caught by kChangeFit, so a caller that can cause one must pass that
    // bit too.
    if (!mine.useStandardScale && !other.useStandardScale &&
        (mine.customScaleDenominator != other.customScaleDenominator ||
         mine.customScaleNumerator != other.customScaleNumerator))
      return true;
    if (mine.scaleLineweights != other.scaleLineweights) return true;
  }
  if ((bits & kChangePaperUnits) && mine.paperUnits != other.paperUnits) return true;
  if ((bits & kChangeOrientation) && mine.plotRotation != other.plotRotation) return true;
  // This group returns its result directly, so a test for a new group has to go above it.
  if (bits & kChangeOtherSettings) {
    return !sameNoCase(mine.plotStyleTableName, other.plotStyleTableName) ||
           mine.shadePlotCustomDpi != other.shadePlotCustomDpi || mine.shadePlot != other.shadePlot ||
           mine.shadePlotResLevel != other.shadePlotResLevel || mine.printLineweights != other.printLineweights ||
           mine.drawViewportsFirst != other.drawViewportsFirst || mine.plotHidden != other.plotHidden ||
           mine.plotWithPlotStyles != other.plotWithPlotStyles || mine.plotTransparency != other.plotTransparency;
  }
  return false;
}

// ---- OK and Cancel ----

bool CKvPageSetupDlg::canValidateEdits() {
  if (m_cancelling) return false;
  CWnd* focus = GetFocus();
  if (focus && focus->GetDlgCtrlID() == kCancel) {
    OnCancel();
    return false;
  }
  return true;
}

// Checks the four typed fields and stops at the first bad one. Offsets may be zero or negative,
// the two scale values must be positive. The numbers read are not used here, only the verdict.
bool CKvPageSetupDlg::validateEdits() {
  CWnd* focus = GetFocus();
  auto check = [&](int id, bool positive) {
    double value = 0.0;
    const bool focused = focus && focus->GetDlgCtrlID() == id;
    return readEdit(id, positive, value, !focused);
  };
  return check(kOffsetX, false) && check(kOffsetY, false) && check(kNumerator, true) && check(kDenominator, true);
}

// Writes m_working to the object chosen in setLayout. Returns false after telling the user, both
// when the object cannot be opened and when the write fails.
bool CKvPageSetupDlg::applySettings() {
  OdDbPlotSettingsPtr settings;
  CString message;
  const CString name = m_pageSetupName.IsEmpty() ? CString(m_working.layoutName.c_str()) : m_pageSetupName;
  if (openPlotSettings(settings, m_settingsId, OdDb::kForWrite) != eOk) {
    message.Format(loadText(207951, L"无法保存页面设置“%s”：无法打开它进行写入。"), name.GetString());
    KvUiMessageBox(message, nullptr, MB_ICONERROR);
    return false;
  }
  OdGePoint2d lowerLeft, upperRight;
  if (m_working.plotType != OdDbPlotSettings::kLayout && PlotUtility::GetPlotWindows(m_working, lowerLeft, upperRight)) {
    // The image origin is the negated lower left corner of the plot window, turned from inches to
    // millimetres when paperUnits is 0. A corner at (0.5, 0.25) then gives (-12.7, -6.35); with
    // other units it gives (-0.5, -0.25). Layout plots keep the origin they have.
    const double factor = m_working.paperUnits == 0 ? 25.4 : 1.0;
    m_working.paperImageOriginX = -lowerLeft.x * factor;
    m_working.paperImageOriginY = -lowerLeft.y * factor;
  }
  if (writePlotSettingsWhole(m_working, settings.get()) != eOk) {
    // The object is released before the message box, so it is not held open for writing while the
    // user reads.
    settings.release();
    message.Format(loadText(207952, L"无法保存页面设置“%s”：设置未能写入，图形保留原来的设置。"), name.GetString());
    KvUiMessageBox(message, nullptr, MB_ICONERROR);
    return false;
  }
  // Works on the settings object just written, so it has to follow the successful write.
  PlotUtility::updataPLMinAndMax(settings.get());
  return true;
}

void CKvPageSetupDlg::OnOkButton() {
  if (!validateEdits()) {
    // Taking the focus off an edit field fires its kill-focus handler. The dialog stays open, so
    // the value can be corrected.
    if (CWnd* ok = GetDlgItem(kOk)) ok->SetFocus();
    return;
  }
  // Settings that could not be written keep the dialog open: the user
  // learns of it and nothing pretends to be saved.
  if (!applySettings()) return;
  CKvUiDialog::OnOK();
}

void CKvPageSetupDlg::OnCancelButton() { OnCancel(); }

// The flag is set before the base class closes the dialog, since closing can take the focus from
// an edit field; canValidateEdits then refuses further checks.
void CKvPageSetupDlg::OnCancel() {
  m_cancelling = true;
  CKvUiDialog::OnCancel();
}
