// BCMenu's items measured and drawn from their records: the image column,
// check marks and radio dots, embossed images of disabled items, the label
// and the right-aligned accelerator.
#include <kitbase/ui/BCMenu.h>
#include <kitbase/ui/BCMenuHost.h>

#include <win32/GdiFonts.h>

#include <algorithm>
#include <string>

#ifndef RC_PALETTE
#define RC_PALETTE 0x0100
#endif

namespace {

// The menu font: the system's, as dialogs and menus share it here.
HFONT createMenuFont() {
  LOGFONTW font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  return ::CreateFontIndirectW(&font);
}

COLORREF menuBackground() { return ::GetSysColor(BCMenu::IsWinXPLuna() ? COLOR_3DFACE : COLOR_MENU); }

void fill(CDC* dc, const CRect& rect, COLORREF colour) { dc->FillSolidRect(&rect, colour); }

}  // namespace

void BCMenu::MeasureItem(LPMEASUREITEMSTRUCT item) {
  auto* record = item ? reinterpret_cast<BCMenuData*>(item->itemData) : nullptr;
  if (!record) return;
  const int pad = IsLunaMenuStyle() && xp_draw_3D_bitmaps ? 7 : 4;
  if (record->menuFlags & MF_SEPARATOR) {
    item->itemWidth = 0;
    item->itemHeight = static_cast<UINT>(std::max((pad + m_iconHeight) / 2, ::GetSystemMetrics(SM_CYMENU) / 2));
    return;
  }
  HFONT font = createMenuFont();
  CWnd* window = bcMenuHostWindow();
  CDC* dc = window->GetDC();
  HGDIOBJ old = os_generation > 1 ? ::SelectObject(dc->m_hDC, font) : nullptr;
  int textWidth = 0;
  if (os_generation != 0) {
    const CString text = record->GetString();
    textWidth = text.IsEmpty() ? 0 : dc->GetTextExtent(text).cx;
  }
  if (old) ::SelectObject(dc->m_hDC, old);
  window->ReleaseDC(dc);
  ::DeleteObject(font);
  item->itemWidth = static_cast<UINT>(IsLunaMenuStyle() ? m_iconWidth + textWidth + 8 + pad
                                                        : 2 * m_iconWidth + 1 + textWidth);
  item->itemHeight = static_cast<UINT>(std::max(m_iconHeight + pad, ::GetSystemMetrics(SM_CYMENU)));
}

void BCMenu::DrawItem(LPDRAWITEMSTRUCT item) {
  // The XP style is drawn as the classic one until it has a drawing of its own.
  DrawItem_Win9xNT2000(item);
}

