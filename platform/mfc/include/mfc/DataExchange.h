#pragma once
// Dialog data exchange (DDX) and validation (DDV). Loading fills the
// controls from the members; saving reads and checks them. A value that
// does not read or is out of range is told to the user (AfxMessageBox, so
// tests answer it from the queue), the control gets the focus, and the
// exchange stops with CUserException; UpdateData then answers FALSE.
//
// Numbers are written as MFC writes them: integers "%d", "%u", "%ld";
// doubles "%.15g" and floats "%.6g". The messages are MFC's English ones.
#include <mfc/CString.h>
#include <mfc/WinUser.h>

class CWnd;

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate);

  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  int m_idLastControl = 0;
  BOOL m_bEditLastControl = FALSE;

  // The control's window, remembered as the last control (null when the dialog has none).
  HWND PrepareCtrl(int id);
  HWND PrepareEditCtrl(int id);
  // Focus to the last control (its text selected when it is an edit), then CUserException.
  [[noreturn]] void Fail();
};

void DDX_Text(CDataExchange* pDX, int id, CStringW& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_Text(CDataExchange* pDX, int id, UINT& value);
void DDX_Text(CDataExchange* pDX, int id, long& value);
void DDX_Text(CDataExchange* pDX, int id, double& value);
void DDX_Text(CDataExchange* pDX, int id, float& value);
void DDX_Check(CDataExchange* pDX, int id, int& value);
// id is the first button of the radio group; value the index of the checked one (-1: none).
void DDX_Radio(CDataExchange* pDX, int id, int& value);
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
void DDX_CBString(CDataExchange* pDX, int id, CStringW& value);
void DDX_CBStringExact(CDataExchange* pDX, int id, CStringW& value);
void DDX_LBIndex(CDataExchange* pDX, int id, int& index);
void DDX_LBString(CDataExchange* pDX, int id, CStringW& value);
void DDX_LBStringExact(CDataExchange* pDX, int id, CStringW& value);
// Subclasses the control with `control` the first time.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control);

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minimum, UINT maximum);
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minimum, long maximum);
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minimum, double maximum);
void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minimum, float maximum);
// Saving: no more than `count` characters; loading: limits the edit or combo box to that.
void DDV_MaxChars(CDataExchange* pDX, const CStringW& value, int count);
