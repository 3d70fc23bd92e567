#include "PageSetupDlg.h"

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

namespace {

CString loadText(unsigned id, const wchar_t* fallback) {
  ResText text(id, fallback);
  return CString(text.load());
}

short pageSetupVariable(const wchar_t* name, short fallback) {
  short value = fallback;
  jwutads::getVar(name, value, true);
  return value;
}

// PAPERUPDATE counts as set when it cannot be read.
bool paperUpdate() {
  short value = 1;
  return jwutads::getVar(L"PAPERUPDATE", value, true) != RTNORM || value != 0;
}

bool sameNoCase(const OdString& a, const OdString& b) { return CString(a.c_str()).CompareNoCase(b.c_str()) == 0; }

bool fitsToPaper(const PlotUtility::PlotSettings& record) {
  return record.useStandardScale && record.stdScaleType == 0;
}

struct BuiltInPaper {
  const wchar_t* name;
  int width, height, unit, left, top, right, bottom;
};

// The papers of the "None" device: tenths of a millimetre, or pixels.
const BuiltInPaper kBuiltInPapers[] = {
    {L"Letter (8.50 x 11.00 Inches)", 2159, 2794, 0, 64, 64, 64, 64},
    {L"Legal (8.50 x 14.0 Inches)", 2159, 3556, 0, 64, 64, 64, 64},
    {L"ANSI A (8.50 x 11.00 Inches)", 2159, 2794, 0, 64, 191, 64, 190},
    {L"ANSI A (11.00 x 8.50 Inches)", 2794, 2159, 0, 64, 191, 64, 191},
    {L"ANSI B (11.00 x 17.00 Inches)", 2794, 4318, 0, 64, 191, 64, 190},
    {L"ANSI B (17.00 x 11.00 Inches)", 4318, 2794, 0, 64, 191, 64, 190},
    {L"ANSI C (17.00 x 22.00 Inches)", 4318, 5588, 0, 64, 191, 64, 190},
    {L"ANSI C (22.00 x 17.00 Inches)", 5588, 4318, 0, 64, 191, 63, 190},
    {L"ANSI D (22.00 x 34.00 Inches)", 5588, 8636, 0, 64, 191, 63, 190},
    {L"ANSI D (34.00 x 22.00 Inches)", 8636, 5588, 0, 64, 191, 63, 190},
    {L"ANSI E (34.00 x 44.00 Inches)", 8636, 11176, 0, 64, 191, 63, 191},
    {L"ANSI E (44.00 x 34.00 Inches)", 11176, 8636, 0, 64, 191, 63, 190},
    {L"ARCH C (18.00 x 24.00 Inches)", 4572, 6096, 0, 64, 191, 64, 190},
    {L"ARCH C (24.00 x 18.00 Inches)", 6096, 4572, 0, 64, 191, 63, 190},
    {L"ARCH D (24.00 x 36.00 Inches)", 6096, 9144, 0, 64, 191, 63, 190},
    {L"ARCH D (36.00 x 24.00 Inches)", 9144, 6096, 0, 64, 191, 63, 190},
    {L"ARCH E (36.00 x 48.00 Inches)", 9144, 12192, 0, 64, 191, 63, 191},
    {L"ARCH E (48.00 x 36.00 Inches)", 12192, 9144, 0, 64, 191, 63, 190},
    {L"ARCH E1 (30.00 x 42.00 Inches)", 7620, 10668, 0, 64, 191, 63, 191},
    {L"ARCH E1 (42.00 x 30.00 Inches)", 10668, 7620, 0, 64, 191, 63, 190},
    {L"ISO A4 (210.00 x 297.00 MM)", 2100, 2970, 1, 75, 200, 75, 200},
    {L"ISO A4 (297.00 x 210.00 MM)", 2970, 2100, 1, 75, 200, 75, 200},
    {L"ISO A3 (297.00 x 420.00 MM)", 2970, 4200, 1, 75, 200, 75, 200},
    {L"ISO A3 (420.00 x 297.00 MM)", 4200, 2970, 1, 75, 200, 75, 200},
    {L"ISO A2 (420.00 x 594.00 MM)", 4200, 5940, 1, 75, 200, 75, 200},
    {L"ISO A2 (594.00 x 420.00 MM)", 5940, 4200, 1, 75, 200, 75, 200},
    {L"ISO A1 (594.00 x 841.00 MM)", 5940, 8410, 1, 75, 200, 75, 200},
    {L"ISO A1 (841.00 x 594.00 MM)", 8410, 5940, 1, 75, 200, 75, 200},
    {L"ISO A0 (841.00 x 1189.00 MM)", 8410, 11890, 1, 75, 200, 75, 200},
    {L"ISO A0 (1189.00 x 841.00 MM)", 11890, 8410, 1, 75, 200, 75, 200},
    {L"ISO B5 (182.00 x 237.00 MM)", 1820, 2370, 1, 75, 200, 75, 200},
    {L"ISO B5 (237.00 x 182.00 MM)", 2370, 1820, 1, 75, 200, 75, 200},
    {L"ISO B4 (250.00 x 354.00 MM)", 2500, 3540, 1, 75, 200, 75, 200},
    {L"ISO B4 (354.00 x 250.00 MM)", 3540, 2500, 1, 75, 200, 75, 200},
    {L"ISO B2 (500.00 x 707.00 MM)", 5000, 7070, 1, 75, 200, 75, 200},
    {L"ISO B2 (707.00 x 500.00 MM)", 7070, 5000, 1, 75, 200, 75, 200},
    {L"ISO B1 (707.00 x 1000.00 MM)", 7070, 10000, 1, 75, 200, 75, 200},
    {L"ISO B1 (1000.00 x 707.00 MM)", 10000, 7070, 1, 75, 200, 75, 200},
    {L"ISO C5 (229.00 x 162.00 MM)", 2290, 1620, 1, 75, 200, 75, 200},
    {L"700mm (700.00 x 1000.00 MM)", 7000, 10000, 1, 75, 200, 75, 200},
    {L"VGA (480.00 x 640.00 Pixels)", 480, 640, 2, 0, 0, 0, 0},
    {L"XGA (768.00 x 1024.00 Pixels)", 768, 1024, 2, 0, 0, 0, 0},
    {L"Super VGA (600.00 x 800.00 Pixels)", 600, 800, 2, 0, 0, 0, 0},
    {L"XGA Hi-Res (1200.00 x 1600.00 Pixels)", 1200, 1600, 2, 0, 0, 0, 0},
    {L"Sun Hi-Res (1280.00 x 1600.00 Pixels)", 1280, 1600, 2, 0, 0, 0, 0},
    {L"Sun Standard (900.00 x 1152.00 Pixels)", 900, 1152, 2, 0, 0, 0, 0},
};

// A paper size that a damaged record may hold: finite and within what the
// formatted name and the rounded integers can carry.
double boundedSize(double value) {
  if (!std::isfinite(value)) return 0.0;
  return std::fmax(-1e7, std::fmin(1e7, value));
}

int32_t roundedTenths(double value, double divisor) {
  return static_cast<int32_t>(boundedSize(value) * divisor + 0.5);
}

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

CKvPageSetupDlg::~CKvPageSetupDlg() = default;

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

OdDbDatabase* CKvPageSetupDlg::targetDatabase() const {
  if (m_database) return m_database;
  KvApDocumentManager* manager = kvDocManagerPtr();
  return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
}

bool CKvPageSetupDlg::modelSpaceSettings() const { return m_mode == 0 && m_working.modelType != 0; }

// ---- loading ----

bool CKvPageSetupDlg::setLayout(const OdDbObjectId& settingsId, const CString& pageSetupName) {
  m_settingsId = settingsId;
  m_pageSetupName = pageSetupName;
  auto loadNamed = [&](PlotUtility::PlotLayout& copy, bool rewrite) {
    PlotUtility::copyPlotSettingObj(settingsId, static_cast<PlotUtility::PlotSettings&>(copy), rewrite);
  };
  if (m_mode == 0) {
    OdDbDatabase* database = targetDatabase();
    const OdDbObjectId layoutId = database ? database->currentLayoutId() : OdDbObjectId();
    PlotUtility::copyLayoutObj(layoutId, m_working, true);
    PlotUtility::copyLayoutObj(layoutId, m_reference, false);
    PlotUtility::copyLayoutObj(layoutId, m_previous, false);
    // Model space's extents are the drawing's, as EXTMIN and EXTMAX say.
    if (database && m_working.blockId == database->getModelSpaceId()) {
      for (PlotUtility::PlotLayout* copy : {&m_working, &m_reference, &m_previous}) {
        jwutads::getVar(L"EXTMIN", copy->extentsMin, true);
        jwutads::getVar(L"EXTMAX", copy->extentsMax, true);
      }
    }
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
  checkPlotAreaAtLoad();
  return true;
}

bool CKvPageSetupDlg::drawingHasExtents() const {
  OdGePoint3d low, high;
  if (jwutads::getVar(L"EXTMIN", low, true) != RTNORM || jwutads::getVar(L"EXTMAX", high, true) != RTNORM)
    return false;
  return high.x > low.x;
}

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
    if (!view.isNull() && view->isPaperspaceView() != model) names.push_back(view->getName());
  }
  return names;
}

