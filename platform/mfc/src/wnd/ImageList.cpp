#include <mfc/ImageList.h>

#include <memory>
#include <unordered_map>
#include <vector>

IMPLEMENT_DYNCREATE(CImageList, CObject)

// What an HIMAGELIST points to.
struct _IMAGELIST {
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
  COLORREF background = CLR_NONE;
  std::vector<HBITMAP> images;
  std::vector<COLORREF> transparent;  // per image; CLR_NONE: opaque
};

namespace {

std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList>>& temporaries() {
  static auto* map = new std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList>>;
  return *map;
}

// Copies one cx-by-cy part of the source into a bitmap of its own.
HBITMAP cut(HBITMAP source, int x, int cx, int cy) {
  HDC from = ::CreateCompatibleDC(nullptr);
  HDC to = ::CreateCompatibleDC(nullptr);
  HBITMAP image = ::CreateBitmap(cx, cy, 1, 32, nullptr);
  HGDIOBJ oldFrom = ::SelectObject(from, source);
  HGDIOBJ oldTo = ::SelectObject(to, image);
  ::BitBlt(to, 0, 0, cx, cy, from, x, 0, SRCCOPY);
  ::SelectObject(from, oldFrom);
  ::SelectObject(to, oldTo);
  ::DeleteDC(from);
  ::DeleteDC(to);
  return image;
}

}  // namespace

CImageList::~CImageList() { DeleteImageList(); }

CImageList* CImageList::FromHandle(HIMAGELIST list) {
  if (!list) return nullptr;
  auto& map = temporaries();
  auto it = map.find(list);
  if (it != map.end()) return it->second.get();
  auto wrapper = std::make_unique<CImageList>();
  wrapper->m_hImageList = list;
  CImageList* result = wrapper.get();
  map.emplace(list, std::move(wrapper));
  return result;
}

BOOL CImageList::Create(int cx, int cy, UINT flags, int initial, int) {
  if (m_hImageList || cx <= 0 || cy <= 0) return FALSE;
  auto* list = new _IMAGELIST;
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  list->images.reserve(static_cast<size_t>(initial > 0 ? initial : 0));
  m_hImageList = list;
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  auto& map = temporaries();
  auto it = map.find(m_hImageList);
  if (it != map.end() && it->second.get() != this) {
    it->second->m_hImageList = nullptr;
    map.erase(it);
  }
  for (HBITMAP image : m_hImageList->images) ::DeleteObject(image);
  delete m_hImageList;
  m_hImageList = nullptr;
  return TRUE;
}

int CImageList::GetImageCount() const { return m_hImageList ? static_cast<int>(m_hImageList->images.size()) : 0; }

BOOL CImageList::GetIconSize(int& cx, int& cy) const {
  if (!m_hImageList) return FALSE;
  cx = m_hImageList->cx;
  cy = m_hImageList->cy;
  return TRUE;
}

int CImageList::Add(CBitmap* bitmap, CBitmap*) { return Add(bitmap, CLR_NONE); }

int CImageList::Add(CBitmap* bitmap, COLORREF maskColour) {
  if (!m_hImageList || !bitmap || !bitmap->m_hObject) return -1;
  BITMAP info{};
  if (!::GetObjectW(bitmap->m_hObject, sizeof(info), &info)) return -1;
  const int first = GetImageCount();
  for (int x = 0; x + m_hImageList->cx <= info.bmWidth; x += m_hImageList->cx) {
    m_hImageList->images.push_back(cut(static_cast<HBITMAP>(bitmap->m_hObject), x, m_hImageList->cx, m_hImageList->cy));
    m_hImageList->transparent.push_back((m_hImageList->flags & ILC_MASK) ? maskColour : CLR_NONE);
  }
  return GetImageCount() > first ? first : -1;
}

int CImageList::Add(HICON icon) {
  if (!m_hImageList || !icon) return -1;
  HBITMAP image = ::CreateBitmap(m_hImageList->cx, m_hImageList->cy, 1, 32, nullptr);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, image);
  ::DrawIconEx(dc, 0, 0, icon, m_hImageList->cx, m_hImageList->cy, 0, nullptr, DI_NORMAL);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  m_hImageList->images.push_back(image);
  m_hImageList->transparent.push_back(CLR_NONE);
  return GetImageCount() - 1;
}

BOOL CImageList::Remove(int index) {
  if (!m_hImageList) return FALSE;
  auto& images = m_hImageList->images;
  if (index == -1) {
    for (HBITMAP image : images) ::DeleteObject(image);
    images.clear();
    m_hImageList->transparent.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(images.size())) return FALSE;
  ::DeleteObject(images[static_cast<size_t>(index)]);
  images.erase(images.begin() + index);
  m_hImageList->transparent.erase(m_hImageList->transparent.begin() + index);
  return TRUE;
}

COLORREF CImageList::SetBkColor(COLORREF colour) {
  if (!m_hImageList) return CLR_NONE;
  const COLORREF old = m_hImageList->background;
  m_hImageList->background = colour;
  return old;
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style) {
  if (!m_hImageList || !dc || index < 0 || index >= GetImageCount()) return FALSE;
  HDC source = ::CreateCompatibleDC(dc->m_hDC);
  HGDIOBJ old = ::SelectObject(source, m_hImageList->images[static_cast<size_t>(index)]);
  const COLORREF transparent = m_hImageList->transparent[static_cast<size_t>(index)];
  const int cx = m_hImageList->cx;
  const int cy = m_hImageList->cy;
  BOOL drawn;
  if (transparent != CLR_NONE && (style & ILD_TRANSPARENT || m_hImageList->background == CLR_NONE))
    drawn = ::TransparentBlt(dc->m_hDC, at.x, at.y, cx, cy, source, 0, 0, cx, cy, transparent);
  else
    drawn = ::BitBlt(dc->m_hDC, at.x, at.y, cx, cy, source, 0, 0, SRCCOPY);
  ::SelectObject(source, old);
  ::DeleteDC(source);
  return drawn;
}

HBITMAP CImageList::GetImageBitmap(int index) const {
  if (!m_hImageList || index < 0 || index >= GetImageCount()) return nullptr;
  return m_hImageList->images[static_cast<size_t>(index)];
}
