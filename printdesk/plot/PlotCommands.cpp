/*
 * Runs the plot, page setup and preview commands from their first checks to the hand-over to the
 * plot engine. A plot first offers a look at unreconciled layers, then leaves a layout's
 * model-space viewport, shows the dialog, and sends the dialog's own working record to the engine.
 * The viewport switch is held by an object on the stack, so every way out of a command returns to
 * the viewport. The preview command shows no dialog: it copies the current layout's settings and
 * checks its device before the engine is called.
 */
#include "PlotCommands.h"

#include "../PrintdeskCommands.h"
#include "OutputDevices.h"
#include "PageSetupDlg.h"
#include "PageSetupMgrDlg.h"
#include "PlotDlg.h"
#include "PlotEngineCalls.h"

#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/PlotDeskServices.h>
#include <host/StatusCodes.h>
#include <host/System.h>
#include <host/ui/KvUiMessageBox.h>
#include <moduleframe/ResText.h>

#include <mfc/CString.h>
#include <mfc/WinStyles.h>
#include <win32/Format.h>
#include <drawing/DbDatabase.h>

#include <algorithm>

namespace {

using ReconciledLayerFunction = bool (*)(bool, int);
using LayerDialogFunction = void (*)(CString);

// The status of getVar is not looked at, so the fallback stands unless getVar writes over it.
short shortVariable(const wchar_t* name, short fallback) {
  short value = fallback;
  jwutads::getVar(name, value, true);
  return value;
}

OdDbDatabase* currentDatabase() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
}

}  // namespace

// Each way out before the layer dialog opens answers false, which lets the plot go on. Both hooks
// are looked up by name and tested, because the modules that register them need not be loaded.
bool checkUnreconciledLayers() {
  const short notify = shortVariable(L"LAYERNOTIFY", 0);
  // Bit 0 must be set in a positive value: 1 and 3 go on, while 0 and 2 stop here. So does -1,
  // although its bit 0 is set.
  if (notify <= 0 || (notify & 1) == 0) return false;
  CJwHookRegistry& hooks = CJwSystem::instance()->hookRegistry();
  if (!hooks.hasHook(L"key_ReconciledLayer")) return false;
  auto reconciled = hooks.getHookAs<bool(bool, int)>(L"key_ReconciledLayer");
  if (!reconciled || !reconciled(false, 1)) return false;
  ResText caption(200630, L"Layer Notification Warning");
  ResText text(200631,
               L"Unreconciled new layers exist in the drawing.\n\nThe properties of these layers should be evaluated "
               L"to ensure they display as intended in paper space viewports and in layer states.\n\nView the list "
               L"of unreconciled new layers in the Layer Properties Manager?");
  if (KvUiMessageBox(text.load(), caption.load(), MB_YESNO | MB_ICONWARNING) != IDYES) return false;
  if (!hooks.hasHook(L"key_kvedLayerDialog")) return false;
  auto layerDialog = hooks.getHookAs<void(CString)>(L"key_kvedLayerDialog");
  if (!layerDialog) return false;
  ResText filter(200632, L"Unreconciled New Layers");
  layerDialog(CString(filter.load()));
  return true;
}

// Covers the returns that do not call back() themselves. After an explicit back() the flag is down
// and this does nothing.
PaperSpaceSwitch::~PaperSpaceSwitch() { back(); }

int PaperSpaceSwitch::leave() {
  // There is nothing to leave on the model tab, or when paper space itself is current (CVPORT 1).
  // That counts as success, without a switch.
  if (shortVariable(L"TILEMODE", 1) != 0 || shortVariable(L"CVPORT", 1) < 2) return RTNORM;
  if (kvedPspace() != RTNORM) return RTERROR;
  // Set only once kvedPspace has succeeded, so back() never enters a viewport that was not left.
  m_switched = true;
  kvedUpdateDisplay();
  return RTNORM;
}

int PaperSpaceSwitch::back() {
  if (!m_switched) return RTNORM;
  // The flag is cleared before the attempt, so the destructor does not repeat a return that
  // failed.
  m_switched = false;
  return kvedMspace() == RTNORM ? RTNORM : RTERROR;
}

int runPlotCommand(int mode) {
  // When the user went to the layer dialog instead, the command ends normally without plotting.
  if (checkUnreconciledLayers()) return RTNORM;
  PaperSpaceSwitch space;
  if (space.leave() != RTNORM) return RTERROR;
  OdDbDatabase* database = currentDatabase();
  if (!database) return space.back();
  CKvPlotDlg dialog;
  dialog.setPlotMode(mode);
  dialog.setLayout(database->currentLayoutId(), CString());
  // In page setup mode OK has already written the settings to the layout from inside the dialog,
  // so nothing is left to do here.
  if (dialog.DoModal() != IDOK || mode != CKvPlotDlg::kPlotMode) return space.back();
  // The dialog can close with IDOK and still have nothing to plot, so the result of DoModal alone
  // is not enough.
  if (dialog.plotNotDone()) {
    // The file dialog was cancelled after the preview's Plot: the user
    // learns that nothing went out.
    ResText nothing(20991, L"\n未打印任何内容。");
    kvutPrintf(L"%s", nothing.load());
    return space.back();
  }
  // This is a reference into the dialog, which must therefore live until the plot and the saving
  // of the last settings are done.
  PlotUtility::PlotLayout& record = dialog.workingRecord();
  collectModelSpacePlotObjects(record);
  reportPlotArea(record);
  printWithRawData(&record, dialog.copies(), dialog.plotToFile(), dialog.fileName());
  PlotUtility::saveLastPrint2Reg(record);
  return space.back();
}

