// The text cells: loading, showing, laying out and committing typed values.
#include <kitbase/propgrid/PropertyEditCells.h>

#include <kitbase/propgrid/PropListBox.h>
#include <kitbase/utils/DrawTempEnts.h>
#include <kitbase/utils/ResourceHandle.h>

#include <drawing/Db2dPolyline.h>
#include <drawing/DbPolyline.h>
#include <drawing/RxClass.h>
#include <drawing/RxDictionary.h>

#include <mfc/ExtensionModule.h>

#include <host/Coordinates.h>
#include <host/NumberText.h>
#include <host/ui/NavDialog.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// In the current units; a value too long for them (1e300 in decimal units)
// in scientific units, and no text for one that has none.
CString formatDouble(double value) {
  wchar_t buffer[120] = {};
  if (kvdbRToS(value, -1, -1, buffer) == RTNORM) return CString(buffer);
  return kvdbRToS(value, 1, -1, buffer) == RTNORM ? CString(buffer) : CString();
}

CString formatInt(int value) {
  CString text;
  text.Format(L"%d", value);
  return text;
}

}  // namespace

// Only Enter pressed in this very box is caught. The key is noted in m_enter and swallowed; the
// commit itself doesn't happen here but through processSubControl.
BOOL CPropertyEdit::PreTranslateMessage(MSG* msg) {
  if (msg->hwnd == m_hWnd && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    m_enter = true;
    return TRUE;  // no line break in the box, no default button of the dialog
  }
  return CKvUiEdit::PreTranslateMessage(msg);
}

// ---------------------------------------------------------------- the family base

CKvPropertyEditTButton::CKvPropertyEditTButton() { m_textCell = true; }

// The virtual call runs this class's own CreateControl even while a derived cell is being built.
// Kinds with other controls therefore start from the default constructor and call their own
// version.
CKvPropertyEditTButton::CKvPropertyEditTButton(CWnd* list) : CPropListSubItem(list) {
  m_textCell = true;
  CreateControl();
  m_editColor = 0xFFFFFF;
  m_enableEdit = 1;
}

CKvPropertyEditTButton::~CKvPropertyEditTButton() {
  // Unbound first: a focused edit box that dies reports losing the focus,
  // and a dying cell commits nothing.
  m_record = nullptr;
  for (CWnd* control : {static_cast<CWnd*>(&m_edit), static_cast<CWnd*>(&m_button1),
                        static_cast<CWnd*>(&m_button2), static_cast<CWnd*>(&m_static)})
    if (control->m_hWnd) control->DestroyWindow();
}

// Used for creating the controls only; showSubControl works out the rectangle they are finally
// placed in.
CRect CKvPropertyEditTButton::controlRect() const {
  CRect rect = m_valueRect;
  rect.DeflateRect(1, 1);
  return rect;
}

// Updates the static's side only: m_valueText, the static's value and, if the window exists, its
// text. The edit box is left alone, so callers that change the value themselves must set its text
// too.
void CKvPropertyEditTButton::setShownText(const CString& text) {
  m_valueText = text;
  m_static.setValue(text);
  if (m_static.m_hWnd) {
    m_static.SetWindowText(text);
    m_static.Invalidate();
  }
}

// Without a list window nothing is made and m_edit keeps a null handle, which the CreateControl
// versions read as not yet created, so a later call tries again. The edit box's id is recorded in
// m_controlIds; the static's fixed 0xFFFF is not.
void CKvPropertyEditTButton::createEditAndStatic(DWORD editStyle, const wchar_t* initialText) {
  auto* list = dynamic_cast<CPropListBox*>(m_parentWnd);
  if (!list || !list->m_hWnd) return;
  const CRect rect = controlRect();
  const UINT id = list->GenerateSubControlID();
  m_edit.Create(editStyle, rect, list, id);
  m_edit.SetFont(CPropListBox::GetNormalFont());
  m_controlIds.push_back(id);
  m_static.Create(initialText, WS_CHILD | SS_NOTIFY | SS_OWNERDRAW, rect, list, 0xFFFF);
  m_static.SetFont(CPropListBox::GetNormalFont());
  m_edit.SetWindowText(initialText);
  setShownText(initialText);
}

