// -PLOT's road: the first question, the layout, the page setup, the
// device, the plot file, the save of the settings and the plot itself.
#include "SubPlotCmd.h"

#include "PlotCommands.h"
#include "PlotEngineCalls.h"
#include "PlotSettingsAccess.h"
#include "SubPlotPrompts.h"

#include <printcore/publish/DeviceLists.h>
#include <printcore/publish/PageSetups.h>
#include <printcore/publish/PlotUtility.h>

#include <kitbase/utils/SystemVariables.h>

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/LayoutManager.h>
#include <host/PlotDeskServices.h>
#include <host/StatusCodes.h>
#include <host/TextScreen.h>
#include <host/ViewportStyles.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/NavDialog.h>
#include <moduleframe/ResText.h>

#include <mfc/WinStyles.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/GeTol.h>
#include <win32/Files.h>
#include <win32/ShellPath.h>

#include <algorithm>
#include <cmath>

namespace {

OdDbDatabase* plotDatabase() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
}

// The text is taken by value, so the caller's string keeps its blanks.
CString trimmed(CString text) {
  text.Trim();
  return text;
}

void printNotFound(const CString& name) { kvedPrompt(formatText(20021, L"<%s> 未找到。\n", name.GetString())); }

// Other text at a yes-or-no question: asked again at the keyboard; a
// program (a script) cannot answer again, so its command ends there, as at
// an unknown keyword, and the script's next line runs as a command
// instead of answering.
int refuseYesOrNo() {
  ResText message(20063, L"请回答“是”或“否”。 \n");
  kvutPrintf(L"%s", message.load());
  kvedTerminalLsp(0);
  // Zero tells the calling loop to ask again; the callers return any other value as the end of the
  // command.
  return calledByProgram() ? endAtRefusedAnswer(RTCAN) : 0;
}

CString layoutNameOf(const OdDbObjectId& id) {
  OdDbObjectPtr object = id.openObject();
  OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
  return layout.isNull() ? CString() : CString(layout->getLayoutName().c_str());
}

// The lookups and comparisons here use the name Model for the model layout; the translated word is
// only shown to the user and is turned back into Model when typed.
bool isModelName(const CString& name) { return sameText(name, L"Model"); }

// The visual style a viewport (record or entity) shows is neither 2D nor
// 3D wireframe; one that cannot be opened counts as wireframe.
bool showsShading(const OdDbObjectId& viewportId) {
  OdDbObjectPtr object;
  if (viewportId.openObject(object) != eOk) return false;
  OdDbObjectId styleId;
  // The id may belong to a viewport table record or to a viewport entity, so both casts are tried.
  // With neither, styleId stays null and the answer is false.
  if (OdDbViewportTableRecordPtr record = OdDbViewportTableRecord::cast(object.get()); !record.isNull())
    styleId = record->visualStyle();
  else if (OdDbViewportPtr entity = OdDbViewport::cast(object.get()); !entity.isNull())
    styleId = entity->visualStyle();
  object.release();
  OdDbObjectPtr styleObject;
  if (styleId.isNull() || styleId.openObject(styleObject) != eOk) return false;
  OdDbVisualStylePtr style = OdDbVisualStyle::cast(styleObject.get());
  if (style.isNull()) return false;
  const OdGiVisualStyle::Type type = style->type();
  return type != OdGiVisualStyle::k2DWireframe && type != OdGiVisualStyle::k3DWireframe;
}

short commandShortVariable(const wchar_t* name, short fallback) {
  // The variable starts as the fallback, so the fallback is returned when getVar leaves it
  // untouched.
  short value = fallback;
  jwutads::getVar(name, value, true);
  return value;
}

// The colon counts too, so a name such as C:plan.plt is taken as having a place already and is not
// moved into the user's document folder.
bool hasFolder(const CString& path) { return path.FindOneOf(L"\\/:") >= 0; }

}  // namespace

// Ends at once, with RTNORM and no question, when checkUnreconciledLayers returns true. Otherwise
// leave() must succeed before anything is asked, and once it has, back() runs whatever the prompts
// returned.
int runSubPlotCmd() {
  if (checkUnreconciledLayers()) return RTNORM;
  PaperSpaceSwitch space;
  if (space.leave() != RTNORM) return RTERROR;
  int status = RTNORM;
  {
    // The inner block destroys the command, and the device configuration it holds, before back()
    // is called. A failure of back() replaces the status of the prompts.
    CKvSubPlotCmd command;
    command.offerShadeQuality = CKvSubPlotCmd::viewNeedsShadeQuality();
    status = command.promptDetailed();
  }
  if (space.back() != RTNORM) status = RTERROR;
  return status;
}

CKvSubPlotCmd::CKvSubPlotCmd() = default;
CKvSubPlotCmd::~CKvSubPlotCmd() = default;

