#pragma once
// The plotter driver modules of the Drivers folder (penline, penraster) as
// the library holds them: each module's IT_Driver registers its devices with
// the library's manager, and every device is a PlotterDevice here. A plot on
// such a device runs as a PlotterJob: the job record the driver fills with
// its callback table, driven entry by entry.
//
// This header names none of the modules' own types, so that the library's
// side (ZarnPlotorDriver.h, whose HT_Driver is another interface) and the
// modules' side (plotbay/HdiJob.h) each include it without the other.
#include <plot/PortWriter.h>
#include <plot/RasterImage.h>
#include <win32/DevMode.h>
#include <win32/GdiTypes.h>
#include <win32/GlobalMemory.h>
#include <win32/Types.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

struct HENHMETAFILE__;
typedef HENHMETAFILE__* HENHMETAFILE;

namespace zplot {

class PlotterJob;
struct PlotterModule;

// One device a module registered. Its operations are the driver's slots.
class PlotterDevice {
 public:
  PlotterDevice(std::shared_ptr<PlotterModule> module, void* driver);
  // Released through the module's IT_Driver (message 3); the module stays
  // loaded.
  ~PlotterDevice();
  PlotterDevice(const PlotterDevice&) = delete;
  PlotterDevice& operator=(const PlotterDevice&) = delete;

  std::wstring name() const;       // slot 1
  const wchar_t* fileName() const; // slot 2
  const wchar_t* version() const;  // slot 3
  int showProperties(HWND parent);    // slot 4: the driver's modal properties dialog
  int setSettings(HGLOBAL settings);  // slot 6
  int getSettings(HGLOBAL settings);  // slot 7
  HGLOBAL defaultSettings();          // slot 12
  // The settings block as it stands, a new block the caller frees: the
  // defaults with what the driver exchanges over them. Null when it has none.
  HGLOBAL currentSettings();
  int capabilities(int capability, void* output, const DEVMODEW* devmode);  // slot 13
  int createPaper(const BYTE* record, int* id, const DEVMODEW* devmode);    // slot 14
  int setTemporaryPaper(const wchar_t* name, double width, double length, double bottom, double top, double left,
                        double right);                                      // slot 15
  int modifyPaper(const BYTE* record, int* id, const DEVMODEW* devmode);    // slot 16
  int deletePaper(int id);                                                  // slot 17

  // Slot 10 with a new job record; null when the driver refuses it, or
  // while another job of the device runs: a driver object holds one job's
  // callback table at a time.
  std::unique_ptr<PlotterJob> startJob(const std::wstring& defaultOutputName);
  // Whether a job of the device runs now.
  bool jobRunning() const { return *m_inJob; }

 private:
  std::shared_ptr<PlotterModule> m_module;
  void* m_driver;  // the module's driver object
  std::shared_ptr<std::atomic<bool>> m_inJob = std::make_shared<std::atomic<bool>>(false);
};

// A pen as entry 33 takes it: end cap and join bits as Windows' PS_ENDCAP_
// and PS_JOIN_ bits (the same places), width in device pixels.
struct PlotterPen {
  DWORD flags = 0;
  DWORD width = 0;
  COLORREF colour = 0;
};

struct PlotterBrush {
  UINT style = 0;
  COLORREF colour = 0;
  DWORD hatch = 0;
};

// One plot job on a device, from StartJob to EndJob. A method answers false
// when the driver's entry answered 0; an entry the driver left out does
// nothing and answers true.
class PlotterJob {
 public:
  struct Record;
  explicit PlotterJob(std::unique_ptr<Record> record);
  // EndJob (the driver waits for a page still being written), then the
  // record goes.
  ~PlotterJob();
  PlotterJob(const PlotterJob&) = delete;
  PlotterJob& operator=(const PlotterJob&) = delete;

  // Processing mode 1: pages go to the driver as metafiles (entry 36) and
  // the drawing entries are left out.
  bool wholePages() const;
  int capability(int index);                                                        // 18
  bool startDocument(const std::wstring& documentName, const std::wstring& outputName, IPortWriter* writer);  // 19
  bool beginPage();                                                                 // 5
  bool endPage();                                                                   // 6
  bool endDocument();                                                               // 20
  bool setParentWindow(HWND window);                                                // 49
  bool resetClipWindow();                                                           // 21
  bool setPen(const PlotterPen& pen);                                               // 33
  bool setBrush(const PlotterBrush& brush);                                         // 34
  bool setFillMode(int mode);                                                       // 31
  bool setMergeMode(int mode);                                                      // 37
  // Polygons whose even-odd combination is the clip; null: none.
  bool setClip(const std::vector<std::vector<POINT>>* polygons);                    // 38
  bool polyline(const POINT* points, int count);                                    // 24
  bool polygon(const POINT* points, int count);                                     // 25
  bool beginPath();                                                                 // 27
  bool endPath();                                                                   // 28
  bool fillPath();                                                                  // 29
  bool strokeAndFillPath();                                                         // 30
  // The image at its placement, through an image object over it.
  bool image(HT_RasterImage* image);                                                // 51
  bool pageMetafile(HENHMETAFILE metafile);                                         // 36

 private:
  std::unique_ptr<Record> m_record;
};

// Loads every driver module of the folder (a module without IT_Driver is
// let go again) and registers their devices, in the order of the files' names.
// The library's own file is no driver module.
std::vector<std::unique_ptr<PlotterDevice>> loadPlotterDevices(const std::wstring& folder);

// An image's device rectangle from its placement: the top-left corner of its
// outline and the pixels of one image pixel along x and y. False for an
// image without size.
bool imagePlacement(HT_RasterImage* image, POINT& topLeft, double& scaleX, double& scaleY);

}  // namespace zplot
