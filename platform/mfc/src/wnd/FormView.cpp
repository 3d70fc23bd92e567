/*
 * Builds a view from a dialog template: the constructors keep the template's name, and Create
 * looks it up by number and makes a child window from an adapted copy.
 */
#include <mfc/Dialog.h>
#include <mfc/FormView.h>

IMPLEMENT_DYNAMIC(CFormView, CView)

BEGIN_MESSAGE_MAP(CFormView, CView)
  ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// A null name or a real string gives 0; only an integer resource name carries an id.
UINT idOfName(LPCWSTR name) {
  return name && IS_INTRESOURCE(name) ? static_cast<UINT>(reinterpret_cast<ULONG_PTR>(name)) : 0;
}

}  // namespace

CFormView::CFormView(UINT templateId)
    : m_lpszTemplateName(templateId ? MAKEINTRESOURCEW(templateId) : nullptr), m_nIDHelp(templateId) {}

CFormView::CFormView(LPCWSTR templateName) : m_lpszTemplateName(templateName), m_nIDHelp(idOfName(templateName)) {}

UINT CFormView::GetTemplateId() const {
  return idOfName(m_lpszTemplateName);
}

BOOL CFormView::Create(LPCWSTR, LPCWSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext*) {
  const ZarnDialogTemplate* found = zarnFindDialogTemplate(nullptr, GetTemplateId());
  if (!found || !parent) return FALSE;
  // The template's frame gives way to a child window of the view's style.
  ZarnDialogTemplate child = *found;
  // WS_VISIBLE is taken out of both styles, so the window stays hidden until it has its id and
  // place.
  child.style = (found->style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE | DS_MODALFRAME)) |
                WS_CHILD | (style & ~WS_VISIBLE);
  child.x = 0;
  child.y = 0;
  if (!zarnCreateDialogWindow(child, parent->GetSafeHwnd(), this)) return FALSE;
  SetDlgCtrlID(static_cast<int>(id));
  MoveWindow(&rect, FALSE);
  if (style & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

void CFormView::OnInitialUpdate() {
  UpdateData(FALSE);
}

BOOL CFormView::PreTranslateMessage(MSG* msg) {
  return PreTranslateInput(msg);
}

void CFormView::OnPaint() {
  // Bypasses CView::OnPaint, which would call OnDraw, and leaves painting to the default handling.
  Default();
}
