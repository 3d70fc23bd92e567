#pragma once
// A database handle: the 64-bit number that names an object inside its
// drawing file, written as upper-case hexadecimal without leading zeros.
#include <drawing/OdString.h>
#include <drawing/OdTypes.h>

#include <cstddef>
#include <functional>

class OdDbHandle {
 public:
  OdDbHandle() = default;
  OdDbHandle(OdUInt64 value) : m_value(value) {}
  // Reads hexadecimal text; anything unreadable gives the null handle.
  explicit OdDbHandle(const OdChar* hexText);
  explicit OdDbHandle(const OdString& hexText) : OdDbHandle(hexText.c_str()) {}

  bool isNull() const { return m_value == 0; }
  operator OdUInt64() const { return m_value; }

  OdString ascii() const;
  // Writes the text with its terminator into buffer (size in characters),
  // cut to fit.
  void getIntoAsciiBuffer(OdChar* buffer, size_t size = 17) const;

  OdDbHandle& operator++() {
    ++m_value;
    return *this;
  }
  OdDbHandle operator++(int) { return OdDbHandle(m_value++); }
  OdDbHandle& operator+=(OdInt64 offset) {
    m_value += static_cast<OdUInt64>(offset);
    return *this;
  }
  OdDbHandle operator+(OdInt64 offset) const { return OdDbHandle(*this) += offset; }

  bool operator==(const OdDbHandle& other) const { return m_value == other.m_value; }
  bool operator!=(const OdDbHandle& other) const { return m_value != other.m_value; }
  bool operator<(const OdDbHandle& other) const { return m_value < other.m_value; }
  bool operator>(const OdDbHandle& other) const { return m_value > other.m_value; }

 private:
  OdUInt64 m_value = 0;
};

namespace std {
template <>
struct hash<OdDbHandle> {
  size_t operator()(const OdDbHandle& handle) const noexcept {
    return hash<OdUInt64>()(static_cast<OdUInt64>(handle));
  }
};
}  // namespace std
