// DDX and DDV as MFC does them, with MFC's messages.
#include <mfc/DataExchange.h>
#include <mfc/MessageBox.h>
#include <mfc/UserException.h>
#include <mfc/Wnd.h>
#include <win32/Format.h>
#include <win32/HostLibraryText.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <limits>

namespace {

bool isSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Whole text as a number, blanks around allowed (MFC's simple scan).
template <class Integer>
bool parseInteger(const CStringW& text, Integer& value) {
  const wchar_t* p = text.GetString();
  while (isSpace(*p)) ++p;
  if (!*p) return false;
  wchar_t* end = nullptr;
  // The conversion functions set errno on overflow but don't clear it on success, so an old ERANGE
  // would make good input fail below.
  errno = 0;
  long long parsed = 0;
  if (std::numeric_limits<Integer>::is_signed) {
    parsed = std::wcstoll(p, &end, 10);
  } else {
    // wcstoull accepts a minus sign and wraps the result: "-18446744073709551615" would come out
    // as 1 and pass the range check.
    if (*p == L'-') return false;
    const unsigned long long u = std::wcstoull(p, &end, 10);
    // The comparison is made while the number is still unsigned, before the cast to long long
    // could turn a huge value negative. For UINT, 4294967295 passes and 4294967296 doesn't.
    if (u > static_cast<unsigned long long>(std::numeric_limits<Integer>::max())) return false;
    parsed = static_cast<long long>(u);
  }
  // When no digits were read, as with "abc", end still equals p.
  if (end == p || errno == ERANGE) return false;
  while (isSpace(*end)) ++end;
  // Only blanks may follow the digits: "12 " is accepted, "12x" is not.
  if (*end) return false;
  // Parsing is done in 64 bits, so a number can be valid there and still not fit: "3000000000" is
  // beyond a 32-bit int.
  if (std::numeric_limits<Integer>::is_signed &&
      (parsed < static_cast<long long>(std::numeric_limits<Integer>::min()) ||
       parsed > static_cast<long long>(std::numeric_limits<Integer>::max())))
    return false;
  // value is written only here, so rejected text leaves the caller's number as it was.
  value = static_cast<Integer>(parsed);
  return true;
}

// wcstod also accepts "inf" and "nan" and turns "1e999" into infinity; the isfinite test rejects
// all three. As with integers, value changes only on success.
bool parseDouble(const CStringW& text, double& value) {
  const wchar_t* p = text.GetString();
  while (isSpace(*p)) ++p;
  if (!*p) return false;
  wchar_t* end = nullptr;
  const double parsed = std::wcstod(p, &end);
  if (end == p) return false;
  while (isSpace(*end)) ++end;
  if (*end || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

// The message comes first, so the focus that Fail sets isn't taken away again by the box. Fail
// throws, so control doesn't return to the caller and the rest of the exchange is skipped.
void complainAndFail(CDataExchange* pDX, const CStringW& message) {
  AfxMessageBox(message.GetString(), MB_ICONEXCLAMATION);
  pDX->Fail();
}

CStringW windowText(HWND window) {
  CStringW text;
  if (CWnd* wnd = CWnd::FromHandle(window)) wnd->GetWindowText(text);
  return text;
}

// Both directions for a whole-number field. The control is prepared first because Fail later
// relies on the recorded id. format must match the size and sign of Integer, since value is passed
// as a variable argument.
template <class Integer>
void exchangeInteger(CDataExchange* pDX, int id, Integer& value, const wchar_t* format, const wchar_t* complaint) {
  HWND control = pDX->PrepareEditCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    if (!parseInteger(windowText(control), value)) complainAndFail(pDX, complaint);
  } else {
    CStringW text;
    text.Format(format, value);
    ::SetWindowTextW(control, text.GetString());
  }
}

// digits counts significant digits and matters only when filling the control; reading back uses
// whatever precision the user typed.
void exchangeFloating(CDataExchange* pDX, int id, double& value, int digits) {
  HWND control = pDX->PrepareEditCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    if (!parseDouble(windowText(control), value)) complainAndFail(pDX, zarnHostLibraryText(48500, L"Please enter a number."));
  } else {
    CStringW text;
    text.Format(L"%.*g", digits, value);
    ::SetWindowTextW(control, text.GetString());
  }
}

// Low "1" and high "100" turn the integer pattern into "Please enter an integer between 1 and
// 100." The numbered marks may stand in either order in the pattern.
CStringW rangeMessage(const wchar_t* pattern, const CStringW& low, const CStringW& high) {
  CStringW message(pattern);
  message.Replace(L"%1", low.GetString());
  message.Replace(L"%2", high.GetString());
  return message;
}

// Works in two ways. A nonzero selectMessage finds and selects in one step and falls back to
// setting the window text. Otherwise findMessage looks the string up and setMessage selects it,
// and a failed search leaves the selection alone. The -1 starts the search at the top of the list.
void selectByString(HWND control, const CStringW& value, UINT findMessage, UINT setMessage, UINT selectMessage) {
  if (selectMessage) {
    if (::SendMessageW(control, selectMessage, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString())) ==
        -1)
      ::SetWindowTextW(control, value.GetString());  // a drop-down list ignores this, as in MFC
    return;
  }
  const LRESULT found =
      ::SendMessageW(control, findMessage, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
  if (found != -1) ::SendMessageW(control, setMessage, static_cast<WPARAM>(found), 0);
}

// The messages are parameters so that combo boxes and list boxes share the code; both report no
// selection as -1, which gives an empty string here.
CStringW selectedText(HWND control, UINT getSelection, UINT getLength, UINT getText) {
  CStringW value;
  const LRESULT index = ::SendMessageW(control, getSelection, 0, 0);
  if (index == -1) return value;
  const LRESULT length = ::SendMessageW(control, getLength, static_cast<WPARAM>(index), 0);
  if (length < 0) return value;
  // The length excludes the terminator that the control also writes; GetBufferSetLength provides
  // room for it. buffer must not be used after ReleaseBuffer.
  wchar_t* buffer = value.GetBufferSetLength(static_cast<int>(length));
  ::SendMessageW(control, getText, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
  value.ReleaseBuffer(static_cast<int>(length));
  return value;
}

}  // namespace

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

// Remembers the control for Fail and DDV_MaxChars. The edit flag is cleared so that a failure on a
// button after an edit field doesn't send it EM_SETSEL.
HWND CDataExchange::PrepareCtrl(int id) {
  m_idLastControl = id;
  m_bEditLastControl = FALSE;
  return ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
}

// The flag must be set after PrepareCtrl, which clears it.
HWND CDataExchange::PrepareEditCtrl(int id) {
  HWND control = PrepareCtrl(id);
  m_bEditLastControl = TRUE;
  return control;
}

// Returns the user to the last prepared control, with its text selected if it is an edit field so
// that typing replaces it. The exception is thrown even if the control isn't found.
void CDataExchange::Fail() {
  if (HWND control = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
    ::SetFocus(control);
    if (m_bEditLastControl) ::SendMessageW(control, EM_SETSEL, 0, -1);
  }
  AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int id, CStringW& value) {
  HWND control = pDX->PrepareEditCtrl(id);
  if (pDX->m_bSaveAndValidate)
    value = windowText(control);
  else
    ::SetWindowTextW(control, value.GetString());
}

void DDX_Text(CDataExchange* pDX, int id, int& value) {
  exchangeInteger(pDX, id, value, L"%d", zarnHostLibraryText(48501, L"Please enter an integer."));
}

void DDX_Text(CDataExchange* pDX, int id, UINT& value) {
  exchangeInteger(pDX, id, value, L"%u", zarnHostLibraryText(48502, L"Please enter a positive integer."));
}

void DDX_Text(CDataExchange* pDX, int id, long& value) {
  exchangeInteger(pDX, id, value, L"%ld", zarnHostLibraryText(48501, L"Please enter an integer."));
}

// A double reliably holds 15 significant decimal digits, so 0.1 shows as "0.1" and not as
// 0.10000000000000001.
void DDX_Text(CDataExchange* pDX, int id, double& value) { exchangeFloating(pDX, id, value, 15); }

// Widened to double, 0.1f is about 0.100000001; six digits bring it back to "0.1". value is
// assigned only when saving, so filling the control never changes it.
void DDX_Text(CDataExchange* pDX, int id, float& value) {
  double wide = value;
  exchangeFloating(pDX, id, wide, 6);
  if (pDX->m_bSaveAndValidate) value = static_cast<float>(wide);
}

void DDX_Check(CDataExchange* pDX, int id, int& value) {
  HWND control = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate)
    value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
  else
    ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

// id names the first button of the group, and value is a zero-based position among its radio
// buttons, or -1 for none. With the second of three checked, saving gives 1.
void DDX_Radio(CDataExchange* pDX, int id, int& value) {
  HWND control = pDX->PrepareCtrl(id);
  if (!control) return;
  if (pDX->m_bSaveAndValidate) value = -1;
  // The group runs from the first button until the next control with WS_GROUP.
  int index = 0;
  // The test comes after the body because the first button normally has WS_GROUP itself and would
  // otherwise end the loop at once.
  do {
    // Other controls inside the group, such as a label, are passed over and don't use up an index.
    if (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) {
      if (pDX->m_bSaveAndValidate) {
        if (::SendMessageW(control, BM_GETCHECK, 0, 0) != BST_UNCHECKED) value = index;
      } else {
        ::SendMessageW(control, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      ++index;
    }
    control = ::GetWindow(control, GW_HWNDNEXT);
  } while (control && !(static_cast<DWORD>(::GetWindowLongW(control, GWL_STYLE)) & WS_GROUP));
}

// An index of -1 means no selection in both directions, since CB_SETCURSEL with -1 clears it.
void DDX_CBIndex(CDataExchange* pDX, int id, int& index) {
  HWND control = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
  else
    ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* pDX, int id, CStringW& value) {
  HWND control = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    // The edit text when there is one, else the selected item.
    if (::GetWindowTextLengthW(control) > 0)
      value = windowText(control);
    else
      value = selectedText(control, CB_GETCURSEL, CB_GETLBTEXTLEN, CB_GETLBTEXT);
  } else {
    // CB_SELECTSTRING matches by beginning, ignoring case, so "Re" can select "Red". The two zero
    // messages aren't used on this path.
    selectByString(control, value, 0, 0, CB_SELECTSTRING);
  }
}

// When filling, the whole string must match, though case is still ignored. Saving is the same as
// in DDX_CBString.
void DDX_CBStringExact(CDataExchange* pDX, int id, CStringW& value) {
  HWND control = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    DDX_CBString(pDX, id, value);
    return;
  }
  const LRESULT found =
      ::SendMessageW(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
  if (found != CB_ERR)
    ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
  else
    ::SetWindowTextW(control, value.GetString());
}

void DDX_LBIndex(CDataExchange* pDX, int id, int& index) {
  HWND control = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate)
    index = static_cast<int>(::SendMessageW(control, LB_GETCURSEL, 0, 0));
  else
    ::SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

// Matches by beginning when filling, and clears the selection if nothing matches.
// DDX_LBStringExact leaves the old selection in that case.
void DDX_LBString(CDataExchange* pDX, int id, CStringW& value) {
  HWND control = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    value = selectedText(control, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT);
  } else if (::SendMessageW(control, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(value.GetString())) == LB_ERR) {
    ::SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
}

void DDX_LBStringExact(CDataExchange* pDX, int id, CStringW& value) {
  HWND control = pDX->PrepareCtrl(id);
  if (pDX->m_bSaveAndValidate) {
    value = selectedText(control, LB_GETCURSEL, LB_GETTEXTLEN, LB_GETTEXT);
    return;
  }
  selectByString(control, value, LB_FINDSTRINGEXACT, LB_SETCURSEL, 0);
}

// An object that already has a window is left alone, so running the exchange again doesn't
// subclass it twice.
void DDX_Control(CDataExchange* pDX, int id, CWnd& control) {
  if (control.m_hWnd) return;
  HWND window = pDX->PrepareCtrl(id);
  if (!window || !control.SubclassWindow(window)) AfxThrowInvalidArgException();  // no such control: MFC stops the exchange too
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minimum, int maximum) {
  DDV_MinMaxLong(pDX, value, minimum, maximum);
}

// Compares as UINT and not through DDV_MinMaxLong, because values above 2147483647 don't fit a
// 32-bit long.
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minimum, UINT maximum) {
  if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
  CStringW low, high;
  low.Format(L"%u", minimum);
  high.Format(L"%u", maximum);
  complainAndFail(pDX, rangeMessage(zarnHostLibraryText(48503, L"Please enter an integer between %1 and %2."), low, high));
}

// Checks only when saving, with both limits included. It must directly follow the DDX call for the
// same field, because Fail returns to whichever control was prepared last.
void DDV_MinMaxLong(CDataExchange* pDX, long value, long minimum, long maximum) {
  if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
  CStringW low, high;
  low.Format(L"%ld", minimum);
  high.Format(L"%ld", maximum);
  complainAndFail(pDX, rangeMessage(zarnHostLibraryText(48503, L"Please enter an integer between %1 and %2."), low, high));
}

// The test asks for value to be inside the limits, so a NaN, for which both comparisons are false,
// is refused.
void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minimum, double maximum) {
  if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
  CStringW low, high;
  low.Format(L"%.*g", 15, minimum);
  high.Format(L"%.*g", 15, maximum);
  complainAndFail(pDX, rangeMessage(zarnHostLibraryText(48504, L"Please enter a number between %1 and %2."), low, high));
}

void DDV_MinMaxFloat(CDataExchange* pDX, const float& value, float minimum, float maximum) {
  if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum)) return;
  CStringW low, high;
  low.Format(L"%.*g", 6, static_cast<double>(minimum));
  high.Format(L"%.*g", 6, static_cast<double>(maximum));
  complainAndFail(pDX, rangeMessage(zarnHostLibraryText(48504, L"Please enter a number between %1 and %2."), low, high));
}

// Takes no id but uses the last prepared control, so it must come right after that field's DDX
// call. Saving checks the length; filling sets the control's typing limit.
void DDV_MaxChars(CDataExchange* pDX, const CStringW& value, int count) {
  HWND control = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, pDX->m_idLastControl);
  if (pDX->m_bSaveAndValidate) {
    if (value.GetLength() <= count) return;
    CStringW limit;
    limit.Format(L"%d", count);
    CStringW message(zarnHostLibraryText(48505, L"Please enter no more than %1 characters."));
    message.Replace(L"%1", limit.GetString());
    complainAndFail(pDX, message);
  }
  if (!control) return;
  // "ComboBox" and its terminator need 9 of the 16 characters; a longer class name is cut short
  // and can't match it.
  wchar_t className[16] = {};
  ::GetClassNameW(control, className, 16);
  const bool combo = std::wcscmp(className, L"ComboBox") == 0;
  ::SendMessageW(control, combo ? CB_LIMITTEXT : EM_LIMITTEXT, static_cast<WPARAM>(count), 0);
}
