/*
 * Lets the user choose the look of an interference check and hands the choice back to the command.
 * runInterfereSettings copies the command's values into a modal dialog and takes them back only
 * after OK. Styles travel as ids outside the dialog but as translated names in its lists:
 * fillLists turns ids into display names to preselect them, and OnOK goes the other way, from
 * display name to dictionary name to id. The colour takes a separate path, read from the current
 * drawing and written straight back to it.
 */
#include <sculptor/solidedit/InterfereSettingDialog.h>

#include <sculptor/frame/SculptorResources.h>
#include <sculptor/solidedit/InterfereSettings.h>
#include <sculptor/solidedit/InterfereSupport.h>
#include <sculptor/solidedit/InterfereTexts.h>

#include <moduleframe/ResText.h>

#include <mfc/DataExchange.h>
#include <mfc/WinUser.h>

#include <drawing/DbDictionary.h>
#include <drawing/DbVisualStyle.h>

#include <cwctype>
#include <vector>

using namespace interferetext;

namespace {

bool sameNoCase(const std::wstring& a, const std::wstring& b) {
  // Equal lengths are required first, which also keeps b[i] within range in the loop.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::towlower(a[i]) != std::towlower(b[i])) return false;
  return true;
}

std::wstring interferenceText(const interferetext::Text& text) { return ResText(text.id, text.builtIn).load(); }

// Ties a fixed dictionary name to its translated display text. The table is read in both
// directions, so the display texts have to differ from each other in every language, or the way
// back would stop at the wrong style.
struct NamedStyle {
  const wchar_t* name;
  interferetext::Text display;
};

// Tested in this order; a name matching none is realistic.
const NamedStyle kNamedStyles[] = {
    {L"2dWireFrame", kNamed2dWireframe}, {L"Conceptual", kNamedConceptual},
    {L"3dWireFrame", kNamed3dWireframe}, {L"3D Hidden", kNamed3dHidden},
    {L"Hidden", kStyleHidden},           {L"Wireframe", kStyleWireframe},
    {L"X-Ray", kStyleXRay},              {L"Sketchy", kStyleSketchy},
    {L"Shades of Gray", kStyleShadesOfGray}, {L"Shaded with edges", kStyleShadedWithEdges},
    {L"Shaded", kStyleShaded},
};

// The visual style of that name (any case) in the current drawing.
OdDbObjectId styleNamed(const OdString& name) {
  // Gives a null id when there is no current drawing, the dictionary cannot be opened or no name
  // matches; takeStyle then keeps the earlier style.
  OdDbDatabase* database = interference::currentDatabase();
  if (!database) return OdDbObjectId();
  OdDbDictionary* styles = nullptr;
  if (oddbOpenObject(styles, database->getVisualStyleDictionaryId(false), OdDb::kForRead) != eOk)
    return OdDbObjectId();
  OdDbObjectId found;
  for (OdDbDictionaryIteratorPtr it = styles->newIterator(); !it->done() && found.isNull(); it->next())
    if (sameNoCase(it->name().c_str(), name.c_str())) found = it->objectId();
  styles->close();
  return found;
}

// The dictionary name of the style; empty when it has none.
OdString dictionaryNameOf(const OdDbObjectId& style) {
  OdDbDatabase* database = interference::currentDatabase();
  // The empty name matches no entry of kNamedStyles, so a null or deleted style is shown as
  // realistic in the dialog.
  if (!database || style.isNull()) return OdString();
  OdDbDictionary* styles = nullptr;
  if (oddbOpenObject(styles, database->getVisualStyleDictionaryId(false), OdDb::kForRead) != eOk)
    return OdString();
  OdString name;
  for (OdDbDictionaryIteratorPtr it = styles->newIterator(); !it->done(); it->next())
    if (it->objectId() == style) name = it->name();
  styles->close();
  return name;
}

}  // namespace

// The type decides; the name only separates styles that share a type. A 3D wireframe type named
// "Wireframe" is listed as wireframe, any other name of that type as 3D wireframe. An unlisted
// type gives an empty text, which fillLists leaves out.
std::wstring visualStyleDisplayName(int type, const OdString& name) {
  const std::wstring text = name.c_str();
  switch (type) {
    case OdGiVisualStyle::k2DWireframe: return interferenceText(kStyle2dWireframe);
    case OdGiVisualStyle::k3DWireframe:
      return interferenceText(sameNoCase(text, L"Wireframe") ? kStyleWireframe : kStyle3dWireframe);
    case OdGiVisualStyle::kHidden: return interferenceText(sameNoCase(text, L"3D Hidden") ? kStyle3dHidden : kStyleHidden);
    case OdGiVisualStyle::kRealistic: return interferenceText(kStyleRealistic);
    case OdGiVisualStyle::kConceptual: return interferenceText(kStyleConceptual);
    case OdGiVisualStyle::kShadesOfGray: return interferenceText(kStyleShadesOfGray);
    case OdGiVisualStyle::kSketchy: return interferenceText(kStyleSketchy);
    case OdGiVisualStyle::kXRay: return interferenceText(kStyleXRay);
    case OdGiVisualStyle::kShadedWithEdges: return interferenceText(kStyleShadedWithEdges);
    case OdGiVisualStyle::kShaded: return interferenceText(kStyleShaded);
    default: return std::wstring();
  }
}