bool CKvPageSetupDlg::viewMatches(const OdString& name) const {
  for (const OdString& view : matchingViews())
    if (sameNoCase(view, name)) return true;
  return false;
}

void CKvPageSetupDlg::checkPlotAreaAtLoad() {
  if (m_working.plotType == OdDbPlotSettings::kView && !viewMatches(m_working.viewName)) {
    KvUiMessageBox(loadText(206875, L"No views found. Could not set plot area to view."), nullptr, MB_ICONEXCLAMATION);
    m_working.plotType = OdDbPlotSettings::kDisplay;
    m_working.viewName = OdString();
  } else if (m_working.plotType == OdDbPlotSettings::kExtents && !drawingHasExtents()) {
    KvUiMessageBox(loadText(20603, L"图形中没有范围。无法将打印区域设置为“范围”。"), nullptr, MB_ICONEXCLAMATION);
    const bool layout = m_mode == 1 || !PlotUtility::currentLayoutModeltype();
    m_working.plotType = layout ? OdDbPlotSettings::kLayout : OdDbPlotSettings::kDisplay;
  }
}

BOOL CKvPageSetupDlg::OnInitDialog() {
  m_updating = true;
  m_scales.clear();
  PlotUtility::initScaleList(m_scales);
  PlotUtility::SCALETYPE custom;
  custom.scaleType = 0;
  custom.name = loadText(20673, L"自定义");
  custom.paperUnits = m_working.customScaleNumerator;
  custom.drawingUnits = m_working.customScaleDenominator;
  m_scales.insertAt(0, custom);
  m_preview.setColours(0, 0xFFFFFF);
  m_preview.setRecord(&m_working);
  CKvUiDialog::OnInitDialog();
  m_toolTip.Create(this, 0);
  m_toolTip.Activate(TRUE);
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
  return FALSE;
}

void CKvPageSetupDlg::reloadControls() {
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
  noteChangeAgainstReference(kChangeDevice);
  m_updating = updating;
}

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
  object.release();
  if (m_pageSetupName.IsEmpty()) {
    SetWindowText(captionFor(currentName));
    SetDlgItemText(kPageSetupName, loadText(20594, L"<无>"));
    return true;
  }
  CString caption = captionFor(currentName);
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

// ---- devices ----

const OutputDevice* CKvPageSetupDlg::selectedDevice() const {
  const int row = m_deviceCombo.GetCurSel();
  if (row < 0) return nullptr;
  const DWORD_PTR data = m_deviceCombo.GetItemData(row);
  if (data == kNoDevice || data == kAddPlotter || data == kManagePlotters) return nullptr;
  return reinterpret_cast<const OutputDevice*>(data);
}

bool CKvPageSetupDlg::noneSelected() const {
  const int row = m_deviceCombo.GetCurSel();
  return row < 0 || m_deviceCombo.GetItemData(row) == kNoDevice;
}

void CKvPageSetupDlg::checkDeviceAtLoad() {
  const CString name = m_working.deviceName.c_str();
  if (name.IsEmpty() || name.CompareNoCase(L"None") == 0) return;
  OutputDeviceList& devices = outputDeviceList();
  refreshOutputDeviceList(devices);
  for (const OutputDevice* device : devices.devices) {
    if (name.CompareNoCase(device->name) != 0) continue;
    if (PlotUtility::isValidPC3File(device->fullPath, device->isSystemPrinter == 0, nullptr)) return;
    break;
  }
  onDeviceUnavailable();
  const CString still = m_working.deviceName.c_str();
  if (still.IsEmpty() || still.CompareNoCase(L"None") == 0) return;
  CString message = still + L": ";
  message += loadText(20787, L"无法使用此绘图仪配置，原因可能包括: 找不到驱动程序，找不到设备，或者驱动程序有问题。");
  message += loadText(20789, L"已替换为“无”打印设备。");
  KvUiMessageBox(message, nullptr, MB_ICONEXCLAMATION);
  // The device list then selects "None", as the message says.
  m_working.deviceName = OdString();
}

void CKvPageSetupDlg::fillDeviceList(bool reload) {
  OutputDeviceList& devices = outputDeviceList();
  if (reload) refreshOutputDeviceList(devices);
  m_deviceCombo.ResetContent();
  m_deviceCombo.SetItemData(m_deviceCombo.AddString(loadText(20604, L"无")), kNoDevice);
  int selected = 0;
  const CString wanted = m_working.deviceName.c_str();
  for (OutputDevice* device : devices.devices) {
    const int row = m_deviceCombo.AddString(device->name);
    m_deviceCombo.SetItemData(row, reinterpret_cast<DWORD_PTR>(device));
    if (wanted.CompareNoCase(device->name) == 0) selected = row;
  }
  m_deviceCombo.SetItemData(m_deviceCombo.AddString(loadText(20605, L"添加绘图仪...")), kAddPlotter);
  m_deviceCombo.SetItemData(m_deviceCombo.AddString(loadText(20606, L"管理绘图仪...")), kManagePlotters);
  m_deviceCombo.SetCurSel(selected);
}

void CKvPageSetupDlg::takeConfigurationPaper() {
  MediaNameCanonicalAndLocal names;
  if (m_configuration.getCur_PapersizeLocalAndGlobalName(names)) m_working.canonicalMediaName = names.canonicalName;
  Papersize paper = m_configuration.getCur_PapersizeOfIndex();
  if (m_configuration.isSystemDriver()) m_configuration.getPaperInfoOfSystemOfDev(paper.id, &paper);
  const double divisor = PlotUtility::getPaperUnitDivisor(paper.paperUnit);
  if (paper.width <= 0 || paper.height <= 0) return;
  m_working.paperUnits = paper.paperUnit;
  m_working.paperWidth = paper.width / divisor;
  m_working.paperHeight = paper.height / divisor;
  m_working.leftMargin = paper.left / divisor;
  m_working.rightMargin = paper.right / divisor;
  m_working.topMargin = paper.top / divisor;
  m_working.bottomMargin = paper.bottom / divisor;
}

void CKvPageSetupDlg::applyDevice(bool reload) {
  const int row = m_deviceCombo.GetCurSel();
  if (row < 0) return;
  const DWORD_PTR data = m_deviceCombo.GetItemData(row);
  auto selectNone = [&] {
    m_deviceCombo.SetCurSel(0);
    applyDevice(false);
  };
  if (data == kAddPlotter) {
    printNotAvailable(L"addplwiz");
    selectNone();
    return;
  }
  if (data == kManagePlotters) {
    OdArray<OdString> folders;
    if (PlotUtility::getenv(L"PrinterConfigDir", folders) > 0 && !folders.isEmpty())
      kvutPrintf(L"\n%s", folders[0].c_str());
    selectNone();
    return;
  }
  if (data == kNoDevice) {
    m_working.deviceCaption.Empty();
    m_working.paperCaption.Empty();
    m_working.notApplicableCaption.Empty();
    m_working.messageCaption.Empty();
    m_working.deviceName = L"none";
  } else {
    const auto* device = reinterpret_cast<const OutputDevice*>(data);
    if (!m_configuration.initPC3(device->fullPath, device->isSystemPrinter == 0)) {
      if (device->isSystemPrinter)
        KvUiMessageBox(loadText(20787, L"无法使用此绘图仪配置，原因可能包括: 找不到驱动程序，找不到设备，或者驱动程序有问题。"),
                       nullptr, MB_ICONERROR);
      else
        KvUiMessageBox(loadText(20788, L"不能识别的版本，不能读取。"), nullptr, MB_ICONERROR);
      selectNone();
      return;
    }
    if (!m_configuration.initDriverMrg()) {
      KvUiMessageBox(loadText(20787, L"无法使用此绘图仪配置，原因可能包括: 找不到驱动程序，找不到设备，或者驱动程序有问题。"),
                     nullptr, MB_ICONERROR);
      selectNone();
      return;
    }
    m_pristine.copyFrom(&m_configuration);
    CString where = m_configuration.get_port();
    if (where.IsEmpty())
      where = loadText(20646, L"后台打印");
    else if (m_configuration.isFilePort())
      where = loadText(20647, L"文件");
    m_working.deviceCaption = device->name;
    m_working.paperCaption = m_configuration.get_driverstring();
    m_working.notApplicableCaption = where;
    m_working.messageCaption = m_configuration.get_description();
    CString text;
    m_deviceCombo.GetLBText(row, text);
    m_working.deviceName = text.GetString();
    if (!reload && paperUpdate()) takeConfigurationPaper();
  }
  fillPaperList(false, reload);
  updateQualityControls();
  if (CWnd* properties = GetDlgItem(kProperties)) properties->EnableWindow(data != kNoDevice);
  updateDeviceInfo(1);
  onDeviceChanged();
}

