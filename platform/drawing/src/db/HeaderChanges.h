#pragma once
// Header values as they were before a log first changed them, each value
// kept alone: the undo record of a command that sets one variable keeps
// that variable, not the whole header. Commands often set a variable for a
// moment and back (the number format of a prompt); once the record is
// complete, forgetUnchanged drops what is as it was, so that such a record
// keeps nothing of the header at all.
#include "HeaderValues.h"

#include <drawing/OdString.h>

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

// One per header variable, in the order of ODDB_HEADER_VARIABLES, then the
// plot style of new entities (its type and placeholder id together).
enum class OdDbHeaderField : std::uint8_t {
#define ODDB_HEADER_FIELD_ID(NAME, Type) NAME,
  ODDB_HEADER_VARIABLES(ODDB_HEADER_FIELD_ID)
#undef ODDB_HEADER_FIELD_ID
  kCurrentPlotStyle,
};

class OdDbHeaderChanges {
 public:
  bool empty() const { return m_kept.empty(); }
  size_t size() const { return m_kept.size(); }
  bool holds(OdDbHeaderField field) const;
  // Keeps the field's value in header, unless a value of it is kept already.
  void record(OdDbHeaderField field, const OdDbHeaderValues& header);
  // Puts the kept values into header.
  void putBack(OdDbHeaderValues& header) const;
  // The same fields with their values in header (what a redo puts back).
  OdDbHeaderChanges valuesIn(const OdDbHeaderValues& header) const;
  // Whether a kept value differs from header's.
  bool differsFrom(const OdDbHeaderValues& header) const;
  // Drops the kept values that header holds exactly again: putting them
  // back would change nothing.
  void forgetUnchanged(const OdDbHeaderValues& header);
  // Hands outer the values of the fields it keeps none of (its own are
  // older).
  void mergeInto(OdDbHeaderChanges& outer) &&;

  // A complete record's values, packed into its one block: the bytes that
  // many values take (aligned to 8), moved there and back.
  static size_t sealedBytes(size_t values);
  void sealInto(void* at) &&;
  static OdDbHeaderChanges thaw(void* at, size_t values);
  static void destroySealed(void* at, size_t values);

  struct PlotStyle {
    OdDb::PlotStyleNameType type;
    OdDbObjectId id;
  };
  // A text value lies apart: the others take a few words, and undo keeps a
  // value or two for every command.
  struct Text {
    std::shared_ptr<const OdString> text;
  };
  using Value = std::variant<double, OdInt16, bool, OdDb::LineWeight, OdCmColor, OdDbObjectId, OdGePoint2d,
                             OdGePoint3d, OdGeVector3d, Text, PlotStyle>;

 private:
  struct Kept {
    OdDbHeaderField field;
    Value value;
  };
  std::vector<Kept> m_kept;
};
