#pragma once
// The interfaces of the objects IT_CreateClass hands out (ZarnPlotorDriver.h):
// the device object pages are drawn into, its text interface, the print
// info that binds a device to a driver, and the draw buffer; and the clip
// polygon list CreateRgnFromData takes.
//
// Every slot keeps its place, also those no caller uses (they answer 0).
// Device coordinates are dots, (0, 0) the printable area's top-left corner;
// colours are Windows colour values 0x00BBGGRR.
//
// The order a device expects: print info bound (slot 3) and its device
// handle made (slot 4), device slot 7 with that handle, slot 3 with 1,
// then documents (11, 12) holding pages (15, 16) holding the drawing:
// drawing, clip, save and restore, layers, objects and scale need a page;
// pen, brush, fill mode and raster operation a document. A call out of that
// order answers failure (0, or a negative value for slot 11) and changes
// nothing.
#include <plot/DrawingInfo.h>
#include <plot/PortWriter.h>
#include <plot/RasterImage.h>
#include <plot/ZarnPlotorDriver.h>
#include <win32/DevMode.h>
#include <win32/GdiTypes.h>
#include <win32/Types.h>

#include <cstdint>

// ---------------------------------------------------------------- capabilities
// Device slot 17 takes GetDeviceCaps' indexes (HORZSIZE 4, VERTSIZE 6,
// HORZRES 8, VERTRES 10, LOGPIXELSX 88, LOGPIXELSY 90, PHYSICALWIDTH 110,
// PHYSICALHEIGHT 111, PHYSICALOFFSETX 112, PHYSICALOFFSETY 113) and the
// library's own:
// 1: the text interface takes every font; 2: every font but vertical ones
// (face names beginning with '@'); 0: no text interface.
inline constexpr int kZarnCapsTextInterface = 178;
// Non-zero: the device wants a layer call (slot 49) before each entity.
inline constexpr int kZarnCapsLayers = 180;
// Non-zero: one document may hold several sheets (multi-page publishing).
inline constexpr int kZarnCapsMultiPage = 181;

// Device slot 40's escape that hands over a Windows printer's GDI device
// context: input size 4 (Windows' handle size; the full HDC is read), input
// the address of the HDC.
inline constexpr int kZarnEscapePrinterDC = -1;

// Raster operations of slot 42 (Windows' R2_ values).
inline constexpr int kZarnRopCopy = 13;   // R2_COPYPEN
inline constexpr int kZarnRopMerge = 9;   // R2_MASKPEN: overlapping colours merge

// ---------------------------------------------------------------- clip regions
// A clip polygon list, as CreateRgnFromData takes it and device slot 20
// answers it. The list is read in groups: a group is a run of nodes up to
// and including one of kind kZarnClipGroupEnd (the list's last node ends
// its group whatever its kind). A group's area is the even-odd combination
// of its polygons (so holes are plain polygons of the group); the region is
// the common part of all groups. A polygon of fewer than three points has
// no area, so a group of such polygons makes the region empty.
// So one group replaces a clip, and an old clip's group followed by a new
// group intersects them.
inline constexpr int kZarnClipGroupEnd = 0;
inline constexpr int kZarnClipGroupGoesOn = 4;

struct ZarnClipNode {
  int kind = kZarnClipGroupEnd;
  int count = 0;             // points
  POINT* points = nullptr;   // device dots
  ZarnClipNode* next = nullptr;
};

// A region the library made (HZARNRGN, ZarnPlotorDriver.h). CreateRgnFromData
// hands it to its caller, who gives it to device slot 19 (the device then
// owns it) or frees it with DeleteRgn. A list without nodes makes no region.
// GetClipRgnData writes a region as int32 polygon count, then per polygon
// int32 point count and its points as int32 x, y pairs, little-endian; it
// answers the bytes the record takes (written only when size allows), 0
// for a null region.

