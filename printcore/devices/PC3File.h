#pragma once
// One plotter configuration in memory: the device it names (a Windows
// printer, the default Windows printer, or a driver of the driver library),
// the device's DEVMODE block, its device and port settings, the paper being
// edited, the calibration values and the user-defined paper data (PMP). It
// is read from and written to PC3 files; its PMP data live in a file of
// their own. Printer types: 0 a Windows printer, 1 a driver of the driver
// library, 2 the default Windows printer.
#include <printcore/PrintcoreApi.h>
#include <printcore/devices/DriverManager.h>
#include <printcore/devices/PaperRecords.h>

#include <kitbase/utils/ReleasePtrArray.h>

#include <mfc/CString.h>
#include <drawing/OdArray.h>
#include <drawing/OdResult.h>
#include <win32/DevMode.h>

#include <vector>

class CArchive;
class ArchiveReader;

// One entry of a configuration's combined media list: a paper's names and
// the paper itself.
struct PlotPaperInfor {
  MediaNameCanonicalAndLocal media;
  Papersize paper;
  bool flag = false;
};

class PRINTCORE_API PC3File {
 public:
  enum plottype { SystemPrinter = 0, HdiDriver = 1, DefaultSystemPrinter = 2 };
  // 0 normally; -1 after a read that failed on the version or the DEVMODE size.
  enum PC3FileVersion { PC3FileVersionFailed = -1, PC3FileVersionNone = 0 };

  PC3File();
  virtual ~PC3File();
  PC3File(const PC3File&) = delete;
  PC3File& operator=(const PC3File&) = delete;

  // Everything but the calibration scales being checked: 3 for null, 0.
  OdResult copyFrom(const PC3File* other);

  // ---- loading and binding ----
  // A PC3 file (isFile) or a Windows printer by name. A file of printer
  // type 2 follows the default printer of the moment.
  bool initPC3(CString name, bool isFile);
  // The configuration of a Windows printer: its driver, port, comment and
  // DEVMODE from the spooler; false when it cannot be opened or offers no
  // DEVMODE.
  bool initysPlotInfo(CString printerName);
  // The driver library's DEVMODE for `driverinner`; false when the library,
  // its management object or the driver is missing.
  bool initHdiDriverInfo();
  // Makes the driver manager's current device this configuration's and
  // asks it for its capabilities and papers.
  bool initDriverMrg();
  // Loaded and bound.
  bool initPC3Sucess() const { return loadSuccess && bindingSuccess; }
  // The marked driver data text ("ZARN HDI PC3" or "QOVA HDI PC3" and hex
  // digit pairs, low nibble first) gives the DEVMODE for drivers; without a
  // usable one the driver library is asked.
  void set_driverdata(CString text);

  // ---- DEVMODE blocks (malloc heap) and names blocks (global handles) ----
  // A copy of dmSize + dmDriverExtra bytes; null for null.
  static DEVMODEW* CopyDevmode(DEVMODEW* devmode);
  // A zeroed block of `size` bytes with dmSize 220 and the rest driver
  // bytes; null below 220.
  static DEVMODEW* allocDevmode(unsigned size);
  static void freeDevmode(DEVMODEW*& devmode);
  // The names block: four 16-bit byte offsets (8, device, port, end), then
  // the three names null-terminated in UTF-16; a movable global handle the
  // caller frees, null when it cannot be had.
  static void* AllocDevname(const CString& driver, const CString& device, const CString& port);
  void* get_DevNamesHandle();
  // A copy of the DEVMODE in a movable global block the caller frees;
  // without a DEVMODE copy it is fetched first (from the driver library
  // for a driver, else from the printer). Null when there is none.
  void* get_DevmodeHandle();
  // The DEVMODE copy (null when there is none); the object keeps it.
  const DEVMODEW* getDevmode() const { return devmode; }
  // The same for a plot that sets its paper in it.
  DEVMODEW* getDevmode() { return devmode; }
  // The DEVMODE copy becomes a copy of `source` (dmSize + dmDriverExtra
  // bytes); false, the copy unchanged, for null or a block below 220.
  bool replaceDevmode(const DEVMODEW* source) {
    return source && takeDevmode(reinterpret_cast<const BYTE*>(source),
                                 static_cast<size_t>(source->dmSize) + source->dmDriverExtra);
  }

