#pragma once
// The sheet list of one publish job and its options: the drawings with
// their sheets, the page setups that came from other drawings, and every
// option a sheet list file (DSD) or the registry keeps. QuickPublishManager
// and AutoPublishManager add the options of the quick and automatic
// publish. Operations answer the host's status codes (5100 normal, 5000
// nothing found, -5001 error) unless they say otherwise.
#include <printcore/PrintcoreApi.h>
#include <printcore/publish/DwfPrecision.h>
#include <printcore/publish/PlotRecords.h>
#include <printcore/publish/PublishRecords.h>

#include <mfc/CString.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

#include <memory>
#include <vector>

class CKvEdRegistry;
class KvApDocument;
class OdDbDatabase;

class PRINTCORE_API PublishManager {
 public:
  // 0 DWF, 2 the plotter each sheet's page setup names, 3 DWFx, 5 PDF.
  enum PublishType { kPublishDWF = 0, kPublishPageSetupDevice = 2, kPublishDWFx = 3, kPublishPDF = 5 };
  // 0 one file per sheet, 1 one multi-sheet file.
  enum PageType { kSingleSheet = 0, kMultiSheet = 1 };
  // Asked with a sheet name that is taken; it may change the name. Not 0
  // keeps the sheet under the name as left, 0 drops it.
  typedef int (*CheckRecordNameCallBack)(OdString& name, void* data);

  PublishManager();
  // Copies share the drawings and page setup lists (they go with the last
  // manager holding them); every option is copied.
  PublishManager(const PublishManager& source);
  PublishManager& operator=(const PublishManager& source);
  ~PublishManager();

  // Deletes drawings, sheets and both page setup lists; the saved flag and
  // the options stay.
  void Clear();
  int isSaved() const { return m_saved; }
  void setSaved() { m_saved = 1; }
  void setNoSaved() { m_saved = 0; }

  // ---- drawings and sheets ----
  // The drawing's layouts as sheets (append 0 empties the list first):
  // 5100 with at least one sheet, 5000 with none, -5001 unreadable.
  int addPublishDrawing(const OdString& path, int append);
  // One sheet of the layout of that drawing; a taken sheet name is made
  // unique. 5100.
  int addPublishDrawingLayout(const OdString& path, const OdString& layoutName, const OdString& sheetName,
                              int append);
  // The current document (all 0, limited to the layout names when given)
  // or every open document.
  int loadOpenDocPublishRecord(int allDocuments, const OdArray<OdString>* layoutNames);
  // The named page setups of another drawing become the imported ones;
  // 5000 when that drawing already is the import source.
  int loadInputSettings(const OdString& path);

  // Every sheet, drawing by drawing, appended; the count appended.
  int getPublishRecords(std::vector<PublishLayoutRecord*>& records) const;
  // Null when either index is past the end.
  PublishLayoutRecord* GetLayoutRecorder(int drawingIndex, int sheetIndex) const;
  // Deletes the sheet, and its drawing when that has no sheet left.
  void deletePublishRecord(PublishLayoutRecord* record);
  int hasRecord(const OdString& name) const;
  int hasRecord(const PublishLayoutRecord* skip, const OdString& name) const;
  // 0 when the name holds any of < > / \ " ? * |.
  int validRecord(const OdString& name) const;
  void setCheckRcordNameCallBack(CheckRecordNameCallBack callback, void* data);
  int checkRecordName(OdString& name);
  // "%s 副本(%d)" with the first n no sheet has.
  CString& getNextCloneRecordName(CString& name) const;
  void setCheckBoxEnable(int enable);
  int hasUnSavedDrawing() const;
  int hasChangedDrawing() const;
  // Whether every sheet's effective page setup has the first's (non-empty) name.
  bool isSamePlotseting(const std::vector<PublishLayoutRecord*>& records) const;

  // ---- page setups ----
  PlotUtility::PlotSettings* getPlotsettingsByName(const OdString& name);
  bool setPlotsettings2PublishRecords(const OdString& name);
  CString getPlotsettingsDefaultExtensionName(const OdString& name);