void CKvPageSetupDlg::updateDeviceInfo(int flag) {
  if (noneSelected()) {
    SetDlgItemText(kPlotName, loadText(20604, L"无"));
    SetDlgItemText(kWhere, loadText(20608, L"不可用"));
    SetDlgItemText(kDescription, loadText(20609, L"在选择新的绘图仪配置名称之前,不能打印该布局。"));
  } else {
    SetDlgItemText(kPlotName, m_configuration.get_plot_name());
    CString where = m_configuration.get_port();
    if (where.IsEmpty())
      where = loadText(20646, L"后台打印");
    else if (m_configuration.isFilePort() || m_configuration.isPrint2file())
      where = loadText(20647, L"文件");
    SetDlgItemText(kWhere, where);
    SetDlgItemText(kDescription, m_configuration.get_description());
  }
  onDeviceInfoUpdated(flag);
  setTooltips();
}

void CKvPageSetupDlg::setTooltips() {
  if (!m_toolTip.GetSafeHwnd()) return;
  for (const ControlTip& tip : kControlTips) {
    CWnd* control = GetDlgItem(tip.control);
    if (!control) continue;
    CString own;
    control->GetWindowText(own);
    CString text = tip.textId ? loadText(tip.textId, tip.text) : own;
    if ((tip.control == kPlotName || tip.control == kDescription) && !own.IsEmpty()) text = own + L"\n" + text;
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

BOOL CKvPageSetupDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) {
    m_toolTip.Activate(TRUE);
    m_toolTip.RelayEvent(msg);
  }
  return CKvUiDialog::PreTranslateMessage(msg);
}

void CKvPageSetupDlg::OnDeviceSelected() {
  applyDevice(false);
  const int bits = kChangeDevice;
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangePaper) | kChangeScale | kChangeOrientation);
  noteChange(bits);
}

// ---- papers ----

void CKvPageSetupDlg::builtInPapers(std::vector<PlotPaperInfor>& papers) {
  papers.clear();
  for (int row = static_cast<int>(std::size(kBuiltInPapers)); row-- > 0;) {
    const BuiltInPaper& source = kBuiltInPapers[row];
    PlotPaperInfor paper;
    paper.media.id = 256 + row;
    std::wcsncpy(paper.media.canonicalName, source.name, 255);
    CString local = source.name;
    local.Replace(L' ', L'_');
    std::wcsncpy(paper.media.localName, local.GetString(), 255);
    paper.paper.id = 256 + row;
    setPaperName(paper.paper.name, source.name);
    paper.paper.width = source.width;
    paper.paper.height = source.height;
    paper.paper.left = source.left;
    paper.paper.top = source.top;
    paper.paper.right = source.right;
    paper.paper.bottom = source.bottom;
    paper.paper.unit = paper.paper.paperUnit = source.unit;
    papers.push_back(paper);
  }
}

void CKvPageSetupDlg::makePreviousPaper() {
  m_previousPaper = PlotPaperInfor();
  const int units = m_working.paperUnits;
  const double inch = units == 0 ? 25.4 : 1.0;
  static const wchar_t* const kUnitWords[] = {L"inch", L"mm", L"Pixel"};
  // A damaged record may hold any size: the text is formatted within its
  // field whatever the numbers are.
  CString text;
  text.Format(loadText(20620, L"上一个图纸尺寸 (%.2lf x %.2lf %s)"), boundedSize(m_working.paperWidth) / inch,
              boundedSize(m_working.paperHeight) / inch, units >= 0 && units <= 2 ? kUnitWords[units] : L"");
  m_previousPaper.media.id = 256;
  std::wcsncpy(m_previousPaper.media.canonicalName, L"CUSTOM", 255);
  std::wcsncpy(m_previousPaper.media.localName, text.Left(255).GetString(), 255);
  Papersize& paper = m_previousPaper.paper;
  paper.id = 256;
  setPaperName(paper.name, text.Left(kPaperNameUnits - 1).GetString());
  const double divisor = PlotUtility::getPaperUnitDivisor(units);
  paper.width = roundedTenths(m_working.paperWidth, divisor);
  paper.height = roundedTenths(m_working.paperHeight, divisor);
  paper.top = roundedTenths(m_working.topMargin, divisor);
  paper.bottom = roundedTenths(m_working.bottomMargin, divisor);
  paper.left = roundedTenths(m_working.leftMargin, divisor);
  paper.right = roundedTenths(m_working.rightMargin, divisor);
  paper.unit = paper.paperUnit = units;
}

int CKvPageSetupDlg::matchPaper(const std::vector<PlotPaperInfor*>& papers) {
  PaperSize wanted;
  wanted.width = static_cast<int32_t>(boundedSize(m_working.paperWidth));
  wanted.height = static_cast<int32_t>(boundedSize(m_working.paperHeight));
  wanted.top = static_cast<int32_t>(boundedSize(m_working.topMargin));
  wanted.bottom = static_cast<int32_t>(boundedSize(m_working.bottomMargin));
  wanted.left = static_cast<int32_t>(boundedSize(m_working.leftMargin));
  wanted.right = static_cast<int32_t>(boundedSize(m_working.rightMargin));
  wanted.unit = m_working.paperUnits;
  const OutputDevice* device = selectedDevice();
  const bool plotterDriver = device && m_configuration.isHdiDriver();
  const bool turnable = device && !plotterDriver;

  // By its canonical name, exactly.
  const CString media = m_working.canonicalMediaName.c_str();
  for (size_t i = 0; i < papers.size(); ++i) {
    if (media != papers[i]->media.canonicalName) continue;
    const PaperMatch match = isSameSize(papers[i]->paper, wanted, false, false);
    if (match == kPaperSameSize) return static_cast<int>(i);
    if (match == kPaperTurned && turnable) return static_cast<int>(i) + kTurnedPaper;
    break;
  }
  // By size, the pristine configuration's paper first, else the nearest margins.
  const double topBottom = m_working.topMargin + m_working.bottomMargin;
  const double leftRight = m_working.leftMargin + m_working.rightMargin;
  int best = -1;
  bool bestTurned = false;
  for (size_t i = 0; i < papers.size(); ++i) {
    const PaperMatch match = isSameSize(papers[i]->paper, wanted, false, m_updating);
    const bool turned = match == kPaperTurned;
    if (match != kPaperSameSize && !(turned && turnable)) continue;
    if (device && papers[i]->paper.id == m_pristine.get_paper_size())
      return static_cast<int>(i) + (turned ? kTurnedPaper : 0);
    if (best >= 0) {
      auto sums = [](const Papersize& paper, bool turn, double& tb, double& lr) {
        const double divisor = PlotUtility::getPaperUnitDivisor(paper.paperUnit);
        tb = (paper.top + paper.bottom) / divisor;
        lr = (paper.left + paper.right) / divisor;
        if (turn) std::swap(tb, lr);
      };
      double t1, l1, t2, l2;
      sums(papers[best]->paper, bestTurned, t1, l1);
      sums(papers[i]->paper, turned, t2, l2);
      const double better = (std::fabs(topBottom - t1) - std::fabs(topBottom - t2)) * m_working.paperWidth +
                            (std::fabs(leftRight - l1) - std::fabs(leftRight - l2)) * m_working.paperHeight;
      if (better <= 0) continue;
    }
    best = static_cast<int>(i);
    bestTurned = turned;
  }
  if (best >= 0) return best + (bestTurned ? kTurnedPaper : 0);
  // Close sizes, for devices that are no plotter driver.
  if (turnable) {
    PaperSize turnedSize = wanted;
    std::swap(turnedSize.width, turnedSize.height);
    for (size_t i = 0; i < papers.size(); ++i)
      if (isSameSize(papers[i]->paper, wanted, true, false) == kPaperCloseSize) return static_cast<int>(i);
    for (size_t i = 0; i < papers.size(); ++i)
      if (isSameSize(papers[i]->paper, turnedSize, true, false) == kPaperCloseSize)
        return static_cast<int>(i) + kTurnedPaper;
    return -1;
  }
  if (device) return -1;
  if (m_working.paperWidth * m_working.paperHeight < 1) return 21;
  makePreviousPaper();
  return -2;
}

