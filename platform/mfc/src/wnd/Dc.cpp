/*
 * Wraps GDI device contexts: methods forward to GDI on m_hDC, and most setters return the previous
 * object, origin or extent so that the caller can restore it. Ownership depends on the class. A
 * plain CDC deletes its handle when destroyed, while the paint, client and window variants obtain
 * theirs in the constructor and give it back in the destructor, detaching it so that ~CDC finds
 * nothing to delete. Handles owned elsewhere get a shared temporary wrapper from FromHandle, which
 * lasts until AfxDeleteTempDCs.
 */
#include <mfc/Dc.h>
#include <mfc/Wnd.h>

#include <memory>
#include <unordered_map>

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

// The map is allocated once and not freed, so no wrapper's destructor runs at exit and deletes a
// borrowed handle.
std::unordered_map<HDC, std::unique_ptr<CDC>>& temporaryDCs() {
  static auto* map = new std::unordered_map<HDC, std::unique_ptr<CDC>>;
  return *map;
}

}  // namespace

CDC::~CDC() {
  if (m_hDC) ::DeleteDC(Detach());
}

// Repeated calls with one handle return the same wrapper. Callers must not delete it or keep it
// beyond AfxDeleteTempDCs.
CDC* CDC::FromHandle(HDC dc) {
  if (!dc) return nullptr;
  auto& map = temporaryDCs();
  auto it = map.find(dc);
  if (it != map.end()) return it->second.get();
  auto wrapper = std::make_unique<CDC>();
  wrapper->m_hDC = wrapper->m_hAttribDC = dc;
  // The pointer is taken before the move, which leaves wrapper null; the CDC itself stays where it
  // is.
  CDC* result = wrapper.get();
  map.emplace(dc, std::move(wrapper));
  return result;
}

void AfxDeleteTempDCs() {
  // The handles are cleared first, because otherwise clear() would run ~CDC and delete contexts
  // that the wrappers only borrow.
  for (auto& entry : temporaryDCs()) entry.second->m_hDC = entry.second->m_hAttribDC = nullptr;
  temporaryDCs().clear();
}

// Refuses to replace a handle already held, which would otherwise be lost without being deleted.
BOOL CDC::Attach(HDC dc) {
  if (!dc || m_hDC) return FALSE;
  m_hDC = m_hAttribDC = dc;
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  m_hDC = m_hAttribDC = nullptr;
  return dc;
}

// A null reference gives a memory context compatible with the screen. If creation fails, Attach
// receives null and returns FALSE.
BOOL CDC::CreateCompatibleDC(CDC* reference) { return Attach(::CreateCompatibleDC(reference ? reference->m_hDC : nullptr)); }

BOOL CDC::DeleteDC() {
  if (!m_hDC) return FALSE;
  return ::DeleteDC(Detach());
}

// Returns the pen selected before. Select it back before deleting the new one, since a GDI object
// shouldn't be deleted while selected.
CPen* CDC::SelectObject(CPen* pen) {
  return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, pen ? pen->m_hObject : nullptr)));
}
CBrush* CDC::SelectObject(CBrush* brush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, brush ? brush->m_hObject : nullptr)));
}
CFont* CDC::SelectObject(CFont* font) {
  return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, font ? font->m_hObject : nullptr)));
}
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, bitmap ? bitmap->m_hObject : nullptr)));
}
// For regions GDI returns a complexity code instead of the old object, hence the int.
int CDC::SelectObject(CRgn* region) {
  return static_cast<int>(reinterpret_cast<intptr_t>(::SelectObject(m_hDC, region ? region->m_hObject : nullptr)));
}
CGdiObject* CDC::SelectObject(CGdiObject* object) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, object ? object->m_hObject : nullptr));
}
CGdiObject* CDC::SelectStockObject(int index) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index)));
}

CPen* CDC::GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
CBrush* CDC::GetCurrentBrush() const {
  return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH)));
}
CFont* CDC::GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
CBitmap* CDC::GetCurrentBitmap() const {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP)));
}

