// Item drawing of the light colour and dimension style lists.
#include <kitbase/propgrid/LightColorCombobox.h>

#include <mfc/Dc.h>
#include <mfc/GdiObjects.h>

// Keeps a colour array in step with the items of an owner-drawn combo box and paints each row as a
// framed swatch and a name. Adding, deleting, selecting and drawing use one index for both the
// array and the items, so changing one side alone would pair names with the wrong colours. The
// dimension style list paints names only, read from the box itself, and both painters put the
// device context's colours back.
void CKvLightColorCombobox::AddColor(const OdCmColor& color) {
  if (!GetSafeHwnd()) return;
  const int added = AddString(color.colorName().c_str());
  if (added < 0) return;
  m_colors.push_back(color);
}

void CKvLightColorCombobox::DeleteColor(int index) {
  if (index < 0 || index >= GetColorCount()) return;
  m_colors.removeAt(static_cast<unsigned>(index));
  if (GetSafeHwnd()) DeleteString(static_cast<UINT>(index));
}

OdCmColor CKvLightColorCombobox::GetCurColor() const {
  const int selected = GetSafeHwnd() ? GetCurSel() : -1;
  if (selected < 0 || selected >= GetColorCount()) return OdCmColor();
  return m_colors[static_cast<unsigned>(selected)];
}

int CKvLightColorCombobox::SetCurSelByColor(const OdCmColor& color) {
  for (int i = 0; i < GetColorCount(); ++i) {
    if (m_colors[static_cast<unsigned>(i)] == color) {
      // SetCurSel sends no CBN_SELCHANGE, so a caller that needs the parent to react has to tell
      // it.
      SetCurSel(i);
      return i;
    }
  }
  return -1;
}

int CKvLightColorCombobox::SetCurSelByName(const OdString& name) {
  for (int i = 0; i < GetColorCount(); ++i) {
    if (m_colors[static_cast<unsigned>(i)].colorName().iCompare(name.c_str()) == 0) {
      SetCurSel(i);
      return i;
    }
  }
  return -1;
}

COLORREF CKvLightColorCombobox::swatchColor(const OdCmColor& color) {
  // The packed value is method and 0xRRGGBB, the reverse of a GDI colour's
  // byte order; only the colour's own components show it as it is.
  return RGB(color.red(), color.green(), color.blue());
}

void CKvLightColorCombobox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || !item->hDC) return;
  const int index = static_cast<int>(item->itemID);
  // An empty box may ask for item -1, which has no colour to draw.
  if (index < 0 || index >= GetColorCount()) return;
  const OdCmColor& color = m_colors[static_cast<unsigned>(index)];
  CDC* dc = CDC::FromHandle(item->hDC);
  const COLORREF oldText = dc->GetTextColor();
  const COLORREF oldBack = dc->GetBkColor();
  const CRect rect(item->rcItem);
  const int height = rect.Height();

  // The swatch is a square inset by 2 pixels: a row 20 high with its left at 0 gives 2 to 18, and
  // the text starts at 21.
  CRect swatch(rect.left + 2, rect.top + 2, rect.left + height - 2, rect.bottom - 2);
  if (!swatch.IsRectEmpty()) {
    CBrush fill(swatchColor(color));
    dc->FillRect(&swatch, &fill);
    CBrush frame(RGB(0, 0, 0));
    dc->FrameRect(&swatch, &frame);
  }

  CRect text(rect.left + height + 1, rect.top, rect.right, rect.bottom);
  if (item->itemState & ODS_SELECTED) {
    dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
    dc->FillSolidRect(&text, ::GetSysColor(COLOR_HIGHLIGHT));
  } else {
    // FillSolidRect also sets the background colour, so the old one is put back at the end in
    // either case.
    dc->FillSolidRect(&text, oldBack);
  }
  // DT_NOPREFIX draws an ampersand in a name as it is instead of underlining the next letter.
  dc->DrawText(CString(color.colorName().c_str()), &text, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
}

void CKvLightColorCombobox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CKvLightColorCombobox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

void CKvDimStyleCombobox::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item || !item->hDC) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  const COLORREF oldText = dc->GetTextColor();
  const COLORREF oldBack = dc->GetBkColor();
  CRect text(item->rcItem);
  // Leaves a square as wide as the row is high, which is not painted here.
  text.left += text.Height();
  if (item->itemState & ODS_SELECTED) {
    dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
    dc->FillSolidRect(&text, ::GetSysColor(COLOR_HIGHLIGHT));
  } else {
    dc->FillSolidRect(&text, oldBack);
  }
  CString name;
  GetLBString(static_cast<int>(item->itemID), name);
  dc->DrawText(name, &text, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  dc->SetTextColor(oldText);
  dc->SetBkColor(oldBack);
}

void CKvDimStyleCombobox::MeasureItem(LPMEASUREITEMSTRUCT) {}

int CKvDimStyleCombobox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }
