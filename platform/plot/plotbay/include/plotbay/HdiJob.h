#pragma once
// A plot job between the host's driver library and a driver: the job record
// the library makes, the callback table the driver puts into it, and the
// records the drawing callbacks take.
#include <plot/PortWriter.h>
#include <plotbay/HdiDriver.h>
#include <win32/GdiTypes.h>

struct HT_ClipRgn;
struct DriverCallbackTable;
struct HENHMETAFILE__;
typedef HENHMETAFILE__* HENHMETAFILE;

// What a driver tells the library about its device (entries 2 and 3).
struct HT_DeviceDescription {
  int paperWidthMm = 0;
  int paperLengthMm = 0;
  int printableWidthMm = 0;
  int printableLengthMm = 0;
  int printableWidthPixels = 0;
  int printableLengthPixels = 0;
  int leftMarginMm = 0;
  int topMarginMm = 0;
  int resolutionRatio = 0;
  int colourPens = 0;
  int constants[6] = {};  // 255, 1, 256, 1, 1, 1: their meaning is the library's
  int zeros[5] = {};
  wchar_t technology[32] = {};
  wchar_t version[32] = {};
  wchar_t description[64] = {};
};

// The job record. The library owns it; a driver keeps its state in it.
struct HT_Job {
  HT_Driver* driver = nullptr;
  wchar_t defaultOutputName[MAX_PATH] = {};
  void* driverState = nullptr;                 // the driver's, from entry 0 to entry 1
  DriverCallbackTable* callbacks = nullptr;    // put by StartJob, taken away by EndJob
  int started = 0;                             // set by the start of the document
  HT_DeviceDescription device;
};

// The names of a document (entry 19).
struct HT_DocumentInfo {
  int size = sizeof(HT_DocumentInfo);
  const wchar_t* documentName = nullptr;
  const wchar_t* outputName = nullptr;  // null or empty: the job's default output name
};

// A pen (entry 33), 64 bytes: flags (bits 8 to 11 the end cap: 0 round,
// 0x100 square, 0x200 flat; bits 12 to 15 the join: 0 round, 0x1000 bevel,
// 0x2000 mitre; bit 24: a physical pen is given), width in device pixels,
// colour, and the physical pen number times 128.
#define HT_PEN_ENDCAP_MASK 0x00000F00u
#define HT_PEN_ENDCAP_SQUARE 0x00000100u
#define HT_PEN_ENDCAP_FLAT 0x00000200u
#define HT_PEN_JOIN_MASK 0x0000F000u
#define HT_PEN_JOIN_BEVEL 0x00001000u
#define HT_PEN_JOIN_MITER 0x00002000u
#define HT_PEN_PHYSICAL 0x01000000u
struct HT_PenDescription {
  DWORD flags = 0;
  DWORD width = 0;
  COLORREF colour = 0;
  DWORD reserved = 0;
  DWORD physicalPen = 0;  // pen number * 128
  DWORD unused[11] = {};
};
static_assert(sizeof(HT_PenDescription) == 64, "the pen description is 64 bytes");

// A brush (entry 34), 12 bytes as a LOGBRUSH.
struct HT_BrushRecord {
  UINT style = 0;
  COLORREF colour = 0;
  DWORD hatch = 0;
};
static_assert(sizeof(HT_BrushRecord) == 12, "the brush record is 12 bytes");

// An image of the host (entry 51): its pixels through an accessor.
class HT_ImageAccessor {
 public:
  // Nonzero when the rows can be read in strips (ReadRows).
  virtual int DeliversStrips() = 0;
  // rows rows from firstRow (in the order the header's height sign gives)
  // into buffer, rows of the header's stride; nonzero when read.
  virtual int ReadRows(int firstRow, int rows, void* buffer) = 0;
  // Nonzero: 32-bit pixels whose fourth byte is an alpha value.
  virtual int AlphaFlag() = 0;
  // The whole image's pixels in the header's layout.
  virtual const void* Bits() = 0;
  virtual void Release() = 0;

 protected:
  ~HT_ImageAccessor() = default;
};

