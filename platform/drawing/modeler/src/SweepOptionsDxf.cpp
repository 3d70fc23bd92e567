#include "SweepOptionsDxf.h"

namespace zmod {
namespace {

OdGeMatrix3d matrixOf(const double (&entries)[16]) {
  OdGeMatrix3d matrix;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column)
      matrix(row, column) = entries[row * 4 + column];
  }
  return matrix;
}

void writeDwgMatrix(OdDbDwgFiler* filer, const OdGeMatrix3d& matrix) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column)
      filer->wrDouble(matrix(row, column));
  }
}

OdGeMatrix3d readDwgMatrix(OdDbDwgFiler* filer) {
  double entries[16];
  for (double& entry : entries)
    entry = filer->rdDouble();
  return matrixOf(entries);
}

}  // namespace

void writeDxfMatrix(OdDbDxfFiler* filer, int groupCode, const OdGeMatrix3d& matrix) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column)
      filer->wrDouble(groupCode, matrix(row, column));
  }
}

void writeSweepOptionsDxf(OdDbDxfFiler* filer, const OdDbSweepOptions& options, const OdInt16* group71) {
  filer->wrDouble(42, options.draftAngle());
  filer->wrDouble(43, options.startDraftDist());
  filer->wrDouble(44, options.endDraftDist());
  filer->wrDouble(45, options.twistAngle());
  filer->wrDouble(48, options.scaleFactor());
  filer->wrDouble(49, options.alignAngle());
  writeDxfMatrix(filer, 46, options.sweepEntityTransform());
  writeDxfMatrix(filer, 47, options.pathTransform());
  filer->wrBool(290, false);
  filer->wrInt16(70, static_cast<OdInt16>(options.align()));
  if (group71)
    filer->wrInt16(71, *group71);
  filer->wrBool(292, options.alignStart());
  filer->wrBool(293, options.bank());
  filer->wrBool(294, false);
  filer->wrBool(295, false);
  filer->wrBool(296, false);
  filer->wrVector3d(11, options.twistRefVec());
}

bool SweepOptionsDxfReader::read(OdDbDxfFiler* filer, int groupCode) {
  switch (groupCode) {
    case 42: m_options.setDraftAngle(filer->rdDouble()); return true;
    case 43: m_options.setStartDraftDist(filer->rdDouble()); return true;
    case 44: m_options.setEndDraftDist(filer->rdDouble()); return true;
    case 45: m_options.setTwistAngle(filer->rdDouble()); return true;
    case 48: m_options.setScaleFactor(filer->rdDouble()); return true;
    case 49: m_options.setAlignAngle(filer->rdDouble()); return true;
    case 46:
      if (m_entityEntries < 16)
        m_entityTransform[m_entityEntries++] = filer->rdDouble();
      return true;
    case 47:
      if (m_pathEntries < 16)
        m_pathTransform[m_pathEntries++] = filer->rdDouble();
      return true;
    case 70: {
      const OdInt16 align = filer->rdInt16();
      if (align >= OdDbSweepOptions::kNoAlignment && align <= OdDbSweepOptions::kTranslatePathToSweepEntity)
        m_options.setAlign(static_cast<OdDbSweepOptions::AlignOption>(align));
      return true;
    }
    case 71:
      m_group71 = filer->rdInt16();
      m_hasGroup71 = true;
      return true;
    case 292: m_options.setAlignStart(filer->rdBool()); return true;
    case 293: m_options.setBank(filer->rdBool()); return true;
    case 11: {
      OdGeVector3d vector;
      filer->rdVector3d(vector);
      m_options.setTwistRefVec(vector);
      return true;
    }
    default:
      return false;
  }
}

void SweepOptionsDxfReader::finish() {
  if (m_entityEntries == 16)
    m_options.setSweepEntityTransform(matrixOf(m_entityTransform));
  if (m_pathEntries == 16)
    m_options.setPathTransform(matrixOf(m_pathTransform));
}

void writeSweepOptionsDwg(OdDbDwgFiler* filer, const OdDbSweepOptions& options) {
  filer->wrDouble(options.draftAngle());
  filer->wrDouble(options.startDraftDist());
  filer->wrDouble(options.endDraftDist());
  filer->wrDouble(options.twistAngle());
  filer->wrDouble(options.scaleFactor());
  filer->wrDouble(options.alignAngle());
  filer->wrInt16(static_cast<OdInt16>(options.align()));
  filer->wrInt16(static_cast<OdInt16>(options.miterOption()));
  filer->wrBool(options.alignStart());
  filer->wrPoint3d(options.basePoint());
  filer->wrBool(options.bank());
  filer->wrBool(options.checkIntersections());
  filer->wrVector3d(options.twistRefVec());
  writeDwgMatrix(filer, options.sweepEntityTransform());
  writeDwgMatrix(filer, options.pathTransform());
}

void readSweepOptionsDwg(OdDbDwgFiler* filer, OdDbSweepOptions& options) {
  options.setDraftAngle(filer->rdDouble());
  options.setStartDraftDist(filer->rdDouble());
  options.setEndDraftDist(filer->rdDouble());
  options.setTwistAngle(filer->rdDouble());
  options.setScaleFactor(filer->rdDouble());
  options.setAlignAngle(filer->rdDouble());
  options.setAlign(static_cast<OdDbSweepOptions::AlignOption>(filer->rdInt16()));
  options.setMiterOption(static_cast<OdDbSweepOptions::MiterOption>(filer->rdInt16()));
  options.setAlignStart(filer->rdBool());
  options.setBasePoint(filer->rdPoint3d());
  options.setBank(filer->rdBool());
  options.setCheckIntersections(filer->rdBool());
  options.setTwistRefVec(filer->rdVector3d());
  options.setSweepEntityTransform(readDwgMatrix(filer));
  options.setPathTransform(readDwgMatrix(filer));
}

}  // namespace zmod
