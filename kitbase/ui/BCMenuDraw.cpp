// BCMenu's items measured and drawn from their records: the image column,
// check marks and radio dots, embossed images of disabled items, the label
// and the right-aligned accelerator.
#include <kitbase/ui/BCMenu.h>
#include <kitbase/ui/BCMenuHost.h>

#include <win32/GdiFonts.h>

#include <algorithm>
#include <memory>
#include <string>

#ifndef RC_PALETTE
#define RC_PALETTE 0x0100
#endif

namespace {

// The menu font: the system's, as dialogs and menus share it here.
HFONT createMenuFont() {
  // Every call makes a new font, which the caller must select out of its device context and then
  // delete, as MeasureItem and DrawItem_WinXP do.
  LOGFONTW font{};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
  return ::CreateFontIndirectW(&font);
}

COLORREF menuBackground() { return ::GetSysColor(BCMenu::IsWinXPLuna() ? COLOR_3DFACE : COLOR_MENU); }

void fill(CDC* dc, const CRect& rect, COLORREF colour) { dc->FillSolidRect(&rect, colour); }

// Which picture an item shows beside its text, the same in both styles: a
// check image for a checked item without its own bitmap when the menu has
// check bitmaps, else its own bitmap in the selected or disabled form.
struct ItemPicture {
  // checkImage and bitmap exclude each other. selectedBitmap and disabledBitmap are set only
  // together with bitmap, and not both at once.
  bool checkImage = false;
  bool bitmap = false;
  bool selectedBitmap = false;
  bool disabledBitmap = false;
};

// With checked set, ownBitmap -1 and unselectCheckId 5 the answer is checkImage, selected or not.
// With both check ids 0 nothing is set, and the painters draw a tick or dot themselves. A checked
// item with ownBitmap 0 gets bitmap, so its framed picture stands in for the mark. A grayed item
// takes the disabled form even while selected.
ItemPicture pictureOf(bool checked, int ownBitmap, bool selected, bool grayed, int selectCheckId,
                      int unselectCheckId) {
  ItemPicture picture;
  if (checked && ownBitmap < 0 && ((selected && selectCheckId > 0) || unselectCheckId > 0)) {
    picture.checkImage = true;
  } else if (ownBitmap != -1) {
    picture.bitmap = true;
    if (selected && !grayed)
      picture.selectedBitmap = true;
    else if (grayed)
      picture.disabledBitmap = true;
  }
  return picture;
}

}  // namespace

// The widths follow the painters' layout. With icons 16 wide, pad 7 and a text 50 wide, the Luna
// style gives 16 + 50 + 8 + 7 = 81; DrawItem_WinXP starts its text 16 + 7 + 8 = 31 pixels in,
// which leaves just the 50. The other style gives 2 * 16 + 1 + 50 = 83, with the text 25 pixels
// in. Change an offset in a painter and this sum has to follow.
void BCMenu::MeasureItem(LPMEASUREITEMSTRUCT item) {
  auto* record = item ? reinterpret_cast<BCMenuData*>(item->itemData) : nullptr;
  if (!record) return;
  const int pad = IsLunaMenuStyle() && xp_draw_3D_bitmaps ? 7 : 4;
  if (record->menuFlags & MF_SEPARATOR) {
    item->itemWidth = 0;
    // About half an item's height: with pad 4, icons 16 high and a system menu height of 19 this
    // is max(10, 9) = 10.
    item->itemHeight = static_cast<UINT>(std::max((pad + m_iconHeight) / 2, ::GetSystemMetrics(SM_CYMENU) / 2));
    return;
  }
  HFONT font = createMenuFont();
  CWnd* window = bcMenuHostWindow();
  CDC* dc = window->GetDC();
  // Generations 0 and 1 keep the font the context already has. The null stored for them also tells
  // the clean-up below that there is nothing to put back.
  HGDIOBJ old = os_generation > 1 ? ::SelectObject(dc->m_hDC, font) : nullptr;
  int textWidth = 0;
  if (os_generation != 0) {
    // The string is measured whole, with its tab and accelerator, so the width has room for both
    // parts.
    const CString text = record->GetString();
    textWidth = text.IsEmpty() ? 0 : dc->GetTextExtent(text).cx;
  }
  // The font has to leave the context before it is deleted, since GDI does not delete an object
  // properly while it is selected.
  if (old) ::SelectObject(dc->m_hDC, old);
  window->ReleaseDC(dc);
  ::DeleteObject(font);
  item->itemWidth = static_cast<UINT>(IsLunaMenuStyle() ? m_iconWidth + textWidth + 8 + pad
                                                        : 2 * m_iconWidth + 1 + textWidth);
  item->itemHeight = static_cast<UINT>(std::max(m_iconHeight + pad, ::GetSystemMetrics(SM_CYMENU)));
}

