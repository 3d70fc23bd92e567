#pragma once
// The panel that fills the materials palette: it owns the palette's notion
// of the current material and follows the drawing at every refresh. Built
// from template 109 of materialres.
#include <mfc/Controls.h>
#include <mfc/Dialog.h>

#include <map>
#include <memory>
#include <vector>

class OdDbDatabase;

#pragma GCC visibility push(hidden)

class CKvLeftRightButton;
class CKvMaterialListView;
class CKvMatEditorChildDialog;
class CKvMaterialBtnsChildDialog;

// The upper section (id 104): it holds the swatch list and hands the
// list's notifications to the panel; in single-swatch mode it shows the
// current material large between the arrows.
class CKvAvailableMaterialWnd : public CWnd {
 public:
  static constexpr UINT kControlId = 104;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  afx_msg void OnPaint();
  afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
  afx_msg void OnRButtonDown(UINT flags, CPoint point);
  // The title row's view toggle and collapse toggle.
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CKvMaterialDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 109;
  explicit CKvMaterialDialog(CWnd* parent = nullptr);
  ~CKvMaterialDialog() override;

  BOOL OnInitDialog() override;
  // Follows the working drawing: fixed materials and positions, the
  // current material kept while it exists.
  void RefreshPanel();
  // Makes the listed material at the index current.
  void SelectMaterialAt(int index);
  // Disabling twice and enabling once restores the panel; a window that was
  // disabled before stays disabled.
  void EnablePanel(bool enable);

  // What the swatch list tells: a selection, a click, a right click.
  BOOL OnListNotify(NMHDR* header, LRESULT* result);

  // The context menu at a screen point, and its commands (8002 to 8013).
  void ShowContextMenu(CPoint screenPoint);
  // Menu 8001 with its texts and states set; the caller destroys it. Null
  // when materialres lacks it.
  HMENU LoadContextMenu() const;
  void OnPanelCommand(UINT id);
  void CopyCurrentMaterial();
  // Refused, with a message, for a material named anywhere in the drawing;
  // the material is erased (undoably) and later positions close up.
  void DeleteCurrentMaterial();
  // A copy of the copied material, last in the list; one undo step. Only
  // in the drawing it was copied from: another drawing's material of the
  // same name is not the one copied.
  void PasteMaterial();
  CString copiedMaterialName;
  bool hasCopiedMaterial = false;
  OdDbDatabase* copiedMaterialDrawing = nullptr;
  bool pasteOffered() const;

  int currentSwatchShape = 3;
  int stripCheckState = 0;
  CToolTipCtrl toolTip;
  int viewMode = 1;
  // The list style single-swatch mode returns to.
  int savedViewMode = 1;
  // 0, 1, 2 the list's swatch sizes, 3 the current material alone, large.
  void SetViewMode(int mode);
  // The arrows of single-swatch mode: the listed material before or after
  // the current one, wrapping at the ends; the list's index stays.
  void ShowPreviousMaterial();
  void ShowNextMaterial();
  // Where single-swatch mode draws, in the upper section; empty when it
  // has no room.
  CRect SingleSwatchArea() const;
  // Menu 8001, kept for the arrows' right clicks; its states follow the
  // current material.
  HMENU contextMenu = nullptr;
  std::unique_ptr<CKvLeftRightButton> prevButton, nextButton;

  // The sections: the upper one (titled, the list or the single swatch and
  // the strip) and the lower one (titled, the editor) share the top frame,
  // a splitter gap between them; the information line lies below it.
  // Either section collapses to its title row.
  int topFrameHeight = 0;
  int upperHeight = 0;
  bool splitterDragging = false;
  int LowerHeight() const;
  // The title rows' hot spots: the view toggle and the upper collapse
  // toggle in the upper section, the lower collapse toggle in the panel.
  CRect ViewToggleRect() const;
  CRect UpperToggleRect() const;
  CRect LowerToggleRect() const;
  void ToggleUpperSection();
  void ToggleLowerSection();
  void ToggleViewMode();
  void PaintUpperTitle(HDC dc);
  std::unique_ptr<CKvAvailableMaterialWnd> availableWnd;
  std::unique_ptr<CKvMaterialListView> swatchList;
  // The button strip under the list (child id 110).
  std::unique_ptr<CKvMaterialBtnsChildDialog> buttonStrip;
  // The material editor below the list.
  std::unique_ptr<CKvMatEditorChildDialog> editorPanel;
  // The editor reads the current material again; the strip shows its shape
  // and offers Delete as the context menu does.
  void LoadEditor();

  // The button shows materialres' icon of that id at half the host's image
  // size; the icon it showed before is destroyed. A missing icon leaves the
  // button without one.
  static void SetButtonIcon(CWnd* button, UINT iconId);
  // Destroys the icon a button shows, when it goes.
  static void ReleaseButtonIcon(CWnd* button);

 protected:
  afx_msg LRESULT OnRefreshMessage(WPARAM, LPARAM);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnPaint();
  // The lower title row's toggle, and the splitter: pressed in the gap,
  // dragged, let go or Escape.
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg void OnMouseMove(UINT flags, CPoint point);
  afx_msg void OnLButtonUp(UINT flags, CPoint point);
  afx_msg void OnChar(UINT character, UINT repeats, UINT flags);
  DECLARE_MESSAGE_MAP()

 private:
  void placeSections();
  void endSplitterDrag();
  int m_savedUpperHeight = -1;
  int m_clientWidth = 0, m_clientHeight = 0;
  void layOut(int cx, int cy);
  void showMaterialAt(int index);
  void applyContextMenuStates(HMENU menu) const;
  // Whether Delete is offered for the current material (menu and strip).
  bool deleteOffered() const;
  void showDeleteButtonState();
  CRect m_listRect;
  void rememberEnabledStates();
  std::vector<CWnd*> panelWindows() const;
  std::map<HWND, BOOL> m_enabledStates;
};

// The panel, once initialised; null before.
extern CKvMaterialDialog* materialPanel;
// -1 at load, 0 enabled, 1 disabled.
extern int panelEnableState;

#pragma GCC visibility pop