bool CKvSubPlotCmd::viewNeedsShadeQuality() {
  OdDbDatabase* database = plotDatabase();
  if (!database) return false;
  // With TILEMODE 1, or with a viewport active on a sheet (CVPORT 2 or more), only the active
  // viewport decides. With TILEMODE 0 and CVPORT 1 the sheet itself is active, so the layout's
  // viewports are checked until one shows shading.
  if (commandShortVariable(L"TILEMODE", 1) == 1 || commandShortVariable(L"CVPORT", 1) >= 2)
    return showsShading(kvedActiveViewportId());
  OdDbObjectPtr object;
  if (database->currentLayoutId().openObject(object) != eOk) return false;
  OdDbLayoutPtr layout = OdDbLayout::cast(object.get());
  if (layout.isNull()) return false;
  // The ids are copied out so that the layout can be closed before its viewports are opened.
  const OdDbObjectIdArray viewports = layout->getViewportArray();
  object.release();
  layout.release();
  for (const OdDbObjectId& viewport : viewports)
    if (showsShading(viewport)) return true;
  return false;
}

int CKvSubPlotCmd::promptDetailed() {
  ResText prompt(20017, L"是否需要详细打印配置？[是(Y)/否(N)] <否>: ");
  CString answer;
  // YBP and NBP choose the same sequences as Yes and No, but also set typedFileAnswer, which makes
  // the later write-to-file question take free text. Only a program gets kAnyInput, so that its
  // unknown word comes back as an answer and reaches the last branch.
  const int status = askKeyword(prompt.load(), 55000, L"Yes No YBP NBP _Yes No YBP NBP",
                                calledByProgram() ? kAnyInput : 0, answer);
  if (status == RTNONE) {
    detailed = false;
  } else if (status != RTNORM) {
    return status;
  } else if (sameText(answer, L"Yes")) {
    detailed = true;
  } else if (sameText(answer, L"No")) {
    detailed = false;
  } else if (sameText(answer, L"YBP")) {
    detailed = true;
    typedFileAnswer = true;
  } else if (sameText(answer, L"NBP")) {
    detailed = false;
    typedFileAnswer = true;
  } else {
    // A program's (a script's) unknown word ends the command: it says why.
    unknownKeyword();
    return RTNORM;
  }
  return promptLayoutName(detailed);
}

// ---- layout ----

void CKvSubPlotCmd::listLayouts() {
  ResText heading(20061, L"布局位于图形: ");
  kvutPrintf(L"%s\n", heading.load());
  OdDbObjectIdArray ids;
  PlotUtility::getLayouts(plotDatabase(), PlotUtility::kAllSpaces, ids);
  OdArray<OdString> names;
  PlotUtility::getLayoutName(ids, names);
  for (const OdString& name : names) {
    if (isModelName(name.c_str())) {
      ResText model(20067, L"模型");
      kvutPrintf(L"%s\n", model.load());
      continue;
    }
    // The line is printed as a format: a "%" of the name is doubled.
    CString line = name.c_str();
    line.Replace(L"%", L"%%");
    kvutPrintf((line + L"\n").GetString());
  }
  kvedTextScr();
}

// Asks for the layout and runs the rest of the command from inside this call, so that the named
// layout is current through the later questions and the plot. The detailed sequence loads the
// layout's settings and goes straight to the device; the short one asks for a page setup first.
int CKvSubPlotCmd::promptLayoutName(bool detailedSequence) {
  OdDbDatabase* database = plotDatabase();
  if (!database) return RTERROR;
  layoutId = database->currentLayoutId();
  const CString currentName = layoutNameOf(layoutId);
  ResText modelWord(20067, L"模型");
  const CString shown = isModelName(currentName) ? CString(modelWord.load()) : currentName;
  auto runSequence = [&]() {
    if (!detailedSequence) return promptPageSetupName();
    loadLayoutSettings(layoutId, nullptr);
    return promptDevice();
  };
  for (;;) {
    CString answer;
    const int status = askText(formatText(20018, L"输入布局名或 [?] <%s>: ", shown.GetString()), answer);
    if (status != RTNORM) return status;
    answer = trimmed(answer);
    if (answer == L"?") {
      listLayouts();
      continue;
    }
    if (answer == modelWord.load()) answer = L"Model";
    // An empty answer or the current layout's own name needs no switch: layoutId already holds the
    // current layout.
    if (answer.IsEmpty() || answer.CompareNoCase(currentName) == 0) return runSequence();
    OdDbObjectId found;
    if (PlotUtility::getLayoutByName(database, OdString(answer.GetString()), found) != eOk || found.isNull()) {
      printNotFound(answer);
      // At the keyboard an unknown layout is asked for again; a program's run ends here instead,
      // so its next lines are not taken as further layout names.
      if (calledByProgram()) return endAtRefusedAnswer(RTNORM);
      continue;
    }
    if (!isModelName(answer)) {
      ResText regenerating(20048, L"正在重生成布局。\n");
      kvedPrompt(regenerating.load());
    }
    layoutId = found;
    KvDbLayoutManager* manager = kvdbLayoutManager();
    if (!manager) return RTERROR;
    // The name is read back from the layout found, so the manager gets the drawing's own spelling
    // rather than the typed one.
    manager->setCurrentLayout(OdString(layoutNameOf(found).GetString()));
    const int result = runSequence();
    // The former layout is made current again whatever the sequence returned, a cancel included.
    manager->setCurrentLayout(OdString(currentName.GetString()));
    return result;
  }
}

