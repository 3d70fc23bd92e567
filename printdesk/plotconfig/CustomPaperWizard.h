#pragma once
// The custom paper size wizard: the size, printable area, name and PMP file
// of one paper, on the configuration's working paper fields. Mode 1 makes a
// new custom paper, 2 edits one, 3 changes a standard paper's printable
// area; the caller turns the working fields into the paper after Finish.
// Templates 2051 to 2056 of printdeskres.
#include <printcore/devices/PC3File.h>

#include <mfc/Controls.h>
#include <mfc/PropertySheet.h>

#include <memory>
#include <vector>

#pragma GCC visibility push(hidden)

// The paper a page shows: size, margins (left, top, right, bottom) and unit,
// in the page's unit; nothing is drawn until a page set it.
struct PaperPreviewRecord {
  double width = 0, height = 0, left = 0, top = 0, right = 0, bottom = 0;
  int unit = 0;
};

class CKvPaperSizeButtom : public CButton {
 public:
  void show(const PaperPreviewRecord& record);
  bool hasPreview() const { return m_shown; }
  const PaperPreviewRecord& preview() const { return m_record; }
  void DrawItem(LPDRAWITEMSTRUCT item) override;

 private:
  PaperPreviewRecord m_record;
  bool m_shown = false;
};

class CKvMainCustomPaperSheet;

// What every page shares: the sheet's configuration, mask, mode and unit
// compatibility, the step captions along its side and its title.
class CKvCustomPaperPage : public CPropertyPage {
 public:
  enum { kFirstStep = 5922 };
  CKvCustomPaperPage(UINT templateId, int bit, UINT titleId, const wchar_t* title);
  void takeOver(PC3File* config, int mask, int mode, int units);

 protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  virtual DWORD wizardButtons() const { return PSWIZB_BACK | PSWIZB_NEXT; }
  // A refusal in a message box of the wizard.
  static void refuse(unsigned id, const wchar_t* text, unsigned icon = 16);
  double unitDivisor(int unit) const { return unit == 0 ? 254.0 : unit == 1 ? 10.0 : 1.0; }
  static CString unitName(int unit);
  CString boxText(int id) const;

  PC3File* m_config = nullptr;
  int m_mask = 63;
  int m_mode = 0;
  int m_units = 1;

 private:
  // The page's bit in the sheet's page mask, kept with the page.
  [[maybe_unused]] int m_bit;
  UINT m_titleId;
  const wchar_t* m_title;
};

class CKvGuide_Custom_PaperSize_Step1 : public CKvCustomPaperPage {
 public:
  enum { IDD = 2051 };
  enum Control { kScratch = 5928, kExisting = 5929, kPapers = 5930 };
  CKvGuide_Custom_PaperSize_Step1();

 protected:
  BOOL OnInitDialog() override;
  DWORD wizardButtons() const override { return PSWIZB_NEXT; }
  LRESULT OnWizardNext() override;
  afx_msg void selectScratch();
  afx_msg void selectExisting();
  afx_msg void onPaperSelected();
  DECLARE_MESSAGE_MAP()

 private:
  void startFromScratch();
  std::vector<std::unique_ptr<Papersize>> m_papers;
  Papersize m_values;
};

