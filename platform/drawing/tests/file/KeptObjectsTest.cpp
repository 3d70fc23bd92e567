// What a drawing holds of classes the database does not model is kept as
// it came: ezdxf, which models them, reads every entity back after an open
// and a save; and the kept objects stay tied to the drawing as it changes
// (owners erased and undone, layers renamed, copies, new handles).
#include "DrawingFileTestSupport.h"

#include <drawing/DbAttribute.h>
#include <drawing/DbDgnReference.h>
#include <drawing/DbKeptObject.h>

#include <win32/Utf16.h>

#include <map>
#include <sstream>

namespace {

// Reads drawings with entities of classes the database has no model for, changes and saves them,
// and checks that their data survives. The input comes from two places: a script has ezdxf write a
// sample, or a test splices raw DXF text into a file saved from the fixture's own drawing. The
// results are judged by what ezdxf lists in the saved file, by the raw text of that file, or by
// querying the database. Handles tie these views together, since an entity keeps its handle
// through a read and a save, while an id belongs to one database.
std::string narrowText(const OdString& value) {
  return zarnToUtf8(value.str());
}

// Helpers for both kinds of test, over the ezdxf sample and over hand-written entities. The
// lookups return a null id when nothing matches, so a test checks the id before it opens it.
class KeptObjectsTest : public DrawingFileTest {
 protected:
  // ezdxf's drawing of unmodelled entities and objects, written as file.
  void writeEzdxfSample(const std::string& file, const std::string& release) {
    const ScriptRun run = runScript(ZARN_DXF_UNMODELLED_WRITER, "'" + file + "' " + release);
    // ASSERT leaves only this helper, not the test that called it, so a caller still goes on to
    // its next statement after a failure here.
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  OdDbDatabasePtr readEzdxfSample(const std::string& release = "R2010") {
    writeEzdxfSample(path("ezdxf.dxf"), release);
    return oddbHostApplicationServices()->readFile(wide(path("ezdxf.dxf")));
  }

  // The first entity of model space kept as the type.
  static OdDbObjectId keptEntity(OdDbDatabase* database, const wchar_t* type) {
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbKeptEntityPtr kept = OdDbKeptEntity::cast(it->objectId().safeOpenObject());
      // The cast gives null for an entity that is not kept, so the pointer is tested before its
      // original name is asked for.
      if (kept && kept->originalDxfName() == type)
        return it->objectId();
    }
    return OdDbObjectId();
  }
  // The block reference of model space that holds attributes.
  static OdDbObjectId referenceWithAttributes(OdDbDatabase* database) {
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject();
    for (OdDbObjectIteratorPtr it = model->newIterator(); !it->done(); it->step()) {
      OdDbBlockReferencePtr reference = OdDbBlockReference::cast(it->objectId().safeOpenObject());
      // An iterator that is done at once means a reference without attributes, which is passed
      // over.
      if (reference && !reference->attributeIterator()->done())
        return it->objectId();
    }
    return OdDbObjectId();
  }
  static OdDbObjectIdArray attributesOf(const OdDbObjectId& referenceId) {
    OdDbObjectIdArray ids;
    OdDbBlockReferencePtr reference = referenceId.safeOpenObject();
    for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it->done(); it->step())
      ids.append(it->objectId());
    return ids;
  }
  static OdDbObjectId append(OdDbDatabase* database, OdDbEntity* entity) {
    OdDbBlockTableRecordPtr model = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    // Does not close the entity: the caller's smart pointer still holds it open, and must let go
    // of it before the database's open objects are counted or the entity is opened again.
    return model->appendOdDbEntity(entity);
  }
  static void erase(const OdDbObjectId& id, bool erasing = true) {
    // The second argument lets an object that is already erased be opened too, which erasing =
    // false needs to bring one back.
    OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite, true);
    ASSERT_EQ(object->erase(erasing), eOk);
  }

  // ezdxf's lines of the file's texts: "HANDLE TAG VALUE" of attributes,
  // "HANDLE MTEXT TEXT" of multiline texts.
  std::string textsIn(const std::string& file) {
    const ScriptRun run = runScript(ZARN_DXF_TEXTS, "'" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.out;
  }
  // The attributes' lines alone.
  std::string attributesIn(const std::string& file) {
    std::istringstream lines(textsIn(file));
    std::string attributes;
    for (std::string line; std::getline(lines, line);) {
      // The tag stands between the handle and the text, so it has a space on both sides.
      if (line.find(" MTEXT ") == std::string::npos)
        attributes += line + "\n";
    }
    return attributes;
  }
};

