/*
 * Checks the filer that turns what an object writes into plain bytes, and the comparison of two
 * objects built on such recordings. The first tests write single values and hold the bytes against
 * expected ones, spelled out by hand or recorded another way; multi-byte numbers are expected low
 * byte first. The later tests pass whole objects to compareRecordBytes, which returns true when
 * the two differ. Two entity classes made for the tests write extra fields, so that a difference
 * can be put at a chosen position of the recording.
 */
#include "../RecordingFiler.h"

#include <gtest/gtest.h>
#include <drawing/Db.h>
#include <drawing/Db3dSolid.h>
#include <drawing/DbCircle.h>
#include <drawing/DbLine.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Copies the recording out, so the bytes stay good after the filer is gone. An empty recording
// gives an empty vector.
std::vector<uint8_t> bytesOf(const kvDbCmpDwgFile& filer) {
  const uint8_t* data = nullptr;
  int32_t length = 0;
  filer.data().getData(data, length);
  return std::vector<uint8_t>(data, data + length);
}

// Runs the given writes on a filer of their own, so each recording starts at position 0 and shares
// nothing with another.
template <class Write>
std::vector<uint8_t> recorded(Write write) {
  kvDbCmpDwgFile filer;
  write(filer);
  return bytesOf(filer);
}

std::vector<uint8_t> doubleBytes(double value) {
  std::vector<uint8_t> bytes(8);
  std::memcpy(bytes.data(), &value, 8);
  return bytes;
}

TEST(RecordingFiler, IsTheCopyFilerAndSeeksFromTheStartOnly) {
  kvDbCmpDwgFile filer;
  EXPECT_EQ(filer.filerType(), OdDb::kCopyFiler);
  filer.wrInt32(5);
  // The integer left the position at 4. A seek relative to it is ignored, so the position stays 4
  // and does not become 6.
  filer.seek(2, OdDb::kSeekFromCurrent);
  EXPECT_EQ(filer.tell(), 4u);
  filer.seek(3000, OdDb::kSeekFromStart);
  EXPECT_EQ(filer.tell(), 3000u);
  filer.seek(1, OdDb::kSeekFromStart);
  EXPECT_EQ(filer.tell(), 1u);
}

// Reading gives zero or an empty string instead of the 42 written before, and neither sets an
// error nor moves the position.
TEST(RecordingFiler, ReadsNothingAndReportsSuccess) {
  kvDbCmpDwgFile filer;
  filer.wrInt32(42);
  EXPECT_EQ(filer.rdInt32(), 0);
  EXPECT_EQ(filer.rdString(), OdString());
  EXPECT_EQ(filer.filerStatus(), eOk);
  EXPECT_EQ(filer.tell(), 4u);
}

TEST(RecordingFiler, RoundsRealsToFivePlaces) {
  auto real = [](double value) { return recorded([&](kvDbCmpDwgFile& f) { f.wrDouble(value); }); };
  // 1.000004 and 1.000001 both round to 1.00000, while 1.000006 rounds up to 1.00001.
  EXPECT_EQ(real(1.000004), real(1.000001));
  EXPECT_EQ(real(1.000004), doubleBytes(1.0));
  EXPECT_NE(real(1.000004), real(1.000006));
  EXPECT_EQ(real(1.000006), doubleBytes(1.00001));
  EXPECT_EQ(real(-2.5), doubleBytes(-2.5));
  // Noise about zero rounds to the one zero, whatever its sign.
  EXPECT_EQ(real(-0.000001), doubleBytes(0.0));
  // Both round to zero. If the minus sign were kept, the sign bit would make the recordings
  // differ.
  EXPECT_EQ(real(-0.0), real(0.000002));
}

