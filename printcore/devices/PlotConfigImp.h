#pragma once
// The implementation halves of the plot configuration, its description
// and the configuration manager.
#include <printcore/devices/DriverManager.h>
#include <printcore/devices/PC3File.h>
#include <printcore/devices/PlotConfig.h>

#include <mfc/ArrayClasses.h>

#include <map>

class KvPlPlotConfigInfoImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlPlotConfigInfoImp);

 public:
  OdString deviceName;
  OdString fullPath;
  KvPlPlotConfigInfo::DeviceType deviceType = KvPlPlotConfigInfo::kUnknownDevice;
};

class KvPlPlotConfigImp : public KvPlObjectImp {
  KVPL_DECLARE_MEMBERS(KvPlPlotConfigImp);

 public:
  // The device kinds a configuration is initialised from.
  enum Kind : unsigned char { kPrinterByName = 0, kFileByPath = 1 };

  // Binds the configuration to a printer (by name) or a PC3 file (by path)
  // and reads its media names; false (the configuration keeps what it had
  // of its names) when the device cannot be loaded or bound.
  bool initialise(const OdString& name, Kind kind);

  PC3File pc3;
  OdArray<MediaNameCanonicalAndLocal> mediaNames;
  OdString initName;
  Kind initKind = kPrinterByName;
  OdString defaultExtension;
};

class KvPlPlotConfigManagerImp : public KvPlPlotConfigManager {
 public:
  ~KvPlPlotConfigManagerImp() override;

  bool getDevicesList(OdArray<KvPlPlotConfigInfo>& devices) override;
  bool getPlotStyleTableList(OdArray<wchar_t*>& tables, int flags) override;
  void refreshList(int code) override;
  OdResult currentConfig(KvPlPlotConfig*& config) override;
  OdResult setCurrentConfig(KvPlPlotConfig*& config, const wchar_t* deviceName) override;
  const wchar_t* stdConfigName(int code) override;

  // The lists, for the validator extension.
  const OdArray<KvPlPlotConfigInfo>& systemPrinters() const { return printers; }
  const OdArray<KvPlPlotConfigInfo>& pc3Files() const { return files; }
  const CStringArray& styleTables() const { return tables; }

 private:
  using Cache = std::map<OdString, KvPlPlotConfig*>;
  static void clear(Cache& cache);
  void refreshPrinters();
  void refreshFiles();
  void refreshStyles();

  OdArray<KvPlPlotConfigInfo> printers;
  OdArray<KvPlPlotConfigInfo> files;
  Cache printerConfigs;
  Cache fileConfigs;
  CStringArray tables;
  OdString currentDevice;
  OdString defaultDeviceName;
};
