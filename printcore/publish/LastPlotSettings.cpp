// The last plot settings of model space and of layouts, below the current
// profile's key, and the plot options of the plot dialog.
#include <printcore/publish/PlotUtility.h>

#include <moduleframe/ResText.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/Coordinates.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>
#include <host/ui/KvUiMessageBox.h>

#include <algorithm>
#include <cmath>

namespace PlotUtility {
namespace {

// Integer and Boolean both live in an int32_t field and differ only in the registry call used;
// write reduces a Boolean to zero or nonzero first.
enum class Kind { Text, Real, Integer, Boolean };

// One value of a "Previous plot settings" key and the record field it
// carries; exactly one of the field pointers is set.
struct StoredValue {
  const wchar_t* name;
  Kind kind;
  OdString PlotSettings::*text;
  double PlotSettings::*real;
  int32_t PlotSettings::*integer;
};

// These four helpers build the rows of kStoredValues. Each sets the field pointer that its kind
// uses and leaves the others null; write and read depend on that, since they pick the pointer by
// kind without testing it.
constexpr StoredValue text(const wchar_t* name, OdString PlotSettings::*field) {
  return {name, Kind::Text, field, nullptr, nullptr};
}
constexpr StoredValue real(const wchar_t* name, double PlotSettings::*field) {
  return {name, Kind::Real, nullptr, field, nullptr};
}
constexpr StoredValue integer(const wchar_t* name, int32_t PlotSettings::*field) {
  return {name, Kind::Integer, nullptr, nullptr, field};
}
constexpr StoredValue boolean(const wchar_t* name, int32_t PlotSettings::*field) {
  return {name, Kind::Boolean, nullptr, nullptr, field};
}

// In the order they are written; the names are the system's own.
const StoredValue kStoredValues[] = {
    text(L"plotsettingName", &PlotSettings::pageSetupName),
    text(L"plotCfgName", &PlotSettings::deviceName),
    text(L"plotViewName", &PlotSettings::viewName),
    boolean(L"plotmodelType", &PlotSettings::modelType),
    text(L"plotpaperDesc", &PlotSettings::canonicalMediaName),
    real(L"plotpaperHeight", &PlotSettings::paperHeight),
    real(L"plotpaperWidth", &PlotSettings::paperWidth),
    integer(L"plotPaperUnits", &PlotSettings::paperUnits),
    real(L"plotPaperMarginsxmin", &PlotSettings::leftMargin),
    real(L"plotPaperMarginsymin", &PlotSettings::topMargin),
    real(L"plotPaperMarginsxmax", &PlotSettings::rightMargin),
    real(L"plotPaperMarginsymax", &PlotSettings::bottomMargin),
    boolean(L"plotCentered", &PlotSettings::plotCentered),
    real(L"plotOrginX", &PlotSettings::plotOriginX),
    real(L"plotOrginY", &PlotSettings::plotOriginY),
    integer(L"plotstdScaleType", &PlotSettings::stdScaleType),
    boolean(L"plotUseStandard", &PlotSettings::useStandardScale),
    real(L"plotdenominator", &PlotSettings::customScaleDenominator),
    real(L"plotnumerator", &PlotSettings::customScaleNumerator),
    boolean(L"plotscaleLineweights", &PlotSettings::scaleLineweights),
    real(L"plostdScale", &PlotSettings::stdScale),
    integer(L"plotRotation", &PlotSettings::plotRotation),
    integer(L"plotArea", &PlotSettings::plotType),
    real(L"plotWindowAreaxmin", &PlotSettings::windowXmin),
    real(L"plotWindowAreaymin", &PlotSettings::windowYmin),
    real(L"plotWindowAreaxmax", &PlotSettings::windowXmax),
    real(L"plotWindowAreaymax", &PlotSettings::windowYmax),
    real(L"plotWindowAreaLBX", &PlotSettings::windowLowerLeftX),
    real(L"plotWindowAreaLBY", &PlotSettings::windowLowerLeftY),
    real(L"plotWindowAreaLBZ", &PlotSettings::windowLowerLeftZ),
    real(L"plotWindowAreaRTX", &PlotSettings::windowUpperRightX),
    real(L"plotWindowAreaRTY", &PlotSettings::windowUpperRightY),
    real(L"plotWindowAreaRTZ", &PlotSettings::windowUpperRightZ),
    text(L"plotCurrentSheet", &PlotSettings::plotStyleTableName),
    boolean(L"plotshowPlotStyles", &PlotSettings::showPlotStyles),
    boolean(L"plotViewportBorders", &PlotSettings::plotViewportBorders),
    integer(L"plotshadePlot", &PlotSettings::shadePlot),
    integer(L"plotshadePlotResLevel", &PlotSettings::shadePlotResLevel),
    boolean(L"plotprintLineweights", &PlotSettings::printLineweights),
    boolean(L"plotStyles", &PlotSettings::plotWithPlotStyles),
    boolean(L"plotdrawViewportsFirst", &PlotSettings::drawViewportsFirst),
    boolean(L"plotHidden", &PlotSettings::plotHidden),
    integer(L"plotTransparency", &PlotSettings::plotTransparency),
};
// The values up to the window's world corners, read before the window check.
constexpr size_t kBeforeWindowCheck = 33;

// The row names the field through a pointer to member, so one table serves both directions and a
// value added to it is saved and loaded alike.
void write(CKvEdRegistry& key, const StoredValue& value, const PlotSettings& settings) {
  switch (value.kind) {
    case Kind::Text: key.SetValueS(value.name, (settings.*value.text).c_str()); break;
    case Kind::Real: key.SetValueF(value.name, settings.*value.real); break;
    case Kind::Integer: key.SetValueI(value.name, settings.*value.integer); break;
    case Kind::Boolean: key.SetValueB(value.name, settings.*value.integer != 0); break;
  }
}

void read(CKvEdRegistry& key, const StoredValue& value, PlotSettings& settings) {
  switch (value.kind) {
    case Kind::Text: {
      CString stored;
      key.GetValueS(value.name, stored);
      settings.*value.text = OdString(stored.GetString());
      break;
    }
    // An absent number is read as 0 and replaces what the record held, so getLastPrintFromReg
    // checks the paper size before it lets any value in.
    case Kind::Real: settings.*value.real = key.GetValueF(value.name, 0.0); break;
    case Kind::Integer: settings.*value.integer = key.GetValueI(value.name, 0); break;
    case Kind::Boolean: settings.*value.integer = key.GetValueB(value.name, 0); break;
  }
}

// The stored window's world corners in the current view; the window moves
// with the view when the view changed since.
void followTheView(PlotSettings& settings) {
  // The two short codes name the systems to convert between: 0 for the world, 2 for the display.
  resbuf world{};
  world.restype = RTSHORT;
  world.resval.rint = 0;
  resbuf display{};
  display.restype = RTSHORT;
  display.resval.rint = 2;
  const double lowerLeft[3] = {settings.windowLowerLeftX, settings.windowLowerLeftY, settings.windowLowerLeftZ};
  const double upperRight[3] = {settings.windowUpperRightX, settings.windowUpperRightY, settings.windowUpperRightZ};
  double a[3] = {}, b[3] = {};
  if (kvedTrans(lowerLeft, &world, &display, 0, a) != RTNORM || kvedTrans(upperRight, &world, &display, 0, b) != RTNORM)
    return;
  // A turned view can swap the corners, so minimum and maximum are taken per axis: corners (10, 2)
  // and (4, 8) give the box 4, 2, 10, 8.
  const double box[4] = {std::min(a[0], b[0]), std::min(a[1], b[1]), std::max(a[0], b[0]), std::max(a[1], b[1])};
  const double stored[4] = {settings.windowXmin, settings.windowYmin, settings.windowXmax, settings.windowYmax};
  bool moved = false;
  // One edge off by more than 0.1 is enough to replace the whole window. A stored 4.05 against 4
  // counts as unmoved and keeps the stored number, 4.2 against 4 does not.
  for (int i = 0; i < 4; ++i) moved = moved || std::fabs(stored[i] - box[i]) > 0.1;
  // A box without width or height, as when the view looks along the window's plane, would be no
  // usable plot window, so the stored one is kept.
  if (!moved || box[2] - box[0] < 0.000001 || box[3] - box[1] < 0.000001) return;
  settings.windowXmin = box[0];
  settings.windowYmin = box[1];
  settings.windowXmax = box[2];
  settings.windowYmax = box[3];
}

bool openBelowProfile(const wchar_t* path, CKvEdRegistry& key) {
  CKvEdRegistry profile;
  // Having no current profile ends this without a message; only a failure to open the path below
  // it is shown to the user.
  if (CKvEdRegistry::GetCurrentProfileKey(profile) != ERROR_SUCCESS) return false;
  if (profile.openSubKey(path, key) == ERROR_SUCCESS) return true;
  KvUiMessageBox(ResText(20124, L"注册表打开失败!").load(), nullptr, 0);
  return false;
}

// BACKGROUNDPLOT's bit for plotting in the background.
constexpr short kBackgroundBit = 1;

}  // namespace

bool getPrePlotsettingsSubReg(CKvEdRegistry& key, bool model) {
  // Model space and layouts have a key each, so settings saved from one do not replace those of
  // the other.
  return openBelowProfile(model ? L"Previous plot settings\\Model" : L"Previous plot settings\\layout", key);
}

bool getPlotDialogSubReg(CKvEdRegistry& key) { return openBelowProfile(L"Dialogs\\Plot", key); }

bool saveLastPrint2Reg(PlotLayout layout) {
  CKvEdRegistry key;
  // modelType picks the key here and in getLastPrintFromReg, so the caller must set it before
  // either call.
  if (!getPrePlotsettingsSubReg(key, layout.modelType != 0)) return false;
  for (const StoredValue& value : kStoredValues) write(key, value, layout);
  return true;
}

bool getLastPrintFromReg(PlotLayout& layout) {
  CKvEdRegistry key;
  if (!getPrePlotsettingsSubReg(key, layout.modelType != 0)) return false;
  // Either size missing or not positive means that no usable settings were saved; leaving here
  // keeps the caller's layout untouched.
  if (key.GetValueF(L"plotpaperHeight", 0.0) <= 0.0 || key.GetValueF(L"plotpaperWidth", 0.0) <= 0.0) return false;
  // Indexes 0 to 32, from plotsettingName to plotWindowAreaRTZ. A row added to this part of the
  // table or moved out of it needs kBeforeWindowCheck changed with it, since followTheView uses
  // both the window and its world corners and must find them loaded.
  for (size_t i = 0; i < kBeforeWindowCheck; ++i) read(key, kStoredValues[i], layout);
  followTheView(layout);
  // From index 33, plotCurrentSheet, onwards; these values play no part in the window check.
  for (size_t i = kBeforeWindowCheck; i < sizeof kStoredValues / sizeof kStoredValues[0]; ++i)
    read(key, kStoredValues[i], layout);
  return true;
}

bool getLastPrintSettingReg(bool& background, bool& stamp, bool& saveLayout) {
  CKvEdRegistry key;
  if (!getPlotDialogSubReg(key)) return false;
  // Background plotting is read from the system variable, while the other two come from the Plot
  // dialog's key; stamping is off and saving to the layout on until something was stored.
  short backgroundPlot = 0;
  jwutads::getVar(L"BACKGROUNDPLOT", backgroundPlot, true);
  background = (backgroundPlot & kBackgroundBit) != 0;
  stamp = key.GetValueB(L"stampmarkPrint", 0) != 0;
  saveLayout = key.GetValueB(L"SaveLayoutPrint", 1) != 0;
  return true;
}

bool setLastPrintSettingReg(bool background, bool stamp, bool saveLayout) {
  CKvEdRegistry key;
  // Tested before the system variable is touched, so a failure changes neither place.
  if (!getPlotDialogSubReg(key)) return false;
  short backgroundPlot = 0;
  // The current value is read first so that its other bits survive: 2 becomes 3 with background
  // on, and 3 becomes 2 with it off.
  jwutads::getVar(L"BACKGROUNDPLOT", backgroundPlot, true);
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = static_cast<short>(background ? (backgroundPlot | kBackgroundBit) : (backgroundPlot & ~kBackgroundBit));
  kvedSetVar(L"BACKGROUNDPLOT", &value);
  key.SetValueB(L"stampmarkPrint", stamp);
  key.SetValueB(L"SaveLayoutPrint", saveLayout);
  return true;
}

}  // namespace PlotUtility
