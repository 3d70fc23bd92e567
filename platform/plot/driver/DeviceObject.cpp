/*
 * Puts a call-order check between plot code and a driver's output, and refuses whatever comes at
 * the wrong moment before the output sees it. A device must first be bound to a handle and
 * enabled; then documents hold pages, and drawing calls pass straight through to the output while
 * a page is open. The device keeps its own copy of the page geometry, clip, fill mode, raster
 * operation and saved states, and answers queries from it. Text takes a side road: a small counted
 * object, handed out when the driver takes text, forwards each run to the device.
 */
#include "DeviceObject.h"

#include "ClipRegions.h"
#include "CountedObject.h"
#include "DeviceBinding.h"
#include "DeviceOutput.h"

#include <win32/Files.h>
#include <win32/Gdi.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zplot {
namespace {

// Windows allows at most 16 dash lengths in a pen.
constexpr DWORD kMostPenDashes = 16;
// The range of the Windows binary raster operations, R2_BLACK (1) to R2_WHITE (16);
// SetRasterOperation refuses anything outside it.
constexpr int kFirstRop = 1;
constexpr int kLastRop = 16;

// A closed figure that meets itself, cut into the loops it is made of: the
// points on a stack, a point met again ends the loop since its first visit.
// Every edge stays in one loop, so either fill rule fills the loops as it
// filled the figure; what joins them, a way there and back (a hatch's
// islands and holes in one polygon), has no area and is left out, so an
// outline drawn round the fill no longer runs along it. False (and no
// loops) for a figure that is one loop, or is not closed.
bool closedFigureLoops(const POINT* points, int count, std::vector<std::vector<POINT>>& loops) {
  loops.clear();
  // The smallest closed figure is a triangle with its first point repeated, four points in all.
  if (count < 4 || points[0].x != points[count - 1].x || points[0].y != points[count - 1].y) return false;
  std::vector<POINT> stack;
  std::map<std::pair<LONG, LONG>, size_t> firstVisit;
  // For A B C A D E A, the second A cuts off the loop A B C and leaves A on the stack; the third
  // cuts off A D E. The result is two loops, each closed again with its own first point.
  for (int i = 0; i < count; ++i) {
    const POINT& point = points[i];
    const auto seen = firstVisit.find({point.x, point.y});
    if (seen == firstVisit.end()) {
      firstVisit[{point.x, point.y}] = stack.size();
      stack.push_back(point);
      continue;
    }
    std::vector<POINT> loop(stack.begin() + static_cast<std::ptrdiff_t>(seen->second), stack.end());
    // Points leaving the stack must leave the map too, or a later visit would find an index that
    // no longer belongs to them. The meeting point itself stays in both, as further loops may
    // start there.
    for (size_t j = seen->second + 1; j < stack.size(); ++j) firstVisit.erase({stack[j].x, stack[j].y});
    stack.resize(seen->second + 1);
    // Two points are a way there and back (A B A), one is a point repeated; neither encloses an
    // area.
    if (loop.size() >= 3) {
      loop.push_back(loop.front());
      loops.push_back(std::move(loop));
    }
  }
  // With a single loop left the caller draws the figure as it was given, including any way there
  // and back it has.
  if (loops.size() < 2) loops.clear();
  return !loops.empty();
}

// What a save keeps and a restore brings back.
struct DrawingState {
  std::optional<ClipPolygons> clip;  // none: nothing clipped
  int fillMode = ALTERNATE;
  int rop = kZarnRopCopy;
};

// An 8 x 8 one-bit pattern's rows, top first, leftmost pixel the high bit
// (a set bit is a white pixel).
bool patternRows(HBITMAP bitmap, BYTE (&rows)[8]) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 8;
  // A negative height asks for the rows top first, the order in which rows is filled.
  info.bmiHeader.biHeight = -8;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  DWORD pixels[64] = {};
  if (GetDIBits(nullptr, bitmap, 0, 8, pixels, &info, DIB_RGB_COLORS) != 8) return false;
  for (int y = 0; y < 8; ++y) {
    rows[y] = 0;
    // The top byte of a 32-bit pixel is no colour and is masked off; any other bit set counts as
    // white. Column 0 sets 0x80, column 7 sets 0x01.
    for (int x = 0; x < 8; ++x)
      if (pixels[8 * y + x] & 0x00FFFFFF) rows[y] |= static_cast<BYTE>(0x80 >> x);
  }
  return true;
}

