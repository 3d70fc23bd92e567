#pragma once
// A drawing database: the objects of one drawing under their handles, the
// symbol tables, the named-objects dictionary, the layouts and the header
// variables. The host makes one for each document; a new database made
// with initialize() (or OdDbHostAppServices::createDatabase) holds what
// every drawing holds: model and paper space, layer "0", the linetypes
// "ByBlock", "ByLayer" and "Continuous", the text and dimension styles
// "Standard", the application "ACAD", the viewport "*Active", the group and
// layout dictionaries and the layouts "Model" and "Layout1".
#include <drawing/CmColor.h>
#include <drawing/DbConstants.h>
#include <drawing/DbHandle.h>
#include <drawing/DbHeaderVariables.h>
#include <drawing/DbObject.h>
#include <drawing/DbObjectId.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdString.h>
#include <drawing/ResBuf.h>
#include <drawing/RxObject.h>

#include <memory>

class OdDbDatabaseReactor;
class OdDbTransactionManager;
class OdDbSectionManager;
class OdDbSymbolTable;
class OdDbBlockTable;
class OdDbLayerTable;
class OdDbTextStyleTable;
class OdDbLinetypeTable;
class OdDbViewTable;
class OdDbUCSTable;
class OdDbViewportTable;
class OdDbRegAppTable;
class OdDbDimStyleTable;
class OdDbDictionary;
class OdDbDatabaseImpl;
class OdDbUndoHistory;
class OdDbIdMapping;

class OdDbDatabase : public OdRxObject {
 public:
  ODRX_DECLARE_MEMBERS(OdDbDatabase);

  // An empty database: no objects at all. initialize() fills it.
  OdDbDatabase();
  // With buildDefaultDrawing, initialized; noDocument tells that no
  // document will show the drawing, which the stand-in has no use for.
  OdDbDatabase(bool buildDefaultDrawing, bool noDocument);
  // Reactors hear goodbye; then every object goes (their reactors hear
  // goodbye), also objects still open.
  ~OdDbDatabase() override;
  OdDbDatabase(const OdDbDatabase&) = delete;
  OdDbDatabase& operator=(const OdDbDatabase&) = delete;

  // Makes the tables, records, dictionaries, layouts and header values of
  // a new drawing. Once only.
  void initialize();

  // The symbol tables and the dictionaries of the drawing.
  OdDbObjectId getBlockTableId() const;
  OdDbObjectId getLayerTableId() const;
  OdDbObjectId getTextStyleTableId() const;
  OdDbObjectId getLinetypeTableId() const;
  OdDbObjectId getViewTableId() const;
  OdDbObjectId getUCSTableId() const;
  OdDbObjectId getViewportTableId() const;
  OdDbObjectId getRegAppTableId() const;
  OdDbObjectId getDimStyleTableId() const;
  OdDbObjectId getNamedObjectsDictionaryId() const;
  // "ACAD_GROUP" and "ACAD_LAYOUT" of the named-objects dictionary.
  OdDbObjectId getGroupDictionaryId() const;
  OdDbObjectId getLayoutDictionaryId() const;
  // "ACAD_VISUALSTYLE" of the named-objects dictionary; null when there is
  // none, unless asked to make an empty one (DbVisualStyle.h).
  OdDbObjectId getVisualStyleDictionaryId(bool createIfNotFound = false);
  // "ACAD_SCALELIST" (the annotation scales, drawing/DbScale.h) and
  // "ACAD_PLOTSETTINGS" (the page setups) of the named-objects dictionary;
  // made when missing and asked to (a new scale list holds the standard
  // scales), else null.
  OdDbObjectId getScaleListDictionaryId(bool createIfNotFound = true);
  OdDbObjectId getPlotSettingsDictionaryId(bool createIfNotFound = true);
  // "ACAD_MLINESTYLE" (multiline styles, drawing/DbMlineStyle.h) and
  // "ACAD_MATERIAL" (materials, drawing/DbMaterial.h): made empty when missing
  // and asked to, else null.
  OdDbObjectId getMLStyleDictionaryId(bool createIfNotFound = true);
  // "ACAD_PLOTSTYLENAME", the named plot styles (drawing/DbPlaceHolder.h):
  // made with its "Normal" when missing and asked to, else null.
  OdDbObjectId getPlotStyleNameDictionaryId(bool createIfNotFound = true);
  OdDbObjectId getMaterialDictionaryId(bool createIfNotFound = true);

  // Well-known records.
  OdDbObjectId getModelSpaceId() const;
  OdDbObjectId getPaperSpaceId() const;
  OdDbObjectId getLayerZeroId() const;
  OdDbObjectId getLinetypeByBlockId() const;
  OdDbObjectId getLinetypeByLayerId() const;
  OdDbObjectId getLinetypeContinuousId() const;
  // The viewport table's "*Active" record.
  OdDbObjectId getActiveViewportId() const;

