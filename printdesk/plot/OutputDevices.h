#pragma once
// The output devices every device choice of printdesk offers: the Windows
// printers, then the plotter configuration files of PrinterConfigDir, with
// the media of each device cached once read.
#include <printcore/devices/PC3File.h>

#include <drawing/OdArray.h>

#include <cstdint>
#include <map>

#pragma GCC visibility push(hidden)

// One device; names and paths of at most 255 characters.
struct OutputDevice {
  wchar_t name[256];      // a printer's name, or a configuration's file name with extension
  wchar_t fullPath[256];  // the printer's name again, or the configuration's full path
  int32_t isSystemPrinter;
};

struct OutputDeviceList {
  OdArray<OutputDevice*> devices;
  // Owned lists of owned entries, by device.
  std::map<const OutputDevice*, jwutads::ReleasePtrArray<PlotPaperInfor>*> mediaCache;

  OutputDeviceList() = default;
  ~OutputDeviceList();
  OutputDeviceList(const OutputDeviceList&) = delete;
  OutputDeviceList& operator=(const OutputDeviceList&) = delete;
};

// The process-wide list, empty until the first refresh.
OutputDeviceList& outputDeviceList();
// Rebuilds the process-wide list (the argument is that list): the cache
// and the records go, printers and configurations are listed again, and
// printcore's configuration manager rebuilds its lists. A device whose
// name or path does not fit its record is left out.
void refreshOutputDeviceList(OutputDeviceList& list);
// Appends the device's media to `out` (entries stay the cache's): from the
// cache unless `refresh`, else read from `configuration`. Nothing for a
// device that is not a record of the list; an empty media list is not
// cached and leaves `out` as it was.
void cacheDeviceMediaList(OutputDeviceList& list, PC3File& configuration, const OutputDevice* device,
                          OdArray<PlotPaperInfor*>& out, bool refresh);
// The configuration's paper becomes the entry's; a printer's entry is
// refreshed from the printer. Null does nothing.
void applyMediaToConfiguration(PC3File& configuration, PlotPaperInfor* media);

// For tests: how many media lists were read from configurations.
int outputDeviceMediaReads();

#pragma GCC visibility pop
