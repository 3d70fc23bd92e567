// Data kept as xrecords: in a dictionary of the named-objects dictionary,
// and under keys of an object's extension dictionary.
#include <kitbase/utils/XrecordData.h>

#include "DbHelpersTestSupport.h"

#include <drawing/DbDictionary.h>
#include <drawing/DbXrecord.h>
#include <drawing/ResBuf.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Stores resbuf chains as xrecords and reads them back, first through a dictionary in the
// named-objects dictionary, then through keys on a line's extension dictionary. Chain owns a
// resbuf list and frees it at the end of its scope; the reading functions fill an empty one
// through the address of its head. The Xrecords fixture looks into dictionaries directly to
// confirm what the functions report, and ObjectXrecords adds the line. The functions under test
// answer 1 or 0, and a 1 does not always mean that something was written or found.
struct Chain {
  explicit Chain(resbuf* head = nullptr) : head(head) {}
  ~Chain() { odutRelRb(head); }
  // A copy would free the same buffers a second time.
  Chain(const Chain&) = delete;
  Chain& operator=(const Chain&) = delete;
  // Lists the group codes in chain order, so one comparison covers both the contents and their
  // sequence.
  std::vector<short> codes() const {
    std::vector<short> list;
    for (const resbuf* b = head; b; b = b->rbnext) list.push_back(b->restype);
    return list;
  }
  resbuf* head;
};

class Xrecords : public DbHelpersTest {
 protected:
  bool namedHas(const wchar_t* name) {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
    return named->has(name);
  }
  // Counts by walking the iterator. The name must belong to an existing dictionary, since the
  // entry is used at once.
  int entriesOf(const wchar_t* dictName) {
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
    OdDbDictionaryPtr dict = named->getAt(dictName, OdDb::kForRead);
    int count = 0;
    for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next()) ++count;
    return count;
  }
  // "SETTINGS" holding "Pen" = (1 "red") (70 3) and "Paper" = (40 2.5).
  void fill() {
    // The list alternates group codes and values and ends with a 0 code. The local chain is freed
    // on return, yet the tests still read the data afterwards, so the xrecord keeps its own copy.
    Chain pen(odutBuildList(1, L"red", 70, 3, 0));
    ASSERT_EQ(kvSetDictionaryXRecordInfo(db, L"SETTINGS", L"Pen", *pen.head), 1);
    Chain paper(odutBuildList(40, 2.5, 0));
    ASSERT_EQ(kvSetDictionaryXRecordInfo(db, L"SETTINGS", L"Paper", *paper.head), 1);
  }
};

TEST_F(Xrecords, DictionaryFamilyStoresReadsAndReplaces) {
  fill();
  Chain read;
  ASSERT_EQ(kvGetResbufInDictionaryXRecord(db, L"SETTINGS", L"Pen", &read.head), 1);
  EXPECT_EQ(read.codes(), (std::vector<short>{1, 70}));
  EXPECT_STREQ(read.head->resval.rstring, L"red");

  Chain again(odutBuildList(70, 9, 0));
  ASSERT_EQ(kvSetDictionaryXRecordInfo(db, L"SETTINGS", L"Pen", *again.head), 1) << "an existing xrecord is rewritten";
  Chain reread;
  ASSERT_EQ(kvGetResbufInDictionaryXRecord(db, L"SETTINGS", L"Pen", &reread.head), 1);
  // The old chain of codes 1 and 70 is replaced as a whole, not merged with the new one.
  EXPECT_EQ(reread.codes(), (std::vector<short>{70}));
  EXPECT_EQ(reread.head->resval.rint, 9);

  // Used for both failing reads, which must leave the head null.
  Chain missing;
  EXPECT_EQ(kvGetResbufInDictionaryXRecord(db, L"SETTINGS", L"Ink", &missing.head), 0);
  EXPECT_EQ(kvGetResbufInDictionaryXRecord(db, L"NOWHERE", L"Pen", &missing.head), 0);
  EXPECT_EQ(missing.head, nullptr);
}

