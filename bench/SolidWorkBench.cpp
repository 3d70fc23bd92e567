// zarn's work on solids beyond the primitives against the plain Open
// CASCADE loops doing the same, both sides in fresh processes measured
// alike (CPU seconds, page faults and peak memory of the child, each
// side's empty start-up subtracted in the ratios):
// - SLICE of a cube in two, both sides kept, against the kernel's splitter
//   cutting it by a face on the plane, each piece checked and measured;
// - SECTION of a cube, against the common of the cube and a plane face,
//   checked and its area measured;
// - -INTERFERE over pairs of overlapping cubes, the interferences kept,
//   against the common of every pair whose boxes meet;
// - LOFT of two circles and SWEEP of a circle along a line, 10, 100 and
//   1000 of them (a command's cost should not grow with the drawing),
//   against ThruSections and MakePipeShell; 1000 sweeps again with each
//   profile picked where the sweep before lies on the screen;
// - FILLETEDGE of a cube's four top edges, against MakeFillet;
// - a window selection over 100 meshes smoothed to level 4 against the
//   same over 100 solid spheres (zarn against zarn: each less the script
//   without the selection).
// Every script's drawing is saved once and its entities counted before it
// is timed, so that a script that stopped doing its work shows.
#include "BenchSupport.h"
#include "PlainKernel.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Bnd_Box.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using zbench::checkAndMeasure;
using zbench::registerTimedRuns;

