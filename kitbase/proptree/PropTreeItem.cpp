// A property tree row: flags, links, activation and commit, and painting.
#include <kitbase/proptree/PropTree.h>

#include <moduleframe/ResText.h>

#include <cmath>

namespace {

// Keeps the state of one property tree row, paints it with its expanded descendants, and runs the
// cycle in which a row opens for editing, commits and hands over to the next. DrawItem follows the
// child and sibling links in document coordinates and stores the rectangles that hit tests and
// editing controls use later, so these are as fresh as the last painting. Activate and
// CommitChanges bracket an edit, and m_committed lets one commit through per activation.
// AdvanceFocus joins the two when the keyboard moves between rows.
constexpr COLORREF kTreeRowGrey = 0xEAECED;
constexpr COLORREF kTreeWhite = 0xFFFFFF;
// COLORREF puts blue in the high byte and red in the low one: 0x984E00 is blue 0x98, green 0x4E,
// red 0, a dark blue.
constexpr COLORREF kTreeTabSelected = 0x984E00;
constexpr COLORREF kTreeTabNormal = 0xA8A8A8;

}  // namespace

// The combo items look this text up in their lists to tell the mixed-values entry from a real
// choice, so both must stay the same string.
CPropTreeItem::CPropTreeItem() : m_mulText(ResText(20069, L"*多种*").load()) {}

CPropTreeItem::~CPropTreeItem() = default;

void CPropTreeItem::ReadOnly(BOOL readOnly) { setState(kReadOnly, readOnly); }

void CPropTreeItem::SetItemMul() {
  m_attribText = m_mulText;
  m_mul = TRUE;
}

BOOL CPropTreeItem::IsRootLevel() const { return m_owner && m_parent == m_owner->GetRootItem(); }

// A null next ends the chain here and touches no other item.
void CPropTreeItem::SetNextVisible(CPropTreeItem* next) {
  m_nextVisible = next;
  if (next) next->m_preVisible = this;
}

// Recursive, and the children of a collapsed item add nothing: an expanded item with three plain
// leaf children gives 20 + 3 * 20 = 80.
LONG CPropTreeItem::GetTotalHeight() {
  LONG total = GetHeight();
  if (IsExpanded())
    for (CPropTreeItem* child = m_child; child; child = child->m_sibling) total += child->GetTotalHeight();
  return total;
}

void CPropTreeItem::Activate() {
  m_activated = TRUE;
  m_committed = FALSE;
  OnActivate();
}

void CPropTreeItem::CommitChanges() {
  m_activated = FALSE;
  if (m_committed) return;
  // Set before OnCommit, so that a call coming back in from there stops at the test above.
  // Activate clears it for the next edit.
  m_committed = TRUE;
  OnCommit();
  // Sent after OnCommit, when the item already holds its new value.
  if (!IsReadOnly() && m_owner) m_owner->SendNotify(PTN_ITEMCHANGED, this);
}

void CPropTreeItem::AdvanceFocus(CWnd* control, bool backwards) {
  CPropTree* tree = m_owner;
  if (!tree) return;
  // The neighbour is fetched before the commit because the combo items clear the tree's focused
  // item in CommitChanges.
  CPropTreeItem* next = backwards ? tree->FocusPrev() : tree->FocusNext();
  CommitChanges();
  if (!next) {
    tree->FocusFirst();
    return;
  }
  if (!next->IsRootLevel()) {
    if (control && control->m_hWnd) control->SetFocus();
    tree->SelectItems(nullptr, FALSE);
    next->Select();
    tree->SendNotify(PTN_SELCHANGE, next);
    // A nonzero answer to PTN_PROPCLICK keeps the row from being activated.
    if (!tree->SendNotify(PTN_PROPCLICK, next)) next->Activate();
  }
  // Must come last: when the new editor takes the focus, the old combo gets CBN_KILLFOCUS, and its
  // CommitChanges resets the focused item to null.
  tree->SetFocusedItem(next);
}

