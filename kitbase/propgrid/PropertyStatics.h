#pragma once
// Owner-drawn statics that show a property's value in a row of the property
// list: a text, a colour swatch, or the current item of a combo box drawn
// as the combo box draws it. A press on one is handed to its parent as a
// press on the row.
#include <kitbase/utils/KitbaseApi.h>

#include <host/ui/KvUiComboBox.h>

#include <mfc/CString.h>
#include <mfc/Controls.h>

class KITBASE_API CKvCStringStatic : public CStatic {
 public:
  // 0 text only, 1 colour swatch only, 2 swatch then text.
  enum StaticExType { kText = 0, kSwatch = 1, kSwatchText = 2 };

  CKvCStringStatic() = default;

  void setValue(const CString& text) { m_value = text; }
  CString getValue() const { return m_value; }
  void setBackColor(COLORREF colour) { m_backColor = colour; }
  COLORREF getBackColor() const { return m_backColor; }
  void setColor(unsigned int colour) { m_swatchColor = colour; }
  unsigned int getColor() const { return m_swatchColor; }
  void SetStaticExType(StaticExType type) { m_type = type; }
  void SetStaticExType(int type) { m_type = static_cast<StaticExType>(type); }
  StaticExType GetStaticExType() const { return m_type; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  CString m_value;
  COLORREF m_backColor = 0xFFFFFF;
  unsigned int m_swatchColor = 0;  // black until set, so an early swatch is defined
  StaticExType m_type = kText;
};

class KITBASE_API CKvDimStyleStatic : public CKvCStringStatic {
 public:
  void DrawItem(LPDRAWITEMSTRUCT item) override;
};

// The text of a combo box's current item (item 0 without a selection).
// The value text is kept for the owner, never drawn.
class KITBASE_API CKvGenStatic : public CStatic {
 public:
  void setValue(const CString& text) { m_value = text; }
  CString getValue() const { return m_value; }
  void setBackColor(COLORREF colour) { m_backColor = colour; }
  void setDrawControl(CKvUiComboBox* combo) { m_drawControl = combo; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  COLORREF m_backColor = 0xFFFFFF;
  CKvUiComboBox* m_drawControl = nullptr;  // not owned
  CString m_value;
};

// The current item of a combo box drawn by the combo box itself, centred
// vertically at the combo box's item height.
class KITBASE_API CKvColorStatic : public CStatic {
 public:
  void setBackColor(COLORREF colour) { m_backColor = colour; }
  void setDrawControl(CKvUiComboBox* combo) { m_drawControl = combo; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  COLORREF m_backColor = 0xFFFFFF;
  CKvUiComboBox* m_drawControl = nullptr;  // not owned
};

// The current item of a linetype picker, drawn by it over the whole static.
class KITBASE_API CKvLineTypeStatic : public CStatic {
 public:
  void setBackColor(COLORREF colour) { m_backColor = colour; }
  void setDrawControl(CKvUiLineTypeComboBox* combo) { m_drawControl = combo; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  COLORREF m_backColor = 0xFFFFFF;  // kept, never visible: the picker covers it
  CKvUiLineTypeComboBox* m_drawControl = nullptr;  // not owned
};

// The current item of a lineweight picker, drawn by it over the whole static.
class KITBASE_API CKvLineWeightStatic : public CStatic {
 public:
  void setBackColor(COLORREF colour) { m_backColor = colour; }
  void setDrawControl(CKvUiLineWeightComboBox* combo) { m_drawControl = combo; }

  void DrawItem(LPDRAWITEMSTRUCT item) override;
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  COLORREF m_backColor = 0xFFFFFF;  // kept, never visible: the picker covers it
  CKvUiLineWeightComboBox* m_drawControl = nullptr;  // not owned
};

// A press or double click on a static goes to its parent as a left press
// at the same place in the parent's client coordinates; TRUE when it did.
KITBASE_API BOOL kvForwardStaticPress(CWnd* control, MSG* msg);
