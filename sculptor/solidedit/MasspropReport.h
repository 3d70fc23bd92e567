#pragma once
// MASSPROP's report blocks: the totals of the selected regions and solids,
// each number formatted the same way, and the lines printed on the command
// line or written into the report file.
//
// Products of inertia are the integrals of xy (yz, zx) as the modeler
// reports them; several objects' totals form the central inertia tensor
// with off-diagonals -(P - A cx cy) for regions as for solids.
#include <drawing/DbObjectId.h>
#include <drawing/GePlane.h>
#include <drawing/GeVector2d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdArray.h>

#include <string>
#include <vector>

class CStdioFile;

#pragma GCC visibility push(hidden)

class CKvMasspropBase {
 public:
  virtual ~CKvMasspropBase() = default;
  // Computes the totals (failed counts the objects that could not be
  // measured), prints the block(s) and then the failure line when objects
  // failed; 5000 without printing anything when nothing could be measured,
  // else 0.
  virtual int report(bool unitWords, int& failed) = 0;
  // The block(s) written into the report file (with the principal lines).
  virtual void write(CStdioFile& file, bool unitWords) = 0;

 protected:
  // A block as lines: `principal` marks the lines a cancelled listing leaves
  // off the command line.
  struct Line {
    std::wstring text;
    bool principal = false;
  };
  // Prints the lines; after the radii of gyration shows the text screen and
  // asks, with paging on, whether the user cancelled the listing.
  static void printLines(const std::vector<Line>& lines);
  // Throws CFileException when the file cannot be written.
  static void writeLines(CStdioFile& file, const std::vector<Line>& lines);
  // The values as texts: decimal in the drawing's precision, scientific
  // when longer than 16 characters, with DIMZIN 0 for the pass.
  static std::vector<std::wstring> formatValues(const std::vector<double>& values);
};

class CKvRegionMassprop : public CKvMasspropBase {
 public:
  CKvRegionMassprop(const OdArray<OdDbObjectId>& regions, const OdGePlane& referencePlane);
  int report(bool unitWords, int& failed) override;
  void write(CStdioFile& file, bool unitWords) override;

  enum Blocks { kGeneral = 1, kPlane = 2 };
  int blocks() const { return m_blocks; }

  struct GeneralTotals {
    double area = 0, perimeter = 0;
    double low[3], high[3];
    double centroid[3] = {0, 0, 0};
  };
  struct PlaneTotals {
    double area = 0, perimeter = 0;
    double centroid[2] = {0, 0};
    double moments[2] = {0, 0};
    double product = 0;
    double principal[2] = {0, 0};
    OdGeVector2d directions[2];
    double radii[2] = {0, 0};
    double low[2], high[2];
  };
  const GeneralTotals& general() const { return m_general; }
  const PlaneTotals& plane() const { return m_plane; }

 private:
  void compute(int& failed);
  void computePlane(const OdGeMatrix3d& ucs, int& failed);
  void computeGeneral(const OdGeMatrix3d& ucs, int& failed);
  std::vector<Line> lines(bool unitWords) const;

  OdArray<OdDbObjectId> m_regions;
  OdGePlane m_referencePlane;
  int m_blocks = 0;
  bool m_computed = false;
  GeneralTotals m_general;
  PlaneTotals m_plane;
};

class CKvSolidMassprop : public CKvMasspropBase {
 public:
  explicit CKvSolidMassprop(const OdArray<OdDbObjectId>& solids);
  int report(bool unitWords, int& failed) override;
  void write(CStdioFile& file, bool unitWords) override;

  struct Totals {
    double volume = 0;
    double centroid[3] = {0, 0, 0};
    double moments[3] = {0, 0, 0};
    double products[3] = {0, 0, 0};
    double principal[3] = {0, 0, 0};
    OdGeVector3d axes[3];
    double radii[3] = {0, 0, 0};
    double low[3], high[3];
  };
  bool computed() const { return m_block; }
  const Totals& totals() const { return m_totals; }

 private:
  void compute(int& failed);
  std::vector<Line> lines(bool unitWords) const;

  OdArray<OdDbObjectId> m_solids;
  bool m_block = false;
  bool m_computed = false;
  Totals m_totals;
};

#pragma GCC visibility pop