  // ---- the driver library's view of a driver ("" when it is missing) ----
  // The application folder followed by the driver's file name.
  CString getDriverHdiFileName(const wchar_t* driverName) const;
  CString getDriverHdiVersion(const wchar_t* driverName) const;

  // ---- papers (each needs the binding of initDriverMrg) ----
  // The device's papers, then the PMP custom papers; hidden ones removed,
  // changed margins applied. Appended, the merges run over the whole array.
  void getMediaList(OdArray<Papersize>& papers);
  // Their names in the same order (margins do not show here).
  void getMediaList(OdArray<MediaNameCanonicalAndLocal>& names);
  // Both paired; turned (sizes and margins) for a Windows printer whose
  // DEVMODE is landscape when turnForLandscape.
  void getMediaList(jwutads::ReleasePtrArray<PlotPaperInfor>& list, bool turnForLandscape);
  void addCustomPaper_PMP(OdArray<Papersize>& papers);
  void addCustomPaper_PMP(OdArray<MediaNameCanonicalAndLocal>& names);
  // For each hidden entry, the first element of its id goes.
  void filterStandardPaper_PMP(OdArray<Papersize>& papers);
  void filterStandardPaper_PMP(OdArray<MediaNameCanonicalAndLocal>& names);
  void modifyStandardPaper_PMP(OdArray<Papersize>& papers);
  // The paper of a canonical name with the changed margins applied; false
  // (out unchanged) for an unknown name.
  bool getPaperInfo(const wchar_t* canonicalName, Papersize& out);
  // The paper of `paper_size` (zeros when none), its name, and the two as
  // records; false when there is no such paper.
  Papersize getCur_PapersizeOfIndex();
  CString getCur_Paper();
  bool getDefaultPaperInfo(Papersize* out);
  bool getCur_PapersizeLocalAndGlobalName(MediaNameCanonicalAndLocal& out);
  // A Windows printer's printable margins of the paper (turned ids above
  // 65536 asked upright and turned back); a record whose margins are all
  // known comes back unasked. False without DEVMODE or device context.
  bool getPaperInfoOfSystemOfDev(int paperId, Papersize* paper);
  bool getSysPaperMarInfo(int& top, int& left, int& right, int& bottom);
  // Papers on the device's driver: a new id (-1 on failure), a paper of
  // one plot, a changed paper and deletions.
  int createCustomPaper(const Papersize& paper);
  void deleteCustomPaper(int id);
  bool createTempPaper(const Papersize& paper);
  void DeleteTempPaper(int id);
  bool modifyPaper(const Papersize& paper, int index);

  // ---- files ----
  bool importPC3(const CString& path);
  bool exportPC3(const CString& path);
  bool importPMP(const CString& path);
  // Whether the PMP file named is there but cannot be read: its papers
  // were never loaded, and writing this data would replace them.
  bool namesUnreadablePmpFile() const;
  // Whether writing the configuration is to leave its PMP file as it is:
  // the file could not be read and no paper was added to the empty data.
  bool keepsUnreadPmpFile() const;
  bool exPortPMP(const CString& path);
  // The configuration to `path` and its PMP file as one pair: both are
  // written beside their targets first and put in place only when both
  // were written, so that a failure keeps the old pair. On failure
  // `failedFile` names the file that could not be written. Without
  // `withPmp` the configuration alone is written; it still names its PMP
  // file.
  bool exportPC3AndPMP(const CString& path, CString& failedFile, bool withPmp = true);
  // A compressed configuration of another format: whether it could be
  // read and inflated. Nothing of it reaches this object.
  bool importAcadPC3(const CString& path);
  PC3FileVersion getPC3FileVersion() const { return fileVersion; }
  // Whether the shell's path test answers exactly 1.
  static bool fileExists(const wchar_t* path);

  // ---- tests ----
  bool isHdiDriver() const { return printerType == HdiDriver; }
  bool isSystemDriver() const { return printerType == SystemPrinter || printerType == DefaultSystemPrinter; }
  bool isDefaultSystemDriver() const { return printerType == DefaultSystemPrinter; }
  bool IsXOR() const { return overwrite == 1; }
  // A driver whose papers are in pixels (needs the binding).
  bool isPixelPaperDevice() const;
  bool isPrint2file() const { return print2file; }
  bool isFilePort() const;
  bool isSameDriverPC3AndPMP() const;

