/*
 * Reads, sets and removes single dimension variables kept as code and value pairs in an object's
 * extended data. Nothing is cached between calls: OverrideData fetches the object's chain and cuts
 * it into three parts, a read copies one value out, and a write rebuilds the whole chain around
 * the changed pair and hands it back to the object. The readOverride and writeOverride overloads
 * convert between a variable's type and the stored item, and their tag argument picks the
 * conversion.
 */
#include "DimVarOverrides.h"

#include <drawing/DbDatabase.h>
#include <drawing/GeAngle.h>
#include <drawing/ResBuf.h>

#include <cwchar>
#include <vector>

namespace oddb::dimvar {
namespace {

const OdChar kApp[] = L"ACAD";
const OdChar kList[] = L"DSTYLE";

// A null item or a null string gives false, so callers may pass rbnext at the end of a chain.
bool isText(const resbuf* item, int code, const OdChar* text) {
  return item && item->restype == code && item->resval.rstring && std::wcscmp(item->resval.rstring, text) == 0;
}

// The copy's link is cut before it is duplicated, so one item is duplicated and not the rest of
// the chain behind it.
resbuf* single(const resbuf* item) {
  resbuf copy = *item;
  copy.rbnext = nullptr;
  return odutRbDup(&copy);
}

resbuf* newText(int code, const OdChar* text) {
  resbuf* item = odutNewRb(code);
  item->resval.rstring = odutNewString(text);
  return item;
}

resbuf* newShort(int code, OdInt16 value) {
  resbuf* item = odutNewRb(code);
  item->resval.rint = value;
  return item;
}

resbuf* newReal(double value) {
  resbuf* item = odutNewRb(1040);
  item->resval.rreal = value;
  return item;
}

// The application's data cut into what stands before the list, the list's
// pairs and what follows it. Copies, freed with the object.
class OverrideData {
 public:
  explicit OverrideData(const OdDbObject* object) : m_chain(object->xData(kApp)) {
    // The first item is the 1001 application name. It is skipped because store writes a new one.
    const resbuf* item = m_chain ? m_chain->rbnext : nullptr;
    for (; item; item = item->rbnext) {
      // The name alone is not enough: a DSTYLE string without an opening brace right after it
      // stays in m_before as ordinary data.
      if (isText(item, 1000, kList) && isText(item->rbnext, 1002, L"{"))
        break;
      m_before.push_back(item);
    }
    if (!item)
      return;
    m_hasList = true;
    for (item = item->rbnext->rbnext; item && !isText(item, 1002, L"}"); item = item->rbnext) {
      // A value can be a 1070 item too, so the loop steps over it: in 1070 77, 1070 1 the 1 would
      // otherwise be taken for the next code. A code right before the closing brace has no value
      // and makes no pair.
      if (item->restype == 1070 && item->rbnext && !isText(item->rbnext, 1002, L"}")) {
        m_pairs.push_back({item->resval.rint, item->rbnext});
        item = item->rbnext;
      }
    }
    // item is null here when the list was never closed; m_after then stays empty.
    for (item = item ? item->rbnext : nullptr; item; item = item->rbnext)
      m_after.push_back(item);
  }
  ~OverrideData() { odutRelRb(m_chain); }
  OverrideData(const OverrideData&) = delete;
  OverrideData& operator=(const OverrideData&) = delete;

  const resbuf* find(int code) const {
    // With duplicate codes the first pair wins, which is also the one store replaces.
    for (const Pair& pair : m_pairs) {
      if (pair.code == code)
        return pair.value;
    }
    return nullptr;
  }

  // The application's data again with the code's value (none drops it, as
  // no code drops the whole list), given to the object.
  void store(OdDbObject* object, int code, resbuf* value, bool dropAll = false) {
    resbuf* head = newText(1001, kApp);
    resbuf* tail = head;
    auto add = [&](resbuf* item) {
      tail->rbnext = item;
      tail = item;
    };
    for (const resbuf* item : m_before)
      add(single(item));
    std::vector<std::pair<int, resbuf*>> pairs;
    bool replaced = false;
    if (!dropAll) {
      // The new value takes the place of the first pair with its code and later duplicates are
      // dropped, so the order of the others is kept. Setting 40 to 2.0 in {40: 1.0, 147: 0.5}
      // gives {40: 2.0, 147: 0.5}, while setting 41 appends it after 147.
      for (const Pair& pair : m_pairs) {
        if (pair.code != code) {
          pairs.emplace_back(pair.code, single(pair.value));
        } else if (value && !replaced) {
          pairs.emplace_back(code, value);
          replaced = true;
        }
      }
    }
    if (value && !replaced)
      pairs.emplace_back(code, value);
    // When no pair is left, the list's name and braces go as well.
    if (!pairs.empty()) {
      add(newText(1000, kList));
      add(newText(1002, L"{"));
      for (const auto& [pairCode, pairValue] : pairs) {
        add(newShort(1070, static_cast<OdInt16>(pairCode)));
        add(pairValue);
      }
      add(newText(1002, L"}"));
    }
    for (const resbuf* item : m_after)
      add(single(item));
    // A drawing read from a file that lacks the application gets it.
    if (OdDbDatabase* database = object->database())
      database->newRegApp(kApp);
    object->setXData(head);
    // This frees value too, since it became a link of this chain; a caller must not use or free it
    // after store.
    odutRelRb(head);
  }