// Works from the name alone, without opening the style. The result is searched for in lists filled
// by visualStyleDisplayName, so the two functions have to give the same text for the same style.
std::wstring visualStyleDisplayNameOf(const OdString& dictionaryName) {
  for (const NamedStyle& style : kNamedStyles)
    if (sameNoCase(dictionaryName.c_str(), style.name)) return interferenceText(style.display);
  return interferenceText(kNamedRealistic);
}

// The reverse of visualStyleDisplayNameOf. It compares with the texts as loaded now, so "X 射线"
// leads to "X-Ray"; a text found nowhere in the table leads to realistic.
OdString visualStyleDictionaryName(const std::wstring& displayName) {
  for (const NamedStyle& style : kNamedStyles)
    if (sameNoCase(displayName, interferenceText(style.display))) return style.name;
  return L"Realistic";
}

IMPLEMENT_DYNAMIC(CInterfereSettingDlg, CKvUiDialog)

BEGIN_MESSAGE_MAP(CInterfereSettingDlg, CKvUiDialog)
  ON_BN_CLICKED(CInterfereSettingDlg::kHighlightPair, &CInterfereSettingDlg::OnHighlightPair)
  ON_BN_CLICKED(CInterfereSettingDlg::kHighlightObject, &CInterfereSettingDlg::OnHighlightObject)
END_MESSAGE_MAP()

CInterfereSettingDlg::CInterfereSettingDlg() : CKvUiDialog(IDD, nullptr, getModuleResourceHandle()) {}

// Attaches the three boxes to their controls. The base OnInitDialog triggers it, so the boxes have
// no window before that call.
void CInterfereSettingDlg::DoDataExchange(CDataExchange* exchange) {
  CKvUiDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kObjectStyle, m_objectStyleBox);
  DDX_Control(exchange, kColor, m_colorBox);
  DDX_Control(exchange, kViewportStyle, m_viewportStyleBox);
}

BOOL CInterfereSettingDlg::OnInitDialog() {
  // Has to come before fillLists, which adds entries to boxes that are attached only here.
  CKvUiDialog::OnInitDialog();
  fillLists();
  m_toolTip.Create(this, 2);
  const std::pair<int, interferetext::Text> tips[] = {{kObjectStyle, kTipObjectStyle},
                                       {kColor, kTipColor},
                                       {kViewportStyle, kTipViewportStyle},
                                       {kHighlightPair, kTipHighlightPair},
                                       {kHighlightObject, kTipHighlightObject}};
  for (const auto& tip : tips)
    if (CWnd* control = GetDlgItem(tip.first)) m_toolTip.AddTool(control, interferenceText(tip.second).c_str());
  SetDefID(IDOK);
  return TRUE;
}