void CKvPropertyEditTButton::createButton(CKvPropertyButton& button, DWORD style) {
  auto* list = dynamic_cast<CPropListBox*>(m_parentWnd);
  if (!list || !list->m_hWnd) return;
  const UINT id = list->GenerateSubControlID();
  button.Create(L"", style, controlRect(), list, id);
  button.SetFont(CPropListBox::GetNormalFont());
  m_controlIds.push_back(id);
}

void CKvPropertyEditTButton::CreateControl() {
  if (m_edit.m_hWnd) return;
  createEditAndStatic(WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL, L"9527.123");
}

// Runs only while m_valueLoaded is false, so showing the row again doesn't overwrite what the user
// typed.
void CKvPropertyEditTButton::InitValue() {
  if (!hasBoundEntry() || m_valueLoaded) return;
  const OdGiVariant* value = boundValue();
  CString text;
  bool loaded = true;
  switch (value->type()) {
    case OdGiVariant::kDouble:
      // Never the placeholder the controls were made with: it would pass
      // for the value.
      text = formatDouble(value->asDouble());
      break;
    case OdGiVariant::kString:
      text = value->asString().c_str();
      break;
    case OdGiVariant::kInt:
      text = formatInt(value->asInt());
      break;
    default:
      loaded = false;
      break;
  }
  // A value of another type leaves the texts as they are, but the cell still takes its name and
  // read-only state and counts as loaded.
  if (loaded) {
    if (m_edit.m_hWnd) m_edit.SetWindowText(text);
    setShownText(text);
  }
  m_valueLoaded = true;
  m_enableEdit = m_record->readOnly ? 0 : 1;
  m_name = m_record->names[m_valueIndex].c_str();
  m_static.setBackColor(m_editColor);
}

// Three states follow: focused and editable shows the edit box with its buttons, focused but
// read-only shows the static with the buttons, and unfocused shows the static alone. InitValue
// comes before the choice because it sets m_enableEdit from the record.
int CKvPropertyEditTButton::showSubControl() {
  CreateControl();
  if (!hasBoundEntry() || !m_edit.m_hWnd) {
    HideSubControl();  // a cell without its record entry shows nothing
    return 0;
  }
  InitValue();
  CRect rect = m_valueRect;
  rect.left += 1;
  rect.top += 1;
  rect.right -= 1;
  if (m_focused) rect.bottom -= 1;
  m_static.setBackColor(m_enableEdit ? m_editColor : ::GetSysColor(COLOR_MENU));
  if (m_focused && m_enableEdit) {
    // The status must be false while editing starts: processSubControl ignores notifications from
    // the box as long as it is false and the box has the focus, and leaveControl reports it to its
    // caller.
    m_edit.setCurStatus(false);
    m_static.ShowWindow(SW_HIDE);
    OnSize(rect);
    SetFocus();
  } else if (m_focused) {
    EnableEdit(rect);
  } else {
    // Arms the focus hand-over for the next time the cell is edited.
    m_focusPending = true;
    HideSubControlNoStatic();
    m_static.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                          SWP_NOZORDER | SWP_SHOWWINDOW);
    m_static.Invalidate();
  }
  return 1;
}

// Places the edit box and square buttons, each as wide as the row is high. For h = 18 and two
// buttons 1 + 2 * 19 = 39 pixels are reserved. With the right edge at 200 the box ends at 161 and
// the buttons run from 162 to 180 and from 181 to 199. Without buttons the box takes the whole
// width.
void CKvPropertyEditTButton::OnSize(CRect& rect) {
  const int h = rect.Height();
  const int buttons = (m_button1.m_hWnd ? 1 : 0) + (m_button2.m_hWnd ? 1 : 0);
  const int reserved = buttons ? 1 + buttons * (h + 1) : 0;
  m_edit.SetWindowPos(nullptr, rect.left, rect.top, rect.Width() - reserved, h, SWP_NOZORDER | SWP_SHOWWINDOW);
  int x = rect.right - reserved + 1;
  for (CKvPropertyButton* button : {&m_button1, &m_button2}) {
    if (!button->m_hWnd) continue;
    button->SetWindowPos(nullptr, x, rect.top, h, h, SWP_NOZORDER | SWP_SHOWWINDOW);
    x += h + 1;
  }
}