// "%.5f" of 1e96 has 102 characters, more than the recording's buffer holds.
TEST(RecordingFiler, RecordsARealTooLongToRoundAsItIs) {
  const double huge = 1e96;
  EXPECT_EQ(recorded([&](kvDbCmpDwgFile& f) { f.wrDouble(huge); }), doubleBytes(huge));
  // The factor is a few steps of double precision above 1, so this is a neighbour of 1e96 that
  // shares nearly all its leading digits. Its recording has to differ, so a text cut short must
  // not stand in for the value.
  const double next = huge * (1.0 + 1e-15);
  EXPECT_NE(recorded([&](kvDbCmpDwgFile& f) { f.wrDouble(next); }), doubleBytes(huge));
  EXPECT_EQ(recorded([&](kvDbCmpDwgFile& f) { f.wrDouble(-1e300); }), doubleBytes(-1e300));
}

TEST(RecordingFiler, RecordsEachWidthAsItLiesInMemory) {
  // The values follow each other without padding: three of one byte, two of two and three of four
  // make 19 bytes. A wrBool takes one byte and a wrBool32 four.
  const std::vector<uint8_t> bytes = recorded([](kvDbCmpDwgFile& f) {
    f.wrBool(true);
    f.wrInt8(-2);
    f.wrUInt8(3);
    f.wrInt16(0x0102);
    f.wrUInt16(0x0304);
    f.wrInt32(0x05060708);
    f.wrUInt32(0x090A0B0C);
    f.wrBool32(1);
  });
  const std::vector<uint8_t> expected = {1,    0xFE, 3,    0x02, 0x01, 0x04, 0x03, 0x08, 0x07, 0x06,
                                         0x05, 0x0C, 0x0B, 0x0A, 0x09, 1,    0,    0,    0};
  EXPECT_EQ(bytes, expected);
}

// These calls add no bytes at all, not even a placeholder, so differences in such fields cannot
// show in a recording; a test on whole objects below relies on that.
TEST(RecordingFiler, LeavesOutSixtyFourBitIntegersAndStringObjects) {
  EXPECT_TRUE(recorded([](kvDbCmpDwgFile& f) {
                f.wrInt64(1234567890123LL);
                f.wrUInt64(99);
                f.wrString(OdString(L"a string object"));
              }).empty());
}

TEST(RecordingFiler, RecordsUtf16TextsWithoutTheirTerminator) {
  // Less 0x10000 the code point is 0xF600. Its upper ten bits, 0x3D, give 0xD83D and its lower
  // ten, 0x200, give 0xDE00; each is recorded low byte first.
  const std::vector<uint8_t> bytes = recorded([](kvDbCmpDwgFile& f) { f.wrText(OdString(L"A\x1F600")); });
  // "A", then the surrogate pair of U+1F600.
  EXPECT_EQ(bytes, (std::vector<uint8_t>{'A', 0, 0x3D, 0xD8, 0x00, 0xDE}));
}

TEST(RecordingFiler, RecordsBlocksAndChunksWithoutLengths) {
  const uint8_t data[] = {9, 8, 7};
  // The bytes come alone, so a reader of the recording cannot tell where a block ends. The chunk
  // of 2 takes just the first two of the three bytes.
  EXPECT_EQ(recorded([&](kvDbCmpDwgFile& f) { f.wrBytes(data, 3); }), (std::vector<uint8_t>{9, 8, 7}));
  EXPECT_EQ(recorded([&](kvDbCmpDwgFile& f) { f.wrBinaryChunk(data, 2); }), (std::vector<uint8_t>{9, 8}));
  EXPECT_TRUE(recorded([&](kvDbCmpDwgFile& f) { f.wrBytes(data, 0); }).empty());
}

TEST(RecordingFiler, RecordsHandlesLowHalfFirstAndIdsAsTheirHandles) {
  // The low half is 1 and the high half 2, and each is recorded as a four-byte number.
  const std::vector<uint8_t> handle =
      recorded([](kvDbCmpDwgFile& f) { f.wrDbHandle(OdDbHandle(0x0000000200000001ULL)); });
  EXPECT_EQ(handle, (std::vector<uint8_t>{1, 0, 0, 0, 2, 0, 0, 0}));

  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  const OdDbObjectId layerZero = db->getLayerZeroId();
  const std::vector<uint8_t> asHandle =
      recorded([&](kvDbCmpDwgFile& f) { f.wrDbHandle(layerZero.getHandle()); });
  // A hard pointer and a soft ownership id give the same bytes: the kind of reference is not
  // recorded, only the handle.
  EXPECT_EQ(recorded([&](kvDbCmpDwgFile& f) { f.wrHardPointerId(layerZero); }), asHandle);
  EXPECT_EQ(recorded([&](kvDbCmpDwgFile& f) { f.wrSoftOwnershipId(layerZero); }), asHandle);
}