void CInterfereSettingDlg::fillLists() {
  OdDbDatabase* database = interference::currentDatabase();
  if (!database) return;
  OdDbDictionary* styles = nullptr;
  if (oddbOpenObject(styles, database->getVisualStyleDictionaryId(false), OdDb::kForRead) != eOk) return;
  // The names are gathered first, so the dictionary is closed again before the controls are
  // touched.
  std::vector<std::wstring> names;
  for (OdDbDictionaryIteratorPtr it = styles->newIterator(); !it->done(); it->next()) {
    // A dictionary entry that is no visual style casts to null and is passed over.
    OdDbVisualStylePtr style = OdDbVisualStyle::cast(it->getObject().get());
    if (!style.isNull()) names.push_back(visualStyleDisplayName(style->type(), it->name()));
  }
  styles->close();
  // 2D wireframe is no style to check in.
  const std::wstring reference = interferenceText(kNamed2dWireframe);
  for (const std::wstring& name : names) {
    if (name.empty() || sameNoCase(name, reference)) continue;
    m_objectStyleBox.AddString(name.c_str());
    m_viewportStyleBox.AddString(name.c_str());
  }
  // The current styles are preselected by text, as the boxes hold no ids.
  const std::wstring viewportName = visualStyleDisplayNameOf(dictionaryNameOf(viewportStyle));
  const std::wstring objectName = visualStyleDisplayNameOf(dictionaryNameOf(objectStyle));
  // FindString accepts the first entry that begins with the text and gives -1 when there is none.
  // SetCurSel(-1) then leaves the box without a choice, and OK acts as Cancel until the user picks
  // one.
  m_viewportStyleBox.SetCurSel(m_viewportStyleBox.FindString(-1, viewportName.c_str()));
  m_objectStyleBox.SetCurSel(m_objectStyleBox.FindString(-1, objectName.c_str()));
  // The colour may be missing from the box's standard entries, so it is added and the index that
  // comes back is selected.
  m_colorBox.SetCurSel(m_colorBox.AddColorToMRU(database->interfereColor()));
  // One flag drives both buttons, so exactly one of them is checked from the start.
  CheckDlgButton(kHighlightPair, highlightPairs ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(kHighlightObject, highlightPairs ? BST_UNCHECKED : BST_CHECKED);
}

// Keeps the two buttons exclusive. It also runs from the keyboard, where no click has checked the
// button, hence the test and the explicit check.
void CInterfereSettingDlg::OnHighlightPair() {
  if (IsDlgButtonChecked(kHighlightPair) != BST_CHECKED) CheckDlgButton(kHighlightPair, BST_CHECKED);
  highlightPairs = true;
  CheckDlgButton(kHighlightObject, BST_UNCHECKED);
}

void CInterfereSettingDlg::OnHighlightObject() {
  if (IsDlgButtonChecked(kHighlightObject) != BST_CHECKED) CheckDlgButton(kHighlightObject, BST_CHECKED);
  highlightPairs = false;
  CheckDlgButton(kHighlightPair, BST_UNCHECKED);
}

// False means only that nothing is selected. A chosen name without a style in the drawing still
// gives true and leaves `style` unchanged.
bool CInterfereSettingDlg::takeStyle(CComboBox& box, OdDbObjectId& style) {
  const int selected = box.GetCurSel();
  if (selected < 0) return false;
  CStringW text;
  box.GetLBText(selected, text);
  const OdDbObjectId found = styleNamed(visualStyleDictionaryName(text.GetString()));
  if (!found.isNull()) style = found;
  return true;
}

void CInterfereSettingDlg::OnOK() {
  // Without a choice in every list, OK acts as Cancel.
  if (!takeStyle(m_viewportStyleBox, viewportStyle) || !takeStyle(m_objectStyleBox, objectStyle) ||
      m_colorBox.GetCurSel() < 0) {
    // The viewport style may already have been taken when the object style is missing. That has no
    // effect outside, as runInterfereSettings ignores the dialog's members after Cancel.
    EndDialog(IDCANCEL);
    return;
  }
  // Written only after all three lists have passed, because this goes directly into the drawing
  // and Cancel would not take it back.
  if (OdDbDatabase* database = interference::currentDatabase())
    database->setInterfereColor(m_colorBox.GetCurrentItemColor());
  EndDialog(IDOK);
}

BOOL CInterfereSettingDlg::PreTranslateMessage(MSG* message) {
  // The tooltip control learns of mouse moves only through this relay, as the messages go to the
  // child controls and not to the dialog.
  if (message->message == WM_MOUSEMOVE && m_toolTip.GetSafeHwnd()) {
    m_toolTip.Activate(TRUE);
    m_toolTip.RelayEvent(message);
  } else if (message->message == WM_KEYDOWN) {
    CWnd* focus = CWnd::GetFocus();
    // Space drops down the box that has the focus; the windows are compared by handle.
    if (message->wParam == VK_SPACE && focus) {
      for (CComboBox* box : {&m_objectStyleBox, static_cast<CComboBox*>(&m_colorBox), &m_viewportStyleBox})
        if (focus->GetSafeHwnd() == box->GetSafeHwnd()) box->ShowDropDown(TRUE);
    } else if (message->wParam == 72) {
      OnHighlightObject();
    } else if (message->wParam == 80) {
      OnHighlightPair();
    }
  }
  // Every message still goes on to the base class, including the keys handled above.
  return CKvUiDialog::PreTranslateMessage(message);
}

bool runInterfereSettings(InterfereSettingsValues& values) {
  CInterfereSettingDlg dialog;
  dialog.viewportStyle = values.viewportStyle;
  dialog.objectStyle = values.objectStyle;
  dialog.highlightPairs = values.highlightPairs;
  // Any end other than OK leaves `values` untouched, so the caller can rely on them without a copy
  // of its own.
  if (dialog.DoModal() != IDOK) return false;
  values.viewportStyle = dialog.viewportStyle;
  values.objectStyle = dialog.objectStyle;
  values.highlightPairs = dialog.highlightPairs;
  return true;
}
