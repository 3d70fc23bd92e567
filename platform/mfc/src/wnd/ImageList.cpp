/*
 * Keeps image lists as heap records of equally sized bitmaps and lets CImageList objects work on
 * them through a handle. Bitmaps are cut into cells and icons are copied on the way in, so the
 * list owns what it stores and DeleteImageList frees it. Each image has an entry in three parallel
 * vectors, which adding, replacing and removing must change together. Draw and ExtractIcon use
 * those entries to choose between the icon, the mask colour and the plain bitmap. Handles without
 * a known object get a wrapper from a process-wide map.
 */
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
  // The three vectors run in step: one index means the same image in each, so they must keep equal
  // lengths.
  std::vector<HBITMAP> images;
  std::vector<COLORREF> transparent;  // per image; CLR_NONE: opaque
  std::vector<HICON> icons;           // per image added as an icon (its mask kept), else null
};

namespace {

// The image as it is drawn without a mask: the icon over black.
HBITMAP iconPicture(HICON icon, int cx, int cy) {
  HBITMAP image = ::CreateBitmap(cx, cy, 1, 32, nullptr);
  HDC dc = ::CreateCompatibleDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, image);
  ::DrawIconEx(dc, 0, 0, icon, cx, cy, 0, nullptr, DI_NORMAL);
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  // The caller owns this bitmap; the icon is only read.
  return image;
}

// An icon of a bitmap image: transparent where the pixel has the mask colour.
HICON iconOfBitmap(HBITMAP image, COLORREF transparent, int cx, int cy) {
  HBITMAP colour = ::CreateBitmap(cx, cy, 1, 32, nullptr);
  HBITMAP mask = ::CreateBitmap(cx, cy, 1, 1, nullptr);
  HDC from = ::CreateCompatibleDC(nullptr);
  HDC to = ::CreateCompatibleDC(nullptr);
  HGDIOBJ oldFrom = ::SelectObject(from, image);
  HGDIOBJ oldTo = ::SelectObject(to, colour);
  ::BitBlt(to, 0, 0, cx, cy, from, 0, 0, SRCCOPY);
  ::SelectObject(to, mask);
  // Black is mask 0, which means opaque. With no mask colour the loops below are skipped and the
  // whole icon stays opaque.
  const RECT all{0, 0, cx, cy};
  ::FillRect(to, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  if (transparent != CLR_NONE) {
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx; ++x)
        if (::GetPixel(from, x, y) == transparent) ::SetPixel(to, x, y, RGB(255, 255, 255));
    // Mask 1 keeps the background: the colour there must be black.
    ::SelectObject(to, colour);
    // The test reads the source bitmap, which neither pass changes, so this pass finds exactly the
    // pixels that the first one marked in the mask.
    for (int y = 0; y < cy; ++y)
      for (int x = 0; x < cx; ++x)
        if (::GetPixel(from, x, y) == transparent) ::SetPixel(to, x, y, RGB(0, 0, 0));
  }
  ::SelectObject(from, oldFrom);
  ::SelectObject(to, oldTo);
  ::DeleteDC(from);
  ::DeleteDC(to);
  // TRUE makes an icon, not a cursor, so the hot spot is ignored. CreateIconIndirect copies both
  // bitmaps, so they are deleted here and the caller has only the icon to destroy.
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = ::CreateIconIndirect(&info);
  ::DeleteObject(mask);
  ::DeleteObject(colour);
  return icon;
}

std::unordered_map<HIMAGELIST, std::unique_ptr<CImageList>>& temporaries() {
  // The map is never destroyed, so no wrapper's destructor runs at process exit to free a list.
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

// The map owns the wrapper, so callers must not delete it, and later calls with the same handle
// find the same object. Only this map is searched: a handle already held by an ordinary CImageList
// gets a second object here, which DeleteImageList has to allow for.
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
  // An object that already holds a list is refused, so DeleteImageList must come before a second
  // Create.
  if (m_hImageList || cx <= 0 || cy <= 0) return FALSE;
  auto* list = new _IMAGELIST;
  list->cx = cx;
  list->cy = cy;
  list->flags = flags;
  // The initial count only reserves room; the list starts empty, and a negative count is taken as
  // 0.
  list->images.reserve(static_cast<size_t>(initial > 0 ? initial : 0));
  m_hImageList = list;
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  auto& map = temporaries();
  auto it = map.find(m_hImageList);
  if (it != map.end() && it->second.get() != this) {
    // The handle is cleared before the erase because the erase runs the wrapper's destructor,
    // which calls DeleteImageList. With the handle still set, the list would be freed there and
    // then again below.
    it->second->m_hImageList = nullptr;
    map.erase(it);
  }
  for (HBITMAP image : m_hImageList->images) ::DeleteObject(image);
  for (HICON icon : m_hImageList->icons)
    if (icon) ::DestroyIcon(icon);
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
  // Takes whole cells from left to right and ignores a narrower rest: with cx 16, a bitmap 50 wide
  // is cut at 0, 16 and 32, and the last 2 columns are dropped. The result is the index of the
  // first new image, or -1 if not even one cell fits.
  for (int x = 0; x + m_hImageList->cx <= info.bmWidth; x += m_hImageList->cx) {
    m_hImageList->images.push_back(cut(static_cast<HBITMAP>(bitmap->m_hObject), x, m_hImageList->cx, m_hImageList->cy));
    // A mask colour counts only in a list created with ILC_MASK; in others the image is stored as
    // opaque.
    m_hImageList->transparent.push_back((m_hImageList->flags & ILC_MASK) ? maskColour : CLR_NONE);
    m_hImageList->icons.push_back(nullptr);
  }
  return GetImageCount() > first ? first : -1;
}