// The same arithmetic as OnSize, with the static in place of the edit box. The two must stay in
// step, or the buttons would jump between an editable and a read-only row.
void CKvPropertyEditTButton::EnableEdit(CRect rect) {
  const int h = rect.Height();
  const int buttons = (m_button1.m_hWnd ? 1 : 0) + (m_button2.m_hWnd ? 1 : 0);
  const int reserved = buttons ? 1 + buttons * (h + 1) : 0;
  m_edit.ShowWindow(SW_HIDE);
  m_static.SetWindowPos(nullptr, rect.left, rect.top, rect.Width() - reserved, h, SWP_NOZORDER | SWP_SHOWWINDOW);
  m_static.Invalidate();
  int x = rect.right - reserved + 1;
  for (CKvPropertyButton* button : {&m_button1, &m_button2}) {
    if (!button->m_hWnd) continue;
    button->SetWindowPos(nullptr, x, rect.top, h, h, SWP_NOZORDER | SWP_SHOWWINDOW);
    x += h + 1;
  }
}

void CKvPropertyEditTButton::HideSubControl() {
  HideSubControlNoStatic();
  if (m_static.m_hWnd) m_static.ShowWindow(SW_HIDE);
}

// Leaves the static alone, so showSubControl can put away the editing controls while the value
// stays visible.
void CKvPropertyEditTButton::HideSubControlNoStatic() {
  if (m_edit.m_hWnd) m_edit.ShowWindow(SW_HIDE);
  if (m_button1.m_hWnd) m_button1.ShowWindow(SW_HIDE);
  if (m_button2.m_hWnd) m_button2.ShowWindow(SW_HIDE);
}

// Acts only when a hand-over is pending or was requested, then clears both marks. Otherwise each
// repeated showSubControl would select the whole text again while the user is typing.
void CKvPropertyEditTButton::SetFocus() {
  if (!(m_focusPending || m_focusRequest) || !m_edit.m_hWnd) return;
  m_edit.SetFocus();
  m_edit.SetSel(0, -1);
  m_edit.SendMessage(EM_SCROLLCARET);
  m_focusPending = false;
  m_focusRequest = 0;
}

// Without an edit box nothing holds the user back, so the cell may be left.
bool CKvPropertyEditTButton::leaveControl() { return m_edit.m_hWnd ? m_edit.getCurStatus() : true; }

int CKvPropertyEditTButton::processSubControl(UINT id) {
  if (m_edit.m_hWnd && id == static_cast<UINT>(m_edit.GetDlgCtrlID())) {
    // Notifications that arrive while the user is still typing are dropped. The text is committed
    // once the status is set or the focus has gone elsewhere.
    if (!m_edit.getCurStatus() && ::GetFocus() == m_edit.m_hWnd) return 0;
    return GetValue();
  }
  if (m_button1.m_hWnd && id == static_cast<UINT>(m_button1.GetDlgCtrlID())) return OnButton1Clk();
  if (m_button2.m_hWnd && id == static_cast<UINT>(m_button2.GetDlgCtrlID())) return OnButton2Clk();
  return 0;
}

const OdGiVariant* CKvPropertyEditTButton::heldValue() const {
  // What the row holds now: the new value once a commit wrote one of the
  // value's own type; a value standing for differing objects stays.
  const OdGiVariant* value = boundValue();
  const OdGiVariant* newValue = boundNewValue();
  // If the row loaded 5.0 and 7.0 was committed since, this gives 7.0. If the row loaded a text
  // but commits numbers, the types differ and the text is returned.
  return newValue->type() == value->type() ? newValue : value;
}

// Shows what the row holds now, not what it first loaded: after 5 was replaced by 7, a rejected
// entry goes back to 7. A value of another type empties the box.
void CKvPropertyEditTButton::restoreRecordValue() {
  const OdGiVariant* value = heldValue();
  CString text;
  if (value->type() == OdGiVariant::kString)
    text = value->asString().c_str();
  else if (value->type() == OdGiVariant::kDouble)
    text = formatDouble(value->asDouble());
  else if (value->type() == OdGiVariant::kInt)
    text = formatInt(value->asInt());
  m_edit.SetWindowText(text);
}

