// A plotter configuration and the description of a device.
#include <printcore/devices/PlotConfig.h>
#include <printcore/devices/PlotConfigImp.h>

#include <drawing/GeBoundBlock2d.h>
#include <drawing/GePoint2d.h>

#include <win32/Strings.h>

#include <cwchar>

// Wraps a PC3File as a plot configuration and keeps a small name, path and type record for each
// listed device. Both public classes reach their data through m_pImpl, which info() and config()
// cast to the matching implementation class. A configuration becomes usable through initialise,
// which loads the PC3File and then derives the media names and default file extension from it.
// copyFrom copies the PC3File and normally runs initialise again with the source's name and kind.
// Queries then read the PC3File or those derived values, and texts returned through wchar_t
// pointers are mostly fresh arrays the caller frees.
KVPL_DEFINE_MEMBERS(KvPlPlotConfigInfo, KvPlObject, L"KvPlPlotConfigInfo")
KVPL_DEFINE_MEMBERS(KvPlPlotConfigInfoImp, KvPlObjectImp, L"KvPlPlotConfigInfoImp")
KVPL_DEFINE_MEMBERS(KvPlPlotConfig, KvPlObject, L"KvPlPlotConfig")
KVPL_DEFINE_MEMBERS(KvPlPlotConfigImp, KvPlObjectImp, L"KvPlPlotConfigImp")

namespace {

// Null gives an allocated empty string, so callers can read and delete[] the result without a null
// check. "A4" takes three wchar_t, the last being the terminator.
wchar_t* newText(const wchar_t* text) {
  const size_t length = text ? std::wcslen(text) : 0;
  auto* copy = new wchar_t[length + 1];
  if (length) std::wmemcpy(copy, text, length);
  copy[length] = L'\0';
  return copy;
}

wchar_t* newText(const CString& text) { return newText(text.GetString()); }

}  // namespace

// ---- the description of a device ----

KvPlPlotConfigInfo::KvPlPlotConfigInfo() : KvPlObject(new KvPlPlotConfigInfoImp) {}

KvPlPlotConfigInfo::KvPlPlotConfigInfo(const OdString& deviceName, const OdString& fullPath, DeviceType type)
    : KvPlPlotConfigInfo() {
  info()->deviceName = deviceName;
  info()->fullPath = fullPath;
  info()->deviceType = type;
}

// Delegates to the value constructor so the new object gets its own implementation object. Copying
// m_pImpl would leave two objects sharing one.
KvPlPlotConfigInfo::KvPlPlotConfigInfo(const KvPlPlotConfigInfo& other)
    : KvPlPlotConfigInfo(other.deviceName(), other.fullPath(), other.deviceType()) {}

// Copies the three values into the existing implementation object, so m_pImpl stays with its
// owner. Equal info() pointers mean self-assignment.
KvPlPlotConfigInfo& KvPlPlotConfigInfo::operator=(const KvPlPlotConfigInfo& other) {
  if (info() == other.info()) return *this;
  info()->deviceName = other.deviceName();
  info()->fullPath = other.fullPath();
  info()->deviceType = other.deviceType();
  return *this;
}

// Checks both the public object and its implementation type before assigning, since info() itself
// casts without a check.
OdResult KvPlPlotConfigInfo::copyFrom(const KvPlObject* source) {
  const KvPlPlotConfigInfo* other = cast(source);
  if (!other || !KvPlPlotConfigInfoImp::cast(other->m_pImpl)) return eInvalidInput;
  *this = *other;
  return eOk;
}

// dynamic_cast turns an object of another type into null, which the KvPlObject overload answers
// with eInvalidInput. This overload is void, so a caller who needs the result must use the other
// one.
void KvPlPlotConfigInfo::copyFrom(const OdRxObject* source) { copyFrom(dynamic_cast<const KvPlObject*>(source)); }

OdString KvPlPlotConfigInfo::deviceName() const { return info()->deviceName; }
void KvPlPlotConfigInfo::setDeviceName(const OdString& name) { info()->deviceName = name; }
OdString KvPlPlotConfigInfo::fullPath() const { return info()->fullPath; }
void KvPlPlotConfigInfo::setFullPath(const OdString& path) { info()->fullPath = path; }
KvPlPlotConfigInfo::DeviceType KvPlPlotConfigInfo::deviceType() const { return info()->deviceType; }
void KvPlPlotConfigInfo::setDeviceType(DeviceType type) { info()->deviceType = type; }

