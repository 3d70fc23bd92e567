/*
 * Answers the drawing library's questions on devices, papers, margins and plot style tables from
 * the configuration manager. Questions about one named device go through configOf, which caches a
 * single configuration and binds the driver manager to it again when another device has taken its
 * place. The cached configuration is owned here and deleted when another device is looked up, so a
 * pointer from configOf holds only until then. Papers are worked out in millimetres and turned
 * into inches as the last step.
 */
#include <printcore/engine/SettingsValidatorPE.h>

#include <printcore/devices/DriverManager.h>
#include <printcore/devices/PC3File.h>
#include <printcore/devices/PlotConfigImp.h>
#include <printcore/publish/DeviceLists.h>
#include <printcore/publish/PlotUtility.h>

#include <moduleframe/ResText.h>

#include <drawing/GeBoundBlock2d.h>
#include <drawing/GePoint2d.h>

#include <limits>

namespace {

// The cast is unchecked and relies on the manager being of this class. A null pointer stays null,
// which the callers test for.
KvPlPlotConfigManagerImp* configManager() { return static_cast<KvPlPlotConfigManagerImp*>(kvplPlotConfigManagerPtr()); }

constexpr double kInch = 25.4;

void inchesFromMillimetres(OdDbPlotSettingsValidatorPE::psvPaperInfo& paper, bool sizeToo) {
  if (sizeToo) {
    paper.w /= kInch;
    paper.h /= kInch;
  }
  paper.left /= kInch;
  paper.top /= kInch;
  paper.right /= kInch;
  paper.bottom /= kInch;
}

}  // namespace

KvPlSettingsValidatorPE::~KvPlSettingsValidatorPE() {
  delete cachedConfig;
  cachedDevice.empty();
}

KvPlPlotConfig* KvPlSettingsValidatorPE::configOf(const OdString& device) {
  // Device names match without regard to case, and only the last device asked is remembered.
  if (cachedConfig && cachedDevice.iCompare(device.c_str()) == 0) {
    // The driver manager holds the papers of the device bound last, which a
    // plot or another device's question may have changed since: bound to
    // this one again, its papers are this device's, not another's (a paper
    // the other lacks would read as 0 x 0). Still bound to it, it keeps
    // what it read, even of a printer gone meanwhile.
    PC3File* pc3 = cachedConfig->pc3File();
    const CKvDriverManager* bound = CKvDriverManager::getInstancePtr();
    // The last test looks inverted but is not: the two flags have opposite senses, so equal values
    // mean that the driver manager is bound to the other kind of driver.
    if (bound->getPlotName() != pc3->get_plot_name() || bound->getPlotDriveName() != pc3->get_driverinner() ||
        bound->getPlotType() == pc3->isSystemDriver())
      pc3->initDriverMrg();
    return cachedConfig;
  }
  KvPlPlotConfigManager* manager = configManager();
  if (!manager) return nullptr;
  KvPlPlotConfig* config = nullptr;
  // The cached configuration is replaced only after the new one has been obtained, so a failed
  // lookup leaves the earlier device's answer in place.
  if (manager->setCurrentConfig(config, device.c_str()) != eOk || !config) return nullptr;
  delete cachedConfig;
  cachedConfig = config;
  cachedDevice = device;
  return config;
}

OdResult KvPlSettingsValidatorPE::getDeviceList(OdArray<OdString>& devices) {
  KvPlPlotConfigManagerImp* manager = configManager();
  if (!manager) return eNotImplementedYet;
  // The lists are refreshed before they are read. Names are appended, system printers first and
  // then configuration files, and whatever the array already held stays.
  manager->refreshList(1);
  for (const KvPlPlotConfigInfo& item : manager->systemPrinters()) devices.append(item.deviceName());
  for (const KvPlPlotConfigInfo& item : manager->pc3Files()) devices.append(item.deviceName());
  return eOk;
}

OdResult KvPlSettingsValidatorPE::getMediaList(const OdString& device, psvPaperInfoArray& papers) {
  if (!configManager()) return eNotImplementedYet;
  KvPlPlotConfig* config = configOf(device);
  if (!config) return eInvalidPlotInfo;
  PC3File* pc3 = config->pc3File();
  OdArray<wchar_t*> names;
  // The names are arrays that this method has to free: each is deleted at the end of its turn in
  // the loop, after its text has gone into the paper.
  config->getCanonicalMediaNameList(names);
  // Minus infinity marks a margin as unknown. Papers of a system driver leave with it, and
  // getMediaMargins is the call that asks the device for theirs.
  const double unknown = -std::numeric_limits<double>::infinity();
  for (wchar_t* name : names) {
    psvPaperInfo paper;
    paper.units = OdDbPlotSettings::kMillimeters;
    paper.left = paper.top = paper.right = paper.bottom = unknown;
    paper.canonicalName = name;
    wchar_t* local = nullptr;
    config->getLocalMediaName(name, local);
    if (local) paper.localeName = local;
    delete[] local;
    OdGePoint2d size;
    OdGeBoundBlock2d bounds;
    config->getMediaBounds(name, size, bounds);
    paper.w = size.x;
    paper.h = size.y;
    Papersize record;
    // The record's unit number is taken over directly as the drawing library's unit. Without a
    // record the paper stays in millimetres.
    if (pc3->getPaperInfo(name, record)) paper.units = static_cast<OdDbPlotSettings::PlotPaperUnits>(record.unit);
    if (!pc3->isSystemDriver()) {
      // The record holds margins: the printable area's distances from the edges.
      paper.left = bounds.minPoint().x;
      paper.bottom = bounds.minPoint().y;
      // The printable box is measured from the lower left corner, so right and top are what is
      // left over: a sheet 297 high, printable up to 290, has a top margin of 7.
      paper.right = size.x - bounds.maxPoint().x;
      paper.top = size.y - bounds.maxPoint().y;
    }
    // This has to come last, since the size and the margins above are all still in millimetres.
    if (paper.units == OdDbPlotSettings::kInches) inchesFromMillimetres(paper, true);
    papers.append(paper);
    delete[] name;
  }
  return eOk;
}