// The new value's type decides how the typed text is read. 1 means something new was written; 0
// means it was unchanged or refused, and the new value is untouched.
int CKvPropertyEditTButton::GetValue() {
  if (!hasBoundEntry() || !m_edit.m_hWnd) return 0;
  CString typed;
  m_edit.GetWindowText(typed);
  // Typing the first value back after a commit is a change too.
  const OdGiVariant* value = heldValue();
  OdGiVariant* newValue = boundNewValue();
  double d = 0.0;
  const bool parsed = kvdbDisToF(typed, -1, &d) == RTNORM;
  switch (newValue->type()) {
    case OdGiVariant::kDouble: {
      bool accept = false;
      if (parsed) {
        // The held value is a text here only when the row loaded one, so there is no number to
        // compare with and whatever parses is accepted.
        if (value->type() == OdGiVariant::kString) {
          accept = true;
        } else {
          // Differences up to 1e-9 count as no change: 5.0000000001 typed over 5 differs by 1e-10
          // and is put back. A typed "-0" is accepted even over 0, where the difference alone
          // would refuse it.
          const double diff = std::fabs(d - value->asDouble());
          accept = diff > 1e-9 || (typed.GetLength() > 0 && typed[0] == L'-' && d == 0.0);
        }
      }
      if (!accept) {
        // This also runs for an unchanged number, so the box returns to the standard format
        // whatever way the same number was typed.
        restoreRecordValue();
        return 0;
      }
      newValue->set(d);
      setShownText(typed);
      return 1;
    }
    case OdGiVariant::kString:
      if (CString(value->asString().c_str()) != typed) {
        newValue->set(OdString(typed.GetString()));
        setShownText(typed);
        return 1;
      }
      return 0;
    case OdGiVariant::kInt: {
      // A number beyond the int range is refused like one with a point.
      if (!parsed || typed.Find(L'.') >= 0 || !(d > INT_MIN - 1.0 && d < INT_MAX + 1.0)) {
        restoreRecordValue();
        return 0;
      }
      // The range test above must come first, because converting a double that doesn't fit an int
      // is undefined. Its limits let through whatever truncates to a valid int, such as
      // 2147483647.5.
      const int i = static_cast<int>(d);
      // An unchanged number is not committed again. If the held value is a text, there is nothing
      // to compare with and the number is taken.
      if (value->type() == OdGiVariant::kInt && i == value->asInt()) return 0;
      newValue->set(i);
      setShownText(typed);
      return 1;
    }
    default:
      return 0;
  }
}

int CKvPropertyEditTButton::OnButton2Clk() {
  if (!hasBoundEntry()) return 0;
  bool allEnabled = true;
  for (CKvPropertyButton* button : {&m_button1, &m_button2}) {
    if (!button->m_hWnd) continue;
    // Each button's state is read before it is switched off, so the result is 1 only if no
    // existing button was disabled on entry. Both end up enabled.
    if (!button->IsEnableWindowEx()) allEnabled = false;
    button->EnableWindowEx(0);
  }
  for (CKvPropertyButton* button : {&m_button1, &m_button2})
    if (button->m_hWnd) button->EnableWindowEx(1);
  return allEnabled ? 1 : 0;
}

// ---------------------------------------------------------------- kinds

CKvPropertyEditOButton::CKvPropertyEditOButton() = default;

// Starts from the default base constructor, which makes no controls. The base constructor taking
// the list would create the edit box first, and CreateControl below would then return at its
// handle check without making the button.
CKvPropertyEditOButton::CKvPropertyEditOButton(CWnd* list) {
  m_parentWnd = list;
  CreateControl();
  m_editColor = 0xFFFFFF;
  m_enableEdit = 1;
  m_focusPending = true;
}

CKvPropertyEditOButton::~CKvPropertyEditOButton() = default;

void CKvPropertyEditOButton::CreateControl() {
  if (m_edit.m_hWnd) return;
  createEditAndStatic(WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL, L"123.9527");
  // The edit box's handle marks the controls as made. If it could not be created the button is
  // skipped too, and a later call makes both.
  if (!m_edit.m_hWnd) return;
  createButton(m_button1, WS_CHILD);
  m_button1.SetBitmapId(10001, 0);
}

// Takes the default base constructor for the same reason, so that this class's CreateControl makes
// the box.
CKvPropertyEditPButton::CKvPropertyEditPButton(CWnd* list) {
  m_parentWnd = list;
  CreateControl();
  m_editColor = 0xFFFFFF;
  m_enableEdit = 1;
  m_focusPending = true;
}

CKvPropertyEditPButton::~CKvPropertyEditPButton() = default;

void CKvPropertyEditPButton::CreateControl() {
  if (m_edit.m_hWnd) return;
  createEditAndStatic(WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL, L"1");
}