TEST_F(Xrecords, DeletingWholeOrPart) {
  fill();
  EXPECT_EQ(kvDeleteXrecordPart(db, L"SETTINGS", L"Pen"), 1);
  Chain emptied;
  // An emptied xrecord still answers 1, now with a null head. Callers have to check the head as
  // well as the answer.
  ASSERT_EQ(kvGetResbufInDictionaryXRecord(db, L"SETTINGS", L"Pen", &emptied.head), 1);
  EXPECT_EQ(emptied.head, nullptr) << "an xrecord of the same name with an empty chain";

  // Deleting the whole takes the entry out of the dictionary, so a second call finds nothing and
  // answers 0.
  EXPECT_EQ(kvDeleteXrecordAll(db, L"SETTINGS", L"Pen"), 1);
  EXPECT_EQ(kvDeleteXrecordAll(db, L"SETTINGS", L"Pen"), 0) << "gone";
  // "Paper" is the one entry left.
  EXPECT_EQ(entriesOf(L"SETTINGS"), 1);

  EXPECT_EQ(kvDeleteDictPart(db, L"NOWHERE"), 1) << "nothing to empty is no failure";
  // Emptying a dictionary keeps the dictionary and drops its entries, unlike kvDeleteDictAll()
  // below, which removes it by name.
  EXPECT_EQ(kvDeleteDictPart(db, L"SETTINGS"), 1);
  EXPECT_TRUE(namedHas(L"SETTINGS"));
  EXPECT_EQ(entriesOf(L"SETTINGS"), 0);

  EXPECT_EQ(kvDeleteDictAll(db, L"SETTINGS"), 1);
  EXPECT_FALSE(namedHas(L"SETTINGS"));
  EXPECT_EQ(kvDeleteDictAll(db, L"SETTINGS"), 0);
}

TEST_F(Xrecords, NoDatabaseAndEntriesOfTheWrongKindAnswerFalse) {
  Chain chain(odutBuildList(1, L"x", 0));
  EXPECT_EQ(kvSetDictionaryXRecordInfo(nullptr, L"SETTINGS", L"Pen", *chain.head), 0);
  EXPECT_EQ(kvDeleteDictPart(nullptr, L"SETTINGS"), 0);
  EXPECT_EQ(kvDeleteDictAll(nullptr, L"SETTINGS"), 0);
  // An xrecord where a dictionary is expected, and the other way round.
  ASSERT_EQ(kvSetDictionaryXRecordInfo(db, L"SETTINGS", L"Pen", *chain.head), 1);
  {
    // The scope closes both dictionaries before the functions open them again.
    OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbXrecordPtr loose = OdDbXrecord::createObject();
    named->setAt(L"LOOSE", loose);
    OdDbDictionaryPtr settings = named->getAt(L"SETTINGS", OdDb::kForWrite);
    OdDbDictionaryPtr inner = OdDbDictionary::createObject();
    settings->setAt(L"Inner", inner);
  }
  // "LOOSE" is an xrecord, so it can neither be written nor read as a dictionary.
  EXPECT_EQ(kvSetDictionaryXRecordInfo(db, L"LOOSE", L"Pen", *chain.head), 0);
  Chain read;
  EXPECT_EQ(kvGetResbufInDictionaryXRecord(db, L"LOOSE", L"Pen", &read.head), 0);
  // "Inner" is a dictionary and is not overwritten by an xrecord of that name.
  EXPECT_EQ(kvSetDictionaryXRecordInfo(db, L"SETTINGS", L"Inner", *chain.head), 0);
}

// Keeps the line's id and not an open pointer, so each test picks the open mode it needs. The base
// SetUp() runs first, because the line goes into the drawing it prepares.
class ObjectXrecords : public Xrecords {
 protected:
  void SetUp() override {
    Xrecords::SetUp();
    lineId = addLine();
  }
  OdDbObjectPtr line(OdDb::OpenMode mode = OdDb::kForRead) { return lineId.safeOpenObject(mode); }
  OdDbObjectId lineId;
};

TEST_F(ObjectXrecords, KeysAreFoundTrimmedInAnyCase) {
  Chain chain(odutBuildList(1, L"kept", 0));
  // The key is trimmed when stored as well as when looked up. The pointer from line() is a
  // temporary, so the line is closed again before the reads open it.
  ASSERT_EQ(kvSetXRecordRbToObj(line(OdDb::kForWrite).get(), L"  Notes ", chain.head), 1);
  for (const wchar_t* key : {L"Notes", L"NOTES", L"notes", L" notes  "}) {
    Chain read;
    ASSERT_EQ(kvGetXRecordRbFromObj(line().get(), key, &read.head), 1) << key;
    EXPECT_STREQ(read.head->resval.rstring, L"kept");
  }
  Chain none;
  EXPECT_EQ(kvGetXRecordRbFromObj(line().get(), L"Other", &none.head), 0);
  // A second line that never had a key written to it.
  OdDbObjectPtr bare = addLine(5).safeOpenObject();
  EXPECT_EQ(kvGetXRecordRbFromObj(bare.get(), L"Notes", &none.head), 0) << "no extension dictionary";
}

