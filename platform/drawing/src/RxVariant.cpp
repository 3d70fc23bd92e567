/*
 * Registers OdRxVariant while the library loads and implements the typed value store of OdVariant.
 * Each setter resets the variant, then sets the type and one matching field; each getter checks
 * the type before reading. Booleans and all integer widths share m_integer.
 */
#include <drawing/RxVariant.h>

#include <limits>

ODRX_CONS_DEFINE_MEMBERS(OdRxVariant, OdRxObject, RXIMPL_CONSTR)

namespace {

// Registered while the library loads (the run-time class system starts
// itself on first use).
[[maybe_unused]] const bool g_registeredAtLoad = (OdRxVariant::rxInit(), true);

// kBool is left out, so a boolean can't be read as a number, nor a number as a boolean.
bool isInteger(OdVariant::Type type) {
  return type == OdVariant::kInt16 || type == OdVariant::kInt32 || type == OdVariant::kInt64;
}

template <class Integer>
Integer narrowed(OdInt64 value) {
  // A stored 40000 can be read by getInt32, but getInt16 throws, as its limit is 32767.
  if (value < std::numeric_limits<Integer>::min() || value > std::numeric_limits<Integer>::max())
    throw OdError(eInvalidInput, OdString(L"The variant's integer does not fit."));
  return static_cast<Integer>(value);
}

}  // namespace

// Integer types pass for one another whatever their width; the getters then check the range. Any
// other mismatch throws.
void OdVariant::check(Type type) const {
  if (m_type != type && !(isInteger(type) && isInteger(m_type)))
    throw OdError(eInvalidInput, OdString(L"The variant holds a value of another type."));
}

OdVariant& OdVariant::setString(const OdString& value) {
  *this = OdVariant();
  m_type = kString;
  m_string = value;
  return *this;
}

OdVariant& OdVariant::setBool(bool value) {
  *this = OdVariant();
  m_type = kBool;
  m_integer = value ? 1 : 0;
  return *this;
}

OdVariant& OdVariant::setInt16(OdInt16 value) {
  *this = OdVariant();
  m_type = kInt16;
  m_integer = value;
  return *this;
}

OdVariant& OdVariant::setInt32(OdInt32 value) {
  *this = OdVariant();
  m_type = kInt32;
  m_integer = value;
  return *this;
}

OdVariant& OdVariant::setInt64(OdInt64 value) {
  *this = OdVariant();
  m_type = kInt64;
  m_integer = value;
  return *this;
}

OdVariant& OdVariant::setDouble(double value) {
  *this = OdVariant();
  m_type = kDouble;
  m_double = value;
  return *this;
}

// The reset in each setter also drops a previously held object, so the variant does not keep it
// alive under a new type.
OdVariant& OdVariant::setRxObjectPtr(const OdRxObjectPtr& value) {
  *this = OdVariant();
  m_type = kRxObjectPtr;
  m_object = value;
  return *this;
}

const OdString& OdVariant::getString() const {
  check(kString);
  return m_string;
}

bool OdVariant::getBool() const {
  check(kBool);
  return m_integer != 0;
}

OdInt16 OdVariant::getInt16() const {
  check(kInt16);
  return narrowed<OdInt16>(m_integer);
}

OdInt32 OdVariant::getInt32() const {
  check(kInt32);
  return narrowed<OdInt32>(m_integer);
}

// Needs no range check, since integers are held at 64 bits.
OdInt64 OdVariant::getInt64() const {
  check(kInt64);
  return m_integer;
}

double OdVariant::getDouble() const {
  check(kDouble);
  return m_double;
}

OdRxObjectPtr OdVariant::getRxObjectPtr() const {
  check(kRxObjectPtr);
  return m_object;
}
