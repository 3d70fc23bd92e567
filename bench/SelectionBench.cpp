// A pick at "Select objects:" in a drawing of 10 cubes against one of
// 10,000, in the host in-process: the same view, the same pick box, the same
// ten cubes picked in turn, so that what differs is only the size of the
// drawing. PICK is a pick in a drawing nothing changed since the last one;
// PICK_AFTER_EDIT changes a line first (as a command between two picks
// would), so the pick also finds what changed; PICK_FIRST is the first pick
// after the drawing was made, which traces every entity once.
#include "BenchSupport.h"

#include <host/Host.h>
#include <host/Views.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLine.h>
#include <win32/Registry.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Cube i stands on a grid of 100 columns, 20 units apart.
double columnX(int i) { return (i % 100) * 20.0; }
double rowY(int i) { return (i / 100) * 20.0; }

class Drawing {
 public:
  explicit Drawing(int cubes) : m_cubes(cubes) {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tessarix");
    m_session = std::make_unique<ZarnSession>();
    OdDbDatabase* database = kvDocManagerPtr()->curDocument()->database();
    OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(database->getModelSpaceId().openObject(OdDb::kForWrite).get());
    for (int i = 0; i < cubes; ++i) {
      OdDb3dSolidPtr cube = OdDb3dSolid::createObject();
      cube->createBox(10, 10, 10);
      cube->transformBy(OdGeMatrix3d::translation(OdGeVector3d(columnX(i) + 5, rowY(i) + 5, 5)));
      space->appendOdDbEntity(cube.get());
    }
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(-50, -50, 0));
    line->setEndPoint(OdGePoint3d(-40, -50, 0));
    m_line = space->appendOdDbEntity(line.get());
    line.release();
    space.release();
    // The same view of the first cubes in both drawings.
    KvViewState view = zarnCurrentView();
    view.center = OdGePoint2d(100, 10);
    view.target = OdGePoint3d(0, 0, 0);
    view.height = 200;
    zarnSetCurrentView(view);
  }

  // A pick on the left side of one of the first ten cubes; true when it
  // found that cube alone.
  bool pick(int turn) {
    const int i = turn % 10;
    const double point[3] = {columnX(i), rowY(i) + 2, 0};
    AdsName ss = {0, 0};
    const int status = kvedSSGet(L"_", point, nullptr, nullptr, ss);
    long length = 0;
    kvedSSLength(ss, &length);
    kvedSSFree(ss);
    return status == RTNORM && length == 1;
  }

  void editLine(int turn) {
    OdDbLinePtr line = OdDbLine::cast(m_line.openObject(OdDb::kForWrite).get());
    line->setEndPoint(OdGePoint3d(-40, -50 + turn % 2, 0));
  }

  int size() const { return m_cubes; }

 private:
  int m_cubes;
  std::unique_ptr<ZarnSession> m_session;
  OdDbObjectId m_line;
};

std::unique_ptr<Drawing>& currentDrawing() { return zbench::keptDrawing<Drawing>(); }
Drawing& drawingOf(int size) { return zbench::keptDrawingOf<Drawing>(size); }

void pickFirst(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    currentDrawing().reset();
    Drawing& drawing = drawingOf(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    if (!drawing.pick(0))
      state.SkipWithError("the pick did not find its cube");
  }
}

void pick(benchmark::State& state) {
  Drawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  drawing.pick(0);
  int turn = 0;
  for (auto _ : state) {
    if (!drawing.pick(turn++)) {
      state.SkipWithError("the pick did not find its cube");
      return;
    }
  }
}

void pickAfterEdit(benchmark::State& state) {
  Drawing& drawing = drawingOf(static_cast<int>(state.range(0)));
  drawing.pick(0);
  int turn = 0;
  for (auto _ : state) {
    drawing.editLine(turn);
    if (!drawing.pick(turn++)) {
      state.SkipWithError("the pick did not find its cube");
      return;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  zbench::scratchFolder();   // the host's registry of these runs
  for (const int cubes : {10, 10000}) {
    const std::string size = "/" + std::to_string(cubes);
    benchmark::RegisterBenchmark(("PICK" + size).c_str(), pick)->Arg(cubes)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("PICK_AFTER_EDIT" + size).c_str(), pickAfterEdit)
        ->Arg(cubes)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("PICK_FIRST" + size).c_str(), pickFirst)
        ->Arg(cubes)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  // A drawing is made once for each size: the sizes run one after the other.
  std::vector<char*> arguments(argv, argv + argc);
  char inOrder[] = "--benchmark_enable_random_interleaving=false";
  arguments.insert(arguments.begin() + 1, inOrder);
  const int status = zbench::runBenchmarks(static_cast<int>(arguments.size()), arguments.data(),
                               {{"PICK: 10,000 cubes over 10", "PICK/10000", "PICK/10", ""},
                                {"PICK_AFTER_EDIT: 10,000 cubes over 10", "PICK_AFTER_EDIT/10000",
                                 "PICK_AFTER_EDIT/10", ""},
                                {"PICK_FIRST: 10,000 cubes over 10", "PICK_FIRST/10000", "PICK_FIRST/10", ""}});
  currentDrawing().reset();
  return status;
}
