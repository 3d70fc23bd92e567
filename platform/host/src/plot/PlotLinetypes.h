#pragma once
// Linetypes as a plot draws them: a linetype record's pattern, and the
// pieces (dashes and dots) that pattern draws of a run of curve. A run is
// aligned as the host aligns it: it begins and ends in a dash, the first
// dash lengthened at both ends to take up what whole repeats leave over; a
// run shorter than one repeat draws whole.
#include <drawing/DbObjectId.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector2d.h>
#include <drawing/GeVector3d.h>
#include <drawing/GiWorldDraw.h>
#include <drawing/OdString.h>

#include <cstddef>
#include <vector>

class OdDbLinetypeTableRecord;

namespace zarn::host::plot {

// A text a complex linetype places where one of its elements ends.
struct PatternText {
  size_t element = 0;
  OdString text;
  OdGiTextStyle style;
  double height = 1.0;  // before the pattern's scale
  double widthFactor = 1.0;
  double oblique = 0.0;
  double rotation = 0.0;  // radians, from the line's direction (absolute: from the plane's x axis)
  bool absolute = false;
  OdGeVector2d offset;  // along the line and to its left, before the pattern's scale
};

// A linetype record read for plotting.
struct PlotLinetype {
  std::vector<double> elements;  // > 0 a dash, < 0 a gap, 0 a dot, at scale 1
  double length = 0.0;           // of one repeat: the elements' lengths
  std::vector<PatternText> texts;
  // The pen width in millimetres an ISO linetype's pattern is drawn for
  // (ACAD_ISO02W100: 1.00); 0 for any other linetype.
  double isoPenWidth = 0.0;
  // Whether the pattern breaks a line at all: it has a length, and a dash
  // or a dot to draw.
  bool breaks() const { return m_breaks; }

  void finish();

 private:
  bool m_breaks = false;
};

// The record's pattern, its texts whose style is at hand (a shape is left
// out: the shape files are not read).
PlotLinetype readPlotLinetype(const OdDbLinetypeTableRecord& record);

// A run of curve breaks into no more pieces than this; one that would
// take more draws whole (its pattern is far finer than anything a device
// shows along it).
constexpr size_t kMostPatternPieces = 100000;

// What a run of curve draws: from `from` to `to` along it (equal for a dot).
struct PatternPiece {
  double from = 0.0;
  double to = 0.0;
};
// Where an element that places a text ends along the run.
struct PatternMark {
  double at = 0.0;
  size_t text = 0;  // into PlotLinetype::texts
};

// Pieces drawn of a run `runLength` long by the pattern at `scale`, in
// order, touching pieces joined. An aligned run (of a curve) shorter than
// one repeat is drawn whole; otherwise it begins and ends in a dash when
// the pattern begins with one, and the pattern starts at its start when
// not. A run not aligned (of a line without end) begins `phase` into the
// pattern. False when the run is drawn whole instead: the pattern does
// not break lines, it is too short, or it would take more than
// `mostPieces`.
bool patternPieces(const PlotLinetype& linetype, double scale, double runLength, bool aligned, double phase,
                   size_t mostPieces, std::vector<PatternPiece>& pieces, std::vector<PatternMark>* marks);

// A chain of points with the distance along it at each point. Places on
// it are fractional point indices: i + t lies t of the way from point i
// to the next.
class MeasuredChain {
 public:
  MeasuredChain(const OdGePoint3d* points, size_t count);
  double length() const { return m_along.empty() ? 0.0 : m_along.back(); }
  size_t count() const { return m_count; }
  // The distance along the chain at its point `index`.
  double alongAt(size_t index) const { return m_along[index]; }
  // The points from `from` to `to` along it: where both fall and the
  // chain's own points between; one point for a dot. `places`, when given,
  // receives each point's place. Calls come in order of `from`, each going
  // on from where the last left off.
  void cut(double from, double to, std::vector<OdGePoint3d>& out, std::vector<double>* places = nullptr);
  // The point at `at` and the chain's unit direction there (zero where the
  // chain has no length); calls in order of `at`.
  void pointAt(double at, OdGePoint3d& point, OdGeVector3d& direction);

 private:
  // The segment (from point i to i + 1) holding `at`, looking on from `from`.
  size_t segmentAt(double at, size_t from) const;
  double placeIn(size_t segment, double at) const;

  const OdGePoint3d* m_points;
  size_t m_count;
  std::vector<double> m_along;
  size_t m_cutCursor = 0;
  size_t m_pointCursor = 0;
};

}  // namespace zarn::host::plot
