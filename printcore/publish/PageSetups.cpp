// Page setups and layouts of open drawings found, listed, made current,
// renamed, removed and copied; views, visual styles and plot style names
// carried between drawings.
#include <printcore/publish/PageSetups.h>

#include <host/Documents.h>

#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbPlaceHolder.h>
#include <drawing/DbViewTable.h>
#include <drawing/DbVisualStyle.h>

#include <vector>

namespace PlotUtility {

namespace {

constexpr wchar_t kRefusedCharacters[] = L"\\<>/\":;?*|,=`";
constexpr wchar_t kPlotStyleNames[] = L"ACAD_PLOTSTYLENAME";

// Closes an open object on every way out.
template <class T>
class Opened {
 public:
  Opened() = default;
  ~Opened() { close(); }
  Opened(const Opened&) = delete;
  Opened& operator=(const Opened&) = delete;
  // Meant for one call per Opened: a second open would overwrite m_object without closing the
  // first object.
  OdResult open(const OdDbObjectId& id, OdDb::OpenMode mode) { return oddbOpenObject(m_object, id, mode); }
  void close() {
    if (m_object) m_object->close();
    m_object = nullptr;
  }
  T* operator->() const { return m_object; }
  T* get() const { return m_object; }

 private:
  T* m_object = nullptr;
};

OdResult lookUp(const OdDbObjectId& dictionaryId, const OdString& name, OdDbObjectId& id) {
  Opened<OdDbDictionary> dictionary;
  // Used as a condition, a result is true for anything but eOk, so the declaration in the if both
  // tests and returns the error. The same form recurs below.
  if (const OdResult opened = dictionary.open(dictionaryId, OdDb::kForRead)) return opened;
  return dictionary->getAt(name, id);
}

// A drawing without page setups has no dictionary of them; looking a name
// up must not make one, which would mark the drawing changed. A page setup
// another program keyed apart from its own name is found by its name.
OdResult lookUpPageSetup(OdDbDatabase* database, const OdString& name, OdDbObjectId& id) {
  OdDbObjectId setups;
  // The id comes from the named objects dictionary, which is only read, so a missing page setup
  // dictionary is reported as an error and not created.
  if (const OdResult found = lookUp(database->getNamedObjectsDictionaryId(), L"ACAD_PLOTSETTINGS", setups))
    return found;
  const OdResult found = lookUp(setups, name, id);
  // Only a missing key leads on to the slower search; success and other errors are final.
  if (found != eKeyNotFound) return found;
  Opened<OdDbDictionary> dictionary;
  if (dictionary.open(setups, OdDb::kForRead) != eOk) return found;
  for (OdDbDictionaryIteratorPtr entries = dictionary->newIterator(OdRx::kDictCollated);
       !entries.isNull() && !entries->done(); entries->next()) {
    Opened<OdDbPlotSettings> entry;
    // Entries that do not open are skipped. The comparison ignores case, and the name is the
    // object's own, not the key it is stored under.
    if (entry.open(entries->objectId(), OdDb::kForRead) == eOk && entry->getPlotSettingsName().iCompare(name) == 0) {
      id = entries->objectId();
      return eOk;
    }
  }
  return found;
}

// Returns whether the entry could be judged and, apart from that, in keep whether it belongs to
// the space. Both page setups and layouts pass through here, since OdDbLayout derives from
// OdDbPlotSettings.
bool selected(const OdDbDictionary* dictionary, SpaceType space, const OdDbObjectId& id, bool& keep) {
  if (space == kAllSpaces) {
    keep = true;
    return true;
  }
  bool model = space == kModelSpace;
  if (space == kCurrentSpace) {
    OdDbDatabase* database = dictionary->database();
    model = !database || database->tilemode();
  }
  Opened<OdDbPlotSettings> entry;
  if (entry.open(id, OdDb::kForRead) != eOk) return false;
  keep = entry->modelType() == model;
  return true;
}

// The ids of the selected entries; false without iterator.
bool selectEntries(const OdDbDictionary* dictionary, SpaceType space, OdDbObjectIdArray& ids) {
  OdDbDictionaryIteratorPtr entries = dictionary->newIterator(OdRx::kDictCollated);
  if (entries.isNull()) return false;
  for (; !entries->done(); entries->next()) {
    bool keep = false;
    // An entry that cannot be opened is left out without an error. With kAllSpaces no entry is
    // opened at all, so such ids are listed there.
    if (selected(dictionary, space, entries->objectId(), keep) && keep) ids.append(entries->objectId());
  }
  return true;
}

OdResult fromDictionary(const OdDbObjectId& dictionaryId, SpaceType space, OdDbObjectIdArray& ids) {
  Opened<OdDbDictionary> dictionary;
  if (const OdResult opened = dictionary.open(dictionaryId, OdDb::kForRead)) return opened;
  return getPlotSettingFromDict(dictionary.get(), space, ids);
}

OdResult byModelType(const OdDbObjectId& dictionaryId, bool model, OdDbObjectIdArray& ids) {
  return fromDictionary(dictionaryId, model ? kModelSpace : kPaperSpace, ids);
}

template <class T, class Name>
OdResult namesOf(const OdDbObjectIdArray& ids, OdArray<OdString>& names, Name name) {
  // The names run parallel to ids, names[i] for ids[i], so one object that does not open clears
  // the list instead of leaving a gap.
  names.clear();
  for (const OdDbObjectId& id : ids) {
    Opened<T> object;
    if (const OdResult opened = object.open(id, OdDb::kForRead)) {
      names.clear();
      return opened;
    }
    names.append(name(object.get()));
  }
  return eOk;
}

// Aborts the drawing's transaction unless it is ended.
class Transaction {
 public:
  explicit Transaction(OdDbDatabase* database) : m_database(database) { m_database->startTransaction(); }
  ~Transaction() {
    if (!m_ended) m_database->abortTransaction();
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  OdResult end() {
    // Set before the call, so that the destructor does not abort a transaction that endTransaction
    // has already dealt with, whatever it returns.
    m_ended = true;
    return m_database->endTransaction();
  }

 private:
  OdDbDatabase* m_database;
  bool m_ended = false;
};

// The page setup's name changed in the transaction; its old name out.
OdResult renameObject(const OdDbObjectId& id, const OdString& newName, OdString& oldName) {
  Opened<OdDbObject> object;
  if (const OdResult opened = object.open(id, OdDb::kForWrite)) return opened;
  // The exact class is wanted: a layout is a plot settings object by inheritance too and must not
  // be renamed here.
  if (object->isA() != OdDbPlotSettings::desc()) return eNotThatKindOfClass;
  auto* settings = static_cast<OdDbPlotSettings*>(object.get());
  oldName = settings->getPlotSettingsName();
  return settings->setPlotSettingsName(newName);
}

// Every layout naming the page setup gets the new name.
OdResult renameInLayouts(OdDbDatabase* database, const OdString& oldName, const OdString& newName) {
  OdDbObjectIdArray layouts;
  // When no layout names the page setup, the list stays empty and there is nothing to rename,
  // which counts as success. The ids are collected before a layout is opened for write.
  getLayoutsByPsName(database, oldName.c_str(), layouts);
  for (const OdDbObjectId& layoutId : layouts) {
    Opened<OdDbLayout> layout;
    if (const OdResult opened = layout.open(layoutId, OdDb::kForWrite)) return opened;
    if (const OdResult renamed = layout->setPlotSettingsName(newName)) return renamed;
  }
  return eOk;
}

}  // namespace

// ---- lookup ----

OdResult getLayoutByName(OdDbDatabase* database, const OdString& name, OdDbObjectId& id) {
  if (!database) return eInvalidInput;
  return lookUp(database->getLayoutDictionaryId(), name, id);
}

OdResult getPlotSettingByName(OdDbDatabase* database, const OdString& name, OdDbObjectId& id) {
  if (!database) return eInvalidInput;
  return lookUpPageSetup(database, name, id);
}

OdResult getPlotSettingsByKey(OdDbDatabase* database, const wchar_t* name, OdDbObjectId& id) {
  if (!database || !name) return eInvalidInput;
  return lookUpPageSetup(database, name, id);
}

OdResult getLayoutByName(OdDbDatabase* database, const OdString& name, PlotLayout& layout) {
  OdDbObjectId id;
  if (const OdResult found = getLayoutByName(database, name, id)) {
    // The status tells the caller why the record is not filled: 3 when the lookup failed, -1 when
    // the layout was found but could not be copied. The name is set in both cases, so the record
    // still says what was asked for.
    layout.layoutName = name;
    layout.status = 3;
    return found;
  }
  const OdResult filled = copyLayoutObj(id, layout, false);
  if (filled != eOk) {
    layout.layoutName = name;
    layout.status = -1;
  }
  return filled;
}

OdResult getPlotSettingByName(OdDbDatabase* database, const OdString& name, PlotSettings& settings) {
  OdDbObjectId id;
  if (const OdResult found = getPlotSettingByName(database, name, id)) {
    settings.pageSetupName = name;
    settings.status = 3;
    return found;
  }
  const OdResult filled = copyPlotSettingObj(id, settings, false);
  // Set on success too: the lookup can go by the object's name with case ignored, so the record
  // carries the spelling the caller asked for.
  settings.pageSetupName = name;
  if (filled != eOk) settings.status = -1;
  return filled;
}

namespace {

OdResult isExactly(const OdDbObjectId& id, const OdRxClass* rxClass, bool& answer) {
  // Stays false on every error, so a caller that looks only at the answer sees "no".
  answer = false;
  if (id.isNull()) return eInvalidInput;
  Opened<OdDbObject> object;
  if (const OdResult opened = object.open(id, OdDb::kForRead)) return opened;
  answer = object->isA() == rxClass;
  return eOk;
}

}  // namespace

OdResult getIsPlotSettings(const OdDbObjectId& id, bool& isPlotSettings) {
  // False for a layout, although it derives from OdDbPlotSettings: isA gives the object's own
  // class.
  return isExactly(id, OdDbPlotSettings::desc(), isPlotSettings);
}

OdResult getIsLayout(const OdDbObjectId& id, bool& isLayout) { return isExactly(id, OdDbLayout::desc(), isLayout); }

// An empty name passes, as it holds none of the refused characters; renamePlotSettings tests for
// it apart. "A1|draft" is refused for its bar.
bool isValidName(const CString& name) { return name.FindOneOf(kRefusedCharacters) < 0; }

bool currentLayoutModeltype() {
  KvApDocumentManager* documents = kvDocManagerPtr();
  KvApDocument* document = documents ? documents->curDocument() : nullptr;
  OdDbDatabase* database = document ? document->database() : nullptr;
  if (!database) return false;
  Opened<OdDbLayout> layout;
  if (layout.open(database->currentLayoutId(), OdDb::kForRead) != eOk) return false;
  // Model space is recognised by the layout's block table record and not by the layout's name.
  // Without a document or database the answer is false, the same as for a paper space layout.
  return layout->getBlockTableRecordId() == database->getModelSpaceId();
}

OdResult getCurrentLayoutId(OdDbDatabase* database, OdDbObjectId& id) {
  if (!database) return eNoDatabase;
  Opened<OdDbBlockTableRecord> space;
  if (const OdResult opened = space.open(database->currentSpaceId(), OdDb::kForRead)) return opened;
  id = space->getLayoutId();
  return eOk;
}

// ---- lists ----

OdResult getPlotSettingFromDict(const OdDbDictionary* dictionary, SpaceType space, OdDbObjectIdArray& ids) {
  if (!dictionary) return eInvalidInput;
  // Matches are appended; ids is not cleared, so one array can gather several dictionaries.
  return selectEntries(dictionary, space, ids) ? eOk : eNullIterator;
}

// Differs from getPlotSettingFromDict in dropping null ids and in reporting a missing iterator as
// eOutOfMemory.
OdResult getPlotSettingsFrom(const OdDbDictionary* dictionary, SpaceType space, OdDbObjectIdArray& ids) {
  if (!dictionary) return eInvalidInput;
  OdDbObjectIdArray collected;
  if (!selectEntries(dictionary, space, collected)) return eOutOfMemory;
  for (const OdDbObjectId& id : collected)
    if (!id.isNull()) ids.append(id);
  return eOk;
}

OdResult getLayOutID(OdDbDatabase* database, SpaceType space, OdDbObjectIdArray& ids) {
  if (!database) return eInvalidInput;
  return fromDictionary(database->getLayoutDictionaryId(), space, ids);
}

// Listing page setups must not add their dictionary: that would mark a
// drawing that was only read or plotted as changed.
OdResult pageSetupsOf(OdDbDatabase* database, SpaceType space, OdDbObjectIdArray& ids) {
  if (!database) return eInvalidInput;
  const OdDbObjectId dictionary = database->getPlotSettingsDictionaryId(false);
  if (dictionary.isNull()) return eOk;  // a drawing without page setups
  return fromDictionary(dictionary, space, ids);
}

OdResult getPlotSettingID(OdDbDatabase* database, SpaceType space, OdDbObjectIdArray& ids) {
  return pageSetupsOf(database, space, ids);
}

OdResult getLayouts(OdDbDatabase* database, SpaceType space, OdDbObjectIdArray& ids) {
  if (!database) return eInvalidInput;
  Opened<OdDbDictionary> dictionary;
  if (const OdResult opened = dictionary.open(database->getLayoutDictionaryId(), OdDb::kForRead)) return opened;
  return getPlotSettingsFrom(dictionary.get(), space, ids);
}

OdResult getLayOutIDfrommodeltype(OdDbDatabase* database, bool model, OdDbObjectIdArray& ids) {
  if (!database) return eInvalidInput;
  return byModelType(database->getLayoutDictionaryId(), model, ids);
}

OdResult getPlotSettingIDfrommpdeltype(OdDbDatabase* database, bool model, OdDbObjectIdArray& ids) {
  return pageSetupsOf(database, model ? kModelSpace : kPaperSpace, ids);
}

OdResult getLayoutsByPsName(OdDbDatabase* database, const wchar_t* name, OdDbObjectIdArray& ids) {
  if (!database || !name) return eInvalidInput;
  OdDbObjectIdArray layouts;
  if (const OdResult listed = getLayOutID(database, kAllSpaces, layouts)) return listed;
  for (const OdDbObjectId& id : layouts) {
    Opened<OdDbLayout> layout;
    if (layout.open(id, OdDb::kForRead) != eOk) continue;
    if (layout->getPlotSettingsName().iCompare(name) == 0) ids.append(id);
  }
  // Judges the whole array, so pass it empty: with older ids left in it a search without a match
  // would report eOk.
  return ids.isEmpty() ? eKeyNotFound : eOk;
}

OdResult getPlotSettingName(const OdDbObjectIdArray& ids, OdArray<OdString>& names) {
  // Layout ids are accepted as well and give the name of the page setup they carry, not the
  // layout's own; getLayoutName gives that.
  return namesOf<OdDbPlotSettings>(ids, names, [](OdDbPlotSettings* object) { return object->getPlotSettingsName(); });
}

OdResult getLayoutName(const OdDbObjectIdArray& ids, OdArray<OdString>& names) {
  return namesOf<OdDbLayout>(ids, names, [](OdDbLayout* object) { return object->getLayoutName(); });
}

// ---- maintenance ----

OdResult copyPlotSettings(const OdDbObjectId& layoutId, const OdDbObjectId& pageSetupId) {
  if (layoutId.isNull() || pageSetupId.isNull()) return eInvalidInput;
  Opened<OdDbPlotSettings> source;
  if (const OdResult opened = source.open(pageSetupId, OdDb::kForRead)) return opened;
  Opened<OdDbLayout> target;
  if (const OdResult opened = target.open(layoutId, OdDb::kForWrite)) return opened;
  return copyPlotSettingObj(source.get(), target.get());
}

OdResult activePlotSettings(const OdDbObjectId& pageSetupId) {
  if (pageSetupId.isNull() || !pageSetupId.database()) return eInvalidInput;
  // The layout is the current one of the drawing that holds the page setup, which need not be the
  // active document's.
  return copyPlotSettings(pageSetupId.database()->currentLayoutId(), pageSetupId);
}

OdResult renamePlotSettings(const OdDbObjectId& id, const wchar_t* newName, bool renameLayouts) {
  if (id.isNull() || !newName || !*newName || !isValidName(newName)) return eInvalidInput;
  OdDbDatabase* database = id.database();
  if (!database) return eInvalidInput;
  OdDbObjectId existing;
  const OdResult found = getPlotSettingByName(database, newName, existing);
  if (found != eOk && found != eKeyNotFound) return found;
  // The new name may belong to this same page setup, as when only the case changes from "a1" to
  // "A1"; another one with that name stops the rename. These tests come before the transaction, so
  // a refusal changes nothing.
  if (found == eOk && existing != id) return eDuplicateKey;

  // From here on an early return aborts the transaction, so that the object's name, its dictionary
  // key and the layouts do not end up half changed.
  Transaction transaction(database);
  OdString oldName;
  if (const OdResult renamed = renameObject(id, newName, oldName)) return renamed;
  {
    Opened<OdDbDictionary> setups;
    if (const OdResult opened = setups.open(database->getPlotSettingsDictionaryId(), OdDb::kForWrite)) return opened;
    // The key has to follow the object's name, else later lookups find the page setup only by the
    // search through the entries.
    setups->setName(oldName, newName);
  }
  if (renameLayouts) {
    if (const OdResult renamed = renameInLayouts(database, oldName, newName)) return renamed;
  }
  transaction.end();
  return eOk;
}

OdResult removePlotSettings(const OdDbObjectId& id, bool clearInLayouts) {
  if (id.isNull() || !id.database()) return eInvalidInput;
  OdDbDatabase* database = id.database();
  Transaction transaction(database);
  OdString name;
  {
    Opened<OdDbObject> object;
    if (const OdResult opened = object.open(id, OdDb::kForWrite)) return opened;
    if (object->isA() != OdDbPlotSettings::desc()) return eNotThatKindOfClass;
    // Read before the erase, since the layouts are searched by this name afterwards.
    name = static_cast<OdDbPlotSettings*>(object.get())->getPlotSettingsName();
    if (const OdResult erased = object->erase()) return erased;
  }
  if (clearInLayouts) {
    // Renaming to an empty string takes the reference out of layouts that named the erased page
    // setup. Their other settings stay.
    if (const OdResult cleared = renameInLayouts(database, name, OdString())) return cleared;
  }
  transaction.end();
  return eOk;
}

OdResult copyView(const OdString& viewName, OdDbDatabase* source, OdDbDatabase* target) {
  if (!source || !target || viewName.isEmpty()) return eInvalidInput;
  if (source == target) return eOk;
  {
    // A view of that name in the target is kept as it is. The table is closed at the end of this
    // block, before it is opened for write below.
    Opened<OdDbViewTable> views;
    if (const OdResult opened = views.open(target->getViewTableId(), OdDb::kForRead)) return opened;
    if (views->has(viewName)) return eOk;
  }
  OdDbViewTableRecordPtr copy = OdDbViewTableRecord::createObject();
  {
    Opened<OdDbViewTable> views;
    if (const OdResult opened = views.open(source->getViewTableId(), OdDb::kForRead)) return opened;
    OdDbObjectId viewId;
    if (const OdResult found = views->getAt(viewName, viewId)) return found;
    Opened<OdDbViewTableRecord> view;
    if (const OdResult opened = view.open(viewId, OdDb::kForRead)) return opened;
    // Copies the contents into a new record outside either drawing, so the source can be closed
    // before the target is opened for write.
    copy->copyFrom(view.get());
  }
  Opened<OdDbViewTable> views;
  if (const OdResult opened = views.open(target->getViewTableId(), OdDb::kForWrite)) return opened;
  return views->add(copy.get()).isNull() ? eInvalidInput : eOk;
}

OdResult copyVisualstyle(const OdDbObjectId& styleId, OdDbDatabase* source, OdDbDatabase* target) {
  if (styleId.isNull() || !source || !target) return eInvalidInput;
  if (source == target) return eOk;
  OdString name;
  OdDbVisualStylePtr clone;
  {
    Opened<OdDbDictionary> styles;
    if (const OdResult opened = styles.open(source->getVisualStyleDictionaryId(), OdDb::kForRead)) return opened;
    if (const OdResult named = styles->nameAt(styleId, name)) return named;
    Opened<OdDbVisualStyle> style;
    if (const OdResult opened = style.open(styleId, OdDb::kForRead)) return opened;
    // The clone is made while the style is open and, like its name, outlives the block in which
    // the source objects are closed.
    clone = OdDbVisualStyle::cast(style->clone());
  }
  Opened<OdDbDictionary> styles;
  if (const OdResult opened = styles.open(target->getVisualStyleDictionaryId(true), OdDb::kForWrite)) return opened;
  // A style of the same name in the target wins and the clone is dropped, so a failed clone
  // matters only after this test.
  if (styles->has(name)) return eOk;
  if (clone.isNull()) return eNullPtr;
  OdDbObjectId added;
  return styles->setAt(name, clone.get(), added);
}

OdDbObjectId getShadePlotId(const OdDbObjectId& shadePlotId, OdDbDatabase* source, OdDbDatabase* target) {
  if (shadePlotId.isNull() || !source || !target) return OdDbObjectId::kNull;
  if (source == target) return shadePlotId;
  // Ids are valid within one drawing only, so the name carries the style across: a source style
  // keyed "Shaded" gives the id keyed "Shaded" in the target. Nothing is added here;
  // copyVisualstyle has to run first if the target may lack the style.
  OdString name;
  {
    Opened<OdDbDictionary> styles;
    if (styles.open(source->getVisualStyleDictionaryId(), OdDb::kForRead) != eOk) return OdDbObjectId::kNull;
    if (styles->nameAt(shadePlotId, name) != eOk) return OdDbObjectId::kNull;
  }
  Opened<OdDbDictionary> styles;
  if (styles.open(target->getVisualStyleDictionaryId(), OdDb::kForRead) != eOk) return OdDbObjectId::kNull;
  OdDbObjectId found;
  return styles->getAt(name, found) == eOk ? found : OdDbObjectId::kNull;
}

namespace {

OdResult plotStyleNames(OdDbDatabase* database, OdDb::OpenMode mode, Opened<OdDbDictionary>& names) {
  OdDbObjectId id;
  {
    // Closed before the found dictionary is opened in the caller's mode. A drawing without plot
    // style names gives the error of getAt; the dictionary is not created.
    Opened<OdDbDictionary> named;
    if (const OdResult opened = named.open(database->getNamedObjectsDictionaryId(), OdDb::kForRead)) return opened;
    if (const OdResult found = named->getAt(kPlotStyleNames, id)) return found;
  }
  return names.open(id, mode);
}

}  // namespace

bool getUsePlotstyleName(OdDbDatabase* database, OdArray<OdString>& names) {
  if (!database) return false;
  Opened<OdDbDictionary> styles;
  if (plotStyleNames(database, OdDb::kForRead, styles) != eOk) return false;
  for (OdDbDictionaryIteratorPtr entries = styles->newIterator(OdRx::kDictCollated); !entries->done();
       entries->next())
    names.append(entries->name());
  return true;
}

bool addUsePlotstyleName(OdDbDatabase* database, const OdString& name) {
  if (!database) return false;
  Opened<OdDbDictionary> styles;
  if (plotStyleNames(database, OdDb::kForWrite, styles) != eOk) return false;
  // The name is the dictionary key and the placeholder only fills the entry, as
  // getUsePlotstyleName reads keys alone. A name already present counts as added.
  if (!styles->has(name)) {
    OdDbPlaceHolderPtr holder = OdDbPlaceHolder::createObject();
    OdDbObjectId added;
    styles->setAt(name, holder.get(), added);
  }
  return true;
}

}  // namespace PlotUtility

void setCurrentPagesetup(const OdDbObjectId& pageSetupId) {
  // A null id is ignored and the result is dropped; a caller that has to know about a failure
  // calls PlotUtility::activePlotSettings itself.
  if (!pageSetupId.isNull()) PlotUtility::activePlotSettings(pageSetupId);
}