// ---- page setup (short sequence) ----

int CKvSubPlotCmd::promptPageSetupName() {
  OdDbDatabase* database = plotDatabase();
  OdString currentSetup;
  {
    // The block closes the layout before loadLayoutSettings, which may have to open it for
    // writing.
    OdDbPlotSettingsPtr settings;
    if (openPlotSettings(settings, layoutId, OdDb::kForRead) != eOk) return 0;
    currentSetup = settings->getPlotSettingsName();
  }
  for (;;) {
    CString answer;
    const int status = askText(formatText(20019, L"输入页面设置名 <%s>: ", currentSetup.c_str()), answer);
    if (status != RTNORM) return status;
    answer = trimmed(answer);
    if (answer.IsEmpty()) {
      layoutId = database->currentLayoutId();
      // The current name may be empty; loadLayoutSettings then keeps the layout's own settings.
      loadLayoutSettings(layoutId, currentSetup.c_str());
      return promptDevice();
    }
    if (answer[0] != L'*') {
      OdDbObjectId found;
      if (PlotUtility::getPlotSettingByName(database, OdString(answer.GetString()), found) != eOk) {
        printNotFound(answer);
        continue;
      }
      bool modelSetup = false;
      {
        OdDbPlotSettingsPtr settings;
        if (openPlotSettings(settings, found, OdDb::kForRead) == eOk) modelSetup = settings->modelType();
      }
      const bool modelCurrent = PlotUtility::currentLayoutModeltype();
      // A page setup made for model space fits only the model layout, and one made for paper space
      // only a sheet. The message depends on which side is current, and the question is asked
      // again.
      if (modelSetup != modelCurrent) {
        if (modelCurrent) {
          ResText refused(20045, L"无法在模型空间中使用图纸空间设置。\n");
          kvedPrompt(refused.load());
        } else {
          ResText refused(20046, L"无法在图纸空间中使用模型选项卡设置。\n");
          kvedPrompt(refused.load());
        }
        continue;
      }
      pageSetupId = found;
      // The id passed is that of a page setup and not of a layout, so layoutId stays as it is and
      // still names the layout to be plotted.
      loadLayoutSettings(found, answer.GetString());
      return promptDevice();
    }
    CString name = answer.Mid(1);
    // A closing star is optional: *Layout1* becomes Layout1* after Mid(1) and then Layout1, the
    // same as for *Layout1.
    if (!name.IsEmpty() && name[name.GetLength() - 1] == L'*') name = name.Left(name.GetLength() - 1);
    ResText modelWord(20020, L"模型");
    if (name == modelWord.load()) name = L"Model";
    OdDbObjectId found;
    if (PlotUtility::getLayoutByName(database, OdString(name.GetString()), found) != eOk || found.isNull()) {
      printNotFound(name);
      continue;
    }
    bool modelLayout = false;
    {
      OdDbPlotSettingsPtr settings;
      if (openPlotSettings(settings, found, OdDb::kForRead) == eOk) modelLayout = settings->modelType();
    }
    const bool modelSpace = commandShortVariable(L"TILEMODE", 1) == 1;
    if (modelSpace && !modelLayout) {
      ResText refused(20045, L"无法在模型空间中使用图纸空间设置。\n");
      kvedPrompt(refused.load());
      continue;
    }
    if (!modelSpace && modelLayout) {
      ResText refused(20046, L"无法在图纸空间中使用模型选项卡设置。\n");
      kvedPrompt(refused.load());
      continue;
    }
    // From here on the layout named with the star replaces the one chosen before: the default file
    // name, the save and the plot all follow layoutId.
    layoutId = found;
    loadLayoutSettings(layoutId, nullptr);
    return promptDevice();
  }
}

