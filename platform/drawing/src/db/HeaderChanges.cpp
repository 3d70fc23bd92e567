/*
 * Remembers old header values field by field, each in a variant. The macro list of header
 * variables generates both switches, one that reads a field into a variant and one that writes it
 * back, so they agree on the type of each field. A record is filled before changes, trimmed once
 * the command is over, and put back on undo, with valuesIn taken beforehand for the redo. For
 * storage its values can be moved into a raw block, from which they must be thawed or destroyed.
 */
#include "HeaderChanges.h"

#include <algorithm>
#include <new>

namespace {

using Value = OdDbHeaderChanges::Value;
using KeptText = OdDbHeaderChanges::Text;

// The type a header variable's value is kept as, and the conversions.
template <class T>
struct HeaderKeptAs {
  using type = T;
};
// Strings are the one type kept in another form: keptValue wraps a copy in a shared pointer and
// unkeptValue reads through it, so the macros below need no special case.
template <>
struct HeaderKeptAs<OdString> {
  using type = KeptText;
};
template <class T>
const T& keptValue(const T& value) {
  return value;
}
KeptText keptValue(const OdString& value) {
  return KeptText{std::make_shared<const OdString>(value)};
}
template <class T>
const T& unkeptValue(const T& value) {
  return value;
}
const OdString& unkeptValue(const KeptText& value) {
  return *value.text;
}

// The alternative is named through in_place_type and not left to conversion: numbers, bool and
// line weights convert into one another too easily, and put() must find the very type it asks for.
Value valueOf(OdDbHeaderField field, const OdDbHeaderValues& header) {
  switch (field) {
#define ODDB_HEADER_VALUE_OF(NAME, Type) \
  case OdDbHeaderField::NAME:            \
    return Value(std::in_place_type<HeaderKeptAs<Type>::type>, keptValue(header.NAME));
    ODDB_HEADER_VARIABLES(ODDB_HEADER_VALUE_OF)
#undef ODDB_HEADER_VALUE_OF
    case OdDbHeaderField::kCurrentPlotStyle:
      // The plot style is the one field outside the macro list; it leaves the switch and is
      // handled as a pair below.
      break;
  }
  return OdDbHeaderChanges::PlotStyle{header.currentPlotStyleType, header.currentPlotStyleId};
}

// The value must come from valueOf for the same field; with another alternative inside, std::get
// throws.
void put(OdDbHeaderField field, const Value& value, OdDbHeaderValues& header) {
  switch (field) {
#define ODDB_HEADER_PUT(NAME, Type)                          \
  case OdDbHeaderField::NAME:                                \
    header.NAME = unkeptValue(std::get<HeaderKeptAs<Type>::type>(value)); \
    return;
    ODDB_HEADER_VARIABLES(ODDB_HEADER_PUT)
#undef ODDB_HEADER_PUT
    case OdDbHeaderField::kCurrentPlotStyle:
      break;
  }
  const auto& style = std::get<OdDbHeaderChanges::PlotStyle>(value);
  header.currentPlotStyleType = style.type;
  header.currentPlotStyleId = style.id;
}

// As the header compares its values (points within the tolerance).
template <class T>
bool same(const T& a, const T& b) {
  return a == b;
}
bool same(const OdDbHeaderChanges::PlotStyle& a, const OdDbHeaderChanges::PlotStyle& b) {
  return a.type == b.type && a.id == b.id;
}
// Compares the texts and not the pointers, as each recording makes its own copy of the string.
bool same(const KeptText& a, const KeptText& b) {
  return *a.text == *b.text;
}

// Bit for bit where the header compares within a tolerance: a value moved
// by less than the tolerance is still a change to take back.
template <class T>
bool exactlySame(const T& a, const T& b) {
  // Types without an overload below compare as in same(); for double that is already exact.
  return same(a, b);
}
bool exactlySame(const OdGePoint2d& a, const OdGePoint2d& b) { return a.x == b.x && a.y == b.y; }
bool exactlySame(const OdGePoint3d& a, const OdGePoint3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool exactlySame(const OdGeVector3d& a, const OdGeVector3d& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The index test comes first because std::get would throw on a different alternative.
bool sameValue(const Value& a, const Value& b) {
  return a.index() == b.index() && std::visit([&b](const auto& x) { return same(x, std::get<std::decay_t<decltype(x)>>(b)); }, a);
}

bool exactlySameValue(const Value& a, const Value& b) {
  return a.index() == b.index() &&
         std::visit([&b](const auto& x) { return exactlySame(x, std::get<std::decay_t<decltype(x)>>(b)); }, a);
}

}  // namespace

bool OdDbHeaderChanges::holds(OdDbHeaderField field) const {
  return std::any_of(m_kept.begin(), m_kept.end(), [field](const Kept& kept) { return kept.field == field; });
}

void OdDbHeaderChanges::record(OdDbHeaderField field, const OdDbHeaderValues& header) {
  // The first value wins: when a variable goes from 1 to 2 to 3, the record keeps 1, which is what
  // undo must restore.
  if (!holds(field))
    m_kept.push_back({field, valueOf(field, header)});
}

void OdDbHeaderChanges::putBack(OdDbHeaderValues& header) const {
  for (const Kept& kept : m_kept)
    put(kept.field, kept.value, header);
}

OdDbHeaderChanges OdDbHeaderChanges::valuesIn(const OdDbHeaderValues& header) const {
  OdDbHeaderChanges now;
  now.m_kept.reserve(m_kept.size());
  for (const Kept& kept : m_kept)
    now.m_kept.push_back({kept.field, valueOf(kept.field, header)});
  return now;
}

bool OdDbHeaderChanges::differsFrom(const OdDbHeaderValues& header) const {
  // Uses the tolerant comparison, so a point moved by less than the tolerance does not count here,
  // though forgetUnchanged still keeps it.
  return std::any_of(m_kept.begin(), m_kept.end(),
                     [&header](const Kept& kept) { return !sameValue(kept.value, valueOf(kept.field, header)); });
}

void OdDbHeaderChanges::forgetUnchanged(const OdDbHeaderValues& header) {
  const auto kept = std::remove_if(m_kept.begin(), m_kept.end(), [&header](const Kept& kept) {
    return exactlySameValue(kept.value, valueOf(kept.field, header));
  });
  if (kept == m_kept.end())
    return;
  m_kept.erase(kept, m_kept.end());
  // Undo keeps the record for long: its room for values no longer kept goes.
  m_kept.shrink_to_fit();
}

void OdDbHeaderChanges::mergeInto(OdDbHeaderChanges& outer) && {
  for (Kept& kept : m_kept) {
    // If a variable went from 1 to 2 under outer and from 2 to 3 under this record, outer already
    // holds 1 and the 2 is dropped.
    if (!outer.holds(kept.field))
      outer.m_kept.push_back(std::move(kept));
  }
  m_kept.clear();
}

size_t OdDbHeaderChanges::sealedBytes(size_t values) {
  // The size must be a multiple of 8 so that each value in the row starts aligned when the block
  // does.
  static_assert(alignof(Kept) <= 8 && sizeof(Kept) % 8 == 0, "values sealed one after another, aligned to 8");
  return values * sizeof(Kept);
}

// The block must be aligned to 8 and hold sealedBytes(size()) bytes. The count is not stored in
// it, so the caller has to take size() before this call and pass it to thaw or destroySealed.
void OdDbHeaderChanges::sealInto(void* at) && {
  auto* sealed = static_cast<Kept*>(at);
  for (Kept& kept : m_kept)
    new (sealed++) Kept(std::move(kept));
  // A fresh vector is assigned because clear() would keep the capacity allocated.
  m_kept = std::vector<Kept>();
}

OdDbHeaderChanges OdDbHeaderChanges::thaw(void* at, size_t values) {
  OdDbHeaderChanges changes;
  auto* sealed = static_cast<Kept*>(at);
  changes.m_kept.reserve(values);
  for (size_t i = 0; i < values; ++i)
    changes.m_kept.push_back(std::move(sealed[i]));
  // Values moved from are still objects, so their destructors run here; the block must not be
  // thawed or destroyed a second time.
  destroySealed(at, values);
  return changes;
}

// Ends the values' lives, releasing shared texts, but does not free the block, which stays the
// caller's.
void OdDbHeaderChanges::destroySealed(void* at, size_t values) {
  auto* sealed = static_cast<Kept*>(at);
  for (size_t i = 0; i < values; ++i)
    sealed[i].~Kept();
}