void CKvPageSetupDlg::fillPaperList(bool reloadPapers, bool keepUnits) {
  if (m_deviceCombo.GetCurSel() < 0) return;
  std::vector<PlotPaperInfor*> papers;
  const OutputDevice* device = selectedDevice();
  if (device) {
    OdArray<PlotPaperInfor*> cached;
    cacheDeviceMediaList(outputDeviceList(), m_configuration, device, cached, reloadPapers);
    papers.assign(cached.begin(), cached.end());
  } else {
    if (m_builtInPapers.empty()) {
      std::vector<PlotPaperInfor> built;
      builtInPapers(built);
      for (const PlotPaperInfor& paper : built) m_builtInPapers.push_back(std::make_unique<PlotPaperInfor>(paper));
    }
    for (const auto& paper : m_builtInPapers) papers.push_back(paper.get());
  }
  m_paperCombo.ResetContent();
  for (PlotPaperInfor* paper : papers) {
    const int row = m_paperCombo.AddString(paper->media.localName);
    m_paperCombo.SetItemData(row, reinterpret_cast<DWORD_PTR>(paper));
  }
  const int match = matchPaper(papers);
  const int count = m_paperCombo.GetCount();
  if (match == -2) {
    const int row = m_paperCombo.AddString(m_previousPaper.media.localName);
    m_paperCombo.SetItemData(row, reinterpret_cast<DWORD_PTR>(&m_previousPaper));
    m_paperCombo.SetCurSel(row);
  } else if (match >= kTurnedPaper) {
    // A turned paper fits only a printer set to landscape; the first otherwise.
    m_paperCombo.SetCurSel(0);
  } else if (match >= 0 && match < count) {
    m_paperCombo.SetCurSel(match);
  } else if (count > 0) {
    m_paperCombo.SetCurSel(0);
  }
  applySelectedPaper(keepUnits);
}

void CKvPageSetupDlg::applySelectedPaper(bool keepUnits) {
  const int row = m_paperCombo.GetCurSel();
  if (row < 0) return;
  auto* entry = reinterpret_cast<PlotPaperInfor*>(m_paperCombo.GetItemData(row));
  if (!entry) return;
  if (selectedDevice() && entry != &m_previousPaper) applyMediaToConfiguration(m_configuration, entry);
  const Papersize& paper = entry->paper;
  m_working.canonicalMediaName = entry->media.canonicalName;
  if (!keepUnits) m_working.paperUnits = paper.paperUnit;
  const double divisor = PlotUtility::getPaperUnitDivisor(paper.paperUnit);
  m_working.paperWidth = paper.width / divisor;
  m_working.paperHeight = paper.height / divisor;
  m_working.leftMargin = paper.left / divisor;
  m_working.rightMargin = paper.right / divisor;
  m_working.topMargin = paper.top / divisor;
  m_working.bottomMargin = paper.bottom / divisor;
  if (!m_hWnd) return;
  fillUnitsList();
  if (!m_updating) refreshControls(recalcPlotScaleAndOffset(m_working, kChangePaper) | kChangeScale);
}

void CKvPageSetupDlg::convertScaleUnits(int fromUnits, int toUnits) {
  if (fitsToPaper(m_working) || fromUnits == toUnits || fromUnits == 2 || toUnits == 2) return;
  const double ratio = m_working.customScaleDenominator / m_working.customScaleNumerator;
  m_working.customScaleNumerator = 1.0;
  m_working.customScaleDenominator = toUnits == 0 ? ratio * 25.4 : ratio / 25.4;
  m_working.stdScaleType = 0;
  m_working.stdScale = 1.0 / m_working.customScaleDenominator;
}

void CKvPageSetupDlg::OnPaperSelected() {
  const int before = m_working.paperUnits;
  applySelectedPaper(false);
  fillUnitsList();
  convertScaleUnits(before, m_working.paperUnits);
  refreshControls(kChangeScale | kChangeOrientation);
  noteChange(kChangePaper);
}

void CKvPageSetupDlg::fillUnitsList() {
  m_unitsCombo.ResetContent();
  m_unitsCombo.SetItemData(m_unitsCombo.AddString(loadText(20675, L"英寸")), 0);
  m_unitsCombo.SetItemData(m_unitsCombo.AddString(loadText(20674, L"毫米")), 1);
  CString word;
  if (m_working.paperUnits == 2) {
    const int row = m_unitsCombo.AddString(loadText(20618, L"像素"));
    m_unitsCombo.SetItemData(row, 2);
    m_unitsCombo.SetCurSel(row);
    m_unitsCombo.EnableWindow(FALSE);
  } else {
    m_unitsCombo.SetCurSel(m_working.paperUnits == 0 ? 0 : 1);
    m_unitsCombo.EnableWindow(TRUE);
  }
  m_unitsCombo.GetLBText(m_unitsCombo.GetCurSel(), word);
  SetDlgItemText(kUnitsLabel1, word);
  SetDlgItemText(kUnitsLabel2, word);
}

void CKvPageSetupDlg::OnUnitsSelected() {
  const int row = m_unitsCombo.GetCurSel();
  if (row < 0) return;
  const int units = static_cast<int>(m_unitsCombo.GetItemData(row));
  if (units == m_working.paperUnits) return;
  if (!fitsToPaper(m_working)) {
    const double ratio = m_working.customScaleDenominator / m_working.customScaleNumerator;
    m_working.customScaleNumerator = 1.0;
    m_working.customScaleDenominator = units == 0 ? ratio * 25.4 : ratio / 25.4;
  }
  m_working.paperUnits = units;
  fillUnitsList();
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeScale) | 0x110);
  noteChange(kChangePaperUnits);
}

// ---- orientation ----

void CKvPageSetupDlg::showOrientation() {
  const bool upright = m_working.paperHeight >= m_working.paperWidth;
  const int rotation = m_working.plotRotation & 3;
  const bool ownOrientation = rotation == 0 || rotation == 2;
  CheckDlgButton(upright ? kPortrait : kLandscape, ownOrientation ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(upright ? kLandscape : kPortrait, ownOrientation ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(kUpsideDown, rotation >= 2 ? BST_CHECKED : BST_UNCHECKED);
}

void CKvPageSetupDlg::OnOrientationClicked() {
  const bool upright = m_working.paperHeight >= m_working.paperWidth;
  const bool ownChecked = IsDlgButtonChecked(upright ? kPortrait : kLandscape) == BST_CHECKED;
  const bool upsideDown = IsDlgButtonChecked(kUpsideDown) == BST_CHECKED;
  m_working.plotRotation = (ownChecked ? 0 : 1) + (upsideDown ? 2 : 0);
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeOrientation) | kChangeOffsets);
  noteChange(kChangeOrientation);
}

// ---- plot area ----

