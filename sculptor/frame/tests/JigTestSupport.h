/*
 * Starts a host session before a test and takes the database of its current document, then
 * compares the number of open objects before and after the test body. Tests queue their answers
 * first, run a command or jig, and read the command line's transcript for what it printed. The
 * point check reports failures through the coordinate printer.
 */
#pragma once
// A host session with one drawing for the jig tests: queued input, the
// drawing's current space, and the check that every test leaves no object
// open.
#include <host/Documents.h>
#include <host/Jig.h>
#include <host/Zarn.h>
#include <drawing/Db.h>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

inline void PrintTo(const OdGePoint3d& p, std::ostream* os) {
  *os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

class JigSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session = std::make_unique<ZarnSession>();
    db = kvDocManagerPtr()->curDocument()->database();
    opensBefore = db->numOpenObjects();
  }
  void TearDown() override {
    // Counted while the session still exists, since db comes from that session's document.
    EXPECT_EQ(db->numOpenObjects(), opensBefore) << "an object was left open";
    session.reset();
  }

  // Appended to the current space and closed.
  OdDbObjectId append(OdDbEntity* entity) {
    OdDbBlockTableRecordPtr space = db->currentSpaceId().safeOpenObject(OdDb::kForWrite);
    const OdDbObjectId id = space->appendOdDbEntity(entity);
    // Closed here, so the caller must reopen the entity through the returned id.
    entity->close();
    return id;
  }

  static void queue(const wchar_t* text) { zarnEditorInput().queue(text); }
  static bool transcriptHas(const std::wstring& text) {
    return zarnCommandLine().text().find(text) != std::wstring::npos;
  }
  static size_t countInTranscript(const std::wstring& text) {
    const std::wstring transcript = zarnCommandLine().text();
    size_t count = 0;
    // Moves on by one character, so overlapping hits count: "aa" is found three times in "aaaa".
    for (size_t at = transcript.find(text); at != std::wstring::npos; at = transcript.find(text, at + 1))
      ++count;
    return count;
  }

  std::unique_ptr<ZarnSession> session;
  OdDbDatabase* db = nullptr;
  int opensBefore = 0;
};

// Takes the two expression texts and then the two values, the order EXPECT_PRED_FORMAT2 passes
// them in.
inline ::testing::AssertionResult pointsNear(const char* expectedText, const char* actualText,
                                             const OdGePoint3d& expected, const OdGePoint3d& actual) {
  if (expected.isEqualTo(actual, OdGeTol(1e-9)))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actualText << " is " << ::testing::PrintToString(actual)
                                       << ", expected " << expectedText << " = "
                                       << ::testing::PrintToString(expected);
}
#define EXPECT_POINT_NEAR(expected, actual) EXPECT_PRED_FORMAT2(pointsNear, expected, actual)