  // ---- identity ----
  CString get_description() const { return description; }
  void set_description(CString text) { description = text; }
  CString get_driverstring() const { return driverstring; }
  void set_driverstring(CString text) { driverstring = text; }
  CString get_driverinner() const { return driverinner; }
  void set_driverinner(CString text) { driverinner = text; }
  CString get_stylefile() const { return stylefile; }
  void set_stylefile(CString text) { stylefile = text; }
  CString get_plot_name() const { return plot_name; }
  void set_plot_name(CString text) { plot_name = text; }
  CString get_port() const { return port; }
  void set_port(CString text) { port = text; }
  CString get_server_name() const { return server_name; }
  void set_server_name(CString text) { server_name = text; }
  CString getDefaultExtName() const { return defaultExtension; }
  void setDefaultExtName(CString text) { defaultExtension = text; }
  CString get_driverdata() const { return driverdata; }
  // The text after the last backslash; the server name becomes the whole
  // text when it begins with two backslashes, else empty.
  CString get_pc3_filename() const { return pc3_filename; }
  void set_pc3_filename(CString text);
  // The text before the last backslash, "" without one.
  CString get_pc3_path() const { return pc3_path; }
  void set_pc3_path(CString text);
  // ".pmp" is added to a name with another extension.
  CString get_pmpfile() const { return pmpfile; }
  void set_pmpfile(CString text);

  // ---- device settings ----
  int get_rasterandrenderdpi() const { return rasterandrenderdpi; }
  void set_rasterandrenderdpi(int value) { rasterandrenderdpi = value; }
  int get_oledpi() const { return oledpi; }
  void set_oledpi(int value) { oledpi = value; }
  int get_globaldpi() const { return globaldpi; }
  void set_globaldpi(int value) { globaldpi = value; }
  int get_gditextout() const { return gditextout; }
  void set_gditextout(int value) { gditextout = value; }
  int get_ttftextfill() const { return ttftextfill; }
  void set_ttftextfill(int value) { ttftextfill = value; }
  int get_overwrite() const { return overwrite; }
  void set_overwrite(int value) { overwrite = value; }
  int get_quality() const { return quality; }
  void set_quality(int value) { quality = value; }
  int get_scale() const { return scale; }
  void set_scale(int value) { scale = value; }
  int get_defaultsource() const { return defaultsource; }
  void set_defaultsource(int value) { defaultsource = value; }
  int get_color() const { return color; }
  void set_color(int value) { color = value; }
  int get_yresolution() const { return yresolution; }
  void set_yresolution(int value) { yresolution = value; }
  int get_logpixels() const { return logpixels; }
  void set_logpixels(int value) { logpixels = value; }
  int get_ttoption() const { return ttoption; }
  void set_ttoption(int value) { ttoption = value; }
  int get_dithertype() const { return dithertype; }
  void set_dithertype(int value) { dithertype = value; }
  int get_mediatype() const { return mediatype; }
  void set_mediatype(int value) { mediatype = value; }
  int get_specversion() const { return specversion; }
  void set_specversion(int value) { specversion = value; }
  int get_driverversion() const { return driverversion; }
  void set_driverversion(int value) { driverversion = value; }
  int get_paper_orientation() const { return paper_orientation; }
  void set_paper_orientation(int value) { paper_orientation = value; }
  int get_colormode() const { return colormode; }
  void set_colormode(int value) { colormode = value; }
  int get_defaultWidth() const { return defaultWidth; }
  void set_defaultWidth(int value) { defaultWidth = value; }
  int get_printorder() const { return printorder; }
  void set_printorder(int value) { printorder = value; }
  // Ids above 65536 (turned papers) are stored less 65536; the DEVMODE
  // copy takes id, width and length. Width and length stay as they were.
  void set_paper_size(int size, int width, int length);
  int get_paper_size() const { return paper_size; }
  int get_paper_length() const { return paper_length; }
  int get_paper_width() const { return paper_width; }

  int get_printerType() const { return printerType; }
  void set_printerType(plottype type) { printerType = type; }

