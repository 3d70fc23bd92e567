// The palette dialog's data: construction, its controls, columns and
// placement, and the full rebuild that brings it into step with the drawing.
#include "LayerPaletteDlg.h"

#include "../frame/ModuleValues.h"
#include "../frame/StrataResources.h"
#include "../layers/LayerTexts.h"
#include "../layers/LayerRowWriting.h"
#include "../list/LayerListCtrl.h"

#include <host/LayerCombo.h>
#include <host/SysVars.h>
#include <host/UiLibrary.h>
#include <host/WcMatch.h>
#include <host/ui/UiServices.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/ResBuf.h>
#include <kitbase/utils/SystemVariables.h>
#include <mfc/DataExchange.h>
#include <win32/Resources.h>

BOOL g_bNamedPlotStyles = FALSE;

namespace {

constexpr int kPalCurrentLayerLine = 21024;
constexpr int kPalFirstButton = 21025;
constexpr int kPalPaneFrame = 21034;
constexpr int kPalInfoLine = 21035;
constexpr int kPalSearchBox = 21036;
constexpr int kPalPopTreeButton = 21038;
constexpr int kPalInvertCheck = 1016;

// Column titles, in the order of the column entries.
constexpr UINT kPalColumnTitles[CLayerPaletteDlg::kColumnCount] = {160, 161, 162, 163, 164, 165, 166, 167, 230, 168,
                                                                 169, 170, 171, 172, 173, 174, 237, 175, 176};

struct PalButtonLook {
  int control;
  UINT bitmap;
  UINT tip;
};
constexpr PalButtonLook kPalButtons[] = {{21025, 521, 126}, {21026, 522, 127}, {21027, 523, 128}, {21028, 517, 129},
                                   {21029, 518, 130}, {21030, 519, 131}, {21031, 520, 132}, {21032, 515, 111},
                                   {21033, 516, 133}, {21038, 530, 142}};
constexpr PalButtonLook kPalTipsOnly[] = {{21024, 0, 136}, {21035, 0, 137}, {21036, 0, 138}};

long palCurrentLayerKey() {
  OdDbDatabase* database = workingDatabase();
  return database ? static_cast<long>(database->getCLAYER().asOldId()) : 0;
}

CString palAllUsedText() {
  const CString text = strataText(178);
  return text.IsEmpty() ? strataText(20009, L"所有使用的图层") : text;
}

}  // namespace

IMPLEMENT_DYNAMIC(ThemeStatic, CStatic)

void ThemeStatic::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || !item->hDC) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  const bool themed = CJwUiServices::instance()->themeProvider()->isThemeActive();
  const COLORREF background =
      themed ? CJwUiServices::instance()->themeProvider()->themeColor(48) : ::GetSysColor(COLOR_WINDOW);
  const COLORREF text =
      themed ? CJwUiServices::instance()->themeProvider()->themeColor(49) : ::GetSysColor(COLOR_WINDOWTEXT);
  CRect rect(item->rcItem);
  dc->FillSolidRect(&rect, background);
  CString caption;
  GetWindowText(caption);
  rect.left += 3;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(text);
  dc->DrawText(caption, &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
}

IMPLEMENT_DYNAMIC(CLayerPaletteDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CLayerPaletteDlg, CKvUiDialog)
END_MESSAGE_MAP()

CLayerPaletteDlg::CLayerPaletteDlg(CWnd* parent) : CKvUiDialog(kTemplateId, parent, getModuleResourceHandle()) {
  m_pLayers = new LayerRecord;
  m_pColumns = new ColumnEntry[kColumnCount];
  if (HINSTANCE strata = getModuleResourceHandle()) m_hAccel = ::LoadAcceleratorsW(strata, MAKEINTRESOURCEW(405));
  m_strAllUsed = palAllUsedText();
  m_nSelectIdAfterFill = palCurrentLayerKey();
  m_searchBox.SetCueText(strataText(20010, L"开始搜索"));
  m_searchBox.SetDefaultText(L"*");
  m_searchBox.SetThemed(true);
}

CLayerPaletteDlg::~CLayerPaletteDlg() {
  freeLayerRows(&m_pLayers);
  delete[] m_pColumns;
  m_pColumns = nullptr;
  zarnUpdateLayerComb();
  if (m_hAccel) ::DestroyAcceleratorTable(m_hAccel);
}

void CLayerPaletteDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Text(exchange, kPalCurrentLayerLine, m_strCurrentLayer);
  for (int index = 0; index < 9; ++index) DDX_Control(exchange, kPalFirstButton + index, m_btn[index]);
  DDX_Control(exchange, kPalPaneFrame, m_btnPaneFrame);
  DDX_Control(exchange, kPalSearchBox, m_searchBox);
  DDX_Control(exchange, kPalPopTreeButton, m_btnPopTree);
  DDX_Control(exchange, kPalCurrentLayerLine, m_stCurrentLayer);
  DDX_Control(exchange, kPalInfoLine, m_stInfo);
}

bool CLayerPaletteDlg::matchesSearch(const LayerRecord* record) {
  if (!record) return false;
  CString text;
  if (m_hWnd) GetDlgItemText(kPalSearchBox, text);
  if (text == strataText(184)) return true;
  CString pattern = text;
  if (text.IsEmpty() || text.CompareNoCase(strataText(20010, L"开始搜索")) == 0) pattern = L"*";
  return kvutWcMatchEx(record->name, pattern, true) == RTNORM;
}
