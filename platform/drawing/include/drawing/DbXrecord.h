#pragma once
// An xrecord: a chain of values under DXF group codes, kept in a
// dictionary. Object ids travel in chains as entity names.
#include <drawing/DbObject.h>
#include <drawing/ResBuf.h>

class OdDbXrecord : public OdDbObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbXrecord);

  OdDbXrecord() = default;
  ~OdDbXrecord() override;

  // A copy of the chain (null when empty), freed by the caller with odutRelRb.
  OdResult rbChain(resbuf** chain, OdDbDatabase* database = nullptr) const;
  resbuf* rbChain() const;
  // Replaces the chain with a copy of it. eInvalidResBuf for an item whose
  // type is no group code of a known value class; eNotOpenForWrite.
  OdResult setFromRbChain(const resbuf* chain, OdDbDatabase* database = nullptr);

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

 private:
  resbuf* m_chain = nullptr;
  // How copies merge with an xrecord of the same name (group 280), kept as
  // a file gave it: 1 keeps the existing one.
  OdInt16 m_mergeStyle = 1;
};
typedef OdSmartPtr<OdDbXrecord> OdDbXrecordPtr;
