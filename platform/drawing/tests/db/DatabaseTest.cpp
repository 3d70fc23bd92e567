#include "DbTestSupport.h"

#include <testing/TestSupport.h>
#include <win32/Utf16.h>

#include <drawing/DbHeaderAccess.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

using IdentityTest = DatabaseTest;

TEST_F(IdentityTest, HandlesAreUniqueAndLeadBackToTheirObjects) {
  std::set<OdUInt64> handles;
  OdDbObjectIdArray ids;
  for (int i = 0; i < 20; ++i)
    ids.append(addLine(i));
  ids.append(db->getModelSpaceId());
  ids.append(db->getLayerZeroId());
  for (const OdDbObjectId& id : ids) {
    const OdDbHandle handle = id.getHandle();
    EXPECT_FALSE(handle.isNull());
    EXPECT_TRUE(handles.insert(handle).second) << handle.ascii().c_str();
    EXPECT_LT(static_cast<OdUInt64>(handle), static_cast<OdUInt64>(db->handseed()));
    EXPECT_EQ(db->getOdDbObjectId(handle), id);
    EXPECT_EQ(db->getOdDbObjectId(OdDbHandle(handle.ascii())), id);
  }
}

TEST_F(IdentityTest, HandleStaysThroughEraseAndUnerase) {
  OdDbObjectId line = addLine();
  const OdDbHandle handle = line.getHandle();
  {
    OdDbObjectPtr object = line.openObject(OdDb::kForWrite);
    object->erase();
    object->erase(false);
    EXPECT_EQ(object->getDbHandle(), handle);
  }
  EXPECT_EQ(db->getOdDbObjectId(handle), line);
}

TEST_F(IdentityTest, AddingUnderAGivenHandle) {
  OdDbXrecordPtr record = OdDbXrecord::createObject();
  OdDbObjectId id;
  const OdDbHandle wanted(0x4000);
  ASSERT_EQ(db->addOdDbObject(id, record, OdDbObjectId(), wanted), eOk);
  record->close();
  EXPECT_EQ(id.getHandle(), wanted);
  EXPECT_GT(static_cast<OdUInt64>(db->handseed()), 0x4000u);
  OdDbXrecordPtr second = OdDbXrecord::createObject();
  EXPECT_EQ(db->addOdDbObject(id, second, OdDbObjectId(), wanted), eHandleInUse);
  // A handle a file refers to before its object comes is reserved.
  OdDbObjectId reserved = db->getOdDbObjectId(OdDbHandle(0x5000), true);
  EXPECT_FALSE(reserved.isNull());
  EXPECT_FALSE(reserved.isValid());
  ASSERT_EQ(db->addOdDbObject(id, second, OdDbObjectId(), OdDbHandle(0x5000)), eOk);
  second->close();
  EXPECT_EQ(id, reserved);
  EXPECT_TRUE(reserved.isValid());
}

TEST_F(IdentityTest, EntityNamesAndOldIdsRoundTrip) {
  OdDbObjectId line = addLine();
  long name[2] = {0, 0};
  ASSERT_EQ(oddbGetAdsName(name, line), eOk);
  EXPECT_TRUE(name[0] != 0 || name[1] != 0);
  OdDbObjectId back;
  ASSERT_EQ(oddbGetObjectId(back, name), eOk);
  EXPECT_EQ(back, line);
  EXPECT_EQ(OdDbObjectId().setFromOldId(line.asOldId()), line);

  long none[2] = {7, 7};
  EXPECT_EQ(oddbGetAdsName(none, OdDbObjectId()), eNullObjectId);
  EXPECT_EQ(none[0], 0);
  EXPECT_EQ(none[1], 0);
  EXPECT_EQ(oddbGetObjectId(back, none), eInvalidAdsName);
  EXPECT_TRUE(back.isNull());
}

TEST_F(IdentityTest, NamesOfAnotherDatabaseLeadThereAndDieWithIt) {
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  const OdDbObjectId layer = other->getLayerZeroId();
  long name[2] = {0, 0};
  ASSERT_EQ(oddbGetAdsName(name, layer), eOk);
  long ours[2] = {0, 0};
  oddbGetAdsName(ours, db->getLayerZeroId());
  EXPECT_NE(name[1], ours[1]);
  OdDbObjectId back;
  ASSERT_EQ(oddbGetObjectId(back, name), eOk);
  EXPECT_EQ(back.database(), other.get());
  const OdIntPtr oldId = layer.asOldId();
  other.release();
  EXPECT_EQ(oddbGetObjectId(back, name), eInvalidAdsName);
  EXPECT_TRUE(OdDbObjectId().setFromOldId(oldId).isNull());
}

TEST_F(IdentityTest, IdFlagsAreTheCallersOwn) {
  OdDbObjectId line = addLine();
  line.setFlags(0x1000, 0x1000);
  EXPECT_EQ(line.getFlags(0x1000), 0x1000u);
  EXPECT_EQ(OdDbObjectId(line).getFlags(0x1000), 0x1000u);  // on the record, not the copy
  line.setFlags(0, 0x1000);
  EXPECT_EQ(line.getFlags(0x1000), 0u);
}