class DeviceObject;

// The text interface a device offers while its driver takes text.
class DeviceText : public CountedObject<ZarnDCText_Interface> {
 public:
  explicit DeviceText(DeviceObject* device);
  int OutputText(const LOGFONTW* font, int x, int y, const wchar_t* text, int length, const double* advances) override;

 protected:
  ~DeviceText() override;

 private:
  // A counted reference, taken in the constructor and released in the destructor, so the device
  // lives at least as long as its text interface.
  DeviceObject* m_device;
};

class DeviceObject : public CountedObject<PreviewDC_Interface> {
 public:
  explicit DeviceObject(const GUID& id) : CountedObject(id) {}

  int Enable(int enable) override {
    m_enabled = enable != 0;
    return 1;
  }
  // The surface is only remembered: drawing goes to the output, and WantsDrawBuffer answers 0.
  int SelectDrawBuffer(void* surface) override {
    m_drawBuffer = surface;
    return surface ? 1 : 0;
  }
  int DeselectDrawBuffer() override {
    const bool had = m_drawBuffer != nullptr;
    m_drawBuffer = nullptr;
    return had ? 1 : 0;
  }
  HANDLE GetDeviceHandle() override { return m_handle; }

  // Binds the device to a registered binding, with a new output from its driver. Everything that
  // can fail comes before the first member is changed, so a refused handle leaves the earlier
  // binding in force. Refused inside a document, whose output must stay the same to its end.
  int SetDeviceHandle(HANDLE handle) override {
    if (m_inDocument) return 0;
    std::shared_ptr<const DeviceBinding> binding = findBinding(handle);
    if (!binding || !binding->driver || binding->devmode.size() < kDevmodePublicSize) return 0;
    std::unique_ptr<DeviceOutput> output = binding->driver->createOutput();
    if (!output) return 0;
    // A printer DC or parent window given before the binding is handed on now; the DC must arrive
    // before printerPage, which may ask it for the page.
    if (m_printerDC) output->attachPrinterDC(m_printerDC);
    if (m_parent) output->setParentWindow(m_parent);
    DEVMODEW devmode;
    std::memcpy(&devmode, binding->devmode.data(), sizeof devmode);
    m_documentPage = pageOf(*binding->driver, devmode);
    // The page goes by reference: an output that knows better overwrites it, any other leaves the
    // DEVMODE's page, so the answer needs no check.
    output->printerPage(m_documentPage);
    m_binding = std::move(binding);
    m_output = std::move(output);
    m_handle = handle;
    return 1;
  }
  int IsEnabled() override { return m_enabled ? 1 : 0; }
  int SetViewportOrigin(int, int) override { return 0; }
  int GetViewportOrigin(POINT*) override { return 0; }

  int StartDocument(const DOCINFOW* info, IPortWriter* writer) override {
    if (!m_output || !m_enabled || m_inDocument || !info) return -1;
    DeviceDocument document;
    document.documentName = info->lpszDocName ? info->lpszDocName : L"";
    document.title = zarnNativeName(document.documentName);
    document.outputName = info->lpszOutput ? info->lpszOutput : L"";
    document.driverName = m_binding->driverName;
    document.deviceName = m_binding->deviceName;
    document.portName = m_binding->portName;
    document.devmode = m_binding->devmode;
    document.page = m_documentPage;
    if (!m_output->startDocument(document, writer)) return -1;
    m_inDocument = true;
    // Fill mode and raster operation start afresh here and not in StartPage, so a change made on
    // one page or between pages holds for the next.
    m_state = DrawingState{};
    // GetDeviceCaps answers from m_page throughout a document, so it needs a value before the
    // first page starts.
    m_page = m_documentPage;
    return 1;
  }
  int EndDocument() override {
    if (!m_inDocument) return 0;
    if (m_inPage) {
      closePage();
      m_output->endOpenPage();
    }
    // Cleared before the output is asked, so the device is out of the document even when ending it
    // fails.
    m_inDocument = false;
    return m_output->endDocument() ? 1 : 0;
  }
  int AbortDocument() override { return 0; }
  int NextBand(RECT*) override { return 0; }

