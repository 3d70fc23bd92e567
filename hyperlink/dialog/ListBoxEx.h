#pragma once
// The owner-drawn list of icons with captions that picks a page of the
// hyperlink dialog (and a list of the file page): items keep their
// insertion order (the list is never sorted), each with an image of the
// dialog's image list.
#include <mfc/Controls.h>
#include <mfc/GdiObjects.h>
#include <mfc/ImageList.h>

#include <memory>
#include <vector>

class CListBoxEx : public CListBox {
 public:
  explicit CListBoxEx(COLORREF background = RGB(0x80, 0x80, 0x80));

  // Icon size and item height in pixels, already scaled to the screen.
  void setLook(int iconSize, int itemHeight, CImageList* images);
  // Adds a captioned item with an image at the position.
  int insertItem(int position, const CString& caption, int image);

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  void MeasureItem(LPMEASUREITEMSTRUCT item) override;

 protected:
  afx_msg BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()

 private:
  struct Item {
    int32_t image;
    CString caption;  // at most 128 characters
  };
  CBrush m_background;
  bool m_showSelection = true;
  int m_iconSize = 32;
  int m_itemHeight = 72;
  CImageList* m_images = nullptr;
  std::vector<std::unique_ptr<Item>> m_items;
};