// ---------------------------------------------------------------- file path

CKvPropertyFilePathEditButton::CKvPropertyFilePathEditButton(CWnd* list) {
  m_parentWnd = list;
  CreateControl();
  m_editColor = 0xFFFFFF;
  m_enableEdit = 1;
}

CKvPropertyFilePathEditButton::~CKvPropertyFilePathEditButton() = default;

void CKvPropertyFilePathEditButton::CreateControl() {
  if (m_edit.m_hWnd) return;
  createEditAndStatic(WS_CHILD, L"1");
  if (!m_edit.m_hWnd) return;
  createButton(m_button1, WS_CHILD);
  m_button1.SetFlat(true, true);
}

// Both lists grow together and a null becomes an empty text, so a pattern and its description
// always share an index.
void CKvPropertyFilePathEditButton::addFileTypeFilter(const wchar_t* pattern, const wchar_t* description) {
  m_patterns.push_back(OdString(pattern ? pattern : L""));
  m_descriptions.push_back(OdString(description ? description : L""));
}

// Works on entry 0 of the record whatever entry the cell is bound to, hence the check for that
// entry. A cancelled dialog or a choice of several files changes nothing and returns 0.
int CKvPropertyFilePathEditButton::OnButton1Clk() {
  if (!m_record || !m_record->hasEntry(0)) return 0;
  CNavDataArray chosen;
  CNavFilterArray filters;
  const size_t count = std::min(m_patterns.size(), m_descriptions.size());
  for (size_t i = 0; i < count; ++i) filters.AddFilter(m_patterns[i].c_str(), m_descriptions[i].c_str());
  CKvUiNavDialog dialog(chosen, filters);
  dialog.SetOpenFile(true);
  dialog.SetReadOnlyCheckboxVisible(false);
  dialog.SetReadOnlyAllowed(false);
  dialog.SetInitialFileName(L"");
  dialog.SetDialogCaption(m_title.c_str());
  dialog.SetPreviewVisible(true);
  // Only a confirmed choice of exactly one file is taken.
  if (dialog.DoModal() != IDOK || chosen.GetCount() != 1) return 0;
  const OdString path(chosen.GetAt(0)->GetText().GetString());
  // Writing the path to both the value and the new value makes them equal strings. For a row bound
  // to entry 0, a later commit of the same text finds no change.
  m_record->values[0]->set(path);
  m_record->newValues[0]->set(path);
  // The row shows the file chosen, not the text it had before.
  const CString shown(path.c_str());
  if (m_edit.m_hWnd) m_edit.SetWindowText(shown);
  setShownText(shown);
  return 1;
}

// ---------------------------------------------------------------- vertex number

CKvPropertySpinButton::CKvPropertySpinButton(CWnd* list) {
  m_parentWnd = list;
  CreateControl();
  m_editColor = 0xFFFFFF;
  m_enableEdit = 1;
  m_focusPending = true;
}

// Takes away the temporary drawings, so no vertex marker outlives its cell.
CKvPropertySpinButton::~CKvPropertySpinButton() { CKvDrawTempEnts::clear(); }

void CKvPropertySpinButton::CreateControl() {
  if (m_edit.m_hWnd) return;
  createEditAndStatic(WS_CHILD, L"");
  if (!m_edit.m_hWnd) return;
  createButton(m_button1, WS_CHILD);
  createButton(m_button2, WS_CHILD);
  showStepBitmaps();
}

// The bitmaps live in kitbase's resources, while MFC looks them up through a module-wide handle.
// That handle is switched only for these two calls and must be put back, or later resource lookups
// would go to the wrong module. If kitbase has no handle, the current one stays in use.
void CKvPropertySpinButton::showStepBitmaps() {
  HINSTANCE previous = AfxGetResourceHandle();
  if (HINSTANCE kitbaseres = getResourceHandle()) AfxSetResourceHandle(kitbaseres);
  m_button1.SetBitmaps(5215, 0xFFFFFF, 0, 0);
  m_button2.SetBitmaps(5216, 0xFFFFFF, 0, 0);
  AfxSetResourceHandle(previous);
}

void CKvPropertySpinButton::showNumber(int number) {
  const CString text = formatInt(number);
  if (m_edit.m_hWnd) m_edit.SetWindowText(text);
  setShownText(text);
}