  int StartPage(const DEVMODEW* devmode, HI_DrawingInfo* info) override {
    if (!m_inDocument || m_inPage) return 0;
    // A record shorter than a DEVMODE's public part is taken for none.
    if (devmode && devmode->dmSize < kDevmodePublicSize) devmode = nullptr;
    // Worked out in a local: m_page changes only once the output has accepted the page.
    DevicePage page = devmode ? pageOf(*m_binding->driver, *devmode) : m_documentPage;
    m_output->printerPage(page);
    if (!m_output->startPage(page, devmode, info)) return 0;
    m_inPage = true;
    m_page = page;
    // Clip, saves, path and object depth belong to one page and are dropped here.
    m_state.clip.reset();
    m_saved.clear();
    m_pathState = PathState::None;
    m_objectDepth = 0;
    refreshClipNodes();
    return 1;
  }
  int EndPage(HI_DrawingInfo* info) override {
    if (!m_inPage) return 0;
    // The device leaves the page first, so a failing output does not keep it open.
    closePage();
    return m_output->endPage(info) ? 1 : 0;
  }

  int GetDeviceCaps(int index) override {
    int answer = 0;
    if (m_output && m_output->capability(index, answer)) return answer;
    if (!m_binding) return 0;
    // Between two pages of a document this is still the page started last.
    const DevicePage& page = m_inDocument ? m_page : m_documentPage;
    switch (index) {
      case HORZSIZE: return page.printableWidthMm;
      case VERTSIZE: return page.printableHeightMm;
      case HORZRES: return page.printableWidth;
      case VERTRES: return page.printableHeight;
      case LOGPIXELSX: return page.dotsPerInchX;
      case LOGPIXELSY: return page.dotsPerInchY;
      case PHYSICALWIDTH: return page.physicalWidth;
      case PHYSICALHEIGHT: return page.physicalHeight;
      case PHYSICALOFFSETX: return page.offsetX;
      case PHYSICALOFFSETY: return page.offsetY;
      default: return 0;
    }
  }

  int ResetClip() override {
    if (!m_inPage) return 0;
    m_state.clip.reset();
    refreshClipNodes();
    return m_output->setClip(nullptr) ? 1 : 0;
  }
  int SelectClipRegion(HZARNRGN region) override {
    // Takes ownership at once, so the region is freed on the refusals below as well.
    std::unique_ptr<ZarnRgn__> owned(region);
    if (!m_inPage || !owned) return 0;
    m_state.clip = std::move(owned->polygons);
    refreshClipNodes();
    if (!m_output->setClip(&*m_state.clip)) return 0;
    // Answers the kind of region, SIMPLEREGION or NULLREGION; 0 is left for failure.
    RECT box;
    return clipBox(box);
  }
  // The list points into the device's own storage and holds only until the clip next changes, a
  // state is restored or the page ends. Null means nothing is clipped.
  const ZarnClipNode* GetCurrentClip() override {
    return m_inPage && !m_clipNodes.empty() ? m_clipNodes.data() : nullptr;
  }
  int GetClipBox(RECT* box) override {
    if (!m_inPage || !box) return 0;
    return clipBox(*box);
  }

