// zarn's solid modeling against the plain Open CASCADE loops doing the same
// work, both sides in fresh processes measured alike (CPU seconds and page
// faults of the child, each side's empty start-up subtracted in the
// ratios):
// - the primitives: 1000 cubes ("BOX x,y,0 C 10"), cylinders ("CIRCLE x,y
//   5", then EXTRUDE by 10), cones and spheres, each made and measured by
//   the plain loop, the extrusions checked too (the kernel builds its box,
//   cone and sphere exactly);
// - the 1000 cylinders made and saved (SAVEAS: each solid's modeler data
//   written), against making them and writing each one's kernel text;
// - opening the drawing of the 1000 cylinders and saving it again, against
//   reading, checking, measuring and writing the kernel's own text of the
//   same cylinders (the drawing holds the standard modeler text, which no
//   plain library reads);
// - 300 UNION and 300 SUBTRACT of pairs of cubes picked on the screen,
//   against fuse or cut, merging of faces, check and volume; 300 INTERSECT
//   of such pairs against one common, merged, checked and measured;
// - 1000 turns, moves, scalings and mirrors of one cube by 3DROTATE,
//   3DMOVE, 3DSCALE, ROTATE3D and MIRROR3D, against transform, check and
//   volume per step; 10,000 moves for the memory the undo records keep
//   (the peak_MiB counter);
// - zarn's start-up against a trivial program that loads the same
//   libraries and modules and exits (bench/TrivialHost.cpp).
// The plain loops also run warm in this process ("plain_warm"), as they
// did before both sides were measured alike.
#include "BenchSupport.h"
#include "PlainKernel.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using zbench::registerTimedRuns;

namespace {

constexpr int kSolids = 1000;
constexpr int kPairs = 300;
constexpr int kSteps = 1000;
// The moves whose memory is compared: the undo records they leave.
constexpr int kManySteps = 10000;

// Solid i stands on a grid of 40 columns, 20 units apart.
double columnX(int i) { return (i % 40) * 20.0; }
double rowY(int i) { return (i / 40) * 20.0; }

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string at(double x, double y) { return number(x) + "," + number(y); }

// ---- scripts ----

std::string boxScript() {
  std::string script;
  for (int i = 0; i < kSolids; ++i)
    script += "BOX " + at(columnX(i), rowY(i)) + ",0 C 10\n";
  return script;
}

std::string extrudeScript() {
  std::string script;
  for (int i = 0; i < kSolids; ++i) {
    script += "CIRCLE " + at(columnX(i), rowY(i)) + " 5\n";
    // The last entity, Enter to end the selection, the height.
    script += "EXTRUDE L  10\n";
  }
  return script;
}

// The cylinders, then the drawing saved under a name the script gives.
std::string extrudeSaveScript() {
  return extrudeScript() + "SAVEAS " + zbench::scratchFolder() + "/saved extrusions.dxf\n";
}

std::string coneScript() {
  std::string script;
  for (int i = 0; i < kSolids; ++i)
    script += "CONE " + at(columnX(i), rowY(i)) + ",0 5 10\n";
  return script;
}

std::string sphereScript() {
  std::string script;
  for (int i = 0; i < kSolids; ++i)
    script += "SPHERE " + at(columnX(i), rowY(i)) + ",0 5\n";
  return script;
}

// Pair i: a cube at its cell and one moved by 5,5 overlapping it, each
// picked on an edge only it has (the first's left side, the second's
// right side). The first pairs are united, the others subtracted.
std::string booleanScript() {
  std::string script;
  for (int i = 0; i < 2 * kPairs; ++i) {
    const double x = columnX(i), y = rowY(i);
    script += "BOX " + at(x, y) + ",0 C 10\n";
    script += "BOX " + at(x + 5, y + 5) + ",0 C 10\n";
    if (i < kPairs)
      script += "UNION\n" + at(x, y + 2) + "\n" + at(x + 15, y + 12) + "\n\n";
    else
      script += "SUBTRACT\n" + at(x, y + 2) + "\n\n" + at(x + 15, y + 12) + "\n\n";
  }
  return script;
}

// Pairs laid out as booleanScript lays them, each intersected.
std::string intersectScript() {
  std::string script;
  for (int i = 0; i < kPairs; ++i) {
    const double x = columnX(i), y = rowY(i);
    script += "BOX " + at(x, y) + ",0 C 10\n";
    script += "BOX " + at(x + 5, y + 5) + ",0 C 10\n";
    script += "INTERSECT\n" + at(x, y + 2) + "\n" + at(x + 15, y + 12) + "\n\n";
  }
  return script;
}

// One cube transformed kSteps times, each step the last entity picked by L.
std::string stepScript(const std::string& step) {
  std::string script = "BOX 0,0,0 C 10\n";
  for (int i = 0; i < kSteps; ++i)
    script += step;
  return script;
}

std::string rotateScript() { return stepScript("3DROTATE L\n\n0,0,0 7\n"); }
template <int steps = kSteps>
std::string moveScript() {
  std::string script = "BOX 0,0,0 C 10\n";
  for (int i = 0; i < steps; ++i)
    script += i % 2 ? "3DMOVE L\n\n\n-100,0,0\n" : "3DMOVE L\n\n\n100,0,0\n";
  return script;
}
std::string scaleScript() {
  std::string script = "BOX 0,0,0 C 10\n";
  for (int i = 0; i < kSteps; ++i)
    script += i % 2 ? "3DSCALE L\n\n100,0,0 0.5\n" : "3DSCALE L\n\n100,0,0 2\n";
  return script;
}
std::string rotate3dScript() { return stepScript("ROTATE3D L\n\nX\n\n90\n"); }
std::string mirrorScript() { return stepScript("MIRROR3D L\n\nYZ\n\nY\n"); }

// ---- the plain loops ----

using zbench::checkAndMeasure;
using zbench::cube;

TopoDS_Shape cylinder(int i) {
  const gp_Circ circle(gp_Ax2(gp_Pnt(columnX(i), rowY(i), 0.0), gp::DZ()), 5.0);
  const TopoDS_Wire wire = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(wire).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(0.0, 0.0, 10.0)).Shape();
}

