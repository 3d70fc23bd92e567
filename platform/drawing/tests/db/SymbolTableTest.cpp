/*
 * Checks the symbol tables of a drawing, mostly through layers: the records a new drawing has, the
 * names that are refused, and what lookups find after renames, erasures, undo and redo. Names
 * match in any case, and a record found keeps the spelling it was given. Lookup lambdas open the
 * table for one call and let it go with the full expression, so that it is not held while records
 * change. Tests of the name index look names up before changing them, as a lookup is what puts
 * them there.
 */
#include "DbTestSupport.h"

#include <drawing/DbRedo.h>

namespace {

using SymbolTableTest = DatabaseTest;

struct DefaultRecord {
  // The getter is kept as a pointer to member, so that one loop can serve every kind of table.
  OdDbObjectId (OdDbDatabase::*table)() const;
  const wchar_t* name;  // in another case than the record's own
  // A lambda without captures converts to this pointer only if it returns exactly this type, hence
  // the casts in the rows.
  const OdRxClass* (*recordClass)();
};

TEST_F(SymbolTableTest, NewDrawingHasTheDefaultRecordsFoundInAnyCase) {
  const DefaultRecord records[] = {
      {&OdDbDatabase::getLayerTableId, L"0", [] { return (const OdRxClass*)OdDbLayerTableRecord::desc(); }},
      {&OdDbDatabase::getLinetypeTableId, L"BYBLOCK", [] { return (const OdRxClass*)OdDbLinetypeTableRecord::desc(); }},
      {&OdDbDatabase::getLinetypeTableId, L"bylayer", [] { return (const OdRxClass*)OdDbLinetypeTableRecord::desc(); }},
      {&OdDbDatabase::getLinetypeTableId, L"CONTINUOUS", [] { return (const OdRxClass*)OdDbLinetypeTableRecord::desc(); }},
      {&OdDbDatabase::getTextStyleTableId, L"standard", [] { return (const OdRxClass*)OdDbTextStyleTableRecord::desc(); }},
      {&OdDbDatabase::getDimStyleTableId, L"STANDARD", [] { return (const OdRxClass*)OdDbDimStyleTableRecord::desc(); }},
      {&OdDbDatabase::getRegAppTableId, L"acad", [] { return (const OdRxClass*)OdDbRegAppTableRecord::desc(); }},
      {&OdDbDatabase::getViewportTableId, L"*ACTIVE", [] { return (const OdRxClass*)OdDbViewportTableRecord::desc(); }},
      {&OdDbDatabase::getBlockTableId, L"*model_space", [] { return (const OdRxClass*)OdDbBlockTableRecord::desc(); }},
      {&OdDbDatabase::getBlockTableId, L"*PAPER_SPACE", [] { return (const OdRxClass*)OdDbBlockTableRecord::desc(); }},
  };
  for (const DefaultRecord& record : records) {
    // The outer parentheses are needed, as a call binds tighter than the .* operator.
    OdDbSymbolTablePtr table = ((*db).*record.table)().safeOpenObject();
    OdDbObjectId id;
    EXPECT_EQ(table->getAt(record.name, id), eOk) << record.name;
    EXPECT_EQ(id.objectClass(), record.recordClass()) << record.name;
    EXPECT_EQ(id.database(), db.get());
  }
  // The other form of getAt returns the id itself, and must agree with the id the database gives
  // for model space.
  EXPECT_EQ(OdDbObjectId(db->getModelSpaceId()), OdDbBlockTablePtr(db->getBlockTableId().safeOpenObject())->getAt(L"*Model_Space"));
}

TEST_F(SymbolTableTest, AddRefusesBadNamesDuplicatesAndForeignRecords) {
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
  struct Case {
    OdDbSymbolTableRecordPtr record;
    OdResult expected;
  };
  // Returned as the base pointer so that one array can hold layers and a text style alike.
  auto layerNamed = [](const OdChar* name) {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    return OdDbSymbolTableRecordPtr(layer);
  };
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
  style->setName(L"Other");
  // The order matters: "WALLS" is a duplicate only because "Walls" went in just before it.
  const Case cases[] = {
      {layerNamed(L"Walls"), eOk},
      {layerNamed(L"WALLS"), eDuplicateRecordName},
      {OdDbLayerTableRecord::createObject(), eInvalidSymbolTableName},  // no name yet
      {style, eWrongObjectType},
  };
  for (const Case& c : cases) {
    OdDbObjectId id;
    EXPECT_EQ(table->add(id, c.record), c.expected);
    // Only the accepted record now belongs to the drawing and has to be closed. The refused ones
    // stay with their smart pointers.
    if (c.expected == eOk)
      c.record->close();
  }
  OdDbLayerTableRecordPtr odd = OdDbLayerTableRecord::createObject();
  // The name is refused by setName itself, before the record is in any table.
  EXPECT_EQ(odd->setName(L"a<b"), eInvalidSymbolTableName);
  EXPECT_EQ(odd->setName(L"*star"), eInvalidSymbolTableName);
}

TEST_F(SymbolTableTest, AddNeedsTheTableOpenForWrite) {
  // Opened without a mode, the table is open for read, which is what makes the add below fail.
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  layer->setName(L"Walls");
  OdDbObjectId id;
  EXPECT_EQ(table->add(id, layer), eNotOpenForWrite);
  // A refused add leaves the record outside the database, still owned by the smart pointer.
  EXPECT_FALSE(layer->isDBRO());
}

TEST_F(SymbolTableTest, RenamingKeepsNamesUniqueAndProtectsFixedOnes) {
  addLayer(L"Walls");
  OdDbObjectId doors = addLayer(L"Doors");
  OdDbLayerTableRecordPtr layer = doors.safeOpenObject(OdDb::kForWrite);
  // The record is already in the table, so its new name is checked against the others there, again
  // in any case.
  EXPECT_EQ(layer->setName(L"walls"), eDuplicateRecordName);
  EXPECT_EQ(layer->setName(L"DOORS"), eOk);  // itself in another case
  layer.release();

  OdDbLayerTableRecordPtr zero = db->getLayerZeroId().safeOpenObject(OdDb::kForWrite);
  // Only the refusal is fixed here, not which status it gives.
  EXPECT_NE(zero->setName(L"Base"), eOk);
  zero.release();
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  EXPECT_NE(space->setName(L"Model"), eOk);
}

TEST_F(SymbolTableTest, ErasedRecordsArePassedOverAndComeBack) {
  OdDbObjectId walls = addLayer(L"Walls");
  {
    // The scope closes the layer before the table is asked about it.
    OdDbObjectPtr layer = walls.openObject(OdDb::kForWrite);
    ASSERT_EQ(layer->erase(), eOk);
  }
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
  EXPECT_FALSE(table->has(L"Walls"));
  EXPECT_FALSE(table->has(walls));
  EXPECT_TRUE(table->getAt(L"Walls").isNull());
  // Only a caller who asks for erased records gets the id; by default the name looks free.
  EXPECT_EQ(table->getAt(L"Walls", true), walls);
  int live = 0, all = 0;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    ++live;
  // The second argument, false, makes the iterator stop at erased records too. It is given both at
  // the start and at each step, or the walk would pass over them again.
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, false); !it->done(); it->step(true, false))
    ++all;
  EXPECT_EQ(all, live + 1);
  table.release();

  // The id opens only with the flag for erased objects, and erase(false) then brings the record
  // back.
  OdDbObjectPtr layer = walls.openObject(OdDb::kForWrite, true);
  ASSERT_EQ(layer->erase(false), eOk);
  layer.release();
  EXPECT_TRUE(OdDbLayerTablePtr(db->getLayerTableId().safeOpenObject())->has(L"walls"));
}

