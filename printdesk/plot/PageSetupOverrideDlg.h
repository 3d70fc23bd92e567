#pragma once
// The page setup of a sheet published with an override: the page setup
// dialog with only what applies to a published sheet (paper, plot style
// table, orientation, scale), laid out anew, on the device of the output
// being published. Editing, validation and OK are the page setup dialog's.
#include "PageSetupDlg.h"

#pragma GCC visibility push(hidden)

class CKvPageSetupOverrideDlg : public CKvPageSetupDlg {
  DECLARE_DYNAMIC(CKvPageSetupOverrideDlg)

 public:
  // The frames and labels that belong to the controls the override hides,
  // and those it moves.
  enum OverrideControl {
    kStyleTableFrame = 1003, kOrientationFrame = 1034, kPaperFrame = 1039, kScaleFrame = 1052,
    kScaleCaption = 1054, kOrientationIcon = 660, kUnitsStatic = 2103, kHelp = 9,
  };
  enum OutputKind { kDwf6 = 0, kDwfx = 1, kPdf = 2 };

  CKvPageSetupOverrideDlg();
  ~CKvPageSetupOverrideDlg() override;

  // Set before DoModal: the device the dialog opens on.
  int32_t outputKind = kDwf6;

  // The device of an output kind; null for any other kind.
  static const wchar_t* deviceOfKind(int kind);

 protected:
  BOOL OnInitDialog() override;
  DECLARE_MESSAGE_MAP()

  // Sizes the dialog and places the controls it keeps from their widths.
  void layOutControls();

 private:
  void hideUnusedControls();
  void selectKindDevice();
};

#pragma GCC visibility pop