// A group kept as its file's text comes as its code, its length and its
// text. One of a reference is recorded as the name of what it names, when
// the filer knows the drawing and the handle names something with a name.
TEST(RecordingFiler, RecordsKeptReferencesByTheNamesOfWhatTheyName) {
  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  // The handle as hexadecimal text, the form in which a drawing file's text refers to an object.
  // Its digits are plain ASCII, so they can be narrowed one by one below.
  const OdString hex = db->getLayerZeroId().getHandle().ascii();
  std::string layerZero;
  for (int i = 0; i < hex.getLength(); ++i)
    layerZero += static_cast<char>(hex[i]);
  // Writes one kept group in the three calls the filer has to recognise: code, length, text. The
  // drawing is made known to the filer before the first of them.
  const auto kept = [&](int16_t code, const std::string& text, bool named) {
    kvDbCmpDwgFile filer;
    if (named)
      filer.nameReferencesOf(db);
    filer.wrInt16(code);
    filer.wrInt32(static_cast<OdInt32>(text.size()));
    filer.wrBytes(text.data(), static_cast<OdUInt32>(text.size()));
    return bytesOf(filer);
  };
  // The recording expected when nothing is replaced: two bytes of code, four of length, then the
  // text. Only the lowest length byte is filled in, so the text must be shorter than 256
  // characters.
  const auto asText = [](int16_t code, const std::string& text) {
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(code & 0xFF), static_cast<uint8_t>(code >> 8),
                                  static_cast<uint8_t>(text.size()), 0, 0, 0};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
  };
  // The layer "0": the code, then "0" in UTF-16 and a terminator.
  EXPECT_EQ(kept(340, layerZero, true), (std::vector<uint8_t>{340 & 0xFF, 340 >> 8, '0', 0, 0, 0}));
  // Without a drawing to look in, even a good reference stays text.
  EXPECT_EQ(kept(340, layerZero, false), asText(340, layerZero));
  EXPECT_EQ(kept(1, layerZero, true), asText(1, layerZero)) << "not a reference";
  EXPECT_EQ(kept(340, "FFFFF", true), asText(340, "FFFFF")) << "names nothing";
  EXPECT_EQ(kept(340, "not hex", true), asText(340, "not hex"));
}

TEST(RecordingFiler, RecordsPointsVectorsAndScalesByTheirRoundedCoordinates) {
  EXPECT_EQ(recorded([](kvDbCmpDwgFile& f) { f.wrPoint3d(OdGePoint3d(1.000001, 2, 3)); }),
            recorded([](kvDbCmpDwgFile& f) {
              f.wrDouble(1);
              f.wrDouble(2);
              f.wrDouble(3);
            }));
  // Three rounded reals of 8 bytes; the plane vector below has two.
  EXPECT_EQ(recorded([](kvDbCmpDwgFile& f) { f.wrScale3d(OdGeScale3d(1, 2, 3)); }).size(), 24u);
  EXPECT_EQ(recorded([](kvDbCmpDwgFile& f) { f.wrVector2d(OdGeVector2d(1, 2)); }).size(), 16u);
}

TEST(RecordingFiler, KeepsEveryByteOfARecordingPastItsFirstBlock) {
  kvDbCmpDwgFile filer;
  // 1500 numbers of 2 bytes make 3000 bytes. Each number differs from the others, so a byte lost,
  // repeated or moved where the storage grows would show at its index.
  for (int i = 0; i < 1500; ++i)
    filer.wrInt16(static_cast<OdInt16>(i));
  const std::vector<uint8_t> bytes = bytesOf(filer);
  ASSERT_EQ(bytes.size(), 3000u);
  for (int i = 0; i < 1500; ++i)
    ASSERT_EQ(bytes[2 * i] | bytes[2 * i + 1] << 8, i) << i;
}

