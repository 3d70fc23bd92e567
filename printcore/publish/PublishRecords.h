#pragma once
// The sheets of a publish job and the drawings they come from. A sheet is
// one layout of one drawing with the page setup it is plotted with and the
// name it is published under; a drawing groups its sheets and owns the
// named page setups read from it. Both belong to a PublishManager.
#include <printcore/PrintcoreApi.h>
#include <printcore/publish/PlotRecords.h>

#include <mfc/CString.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <memory>
#include <utility>
#include <vector>

class CComboBox;
class CWnd;
class KvApDocument;
class OdDbDatabase;
class PublishDrawing;
class PublishManager;

class PRINTCORE_API PublishLayoutRecord {
 public:
  // 0 usable; 1 and 4 an uninitialised layout, 2 the drawing not read,
  // 3 the layout not found; 7 and 8 the chosen page setup's drawing not
  // read or the page setup not found; -1 reading failed.
  enum publishRecordStatus {
    kRecordOk = 0,
    kRecordNothingToPlot = 1,
    kRecordDrawingNotFound = 2,
    kRecordLayoutNotFound = 3,
    kRecordPaperNotPositive = 4,
    kRecordPageSetupDrawingNotFound = 7,
    kRecordPageSetupNotFound = 8,
    kRecordReadFailed = -1,
  };

  PublishLayoutRecord();
  // Duplicates the layout record; every other member (pointers included)
  // is copied as it is. The private page setup copy is shared, so that it
  // goes once the last sheet holding it goes.
  PublishLayoutRecord(const PublishLayoutRecord& source);
  PublishLayoutRecord& operator=(const PublishLayoutRecord& source);
  // Destroys and deletes the check box window.
  ~PublishLayoutRecord();

  // 1 when the object is one of the drawing's page setups or of the
  // manager's imported or external ones (by identity), else 0.
  int isReferencePlotsetting(const PlotUtility::PlotSettings* settings) const;
  // Chooses the page setup the sheet is plotted with (null: the layout's
  // own); a page setup nothing else owns is copied privately. 1.
  int setPlotSetting(PlotUtility::PlotSettings* settings);
  // The chosen page setup, else the sheet's own layout record.
  const PlotUtility::PlotSettings* getPlotSetting() const;

  int is3dDWG() const { return has3dDwf; }
  void set3dDWG(int on) { has3dDwf = on ? 1 : 0; }

  publishRecordStatus errorStatus() const;
  CString getErrorStatusStr() const;
  CString getSettingDiplayName(const PlotUtility::PlotSettings* settings) const;
  CString getSettingDiplayName() const;
  // Fills the combo box with the page setups this sheet may use, each
  // with its record as item data.
  void initChoosePlotSettingCtrl(CComboBox& combo) const;
  // A copy under the next free copy name, appended to the same drawing,
  // without check box; the manager's saved flag is cleared.
  PublishLayoutRecord* clone();

  PlotUtility::PlotLayout layout;                         // the layout's own settings
  PlotUtility::PlotSettings* chosenPageSetup = nullptr;   // null: the layout's own
  PlotUtility::PlotSettings* defaultPageSetup = nullptr;  // one of the drawing's, or null
  PublishDrawing* drawing = nullptr;
  OdString sheetName;   // unique in the manager, case ignored
  CWnd* checkBox = nullptr;  // owned
  int hasPlotPort = 0;
  int has3dDwf = 0;
  // Keys and values of the sheet's section in the sheet list it was read
  // from that this system does not write (another program's): written
  // back with the sheet.
  std::vector<std::pair<CString, CString>> foreignKeys;

  // The private copy of a page setup nothing else owns (shared by clones).
  PlotUtility::PlotSettings* privateCopy() const { return m_privateCopy.get(); }

 private:
  std::shared_ptr<PlotUtility::PlotSettings> m_privateCopy;
};

class PRINTCORE_API PublishDrawing {
 public:
  PublishDrawing();
  // Shares the sheet and page setup lists with the source; they go with
  // the last drawing that holds them.
  PublishDrawing(const PublishDrawing& source);
  PublishDrawing& operator=(const PublishDrawing& source);
  ~PublishDrawing();

  // The sheets of the database's layouts, by the manager's options, the
  // layout filter and the name callback: 5100, or -5001 (sheets made
  // before a failure stay).
  int loadLayouts(OdDbDatabase* database);

  // The file name without folder and extension; an unsaved drawing's name
  // is prefixed with text 20707.
  OdString getDrawingName() const;
  // The name a multi-sheet file takes after this drawing: a drawing read
  // from its file is named by the file (a sheet list names it by a path
  // that may be relative), only an open document may be unsaved.
  OdString outputName() const;
  // 1 when the path holds a folder.
  int isSaved() const;
  // 1 when the open document has changes or was never saved.
  int isHasChange() const;

  OdArray<PublishLayoutRecord*>& sheets() { return m_lists->sheets; }
  const OdArray<PublishLayoutRecord*>& sheets() const { return m_lists->sheets; }
  OdArray<PlotUtility::PlotSettings*>& pageSetups() { return m_lists->pageSetups; }
  const OdArray<PlotUtility::PlotSettings*>& pageSetups() const { return m_lists->pageSetups; }
  // Deletes the page setups and empties the list.
  void clearPageSetups();

  KvApDocument* document = nullptr;  // not owned; null when read from file
  OdString path;
  PublishManager* manager = nullptr;  // not owned
  OdArray<OdString> layoutFilter;     // when not empty, only these layouts

 private:
  static bool compareLayoutTab(const PublishLayoutRecord* first, const PublishLayoutRecord* second);

  struct Lists {
    OdArray<PublishLayoutRecord*> sheets;
    OdArray<PlotUtility::PlotSettings*> pageSetups;
    ~Lists();
  };
  std::shared_ptr<Lists> m_lists;
};
