// Layer work over 10,000 and 100,000 layers, the host in-process, each
// beside a plain baseline, so that the growth with the number of layers
// shows: LAYER_ADD makes the layers in a new drawing through the layer
// table (LAYER_ADD_PLAIN: the same records made and named, and their
// folded names put in a hash set); PALETTE_IDLE is the layer palette's
// comparison of its rows with the drawing after a command, nothing
// changed; PALETTE_RELOAD its reload after a change of the current layer;
// GROUP_MEMBERS the hook engine's reading of a group filter holding every
// layer; GROUP_PICK the palette adding every layer to an empty group, as
// picked objects give their layers to a group filter; GROUP_DELETE the
// palette's write of its records with every other layer marked for
// deletion, all of them members of one group; GROUP_WRITE a group of every
// layer written back as each write of the palette or the manager writes
// it, its members unchanged, and GROUP_REWRITE the same group written
// with its first member gone and back in turn; GROUP_SYNC the palette's
// filters written back from its tree, 20 groups of 10 layers each, as every
// write of the palette writes them; PALETTE_FILTER the palette narrowing
// the ids of every layer, as the filter hook asks it, once by its
// unreconciled node and once by an xref's node, none of the layers passing
// either; LIST_LAYERS, the baseline of those, reads the layers once into
// rows, as each of them does at least.
#include "BenchSupport.h"

#include <host/Host.h>
#include <strata/hooks/LayerFilterEngine.h>
#include <strata/layers/LayerRowWriting.h>
#include <strata/palette/LayerPaletteDlg.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbLayerTable.h>
#include <drawing/LyLayerFilter.h>
#include <mfc/TreeCtrl.h>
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

// The palette's records with one group filter holding `members` of them
// (every layer when null), its tree item in a tree of its own, without the
// palette's window.
struct PaletteWithGroup {
  std::unique_ptr<CLayerPaletteDlg> palette = loadedPalette();
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  CWnd holder;
  CTreeCtrl tree;
  HTREEITEM item = nullptr;

  explicit PaletteWithGroup(bool everyLayer) {
    holder.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0);
    tree.Create(WS_CHILD, CRect(0, 0, 300, 200), &holder, 1014);
    item = tree.InsertItem(L"Group", 6, 6);
    tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(group.get()));
    palette->m_pFilterTree = &tree;
    CLayerPaletteDlg::GroupMembers entry{group.get(), {}};
    if (everyLayer)
      for (LayerRecord* record = palette->m_pLayers->next; record; record = record->next) entry.members.push_back(record);
    palette->m_groupMembers.push_back(std::move(entry));
  }
  ~PaletteWithGroup() {
    palette->m_pFilterTree = nullptr;
    if (holder.m_hWnd) holder.DestroyWindow();
  }
};

void paletteFilter(benchmark::State& state) {
  drawingOf(static_cast<int>(state.range(0)));
  const std::unique_ptr<CLayerPaletteDlg> palette = loadedPalette();
  CWnd holder;
  CTreeCtrl tree;
  holder.CreateEx(0, nullptr, L"", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0);
  tree.Create(WS_CHILD, CRect(0, 0, 300, 200), &holder, 1014);
  HTREEITEM root = tree.InsertItem(L"All", CLayerPaletteDlg::kAllNode, CLayerPaletteDlg::kAllNode);
  HTREEITEM unreconciled = tree.InsertItem(L"Unreconciled New Layers", CLayerPaletteDlg::kUnreconciledNode,
                                           CLayerPaletteDlg::kUnreconciledNode, root);
  HTREEITEM xrefs = tree.InsertItem(L"Xref", CLayerPaletteDlg::kXrefNode, CLayerPaletteDlg::kXrefNode, root);
  HTREEITEM xref = tree.InsertItem(L"Site", CLayerPaletteDlg::kXrefNode2, CLayerPaletteDlg::kXrefNode2, xrefs);
  palette->m_pFilterTree = &tree;
  // The ids in the table's order, the records in the palette's (by name).
  OdDbObjectIdArray every;
  OdDbLayerTablePtr table = workingDrawing()->getLayerTableId().safeOpenObject();
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) every.append(it->getRecordId());
  table.release();
  for (auto _ : state) {
    for (HTREEITEM node : {unreconciled, xref}) {
      tree.SelectItem(node);
      OdDbObjectIdArray ids = every;
      palette->applyNodeKindFilter(ids);
      // Layer "0" and Defpoints are never taken out by the unreconciled node.
      if (ids.size() > 2) state.SkipWithError("layers passed");
    }
  }
  palette->m_pFilterTree = nullptr;
  holder.DestroyWindow();
}

void groupPick(benchmark::State& state) {
  drawingOf(static_cast<int>(state.range(0)));
  PaletteWithGroup shown(false);
  OdDbObjectIdArray picked;
  for (const LayerRecord* record = shown.palette->m_pLayers->next; record; record = record->next)
    picked.append(record->layerId);
  for (auto _ : state) {
    shown.palette->m_groupMembers.front().members.clear();
    shown.palette->addIdsToGroupBranch(shown.item, picked);
    if (shown.palette->m_groupMembers.front().members.size() != picked.size()) state.SkipWithError("a layer missed");
  }
}

