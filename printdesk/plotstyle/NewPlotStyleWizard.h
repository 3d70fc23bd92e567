#pragma once
// The wizard that makes a new plot style table file of the drawing's plot
// style mode (PSTYLEMODE): from scratch, or from a pen settings file
// (".pcp"). Pages: begin (35122), file (35123), name (35124), end (35125)
// of printdeskres. The table is made and saved through the host's plot
// style table service; the end page can open it in the editor first.
#include "PlotStyleSupport.h"

#include <mfc/PropertySheet.h>

#pragma GCC visibility push(hidden)

class CKvnewplotstyle_Main;

class CKvnewplotstyle_Page : public CPropertyPage {
 public:
  CKvnewplotstyle_Page(UINT templateId, CKvnewplotstyle_Main& wizard, UINT titleId, const wchar_t* title);
  BOOL OnSetActive() override;

 protected:
  // The buttons the page offers now.
  virtual DWORD wizardButtons() { return PSWIZB_BACK | PSWIZB_NEXT; }
  void offerButtons();
  CKvnewplotstyle_Main& m_wizard;

 private:
  UINT m_titleId;
  const wchar_t* m_title;
};

class CKvnewplotstyle_Begin : public CKvnewplotstyle_Page {
 public:
  enum { IDD = 35122 };
  enum Control { kScratch = 35100, kSecond = 35101, kPenSettings = 35102, kIntro = 35103 };
  explicit CKvnewplotstyle_Begin(CKvnewplotstyle_Main& wizard);

 protected:
  BOOL OnInitDialog() override;
  LRESULT OnWizardNext() override;
  DWORD wizardButtons() override { return PSWIZB_NEXT; }
};

class CKvnewplotstyle_File : public CKvnewplotstyle_Page {
 public:
  enum { IDD = 35123 };
  enum Control { kBrowse = 35111, kPath = 35113 };
  explicit CKvnewplotstyle_File(CKvnewplotstyle_Main& wizard);

 protected:
  LRESULT OnWizardNext() override;
  DWORD wizardButtons() override;
  afx_msg void OnPathChange();
  afx_msg void OnBrowse();
  DECLARE_MESSAGE_MAP()
};

class CKvnewplotstyle_Name : public CKvnewplotstyle_Page {
 public:
  enum { IDD = 35124 };
  enum Control { kName = 35114 };
  explicit CKvnewplotstyle_Name(CKvnewplotstyle_Main& wizard);

 protected:
  LRESULT OnWizardBack() override;
  LRESULT OnWizardNext() override;
  DWORD wizardButtons() override;
  afx_msg void OnNameChange();
  DECLARE_MESSAGE_MAP()

 private:
  void refuse(const CString& message);
};

class CKvnewplotstyle_End : public CKvnewplotstyle_Page {
 public:
  enum { IDD = 35125 };
  enum Control { kCaution = 35110, kEdit = 35112, kSummary = 35115, kOpenAfter = 35116 };
  explicit CKvnewplotstyle_End(CKvnewplotstyle_Main& wizard);
  BOOL OnSetActive() override;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnWizardFinish() override;
  DWORD wizardButtons() override { return PSWIZB_BACK | PSWIZB_FINISH; }
  afx_msg void OnEdit();
  DECLARE_MESSAGE_MAP()
};

class CKvnewplotstyle_Main : public CPropertySheet {
 public:
  explicit CKvnewplotstyle_Main(const wchar_t* folder, CWnd* parent = nullptr);

  // The typed name as the file is named: a ".ctb" or ".stb" the mode's
  // extension, any other name the mode's extension appended; no folder.
  CString finalFileName();
  // The folder with a trailing backslash, joined with the final file name.
  CString finalPath();
  // A new table as the chosen start makes it; null (after saying why) when
  // none can be made.
  PlotStyleTablePtr makeTable();
  // A message box captioned with the wizard's title, exclamation icon.
  void warn(const CString& text);

  bool m_saved = false;
  int m_start = 3;
  int m_openAfter = 1;
  CString m_titleBase;
  CString m_folder;
  CString m_penSettingsPath;
  CString m_tableFileName;

 private:
  CKvnewplotstyle_Begin m_begin;
  CKvnewplotstyle_File m_file;
  CKvnewplotstyle_Name m_name;
  CKvnewplotstyle_End m_end;
};

// Runs the wizard on the folder; false when it was cancelled. On finishing
// with "open it" checked, `name` gets the new table's file name.
bool showNewPlotStyleWizard(CString& name, const wchar_t* folder);

#pragma GCC visibility pop
