// CPropertySheet and CPropertyPage: the wizard, a modal dialog whose pages
// are child dialogs made when first shown.
#include <mfc/PropertySheet.h>

#include <win32/HostLibraryText.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CDialog)

namespace {

// Dialog units of the button row under the pages.
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kMargin = 7;

}  // namespace

// ---------------------------------------------------------------- the page

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId, DWORD size) : CDialog(templateId), m_captionId(captionId) {
  m_psp.dwSize = size;
}

CPropertyPage::~CPropertyPage() = default;

// Creates the page's window as a child of the sheet, at its top left corner. WS_VISIBLE is taken
// out because show() decides when the page appears. False means the template or the window could
// not be had.
bool CPropertyPage::make(CPropertySheet& sheet) {
  const ZarnDialogTemplate* found = zarnFindDialogTemplate(m_hResourceModule, GetTemplateId());
  if (!found) return false;
  // The page lives inside the sheet whatever frame its template asks for.
  m_childTemplate = *found;
  m_childTemplate.style = (found->style | WS_CHILD | DS_CONTROL) &
                          ~static_cast<unsigned int>(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE | DS_MODALFRAME);
  m_childTemplate.x = 0;
  m_childTemplate.y = 0;
  // Set before the window is created, so that the page's handlers running during creation already
  // find their sheet.
  m_sheet = &sheet;
  m_firstSetActive = true;
  if (!CreateIndirect(&m_childTemplate, &sheet)) return false;
  if (m_captionId) {
    CString title;
    if (title.LoadString(m_captionId)) SetWindowText(title);
  }
  return true;
}

BOOL CPropertyPage::OnSetActive() {
  // The first activation after make() transfers nothing; each later one refreshes the controls
  // from the page's members, which other pages' handlers may have changed meanwhile.
  if (m_firstSetActive) {
    m_firstSetActive = false;
    return TRUE;
  }
  return UpdateData(FALSE);
}

// Reads the controls into the members. FALSE, as when validation fails, keeps the wizard on this
// page.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

// OK in a page must not end the page's own dialog, so it becomes the sheet's IDOK, which presses
// Finish or Next there. OnCancel does the same with IDCANCEL.
void CPropertyPage::OnOK() {
  if (m_sheet && m_sheet->m_hWnd) m_sheet->SendMessage(WM_COMMAND, IDOK, 0);
}

void CPropertyPage::OnCancel() {
  if (m_sheet && m_sheet->m_hWnd) m_sheet->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

// ---------------------------------------------------------------- the sheet

BEGIN_MESSAGE_MAP(CPropertySheet, CDialog)
  ON_COMMAND(ID_WIZBACK, &CPropertySheet::OnWizardBack)
  ON_COMMAND(ID_WIZNEXT, &CPropertySheet::OnWizardNext)
  ON_COMMAND(ID_WIZFINISH, &CPropertySheet::OnWizardFinish)
END_MESSAGE_MAP()

CPropertySheet::CPropertySheet() = default;

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) : m_startPage(static_cast<int>(selectPage)) {
  m_pParentWnd = parent;
  if (captionId) m_caption.LoadString(captionId);
}

CPropertySheet::CPropertySheet(LPCWSTR caption, CWnd* parent, UINT selectPage)
    : m_startPage(static_cast<int>(selectPage)), m_caption(caption ? caption : L"") {
  m_pParentWnd = parent;
}

CPropertySheet::~CPropertySheet() {
  if (m_hWnd) DestroyWindow();
}

// Null and already listed pages are ignored. The sheet keeps only the pointer and does not delete
// it, so a page must outlive its place in the list.
void CPropertySheet::AddPage(CPropertyPage* page) {
  if (page && GetPageIndex(page) < 0) m_pages.push_back(page);
}

