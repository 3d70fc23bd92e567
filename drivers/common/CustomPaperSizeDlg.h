#pragma once
// CCustomPaperSizeDlg: adds, changes and deletes the papers of a driver's
// paper file; sizes in millimetres with one decimal. The file is rewritten
// whole as each change is confirmed (a new file renamed over the old one).
#include "DriverTraits.h"

#include <mfc/Controls.h>
#include <plotbay/HdiDialog.h>
#include <plotbay/Papers.h>

#include <string>
#include <vector>

namespace drivers {

class CCustomPaperSizeDlg : public CHDIDialog {
 public:
  CCustomPaperSizeDlg(const wchar_t* paperFile, CWnd* parent, const DriverTraits& traits);

  // Before the dialog runs: the paper to start on. After OK: the paper
  // made or changed; negative for none.
  int m_paperId = -1;

  // A paper was deleted from the file, whatever the dialog ended with.
  bool paperFileChanged() const { return paperFileChanged_; }

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnDelete();
  afx_msg void OnNameSelected();
  afx_msg void OnSpin(UINT id, NMHDR* header, LRESULT* result);

 private:
  // Millimetres, as the six edits show them.
  struct Values {
    double top = 0, left = 0, right = 0, bottom = 0, width = 1.0, length = 1.0;
  };

  void showSelected();
  void showValues();
  // The paper whose name is `name` (without regard to case); -1 when none.
  int findPaper(const CStringW& name) const;
  CStringW typedName() const;
  bool writePapers() const;
  // A refused value: its message, the focus on its field with the text selected.
  void refuse(int control, UINT message);
  void refuse(int control, UINT message, int number);

  const DriverTraits& traits_;
  std::wstring paperFile_;
  std::vector<PaperSize> papers_;
  Values current_;
  Values loaded_;
  bool paperFileChanged_ = false;
  CComboBox names_;

  DECLARE_MESSAGE_MAP()
};

// A length in millimetres with at most one decimal ("12", "12.5").
CStringW paperNumberText(double millimetres);

}  // namespace drivers
