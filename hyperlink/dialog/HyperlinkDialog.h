#pragma once
// The insert/edit hyperlink dialog: the link kinds on the left, the page
// of the chosen kind on the right, the text to display, the two counters,
// and OK, Cancel and Remove Link. Pages write the address, location,
// description and flags straight into it.
#include "dialog/ListBoxEx.h"

#include <host/ui/PxUiDialog.h>
#include <mfc/ImageList.h>

class CHypLnkFileWebDlg;
class CHypLnkDwgViewDlg;
class CHypLnkEmailDlg;

class CHyperLinkFrameBaseDlg : public CKvUiDialog {
 public:
  enum Page { kFileWebPage = 0, kViewPage = 1, kEmailPage = 2 };
  // The dialog's result when the user removes the links.
  static constexpr int kRemoveLink = 1044;

  explicit CHyperLinkFrameBaseDlg(CWnd* parent = nullptr);
  ~CHyperLinkFrameBaseDlg() override;

  BOOL DestroyWindow() override;
  // The description, shown in the box of the text to display; from a page,
  // OK follows whether anything is set.
  void setDescription(const CString& text, bool fromPage);
  void showPage(int index);
  void enableOk(bool enable);

  CString description;
  CString subLocation;
  CString address;
  int flags = 1;
  int linkedCount = 0;
  int selectedCount = 0;
  int currentPage = kFileWebPage;
  bool descriptionEdited = false;

  CHypLnkFileWebDlg* fileWebPage() const { return m_fileWebPage; }
  CHypLnkDwgViewDlg* viewPage() const { return m_viewPage; }
  CHypLnkEmailDlg* emailPage() const { return m_emailPage; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnPageChanged();
  afx_msg void OnDescriptionChanged();
  afx_msg void OnDescriptionFocus();
  afx_msg void OnDescriptionBlur();
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnRemoveLink();
  DECLARE_MESSAGE_MAP()

 private:
  // The page's window to the right of the page list.
  void placePage(CDialog& page);

  CImageList m_images;
  bool m_initialised = false;
  bool m_typing = false;
  CHypLnkFileWebDlg* m_fileWebPage = nullptr;
  CHypLnkDwgViewDlg* m_viewPage = nullptr;
  CHypLnkEmailDlg* m_emailPage = nullptr;
  CListBoxEx m_pageList;
};