TEST_F(IdentityTest, WorkingDatabaseIsForgottenWhenItGoes) {
  OdDbHostAppServices* services = oddbHostApplicationServices();
  OdDbDatabasePtr other = services->createDatabase(false);
  EXPECT_TRUE(other->getBlockTableId().isNull());
  services->setWorkingDatabase(other);
  EXPECT_EQ(services->workingDatabase(), other.get());
  other.release();
  EXPECT_EQ(services->workingDatabase(), nullptr);
}

using HeaderTest = DatabaseTest;

TEST_F(HeaderTest, NewDrawingDefaults) {
  EXPECT_EQ(db->getLIMMIN(), OdGePoint2d(0, 0));
  EXPECT_EQ(db->getLIMMAX(), OdGePoint2d(12, 9));
  EXPECT_EQ(db->getPLIMMAX(), OdGePoint2d(420, 297));
  EXPECT_TRUE(db->getTILEMODE());
  EXPECT_EQ(db->clayer(), db->getLayerZeroId());
  EXPECT_EQ(db->getCELTYPE(), db->getLinetypeByLayerId());
  EXPECT_TRUE(db->cecolor().isByLayer());
  EXPECT_EQ(db->getPDMODE(), 0);
  EXPECT_EQ(db->interfereColor().colorIndex(), 1);
}

struct ByName {
  const wchar_t* name;
  resbuf* value;
  OdResult expected;
  const wchar_t* readBack;  // the value as text after setting, or null
};

OdString asText(const resbuf* value) {
  OdString text;
  switch (value->restype) {
    case RTREAL:
      return text.format(L"%g", value->resval.rreal);
    case RTSHORT:
      return text.format(L"%d", value->resval.rint);
    case RTPOINT:
      return text.format(L"%g,%g", value->resval.rpoint[0], value->resval.rpoint[1]);
    case RT3DPOINT:
      return text.format(L"%g,%g,%g", value->resval.rpoint[0], value->resval.rpoint[1], value->resval.rpoint[2]);
    case RTSTR:
      return value->resval.rstring;
    default:
      return L"?";
  }
}

TEST_F(HeaderTest, VariablesByNameTakeHostTypesAndRefuseBadValues) {
  addLayer(L"Walls");
  const double limits[2] = {100, 50};
  const double last[3] = {1, 2, 3};
  const ByName cases[] = {
      {L"LIMMAX", odutBuildList(RTPOINT, limits, 0), eOk, L"100,50"},
      {L"$lastpoint", odutBuildList(RT3DPOINT, last, 0), eOk, L"1,2,3"},
      {L"PDMODE", odutBuildList(RTSHORT, 35, 0), eOk, L"35"},
      {L"PDMODE", odutBuildList(RTSHORT, 5, 0), eInvalidInput, L"35"},
      {L"LUNITS", odutBuildList(RTSHORT, 9, 0), eInvalidInput, L"2"},
      // Ranges whose names share a first letter each keep their own.
      {L"DIMZIN", odutBuildList(RTSHORT, 16, 0), eInvalidInput, L"0"},
      {L"DIMZIN", odutBuildList(RTSHORT, 15, 0), eOk, L"15"},
      {L"SURFV", odutBuildList(RTSHORT, 201, 0), eInvalidInput, L"6"},
      {L"SURFTAB2", odutBuildList(RTSHORT, 1, 0), eInvalidInput, L"6"},
      {L"SURFTAB2", odutBuildList(RTSHORT, 300, 0), eOk, L"300"},
      {L"TILEMODE", odutBuildList(RTSHORT, 0, 0), eOk, L"0"},
      {L"TILEMODE", odutBuildList(RTSHORT, 2, 0), eInvalidInput, L"0"},
      {L"LTSCALE", odutBuildList(RTREAL, 2.5, 0), eOk, L"2.5"},
      {L"LTSCALE", odutBuildList(RTSTR, L"2.5", 0), eInvalidInput, L"2.5"},
      {L"clayer", odutBuildList(RTSTR, L"WALLS", 0), eOk, L"Walls"},
      {L"CLAYER", odutBuildList(RTSTR, L"Nowhere", 0), eInvalidInput, L"Walls"},
      {L"CECOLOR", odutBuildList(RTSTR, L"255,0,0", 0), eOk, L"255,0,0"},
      {L"CECOLOR", odutBuildList(RTSTR, L"byblock", 0), eOk, L"BYBLOCK"},
      {L"CECOLOR", odutBuildList(RTSTR, L"300", 0), eInvalidInput, L"BYBLOCK"},
      {L"NOSUCHVAR", odutBuildList(RTSHORT, 1, 0), eKeyNotFound, nullptr},
      // Names are trimmed as OdString::trim does.
      {L" \t$pdmode\r\n", odutBuildList(RTSHORT, 3, 0), eOk, L"3"},
      {L"\vLUNITS\f", odutBuildList(RTSHORT, 4, 0), eOk, L"4"},
      {L"PD MODE", odutBuildList(RTSHORT, 1, 0), eKeyNotFound, nullptr},
      {L"_PDMODE", odutBuildList(RTSHORT, 1, 0), eKeyNotFound, nullptr},
  };
  // Every other case is set through the name's look-up done once, and each
  // is read back both ways.
  bool throughLookUp = false;
  for (const ByName& c : cases) {
    const ZarnHeaderVariable* variable = zarnHeaderVariable(c.name);
    EXPECT_EQ(variable != nullptr, c.readBack != nullptr) << c.name;
    throughLookUp = !throughLookUp;
    const OdResult set = throughLookUp ? zarnSetHeaderVariable(db, variable, c.value) : db->setSysVar(c.name, c.value);
    EXPECT_EQ(set, c.expected) << c.name;
    odutRelRb(c.value);
    resbuf* read = db->getSysVar(c.name);
    resbuf held{};
    const bool heldRead = zarnGetHeaderVariable(db, variable, held);
    if (!c.readBack) {
      EXPECT_EQ(read, nullptr);
      EXPECT_FALSE(heldRead);
      continue;
    }
    ASSERT_NE(read, nullptr) << c.name;
    EXPECT_EQ(asText(read), OdString(c.readBack)) << c.name;
    odutRelRb(read);
    ASSERT_TRUE(heldRead) << c.name;
    EXPECT_EQ(asText(&held), OdString(c.readBack)) << c.name;
    if (held.restype == RTSTR)
      odutDelString(held.resval.rstring);
  }
  EXPECT_EQ(zarnSetHeaderVariable(db, zarnHeaderVariable(L"PDMODE"), nullptr), eInvalidInput);
  EXPECT_TRUE(OdDbDatabase::isHeaderVariable(L"limmin"));
  EXPECT_FALSE(OdDbDatabase::isHeaderVariable(L"CMDECHO"));
}