// Fills the layout record in a fixed order: first the copy of the layout, then limits and extents
// from the system variables, and in the short sequence the named page setup on top. False means
// that the id is null, that the page setup could not be found or copied, or that the layout could
// not be opened to look at or clear its page setup name.
bool CKvSubPlotCmd::loadLayoutSettings(const OdDbObjectId& id, const wchar_t* pageSetupName) {
  if (id.isNull()) return false;
  bool isLayout = false;
  PlotUtility::getIsLayout(id, isLayout);
  // An id that is no layout is a page setup, which has no layout data of its own; the record then
  // comes from layoutId.
  PlotUtility::copyLayoutObj(isLayout ? id : layoutId, layout, false);
  // The locals start with the layout's own limits, which therefore stand if a variable cannot be
  // read.
  OdGePoint2d limitsMin = layout.limitsMin, limitsMax = layout.limitsMax;
  jwutads::getVar(L"LIMMIN", limitsMin, true);
  jwutads::getVar(L"LIMMAX", limitsMax, true);
  layout.limitsMin = limitsMin;
  layout.limitsMax = limitsMax;
  // EXTMIN and EXTMAX tell model space; a sheet's extents are those of its
  // own entities and viewports, as the record already holds them.
  OdDbDatabase* database = plotDatabase();
  if (!database || layout.blockId == database->getModelSpaceId()) {
    jwutads::getVar(L"EXTMIN", layout.extentsMin, true);
    jwutads::getVar(L"EXTMAX", layout.extentsMax, true);
  }
  // The detailed sequence stops here, with the page setup name as copied and the drawing
  // unchanged. Whether that name still holds is decided later, in saveToLayout.
  if (detailed) return true;
  layout.pageSetupName = pageSetupName ? pageSetupName : L"";
  if (pageSetupName && *pageSetupName) {
    OdDbObjectId setupId;
    if (PlotUtility::getPlotSettingByName(plotDatabase(), OdString(pageSetupName), setupId) != eOk) return false;
    // The cast hands over only the plot settings part of the record, so the page setup replaces
    // those fields while the ones PlotLayout adds stay as loaded.
    return PlotUtility::copyPlotSettingObj(setupId, static_cast<PlotUtility::PlotSettings&>(layout), false) == eOk;
  }
  OdDbPlotSettingsPtr settings;
  if (openPlotSettings(settings, layoutId, OdDb::kForRead) != eOk) return false;
  // Only a name that is there is cleared: the drawing stays untouched otherwise.
  if (settings->getPlotSettingsName().isEmpty()) return true;
  // The layout is closed after the read and opened afresh for writing, only now that a change is
  // known to be needed.
  settings.release();
  if (openPlotSettings(settings, layoutId, OdDb::kForWrite) != eOk) return false;
  settings->setPlotSettingsName(OdString());
  return true;
}

// ---- device ----

const OutputDevice* CKvSubPlotCmd::chosenDevice() const {
  // The index is a position in the shared list, so it is good only for the list as findDevice last
  // searched it. After a refresh the device has to be looked up again before the index is used.
  const OutputDeviceList& list = outputDeviceList();
  if (deviceIndex < 0 || deviceIndex >= static_cast<int>(list.devices.length())) return nullptr;
  return list.devices[deviceIndex];
}

// The layout's device; for a layout with none (a new drawing's), the first
// device that can plot, so that Enter plots rather than ends the command.
CString CKvSubPlotCmd::offeredDevice() {
  const CString own = layout.deviceName.c_str();
  if (own.CompareNoCase(L"None") != 0) return own;
  OutputDeviceList& list = outputDeviceList();
  refreshOutputDeviceList(list);
  // With no device in the list the layout's None stays on offer, and promptDevice refuses it if it
  // is accepted.
  return list.devices.isEmpty() ? own : CString(list.devices[0]->name);
}

// Asks until a device is found whose configuration loads, then goes on to the paper size in the
// detailed sequence or to the write-to-file question in the short one.
int CKvSubPlotCmd::promptDevice() {
  const OdString before = layout.deviceName;
  ResText noneWord(20069, L"无");
  for (;;) {
    const CString offered = offeredDevice();
    const bool none = offered.CompareNoCase(L"None") == 0;
    const CString shown = none ? CString(noneWord.load()) : offered;
    CString answer;
    const int status = askText(formatText(20022, L"输入输出设备的名称或 [?] <%s>: ", shown.GetString()), answer);
    if (status == RTNONE) continue;
    if (status != RTNORM) return status;
    answer = trimmed(answer);
    if (answer == L"?" || answer == L"_?") {
      ResText heading(207841, L"Available plot devices.\n");
      kvutPrintf(L"%s", heading.load());
      OutputDeviceList& list = outputDeviceList();
      refreshOutputDeviceList(list);
      for (const OutputDevice* device : list.devices) kvutPrintf(L"    \"%s\"\n", device->name);
      kvedTextScr();
      continue;
    }
    // Enter takes the offered device. When none is on offer, shown is the translated word for
    // None, so Enter runs into the refusal just below.
    if (answer.IsEmpty()) answer = shown;
    if (answer == noneWord.load()) {
      ResText refused(20052, L"无法用“无”设备进行打印。\n");
      kvedPrompt(refused.load());
      return RTCAN;
    }
    bool found = findDevice(answer);
    if (!found) {
      // A typed path is tried again by its file name alone, for both kinds of slash:
      // C:\plotters\A4.pc3 gives A4.pc3. Without a slash ReverseFind gives -1, and Mid(0) keeps
      // the whole text.
      CString fileName = answer.Mid(answer.ReverseFind(L'\\') + 1);
      fileName = fileName.Mid(fileName.ReverseFind(L'/') + 1);
      if (fileName != answer) found = findDevice(fileName);
    }
    if (!found) {
      printNotFound(answer);
      continue;
    }
    deviceName = answer.GetString();
    if (detailed) return promptPaperSize();
    // By now selectDevice has put the listed name into the layout, so typing A4 where A4.pc3 was
    // set is no change. A different device makes the page setup name untrue and the old paper
    // unsuitable, so the name is dropped and the paper on offer is taken.
    if (CString(layout.deviceName.c_str()).CompareNoCase(before.c_str()) != 0) {
      layout.pageSetupName = OdString();
      takeOfferedPaper();
    }
    return promptWriteToFile();
  }
}

