/*
 * Runs the frame around three child pages, each created when first needed and then hidden, not
 * destroyed, while another is in view. OnInitDialog picks the starting page from the link data the
 * caller has filled in, and OnShowWindow hands it to showPage. A page stores its address and
 * location in the frame's public members and then calls setDescription, which updates the text box
 * and the OK button. OnOK checks the lengths and closes the dialog, leaving the result in those
 * members.
 */
#include "HyperlinkDialog.h"

#include "core/AddressRules.h"
#include "core/HyperlinkTexts.h"
#include "dialog/DialogIds.h"
#include "dialog/FileWebPage.h"
#include "dialog/EmailPage.h"
#include "dialog/ViewPage.h"

#include <host/UiLibrary.h>
#include <host/ui/KvUiMessageBox.h>
#include <mfc/GdiObjects.h>
#include <win32/Resources.h>

using namespace hyperlinks;

BEGIN_MESSAGE_MAP(CHyperLinkFrameBaseDlg, CKvUiDialog)
  ON_LBN_SELCHANGE(kPageList, &CHyperLinkFrameBaseDlg::OnPageChanged)
  ON_EN_CHANGE(kDescriptionBox, &CHyperLinkFrameBaseDlg::OnDescriptionChanged)
  ON_EN_SETFOCUS(kDescriptionBox, &CHyperLinkFrameBaseDlg::OnDescriptionFocus)
  ON_EN_KILLFOCUS(kDescriptionBox, &CHyperLinkFrameBaseDlg::OnDescriptionBlur)
  ON_WM_SHOWWINDOW()
  ON_BN_CLICKED(kRemoveLinkButton, &CHyperLinkFrameBaseDlg::OnRemoveLink)
END_MESSAGE_MAP()

namespace hyperlinks {

// The bitmaps of hyperlinkres into the image list, white as the mask.
void addBitmaps(CImageList& images, std::initializer_list<unsigned> ids) {
  // Images take their index from the order of the ids, and the list items refer to them by that
  // index.
  for (unsigned id : ids) {
    HBITMAP handle = LoadBitmapW(hyperlinkResources(), MAKEINTRESOURCEW(id));
    if (!handle) continue;
    CBitmap bitmap;
    // The CBitmap now owns the handle and frees it at the end of this pass; the image list keeps
    // its own copy.
    bitmap.Attach(handle);
    images.Add(&bitmap, RGB(0xFF, 0xFF, 0xFF));
  }
}

}  // namespace hyperlinks

CHyperLinkFrameBaseDlg::CHyperLinkFrameBaseDlg(CWnd* parent)
    : CKvUiDialog(kFrameTemplate, parent, hyperlinkResources()) {}

CHyperLinkFrameBaseDlg::~CHyperLinkFrameBaseDlg() {
  delete m_fileWebPage;
  delete m_viewPage;
  delete m_emailPage;
}

// Page windows go before the frame's own. The page objects live on until the destructor, so
// showPage tests for the window as well as the pointer.
BOOL CHyperLinkFrameBaseDlg::DestroyWindow() {
  for (CDialog* page : {static_cast<CDialog*>(m_fileWebPage), static_cast<CDialog*>(m_viewPage),
                        static_cast<CDialog*>(m_emailPage)})
    if (page && page->GetSafeHwnd()) page->DestroyWindow();
  return CKvUiDialog::DestroyWindow();
}

void CHyperLinkFrameBaseDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kPageList, m_pageList);
  DDX_Text(exchange, kDescriptionBox, description);
}

BOOL CHyperLinkFrameBaseDlg::OnInitDialog() {
  // The base call runs the data exchange that attaches m_pageList, so the list can be used only
  // after it.
  CKvUiDialog::OnInitDialog();
  m_initialised = true;
  CString text;
  text.Format(hyperlinkText(791, L"已选择 %d 个对象"), selectedCount);
  SetDlgItemText(kSelectedLabel, text);
  text.Format(hyperlinkText(792, L"%d 个对象带超链接"), linkedCount);
  SetDlgItemText(kLinkedLabel, text);

  m_images.Create(32, 32, ILC_COLORDDB | ILC_MASK, 3, 0);
  addBitmaps(m_images, {kFileWebIcon, kViewIcon, kEmailIcon});
  m_pageList.setLook(PxUiGetCtrlDPISize(32), PxUiGetCtrlDPISize(72), &m_images);
  m_pageList.insertItem(0, hyperlinkText(795, L"现有文件或\nweb页"), 0);
  m_pageList.insertItem(1, hyperlinkText(796, L"此图形的\n视图"), 1);
  m_pageList.insertItem(2, hyperlinkText(797, L"电子邮件地址"), 2);

  // For an existing link, a location without an address opens the view page and a mail address the
  // email page; otherwise currentPage keeps the value it had, the file page by default.
  if (linkedCount != 0) {
    if (address.IsEmpty() && !subLocation.IsEmpty())
      currentPage = kViewPage;
    else if (isMailtoAddress(address))
      currentPage = kEmailPage;
    SetWindowText(hyperlinkText(794, L"编辑超链接"));
    GetDlgItem(kRemoveLinkButton)->ShowWindow(SW_SHOW);
    enableOk(!address.IsEmpty() || !subLocation.IsEmpty());
  } else {
    SetWindowText(hyperlinkText(793, L"插入超链接"));
    currentPage = kFileWebPage;
    enableOk(false);
    GetDlgItem(kRemoveLinkButton)->ShowWindow(SW_HIDE);
  }
  // The location stands for a missing text to display; a link's own text
  // stays, as on the other pages.
  if (currentPage == kViewPage && description.IsEmpty()) description = subLocation;
  UpdateData(FALSE);
  return TRUE;
}

