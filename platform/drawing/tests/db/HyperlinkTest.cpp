// Hyperlinks of entities through OdDbEntityHyperlinkPE: the collection,
// the extended data they live in, undo, copies and drawing files (read
// back by ezdxf); and the drawing's hyperlink base in its header.
#include "DbTestSupport.h"

#include <drawing/DbHyperlink.h>

#include <testing/TestSupport.h>
#include <testing/Python.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

// Gives each test a database with one line in it. The helpers write links through the protocol
// extension, read them back as one text, and show the raw extended data beneath, so a test can
// compare what callers see with what is stored.
class HyperlinkTest : public DatabaseTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because addLine needs the database it makes.
    DatabaseTest::SetUp();
    lineId = addLine();
  }

  // The hyperlink functions are not members of the entity: queryX looks up the extension
  // registered for the object's class. The extension holds no object, which is why the calls below
  // pass the object in again.
  static OdDbEntityHyperlinkPEPtr extension(const OdDbObject* object) {
    return OdDbEntityHyperlinkPE::cast(object->queryX(OdDbEntityHyperlinkPE::desc()));
  }
  static OdDbEntityHyperlinkPEPtr extension(const OdDbObjectPtr& object) { return extension(object.get()); }

  // Writes links ("address|description|location" each) to the entity.
  void link(const OdDbObjectId& id, std::initializer_list<const wchar_t*> links, OdInt32 flags = 1) {
    OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
    OdDbHyperlinkCollectionPtr collection = OdDbHyperlinkCollection::createObject();
    for (const wchar_t* each : links) {
      OdString text(each);
      // Splits at the first two bars, so a text must contain both. For "b.dwg||" they are at 5 and
      // 6, which leaves an empty description and an empty location.
      const int first = text.find(L'|');
      const int second = text.find(L'|', first + 1);
      collection->addTail(text.left(first), text.mid(first + 1, second - first - 1), text.mid(second + 1));
      // addTail takes no flags and a new link has 0, so they are set on the link just added, the
      // last one.
      collection->item(collection->count() - 1)->setFlags(flags);
    }
    // An ASSERT here ends only this helper; the calling test goes on with the failure recorded.
    ASSERT_EQ(extension(object)->setHyperlinkCollection(object.get(), collection), eOk);
  }
  // The entity's links as "address|description|location|flags" texts joined by "; ".
  static std::wstring links(const OdDbObjectId& id, bool oneOnly = false) {
    OdDbObjectPtr object = id.openObject();
    OdDbHyperlinkCollectionPtr collection;
    if (extension(object)->getHyperlinkCollection(object.get(), collection, oneOnly, true) != eOk)
      return L"(failed)";
    OdString text;
    for (int i = 0; i < collection->count(); ++i) {
      const OdDbHyperlink* each = collection->item(i);
      OdString part;
      part.format(L"%s|%s|%s|%d", each->name().c_str(), each->description().c_str(), each->subLocation().c_str(),
                  each->flags());
      text += (i ? L"; " : L"") + part;
    }
    return text.c_str();
  }
  static std::wstring xdataText(const OdDbObjectId& id) {
    OdDbObjectPtr object = id.openObject();
    // The chain returned belongs to the caller and is released at the end, after its texts have
    // been copied into the result.
    resbuf* chain = object->xData(L"PE_URL");
    OdString text;
    for (const resbuf* item = chain; item; item = item->rbnext) {
      OdString part;
      // The restype tells which member of the value holds the data: 1071 a long, 1040 a real. The
      // rest is read as a string, which suits codes 1000 to 1002; a test that stores another
      // numeric code needs a branch for it.
      if (item->restype == 1071)
        part.format(L"%d:%d ", item->restype, static_cast<int>(item->resval.rlong));
      else if (item->restype == 1040)
        part.format(L"%d:%g ", item->restype, item->resval.rreal);
      else
        part.format(L"%d:%s ", item->restype, item->resval.rstring);
      text += part;
    }
    odutRelRb(chain);
    return text.c_str();
  }

  // The line that SetUp adds. It is kept as an id and not as an open object, so tests can open it
  // for reading or writing as they need.
  OdDbObjectId lineId;
};

