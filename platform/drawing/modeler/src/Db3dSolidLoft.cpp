// Solids lofted through closed cross sections.
#include <drawing/Db3dSolid.h>

#include "Body.h"
#include "Loft.h"

OdResult OdDb3dSolid::createLoftedSolid(const OdArray<OdDbEntity*>& crossSections,
                                        const OdArray<OdDbEntity*>& guides, OdDbEntity* pathCurve,
                                        OdDbLoftOptions& loftOptions) {
  assertReadEnabled();
  bool allOpen = false, allClosed = false, allPlanar = false;
  std::vector<zmod::LoftSection> sections;
  OdResult status = zmod::checkedLoftSections(loftOptions, crossSections, guides, pathCurve,
                                              zmod::SectionUse::kBuiltOn, sections, allOpen, allClosed, allPlanar);
  if (status != eOk)
    return status;
  if (!allClosed || !allPlanar)
    return eNotApplicable;
  TopoDS_Shape shape;
  if (status == eOk)
    status = zmod::loftShape(sections, guides, pathCurve, loftOptions, true, shape);
  zmod::Body body;
  if (status == eOk)
    status = zmod::Body::fromShape(shape, checking(), body);
  if (status == eOk)
    takeBody(body);
  return status;
}