// old starts at zero, so a failed call returns (0, 0); the similar methods below do the same.
CPoint CDC::SetBrushOrg(int x, int y) {
  POINT old{};
  ::SetBrushOrgEx(m_hDC, x, y, &old);
  return old;
}

CPoint CDC::SetViewportOrg(int x, int y) {
  POINT old{};
  ::SetViewportOrgEx(m_hDC, x, y, &old);
  return old;
}

CPoint CDC::GetViewportOrg() const {
  POINT origin{};
  ::GetViewportOrgEx(m_hDC, &origin);
  return origin;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  POINT old{};
  ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
  return old;
}

CPoint CDC::SetWindowOrg(int x, int y) {
  POINT old{};
  ::SetWindowOrgEx(m_hDC, x, y, &old);
  return old;
}

CPoint CDC::GetWindowOrg() const {
  POINT origin{};
  ::GetWindowOrgEx(m_hDC, &origin);
  return origin;
}

CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  POINT old{};
  ::OffsetWindowOrgEx(m_hDC, dx, dy, &old);
  return old;
}

CSize CDC::SetViewportExt(int cx, int cy) {
  SIZE old{};
  ::SetViewportExtEx(m_hDC, cx, cy, &old);
  return old;
}

CSize CDC::SetWindowExt(int cx, int cy) {
  SIZE old{};
  ::SetWindowExtEx(m_hDC, cx, cy, &old);
  return old;
}

CPoint CDC::MoveTo(int x, int y) {
  POINT old{};
  ::MoveToEx(m_hDC, x, y, &old);
  return old;
}

CPoint CDC::GetCurrentPosition() const {
  POINT position{};
  ::GetCurrentPositionEx(m_hDC, &position);
  return position;
}

// Draws no characters: ETO_OPAQUE fills the rectangle with the background colour, so no brush is
// needed. The context keeps that background colour afterwards.
void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
  ::SetBkColor(m_hDC, colour);
  ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
  const RECT rect{x, y, x + cx, y + cy};
  FillSolidRect(&rect, colour);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

// The top and left edges stop one pixel short, so the bottom-right colour gets the shared corners.
// A size of -1 reaches back inside: with x 10 and cx 20, the right edge runs from 30 to 29 and
// covers column 29.
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx, y, -1, cy, bottomRight);
  FillSolidRect(x, y + cy, cx, -1, bottomRight);
}

BOOL CDC::TextOut(int x, int y, const CStringW& text) {
  return ::TextOutW(m_hDC, x, y, text.GetString(), text.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CStringW& text, const int* dx) {
  return ::ExtTextOutW(m_hDC, x, y, options, rect, text.GetString(), static_cast<UINT>(text.GetLength()), dx);
}

int CDC::DrawText(const CStringW& text, LPRECT rect, UINT format) {
  return ::DrawTextW(m_hDC, text.GetString(), text.GetLength(), rect, format);
}

CSize CDC::GetTextExtent(LPCWSTR text, int count) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32W(m_hAttribDC ? m_hAttribDC : m_hDC, text, count, &size);
  return size;
}

CSize CDC::GetTextExtent(const CStringW& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }

// BeginPaint fills m_ps, which must be kept unchanged for EndPaint. Use this only while handling
// WM_PAINT.
CPaintDC::CPaintDC(CWnd* window) : m_hWnd(window->m_hWnd) { Attach(::BeginPaint(m_hWnd, &m_ps)); }

// EndPaint already gives the context back, so Detach keeps ~CDC from deleting it as well.
CPaintDC::~CPaintDC() {
  ::EndPaint(m_hWnd, &m_ps);
  Detach();
}

// A null window gives the context of the whole screen.
CClientDC::CClientDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) { Attach(::GetDC(m_hWnd)); }

// Detach supplies the handle and empties the object in one step, so the context is released here
// and not deleted by ~CDC.
CClientDC::~CClientDC() { ::ReleaseDC(m_hWnd, Detach()); }

CWindowDC::CWindowDC(CWnd* window) : m_hWnd(window ? window->m_hWnd : nullptr) { Attach(::GetWindowDC(m_hWnd)); }

CWindowDC::~CWindowDC() { ::ReleaseDC(m_hWnd, Detach()); }