  // ---- registry options (the caller opens the key) ----
  int loadReg(CKvEdRegistry& key);
  int saveReg(CKvEdRegistry& key);
  int savePublishDlgReg(CKvEdRegistry& key);
  int savePublisOptionsReg(CKvEdRegistry& key);
  int loadSheetsetOptionsReg(CKvEdRegistry& key);
  int saveSheetsetPublisOptionsReg(CKvEdRegistry& key);
  static int getPublishOrder(CKvEdRegistry& key);
  static int setPublishOrder(CKvEdRegistry& key, int order);
  static int getAddPlotstamp(CKvEdRegistry& key);
  static int setAddPlotstamp(CKvEdRegistry& key, int on);
  static int getOpenInViewer(CKvEdRegistry& key);
  static int setOpenInViewer(CKvEdRegistry& key, int on);
  // 1 when BACKGROUNDPLOT has its bit of value 2 set.
  static int getBackPlot();

  // The job options (not the sheets, loading options, preset or callback).
  void getPublishOptionInfo(PublishManager& target) const;
  bool isConflictOfPublishOptions(const PublishManager& other) const;

  // ---- sheet list files ----
  // The sheets drawing by drawing, or in the given order (a dialog's rows;
  // sheets it leaves out follow drawing by drawing).
  int savePublishList(const OdString& path);
  int savePublishList(const OdString& path, const std::vector<PublishLayoutRecord*>& order);
  // Replaces (append 0) or extends the list; nameChanged becomes 1 when a
  // sheet had to be renamed. 5100, or the section reader's failure; -5001,
  // the list left as it was, for a file that holds a word where a number
  // belongs (sheetListWordForNumber says which). loaded gets the sheets
  // read, in the file's order.
  int loadPublishList(const OdString& path, int append, int& nameChanged);
  int loadPublishList(const OdString& path, int append, int& nameChanged, std::vector<PublishLayoutRecord*>& loaded);

  // The number as "Type" and "PublishType" keep it: 0 to 6.
  int publishTypeNumber() const;
  void setPublishTypeNumber(int number);

  OdArray<PublishDrawing*>& drawings() { return m_lists->drawings; }
  const OdArray<PublishDrawing*>& drawings() const { return m_lists->drawings; }
  // The page setups of one other drawing (loadInputSettings).
  OdArray<PlotUtility::PlotSettings*>& importedPageSetups() { return m_lists->imported; }
  const OdArray<PlotUtility::PlotSettings*>& importedPageSetups() const { return m_lists->imported; }
  // Page setups of other drawings that sheets use.
  OdArray<PlotUtility::PlotSettings*>& externalPageSetups() { return m_lists->external; }
  const OdArray<PlotUtility::PlotSettings*>& externalPageSetups() const { return m_lists->external; }

  // ---- options ----
  int includeModel = 1;
  int includeLayouts = 1;
  int addNamePrefix = 1;
  CKvDWFPrecision currentPrecision;
  CheckRecordNameCallBack nameCallBack = nullptr;
  void* callBackData = nullptr;
  int majorVersion = 1;                        // "Ver"
  int minorVersion = 1;                        // "MinorVer"
  PublishType publishType = kPublishPageSetupDevice;
  PageType pageType = kSingleSheet;
  CString dwfName;                             // "DWF", "NAME", "Name": a file name
  CString outputFolder;                        // "OUT"
  CString password;                            // "PWD"
  CString multiSheetOutputFile;                // full path chosen in advance; not stored
  int includeBlockInfo = 0;                    // "IncludeBlockInfo"
  CString blockTemplateFile;                   // "BlockTmplFilePath"
  int isSheetSet = 0;                          // "IsSheetSet"
  int isHomogeneous = 0;                       // "IsHomogeneous"
  CString sheetSetName;                        // "SheetSet Name"
  int noOfCopies = 1;                          // "NoOfCopies"
  int plotStampOn = 0;                         // "PlotStampOn"
  int viewFile = 0;                            // "ViewFile"
  int jobId = 0;                               // "JobID"
  CString selectionSetName;                    // "SelectionSetName"
  CString profileName;                         // "AcadProfile"
  CString categoryName;                        // "CategoryName"
  CString logFilePath;                         // "LogFilePath"
  int includeLayer = 0;                        // "IncludeLayer"
  int lineMerge = 0;                           // "LineMerge"
  CString currentPrecisionName;                // "CurrentPrecision"
  int promptForDwfName = 0;                    // "PromptForDwfName"
  int passwordProtection = 0;                  // "PwdProtectPublishedDWF"
  int promptForPassword = 0;                   // "PromptForPwd"
  int republishingMarkups = 0;                 // "RepublishingMarkups"
  int publishSheetSetMetadata = 0;             // "PublishSheetSetMetadata"
  int publishSheetMetadata = 0;                // "PublishSheetMetadata"
  CString options3dDwf;                        // "3DDWFOptions"
  CString pdfPlotDevice = L"DWG To PDF.pc3";  // "PdfPlotDevice"
  // What the loaded sheet list holds outside the sheets that this system
  // does not write (another program's sections and keys): saved again
  // after its own.
  struct ForeignValue {
    CString section;
    CString key;
    CString value;
  };
  std::vector<ForeignValue> foreignValues;

