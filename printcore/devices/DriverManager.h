#pragma once
// printcore's one view of the current plot device: which device a plotter
// configuration names, what it can do and which papers it offers. Two
// kinds of device: Windows printers, asked through the print spooler
// (DeviceCapabilitiesW, a printer device context), and drivers of the
// driver library, asked through its driver management by driver name.
// "HPDriver.ini" of the application data folder's Drivers folder lists the
// Windows printer drivers whose papers are offered upright and turned.
#include <printcore/PrintcoreApi.h>
#include <printcore/devices/PaperRecords.h>

#include <plot/ZarnPlotorDriver.h>

#include <mfc/CString.h>
#include <drawing/OdArray.h>
#include <win32/DevMode.h>

// One entry of a device's media list: a paper's id, canonical and local name.
struct MediaNameCanonicalAndLocal {
  int32_t id = 0;
  wchar_t canonicalName[256] = {};
  wchar_t localName[256] = {};
};

// One media destination: a name of the printer's media-ready list and its
// position there.
struct MediaDest {
  wchar_t name[256] = {};
  int32_t index = 0;
};

// Records of lists no operation fills; they keep their getters' shape.
struct MediaTypeData {
  wchar_t name[256] = {};
  int32_t value = 0;
};
struct PrintOrder {
  wchar_t name[256] = {};
  int32_t value = 0;
};
struct VectorResolution {
  wchar_t name[256] = {};
  int32_t value = 0;
};
struct VectorTwitter {
  wchar_t name[256] = {};
  int32_t value = 0;
};
struct VectorColor {
  wchar_t name[256] = {};
  int32_t value = 0;
};
struct papersource {
  wchar_t name[256] = {};
  int32_t value = 0;
};
struct paperwidth {
  wchar_t name[256] = {};
  int32_t value = 0;
};
struct RasterColorResultion {
  int32_t first = 0;
  int32_t second = 0;
};
struct RasterOle {
  int32_t first = 0;
  int32_t second = 0;
};
struct Rasterraster {
  int32_t first = 0;
  int32_t second = 0;
};

class PRINTCORE_API CKvDriverManager {
 public:
  // How a paper's sizes are shown (sizes are tenths of a millimetre for
  // inches and millimetres) or counted (pixels).
  enum Unit_Paper : int32_t { Unit_Inch = 0, Unit_Millimeter = 1, Unit_Pixel = 2 };

  // The one instance, made on first use (which reads "HPDriver.ini").
  static CKvDriverManager* getInstancePtr();
  // The driver library's driver management object (the caller releases
  // it), or null when the library is not bound.
  static IDriverManagement* getHdiDriverManagement();
  // The driver object of the plot drive name (the caller releases it), or null.
  HT_Driver* getDeviceDriver();

  CKvDriverManager(const CKvDriverManager&) = default;
  CKvDriverManager& operator=(const CKvDriverManager&) = default;
  ~CKvDriverManager() = default;

  // ---- the current device ----
  void setPlotName(CString name) { m_plotName = name; }
  void setPlotDriveName(CString name) { m_plotDriveName = name; }
  void setSysDriverName(CString name) { m_sysDriverName = name; }
  void setPlotPort(CString port) { m_plotPort = port; }
  // true: a driver of the driver library; false: a Windows printer.
  void setPlotType(bool driverDevice) { m_driverDevice = driverDevice; }
  CString getPlotName() const { return m_plotName; }
  CString getPlotDriveName() const { return m_plotDriveName; }
  CString getSysDriverName() const { return m_sysDriverName; }
  CString getPlotPort() const { return m_plotPort; }
  bool getPlotType() const { return m_driverDevice; }
  // Forgets every earlier capability and paper and asks the device again;
  // always true.
  bool init(const DEVMODEW* devmode);
  void initData();