// Chooses the painter for each item. A palette display gets the older one whatever the mode, and
// so does any mode other than 1. With the default switches mode 1 is met only under Luna;
// SetMenuDrawMode(1) brings the newer painter to the other systems too.
void BCMenu::DrawItem(LPDRAWITEMSTRUCT item) {
  if (!item) return;
  if ((::GetDeviceCaps(item->hDC, RASTERCAPS) & RC_PALETTE) || GetMenuDrawMode() != 1)
    DrawItem_Win9xNT2000(item);
  else
    DrawItem_WinXP(item);
}

// Collects the drawing of one item in a bitmap, which the destructor copies to the target in a
// single step. The target must therefore outlive this object.
BCMenuMemDC::BCMenuMemDC(CDC* target, const CRect& rect) : m_target(target), m_rect(rect) {
  m_memDC = CreateCompatibleDC(target) && m_bitmap.CreateCompatibleBitmap(target, rect.Width(), rect.Height());
  if (m_memDC) {
    m_oldBitmap = SelectObject(&m_bitmap);
    // Moves the origin so that callers keep using the target's coordinates: for a rect that starts
    // at (0, 40), the point (0, 40) lands on the bitmap's first pixel.
    SetWindowOrg(rect.left, rect.top);
  } else {
    // Without an off-screen bitmap, drawing goes straight to the target.
    if (m_hDC) DeleteDC();
    // The handle is only borrowed here. A context whose bitmap could not be made has just been
    // deleted, so no handle is lost.
    m_hDC = target->m_hDC;
  }
}

BCMenuMemDC::~BCMenuMemDC() {
  if (m_memDC) {
    // The copy must come before the bitmap is selected out. The source position is m_rect's
    // corner, not (0, 0), because of the moved window origin.
    m_target->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    SelectObject(m_oldBitmap);
  } else {
    // Lets go of the borrowed handle, or the base class would delete the target's context.
    m_hDC = nullptr;
  }
}

