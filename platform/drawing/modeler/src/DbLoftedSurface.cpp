/*
 * Builds a lofted surface from cross sections, guides or a path, and carries its loft options
 * through DWG and DXF. Creation checks the sections, lofts a shape, turns it into a sheet and only
 * then stores sheet, options and section count together. The readers fill a local set of options
 * and hand it over once the filer reports no error. Both formats pack the ruled flag and the
 * normal option into one number, through the same pair of helpers, so the two helpers must stay
 * inverse to each other.
 */
#include <drawing/DbLoftedSurface.h>

#include "Loft.h"
#include "Sheet.h"
#include "SweepOptionsDxf.h"

#include <drawing/DbFiler.h>

ODDB_DEFINE_MEMBERS(OdDbLoftedSurface, OdDbSurface, "LOFTEDSURFACE")

OdResult OdDbLoftedSurface::createLoftedSurface(const OdArray<OdDbEntity*>& crossSections,
                                                const OdArray<OdDbEntity*>& guides, OdDbEntity* pathCurve,
                                                OdDbLoftOptions& loftOptions, void* /*pSubentAssociativity*/) {
  assertReadEnabled();
  // Filled by checkedLoftSections because it asks for them; nothing below reads them.
  bool allOpen = false, allClosed = false, allPlanar = false;
  std::vector<zmod::LoftSection> sections;
  OdResult status = zmod::checkedLoftSections(loftOptions, crossSections, guides, pathCurve,
                                              zmod::SectionUse::kBuiltOn, sections, allOpen, allClosed, allPlanar);
  TopoDS_Shape shape;
  // Each stage runs only while the status is still eOk, so the first failure is the one returned.
  if (status == eOk)
    status = zmod::loftShape(sections, guides, pathCurve, loftOptions, false, shape);
  zmod::Sheet sheet;
  if (status == eOk)
    status = zmod::Sheet::fromShape(shape, sheet);
  if (status != eOk)
    return status;
  // Write access is asked for only after everything has been built, so a failed loft leaves the
  // entity's sheet and options as they were.
  assertWriteEnabled();
  setSheet(sheet);
  m_options = loftOptions;
  m_sectionCount = static_cast<int>(crossSections.size());
  return eOk;
}

OdDbLoftOptions OdDbLoftedSurface::getLoftOptions() const {
  assertReadEnabled();
  return m_options;
}

int OdDbLoftedSurface::numCrossSections() const {
  assertReadEnabled();
  return m_sectionCount;
}

namespace {

// LOFTNORMALS's number of the options (0 ruled).
short loftPlaneNormalType(const OdDbLoftOptions& options) {
  // The normal option is shifted up by one to leave 0 free for ruled: option 3 is written as 4.
  // The normal option of a ruled loft is not written.
  return options.ruled() ? 0 : static_cast<short>(options.normal() + 1);
}

void setLoftPlaneNormalType(OdDbLoftOptions& options, short type) {
  options.setRuled(type == 0);
  // Types 2 to 6 map back to options 1 to 5, so 4 gives 3 again. Types 0 and 1, negative numbers
  // and anything above 6 give kNoNormal.
  options.setNormal(type <= 1 || type > 6 ? OdDbLoftOptions::kNoNormal
                                          : static_cast<OdDbLoftOptions::NormalOption>(type - 1));
}

}  // namespace

OdResult OdDbLoftedSurface::dwgInFields(OdDbDwgFiler* filer) {
  const OdResult status = OdDbSurface::dwgInFields(filer);
  if (status != eOk)
    return status;
  // The values have no tags, so these reads must keep the order and widths of dwgOutFields. They
  // go into locals because a failing filer is noticed only afterwards, and the members must not
  // take half-read data.
  OdDbLoftOptions options;
  setLoftPlaneNormalType(options, filer->rdInt16());
  options.setDraftStart(filer->rdDouble());
  options.setDraftEnd(filer->rdDouble());
  options.setDraftStartMag(filer->rdDouble());
  options.setDraftEndMag(filer->rdDouble());
  options.setArcLengthParam(filer->rdBool());
  options.setNoTwist(filer->rdBool());
  options.setAlignDirection(filer->rdBool());
  options.setSimplify(filer->rdBool());
  options.setClosed(filer->rdBool());
  options.setVirtualGuide(filer->rdBool());
  const int sectionCount = filer->rdInt32();
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  m_options = options;
  m_sectionCount = sectionCount;
  return eOk;
}

void OdDbLoftedSurface::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbSurface::dwgOutFields(filer);
  filer->wrInt16(loftPlaneNormalType(m_options));
  filer->wrDouble(m_options.draftStart());
  filer->wrDouble(m_options.draftEnd());
  filer->wrDouble(m_options.draftStartMag());
  filer->wrDouble(m_options.draftEndMag());
  filer->wrBool(m_options.arcLengthParam());
  filer->wrBool(m_options.noTwist());
  filer->wrBool(m_options.alignDirection());
  filer->wrBool(m_options.simplify());
  filer->wrBool(m_options.closed());
  filer->wrBool(m_options.virtualGuide());
  filer->wrInt32(m_sectionCount);
}

OdResult OdDbLoftedSurface::dxfInFields(OdDbDxfFiler* filer) {
  const OdResult status = OdDbSurface::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbLoftedSurface"))
    return eBadDxfSequence;
  // Groups may be missing or come in another order; an option whose group is absent keeps its
  // default.
  OdDbLoftOptions options;
  while (!filer->atEndOfClassData()) {
    switch (filer->nextItem()) {
      case 70: setLoftPlaneNormalType(options, filer->rdInt16()); break;
      case 41: options.setDraftStart(filer->rdDouble()); break;
      case 42: options.setDraftEnd(filer->rdDouble()); break;
      case 43: options.setDraftStartMag(filer->rdDouble()); break;
      case 44: options.setDraftEndMag(filer->rdDouble()); break;
      case 290: options.setArcLengthParam(filer->rdBool()); break;
      case 291: options.setNoTwist(filer->rdBool()); break;
      case 292: options.setAlignDirection(filer->rdBool()); break;
      case 293: options.setSimplify(filer->rdBool()); break;
      case 294: options.setClosed(filer->rdBool()); break;
      case 296: options.setRuled(filer->rdBool()); break;
      case 297: options.setVirtualGuide(filer->rdBool()); break;
      // Groups 40 and 295, which dxfOutFields writes with fixed values, are passed over here.
      default: break;
    }
  }
  if (filer->filerStatus() != eOk)
    return filer->filerStatus();
  m_options = options;
  return eOk;
}

void OdDbLoftedSurface::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbSurface::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbLoftedSurface");
  zmod::writeDxfMatrix(filer, 40, OdGeMatrix3d());
  filer->wrInt16(70, loftPlaneNormalType(m_options));
  filer->wrDouble(41, m_options.draftStart());
  filer->wrDouble(42, m_options.draftEnd());
  filer->wrDouble(43, m_options.draftStartMag());
  filer->wrDouble(44, m_options.draftEndMag());
  filer->wrBool(290, m_options.arcLengthParam());
  filer->wrBool(291, m_options.noTwist());
  filer->wrBool(292, m_options.alignDirection());
  filer->wrBool(293, m_options.simplify());
  filer->wrBool(294, m_options.closed());
  filer->wrBool(295, false);
  // A fixed value, not taken from the options. Group 296 then repeats the ruled state that group
  // 70 already carries as 0.
  filer->wrBool(296, m_options.ruled());
  filer->wrBool(297, m_options.virtualGuide());
}