// A name taken, erased, taken and erased again: the live record wins, and
// of the erased ones the latest, whichever the case of each.
TEST_F(SymbolTableTest, OfSeveralRecordsOfANameTheLiveThenTheLatestIsFound) {
  // The pointer closes the layer on return, so each erasure is complete before the next lookup.
  const auto erase = [](const OdDbObjectId& id) {
    OdDbObjectPtr layer = id.openObject(OdDb::kForWrite);
    return layer->erase();
  };
  const auto find = [this](const wchar_t* name, bool erased) {
    return OdDbLayerTablePtr(db->getLayerTableId().safeOpenObject())->getAt(name, erased);
  };
  const OdDbObjectId first = addLayer(L"Stairs");
  ASSERT_EQ(find(L"stairs", false), first);
  ASSERT_EQ(erase(first), eOk);
  const OdDbObjectId second = addLayer(L"STAIRS");
  ASSERT_EQ(erase(second), eOk);
  const OdDbObjectId third = addLayer(L"stairs");
  EXPECT_EQ(find(L"Stairs", false), third);
  // Two erased records of the name exist by now, and allowing them must not hide the live one.
  EXPECT_EQ(find(L"Stairs", true), third);
  ASSERT_EQ(erase(third), eOk);
  EXPECT_TRUE(find(L"Stairs", false).isNull());
  // All three are erased, and the third, the last to go, is the one found.
  EXPECT_EQ(find(L"Stairs", true), third);
  {
    OdDbObjectPtr layer = second.openObject(OdDb::kForWrite, true);
    ASSERT_EQ(layer->erase(false), eOk);
  }
  EXPECT_EQ(find(L"STAIRS", false), second);
  // The second record is live again, so it wins over the third even though that one was erased
  // later.
  EXPECT_EQ(find(L"STAIRS", true), second);
}

