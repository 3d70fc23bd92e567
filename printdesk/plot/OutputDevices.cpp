/*
 * Holds the single list of output devices and, for each device record, the media read from its
 * configuration. A refresh empties both, then lists the system printers ahead of the plotter
 * configuration files. The media cache is keyed by the address of a device record, so records and
 * cached media are dropped together, and pointers taken from either do not outlive the next
 * refresh.
 */
#include "OutputDevices.h"

#include <printcore/devices/PlotConfig.h>
#include <printcore/publish/DeviceLists.h>

#include <cwchar>

namespace {

int mediaReads = 0;

void clearCache(OutputDeviceList& list) {
  for (auto& entry : list.mediaCache) delete entry.second;
  list.mediaCache.clear();
}

void clearDevices(OutputDeviceList& list) {
  // The cache goes first because its keys are the addresses of the records deleted next.
  clearCache(list);
  for (OutputDevice* device : list.devices) delete device;
  list.devices.clear();
}

// Names that do not fit the record's fields are refused rather than cut:
// a cut path would name another file.
bool fitsRecord(const CString& text) { return text.GetLength() <= 255; }

void appendDevice(OutputDeviceList& list, const CString& name, const CString& path, int32_t systemPrinter) {
  if (!fitsRecord(name) || !fitsRecord(path)) return;
  // The braces zero the record, so copying at most 255 characters leaves the last element of each
  // field as the terminator.
  auto* device = new OutputDevice{};
  std::wcsncpy(device->name, name.GetString(), 255);
  std::wcsncpy(device->fullPath, path.GetString(), 255);
  device->isSystemPrinter = systemPrinter;
  list.devices.append(device);
}

bool isListed(const OutputDeviceList& list, const OutputDevice* device) {
  for (const OutputDevice* listed : list.devices)
    if (listed == device) return true;
  return false;
}

}  // namespace

OutputDeviceList::~OutputDeviceList() { clearDevices(*this); }

OutputDeviceList& outputDeviceList() {
  static OutputDeviceList list;
  return list;
}

void refreshOutputDeviceList(OutputDeviceList&) {
  OutputDeviceList& list = outputDeviceList();
  clearDevices(list);
  CStringArray printers;
  plotjwut::enumSystemPrinters(printers);
  for (int i = 0; i < printers.GetSize(); ++i) appendDevice(list, printers[i], printers[i], 1);
  CStringArray names, paths;
  plotjwut::searchPlotConfigFiles(names, paths);
  for (int i = 0; i < paths.GetSize(); ++i) {
    const CString& path = paths[i];
    // Without a backslash ReverseFind gives -1 and Mid(0) keeps the whole text; C:\a\b.pc3 gives
    // b.pc3.
    appendDevice(list, path.Mid(path.ReverseFind(L'\\') + 1), path, 0);
  }
  kvplPlotConfigManagerPtr()->refreshList(0);
}

void cacheDeviceMediaList(OutputDeviceList& list, PC3File& configuration, const OutputDevice* device,
                          OdArray<PlotPaperInfor*>& out, bool refresh) {
  if (!device || list.devices.isEmpty() || !isListed(list, device)) return;
  const auto cached = list.mediaCache.find(device);
  if (cached != list.mediaCache.end()) {
    if (!refresh) {
      out.clear();
      for (PlotPaperInfor* entry : cached->second->items()) out.append(entry);
      return;
    }
    // A forced read drops the old list before the new one is known, so entries handed out earlier
    // become invalid even when the new read comes back empty.
    delete cached->second;
    list.mediaCache.erase(cached);
  }
  auto* media = new jwutads::ReleasePtrArray<PlotPaperInfor>;
  configuration.getMediaList(*media, true);
  ++mediaReads;
  if (media->isEmpty()) {
    delete media;
    return;
  }
  for (PlotPaperInfor* entry : media->items()) out.append(entry);
  list.mediaCache[device] = media;
}

void applyMediaToConfiguration(PC3File& configuration, PlotPaperInfor* media) {
  if (!media) return;
  configuration.set_paper_size(media->paper.id, media->paper.width, media->paper.height);
  if (configuration.isSystemDriver()) configuration.getPaperInfoOfSystemOfDev(media->paper.id, &media->paper);
}

int outputDeviceMediaReads() { return mediaReads; }