TEST_F(ObjectXrecords, ValuesByGroupCodeOfEachKind) {
  const double real = 2.5;
  // Too large for 16 bits, so a value cut down to a short would show.
  const OdInt32 whole = -70000;
  const short small = -2;
  const double point[3] = {1, 2, 3};
  OdDbObjectPtr object = line(OdDb::kForWrite);
  // The value is passed without a type, and the group code decides how it is read: 40 takes a
  // double, 90 a 32-bit integer, 70 a short, 1 a text and 10 three doubles. A pointer to another
  // type than the code calls for would be misread.
  ASSERT_EQ(kvSetXRecordDataToObj(object.get(), L"K", 40, const_cast<double*>(&real)), 1);
  ASSERT_EQ(kvSetXRecordDataToObj(object.get(), L"K", 90, const_cast<OdInt32*>(&whole)), 1);
  ASSERT_EQ(kvSetXRecordDataToObj(object.get(), L"K", 70, const_cast<short*>(&small)), 1);
  ASSERT_EQ(kvSetXRecordDataToObj(object.get(), L"K", 1, const_cast<wchar_t*>(L"first")), 1);
  ASSERT_EQ(kvSetXRecordDataToObj(object.get(), L"K", 10, const_cast<double*>(point)), 1);
  ASSERT_EQ(kvSetXRecordDataToObj(object.get(), L"K", 1, const_cast<wchar_t*>(L"second")), 1)
      << "a text replaced in place";

  double readReal = 0;
  // Whole numbers come back through an int, even for code 70, which was written from a short.
  // Without sign extension the stored -2 would read as 65534.
  int readWhole = 0, readSmall = 0;
  // No size is passed, so the buffer must be large enough for the stored text and its terminator.
  wchar_t text[32] = {};
  double readPoint[3] = {};
  EXPECT_EQ(kvGetXRecordDataFromObj(object.get(), L"K", 40, &readReal), 1);
  EXPECT_EQ(kvGetXRecordDataFromObj(object.get(), L"K", 90, &readWhole), 1);
  EXPECT_EQ(kvGetXRecordDataFromObj(object.get(), L"K", 70, &readSmall), 1);
  EXPECT_EQ(kvGetXRecordDataFromObj(object.get(), L"K", 1, text), 1);
  EXPECT_EQ(kvGetXRecordDataFromObj(object.get(), L"K", 10, readPoint), 1);
  EXPECT_EQ(readReal, 2.5);
  EXPECT_EQ(readWhole, -70000);
  EXPECT_EQ(readSmall, -2) << "a 16-bit value sign-extended";
  EXPECT_STREQ(text, L"second");
  EXPECT_EQ(readPoint[2], 3.0);
  Chain chain;
  ASSERT_EQ(kvGetXRecordRbFromObj(object.get(), L"K", &chain.head), 1);
  // Each new code was added at the end, and the second text took the place of the first, so code 1
  // appears once and keeps its position.
  EXPECT_EQ(chain.codes(), (std::vector<short>{40, 90, 70, 1, 10}));
  EXPECT_EQ(kvGetXRecordDataFromObj(object.get(), L"K", 41, &readReal), 0) << "no such group code";
}

TEST_F(ObjectXrecords, OnlyTheFirstOfTwoBuffersChangesAndOtherKindsWriteNothing) {
  OdDbObjectPtr object = line(OdDb::kForWrite);
  // Two buffers share code 40, so a write by group code has to settle on one of them.
  Chain twice(odutBuildList(40, 1.0, 40, 2.0, 0));
  ASSERT_EQ(kvSetXRecordRbToObj(object.get(), L"K", twice.head), 1);
  const double value = 9.0;
  ASSERT_EQ(kvSetXRecordDataToObj(object.get(), L"K", 40, const_cast<double*>(&value)), 1);
  const OdInt64 handle = 7;
  // The answer is 1, but no buffer is added: the chain read below still has the codes 40 and 40.
  // Callers cannot take this answer as proof that the value was stored.
  EXPECT_EQ(kvSetXRecordDataToObj(object.get(), L"K", 5, const_cast<OdInt64*>(&handle)), 1)
      << "a handle's group code answers true";
  Chain chain;
  ASSERT_EQ(kvGetXRecordRbFromObj(object.get(), L"K", &chain.head), 1);
  ASSERT_EQ(chain.codes(), (std::vector<short>{40, 40}));
  // The first 40 changes from 1.0 to 9.0 and the second keeps 2.0.
  EXPECT_EQ(chain.head->resval.rreal, 9.0);
  EXPECT_EQ(chain.head->rbnext->resval.rreal, 2.0);
}

}  // namespace