namespace {

constexpr int kSlices = 100;
constexpr int kSections = 100;
constexpr int kFillets = 1000;
constexpr int kMeshes = 100;
const int kInterfering[] = {100, 1000};
const int kProfileCounts[] = {10, 100, 1000};

// Work i stands on a grid of 40 columns, 20 units apart.
double columnX(int i) { return (i % 40) * 20.0; }
double rowY(int i) { return (i / 40) * 20.0; }

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string at(double x, double y) { return number(x) + "," + number(y); }
std::string at(double x, double y, double z) { return at(x, y) + "," + number(z); }

// ---- scripts ----

std::string boxAt(int i) { return "BOX " + at(columnX(i), rowY(i), 0) + " C 10\n"; }

// Cut at mid-height, both sides kept (Enter at the side prompt).
std::string sliceScript() {
  std::string script;
  for (int i = 0; i < kSlices; ++i)
    script += boxAt(i) + "SLICE L\n\nXY " + at(columnX(i), rowY(i), 5) + "\n\n";
  return script;
}

std::string sectionScript() {
  std::string script;
  for (int i = 0; i < kSections; ++i)
    script += boxAt(i) + "SECTION L\n\nXY " + at(columnX(i), rowY(i), 5) + "\n";
  return script;
}

// Pairs of cubes, the second moved by 5,5 onto the first, then every
// solid checked against every other and the interferences kept.
std::string interfereScript(int solids) {
  std::string script;
  for (int i = 0; i < solids / 2; ++i) {
    const double x = columnX(i), y = rowY(i);
    script += "BOX " + at(x, y, 0) + " C 10\nBOX " + at(x + 5, y + 5, 0) + " C 10\n";
  }
  // No zoom to the pairs (Enter), then out of the pairs' walk.
  return script + "-INTERFERE ALL\n\n\nY\n\nX\n";
}

// A circle of radius 5 on the ground and one of radius 3 ten above it,
// picked in that order, lofted by the cross sections alone.
std::string loftScript(int lofts) {
  std::string script;
  for (int i = 0; i < lofts; ++i) {
    const double x = columnX(i), y = rowY(i);
    script += "CIRCLE " + at(x, y) + " 5\nCIRCLE " + at(x, y, 10) + " 3\n";
    script += "LOFT " + at(x + 5, y) + "\n" + at(x + 3, y) + "\n\n\n";
  }
  return script;
}

// Where the circle of sweep i lies: at its cell's corner, or with its pick
// point (the circle's rightmost point) on the sweep before it, between
// that solid's lines on the screen, so that the pick traces that solid.
gp_Pnt profileCentre(int i, bool overSolids) {
  const double x = columnX(i), y = rowY(i);
  return overSolids && i % 40 != 0 ? gp_Pnt(x - 11, y + 5, 0) : gp_Pnt(x, y, 0);
}

// A circle of radius 2 swept along a line of 10 beside it, square to it.
std::string sweepScript(int sweeps, bool overSolids = false) {
  std::string script;
  for (int i = 0; i < sweeps; ++i) {
    const double x = columnX(i), y = rowY(i);
    const gp_Pnt centre = profileCentre(i, overSolids);
    script += "CIRCLE " + at(centre.X(), centre.Y()) + " 2\nLINE " + at(x + 10, y, 0) + " " +
              at(x + 10, y + 10, 0) + "\n\n";
    script += "SWEEP " + at(centre.X() + 2, centre.Y()) + "\n\n" + at(x + 10, y + 5) + "\n";
  }
  return script;
}

// The four top edges of each cube, picked where they lie over the bottom
// ones (the pick takes the nearer), rounded by 1.
std::string filletScript() {
  std::string script;
  for (int i = 0; i < kFillets; ++i) {
    const double x = columnX(i), y = rowY(i);
    script += boxAt(i) + "FILLETEDGE\nR\n1\n" + at(x + 5, y) + "\n" + at(x + 10, y + 5) + "\n" + at(x + 5, y + 10) +
              "\n" + at(x, y + 5) + "\n\n\n";
  }
  return script;
}

// A window round every entity (the drawing's three rows), which ERASE
// then takes away: the count of what is left shows what the window took.
const char kWindowSelection[] = "ERASE W -10,-10 800,60\n\n";

std::string meshScript() {
  std::string script;
  for (int i = 0; i < kMeshes; ++i)
    script += "MESH SE 4 S " + at(columnX(i), rowY(i), 0) + " 5\n";
  return script;
}

std::string sphereScript() {
  std::string script;
  for (int i = 0; i < kMeshes; ++i)
    script += "SPHERE " + at(columnX(i), rowY(i), 0) + " 5\n";
  return script;
}

// ---- the plain loops ----

// The cube of cell i, made and measured as BOX makes it (the kernel's box
// is exact: nothing to check).
void madeCube(int i, TopoDS_Shape& solid, double& volume) {
  solid = zbench::cube(columnX(i), rowY(i));
  zbench::measure(solid, volume);
}

double reachOf(const TopoDS_Shape& solid) {
  Bnd_Box bounds;
  BRepBndLib::Add(solid, bounds);
  return 2.0 * std::sqrt(bounds.SquareExtent()) + 1.0;
}

// The cube split by a face on the plane: each piece checked, measured and
// put on its side by its centre of mass.
bool sliceLoop() {
  double volume = 0.0;
  for (int i = 0; i < kSlices; ++i) {
    TopoDS_Shape solid;
    madeCube(i, solid, volume);
    const gp_Pnt foot(columnX(i) + 5, rowY(i) + 5, 5);
    const double reach = reachOf(solid);
    const TopoDS_Face across = BRepBuilderAPI_MakeFace(gp_Pln(foot, gp::DZ()), -reach, reach, -reach, reach).Face();
    BRepAlgoAPI_Splitter splitter;
    TopTools_ListOfShape objects, tools;
    objects.Append(solid);
    tools.Append(across);
    splitter.SetArguments(objects);
    splitter.SetTools(tools);
    splitter.SetNonDestructive(Standard_True);
    splitter.SetRunParallel(Standard_False);
    splitter.Build();
    if (!splitter.IsDone() || splitter.HasErrors())
      return false;
    BRep_Builder builder;
    TopoDS_Compound sides[2];
    builder.MakeCompound(sides[0]);
    builder.MakeCompound(sides[1]);
    int pieces = 0;
    for (TopExp_Explorer solids(splitter.Shape(), TopAbs_SOLID); solids.More(); solids.Next(), ++pieces) {
      TopoDS_Shape piece = solids.Current();
      if (!BRepCheck_Analyzer(piece).IsValid())
        return false;
      GProp_GProps props;
      BRepGProp::VolumeProperties(piece, props);
      if (props.Mass() < 0.0)
        piece.Reverse();
      volume += std::fabs(props.Mass());
      builder.Add(sides[props.CentreOfMass().Z() > foot.Z() ? 0 : 1], piece);
    }
    if (pieces != 2)
      return false;
  }
  benchmark::DoNotOptimize(volume);
  return true;
}

bool sectionLoop() {
  double volume = 0.0, area = 0.0;
  for (int i = 0; i < kSections; ++i) {
    TopoDS_Shape solid;
    madeCube(i, solid, volume);
    const double reach = reachOf(solid);
    const gp_Pln plane(gp_Pnt(columnX(i) + 5, rowY(i) + 5, 5), gp::DZ());
    const TopoDS_Face across = BRepBuilderAPI_MakeFace(plane, -reach, reach, -reach, reach).Face();
    BRepAlgoAPI_Common common(across, solid);
    if (!common.IsDone() || common.HasErrors() || !zbench::checkAndMeasureArea(common.Shape(), area))
      return false;
  }
  benchmark::DoNotOptimize(volume);
  benchmark::DoNotOptimize(area);
  return true;
}

template <int solids>
bool interfereLoop() {
  double volume = 0.0;
  std::vector<TopoDS_Shape> made;
  std::vector<Bnd_Box> boxes;
  for (int i = 0; i < solids / 2; ++i) {
    for (double offset : {0.0, 5.0}) {
      made.push_back(zbench::cube(columnX(i) + offset, rowY(i) + offset));
      zbench::measure(made.back(), volume);
      boxes.emplace_back();
      BRepBndLib::Add(made.back(), boxes.back());
    }
  }
  int found = 0;
  for (size_t i = 0; i < made.size(); ++i) {
    for (size_t j = i + 1; j < made.size(); ++j) {
      if (boxes[i].IsOut(boxes[j]))
        continue;
      TopoDS_Shape common;
      if (!zbench::booleanOf<BRepAlgoAPI_Common>(made[i], made[j], common))
        return false;
      double shared = 0.0;
      if (!TopExp_Explorer(common, TopAbs_SOLID).More())
        continue;
      if (!checkAndMeasure(common, shared))
        return false;
      if (shared > 1e-9 * 1000.0)
        ++found;
      volume += shared;
    }
  }
  benchmark::DoNotOptimize(volume);
  return found == solids / 2;
}

TopoDS_Wire circleWire(const gp_Pnt& centre, const gp_Dir& normal, double radius) {
  return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(centre, normal), radius)).Edge()).Wire();
}

