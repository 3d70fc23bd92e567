#pragma once
// Where the changes of a plotter configuration go when the editor closes
// with OK: the current plot only (or, for a configuration not stored yet,
// a temporary file) or a named configuration file. It only chooses the
// target; the editor writes the file. Template 2050 of printdeskres.
#include <host/ui/PxUiDialog.h>

#include <mfc/CString.h>

#pragma GCC visibility push(hidden)

class CKvModifyConfigFile : public CKvUiDialog {
 public:
  enum { IDD = 2050 };
  enum Control { kExplanation = 5900, kFirstChoice = 5901, kSaveToFile = 5902, kPath = 5903 };

  CKvModifyConfigFile();

  // Inputs, set before the dialog runs.
  CString fileName;           // without folder
  CString folder;             // empty for a configuration not stored in a file yet
  bool newConfiguration = true;
  bool applyToThisPlot = true;
  // Outputs, read after OK.
  const CString& targetPath() const { return m_targetPath; }
  bool temporary() const { return m_temporary; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void selectFirstChoice();
  afx_msg void selectSaveToFile();
  DECLARE_MESSAGE_MAP()

 private:
  CString m_targetPath;
  bool m_temporary = false;
};

#pragma GCC visibility pop