void CPropertySheet::RemovePage(int index) {
  CPropertyPage* page = GetPage(index);
  // The page being shown can't be removed while the sheet is open.
  if (!page || (m_hWnd && index == m_active)) return;
  if (page->m_hWnd) page->DestroyWindow();
  page->m_sheet = nullptr;
  m_pages.erase(m_pages.begin() + index);
  // Keeps m_active on the same page: with page 2 shown, removing page 0 makes it page 1.
  if (index < m_active) --m_active;
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  const auto at = std::find(m_pages.begin(), m_pages.end(), page);
  return at == m_pages.end() ? -1 : static_cast<int>(at - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const { return GetPage(m_active); }

void CPropertySheet::SetTitle(LPCWSTR title) {
  m_caption = title ? title : L"";
  if (m_hWnd) SetWindowText(m_caption);
}

// Lays out the sheet in dialog units: the largest page, at least 200 by 100, with the button row
// below. For 200 by 100 the row is at y 107, Cancel at x 143, Next at 86 and Back at 36, touching
// Next; the whole sheet is 128 high.
void CPropertySheet::buildTemplate() {
  short width = 200;
  short height = 100;
  for (CPropertyPage* page : m_pages) {
    if (const ZarnDialogTemplate* found = zarnFindDialogTemplate(nullptr, page->GetTemplateId())) {
      width = std::max(width, found->cx);
      height = std::max(height, found->cy);
    }
  }
  const short row = static_cast<short>(height + kMargin);
  const short cancelX = static_cast<short>(width - kMargin - kButtonWidth);
  const short nextX = static_cast<short>(cancelX - kMargin - kButtonWidth);
  const short backX = static_cast<short>(nextX - kButtonWidth);
  const DWORD button = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // The buttons speak the user's language, as the system's own do.
  m_items = {
      {L"Button", zarnHostLibraryText(48521, L"< &Back"), ID_WIZBACK, button, 0, backX, row, kButtonWidth,
       kButtonHeight},
      {L"Button", zarnHostLibraryText(48522, L"&Next >"), ID_WIZNEXT, button | BS_DEFPUSHBUTTON, 0, nextX, row,
       kButtonWidth, kButtonHeight},
      // Finish takes Next's place while the page offers it.
      {L"Button", zarnHostLibraryText(48523, L"Finish"), ID_WIZFINISH, WS_TABSTOP | BS_PUSHBUTTON, 0, nextX, row,
       kButtonWidth, kButtonHeight},
      {L"Button", zarnHostLibraryText(41164, L"Cancel"), IDCANCEL, button, 0, cancelX, row, kButtonWidth,
       kButtonHeight},
  };
  if (m_psh.dwFlags & PSH_HASHELP)
    m_items.push_back({L"Button", zarnHostLibraryText(48524, L"&Help"), IDHELP, button, 0, kMargin, row,
                       kButtonWidth, kButtonHeight});
  // Built last, because it points into m_items: adding a button afterwards could move the array
  // and leave the pointer dangling.
  m_sheetTemplate = ZarnDialogTemplate{0,
                                       m_caption.GetString(),
                                       DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       WS_EX_CONTROLPARENT,
                                       0,
                                       0,
                                       width,
                                       static_cast<short>(row + kButtonHeight + kMargin),
                                       L"MS Shell Dlg",
                                       8,
                                       m_items.data(),
                                       m_items.size()};
}

// Only a wizard with at least one page runs; otherwise the result is -1. Pages must be added
// before this call to count in the sheet's size. m_active is -1 outside the run, so GetActivePage
// then gives null.
INT_PTR CPropertySheet::DoModal() {
  if (!IsWizard() || m_pages.empty()) return -1;
  buildTemplate();
  InitModalIndirect(&m_sheetTemplate);
  m_active = -1;
  const INT_PTR result = CDialog::DoModal();
  m_active = -1;
  return result;
}

BOOL CPropertySheet::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(m_caption);
  // A start page out of range falls back to the first one.
  const int start = m_startPage >= 0 && m_startPage < GetPageCount() ? m_startPage : 0;
  if (!show(start, true)) EndDialog(-1);  // a page without its template
  return TRUE;
}

BOOL CPropertySheet::SetActivePage(int index) {
  if (!GetPage(index)) return FALSE;
  // Before the sheet has a window the index is only remembered, and OnInitDialog shows that page.
  if (!m_hWnd) {
    m_startPage = index;
    return TRUE;
  }
  return show(index, true);
}

// Leaves the shown page and brings up another, creating it on first use. With askShown the shown
// page can refuse through OnKillActive; the wizard handlers pass false because they have already
// asked it. If the new page can't be made, the old one is shown again and stays active.
bool CPropertySheet::show(int index, bool askShown) {
  CPropertyPage* next = GetPage(index);
  if (!next) return false;
  CPropertyPage* shown = GetActivePage();
  if (shown) {
    if (askShown && !shown->OnKillActive()) return false;
    shown->ShowWindow(SW_HIDE);
  }
  if (!next->m_hWnd && !next->make(*this)) {
    if (shown) shown->ShowWindow(SW_SHOW);
    return false;
  }
  // Set before OnSetActive, so that a page calling back into the sheet is already the active one.
  // The page is made visible only after that, with its controls filled.
  m_active = index;
  if (CWnd* help = GetDlgItem(IDHELP)) help->EnableWindow((next->m_psp.dwFlags & PSP_HASHELP) != 0);
  next->OnSetActive();
  next->ShowWindow(SW_SHOW);
  return true;
}

// Finish and Next share one place, so exactly one is shown, and it becomes the default button.
// PSWIZB_DISABLEDFINISH shows Finish greyed; flags of 0 show Next with both it and Back disabled.
void CPropertySheet::SetWizardButtons(DWORD flags) {
  if (!m_hWnd) return;
  const bool finishOffered = (flags & (PSWIZB_FINISH | PSWIZB_DISABLEDFINISH)) != 0;
  if (CWnd* back = GetDlgItem(ID_WIZBACK)) back->EnableWindow((flags & PSWIZB_BACK) != 0);
  if (CWnd* next = GetDlgItem(ID_WIZNEXT)) {
    next->ShowWindow(finishOffered ? SW_HIDE : SW_SHOW);
    next->EnableWindow((flags & PSWIZB_NEXT) != 0);
  }
  if (CWnd* finish = GetDlgItem(ID_WIZFINISH)) {
    finish->ShowWindow(finishOffered ? SW_SHOW : SW_HIDE);
    finish->EnableWindow((flags & PSWIZB_FINISH) != 0);
  }
  SetDefID(finishOffered ? ID_WIZFINISH : ID_WIZNEXT);
}

// Commands also come from Enter, through OnOK, so a hidden or disabled button has to be ruled out
// before its handler acts.
bool CPropertySheet::buttonUsable(int id) const {
  const HWND button = ::GetDlgItem(m_hWnd, id);
  return button && ::IsWindowVisible(button) && ::IsWindowEnabled(button);
}

// An answer of 0 moves by step, -1 stays, and any other value is the template id of the page to go
// to. From page 1, Next with 0 goes to page 2. An id no page has gives target -1 and no move, as
// does stepping past either end; if pages share an id, the last one is taken.
void CPropertySheet::moveBy(LRESULT answer, int step) {
  if (answer == -1) return;
  int target = m_active + step;
  if (answer != 0) {
    target = -1;
    for (int i = 0; i < GetPageCount(); ++i)
      if (m_pages[static_cast<size_t>(i)]->GetTemplateId() == static_cast<UINT>(answer)) target = i;
  }
  if (target >= 0 && target < GetPageCount()) show(target, false);
}

// The shown page's controls are read first, so that its wizard handlers
// see what the user entered.
void CPropertySheet::OnWizardBack() {
  CPropertyPage* page = GetActivePage();
  if (page && buttonUsable(ID_WIZBACK) && page->OnKillActive()) moveBy(page->OnWizardBack(), -1);
}

void CPropertySheet::OnWizardNext() {
  CPropertyPage* page = GetActivePage();
  if (page && buttonUsable(ID_WIZNEXT) && page->OnKillActive()) moveBy(page->OnWizardNext(), +1);
}

void CPropertySheet::OnWizardFinish() {
  CPropertyPage* page = GetActivePage();
  if (!page || !buttonUsable(ID_WIZFINISH) || !page->OnKillActive()) return;
  // The page may refuse by returning false; otherwise DoModal returns ID_WIZFINISH.
  if (page->OnWizardFinish()) EndDialog(ID_WIZFINISH);
}

// Enter presses the button that stands in the Next place.
void CPropertySheet::OnOK() {
  // If neither button is usable, Enter does nothing, and the sheet stays open.
  if (buttonUsable(ID_WIZFINISH))
    OnWizardFinish();
  else if (buttonUsable(ID_WIZNEXT))
    OnWizardNext();
}

void CPropertySheet::OnCancel() {
  // Only the shown page can refuse the cancel. After that each page that has a window gets
  // OnReset; pages not yet shown have nothing to undo.
  if (CPropertyPage* page = GetActivePage(); page && !page->OnQueryCancel()) return;
  for (CPropertyPage* page : m_pages)
    if (page->m_hWnd) page->OnReset();
  EndDialog(IDCANCEL);
}