void CHyperLinkFrameBaseDlg::enableOk(bool enable) {
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(enable ? TRUE : FALSE);
}

void CHyperLinkFrameBaseDlg::setDescription(const CString& text, bool fromPage) {
  description = text;
  if ((m_initialised || !fromPage) && GetSafeHwnd()) SetDlgItemText(kDescriptionBox, text);
  // OK is judged from the members, so a page must store its address and location before it calls
  // this. With fromPage false the button is left alone.
  if (fromPage) enableOk(!address.IsEmpty() || !description.IsEmpty() || !subLocation.IsEmpty());
}

void CHyperLinkFrameBaseDlg::placePage(CDialog& page) {
  CRect list;
  m_pageList.GetWindowRect(&list);
  ScreenToClient(&list);
  CRect client;
  page.GetClientRect(&client);
  page.SetWindowPos(nullptr, list.right, list.top - PxUiGetCtrlDPISize(3), client.Width(), client.Height(),
                    SWP_NOZORDER);
}

void CHyperLinkFrameBaseDlg::showPage(int index) {
  CDialog* pages[] = {m_fileWebPage, m_viewPage, m_emailPage};
  // An index other than the view or email page, such as the -1 of a list without a selection,
  // falls back to the file page.
  const int shown = index == kViewPage || index == kEmailPage ? index : kFileWebPage;
  for (int i = 0; i < 3; ++i)
    if (i != shown && pages[i] && pages[i]->GetSafeHwnd()) pages[i]->ShowWindow(SW_HIDE);
  currentPage = shown;
  m_pageList.SetCurSel(shown);
  if (shown == kViewPage) {
    const bool made = !m_viewPage;
    if (made) m_viewPage = new CHypLnkDwgViewDlg(this);
    if (made || !m_viewPage->GetSafeHwnd()) {
      m_viewPage->Create(kViewTemplate, this);
      placePage(*m_viewPage);
    }
    m_viewPage->showInFrame();
  } else if (shown == kEmailPage) {
    // The description box is read first, so that the frame's description holds the text typed so
    // far when the email page is shown.
    UpdateData(TRUE);
    const bool made = !m_emailPage;
    if (made) m_emailPage = new CHypLnkEmailDlg(this);
    if (made || !m_emailPage->GetSafeHwnd()) {
      m_emailPage->Create(kEmailTemplate, this);
      placePage(*m_emailPage);
    }
    m_emailPage->showInFrame();
  } else {
    const bool made = !m_fileWebPage;
    if (made) m_fileWebPage = new CHypLnkFileWebDlg(this);
    if (made || !m_fileWebPage->GetSafeHwnd()) {
      m_fileWebPage->Create(kFileWebTemplate, this);
      placePage(*m_fileWebPage);
    }
    m_fileWebPage->showInFrame(made);
  }
}

void CHyperLinkFrameBaseDlg::OnPageChanged() { showPage(m_pageList.GetCurSel()); }

void CHyperLinkFrameBaseDlg::OnDescriptionChanged() {
  // The box can also report a change when the program sets its text, so only changes made while it
  // holds the focus count as the user's.
  if (m_typing) descriptionEdited = true;
}

void CHyperLinkFrameBaseDlg::OnDescriptionFocus() { m_typing = true; }

void CHyperLinkFrameBaseDlg::OnDescriptionBlur() { m_typing = false; }

void CHyperLinkFrameBaseDlg::OnShowWindow(BOOL show, UINT status) {
  CKvUiDialog::OnShowWindow(show, status);
  if (!show) return;
  showPage(currentPage);
  // Showing the page can rewrite the description, so the edited mark is cleared after it.
  descriptionEdited = false;
  if (CWnd* box = GetDlgItem(kDescriptionBox)) box->ShowWindow(SW_SHOW);
}

void CHyperLinkFrameBaseDlg::OnRemoveLink() { EndDialog(kRemoveLink); }

void CHyperLinkFrameBaseDlg::OnOK() {
  UpdateData(TRUE);
  CString message;
  // A length of 255 passes and 256 is refused. The messages add up, so one box reports all the
  // fields that are too long, and the dialog stays open for correction.
  if (address.GetLength() >= 256)
    message += hyperlinkText(756, L"输入的 URL 包含的字符太多。URL 字符串长度当前被限制在 255 个字符以内。");
  if (description.GetLength() >= 256)
    message += hyperlinkText(
        757, L"在“要显示的文字”字段中输入的文字包含的字符太多。此文字长度当前被限制在 255 个字符以内。");
  if (subLocation.GetLength() >= 256)
    message += hyperlinkText(758, L"指定的位置包含的字符太多。位置字符串长度当前被限制在 255 个字符以内。");
  if (!message.IsEmpty()) {
    KvUiMessageBox(message, nullptr, MB_OK);
    return;
  }
  EndDialog(IDOK);
}