  // ---- capability flags ----
  bool isHasMediaType() const { return m_hasMediaType; }
  bool isHasBidirection() const { return m_hasDuplex; }
  bool isHasMediaDest() const { return m_hasMediaDest; }
  bool isHasPrintSequence() const { return m_hasPrintSequence; }
  bool isHasRaterGraphics() const { return m_hasRasterGraphics; }
  bool isHasTrueType() const { return m_hasTrueType; }
  bool isHasMerge() const { return m_hasMerge; }
  bool isHasInitString() const { return m_hasInitString; }
  bool isHasPrinterMemory() const { return false; }
  bool isHasVecterGraphics() const { return false; }
  bool isHasSourceAndSize() const { return true; }
  bool isValideOfAutoPaper_SourceAndSize() const { return true; }
  bool isValideOfColorResulotion_RasterGraphis() const { return true; }
  bool isValideOfColor_VecterGraphis() const { return true; }
  bool isValideOfInitString() const { return true; }
  bool isValideOfMediaType() const { return true; }
  bool isValideOfOle_RasterGraphis() const { return true; }
  bool isValideOfPapersize_SourceAndSize() const { return true; }
  bool isValideOfRaster_RasterGraphis() const { return true; }
  bool isValideOfResulotion_VectorGraphis() const { return true; }
  bool isValideOfSorce_SourceAndSize() const { return true; }
  bool isValideOfTwitter_VectorGraphis() const { return true; }
  bool isValideOfWidth_SourceAndSize() const { return true; }

  // ---- capability queries of a Windows printer (plot name and port) ----
  int getSystemDeviceCapabilities_MEDIATYPES();
  int getSystemDeviceCapabilities_MEDIATYPENAMES();
  int getSystemDeviceCapabilities_DUPLEX();
  int getSystemDeviceCapabilities_MEDIAREADY();
  int getSystemDeviceCapabilities_PRINTSEQUENCE();
  int getSystemDeviceCapabilities_PRINTERMEM();
  int getSystemDeviceCapabilities_COLORDEVICE();
  int getSystemDeviceCapabilities_TRUETYPE();
  int getSystemDeviceCapabilities_RASTER();
  int getSystemDeviceCapabilities_LINEMERGE();
  int getSystemDeviceCapabilities_INITSTRING();
  int getSystemDeviceCapabilities_TWITTER();
  int getSystemDeviceCapabilities_BINS();
  int getSystemDeviceCapabilities_BINNAMES();
  // The printer's papers with this device mode: the number it reported.
  int getSystemDeviceCapabilities_PAPERSIZES(const DEVMODEW* devmode);
  int getSystemDeviceCapabilities_PAPERUNITS();
  int getSystemDeviceCapabilities_BIDIRECTIONTYPE() { return 0; }
  int getSystemDeviceCapabilities_COLOR() { return 0; }
  int getSystemDeviceCapabilities_PAPERWIDTHS() { return 0; }
  int getSystemDeviceCapabilities_ENUMRESOLUTIONS() { return 0; }

  // ---- capability queries of a driver (plot drive name) ----
  int getCustomDeviceCapabilities_MEDIATYPES();
  int getCustomDeviceCapabilities_MEDIATYPENAMES();
  int getCustomDeviceCapabilities_DUPLEX();
  int getCustomDeviceCapabilities_MEDIAREADY();
  int getCustomDeviceCapabilities_PRINTSEQUENCE();
  int getCustomDeviceCapabilities_PRINTERMEM() { return 0; }
  int getCustomDeviceCapabilities_COLORDEVICE() { return 0; }
  int getCustomDeviceCapabilities_TRUETYPE();
  int getCustomDeviceCapabilities_RASTER();
  int getCustomDeviceCapabilities_LINEMERGE();
  int getCustomDeviceCapabilities_INITSTRING();
  int getCustomDeviceCapabilities_TWITTER() { return 0; }
  int getCustomDeviceCapabilities_BINNAMES() { return 0; }
  // The driver's papers with this device mode: the number it reported.
  int getCustomDeviceCapabilities_PAPERSIZES(const DEVMODEW* devmode);
  int getCustomDeviceCapabilities_PAPERUNITS();
  int getCustomDeviceCapabilities_BIDIRECTIONTYPE() { return 0; }
  int getCustomDeviceCapabilities_COLOR() { return 0; }
  int getCustomDeviceCapabilities_PAPERWIDTHS() { return 0; }
  int getCustomDeviceCapabilities_ENUMRESOLUTIONS() { return 0; }

