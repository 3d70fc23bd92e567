#pragma once
// A body: the older form of a modeler entity, found in drawings that hold
// one. It keeps the modeler's text it was read with (a solid's, or faces
// that enclose nothing) and is written back the same; surfaces can be made
// of its faces. A new body is null.
#include <drawing/DbEntity.h>

#include <memory>

namespace zmod {
class Body;
class Sheet;
}  // namespace zmod

class OdDbBody : public OdDbEntity {
 public:
  ODRX_DECLARE_MEMBERS(OdDbBody);

  OdDbBody();
  ~OdDbBody() override;

  bool isNull() const;

  OdResult dwgInFields(OdDbDwgFiler* filer) override;
  void dwgOutFields(OdDbDwgFiler* filer) const override;
  // Read as a solid when the text holds solids, else as faces; the body
  // stays as it was on failure.
  OdResult dxfInFields(OdDbDxfFiler* filer) override;
  void dxfOutFields(OdDbDxfFiler* filer) const override;

  // The modeler's solids, or its faces (for the modeler's own operations):
  // one of them is null.
  const zmod::Body& body() const;
  const zmod::Sheet& sheet() const;

 private:
  OdResult readText(const std::string& text);

  std::unique_ptr<zmod::Body> m_body;
  std::unique_ptr<zmod::Sheet> m_sheet;
};
typedef OdSmartPtr<OdDbBody> OdDbBodyPtr;
