// Annotative flags, the drawing's annotation scales and an object's, and
// the record of attribute definitions placed.
#include "DbHelpersTestSupport.h"

#include <kitbase/utils/AnnotativeScales.h>

#include <host/SysVars.h>

#include <win32/DebugOutput.h>
#include <drawing/DbAnnotativeObjectPE.h>
#include <drawing/DbScale.h>
#include <drawing/DbText.h>
#include <drawing/DbXrecord.h>

#include <memory>
#include <vector>

namespace {

// The jwutads functions that look up one scale hand back a raw pointer the caller has to delete;
// OwnedScale does that even when an assertion leaves the test early.
struct ScaleDeleter {
  void operator()(OdDbAnnotationScale* scale) const { delete scale; }
};
using OwnedScale = std::unique_ptr<OdDbAnnotationScale, ScaleDeleter>;

class AnnotativeScales : public DbHelpersTest {
 protected:
  // The key only places the entry in the dictionary, while the name is what the scale list
  // reports. A key already in use would have its entry replaced instead of adding one.
  void addScale(const OdString& key, const OdString& name, double drawingUnits, bool temporary = false) {
    OdDbDictionaryPtr list = db->getScaleListDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbScalePtr scale = OdDbScale::createObject();
    scale->setScaleName(name);
    scale->setDrawingUnits(drawingUnits);
    scale->setIsTemporaryScale(temporary);
    list->setAt(key, scale);
  }
  // Gives a null pointer for a name the drawing lacks, so a caller that dereferences the result
  // must name a scale that exists.
  OdDbAnnotationScalePtr scaleNamed(const wchar_t* name) {
    return OdDbAnnotationScale::cast(
        oddbObjectContextManager(db)->contextCollection(L"ACDB_ANNOTATIONSCALES")->getContext(name));
  }
  // Keeps the order of the list, which the tests compare too.
  std::vector<OdString> namesOf(const OdArray<ScaleObj>& list) {
    std::vector<OdString> names;
    for (const ScaleObj& scale : list)
      names.push_back(scale.name);
    return names;
  }
  // A failed ASSERT_EQ leaves only this helper, not the calling test, which then goes on with the
  // old value.
  static void setShort(const wchar_t* name, short value) {
    resbuf buffer{};
    buffer.restype = RTSHORT;
    buffer.resval.rint = value;
    ASSERT_EQ(kvedSetVar(name, &buffer), RTNORM);
  }
  // A text carrying the scales, the first its default.
  OdDbObjectId addText(std::initializer_list<const wchar_t*> scales) {
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbTextPtr text = OdDbText::createObject();
    // The text joins the drawing before any scale is attached to it. The smart pointers close text
    // and space on return, so callers can open the id again in the mode they need.
    const OdDbObjectId id = space->appendOdDbEntity(text);
    OdDbObjectContextPEPtr contexts = OdDbObjectContextPE::cast(text.get());
    for (const wchar_t* name : scales)
      contexts->addContext(text.get(), *scaleNamed(name));
    return id;
  }
};

// A name ending in _XREF marks a scale as coming from an external reference. With HIDEXREFSCALES
// at 1, Plan_XREF drops out but Site_XREF stays, because it is the drawing's current scale. The
// temporary scale is left out with either setting.
TEST_F(AnnotativeScales, XrefScalesAreHiddenExceptTheCurrentOne) {
  addScale(L"X1", L"Site_XREF", 20);
  addScale(L"X2", L"Plan_XREF", 40);
  addScale(L"T1", L"Passing", 3, true);
  ASSERT_EQ(oddbSetCANNOSCALE(db, scaleNamed(L"Site_XREF")), eOk);
  const struct {
    short hide;
    bool site, plan;
  } cases[] = {{0, true, true}, {1, true, false}};
  for (const auto& test : cases) {
    SCOPED_TRACE(test.hide);
    setShort(L"HIDEXREFSCALES", test.hide);
    OdArray<ScaleObj> list;
    // If the function appended instead of starting over, this entry would be at the front in place
    // of 1:1.
    list.append(ScaleObj{L"stale", 9, OdDbObjectId()});
    ASSERT_TRUE(jwutads::getDatabaseScaleList(db, list));
    const std::vector<OdString> names = namesOf(list);
    EXPECT_EQ(names.front(), OdString(L"1:1")) << "the list is emptied first";
    EXPECT_EQ(std::count(names.begin(), names.end(), OdString(L"Site_XREF")), test.site ? 1 : 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), OdString(L"Plan_XREF")), test.plan ? 1 : 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), OdString(L"Passing")), 0) << "temporary";
    EXPECT_DOUBLE_EQ(list[0].scale, 1.0);
    EXPECT_FALSE(list[0].id.isNull());
  }
  OdArray<ScaleObj> list;
  EXPECT_FALSE(jwutads::getDatabaseScaleList(nullptr, list));
}

