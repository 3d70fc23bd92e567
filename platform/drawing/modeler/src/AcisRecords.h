#pragma once
// The records of another modeler's data (AcisPolyhedra.h), as the text and
// the binary form both read into them, and how a reader looks into them:
// every look checks the index and the kind, since the data may be damaged.
#include <string>
#include <vector>

namespace zmod {
namespace acis {

// A value of a record: a pointer to another record ("$12"), a number, a
// word ("forward", "I") or a string ("@7 unknown").
struct Value {
  enum Kind { kPointer, kNumber, kWord } kind = kWord;
  long pointer = -1;
  double number = 0.0;
  std::string word;
};

struct Record {
  std::string type;
  std::vector<Value> values;
  // Values not in the form this reads: the record cannot be used.
  bool bad = false;
};

class RecordAccess {
 public:
  RecordAccess(const std::vector<Record>& records, double resolution) : m_records(records), m_resolution(resolution) {}

  size_t count() const { return m_records.size(); }
  double resolution() const { return m_resolution; }
  const Record& at(long index) const { return m_records[static_cast<size_t>(index)]; }

  bool isType(long index, const char* type) const {
    return index >= 0 && static_cast<size_t>(index) < m_records.size() && m_records[index].type == type &&
           !m_records[index].bad;
  }
  bool pointerAt(long index, size_t at, long& pointer) const {
    const std::vector<Value>& values = m_records[index].values;
    if (at >= values.size() || values[at].kind != Value::kPointer)
      return false;
    pointer = values[at].pointer;
    return pointer >= -1 && pointer < static_cast<long>(m_records.size());
  }
  bool isNull(long index, size_t at) const {
    long pointer = 0;
    return pointerAt(index, at, pointer) && pointer == -1;
  }
  bool numbersAt(long index, size_t at, double* numbers, size_t count) const {
    const std::vector<Value>& values = m_records[index].values;
    if (at + count > values.size())
      return false;
    for (size_t i = 0; i < count; ++i) {
      if (values[at + i].kind != Value::kNumber)
        return false;
      numbers[i] = values[at + i].number;
    }
    return true;
  }
  bool reversedAt(long index, size_t at, bool& reversed) const {
    const std::vector<Value>& values = m_records[index].values;
    if (at >= values.size() || (values[at].word != "forward" && values[at].word != "reversed"))
      return false;
    reversed = values[at].word == "reversed";
    return true;
  }

 private:
  const std::vector<Record>& m_records;
  double m_resolution;
};

}  // namespace acis
}  // namespace zmod
