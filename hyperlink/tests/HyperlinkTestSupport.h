/*
 * Runs a test inside a fresh host session and gives it ways to build a drawing, type commands and
 * read the outcome. Circles, layers and links are put straight into the current drawing through
 * the drawing library, commands go in as queued input, and results come back as the command line's
 * text or as links flattened into one string. The helpers look up the current document at the time
 * of the call, so after a test switches documents they act on the new one. Objects are held by
 * smart pointers and close when these go out of scope, which TearDown checks before the session
 * ends.
 */
#pragma once
// A host session with a drawing for HyperLink's tests: objects with links,
// the links read back, and the commands run as a user types them.
#include "core/HyperlinkData.h"
#include "core/HyperlinkStorage.h"

#include <host/Host.h>
#include <host/Zarn.h>
#include <mfc/MessageBox.h>
#include <drawing/Db.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbHyperlink.h>
#include <drawing/ResBuf.h>
#include <win32/Registry.h>
#include <win32/Utf16.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

// GoogleTest finds this by argument lookup when an assertion on a CString fails. The quotes make
// an empty text or trailing blanks visible in the message.
inline void PrintTo(const CString& text, std::ostream* out) { *out << '"' << zarnToUtf8(text.GetString()) << '"'; }

class HyperlinkSessionTest : public ::testing::Test {
 protected:
  // The objects as the next command's pick-first set.
  static void pickFirst(std::initializer_list<OdDbObjectId> objects) {
    AdsName set = {0, 0};
    bool made = false;
    for (const OdDbObjectId& id : objects) {
      AdsName entity = {0, 0};
      ASSERT_EQ(oddbGetAdsName(entity, id), eOk);
      // The first call passes no set and receives a new one in "set"; later calls pass that name
      // back in, so the same set grows instead of a new one being made for each object.
      ASSERT_EQ(kvedSSAdd(entity, made ? set : nullptr, set), RTNORM);
      made = true;
    }
    ASSERT_EQ(kvedSSSetFirst(set, nullptr), RTNORM);
    kvedSSFree(set);
  }
  void SetUp() override {
    // Settings kept from an earlier test go before the session is created, so that it starts
    // without them.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tessarix");
    session = std::make_unique<ZarnSession>();
    zarnClearMessageBoxRecords();
    zarnClearMessageBoxAnswers();
  }
  void TearDown() override {
    // Must run before the session is reset, while the drawing still exists. With no current
    // document the check is passed over.
    if (OdDbDatabase* db = database()) {
      EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open";
    }
    session.reset();
  }

  static OdDbDatabase* database() {
    // Null when there is no manager or no current document. TearDown tests for that; the other
    // helpers use the result unchecked and so need an open drawing.
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
  }
  static void run(const wchar_t* lines) {
    // Each "\n" ends one typed answer, so an empty line is Enter on its own.
    zarnEditorInput().queue(lines);
    zarnRunScript();
  }
  static std::wstring transcript() { return zarnCommandLine().text(); }
  static int count(const std::wstring& text) {
    const std::wstring all = transcript();
    int found = 0;
    // The search resumes one character after a match, so overlapping matches count too. The text
    // still holds earlier commands' output: a message shown once by each of two calls counts 2
    // after the second.
    for (size_t at = all.find(text); at != std::wstring::npos; at = all.find(text, at + 1)) ++found;
    return found;
  }