// ---------------------------------------------------------------- the device object
class ZarnDC_Interface : public IZarnUnknown {
 public:
  // 3: enable (1) or disable (0) the device; documents need it enabled.
  virtual int Enable(int enable) = 0;
  // 4: draw into the draw buffer's surface (ZarnDrawBuffer_Interface slot 5).
  virtual int SelectDrawBuffer(void* surface) = 0;
  // 5: draw on the device again.
  virtual int DeselectDrawBuffer() = 0;
  // 6: the device handle given with slot 7, or null.
  virtual HANDLE GetDeviceHandle() = 0;
  // 7: bind to the driver of a print info's device handle (print info slot
  // 13); 0 for a handle that names no driver with output.
  virtual int SetDeviceHandle(HANDLE handle) = 0;
  // 8: whether enabled.
  virtual int IsEnabled() = 0;
  // 9, 10: the viewport origin (no caller).
  virtual int SetViewportOrigin(int x, int y) = 0;
  virtual int GetViewportOrigin(POINT* origin) = 0;
  // 11: start a document; its data goes through writer. Negative when the
  // device or its driver refuses it.
  virtual int StartDocument(const DOCINFOW* info, IPortWriter* writer) = 0;
  // 12: end the document (and a page still open in it).
  virtual int EndDocument() = 0;
  // 13, 14: abandon the document, next band (no caller).
  virtual int AbortDocument() = 0;
  virtual int NextBand(RECT* band) = 0;
  // 15: start a page; devmode (may be null) gives the sheet's paper, info
  // (may be null) what is plotted.
  virtual int StartPage(const DEVMODEW* devmode, HI_DrawingInfo* info) = 0;
  // 16: end the page.
  virtual int EndPage(HI_DrawingInfo* info) = 0;
  // 17: a capability (see above); 0 for one the device does not have.
  virtual int GetDeviceCaps(int index) = 0;
  // 18: page preparation: no clip, the whole page drawable.
  virtual int ResetClip() = 0;
  // 19: the region becomes the clip; the device owns it from here on.
  virtual int SelectClipRegion(HZARNRGN region) = 0;
  // 20: the current clip as a list of one group, owned by the device and
  // valid until the clip changes; null when nothing is clipped.
  virtual const ZarnClipNode* GetCurrentClip() = 0;
  // 21: the clip's bounding box (the page without a clip); 0 outside a
  // page, else NULLREGION (1) for an empty clip or SIMPLEREGION (2).
  virtual int GetClipBox(RECT* box) = 0;
  // 22: fill a rectangle with a colour, ignoring pen and brush.
  virtual int FillRect(const RECT* rect, COLORREF colour) = 0;
  // 23, 24, 25: with the current pen; a polygon also with the brush; a
  // Bézier is a start point and triples (two control points, an end point).
  virtual int Polyline(const POINT* points, int count) = 0;
  virtual int Polygon(const POINT* points, int count) = 0;
  virtual int PolyBezier(const POINT* points, int count) = 0;
  // 26 to 29: paths; 28 fills, 29 fills and outlines with the current pen.
  virtual int BeginPath() = 0;
  virtual int EndPath() = 0;
  virtual int FillPath() = 0;
  virtual int StrokeAndFillPath() = 0;
  // 30: polygon fill mode, ALTERNATE (1) or WINDING (2); the previous one.
  virtual int SetFillMode(int mode) = 0;
  // 31: the pen: style (PS_GEOMETRIC with end and join bits, or cosmetic),
  // width in dots, colour, and elpNumEntries dash lengths for PS_USERSTYLE.
  virtual int SetPen(const EXTLOGPEN* pen) = 0;
  // 32: the brush: BS_SOLID, BS_HATCHED with an HS_ hatch, or style 2 with
  // a pattern number in the high 16 bits and an 8 x 8 one-bit HBITMAP as
  // the hatch.
  virtual int SetBrush(const LOGBRUSH* brush) = 0;
  // 33: non-zero when the device wants a draw buffer (this library's never do).
  virtual int WantsDrawBuffer() = 0;
  // 34: the draw buffer's picture (ZarnDrawBuffer_Interface slot 12) onto the page.
  virtual int DrawBufferImage(HBITMAP image) = 0;
  // 35, 36: text colour and background mode (no caller).
  virtual COLORREF SetTextColour(COLORREF colour) = 0;
  virtual int SetBackgroundMode(int mode) = 0;
  // 37: page preparation after the background fill, before drawing.
  virtual int BeginDrawing() = 0;
  // 38, 39: pen position and line to (no caller).
  virtual int MoveTo(int x, int y) = 0;
  virtual int LineTo(int x, int y) = 0;
  // 40: an escape; kZarnEscapePrinterDC hands over a printer's GDI DC.
  virtual int Escape(int escape, int inputSize, const void* input, int outputSize, void* output) = 0;
  // 41: the raster operation (no caller).
  virtual int GetRasterOperation() = 0;
  // 42: the raster operation (kZarnRopCopy, kZarnRopMerge); the previous
  // one, 0 on failure. Allowed between pages of a document.
  virtual int SetRasterOperation(int rop) = 0;
  // 43, 44: stretch mode and device-independent bits (no caller).
  virtual int SetStretchMode(int mode) = 0;
  virtual int StretchBits(const RECT* destination, const BITMAPINFO* info, const void* bits) = 0;
  // 45: save clip, pen, brush, fill mode and raster operation; the saved
  // state's id (above 0), 0 outside a page.
  virtual int SaveState() = 0;
  // 46: back to the state saved under that id, dropping those saved after it.
  virtual int RestoreState(int id) = 0;
  // 47, 48: the window that owns the device's dialogs.
  virtual int SetParentWindow(HWND window) = 0;
  virtual HWND GetParentWindow() = 0;
  // 49: the layer of the entities that follow.
  virtual int SetLayer(int64_t layerId, const wchar_t* layerName) = 0;
  // 50: a raster image placed and toned by the caller, who keeps its reference.
  virtual int DrawImage(HT_RasterImage* image) = 0;
  // 51: the scale the caller plots at (dots per drawing unit), and
  // whether it is the page's (1) or a nested transformation's (0).
  virtual int SetDrawingScale(double scale, int pageScale) = 0;
  // 52, 53: one entity's output begins and ends.
  virtual int BeginObject() = 0;
  virtual int EndObject() = 0;