OdResult KvPlSettingsValidatorPE::getDefaultMedia(const OdString& device, OdString& defaultMedia) {
  if (!configManager()) return eNotImplementedYet;
  KvPlPlotConfig* config = configOf(device);
  if (!config) return eInvalidPlotInfo;
  MediaNameCanonicalAndLocal media;
  if (!config->pc3File()->getCur_PapersizeLocalAndGlobalName(media)) return eInvalidPlotInfo;
  defaultMedia = media.canonicalName;
  return eOk;
}

OdResult KvPlSettingsValidatorPE::getMediaMargins(const OdString& device, psvPaperInfo& paper) {
  if (!configManager()) return eNotImplementedYet;
  KvPlPlotConfig* config = configOf(device);
  if (!config) return eInvalidPlotInfo;
  PC3File* pc3 = config->pc3File();
  if (pc3->isSystemDriver()) {
    // A paper the printer does not have has no margins to give: its empty
    // record would pass for a borderless paper.
    Papersize record;
    if (!pc3->getPaperInfo(paper.canonicalName.c_str(), record)) return eInvalidPlotInfo;
    // Two lookups share one record: the first finds the paper's id by its name, the second uses
    // that id to fill the record with the device's margins.
    if (!pc3->getPaperInfoOfSystemOfDev(record.id, &record)) return eInvalidPlotInfo;
    const double divisor = PlotUtility::getPaperUnitDivisor(paper.units);
    paper.left = record.left / divisor;
    paper.top = record.top / divisor;
    paper.right = record.right / divisor;
    paper.bottom = record.bottom / divisor;
  }
  if (paper.units == OdDbPlotSettings::kInches) inchesFromMillimetres(paper, false);
  return eOk;
}

OdResult KvPlSettingsValidatorPE::getPlotStyleSheetList(OdArray<OdString>& styleSheets) {
  KvPlPlotConfigManager* manager = configManager();
  if (!manager) return eNotImplementedYet;
  manager->refreshList(2);
  OdArray<wchar_t*> tables;
  if (!manager->getPlotStyleTableList(tables, 7)) return eInvalidPlotInfo;
  for (wchar_t* table : tables) {
    // Only the file name is passed on: "C:\Styles\a.ctb" gives "a.ctb". Without a backslash
    // reverseFind returns a negative index and the whole text is kept.
    const OdString path = table;
    const int slash = path.reverseFind(L'\\');
    styleSheets.append(slash < 0 ? path : path.mid(slash + 1));
    delete[] table;
  }
  return eOk;
}

OdResult KvPlSettingsValidatorPE::getPlotDeviceDescription(const OdString& device, OdString& fileName,
                                                           OdString& driverName, OdString& port,
                                                           OdString& description, OdInt16& flags) {
  // Answered before the manager is asked for, so "None" in any case of letters gets its texts even
  // when there is no configuration manager.
  if (device.iCompare(L"None") == 0) {
    fileName = ResText(20604, L"无").load();
    driverName = ResText(20604, L"无").load();
    port = ResText(20608, L"不可用").load();
    description = ResText(20609, L"在选择新的绘图仪配置名称之前,不能打印该布局。").load();
    flags = 0;
    return eOk;
  }
  if (!configManager()) return eNotImplementedYet;
  KvPlPlotConfig* config = configOf(device);
  if (!config) return eInvalidPlotInfo;
  const PC3File* pc3 = config->pc3File();
  fileName = pc3->get_pc3_filename().GetString();
  driverName = pc3->get_driverstring().GetString();
  port = pc3->get_port().GetString();
  description = pc3->get_description().GetString();
  flags = 0;
  return eOk;
}

OdResult KvPlSettingsValidatorPE::getDefaultDevice(OdString& device) {
  KvPlPlotConfigManager* manager = configManager();
  if (!manager) return eNotImplementedYet;
  // Having no default device is not an error: the name comes back empty with eOk, so a caller has
  // to test the name as well as the result.
  const wchar_t* name = manager->stdConfigName(1);
  device = name ? name : L"";
  return eOk;
}

OdResult KvPlSettingsValidatorPE::getDefaultStyleSheet(OdString& styleSheet) {
  styleSheet = plotjwut::getDefaultPlotStyleSheet().GetString();
  return eOk;
}