  int FillRect(const RECT* rect, COLORREF colour) override {
    if (!m_inPage || !rect) return 0;
    return m_output->fillRect(*rect, colour) ? 1 : 0;
  }
  int Polyline(const POINT* points, int count) override {
    if (!m_inPage || !points || count < 2) return 0;
    std::vector<std::vector<POINT>> loops;
    // Only figures collected into an open path are cut into loops; a polyline drawn directly keeps
    // its points as they are.
    if (m_pathState == PathState::Open && closedFigureLoops(points, count, loops)) {
      bool drawn = true;
      for (const std::vector<POINT>& loop : loops)
        drawn = m_output->polyline(loop.data(), static_cast<int>(loop.size())) && drawn;
      return drawn ? 1 : 0;
    }
    return m_output->polyline(points, count) ? 1 : 0;
  }
  int Polygon(const POINT* points, int count) override {
    if (!m_inPage || !points || count < 2) return 0;
    return m_output->polygon(points, count) ? 1 : 0;
  }
  int PolyBezier(const POINT* points, int count) override {
    // One start point and three more for each curve: 4, 7, 10 and so on.
    if (!m_inPage || !points || count < 4 || (count - 1) % 3 != 0) return 0;
    return m_output->polyBezier(points, count) ? 1 : 0;
  }
  int BeginPath() override {
    if (!m_inPage) return 0;
    // Path calls go Open, Closed, None: EndPath needs an open path, and filling needs a closed one
    // and uses it up, so a second fill is refused.
    m_pathState = PathState::Open;
    return m_output->beginPath() ? 1 : 0;
  }
  int EndPath() override {
    if (!m_inPage || m_pathState != PathState::Open) return 0;
    m_pathState = PathState::Closed;
    return m_output->endPath() ? 1 : 0;
  }
  int FillPath() override {
    if (!m_inPage || m_pathState != PathState::Closed) return 0;
    m_pathState = PathState::None;
    return m_output->fillPath() ? 1 : 0;
  }
  int StrokeAndFillPath() override {
    if (!m_inPage || m_pathState != PathState::Closed) return 0;
    m_pathState = PathState::None;
    return m_output->strokeAndFillPath() ? 1 : 0;
  }
  int SetFillMode(int mode) override {
    if (!m_inDocument || (mode != ALTERNATE && mode != WINDING)) return 0;
    if (!m_output->setFillMode(mode)) return 0;
    // Answers the mode before. ALTERNATE and WINDING are both nonzero, so 0 can only mean refusal.
    return std::exchange(m_state.fillMode, mode);
  }
  int SetPen(const EXTLOGPEN* pen) override {
    if (!m_inDocument || !pen || pen->elpNumEntries > kMostPenDashes) return 0;
    DevicePen devicePen;
    devicePen.style = pen->elpPenStyle;
    devicePen.width = pen->elpWidth;
    devicePen.brushStyle = pen->elpBrushStyle;
    devicePen.colour = pen->elpColor;
    devicePen.hatch = pen->elpHatch;
    // elpStyleEntry is declared with one element but runs on past the struct, so the caller's
    // record must really hold elpNumEntries lengths.
    devicePen.dashes.assign(pen->elpStyleEntry, pen->elpStyleEntry + pen->elpNumEntries);
    return m_output->setPen(devicePen) ? 1 : 0;
  }
  int SetBrush(const LOGBRUSH* brush) override {
    if (!m_inDocument || !brush) return 0;
    DeviceBrush deviceBrush;
    // The low 16 bits are the style, the high 16 a pattern number. 0x00050002 is BS_HATCHED with
    // pattern 5, and lbHatch is then a bitmap; with the high half 0, lbHatch stays a plain hatch
    // value.
    deviceBrush.style = brush->lbStyle & 0xFFFF;
    deviceBrush.colour = brush->lbColor;
    deviceBrush.hatch = brush->lbHatch;
    if (deviceBrush.style == BS_HATCHED && (brush->lbStyle >> 16) != 0) {
      deviceBrush.pattern = static_cast<int>(brush->lbStyle >> 16);
      if (!patternRows(reinterpret_cast<HBITMAP>(brush->lbHatch), deviceBrush.patternRows)) return 0;
    }
    return m_output->setBrush(deviceBrush) ? 1 : 0;
  }
  // Its drivers draw straight onto their page.
  int WantsDrawBuffer() override { return 0; }
  int DrawBufferImage(HBITMAP) override { return 0; }
  COLORREF SetTextColour(COLORREF) override { return 0; }
  int SetBackgroundMode(int) override { return 0; }
  int BeginDrawing() override {
    if (!m_inPage) return 0;
    return m_output->beginDrawing() ? 1 : 0;
  }
  int MoveTo(int, int) override { return 0; }
  int LineTo(int, int) override { return 0; }

