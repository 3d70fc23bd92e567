/*
 * Converts linked lists of resbuf items to and from DWG and DXF filers. The group code in restype
 * decides, through oddbGroupCodeToType, which union member of resval holds the value and which
 * filer call moves it, so writer and reader must agree on each type. The DWG form starts with an
 * item count; the DXF form has none, and its reader stops at the first code the caller does not
 * accept. The readers return a newly allocated chain, or null when nothing was read.
 */
#include "ResbufFiling.h"

#include <oda/DbAdsName.h>
#include <oda/DwgDataType.h>

#include <cstring>

namespace oddb {
namespace {

OdDbObjectId idOf(const resbuf* item) {
  OdDbObjectId id;
  oddbGetObjectId(id, item->resval.rlname);
  return id;
}

void setName(resbuf* item, const OdDbObjectId& id) {
  // Both words are cleared first, so a null id leaves an all-zero name instead of leftover
  // contents.
  item->resval.rlname[0] = 0;
  item->resval.rlname[1] = 0;
  if (!id.isNull())
    oddbGetAdsName(item->resval.rlname, id);
}

char* copyBytes(const void* bytes, size_t size) {
  // Empty data is represented by a null buffer, with no allocation and no memcpy.
  if (!size)
    return nullptr;
  // The item needs storage of its own, since the OdBinaryData it is filled from is local to the
  // reader's case and is gone after it.
  auto* copy = static_cast<char*>(odutNewBuffer(size));
  std::memcpy(copy, bytes, size);
  return copy;
}

}  // namespace

bool isGroupCodeItem(const resbuf* item) {
  // Accepts a non-null item whose code is below RTNONE, where the result type codes begin, and
  // maps to a known data type.
  return item && item->restype < RTNONE && oddbGroupCodeToType(item->restype) != OdDb::kDwgNotRecognized;
}

void writeResbufChain(OdDbDwgFiler* filer, const resbuf* chain) {
  // The count must precede the items, because the reader has no other end mark; a null chain is
  // written as just 0.
  OdInt32 count = 0;
  for (const resbuf* item = chain; item; item = item->rbnext)
    ++count;
  filer->wrInt32(count);
  for (const resbuf* item = chain; item; item = item->rbnext) {
    // The code goes out ahead of the value so the reader can choose the matching read call.
    filer->wrInt16(item->restype);
    switch (oddbGroupCodeToType(item->restype)) {
      case OdDb::kDwgReal:
        filer->wrDouble(item->resval.rreal);
        break;
      case OdDb::kDwg3Real:
        filer->wrPoint3d(OdGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]));
        break;
      // Both widths share the rint member and are stored as 16 bits in DWG; the reader groups the
      // same two cases.
      case OdDb::kDwgInt8:
      case OdDb::kDwgInt16:
        filer->wrInt16(item->resval.rint);
        break;
      case OdDb::kDwgInt32:
        filer->wrInt32(item->resval.rlong);
        break;
      case OdDb::kDwgInt64:
        filer->wrInt64(item->resval.mnInt64);
        break;
      case OdDb::kDwgText:
      // Handles are carried as text, in the same member as strings.
      case OdDb::kDwgHandle:
        filer->wrString(OdString(item->resval.rstring));
        break;
      case OdDb::kDwgBChunk: {
        OdBinaryData bytes;
        for (short i = 0; i < item->resval.rbinary.clen; ++i)
          bytes.append(static_cast<OdUInt8>(item->resval.rbinary.buf[i]));
        filer->wrBinaryChunk(bytes);
        break;
      }
      case OdDb::kDwgSoftPointerId:
        filer->wrSoftPointerId(idOf(item));
        break;
      case OdDb::kDwgHardPointerId:
        filer->wrHardPointerId(idOf(item));
        break;
      case OdDb::kDwgSoftOwnershipId:
        filer->wrSoftOwnershipId(idOf(item));
        break;
      case OdDb::kDwgHardOwnershipId:
        filer->wrHardOwnershipId(idOf(item));
        break;
      // Only the code was written for these. The item still counts, and the reader restores it
      // without a value.
      case OdDb::kDwgNull:
      case OdDb::kDwgNotRecognized:
        break;
    }
  }
}

resbuf* readResbufChain(OdDbDwgFiler* filer) {
  resbuf* head = nullptr;
  // The tail points at the link to fill next: first head itself, then the rbnext of the last item.
  // This appends in file order with no special case for the first item.
  resbuf** tail = &head;
  // A zero or negative count gives a null chain. If the filer fails midway, the loop ends and the
  // items so far are returned, so the caller must check filerStatus to tell a short chain from a
  // complete one.
  for (OdInt32 count = filer->rdInt32(); count > 0 && filer->filerStatus() == eOk; --count) {
    resbuf* item = odutNewRb(filer->rdInt16());
    switch (oddbGroupCodeToType(item->restype)) {
      case OdDb::kDwgReal:
        item->resval.rreal = filer->rdDouble();
        break;
      case OdDb::kDwg3Real: {
        OdGePoint3d point = filer->rdPoint3d();
        item->resval.rpoint[0] = point.x;
        item->resval.rpoint[1] = point.y;
        item->resval.rpoint[2] = point.z;
        break;
      }
      case OdDb::kDwgInt8:
      case OdDb::kDwgInt16:
        item->resval.rint = filer->rdInt16();
        break;
      case OdDb::kDwgInt32:
        item->resval.rlong = filer->rdInt32();
        break;
      case OdDb::kDwgInt64:
        item->resval.mnInt64 = filer->rdInt64();
        break;
      case OdDb::kDwgText:
      case OdDb::kDwgHandle:
        // Copied into a new string because the OdString returned by the filer is a temporary.
        item->resval.rstring = odutNewString(filer->rdString().c_str());
        break;
      case OdDb::kDwgBChunk: {
        OdBinaryData bytes;
        filer->rdBinaryChunk(bytes);
        item->resval.rbinary.clen = static_cast<short>(bytes.length());
        item->resval.rbinary.buf = copyBytes(bytes.getPtr(), bytes.length());
        break;
      }
      case OdDb::kDwgSoftPointerId:
        setName(item, filer->rdSoftPointerId());
        break;
      case OdDb::kDwgHardPointerId:
        setName(item, filer->rdHardPointerId());
        break;
      case OdDb::kDwgSoftOwnershipId:
        setName(item, filer->rdSoftOwnershipId());
        break;
      case OdDb::kDwgHardOwnershipId:
        setName(item, filer->rdHardOwnershipId());
        break;
      // No value follows the code in the stream, so nothing may be read here.
      case OdDb::kDwgNull:
      case OdDb::kDwgNotRecognized:
        break;
    }
    *tail = item;
    tail = &item->rbnext;
  }
  return head;
}