void BCMenu::DrawItem_Win9xNT2000(LPDRAWITEMSTRUCT item) {
  auto* record = item ? reinterpret_cast<BCMenuData*>(item->itemData) : nullptr;
  if (!record) return;
  CDC* dc = CDC::FromHandle(item->hDC);
  const COLORREF background = menuBackground();
  UINT state = item->itemState;
  if ((state & ODS_GRAYED) && (state & ODS_SELECTED) && !original_select_disabled) state &= ~ODS_SELECTED;
  const bool selected = (state & ODS_SELECTED) != 0;
  const bool grayed = (state & ODS_GRAYED) != 0;
  const bool checked = (state & ODS_CHECKED) != 0;
  CRect rect(item->rcItem);

  if (record->menuFlags & MF_SEPARATOR) {
    fill(dc, rect, background);
    rect.top += rect.Height() / 2;
    ::DrawEdge(dc->m_hDC, &rect, EDGE_ETCHED, BF_TOP);
    return;
  }

  int ownBitmap = record->ownBitmapId;
  int imageIndex = record->imageIndex;
  CImageList* images = record->imageList;
  if (ownBitmap < 0 && record->sharedImageIndex >= 0) {
    images = &m_AllImages;
    imageIndex = record->sharedImageIndex;
    ownBitmap = 0;
  }
  bool checkImage = false;
  bool bitmap = false;
  bool selectedBitmap = false;
  bool disabledBitmap = false;
  if (checked && ownBitmap < 0 && ((selected && m_selectCheckId > 0) || m_unselectCheckId > 0)) {
    checkImage = true;
  } else if (ownBitmap != -1) {
    bitmap = true;
    if (selected && !grayed)
      selectedBitmap = true;
    else if (grayed)
      disabledBitmap = true;
  }
  const bool anyFlag = checkImage || bitmap || selectedBitmap || disabledBitmap;

  COLORREF textColour;
  if (!selected) {
    fill(dc, rect, background);
    dc->Draw3dRect(&rect, background, background);
    textColour = ::GetSysColor(COLOR_MENUTEXT);
  } else {
    CRect highlight = rect;
    if (anyFlag || checked) highlight.left = rect.left + m_iconWidth + 5;
    fill(dc, highlight, ::GetSysColor(COLOR_HIGHLIGHT));
    textColour = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  }

  const int dy = std::max((rect.Height() - m_iconHeight - 4) / 2, 0);
  const CPoint imageAt(rect.left + 2, rect.top + dy + 2);
  const bool drawable = images && imageIndex >= 0 && imageIndex < images->GetImageCount();
  if (anyFlag) {
    const CRect frame(rect.left + 1, rect.top + dy + 1, rect.left + m_iconWidth + 3, rect.top + dy + m_iconHeight + 3);
    const CRect box(rect.left, rect.top + dy, rect.left + m_iconWidth + 4, rect.top + dy + m_iconHeight + 4);
    dc->Draw3dRect(&frame, background, background);
    const COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW);
    const COLORREF light = ::GetSysColor(COLOR_3DHILIGHT);
    if (checkImage && m_checkImages) {
      fill(dc, frame, background);
      dc->Draw3dRect(&box, background, background);
      m_checkImages->Draw(dc, selected ? 1 : 0, imageAt, ILD_TRANSPARENT);
    } else if (disabledBitmap) {
      CBitmap picture;
      GetBitmapFromImageList(dc, images, imageIndex, picture);
      dc->Draw3dRect(&box, background, background);
      if (m_disableOldStyle)
        DitherBlt(item->hDC, imageAt.x, imageAt.y, m_iconWidth, m_iconHeight, static_cast<HBITMAP>(picture.m_hObject),
                  0, 0, background);
      else
        DitherBlt2(dc, imageAt.x, imageAt.y, m_iconWidth, m_iconHeight, picture, 0, 0, background);
    } else {
      if (selectedBitmap) {
        fill(dc, frame, background);
        if (os_generation > 1) dc->Draw3dRect(&box, checked ? shadow : light, checked ? light : shadow);
      } else if (checked) {
        fill(dc, frame, LightenColor(background, 0.6));
        if (os_generation > 1) dc->Draw3dRect(&box, shadow, light);
      } else {
        fill(dc, frame, background);
        dc->Draw3dRect(&box, background, background);
      }
      if (drawable) images->Draw(dc, imageIndex, imageAt, ILD_TRANSPARENT);
    }
  }

  if (checked && ownBitmap < 0 && !checkImage) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_CHECKMARKS;
    ::GetMenuItemInfoW(m_hMenu, item->itemID, FALSE, &info);
    Draw3DCheckmark(dc,
                    CRect(rect.left + 1, rect.top + dy + 2, rect.left + m_iconWidth + 1, rect.top + dy + m_iconHeight + 2),
                    selected, info.hbmpChecked);
  }

  // The label, and after a tab the accelerator, right-aligned.
  const std::wstring text = record->GetString().GetString();
  std::wstring label = text;
  std::wstring accelerator;
  CRect textRect(rect.left + m_iconWidth + 9, rect.top - 1, rect.right, rect.bottom - 1);
  const size_t firstTab = text.find(L'\t');
  if (firstTab != std::wstring::npos) {
    label = text.substr(0, firstTab);
    accelerator = text.substr(text.rfind(L'\t') + 1);
    textRect.right -= m_iconWidth;
  }
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->GetTextColor();
  auto drawTexts = [&](CRect where, COLORREF colour) {
    dc->SetTextColor(colour);
    dc->DrawText(label.c_str(), static_cast<int>(label.size()), &where, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!accelerator.empty())
      dc->DrawText(accelerator.c_str(), static_cast<int>(accelerator.size()), &where,
                   DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  };
  if (grayed && selected) {
    drawTexts(textRect, background);
  } else if (grayed) {
    CRect raised = textRect;
    raised.OffsetRect(1, 1);
    drawTexts(raised, ::GetSysColor(COLOR_3DHILIGHT));
    drawTexts(textRect, ::GetSysColor(COLOR_GRAYTEXT));
  } else {
    drawTexts(textRect, textColour);
  }
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
}

BOOL BCMenu::Draw3DCheckmark(CDC* dc, const CRect& rect, BOOL selected, HBITMAP checkedMark) {
  const COLORREF background = menuBackground();
  fill(dc, rect, selected ? background : LightenColor(background, 0.6));
  if (os_generation > 1) {
    CRect edge = rect;
    ::DrawEdge(dc->m_hDC, &edge, BDR_SUNKENOUTER, BF_RECT);
  }
  const COLORREF colour = ::GetSysColor(COLOR_MENUTEXT);
  if (checkedMark)
    DrawRadioDot(dc, rect.left + 5, rect.top + 4, colour);
  else
    DrawCheckMark(dc, rect.left + 4, rect.top + 4, colour);
  return TRUE;
}

void BCMenu::DrawCheckMark(CDC* dc, int x, int y, COLORREF colour) {
  static const int kDrop[7] = {2, 3, 4, 3, 2, 1, 0};
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, colour);
  CPen* old = dc->SelectObject(&pen);
  for (int i = 0; i < 7; ++i) {
    dc->MoveTo(x + i, y + kDrop[i]);
    dc->LineTo(x + i, y + kDrop[i] + 3);
  }
  dc->SelectObject(old);
}