int runPageSetupCommand() {
  PaperSpaceSwitch space;
  if (space.leave() != RTNORM) return RTERROR;
  CKvPageSetupMgrDlg manager;
  manager.DoModal();
  return space.back();
}

int pageSetupDialogService(OdDbObjectId layoutId, HWND parent, int showManager) {
  if (showManager) {
    CKvPageSetupMgrDlg manager;
    return manager.DoModal() == IDOK ? 1 : 0;
  }
  // Tested only after the manager's branch, because the manager takes no layout and may be asked
  // for with a null id.
  if (layoutId.isNull()) return -1;
  CKvPlotDlg dialog(CWnd::FromHandle(parent));
  dialog.setPlotMode(CKvPlotDlg::kPageSetupMode);
  dialog.setLayout(layoutId, CString());
  return dialog.DoModal() == IDOK ? 1 : 0;
}

int runPreviewCommand() {
  OdDbDatabase* database = currentDatabase();
  if (!database) return 0;
  PlotUtility::PlotLayout record;
  PlotUtility::copyLayoutObj(database->currentLayoutId(), record, false);
  if (!PlotUtility::IsCanPlot(record)) {
    ResText message(20125, L"未指定绘图仪。请用“页面设置”给当前图层指定绘图仪。");
    kvutPrintf(L"%s", message.load());
    // A preview asked for and not shown fails the run, as a plot not made does.
    zarnNoteRunFailure(ResText(48230, L"PREVIEW showed nothing: no plotter is assigned to the current layout").load());
    return 0;
  }
  OutputDeviceList& devices = outputDeviceList();
  // The list is refreshed first, so the layout's device is compared, without regard to case, with
  // the devices present now.
  refreshOutputDeviceList(devices);
  const CString deviceName = record.deviceName.c_str();
  const bool listed = std::any_of(devices.devices.begin(), devices.devices.end(), [&](const OutputDevice* device) {
    return deviceName.CompareNoCase(device->name) == 0;
  });
  if (!listed) {
    ResText message(20794, L"The selected layout has an invalid hardcopy configuration.");
    kvutPrintf(L"%s", message.load());
    zarnNoteRunFailure(zarnFormat(
        ResText(48231, L"PREVIEW showed nothing: the plotter %s of the current layout is not among the output devices")
            .load(),
        deviceName.GetString()));
    return 0;
  }
  // The background and stamp choices come from the options saved with the last plot, not from the
  // layout. saveToLayout is only there because the call fills three values.
  bool background = false, stamp = false, saveToLayout = false;
  PlotUtility::getLastPrintSettingReg(background, stamp, saveToLayout);
  record.backgroundPlot = background ? 1 : 0;
  record.plotStamp = stamp ? 1 : 0;
  return previewWithRawData(&record, 1);
}

void reportPlotArea(const PlotUtility::PlotLayout& record) {
  OdGePoint2d lowerLeft, upperRight;
  if (!PlotUtility::GetPlotWindows(record, lowerLeft, upperRight)) return;
  const double inch = record.paperUnits == 0 ? 25.4 : 1.0;
  const double scale = record.customScaleNumerator / record.customScaleDenominator * inch;
  double width = (upperRight.x - lowerLeft.x) * scale, height = (upperRight.y - lowerLeft.y) * scale;
  // Rotations 1 and 3 are quarter turns. The swap has to come before the limits below, since the
  // paper's width and height are not turned with the plot.
  if (record.plotRotation == 1 || record.plotRotation == 3) std::swap(width, height);
  // The area is cut to the printable size in millimetres and only then turned back into inches. A
  // window 10 units wide at 1 to 1 on inch paper is 254 mm. With 200 mm printable it is cut to 200
  // and reported as 7.87.
  width = std::min(width, record.paperWidth - record.leftMargin - record.rightMargin);
  height = std::min(height, record.paperHeight - record.topMargin - record.bottomMargin);
  width /= inch;
  height /= inch;
  // The sizes are in the paper's units, which the line names.
  static const unsigned kUnitIds[] = {207861, 207862, 207863};
  static const wchar_t* const kUnitWords[] = {L"英寸", L"毫米", L"像素"};
  // A unit outside 0 to 2 is named as millimetres, which agrees with the factor of 1.0 it got
  // above, and keeps the index inside both tables.
  const int units = record.paperUnits >= 0 && record.paperUnits <= 2 ? record.paperUnits : 1;
  ResText unit(kUnitIds[units], kUnitWords[units]);
  ResText area(20785, L"有效打印区域:  %.2f %s宽 X %.2f %s高");
  kvutPrintf(L"\n");
  const wchar_t* unitWord = unit.load();
  kvutPrintf(area.load(), width, unitWord, height, unitWord);
  ResText viewport(20786, L"正在打印视口 %d。");
  kvutPrintf(L"\n");
  kvutPrintf(viewport.load(), static_cast<int>(shortVariable(L"CVPORT", 1)));
}