template <int lofts>
bool loftLoop() {
  double volume = 0.0;
  for (int i = 0; i < lofts; ++i) {
    const double x = columnX(i), y = rowY(i);
    BRepOffsetAPI_ThruSections loft(Standard_True, Standard_False, 1e-6);
    loft.AddWire(circleWire(gp_Pnt(x, y, 0), gp::DZ(), 5));
    loft.AddWire(circleWire(gp_Pnt(x, y, 10), gp::DZ(), 3));
    loft.CheckCompatibility(Standard_False);
    loft.Build();
    if (!loft.IsDone())
      return false;
    TopoDS_Shape solid = loft.Shape();
    if (!checkAndMeasure(solid, volume))
      return false;
  }
  benchmark::DoNotOptimize(volume);
  return true;
}

template <int sweeps, bool overSolids = false>
bool sweepLoop() {
  double volume = 0.0;
  for (int i = 0; i < sweeps; ++i) {
    const double x = columnX(i), y = rowY(i);
    const gp_Pnt start(x + 10, y, 0);
    const TopoDS_Wire path =
        BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(start, gp_Pnt(x + 10, y + 10, 0)).Edge()).Wire();
    // The profile's face turned square to the path, its centre on the path's start.
    const gp_Pnt centre = profileCentre(i, overSolids);
    const TopoDS_Face profile = BRepBuilderAPI_MakeFace(circleWire(centre, gp::DZ(), 2)).Face();
    gp_Trsf move;
    move.SetDisplacement(gp_Ax3(centre, gp::DZ()), gp_Ax3(start, gp::DY()));
    const TopoDS_Face moved = TopoDS::Face(BRepBuilderAPI_Transform(profile, move, Standard_True).Shape());
    BRepOffsetAPI_MakePipeShell pipe(path);
    pipe.SetMode(Standard_False);
    pipe.SetTransitionMode(BRepBuilderAPI_RightCorner);
    pipe.Add(BRepTools::OuterWire(moved), Standard_False, Standard_False);
    pipe.Build();
    if (!pipe.IsDone() || !pipe.MakeSolid())
      return false;
    TopoDS_Shape solid = pipe.Shape();
    if (!checkAndMeasure(solid, volume))
      return false;
  }
  benchmark::DoNotOptimize(volume);
  return true;
}

bool filletLoop() {
  double volume = 0.0;
  for (int i = 0; i < kFillets; ++i) {
    TopoDS_Shape solid;
    madeCube(i, solid, volume);
    BRepFilletAPI_MakeFillet fillet(solid);
    int edges = 0;
    TopTools_IndexedMapOfShape all;
    TopExp::MapShapes(solid, TopAbs_EDGE, all);
    for (int e = 1; e <= all.Extent(); ++e) {
      const TopoDS_Edge& current = TopoDS::Edge(all(e));
      if (BRep_Tool::Pnt(TopExp::FirstVertex(current)).Z() > 5 && BRep_Tool::Pnt(TopExp::LastVertex(current)).Z() > 5) {
        fillet.Add(1.0, current);
        ++edges;
      }
    }
    fillet.Build();
    if (edges != 4 || !fillet.IsDone())
      return false;
    TopoDS_Shape rounded = fillet.Shape();
    if (!checkAndMeasure(rounded, volume))
      return false;
  }
  benchmark::DoNotOptimize(volume);
  return true;
}