// Looks the name up without regard to case in a freshly read list, first as typed and then with
// .pc3 added, so A4 finds A4.pc3. The result is true only if the configuration loads as well; a
// damaged device therefore counts as not found for the caller.
bool CKvSubPlotCmd::findDevice(const CString& name) {
  OutputDeviceList& list = outputDeviceList();
  refreshOutputDeviceList(list);
  auto search = [&](const CString& wanted) {
    for (unsigned i = 0; i < list.devices.length(); ++i)
      if (wanted.CompareNoCase(list.devices[i]->name) == 0) return static_cast<int>(i);
    return -1;
  };
  int index = search(name);
  if (index < 0 && !(name.GetLength() >= 4 && name.Right(4).CompareNoCase(L".pc3") == 0)) index = search(name + L".pc3");
  if (index < 0) return false;
  deviceIndex = index;
  return selectDevice(index);
}

bool CKvSubPlotCmd::reloadConfiguration() {
  const OutputDevice* device = chosenDevice();
  if (!device) return false;
  // The second argument tells a plotter configuration file (true) from a system printer (false).
  // The driver is set up only after the configuration has been read.
  return pc3.initPC3(device->fullPath, device->isSystemPrinter == 0) && pc3.initDriverMrg();
}

bool CKvSubPlotCmd::selectDevice(int index) {
  deviceIndex = index;
  const OutputDevice* device = chosenDevice();
  if (!device) return false;
  if (!reloadConfiguration()) {
    ResText message = device->isSystemPrinter
                          ? ResText(20787, L"无法使用此绘图仪配置，原因可能包括: 找不到驱动程序，找不到设备，或者驱动程序有问题。")
                          : ResText(20788, L"不能识别的版本，不能读取。");
    KvUiMessageBox(message.load(), nullptr, MB_ICONERROR);
    // The box is gone once answered, and a script's box is seen by nobody:
    // the command line keeps which device is damaged and why, before the
    // step says that it was not found.
    const CString where = device->isSystemPrinter ? CString(device->fullPath)
                                                  : CString(zarnFullNativePath(device->fullPath).c_str());
    kvutPrintf(L"%s: %s\n", where.GetString(), message.load());
    return false;
  }
  // The layout takes the device only after its configuration has loaded, so a failure leaves the
  // former name in place. The default paper is chosen after that, for the new device.
  layout.deviceName = device->name;
  defaultPaperName();
  return true;
}

// ---- plot file ----

CString CKvSubPlotCmd::defaultExtension() const {
  const CString extension = pc3.getDefaultExtName();
  return extension.IsEmpty() ? CString(L"plt") : extension;
}

CString CKvSubPlotCmd::defaultPlotFileName(bool withFolder) {
  KvApDocumentManager* manager = kvDocManagerPtr();
  CString document = manager && manager->curDocument() ? CString(manager->curDocument()->fileName()) : CString();
  const int dot = document.ReverseFind(L'.');
  const int separator = std::max(document.ReverseFind(L'\\'), document.ReverseFind(L'/'));
  // Only a dot behind the last separator starts an extension; a dot in a folder name must not cut
  // the path. With layout Layout1 and extension plt, C:\jobs\plan.dwg gives
  // C:\jobs\plan-Layout1.plt.
  if (dot > separator) document = document.Left(dot);
  CString name = document + L"-" + layoutNameOf(layoutId) + L"." + defaultExtension();
  // A drawing name without a folder would give a plot file without one, so the user's document
  // folder is put in front when a full path is wanted.
  if (withFolder && !hasFolder(name)) {
    wchar_t folder[MAX_PATH] = {};
    if (kvutGetUserDocumentDir(folder, MAX_PATH) == RTNORM) name = kvutCombinePath(folder, name).c_str();
  }
  return name;
}