TopoDS_Shape cone(int i) {
  return BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(columnX(i), rowY(i), 0.0), gp::DZ()), 5.0, 0.0, 10.0).Shape();
}

TopoDS_Shape sphere(int i) { return BRepPrimAPI_MakeSphere(gp_Pnt(columnX(i), rowY(i), 0.0), 5.0).Shape(); }

TopoDS_Shape cubeAt(int i) { return cube(columnX(i), rowY(i)); }

// Made and measured; checked first when the kernel's maker can give an
// invalid solid (an extrusion of a profile). The kernel's box, cone and
// sphere are built exactly, and a plain program takes them as made.
template <TopoDS_Shape (*make)(int), bool checked>
bool primitiveLoop() {
  double volume = 0.0;
  for (int i = 0; i < kSolids; ++i) {
    TopoDS_Shape solid = make(i);
    if (!checked)
      zbench::measure(solid, volume);
    else if (!checkAndMeasure(solid, volume))
      return false;
  }
  benchmark::DoNotOptimize(volume);
  return true;
}

// The same, keeping every solid until the end as a drawing keeps what its
// commands make: the working set then grows alike on both sides.
template <TopoDS_Shape (*make)(int), bool checked>
bool primitiveKeptLoop() {
  double volume = 0.0;
  std::vector<TopoDS_Shape> kept;
  kept.reserve(kSolids);
  for (int i = 0; i < kSolids; ++i) {
    kept.push_back(make(i));
    if (!checked)
      zbench::measure(kept.back(), volume);
    else if (!checkAndMeasure(kept.back(), volume))
      return false;
  }
  benchmark::DoNotOptimize(volume);
  return true;
}

// The kernel's own text of a solid, as a plain program saves it exactly.
std::string kernelText(const TopoDS_Shape& solid) {
  std::ostringstream out;
  out.precision(17);
  BRepTools::Write(solid, out, Standard_False, Standard_False, TopTools_FormatVersion_VERSION_2);
  return out.str();
}

// The solids made, checked and measured, each then written as the
// kernel's own text, as a plain program saves exact solids.
template <TopoDS_Shape (*make)(int)>
bool primitiveSaveLoop() {
  double volume = 0.0;
  size_t written = 0;
  for (int i = 0; i < kSolids; ++i) {
    TopoDS_Shape solid = make(i);
    if (!checkAndMeasure(solid, volume))
      return false;
    written += kernelText(solid).size();
  }
  benchmark::DoNotOptimize(volume);
  benchmark::DoNotOptimize(written);
  return true;
}

