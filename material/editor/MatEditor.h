#pragma once
// The material editor: the lower section of the materials panel. It shows
// the current material in controls and writes every change at once, each
// write one "MATERIALOPERATION" of the host. Template 111 of materialres.
#include "frame/SmallControls.h"

#include <mfc/CString.h>
#include <mfc/Dialog.h>

#pragma GCC visibility push(hidden)

class CKvMatEditorChildDialog : public CDialog {
 public:
  static constexpr UINT kTemplateId = 111;
  explicit CKvMatEditorChildDialog(CWnd* parent = nullptr) : CDialog(kTemplateId, parent) {}

  BOOL OnInitDialog() override;
  // Reads currentMaterialName into the controls: template, layout, values.
  void LoadCurrentMaterial();
  // The template number of the list's selection (no entry for 4); -1 without one.
  int TemplateNumber() const;
  // Right edges and places that follow the client width: the list, frames
  // (at least 265 wide) and top sliders end a margin from the right; each
  // map group's buttons follow its slider.
  void FitControlsToWidth();
  // Each map's file button shows the file's name (marked when missing),
  // shortened to its width.
  void RefreshMapCaptions();
  // The text as the button's caption; one that does not fit loses a
  // character at a time and ends in "...", down to one character.
  static void SetShortenedCaption(CWnd* button, const CString& text);
  // Shows the controls of the template's layout with its preset positions.
  void ApplyTemplateLayout();
  // A tool for each control that explains itself, on the panel's tooltip.
  void RegisterToolTips();
  // What the tooltip of a control shows, and the description that goes
  // into the panel's information line (empty for most controls).
  void ToolTipTexts(int id, CString& tip, CString& description);
  BOOL PreTranslateMessage(MSG* msg) override;
  // Moves the contents to the scroll position (kept within the bar's range).
  void ScrollTo(int position);

  int ambientDiffuseLocked = 0;
  int diffuseSpecularLocked = 0;
  COLORREF ambientColor = 0, diffuseColor = 0, specularColor = 0;
  CString diffuseMapFile, opacityMapFile, reflectionMapFile, bumpMapFile;
  // Set by each write of the editor once the material is open, consumed by
  // the palette at the change it makes; nothing is pending before the first.
  bool ownChangePending = false;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  afx_msg void OnTimer(UINT_PTR id);
  // The buttons' icons and the pictures' bitmaps go with the editor.
  afx_msg void OnDestroy();
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  void onTemplateChanged();
  void onToolTipNeedText(NMHDR* header);
  void applyTemplateToMaterial();
  void onSliderReleased(int id);
  void onChannelFlag(int id, unsigned bit);
  void onSwatch(int id);
  void onByObject(int id);
  void onChooseMap(int button);
  void onRemoveMap(int button);
  void onLock(int id);
  void loadValues();
  void updateGroups();
  void show(int id, bool visible);
  bool isChecked(int id) const;
  int sliderPos(int id) const;
  void setSlider(int id, int low, int high, int position);
  CString& mapFileOf(int button);
  CKvColorStatic swatches[3];
  CSliderCtrlEx sliders[8];
};

#pragma GCC visibility pop