class HT_ImageObject {
 public:
  // An accessor with the image's brightness and contrast (50: unchanged); null when none.
  virtual HT_ImageAccessor* GetAccessor(double brightness, double contrast) = 0;
  // The bitmap header and its colour table, valid while the object lives.
  virtual const BITMAPINFO* GetBitmapInfo() = 0;
  // The device position of the image's top-left corner and the device
  // pixels of one image pixel along x and y.
  virtual void GetPlacement(POINT* position, double* scaleX, double* scaleY) = 0;

 protected:
  ~HT_ImageObject() = default;
};

// The 55 entries a driver puts into the job record. Entries 5, 6 and 11
// take the address of a job pointer; the others the job record. Unset
// entries stay null. Results are nonzero for success; 0 ends the step.
typedef void (*HT_Unused)();
struct DriverCallbackTable {
  int (*startJob)(HT_Job* job);                                          // 0
  int (*endJob)(HT_Job* job);                                            // 1
  int (*describeDevice)(HT_Job* job);                                    // 2
  int (*pageGeometry)(HT_Job* job);                                      // 3
  HT_Unused entry4;                                                      // 4
  int (*beginPage)(HT_Job** job);                                        // 5
  int (*endPage)(HT_Job** job, int flags);                               // 6
  IPortWriter* (*openOutput)(HT_Job* job);                               // 7
  HT_Unused entries8to10[3];                                             // 8-10
  int (*selectPen)(HT_Job** job, int count, const POINT* points);        // 11
  HT_Unused entries12to17[6];                                            // 12-17
  int (*capability)(HT_Job* job, int index);                             // 18
  int (*startDocument)(HT_Job* job, const HT_DocumentInfo* info, IPortWriter* writer);  // 19
  int (*endDocument)(HT_Job* job);                                       // 20
  int (*resetClipWindow)(HT_Job* job);                                   // 21
  int (*entry22)(HT_Job* job);                                           // 22
  HT_Unused entry23;                                                     // 23
  int (*polyline)(HT_Job* job, const POINT* points, int count);          // 24
  int (*polygon)(HT_Job* job, const POINT* points, int count);           // 25
  HT_Unused entry26;                                                     // 26
  int (*beginPath)(HT_Job* job);                                         // 27
  int (*endPath)(HT_Job* job);                                           // 28
  int (*fillPath)(HT_Job* job);                                          // 29
  int (*strokeAndFillPath)(HT_Job* job);                                 // 30
  int (*setFillMode)(HT_Job* job, int mode);                             // 31
  HT_Unused entry32;                                                     // 32
  int (*setPen)(HT_Job* job, const HT_PenDescription* pen);              // 33
  int (*setBrush)(HT_Job* job, const HT_BrushRecord* brush);             // 34
  HT_Unused entry35;                                                     // 35
  int (*pageMetafile)(HT_Job* job, HENHMETAFILE metafile, const wchar_t* text);  // 36
  int (*setMergeMode)(HT_Job* job, int mode);                            // 37
  int (*setClip)(HT_Job* job, const HT_ClipRgn* region);                 // 38
  HT_Unused entry39;                                                     // 39
  int (*metafilePicture)(HT_Job* job, HENHMETAFILE metafile, const double* transform, const RECT* destination);  // 40
  HT_Unused entries41to44[4];                                            // 41-44
  int (*stretchDib)(HT_Job* job, int x, int y, int width, int height, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);  // 45
  int (*stretchDibAlpha)(HT_Job* job, int x, int y, int width, int height, int sourceX, int sourceY,
                         int sourceWidth, int sourceHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                         DWORD rop);                                     // 46
  HT_Unused entries47to48[2];                                            // 47-48
  int (*setParentWindow)(HT_Job* job, HWND window);                      // 49
  HT_Unused entry50;                                                     // 50
  int (*image)(HT_Job* job, HT_ImageObject* image);                      // 51
  HT_Unused entries52to54[3];                                            // 52-54
};
static_assert(sizeof(DriverCallbackTable) == 55 * sizeof(void*), "the callback table has 55 entries");