bool booleanLoop() {
  double volume = 0.0;
  for (int i = 0; i < 2 * kPairs; ++i) {
    TopoDS_Shape a = cube(columnX(i), rowY(i));
    TopoDS_Shape b = cube(columnX(i) + 5, rowY(i) + 5);
    TopoDS_Shape result;
    zbench::measure(a, volume);
    zbench::measure(b, volume);
    const bool done = i < kPairs ? zbench::booleanOf<BRepAlgoAPI_Fuse>(a, b, result) : zbench::booleanOf<BRepAlgoAPI_Cut>(a, b, result);
    if (!done || !checkAndMeasure(result, volume))
      return false;
  }
  benchmark::DoNotOptimize(volume);
  return true;
}

// The common of each pair, its faces merged, checked and measured: one
// boolean, the best the kernel offers.
bool intersectLoop() {
  double volume = 0.0;
  for (int i = 0; i < kPairs; ++i) {
    TopoDS_Shape a = cube(columnX(i), rowY(i));
    TopoDS_Shape b = cube(columnX(i) + 5, rowY(i) + 5);
    TopoDS_Shape result;
    zbench::measure(a, volume);
    zbench::measure(b, volume);
    if (!zbench::booleanOf<BRepAlgoAPI_Common>(a, b, result) || !checkAndMeasure(result, volume))
      return false;
  }
  benchmark::DoNotOptimize(volume);
  return true;
}

// One cube moved by the step's transform kSteps times, as the modeler
// moves a body (a copy of its geometry), checked and measured each time.
template <gp_Trsf (*step)(int), int steps = kSteps>
bool stepLoop() {
  double volume = 0.0;
  TopoDS_Shape solid = cube(0.0, 0.0);
  if (!checkAndMeasure(solid, volume))
    return false;
  for (int i = 0; i < steps; ++i) {
    BRepBuilderAPI_Transform transform(solid, step(i), Standard_True);
    if (!transform.IsDone())
      return false;
    solid = transform.Shape();
    if (!checkAndMeasure(solid, volume))
      return false;
  }
  benchmark::DoNotOptimize(volume);
  return true;
}

gp_Trsf turnAboutZ(int) {
  gp_Trsf trsf;
  trsf.SetRotation(gp_Ax1(gp::Origin(), gp::DZ()), 7.0 * M_PI / 180.0);
  return trsf;
}
gp_Trsf moveAlongX(int i) {
  gp_Trsf trsf;
  trsf.SetTranslation(gp_Vec(i % 2 ? -100.0 : 100.0, 0.0, 0.0));
  return trsf;
}
gp_Trsf scaleAbout(int i) {
  gp_Trsf trsf;
  trsf.SetScale(gp_Pnt(100.0, 0.0, 0.0), i % 2 ? 0.5 : 2.0);
  return trsf;
}
gp_Trsf turnAboutX(int) {
  gp_Trsf trsf;
  trsf.SetRotation(gp_Ax1(gp::Origin(), gp::DX()), M_PI / 2);
  return trsf;
}
gp_Trsf mirrorInYZ(int) {
  gp_Trsf trsf;
  trsf.SetMirror(gp_Ax2(gp::Origin(), gp::DX()));
  return trsf;
}

// The drawing the script makes, saved as DXF; empty when zarn did not make
// that many solids. Made once per script.
std::string drawingOf(const std::string& name, const std::string& text, long solids) {
  static std::map<std::string, std::string> made;
  const auto found = made.find(name);
  if (found != made.end())
    return found->second;
  const std::string drawing = zbench::scratchFolder() + "/" + name + ".dxf";
  const bool saved = zbench::saveDrawingOf(zbench::writeScript(name, text), drawing) &&
                     zbench::countEntities(drawing, "3DSOLID") == solids;
  return made[name] = saved ? drawing : std::string();
}

// The plain side of the open and save: each solid's text read, checked,
// measured and written again. The texts are the kernel's own of the
// cylinders the extrusion script makes, written beside the drawing for the
// child to read.
std::string modelerTextsPath() { return zbench::scratchFolder() + "/extrusion-texts.txt"; }

bool openSaveLoop() {
  const char* folder = std::getenv("ZARN_BENCH_TEXTS");
  if (!folder)
    return false;
  std::ifstream in(folder, std::ios::binary);
  std::vector<std::string> texts;
  std::string line, text;
  // Texts are separated by a line holding only "%%".
  while (std::getline(in, line)) {
    if (line == "%%") {
      texts.push_back(text);
      text.clear();
    } else {
      text += line + "\n";
    }
  }
  if (texts.size() != static_cast<size_t>(kSolids))
    return false;
  double volume = 0.0;
  size_t written = 0;
  for (const std::string& solidText : texts) {
    std::istringstream read(solidText);
    TopoDS_Shape solid;
    BRepTools::Read(solid, read, BRep_Builder());
    if (solid.IsNull() || !checkAndMeasure(solid, volume))
      return false;
    written += kernelText(solid).size();
  }
  benchmark::DoNotOptimize(volume);
  benchmark::DoNotOptimize(written);
  return true;
}