const std::vector<std::pair<std::string, zbench::PlainLoop>>& plainLoops() {
  static const std::vector<std::pair<std::string, zbench::PlainLoop>> loops = {
      {"SLICE", sliceLoop},
      {"SECTION", sectionLoop},
      {"INTERFERE_100", interfereLoop<100>},
      {"INTERFERE_1000", interfereLoop<1000>},
      {"LOFT_10", loftLoop<10>},
      {"LOFT_100", loftLoop<100>},
      {"LOFT_1000", loftLoop<1000>},
      {"SWEEP_10", sweepLoop<10>},
      {"SWEEP_100", sweepLoop<100>},
      {"SWEEP_1000", sweepLoop<1000>},
      {"SWEEP_OVER_SOLIDS", sweepLoop<1000, true>},
      {"FILLETEDGE", filletLoop},
  };
  return loops;
}

// ---- the benchmarks ----

struct Work {
  std::string name;
  std::string script;
  // What the drawing holds after one run: that many entities of the type.
  const char* dxfType;
  long count;
  bool paired;  // against a plain loop of the same name
};

// Whether the script, followed by a save, leaves the expected drawing.
// Checked once per script.
bool doesItsWork(const Work& work) {
  static std::map<std::string, bool> checked;
  const auto found = checked.find(work.name);
  if (found != checked.end())
    return found->second;
  const std::string drawing = zbench::scratchFolder() + "/" + work.name + ".dxf";
  const bool done = zbench::saveDrawingOf(zbench::writeScript(work.name + "-check.scr", work.script), drawing) &&
                    zbench::countEntities(drawing, work.dxfType) == work.count;
  return checked[work.name] = done;
}

void zarnScript(benchmark::State& state, const Work& work) {
  const std::string script = zbench::writeScript(work.name + ".scr", work.script);
  if (!work.script.empty() && !doesItsWork(work)) {
    state.SkipWithError("the script's drawing does not hold what it should");
    return;
  }
  zbench::timeChildRuns(state, [&] { return zbench::runZarnCost(script); }, "zarn did not run the script");
}

std::vector<Work> works() {
  std::vector<Work> all = {
      {"SLICE", sliceScript(), "3DSOLID", 2 * kSlices, true},
      {"SECTION", sectionScript(), "REGION", kSections, true},
  };
  for (int solids : kInterfering)
    all.push_back({"INTERFERE_" + std::to_string(solids), interfereScript(solids), "3DSOLID", solids + solids / 2,
                   true});
  for (int count : kProfileCounts)
    all.push_back({"LOFT_" + std::to_string(count), loftScript(count), "3DSOLID", count, true});
  for (int count : kProfileCounts)
    all.push_back({"SWEEP_" + std::to_string(count), sweepScript(count), "3DSOLID", count, true});
  all.push_back({"SWEEP_OVER_SOLIDS", sweepScript(1000, true), "3DSOLID", 1000, true});
  all.push_back({"FILLETEDGE", filletScript(), "3DSOLID", kFillets, true});
  all.push_back({"MESHES", meshScript(), "MESH", kMeshes, false});
  all.push_back({"MESHES_SELECTED", meshScript() + kWindowSelection, "MESH", 0, false});
  all.push_back({"SPHERES", sphereScript(), "3DSOLID", kMeshes, false});
  all.push_back({"SPHERES_SELECTED", sphereScript() + kWindowSelection, "3DSOLID", 0, false});
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  const int child = zbench::runPlainChild(argc, argv, plainLoops());
  if (child >= 0)
    return child;

  std::vector<zbench::Ratio> ratios;
  static const Work empty{"empty", "", "", 0, false};
  registerTimedRuns("zarn/startup", [](benchmark::State& state) { zarnScript(state, empty); });
  registerTimedRuns("plain/startup", [](benchmark::State& state) { zbench::timePlainChild(state, "none"); });
  for (const Work& work : works()) {
    registerTimedRuns(work.name + "/zarn", [work](benchmark::State& state) { zarnScript(state, work); });
    if (!work.paired)
      continue;
    const std::string name = work.name;
    registerTimedRuns(name + "/plain_kernel", [name](benchmark::State& state) { zbench::timePlainChild(state, name); });
    ratios.push_back({name + ": zarn over the plain kernel", name + "/zarn", name + "/plain_kernel", "zarn/startup",
                      false, "plain/startup"});
  }
  ratios.push_back({"a selection over meshes over one over solids", "MESHES_SELECTED/zarn", "SPHERES_SELECTED/zarn",
                    "MESHES/zarn", false, "SPHERES/zarn"});
  return zbench::runBenchmarks(argc, argv, ratios);
}
