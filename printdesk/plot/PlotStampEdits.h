#pragma once
// The edit fields of the plot stamp dialogs: each checks its text when it
// loses the focus and keeps the last text it accepted, which it shows
// again after a refusal.
#include <mfc/Controls.h>
#include <mfc/CString.h>

#pragma GCC visibility push(hidden)

class CKvPlotStampEdit : public CEdit {
 public:
  ~CKvPlotStampEdit() override = default;

  // Whether the text is taken; a refusal has said why and put the
  // accepted text back.
  virtual bool validateText(const CString& text) = 0;
  // Checks the field's own text.
  bool validate();

  const CString& acceptedText() const { return m_accepted; }
  void setAcceptedText(const CString& text) { m_accepted = text; }
  // Shows the text and takes it as accepted.
  void showAccepted(const CString& text);
  void setValidation(bool on) { m_validating = on; }

 protected:
  // The accepted text back, the field focused with all of it selected.
  void refuse();

  afx_msg void OnKillFocus(CWnd* next);
  DECLARE_MESSAGE_MAP()

  CString m_accepted;
  bool m_validating = true;
};

class CKvNumEdit : public CKvPlotStampEdit {
 public:
  double value() const { return m_value; }
  // Cut toward zero to four decimals and shown so: 1.23456 as 1.2345.
  void setValue(double value);

 protected:
  // The typed distance (decimal), 1.0 for a magnitude of 1e15 or more;
  // false with the message when it is no number.
  bool parse(const CString& text, double& value);

  double m_value = 0.0;
};

// The offsets: any number.
class CKvSkewingEdit : public CKvNumEdit {
 public:
  bool validateText(const CString& text) override;
};

// The text height: a number above 0.0001.
class CKvFontHeightEdit : public CKvNumEdit {
 public:
  bool validateText(const CString& text) override;
};

// A file that can be written: a bare name goes into the current folder, or
// into the application data folder when the current one cannot be written.
class CKvPathEdit : public CKvPlotStampEdit {
 public:
  bool validateText(const CString& text) override;
};

#pragma GCC visibility pop