  // The tables and dictionaries opened (close them with close()).
  OdResult getSymbolTable(OdDbBlockTable*& table, OdDb::OpenMode mode);
  OdResult getSymbolTable(OdDbLayerTable*& table, OdDb::OpenMode mode);
  OdResult getSymbolTable(OdDbTextStyleTable*& table, OdDb::OpenMode mode);
  OdResult getSymbolTable(OdDbLinetypeTable*& table, OdDb::OpenMode mode);
  OdResult getSymbolTable(OdDbViewTable*& table, OdDb::OpenMode mode);
  OdResult getSymbolTable(OdDbUCSTable*& table, OdDb::OpenMode mode);
  OdResult getSymbolTable(OdDbViewportTable*& table, OdDb::OpenMode mode);
  OdResult getSymbolTable(OdDbRegAppTable*& table, OdDb::OpenMode mode);
  OdResult getSymbolTable(OdDbDimStyleTable*& table, OdDb::OpenMode mode);
  OdResult getBlockTable(OdDbBlockTable*& table, OdDb::OpenMode mode) { return getSymbolTable(table, mode); }
  OdResult getLayerTable(OdDbLayerTable*& table, OdDb::OpenMode mode) { return getSymbolTable(table, mode); }
  OdResult getNamedObjectsDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode);
  OdResult getGroupDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode);
  OdResult getLayoutDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode);
  // "ACAD_MATERIAL"; eKeyNotFound (null out) when the drawing has none.
  OdResult getMaterialDictionary(OdDbDictionary*& dictionary, OdDb::OpenMode mode);

  // The space new entities go to: model space while TILEMODE is on or
  // while CVPORT names one of the current layout's viewports, else the
  // paper space block of the current layout.
  OdDbObjectId currentSpaceId() const;
  // The layout shown: "Model" while TILEMODE is on, else the current sheet
  // (also while one of its viewports is current).
  OdDbObjectId currentLayoutId() const;
  // Makes the named layout current; TILEMODE follows ("Model" turns it on),
  // CVPORT too (a sheet shows paper space itself, 1; model space its tiled
  // viewport, 2), and a sheet's block becomes "*Paper_Space"
  // (drawing/DbLayoutManager.h).
  // eKeyNotFound for an unknown name.
  OdResult setCurrentLayout(const OdString& layoutName);

  // Handles. The seed is the handle the next object gets.
  OdDbHandle handseed() const;
  OdDbHandle getHANDSEED() const { return handseed(); }
  // The id of the object with that handle; null when there is none. With
  // createIfNotFound an id is reserved for the handle (a file being read
  // refers to objects that come later).
  OdDbObjectId getOdDbObjectId(const OdDbHandle& handle, bool createIfNotFound = false);
  OdDbObjectId getOdDbObjectId(const OdDbHandle& handle) const;

  // Adds an object that is in no database yet and opens it for write (see
  // OdDbObject). The handle is the next one unless one is given (a file
  // being read): eHandleInUse when an object has it already.
  OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId ownerId = OdDbObjectId::kNull,
                             const OdDbHandle& handle = OdDbHandle());
  OdResult addOdDbObject(OdDbObjectId& id, OdDbObject* object,
                         OdDbObjectId ownerId = OdDbObjectId::kNull,
                         const OdDbHandle& handle = OdDbHandle());

  // Copies of the entities (drawing/DbIdMapping.h), appended to the block
  // ownerId of this database in the order given, each source and copy
  // recorded in idMap. References among the copies (a viewport's clip
  // boundary, a text's arc) are turned to the copies unless deferXlation.
  // On failure nothing is added: eInvalidOwnerObject for an owner that is
  // no block of this database, eWrongDatabase for a source of another,
  // eNotAnEntity, or the failure of opening a source.
  OdResult deepCloneObjects(const OdDbObjectIdArray& objectIds, const OdDbObjectId& ownerId, OdDbIdMapping& idMap,
                            bool deferXlation = false);

  // Opens that are not closed yet; tests check it is back where it was
  // after every path of the code under test.
  int numOpenObjects() const;
  // Makes the next open of an object of this database fail with code
  // (eOk withdraws the request).
  void failNextOpen(OdResult code);

  void addReactor(OdDbDatabaseReactor* reactor);
  void removeReactor(OdDbDatabaseReactor* reactor);

  // Registered applications (for extended data). newRegApp answers true
  // when it added the name, false when it was there or is not a valid name.
  bool newRegApp(const OdString& appName);
  // The application's record; null when it is not registered.
  OdDbObjectId regApp(const OdString& appName) const;

  // Header variables: a typed pair for each (DbHeaderVariables.h). The
  // setters refuse values out of their variable's range and ids of the
  // wrong record kind with OdError (eInvalidInput, eInvalidLayer ...).
#define ODDB_DECLARE_HEADER_ACCESS(NAME, Type) \
  Type get##NAME() const;                      \
  void set##NAME(const Type& value);
  ODDB_HEADER_VARIABLES(ODDB_DECLARE_HEADER_ACCESS)
