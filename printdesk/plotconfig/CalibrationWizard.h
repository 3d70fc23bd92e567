#pragma once
// The plotter calibration wizard: a paper, a test rectangle plotted on the
// device, the rectangle as measured, a PMP file name; Finish stores the
// ratio test / measured per axis as the PMP file's scale factors and
// writes that file. It works on the caller's configuration. Templates
// 2060 to 2064 of printdeskres.
#include <printcore/devices/PC3File.h>

#include <mfc/Controls.h>
#include <mfc/PropertySheet.h>

#include <vector>

#pragma GCC visibility push(hidden)

// What every page shares: the configuration, the sheet's page mask and the
// step captions along its side.
class CKvCalibrationPage : public CPropertyPage {
 public:
  enum { kFirstStep = 1021 };
  explicit CKvCalibrationPage(UINT templateId);
  void takeOver(PC3File* config, int mask);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  virtual DWORD wizardButtons() const { return PSWIZB_BACK | PSWIZB_NEXT; }
  void setButtons() const;
  CString boxText(int id) const;
  // The focus to a box with its whole text selected.
  void selectBox(int id);
  // The configuration's file name without a final ".pc3".
  CString configurationName() const;

  PC3File* m_config = nullptr;
  int m_mask = 31;
};

class CKvGuide_Plotor_Calibration_Step1 : public CKvCalibrationPage {
 public:
  enum { IDD = 2060 };
  enum Control { kPapers = 1013, kIntroduction = 1014, kNote = 1108 };
  CKvGuide_Plotor_Calibration_Step1() : CKvCalibrationPage(IDD) {}

 protected:
  BOOL OnInitDialog() override;
  DWORD wizardButtons() const override { return PSWIZB_NEXT; }
  LRESULT OnWizardNext() override;

 private:
  void fillPapers();
  std::vector<Papersize> m_papers;
};

class CKvGuide_Plotor_Calibration_Step2 : public CKvCalibrationPage {
 public:
  enum { IDD = 2061 };
  enum Control { kTestHeight = 1004, kTestWidth = 1005, kPaperHeight = 1008, kPaperWidth = 1009, kUnits = 2022 };
  CKvGuide_Plotor_Calibration_Step2() : CKvCalibrationPage(IDD) {}
  // Whether the test rectangle in the boxes fits the working paper's
  // printable area with room to spare.
  bool testRectangleFits() const;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  DWORD wizardButtons() const override;
  LRESULT OnWizardBack() override;
  LRESULT OnWizardNext() override;
  afx_msg void onUnitChanged();
  afx_msg void onSizeEdited();
  DECLARE_MESSAGE_MAP()

 private:
  int shownUnit() const;
  void showDefaults();
  // A size of the paper's unit from the working value in tenths of a
  // millimetre (pixels as stored).
  double inPaperUnit(double stored) const;
  double boxInPaperUnit(int id) const;
  int m_unit = 0;
};

class CKvGuide_Plotor_Calibration_Step3 : public CKvCalibrationPage {
 public:
  enum { IDD = 2062 };
  enum Control { kWidth = 1002, kHeight = 1008, kText = 1107 };
  CKvGuide_Plotor_Calibration_Step3() : CKvCalibrationPage(IDD) {}

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  DWORD wizardButtons() const override;
  LRESULT OnWizardNext() override;
  afx_msg void onWidthEdited();
  afx_msg void onHeightEdited();
  DECLARE_MESSAGE_MAP()

 private:
  void buttonsFor(int id);
};

class CKvGuide_Plotor_Calibration_Step4 : public CKvCalibrationPage {
 public:
  enum { IDD = 2063 };
  enum Control { kName = 1003, kText = 1107, kNote = 1108 };
  CKvGuide_Plotor_Calibration_Step4() : CKvCalibrationPage(IDD) {}
  // Whether the name in the box can be a new PMP file of the first PMP
  // folder; the refusal's message is shown. `folder` gets that folder.
  bool checkPmpFileName(CString& folder);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  DWORD wizardButtons() const override;
  LRESULT OnWizardNext() override;
  afx_msg void onNameEdited();
  DECLARE_MESSAGE_MAP()
};

class CKvGuide_Plotor_Calibration_Step5 : public CKvCalibrationPage {
 public:
  enum { IDD = 2064 };
  enum Control { kCheck = 1019, kText = 1107 };
  CKvGuide_Plotor_Calibration_Step5() : CKvCalibrationPage(IDD) {}

 protected:
  BOOL OnInitDialog() override;
  DWORD wizardButtons() const override { return PSWIZB_BACK | PSWIZB_FINISH; }
  BOOL OnWizardFinish() override;
  afx_msg void checkCalibration();
  DECLARE_MESSAGE_MAP()
};

class CKvMainPropertySheet : public CPropertySheet {
 public:
  explicit CKvMainPropertySheet(const wchar_t* caption);
  // Adds the pages whose bits are set (1 paper ... 16 finish), in order.
  void setPages(int mask);
  // 5100, the pages given the configuration; -5001 without one.
  int setConfiguration(PC3File* config);
  int pageMask() const { return m_mask; }

 private:
  CKvGuide_Plotor_Calibration_Step1 m_paper;
  CKvGuide_Plotor_Calibration_Step2 m_test;
  CKvGuide_Plotor_Calibration_Step3 m_measured;
  CKvGuide_Plotor_Calibration_Step4 m_file;
  CKvGuide_Plotor_Calibration_Step5 m_finish;
  int m_mask = 31;
  PC3File* m_config = nullptr;
};

// The calibration a caller runs on its configuration: every page, or all
// but the PMP file name when the configuration has a PMP file already.
// Whether it finished.
bool runCalibrationWizard(PC3File* config, const CString& caption, bool withFileNamePage);

#pragma GCC visibility pop