class CKvGuide_Custom_PaperSize_Step2 : public CKvCustomPaperPage {
 public:
  enum { IDD = 2052 };
  enum Control { kUnits = 5928, kInstruction = 5929, kWidth = 5930, kHeight = 5931, kWidthSpin = 5932, kHeightSpin = 5933, kPreview = 5934 };
  CKvGuide_Custom_PaperSize_Step2();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnSetActive() override;
  DWORD wizardButtons() const override { return PSWIZB_NEXT | (m_mode == 2 ? 0 : PSWIZB_BACK); }
  LRESULT OnWizardNext() override;
  afx_msg void onUnitChanged();
  afx_msg void onSizeEdited();
  afx_msg void onSpin(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  int selectedUnit() const;
  CString shown(double value, int unit) const;
  void refreshPreview();
  CComboBox m_unitList;
  CKvPaperSizeButtom m_preview;
  int m_unit = 0;
};

class CKvGuide_Custom_PaperSize_Step3 : public CKvCustomPaperPage {
 public:
  enum { IDD = 2053 };
  enum Control { kNote = 5928, kTop = 5929, kBottom = 5930, kLeft = 5931, kRight = 5932, kPreview = 5934,
                 kTopSpin = 5933, kBottomSpin = 5935, kLeftSpin = 5936, kRightSpin = 5937 };
  CKvGuide_Custom_PaperSize_Step3();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  DWORD wizardButtons() const override { return PSWIZB_NEXT | (m_mode == 3 ? 0 : PSWIZB_BACK); }
  LRESULT OnWizardNext() override;
  afx_msg void onMarginEdited();
  afx_msg void onSpin(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  void resetBoxes(bool topBottom, bool leftRight);
  void refreshPreview(double top, double bottom, double left, double right);
  double defaultMargin() const { return m_unit == 0 ? 0.25 : 13; }
  CKvPaperSizeButtom m_preview;
  int m_unit = 0;
  double m_width = 0, m_height = 0;
};

class CKvGuide_Custom_PaperSize_Step4 : public CKvCustomPaperPage {
 public:
  enum { IDD = 2054 };
  enum Control { kInstruction = 5928, kName = 5929 };
  CKvGuide_Custom_PaperSize_Step4();

 protected:
  BOOL OnInitDialog() override;
  LRESULT OnWizardNext() override;

 private:
  CString defaultName() const;
  void showDefaultName();
};

class CKvGuide_Custom_PaperSize_Step5 : public CKvCustomPaperPage {
 public:
  enum { IDD = 2055 };
  enum Control { kInstruction = 5928, kName = 5929 };
  CKvGuide_Custom_PaperSize_Step5();

 protected:
  BOOL OnInitDialog() override;
  DWORD wizardButtons() const override;
  LRESULT OnWizardNext() override;
  afx_msg void onNameEdited();
  DECLARE_MESSAGE_MAP()

 private:
  void refuseName(unsigned id, const wchar_t* text, unsigned captionId, const wchar_t* caption, unsigned icon);
};

class CKvGuide_Custom_PaperSize_Step6 : public CKvCustomPaperPage {
 public:
  enum { IDD = 2056 };
  enum Control { kText = 5928, kDrawings = 5929, kOtherDrawings = 5930, kTestPrint = 5931 };
  CKvGuide_Custom_PaperSize_Step6();

 protected:
  BOOL OnInitDialog() override;
  DWORD wizardButtons() const override { return PSWIZB_BACK | PSWIZB_FINISH; }
  afx_msg void testPrint();
  DECLARE_MESSAGE_MAP()
};

class CKvMainCustomPaperSheet : public CPropertySheet {
 public:
  explicit CKvMainCustomPaperSheet(const wchar_t* caption);
  // Adds the pages whose bits are set, in page order.
  void setPages(int mask);
  void setMode(int mode) { m_mode = mode; }
  void setUnitCompatibility(int units) { m_units = units; }
  // 5100, the pages given the configuration; -5001 without one.
  int setConfiguration(PC3File* config);
  int pageMask() const { return m_mask; }

 private:
  CKvGuide_Custom_PaperSize_Step1 m_begin;
  CKvGuide_Custom_PaperSize_Step2 m_bounds;
  CKvGuide_Custom_PaperSize_Step3 m_area;
  CKvGuide_Custom_PaperSize_Step4 m_name;
  CKvGuide_Custom_PaperSize_Step5 m_file;
  CKvGuide_Custom_PaperSize_Step6 m_finish;
  int m_mask = 63;
  int m_mode = 0;
  int m_units = 1;
  PC3File* m_config = nullptr;
};

// The page mask a caller uses: by mode (1 new, 2 edit, 3 modify a standard
// paper), unit compatibility and whether the configuration has a PMP file.
int customPaperPageMask(int mode, int units, bool hasPmpFile);

#pragma GCC visibility pop