void CKvPageSetupDlg::fillPlotAreaList() {
  m_plotAreaCombo.ResetContent();
  auto add = [&](unsigned id, const wchar_t* text, int type) {
    m_plotAreaCombo.SetItemData(m_plotAreaCombo.AddString(loadText(id, text)), static_cast<DWORD_PTR>(type));
  };
  const bool extents = drawingHasExtents();
  const bool views = !matchingViews().empty();
  if (m_mode == 1) {
    add(20671, L"布局", OdDbPlotSettings::kLayout);
    add(20670, L"范围", OdDbPlotSettings::kExtents);
  } else if (PlotUtility::currentLayoutModeltype()) {
    add(20668, L"窗口", OdDbPlotSettings::kWindow);
    if (extents) add(20670, L"范围", OdDbPlotSettings::kExtents);
    if (views) add(20672, L"视图", OdDbPlotSettings::kView);
    add(20669, L"图形界限", OdDbPlotSettings::kLimits);
    add(20667, L"显示", OdDbPlotSettings::kDisplay);
  } else {
    add(20671, L"布局", OdDbPlotSettings::kLayout);
    add(20668, L"窗口", OdDbPlotSettings::kWindow);
    if (extents) add(20670, L"范围", OdDbPlotSettings::kExtents);
    if (views) add(20672, L"视图", OdDbPlotSettings::kView);
    add(20667, L"显示", OdDbPlotSettings::kDisplay);
  }
  int selected = -1, fallback = 0;
  const int fallbackType = m_mode == 1 ? OdDbPlotSettings::kExtents : OdDbPlotSettings::kDisplay;
  for (int row = 0; row < m_plotAreaCombo.GetCount(); ++row) {
    const int type = static_cast<int>(m_plotAreaCombo.GetItemData(row));
    if (type == m_working.plotType && selected < 0) selected = row;
    if (type == fallbackType) fallback = row;
  }
  if (selected < 0) {
    selected = fallback;
    m_working.plotType = static_cast<int>(m_plotAreaCombo.GetItemData(selected));
  }
  m_plotAreaCombo.SetCurSel(selected);
  if (m_working.plotType == OdDbPlotSettings::kWindow) {
    if (m_working.windowXmax - m_working.windowXmin < 1e-10) m_working.windowXmax = m_working.windowXmin + 1e-10;
    if (m_working.windowYmax - m_working.windowYmin < 1e-10) m_working.windowYmax = m_working.windowYmin + 1e-10;
  }
}

void CKvPageSetupDlg::fillViewList() {
  m_viewCombo.ResetContent();
  if (m_mode != 0) return;
  for (const OdString& name : matchingViews()) m_viewCombo.AddString(name.c_str());
  m_viewCombo.SetCurSel(m_viewCombo.FindStringExact(-1, m_working.viewName.c_str()));
}

void CKvPageSetupDlg::OnPlotAreaSelected() {
  const int row = m_plotAreaCombo.GetCurSel();
  if (row < 0) return;
  const int type = static_cast<int>(m_plotAreaCombo.GetItemData(row));
  if (type == m_working.plotType) return;
  int bits = 0;
  if (type == OdDbPlotSettings::kView) {
    if (m_viewCombo.GetCurSel() < 0 && m_viewCombo.GetCount() > 0) m_viewCombo.SetCurSel(0);
    CString view;
    if (m_viewCombo.GetCurSel() >= 0) m_viewCombo.GetLBText(m_viewCombo.GetCurSel(), view);
    if (!view.IsEmpty()) m_working.viewName = view.GetString();
  }
  if (type == OdDbPlotSettings::kWindow && (std::fabs(m_working.windowXmax - m_working.windowXmin) < 1e-10 ||
                                            std::fabs(m_working.windowYmax - m_working.windowYmin) < 1e-10)) {
    if (pickPlotWindow() != RTNORM) {
      for (int i = 0; i < m_plotAreaCombo.GetCount(); ++i)
        if (static_cast<int>(m_plotAreaCombo.GetItemData(i)) == m_working.plotType) m_plotAreaCombo.SetCurSel(i);
      return;
    }
  }
  m_working.plotType = type;
  if (type == OdDbPlotSettings::kLayout) {
    if (fitsToPaper(m_working)) {
      m_working.useStandardScale = 0;
      m_working.customScaleNumerator = m_working.customScaleDenominator = 1.0;
      bits |= kChangeScale;
    }
    if (m_working.plotCentered) {
      m_working.plotCentered = 0;
      m_working.plotOriginX = m_working.plotOriginY = 0.0;
      bits |= kChangeOffsets;
    }
  }
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangePlotArea) | bits);
  noteChange(kChangePlotArea);
}

void CKvPageSetupDlg::OnViewSelected() {
  const int row = m_viewCombo.GetCurSel();
  if (row < 0) return;
  CString view;
  m_viewCombo.GetLBText(row, view);
  m_working.viewName = view.GetString();
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangePlotArea));
  noteChange(kChangePlotArea);
}

void CKvPageSetupDlg::OnWindowClicked() {
  if (pickPlotWindow() == RTNORM) noteChange(kChangePlotArea);
}

int CKvPageSetupDlg::pickPlotWindow() {
  // The rubber-band jig comes with the plot dialog; the two corners are
  // asked here as points, in the same coordinates.
  BeginEditorCommand();
  kvutPrintf(L"%s", loadText(20678, L"\n指定打印窗口").GetString());
  double first[3] = {}, second[3] = {};
  kvedInitGet(1, nullptr);
  int status = kvedGetPoint(nullptr, loadText(20679, L"\n指定第一个角点: "), first);
  if (status == RTNORM) {
    kvedInitGet(1, nullptr);
    status = kvedGetCorner(first, loadText(20680, L"指定对角点: "), second);
  }
  if (status == RTCAN) {
    // Escape: the editor command is cancelled and the page setup manager
    // that opened this dialog ends, else this dialog.
    CancelEditorCommand();
    if (auto* manager = dynamic_cast<CKvPageSetupMgrDlg*>(m_pParentWnd))
      manager->EndDialog(IDCANCEL);
    else
      EndDialog(IDCANCEL);
    return RTCAN;
  }
  if (status != RTNORM) {
    CompleteEditorCommand(TRUE);
    return RTCAN;
  }
  const double xMin = std::fmin(first[0], second[0]), xMax = std::fmax(first[0], second[0]);
  const double yMin = std::fmin(first[1], second[1]), yMax = std::fmax(first[1], second[1]);
  if (xMax - xMin < 1e-10 || yMax - yMin < 1e-10) {
    kvutPrintf(L"%s\n", loadText(20612, L"\n窗口太小*无效*").GetString());
    CompleteEditorCommand(TRUE);
    return RTERROR;
  }
  m_working.windowXmin = xMin;
  m_working.windowYmin = yMin;
  m_working.windowXmax = xMax;
  m_working.windowYmax = yMax;
  m_working.windowLowerLeftX = first[0];
  m_working.windowLowerLeftY = first[1];
  m_working.windowLowerLeftZ = first[2];
  m_working.windowUpperRightX = second[0];
  m_working.windowUpperRightY = second[1];
  m_working.windowUpperRightZ = second[2];
  CompleteEditorCommand(TRUE);
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangePlotArea));
  return RTNORM;
}

// ---- scale and offsets ----

void CKvPageSetupDlg::fillScaleList() {
  m_scaleCombo.ResetContent();
  for (unsigned i = 0; i < m_scales.length(); ++i) m_scaleCombo.AddString(m_scales[i].name);
  m_scaleCombo.SetCurSel(0);
}

void CKvPageSetupDlg::OnScaleSelected() {
  const int row = m_scaleCombo.GetCurSel();
  if (row < 0) return;
  if (row > 0) {
    double paper = 1.0, drawing = 1.0;
    PlotUtility::stdScaleType2Double(paper, drawing, row, m_scales);
    m_working.customScaleNumerator = paper;
    m_working.customScaleDenominator = drawing;
    m_working.stdScale = drawing != 0 ? paper / drawing : 1.0;
  }
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeScale) | kChangeScale);
  if (row > 0) m_scaleCombo.SetCurSel(row);
  noteChange(kChangeScale);
}

void CKvPageSetupDlg::OnFitClicked() {
  m_working.useStandardScale = IsDlgButtonChecked(kFit) == BST_CHECKED ? 1 : 0;
  m_working.stdScaleType = 0;
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeScale));
  noteChange(kChangeFit);
}

void CKvPageSetupDlg::OnCentreClicked() {
  m_working.plotCentered = IsDlgButtonChecked(kCentre) == BST_CHECKED ? 1 : 0;
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeCentring));
  noteChange(kChangeCentring);
}

void CKvPageSetupDlg::OnScaleLineweightsClicked() {
  m_working.scaleLineweights = IsDlgButtonChecked(kScaleLineweights) == BST_CHECKED ? 1 : 0;
  noteChange(kChangeScale);
}

