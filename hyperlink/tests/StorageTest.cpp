// The hyperlinks of objects read, written and removed through the drawing
// library, with objects on locked layers skipped and area rectangles erased.
#include "HyperlinkTestSupport.h"

namespace {

using namespace hyperlinks;

class StorageTest : public HyperlinkSessionTest {};

// A plain TEST, since a default record needs neither a session nor a drawing.
TEST(HyperlinkRecord, StartsEmptyWithSpareFour) {
  const HyperlinkData link;
  EXPECT_TRUE(link.description.IsEmpty() && link.subLocation.IsEmpty() && link.name.IsEmpty() &&
              link.displayString.IsEmpty());
  EXPECT_EQ(link.flags, 0);
  EXPECT_EQ(link.nestedLevel, 0);
  EXPECT_EQ(link.isOutermost, 0);
  EXPECT_EQ(link.spare, 4);
}

TEST_F(StorageTest, OfThreeLinksTheFirstIsReadAndWrittenAndTheLastRemoved) {
  const OdDbObjectId circle = addCircle();
  link(circle, {L"a.dwg|first|North", L"b.dwg|second|", L"c.dwg|third|"});

  HyperlinkData read;
  // Reading takes the head of the collection. The display text comes back equal to the
  // description, "first", not to the address.
  ASSERT_TRUE(readFirstHyperlink(circle, read));
  EXPECT_EQ(read.name, CString(L"a.dwg"));
  EXPECT_EQ(read.description, CString(L"first"));
  EXPECT_EQ(read.subLocation, CString(L"North"));
  EXPECT_EQ(read.displayString, CString(L"first"));
  EXPECT_EQ(read.isOutermost, 1);

  HyperlinkData written;
  written.name = L"new.dwg";
  written.description = L"new";
  written.flags = 1;
  // Writing replaces the head alone: the flags of 1 land on the new first link while the second
  // and third keep their own text and flags 0.
  EXPECT_TRUE(writeHyperlinks(ids({circle}), written));
  EXPECT_EQ(links(circle), L"new.dwg|new||1; b.dwg|second||0; c.dwg|third||0");

  // Removing takes one link from the tail, and the result counts the objects that lost a link,
  // here 1, not the links they have left.
  EXPECT_EQ(removeHyperlinks(ids({circle}), true), 1);
  EXPECT_EQ(links(circle), L"new.dwg|new||1; b.dwg|second||0");
}

TEST_F(StorageTest, AnObjectWithoutLinksGetsOneAndCountsForNothingWhenRemoved) {
  const OdDbObjectId plain = addCircle();
  HyperlinkData none;
  EXPECT_FALSE(readFirstHyperlink(plain, none));
  // No link found is -1, for an empty array as well, so the result must not be used as a plain
  // truth value.
  EXPECT_EQ(anyHasHyperlink(ids({plain})), -1);
  EXPECT_EQ(anyHasHyperlink(OdDbObjectIdArray()), -1);
  EXPECT_EQ(removeHyperlinks(ids({plain}), false), 0);

  HyperlinkData written;
  written.name = L"http://www.example.com";
  written.subLocation = L"part";
  written.flags = 1;
  const OdDbObjectId other = addCircle(5, 0);
  EXPECT_TRUE(writeHyperlinks(ids({plain, other}), written));
  EXPECT_EQ(links(plain), L"http://www.example.com||part|1");
  // The new circle at position 0 has no link and "other" at position 1 has one: the answer is 1.
  EXPECT_EQ(anyHasHyperlink(ids({addCircle(9, 9), other})), 1);
}

TEST_F(StorageTest, ObjectsOnLockedLayersAreSkippedWithOneMessagePerCall) {
  const OdDbObjectId locked = addLayer(L"Locked");
  const OdDbObjectId first = addCircle(0, 0, locked);
  const OdDbObjectId second = addCircle(5, 0, locked);
  const OdDbObjectId free = addCircle(9, 0);
  // The link has to be set before the layer is locked, because link() opens the object for writing
  // and that is refused on a locked layer.
  link(first, {L"a|b|c"});
  setLayerState(L"Locked", false, true);
  const std::wstring message = L"图层已锁定。解锁此图层以进行编辑。";

  HyperlinkData written;
  written.name = L"x.dwg";
  // True although two of the three objects are skipped: one written object is enough. The last
  // call of this test, given a locked object alone, returns false.
  EXPECT_TRUE(writeHyperlinks(ids({first, second, free}), written));
  EXPECT_EQ(count(message), 1);
  EXPECT_EQ(links(first), L"a|b|c|0");
  EXPECT_EQ(links(second), L"");
  EXPECT_EQ(links(free), L"x.dwg|||0");

  EXPECT_EQ(removeHyperlinks(ids({first, second, free}), true), 1);
  // The count runs over the whole transcript, so 2 means one more message from the second call,
  // again for two locked objects.
  EXPECT_EQ(count(message), 2);
  EXPECT_EQ(links(first), L"a|b|c|0");

  EXPECT_FALSE(writeHyperlinks(ids({first}), written)) << "nothing written";
}

TEST_F(StorageTest, RemovingWithAreasErasesObjectsOnUrlLayerInAnyCase) {
  const OdDbObjectId urlLayer = addLayer(L"UrlLayer");
  const OdDbObjectId area = addCircle(0, 0, urlLayer);
  const OdDbObjectId linkedArea = addCircle(5, 0, urlLayer);
  const OdDbObjectId plain = addCircle(9, 0);
  link(linkedArea, {L"a|b|c"});
  link(plain, {L"p||"});

  // Without the area flag both linked objects lose their link and nothing is erased, not even on
  // the URL layer.
  EXPECT_EQ(removeHyperlinks(ids({area, linkedArea, plain}), false), 2);
  EXPECT_FALSE(area.isErased());
  // The links went in the call before, so the result is 0 although two areas are erased now:
  // erasing an area without a link is not counted.
  EXPECT_EQ(removeHyperlinks(ids({area, linkedArea, plain}), true), 0);
  EXPECT_TRUE(area.isErased()) << "erased without a link";
  EXPECT_TRUE(linkedArea.isErased());
  EXPECT_FALSE(plain.isErased());
}

TEST_F(StorageTest, ErasedObjectsAreNeitherReadNorWritten) {
  const OdDbObjectId circle = addCircle();
  link(circle, {L"a|b|c"});
  // The temporary pointer closes the object at the end of the statement, and the id stays usable
  // for asking about the erased object.
  circle.safeOpenObject(OdDb::kForWrite)->erase();
  HyperlinkData read;
  EXPECT_FALSE(readFirstHyperlink(circle, read));
  EXPECT_FALSE(writeHyperlinks(ids({circle}), read));
  EXPECT_EQ(anyHasHyperlink(ids({circle})), -1);
}

}  // namespace