// An entry that is no scale used to throw out of kitbase; it is skipped.
TEST_F(AnnotativeScales, AnEntryThatIsNoScaleIsSkipped) {
  {
    // The inner block closes the dictionary, open here for writing, before the function under test
    // opens it itself.
    OdDbDictionaryPtr list = db->getScaleListDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbXrecordPtr stranger = OdDbXrecord::createObject();
    list->setAt(L"A00a", stranger);
  }
  OdArray<ScaleObj> list;
  EXPECT_TRUE(jwutads::getDatabaseScaleList(db, list));
  EXPECT_EQ(list.length(), 17u) << "the standard scales";
}

// The limit is inclusive: 15000 entries are listed without a message, and one more makes the call
// fail, empty the list and write its notice to the debug output.
TEST_F(AnnotativeScales, MoreThan15000EntriesAreNotListed) {
  // The standard scales and enough of our own to reach 15000.
  {
    OdDbDictionaryPtr list = db->getScaleListDictionaryId().safeOpenObject(OdDb::kForWrite);
    // Starting at the present number of entries makes the total exactly 15000, however many
    // standard scales the drawing brings.
    for (unsigned i = list->numEntries(); i < 15000; ++i) {
      OdDbScalePtr scale = OdDbScale::createObject();
      scale->setScaleName(OdString().format(L"S%u", i));
      // Keys of many lengths keep the filling quick.
      list->setAt(OdString().format(L"%ls%u", std::wstring(i % 40, L'k').c_str(), i), scale);
    }
  }
  // Drops whatever was written while filling, so that the comparisons below see only the messages
  // of the function under test.
  zarnClearDebugOutput();
  OdArray<ScaleObj> list;
  EXPECT_TRUE(jwutads::getDatabaseScaleList(db, list));
  EXPECT_EQ(list.length(), 15000u);
  EXPECT_TRUE(zarnDebugOutput().empty());
  // The keys made above hold no capital S, so this one is new and the count rises to 15001, the
  // number in the message.
  addScale(L"S15000", L"One too many", 2);
  EXPECT_FALSE(jwutads::getDatabaseScaleList(db, list));
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(zarnDebugOutput(), (std::vector<std::wstring>{L"\nAnnoScale num:15001>15000.\nDo not update!\n"}));
}