 protected:
  ~ZarnDC_Interface() override = default;
};

// ---------------------------------------------------------------- the preview device
// The preview device ({DFDD734B-AE62-4952-A2B2-B31CD58BF05F}) is a device
// object bound to the pseudo driver "QOVA SuperPVHDI": it keeps the calls
// of the last page drawn into it and paints them again into a window's
// memory DC as often as the preview view asks. Its slots are the device
// object's; slot 40 with escape number kZarnEscapePreview takes one
// ZarnPreviewEscape record as input (inputSize its size):
//   0x1009  value: the plot device (ZarnDC_Interface*) the preview imitates:
//           its capabilities (resolution, paper, the library's own) answer
//           for the preview from then on; the device keeps a reference
//   3, 4    a preview document starts, ends (no value)
//   5       value: the memory DC painted into (HDC)
//   8       value: the visible part of the printable area (const RECT*), in dots
//   1       value: the rendering (const ZarnPreviewRender*): the page kept is
//           painted into the memory DC under the DC's current mapping (dots
//           are logical units); the break test is asked between objects and
//           painting stops when it answers 1. Answers 0 without a page.
// Every escape answers 1 when taken, 0 otherwise.
inline constexpr int kZarnEscapePreview = 0;
// Slot 40 with this escape number takes one byte: the opacity (0 clear to
// 255 opaque) of what is drawn from then on in the page. Devices that can
// show it answer 1; the page starts opaque, and saved states keep no
// opacity.
inline constexpr int kZarnEscapeOpacity = 0x7A01;
inline constexpr int kZarnPreviewImitate = 0x1009;
inline constexpr int kZarnPreviewStartDocument = 3;
inline constexpr int kZarnPreviewEndDocument = 4;
inline constexpr int kZarnPreviewMemoryDC = 5;
inline constexpr int kZarnPreviewVisibleArea = 8;
inline constexpr int kZarnPreviewRenderPage = 1;

// The record of a preview escape. The library's 32-bit callers passed three
// 32-bit words; here the value is pointer-sized.
struct ZarnPreviewEscape {
  int32_t command = 0;
  int32_t reserved = 0;
  intptr_t value = 0;
};

// What rendering takes: the break test (1 stops, 2 goes on), its context,
// and the quality: 1 full, 2 draft (every pen one dot wide, no raster
// images).
struct ZarnPreviewRender {
  int (*breakTest)(void* context) = nullptr;
  void* context = nullptr;
  int quality = 1;
};