// Leaves the path in plotFileName and returns true, or returns false when the user gives up; the
// callers then end the command with RTCAN. The dialog is used at the keyboard when FILEDIA is not
// 0, or when the typed answer starts with a tilde.
bool CKvSubPlotCmd::promptPlotFileName() {
  for (;;) {
    if (!calledByProgram() && commandShortVariable(L"FILEDIA", 1) != 0) return browsePlotFile();
    const CString fallback = defaultPlotFileName(true);
    CString answer;
    if (askText(formatText(20108, L"输入文件名 <%s>: ", fallback.GetString()), answer) != RTNORM) return false;
    answer = trimmed(answer);
    if (!answer.IsEmpty() && answer[0] == L'~') return browsePlotFile();
    if (answer.IsEmpty()) answer = fallback;
    const int dot = answer.ReverseFind(L'.');
    const CString extension = dot >= 0 ? answer.Mid(dot) : CString();
    // An ending other than the device's own or .plt is taken as part of the name: for a plt
    // device, plan.v2 becomes plan.v2.plt. A dot in a folder does no harm, since C:\a.b\plan
    // yields .b\plan, which matches neither, and the extension is added.
    if (extension.CompareNoCase(L"." + pc3.getDefaultExtName()) != 0 && extension.CompareNoCase(L".plt") != 0)
      answer += L"." + defaultExtension();
    // The folder has to be added before the checks below, which test the path the plot will really
    // be written to.
    if (!hasFolder(answer)) {
      wchar_t folder[MAX_PATH] = {};
      if (kvutGetUserDocumentDir(folder, MAX_PATH) == RTNORM) answer = kvutCombinePath(folder, answer).c_str();
    }
    plotFileName = answer.GetString();
    if (!plotjwut::isValideFilename(answer)) {
      // Asked again, saying why (no such folder, or one that takes no file:
      // read-only, not ours), so that a script shows where it went astray.
      const int separator = std::max(answer.ReverseFind(L'\\'), answer.ReverseFind(L'/'));
      // A file directly under the root has its separator at 0 and so no folder text; that counts
      // as an existing folder, and the message then speaks of the file.
      const CString folder = separator > 0 ? answer.Left(separator) : CString();
      const DWORD attributes = folder.IsEmpty() ? FILE_ATTRIBUTE_DIRECTORY : GetFileAttributesW(folder);
      if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        kvutPrintf(L"%s", formatText(207845, L"The folder %s does not exist.\n", folder.GetString()).GetString());
      else
        kvutPrintf(L"%s", formatText(207850, L"The file %s cannot be written.\n", answer.GetString()).GetString());
      continue;
    }
    if (!PathFileExistsW(answer)) return true;
    CString overwrite;
    const int status = askKeyword(
        formatText(20784, L"%s 已经存在，是否覆盖？[是(Y)/否(N)] <N>: ", answer.GetString()), 10001,
        L"Yes No _Yes No", 0, overwrite);
    // No, Enter and a cancel all give false, which ends the command; another name is not asked
    // for.
    return status == RTNORM && sameText(overwrite, L"Yes");
  }
}

bool CKvSubPlotCmd::browsePlotFile() {
  CNavDataArray chosen;
  CNavFilterArray filters;
  const CString extension = pc3.getDefaultExtName();
  CString pattern = L"*." + extension;
  // A device without an extension of its own gets plt here, as in defaultExtension, and for jpg
  // both usual spellings are shown.
  if (extension.IsEmpty())
    pattern = L"*.plt";
  else if (sameText(extension, L"jpg"))
    pattern = L"*.jpg;*.jpeg";
  ResText description(20145, L"打印文件 ");
  filters.AddFilter(pattern, description.load());
  CKvUiNavDialog dialog(chosen, filters);
  // The dialog is told to confirm a replacement itself, so no overwrite question follows as it
  // does for a typed name.
  dialog.SetConfirmReplace(true);
  dialog.SetOpenFile(false);
  ResText caption(201081, L"创建打印文件");
  dialog.SetDialogCaption(caption.load());
  dialog.SetInitialFileName(defaultPlotFileName(false));
  if (dialog.DoModal() != IDOK || chosen.GetCount() == 0) return false;
  plotFileName = chosen.GetAt(0)->GetText().GetString();
  return true;
}

// ---- write to file ----

int CKvSubPlotCmd::promptWriteToFile() {
  if (typedFileAnswer) return promptWriteToFileTyped();
  writeToFile = false;
  const CString port = pc3.get_port();
  // A device with no port, or with the port FILE:, can only write to a file, so the yes-or-no
  // question is skipped and the name is asked for at once.
  if (port.IsEmpty() || sameText(port, L"FILE:")) {
    writeToFile = true;
    if (!promptPlotFileName()) return RTCAN;
    return promptSaveChanges();
  }
  ResText prompt(20023, L"是否打印到文件 [是(Y)/否(N)] <N>: ");
  for (;;) {
    CString answer;
    const int status = askKeyword(prompt.load(), 10001, L"Yes No _Yes No", kAnyInput, answer);
    if (status == RTNORM && sameText(answer, L"Yes")) {
      // The flag is set only once a file name is there, so a plot to file does not go on without
      // one.
      if (!promptPlotFileName()) return RTCAN;
      writeToFile = true;
      return promptSaveChanges();
    }
    // A cancel here counts as No.
    if ((status == RTNORM && sameText(answer, L"No")) || status == RTNONE || status == RTCAN)
      return promptSaveChanges();
    if (status != RTNORM) return status;
    if (const int refused = refuseYesOrNo()) return refused;
  }
}

// The form for YBP and NBP: the answer is read as plain text and matched here against the accepted
// spellings. Unlike promptWriteToFile, it puts the question even when the port is FILE:.
int CKvSubPlotCmd::promptWriteToFileTyped() {
  const CString port = pc3.get_port();
  writeToFile = port.IsEmpty() || sameText(port, L"FILE:");
  ResText prompt(20023, L"是否打印到文件 [是(Y)/否(N)] <N>: ");
  for (;;) {
    CString answer;
    const int status = askText(prompt.load(), answer);
    if (status == RTCAN) return promptSaveChanges();
    if (status != RTNORM) return status;
    answer = trimmed(answer);
    for (const wchar_t* yes : {L"Yes", L"ye", L"y", L"_Yes", L"_ye", L"_y"}) {
      if (!sameText(answer, yes)) continue;
      if (!promptPlotFileName()) return RTCAN;
      writeToFile = true;
      return promptSaveChanges();
    }
    // The empty text in the list makes Enter count as No, and a cancel was already treated the
    // same way above.
    for (const wchar_t* no : {L"No", L"n", L"_No", L"_n", L""})
      if (sameText(answer, no)) return promptSaveChanges();
    if (const int refused = refuseYesOrNo()) return refused;
  }
}