// The first scale given to a text is its default. For the first text, the drawing's 1:100 against
// its default 1:50 gives a current scale of 100 / 50 = 2. The second text does not carry 1:100,
// falls back to its default 1:20 and so gives 1.
TEST_F(AnnotativeScales, AnObjectsScalesCurrentAndDefault) {
  ASSERT_EQ(oddbSetCANNOSCALE(db, scaleNamed(L"1:100")), eOk);
  const OdDbObjectId text = addText({L"1:50", L"1:100"});
  const OdDbObjectId other = addText({L"1:20", L"1:10"});
  OdDbObjectPtr object = text.safeOpenObject();
  EXPECT_DOUBLE_EQ(jwutads::getObjectCurrentScale(object.get()), 2.0);
  OwnedScale current(jwutads::getObjectCurrentAnnotataiveScale(object.get()));
  ASSERT_TRUE(current);
  EXPECT_EQ(current->getName(), OdString(L"1:100"));
  OwnedScale byDefault(jwutads::getObjectDefAnnotataiveScale(object.get()));
  ASSERT_TRUE(byDefault);
  EXPECT_EQ(byDefault->getName(), OdString(L"1:50"));

  OdArray<ScaleObj> list;
  // Unlike getDatabaseScaleList, this function appends, and entries already in the list stay in
  // front.
  list.append(ScaleObj{L"kept", 1, OdDbObjectId()});
  jwutads::getObjectAnnotataiveScaleList(object.get(), list);
  EXPECT_EQ(namesOf(list), (std::vector<OdString>{L"kept", L"1:50", L"1:100"}));

  // Without the drawing's current scale, the default is the current one.
  OdDbObjectPtr second = other.safeOpenObject();
  OwnedScale shown(jwutads::getObjectCurrentAnnotataiveScale(second.get()));
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->getName(), OdString(L"1:20"));
  EXPECT_DOUBLE_EQ(jwutads::getObjectCurrentScale(second.get()), 1.0);

  OdDbObjectPtr line = addLine().safeOpenObject();
  EXPECT_DOUBLE_EQ(jwutads::getObjectCurrentScale(line.get()), 1.0) << "no context interface";
  EXPECT_EQ(jwutads::getObjectCurrentAnnotataiveScale(line.get()), nullptr);
  EXPECT_EQ(jwutads::getObjectCurrentAnnotataiveScale(nullptr), nullptr);

  OwnedScale named(jwutads::getAnnotataiveScale(db, L"1:50"));
  ASSERT_TRUE(named);
  // The value is paper over drawing units, so 1:50 reads 1 / 50 = 0.02.
  double value = 0;
  named->getScale(value);
  EXPECT_DOUBLE_EQ(value, 0.02);
  EXPECT_EQ(jwutads::getAnnotataiveScale(db, L"No such"), nullptr);
  EXPECT_EQ(jwutads::getAnnotataiveScale(nullptr, L"1:1"), nullptr);
}

TEST_F(AnnotativeScales, CopyingTheAnnotativeFlag) {
  // Makes a text without scales of its own and sets the flag only when asked; it is opened for
  // writing just for that and closed before the id is returned.
  auto textWith = [&](bool annotative) {
    const OdDbObjectId id = addText({});
    if (annotative) {
      OdDbObjectPtr text = id.safeOpenObject(OdDb::kForWrite);
      OdDbAnnotativeObjectPE::cast(text.get())->setAnnotative(text.get(), true);
    }
    return id;
  };
  // The copy works both ways: a source without the flag also takes it off the target.
  const struct {
    const char* name;
    bool source, target, after;
  } cases[] = {
      {"to a plain text", true, false, true},
      {"to an annotative text", false, true, false},
      {"the same flag", true, true, true},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    const OdDbObjectId source = textWith(test.source), target = textWith(test.target);
    {
      // Both texts must be closed before getObjectIdAnnotative opens the target by its id, hence
      // the inner block.
      OdDbObjectPtr from = source.safeOpenObject();
      OdDbObjectPtr to = target.safeOpenObject(OdDb::kForWrite);
      jwutads::copyAnnotative(from.get(), to.get());
    }
    EXPECT_EQ(jwutads::getObjectIdAnnotative(target), test.after);
  }
  const OdDbObjectId line = addLine();
  EXPECT_FALSE(jwutads::getObjectIdAnnotative(line));
  EXPECT_FALSE(jwutads::getObjectIdAnnotative(OdDbObjectId()));
  // A line cannot take the flag, and a null source changes nothing. The line is still open for
  // writing at the last check, so that check goes through the pointer, not the id.
  OdDbObjectPtr from = textWith(true).safeOpenObject();
  OdDbObjectPtr to = line.safeOpenObject(OdDb::kForWrite);
  jwutads::copyAnnotative(from.get(), to.get());
  jwutads::copyAnnotative(nullptr, to.get());
  EXPECT_FALSE(jwutads::getObjectAnnotative(to.get()));
}

// Two calls must give the same address, since what one caller stores in the record has to be there
// for the next. It is shared, so no caller may delete it.
TEST_F(AnnotativeScales, TheRecordIsOnePerProcess) {
  CAttdefLastEnt* record = jwutads::getAttdefLastEnt();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(jwutads::getAttdefLastEnt(), record);
}

}  // namespace
