#pragma once
// The layer manager's message box: a system icon, lines of text drawn one
// under the other (emphasised lines larger and in dark blue), up to three
// buttons and a check box; it sizes itself to its text as it paints.
// Template 21020 of stratares.
#include <host/ui/PxUiDialog.h>
#include <mfc/Controls.h>
#include <mfc/GdiObjects.h>
#include <drawing/OdArray.h>

#pragma GCC visibility push(hidden)

class CLayerMessageDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CLayerMessageDlg)

 public:
  enum { IDD = 21020 };
  static constexpr int kThirdButtonId = 21021;
  static constexpr int kCheckBoxId = 21022;
  // The icons: 0 none, 1 warning, 2 information, 3 question, 4 error.
  enum { kNoIcon = 0, kWarningIcon = 1, kInformationIcon = 2, kQuestionIcon = 3, kErrorIcon = 4 };

  CLayerMessageDlg(CWnd* parent, HINSTANCE resources);
  ~CLayerMessageDlg() override;

  void SetCaption(const CString& text) { m_strCaption = text; }
  void SetOkText(const CString& text) { m_strOkText = text; }
  void SetCancelText(const CString& text) { m_strCancelText = text; }
  void SetThirdText(const CString& text) { m_strThirdText = text; }
  void ShowOk(BOOL show) { m_bShowOk = show; }
  void ShowCancel(BOOL show) { m_bShowCancel = show; }
  void ShowThird(BOOL show) { m_bShowThird = show; }
  void ShowCheck(BOOL show) { m_bShowCheck = show; }
  void SetClosable(BOOL closable) { m_bClosable = closable; }
  void SetDefaultLeft(BOOL left) { m_bDefaultLeft = left; }
  // With show set: the icon, and the text moved to 50 pixels from the left.
  void SetMessageIcon(BOOL show, int icon);
  void AddLine(const CString& text, BOOL emphasised);

  // The check box's state when the dialog closed (each click toggles it).
  BOOL IsChecked() const { return m_bChecked; }
  // The button that closed the dialog: IDOK, IDCANCEL or the third one; 0
  // when it closed otherwise.
  int ClosedBy() const { return m_closedBy; }
  int TextIndent() const { return m_nTextIndent; }
  int LineCount() const { return static_cast<int>(m_lines.size()); }
  CString LineText(int index) const { return index >= 0 && index < LineCount() ? m_lines[index]->text : CString(); }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnPaint();
  afx_msg void OnThird();
  afx_msg void OnCheck();
  afx_msg void OnClose();
  afx_msg void OnSysCommand(UINT command, LPARAM lParam);

  DECLARE_MESSAGE_MAP()

 private:
  struct Line {
    CString text;
    COLORREF colour;
    BOOL emphasised;
  };

  void placeControls(const CRect& client, int bandBottom);
  void chooseDefaultButton();

  CFont* m_pNormalFont;
  CFont* m_pEmphasisFont;
  CString m_strCaption;
  CString m_strOkText;
  CString m_strCancelText;
  CString m_strThirdText;
  int m_nTextIndent;
  BOOL m_bShowOk = TRUE;
  BOOL m_bShowCancel = TRUE;
  BOOL m_bShowThird = FALSE;
  BOOL m_bShowCheck = FALSE;
  BOOL m_bChecked = FALSE;
  BOOL m_bClosable = TRUE;
  BOOL m_bDefaultLeft = TRUE;
  int m_nIcon = kNoIcon;
  OdArray<Line*> m_lines;
  int m_closedBy = 0;
  CButton m_okButton;
  CButton m_cancelButton;
  CButton m_thirdButton;
  CButton m_checkBox;
};

#pragma GCC visibility pop
