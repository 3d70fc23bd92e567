#pragma once
// CKvLayerFilterDialog: the modal dialog in which a layer property filter is
// named and defined (template 304 of stratares): the name box, the
// definition grid (rows are alternatives, columns layer properties) and a
// preview of the candidate layers the definition selects, kept up to date
// while the user edits. The caller hands in the name, the column table,
// the candidates, the paper-space flag and, when editing, the filter; after
// OK it reads the name and the token list.
#include "LayerFilterDialogOwner.h"

#include "../layers/LayerRow.h"
#include "../list/LayerFilterListCtrl.h"
#include "../list/LayerListCtrl.h"

#include <host/ui/PxUiDialog.h>
#include <drawing/LyLayerFilter.h>
#include <kitbase/ui/KvUiCmdToolTipCtrl.h>
#include <mfc/ArrayClasses.h>
#include <mfc/Controls.h>

#include <vector>

#pragma GCC visibility push(hidden)

class CKvLayerFilterDialog;

// The name box: its loss of focus checks the name.
class CKvFilterNameEdit : public CEdit {
 public:
  void setDialog(CKvLayerFilterDialog* dialog) { m_dialog = dialog; }

 protected:
  afx_msg void OnKillFocus(CWnd* newWindow);
  DECLARE_MESSAGE_MAP()

 private:
  CKvLayerFilterDialog* m_dialog = nullptr;
};

class CKvLayerFilterDialog : public CKvUiDialog, public FilterGridOwner {
  DECLARE_DYNAMIC(CKvLayerFilterDialog)

 public:
  static constexpr UINT kTemplateId = 304;
  enum : int { kNameEdit = 1023, kExample = 1024, kGrid = 1025, kPreview = 1026, kHelp = 9 };

  // The owner is also the parent; with the owner's resource module.
  CKvLayerFilterDialog(CWnd* owner, HINSTANCE resources);
  ~CKvLayerFilterDialog() override;

  void setPaletteMode(bool palette) { paletteMode = palette ? 1 : 0; }

  // In: the name shown; out (after OK): the confirmed name.
  CString filterName;
  // The caller's 19 column records; titles and widths read, widths written back.
  LayerColumnRecord* columnTable = nullptr;
  // The layers the preview chooses from; each row's `mark` is written (2 matches).
  std::vector<LayerRow*> candidateRows;
  // Nonzero: the grid has the six viewport property columns. The dialog
  // sets it itself for an edited filter that has conditions on them.
  int paperSpace = 0;
  // The filter being edited, or null for a new one.
  OdLyLayerFilter* existingFilter = nullptr;
  // Out (after OK): the definition's token list.
  CStringArray filterTokens;
  int paletteMode = 0;
  CWnd* owner = nullptr;
  int usageKnown = 0;
  BYTE skipNameCheck = 0;

  CKvLayerFilterListCtrl grid;
  CKvLayerListCtrl preview;
  CKvFilterNameEdit nameEdit;
  CKvUiCmdToolTipCtrl toolTip;

  // FilterGridOwner
  void refreshMatches() override;
  void fillPreview() override;
  bool namedPlotStyles() const override;
  CListCtrl* previewList() const override;

  // Whether the grid row selects the layer (every property cell matches,
  // then the asterisk-row rule).
  bool rowMatchesLayer(int gridRow, const LayerRow& layer);
  bool cellMatches(int gridRow, int column, const CString& value);
  // The trimmed name of the box and whether it may be used; a failure has
  // shown its message and put the focus back into the box.
  bool validateFilterName(CString& name);
  // The "..." button of a grid cell: the property's own dialog.
  LRESULT onCellButton(WPARAM row, LPARAM column);
  // The name box lost the focus to `newWindow`.
  void onNameKillFocus(CWnd* newWindow);

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnExampleClicked();
  afx_msg void OnNameSetFocus();
  afx_msg void OnHelpClicked();

  DECLARE_MESSAGE_MAP()

 private:
  int propertyCount() const;
  void setupColumns();
  void loadFilterRows();
  bool isAsteriskRow(int gridRow);
  LayerFilterDialogOwner* dialogOwner() const;

  CString m_startName;
  // The grid's tooltip text now.
  CString m_gridTip;
};

#pragma GCC visibility pop