// Paints from back to front: the background and image column, then the picture or mark, then the
// text. Pictures and text are drawn transparently, so they rely on the fills made before them.
void BCMenu::DrawItem_WinXP(LPDRAWITEMSTRUCT item) {
  auto* record = item ? reinterpret_cast<BCMenuData*>(item->itemData) : nullptr;
  if (!record) return;
  const bool luna = IsWinXPLuna() != FALSE;
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  // Outside Luna the column goes a quarter of the way to white: a channel of 192 becomes 192 + 63
  // * 0.25, cut to 207.
  const COLORREF column = luna ? ::GetSysColor(COLOR_3DFACE) : LightenColor(::GetSysColor(COLOR_3DFACE), 0.25);
  // Not const, because DrawXPCheckmark takes it by non-const reference.
  COLORREF selection = ::GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF selectionFill = LightenColor(selection, luna ? 0.7 : 0.85);
  const int columnWidth = m_iconWidth + (xp_draw_3D_bitmaps ? 7 : 4);
  const int pad = xp_draw_3D_bitmaps ? 7 : 4;
  UINT state = item->itemState;
  CRect rect(item->rcItem);
  CDC* dc = CDC::FromHandle(item->hDC);

  std::unique_ptr<BCMenuMemDC> offScreen;
  HFONT font = nullptr;
  HGDIOBJ oldFont = nullptr;
  // A disabled item loses its selected state unless the switch allows it, so selected and grayed
  // are both true below only when xp_select_disabled is set. These are also the only items painted
  // off-screen.
  if ((state & ODS_GRAYED) && !xp_select_disabled) {
    state &= ~ODS_SELECTED;
    offScreen = std::make_unique<BCMenuMemDC>(dc, rect);
    // A new memory context starts with a stock font, so the menu font has to be selected by hand.
    // Items drawn straight to the item's context use the font already there.
    font = createMenuFont();
    oldFont = ::SelectObject(offScreen->m_hDC, font);
    dc = offScreen.get();
  }
  const bool selected = (state & ODS_SELECTED) != 0;
  const bool grayed = (state & ODS_GRAYED) != 0;
  const bool checked = (state & ODS_CHECKED) != 0;
  const CRect columnRect(rect.left, rect.top, rect.left + columnWidth, rect.bottom);
  // Every return from here on has to go through this. The old font goes back first, then reset()
  // copies the picture to the item's context, and only then is the font deleted. When an
  // off-screen context was used, dc is left pointing at a destroyed object, so nothing may be
  // drawn afterwards.
  auto finish = [&]() {
    if (oldFont) ::SelectObject(offScreen->m_hDC, oldFont);
    offScreen.reset();
    if (font) ::DeleteObject(font);
  };

  if (record->menuFlags & MF_SEPARATOR) {
    fill(dc, rect, window);
    CRect line = rect;
    line.left = columnRect.right + pad;
    line.top += rect.Height() / 2;
    ::DrawEdge(dc->m_hDC, &line, EDGE_ETCHED, BF_TOP);
    fill(dc, columnRect, column);
    dc->Draw3dRect(&columnRect, column, column);
    finish();
    return;
  }

  int ownBitmap = record->ownBitmapId;
  int imageIndex = record->imageIndex;
  CImageList* images = record->imageList;
  bool variants = false;
  // Places in a record's own list of three, as AddBitmapToImageList and ImageListDuplicate fill
  // it: 0 the normal image, 1 the faded one, 2 the shadow.
  int faded = 1;
  int shadowImage = 2;
  if (imageIndex == 0 && xp_draw_3D_bitmaps && images && images->GetImageCount() > 2) variants = true;
  // The shared list serves only a record with neither a bitmap nor an image of its own. Setting
  // ownBitmap to 0 makes pictureOf treat the shared image as the item's own and keeps the drawn
  // check mark away further down.
  if (ownBitmap < 0 && imageIndex < 0 && record->sharedImageIndex >= 0) {
    images = &m_AllImages;
    imageIndex = record->sharedImageIndex;
    ownBitmap = 0;
    if (xp_draw_3D_bitmaps && CanDraw3DImageList(imageIndex)) {
      variants = true;
      // In the shared list the variants follow their image: for index 6 the faded one is 7 and the
      // shadow 8.
      faded = imageIndex + 1;
      shadowImage = imageIndex + 2;
    }
  }
  const ItemPicture picture = pictureOf(checked, ownBitmap, selected, grayed, m_selectCheckId, m_unselectCheckId);
  const bool checkImage = picture.checkImage;
  const bool bitmap = picture.bitmap;
  const bool selectedBitmap = picture.selectedBitmap;
  const bool disabledBitmap = picture.disabledBitmap;

  if (!selected) {
    fill(dc, rect, window);
    fill(dc, columnRect, column);
    dc->Draw3dRect(&rect, window, window);
    dc->Draw3dRect(&columnRect, column, column);
  } else {
    fill(dc, rect, selectionFill);
    dc->Draw3dRect(&rect, selection, selection);
  }

  // Centres the image, rounding up: a column of 23 and an icon of 16 give (23 - 16 + 1) / 2 = 4.
  // An icon larger than its space starts at the edge instead of at a negative offset.
  const int dx = std::max((columnWidth - m_iconWidth + 1) / 2, 0);
  const int dy = std::max((rect.Height() - m_iconHeight + 1) / 2, 0);
  // A null list or an index outside it draws nothing, so callers need not test for a missing
  // image.
  auto draw = [&](int index, CPoint at) {
    if (images && index >= 0 && index < images->GetImageCount()) images->Draw(dc, index, at, ILD_TRANSPARENT);
  };
  if (checkImage || bitmap) {
    const CRect cell(rect.left + 1, rect.top + 1, rect.left + columnWidth - 1, rect.bottom - 1);
    const CPoint at(rect.left + dx, rect.top + dy);
    if (checkImage && m_checkImages) {
      fill(dc, cell, column);
      m_checkImages->Draw(dc, selected ? 1 : 0, at, ILD_TRANSPARENT);
    } else if (disabledBitmap) {
      CBitmap picture;
      GetBitmapFromImageList(dc, images, imageIndex, picture);
      const COLORREF under = selected ? selectionFill : column;
      if (m_disableOldStyle)
        DitherBlt(item->hDC, at.x, at.y, m_iconWidth, m_iconHeight, static_cast<HBITMAP>(picture.m_hObject), 0, 0,
                  under);
      else
        DitherBlt2(dc, at.x, at.y, m_iconWidth, m_iconHeight, picture, 0, 0, under);
      // The embossed picture is opaque and reaches one pixel beyond the icon size, so it may have
      // covered part of the item's frame.
      if (selected) dc->Draw3dRect(&rect, selection, selection);
    } else if (selectedBitmap) {
      fill(dc, cell, selectionFill);
      CPoint position = at;
      if (checked) {
        // A checked picture moves up and left by one pixel inside its frame and is not lifted over
        // a shadow.
        position.Offset(-1, -1);
        dc->Draw3dRect(&cell, selection, selection);
      }
      if (!variants || checked) {
        draw(imageIndex, position);
      } else {
        // The lifted look: with the image at (4, 4) the shadow goes to (5, 5) and the picture to
        // (3, 3). The shadow has to be drawn first to lie underneath.
        draw(shadowImage, CPoint(position.x + 1, position.y + 1));
        draw(imageIndex, CPoint(position.x - 1, position.y - 1));
      }
    } else if (checked) {
      fill(dc, cell, LightenColor(selection, 0.85));
      dc->Draw3dRect(&cell, selection, selection);
      draw(imageIndex, CPoint(at.x - 1, at.y - 1));
    } else {
      fill(dc, cell, column);
      dc->Draw3dRect(&cell, column, column);
      // At rest an item shows the faded variant when it has one; selecting it brings back the full
      // colours and the shadow.
      draw(variants ? faded : imageIndex, at);
    }
  }

  if (checked && ownBitmap < 0 && !checkImage) {
    // Starts zeroed, so that hbmpChecked is null and a tick is drawn if the query brings nothing.
    MENUITEMINFOW info{};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_CHECKMARKS;
    ::GetMenuItemInfoW(m_hMenu, item->itemID, FALSE, &info);
    // The mark's box is 16 pixels whatever the icon size: in a column of 23 it begins 4 pixels in
    // and ends before 20.
    const int ox = std::max((columnWidth - 16 + 1) / 2, 0);
    const int oy = std::max((rect.Height() - 16 + 1) / 2, 0);
    DrawXPCheckmark(dc, CRect(rect.left + ox, rect.top + oy, rect.left + ox + 16, rect.top + oy + 16),
                    info.hbmpChecked, selection);
  }

  const std::wstring text = record->GetString().GetString();
  std::wstring label = text;
  std::wstring accelerator;
  CRect textRect(rect.left + columnWidth + 8, rect.top - 1, rect.right, rect.bottom - 1);
  // The label ends at the first tab and the accelerator starts after the last, so in a text with
  // two tabs the middle part is not shown. Any tab also pulls the right edge in by one icon width.
  const size_t firstTab = text.find(L'\t');
  if (firstTab != std::wstring::npos) {
    label = text.substr(0, firstTab);
    accelerator = text.substr(text.rfind(L'\t') + 1);
    textRect.right -= m_iconWidth;
  }
  COLORREF colour = ::GetSysColor(COLOR_MENUTEXT);
  if (grayed) {
    colour = ::GetSysColor(COLOR_GRAYTEXT);
    // Outside Luna the gray text is softened further: a channel of 128 becomes 128 + 127 * 0.4,
    // cut to 178.
    if (!luna && !selected) colour = LightenColor(colour, 0.4);
  }
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldColour = dc->SetTextColor(colour);
  dc->DrawText(label.c_str(), static_cast<int>(label.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  if (!accelerator.empty())
    dc->DrawText(accelerator.c_str(), static_cast<int>(accelerator.size()), &textRect,
                 DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
  finish();
}

// checkedMark is only tested, not drawn: a bitmap there selects the radio dot, null the tick. The
// mark's offsets of 5 and 4 suit the 16-pixel box that DrawItem_WinXP passes.
BOOL BCMenu::DrawXPCheckmark(CDC* dc, const CRect& rect, HBITMAP checkedMark, COLORREF& selection) {
  fill(dc, rect, LightenColor(selection, 0.85));
  dc->Draw3dRect(&rect, selection, selection);
  const COLORREF colour = ::GetSysColor(COLOR_MENUTEXT);
  if (checkedMark)
    DrawRadioDot(dc, rect.left + 5, rect.top + 4, colour);
  else
    DrawCheckMark(dc, rect.left + 5, rect.top + 4, colour);
  return TRUE;
}

// Draws straight into the item's context, with its current font, and shows state through raised
// and sunken edges where the other painter uses tinted boxes.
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
  // Here a shared image takes precedence over the record's own imageIndex whenever ownBitmap is
  // negative; DrawItem_WinXP asks for a negative imageIndex as well.
  if (ownBitmap < 0 && record->sharedImageIndex >= 0) {
    images = &m_AllImages;
    imageIndex = record->sharedImageIndex;
    ownBitmap = 0;
  }
  const ItemPicture picture = pictureOf(checked, ownBitmap, selected, grayed, m_selectCheckId, m_unselectCheckId);
  const bool checkImage = picture.checkImage;
  const bool bitmap = picture.bitmap;
  const bool selectedBitmap = picture.selectedBitmap;
  const bool disabledBitmap = picture.disabledBitmap;
  const bool anyFlag = checkImage || bitmap || selectedBitmap || disabledBitmap;

  COLORREF textColour;
  if (!selected) {
    fill(dc, rect, background);
    dc->Draw3dRect(&rect, background, background);
    textColour = ::GetSysColor(COLOR_MENUTEXT);
  } else {
    CRect highlight = rect;
    // The highlight leaves the picture out: with icons 16 wide the box takes pixels 0 to 19 and
    // the highlight starts at 21.
    if (anyFlag || checked) highlight.left = rect.left + m_iconWidth + 5;
    fill(dc, highlight, ::GetSysColor(COLOR_HIGHLIGHT));
    textColour = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
  }

  // The 4 is the two-pixel border on each side of the icon: an item 24 high with a 16-pixel icon
  // gives (24 - 16 - 4) / 2 = 2.
  const int dy = std::max((rect.Height() - m_iconHeight - 4) / 2, 0);
  const CPoint imageAt(rect.left + 2, rect.top + dy + 2);
  const bool drawable = images && imageIndex >= 0 && imageIndex < images->GetImageCount();
  if (anyFlag) {
    // The frame lies one pixel inside the box on every side. The raised or sunken edge is drawn on
    // the box, so filling the frame does not touch it.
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
        // Light above and shadow below make the picture look raised; a checked item swaps the two
        // and looks pressed in.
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
    // On the highlight the disabled text is drawn once, in the menu's background colour, without
    // the embossed second copy.
    drawTexts(textRect, background);
  } else if (grayed) {
    // The light copy goes one pixel down and right and is drawn first, so the gray text lies over
    // it and only a rim of light stays visible.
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
  // Unselected, the box is lightened: a background channel of 192 becomes 192 + 63 * 0.6, cut to
  // 229.
  fill(dc, rect, selected ? background : LightenColor(background, 0.6));
  if (os_generation > 1) {
    // DrawEdge takes a pointer to a rectangle it may change, so it gets a copy of the const one.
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
  // The top of each of the seven columns, counted down from y: the stroke falls for two columns
  // and then climbs for four.
  static const int kDrop[7] = {2, 3, 4, 3, 2, 1, 0};
  CPen pen;
  pen.CreatePen(PS_SOLID, 1, colour);
  CPen* old = dc->SelectObject(&pen);
  for (int i = 0; i < 7; ++i) {
    dc->MoveTo(x + i, y + kDrop[i]);
    // LineTo leaves out its end point, so each column is three pixels high: the first covers y + 2
    // to y + 4.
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
  // Pen and brush must leave the context before their objects are destroyed at the end of the
  // scope.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

// Embosses a bitmap for a disabled item. The given bitmap also serves as the work surface and is
// overwritten, so pass a copy, as the painters do with the result of GetBitmapFromImageList. If a
// context or the mask cannot be made, the target stays untouched.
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
  // When colour is copied to monochrome, pixels equal to the source's background colour turn white
  // and the others black, which is why SetBkColor comes before each copy.
  mono.BitBlt(0, 0, width, height, &source, sourceX, sourceY, SRCCOPY);
  source.SetBkColor(::GetSysColor(COLOR_3DHILIGHT));
  // SRCPAINT adds the second colour's white pixels to the mask without losing those of the first
  // pass.
  mono.BitBlt(0, 0, width, height, &source, sourceX, sourceY, SRCPAINT);

  // From here on the original picture is gone; its shape survives only in the mask.
  source.FillSolidRect(0, 0, width, height, background);
  // Going back from monochrome to colour, black bits take the text colour and white bits the
  // background colour, so these two calls turn the mask round.
  source.SetBkColor(RGB(0, 0, 0));
  source.SetTextColor(RGB(255, 255, 255));
  CBrush light;
  light.CreateSolidBrush(::GetSysColor(COLOR_3DHILIGHT));
  CBrush* oldBrush = source.SelectObject(&light);
  source.BitBlt(0, 0, width, height, &mono, 0, 0, 0xE20746);
  // This copy sits one pixel down and right. The last copy covers all of it but the outer edge:
  // for x = 2 and width 16 the first spans 3 to 18 and the last 2 to 17, so column 18 remains.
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

// The same task with plain handles, but the embossing is drawn directly on the target and the
// bitmap is left unchanged. It must not be selected into another context when this is called.
void BCMenu::DitherBlt(HDC target, int x, int y, int width, int height, HBITMAP bitmap, int sourceX, int sourceY,
                       COLORREF background) {
  HDC mono = ::CreateCompatibleDC(target);
  HDC source = ::CreateCompatibleDC(target);
  HBITMAP mask = ::CreateBitmap(width, height, 1, 1, nullptr);
  // The three handles are made together and checked once, so whichever of them exist have to be
  // freed here.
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
  // These colours decide how the monochrome mask turns into colour on the target; both are put
  // back at the end because the context is the caller's.
  const COLORREF oldText = ::SetTextColor(target, RGB(0, 0, 0));
  const COLORREF oldBack = ::SetBkColor(target, RGB(255, 255, 255));
  HBRUSH light = ::CreateSolidBrush(::GetSysColor(COLOR_3DHILIGHT));
  // The light brush is used first, one pixel down and right, so that the shadow pass lies over it.
  // The old brush returns before either new one is deleted.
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