// ---- save ----

int CKvSubPlotCmd::promptSaveChanges() {
  if (offerShadeQuality) {
    ResText prompt(20040, L"Save changes to page setup (or set shade plot quality)? [Yes/No/Quality] <No>: ");
    CString answer;
    const int status = askKeyword(prompt.load(), 55006, L"Yes No Quality _Yes No Quality", 0, answer);
    if (status == RTNORM && sameText(answer, L"Yes")) return saveToLayout() ? promptProceed() : refuseUnsaved();
    if (status == RTNORM && sameText(answer, L"Quality")) return promptShadeQuality();
    if (status == RTNONE || (status == RTNORM && sameText(answer, L"No"))) return promptProceed();
    return status;
  }
  ResText prompt(20024, L"Save changes to page setup? [Yes/No] <No>: ");
  for (;;) {
    CString answer;
    const int status = askKeyword(prompt.load(), 10001, L"Yes No _Yes No", kAnyInput, answer);
    if (status == RTNORM && sameText(answer, L"Yes")) return saveToLayout() ? promptProceed() : refuseUnsaved();
    if (status == RTNONE || (status == RTNORM && sameText(answer, L"No"))) return promptProceed();
    if (status != RTNORM) return status;
    if (const int refused = refuseYesOrNo()) return refused;
  }
}

int CKvSubPlotCmd::promptShadeQuality() {
  struct Level {
    const wchar_t* keyword;
    unsigned wordId;
    const wchar_t* word;
  };
  // The position in this table is the value kept in shadePlotResLevel, from 0 for Draft to 5 for
  // Custom, so the order must not change. The capital R in pResentation marks its short form,
  // because P already stands for Preview.
  static const Level kLevels[] = {{L"Draft", 20101, L"草稿"},        {L"Preview", 20102, L"预览"},
                                  {L"Normal", 20103, L"普通"},       {L"pResentation", 20104, L"演示"},
                                  {L"Maximum", 20105, L"最大"},      {L"Custom", 20088, L"自定义"}};
  CString word;
  // A stored level outside the table must not be used as an index; the prompt then shows an empty
  // default.
  if (layout.shadePlotResLevel >= 0 && layout.shadePlotResLevel <= 5) {
    ResText levelWord(kLevels[layout.shadePlotResLevel].wordId, kLevels[layout.shadePlotResLevel].word);
    word = levelWord.load();
  }
  CString answer;
  const int status = askKeyword(
      formatText(20041, L"输入着色打印质量 [草稿(D)/预览(P)/普通(N)/演示(R)/最大(M)/自定义(C)] <%s>: ",
                 word.GetString()),
      55007, L"Draft Preview Normal pResentation Maximum Custom _Draft Preview Normal pResentation Maximum Custom", 0,
      answer);
  if (status == RTNONE) {
    // Clearing the flag makes promptSaveChanges come back with the plain yes-or-no form, so the
    // quality is offered only once.
    offerShadeQuality = false;
    return promptSaveChanges();
  }
  if (status != RTNORM) return status;
  offerShadeQuality = false;
  for (int level = 0; level < 6; ++level)
    if (sameText(answer, kLevels[level].keyword)) layout.shadePlotResLevel = level;
  if (layout.shadePlotResLevel == 5 && sameText(answer, L"Custom")) {
    for (;;) {
      int dpi = 0;
      kvedInitGet(0, nullptr);
      const int dpiStatus = kvedGetInt(formatText(20042, L"输入自定义 dpi <%d>: ",
                                                  static_cast<int>(layout.shadePlotCustomDpi)),
                                       &dpi);
      // Enter keeps the dpi already in the layout, which is not checked against the range.
      if (dpiStatus == RTNONE) break;
      if (dpiStatus != RTNORM) return dpiStatus;
      // Only 100 to 300 is accepted, both ends included, so the cast to 16 bits below cannot lose
      // anything; 600 is refused and asked for again.
      if (dpi < 100 || dpi > 300) {
        ResText range(20043, L"需要 100 和 300 之间的整数.\n");
        kvedPrompt(range.load());
        continue;
      }
      layout.shadePlotCustomDpi = static_cast<int16_t>(dpi);
      break;
    }
  }
  return promptSaveChanges();
}

