// Layer work over 10,000 and 100,000 layers, the host in-process, each
// beside a plain baseline, so that the growth with the number of layers
// shows: LAYER_ADD makes the layers in a new drawing through the layer
// table (LAYER_ADD_PLAIN: the same records made and named, and their
// folded names put in a hash set); PALETTE_IDLE is the layer palette's
// comparison of its rows with the drawing after a command, nothing
// changed; PALETTE_RELOAD its reload after a change of the current layer;
// GROUP_MEMBERS the hook engine's reading of a group filter holding every
// layer; LIST_LAYERS, the baseline of those three, reads the layers once
// into rows, as each of them does at least.
#include "BenchSupport.h"

#include <host/Host.h>
#include <strata/hooks/LayerFilterEngine.h>
#include <strata/layers/LayerRowWriting.h>
#include <strata/palette/LayerPaletteDlg.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/LyLayerFilter.h>
#include <win32/Registry.h>
#include <win32/Strings.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

OdDbDatabase* workingDrawing() { return kvDocManagerPtr()->curDocument()->database(); }

OdString layerName(int i) { return OdString(L"Layer ") + OdString(std::to_wstring(i).c_str()); }

// Layers added one by one as a command adds them, the table opened for each.
bool addLayers(int count) {
  for (int i = 0; i < count; ++i) {
    OdDbLayerTablePtr table = workingDrawing()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(layerName(i));
    OdDbObjectId id;
    if (table->add(id, layer) != eOk) return false;
  }
  return true;
}

class Drawing {
 public:
  explicit Drawing(int layers) : m_layers(layers) {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tessarix");
    m_session = std::make_unique<ZarnSession>();
    addLayers(layers);
  }
  int size() const { return m_layers; }

 private:
  int m_layers;
  std::unique_ptr<ZarnSession> m_session;
};

std::unique_ptr<Drawing>& currentDrawing() { return zbench::keptDrawing<Drawing>(); }
Drawing& drawingOf(int size) { return zbench::keptDrawingOf<Drawing>(size); }

void layerAdd(benchmark::State& state) {
  const int layers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    currentDrawing().reset();
    Drawing& empty = drawingOf(0);
    state.ResumeTiming();
    if (!addLayers(layers)) state.SkipWithError("a layer was refused");
    benchmark::DoNotOptimize(&empty);
  }
  currentDrawing().reset();
}

void layerAddPlain(benchmark::State& state) {
  const int layers = static_cast<int>(state.range(0));
  drawingOf(0);
  for (auto _ : state) {
    std::vector<OdDbLayerTableRecordPtr> records;
    std::unordered_set<std::wstring> names;
    for (int i = 0; i < layers; ++i) {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(layerName(i));
      std::wstring folded = layer->getName().c_str();
      _wcslwr(folded.data());
      if (!names.insert(folded).second) state.SkipWithError("a name twice");
      records.push_back(layer);
    }
  }
}

void listLayers(benchmark::State& state) {
  drawingOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto* head = new LayerRow;
    loadLayerRows(head, false);
    benchmark::DoNotOptimize(head->next);
    freeLayerRows(&head);
  }
}

// The palette's records as a refresh loads them, without a window.
std::unique_ptr<CLayerPaletteDlg> loadedPalette() {
  auto palette = std::make_unique<CLayerPaletteDlg>(nullptr);
  palette->loadLayerRecords(palette->m_pLayers);
  sortLayerRowsByName(palette->m_pLayers);
  return palette;
}

void paletteIdle(benchmark::State& state) {
  drawingOf(static_cast<int>(state.range(0)));
  const std::unique_ptr<CLayerPaletteDlg> palette = loadedPalette();
  for (auto _ : state)
    if (palette->refreshIfChanged() != 0) state.SkipWithError("the palette saw a change");
}

void paletteReload(benchmark::State& state) {
  drawingOf(static_cast<int>(state.range(0)));
  const std::unique_ptr<CLayerPaletteDlg> palette = loadedPalette();
  for (auto _ : state)
    if (!palette->reloadLayerData()) state.SkipWithError("no reload");
}

void groupMembers(benchmark::State& state) {
  drawingOf(static_cast<int>(state.range(0)));
  OdLyLayerFilterPtr root, current;
  odlyGetLayerFilterManager(workingDrawing())->getFilters(root, current);
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  group->setName(L"Every layer");
  OdDbLayerTablePtr table = workingDrawing()->getLayerTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    group->addLayerId(it->getRecordId());
  table.release();
  for (auto _ : state) {
    LayerFilterEngine engine;
    engine.loadRows();
    engine.loadGroupMemberships(group.get());
    benchmark::DoNotOptimize(engine.pendingGroups().data());
  }
}

}  // namespace

int main(int argc, char** argv) {
  zbench::scratchFolder();  // the host's registry of these runs
  std::vector<zbench::Ratio> ratios;
  for (const int layers : {10000, 100000}) {
    const std::string size = "/" + std::to_string(layers);
    for (const auto& [name, function] : {std::make_pair("LAYER_ADD", layerAdd),
                                         std::make_pair("LAYER_ADD_PLAIN", layerAddPlain)})
      benchmark::RegisterBenchmark((name + size).c_str(), function)
          ->Arg(layers)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    for (const auto& [name, function] : {std::make_pair("LIST_LAYERS", listLayers),
                                         std::make_pair("PALETTE_IDLE", paletteIdle),
                                         std::make_pair("PALETTE_RELOAD", paletteReload),
                                         std::make_pair("GROUP_MEMBERS", groupMembers)})
      benchmark::RegisterBenchmark((name + size).c_str(), function)->Arg(layers)->Unit(benchmark::kMillisecond);
    const std::string count = layers == 10000 ? "10,000" : "100,000";
    ratios.push_back({"LAYER_ADD over the plain loop, " + count, "LAYER_ADD" + size, "LAYER_ADD_PLAIN" + size, ""});
    for (const char* name : {"PALETTE_IDLE", "PALETTE_RELOAD", "GROUP_MEMBERS"})
      ratios.push_back({std::string(name) + " over LIST_LAYERS, " + count, name + size, "LIST_LAYERS" + size, ""});
  }
  for (const char* name : {"LAYER_ADD", "LAYER_ADD_PLAIN", "LIST_LAYERS", "PALETTE_IDLE", "PALETTE_RELOAD",
                           "GROUP_MEMBERS"})
    ratios.push_back({std::string(name) + ": 100,000 layers over 10,000", std::string(name) + "/100000",
                      std::string(name) + "/10000", ""});
  // Ratios find benchmarks by the names registered here, each with its
  // size (the argument only repeats it in the report).
  // A drawing is made once for each size: the sizes run one after the other.
  std::vector<char*> arguments(argv, argv + argc);
  char inOrder[] = "--benchmark_enable_random_interleaving=false";
  arguments.insert(arguments.begin() + 1, inOrder);
  const int status = zbench::runBenchmarks(static_cast<int>(arguments.size()), arguments.data(), ratios);
  currentDrawing().reset();
  return status;
}
