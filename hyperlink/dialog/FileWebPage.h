#pragma once
// The page "existing file or web page": an address typed or picked from
// the recent files, the browsed pages or the links typed before, or
// browsed for (a file, a web page, or a location in the target drawing); kept relative to the hyperlink base when asked; every
// change passed straight to the dialog.
#include "dialog/ListBoxEx.h"

#include <host/ui/PxUiDialog.h>
#include <mfc/Controls.h>
#include <mfc/ImageList.h>

class CHyperLinkFrameBaseDlg;

// A list that, when shown, scrolls sideways over its widest item.
class CListBoxHorBar : public CListBox {
 protected:
  afx_msg void OnShowWindow(BOOL show, UINT status);
  DECLARE_MESSAGE_MAP()
};

class CHypLnkFileWebDlg : public CKvUiDialog {
 public:
  explicit CHypLnkFileWebDlg(CHyperLinkFrameBaseDlg* frame);

  // Shown by the dialog: its address (joined to its location by "#") and
  // flags, the address remembered among the typed links on the first show.
  void showInFrame(bool firstShow);
  void setAddress(const CString& text, bool remember);
  // The path relative to the base folder when the relative box is ticked.
  CString makeRelative(const CString& text) const;

  const CString& baseFolder() const { return m_baseFolder; }
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  afx_msg void OnCategoryChanged();
  afx_msg void OnRecentFilePicked();
  afx_msg void OnBrowsedPagePicked();
  afx_msg void OnTypedLinkPicked();
  afx_msg void OnAddressChanged();
  afx_msg void OnBrowseFile();
  afx_msg void OnBrowseTarget();
  afx_msg void OnBrowseWeb();
  afx_msg void OnConvertClicked();
  afx_msg void OnRelativeClicked();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void updateRelativeState(const CString& address);
  void publishToFrame(const CString& text);
  void writeAddressBox(const CString& text);
  void fillBrowsedPages();
  static void fillListFromRegistryKey(const wchar_t* key, CListBox& list);
  void takePick(const CString& text);

  CHyperLinkFrameBaseDlg* m_frame;
  CImageList m_images;
  CListBoxEx m_categories;
  CListBoxHorBar m_recentFiles;
  CListBoxHorBar m_browsedPages;
  CListBoxHorBar m_typedLinks;
  CString m_baseFolder;
  CString m_addressText;
  CString m_pickedTitle;
  bool m_useTitle = false;
  bool m_lastKeyDeletes = false;
  bool m_suppressChange = false;
  bool m_settingText = false;
  int m_convertToDwf = 0;
  int m_relativePath = 1;
};
