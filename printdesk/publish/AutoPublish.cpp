/*
 * Publishes one drawing with the automatic publish options stored in the registry. autoPublish()
 * loads the options, lets triggerPublishes() decide whether this trigger applies, adds the
 * drawing, drops the sheets that are not wanted and hands the remaining records to zarnPublish().
 * Leaving before the drawing is added is a quiet RTCAN; a failure after that is also noted as a
 * failure of the run. autoPublishType() reads the same options just for the output type.
 */
#include "AutoPublish.h"

#include <printcore/publish/PublishJob.h>
#include <printcore/publish/PublishManager.h>

#include <kitbase/utils/KvEdRegistry.h>
#include <moduleframe/ResText.h>

#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/StatusCodes.h>
#include <host/ui/KvUiMessageBox.h>

#include <mfc/CString.h>
#include <mfc/WinStyles.h>
#include <win32/Files.h>
#include <win32/Format.h>

#include <vector>

namespace {

// Whether the trigger publishes with the stored publish time; asking
// ones ask first.
bool triggerPublishes(int trigger, const AutoPublishManager& manager) {
  if (trigger == kAutoPublishOnRequest) return true;
  // Times 0 and 2 belong to saving, 1 and 3 to closing; 2 and 3 ask first. With time 3 a close
  // brings up the question, while a save returns false without one.
  const int time = manager.publishTime;
  const bool matches = (time == 0 || time == 2) ? trigger == kAutoPublishOnSave
                       : (time == 1 || time == 3) ? trigger == kAutoPublishOnClose
                                                  : false;
  if (!matches) return false;
  if (time < 2) return true;
  const wchar_t* type = manager.publishType == PublishManager::kPublishDWF    ? L"DWF"
                        : manager.publishType == PublishManager::kPublishDWFx ? L"DWFx"
                        : manager.publishType == PublishManager::kPublishPDF  ? L"PDF"
                                                                              : L"";
  CString question;
  question.Format(ResText(21152, L"AutoPublish current drawing file to %s file using Automatic Publish Settings?").load(),
                  type);
  ResText caption(21151, L"Auto-Publish");
  return KvUiMessageBox(question.GetString(), caption.load(), MB_YESNO | MB_ICONINFORMATION) == IDYES;
}

// A drawing that was to be published and was not fails the run.
void noteNotPublished(const wchar_t* drawingPath) {
  // Without a path there is no drawing to name, so the general message is noted.
  if (!drawingPath || !*drawingPath) {
    zarnNoteRunFailure(ResText(48351, L"sheets of the publish job were not published").load());
    return;
  }
  zarnNoteRunFailure(zarnFormat(ResText(48352, L"the drawing %s was not published automatically").load(),
                                zarnFullNativePath(drawingPath).c_str()));
}

}  // namespace

int autoPublishType() {
  AutoPublishManager manager;
  CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
  CKvEdRegistry key;
  // When the key cannot be opened, the manager keeps the type it was constructed with.
  if (root.isOpen() && root.openSubKey(L"autopublishoptions", key) == ERROR_SUCCESS) {
    root.close();
    manager.loadAutoPublishOption(key);
  }
  return manager.publishType;
}

int autoPublish(const wchar_t* drawingPath, const wchar_t* outputFolder, int trigger) {
  AutoPublishManager manager;
  {
    // The block ends the life of both registry objects before the question or the publish job can
    // run.
    CKvEdRegistry root = CKvEdRegistry::RegDialogSettingRoot();
    CKvEdRegistry key;
    if (!root.isOpen() || root.openSubKey(L"autopublishoptions", key) != ERROR_SUCCESS) return RTCAN;
    root.close();
    manager.loadAutoPublishOption(key);
  }
  // Must follow the loading of the options, which would otherwise replace the caller's folder.
  if (outputFolder && *outputFolder) manager.outputFolder = outputFolder;
  if (!triggerPublishes(trigger, manager)) return RTCAN;

  std::vector<PublishLayoutRecord*> records;
  const bool named = drawingPath && *drawingPath;
  if (named && manager.addPublishDrawing(drawingPath, 0) != RTNORM) {
    // A drawing without a readable file (never saved, or gone) has nothing
    // to publish: the user hears of it instead of nothing happening.
    CString message;
    message.Format(ResText(29574, L"\n无法读取图形 %s，未自动发布。").load(), drawingPath);
    kvutPrintf(L"%s", message.GetString());
    noteNotPublished(drawingPath);
    return RTCAN;
  }
  if (named && manager.drawings().length() == 1) {
    PublishDrawing* drawing = manager.drawings()[0];
    // Deleting the last sheet deletes the drawing: keep a copy of the list.
    const OdArray<PublishLayoutRecord*> sheets = drawing->sheets();
    // Once false, the drawing has gone with its last sheet, and neither the loop nor the
    // collecting below may touch the pointer again.
    bool drawingLeft = true;
    for (int i = static_cast<int>(sheets.length()) - 1; i >= 0 && drawingLeft; --i) {
      PublishLayoutRecord* sheet = sheets[i];
      const bool model = sheet->layout.modelType != 0;
      // A publishLayouts of 0 keeps the model, 1 keeps the layouts, and other values keep both.
      // With 1, a drawing of a model and two layouts ends up with two records.
      const bool unwanted = (manager.publishLayouts == 0 && !model) || (manager.publishLayouts == 1 && model);
      if (sheet->errorStatus() != PublishLayoutRecord::kRecordOk || unwanted) {
        // Has to be read before the deletion, because afterwards the drawing may no longer exist.
        const bool last = drawing->sheets().length() == 1;
        manager.deletePublishRecord(sheet);
        if (last) drawingLeft = false;
      }
    }
    if (drawingLeft)
      for (PublishLayoutRecord* sheet : drawing->sheets()) records.push_back(sheet);
  }
  // The list can be empty here, when each sheet was dropped; the job's status alone decides the
  // result.
  if (zarnPublish(&manager, records, 0, 1, false) == eOk) return RTNORM;
  // The job told which sheets failed and why; the run fails as well.
  noteNotPublished(drawingPath);
  return RTCAN;
}