TEST_F(SymbolTableTest, LookupsFollowRenamesErasuresAndUndo) {
  // Looked up once, so that the names are indexed before they change.
  const OdDbObjectId walls = addLayer(L"Walls");
  const auto find = [this](const wchar_t* name) {
    return OdDbLayerTablePtr(db->getLayerTableId().safeOpenObject())->getAt(name);
  };
  EXPECT_EQ(find(L"WALLS"), walls);
  // Started after the layer was added, so that undo takes back the rename but not the layer.
  db->startUndoRecord(L"RENAME");
  {
    OdDbLayerTableRecordPtr layer = walls.safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(layer->setName(L"Rooms"), eOk);
  }
  EXPECT_EQ(find(L"rooms"), walls);
  EXPECT_TRUE(find(L"Walls").isNull());
  const OdDbObjectId second = addLayer(L"Walls");
  EXPECT_EQ(find(L"Walls"), second) << "the name taken again";
  // One undo takes back both the second "Walls" and the rename. Were the second to stay, two
  // records would share the name.
  db->undo();
  EXPECT_EQ(find(L"Walls"), walls);
  EXPECT_TRUE(find(L"Rooms").isNull());
  {
    OdDbObjectPtr layer = walls.openObject(OdDb::kForWrite);
    ASSERT_EQ(layer->erase(), eOk);
  }
  EXPECT_TRUE(find(L"Walls").isNull());
}