const std::vector<std::pair<std::string, zbench::PlainLoop>>& plainLoops() {
  static const std::vector<std::pair<std::string, zbench::PlainLoop>> loops = {
      {"BOX", primitiveLoop<cubeAt, false>},
      {"EXTRUDE", primitiveLoop<cylinder, true>},
      {"CONE", primitiveLoop<cone, false>},
      {"SPHERE", primitiveLoop<sphere, false>},
      {"BOX_KEPT", primitiveKeptLoop<cubeAt, false>},
      {"EXTRUDE_KEPT", primitiveKeptLoop<cylinder, true>},
      {"EXTRUDE_SAVE", primitiveSaveLoop<cylinder>},
      {"CONE_KEPT", primitiveKeptLoop<cone, false>},
      {"SPHERE_KEPT", primitiveKeptLoop<sphere, false>},
      {"OPEN_SAVE", openSaveLoop},
      {"UNION_SUBTRACT", booleanLoop},
      {"INTERSECT", intersectLoop},
      {"3DROTATE", stepLoop<turnAboutZ>},
      {"3DMOVE", stepLoop<moveAlongX>},
      {"3DMOVE_10000", stepLoop<moveAlongX, kManySteps>},
      {"3DSCALE", stepLoop<scaleAbout>},
      {"ROTATE3D", stepLoop<turnAboutX>},
      {"MIRROR3D", stepLoop<mirrorInYZ>},
  };
  return loops;
}

zbench::PlainLoop loopNamed(const std::string& name) {
  for (const auto& [loopName, loop] : plainLoops())
    if (loopName == name)
      return loop;
  return nullptr;
}

// ---- the benchmarks ----

// The script timed; before its first repetition, a run that saves the
// drawing shows that it still makes all its solids.
void zarnScript(benchmark::State& state, const std::string& name, const std::string& text, long solids) {
  const std::string script = zbench::writeScript(name, text);
  if (solids > 0 && drawingOf(name, text, solids).empty()) {
    state.SkipWithError("zarn did not make every solid of the script");
    return;
  }
  zbench::timeChildRuns(state, [&] { return zbench::runZarnCost(script); }, "zarn did not run the script");
}

// The kernel's texts of the cylinders for the plain open and save: false
// when the drawing could not be made.
bool writeModelerTexts() {
  static int written = -1;
  if (written >= 0)
    return written == 1;
  const std::string drawing = drawingOf("extrusions.scr", extrudeScript(), kSolids);
  std::ofstream out(modelerTextsPath(), std::ios::binary);
  for (int i = 0; !drawing.empty() && i < kSolids; ++i) {
    const std::string text = kernelText(cylinder(i));
    out << text << (text.empty() || text.back() != '\n' ? "\n%%\n" : "%%\n");
  }
  setenv("ZARN_BENCH_TEXTS", modelerTextsPath().c_str(), 1);
  written = drawing.empty() ? 0 : 1;
  return written == 1;
}

// The plain loop in a fresh process of its own.
void plainChild(benchmark::State& state, const std::string& name) {
  if (name == "OPEN_SAVE" && !writeModelerTexts()) {
    state.SkipWithError("the drawing does not hold the solids' texts");
    return;
  }
  zbench::timePlainChild(state, name);
}

// The plain loop warm in this process.
void plainWarm(benchmark::State& state, const std::string& name) {
  if (name == "OPEN_SAVE" && !writeModelerTexts()) {
    state.SkipWithError("the drawing does not hold the solids' texts");
    return;
  }
  const zbench::PlainLoop loop = loopNamed(name);
  for (auto _ : state) {
    const double start = zbench::processCpuSeconds();
    if (!loop || !loop()) {
      state.SkipWithError("the plain loop failed");
      return;
    }
    state.SetIterationTime(zbench::processCpuSeconds() - start);
  }
}

// zarn opening the drawing of the 1000 cylinders and saving it under
// another name (every solid's text read, checked and written).
void zarnOpenSave(benchmark::State& state) {
  const std::string drawing = drawingOf("extrusions.scr", extrudeScript(), kSolids);
  if (drawing.empty()) {
    state.SkipWithError("zarn did not make the drawing");
    return;
  }
  const std::string saved = zbench::scratchFolder() + "/resaved.dxf";
  const std::string script = zbench::writeScript("resave.scr", "SAVEAS " + saved + "\n");
  for (auto _ : state) {
    std::remove(saved.c_str());
    const zbench::ChildCost cost = zbench::runZarnCost(script, {"--open", drawing});
    if (cost.cpu < 0.0 || zbench::countEntities(saved, "3DSOLID") != kSolids) {
      state.SkipWithError("zarn did not open and save the drawing");
      return;
    }
    zbench::reportChild(state, cost);
  }
}


