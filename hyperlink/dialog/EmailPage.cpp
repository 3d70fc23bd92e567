/*
 * Edits an e-mail link as two boxes, address and subject, and keeps the frame's address, location
 * and description in step. setEmailAddress splits a stored link into the boxes; a change in either
 * box runs composeEmailLink, which joins them again and writes the result to the frame. The last
 * key pressed decides whether the "mailto:" prefix and the description are filled in
 * automatically.
 */
#include "EmailPage.h"

#include "core/AddressRules.h"
#include "core/HyperlinkTexts.h"
#include "dialog/DialogIds.h"
#include "dialog/HyperlinkDialog.h"

#include <mfc/WinMessages.h>
#include <mfc/WinStyles.h>

using namespace hyperlinks;

BEGIN_MESSAGE_MAP(CHypLnkEmailDlg, CKvUiDialog)
  ON_EN_CHANGE(kEmailBox, &CHypLnkEmailDlg::OnAddressChanged)
  ON_EN_CHANGE(kSubjectBox, &CHypLnkEmailDlg::OnSubjectChanged)
  ON_LBN_SELCHANGE(kRecentEmailList, &CHypLnkEmailDlg::OnRecentPicked)
END_MESSAGE_MAP()

CHypLnkEmailDlg::CHypLnkEmailDlg(CHyperLinkFrameBaseDlg* frame)
    : CKvUiDialog(kEmailTemplate, frame, hyperlinkResources()), m_frame(frame) {}

void CHypLnkEmailDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kEmailBox, m_addressEdit);
  DDX_Text(exchange, kEmailBox, m_emailText);
  DDX_Control(exchange, kRecentEmailList, m_recent);
}

BOOL CHypLnkEmailDlg::PreTranslateMessage(MSG* message) {
  // Noted before the key reaches the edit box, because the change handlers that read the flag run
  // as a result of that key.
  if (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN)
    m_lastKeyDeletes = message->wParam == VK_BACK || message->wParam == VK_DELETE;
  return CKvUiDialog::PreTranslateMessage(message);
}

BOOL CHypLnkEmailDlg::OnInitDialog() {
  CKvUiDialog::OnInitDialog();
  const CStringArray& links = recentEmailLinks();
  // The links are kept oldest first, so going backwards adds the newest one first.
  for (INT_PTR i = links.GetSize() - 1; i >= 0; --i) m_recent.AddString(links[i]);
  return TRUE;
}

void CHypLnkEmailDlg::showInFrame() {
  // Filling the boxes can run composeEmailLink, which puts the link in place of the frame's
  // description. The copy taken here is put back below.
  const CString description = m_frame->description;
  setEmailAddress(joinWithHash(m_frame->address, m_frame->subLocation));
  if (m_addressEdit.GetWindowTextLength() > 0) {
    m_addressEdit.SetSel(m_addressEdit.GetWindowTextLength(), 0);
    m_addressEdit.SendMessage(EM_SCROLLCARET);
  }
  m_addressEdit.SetFocus();
  if (!description.IsEmpty()) {
    m_frame->SetDlgItemText(kDescriptionBox, description);
    m_frame->description = description;
  }
  ShowWindow(SW_SHOW);
}

void CHypLnkEmailDlg::setEmailAddress(const CString& text) {
  const int subject = text.Find(L"?subject=");
  CString address = text;
  CString subjectText;
  // "mailto:x?subject=A%26B" has the mark at 8: the address is "mailto:x", and the 9 characters of
  // "?subject=" are skipped to give "A%26B", shown as "A&B". A mark at 0 would leave no address,
  // so such a text stays whole.
  if (subject > 0) {
    address = text.Left(subject);
    subjectText = unescapeMailSubject(text.Mid(subject + 9));
  }
  m_emailText = address;
  UpdateData(FALSE);
  if (!subjectText.IsEmpty()) SetDlgItemText(kSubjectBox, subjectText);
}

void CHypLnkEmailDlg::OnAddressChanged() {
  CString text;
  m_addressEdit.GetWindowText(text);
  // After Backspace or Delete the prefix is not added; otherwise it would come back while the user
  // is removing it. The change notice that SetWindowText raises finds the prefix in place and adds
  // no second one.
  if (!text.IsEmpty() && !m_lastKeyDeletes && !isMailtoAddress(text)) {
    text = L"mailto:" + text;
    m_addressEdit.SetWindowText(text);
    m_addressEdit.SetSel(text.GetLength(), text.GetLength());
    m_addressEdit.SendMessage(EM_SCROLLCARET);
  }
  composeEmailLink();
}

void CHypLnkEmailDlg::OnSubjectChanged() { composeEmailLink(); }

void CHypLnkEmailDlg::OnRecentPicked() {
  const int picked = m_recent.GetCurSel();
  if (picked < 0) return;
  CString text;
  m_recent.GetText(picked, text);
  setEmailAddress(text);
}

void CHypLnkEmailDlg::composeEmailLink() {
  CString address;
  CString subject;
  m_addressEdit.GetWindowText(address);
  GetDlgItemText(kSubjectBox, subject);
  CString link;
  CString location;
  if (isMailtoAddress(address)) {
    link = subject.IsEmpty() ? address : address + L"?subject=" + escapeMailSubject(subject);
  } else {
    // Without the prefix the text is treated like any other address, which may carry a location
    // after "#"; the subject is not used.
    const AddressAndLocation split = splitAtHash(address);
    link = split.address;
    location = split.location;
  }
  // While the user deletes, the description is left alone, but address and location still follow
  // the box.
  if (!m_lastKeyDeletes) m_frame->setDescription(link, true);
  m_frame->address = link;
  m_frame->subLocation = location;
}