class PreviewDC_Interface : public ZarnDC_Interface {
 protected:
  ~PreviewDC_Interface() override = default;
};

// The text interface ({DFDD734B-AE62-4952-A2B2-B31CD58BF063}), asked of a
// device object whose capability kZarnCapsTextInterface is non-zero.
class ZarnDCText_Interface : public IZarnUnknown {
 public:
  // 3: a text run with the brush's colour: font (height negative, in dots;
  // escapement in tenths of a degree), the start of its baseline, length
  // characters, and advances in dots (null: the font's own).
  virtual int OutputText(const LOGFONTW* font, int x, int y, const wchar_t* text, int length,
                         const double* advances) = 0;

 protected:
  ~ZarnDCText_Interface() override = default;
};

// ---------------------------------------------------------------- print info
// Which driver and paper a plot goes to. Bind it to a DEVNAMES block
// (offsets in bytes, UTF-16 names: driver, device, port) and a DEVMODE
// (global memory handles; both are copied), make its device handle, and
// hand that to the device object (slot 7).
class ZarnPrintInfo_Interface : public IZarnUnknown {
 public:
  // 3: bind to the names and the settings; 0 when either cannot be read.
  virtual int BindDevice(HANDLE devNames, HANDLE devMode) = 0;
  // 4: make the device handle for the bound driver; 0 when the library has
  // no such driver with output.
  virtual int CreateDeviceHandle() = 0;
  // 5 to 12: the page range (minimum 1, maximum 0xFFFF, from 0, to 0xFFFF).
  virtual void SetMinPage(UINT page) = 0;
  virtual void SetFromPage(UINT page) = 0;
  virtual UINT GetMinPage() = 0;
  virtual UINT GetFromPage() = 0;
  virtual void SetMaxPage(UINT page) = 0;
  virtual UINT GetMaxPage() = 0;
  virtual void SetToPage(UINT page) = 0;
  virtual UINT GetToPage() = 0;
  // 13: the device handle, null before slot 4 succeeded.
  virtual HANDLE GetDeviceHandle() = 0;
  // 14: the bound port ("FILE:", "LPT1:" ...), empty before binding.
  virtual const wchar_t* GetPortName() = 0;
  // 15, 16: the bound driver's and device's names.
  virtual const wchar_t* GetDriverName() = 0;
  virtual const wchar_t* GetDeviceName() = 0;

  // Set by the caller: print without asking (direct) and go on printing.
  BOOL m_bDirect = FALSE;
  BOOL m_bContinuePrinting = FALSE;

 protected:
  ~ZarnPrintInfo_Interface() override = default;
};

// ---------------------------------------------------------------- draw buffer
// An off-screen page a device may ask for (device slot 33).
class ZarnDrawBuffer_Interface : public IZarnUnknown {
 public:
  // 3: a buffer of width x height dots for the device, from (x, y); flags 1.
  virtual int Attach(ZarnDC_Interface* device, int x, int y, int width, int height, int flags) = 0;
  // 4: let go of the device and the pixels.
  virtual int Detach() = 0;
  // 5: the surface to select into the device (device slot 4); which 1.
  virtual void* GetSurface(int which) = 0;
  // 6 to 11: no caller.
  virtual int Clear(COLORREF colour) = 0;
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  virtual int SetOrigin(int x, int y) = 0;
  virtual int GetOrigin(POINT* origin) = 0;
  virtual int Flush() = 0;
  // 12: the buffer's picture, owned by the buffer; which 0.
  virtual HBITMAP GetImage(int which) = 0;

 protected:
  ~ZarnDrawBuffer_Interface() override = default;
};

// ---------------------------------------------------------------- for tests
// Exports of the stand-in library that tests take by name: the trace
// driver "Zarn Trace 1.0" answers value for a capability (178, 180, 181,
// and the sheet's size 110 and 111; -1 puts back its own answer), and refuses documents while refuse is set.
typedef void (*ZarnTraceSetCapabilityFunc)(int index, int value);
typedef void (*ZarnTraceRefuseDocumentsFunc)(BOOL refuse);
