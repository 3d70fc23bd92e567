#pragma once
// The identity of a database object: a reference to the database's record
// of it (OdDbStub), null when it names nothing. Ids order and hash by that
// record, so they serve as keys of maps and sets.
#include <cstddef>
#include <functional>

class OdDbStub;

class OdDbObjectId {
 public:
  OdDbObjectId() = default;
  OdDbObjectId(OdDbStub* stub) : m_stub(stub) {}

  static const OdDbObjectId kNull;

  bool isNull() const { return m_stub == nullptr; }
  void setNull() { m_stub = nullptr; }
  operator OdDbStub*() const { return m_stub; }

  bool operator==(const OdDbObjectId& other) const { return m_stub == other.m_stub; }
  bool operator!=(const OdDbObjectId& other) const { return m_stub != other.m_stub; }
  bool operator<(const OdDbObjectId& other) const { return std::less<const OdDbStub*>()(m_stub, other.m_stub); }
  bool operator>(const OdDbObjectId& other) const { return other < *this; }
  bool operator<=(const OdDbObjectId& other) const { return !(other < *this); }
  bool operator>=(const OdDbObjectId& other) const { return !(*this < other); }

 private:
  OdDbStub* m_stub = nullptr;
};

namespace std {
template <>
struct hash<OdDbObjectId> {
  size_t operator()(const OdDbObjectId& id) const noexcept {
    return hash<const OdDbStub*>()(static_cast<OdDbStub*>(id));
  }
};
}  // namespace std
