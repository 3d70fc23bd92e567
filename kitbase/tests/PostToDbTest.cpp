/*
 * Checks how a new entity is put into a block of a drawing and who owns it afterwards. The
 * function takes the caller's pointer by reference. When it is to close the entity, which is the
 * default, a null pointer afterwards means that the entity was closed in the drawing or deleted; a
 * pointer that is still set leaves the closing or deleting to the caller. The id returned tells
 * success from failure, so callers need to look at both.
 */
#include <kitbase/utils/PostToDb.h>
#include <ostream>

#include "DbHelpersTestSupport.h"

namespace {

class PostToDb : public DbHelpersTest {
 protected:
  // The line belongs to no drawing yet, so whoever still holds the pointer at the end has to close
  // or delete it.
  static OdDbEntity* newLine() { return new OdDbLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0)); }
};

TEST_F(PostToDb, AppendsToTheCurrentSpaceAndClosesTheEntity) {
  OdDbEntity* line = newLine();
  OdDbObjectId id = jwutads::postToDb(line);
  ASSERT_TRUE(id.isValid());
  EXPECT_EQ(line, nullptr);
  EXPECT_EQ(ownerOf(id), db->getModelSpaceId());
  EXPECT_EQ(entitiesOf(db->getModelSpaceId()), (OdDbObjectIdArray{id}));
}

TEST_F(PostToDb, FollowsTheCurrentSpaceIntoPaperSpace) {
  // Leaving tile mode makes paper space current, so the target is no longer model space.
  db->setTilemode(false);
  OdDbEntity* line = newLine();
  OdDbObjectId id = jwutads::postToDb(line);
  ASSERT_TRUE(id.isValid());
  EXPECT_EQ(ownerOf(id), db->currentSpaceId());
  // Guards the check above, which would also hold if the current space had stayed model space.
  EXPECT_NE(ownerOf(id), db->getModelSpaceId());
}

TEST_F(PostToDb, AppendsToANamedBlock) {
  OdDbObjectId door = addBlock(L"Door");
  OdDbEntity* line = newLine();
  // The block was added as Door, so the name is found without regard to case.
  OdDbObjectId id = jwutads::postToDb(line, L"door");
  ASSERT_TRUE(id.isValid());
  EXPECT_EQ(ownerOf(id), door);
  EXPECT_TRUE(entitiesOf(db->getModelSpaceId()).isEmpty());
}

TEST_F(PostToDb, AppendsToTheDatabaseGiven) {
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  OdDbEntity* line = newLine();
  OdDbObjectId id = jwutads::postToDb(line, nullptr, other.get());
  ASSERT_TRUE(id.isValid());
  EXPECT_EQ(id.database(), other.get());
  // Neither the entity nor the block it went into may stay open in the other drawing.
  EXPECT_EQ(other->numOpenObjects(), 0);
}

TEST_F(PostToDb, WithoutClosingLeavesTheEntityOpenToTheCaller) {
  OdDbEntity* line = newLine();
  OdDbObjectId id = jwutads::postToDb(line, nullptr, nullptr, false);
  ASSERT_TRUE(id.isValid());
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->isWriteEnabled());
  // With closing turned off this is the caller's duty.
  line->close();
}

TEST_F(PostToDb, AnEntityAlreadyInTheDrawingIsNotAppendedAgain) {
  OdDbEntity* line = newLine();
  OdDbObjectId id = jwutads::postToDb(line, nullptr, nullptr, false);
  // The second call closes by default, so it finishes what the first left open and returns the id
  // the entity already has.
  OdDbObjectId again = jwutads::postToDb(line);
  EXPECT_EQ(again, id);
  EXPECT_EQ(line, nullptr) << "closed and handed back";
  EXPECT_EQ(entitiesOf(db->getModelSpaceId()).length(), 1u);
}

TEST_F(PostToDb, ANullEntityGivesTheNullId) {
  // A variable is needed, because the parameter is a reference to the pointer.
  OdDbEntity* none = nullptr;
  EXPECT_TRUE(jwutads::postToDb(none).isNull());
}