// The bound integer is the number of vertices, not the current one. It becomes the upper limit,
// and the row starts at 0, which means no vertex has been picked yet.
void CKvPropertySpinButton::InitValue() {
  if (!hasBoundEntry() || m_valueLoaded) return;
  const OdGiVariant* value = boundValue();
  if (value->type() == OdGiVariant::kInt) {
    m_current = 0;
    m_highest = value->asInt();
    // With a single vertex there is nothing to step through, so both buttons are switched off.
    if (m_highest == 1) {
      m_button1.EnableWindowEx(0);
      m_button2.EnableWindowEx(0);
    } else if (!m_button1.IsEnableWindowEx() || !m_button2.IsEnableWindowEx()) {
      // A reload with more vertices steps again, with the step bitmaps.
      m_button1.EnableWindowEx(1);
      m_button2.EnableWindowEx(1);
      showStepBitmaps();
    }
    showNumber(0);
  }
  // Unlike in the base, the record's read-only flag is not consulted: the number can always be
  // edited.
  m_enableEdit = 1;
  m_valueLoaded = true;
  m_name = m_record->names[m_valueIndex].c_str();
  m_static.setBackColor(m_editColor);
}

// The base goes first because it loads the value and refuses a cell without its record entry.
// m_marker records whether the cross is drawn, so it is drawn once on gaining the focus and once
// more on losing it, however often the row is shown between.
int CKvPropertySpinButton::showSubControl() {
  if (!CKvPropertyEditTButton::showSubControl()) return 0;
  if (m_focused && !m_marker) {
    drawMarker();
    m_marker = true;
  } else if (!m_focused && m_marker) {
    drawMarker();  // complementing ink: the same cross again erases it
    m_marker = false;
  }
  return 1;
}

// The point is read anew on each call. Erasing relies on drawing the same cross in the same place,
// so the record's coordinates must match those of the first drawing.
void CKvPropertySpinButton::drawMarker() const {
  const OdGePoint3d point = GetCurPoint();
  const double at[3] = {point.x, point.y, point.z};
  CKvDrawTempEnts::drawFork(at, -1, 0);
}

// The new number must be in the record before the marker is drawn, because GetCurPoint reads the
// record. Without a bound entry only the display changes.
void CKvPropertySpinButton::stepTo(int number) {
  m_current = number;
  showNumber(number);
  if (!hasBoundEntry()) return;
  boundNewValue()->set(number);
  drawMarker();
}

// Steps back and wraps: with 5 vertices 1 goes to 5, and so does the initial 0.
int CKvPropertySpinButton::OnButton1Clk() {
  stepTo(m_current - 1 < 1 ? m_highest : m_current - 1);
  return 0;
}

// Steps forward and wraps: with 5 vertices 5 goes to 1, while the initial 0 goes to 1 in the
// ordinary way.
int CKvPropertySpinButton::OnButton2Clk() {
  stepTo(m_current + 1 > m_highest ? 1 : m_current + 1);
  return 0;
}

// Returns 0 even when a number was taken, unlike the base; the number is passed on through the new
// value alone.
int CKvPropertySpinButton::GetValue() {
  if (!hasBoundEntry() || !m_edit.m_hWnd) return 0;
  CString typed;
  m_edit.GetWindowText(typed);
  double d = 0.0;
  // A number beyond the int range is refused like any other out of range.
  const bool parsed = kvdbDisToF(typed, -1, &d) == RTNORM && d > INT_MIN - 1.0 && d < INT_MAX + 1.0;
  const int k = parsed ? static_cast<int>(d) : 0;
  // With 5 vertices and 2 current, typing 9, 0 or 2 puts 2 back, while 4 is taken. Text that
  // doesn't parse is handled like 0.
  if (!parsed || k == m_current || k > m_highest || k <= 0) {
    m_edit.SetWindowText(formatInt(m_current));
    return 0;
  }
  boundNewValue()->set(k);
  drawMarker();
  m_current = k;
  setShownText(formatInt(k));
  return 0;
}

