#pragma once
// A property value of one type, as property records and visual styles hold
// it: a boolean, an integer, a double, an entity colour or a string. type()
// answers 1, 2, 3, 4 or 5.
#include <drawing/CmColor.h>
#include <drawing/OdString.h>

class OdGiVariant {
 public:
  enum VariantType { kUndefined = 0, kBoolean = 1, kInt = 2, kDouble = 3, kColor = 4, kString = 5 };

  OdGiVariant() = default;
  explicit OdGiVariant(bool value) { set(value); }
  explicit OdGiVariant(int value) { set(value); }
  explicit OdGiVariant(double value) { set(value); }
  explicit OdGiVariant(const OdCmEntityColor& value) { set(value); }
  explicit OdGiVariant(const OdString& value) { set(value); }
  explicit OdGiVariant(const wchar_t* value) { set(OdString(value ? value : L"")); }

  VariantType type() const { return m_type; }

  void set(bool value) { m_type = kBoolean; m_bool = value; }
  void set(int value) { m_type = kInt; m_int = value; }
  void set(double value) { m_type = kDouble; m_double = value; }
  void set(const OdCmEntityColor& value) { m_type = kColor; m_color = value; }
  void set(const OdString& value) { m_type = kString; m_string = value; }
  void set(const wchar_t* value) { set(OdString(value ? value : L"")); }

  // A getter of another type answers its type's zero.
  bool asBoolean() const { return m_type == kBoolean && m_bool; }
  int asInt() const { return m_type == kInt ? m_int : 0; }
  double asDouble() const { return m_type == kDouble ? m_double : 0.0; }
  OdCmEntityColor asColor() const { return m_type == kColor ? m_color : OdCmEntityColor(); }
  OdString asString() const { return m_type == kString ? m_string : OdString(); }

 private:
  VariantType m_type = kUndefined;
  bool m_bool = false;
  int m_int = 0;
  double m_double = 0.0;
  OdCmEntityColor m_color;
  OdString m_string;
};