// Paths on which nothing is appended. With close true the entity is handed
// over and deleted, except when the target block cannot be opened: then
// the caller keeps it. The sanitizer checks that nothing leaks either way.
struct FailedPost {
  const char* what;
  const wchar_t* blockName;
  // eOk arms no failure.
  OdResult failOpen;  // of the next object opened
  bool close;
  bool callerKeepsEntity;
};
// Test listings name the case, not its bytes.
void PrintTo(const FailedPost& c, std::ostream* os) { *os << c.what; }

class PostToDbFails : public PostToDb, public ::testing::WithParamInterface<FailedPost> {};

TEST_P(PostToDbFails, AppendsNothingAndLeavesNothingOpen) {
  const FailedPost& c = GetParam();
  addBlock(L"Door");
  OdDbEntity* line = newLine();
  if (c.failOpen != eOk)
    db->failNextOpen(c.failOpen);
  OdDbObjectId id = jwutads::postToDb(line, c.blockName, nullptr, c.close);
  // Disarms a failure that was not used up, before the checks below open model space themselves.
  db->failNextOpen(eOk);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(line != nullptr, c.callerKeepsEntity);
  // Deletes the line only where the caller kept it; deleting null does nothing.
  delete line;
  EXPECT_TRUE(entitiesOf(db->getModelSpaceId()).isEmpty());
}

// An armed failure strikes the first open. Without a block name that is the current space, the
// target itself, so the caller keeps the entity; with a name it is the block table, and the entity
// is deleted.
INSTANTIATE_TEST_SUITE_P(
    Cases, PostToDbFails,
    ::testing::Values(
        FailedPost{"no such block, handed over", L"Window", eOk, true, false},
        FailedPost{"no such block, kept", L"Window", eOk, false, true},
        FailedPost{"current space cannot be opened", nullptr, eWasOpenForWrite, true, true},
        FailedPost{"block table cannot be opened", L"Door", eWasOpenForWrite, true, false}),
    [](const auto& info) {
      // gtest allows only letters, digits and underscores in a test name, so the commas and spaces
      // of the texts are replaced.
      std::string name = info.param.what;
      for (char& ch : name)
        ch = isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

TEST_F(PostToDb, ABlockOpenElsewhereLeavesTheEntityToTheCaller) {
  OdDbObjectId door = addBlock(L"Door");
  OdDbEntity* line = newLine();
  {
    // Holds the block open for writing until the inner scope ends, so the call cannot open it.
    OdDbObjectPtr busy = door.safeOpenObject(OdDb::kForWrite);
    EXPECT_TRUE(jwutads::postToDb(line, L"Door").isNull());
  }
  ASSERT_NE(line, nullptr);
  // The line never became part of the drawing, which is why a plain delete is right here.
  EXPECT_FALSE(line->isDBRO());
  delete line;
  EXPECT_TRUE(entitiesOf(door).isEmpty());
}

class PostToDbWithoutDocument : public PostToDb {
 protected:
  ZarnSessionOptions sessionOptions() const override { return ZarnSessionOptions{false}; }
};

TEST_F(PostToDbWithoutDocument, DeletesAHandedOverEntity) {
  OdDbDatabasePtr other = oddbHostApplicationServices()->createDatabase(true);
  OdDbEntity* line = newLine();
  // The call needs a current document even when a database is given. The failure still takes over
  // the entity, as closing was asked for.
  EXPECT_TRUE(jwutads::postToDb(line, nullptr, other.get()).isNull());
  EXPECT_EQ(line, nullptr);
  EXPECT_EQ(other->numOpenObjects(), 0);

  OdDbEntity* kept = newLine();
  EXPECT_TRUE(jwutads::postToDb(kept, nullptr, nullptr, false).isNull());
  EXPECT_NE(kept, nullptr);
  delete kept;
}

}  // namespace