 protected:
  // The one number of "Type" and "PublishType" read into, and made of,
  // the publish and page types.
  void readPublishType(int number);
  int savePublishType() const;

 private:
  friend class PublishDrawing;
  friend class PublishLayoutRecord;
  friend class PublishDrawingsKept;

  int loadDocPublishRecord(KvApDocument* document, int append, const OdArray<OdString>* layoutNames);
  int loadDbPublishRecord(OdDbDatabase* database, PublishDrawing* drawing);
  int loadDbPlotSettings(OdDbDatabase* database, OdArray<PlotUtility::PlotSettings*>& list);
  PublishDrawing* findPublishDrawing(const OdString& path) const;
  int GetPublishRecordCount() const;
  CString& getNotRepeatRecordName(CString& name) const;
  bool isPoltSettingUsing(const PlotUtility::PlotSettings* settings) const;
  // Removes the drawing from the list and deletes it.
  void removeDrawing(PublishDrawing* drawing);
  void deleteAllDrawings();

  int saveSheet(const OdString& path, const PublishLayoutRecord* record);
  // The sheet read (never null).
  PublishLayoutRecord* loadSheet(const OdString& path, const OdString& section, int& nameChanged);
  void loadPublishOptionInfoFromDSDFile(const OdString& path, int append, PublishManager& target);

  struct DrawingsRead;
  struct Lists {
    OdArray<PublishDrawing*> drawings;
    OdArray<PlotUtility::PlotSettings*> imported;
    OdArray<PlotUtility::PlotSettings*> external;
    // The drawing files read while a sheet list loads, or null.
    DrawingsRead* drawingsRead = nullptr;
    ~Lists();
  };

  int m_saved = 0;
  std::shared_ptr<Lists> m_lists;
};

// Publishing the current drawing with remembered settings (registry key
// "quickpublishopts"; its save-as values in "publishsaveas").
// The first value of the sheet list file where a number belongs that holds
// none ("Type=pdf" in [Target]): its section and its line as "key=value".
// False when every number reads as one.
PRINTCORE_API bool sheetListWordForNumber(const OdString& path, CString& section, CString& line);

class PRINTCORE_API QuickPublishManager : public PublishManager {
 public:
  QuickPublishManager() = default;
  QuickPublishManager(const QuickPublishManager& source) = default;
  QuickPublishManager& operator=(const QuickPublishManager& source) = default;
  ~QuickPublishManager() = default;

  int loadQuickPublishOption(CKvEdRegistry& key);
  int saveQuickPublishOption(CKvEdRegistry& key);
  int loadQuickPublishSaveAs(CKvEdRegistry& key);
  int saveQuickPublishSaveAs(CKvEdRegistry& key);
  static int setQuickPublishType(CKvEdRegistry& key, PublishType type, PageType page);
  static int getQuickPublishAddPlotstamp(CKvEdRegistry& key) { return getAddPlotstamp(key); }
  static int setQuickPublishAddPlotstamp(CKvEdRegistry& key, int on) { return setAddPlotstamp(key, on); }
  static int getQuickPublishOpenInViewer(CKvEdRegistry& key) { return getOpenInViewer(key); }
  static int setQuickPublishOpenInViewer(CKvEdRegistry& key, int on) { return setOpenInViewer(key, on); }

  // "Precision": 0 none, 1 to 3 the built-in presets, 4 + i the user's i.
  int precisionIndex = 0;
};

// Publishing automatically on save or close (registry key "autopublishoptions").
class PRINTCORE_API AutoPublishManager : public PublishManager {
 public:
  AutoPublishManager() = default;
  AutoPublishManager(const AutoPublishManager& source) = default;
  AutoPublishManager& operator=(const AutoPublishManager& source) = default;
  ~AutoPublishManager() = default;

  int loadAutoPublishOption(CKvEdRegistry& key);
  int saveAutoPublishOption(CKvEdRegistry& key);

  // 0 on save, 1 on close, 2 ask on save, 3 ask on close.
  int publishTime = 0;
  // 0 the model sheet, 1 the paper layouts, any other value all.
  int publishLayouts = 0;
};
