#pragma once
// The plot style editor's form view: the styles of the working copy in a
// list, the properties of the selected styles in a column of controls,
// every change written into the copy at once; styles added, deleted,
// renamed, copied, cut and pasted; the lineweights edited; the table saved
// under another name. Template 580 of printdeskres.
#include "PsControls.h"

#include <host/PlotStyleTables.h>
#include <host/ui/PxUiTab.h>

#include <kitbase/ui/KvUiCmdToolTipCtrl.h>

#include <mfc/CString.h>

#include <vector>

#pragma GCC visibility push(hidden)

class CPsMainDialog;

class CPsGridView : public CKvUiTabChildDialog {
 public:
  enum { IDD = 580 };
  enum Control {
    kLinetype = 1300, kColor = 1301, kLineweight = 1302, kEnd = 1303, kJoin = 1304, kFill = 1305, kPen = 1306,
    kVirtualPen = 1307, kScreening = 1308, kPenSpin = 1309, kVirtualPenSpin = 1310, kScreeningSpin = 1311,
    kList = 1312, kAdaptive = 1313, kDither = 1314, kGrayscale = 1315, kDescription = 1316, kAdd = 1200,
    kDelete = 1201, kSaveAs = 1203, kEditLineweights = 1601,
    // The list's context menu.
    kCutCommand = 32785, kCopyCommand = 32786, kPasteCommand = 32791, kAddCommand = 32788, kDeleteCommand = 32789,
    kRenameCommand = 32792,
  };
  // Which field a control edits.
  enum Mask : unsigned {
    kColorMask = 1, kDitherMask = 2, kGrayscaleMask = 4, kLinetypeMask = 8, kAdaptiveMask = 16,
    kLineweightMask = 32, kEndMask = 64, kJoinMask = 128, kFillMask = 256, kPenMask = 512, kVirtualPenMask = 1024,
    kScreeningMask = 2048, kDescriptionMask = 4096,
  };

  explicit CPsGridView(CPsMainDialog* editor);

  // The save file dialog of a save as; empty when cancelled.
  CString chooseSaveAsPath();
  // The tooltip of a control; empty when it has none.
  CString tooltipOf(int id) const;
  bool copiedStyle() const { return m_hasCopiedStyle; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void addTooltipsAndAnchors();

  afx_msg void OnListItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnListRightClick(NMHDR* header, LRESULT* result);
  afx_msg void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  afx_msg void OnSpin(NMHDR* header, LRESULT* result);
  afx_msg void OnColorChange();
  afx_msg void OnDitherChange();
  afx_msg void OnGrayscaleChange();
  afx_msg void OnLinetypeChange();
  afx_msg void OnAdaptiveChange();
  afx_msg void OnLineweightChange();
  afx_msg void OnEndChange();
  afx_msg void OnJoinChange();
  afx_msg void OnFillChange();
  afx_msg void OnPenChange();
  afx_msg void OnVirtualPenChange();
  afx_msg void OnScreeningChange();
  afx_msg void OnDescriptionChange();
  afx_msg void OnAdd();
  afx_msg void OnDelete();
  afx_msg void OnSaveAs();
  afx_msg void OnEditLineweights();
  afx_msg void OnCut();
  afx_msg void OnCopy();
  afx_msg void OnPaste();
  afx_msg void OnRename();
  DECLARE_MESSAGE_MAP()

 private:
  friend class CPsMainDialog;
  bool colorDependentKind() const;
  bool legacyMapping() const;
  void buildList();
  std::vector<int> selectedRows() const;
  void selectRow(int row);
  void showSelection();
  void updateEnabling();
  void resetControls();
  void setPropertiesEnabled(bool enabled);
  void setEditText(int id, const CString& text);
  void applyChange(unsigned mask);
  // Typed text of a pen field (limit 32 or 255) or the screening field.
  void penTyped(int id, int limit, int& current, unsigned mask);
  void screeningTyped();
  void stepField(int id, int direction);
  void fillLineweights();
  bool renameRow(int row, const CString& typed);
  int addNamedStyle(const CString& name, const KvPlotStyle* like);
  void deleteRowsAndSelect(const std::vector<int>& rows);
  void copySelected();
  void refreshClipboardFlag();
  void startRename();

  // The label being edited and the name the row had when editing began.
  CString m_label;
  CString m_oldName;
  CString m_copiedName;
  KvPlotStyleData m_copiedData;
  CString m_copiedKey;
  CString m_copiedDisplay;
  CString m_copiedDescription;
  bool m_hasCopiedStyle = false;

  CPsStyleList m_list;
  CComboBox m_dither;
  CComboBox m_grayscale;
  CComboBox m_adaptive;
  CPsTrueColorComboBox m_color;
  CPsLineWeightComboBox m_lineweight;
  CPsLineTypeComboBox m_linetype;
  CKvUiCmdToolTipCtrl m_toolTip;
  CPsFillStyleComboBox m_fill;
  CPsEndStyleComboBox m_end;
  CPsJoinStyleComboBox m_join;

  CPsMainDialog* m_editor;
  int m_lastChangedRow = -1;
  int m_currentPen = 0;
  int m_currentVirtualPen = 0;
  int m_currentScreening = 100;
  // Values the program puts into the controls are no edits.
  bool m_showing = false;
  bool m_editingLabel = false;
};

#pragma GCC visibility pop