  int Escape(int escape, int inputSize, const void* input, int, void*) override {
    if (escape == kZarnEscapePreview) {
      if (!m_output || !input || inputSize < static_cast<int>(sizeof(ZarnPreviewEscape))) return 0;
      ZarnPreviewEscape record;
      std::memcpy(&record, input, sizeof record);
      return m_output->previewEscape(record);
    }
    if (escape == kZarnEscapeOpacity) {
      if (!m_output || !input || inputSize < 1 || !m_inPage) return 0;
      return m_output->setOpacity(*static_cast<const BYTE*>(input)) ? 1 : 0;
    }
    if (escape != kZarnEscapePrinterDC || !input || inputSize < 4 || m_inDocument) return 0;
    HDC dc;
    std::memcpy(&dc, input, sizeof dc);
    // Kept even when the bound output takes no DC, so that a driver bound later is offered it.
    m_printerDC = dc;
    if (!m_output) return 1;  // handed on when a driver is bound
    if (!m_output->attachPrinterDC(dc)) return 0;
    // The DC may change the page, which is why this escape is refused inside a document.
    m_output->printerPage(m_documentPage);
    return 1;
  }
  int GetRasterOperation() override { return m_state.rop; }
  int SetRasterOperation(int rop) override {
    if (!m_inDocument || rop < kFirstRop || rop > kLastRop) return 0;
    if (!m_output->setRasterOperation(rop)) return 0;
    return std::exchange(m_state.rop, rop);
  }
  int SetStretchMode(int) override { return 0; }
  int StretchBits(const RECT*, const BITMAPINFO*, const void*) override { return 0; }

  int SaveState() override {
    if (!m_inPage) return 0;
    // The counter runs on across pages and documents, so an id from a closed page is not mistaken
    // for a newer save.
    const int id = ++m_lastSaveId;
    if (!m_output->saveState(id)) return 0;
    m_saved.emplace_back(id, m_state);
    return id;
  }
  int RestoreState(int id) override {
    if (!m_inPage) return 0;
    const auto found =
        std::find_if(m_saved.begin(), m_saved.end(), [id](const auto& saved) { return saved.first == id; });
    if (found == m_saved.end()) return 0;
    // Copied before the erase, which ends the life of what found points to.
    m_state = found->second;
    // The restored save goes together with all later ones: with 3, 4 and 5 saved, restoring 4
    // leaves only 3.
    m_saved.erase(found, m_saved.end());
    refreshClipNodes();
    return m_output->restoreState(id) ? 1 : 0;
  }
  int SetParentWindow(HWND window) override {
    m_parent = window;
    if (m_output) m_output->setParentWindow(window);
    return 1;
  }
  HWND GetParentWindow() override { return m_parent; }
  int SetLayer(int64_t layerId, const wchar_t* layerName) override {
    if (!m_inPage) return 0;
    return m_output->setLayer(layerId, layerName ? layerName : L"") ? 1 : 0;
  }
  int DrawImage(HT_RasterImage* image) override {
    if (!m_inPage || !image) return 0;
    return m_output->image(image) ? 1 : 0;
  }
  int SetDrawingScale(double scale, int pageScale) override {
    if (!m_inPage || !std::isfinite(scale)) return 0;
    return m_output->setDrawingScale(scale, pageScale) ? 1 : 0;
  }
  int BeginObject() override {
    if (!m_inPage) return 0;
    ++m_objectDepth;
    return m_output->beginObject() ? 1 : 0;
  }
  int EndObject() override {
    // An end without a matching begin on this page does not reach the output.
    if (!m_inPage || m_objectDepth == 0) return 0;
    --m_objectDepth;
    return m_output->endObject() ? 1 : 0;
  }

  // DeviceText's runs arrive here. The length counts wchar_t units and the text needs no
  // terminator; an empty run is passed on.
  int text(const LOGFONTW* font, int x, int y, const wchar_t* text, int length, const double* advances) {
    if (!m_inPage || !font || !text || length < 0) return 0;
    return m_output->text(*font, x, y, std::wstring(text, static_cast<size_t>(length)), advances) ? 1 : 0;
  }

 protected:
  // A document left open still ends, so that its writer lets go of the job.
  ~DeviceObject() override {
    // The body runs before the members are destroyed, so m_output is still there to end the
    // document.
    if (m_inDocument) EndDocument();
  }
  IZarnUnknown* offer(const GUID& id) override {
    // Without a bound driver the capability is 0 and no text interface is offered; otherwise each
    // request gets a new object.
    if (id == GUID_OF_ZarnDCText && GetDeviceCaps(kZarnCapsTextInterface) != 0) return new DeviceText(this);
    return nullptr;
  }