void CKvPageSetupDlg::showText(int id, const CString& text) { SetDlgItemText(id, text); }

bool CKvPageSetupDlg::readEdit(int id, bool positive, double& value, bool report) {
  CString text;
  GetDlgItemText(id, text);
  double read = 0.0;
  const bool ok = kvdbDisToF(text, positive ? -1 : 2, &read) == RTNORM && std::isfinite(read) && (!positive || read > 0);
  if (ok) {
    value = read;
    return true;
  }
  if (report) {
    if (positive)
      KvUiMessageBox(loadText(20676, L"请输入正实数或分数。"), nullptr, MB_ICONEXCLAMATION);
    else
      KvUiMessageBox(loadText(20677, L"请输入实数或分数。"), nullptr, MB_ICONEXCLAMATION);
    if (CWnd* edit = GetDlgItem(id)) {
      edit->SetFocus();
      edit->SendMessage(EM_SETSEL, 0, -1);
    }
  }
  return false;
}

void CKvPageSetupDlg::OnNumeratorKillFocus() {
  CString text;
  GetDlgItemText(kNumerator, text);
  if (!canValidateEdits() || text == m_shownNumerator) return;
  double value = 0.0;
  if (!readEdit(kNumerator, true, value, true)) return;
  m_working.customScaleNumerator = value;
  m_working.useStandardScale = m_working.stdScaleType = 0;
  m_working.stdScale = m_working.customScaleNumerator / m_working.customScaleDenominator;
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeScale) | kChangeScale);
  noteChange(kChangeScale);
}

void CKvPageSetupDlg::OnDenominatorKillFocus() {
  CString text;
  GetDlgItemText(kDenominator, text);
  if (!canValidateEdits() || text == m_shownDenominator) return;
  double value = 0.0;
  if (!readEdit(kDenominator, true, value, true)) return;
  m_working.customScaleDenominator = value;
  m_working.useStandardScale = m_working.stdScaleType = 0;
  m_working.stdScale = m_working.customScaleNumerator / m_working.customScaleDenominator;
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeScale) | kChangeScale);
  noteChange(kChangeScale);
}

void CKvPageSetupDlg::OnOffsetXKillFocus() {
  CString text;
  GetDlgItemText(kOffsetX, text);
  if (!canValidateEdits() || text == m_shownOffsetX) return;
  double value = 0.0;
  if (!readEdit(kOffsetX, false, value, true)) return;
  value *= m_working.paperUnits == 0 ? 25.4 : 1.0;
  const bool turned = m_working.plotRotation == 1 || m_working.plotRotation == 3;
  const bool fromEdge = pageSetupVariable(L"PLOTOFFSET", 0) == 1;
  if (turned)
    m_working.plotOriginY = value - (fromEdge ? m_working.topMargin : 0.0);
  else
    m_working.plotOriginX = value - (fromEdge ? m_working.leftMargin : 0.0);
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeOffsets));
  noteChange(kChangeOffsets);
}

void CKvPageSetupDlg::OnOffsetYKillFocus() {
  CString text;
  GetDlgItemText(kOffsetY, text);
  if (!canValidateEdits() || text == m_shownOffsetY) return;
  double value = 0.0;
  if (!readEdit(kOffsetY, false, value, true)) return;
  value *= m_working.paperUnits == 0 ? 25.4 : 1.0;
  const bool turned = m_working.plotRotation == 1 || m_working.plotRotation == 3;
  const bool fromEdge = pageSetupVariable(L"PLOTOFFSET", 0) == 1;
  if (turned)
    m_working.plotOriginX = value - (fromEdge ? m_working.leftMargin : 0.0);
  else
    m_working.plotOriginY = value - (fromEdge ? m_working.topMargin : 0.0);
  refreshControls(recalcPlotScaleAndOffset(m_working, kChangeOffsets));
  noteChange(kChangeOffsets);
}

// ---- plot styles, quality and options ----

void CKvPageSetupDlg::fillQualityList() {
  m_qualityCombo.ResetContent();
  if (m_mode != 0) {
    m_qualityCombo.EnableWindow(FALSE);
    return;
  }
  static const struct {
    unsigned id;
    const wchar_t* text;
  } kLevels[] = {{20661, L"草稿"}, {20662, L"预览"}, {20663, L"常规"},
                 {20664, L"演示"}, {20665, L"最高"}, {20666, L"自定义"}};
  for (int level = 0; level < 6; ++level)
    m_qualityCombo.SetItemData(m_qualityCombo.AddString(loadText(kLevels[level].id, kLevels[level].text)),
                               static_cast<DWORD_PTR>(level));
}

void CKvPageSetupDlg::OnQualitySelected() {
  const int row = m_qualityCombo.GetCurSel();
  if (row < 0) return;
  m_working.shadePlotResLevel = static_cast<int>(m_qualityCombo.GetItemData(row));
  updateQualityControls();
  noteChange(kChangeOtherSettings);
}

namespace {

// The visual styles of shade rows 4 to 7.
const wchar_t* const kShadeStyles[] = {L"Hidden", L"Realistic", L"Shaded", L"Shaded with edges"};

}  // namespace

void CKvPageSetupDlg::fillShadeList() {
  m_shadeCombo.ResetContent();
  if (m_mode != 0) {
    m_shadeCombo.EnableWindow(FALSE);
    if (CWnd* label = GetDlgItem(kShadeLabel)) label->EnableWindow(FALSE);
    if (CWnd* label = GetDlgItem(kQualityLabel)) label->EnableWindow(FALSE);
    m_qualityCombo.EnableWindow(FALSE);
    return;
  }
  const struct {
    unsigned id;
    const wchar_t* text;
  } kRows[] = {{20648, L"按显示"}, {20649, L"传统线框"}, {20650, L"传统隐藏"}, {0, CKvTableStyleDDYCombox::kSeparator},
               {20651, L"隐藏"},   {20652, L"真实"},     {20653, L"着色"},     {20654, L"带边缘着色"}};
  for (const auto& row : kRows)
    m_shadeCombo.AddString(row.id ? loadText(row.id, row.text) : CString(row.text));
  showShadePlot();
}

void CKvPageSetupDlg::showShadePlot() {
  int row = 0;
  const int shade = m_working.shadePlot;
  if (shade >= 0 && shade <= 2) {
    row = shade;
  } else if (shade == 4) {
    OdDbObjectPtr object;
    if (!m_working.shadePlotId.isNull() && m_working.shadePlotId.openObject(object) == eOk) {
      OdDbVisualStylePtr style = OdDbVisualStyle::cast(object.get());
      OdDbDatabase* database = targetDatabase();
      OdDbObjectPtr dictionaryObject;
      OdString name;
      if (database && database->getVisualStyleDictionaryId().openObject(dictionaryObject) == eOk) {
        OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryObject.get());
        if (!dictionary.isNull()) name = dictionary->nameAt(m_working.shadePlotId);
      }
      for (int i = 0; i < 4; ++i)
        if (name == OdString(kShadeStyles[i])) row = 4 + i;
    } else {
      kvutPrintf(L"can not find visualstyle \n");
      return;
    }
  }
  m_shadeRow = row;
  m_shadeCombo.SetCurSel(row);
}

void CKvPageSetupDlg::OnShadeSelected() {
  const int row = m_shadeCombo.GetCurSel();
  if (row < 0) return;
  // The separator is no choice: the selection stays where it was.
  if (m_shadeCombo.isSeparator(row)) {
    m_shadeCombo.SetCurSel(m_shadeRow);
    return;
  }
  if (row <= 2) {
    m_working.shadePlot = row;
  } else {
    OdDbDatabase* database = targetDatabase();
    if (!database) return;
    const OdString name = kShadeStyles[row - 4];
    OdDbObjectPtr object;
    if (database->getVisualStyleDictionaryId(true).openObject(object, OdDb::kForWrite) != eOk) return;
    OdDbDictionaryPtr dictionary = OdDbDictionary::cast(object.get());
    if (dictionary.isNull()) return;
    OdDbObjectId styleId;
    if (dictionary->getAt(name, styleId) != eOk || styleId.isNull()) {
      OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
      style->setDescription(name);
      styleId = dictionary->setAt(name, style.get());
      if (styleId.isNull()) return;
    }
    m_working.shadePlot = 4;
    m_working.shadePlotId = styleId;
  }
  m_shadeRow = row;
  updateQualityControls();
  noteChange(kChangeOtherSettings);
}