  // ---- port ----
  uint32_t get_Port_Rate() const { return Port_Rate; }
  void set_Port_Rate(uint32_t value) { Port_Rate = value; }
  uint32_t get_Port_InputTime() const { return Port_InputTime; }
  void set_Port_InputTime(uint32_t value) { Port_InputTime = value; }
  uint32_t get_Port_OutputTime() const { return Port_OutputTime; }
  void set_Port_OutputTime(uint32_t value) { Port_OutputTime = value; }
  CString get_Port_Protocol() const { return Port_Protocol; }
  void set_Port_Protocol(CString text) { Port_Protocol = text; }
  CString get_Port_FlowControl() const { return Port_FlowControl; }
  void set_Port_FlowControl(CString text) { Port_FlowControl = text; }
  void set_print2file(bool value) { print2file = value; }

  // ---- the paper being edited ----
  double get_papersize_width() const { return papersize_width; }
  void set_papersize_width(double value) { papersize_width = value; }
  double get_papersize_height() const { return papersize_height; }
  void set_papersize_height(double value) { papersize_height = value; }
  double get_papersize_margin_left() const { return papersize_margin_left; }
  void set_papersize_margin_left(double value) { papersize_margin_left = value; }
  double get_papersize_margin_top() const { return papersize_margin_top; }
  void set_papersize_margin_top(double value) { papersize_margin_top = value; }
  double get_papersize_margin_right() const { return papersize_margin_right; }
  void set_papersize_margin_right(double value) { papersize_margin_right = value; }
  double get_papersize_margin_bottom() const { return papersize_margin_bottom; }
  void set_papersize_margin_bottom(double value) { papersize_margin_bottom = value; }
  int get_papersize_unit() const { return papersize_unit; }
  void set_papersize_unit(int value) { papersize_unit = value; }
  int get_papersize_paperindex() const { return papersize_paperindex; }
  void set_papersize_paperindex(int value) { papersize_paperindex = value; }
  CString get_papersize_name() const { return papersize_name; }
  void set_papersize_name(CString text) { papersize_name = text; }
  CString get_papersize_username() const { return papersize_username; }
  void set_papersize_username(CString text) { papersize_username = text; }

  // ---- calibration ----
  double get_TestRectX() const { return TestRectX; }
  void set_TestRectX(double value) { TestRectX = value; }
  double get_TestRectY() const { return TestRectY; }
  void set_TestRectY(double value) { TestRectY = value; }
  double get_MeasureRectX() const { return MeasureRectX; }
  void set_MeasureRectX(double value) { MeasureRectX = value; }
  double get_MeasureRectY() const { return MeasureRectY; }
  void set_MeasureRectY(double value) { MeasureRectY = value; }
  double get_pmpScaleX_Check() const { return pmpScaleX_Check; }
  void set_pmpScaleX_Check(double value) { pmpScaleX_Check = value; }
  double get_pmpScaleY_Check() const { return pmpScaleY_Check; }
  void set_pmpScaleY_Check(double value) { pmpScaleY_Check = value; }
  CKvDriverManager::Unit_Paper get_MeasureRectUnit() const { return MeasureRectUnit; }
  void set_MeasureRectUnit(CKvDriverManager::Unit_Paper unit) { MeasureRectUnit = unit; }

  // ---- PMP data ----
  CString get_pmpsheet() const { return pmpsheet; }
  void set_pmpsheet(CString text) { pmpsheet = text; }
  CString get_pmpsheetCustom() const { return pmpsheetCustom; }
  void set_pmpsheetCustom(CString text) { pmpsheetCustom = text; }
  CString get_pmpsheetModify() const { return pmpsheetModify; }
  void set_pmpsheetModify(CString text) { pmpsheetModify = text; }
  CString get_pmpsheetFilter() const { return pmpsheetFilter; }
  void set_pmpsheetFilter(CString text) { pmpsheetFilter = text; }
  // Kept as texts: set with "%f", read back as numbers (empty reads 0.0).
  double get_pmporiginX() const;
  void set_pmporiginX(double value);
  double get_pmporiginY() const;
  void set_pmporiginY(double value);
  double get_pmpscaleX() const;
  void set_pmpscaleX(double value);
  double get_pmpscaleY() const;
  void set_pmpscaleY(double value);