void writeResbufChain(OdDbDxfFiler* filer, const resbuf* chain) {
  for (const resbuf* item = chain; item; item = item->rbnext) {
    // In DXF the code is passed along with each value, so no count or separate code is written.
    const int code = item->restype;
    switch (oddbGroupCodeToType(code)) {
      case OdDb::kDwgReal:
        filer->wrDouble(code, item->resval.rreal);
        break;
      case OdDb::kDwg3Real:
        filer->wrPoint3d(code, OdGePoint3d(item->resval.rpoint[0], item->resval.rpoint[1], item->resval.rpoint[2]));
        break;
      case OdDb::kDwgInt8:
        // Unlike the DWG form, DXF keeps 8-bit values distinct, so the short is narrowed here.
        filer->wrInt8(code, static_cast<OdInt8>(item->resval.rint));
        break;
      case OdDb::kDwgInt16:
        filer->wrInt16(code, item->resval.rint);
        break;
      case OdDb::kDwgInt32:
        filer->wrInt32(code, item->resval.rlong);
        break;
      case OdDb::kDwgInt64:
        filer->wrInt64(code, item->resval.mnInt64);
        break;
      case OdDb::kDwgText:
      case OdDb::kDwgHandle:
        filer->wrString(code, OdString(item->resval.rstring));
        break;
      case OdDb::kDwgBChunk: {
        OdBinaryData bytes;
        for (short i = 0; i < item->resval.rbinary.clen; ++i)
          bytes.append(static_cast<OdUInt8>(item->resval.rbinary.buf[i]));
        filer->wrBinaryChunk(code, bytes);
        break;
      }
      // One call serves the four kinds of reference, as the group code itself tells them apart.
      case OdDb::kDwgSoftPointerId:
      case OdDb::kDwgHardPointerId:
      case OdDb::kDwgSoftOwnershipId:
      case OdDb::kDwgHardOwnershipId:
        filer->wrObjectId(code, idOf(item));
        break;
      // With no value call, not even the code is written, so such items are absent from the DXF
      // output.
      case OdDb::kDwgNull:
      case OdDb::kDwgNotRecognized:
        break;
    }
  }
}

resbuf* readResbufChain(OdDbDxfFiler* filer, bool (*accept)(int groupCode)) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  while (!filer->atEOF() && filer->filerStatus() == eOk) {
    const int code = filer->nextItem();
    // The code is tested before an item is allocated. A refused group is pushed back so that the
    // caller's next nextItem sees it.
    if (!accept(code)) {
      filer->pushBackItem();
      break;
    }
    // Allocated with the accepted code, which later also selects the resval member that holds the
    // value.
    resbuf* item = odutNewRb(code);
    switch (oddbGroupCodeToType(code)) {
      case OdDb::kDwgReal:
        item->resval.rreal = filer->rdDouble();
        break;
      case OdDb::kDwg3Real: {
        OdGePoint3d point;
        filer->rdPoint3d(point);
        item->resval.rpoint[0] = point.x;
        item->resval.rpoint[1] = point.y;
        item->resval.rpoint[2] = point.z;
        break;
      }
      // Both widths are read with the 16-bit call because they share rint.
      case OdDb::kDwgInt8:
      case OdDb::kDwgInt16:
        item->resval.rint = filer->rdInt16();
        break;
      case OdDb::kDwgInt32:
        item->resval.rlong = filer->rdInt32();
        break;
      case OdDb::kDwgInt64:
        item->resval.mnInt64 = filer->rdInt64();
        break;
      case OdDb::kDwgText:
      case OdDb::kDwgHandle:
        item->resval.rstring = odutNewString(filer->rdString().c_str());
        break;
      case OdDb::kDwgBChunk: {
        OdBinaryData bytes;
        filer->rdBinaryChunk(bytes);
        item->resval.rbinary.clen = static_cast<short>(bytes.length());
        item->resval.rbinary.buf = copyBytes(bytes.getPtr(), bytes.length());
        break;
      }
      case OdDb::kDwgSoftPointerId:
      case OdDb::kDwgHardPointerId:
      case OdDb::kDwgSoftOwnershipId:
      case OdDb::kDwgHardOwnershipId:
        setName(item, filer->rdObjectId());
        break;
      case OdDb::kDwgNull:
      case OdDb::kDwgNotRecognized:
        break;
    }
    *tail = item;
    tail = &item->rbnext;
  }
  return head;
}

}  // namespace oddb
