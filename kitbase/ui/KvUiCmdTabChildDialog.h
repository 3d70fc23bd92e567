#pragma once
// A page of a tabbed command dialog: it remembers chosen controls as
// CKvUiCmdDialog does (same registry format) and moves and stretches chosen
// controls by percentages of its size change, measured against the size it
// had when the main dialog first fitted the pages; a control moved or
// stretched again has its rectangle recorded anew. After each layout of a
// page that shows (or whose tab is current), updatePreview lets the page
// redraw what it previews.
#include <kitbase/ui/ControlLayout.h>
#include <kitbase/ui/ControlStateFlags.h>
#include <kitbase/ui/TabControlLayouts.h>
#include <kitbase/utils/KitbaseApi.h>

#include <host/ui/PxUiTab.h>

#include <map>
#include <string>

// Sent by the main dialog to each page before it first fits them: the page
// records its client rectangle, still at its initial size.
constexpr UINT kKvRecordOrgRectMessage = 0x0801;

class KITBASE_API CKvUiCmdTabChildDialog : public CKvUiTabChildDialog, public KvTabControlLayouts {
  DECLARE_DYNCREATE(CKvUiCmdTabChildDialog)

 public:
  // The layout's own calls, not the host dialog's of the same names.
  using KvTabControlLayouts::MoveControlX;
  using KvTabControlLayouts::MoveControlY;
  using KvTabControlLayouts::MoveControlXY;
  using KvTabControlLayouts::StretchControlX;
  using KvTabControlLayouts::StretchControlY;
  using KvTabControlLayouts::StretchControlXY;

  explicit CKvUiCmdTabChildDialog(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
  ~CKvUiCmdTabChildDialog() override;

  // Nothing here; pages with a preview redraw it.
  virtual void updatePreview(int reason);

 protected:
  // The settings key's name; the registry is opened by each load and save.
  void setRegKey(const wchar_t* name);
  // Flags are KvControlStateFlag bits; a second call for an id replaces them.
  void setControlid(int controlId, int flags);
  // 1, or 0 when the settings key cannot be opened (or has no name yet).
  virtual int LoadControlStatus();
  virtual int SaveControlStatus();

  void ChangeControlPos(int dx, int dy);

  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg long OnRecordOrgRect(UINT, long);

 private:
  std::map<int, int> m_controlFlags;
  std::wstring m_regKeyName;
  RECT m_orgClientRect{};
  int m_lastWidth = 0;
  int m_lastHeight = 0;

  DECLARE_MESSAGE_MAP()
};