// Tells whether the answers changed anything that a page setup holds. Names are compared without
// regard to case and numbers exactly, except for the plot origin, which has a tolerance.
bool CKvSubPlotCmd::settingsDiffer(const PlotUtility::PlotSettings& stored) const {
  const PlotUtility::PlotSettings& now = layout;
  const OdGeTol tolerance;
  auto differ = [](double a, double b) { return a != b; };
  if (CString(now.deviceName.c_str()).CompareNoCase(stored.deviceName.c_str()) != 0) return true;
  if (differ(now.paperWidth, stored.paperWidth) || differ(now.paperHeight, stored.paperHeight)) return true;
  if (now.plotType != stored.plotType) return true;
  // The window corners count only while plotType is 4, and the view name only while it is 3, so
  // leftovers of a plot type not in use do not pass for a change.
  if (now.plotType == 4 &&
      (differ(now.windowXmin, stored.windowXmin) || differ(now.windowYmin, stored.windowYmin) ||
       differ(now.windowXmax, stored.windowXmax) || differ(now.windowYmax, stored.windowYmax)))
    return true;
  if (now.plotType == 3 && CString(now.viewName.c_str()).CompareNoCase(stored.viewName.c_str()) != 0) return true;
  if (now.plotCentered != stored.plotCentered) return true;
  if (!OdGePoint2d(now.plotOriginX, now.plotOriginY)
           .isEqualTo(OdGePoint2d(stored.plotOriginX, stored.plotOriginY), tolerance))
    return true;
  if (differ(now.customScaleNumerator, stored.customScaleNumerator) ||
      differ(now.customScaleDenominator, stored.customScaleDenominator))
    return true;
  if (now.scaleLineweights != stored.scaleLineweights || now.useStandardScale != stored.useStandardScale ||
      now.paperUnits != stored.paperUnits || now.plotRotation != stored.plotRotation)
    return true;
  if (CString(now.plotStyleTableName.c_str()).CompareNoCase(stored.plotStyleTableName.c_str()) != 0) return true;
  return now.shadePlotCustomDpi != stored.shadePlotCustomDpi || now.shadePlot != stored.shadePlot ||
         now.shadePlotResLevel != stored.shadePlotResLevel || now.printLineweights != stored.printLineweights ||
         now.drawViewportsFirst != stored.drawViewportsFirst || now.plotHidden != stored.plotHidden ||
         now.plotWithPlotStyles != stored.plotWithPlotStyles;
}

bool CKvSubPlotCmd::saveToLayout() {
  // The listed name, not the text typed: a name found only after taking
  // its folder off or adding ".pc3" would leave the layout with a device
  // no list knows.
  const OutputDevice* device = chosenDevice();
  layout.deviceName = device ? OdString(device->name) : deviceName;
  layout.deviceCaption = pc3.get_pc3_filename();
  layout.paperCaption = pc3.get_driverstring();
  layout.notApplicableCaption = pc3.get_port();
  layout.messageCaption = pc3.get_description();
  // The short sequence has already settled the page setup name when the device was chosen. Here
  // the layout is read again as stored, before it is opened for writing, and if the answers differ
  // from it the name is dropped, as it would no longer describe the settings.
  if (detailed) {
    PlotUtility::PlotLayout stored;
    PlotUtility::copyLayoutObj(layoutId, stored, false);
    if (settingsDiffer(stored)) layout.pageSetupName = OdString();
  }
  OdDbPlotSettingsPtr settings;
  if (openPlotSettings(settings, layoutId, OdDb::kForWrite) != eOk) return false;
  return writePlotSettingsWhole(layout, settings.get()) == eOk;
}

// The command ends without plotting, as before, but not in silence.
int CKvSubPlotCmd::refuseUnsaved() {
  const CString name = layoutNameOf(layoutId);
  // The finished text goes through %s because a layout name may hold a percent sign, which would
  // otherwise be read as a format.
  kvutPrintf(L"%s", formatText(207848, L"\n无法将页面设置完整保存到布局 %s，未打印。\n", name.GetString()).GetString());
  // The plot asked for was not made: the run fails.
  zarnNoteRunFailure(formatText(48353, L"the page setup could not be saved to the layout %s; nothing was plotted",
                                name.GetString())
                         .GetString());
  // RTNORM ends the command normally; the failure itself is carried by the note above.
  return RTNORM;
}

// ---- proceed ----

int CKvSubPlotCmd::promptProceed() {
  bool background = false, stamp = false, saveWithLayout = false;
  // Background plotting and the plot stamp follow the last print settings, since no question here
  // asks for them. They are set after any save, so the layout just written does not receive them.
  PlotUtility::getLastPrintSettingReg(background, stamp, saveWithLayout);
  layout.backgroundPlot = background ? 1 : 0;
  layout.plotStamp = stamp ? 1 : 0;
  ResText prompt(20025, L"是否继续打印？[是(Y)/否(N)] <Y>: ");
  for (;;) {
    CString answer;
    const int status = askKeyword(prompt.load(), 10001, L"Yes No _Yes No", kAnyInput, answer);
    // Enter means Yes here, whereas at the save and write-to-file questions it means No.
    if (status == RTNONE || (status == RTNORM && sameText(answer, L"Yes"))) {
      reportPlotArea(layout);
      // The plot uses the record in memory, so the answers take effect even when they were not
      // saved to the layout.
      printWithRawData(&layout, 1, writeToFile, CString(plotFileName.c_str()));
      return RTNORM;
    }
    // No is returned as a cancel, so that the callers up to runSubPlotCmd can tell it from a
    // finished command.
    if (status == RTNORM && sameText(answer, L"No")) return RTCAN;
    if (status != RTNORM) return status;
    if (const int refused = refuseYesOrNo()) return refused;
  }
}