// ---- comparing objects by their recordings ----

// A line that files one more field, of the kind a test asks for.
class FieldLine : public OdDbLine {
 public:
  // Picks which of the values below is filed; kNone files just what a plain line does.
  enum Field { kNone, kInt64, kStringObject, kBytes };
  Field field = kNone;
  OdInt64 integer = 0;
  OdString text;
  std::vector<uint8_t> bytes;

  // The line's own fields go first, so the extra one ends the recording. The last test finds its
  // block by counting back from that end.
  void dwgOutFields(OdDbDwgFiler* filer) const override {
    OdDbLine::dwgOutFields(filer);
    if (field == kInt64)
      filer->wrInt64(integer);
    else if (field == kStringObject)
      filer->wrString(text);
    else if (field == kBytes)
      filer->wrBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
  }
};

// A solid that files a block of bytes after its entity part.
class BytesSolid : public OdDb3dSolid {
 public:
  // Long enough to reach past position 183 wherever the entity part ends before 160.
  std::vector<uint8_t> bytes = std::vector<uint8_t>(300, 0);
  // Calls the entity's version and passes over the solid's, so the block starts right where
  // entityPartLength says the entity part ends.
  void dwgOutFields(OdDbDwgFiler* filer) const override {
    OdDbEntity::dwgOutFields(filer);
    filer->wrBytes(bytes.data(), static_cast<OdUInt32>(bytes.size()));
  }
};

// The two classes above declare no createObject of their own; the inherited one would make a plain
// line or solid without the extra fields.
template <class T>
OdSmartPtr<T> make() {
  return oddbCreateManaged<T>();
}

// Where an entity's own part of the recording ends.
int32_t entityPartLength(const OdDbEntity* entity) {
  // The qualified call keeps to the entity's version even when the object's class overrides it.
  kvDbCmpDwgFile filer;
  entity->OdDbEntity::dwgOutFields(&filer);
  return filer.data().length();
}

TEST(CompareRecordBytes, ObjectsOfDifferentClassesDiffer) {
  OdDbLinePtr line = OdDbLine::createObject();
  OdDbCirclePtr circle = OdDbCircle::createObject();
  EXPECT_TRUE(compareRecordBytes(line, circle));
}

TEST(CompareRecordBytes, DifferencesWithinFiveDecimalsAreEqual) {
  OdDbLinePtr a = OdDbLine::createObject();
  OdDbLinePtr b = OdDbLine::createObject();
  // 1.0000001 is recorded as 1.00000, the same as 1.0, while the 1.0001 set further down differs
  // in the fourth place.
  a->setEndPoint(OdGePoint3d(1.0000001, 0, 0));
  b->setEndPoint(OdGePoint3d(1.0, 0, 0));
  EXPECT_FALSE(compareRecordBytes(a, b));
  b->setEndPoint(OdGePoint3d(1.0001, 0, 0));
  EXPECT_TRUE(compareRecordBytes(a, b));
  // A start a hair below zero and one a hair above are the same start.
  a->setStartPoint(OdGePoint3d(-1e-9, 0, 0));
  b->setStartPoint(OdGePoint3d(1e-9, 0, 0));
  // Puts the end point back within rounding of the other line's, so that the starts decide.
  b->setEndPoint(OdGePoint3d(1.0, 0, 0));
  EXPECT_FALSE(compareRecordBytes(a, b));
}

TEST(CompareRecordBytes, TheObjectPartIsNotCompared) {
  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  // Extended data names a registered application, so the name must be in the drawing before
  // setXData is called.
  db->newRegApp(L"One");
  db->newRegApp(L"Two");
  OdDbLinePtr a = OdDbLine::createObject();
  OdDbLinePtr b = OdDbLine::createObject();
  // Extended data of the same length, different values, in the object part.
  resbuf* first = odutBuildList(1001, L"One", 1070, 1, 0);
  resbuf* second = odutBuildList(1001, L"One", 1070, 2, 0);
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  // The lines join the drawing first, because extended data is checked against the applications
  // registered there.
  model->appendOdDbEntity(a);
  model->appendOdDbEntity(b);
  EXPECT_EQ(a->setXData(first), eOk);
  EXPECT_EQ(b->setXData(second), eOk);
  odutRelRb(first);
  odutRelRb(second);
  EXPECT_FALSE(compareRecordBytes(a, b));
}

