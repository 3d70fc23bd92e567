// BOX and EXTRUDE at the modeler's speed: zarn making 1000 cubes
// ("BOX x,y,0 C 10") and 1000 cylinders ("CIRCLE x,y 5", then EXTRUDE by
// 10), against the plain Open CASCADE loops that make, check and measure
// the same solids; zarn opening the drawing of the 1000 cylinders and
// saving it again, against the plain loop that reads, checks, measures and
// writes their modeler texts; and zarn's start-up (an empty script), which
// the ratios subtract.
#include "BenchSupport.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Circ.hxx>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr int kSolids = 1000;

// Solid i stands on a grid of 40 columns, 20 units apart.
double columnX(int i) { return (i % 40) * 20.0; }
double rowY(int i) { return (i / 40) * 20.0; }

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string boxScript() {
  std::string script;
  for (int i = 0; i < kSolids; ++i)
    script += "BOX " + number(columnX(i)) + "," + number(rowY(i)) + ",0 C 10\n";
  return script;
}

std::string extrudeScript() {
  std::string script;
  for (int i = 0; i < kSolids; ++i) {
    script += "CIRCLE " + number(columnX(i)) + "," + number(rowY(i)) + " 5\n";
    // The last entity, Enter to end the selection, Enter for the creation
    // mode (which a script's EXTRUDE asks after the selection), the height.
    script += "EXTRUDE L   10\n";
  }
  return script;
}

// Checked and measured as the modeler checks every result it posts.
bool checkAndMeasure(const TopoDS_Shape& solid, double& volume) {
  if (!BRepCheck_Analyzer(solid).IsValid())
    return false;
  GProp_GProps props;
  BRepGProp::VolumeProperties(solid, props);
  volume += props.Mass();
  return true;
}

TopoDS_Shape plainCube(int i) {
  return BRepPrimAPI_MakeBox(gp_Pnt(columnX(i), rowY(i), 0.0), 10.0, 10.0, 10.0).Shape();
}

TopoDS_Shape plainCylinder(int i) {
  const gp_Circ circle(gp_Ax2(gp_Pnt(columnX(i), rowY(i), 0.0), gp::DZ()), 5.0);
  const TopoDS_Wire wire = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(wire).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(0.0, 0.0, 10.0)).Shape();
}

template <TopoDS_Shape (*make)(int)>
void plainLoop(benchmark::State& state) {
  for (auto _ : state) {
    const double start = zbench::processCpuSeconds();
    double volume = 0.0;
    for (int i = 0; i < kSolids; ++i) {
      if (!checkAndMeasure(make(i), volume)) {
        state.SkipWithError("the kernel made an invalid solid");
        return;
      }
    }
    state.SetIterationTime(zbench::processCpuSeconds() - start);
    benchmark::DoNotOptimize(volume);
  }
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

// The script timed; before its first repetition, a run that saves the
// drawing shows that it still makes all its solids.
void zarnScript(benchmark::State& state, const std::string& name, const std::string& text, long solids) {
  const std::string script = zbench::writeScript(name, text);
  if (solids > 0 && drawingOf(name, text, solids).empty()) {
    state.SkipWithError("zarn did not make every solid of the script");
    return;
  }
  for (auto _ : state) {
    const double seconds = zbench::runZarn(script);
    if (seconds < 0.0) {
      state.SkipWithError("zarn did not run the script");
      return;
    }
    state.SetIterationTime(seconds);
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
    const double seconds = zbench::runZarn(script, {"--open", drawing});
    if (seconds < 0.0 || zbench::countEntities(saved, "3DSOLID") != kSolids) {
      state.SkipWithError("zarn did not open and save the drawing");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

// The kernel's part of the same: each solid's text read, checked,
// measured and written again.
void plainOpenSave(benchmark::State& state) {
  const std::string drawing = drawingOf("extrusions.scr", extrudeScript(), kSolids);
  const std::vector<std::string> texts = drawing.empty() ? std::vector<std::string>() : zbench::modelerTexts(drawing);
  if (texts.size() != static_cast<size_t>(kSolids)) {
    state.SkipWithError("the drawing does not hold the solids' texts");
    return;
  }
  for (auto _ : state) {
    const double start = zbench::processCpuSeconds();
    double volume = 0.0;
    size_t written = 0;
    for (const std::string& text : texts) {
      std::istringstream in(text);
      TopoDS_Shape solid;
      BRepTools::Read(solid, in, BRep_Builder());
      if (solid.IsNull() || !checkAndMeasure(solid, volume)) {
        state.SkipWithError("the kernel did not read a valid solid");
        return;
      }
      std::ostringstream out;
      out.precision(17);
      BRepTools::Write(solid, out, Standard_False, Standard_False, TopTools_FormatVersion_VERSION_2);
      written += out.str().size();
    }
    state.SetIterationTime(zbench::processCpuSeconds() - start);
    benchmark::DoNotOptimize(volume);
    benchmark::DoNotOptimize(written);
  }
}

// One run per repetition, timed in CPU seconds by the benchmark itself.
template <class Function>
void registerPaired(const char* name, Function function) {
  benchmark::RegisterBenchmark(name, function)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  registerPaired("zarn/startup", [](benchmark::State& state) { zarnScript(state, "empty.scr", "", 0); });
  registerPaired("BOX/plain_kernel", plainLoop<plainCube>);
  registerPaired("BOX/zarn", [](benchmark::State& state) { zarnScript(state, "boxes.scr", boxScript(), kSolids); });
  registerPaired("EXTRUDE/plain_kernel", plainLoop<plainCylinder>);
  registerPaired("EXTRUDE/zarn", [](benchmark::State& state) { zarnScript(state, "extrusions.scr", extrudeScript(), kSolids); });
  registerPaired("OPEN_SAVE/plain_kernel", plainOpenSave);
  registerPaired("OPEN_SAVE/zarn", zarnOpenSave);
  return zbench::runBenchmarks(argc, argv,
                               {{"BOX: zarn over the plain kernel", "BOX/zarn", "BOX/plain_kernel", "zarn/startup"},
                                {"EXTRUDE: zarn over the plain kernel", "EXTRUDE/zarn", "EXTRUDE/plain_kernel",
                                 "zarn/startup"},
                                {"OPEN_SAVE: zarn over the plain kernel", "OPEN_SAVE/zarn", "OPEN_SAVE/plain_kernel",
                                 "zarn/startup"}});
}