  bool hasList() const { return m_hasList; }

 private:
  struct Pair {
    int code;
    // Points into m_chain, so a pair is good only as long as its OverrideData.
    const resbuf* value;
  };
  resbuf* m_chain;
  // True for an empty pair of braces as well, so removeOverrides takes those out too.
  bool m_hasList = false;
  std::vector<const resbuf*> m_before;
  std::vector<Pair> m_pairs;
  std::vector<const resbuf*> m_after;
};

// A pair whose value is of another type counts as no override for the readers, though hasOverride
// still reports it.
const resbuf* found(const OverrideData& data, int code, int valueCode) {
  const resbuf* value = data.find(code);
  return value && value->restype == valueCode ? value : nullptr;
}

// When there is no fitting pair, value keeps what the caller put in it. The number is copied out
// before data frees the chain.
bool readShort(const OdDbObject* object, int code, OdInt16& value) {
  OverrideData data(object);
  const resbuf* item = found(data, code, 1070);
  if (item)
    value = item->resval.rint;
  return item != nullptr;
}

bool readReal(const OdDbObject* object, int code, double& value) {
  OverrideData data(object);
  const resbuf* item = found(data, code, 1040);
  if (item)
    value = item->resval.rreal;
  return item != nullptr;
}

void write(OdDbObject* object, int code, resbuf* value) {
  OverrideData data(object);
  data.store(object, code, value);
}

}  // namespace

// Real and Angle both deal in double, so the tag alone decides whether degrees are converted.
bool readOverride(const OdDbObject* object, int code, Real, double& value) {
  return readReal(object, code, value);
}
// Degrees in the list, as in a style's group.
bool readOverride(const OdDbObject* object, int code, Angle, double& value) {
  if (!readReal(object, code, value))
    return false;
  // 90 in the list becomes about 1.5708; the Angle writer does the reverse.
  value = value * kPi / 180.0;
  return true;
}
bool readOverride(const OdDbObject* object, int code, Int, OdInt16& value) {
  return readShort(object, code, value);
}
bool readOverride(const OdDbObject* object, int code, Flag, bool& value) {
  OdInt16 number = 0;
  if (!readShort(object, code, number))
    return false;
  value = number != 0;
  return true;
}
bool readOverride(const OdDbObject* object, int code, Color, OdCmColor& value) {
  OdInt16 index = 0;
  if (!readShort(object, code, index))
    return false;
  // A colour passes through the list as an index only, the one that writeOverride takes from
  // colorIndex.
  value = OdCmColor::fromIndex(index);
  return true;
}
bool readOverride(const OdDbObject* object, int code, Weight, OdDb::LineWeight& value) {
  OdInt16 weight = 0;
  if (!readShort(object, code, weight))
    return false;
  value = static_cast<OdDb::LineWeight>(weight);
  return true;
}
bool readOverride(const OdDbObject* object, int code, Text, OdString& value) {
  OverrideData data(object);
  const resbuf* item = found(data, code, 1000);
  if (item)
    value = OdString(item->resval.rstring ? item->resval.rstring : L"");
  return item != nullptr;
}
// A handle of the object's drawing; "0" (or no drawing) names none.
bool readOverride(const OdDbObject* object, int code, Id, OdDbObjectId& value) {
  OverrideData data(object);
  const resbuf* item = found(data, code, 1005);
  if (!item)
    return false;
  // Cleared first, so an override that names no object returns true with a null id, which a caller
  // can tell from having no override (false, value untouched).
  value = OdDbObjectId();
  const OdDbHandle handle(item->resval.rstring ? item->resval.rstring : L"0");
  if (!handle.isNull() && object->database())
    value = static_cast<const OdDbDatabase*>(object->database())->getOdDbObjectId(handle);
  return true;
}

void writeOverride(OdDbObject* object, int code, Real, double value) { write(object, code, newReal(value)); }
void writeOverride(OdDbObject* object, int code, Angle, double value) {
  write(object, code, newReal(value * 180.0 / kPi));
}
void writeOverride(OdDbObject* object, int code, Int, OdInt16 value) { write(object, code, newShort(1070, value)); }
void writeOverride(OdDbObject* object, int code, Flag, bool value) {
  write(object, code, newShort(1070, value ? 1 : 0));
}
void writeOverride(OdDbObject* object, int code, Color, const OdCmColor& value) {
  write(object, code, newShort(1070, value.colorIndex()));
}
void writeOverride(OdDbObject* object, int code, Weight, OdDb::LineWeight value) {
  write(object, code, newShort(1070, static_cast<OdInt16>(value)));
}
void writeOverride(OdDbObject* object, int code, Text, const OdString& value) {
  write(object, code, newText(1000, value.c_str()));
}
void writeOverride(OdDbObject* object, int code, Id, const OdDbObjectId& value) {
  // The temporary handle string lives until the end of the statement, and newText has made its own
  // copy by then.
  write(object, code, newText(1005, value.isNull() ? L"0" : value.getHandle().ascii().c_str()));
}

bool hasOverride(const OdDbObject* object, int code) {
  OverrideData data(object);
  return data.find(code) != nullptr;
}

void removeOverrides(OdDbObject* object) {
  OverrideData data(object);
  // Without a list the object is not written and the application is not registered. With one, the
  // data before and after the list is kept.
  if (data.hasList())
    data.store(object, 0, nullptr, true);
}

}  // namespace oddb::dimvar
