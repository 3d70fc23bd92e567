#pragma once
// The property cells edited as text: an edit box in the value column while
// the cell is focused, its value static otherwise, and bitmap buttons to
// the right of the edit box for the kinds that have them.
#include <kitbase/propgrid/PropListItem.h>
#include <kitbase/propgrid/PropertyButton.h>
#include <kitbase/propgrid/PropertyStatics.h>
#include <kitbase/utils/KitbaseApi.h>

#include <host/ui/PxUiListBox.h>

#include <drawing/GePoint3d.h>

// The in-place edit box; it notes an Enter press for its cell.
class KITBASE_API CPropertyEdit : public CKvUiEdit {
 public:
  bool getCurStatus() const { return m_enter; }
  void setCurStatus(bool enter) { m_enter = enter; }
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  bool m_enter = false;
};

class KITBASE_API CKvPropertyEditTButton : public CPropListSubItem {
 public:
  CKvPropertyEditTButton();
  explicit CKvPropertyEditTButton(CWnd* list);
  ~CKvPropertyEditTButton() override;

  int GetValue() override;
  int OnButton1Clk() override { return 0; }
  int OnButton2Clk() override;
  void HideSubControl() override;
  int showSubControl() override;
  int processSubControl(UINT id) override;
  void InitValue() override;
  bool leaveControl() override;

  virtual bool CheckValue() { return true; }
  virtual void OnSize(CRect& rect);
  virtual void HideSubControlNoStatic();
  virtual void CreateControl();
  virtual void EnableEdit(CRect rect);
  virtual void SetFocus();

  void SetVertextNum(int number) { m_vertexNumber = number; }
  CPropertyEdit& getEdit() { return m_edit; }
  CKvCStringStatic& getValueStatic() { return m_static; }
  CKvPropertyButton& getButton1() { return m_button1; }
  CKvPropertyButton& getButton2() { return m_button2; }

 protected:
  // The edit box and value static every kind has, with the first text.
  void createEditAndStatic(DWORD editStyle, const wchar_t* initialText);
  // A button to the right of the edit box, its id kept with the cell's.
  void createButton(CKvPropertyButton& button, DWORD style);
  CRect controlRect() const;
  void setShownText(const CString& text);
  // The record's entry the typed text is compared with and put back from.
  const OdGiVariant* heldValue() const;
  // The record's value back into the edit box after refused input.
  void restoreRecordValue();

  CKvCStringStatic m_static;
  CPropertyEdit m_edit;
  CKvPropertyButton m_button1;
  CKvPropertyButton m_button2;
  bool m_focusPending = false;
  int m_vertexNumber = 3;
};

class KITBASE_API CKvPropertyEditOButton : public CKvPropertyEditTButton {
 public:
  CKvPropertyEditOButton();
  explicit CKvPropertyEditOButton(CWnd* list);
  ~CKvPropertyEditOButton() override;
  void CreateControl() override;
};

class KITBASE_API CKvPropertyEditPButton : public CKvPropertyEditTButton {
 public:
  explicit CKvPropertyEditPButton(CWnd* list);
  ~CKvPropertyEditPButton() override;
  void CreateControl() override;
};

// A path typed or chosen with the host's file dialog behind its button.
class KITBASE_API CKvPropertyFilePathEditButton : public CKvPropertyEditTButton {
 public:
  explicit CKvPropertyFilePathEditButton(CWnd* list);
  ~CKvPropertyFilePathEditButton() override;

  int OnButton1Clk() override;
  void CreateControl() override;

  void addFileTypeFilter(const wchar_t* pattern, const wchar_t* description);
  void setFileDlgTitle(const wchar_t* title) { m_title = title ? title : L""; }

 private:
  OdArray<OdString> m_patterns;
  OdArray<OdString> m_descriptions;
  OdString m_title;
};

// A vertex number from 1 to the highest, stepped by two buttons or typed,
// with the vertex marked in the drawing while the cell is focused.
class KITBASE_API CKvPropertySpinButton : public CKvPropertyEditTButton {
 public:
  explicit CKvPropertySpinButton(CWnd* list);
  ~CKvPropertySpinButton() override;

  int GetValue() override;
  int OnButton1Clk() override;
  int OnButton2Clk() override;
  int showSubControl() override;
  void InitValue() override;
  void CreateControl() override;

  OdGePoint3d GetCurPoint() const;
  bool GetCorpsPointZ(OdGePoint3d& point) const;
  void SetValue() {}
  int getCurrentNumber() const { return m_current; }
  int getHighestNumber() const { return m_highest; }
  bool isMarkerDrawn() const { return m_marker; }

 private:
  void showNumber(int number);
  void showStepBitmaps();
  void stepTo(int number);
  void drawMarker() const;
  // The first listed object is a section object.
  bool firstObjectIsSection() const;

  int m_current = 0;
  int m_highest = 0;
  bool m_marker = false;
};
