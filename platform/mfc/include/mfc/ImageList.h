#pragma once
// CImageList: images of one size, added from bitmaps (a strip is cut into
// images) or icons, drawn with a mask colour as transparent.
#include <mfc/CommCtrl.h>
#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>

class CImageList : public CObject {
  DECLARE_DYNCREATE(CImageList)

 public:
  CImageList() = default;
  ~CImageList() override;

  HIMAGELIST m_hImageList = nullptr;

  operator HIMAGELIST() const { return m_hImageList; }
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  static CImageList* FromHandle(HIMAGELIST list);

  BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
  BOOL DeleteImageList();
  int GetImageCount() const;
  BOOL GetIconSize(int& cx, int& cy) const;
  // Every cx-wide part of the bitmap becomes an image; returns the first new index, -1 on failure.
  int Add(CBitmap* bitmap, CBitmap* mask);
  int Add(CBitmap* bitmap, COLORREF maskColour);
  // An icon keeps its mask: drawn transparent, it leaves what is under its mask.
  int Add(HICON icon);
  int Replace(int index, HICON icon);  // the index, or -1
  // A new icon of the image (the caller destroys it): transparent where the
  // image's mask colour was, or as the icon added; null for a bad index.
  HICON ExtractIcon(int index);
  BOOL Remove(int index);  // -1 removes every image
  COLORREF SetBkColor(COLORREF colour);
  BOOL Draw(CDC* dc, int index, POINT at, UINT style);
  // The image's own bitmap (owned by the list), for tests.
  HBITMAP GetImageBitmap(int index) const;
};