TEST(CompareRecordBytes, ObjectPartsOfDifferentLengthsDiffer) {
  OdDbDatabasePtr db = oddbHostApplicationServices()->createDatabase(true);
  db->newRegApp(L"One");
  OdDbLinePtr a = OdDbLine::createObject();
  OdDbLinePtr b = OdDbLine::createObject();
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
  model->appendOdDbEntity(a);
  model->appendOdDbEntity(b);
  // Only one line gets extended data, which makes its object part longer. With the test before,
  // this fixes the rule: the length of that part counts, its contents do not.
  resbuf* longer = odutBuildList(1001, L"One", 1000, L"a longer text than none", 0);
  EXPECT_EQ(a->setXData(longer), eOk);
  odutRelRb(longer);
  EXPECT_TRUE(compareRecordBytes(a, b));
}

// Each pair differs only in a field that recordings leave out, so the two objects count as equal.
TEST(CompareRecordBytes, SixtyFourBitIntegersAndStringObjectsAreNotCompared) {
  OdSmartPtr<FieldLine> a = make<FieldLine>();
  OdSmartPtr<FieldLine> b = make<FieldLine>();
  a->field = b->field = FieldLine::kInt64;
  a->integer = 1;
  b->integer = 2;
  EXPECT_FALSE(compareRecordBytes(a, b));
  a->field = b->field = FieldLine::kStringObject;
  a->text = L"one";
  b->text = L"two";
  EXPECT_FALSE(compareRecordBytes(a, b));
}

TEST(CompareRecordBytes, SolidsSkipPositions160To182) {
  OdSmartPtr<BytesSolid> a = make<BytesSolid>();
  OdSmartPtr<BytesSolid> b = make<BytesSolid>();
  // The block begins at this position of the recording, so a position p of the whole is index p -
  // start of the block.
  const int32_t start = entityPartLength(a);
  ASSERT_LT(start, 160) << "the skipped positions lie in the solid's own bytes";
  // Both ends of the skipped range and one position inside it. The block is set to zeros again
  // each time, so exactly one byte differs.
  for (int32_t position : {160, 171, 182}) {
    b->bytes.assign(300, 0);
    b->bytes[static_cast<size_t>(position - start)] = 1;
    EXPECT_FALSE(compareRecordBytes(a, b)) << position;
  }
  // The nearest positions outside the range still count, which fixes its ends at 160 and 182
  // inclusive.
  for (int32_t position : {159, 183}) {
    b->bytes.assign(300, 0);
    b->bytes[static_cast<size_t>(position - start)] = 1;
    EXPECT_TRUE(compareRecordBytes(a, b)) << position;
  }
}

// Sets a byte at position 170, inside the range skipped for solids, and expects a line to differ
// by it.
TEST(CompareRecordBytes, OtherKindsCompareThosePositions) {
  OdSmartPtr<FieldLine> a = make<FieldLine>();
  OdSmartPtr<FieldLine> b = make<FieldLine>();
  a->field = b->field = FieldLine::kBytes;
  a->bytes.assign(300, 0);
  b->bytes.assign(300, 0);
  const int32_t start = entityPartLength(a);
  kvDbCmpDwgFile whole;
  a->dwgOutFields(&whole);
  // The block is the last thing written, so it starts 300 bytes before the end. The check that
  // follows keeps the index 170 - blockStart from going below zero.
  const int32_t blockStart = whole.data().length() - 300;
  ASSERT_LE(blockStart, 170);
  b->bytes[static_cast<size_t>(170 - blockStart)] = 1;
  EXPECT_GE(blockStart, start);
  EXPECT_TRUE(compareRecordBytes(a, b));
}

}  // namespace