// Takes the release ezdxf writes as its parameter, so the whole round trip runs once for each
// release named in the instantiation below.
class KeptRoundTripTest : public KeptObjectsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KeptRoundTripTest, EzdxfReadsEveryEntityBackAfterAnOpenAndASave) {
  const std::string release = GetParam();
  writeEzdxfSample(path("ezdxf.dxf"), release);
  const ScriptRun original = list(path("ezdxf.dxf"));
  ASSERT_EQ(original.exitCode, 0) << original.err;

  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(wide(path("ezdxf.dxf")));
  // Counts by DXF name. A class with nothing kept has no entry, so count() on the map tells
  // whether there is any, not how many.
  const std::map<OdString, int> kept = oddbKeptObjectCounts(read);
  EXPECT_TRUE(kept.count(L"WIPEOUT")) << release << ": no WIPEOUT kept";
  // Multiline texts, attributes, multiple inserts, hatches, raster images,
  // polyface meshes, dimensions, leaders and multileaders are modelled: none
  // of them is kept.
  for (const wchar_t* type : {L"MTEXT", L"ATTDEF", L"ATTRIB", L"INSERT", L"HATCH", L"IMAGE", L"IMAGEDEF",
                              L"POLYLINE", L"VERTEX", L"DIMENSION", L"LEADER", L"MULTILEADER"})
    EXPECT_FALSE(kept.count(type)) << release << ": " << narrowText(type) << " kept";
  EXPECT_EQ(listEntities(read), parseListing(original.out)) << "the database holds every entity ezdxf lists";
  // A DGN underlay is told apart by its class and keeps its data as a kept
  // entity does; PDF and DWF underlays are kept.
  for (const wchar_t* type : {L"PDFUNDERLAY", L"DWFUNDERLAY", L"DGNUNDERLAY"})
    EXPECT_EQ(kept.count(type), 1u) << release << ": " << narrowText(type) << " not kept";
  const OdDbObjectId dgn = keptEntity(read, L"DGNUNDERLAY");
  ASSERT_FALSE(dgn.isNull());
  EXPECT_TRUE(dgn.objectClass()->isDerivedFrom(OdDbDgnReference::desc()));
  read->writeFile(wide(path("saved.dxf")));
  EXPECT_EQ(read->numOpenObjects(), 0);
  read.release();

  const ScriptRun saved = list(path("saved.dxf"));
  ASSERT_EQ(saved.exitCode, 0) << saved.err;
  // The listing taken before the database read the file is the reference, so an entity lost in the
  // read or in the save shows up here.
  EXPECT_EQ(parseListing(saved.out), parseListing(original.out));
  const std::string texts = textsIn(path("saved.dxf"));
  // Each line starts with a handle, so equal output means that the handles are unchanged as well
  // as the texts.
  EXPECT_EQ(texts, textsIn(path("ezdxf.dxf")));
  EXPECT_NE(texts.find(" VALUE 42\n"), std::string::npos) << texts;
  // The bytes C3 BC are u with diaeresis in UTF-8, and the doubled backslash is one backslash in
  // the text, the start of the MTEXT paragraph code. R2000 stores its texts in a code page and
  // R2010 in UTF-8, yet both must list the same.
  EXPECT_NE(texts.find(" MTEXT T\xC3\xBCr\\Pzwei\n"), std::string::npos) << "of every release: " << texts;
  // Each underlay keeps its placement, clip and definition.
  const auto underlays = [this](const std::string& file) {
    const ScriptRun run = runScript(ZARN_DXF_FIXTURES "/list_underlays.py", "'" + file + "'");
    EXPECT_EQ(run.exitCode, 0) << file << ": " << run.err;
    return run.out;
  };
  const std::string placed = underlays(path("saved.dxf"));
  EXPECT_EQ(placed, underlays(path("ezdxf.dxf")));
  EXPECT_NE(placed.find("DGNUNDERLAY at 90,5 scale 2,2 rotation 15 clipped 1 boundary 0,0 3,0 3,2 file sheet.dgn "
                        "sheet Sheet3\n"),
            std::string::npos)
      << placed;

  // A second save of the saved drawing gives the same text.
  OdDbDatabasePtr again = oddbHostApplicationServices()->readFile(wide(path("saved.dxf")));
  again->writeFile(wide(path("again.dxf")));
  // Compares every byte. EXPECT_TRUE over == keeps a failure from printing two whole drawings, as
  // EXPECT_EQ would.
  EXPECT_TRUE(zarnReadFile(path("again.dxf")) == zarnReadFile(path("saved.dxf")));
}

