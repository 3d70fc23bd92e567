/*
 * Writes and reads result-buffer chains through either kind of filer. The templates writeValue and
 * readValue switch on the value class of an item's group code, while overloads of readPoint,
 * readId, writeInt8 and writeId take up what differs between the forms. A DWG chain is led by its
 * item count and each value by its type. A DXF chain has no count and ends where the caller's
 * accept refuses a code.
 */
#include "ResbufFiling.h"

#include <drawing/DbAdsName.h>
#include <drawing/DwgDataType.h>

#include <cstring>

namespace oddb {
namespace {

OdDbObjectId idOf(const resbuf* item) {
  OdDbObjectId id;
  oddbGetObjectId(id, item->resval.rlname);
  return id;
}

// Both halves are zeroed first, so a null id leaves a zero name rather than whatever the buffer
// held.
void setName(resbuf* item, const OdDbObjectId& id) {
  item->resval.rlname[0] = 0;
  item->resval.rlname[1] = 0;
  if (!id.isNull())
    oddbGetAdsName(item->resval.rlname, id);
}

// The item needs bytes of its own, since the OdBinaryData that readValue fills ends with its case
// block. No bytes give a null buffer.
char* copyBytes(const void* bytes, size_t size) {
  if (!size)
    return nullptr;
  auto* copy = static_cast<char*>(odutNewBuffer(size));
  std::memcpy(copy, bytes, size);
  return copy;
}

OdGePoint3d pointOf(const resbuf* item) {
  return OdGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]);
}

void setPoint(resbuf* item, const OdGePoint3d& point) {
  item->resval.rpoint[0] = point.x;
  item->resval.rpoint[1] = point.y;
  item->resval.rpoint[2] = point.z;
}

// Reads clen bytes; a length of zero never touches buf, which is null for an empty chunk made by
// setBytes.
OdBinaryData bytesOf(const resbuf* item) {
  OdBinaryData bytes;
  for (short i = 0; i < item->resval.rbinary.clen; ++i)
    bytes.append(static_cast<OdUInt8>(item->resval.rbinary.buf[i]));
  return bytes;
}

void setBytes(resbuf* item, const OdBinaryData& bytes) {
  item->resval.rbinary.clen = static_cast<short>(bytes.length());
  item->resval.rbinary.buf = copyBytes(bytes.getPtr(), bytes.length());
}

// Where the two filing forms differ. DWG files 8-bit integers as 16-bit
// ones and ids by their kind; DXF files every value with its group code.

OdGePoint3d readPoint(OdDbDwgFiler* filer) {
  return filer->rdPoint3d();
}

// The default stands for hard ownership: readValue calls this for the four id classes alone.
OdDbObjectId readId(OdDbDwgFiler* filer, OdDb::DwgDataType type) {
  switch (type) {
    case OdDb::kDwgSoftPointerId: return filer->rdSoftPointerId();
    case OdDb::kDwgHardPointerId: return filer->rdHardPointerId();
    case OdDb::kDwgSoftOwnershipId: return filer->rdSoftOwnershipId();
    default: return filer->rdHardOwnershipId();
  }
}

// Goes out as 16 bits, which is why readValue can use rdInt16 for both small integer classes.
void writeInt8(OdDbDwgFiler* filer, OdInt16 value) {
  filer->wrInt16(value);
}

void writeId(OdDbDwgFiler* filer, OdDb::DwgDataType type, const OdDbObjectId& id) {
  switch (type) {
    case OdDb::kDwgSoftPointerId: filer->wrSoftPointerId(id); break;
    case OdDb::kDwgHardPointerId: filer->wrHardPointerId(id); break;
    case OdDb::kDwgSoftOwnershipId: filer->wrSoftOwnershipId(id); break;
    default: filer->wrHardOwnershipId(id); break;
  }
}

OdGePoint3d readPoint(OdDbDxfFiler* filer) {
  OdGePoint3d point;
  filer->rdPoint3d(point);
  return point;
}

// The kind can be dropped here because the group code, from which it was derived, is in the DXF
// data itself.
OdDbObjectId readId(OdDbDxfFiler* filer, OdDb::DwgDataType /*type*/) {
  return filer->rdObjectId();
}

// A DXF filer writing one item: its values go with the item's group code.
struct DxfItemWriter {
  OdDbDxfFiler* filer;
  int code;

  // These carry the names and single-argument form that writeValue calls on a DWG filer, so that
  // one template serves both forms.
  void wrDouble(double value) { filer->wrDouble(code, value); }
  void wrPoint3d(const OdGePoint3d& point) { filer->wrPoint3d(code, point); }
  void wrInt16(OdInt16 value) { filer->wrInt16(code, value); }
  void wrInt32(OdInt32 value) { filer->wrInt32(code, value); }
  void wrInt64(OdInt64 value) { filer->wrInt64(code, value); }
  void wrText(const OdString& text) { filer->wrString(code, text); }
  void wrBinaryChunk(const OdBinaryData& bytes) { filer->wrBinaryChunk(code, bytes); }
};

void writeInt8(DxfItemWriter* writer, OdInt16 value) {
  writer->filer->wrInt8(writer->code, static_cast<OdInt8>(value));
}

void writeId(DxfItemWriter* writer, OdDb::DwgDataType /*type*/, const OdDbObjectId& id) {
  writer->filer->wrObjectId(writer->code, id);
}