 private:
  enum class PathState { None, Open, Closed };

  // Ends the page on the device's side only; the caller still has to tell the output.
  void closePage() {
    m_inPage = false;
    m_saved.clear();
    m_state.clip.reset();
    refreshClipNodes();
  }

  // The page's drawable rectangle, the clip's box within it.
  int clipBox(RECT& box) const {
    // On a page of 4800 x 6600 dots, a clip bounded by (-10, 100) and (5000, 300) gives the box
    // (0, 100) to (4800, 300). A clip wholly off the page gives an empty box and NULLREGION.
    box = RECT{0, 0, m_page.printableWidth, m_page.printableHeight};
    if (!m_state.clip) return SIMPLEREGION;
    RECT bounds;
    if (boundingBox(*m_state.clip, bounds)) {
      box.left = std::max(box.left, bounds.left);
      box.top = std::max(box.top, bounds.top);
      box.right = std::min(box.right, bounds.right);
      box.bottom = std::min(box.bottom, bounds.bottom);
      if (box.left < box.right && box.top < box.bottom) return SIMPLEREGION;
    }
    box = RECT{};
    return NULLREGION;
  }

  // The clip as the list slot 20 answers: one group, an empty clip one
  // node without points.
  void refreshClipNodes() {
    // The nodes point at the polygons inside m_state.clip, so this must run after every change to
    // the clip or they would point at freed memory.
    m_clipNodes.clear();
    if (!m_state.clip) return;
    // Sized in full before any linking, since a vector that grew later would move the nodes that
    // next points to. The one node for an empty clip tells it from no clip at all.
    m_clipNodes.resize(std::max<size_t>(1, m_state.clip->size()));
    for (size_t i = 0; i < m_state.clip->size(); ++i) {
      std::vector<POINT>& polygon = (*m_state.clip)[i];
      m_clipNodes[i].count = static_cast<int>(polygon.size());
      m_clipNodes[i].points = polygon.data();
    }
    // Three polygons give nodes 0 and 1 marked as going on and linked to their successors, and
    // node 2 as the end.
    for (size_t i = 0; i + 1 < m_clipNodes.size(); ++i) {
      m_clipNodes[i].kind = kZarnClipGroupGoesOn;
      m_clipNodes[i].next = &m_clipNodes[i + 1];
    }
    m_clipNodes.back().kind = kZarnClipGroupEnd;
  }

  // Null until SetDeviceHandle succeeds, and replaced together with m_output, so one being set
  // means both are.
  std::shared_ptr<const DeviceBinding> m_binding;
  std::unique_ptr<DeviceOutput> m_output;
  HANDLE m_handle = nullptr;
  HDC m_printerDC = nullptr;
  HWND m_parent = nullptr;
  void* m_drawBuffer = nullptr;
  bool m_enabled = false;
  bool m_inDocument = false;
  bool m_inPage = false;
  PathState m_pathState = PathState::None;
  int m_objectDepth = 0;
  // The bound paper's page, used for a sheet that brings no DEVMODE; m_page is the one in force
  // within a document.
  DevicePage m_documentPage;
  DevicePage m_page;
  DrawingState m_state;
  // Oldest first. Each entry holds its own copy of the clip polygons, so later clips do not touch
  // it.
  std::vector<std::pair<int, DrawingState>> m_saved;
  int m_lastSaveId = 0;
  std::vector<ZarnClipNode> m_clipNodes;
};

DeviceText::DeviceText(DeviceObject* device) : CountedObject(GUID_OF_ZarnDCText), m_device(device) {
  m_device->AddRef();
}

DeviceText::~DeviceText() { m_device->Release(); }

int DeviceText::OutputText(const LOGFONTW* font, int x, int y, const wchar_t* text, int length,
                        const double* advances) {
  return m_device->text(font, x, y, text, length, advances);
}

}  // namespace

// Both factories make the same class; the id passed in is the only difference.
ZarnDC_Interface* createDeviceObject() { return new DeviceObject(GUID_OF_ZarnDC); }

PreviewDC_Interface* createPreviewDeviceObject() { return new DeviceObject(GUID_OF_PreviewDC); }

}  // namespace zplot
