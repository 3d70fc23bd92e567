#pragma once
// The main dialog of a tabbed command dialog: it remembers chosen controls
// as CKvUiCmdDialog does (same registry format), moves and stretches chosen
// controls by percentages of the size change (a control named again keeps
// the rectangle of its first registration), and, once it has laid out a
// size change, fits every page into its tab control. The first fitting
// tells each page to record its initial size (kKvRecordOrgRectMessage), so
// pages follow the main dialog only from then on.
#include <kitbase/ui/ControlLayout.h>
#include <kitbase/ui/ControlStateFlags.h>
#include <kitbase/ui/TabControlLayouts.h>
#include <kitbase/utils/KitbaseApi.h>

#include <host/ui/PxUiTab.h>

#include <map>
#include <string>

class KITBASE_API CKvUiCmdTabMainDialog : public CKvUiTabMainDialog, protected KvTabControlLayouts {
  DECLARE_DYNCREATE(CKvUiCmdTabMainDialog)

 public:
  explicit CKvUiCmdTabMainDialog(UINT templateId = 0, CWnd* parent = nullptr, HINSTANCE resources = nullptr);
  ~CKvUiCmdTabMainDialog() override;

  // Keys pressed anywhere in the dialog also reach the active page.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  // The layout's own calls, not the host dialog's of the same names.
  using KvTabControlLayouts::MoveControlX;
  using KvTabControlLayouts::MoveControlY;
  using KvTabControlLayouts::MoveControlXY;
  using KvTabControlLayouts::StretchControlX;
  using KvTabControlLayouts::StretchControlY;
  using KvTabControlLayouts::StretchControlXY;

  // The settings key's name; the registry is opened by each load and save.
  void setRegKey(const wchar_t* name);
  // Flags are KvControlStateFlag bits; a second call for an id replaces them.
  void setControlid(int controlId, int flags);
  // 1, or 0 when the settings key cannot be opened (or has no name yet).
  virtual int LoadControlStatus();
  virtual int SaveControlStatus();

  // Axes the user may resize (KvDialogResizeAxis), and the size the
  // controls' layout starts from.
  void setDialogLayout(int flags);

  afx_msg void OnSize(UINT type, int cx, int cy);
  // Holds the axes the layout does not let the user resize.
  afx_msg void OnSizing(UINT side, LPRECT rect);
  // Fits every page into the tab control's display area.
  void RePositionTabPage();
  // The page of the active tab; null when the dialog has no tab control window.
  CPxUiTabChildDialog* getActiveTabChild();

 private:
  std::map<int, int> m_controlFlags;
  std::wstring m_regKeyName;
  int m_dialogLayoutFlags = 0;
  RECT m_orgClientRect{};
  RECT m_orgWindowRect{};
  int m_lastWidth = 0;
  int m_lastHeight = 0;
  int m_pagesRecorded = 0;

  DECLARE_MESSAGE_MAP()
};