  static OdDbObjectId addToModel(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    return model->appendOdDbEntity(entity);
  }
  static OdDbObjectId addCircle(double x = 0, double y = 0, const OdDbObjectId& layer = OdDbObjectId()) {
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(x, y, 0));
    circle->setRadius(1);
    if (!layer.isNull()) circle->setLayer(layer);
    return addToModel(circle);
  }
  static OdDbObjectId addLayer(const OdString& name) {
    OdDbLayerTablePtr table = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbObjectId id = table->getAt(name);
    // An existing layer is returned as it is, so a test may name the same layer repeatedly;
    // setLayerState relies on this to fetch or create in one call.
    if (!id.isNull()) return id;
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return table->add(layer);
  }
  static void setLayerState(const OdString& name, bool frozen, bool locked) {
    OdDbLayerTableRecordPtr layer = addLayer(name).safeOpenObject(OdDb::kForWrite);
    layer->setIsFrozen(frozen);
    layer->setIsLocked(locked);
  }

  // Links given as "address|description|location" texts, first first.
  static void link(const OdDbObjectId& id, std::initializer_list<const wchar_t*> links) {
    OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
    OdDbHyperlinkCollectionPtr collection = OdDbHyperlinkCollection::createObject();
    for (const wchar_t* each : links) {
      const OdString text(each);
      // Both bars must be there even when a part is empty, as in "p||". For "a.dwg|first|North"
      // the bars are at 5 and 11, giving the address from 0 to 4, the description from 6 to 10 and
      // the location from 12 on.
      const int first = text.find(L'|');
      const int second = text.find(L'|', first + 1);
      collection->addTail(text.left(first), text.mid(first + 1, second - first - 1), text.mid(second + 1));
    }
    // The collection is set as a whole, so links the object had before are replaced. Links made
    // this way read back with flags 0.
    OdDbEntityHyperlinkPE::cast(object->queryX(OdDbEntityHyperlinkPE::desc()))
        ->setHyperlinkCollection(object.get(), collection);
  }
  // Fills the object's extended data, under an application of its own,
  // to within two bytes of the most an object holds: no link fits beside.
  static void fillExtendedData(const OdDbObjectId& id) {
    // Extended data is accepted only under a registered application name, so this comes before
    // setXData.
    database()->newRegApp(L"FILLER");
    OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
    const std::wstring block(1000, L'x');
    OdResult filled = eInvalidInput;
    // Eight strings of 1000 characters stay fixed while the ninth shrinks from 200 characters by
    // one per round, until the object first accepts the chain. If no length down to 1 fits, the
    // check at the end fails.
    for (size_t rest = 200; rest > 0 && filled != eOk; --rest) {
      resbuf* chain = odutBuildList(1001, L"FILLER", 0);
      resbuf* last = chain;
      for (int i = 0; i < 9; ++i) {
        last->rbnext = odutBuildList(1000, (i < 8 ? block : std::wstring(rest, L'y')).c_str(), 0);
        last = last->rbnext;
      }
      filled = object->setXData(chain);
      // The chain still belongs to this function after setXData, accepted or not, and is released
      // every round.
      odutRelRb(chain);
    }
    EXPECT_EQ(filled, eOk);
  }
  static bool hasFiller(const OdDbObjectId& id) {
    OdDbObjectPtr object = id.safeOpenObject();
    // Asks for the filler's application alone, so an object's links do not count as filler.
    resbuf* data = object->xData(L"FILLER");
    const bool found = data != nullptr;
    odutRelRb(data);
    return found;
  }
  // The links as "address|description|location|flags" joined by "; ".
  static std::wstring links(const OdDbObjectId& id) {
    // openObject gives a null pointer for an erased object where safeOpenObject would throw, so
    // "(erased)" can be told from the empty text of an object without links.
    OdDbObjectPtr object = id.openObject();
    if (object.isNull()) return L"(erased)";
    OdDbHyperlinkCollectionPtr collection;
    OdDbEntityHyperlinkPE::cast(object->queryX(OdDbEntityHyperlinkPE::desc()))
        ->getHyperlinkCollection(object.get(), collection, false, true);
    std::wstring text;
    for (int i = 0; i < collection->count(); ++i) {
      const OdDbHyperlink* each = collection->item(i);
      text += std::wstring(i ? L"; " : L"") + each->name().c_str() + L"|" + each->description().c_str() + L"|" +
              each->subLocation().c_str() + L"|" + std::to_wstring(each->flags());
    }
    return text;
  }
  static OdDbObjectIdArray ids(std::initializer_list<OdDbObjectId> list) {
    OdDbObjectIdArray array;
    for (const OdDbObjectId& id : list) array.append(id);
    return array;
  }
  // The entities of model space on the layer, erased ones left out.
  static int entitiesOnLayer(const OdString& layer) {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject();
    int found = 0;
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbEntityPtr entity = it->entity();
      // Layer names are compared without regard to case.
      if (!entity.isNull() && entity->layer().iCompare(layer) == 0) ++found;
    }
    return found;
  }

  std::unique_ptr<ZarnSession> session;
};