void CPropTreeItem::drawValueText(CDC* dc, const RECT& rc, const CString& text, CFont* font, COLORREF colour) {
  CFont* oldFont = font ? dc->SelectObject(font) : nullptr;
  const COLORREF oldInk = dc->SetTextColor(colour);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CRect area(rc);
  dc->DrawText(text, &area, DT_SINGLELINE | DT_VCENTER);
  // Measured while the drawing font is still selected, since the extent depends on it. A 95 pixel
  // text in an 80 pixel column needs a tip.
  const CSize extent = dc->GetTextExtent(text);
  m_needTip = (rc.right - rc.left) < extent.cx;
  if (m_needTip) m_attribText = text;
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldInk);
  if (oldFont) dc->SelectObject(oldFont);
}

void CPropTreeItem::DrawAttribute(CDC* dc, const RECT& rc) {
  CFont* oldFont = CPropTree::GetNormalFont() ? dc->SelectObject(CPropTree::GetNormalFont()) : nullptr;
  const COLORREF oldInk = dc->SetTextColor(0);
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  CRect area(rc);
  dc->DrawText(m_attribText, &area, DT_SINGLELINE | DT_VCENTER);
  m_needTip = (rc.right - rc.left) < dc->GetTextExtent(m_attribText).cx;
  dc->SetBkMode(oldMode);
  dc->SetTextColor(oldInk);
  if (oldFont) dc->SelectObject(oldFont);
}

