// The records of materials, lights and visual styles as a drawing file
// holds them (the first byte picks which): the rest of the input is the
// record's groups as DXF text (a group code line, a value line), read into
// a new object of a drawing, written, read into another and written again.
// What a read keeps, a write must give back: the second groups are the
// first.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <drawing/Db.h>
#include <drawing/DbLight.h>
#include <drawing/DbMaterial.h>
#include <drawing/DbMemoryFiler.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/DwgDataType.h>
#include <drawing/OdError.h>
#include <win32/Utf16.h>

#include "FuzzSupport.h"

namespace {

// The groups that more input adds nothing to but time.
constexpr size_t kMaxGroups = 4096;

std::vector<std::string> linesOf(const uint8_t* data, size_t size) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < size; ++i) {
    const char ch = static_cast<char>(data[i]);
    if (ch == '\n') {
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  lines.push_back(line);
  return lines;
}

// The groups as a drawing file's reader gives them: each value of its
// code's kind, a point's coordinates (X, then Y and Z at code + 10 and
// + 20) as one item.
std::vector<OdDbDxfItem> groupsOf(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = linesOf(data, size);
  std::vector<OdDbDxfItem> items;
  for (size_t i = 0; i + 1 < lines.size() && items.size() < kMaxGroups; i += 2) {
    char* end = nullptr;
    const long code = std::strtol(lines[i].c_str(), &end, 10);
    if (end == lines[i].c_str() || code < -5 || code > 1071)
      return items;
    const std::string& value = lines[i + 1];
    OdDbDxfItem item;
    item.groupCode = static_cast<int>(code);
    switch (oddbGroupCodeToType(item.groupCode)) {
      case OdDb::kDwgReal:
        item.kind = OdDbDxfItem::kDouble;
        item.reals[0] = std::strtod(value.c_str(), nullptr);
        break;
      case OdDb::kDwg3Real:
        item.kind = OdDbDxfItem::kPoint;
        item.reals[0] = std::strtod(value.c_str(), nullptr);
        for (int axis = 1; axis < 3 && i + 3 < lines.size(); ++axis) {
          if (std::strtol(lines[i + 2].c_str(), nullptr, 10) != code + 10 * axis)
            break;
          item.reals[axis] = std::strtod(lines[i + 3].c_str(), nullptr);
          i += 2;
        }
        break;
      case OdDb::kDwgInt8:
        item.kind = OdDbDxfItem::kInt8;
        item.integer = std::strtoll(value.c_str(), nullptr, 10);
        break;
      case OdDb::kDwgInt16:
        item.kind = OdDbDxfItem::kInt16;
        item.integer = std::strtoll(value.c_str(), nullptr, 10);
        break;
      case OdDb::kDwgInt32:
        item.kind = OdDbDxfItem::kInt32;
        item.integer = std::strtoll(value.c_str(), nullptr, 10);
        break;
      case OdDb::kDwgInt64:
        item.kind = OdDbDxfItem::kInt64;
        item.integer = std::strtoll(value.c_str(), nullptr, 10);
        break;
      default:
        // Texts, names and handles (read by their hexadecimal text).
        item.kind = OdDbDxfItem::kString;
        item.text = OdString(zarnFromUtf8(value).c_str());
        break;
    }
    items.push_back(item);
  }
  return items;
}

bool sameItems(const std::vector<OdDbDxfItem>& a, const std::vector<OdDbDxfItem>& b) {
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const OdDbDxfItem& x = a[i];
    const OdDbDxfItem& y = b[i];
    // Reals compared by their bits: a value read back is the value written.
    if (x.groupCode != y.groupCode || x.kind != y.kind || x.text != y.text || x.integer != y.integer ||
        std::memcmp(x.reals, y.reals, sizeof x.reals) != 0 || x.id != y.id || !(x.bytes == y.bytes))
      return false;
  }
  return true;
}

OdDbObjectPtr newRecord(uint8_t kind) {
  switch (kind % 3) {
    case 0: return OdDbMaterial::createObject();
    case 1: return OdDbLight::createObject();
    default: return OdDbVisualStyle::createObject();
  }
}

// The object's groups as written; false when the groups cannot be read.
bool readAndWrite(uint8_t kind, const std::vector<OdDbDxfItem>& groups, OdDbDatabase* database,
                  std::vector<OdDbDxfItem>& written) {
  OdDbObjectPtr object = newRecord(kind);
  OdDbDxfMemoryFilerPtr in = OdDbDxfMemoryFiler::createObject();
  in->setDatabase(database);
  in->setItems(groups);
  if (object->dxfInFields(in.get()) != eOk)
    return false;
  OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject();
  out->setDatabase(database);
  object->dxfOutFields(out.get());
  written = out->items();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0)
    return 0;
  OdDbDatabasePtr database = oddbHostApplicationServices()->createDatabase(true);
  std::vector<OdDbDxfItem> first, second;
  try {
    if (!readAndWrite(data[0], groupsOf(data + 1, size - 1), database.get(), first))
      return 0;
    if (!readAndWrite(data[0], first, database.get(), second)) {
      std::fprintf(stderr, "a record as written could not be read again\n");
      std::abort();
    }
  } catch (const OdError&) {
    return 0;
  }
  if (!sameItems(first, second)) {
    std::fprintf(stderr, "a record changed when read and written again\n");
    std::abort();
  }
  return 0;
}