KvPlPlotConfigInfoImp* KvPlPlotConfigInfo::info() const { return static_cast<KvPlPlotConfigInfoImp*>(m_pImpl); }

// ---- the configuration ----

bool KvPlPlotConfigImp::initialise(const OdString& name, Kind kind) {
  // initDriverMrg runs only once initPC3 has succeeded. A failure of either returns before the
  // names, extension, initName and initKind are touched, so those keep their earlier values even
  // though pc3 may have changed.
  if (!pc3.initPC3(name.c_str(), kind == kFileByPath) || !pc3.initDriverMrg()) return false;
  mediaNames.clear();
  pc3.getMediaList(mediaNames);  // the device's papers, the PMP data's added, its hidden ones gone
  // Remembered so that copyFrom and refreshMediaNameList can repeat this initialisation later.
  initName = name;
  initKind = kind;
  const CString extension = pc3.getDefaultExtName();
  // The stored extension carries its dot: "pdf" becomes ".pdf", and a driver that names none gets
  // ".plt".
  defaultExtension = extension.IsEmpty() ? OdString(L".plt") : OdString(L".") + extension.GetString();
  return true;
}

KvPlPlotConfig::KvPlPlotConfig() : KvPlObject(new KvPlPlotConfigImp) {}

KvPlPlotConfigImp* KvPlPlotConfig::config() const { return static_cast<KvPlPlotConfigImp*>(m_pImpl); }

// Points into the implementation object, so it is valid only while this configuration lives and
// must not be deleted by the caller.
PC3File* KvPlPlotConfig::pc3File() const { return &config()->pc3; }

// The PC3File is copied first because both ways of finishing work on the copied data. An error
// there is returned before the derived values are touched.
OdResult KvPlPlotConfig::copyFrom(const KvPlObject* source) {
  const KvPlPlotConfig* other = cast(source);
  if (!other || !KvPlPlotConfigImp::cast(other->m_pImpl)) return eInvalidInput;
  const KvPlPlotConfigImp* from = other->config();
  const OdResult copied = config()->pc3.copyFrom(&from->pc3);
  if (copied != eOk) return copied;
  if (from->initName.isEmpty()) {
    // Made for a driver by its inner name, not from a printer or a file:
    // the copied configuration is bound to its driver as it stands.
    if (!config()->pc3.initDriverMrg()) return eInvalidInput;
    // initialise does not run on this path, so the values it would have derived are taken from the
    // source.
    config()->mediaNames = from->mediaNames;
    config()->defaultExtension = from->defaultExtension;
    config()->initKind = from->initKind;
    return eOk;
  }
  // With a name to go by, media names and extension are derived anew from the device instead of
  // being copied.
  return config()->initialise(from->initName, from->initKind) ? eOk : eInvalidInput;
}

void KvPlPlotConfig::copyFrom(const OdRxObject* source) { copyFrom(dynamic_cast<const KvPlObject*>(source)); }

void KvPlPlotConfig::getDescriptionFields(wchar_t*& driverName, wchar_t*& plotName, wchar_t*& description,
                                          wchar_t*& port, wchar_t*& server, wchar_t*& sixth) const {
  const PC3File& pc3 = config()->pc3;
  driverName = newText(pc3.get_driverstring());
  plotName = newText(pc3.get_plot_name());
  description = newText(pc3.get_description());
  port = newText(pc3.get_port());
  server = newText(pc3.get_server_name());
  sixth = newText(L"");
}

OdString KvPlPlotConfig::deviceName() const { return config()->pc3.get_plot_name().GetString(); }
OdString KvPlPlotConfig::fullPath() const { return config()->pc3.get_pc3_filename().GetString(); }
int KvPlPlotConfig::maxDeviceDPI() const { return config()->pc3.get_globaldpi(); }
int KvPlPlotConfig::deviceType() const { return config()->pc3.get_printerType(); }

void KvPlPlotConfig::getCanonicalMediaNameList(OdArray<wchar_t*>& names) const {
  for (const MediaNameCanonicalAndLocal& media : config()->mediaNames) names.append(newText(media.canonicalName));
}

