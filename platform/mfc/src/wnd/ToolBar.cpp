/*
 * Wraps the toolbar window's messages in methods and fills a toolbar from resources. LoadToolBar
 * drives the second part: it reads the button ids and the image size from an RT_TOOLBAR resource,
 * adds the buttons, records the sizes and then loads the bitmap with the same id as the image
 * list. The order matters, because LoadBitmap cuts the images to the size recorded by SetSizes.
 */
#include <mfc/ExtensionModule.h>
#include <mfc/ToolBar.h>

#include <win32/Resources.h>

#include <vector>

IMPLEMENT_DYNAMIC(CToolBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolBar, CToolBarCtrl)

BOOL CToolBarCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(TOOLBARCLASSNAMEW, nullptr, style, rect, parent, id);
}

CSize CToolBarCtrl::GetButtonSize() const {
  // One message result carries both sizes: the width in the low word, the height in the high word.
  const auto size = static_cast<DWORD>(SendMessage(TB_GETBUTTONSIZE));
  return CSize(LOWORD(size), HIWORD(size));
}

// Passing null takes the list away from the control. The answer stands for the list used before,
// or is null if there was none.
CImageList* CToolBarCtrl::SetImageList(CImageList* images) {
  const auto old = reinterpret_cast<HIMAGELIST>(
      SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->m_hImageList : nullptr)));
  return old ? CImageList::FromHandle(old) : nullptr;
}

CImageList* CToolBarCtrl::GetImageList() const {
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETIMAGELIST));
  return images ? CImageList::FromHandle(images) : nullptr;
}

CImageList* CToolBarCtrl::SetHotImageList(CImageList* images) {
  const auto old = reinterpret_cast<HIMAGELIST>(
      SendMessage(TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(images ? images->m_hImageList : nullptr)));
  return old ? CImageList::FromHandle(old) : nullptr;
}

CImageList* CToolBarCtrl::GetHotImageList() const {
  const auto images = reinterpret_cast<HIMAGELIST>(SendMessage(TB_GETHOTIMAGELIST));
  return images ? CImageList::FromHandle(images) : nullptr;
}

CToolTipCtrl* CToolBarCtrl::GetToolTips() const {
  const auto tips = reinterpret_cast<HWND>(SendMessage(TB_GETTOOLTIPS));
  return tips ? static_cast<CToolTipCtrl*>(CWnd::FromHandle(tips)) : nullptr;
}

BOOL CToolBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, CRect borders, UINT id) {
  if (!parent) return FALSE;
  // The three window bits are left out here and go into windowStyle instead.
  m_dwStyle = style & ~static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_DISABLED);
  CRect client;
  parent->GetClientRect(&client);
  // The bar spans the parent's width less the borders and starts 22 high: a parent 400 wide with
  // borders of 2 gives (2, 2)-(398, 24).
  const RECT rect{borders.left, borders.top, client.Width() - borders.right, borders.top + 22};
  // Only the low 16 bits of controlStyle, where control styles live, are let through. WS_CHILD is
  // set even if the caller left it out.
  const DWORD windowStyle = (style & (WS_CHILD | WS_VISIBLE | WS_DISABLED)) | WS_CHILD | (controlStyle & 0xFFFF);
  return CToolBarCtrl::Create(windowStyle, rect, parent, id);
}

// An id of 0 makes a separator, which uses up no image: the ids 10, 0, 11 give the buttons images
// 0 and 1.
BOOL CToolBar::SetButtons(const UINT* ids, int count) {
  if (!ids || count < 0) return FALSE;
  std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
  int image = 0;
  for (int i = 0; i < count; ++i) {
    TBBUTTON& button = buttons[static_cast<size_t>(i)];
    button = TBBUTTON{};
    if (ids[i] == 0) {
      button.fsStyle = TBSTYLE_SEP;
      continue;
    }
    button.iBitmap = image++;
    button.idCommand = static_cast<int>(ids[i]);
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = TBSTYLE_BUTTON;
  }
  return AddButtons(count, buttons.data());
}

// Both a separator and an index that GetButton rejects give 0; GetButtonInfo tells them apart, as
// only the separator has TBSTYLE_SEP in its style.
UINT CToolBar::GetItemID(int index) const {
  TBBUTTON button{};
  if (!GetButton(index, &button)) return 0;
  return (button.fsStyle & TBSTYLE_SEP) ? 0 : static_cast<UINT>(button.idCommand);
}

void CToolBar::GetButtonInfo(int index, UINT& id, UINT& style, int& image) const {
  TBBUTTON button{};
  if (!GetButton(index, &button)) {
    id = style = 0;
    image = 0;
    return;
  }
  id = (button.fsStyle & TBSTYLE_SEP) ? 0 : static_cast<UINT>(button.idCommand);
  style = button.fsStyle;
  image = button.iBitmap;
}

// Only stores the values and sends nothing to the control. The image size takes effect at the next
// LoadBitmap.
void CToolBar::SetSizes(SIZE button, SIZE image) {
  m_sizeButton = button;
  m_sizeImage = image;
}

BOOL CToolBar::LoadToolBar(UINT id) {
  HINSTANCE module = AfxGetResourceHandle();
  HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_TOOLBAR);
  if (!found) return FALSE;
  const auto* words = static_cast<const WORD*>(::LockResource(::LoadResource(module, found)));
  const size_t count = ::SizeofResource(module, found) / sizeof(WORD);
  // The resource is an array of words: 1, image width, image height, number of ids, then the ids.
  // The test for four words comes before words[3] is read, and the last test makes sure the ids
  // fit: three ids need seven words.
  if (!words || count < 4 || words[0] != 1 || count < 4u + words[3]) return FALSE;
  std::vector<UINT> ids(words + 4, words + 4 + words[3]);
  if (!SetButtons(ids.data(), static_cast<int>(ids.size()))) return FALSE;
  // A button is 7 pixels larger than its image each way, so 16 by 15 images give 23 by 22 buttons.
  SetSizes(CSize(words[1] + 7, words[2] + 7), CSize(words[1], words[2]));
  return LoadBitmap(id);
}

BOOL CToolBar::LoadBitmap(UINT id) {
  CBitmap bitmap;
  if (!bitmap.Attach(::LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id)))) return FALSE;
  m_bitmapImages.DeleteImageList();
  // Light grey (192, 192, 192) is the mask colour, so those pixels of the bitmap come out
  // transparent.
  if (!m_bitmapImages.Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR32 | ILC_MASK, 1, 1) ||
      m_bitmapImages.Add(&bitmap, RGB(192, 192, 192)) < 0)
    return FALSE;
  // The control gets only the handle, so the list is a member and has to last as long as the
  // control uses it.
  SetImageList(&m_bitmapImages);
  return TRUE;
}
