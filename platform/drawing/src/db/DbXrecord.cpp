/*
 * Holds a chain of resbufs and files it, with a merge style, in binary and DXF form. Callers hand
 * in and receive copies, so the chain held here belongs to the record alone. Whatever replaces it,
 * a setter or a reader, releases the old one first.
 */
#include <drawing/DbFiler.h>
#include <drawing/DbXrecord.h>

#include "ResbufFiling.h"

ODDB_DEFINE_MEMBERS(OdDbXrecord, OdDbObject, "XRECORD")

namespace {

// In DXF, 0 starts the next object, 100 a subclass and 1001 extended data, so none of them belongs
// to the chain; the last test also drops negative codes.
bool isXrecordItem(int groupCode) {
  return groupCode != 0 && groupCode != 100 && groupCode != 1001 && groupCode > 0;
}

}  // namespace

OdDbXrecord::~OdDbXrecord() {
  odutRelRb(m_chain);
}

OdResult OdDbXrecord::rbChain(resbuf** chain, OdDbDatabase* /*database*/) const {
  if (!chain)
    return eNullPtr;
  assertReadEnabled();
  *chain = odutRbDup(m_chain);
  return eOk;
}

resbuf* OdDbXrecord::rbChain() const {
  assertReadEnabled();
  return odutRbDup(m_chain);
}

OdResult OdDbXrecord::setFromRbChain(const resbuf* chain, OdDbDatabase* /*database*/) {
  if (!isWriteEnabled())
    return eNotOpenForWrite;
  // All items are checked before anything changes, so one bad item leaves the old chain in place.
  for (const resbuf* item = chain; item; item = item->rbnext) {
    if (!oddb::isGroupCodeItem(item))
      return eInvalidResBuf;
  }
  // Copied before the old chain is released, so a failed copy loses nothing. A null chain is valid
  // and empties the record.
  resbuf* copy = odutRbDup(chain);
  if (chain && !copy)
    return eOutOfMemory;
  assertWriteEnabled();
  odutRelRb(m_chain);
  m_chain = copy;
  return eOk;
}

OdResult OdDbXrecord::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_mergeStyle = filer->rdInt16();
  odutRelRb(m_chain);
  m_chain = oddb::readResbufChain(filer);
  return filer->filerStatus();
}

void OdDbXrecord::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrInt16(m_mergeStyle);
  oddb::writeResbufChain(filer, m_chain);
}

OdResult OdDbXrecord::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbXrecord"))
    return eBadDxfSequence;
  // The cloning flag comes first; everything after it is the chain.
  if (!filer->atEOF()) {
    // Only the first item can be the flag: another code is pushed back to become the chain's first
    // item, and a later 280 stays in the chain.
    if (filer->nextItem() == 280)
      m_mergeStyle = filer->rdInt16();
    else
      filer->pushBackItem();
  }
  odutRelRb(m_chain);
  m_chain = oddb::readResbufChain(filer, isXrecordItem);
  return filer->filerStatus();
}

void OdDbXrecord::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbXrecord");
  filer->wrInt16(280, m_mergeStyle);
  oddb::writeResbufChain(filer, m_chain);
}
