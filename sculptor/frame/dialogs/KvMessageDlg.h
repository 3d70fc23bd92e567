#pragma once
// sculptor's modal message box: a title, message lines drawn in colour, an
// optional system icon, OK and Cancel and an optional check box. It lays
// itself out as it paints, so that its height fits the text.
#include <host/ui/PxUiDialog.h>
#include <mfc/CString.h>
#include <mfc/Controls.h>
#include <mfc/GdiObjects.h>
#include <drawing/OdArray.h>

#pragma GCC visibility push(hidden)

class CKvMessageDlg : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvMessageDlg)

 public:
  // The template in sculptor's resource library and its controls.
  enum { IDD = 6300 };
  static constexpr int kCheckBoxId = 10001;
  static constexpr int kDefaultHolderId = 10000;  // hidden; only gives up the default style

  // The icons offered (iconKind); any other value draws none.
  enum IconKind { kNoIcon = 0, kWarning = 1, kInformation = 2, kQuestion = 3, kError = 4 };

  CKvMessageDlg();
  ~CKvMessageDlg() override;

  // Take effect when the dialog initialises.
  void setTitle(const CString& title);
  void setCancelText(const CString& text);
  void setCheckText(const CString& text);

  void hideOkButton();
  void showCheckBox();
  // No icon, and the text starts 10 pixels from the left.
  void setPlainLayout();
  void addMessageLine(const CString& text);
  // The text of message line index; empty beyond the last.
  CString messageLine(int index) const {
    return index >= 0 && index < static_cast<int>(m_lines.size()) ? m_lines[index]->text : CString();
  }

  // The check box's state when the dialog closed.
  int isChecked() const { return m_checked; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnPaint();
  afx_msg void toggleChecked();

  DECLARE_MESSAGE_MAP()

 private:
  struct MessageLine {
    CString text;
    COLORREF colour;
    int emphasis;
  };

  // Draws the lines into dc from text.top on; returns where the button
  // band starts.
  int drawLines(CDC& dc, CRect text);
  void placeControls(const CRect& client, int bandBottom);
  void chooseDefaultButton();

  CButton m_checkBox;
  CButton m_okButton;
  CButton m_cancelButton;
  CFont* m_messageFont;
  COLORREF m_lineColour;
  CString m_title;
  CString m_okText;
  CString m_cancelText;
  CString m_checkText;
  int m_topMargin = 10;
  int m_lineGap = 5;
  int m_leftMargin = 50;
  int m_okVisible = 1;
  int m_checkVisible = 0;
  int m_checked = 0;
  int m_iconKind = kWarning;
  OdArray<MessageLine*> m_lines;
};

#pragma GCC visibility pop
