#include "GdiObjects.h"

#include "DeviceContext.h"
#include "SysColors.h"

#include <cwchar>
#include <unordered_map>

namespace zgdi {
namespace {

struct Table {
  std::recursive_mutex mutex;
  std::unordered_map<const void*, std::unique_ptr<GdiObject>> objects;
  GdiObject* stock[DC_PEN + 1] = {};
  BitmapObject* defaultBitmap = nullptr;
  BrushObject* sysBrushes[kSysColourCount] = {};
  bool stocksMade = false;
};

// Never destroyed: modules may release GDI objects from their own static
// destructors, after this file's would have run.
Table& gdiTable() {
  static Table* instance = new Table;
  return *instance;
}

template <class T>
T* addStock(Table& t, std::unique_ptr<T> object) {
  object->stock = true;
  T* raw = object.get();
  t.objects.emplace(raw, std::move(object));
  return raw;
}

PenObject* makeStockPen(Table& t, UINT style, COLORREF colour) {
  auto pen = std::make_unique<PenObject>();
  pen->logical = LOGPEN{style, POINT{1, 0}, colour};
  return addStock(t, std::move(pen));
}

BrushObject* makeStockBrush(Table& t, UINT style, COLORREF colour) {
  auto brush = std::make_unique<BrushObject>();
  brush->logical = LOGBRUSH{style, colour, 0};
  return addStock(t, std::move(brush));
}

FontObject* makeStockFont(Table& t, LONG height, LONG weight, BYTE charSet, BYTE pitchAndFamily,
                          const wchar_t* face) {
  auto font = std::make_unique<FontObject>();
  font->logical.lfHeight = height;
  font->logical.lfWeight = weight;
  font->logical.lfCharSet = charSet;
  font->logical.lfPitchAndFamily = pitchAndFamily;
  std::wcsncpy(font->logical.lfFaceName, face, LF_FACESIZE - 1);
  return addStock(t, std::move(font));
}

void makeStocks(Table& t) {
  if (t.stocksMade) return;
  t.stocksMade = true;
  t.stock[WHITE_BRUSH] = makeStockBrush(t, BS_SOLID, RGB(255, 255, 255));
  t.stock[LTGRAY_BRUSH] = makeStockBrush(t, BS_SOLID, RGB(192, 192, 192));
  t.stock[GRAY_BRUSH] = makeStockBrush(t, BS_SOLID, RGB(128, 128, 128));
  t.stock[DKGRAY_BRUSH] = makeStockBrush(t, BS_SOLID, RGB(64, 64, 64));
  t.stock[BLACK_BRUSH] = makeStockBrush(t, BS_SOLID, RGB(0, 0, 0));
  t.stock[NULL_BRUSH] = makeStockBrush(t, BS_NULL, 0);
  t.stock[WHITE_PEN] = makeStockPen(t, PS_SOLID, RGB(255, 255, 255));
  t.stock[BLACK_PEN] = makeStockPen(t, PS_SOLID, RGB(0, 0, 0));
  t.stock[NULL_PEN] = makeStockPen(t, PS_NULL, 0);
  t.stock[OEM_FIXED_FONT] = makeStockFont(t, 12, FW_NORMAL, OEM_CHARSET, FIXED_PITCH | FF_MODERN, L"Terminal");
  t.stock[ANSI_FIXED_FONT] = makeStockFont(t, 12, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, L"Courier");
  t.stock[ANSI_VAR_FONT] =
      makeStockFont(t, 12, FW_NORMAL, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, L"MS Sans Serif");
  t.stock[SYSTEM_FONT] = makeStockFont(t, 16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, L"System");
  t.stock[DEVICE_DEFAULT_FONT] = makeStockFont(t, 16, FW_BOLD, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, L"System");
  t.stock[DEFAULT_PALETTE] = addStock(t, std::make_unique<PaletteObject>());
  t.stock[SYSTEM_FIXED_FONT] = makeStockFont(t, 16, FW_NORMAL, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, L"Fixedsys");
  t.stock[DEFAULT_GUI_FONT] =
      makeStockFont(t, -12, FW_NORMAL, DEFAULT_CHARSET, DEFAULT_PITCH | FF_DONTCARE, L"MS Shell Dlg");
  BrushObject* dcBrush = makeStockBrush(t, BS_SOLID, RGB(255, 255, 255));
  dcBrush->usesDcColour = true;
  t.stock[DC_BRUSH] = dcBrush;
  PenObject* dcPen = makeStockPen(t, PS_SOLID, RGB(0, 0, 0));
  dcPen->usesDcColour = true;
  t.stock[DC_PEN] = dcPen;
  t.defaultBitmap = addStock(t, std::make_unique<BitmapObject>(1, 1, 1, false, false));
  for (int i = 0; i < kSysColourCount; ++i)
    if (sysColourKnown(i)) t.sysBrushes[i] = makeStockBrush(t, BS_SOLID, sysColour(i));
}

}  // namespace

std::unique_lock<std::recursive_mutex> lockGdi() { return std::unique_lock<std::recursive_mutex>(gdiTable().mutex); }

void* addObject(std::unique_ptr<GdiObject> object) {
  Table& t = gdiTable();
  makeStocks(t);
  void* handle = object.get();
  t.objects.emplace(handle, std::move(object));
  return handle;
}

GdiObject* findObject(const void* handle) {
  if (!handle) return nullptr;
  Table& t = gdiTable();
  makeStocks(t);
  auto found = t.objects.find(handle);
  return found == t.objects.end() ? nullptr : found->second.get();
}

DeviceContext* findDc(const void* handle) { return findObject<DeviceContext>(handle, Kind::Dc); }

void destroyObject(const void* handle) { gdiTable().objects.erase(handle); }

int liveObjectCount() {
  int count = 0;
  for (const auto& entry : gdiTable().objects)
    if (!entry.second->stock) ++count;
  return count;
}

std::vector<DeviceContext*> allDeviceContexts() {
  std::vector<DeviceContext*> dcs;
  for (const auto& entry : gdiTable().objects)
    if (entry.second->kind == Kind::Dc) dcs.push_back(static_cast<DeviceContext*>(entry.second.get()));
  return dcs;
}

GdiObject* stockObject(int index) {
  Table& t = gdiTable();
  makeStocks(t);
  if (index < 0 || index > DC_PEN) return nullptr;
  return t.stock[index];
}

BitmapObject* defaultBitmap() {
  Table& t = gdiTable();
  makeStocks(t);
  return t.defaultBitmap;
}

BrushObject* sysColourBrush(int index) {
  Table& t = gdiTable();
  makeStocks(t);
  if (index < 0 || index >= kSysColourCount) return nullptr;
  return t.sysBrushes[index];
}

BrushObject* resolveBrush(HBRUSH brush) {
  auto value = reinterpret_cast<uintptr_t>(brush);
  if (value >= 1 && value <= static_cast<uintptr_t>(kSysColourCount))
    return sysColourBrush(static_cast<int>(value) - 1);
  return findBrush(brush);
}

}  // namespace zgdi