  int get_BidirectionType() const { return 0; }
  int get_ColorModeTypes() const { return 0; }
  int get_TrueTypes() const { return 0; }
  RasterColorResultion get_RasterColorResultionOfRasterGraphis() const { return {}; }
  RasterOle get_RasterOleOfRasterGraphis() const { return {}; }
  Rasterraster get_RasterrasterOfRasterGraphis() const { return {}; }
  // 2 when the current driver counts its papers in pixels, else 0.
  int getCompatibilityOfUnits() const { return m_unitMode; }

  // ---- lists, handed out as shared copies ----
  OdArray<MediaTypeData> get_MediaTypeList() const { return m_mediaTypes; }
  OdArray<MediaDest> get_MediaDestList() const { return m_mediaDests; }
  OdArray<PrintOrder> get_PrinterSequenceList() const { return m_printOrders; }
  OdArray<VectorResolution> get_ResolutionList() const { return m_resolutions; }
  OdArray<VectorTwitter> get_TwistList(VectorResolution) const { return m_twists; }
  OdArray<VectorColor> get_ColorList(int, VectorResolution, VectorTwitter) const { return m_colours; }
  OdArray<papersource> get_SourceOfSourceAndSize() const { return m_paperSources; }
  OdArray<paperwidth> get_WidthOfSourceAndSize(papersource) const { return m_paperWidths; }
  OdArray<Papersize> get_StandardPapers() const { return m_standardPapers; }
  OdArray<Papersize> get_CustomPapers() const { return m_customPapers; }
  // The standard papers, then the custom ones.
  OdArray<Papersize> get_Papersize(papersource, paperwidth) const;
  // Appends the media list, entry by entry.
  void getMediaList(OdArray<MediaNameCanonicalAndLocal>& list) const;

  // ---- papers ----
  // The first paper with the id (standard list, then custom); else the
  // first whose width and height are exactly these, its id written back.
  // Valid until the lists change; null when none.
  Papersize* getPapersizeOfIndex(int& id, int width, int height);
  // The margins of a Windows printer's paper, from its device context.
  void getPaperInfoOfSystem(int paperSize, Papersize* paper);
  // 0 inches, 1 millimetres for Windows' papers 1 to 118; -1 for others.
  static Unit_Paper getStandardPaperUnit(int id);
  // The canonical name of an id ("A4", "User300", "User65836" for a
  // turned one); false for a null out.
  static bool getGlobalName(int id, int width, int height, wchar_t* out);
  // The id a canonical name stands for; 0 for none.
  static int globalIndex(const wchar_t* name);
  // Papers made on the driver: its new id, -1 on failure.
  int createCustomPaper(const Papersize& paper);
  void deleteCustomPaper(int id);
  bool createTempPaper(const Papersize& paper, void* devmodeHandle);
  void DeleteTempPaper(int id);
  bool modifyPaper(const Papersize& paper, int index);

  // ---- the Windows drivers whose papers are offered turned ----
  void readHPDriverFile();
  bool isHPDriver(CString driverName) const;
  OdArray<CString> getHPDriverNames() const { return m_hpDrivers; }

 private:
  CKvDriverManager();
  // The media list from the standard and, when asked, the custom papers.
  void rebuildMediaList(bool withCustom);
  // The driver object of the plot drive name through the management
  // object; null without them. Both references are the caller's.
  HT_Driver* driverOf(IDriverManagement*& management) const;

  CString m_plotName;
  CString m_plotDriveName;
  CString m_sysDriverName;
  CString m_plotPort;
  bool m_driverDevice = false;
  bool m_hasMediaType = false;
  bool m_hasDuplex = false;
  bool m_hasMediaDest = false;
  bool m_hasPrintSequence = false;
  bool m_hasRasterGraphics = false;
  bool m_hasTrueType = false;
  bool m_hasMerge = false;
  bool m_hasInitString = false;
  OdArray<MediaTypeData> m_mediaTypes;
  OdArray<MediaDest> m_mediaDests;
  OdArray<PrintOrder> m_printOrders;
  OdArray<VectorResolution> m_resolutions;
  OdArray<VectorTwitter> m_twists;
  OdArray<VectorColor> m_colours;
  OdArray<papersource> m_paperSources;
  OdArray<paperwidth> m_paperWidths;
  OdArray<Papersize> m_standardPapers;
  OdArray<Papersize> m_customPapers;
  OdArray<CString> m_hpDrivers;
  int32_t m_unitMode = 0;
  OdArray<MediaNameCanonicalAndLocal> m_mediaList;
};