// The name index answers "no such name" without a walk of the table, so
// it must follow every change of a name, or a taken name would be let in
// twice. Each step looks the names up so that they are indexed first.
TEST_F(SymbolTableTest, NameIndexFollowsSwapsUndoAndRedo) {
  const OdDbObjectId a = addLayer(L"Alpha");
  const OdDbObjectId b = addLayer(L"Beta");
  const auto find = [this](const wchar_t* name) {
    return OdDbLayerTablePtr(db->getLayerTableId().safeOpenObject())->getAt(name);
  };
  const auto rename = [](const OdDbObjectId& id, const wchar_t* name) {
    OdDbLayerTableRecordPtr layer = id.safeOpenObject(OdDb::kForWrite);
    return layer->setName(name);
  };
  // Tries to add a new layer and tells whether the name was refused as taken. A refusal leaves the
  // table as it was, so the check can be repeated between undo and redo.
  const auto addRefused = [this](const wchar_t* name) {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    OdDbObjectId id;
    return table->add(id, layer) == eDuplicateRecordName;
  };
  ASSERT_EQ(find(L"alpha"), a);
  db->startUndoRecord(L"SWAP");
  // The swap needs a spare name, as neither layer can take a name the other still holds: the first
  // goes from Alpha to Spare, the second from Beta to ALPHA, then the first from Spare to beta.
  ASSERT_EQ(rename(a, L"Spare"), eOk);
  ASSERT_EQ(rename(b, L"ALPHA"), eOk);
  ASSERT_EQ(rename(a, L"beta"), eOk);
  EXPECT_EQ(find(L"Alpha"), b);
  EXPECT_EQ(find(L"BETA"), a);
  EXPECT_TRUE(find(L"Spare").isNull());
  // The second layer holds the name now, so its first owner is refused like anybody else.
  EXPECT_EQ(rename(a, L"alpha"), eDuplicateRecordName);

  db->undo();
  EXPECT_EQ(find(L"Alpha"), a);
  EXPECT_EQ(find(L"Beta"), b);
  EXPECT_TRUE(addRefused(L"ALPHA"));
  EXPECT_TRUE(addRefused(L"beta"));
  EXPECT_EQ(rename(b, L"alpha"), eDuplicateRecordName);

  // The refused adds and rename since the undo changed nothing, so there is still a step to redo.
  // A real change would have dropped it.
  ASSERT_TRUE(oddbRedo(db.get()));
  EXPECT_EQ(find(L"alpha"), b);
  EXPECT_EQ(find(L"beta"), a);
  EXPECT_TRUE(addRefused(L"Alpha"));
  EXPECT_TRUE(addRefused(L"Beta"));
}

// Enough layers for the index to grow several times over, and renames that
// take entries out of the middle of runs of colliding names: every name,
// old and new, must still be found or refused exactly.
TEST_F(SymbolTableTest, NameIndexStaysExactThroughGrowthAndManyRenames) {
  const auto find = [this](const std::wstring& name) {
    return OdDbLayerTablePtr(db->getLayerTableId().safeOpenObject())->getAt(name.c_str());
  };
  const auto rename = [](const OdDbObjectId& id, const std::wstring& name) {
    OdDbLayerTableRecordPtr layer = id.safeOpenObject(OdDb::kForWrite);
    return layer->setName(name.c_str());
  };
  const int count = 1500;
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < count; ++i) {
    ids.push_back(addLayer((L"Layer" + std::to_wstring(i)).c_str()));
    // The lookup uses another case than the name added, and follows each add so that the index
    // grows along with the table.
    ASSERT_EQ(find(L"LAYER" + std::to_wstring(i)), ids.back()) << i;  // indexed one by one
  }
  // Every third layer, 500 of the 1500, gets a new name, so the entries taken out lie spread among
  // those that stay.
  for (int i = 0; i < count; i += 3)
    ASSERT_EQ(rename(ids[i], L"Moved" + std::to_wstring(i)), eOk) << i;
  for (int i = 0; i < count; ++i) {
    const bool moved = i % 3 == 0;
    // A null id is expected for the name a layer no longer has: layer 3 is found as MOVED3 and not
    // as layer3, layer 4 the other way round.
    ASSERT_EQ(find(L"layer" + std::to_wstring(i)), moved ? OdDbObjectId() : ids[i]) << i;
    ASSERT_EQ(find(L"MOVED" + std::to_wstring(i)), moved ? ids[i] : OdDbObjectId()) << i;
  }
  // Back under their old names, in another case; a name taken is refused.
  for (int i = 0; i < count; i += 3)
    ASSERT_EQ(rename(ids[i], L"LAYER" + std::to_wstring(i)), eOk) << i;
  // Layer 0 has its old name back, so layer 1 must not get it in any case.
  EXPECT_EQ(rename(ids[1], L"layer0"), eDuplicateRecordName);
  for (int i = 0; i < count; ++i) {
    ASSERT_EQ(find(L"Layer" + std::to_wstring(i)), ids[i]) << i;
    ASSERT_TRUE(find(L"Moved" + std::to_wstring(i)).isNull()) << i;
  }
}