void groupSync(benchmark::State& state) {
  drawingOf(static_cast<int>(state.range(0)));
  PaletteWithGroup shown(false);
  std::vector<OdLyLayerGroupPtr> groups;
  for (int i = 1; i < 20; ++i) {
    groups.push_back(OdLyLayerGroup::createObject());
    HTREEITEM item = shown.tree.InsertItem(L"Group", 6, 6);
    shown.tree.SetItemData(item, reinterpret_cast<DWORD_PTR>(groups.back().get()));
    shown.palette->m_groupMembers.push_back({groups.back().get(), {}});
  }
  for (CLayerPaletteDlg::GroupMembers& entry : shown.palette->m_groupMembers) {
    LayerRecord* record = shown.palette->m_pLayers->next;
    for (int i = 0; i < 10 && record; ++i, record = record->next) entry.members.push_back(record);
  }
  for (auto _ : state) shown.palette->syncFiltersFromTree(&shown.tree, nullptr);
  if (shown.group->layerIds().size() != 10) state.SkipWithError("a group was not written");
}

void groupDelete(benchmark::State& state) {
  const int layers = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    currentDrawing().reset();
    drawingOf(layers);
    auto shown = std::make_unique<PaletteWithGroup>(true);
    size_t kept = 0;
    bool mark = false;
    for (LayerRecord* record = shown->palette->m_pLayers->next; record; record = record->next, mark = !mark) {
      if (mark && record->state == 0)
        record->state = kRecordDeleted;
      else
        ++kept;
    }
    state.ResumeTiming();
    if (!shown->palette->writeLayerRecords()) state.SkipWithError("the write failed");
    state.PauseTiming();
    if (shown->palette->m_groupMembers.front().members.size() != kept)
      state.SkipWithError("the deleted layers stayed in the group");
    shown.reset();
    state.ResumeTiming();
  }
  currentDrawing().reset();
}

void writeGroupOfEveryLayer(benchmark::State& state, bool changing) {
  drawingOf(static_cast<int>(state.range(0)));
  auto* head = new LayerRow;
  loadLayerRows(head, false);
  std::vector<LayerRow*> members;
  OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
  for (LayerRow* row = head->next; row; row = row->next) {
    members.push_back(row);
    group->addLayerId(row->layerId);
  }
  const std::unordered_set<OdIntPtr> listed = layersOfRows(head);
  const std::vector<LayerRow*> allButFirst(members.begin() + 1, members.end());
  bool firstGone = false;
  for (auto _ : state) {
    if (changing) firstGone = !firstGone;
    writeGroupMembers(group.get(), firstGone ? allButFirst : members, listed);
  }
  if (group->layerIds().size() != (firstGone ? allButFirst : members).size()) state.SkipWithError("members lost");
  freeLayerRows(&head);
}

void groupWrite(benchmark::State& state) { writeGroupOfEveryLayer(state, false); }
void groupRewrite(benchmark::State& state) { writeGroupOfEveryLayer(state, true); }

}  // namespace

int main(int argc, char** argv) {
  zbench::scratchFolder();  // the host's registry of these runs
  std::vector<zbench::Ratio> ratios;
  for (const int layers : {10000, 100000}) {
    const std::string size = "/" + std::to_string(layers);
    for (const auto& [name, function] : {std::make_pair("LAYER_ADD", layerAdd),
                                         std::make_pair("LAYER_ADD_PLAIN", layerAddPlain),
                                         std::make_pair("GROUP_DELETE", groupDelete)})
      benchmark::RegisterBenchmark((name + size).c_str(), function)
          ->Arg(layers)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    for (const auto& [name, function] : {std::make_pair("LIST_LAYERS", listLayers),
                                         std::make_pair("PALETTE_IDLE", paletteIdle),
                                         std::make_pair("PALETTE_RELOAD", paletteReload),
                                         std::make_pair("GROUP_MEMBERS", groupMembers),
                                         std::make_pair("GROUP_PICK", groupPick),
                                         std::make_pair("GROUP_WRITE", groupWrite),
                                         std::make_pair("GROUP_REWRITE", groupRewrite),
                                         std::make_pair("GROUP_SYNC", groupSync),
                                         std::make_pair("PALETTE_FILTER", paletteFilter)})
      benchmark::RegisterBenchmark((name + size).c_str(), function)->Arg(layers)->Unit(benchmark::kMillisecond);
    const std::string count = layers == 10000 ? "10,000" : "100,000";
    ratios.push_back({"LAYER_ADD over the plain loop, " + count, "LAYER_ADD" + size, "LAYER_ADD_PLAIN" + size, ""});
    for (const char* name : {"PALETTE_IDLE", "PALETTE_RELOAD", "GROUP_MEMBERS", "GROUP_PICK", "GROUP_DELETE",
                             "GROUP_WRITE", "GROUP_REWRITE", "GROUP_SYNC", "PALETTE_FILTER"})
      ratios.push_back({std::string(name) + " over LIST_LAYERS, " + count, name + size, "LIST_LAYERS" + size, ""});
  }
  for (const char* name : {"LAYER_ADD", "LAYER_ADD_PLAIN", "LIST_LAYERS", "PALETTE_IDLE", "PALETTE_RELOAD",
                           "GROUP_MEMBERS", "GROUP_PICK", "GROUP_DELETE", "GROUP_WRITE", "GROUP_REWRITE",
                           "GROUP_SYNC", "PALETTE_FILTER"})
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