// Model space is current in a layout while CVPORT names one of its
// viewports; the number is the session's and no file keeps it.
TEST_F(HeaderTest, TheCurrentViewportChoosesTheCurrentSpace) {
  EXPECT_EQ(db->getCVPORT(), 2);
  db->setTILEMODE(false);
  const OdDbObjectId paper = db->getPaperSpaceId();
  EXPECT_EQ(db->currentSpaceId(), paper) << "the layout has no viewport 2 yet";
  {
    OdDbBlockTableRecordPtr sheet = paper.safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    sheet->appendOdDbEntity(viewport);
  }
  struct Case {
    bool tilemode;
    OdInt16 cvport;
    bool modelSpace;
  } cases[] = {{false, 2, true}, {false, 1, false}, {false, 3, false}, {true, 1, true}, {true, 2, true}};
  for (const Case& test : cases) {
    db->setTILEMODE(test.tilemode);
    db->setCVPORT(test.cvport);
    EXPECT_EQ(db->currentSpaceId(), test.modelSpace ? db->getModelSpaceId() : paper)
        << test.tilemode << " " << test.cvport;
  }
  EXPECT_THROW(db->setCVPORT(0), OdError);
  // Switching sheets lands on paper space itself; the Model tab on its
  // tiled viewport.
  ASSERT_EQ(db->setCurrentLayout(L"Layout1"), eOk);
  EXPECT_EQ(db->getCVPORT(), 1);
  EXPECT_EQ(db->currentSpaceId(), paper);
  ASSERT_EQ(db->setCurrentLayout(L"Model"), eOk);
  EXPECT_EQ(db->getCVPORT(), 2);
  const std::string path = zarnTestTempDir() + "/cvport.dxf";
  db->writeFile(OdString(zarnFromUtf8(path).c_str()));
  std::ifstream file(path);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("$TILEMODE"), std::string::npos);
  EXPECT_EQ(text.find("$CVPORT"), std::string::npos);
}

TEST_F(HeaderTest, TypedSettersRefuseRecordsOfTheWrongKind) {
  try {
    db->setCLAYER(db->getLinetypeContinuousId());
    ADD_FAILURE() << "a linetype became the current layer";
  } catch (const OdError& error) {
    EXPECT_EQ(error.code(), eInvalidLayer);
  }
  EXPECT_THROW(db->setCELTYPE(db->getLayerZeroId()), OdError);
  EXPECT_THROW(db->setLUPREC(9), OdError);
  EXPECT_EQ(db->clayer(), db->getLayerZeroId());
}

TEST_F(HeaderTest, LastPointThroughTheHostsFunction) {
  odDbSetLASTPOINT(db, OdGePoint3d(4, 5, 6));
  EXPECT_EQ(odDbGetLASTPOINT(db), OdGePoint3d(4, 5, 6));
  odDbSetLASTPOINT(nullptr, OdGePoint3d(1, 1, 1));  // no drawing: nothing happens
}

}  // namespace