// Layers added in an undo record and taken back leave their names free;
// redo brings them back under them.
TEST_F(SymbolTableTest, NameIndexForgetsRecordsUndoTookOut) {
  const auto find = [this](const wchar_t* name) {
    return OdDbLayerTablePtr(db->getLayerTableId().safeOpenObject())->getAt(name);
  };
  // The record starts before the layers are added, so undo takes the layers themselves out and not
  // just their names.
  db->startUndoRecord(L"LAYERS");
  const OdDbObjectId first = addLayer(L"Made1");
  const OdDbObjectId second = addLayer(L"Made2");
  ASSERT_EQ(find(L"MADE2"), second);
  db->undo();
  EXPECT_TRUE(find(L"Made1").isNull());
  EXPECT_TRUE(find(L"Made2").isNull());
  ASSERT_TRUE(oddbRedo(db.get()));
  // Redo brings the same ids back, not new records under the old names.
  EXPECT_EQ(find(L"made1"), first);
  EXPECT_EQ(find(L"made2"), second);
  db->undo();
  const OdDbObjectId again = addLayer(L"Made2");
  EXPECT_FALSE(again.isNull());
  // The name is free after the second undo, but the id of the record taken out is not used again.
  EXPECT_NE(again, second);
  EXPECT_EQ(find(L"made2"), again);
}

// Names compare as the host compares them: case ignored beyond ASCII, and
// every other character as it is.
TEST_F(SymbolTableTest, NameIndexComparesNamesAsTheTableDoes) {
  struct Case {
    const wchar_t* added;
    const wchar_t* sought;
    bool found;
  };
  // A blank at either end counts, so " Lead" is not found as "Lead", and one letter never matches
  // two, so "ß" is not "SS".
  const Case cases[] = {
      {L"Ärger", L"äRGER", true},
      {L"Слой", L"СЛОЙ", true},
      {L"图层一", L"图层一", true},
      {L"Wall  A", L"WALL  a", true},
      {L" Lead", L"Lead", false},
      {L"Trail ", L"Trail", false},
      {L"$0$Tag", L"$0$TAG", true},
      {L"x-1.5", L"X-1.5", true},
      {L"ß", L"SS", false},
  };
  // All names go in before any is sought, so each lookup runs with the others present.
  for (const Case& c : cases)
    ASSERT_FALSE(addLayer(c.added).isNull()) << c.added;
  OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject();
  for (const Case& c : cases) {
    EXPECT_EQ(table->has(c.sought), c.found) << c.sought;
    if (c.found) {
      // The name read back must be spelt as it was added, which also shows that the right record
      // was found and not merely some record.
      EXPECT_EQ(OdDbLayerTableRecordPtr(table->getAt(c.sought).safeOpenObject())->getName(), OdString(c.added));
    }
  }
}

