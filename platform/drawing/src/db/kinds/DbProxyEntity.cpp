// Proxy entities: their data kept as read, their class named by the file's
// class list.
#include <drawing/DbFiler.h>
#include <drawing/DbProxyEntity.h>

#include "../dxf/DxfTextWriter.h"
#include "../dxf/KeptItems.h"

ODDB_DEFINE_MEMBERS(OdDbProxyEntity, OdDbEntity, "ACAD_PROXY_ENTITY")

OdString OdDbProxyEntity::originalClassName() const {
  assertReadEnabled();
  return m_className;
}
OdString OdDbProxyEntity::originalDxfName() const {
  assertReadEnabled();
  return m_dxfName;
}
OdInt32 OdDbProxyEntity::proxyFlags() const {
  assertReadEnabled();
  return m_proxyFlags;
}
OdDbProxyEntity::DataFormat OdDbProxyEntity::originalDataFormat() const {
  assertReadEnabled();
  return m_format;
}
void OdDbProxyEntity::setOriginalClass(const OdString& className, const OdString& dxfName, OdInt32 proxyFlags) {
  m_className = className;
  m_dxfName = dxfName;
  m_proxyFlags = proxyFlags;
}

OdResult OdDbProxyEntity::subTransformBy(const OdGeMatrix3d&) {
  return eNotApplicable;
}

OdResult OdDbProxyEntity::dwgInFields(OdDbDwgFiler* filer) {
  OdDbEntity::dwgInFields(filer);
  m_className = filer->rdString();
  m_dxfName = filer->rdString();
  m_proxyFlags = filer->rdInt32();
  m_format = static_cast<DataFormat>(filer->rdInt16());
  oddb::dwgInKeptItems(filer, m_data);
  return filer->filerStatus();
}

void OdDbProxyEntity::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbEntity::dwgOutFields(filer);
  filer->wrText(m_className);
  filer->wrText(m_dxfName);
  filer->wrInt32(m_proxyFlags);
  filer->wrInt16(static_cast<OdInt16>(m_format));
  if (m_dxfName.isEmpty()) {
    oddb::dwgOutKeptItems(filer, m_data);
    return;
  }
  // A class the class list names is known by its name; its number (91) is
  // only its place in the list of the file it was read from, which another
  // copy of the drawing need not share (a file writes the number of its own
  // list). Recorded, copied and undone alike whatever that place was.
  oddb::KeptItemList data = m_data;
  for (oddb::KeptItem& item : data) {
    if (item.code == 91) {
      item.text = "0";
      break;
    }
  }
  oddb::dwgOutKeptItems(filer, data);
}

OdResult OdDbProxyEntity::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbEntity::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbProxyEntity"))
    return eBadDxfSequence;
  m_data.clear();
  m_format = kDwgFormat;
  while (!filer->atEndOfClassData()) {
    const int code = filer->nextItem();
    if (!oddb::takeLastItem(filer, m_data))
      return eNotImplementedYet;  // only a drawing file holds what is kept
    if (code == 70)
      m_format = filer->rdInt16() == kDxfFormat ? kDxfFormat : kDwgFormat;
  }
  return filer->filerStatus();
}

const oddb::KeptItemList& OdDbProxyEntity::classData() const {
  assertReadEnabled();
  return m_data;
}

// The number of its class (91) is that of the class list being written,
// which need not list the classes in the order of the file it came from;
// one its file named by number alone has an entry of its own there.
void OdDbProxyEntity::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbEntity::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbProxyEntity");
  const auto* writer = dynamic_cast<const oddb::dxf::DxfTextWriter*>(filer);
  int number = -1;
  if (writer)
    number = !m_dxfName.isEmpty() ? writer->classNumber(m_dxfName)
                                  : writer->classNumberOfRead(oddb::proxyClassNumberAsRead(m_data));
  oddb::writeProxyData(filer, m_data, 0, number);
}