int CKvPageSetupDlg::maximumDpi() const {
  const DEVMODEW* devmode = m_configuration.getDevmode();
  if (noneSelected() || !devmode) return 300;
  return devmode->dmPrintQuality >= 0 ? devmode->dmPrintQuality : 300;
}

void CKvPageSetupDlg::updateQualityControls() {
  if (m_mode != 0 || !m_hWnd) return;
  auto enable = [&](int id, bool on) {
    if (CWnd* control = GetDlgItem(id)) control->EnableWindow(on ? TRUE : FALSE);
  };
  const bool legacy = m_shadeRow == 1 || m_shadeRow == 2;
  const int quality = m_working.shadePlotResLevel;
  enable(kQualityLabel, !legacy);
  enable(kQuality, !legacy);
  if (legacy) {
    m_qualityCombo.SetCurSel(-1);
  } else {
    for (int row = 0; row < m_qualityCombo.GetCount(); ++row)
      if (static_cast<int>(m_qualityCombo.GetItemData(row)) == quality) m_qualityCombo.SetCurSel(row);
  }
  const bool custom = !legacy && !noneSelected() && quality == 5;
  enable(kDpiLabel, custom);
  enable(kCustomDpi, custom);
  if (legacy || noneSelected()) {
    SetDlgItemText(kCustomDpi, L"");
  } else {
    const int maximum = maximumDpi();
    const int shown[] = {0, maximum / 4, maximum / 2, maximum, maximum, m_working.shadePlotCustomDpi};
    CString text;
    text.Format(L"%d", quality >= 0 && quality <= 5 ? shown[quality] : 0);
    SetDlgItemText(kCustomDpi, text);
  }
  if (m_working.modelType != 0) {
    m_working.plotHidden = m_shadeRow == 2 ? 1 : 0;
    CheckDlgButton(kHidePaperSpace, m_working.plotHidden ? BST_CHECKED : BST_UNCHECKED);
  }
}

void CKvPageSetupDlg::OnCustomDpiKillFocus() {
  if (!canValidateEdits()) return;
  CString text;
  GetDlgItemText(kCustomDpi, text);
  double read = 0.0;
  const int maximum = maximumDpi();
  const bool ok = kvdbDisToF(text, 2, &read) == RTNORM && std::isfinite(read) && read >= 100 && read <= maximum;
  if (!ok) {
    CString message;
    message.Format(loadText(20681, L"请输入 100 到 %d 之间的 DPI 值。"), maximum);
    KvUiMessageBox(message, nullptr, MB_ICONEXCLAMATION);
    if (CWnd* edit = GetDlgItem(kCustomDpi)) {
      edit->SetFocus();
      edit->SendMessage(EM_SETSEL, 0, -1);
    }
    return;
  }
  m_working.shadePlotCustomDpi = static_cast<int16_t>(read);
  text.Format(L"%d", static_cast<int>(m_working.shadePlotCustomDpi));
  SetDlgItemText(kCustomDpi, text);
  noteChange(kChangeOtherSettings);
}

void CKvPageSetupDlg::fillStyleTableList() {
  m_styleTableCombo.ResetContent();
  m_missingStyleTable.Empty();
  short styleMode = 0;
  if (jwutads::getVar(L"PSTYLEMODE", styleMode, true) != RTNORM) return;
  const CString extension = styleMode != 0 ? L".ctb" : L".stb";
  m_styleTableCombo.SetItemData(m_styleTableCombo.AddString(loadText(20604, L"无")), 0);
  CStringArray tables;
  plotjwut::searchPlotStyleList(tables);
  int position = 0;
  for (int i = 0; i < tables.GetSize(); ++i) {
    const CString name = tables[i].Mid(tables[i].ReverseFind(L'\\') + 1);
    const CString tail = name.Right(4);
    if (tail.CompareNoCase(extension) != 0 && tail.CompareNoCase(L".pcp") != 0) continue;
    m_styleTableCombo.SetItemData(m_styleTableCombo.AddString(name), static_cast<DWORD_PTR>(++position));
  }
  CString wanted = m_working.plotStyleTableName.c_str();
  if (!wanted.IsEmpty() && m_styleTableCombo.FindStringExact(0, wanted) < 0) {
    wanted = wanted.Mid(wanted.ReverseFind(L'\\') + 1);
    if (!wanted.IsEmpty() && m_styleTableCombo.FindStringExact(0, wanted) < 0) {
      m_missingStyleTable = m_working.plotStyleTableName.c_str();
      const int row = m_styleTableCombo.AddString(wanted + loadText(20607, L"(丢失)"));
      m_styleTableCombo.SetItemData(row, static_cast<DWORD_PTR>(-2));
    }
  }
  m_styleTableCombo.SetItemData(m_styleTableCombo.AddString(loadText(206872, L"新建...")), static_cast<DWORD_PTR>(-1));
  m_styleTableCombo.SetItemData(m_styleTableCombo.AddString(loadText(206873, L"Open...")), static_cast<DWORD_PTR>(-3));
}

void CKvPageSetupDlg::OnStyleTableSelected() {
  const int row = m_styleTableCombo.GetCurSel();
  if (row < 0) return;
  const auto data = static_cast<intptr_t>(m_styleTableCombo.GetItemData(row));
  CString name;
  if (data == -1) {
    // The new plot style table wizard comes with the plot style editors.
    printNotAvailable(L"CallPlotstyleEdit");
    refreshControls(kChangeOtherSettings);
    return;
  }
  if (data == -3) {
    name = openPlotConfigurationParameters();
    if (name.IsEmpty()) {
      refreshControls(kChangeOtherSettings);
      return;
    }
    fillStyleTableList();
  } else if (data == -2)
    name = m_missingStyleTable;
  else if (data != 0)
    m_styleTableCombo.GetLBText(row, name);
  if (data > 0 && m_working.modelType == 1 && !m_updating) {
    if (KvUiMessageBox(loadText(20779, L"是否将此打印样式表指定给所有布局？"), loadText(20780, L"问题"),
                       MB_YESNO | MB_ICONQUESTION) == IDYES) {
      OdDbDatabase* database = targetDatabase();
      OdDbObjectIdArray layouts;
      if (database && PlotUtility::getLayOutIDfrommodeltype(database, true, layouts) == eOk &&
          PlotUtility::getLayOutIDfrommodeltype(database, false, layouts) == eOk) {
        OdDbPlotSettingsValidatorDirect direct;
        for (const OdDbObjectId& id : layouts) {
          OdDbPlotSettingsPtr settings;
          if (openPlotSettings(settings, id, OdDb::kForWrite) != eOk) continue;
          settings->setPlotPlotStyles(true);
          direct.setCurrentStyleSheet(settings.get(), OdString(name.GetString()));
        }
      }
    }
  }
  if (OdString(name.GetString()) != m_working.plotStyleTableName) {
    m_working.plotStyleTableName = name.GetString();
    m_working.plotWithPlotStyles = row != 0 ? 1 : 0;
  }
  if (data == -3) fillStyleTableList();
  refreshControls(kChangeOtherSettings);
  noteChange(kChangeOtherSettings);
}

