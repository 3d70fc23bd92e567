/*
 * Draws a list box whose items show an icon with a caption in one of two layouts. insertItem keeps
 * a record per item in m_items and hangs its address on the box's item data, where DrawItem picks
 * it up. setLook supplies the sizes and the image list, which is borrowed and must outlive the
 * drawing.
 */
#include "ListBoxEx.h"

#include <host/UiLibrary.h>
#include <mfc/Dc.h>

BEGIN_MESSAGE_MAP(CListBoxEx, CListBox)
  ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CListBoxEx::CListBoxEx(COLORREF background) { m_background.CreateSolidBrush(background); }

void CListBoxEx::setLook(int iconSize, int itemHeight, CImageList* images) {
  m_iconSize = iconSize;
  m_itemHeight = itemHeight;
  m_images = images;
  for (int i = 0; GetSafeHwnd() && i < GetCount(); ++i) SetItemHeight(i, static_cast<UINT>(itemHeight));
}

int CListBoxEx::insertItem(int position, const CString& caption, int image) {
  auto item = std::make_unique<Item>(Item{image, caption.Left(128)});
  const int index = InsertString(position, item->caption);
  if (index < 0) return index;
  // The box holds only a raw pointer. The record is a separate heap object, so its address stays
  // valid when ownership moves into m_items and when that vector grows.
  SetItemDataPtr(index, item.get());
  SetItemHeight(index, static_cast<UINT>(m_itemHeight));
  m_items.push_back(std::move(item));
  return index;
}

void CListBoxEx::MeasureItem(LPMEASUREITEMSTRUCT item) { item->itemHeight = static_cast<UINT>(m_itemHeight); }

void CListBoxEx::DrawItem(LPDRAWITEMSTRUCT item) {
  // Windows passes item -1 when an empty list gets the focus.
  if (static_cast<int>(item->itemID) < 0) return;
  const auto* record = reinterpret_cast<const Item*>(item->itemData);
  if (!record) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect(item->rcItem);
  dc->SetBkMode(TRANSPARENT);
  const int imageSize = PxUiGetImageDPICx();
  const int margin = PxUiGetCtrlDPISize(3);
  // With an icon size of 32, an image size of 64 gives 32 >= 32 and the small layout; an image
  // size of 32 gives 16 and the large one.
  if (imageSize / 2 >= m_iconSize) {
    // Small: the icon at the left, the caption beside it.
    dc->FillRect(&rect, &m_background);
    if (m_images) m_images->Draw(dc, record->image, CPoint(rect.left + margin, rect.top + margin), ILD_TRANSPARENT);
    CRect text(rect.left + margin * 2 + m_iconSize, rect.top, rect.right, rect.bottom);
    dc->DrawText(record->caption, &text, DT_LEFT);
  } else {
    // Large: the icon centred at the top, the caption lines centred below.
    if (item->itemID > 0) rect.OffsetRect(0, PxUiGetCtrlDPISize(6));
    if (m_images) m_images->Draw(dc, record->image, CPoint(rect.CenterPoint().x - m_iconSize / 2, rect.top), ILD_TRANSPARENT);
    int lines = 1;
    for (int i = 0; i < record->caption.GetLength(); ++i)
      if (record->caption[i] == L'\n') ++lines;
    const int lineHeight = dc->GetTextExtent(L"M", 1).cy;
    CRect text(rect.left, rect.top + m_iconSize, rect.right, rect.top + m_iconSize + lines * lineHeight);
    dc->DrawText(record->caption, &text, DT_CENTER);
    // The bottom is fitted to the text for the selection frame. Unscaled, for a second item at top
    // 72 with a 32 pixel icon and two lines of 13, rect.top is 78, the text runs from 110 to 136
    // and the frame ends at 141.
    rect.bottom = text.top + lines * lineHeight + PxUiGetCtrlDPISize(5);
  }
  if (m_showSelection && (item->itemState & ODS_SELECTED))
    dc->Draw3dRect(&rect, RGB(0, 0, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

BOOL CListBoxEx::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  dc->FillRect(&client, &m_background);
  CRect frame = client;
  frame.InflateRect(PxUiGetCtrlDPISize(1), PxUiGetCtrlDPISize(1));
  dc->Draw3dRect(&frame, RGB(0, 0, 0), ::GetSysColor(COLOR_BTNSHADOW));
  return TRUE;
}
