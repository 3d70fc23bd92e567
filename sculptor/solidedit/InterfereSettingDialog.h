#pragma once
// INTERFERE's settings: the visual style and colour of the interference
// objects, the viewport's visual style while checking, and whether the
// pair of objects or the interference object is highlighted. OK sets
// INTERFERECOLOR; the rest goes back to the command.
#include <host/ui/PxUiDialog.h>
#include <host/ui/TrueColorComboBox.h>
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>
#include <mfc/Controls.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdString.h>

#include <string>

#pragma GCC visibility push(hidden)

// The name a visual style is listed under, by its type and name; empty
// for a type that is not listed.
std::wstring visualStyleDisplayName(int type, const OdString& name);
// The display name of a style by its dictionary name, and back.
std::wstring visualStyleDisplayNameOf(const OdString& dictionaryName);
OdString visualStyleDictionaryName(const std::wstring& displayName);

class CInterfereSettingDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CInterfereSettingDlg)

 public:
  enum { IDD = 7220 };
  static constexpr int kObjectStyle = 7221;
  static constexpr int kColor = 7222;
  static constexpr int kHighlightPair = 7223;
  static constexpr int kHighlightObject = 7224;
  static constexpr int kViewportStyle = 7225;

  CInterfereSettingDlg();

  OdDbObjectId viewportStyle;
  OdDbObjectId objectStyle;
  bool highlightPairs = true;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL PreTranslateMessage(MSG* message) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnHighlightPair();
  afx_msg void OnHighlightObject();

  DECLARE_MESSAGE_MAP()

 private:
  void fillLists();
  // The style chosen in the box into `style`; false without a selection.
  bool takeStyle(CComboBox& box, OdDbObjectId& style);

  CComboBox m_objectStyleBox;
  CComboBox m_viewportStyleBox;
  CKvUiTrueColorComboBox m_colorBox;
  CKvUiCmdToolTipCtrl m_toolTip;
};

#pragma GCC visibility pop