// The item's value, by the class of its group code, in either form.
template <class Writer>
void writeValue(Writer* writer, const resbuf* item) {
  // The group code alone tells which member of resval is in use. Each class must write what
  // readValue reads for it, or a DWG stream falls out of step from that item on.
  const OdDb::DwgDataType type = oddbGroupCodeToType(item->restype);
  switch (type) {
    case OdDb::kDwgReal: writer->wrDouble(item->resval.rreal); break;
    case OdDb::kDwg3Real: writer->wrPoint3d(pointOf(item)); break;
    case OdDb::kDwgInt8: writeInt8(writer, item->resval.rint); break;
    case OdDb::kDwgInt16: writer->wrInt16(item->resval.rint); break;
    case OdDb::kDwgInt32: writer->wrInt32(item->resval.rlong); break;
    case OdDb::kDwgInt64: writer->wrInt64(item->resval.mnInt64); break;
    case OdDb::kDwgText:
    case OdDb::kDwgHandle: writer->wrText(OdString(item->resval.rstring)); break;
    case OdDb::kDwgBChunk: writer->wrBinaryChunk(bytesOf(item)); break;
    case OdDb::kDwgSoftPointerId:
    case OdDb::kDwgHardPointerId:
    case OdDb::kDwgSoftOwnershipId:
    case OdDb::kDwgHardOwnershipId: writeId(writer, type, idOf(item)); break;
    // Nothing is filed for these, and readValue reads nothing for them, so the next item still
    // starts where the reader expects it.
    case OdDb::kDwgNull:
    case OdDb::kDwgNotRecognized: break;
  }
}

// Counterpart of writeValue. The item's restype must be set before the call, since it chooses both
// the read and the member to fill.
template <class Filer>
void readValue(Filer* filer, resbuf* item) {
  const OdDb::DwgDataType type = oddbGroupCodeToType(item->restype);
  switch (type) {
    case OdDb::kDwgReal: item->resval.rreal = filer->rdDouble(); break;
    case OdDb::kDwg3Real: setPoint(item, readPoint(filer)); break;
    case OdDb::kDwgInt8:
    case OdDb::kDwgInt16: item->resval.rint = filer->rdInt16(); break;
    case OdDb::kDwgInt32: item->resval.rlong = filer->rdInt32(); break;
    case OdDb::kDwgInt64: item->resval.mnInt64 = filer->rdInt64(); break;
    case OdDb::kDwgText:
    case OdDb::kDwgHandle: item->resval.rstring = odutNewString(filer->rdString().c_str()); break;
    case OdDb::kDwgBChunk: {
      OdBinaryData bytes;
      filer->rdBinaryChunk(bytes);
      setBytes(item, bytes);
      break;
    }
    case OdDb::kDwgSoftPointerId:
    case OdDb::kDwgHardPointerId:
    case OdDb::kDwgSoftOwnershipId:
    case OdDb::kDwgHardOwnershipId: setName(item, readId(filer, type)); break;
    case OdDb::kDwgNull:
    case OdDb::kDwgNotRecognized: break;
  }
}

}  // namespace

// Types from RTNONE up are result-type codes, not group codes, so they are ruled out before the
// lookup. A null item answers false.
bool isGroupCodeItem(const resbuf* item) {
  return item && item->restype < RTNONE && oddbGroupCodeToType(item->restype) != OdDb::kDwgNotRecognized;
}

// The count goes first because nothing in the stream marks the end, and a chain carries no length,
// hence the extra pass. A text of code 1000 and a 16-bit integer of code 1070 file as 2, 1000, the
// text, 1070, the integer. A null chain files 0 and reads back as null.
void writeResbufChain(OdDbDwgFiler* filer, const resbuf* chain) {
  OdInt32 count = 0;
  for (const resbuf* item = chain; item; item = item->rbnext)
    ++count;
  filer->wrInt32(count);
  for (const resbuf* item = chain; item; item = item->rbnext) {
    filer->wrInt16(item->restype);
    writeValue(filer, item);
  }
}

resbuf* readResbufChain(OdDbDwgFiler* filer) {
  resbuf* head = nullptr;
  // Points at the link to fill next: head at first, then the last item's rbnext, so the first item
  // needs no case of its own.
  resbuf** tail = &head;
  // A failed filer ends the loop whatever the count says. The items linked until then are still
  // returned, so the caller has to look at the filer's status.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count) {
    resbuf* item = odutNewRb(filer->rdInt16());
    readValue(filer, item);
    *tail = item;
    tail = &item->rbnext;
  }
  return head;
}

void writeResbufChain(OdDbDxfFiler* filer, const resbuf* chain) {
  for (const resbuf* item = chain; item; item = item->rbnext) {
    // Made anew for each item because the writer carries that item's code.
    DxfItemWriter writer{filer, item->restype};
    writeValue(&writer, item);
  }
}

resbuf* readResbufChain(OdDbDxfFiler* filer, bool (*accept)(int groupCode)) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  while (!filer->atEOF() && filer->filerStatus() == eOk) {
    // The item is already taken when its code becomes known, so a refused one has to be pushed
    // back for the caller to read.
    const int code = filer->nextItem();
    if (!accept(code)) {
      filer->pushBackItem();
      break;
    }
    resbuf* item = odutNewRb(code);
    readValue(filer, item);
    *tail = item;
    tail = &item->rbnext;
  }
  return head;
}

}  // namespace oddb
