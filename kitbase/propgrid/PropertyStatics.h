#pragma once
// Owner-drawn statics that show a property's value in a row of the property
// list. A press on one is handed to its parent as a press on the row.
#include <kitbase/utils/KitbaseApi.h>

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

// A press or double click on a static goes to its parent as a left press
// at the same place in the parent's client coordinates; TRUE when it did.
KITBASE_API BOOL kvForwardStaticPress(CWnd* control, MSG* msg);