void BCMenu::DrawRadioDot(CDC* dc, int x, int y, COLORREF colour) {
  CBrush brush;
  brush.CreateSolidBrush(colour);
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, colour);
  CBrush* oldBrush = dc->SelectObject(&brush);
  CPen* oldPen = dc->SelectObject(&pen);
  dc->Ellipse(x, y, x + 6, y + 6);
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

void BCMenu::DitherBlt2(CDC* target, int x, int y, int width, int height, CBitmap& bitmap, int sourceX,
                        int sourceY, COLORREF background) {
  CDC mono;
  CDC source;
  if (!mono.CreateCompatibleDC(target) || !source.CreateCompatibleDC(target)) return;
  CBitmap mask;
  if (!mask.CreateBitmap(width, height, 1, 1, nullptr)) return;
  CBitmap* oldMask = mono.SelectObject(&mask);
  mono.PatBlt(0, 0, width, height, WHITENESS);
  CBitmap* oldSource = source.SelectObject(&bitmap);
  // Button-face and highlight pixels become white, all others black.
  source.SetBkColor(::GetSysColor(COLOR_3DFACE));
  mono.BitBlt(0, 0, width, height, &source, sourceX, sourceY, SRCCOPY);
  source.SetBkColor(::GetSysColor(COLOR_3DHILIGHT));
  mono.BitBlt(0, 0, width, height, &source, sourceX, sourceY, SRCPAINT);

  source.FillSolidRect(0, 0, width, height, background);
  source.SetBkColor(RGB(0, 0, 0));
  source.SetTextColor(RGB(255, 255, 255));
  CBrush light;
  light.CreateSolidBrush(::GetSysColor(COLOR_3DHILIGHT));
  CBrush* oldBrush = source.SelectObject(&light);
  source.BitBlt(0, 0, width, height, &mono, 0, 0, 0xE20746);
  target->BitBlt(x + 1, y + 1, width, height, &source, 0, 0, SRCCOPY);
  source.BitBlt(1, 1, width, height, &mono, 0, 0, 0xE20746);
  CBrush shadow;
  shadow.CreateSolidBrush(::GetSysColor(COLOR_3DSHADOW));
  source.SelectObject(&shadow);
  source.BitBlt(0, 0, width, height, &mono, 0, 0, 0xE20746);
  target->BitBlt(x, y, width, height, &source, 0, 0, SRCCOPY);
  source.SelectObject(oldBrush);
  source.SelectObject(oldSource);
  mono.SelectObject(oldMask);
}

void BCMenu::DitherBlt(HDC target, int x, int y, int width, int height, HBITMAP bitmap, int sourceX, int sourceY,
                       COLORREF background) {
  HDC mono = ::CreateCompatibleDC(target);
  HDC source = ::CreateCompatibleDC(target);
  HBITMAP mask = ::CreateBitmap(width, height, 1, 1, nullptr);
  if (!mono || !source || !mask) {
    if (mask) ::DeleteObject(mask);
    if (source) ::DeleteDC(source);
    if (mono) ::DeleteDC(mono);
    return;
  }
  HGDIOBJ oldMask = ::SelectObject(mono, mask);
  HGDIOBJ oldSource = ::SelectObject(source, bitmap);
  // White in the fresh context's background colour, black elsewhere.
  ::SetBkColor(source, RGB(255, 255, 255));
  ::BitBlt(mono, 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);
  const RECT area{x, y, x + width, y + height};
  HBRUSH back = ::CreateSolidBrush(background);
  ::FillRect(target, &area, back);
  ::DeleteObject(back);
  const COLORREF oldText = ::SetTextColor(target, RGB(0, 0, 0));
  const COLORREF oldBack = ::SetBkColor(target, RGB(255, 255, 255));
  HBRUSH light = ::CreateSolidBrush(::GetSysColor(COLOR_3DHILIGHT));
  HGDIOBJ oldBrush = ::SelectObject(target, light);
  ::BitBlt(target, x + 1, y + 1, width, height, mono, 0, 0, 0xB8074A);
  HBRUSH shadow = ::CreateSolidBrush(::GetSysColor(COLOR_3DSHADOW));
  ::SelectObject(target, shadow);
  ::BitBlt(target, x, y, width, height, mono, 0, 0, 0xB8074A);
  ::SelectObject(target, oldBrush);
  ::DeleteObject(light);
  ::DeleteObject(shadow);
  ::SetTextColor(target, oldText);
  ::SetBkColor(target, oldBack);
  ::SelectObject(source, oldSource);
  ::SelectObject(mono, oldMask);
  ::DeleteObject(mask);
  ::DeleteDC(source);
  ::DeleteDC(mono);
}
