#pragma once
// A property page that steps aside while the user works in the drawing: an
// editor command hides it and every window above it up to the host's main
// window, and shows them again, with their enabled states, when it ends.
#include <kitbase/utils/KitbaseApi.h>

#include <mfc/PropertySheet.h>

class KITBASE_API CKvUiPropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CKvUiPropertyPage)

 public:
  // Built with the page structure's version-3 size; the caption id and size
  // given are not used.
  CKvUiPropertyPage(UINT templateId, UINT captionId = 0, DWORD size = 0);
  ~CKvUiPropertyPage() override;

  // One window of the chain and whether it was enabled.
  struct _WndParam {
    CWnd* window = nullptr;
    BOOL wasEnabled = FALSE;
  };

 protected:
  virtual CWnd* AppMainWindow();

  void BeginEditorCommand();
  void CompleteEditorCommand(int restoreDialogs = TRUE);
  void CancelEditorCommand();
  void MakeDialogsVisible(int show);

  void DoDataExchange(CDataExchange* exchange) override;

  DECLARE_MESSAGE_MAP()
};
