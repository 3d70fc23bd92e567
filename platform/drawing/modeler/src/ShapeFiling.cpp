#include "ShapeFiling.h"

#include "ModelerDataLines.h"

#include <drawing/DbDxfFile.h>

#include <win32/Utf16.h>

#include <cstdint>
#include <cstdio>

namespace zmod {

namespace {

// The version of the modeler data that DXF keeps before the lines.
constexpr OdInt16 kModelerDataVersion = 1;

// The id of the record of our own data: the same text, the same id, in
// the form of a GUID, as ids of records are.
std::string recordIdOf(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char ch : text)
    hash = (hash ^ ch) * 1099511628211ull;
  char id[40];
  std::snprintf(id, sizeof id, "{%08X-%04X-%04X-%04X-%012llX}", static_cast<unsigned>(hash >> 32),
                static_cast<unsigned>(hash >> 16 & 0xFFFF), static_cast<unsigned>(hash & 0xFFFF),
                static_cast<unsigned>(text.size() & 0xFFFF), static_cast<unsigned long long>(hash & 0xFFFFFFFFFFFFull));
  return id;
}

template <class Holder>
OdResult holderFromFiledText(const std::string& text, Holder& holder) {
  if (text.find_first_not_of(" \n") == std::string::npos) {
    holder = Holder();
    return eOk;
  }
  return Holder::fromText(text, holder);
}

template <class Holder>
OdResult holderFromFiledData(const FiledModelerData& data, Holder& holder) {
  if (!data.linked && !data.kernelText.empty())
    return ShapeWithText::readKernelText(data.kernelText, data.text, holder);
  if (!data.linked)
    return holderFromFiledText(data.text, holder);
  holder = Holder();
  holder.setLinked(data.linkId);
  return eOk;
}

template <class Holder>
OdResult readHolderDwg(OdDbDwgFiler* filer, Holder& holder) {
  FiledModelerData data;
  OdBinaryData bytes;
  OdResult status = readModelerDataDwg(filer, data, bytes);
  if (status != eOk)
    return status;
  Holder read;
  status = fromFiledData(data, read);
  if (status != eOk)
    return status;
  if (data.linked)
    ShapeWithText::takeLinkedData(bytes, read);
  holder = read;
  return eOk;
}

}  // namespace

bool readModelerDataDxf(OdDbDxfFiler* filer, FiledModelerData& data, OdDbDxfBinaryDataTaker take) {
  if (!filer->atSubclassData(L"AcDbModelerGeometry"))
    return false;
  OdArray<OdString> lines;
  bool linked = false;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 70: filer->rdInt16(); break;
      case 290: linked = filer->rdBool(); break;
      case 2: data.linkId = zarnToUtf8(filer->rdString().str()); break;
      case 1: lines.append(filer->rdString()); break;
      case 3:
        if (!lines.isEmpty())
          lines[lines.length() - 1] += filer->rdString();
        break;
      // Other groups are passed over (an entity's among them reach it).
      default: break;
    }
  }
  data.text = decodeDataLines(lines);
  const bool blank = data.text.find_first_not_of(" \n") == std::string::npos;
  // Data lines, where a writer gives both, are the data; the record
  // repeats them for other readers.
  data.linked = linked && blank;
  if (linked)
    oddbDxfInBinaryData(filer, data.linked ? take : oddbDxfDropBinaryData);
  return true;
}

void noteUnreadData(OdDbDxfFiler* filer, const ShapeWithText& shape) {
  // Another modeler's data we could not read is kept to be written back,
  // not drawn or measured: the reader of the file says so (of binary data
  // once it has the record).
  if (shape.isForeign() && !shape.isLinked())
    oddbDxfNoteUnusedData(filer);
}

OdResult fromFiledText(const std::string& text, Body& body) {
  return holderFromFiledText(text, body);
}

OdResult fromFiledText(const std::string& text, Sheet& sheet) {
  return holderFromFiledText(text, sheet);
}

OdResult fromFiledData(const FiledModelerData& data, Body& body) {
  return holderFromFiledData(data, body);
}

OdResult fromFiledData(const FiledModelerData& data, Sheet& sheet) {
  return holderFromFiledData(data, sheet);
}

bool flatEnough(const Sheet& sheet) {
  gp_Pln plane;
  return sheet.isNull() || sheet.plane(plane) == eOk;
}

OdResult readShapeDxf(OdDbDxfFiler* filer, Sheet& sheet, OdDbDxfBinaryDataTaker take, SheetKind kind) {
  FiledModelerData data;
  if (!readModelerDataDxf(filer, data, take))
    return eBadDxfSequence;
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  Sheet read;
  const OdResult status = fromFiledData(data, read);
  if (status != eOk)
    return status;
  if (kind == SheetKind::kRegion && !flatEnough(read))
    read.leaveUnread();
  noteUnreadData(filer, read);
  sheet = read;
  return eOk;
}

void writeShapeDxf(OdDbDxfFiler* filer, const ShapeWithText& shape) {
  filer->wrSubclassMarker(L"AcDbModelerGeometry");
  filer->wrInt16(70, kModelerDataVersion);
  if (shape.isLinked()) {
    // The data goes to the file's binary record; the entity names it.
    filer->wrBool(290, true);
    filer->wrString(2, OdString(zarnFromUtf8(shape.linkId()).c_str()));
    if (!shape.linkedData().isEmpty())
      oddbDxfOutBinaryData(filer, shape.linkedData());
    return;
  }
  std::string text;
  shape.toText(text);
  // Readers of releases that keep modeler data in binary records look for
  // it only there: our data gets a record too, beside the lines we read.
  OdBinaryData bytes;
  if (oddbDxfOutKeepsBinaryData(filer) && shape.toBinary(bytes) == eOk) {
    filer->wrBool(290, true);
    filer->wrString(2, OdString(zarnFromUtf8(recordIdOf(text)).c_str()));
    oddbDxfOutBinaryData(filer, bytes);
  }
  oddbDxfOutDataLines(filer, encodeDataLines(text));
}

OdResult readModelerDataDwg(OdDbDwgFiler* filer, FiledModelerData& data, OdBinaryData& bytes) {
  data.kernelText = zarnToUtf8(filer->rdString().str());
  data.text = zarnToUtf8(filer->rdString().str());
  data.linked = filer->rdBool();
  if (data.linked) {
    data.linkId = zarnToUtf8(filer->rdString().str());
    filer->rdBinaryChunk(bytes);
  }
  return filer->filerStatus();
}

OdResult readShapeDwg(OdDbDwgFiler* filer, Body& body) {
  return readHolderDwg(filer, body);
}

OdResult readShapeDwg(OdDbDwgFiler* filer, Sheet& sheet) {
  return readHolderDwg(filer, sheet);
}

void writeShapeDwg(OdDbDwgFiler* filer, const ShapeWithText& shape) {
  // Linked data is read again from its bytes.
  std::string kernelText;
  if (!shape.isLinked())
    shape.toKernelText(kernelText);
  filer->wrString(OdString(kernelText.c_str(), static_cast<int>(kernelText.size())));
  const std::string& read = shape.textAsRead();
  filer->wrString(OdString(read.c_str(), static_cast<int>(read.size())));
  filer->wrBool(shape.isLinked());
  if (shape.isLinked()) {
    filer->wrString(OdString(zarnFromUtf8(shape.linkId()).c_str()));
    filer->wrBinaryChunk(shape.linkedData());
  }
}

}  // namespace zmod