void KvPlPlotConfig::getLocalMediaName(const wchar_t* canonicalName, wchar_t*& localName) const {
  // Set first, so a null canonicalName and a name without a match both end with a null result.
  localName = nullptr;
  if (!canonicalName) return;
  for (const MediaNameCanonicalAndLocal& media : config()->mediaNames)
    if (_wcsicmp(media.canonicalName, canonicalName) == 0) {
      localName = newText(media.localName);
      return;
    }
}

// Sizes are divided by 10 for units 0 and 1 and used as they are for other units. With unit 0,
// width 2100, left 40 and right 50, the size is 210.0 wide and the bounds run from 4.0 to 205.0 in
// x.
void KvPlPlotConfig::getMediaBounds(const wchar_t* mediaName, OdGePoint2d& size, OdGeBoundBlock2d& bounds) const {
  PC3File& pc3 = config()->pc3;
  Papersize paper;
  // A name the device does not know leaves the outputs as they were.
  if (!mediaName || !pc3.getPaperInfo(mediaName, paper)) return;
  const double divisor = paper.unit == 0 || paper.unit == 1 ? 10.0 : 1.0;
  size.set(paper.width / divisor, paper.height / divisor);
  // For a system driver only the size is set; bounds keeps whatever the caller passed in.
  if (pc3.isSystemDriver()) return;
  // The printable area on the paper: the margins taken in from its edges.
  // In doubles: a damaged paper file's sizes and margins may span the whole int range.
  bounds.set(OdGePoint2d(paper.left / divisor, paper.bottom / divisor),
             OdGePoint2d((static_cast<double>(paper.width) - paper.right) / divisor,
                         (static_cast<double>(paper.height) - paper.top) / divisor));
}

// Repeats the whole initialisation, so pc3 is set up again too, not just the name list.
void KvPlPlotConfig::refreshMediaNameList() { config()->initialise(config()->initName, config()->initKind); }

// A device that must plot to a file answers true whatever its print2file setting says.
bool KvPlPlotConfig::isPlotToFile() const {
  return plotToFileCapability() == kMustPlotToFile || config()->pc3.isPrint2file();
}

OdResult KvPlPlotConfig::setPlotToFile(bool plotToFile) {
  // The setting is changed only where there is a choice. In the other two cases the request is
  // ignored and the result is still eOk.
  if (plotToFileCapability() == kPlotToFileAllowed) config()->pc3.set_print2file(plotToFile);
  return eOk;
}

OdResult KvPlPlotConfig::getDefaultFileExtension(const wchar_t*& extension) const {
  if (config()->pc3.get_plot_name().IsEmpty()) return eNoCurrentConfig;
  // The pointer refers to the configuration's own string: the caller must not free it, nor keep it
  // past a refresh, a copyFrom or the configuration's deletion.
  extension = config()->defaultExtension.c_str();
  return eOk;
}

// Decided by plot name, then port. Without a plot name there is no plotting to file; an empty port
// or "file:" in any case makes it compulsory; a port such as "LPT1:" leaves it to the user.
KvPlPlotConfig::PlotToFileCapability KvPlPlotConfig::plotToFileCapability() const {
  const PC3File& pc3 = config()->pc3;
  if (pc3.get_plot_name().IsEmpty()) return kNoPlotToFile;
  const CString port = pc3.get_port();
  return port.IsEmpty() || port.CompareNoCase(L"FILE:") == 0 ? kMustPlotToFile : kPlotToFileAllowed;
}

bool KvPlPlotConfig::saveToPC3(const wchar_t* path) { return path && config()->pc3.exportPC3(path); }

OdRxObject* KvPlPlotConfig::plotConfig() const { return nullptr; }

unsigned long KvPlPlotConfig::isCustomPossible(double, double, bool, bool, int, const wchar_t*) const { return 0; }

bool KvPlPlotConfig::matchMediaSize(double, double, double, double, int, bool, int, const wchar_t*,
                                    OdArray<OdString>&, double&) const {
  return false;
}

OdResult KvPlPlotConfig::makeCustomMediaFromSizeDesc(const OdRxObject*, const OdRxObject*, const wchar_t*,
                                                     const wchar_t*) {
  return eNotImplementedYet;
}