// Takes y in document coordinates and subtracts origin.y to paint. Returns the height of the row
// plus its expanded children, or 0 without an owner or device context.
LONG CPropTreeItem::DrawItem(CDC* dc, const RECT& rc, LONG x, LONG y) {
  if (!m_owner || !dc) return 0;
  const LONG h = GetHeight();
  const POINT origin = m_owner->GetOrigin();
  const bool category = IsRootLevel() != FALSE;
  CBrush grey, white;
  grey.CreateSolidBrush(kTreeRowGrey);
  white.CreateSolidBrush(kTreeWhite);
  m_owner->AddToVisibleList(this);
  m_location = CPoint(x, y);

  // Ends up in window coordinates, ready for placing an editor; the check box and expand
  // rectangles are kept in document coordinates instead.
  m_rcAttribute.SetRect(origin.x + 2, y, rc.right - 2, y + h);
  m_rcAttribute.OffsetRect(0, -origin.y);

  const LONG yTop = y - origin.y;
  LONG total = category ? h + 3 : h;
  // A category spans the list, while a property label stops at the column divider origin.x. With x
  // 0, divider 120 and rc.right 298 they run from 7 to 296 and from 14 to 120.
  CRect row = category ? CRect(x + 7, yTop, rc.right - 2, yTop + h + 3) : CRect(x + 14, yTop, origin.x, yTop + h);

  const LONG greyLeft = category ? rc.left : row.left + 2;
  CRect greyRect(greyLeft, row.top, greyLeft + row.Width() + 1, row.bottom);
  dc->FillRect(&greyRect, &grey);

  if (IsCheckBox())
    m_rcCheckBox.SetRect(row.left + 3, y + h / 2 - 6, row.left + 15, y + h / 2 + 6);
  else
    m_rcCheckBox.SetRectEmpty();

  const int saved = category ? 0 : dc->SaveDC();
  if (category) {
    CBrush tab;
    tab.CreateSolidBrush(IsSelected() ? kTreeTabSelected : kTreeTabNormal);
    CPen edge;
    edge.CreatePen(PS_SOLID, 1, IsSelected() ? kTreeTabSelected : kTreeTabNormal);
    const POINT corners[] = {{row.left, row.top + 5},  {row.left + 3, row.top + 2}, {row.right - 3, row.top + 2},
                             {row.right, row.top + 5}, {row.right, row.bottom},      {row.left, row.bottom}};
    CBrush* oldBrush = dc->SelectObject(&tab);
    CPen* oldPen = dc->SelectObject(&edge);
    dc->Polygon(corners, 6);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldBrush);
  } else {
    // Keeps a long label, and one shifted right by a check box, out of the value column.
    dc->IntersectClipRect(&row);
  }

  CRect label = row;
  label.left += 3;
  if (IsCheckBox()) label.OffsetRect(18, 0);
  if (!category) dc->FillRect(&label, &white);

  if (!m_label.IsEmpty()) {
    CFont* oldFont = dc->SelectObject(category ? CPropTree::GetBoldFont() : CPropTree::GetNormalFont());
    COLORREF ink = ::GetSysColor(COLOR_BTNTEXT);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    if (!category && IsSelected()) {
      dc->FillRect(&row, CBrush::FromHandle(::GetSysColorBrush(COLOR_HIGHLIGHT)));
      ink = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    if (category) ink = ::GetSysColor(COLOR_WINDOWTEXT);
    // Tested last so that a disabled tree greys every label, selected or not.
    if (m_owner->m_hWnd && !m_owner->IsWindowEnabled()) ink = ::GetSysColor(COLOR_GRAYTEXT);
    const COLORREF oldInk = dc->SetTextColor(ink);
    if (category) {
      CRect title = row;
      title.DeflateRect(3, 3);
      CString text = m_label;
      const LONG textWidth = dc->GetTextExtent(text).cx;
      if (textWidth > 0 && 1.5 * textWidth > title.Width()) {
        // Cuts the title to about half the row's width. For 40 characters, 240 pixels of text and
        // a 300 pixel title, 360 > 300 and 40 * 0.5 * 300 / 240 keeps 25.
        const int keep = static_cast<int>(std::floor(text.GetLength() * 0.5 * title.Width() / textWidth));
        text = text.Left(keep < 0 ? 0 : keep) + L"...";
      }
      dc->DrawText(text, &title, DT_SINGLELINE | DT_BOTTOM);
      CPen glyphPen;
      glyphPen.CreatePen(PS_SOLID, 1, kTreeWhite);
      CPen* oldPen = dc->SelectObject(&glyphPen);
      const LONG gx = title.right - 20;
      const LONG gy = title.top + 2;
      if (IsExpanded()) {
        const POINT up1[] = {{gx + 7, gy + 4}, {gx + 11, gy}, {gx + 16, gy + 5}};
        const POINT up2[] = {{gx + 7, gy + 9}, {gx + 11, gy + 5}, {gx + 16, gy + 10}};
        dc->Polyline(up1, 3);
        dc->Polyline(up2, 3);
      } else {
        const POINT down1[] = {{gx + 7, gy + 1}, {gx + 11, gy + 5}, {gx + 16, gy}};
        const POINT down2[] = {{gx + 7, gy + 6}, {gx + 11, gy + 10}, {gx + 16, gy + 5}};
        dc->Polyline(down1, 3);
        dc->Polyline(down2, 3);
      }
      dc->SelectObject(oldPen);
      m_rcExpand.SetRect(gx, title.top, title.right, title.bottom);
      m_rcExpand.OffsetRect(0, origin.y);
    } else {
      dc->DrawText(m_label, &label, DT_SINGLELINE | DT_VCENTER);
    }
    dc->SetTextColor(oldInk);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
  }

  if (IsCheckBox()) {
    CRect box = m_rcCheckBox;
    box.OffsetRect(0, -origin.y);
    dc->DrawFrameControl(&box, DFC_BUTTON, DFCS_BUTTONCHECK | (IsChecked() ? DFCS_CHECKED : 0));
  }
  // The clip must go before the lines below, which reach past the label column.
  if (!category) dc->RestoreDC(saved);

  const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
  for (LONG px = 14; px <= rc.right - 2; px += 2) dc->SetPixel(px, yTop + total - 1, shadow);

  if (!category) {
    const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    for (LONG py = row.top; py < row.bottom; ++py) {
      dc->SetPixel(row.left, py, shadow);
      dc->SetPixel(origin.x, py, shadow);
      dc->SetPixel(row.left + 1, py, light);
      dc->SetPixel(origin.x + 1, py, light);
    }
    CRect value = m_rcAttribute;
    // Spares the row's bottom pixel line, where the dotted separator was just drawn.
    value.bottom -= 1;
    dc->FillRect(&value, &white);
    const int clipSaved = dc->SaveDC();
    dc->IntersectClipRect(&m_rcAttribute);
    DrawAttribute(dc, m_rcAttribute);
    dc->RestoreDC(clipSaved);
  }

  if (m_child && IsExpanded()) {
    LONG childY = y + total;
    for (CPropTreeItem* child = m_child; child; child = child->m_sibling) {
      // Children of a category keep its indentation and deeper levels add 14. A category at y 0
      // with two plain leaf children puts them at 23 and 43 and returns 63.
      const LONG used = child->DrawItem(dc, rc, x + (category ? 0 : 14), childY);
      total += used;
      childY += used;
    }
  }
  return total;
}