// Builds the point from the record's new values. It stays at the origin unless both x and y are
// present as doubles.
OdGePoint3d CKvPropertySpinButton::GetCurPoint() const {
  OdGePoint3d point(0, 0, 0);
  if (!m_record) return point;
  // For kind 3 the coordinates start at entry 1 instead of 0, so x, y and z are read from entries
  // 1, 2 and 3.
  const size_t s = m_record->kind == 3 ? 1 : 0;
  const OdArray<OdGiVariant*>& entries = m_record->newValues;
  // Checks index, null and type together, so a short or mixed record is never read beyond its end
  // or as the wrong type.
  auto isDouble = [&](size_t i) { return i < entries.size() && entries[i] && entries[i]->type() == OdGiVariant::kDouble; };
  if (isDouble(s) && isDouble(s + 1)) {
    point.x = entries[s]->asDouble();
    point.y = entries[s + 1]->asDouble();
    if (m_record->dimension == 3 && isDouble(s + 2)) {
      point.z = entries[s + 2]->asDouble();
    } else if (m_record->dimension != 3 && !m_record->objects.empty()) {
      OdGePoint3d corps;
      if (GetCorpsPointZ(corps)) point = corps;
    }
  }
  // For a section the point is converted from world to user coordinates; if that fails it stays as
  // read.
  if (firstObjectIsSection()) {
    const double from[3] = {point.x, point.y, point.z};
    double to[3] = {0, 0, 0};
    if (kvdbWcs2Ucs(from, to, false)) point.set(to[0], to[1], to[2]);
  }
  return point;
}

bool CKvPropertySpinButton::firstObjectIsSection() const {
  if (!m_record || m_record->objects.empty()) return false;
  // Looked up by name: the section class lives in the modeler, which kitbase
  // does not link; without it loaded no object can be one.
  OdRxObjectPtr found = odrxClassDictionary()->getAt(OdString(L"OdDbSection"));
  if (found.isNull() || !found->isKindOf(OdRxClass::desc())) return false;
  // The cast relies on the isKindOf test above, since the dictionary hands out plain runtime
  // objects that need not be classes.
  auto* section = static_cast<OdRxClass*>(found.get());
  OdDbObjectPtr object = m_record->objects[0].first.openObject(OdDb::kForRead);
  return !object.isNull() && object->isKindOf(section);
}

// Takes the first usable vertex of the record's first object, in user coordinates. On false the
// caller's point is untouched, because it is set only after the conversion succeeds.
bool CKvPropertySpinButton::GetCorpsPointZ(OdGePoint3d& point) const {
  if (!m_record || m_record->objects.empty()) return false;
  OdDbObjectPtr object = m_record->objects[0].first.openObject(OdDb::kForRead);
  if (object.isNull()) return false;
  OdSmartPtr<OdDbPolyline> light = OdDbPolyline::cast(object.get());
  if (!light.isNull()) {
    auto* polyline = static_cast<OdDbPolyline*>(light.get());
    OdGePoint3d first;
    // A polyline without vertices has no point to offer.
    if (polyline->numVerts() == 0 || polyline->getPointAt(0, first) != eOk) return false;
    const double from[3] = {first.x, first.y, first.z};
    double to[3] = {0, 0, 0};
    if (!kvdbWcs2Ucs(from, to, false)) return false;
    point.set(to[0], to[1], to[2]);
    return true;
  }
  OdSmartPtr<OdDb2dPolyline> heavy = OdDb2dPolyline::cast(object.get());
  if (heavy.isNull()) return false;
  auto* polyline = static_cast<OdDb2dPolyline*>(heavy.get());
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step()) {
    OdSmartPtr<OdDb2dVertex> vertex = OdDb2dVertex::cast(it->entity().get());
    if (vertex.isNull()) continue;
    auto* v = static_cast<OdDb2dVertex*>(vertex.get());
    // Other vertex types, such as those added by curve fitting, are passed over, so the result
    // comes from a vertex that defines the polyline.
    if (v->vertexType() != OdDb::k2dVertex && v->vertexType() != OdDb::k2dSplineCtlVertex) continue;
    const OdGePoint3d at = v->position();
    const OdGeVector3d normal = polyline->normal();
    // Vertices of this older polyline lie in its own coordinate system, so the height comes from
    // the polyline's elevation and its normal is needed for the conversion. The light polyline's
    // point above is converted from world coordinates instead.
    const double from[3] = {at.x, at.y, polyline->elevation()};
    const double n[3] = {normal.x, normal.y, normal.z};
    double to[3] = {0, 0, 0};
    if (!kvdbEcs2Ucs(from, to, n, false)) return false;
    point.set(to[0], to[1], to[2]);
    return true;
  }
  return false;
}
