// The stream keeps the items of the object being read: one of many items
// (a dictionary of thousands of entries) is held without moving the items
// read before, and the room it took goes once the reader is past it.
#include "DxfItemReader.h"
#include "DxfItemStream.h"

#include <drawing/DbMemoryFiler.h>
#include <drawing/RxObjectImpl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using oddb::dxf::DxfFailure;
using oddb::dxf::DxfFileItem;
using oddb::dxf::DxfItemStream;
using oddb::dxf::DxfMemorySource;

std::string hexOf(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", value);
  return text;
}

// A dictionary of `entries` names (items 2 on: 0, 5, 330, 100, 281, then
// a 3 and a 350 an entry), and after it `tail`.
std::string dictionaryFile(int entries, const std::string& tail) {
  std::string text = "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nE\n330\nA\n100\nAcDbDictionary\n281\n1\n";
  for (int i = 0; i < entries; ++i)
    text += "  3\nM" + std::to_string(i) + "\n350\n" + hexOf(0x100 + i) + "\n";
  return text + tail + "  0\nENDSEC\n  0\nEOF\n";
}

constexpr size_t kDictionary = 2;  // the index of its group 0
constexpr size_t kFirstEntry = 7;

// The index of the next group 0 after index, as the drawing reader finds
// an object's end.
size_t objectEnd(DxfItemStream& stream, size_t index) {
  size_t end = index + 1;
  while (stream.has(end) && stream.at(end).groupCode != 0)
    ++end;
  return end;
}

TEST(DxfItemStreamTest, ALargeObjectIsHeldWithoutMovingItsItemsAndLetGoOfAfter) {
  const int entries = 20000;
  std::string tail;
  for (int i = 0; i < 500; ++i)
    tail += "  0\nMATERIAL\n  5\n" + hexOf(0x100 + i) + "\n330\nE\n100\nAcDbMaterial\n  1\nM" + std::to_string(i) + "\n";
  const std::string text = dictionaryFile(entries, tail);
  DxfMemorySource source(text);
  DxfFailure failure;
  DxfItemStream stream(source, failure);
  ASSERT_TRUE(stream.has(kFirstEntry));
  const DxfFileItem* handle = &stream.at(kDictionary + 1);
  const DxfFileItem* firstName = &stream.at(kFirstEntry);

  const size_t end = objectEnd(stream, kDictionary);
  ASSERT_EQ(end, kFirstEntry + 2 * entries);
  // The items read first are where they were: none was moved to make room.
  EXPECT_EQ(&stream.at(kDictionary + 1), handle);
  EXPECT_EQ(&stream.at(kFirstEntry), firstName);
  EXPECT_TRUE(stream.at(kDictionary + 1).is("E"));
  for (int i = 0; i < entries; ++i) {
    const DxfFileItem& name = stream.at(kFirstEntry + 2 * i);
    const DxfFileItem& id = stream.at(kFirstEntry + 2 * i + 1);
    ASSERT_EQ(name.groupCode, 3);
    ASSERT_EQ(name.texts[0], "M" + std::to_string(i));
    ASSERT_EQ(id.groupCode, 350);
    ASSERT_EQ(id.kind, DxfFileItem::kHandle);
    ASSERT_EQ(id.integer, 0x100 + i);
  }
  EXPECT_GE(stream.capacity(), end - kDictionary);

  // Past it, object by object: the room it took is given back.
  size_t at = end;
  int materials = 0;
  while (stream.has(at) && !stream.at(at).is("ENDSEC")) {
    stream.release(at);
    const size_t next = objectEnd(stream, at);
    ASSERT_EQ(stream.at(at + 4).texts[0], "M" + std::to_string(materials));
    ++materials;
    at = next;
  }
  EXPECT_EQ(materials, 500);
  EXPECT_FALSE(stream.failed());
  EXPECT_LE(stream.capacity(), 1024u);
}

// An object's groups put in place, wherever the object stands among the
// stream's items (across the room it is held in): the reactors after the
// marker go before it, extended data before other groups to the end.
TEST(DxfItemStreamTest, AnObjectIsArrangedWhereverItStands) {
  const std::string object =
      "  0\nMATERIAL\n  5\n2F\n100\nAcDbMaterial\n102\n{ACAD_REACTORS\n330\nE\n102\n}\n1001\nAPP\n1000\nx\n"
      "  1\nM0\n 70\n0\n";
  const std::vector<std::pair<int, std::string>> arranged = {
      {0, "MATERIAL"}, {5, "2F"}, {102, "{ACAD_REACTORS"}, {330, "E"}, {102, "}"},
      {100, "AcDbMaterial"}, {1, "M0"}, {70, "0"}, {1001, "APP"}, {1000, "x"}};
  // The object from the stream's first items on, and its start moved item
  // by item over the first few hundred.
  for (const int entries : {0, 118, 119, 120, 121, 122, 123, 124, 125, 126, 250, 251, 380}) {
    SCOPED_TRACE("after a dictionary of " + std::to_string(entries));
    const std::string text = dictionaryFile(entries, object);
    DxfMemorySource source(text);
    DxfFailure failure;
    DxfItemStream stream(source, failure);
    const size_t first = objectEnd(stream, kDictionary);
    stream.release(first);
    const size_t last = objectEnd(stream, first);
    ASSERT_EQ(last - first, arranged.size());
    stream.arrangeObject(first + 1, last);
    for (size_t i = 0; i < arranged.size(); ++i) {
      EXPECT_EQ(stream.at(first + i).groupCode, arranged[i].first) << i;
      EXPECT_EQ(stream.at(first + i).texts[0], arranged[i].second) << i;
    }
    EXPECT_TRUE(stream.has(last + 1));
    EXPECT_TRUE(stream.at(last + 1).is("EOF"));
  }
}

// Filing asks whether its filer is a file's reader by address: a reader
// that ended out of turn is no answer once another filer takes its place.
TEST(DxfItemStreamTest, AFilerIsAFilesReaderOnlyWhileTheReaderLives) {
  using Reader = OdStaticRxObject<oddb::dxf::DxfItemReader>;
  using Other = OdStaticRxObject<OdDbDxfMemoryFiler>;
  const std::string text = dictionaryFile(2, std::string());
  DxfMemorySource source(text);
  DxfFailure failure;
  DxfItemStream stream(source, failure);
  const size_t last = objectEnd(stream, kDictionary);
  alignas(std::max(alignof(Reader), alignof(Other))) unsigned char slot[std::max(sizeof(Reader), sizeof(Other))];

  auto* first = new (slot) Reader(nullptr, stream, kDictionary, last);
  std::optional<Reader> second(std::in_place, nullptr, stream, kDictionary, last);
  EXPECT_EQ(oddb::dxf::itemReaderOf(first), first);
  EXPECT_EQ(oddb::dxf::itemReaderOf(&*second), &*second);
  first->~Reader();
  second.reset();

  auto* other = new (slot) Other();
  EXPECT_EQ(oddb::dxf::itemReaderOf(other), nullptr);
  Reader third(nullptr, stream, kDictionary, last);
  EXPECT_EQ(oddb::dxf::itemReaderOf(&third), &third);
  EXPECT_EQ(oddb::dxf::itemReaderOf(other), nullptr);
  other->~Other();
}

}  // namespace
