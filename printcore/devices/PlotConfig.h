#pragma once
// A plotter configuration as the plot object model sees it (a Windows
// printer or a PC3 file, with its media names), the description of one
// device in the configuration manager's lists, and the manager itself:
// the known devices, the plot style tables, one cached configuration per
// device and the current device. Whoever receives a configuration from the
// manager owns it and deletes it.
#include <printcore/engine/PlotObject.h>

#include <drawing/OdArray.h>
#include <drawing/OdResult.h>
#include <drawing/OdString.h>

class OdGePoint2d;
class OdGeBoundBlock2d;
class PC3File;
class KvPlPlotConfigInfoImp;
class KvPlPlotConfigImp;

class PRINTCORE_API KvPlPlotConfigInfo : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPlotConfigInfo);

 public:
  enum DeviceType { kUnknownDevice = -1, kSystemPrinter = 0, kPC3File = 1 };

  KvPlPlotConfigInfo();
  KvPlPlotConfigInfo(const OdString& deviceName, const OdString& fullPath, DeviceType type);
  KvPlPlotConfigInfo(const KvPlPlotConfigInfo& other);
  KvPlPlotConfigInfo& operator=(const KvPlPlotConfigInfo& other);

  // 3 when the source is not a configuration info; otherwise its values, 0.
  OdResult copyFrom(const KvPlObject* source);
  void copyFrom(const OdRxObject* source) override;

  OdString deviceName() const;
  void setDeviceName(const OdString& name);
  OdString fullPath() const;
  void setFullPath(const OdString& path);
  DeviceType deviceType() const;
  void setDeviceType(DeviceType type);

 private:
  KvPlPlotConfigInfoImp* info() const;
};

class PRINTCORE_API KvPlPlotConfig : public KvPlObject {
  KVPL_DECLARE_MEMBERS(KvPlPlotConfig);

 public:
  enum PlotToFileCapability { kNoPlotToFile = 0, kPlotToFileAllowed = 1, kMustPlotToFile = 2 };

  // 3 when the source is not a plot configuration; the PC3File's copy's
  // error; 3 when the copy cannot be initialised again; else 0.
  OdResult copyFrom(const KvPlObject* source);
  void copyFrom(const OdRxObject* source) override;

  // Newly allocated copies (delete[]): driver, plot name, description,
  // port, server and an empty sixth text.
  virtual void getDescriptionFields(wchar_t*& driverName, wchar_t*& plotName, wchar_t*& description, wchar_t*& port,
                                    wchar_t*& server, wchar_t*& sixth) const;
  virtual OdString deviceName() const;
  virtual OdString fullPath() const;
  virtual int maxDeviceDPI() const;
  // 0 a Windows printer, 1 a driver, 2 the default Windows printer.
  virtual int deviceType() const;
  // Appends newly allocated copies (delete[]) of the canonical names.
  virtual void getCanonicalMediaNameList(OdArray<wchar_t*>& names) const;
  // A newly allocated copy of the local name of the first record whose
  // canonical name matches (any case); null when none.
  virtual void getLocalMediaName(const wchar_t* canonicalName, wchar_t*& localName) const;
  // The paper's size; for a driver device also its printable area on the
  // paper (the margins taken in from its edges).
  virtual void getMediaBounds(const wchar_t* mediaName, OdGePoint2d& size, OdGeBoundBlock2d& bounds) const;
  virtual void refreshMediaNameList();
  virtual bool isPlotToFile() const;
  virtual OdResult setPlotToFile(bool plotToFile);
  virtual OdResult getDefaultFileExtension(const wchar_t*& extension) const;
  virtual PlotToFileCapability plotToFileCapability() const;
  virtual bool saveToPC3(const wchar_t* path);
  virtual OdRxObject* plotConfig() const;
  virtual unsigned long isCustomPossible(double width, double height, bool, bool, int, const wchar_t*) const;
  virtual bool matchMediaSize(double, double, double, double, int, bool, int, const wchar_t*, OdArray<OdString>&,
                              double&) const;
  virtual OdResult makeCustomMediaFromSizeDesc(const OdRxObject*, const OdRxObject*, const wchar_t*, const wchar_t*);

  // The plotter configuration file behind the configuration.
  PC3File* pc3File() const;

 protected:
  friend class KvPlPlotConfigManagerImp;
  friend class KvPlPlotInfo;  // keeps copies of the configurations it is given
  friend class KvPlPlotEngineImp;  // plots to a copy of a plot info's device override
  KvPlPlotConfig();

 private:
  KvPlPlotConfigImp* config() const;
};

class PRINTCORE_API KvPlPlotConfigManager {
 public:
  virtual ~KvPlPlotConfigManager() = default;
  virtual bool getDevicesList(OdArray<KvPlPlotConfigInfo>&) { return false; }
  virtual bool getPlotStyleTableList(OdArray<wchar_t*>&, int) { return false; }
  virtual void refreshList(int) {}
  virtual OdResult currentConfig(KvPlPlotConfig*&) { return eNotImplementedYet; }
  virtual OdResult setCurrentConfig(KvPlPlotConfig*&, const wchar_t*) { return eNotImplementedYet; }
  virtual const wchar_t* stdConfigName(int) { return nullptr; }
  virtual int reserved7() { return 0; }
  virtual int reserved8() { return 0; }
  virtual int reserved9() { return 0; }
};

// Built and refreshed on first use; lives to the end of the process.
PRINTCORE_API KvPlPlotConfigManager* kvplPlotConfigManagerPtr();