  void cleanUpPMPData();
  // Replaces the name, unit, sizes and margins of the custom paper with the
  // same id, or appends a copy; the argument stays the caller's.
  void addCustomPapersize(Papersize* paper);
  void deleteCustomPapersizeOfId(int32_t id);
  void deleteCustomPapersize();
  // Replaces the margins of the modified paper with the same id, or
  // appends its id, name, unit and margins.
  void addModifyStandardPapersize(Papersize* paper);
  void deletemodifyStandardPapersize();
  // hide false removes the entry of that id; true marks it or appends one.
  void addFilterStandardPapersize(CString& name, int id, bool hide);
  void deleteFilterStandardPapersize(int id);
  void deleteFilterStandardPapersize();
  std::vector<Papersize*>* get_CustomPapersizeList() { return &customPapers; }
  std::vector<Papersize*>* get_ModifyStandardPapersizeList() { return &modifiedPapers; }
  std::vector<FilterStandardPapersizeName*>* get_FilterPapersizeList() { return &hiddenPapers; }
  static std::vector<Papersize*> copyVector_Papersize(const std::vector<Papersize*>& papers);
  static std::vector<FilterStandardPapersizeName*> copyVector_FilterStandardPapersizeName(
      const std::vector<FilterStandardPapersizeName*>& papers);

 private:
  bool readPC3File(ArchiveReader& reader);
  bool writePC3File(CArchive& archive);
  bool readPmpData(ArchiveReader& reader);
  void writePmpData(CArchive& archive) const;
  void release();
  void releasePMP();
  // The DEVMODE copy becomes a copy of the block at `block`, which holds
  // `available` bytes; false (the copy unchanged) when the block's own
  // size is below 220 or more than `available`.
  bool takeDevmode(const BYTE* block, size_t available);

  DEVMODEW* devmode = nullptr;
  CString pc3_filename;
  CString pc3_path;
  int specversion = -1;
  int driverversion = -1;
  CString description;
  CString driverstring;
  CString driverinner;
  CString driverdata;
  CString stylefile;
  CString pmpfile;
  CString defaultExtension;
  int rasterandrenderdpi = -1;
  int oledpi = -1;
  int globaldpi = -1;
  int colormode = -1;
  int color = -1;
  int yresolution = -1;
  int dithertype = -1;
  int gditextout = 1;
  int ttoption = -1;
  int ttftextfill = 1;
  int overwrite = -1;
  int paper_size = -1;
  int paper_length = -1;
  int paper_width = -1;
  int defaultsource = -1;
  int defaultWidth = -1;
  int mediatype = -1;
  int paper_orientation = -1;
  int quality = -1;
  int printorder = -1;
  int scale = -1;
  int logpixels = -1;
  CString plot_name;
  CString port;
  CString server_name;
  bool print2file = false;
  uint32_t Port_Rate = 0;
  uint32_t Port_InputTime = 0;
  uint32_t Port_OutputTime = 0;
  CString Port_Protocol;
  CString Port_FlowControl;
  CString pmpsheet;
  CString pmporiginX{L"0.0"};
  CString pmporiginY{L"0.0"};
  CString pmpscaleX{L"1.0"};
  CString pmpscaleY{L"1.0"};
  CString pmpsheetCustom;
  CString pmpsheetModify;
  CString pmpsheetFilter;
  CString pmpDriverName;
  int printerType = -1;
  double papersize_width = -1.0;
  double papersize_height = -1.0;
  double papersize_margin_left = -1.0;
  double papersize_margin_top = -1.0;
  double papersize_margin_right = -1.0;
  double papersize_margin_bottom = -1.0;
  int papersize_unit = 2;
  CString papersize_name;
  int papersize_paperindex = -1;
  CString papersize_username;
  double TestRectX = 0.0;
  double TestRectY = 0.0;
  double MeasureRectX = 0.0;
  double MeasureRectY = 0.0;
  CKvDriverManager::Unit_Paper MeasureRectUnit = CKvDriverManager::Unit_Millimeter;
  double pmpScaleX_Check = 1.0;
  double pmpScaleY_Check = 1.0;
  std::vector<Papersize*> customPapers;
  std::vector<Papersize*> modifiedPapers;
  std::vector<FilterStandardPapersizeName*> hiddenPapers;
  bool loadSuccess = false;
  bool bindingSuccess = false;
  PC3FileVersion fileVersion = PC3FileVersionNone;
  CKvDriverManager* driverManager = nullptr;
};