#undef ODDB_DECLARE_HEADER_ACCESS

  // The names the system's code uses for some of them.
  OdDbObjectId clayer() const { return getCLAYER(); }
  void setClayer(const OdDbObjectId& layerId) { setCLAYER(layerId); }
  bool tilemode() const { return getTILEMODE(); }
  void setTilemode(bool on) { setTILEMODE(on); }
  OdCmColor cecolor() const { return getCECOLOR(); }
  void setCecolor(const OdCmColor& color) { setCECOLOR(color); }
  OdCmColor interfereColor() const { return getINTERFERECOLOR(); }
  void setInterfereColor(const OdCmColor& color) { setINTERFERECOLOR(color); }
  // INTERFEREOBJVS and INTERFEREVPVS: the visual styles of interference
  // objects and of the viewport while interferences are reviewed. A style
  // never set, or no longer a live entry of the drawing, reads as the one
  // named "Realistic" (objects) or "Wireframe" (viewport); null when the
  // drawing has none of that name. Kept with the session, not in files.
  OdDbObjectId interfereObjVisStyle() const;
  void setInterfereObjVisStyle(const OdDbObjectId& styleId);
  OdDbObjectId interfereVpVisStyle() const;
  void setInterfereVpVisStyle(const OdDbObjectId& styleId);

  // A header variable by name (without "$", any case), as a result
  // buffer of the host's types: reals RTREAL, integers and switches
  // RTSHORT, points RTPOINT or RT3DPOINT, colours and records RTSTR (a
  // colour as OdCmColor::colorNameForDisplay, a record by its name). The
  // caller frees it with odutRelRb; null for an unknown name.
  resbuf* getSysVar(const OdString& name) const;
  // eKeyNotFound for an unknown name, eInvalidInput for a value of the
  // wrong type or out of range (and an unknown record name).
  OdResult setSysVar(const OdString& name, const resbuf* value);
  static bool isHeaderVariable(const OdString& name);

  // Transactions (OdDbTransactionManager); the shortcuts act on it.
  OdDbTransactionManager* transactionManager() const;
  void startTransaction();
  OdResult endTransaction();
  OdResult abortTransaction();
  int numActiveTransactions() const;

  // Undo (drawing/DbUndoHistory.h tells the model). Nothing is recorded before
  // the first startUndoRecord. undo() takes the newest record back;
  // blockUndoRecording(true) opens a block whose records end as one when
  // it is closed with false (opening one while one is open closes that
  // first). setUndoMark starts a marked record; undoBack takes back every
  // record down to the newest mark, or all of them without a mark.
  void startUndoRecord(const OdString& name = OdString());
  void blockUndoRecording(bool begin);
  bool isUndoBlockStarted() const;
  bool hasUndo() const;
  void undo();
  void setUndoMark();
  bool hasUndoMark() const;
  void undoBack();
  void disableUndoRecording(bool disable);
  OdDbUndoHistory& undoHistory() const;

  // The file the drawing was read from or last saved to; empty for a new one.
  OdString getFilename() const;
  // The same as the database's own text, valid while the database keeps
  // that name; eNotApplicable for a drawing without one.
  OdResult getFilename(const OdChar*& fileName) const;
  void setFilename(const OdString& fileName);

  // Drawing files, as ASCII DXF (drawing/DbDxfFile.h tells the form); a name
  // with the binary drawing extension (".dwg") is written in the same form.
  // readFile reads into this database, which must hold nothing yet (made
  // without initialize()); a failure leaves it empty. writeFile writes the
  // drawing beside the file and then puts it in the file's place, so a
  // failure leaves the file as it was; with keepBackup the file it replaces
  // is kept as NAME.bak. Both throw OdError whose description names the
  // file, and for a malformed file the line. Paths may use '\\' or '/'.
  void readFile(const OdString& fileName);
  void writeFile(const OdString& fileName, bool keepBackup = false);
  // The same with result codes, as the system calls them. readDwgFile
  // takes the share mode, code-page conversion and password and ignores
  // them; saveAs makes fileName the drawing's name on success and takes the
  // file version and security parameters as they come.
  OdResult readDwgFile(const OdString& fileName, int shareMode = 0x40, bool allowCPConversion = false,
                       const OdChar* password = nullptr);
  OdResult saveAs(const OdString& fileName, bool keepBackup = false, int version = 0,
                  const void* securityParams = nullptr);

  OdDbDatabaseImpl* impl() const { return m_impl.get(); }

  // The section manager (drawing/DbSection.h, made by the modeler library
  // when the first section joins the drawing), opened in the mode for the
  // caller to close; eKeyNotFound when the drawing has none.
  OdResult getSectionManager(OdDbSectionManager*& manager, OdDb::OpenMode mode = OdDb::kForRead) const;

 private:
  std::unique_ptr<OdDbDatabaseImpl> m_impl;
};
typedef OdSmartPtr<OdDbDatabase> OdDbDatabasePtr;

// The drawing's last point (LASTPOINT), as the host sets it after a pick.
void odDbSetLASTPOINT(OdDbDatabase* database, const OdGePoint3d& point);
OdGePoint3d odDbGetLASTPOINT(const OdDbDatabase* database);
