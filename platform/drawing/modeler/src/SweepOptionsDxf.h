#pragma once
// The sweep options as the DXF classes of swept and extruded surfaces
// write them, and in copies and undo.
#include <drawing/DbFiler.h>
#include <drawing/DbSweepOptions.h>
#include <drawing/GeMatrix3d.h>

namespace zmod {

// The 16 entries, row by row, each under groupCode.
void writeDxfMatrix(OdDbDxfFiler* filer, int groupCode, const OdGeMatrix3d& matrix);
// Groups 42 to 49, 290, 70, 292 to 296 and 11: the options as a surface's
// class writes them after its own leading groups; group71, when given, is
// written after 70 (the surface keeps it as read).
void writeSweepOptionsDxf(OdDbDxfFiler* filer, const OdDbSweepOptions& options, const OdInt16* group71 = nullptr);

// Reads what writeSweepOptionsDxf writes as a class's loop meets the
// groups, so that every option written comes back.
class SweepOptionsDxfReader {
 public:
  // Reads into options, which should start as the defaults.
  explicit SweepOptionsDxfReader(OdDbSweepOptions& options) : m_options(options) {}
  // Takes the group nextItem gave when it is one of the options' (true).
  bool read(OdDbDxfFiler* filer, int groupCode);
  // Sets the transforms whose 16 entries were read.
  void finish();
  // Group 71, when the class data held it.
  bool hasGroup71() const { return m_hasGroup71; }
  OdInt16 group71() const { return m_group71; }

 private:
  OdDbSweepOptions& m_options;
  double m_entityTransform[16] = {};
  double m_pathTransform[16] = {};
  int m_entityEntries = 0;
  int m_pathEntries = 0;
  OdInt16 m_group71 = 0;
  bool m_hasGroup71 = false;
};

// Every option, for copies and undo.
void writeSweepOptionsDwg(OdDbDwgFiler* filer, const OdDbSweepOptions& options);
void readSweepOptionsDwg(OdDbDwgFiler* filer, OdDbSweepOptions& options);

}  // namespace zmod