TEST_F(HyperlinkTest, TheCollectionAddsRemovesAndAnswersWithinItsRange) {
  OdDbHyperlinkCollectionPtr collection = OdDbHyperlinkCollection::createObject();
  collection->addTail(L"b", L"");
  collection->addHead(L"a", L"");
  // An index past the end adds at the end, giving a, b, d. The next call puts c before d, so the
  // names run a to d in order.
  collection->insertAt(9, L"d", L"");
  collection->insertAt(2, L"c", L"");
  ASSERT_EQ(collection->count(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(collection->item(i)->name(), OdString(OdChar(L'a' + i), 1));
  EXPECT_EQ(collection->item(4), nullptr);
  EXPECT_EQ(collection->item(-1), nullptr);
  // An index out of range removes nothing. Taking off the head and the tail then leaves b and c.
  collection->removeAt(7);
  collection->removeHead();
  collection->removeTail();
  ASSERT_EQ(collection->count(), 2);
  EXPECT_EQ(collection->item(0)->name(), L"b");
  EXPECT_EQ(collection->item(0)->flags(), 0);
  EXPECT_EQ(collection->item(0)->getNestedLevel(), 0);
  EXPECT_TRUE(collection->item(0)->isOutermostContainer());
}

TEST_F(HyperlinkTest, TheDisplayStringIsTheDescriptionElseTheAddressWithItsLocation) {
  EXPECT_EQ(OdDbHyperlink(L"a.dwg", L"Plan", L"V,L").getDisplayString(), L"Plan");
  // Without a description the address is shown, joined to its location by #. The # is left out
  // when there is no location, as the next line shows.
  EXPECT_EQ(OdDbHyperlink(L"a.dwg", L"", L"V,L").getDisplayString(), L"a.dwg#V,L");
  EXPECT_EQ(OdDbHyperlink(L"a.dwg", L"", L"").getDisplayString(), L"a.dwg");
}

TEST_F(HyperlinkTest, AnEntityWithoutLinksHasNone) {
  OdDbObjectPtr line = lineId.openObject();
  EXPECT_FALSE(extension(line)->hasHyperlink(line.get()));
  EXPECT_EQ(extension(line)->getHyperlinkCount(line.get()), 0);
  EXPECT_EQ(links(lineId), L"");
  // Looking for links must not change the drawing, so the application name is still unknown after
  // the three reads above.
  EXPECT_TRUE(db->regApp(L"PE_URL").isNull()) << "reading registers nothing";
}

TEST_F(HyperlinkTest, LinksAreKeptInExtendedDataInOrderWithTheApplicationRegistered) {
  link(lineId, {L"http://a.example|First|V1,Layout1", L"b.dwg||", L"mailto:c@example.com|Mail|"}, 1);
  EXPECT_FALSE(db->regApp(L"PE_URL").isNull());
  EXPECT_EQ(links(lineId), L"http://a.example|First|V1,Layout1|1; b.dwg|||1; mailto:c@example.com|Mail||1");
  // Asking for one link returns the first and leaves the other two unread, although the entity
  // holds three.
  EXPECT_EQ(links(lineId, true), L"http://a.example|First|V1,Layout1|1");
  // A new link is stored as its address followed by braces with description, location and flags.
  // Empty texts are written too, because a reader tells the description from the location only by
  // their order.
  EXPECT_EQ(xdataText(lineId),
            L"1001:PE_URL 1000:http://a.example 1002:{ 1000:First 1000:V1,Layout1 1071:1 1002:} "
            L"1000:b.dwg 1002:{ 1000: 1000: 1071:1 1002:} "
            L"1000:mailto:c@example.com 1002:{ 1000:Mail 1000: 1071:1 1002:} ");
  OdDbObjectPtr line = lineId.openObject();
  EXPECT_EQ(extension(line)->getHyperlinkCount(line.get()), 3);
  EXPECT_TRUE(extension(line)->hasHyperlink(line.get()));
}

TEST_F(HyperlinkTest, AnEmptyCollectionRemovesTheLinksAndLeavesOtherExtendedData) {
  db->newRegApp(L"Other");
  {
    OdDbObjectPtr line = lineId.openObject(OdDb::kForWrite);
    // Data of another application on the same line. Each application's part starts with its 1001
    // item, and writing links may replace only the part of PE_URL.
    resbuf* other = odutBuildList(1001, L"Other", 1070, 7, 0);
    ASSERT_EQ(line->setXData(other), eOk);
    odutRelRb(other);
  }
  link(lineId, {L"a|b|c"});
  link(lineId, {});
  EXPECT_EQ(links(lineId), L"");
  OdDbObjectPtr line = lineId.openObject();
  // Without a name this returns the data of every application. Other's part coming first shows
  // that it survived and that no PE_URL part stands before it.
  resbuf* rest = line->xData();
  ASSERT_NE(rest, nullptr);
  EXPECT_EQ(OdString(rest->resval.rstring), L"Other");
  odutRelRb(rest);
}

TEST_F(HyperlinkTest, WritingNeedsTheObjectOpenForWrite) {
  OdDbObjectPtr line = lineId.openObject();
  OdDbHyperlinkCollectionPtr collection = OdDbHyperlinkCollection::createObject();
  collection->addTail(L"a", L"b");
  // The extension works on the object as the caller opened it and does not upgrade a read to a
  // write.
  EXPECT_EQ(extension(line)->setHyperlinkCollection(line.get(), collection), eNotOpenForWrite);
}

// ezdxf's set_hyperlink writes the address alone, or with the description
// (and location) within braces but no flags.
TEST_F(HyperlinkTest, LinksWrittenByAnotherProgramAreRead) {
  db->newRegApp(L"PE_URL");
  {
    OdDbObjectPtr line = lineId.openObject(OdDb::kForWrite);
    // The first address is followed by another 1000 item and not by a brace, so it is a link with
    // no texts. In the second link the string in the inner braces must be skipped, or "nested"
    // would be taken for the location in place of "Loc".
    resbuf* chain = odutBuildList(1001, L"PE_URL", 1000, L"only.dwg", 1000, L"second.dwg", 1002, L"{", 1000,
                                  L"Second", 1002, L"{", 1000, L"nested", 1002, L"}", 1000, L"Loc", 1002, L"}", 0);
    ASSERT_EQ(line->setXData(chain), eOk);
    odutRelRb(chain);
  }
  EXPECT_EQ(links(lineId), L"only.dwg|||0; second.dwg|Second|Loc|0");
}

// Writers that nest the flags in braces of their own within the link's: the
// flags are read, and a link written back keeps them.
TEST_F(HyperlinkTest, FlagsNestedInBracesOfTheirOwnAreRead) {
  db->newRegApp(L"PE_URL");
  {
    OdDbObjectPtr line = lineId.openObject(OdDb::kForWrite);
    // In the first link the flags stand only in the inner braces and must be found there. The
    // second has 0 at its own level and 1 further in, and the 0 met first counts.
    resbuf* chain = odutBuildList(1001, L"PE_URL", 1000, L"plan.dwg", 1002, L"{", 1000, L"Plan", 1002, L"{", 1071, 1,
                                  1002, L"}", 1002, L"}", 1000, L"next.dwg", 1002, L"{", 1000, L"Next", 1071, 0,
                                  1002, L"{", 1071, 1, 1002, L"}", 1002, L"}", 0);
    ASSERT_EQ(line->setXData(chain), eOk);
    odutRelRb(chain);
  }
  EXPECT_EQ(links(lineId), L"plan.dwg|Plan||1; next.dwg|Next||0") << "the first flags of each link count";
  {
    OdDbObjectPtr line = lineId.openObject(OdDb::kForWrite);
    OdDbHyperlinkCollectionPtr collection;
    ASSERT_EQ(extension(line)->getHyperlinkCollection(line.get(), collection, false, true), eOk);
    collection->item(0)->setDescription(L"Plan A");
    ASSERT_EQ(extension(line)->setHyperlinkCollection(line.get(), collection), eOk);
  }
  EXPECT_EQ(links(lineId), L"plan.dwg|Plan A||1; next.dwg|Next||0");
}

// Links written back keep their writer's form: those the edit leaves as
// they were item for item, the one changed with its texts and flags put in
// place among the writer's other items (reals, nested braces, no braces).
TEST_F(HyperlinkTest, LinksWrittenBackKeepTheFormTheirWriterGaveThem) {
  // The extended data to start from, an edit of the collection read from it, and the data expected
  // after writing back, in the form xdataText gives. The edits capture nothing, so a plain
  // function pointer can hold them.
  struct Case {
    const char* what;
    resbuf* stored;
    void (*edit)(OdDbHyperlinkCollection&);
    const wchar_t* expected;
  };
  // A location given to a link that has only flags needs an empty description written before it,
  // since the second string is the location. An added link has no earlier form to keep and gets
  // the full one, with flags 0.
  const Case cases[] = {
      {"the last of two removed: the first stays as written",
       odutBuildList(1001, L"PE_URL", 1000, L"a.dwg", 1000, L"b.dwg", 1002, L"{", 1000, L"B", 1002, L"}", 0),
       [](OdDbHyperlinkCollection& links) { links.removeTail(); }, L"1001:PE_URL 1000:a.dwg "},
      {"the first removed: the second stays with the real after its braces",
       odutBuildList(1001, L"PE_URL", 1000, L"a.dwg", 1002, L"{", 1000, L"A", 1002, L"}", 1000, L"b.dwg", 1002,
                     L"{", 1000, L"B", 1000, L"", 1002, L"{", 1071, 1, 1002, L"}", 1002, L"}", 1040, 0.5, 0),
       [](OdDbHyperlinkCollection& links) { links.removeHead(); },
       L"1001:PE_URL 1000:b.dwg 1002:{ 1000:B 1000: 1002:{ 1071:1 1002:} 1002:} 1040:0.5 "},
      {"a description changed among a real and nested flags",
       odutBuildList(1001, L"PE_URL", 1000, L"plan.dwg", 1002, L"{", 1000, L"Plan", 1040, 2.0, 1002, L"{", 1071, 1,
                     1002, L"}", 1002, L"}", 0),
       [](OdDbHyperlinkCollection& links) { links.item(0)->setDescription(L"Plan B"); },
       L"1001:PE_URL 1000:plan.dwg 1002:{ 1000:Plan B 1040:2 1002:{ 1071:1 1002:} 1002:} "},
      {"a description given to an address alone",
       odutBuildList(1001, L"PE_URL", 1000, L"a.dwg", 0),
       [](OdDbHyperlinkCollection& links) { links.item(0)->setDescription(L"A"); },
       L"1001:PE_URL 1000:a.dwg 1002:{ 1000:A 1002:} "},
      {"a location and flags given to a link of a description",
       odutBuildList(1001, L"PE_URL", 1000, L"a.dwg", 1002, L"{", 1000, L"A", 1002, L"}", 0),
       [](OdDbHyperlinkCollection& links) {
         links.item(0)->setSubLocation(L"V,L");
         links.item(0)->setFlags(1);
       },
       L"1001:PE_URL 1000:a.dwg 1002:{ 1000:A 1000:V,L 1071:1 1002:} "},
      {"a location given to braces of flags alone",
       odutBuildList(1001, L"PE_URL", 1000, L"a.dwg", 1002, L"{", 1071, 0, 1002, L"}", 0),
       [](OdDbHyperlinkCollection& links) { links.item(0)->setSubLocation(L"V"); },
       L"1001:PE_URL 1000:a.dwg 1002:{ 1000: 1000:V 1071:0 1002:} "},
      {"a link added after one as written",
       odutBuildList(1001, L"PE_URL", 1000, L"a.dwg", 0),
       [](OdDbHyperlinkCollection& links) { links.addTail(L"b.dwg", L"B"); },
       L"1001:PE_URL 1000:a.dwg 1000:b.dwg 1002:{ 1000:B 1000: 1071:0 1002:} "},
      {"links swapped: each as written",
       odutBuildList(1001, L"PE_URL", 1000, L"a.dwg", 1000, L"b.dwg", 1002, L"{", 1000, L"B", 1002, L"}", 0),
       [](OdDbHyperlinkCollection& links) {
         // This is a new link with the texts of the first, and it is still written as a bare
         // address. So a link finds its stored form by what it says and not by which object it is;
         // otherwise it would get braces like the added link in the case above.
         links.addTail(L"a.dwg", L"");
         links.removeHead();
       },
       L"1001:PE_URL 1000:b.dwg 1002:{ 1000:B 1002:} 1000:a.dwg "},
  };
  db->newRegApp(L"PE_URL");
  for (const Case& each : cases) {
    {
      OdDbObjectPtr line = lineId.openObject(OdDb::kForWrite);
      // Replaces what the case before left on the same line, so the cases do not depend on each
      // other.
      ASSERT_EQ(line->setXData(each.stored), eOk);
      // The test still owns the chain after setXData and releases it here, once for each case.
      odutRelRb(each.stored);
      OdDbHyperlinkCollectionPtr collection;
      ASSERT_EQ(extension(line)->getHyperlinkCollection(line.get(), collection, false, true), eOk);
      each.edit(*collection);
      ASSERT_EQ(extension(line)->setHyperlinkCollection(line.get(), collection), eOk);
    }
    // Compares the raw items and not the links, because the links would read the same in either
    // form.
    EXPECT_EQ(xdataText(lineId), each.expected) << each.what;
  }
}

TEST_F(HyperlinkTest, UndoTakesBackAWrittenLink) {
  // Written before the undo record starts, so undo has to stop at this link and not go back to a
  // line without any.
  link(lineId, {L"first|one|"});
  db->startUndoRecord(L"HYPERLINK");
  link(lineId, {L"second|two|"});
  EXPECT_EQ(links(lineId), L"second|two||1");
  db->undo();
  EXPECT_EQ(links(lineId), L"first|one||1");
}

TEST_F(HyperlinkTest, ACopyCarriesTheLinks) {
  link(lineId, {L"a.dwg|A|V", L"b.dwg|B|"});
  OdDbObjectPtr line = lineId.openObject();
  OdDbEntityPtr copy = OdDbEntity::cast(line->clone().get());
  ASSERT_FALSE(copy.isNull());
  // The clone is in no database until this append gives it an id, and only then can the helper
  // open it. Its links must come through both steps.
  const OdDbObjectId copyId = append(copy);
  EXPECT_EQ(links(copyId), L"a.dwg|A|V|1; b.dwg|B||1");
}

TEST_F(HyperlinkTest, TheHyperlinkBaseIsAHeaderVariable) {
  EXPECT_EQ(db->getHYPERLINKBASE(), L"");
  // System variables are passed as result buffers. Setting and reading leave the buffers with the
  // caller, which releases each one.
  resbuf* value = odutBuildList(RTSTR, L"C:\\Projects\\Base", 0);
  ASSERT_EQ(db->setSysVar(L"HYPERLINKBASE", value), eOk);
  odutRelRb(value);
  EXPECT_EQ(db->getHYPERLINKBASE(), L"C:\\Projects\\Base");
  // The name is found in lower case too.
  resbuf* read = db->getSysVar(L"hyperlinkbase");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->restype, RTSTR);
  EXPECT_EQ(OdString(read->resval.rstring), L"C:\\Projects\\Base");
  odutRelRb(read);
  resbuf* number = odutBuildList(RTSHORT, 3, 0);
  // A variable that holds a string refuses a number, and the base set before stays, as the undo
  // check below relies on.
  EXPECT_EQ(db->setSysVar(L"HYPERLINKBASE", number), eInvalidInput);
  odutRelRb(number);

  db->startUndoRecord(L"SETVAR");
  db->setHYPERLINKBASE(L"D:\\Other");
  db->undo();
  EXPECT_EQ(db->getHYPERLINKBASE(), L"C:\\Projects\\Base");
}

// Adds a folder for each test, and a reader outside this library, so that an error made alike in
// writing and reading does not go unseen.
class HyperlinkFileTest : public HyperlinkTest {
 protected:
  void SetUp() override {
    HyperlinkTest::SetUp();
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after the test, so tests do not write over each other's files. It is removed and made
    // anew, and so no listing from an earlier run can be read by mistake. The path goes to the
    // shell in single quotes and must not contain one.
    folder = zarnTestTempDir() + "/" + test->name();
    ASSERT_EQ(std::system(("rm -rf '" + folder + "' && mkdir -p '" + folder + "'").c_str()), 0);
  }
  // What ezdxf reads of the file (list_hyperlinks.py).
  std::string ezdxfListing(const std::string& file) {
    const std::string out = folder + "/listing";
    // The listing and the error output go to separate files: the first is compared word for word,
    // and the second is shown only when the command fails.
    const std::string command = ztesting::python3() + " '" ZARN_HYPERLINK_LISTER "' '" + file + "' >'" + out + "' 2>'" +
                                folder + "/errors'";
    const int status = std::system(command.c_str());
    // system returns a wait status and not the exit code. The code means something only if the
    // process ended by itself, so that is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << zarnReadFile(folder + "/errors");
    return zarnReadFile(out);
  }

  std::string folder;
};

TEST_F(HyperlinkFileTest, LinksAndTheBaseTravelInTheFileAndEzdxfReadsTheFirstLink) {
  link(lineId, {L"..\\docs\\design notes.doc|The design notes|Sheet 2,Layout1", L"second.dwg||"}, 1);
  // A line without links between two that have them, to show that links stay with their own
  // entity.
  addLine(5.0);
  const OdDbObjectId emptyTexts = addLine(9.0);
  link(emptyTexts, {L"bare.dwg||"}, 0);
  db->setHYPERLINKBASE(L"C:\\Base Folder\\");
  const std::string file = folder + "/links.dxf";
  db->writeFile(OdString(file.c_str()));

  // Expects the first line's second link to be missing, since ezdxf gives one link for an entity.
  // Both are checked below with the library's own reader.
  EXPECT_EQ(ezdxfListing(file),
            "LINE 0 256|..\\docs\\design notes.doc|The design notes|Sheet 2,Layout1\n"
            "LINE 0 256|\n"
            "LINE 0 256|bare.dwg||\n"
            "HYPERLINKBASE|C:\\Base Folder\\\n");

  OdDbDatabasePtr read = oddbHostApplicationServices()->readFile(OdString(file.c_str()));
  EXPECT_EQ(read->getHYPERLINKBASE(), L"C:\\Base Folder\\");
  OdDbObjectIdArray ids;
  OdDbBlockTableRecordPtr space = read->getModelSpaceId().safeOpenObject();
  // The ids are gathered in the order the lines were added, which the indexes below rely on.
  for (OdDbObjectIteratorPtr it = space->newIterator(); !it->done(); it->step())
    ids.append(it->objectId());
  // Closed here, because the last check counts the objects still open in this database.
  space.release();
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_EQ(links(ids[0]), L"..\\docs\\design notes.doc|The design notes|Sheet 2,Layout1|1; second.dwg|||1");
  EXPECT_EQ(links(ids[1]), L"");
  EXPECT_EQ(links(ids[2]), L"bare.dwg|||0");
  // Shows that reading the file and the links leaves nothing open behind it.
  EXPECT_EQ(read->numOpenObjects(), 0);
}

}  // namespace