// The generator makes the release the end of the test's name in place of an index. Such a name may
// hold only letters, digits and underscores, which also goes for a release added here.
INSTANTIATE_TEST_SUITE_P(Releases, KeptRoundTripTest, ::testing::Values("R2000", "R2010"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// A file our own writer made, with one entity of a class the database does
// not model put into model space.
class HandWrittenKeptTest : public KeptObjectsTest {
 protected:
  std::string withKept(const std::string& entity) {
    db->writeFile(wide(path("good.dxf")));
    std::string file = zarnReadFile(path("good.dxf"));
    // The end of the section just before OBJECTS, which is ENTITIES. Searching for ENDSEC alone
    // would stop at the first section of the file.
    const std::string end = "  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n";
    // The entity goes in front of the ENDSEC and so becomes the last of its section. Its text must
    // start with its own "  0" line and end with a line break, or the pairs of group code and
    // value after it fall out of step.
    file.insert(file.find(end), entity);
    return file;
  }
  OdDbDatabasePtr readWith(const std::string& entity) {
    EXPECT_TRUE(zarnWriteFile(path("kept.dxf"), withKept(entity)));
    return oddbHostApplicationServices()->readFile(wide(path("kept.dxf")));
  }
  // Taken from the fixture's database but used as the owner in the file's text. This works because
  // the file is saved from that database and keeps its handles.
  std::string modelSpaceHandle() const { return narrowText(db->getModelSpaceId().getHandle().ascii()); }
  std::string saved(OdDbDatabase* database) {
    database->writeFile(wide(path("saved.dxf")));
    return zarnReadFile(path("saved.dxf"));
  }
};

TEST_F(HandWrittenKeptTest, ANewObjectNeverTakesAHandleTheDataNames) {
  // The thing's own handle is F00, but its data names two higher ones, FFFF in group 340 and FFFFF
  // in group 320. Groups 320 and 340 both hold handles in DXF.
  const std::string thing = "  0\nZARNTHING\n  5\nF00\n330\n" + modelSpaceHandle() +
                            "\n100\nAcDbEntity\n  8\n0\n100\nAcDbZarnThing\n340\nFFFF\n320\nFFFFF\n";
  OdDbDatabasePtr read = readWith(thing);
  OdDbLinePtr line = OdDbLine::createObject();
  const OdDbObjectId added = append(read, line);
  line.release();
  // FFFFF, or 1048575, is the highest handle named. A new object given that handle would become
  // the target of a reference that was never meant for it.
  EXPECT_GT(static_cast<OdUInt64>(added.getHandle()), 0xFFFFFu);
  EXPECT_NE(saved(read).find(thing), std::string::npos) << "written back as it came";
}

TEST_F(HandWrittenKeptTest, ItsLayerReactorsAndPropertiesFollowTheDrawing) {
  OdDbObjectId reactor;
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setLayer(db->getLayerZeroId());
    // Appended before readWith saves the drawing, so the line is in the file and the reactor
    // handle in the kept text leads to a real object.
    reactor = append(db, line);
  }
  const std::string reactorHandle = narrowText(reactor.getHandle().ascii());
  // The colour's value is padded with spaces on purpose: it comes back like that only if the text
  // itself is written again. ZARN_APP is a second group in braces, which must stay when the
  // reactors' group changes.
  OdDbDatabasePtr read = readWith("  0\nZARNTHING\n  5\nF00\n102\n{ZARN_APP\n  1\nmine\n102\n}\n102\n{ACAD_REACTORS\n330\n" +
                                  reactorHandle + "\n102\n}\n330\n" + modelSpaceHandle() +
                                  "\n100\nAcDbEntity\n  8\nWalls\n 62\n    3\n440\n33554507\n100\nAcDbZarnThing\n  1\nx\n");
  const OdDbObjectId kept = read->getOdDbObjectId(OdDbHandle(OdString(L"F00")));
  ASSERT_TRUE(kept.isValid());
  std::string file = saved(read);
  EXPECT_NE(file.find("  0\nZARNTHING\n  5\nF00\n102\n{ZARN_APP\n  1\nmine\n102\n}\n102\n{ACAD_REACTORS\n330\n" +
                      reactorHandle + "\n102\n}\n330\n" + modelSpaceHandle() +
                      "\n100\nAcDbEntity\n  8\nWalls\n 62\n    3\n440\n33554507\n100\nAcDbZarnThing\n  1\nx\n"),
            std::string::npos)
      << "unchanged, the file's text comes back";

  // The reactor erased, the layer renamed, the colour changed.
  erase(read->getOdDbObjectId(reactor.getHandle()));
  {
    OdDbLayerTableRecordPtr walls =
        OdDbLayerTablePtr(read->getLayerTableId().safeOpenObject())->getAt(L"Walls").safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(walls->setName(L"Rooms"), eOk);
    // Comes before the entity is opened, since an entity on a locked layer cannot be opened for
    // write.
    walls->setIsLocked(false);
    OdDbEntityPtr entity = kept.safeOpenObject(OdDb::kForWrite);
    entity->setColorIndex(1);
  }
  file = saved(read);
  // Only what changed is written anew. The reactors' group goes altogether, as its one handle is
  // erased; the layer's new name replaces the old; the colour is now a plain 1 without padding.
  // The application's group, group 440 and the class's own data stay as they were.
  EXPECT_NE(file.find("  0\nZARNTHING\n  5\nF00\n102\n{ZARN_APP\n  1\nmine\n102\n}\n330\n" + modelSpaceHandle() +
                      "\n100\nAcDbEntity\n  8\nRooms\n 62\n1\n440\n33554507\n100\nAcDbZarnThing\n  1\nx\n"),
            std::string::npos)
      << file.substr(file.find("ZARNTHING"), 300);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(KeptObjectsTest, ErasingABlockReferenceErasesItsAttributesAndUndoBringsThemBack) {
  OdDbDatabasePtr read = readEzdxfSample();
  const OdDbObjectId reference = referenceWithAttributes(read);
  ASSERT_TRUE(reference.isValid());
  const OdDbObjectIdArray attributes = attributesOf(reference);
  ASSERT_EQ(attributes.length(), 1u);
  // The record starts before the erasing, so that the single undo below takes back the reference
  // and its attribute together.
  read->startUndoRecord(L"ERASE");
  erase(reference);
  EXPECT_TRUE(attributes[0].isErased());
  read->writeFile(wide(path("erased.dxf")));
  EXPECT_EQ(attributesIn(path("erased.dxf")), "");
  EXPECT_EQ(oddbKeptObjectCounts(read).count(L"ATTRIB"), 0u);

  read->undo();
  EXPECT_FALSE(attributes[0].isErased());
  read->writeFile(wide(path("undone.dxf")));
  // The lines include handles, so undo must bring back the same attribute and not a new one with
  // the same value. The file ezdxf.dxf is still there from readEzdxfSample.
  EXPECT_EQ(attributesIn(path("undone.dxf")), attributesIn(path("ezdxf.dxf")));
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(KeptObjectsTest, AReferenceWhoseAttributesAreErasedIsSavedWithoutThem) {
  OdDbDatabasePtr read = readEzdxfSample();
  const OdDbObjectId reference = referenceWithAttributes(read);
  ASSERT_TRUE(reference.isValid());
  // Erases the attribute alone. The reference stays, and has to be saved as one that never had
  // attributes.
  erase(attributesOf(reference)[0]);
  read->writeFile(wide(path("bare.dxf")));
  EXPECT_EQ(attributesIn(path("bare.dxf")), "");
  const ScriptRun listed = list(path("bare.dxf"));
  ASSERT_EQ(listed.exitCode, 0) << listed.err << "no SEQEND stands alone";
  EXPECT_NE(listed.out.find("INSERT " + narrowText(reference.getHandle().ascii()) + " "), std::string::npos);
  // The reference says no attributes follow, and no SEQEND does.
  const std::string file = zarnReadFile(path("bare.dxf"));
  // The type and the handle together pick out this one record; the type alone could stop at
  // another INSERT.
  const size_t at = file.find("  0\nINSERT\n  5\n" + narrowText(reference.getHandle().ascii()) + "\n");
  ASSERT_NE(at, std::string::npos);
  // Cuts out the reference's record, up to the next line with group 0. The search starts at at + 1
  // so that it does not find the record's own first line again.
  const std::string insert = file.substr(at, file.find("  0\n", at + 1) - at);
  // Group 66 is the flag that attributes follow. A reader that met it here would take the entities
  // after the reference for its attributes until a SEQEND.
  EXPECT_EQ(insert.find("\n 66\n"), std::string::npos) << insert;
  // The 10 characters are the 4 of "  0" with its two spaces and line break, and the 6 of SEQEND.
  EXPECT_NE(file.compare(at + insert.size(), 10, "  0\nSEQEND"), 0);
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(KeptObjectsTest, ACopyHoldsTheDataUnderItsOwnHandleAndOwner) {
  OdDbDatabasePtr read = readEzdxfSample();
  const OdDbObjectId wipeout = keptEntity(read, L"WIPEOUT");
  const OdDbObjectId reference = referenceWithAttributes(read);
  ASSERT_TRUE(wipeout.isValid());
  OdDbObjectId wipeoutCopy, referenceCopy;
  {
    // The clone is in no database until it is appended, and appending gives it a handle of its
    // own. The block ends before the copies are looked up again, which releases them.
    OdDbEntityPtr copy = OdDbEntity::cast(wipeout.safeOpenObject()->clone());
    wipeoutCopy = append(read, copy);
    OdDbEntityPtr placed = OdDbEntity::cast(reference.safeOpenObject()->clone());
    referenceCopy = append(read, placed);
  }
  ASSERT_EQ(attributesOf(referenceCopy).length(), 1u) << "the copy holds a copy of the attribute";
  EXPECT_NE(attributesOf(referenceCopy)[0], attributesOf(reference)[0]);
  // The copied attribute must belong to the copied reference. If it still named the original as
  // its owner, erasing or moving one reference could reach the attribute of the other.
  EXPECT_EQ(attributesOf(referenceCopy)[0].safeOpenObject()->ownerId(), referenceCopy);

  read->writeFile(wide(path("copies.dxf")));
  const ScriptRun listed = list(path("copies.dxf"));
  ASSERT_EQ(listed.exitCode, 0) << listed.err;
  for (const OdDbObjectId& id : {wipeout, wipeoutCopy}) {
    // Looks for the original as well as the copy, each under its own handle, so data written twice
    // under one handle would fail.
    const std::string line = "WIPEOUT " + narrowText(id.getHandle().ascii()) + " 0\n";
    EXPECT_NE(listed.out.find(line), std::string::npos) << line << listed.out;
  }
  const std::string attributes = attributesIn(path("copies.dxf"));
  // attributesIn ends each attribute's line with a line break, so 2 means one attribute for the
  // original and one for the copy.
  EXPECT_EQ(std::count(attributes.begin(), attributes.end(), '\n'), 2) << attributes;
  EXPECT_NE(attributes.find(narrowText(attributesOf(referenceCopy)[0].getHandle().ascii()) + " VALUE 42\n"),
            std::string::npos)
      << attributes;
  EXPECT_EQ(read->numOpenObjects(), 0);
}

TEST_F(KeptObjectsTest, TheStandInNeverChangesTheData) {
  OdDbDatabasePtr read = readEzdxfSample();
  const OdGeMatrix3d move = OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0));
  const OdDbObjectId wipeoutId = keptEntity(read, L"WIPEOUT");
  ASSERT_TRUE(wipeoutId.isValid());
  {
    OdDbEntityPtr wipeout = wipeoutId.safeOpenObject(OdDb::kForWrite);
    // A kept entity refuses to move, as the coordinates in its data would stay where they were and
    // no longer agree with the moved entity.
    EXPECT_EQ(wipeout->transformBy(move), eNotApplicable);
    // Its extents are its frame's (the triangle 50,0 52,0 52,2).
    OdGeExtents3d extents;
    ASSERT_EQ(wipeout->getGeomExtents(extents), eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(OdGePoint3d(50, 0, 0)));
    EXPECT_TRUE(extents.maxPoint().isEqualTo(OdGePoint3d(52, 2, 0)));
  }
  // A reference's attributes are modelled, and follow it.
  const OdDbObjectId referenceId = referenceWithAttributes(read);
  ASSERT_TRUE(referenceId.isValid());
  const OdDbObjectId attributeId = attributesOf(referenceId)[0];
  // The temporary pointer closes the attribute at the end of this statement, before the reference
  // is opened for write and moves it.
  const OdGePoint3d before = OdDbAttributePtr(attributeId.safeOpenObject())->position();
  {
    OdDbEntityPtr reference = referenceId.safeOpenObject(OdDb::kForWrite);
    EXPECT_EQ(reference->transformBy(move), eOk);
  }
  // Read after the block has closed the reference. The test moved only the reference, so a shift
  // of 1 in x shows that the reference passed the transform on to its attribute.
  EXPECT_TRUE(OdDbAttributePtr(attributeId.safeOpenObject())->position().isEqualTo(before + OdGeVector3d(1, 0, 0)));
  EXPECT_EQ(read->numOpenObjects(), 0);
}

}  // namespace