int CImageList::Add(HICON icon) {
  if (!m_hImageList || !icon) return -1;
  // The list keeps its own copy, so the caller still owns the icon passed in.
  HICON own = ::CopyIcon(icon);
  if (!own) return -1;
  m_hImageList->images.push_back(iconPicture(own, m_hImageList->cx, m_hImageList->cy));
  // No mask colour is needed, as the icon kept beside the picture carries its own mask.
  m_hImageList->transparent.push_back(CLR_NONE);
  m_hImageList->icons.push_back(own);
  return GetImageCount() - 1;
}

int CImageList::Replace(int index, HICON icon) {
  if (!m_hImageList || !icon || index < 0 || index >= GetImageCount()) return -1;
  // Copying comes before anything is freed, so a failed copy leaves the old image in place.
  HICON own = ::CopyIcon(icon);
  if (!own) return -1;
  const auto at = static_cast<size_t>(index);
  ::DeleteObject(m_hImageList->images[at]);
  if (m_hImageList->icons[at]) ::DestroyIcon(m_hImageList->icons[at]);
  m_hImageList->images[at] = iconPicture(own, m_hImageList->cx, m_hImageList->cy);
  m_hImageList->transparent[at] = CLR_NONE;
  m_hImageList->icons[at] = own;
  return index;
}

HICON CImageList::ExtractIcon(int index) {
  if (!m_hImageList || index < 0 || index >= GetImageCount()) return nullptr;
  const auto at = static_cast<size_t>(index);
  // Either way the caller gets a new icon and must destroy it; the list's own stays where it is.
  if (m_hImageList->icons[at]) return ::CopyIcon(m_hImageList->icons[at]);
  return iconOfBitmap(m_hImageList->images[at], m_hImageList->transparent[at], m_hImageList->cx, m_hImageList->cy);
}

BOOL CImageList::Remove(int index) {
  if (!m_hImageList) return FALSE;
  auto& images = m_hImageList->images;
  // An index of -1 empties the list but keeps the list itself, with its cell size, flags and
  // background, ready for further images.
  if (index == -1) {
    for (HBITMAP image : images) ::DeleteObject(image);
    for (HICON icon : m_hImageList->icons)
      if (icon) ::DestroyIcon(icon);
    images.clear();
    m_hImageList->transparent.clear();
    m_hImageList->icons.clear();
    return TRUE;
  }
  if (index < 0 || index >= static_cast<int>(images.size())) return FALSE;
  ::DeleteObject(images[static_cast<size_t>(index)]);
  // Later images move down by one: after removing 1 of four, the old 2 and 3 are found at 1 and 2.
  // Indexes kept by callers have to follow.
  images.erase(images.begin() + index);
  m_hImageList->transparent.erase(m_hImageList->transparent.begin() + index);
  if (HICON icon = m_hImageList->icons[static_cast<size_t>(index)]) ::DestroyIcon(icon);
  m_hImageList->icons.erase(m_hImageList->icons.begin() + index);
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
  HICON icon = m_hImageList->icons[static_cast<size_t>(index)];
  // Transparency applies when the style asks for it or the list has no background colour. An icon
  // is then drawn with its own mask, and a bitmap with a mask colour goes through TransparentBlt.
  // In the remaining cases the stored bitmap is copied whole.
  if (icon && (style & ILD_TRANSPARENT || m_hImageList->background == CLR_NONE))
    drawn = ::DrawIconEx(dc->m_hDC, at.x, at.y, icon, cx, cy, 0, nullptr, DI_NORMAL);
  else if (transparent != CLR_NONE && (style & ILD_TRANSPARENT || m_hImageList->background == CLR_NONE))
    drawn = ::TransparentBlt(dc->m_hDC, at.x, at.y, cx, cy, source, 0, 0, cx, cy, transparent);
  else
    drawn = ::BitBlt(dc->m_hDC, at.x, at.y, cx, cy, source, 0, 0, SRCCOPY);
  ::SelectObject(source, old);
  ::DeleteDC(source);
  return drawn;
}

HBITMAP CImageList::GetImageBitmap(int index) const {
  if (!m_hImageList || index < 0 || index >= GetImageCount()) return nullptr;
  // The list still owns this bitmap. The handle is good only until the image is replaced or
  // removed or the list is deleted, and the caller must not delete it.
  return m_hImageList->images[static_cast<size_t>(index)];
}