CString CKvPageSetupDlg::openPlotConfigurationParameters() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                     loadText(20926, L"PCP files (*.pcp)|*.pcp||"), this);
  if (dialog.DoModal() != IDOK) return CString();
  const CString chosen = dialog.GetPathName();
  const CString fileName = dialog.GetFileName();
  OdArray<OdString> folders;
  CString folder;
  if (PlotUtility::getenv(L"PrinterStyleSheetDir", folders) > 0 && !folders.isEmpty())
    folder = folders[0].c_str();
  else
    folder = PlotUtility::GetAppDataPath(0) + L"/PrintStyles/";
  CString target = folder;
  if (!target.IsEmpty() && target.Right(1) != L"\\" && target.Right(1) != L"/") target += L"\\";
  target += fileName;
  if (chosen.CompareNoCase(target) == 0) return fileName;
  if (::GetFileAttributesW(target) != INVALID_FILE_ATTRIBUTES) {
    // A file of that name is there already: replaced only when the user
    // says so; No keeps both and takes the one in the folder.
    CString question;
    question.Format(loadText(207953, L"打印样式文件夹中已有 %s。是否替换？"), fileName.GetString());
    if (KvUiMessageBox(question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return fileName;
  }
  // Copied beside the target first, so that a copy that fails leaves the
  // old file whole.
  const CString partial = target + L".partial";
  if (!::CopyFileW(chosen, partial, FALSE)) return CString();
  if (!::MoveFileExW(partial, target, MOVEFILE_REPLACE_EXISTING)) {
    ::DeleteFileW(partial);
    return CString();
  }
  return fileName;
}

void CKvPageSetupDlg::setOptionChecks() {
  CheckDlgButton(kLineweights, m_working.printLineweights ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kWithStyles, m_working.plotWithPlotStyles ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kPaperSpaceLast, m_working.drawViewportsFirst ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kHidePaperSpace, m_working.plotHidden ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kShowStyles, m_working.showPlotStyles ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kTransparency, m_working.plotTransparency == 1 ? BST_CHECKED : BST_UNCHECKED);
  if (m_mode == 0 && PlotUtility::currentLayoutModeltype()) {
    if (CWnd* last = GetDlgItem(kPaperSpaceLast)) last->EnableWindow(FALSE);
    if (CWnd* hide = GetDlgItem(kHidePaperSpace)) hide->EnableWindow(FALSE);
  }
}

void CKvPageSetupDlg::OnOptionClicked() {
  m_working.plotWithPlotStyles = IsDlgButtonChecked(kWithStyles) == BST_CHECKED ? 1 : 0;
  m_working.printLineweights = IsDlgButtonChecked(kLineweights) == BST_CHECKED ? 1 : 0;
  m_working.plotTransparency = IsDlgButtonChecked(kTransparency) == BST_CHECKED ? 1 : 0;
  if (m_mode == 1 || m_working.modelType == 0) {
    m_working.drawViewportsFirst = IsDlgButtonChecked(kPaperSpaceLast) == BST_CHECKED ? 1 : 0;
    m_working.plotHidden = IsDlgButtonChecked(kHidePaperSpace) == BST_CHECKED ? 1 : 0;
    m_working.showPlotStyles = IsDlgButtonChecked(kShowStyles) == BST_CHECKED ? 1 : 0;
  } else if (CWnd* show = GetDlgItem(kShowStyles); show && show->IsWindowVisible()) {
    m_working.showPlotStyles = IsDlgButtonChecked(kShowStyles) == BST_CHECKED ? 1 : 0;
  }
  noteChange(kChangeOtherSettings);
}

void CKvPageSetupDlg::OnPropertiesClicked() {
  printNotAvailable(L"CallPlotterEdit");
  updateDeviceInfo(1);
}

void CKvPageSetupDlg::OnPreviewClicked() { printNotAvailable(L"preview"); }

void CKvPageSetupDlg::OnEditStyleTableClicked() { printNotAvailable(L"CallPlotstyleEdit"); }

// ---- refresh ----

void CKvPageSetupDlg::refreshControls(int bits) {
  if (bits & kChangeOffsets) {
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
      const int found = m_styleTableCombo.FindString(0, name.Mid(name.ReverseFind(L'\\') + 1));
      row = found >= 0 ? found : 0;
    }
    m_styleTableCombo.SetCurSel(row);
  }
  int quality = 0;
  for (int row = 0; row < m_qualityCombo.GetCount(); ++row)
    if (static_cast<int>(m_qualityCombo.GetItemData(row)) == m_working.shadePlotResLevel) quality = row;
  if (m_qualityCombo.GetCount() > 0) m_qualityCombo.SetCurSel(quality);
  applyEnableRules();
}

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
  for (int id : {static_cast<int>(kScale), static_cast<int>(kNumerator), static_cast<int>(kDenominator),
                 static_cast<int>(kScaleLabel)})
    enable(id, layout || !fit);
  enable(kOffsetX, layout || !m_working.plotCentered);
  enable(kOffsetY, layout || !m_working.plotCentered);
  show(kWindow, m_working.plotType == OdDbPlotSettings::kWindow);
  show(kView, m_working.plotType == OdDbPlotSettings::kView);
  enable(kView, m_working.plotType == OdDbPlotSettings::kView);
  const CString table = m_working.plotStyleTableName.c_str();
  enable(kEditStyleTable, !table.IsEmpty() && table != m_missingStyleTable);
  const bool legacy = m_working.shadePlot == 1 || m_working.shadePlot == 2;
  if (m_working.modelType != 0) {
    enable(kQuality, m_mode == 0 && !legacy);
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
    m_toolTip.DelTool(&m_preview);
    m_toolTip.AddTool(&m_preview, CPreviewDlg::printableAreaTip(m_working));
  }
}

// ---- change tracking ----

void CKvPageSetupDlg::noteChange(int bits) {
  noteChangeAgainstReference(bits);
  noteChangeAgainstPrevious(bits);
}

bool CKvPageSetupDlg::noteChangeAgainstReference(int bits) {
  OdDbDatabase* database = targetDatabase();
  if (!database || m_settingsId != database->currentLayoutId()) return false;
  if (!m_working.pageSetupName.isEmpty() && differsFrom(bits, m_reference)) {
    SetDlgItemText(kPageSetupName, loadText(20594, L"<无>"));
    m_working.pageSetupName = OdString();
  }
  return false;
}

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
    if (!mine.useStandardScale && !other.useStandardScale &&
        (mine.customScaleDenominator != other.customScaleDenominator ||
         mine.customScaleNumerator != other.customScaleNumerator))
      return true;
    if (mine.scaleLineweights != other.scaleLineweights) return true;
  }
  if ((bits & kChangePaperUnits) && mine.paperUnits != other.paperUnits) return true;
  if ((bits & kChangeOrientation) && mine.plotRotation != other.plotRotation) return true;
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

bool CKvPageSetupDlg::validateEdits() {
  CWnd* focus = GetFocus();
  auto check = [&](int id, bool positive) {
    double value = 0.0;
    const bool focused = focus && focus->GetDlgCtrlID() == id;
    return readEdit(id, positive, value, !focused);
  };
  return check(kOffsetX, false) && check(kOffsetY, false) && check(kNumerator, true) && check(kDenominator, true);
}

bool CKvPageSetupDlg::applySettings() {
  OdDbPlotSettingsPtr settings;
  CString message;
  const CString name = m_pageSetupName.IsEmpty() ? CString(m_working.layoutName.c_str()) : m_pageSetupName;
  if (openPlotSettings(settings, m_settingsId, OdDb::kForWrite) != eOk) {
    message.Format(loadText(207951, L"无法保存页面设置“%s”: 无法打开它进行写入。"), name.GetString());
    KvUiMessageBox(message, nullptr, MB_ICONERROR);
    return false;
  }
  OdGePoint2d lowerLeft, upperRight;
  if (m_working.plotType != OdDbPlotSettings::kLayout && PlotUtility::GetPlotWindows(m_working, lowerLeft, upperRight)) {
    const double factor = m_working.paperUnits == 0 ? 25.4 : 1.0;
    m_working.paperImageOriginX = -lowerLeft.x * factor;
    m_working.paperImageOriginY = -lowerLeft.y * factor;
  }
  // A copy that stops half way must leave the object as it was: the object
  // is first read into a record that can be written back.
  PlotUtility::PlotSettings before;
  const bool saved = PlotUtility::copyPlotSettingObj(settings.get(), before, false) == eOk;
  if (PlotUtility::copyPlotSettingObj(m_working, settings.get()) != eOk) {
    if (saved) PlotUtility::copyPlotSettingObj(before, settings.get());
    settings.release();
    message.Format(loadText(207952, L"无法保存页面设置“%s”: 设置未能写入，图形保留原来的设置。"), name.GetString());
    KvUiMessageBox(message, nullptr, MB_ICONERROR);
    return false;
  }
  PlotUtility::updataPLMinAndMax(settings.get());
  return true;
}

void CKvPageSetupDlg::OnOkButton() {
  if (!validateEdits()) {
    if (CWnd* ok = GetDlgItem(kOk)) ok->SetFocus();
    return;
  }
  // Settings that could not be written keep the dialog open: the user
  // learns of it and nothing pretends to be saved.
  if (!applySettings()) return;
  CKvUiDialog::OnOK();
}

void CKvPageSetupDlg::OnCancelButton() { OnCancel(); }

void CKvPageSetupDlg::OnCancel() {
  m_cancelling = true;
  CKvUiDialog::OnCancel();
}
