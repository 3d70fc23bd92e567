#pragma once
// A small web browser to pick a page for the file page: back, forward,
// stop, refresh, home and favorites buttons, an address box, a progress
// bar and "add to favorites", which writes shortcut files. It hands back
// the page shown last and the address typed.
#include "dialog/Web.h"

#include <host/ui/PxUiDialog.h>
#include <mfc/Controls.h>
#include <mfc/ImageList.h>
#include <mfc/Menu.h>
#include <mfc/ToolBar.h>

#include <vector>

class CUrlDialog : public CKvUiDialog {
 public:
  CUrlDialog();

  // Sends the browser to the address and shows it in the address box.
  void navigate(const CString& address);
  // The menu items of the shortcuts in the folder and its subfolders,
  // numbered from `first`; the next free number.
  int buildFavoritesMenu(const CString& folder, int first, CMenu& menu);
  void addToFavorites();

  BOOL PreTranslateMessage(MSG* message) override;

  CString typedAddress;
  CString currentUrl;
  std::vector<CString> favoriteUrls;
  CMenu favoritesMenu;
  CWeb& browser() { return m_browser; }
  CToolBar& toolBar() { return m_toolBar; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  afx_msg void OnBack();
  afx_msg void OnForward();
  afx_msg void OnStop();
  afx_msg void OnRefresh();
  afx_msg void OnHome();
  afx_msg void OnFavorites();
  afx_msg void OnAddToFavorites();
  afx_msg void OnFavorite(UINT id);
  afx_msg void OnDone();
  afx_msg BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
  void OnCommandStateChange(long command, BOOL enable);
  void OnTitleChange(LPCWSTR title);
  void OnProgressChange(long progress, long maximum);
  DECLARE_MESSAGE_MAP()
  DECLARE_EVENTSINK_MAP()

 private:
  // The user's favorites folder; false when the shell does not name one.
  static bool readFavoritesFolder(CString& folder);
  void rebuildFavoritesMenu();

  CToolBar m_toolBar;
  CToolTipCtrl m_toolTips;
  CImageList m_images;
  CImageList m_hotImages;
  CString m_favoritesFolder;
  CWeb m_browser;
  CProgressCtrl m_progress;
  CComboBox m_address;
};
