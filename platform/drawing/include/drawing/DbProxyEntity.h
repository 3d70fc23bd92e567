#pragma once
// An entity of a class whose application is not loaded (ACAD_PROXY_ENTITY):
// its data and graphics are kept as the file held them and written back
// unchanged. It reports the class it stands for, as the drawing's class
// list names it, and the format its data was saved in.
#include <drawing/DbEntity.h>
#include <drawing/KeptDxfItem.h>

class OdDbProxyEntity : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbProxyEntity);

  enum DataFormat { kDwgFormat = 0, kDxfFormat = 1 };

  OdDbProxyEntity() = default;

  // The class it stands for; empty when the file's class list lacks it.
  OdString originalClassName() const;
  OdString originalDxfName() const;
  // What the class allows of its proxies (erase, transform, colour ...).
  OdInt32 proxyFlags() const;
  DataFormat originalDataFormat() const;
  // The class data (AcDbProxyEntity) as the file held it.
  const oddb::KeptItemList& classData() const;

  // Its graphics are not read: no extents, and it cannot be moved.
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

  // The library's own: the drawing file reader names the class from the
  // file's class list.
  void setOriginalClass(const OdString& className, const OdString& dxfName, OdInt32 proxyFlags);

 private:
  OdString m_className;
  OdString m_dxfName;
  OdInt32 m_proxyFlags = 0;
  DataFormat m_format = kDwgFormat;
  // The class data (AcDbProxyEntity) as the file held it.
  oddb::KeptItemList m_data;
};
typedef OdSmartPtr<OdDbProxyEntity> OdDbProxyEntityPtr;
