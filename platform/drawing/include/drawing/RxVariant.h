#pragma once
// A value of one of a few types, and the same as a reference-counted
// run-time object (OdRxVariant), which can be put into a run-time
// dictionary. Modules offer functions to each other this way: the address
// of a function, stored with setIntPtr under a name in the system
// registry's "ZARN_CMDS_EXT_DICT".
#include <drawing/OdError.h>
#include <drawing/OdString.h>
#include <drawing/RxObject.h>

class OdVariant {
 public:
  enum Type { kVoid, kString, kBool, kInt16, kInt32, kInt64, kDouble, kRxObjectPtr };

  OdVariant() = default;
  Type varType() const { return m_type; }
  bool isEmpty() const { return m_type == kVoid; }

  OdVariant& setString(const OdString& value);
  OdVariant& setBool(bool value);
  OdVariant& setInt16(OdInt16 value);
  OdVariant& setInt32(OdInt32 value);
  OdVariant& setInt64(OdInt64 value);
  // A pointer-sized integer (an address); kept as kInt64.
  OdVariant& setIntPtr(OdIntPtr value) { return setInt64(static_cast<OdInt64>(value)); }
  OdVariant& setDouble(double value);
  OdVariant& setRxObjectPtr(const OdRxObjectPtr& value);

  // Each throws OdError(eInvalidInput) for a value of another type, except
  // that the integer getters take any integer type that fits.
  const OdString& getString() const;
  bool getBool() const;
  OdInt16 getInt16() const;
  OdInt32 getInt32() const;
  OdInt64 getInt64() const;
  OdIntPtr getIntPtr() const { return static_cast<OdIntPtr>(getInt64()); }
  double getDouble() const;
  OdRxObjectPtr getRxObjectPtr() const;

 private:
  void check(Type type) const;

  Type m_type = kVoid;
  OdString m_string;
  OdInt64 m_integer = 0;
  double m_double = 0.0;
  OdRxObjectPtr m_object;
};

class OdRxVariant : public OdRxObject, public OdVariant {
 public:
  ODRX_DECLARE_MEMBERS(OdRxVariant);
};
typedef OdSmartPtr<OdRxVariant> OdRxVariantPtr;
