#pragma once
// A DC's path: figures recorded in device units between BeginPath and
// EndPath, then filled, or turned into the clip, as polygons.
#include <win32/GdiTypes.h>

#include <vector>

namespace zgdi {

class Path {
 public:
  enum class Stage { None, Recording, Ended };

  Stage stage() const { return stage_; }
  bool recording() const { return stage_ == Stage::Recording; }
  const std::vector<POINT>& points() const { return points_; }
  const std::vector<BYTE>& types() const { return types_; }

  void begin();  // discards what was there
  void end() { stage_ = Stage::Ended; }
  void discard();

  // The next segment starts a new figure at the current position.
  void moveTo() { figureOpen_ = false; }
  // Segments from `from`, the current position, which starts a figure when none is open.
  void lineTo(POINT from, POINT to);
  void bezierTo(POINT from, POINT control1, POINT control2, POINT to);
  void startFigure(POINT at);
  void closeFigure();

  // Every figure as a closed polygon, curves flattened to within a quarter pixel.
  void polygons(std::vector<POINT>& points, std::vector<int>& counts) const;
  // Every figure of two points or more as it was drawn, curves flattened,
  // and whether CloseFigure (or a polygon) closed it.
  void figures(std::vector<std::vector<POINT>>& figures, std::vector<bool>& closed) const;

 private:
  void continueFrom(POINT from);

  Stage stage_ = Stage::None;
  std::vector<POINT> points_;
  std::vector<BYTE> types_;
  bool figureOpen_ = false;
};

// The points after p0 of the cubic Bézier p0..p3, ending exactly on p3.
void flattenBezier(POINT p0, POINT p1, POINT p2, POINT p3, std::vector<POINT>& out);

}  // namespace zgdi
