// A program of its own built against kitbase's exported headers and shared
// library, as another vendor's program would be: it starts the host, asks
// the geometry helpers, the fillets, the xrecords and the block names, and
// prints what they answer.
#include <kitbase/geometry/CurveFillets.h>
#include <kitbase/geometry/GeometryHelpers.h>
#include <kitbase/utils/KvxSelSetOpt.h>
#include <kitbase/utils/XrecordData.h>

#include <host/Documents.h>
#include <host/Zarn.h>

#include <drawing/Db.h>
#include <drawing/DbArc.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>
#include <drawing/GeAngle.h>

#include <cmath>
#include <cstdio>

namespace {

void printPoint(const char* name, const OdGePoint3d& p) { std::printf("%s %.6f,%.6f\n", name, p.x, p.y); }
// A direction at a tangency point: its length, and its cosine with the
// fillet's radius there (0 when square to it).
void printDirection(const char* name, const OdGeVector3d& d, const OdGePoint3d& t, const OdGePoint3d& centre) {
  // The cosine is |d . r| / (|d| |r|), its sign dropped because a tangent may point either way. A
  // zero-length direction, or a tangency point on the centre, divides zero by zero and prints as
  // not a number.
  const OdGeVector3d radius = t - centre;
  std::printf("%s length %.6f cosine %.6f\n", name, d.length(),
              std::fabs(d.dotProduct(radius)) / (d.length() * radius.length()));
}

// A bulge is the tangent of a quarter of the arc's angle: 1 for a half circle, tan(22.5 degrees) =
// 0.414214 for a quarter, wherever the centre lies. The arc is never added to a database, so it is
// deleted here.
void printBulge(const char* name, const OdGePoint3d& centre, double start, double end) {
  OdDbArc* arc = new OdDbArc(centre, OdGeVector3d::kZAxis, 10.0, start, end);
  double bulge = 0.0;
  const int status = kvxgeBulge(bulge, arc);
  std::printf("%s %d %.6f\n", name, status, bulge);
  delete arc;
}

void printFillet(const char* name, int status, const OdGePoint3d& centre, const OdGePoint3d& t1,
                 const OdGeVector3d& d1, const OdGePoint3d& t2, const OdGeVector3d& d2) {
  std::printf("%s %d\n", name, status);
  printPoint("  centre", centre);
  printPoint("  tangency1", t1);
  printDirection("  direction1", d1, t1, centre);
  printPoint("  tangency2", t2);
  printDirection("  direction2", d2, t2, centre);
}

// The name is set before the table takes the record. From then on the database owns the block, so
// it is closed and not deleted.
void addBlock(OdDbDatabase* db, const wchar_t* name) {
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  auto* block = new OdDbBlockTableRecord;
  block->setName(name);
  table->add(block);
  block->close();
}

}  // namespace

int main() {
  // Declared first so that the host runs before the document is asked for and outlasts everything
  // below.
  ZarnSession session;
  OdDbDatabase* db = kvDocManagerPtr()->curDocument()->database();

  printBulge("bulge half circle", OdGePoint3d(0, 0, 0), 0.0, kPi);
  printBulge("bulge quarter circle", OdGePoint3d(0, 0, 0), 0.0, kHalfPi);
  printBulge("bulge quarter circle at 100,50", OdGePoint3d(100, 50, 0), 0.0, kHalfPi);

  // Shared by both fillets, so a result that the second call leaves unset would print the first
  // one's value.
  OdGePoint3d centre, t1, t2;
  OdGeVector3d d1, d2;
  {
    OdDbCircle circle(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 10.0);
    OdDbLine line(OdGePoint3d(-50, 11, 0), OdGePoint3d(50, 11, 0));
    // A circle of radius 2 touching both from outside has its centre 10 + 2 = 12 from the origin
    // and at y = 11 - 2 = 9, so x = sqrt(144 - 81) = 7.937254 on the picked side.
    const int status = jwutads::circle_line_fillet(&circle, OdGePoint3d(8, 6, 0), &line, OdGePoint3d(10, 11, 0),
                                                   2.0, centre, t1, d1, t2, d2);
    printFillet("circle_line_fillet", status, centre, t1, d1, t2, d2);
  }
  {
    OdDbCircle left(OdGePoint3d(0, 0, 0), OdGeVector3d::kZAxis, 10.0);
    OdDbCircle right(OdGePoint3d(30, 0, 0), OdGeVector3d::kZAxis, 10.0);
    // Here the centre is 18 from both circles: x = 15, y = sqrt(324 - 225) = 9.949874 on the upper
    // side, where both picks lie.
    const int status = jwutads::circle_circle_fillet(&left, OdGePoint3d(8, 6, 0), &right, OdGePoint3d(22, 6, 0),
                                                     8.0, centre, t1, d1, t2, d2);
    printFillet("circle_circle_fillet", status, centre, t1, d1, t2, d2);
  }

  {
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    auto* line = new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    space->appendOdDbEntity(line);
    double real = 2.5;
    short small = -2;
    const int wroteReal = kvSetXRecordDataToObj(line, L"Key", 40, &real);
    const int wroteSmall = kvSetXRecordDataToObj(line, L"Key", 70, &small);
    double readReal = 0.0;
    // Wider than the short that was written, so the sign must be carried over: copying just the
    // two low bytes of -2 into this zero would print 65534.
    OdInt32 readWhole = 0;
    // The key is asked for in another case and with spaces around it, to show how keys are
    // matched.
    const int gotReal = kvGetXRecordDataFromObj(line, L" key ", 40, &readReal);
    const int gotWhole = kvGetXRecordDataFromObj(line, L" key ", 70, &readWhole);
    line->close();
    std::printf("xrecord written %d %d read %d %d values %.1f %d\n", wroteReal, wroteSmall, gotReal, gotWhole,
                readReal, static_cast<int>(readWhole));
  }

  addBlock(db, L"BLOCK0");
  addBlock(db, L"block1");
  // Zeroed so that an empty string is printed if no name is found.
  wchar_t name[64] = {};
  const bool found = jwutads::getValidBTRName(L"Block", name);
  std::printf("block name %d %ls\n", found ? 1 : 0, name);
  return 0;
}