struct Work {
  const char* name;
  std::string (*script)();
  long solids;
};

}  // namespace

int main(int argc, char** argv) {
  const int child = zbench::runPlainChild(argc, argv, plainLoops());
  if (child >= 0)
    return child;

  const Work works[] = {
      {"BOX", boxScript, kSolids},
      {"EXTRUDE", extrudeScript, kSolids},
      {"EXTRUDE_SAVE", extrudeSaveScript, kSolids},
      {"CONE", coneScript, kSolids},
      {"SPHERE", sphereScript, kSolids},
      {"UNION_SUBTRACT", booleanScript, kPairs},
      {"INTERSECT", intersectScript, kPairs},
      {"3DROTATE", rotateScript, 1},
      {"3DMOVE", moveScript<>, 1},
      {"3DMOVE_10000", moveScript<kManySteps>, 1},
      {"3DSCALE", scaleScript, 1},
      {"ROTATE3D", rotate3dScript, 1},
      {"MIRROR3D", mirrorScript, 1},
  };
  std::vector<zbench::Ratio> ratios{
      {"start-up: zarn over a trivial program loading its modules", "zarn/startup", "trivial/startup"},
      {"start-up: zarn over a trivial program linked as it is", "zarn/startup", "trivial_linked_only/startup"}};
  registerTimedRuns("zarn/startup", [](benchmark::State& state) { zarnScript(state, "empty.scr", "", 0); });
  registerTimedRuns("plain/startup", [](benchmark::State& state) { plainChild(state, "none"); });
  for (const char* variant : {"", "--linked-only"}) {
    const std::string name = *variant ? "trivial_linked_only/startup" : "trivial/startup";
    registerTimedRuns(name, [variant](benchmark::State& state) {
      const std::vector<std::string> arguments = *variant ? std::vector<std::string>{variant} : std::vector<std::string>{};
      for (auto _ : state) {
        const zbench::ChildCost cost = zbench::runBeside("zarn_bench_trivial", arguments);
        if (cost.cpu < 0.0) {
          state.SkipWithError("the trivial program did not run");
          return;
        }
        zbench::reportChild(state, cost);
      }
    });
  }
  for (const Work& work : works) {
    const std::string name = work.name;
    const std::string scriptName = name + ".scr";
    const std::string text = work.script();
    // The subtractions keep one solid of each pair: 300 in all.
    const long solids = name == "UNION_SUBTRACT" ? 2 * kPairs : work.solids;
    registerTimedRuns(name + "/zarn", [=](benchmark::State& state) { zarnScript(state, scriptName, text, solids); });
    registerTimedRuns(name + "/plain_kernel", [=](benchmark::State& state) { plainChild(state, name); });
    registerTimedRuns(name + "/plain_warm", [=](benchmark::State& state) { plainWarm(state, name); });
    ratios.push_back({name + ": zarn over the plain kernel", name + "/zarn", name + "/plain_kernel", "zarn/startup",
                      false, "plain/startup"});
    ratios.push_back({name + ": whole runs", name + "/zarn", name + "/plain_kernel", "", false, ""});
    if (loopNamed(name + "_KEPT")) {
      registerTimedRuns(name + "/plain_kept", [=](benchmark::State& state) { plainChild(state, name + "_KEPT"); });
      ratios.push_back({name + ": zarn over the plain kernel keeping its solids", name + "/zarn", name + "/plain_kept",
                        "zarn/startup", false, "plain/startup"});
    }
  }
  registerTimedRuns("OPEN_SAVE/zarn", zarnOpenSave);
  registerTimedRuns("OPEN_SAVE/plain_kernel", [](benchmark::State& state) { plainChild(state, "OPEN_SAVE"); });
  registerTimedRuns("OPEN_SAVE/plain_warm", [](benchmark::State& state) { plainWarm(state, "OPEN_SAVE"); });
  ratios.push_back({"OPEN_SAVE: zarn over the plain kernel", "OPEN_SAVE/zarn", "OPEN_SAVE/plain_kernel",
                    "zarn/startup", false, "plain/startup"});
  return zbench::runBenchmarks(argc, argv, ratios);
}