TEST_F(SymbolTableTest, FixedRecordsCannotBeErased) {
  const OdDbObjectId fixed[] = {
      db->getLayerZeroId(),
      db->getModelSpaceId(),
      db->getPaperSpaceId(),
      db->getLinetypeContinuousId(),
      db->getLinetypeByBlockId(),
      db->getLinetypeByLayerId(),
      db->getActiveViewportId(),
      db->regApp(L"ACAD"),
      OdDbTextStyleTablePtr(db->getTextStyleTableId().safeOpenObject())->getAt(L"standard"),
      OdDbDimStyleTablePtr(db->getDimStyleTableId().safeOpenObject())->getAt(L"standard"),
  };
  for (const OdDbObjectId& id : fixed) {
    OdDbObjectPtr record = id.openObject(OdDb::kForWrite);
    // Opening for write succeeds; it is erase that refuses.
    ASSERT_FALSE(record.isNull());
    EXPECT_EQ(record->erase(), eCannotBeErasedByCaller);
  }
  OdDbObjectId current = addLayer(L"Current");
  // An ordinary layer can be erased, as Walls was above, but not while it is the current one.
  db->setCLAYER(current);
  OdDbObjectPtr layer = current.openObject(OdDb::kForWrite);
  EXPECT_EQ(layer->erase(), eCannotBeErasedByCaller);
}

TEST_F(SymbolTableTest, AnonymousBlocksAreNumbered) {
  OdDbBlockTablePtr table = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdString names[2];
  for (OdString& name : names) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    // The bare "*U" asks for a number, which add supplies. The name must therefore be read back
    // after the add, and becomes *U1 for the first block.
    block->setName(L"*U");
    table->add(block);
    name = block->getName();
    EXPECT_TRUE(block->isAnonymous());
    EXPECT_FALSE(block->isLayout());
    block->close();
  }
  EXPECT_EQ(names[0], L"*U1");
  EXPECT_EQ(names[1], L"*U2");
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  EXPECT_FALSE(space->isAnonymous());
  // Model space has a name with a star as well, but counts as a layout and not as anonymous.
  EXPECT_TRUE(space->isLayout());
}

TEST_F(SymbolTableTest, LayerStateRoundTrips) {
  OdDbLayerTableRecordPtr layer = addLayer(L"Walls").safeOpenObject(OdDb::kForWrite);
  layer->setIsOff(true);
  layer->setIsFrozen(true);
  layer->setIsLocked(true);
  layer->setIsPlottable(false);
  layer->setColor(OdCmColor::fromIndex(3));
  layer->setColor(OdCmColor(OdCmEntityColor::kByLayer));  // refused: a layer's colour is its own
  EXPECT_TRUE(layer->isOff());
  EXPECT_TRUE(layer->isFrozen());
  EXPECT_TRUE(layer->isLocked());
  EXPECT_FALSE(layer->isPlottable());
  // The refused colour leaves the earlier one, index 3, in place.
  EXPECT_EQ(layer->color().colorIndex(), 3);
  EXPECT_EQ(layer->setLineWeight(OdDb::kLnWtByLayer), eInvalidInput);
}

// The record count a table writes is a 16-bit value: a table larger than it
// can say writes the largest count, never a wrapped one.
TEST_F(SymbolTableTest, RecordCountBeyondSixteenBitsIsWrittenAsTheLargest) {
  // Writes the table to memory and returns the first value under group code 70. With none it
  // returns -1, which cannot pass for a count.
  auto writtenCount = [&]() {
    OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject();
    filer->setDatabase(db);
    db->getLayerTableId().safeOpenObject()->dxfOut(filer);
    for (const OdDbDxfItem& item : filer->items()) {
      if (item.groupCode == 70)
        return item.integer;
    }
    return OdInt64(-1);
  };
  EXPECT_EQ(writtenCount(), 1) << "layer 0";
  {
    OdDbLayerTablePtr table = db->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    // With layer 0 this makes 32801 records, more than the 32767 a signed 16-bit value can hold.
    // Wrapped, the count would read -32735.
    for (int i = 1; i <= 32800; ++i) {
      OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
      layer->setName(OdString().format(L"L%d", i));
      table->add(layer);
      layer->close();
    }
  }
  EXPECT_EQ(writtenCount(), INT16_MAX);
}

}  // namespace
