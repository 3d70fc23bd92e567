// KvApDataManager: a value per document, a new document's value T{}, and
// values that go with their documents and with the document manager.
#include <host/DataManager.h>
#include <host/Host.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Exercises KvApDataManager through the values it returns and the number of documents it counts.
// The fixture gives each test a fresh ZarnSession, which brings the document manager that
// documents() reaches, so that function must not be used between sessions. docData() without an
// argument follows the current document, and with one it addresses the given document, current or
// not. The manager registers as a reactor, which is how it learns of closed documents and has to
// be undone when it goes.
class DataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { session = std::make_unique<ZarnSession>(); }
  void TearDown() override { session.reset(); }

  static KvApDocumentManager& documents() { return *kvDocManagerPtr(); }

  std::unique_ptr<ZarnSession> session;
};

TEST_F(DataManagerTest, EachDocumentKeepsItsOwnValueAndANewOneStartsAtZero) {
  KvApDataManager<int> data;
  KvApDocument* first = documents().curDocument();
  data.docData() = 5;
  KvApDocument* second = documents().newDocument(L"Drawing2.dwg");
  ASSERT_EQ(documents().curDocument(), second);
  EXPECT_EQ(data.docData(), 0);
  data.docData() = 7;
  // Switching back changes which value docData() reaches: 5 was stored for the first document, and
  // the 7 stays with the second.
  documents().activateDocument(first);
  EXPECT_EQ(data.docData(), 5);
  EXPECT_EQ(data.docData(second), 7);
  EXPECT_EQ(data.documentCount(), 2u);
}

TEST_F(DataManagerTest, AValueGoesWithItsDocument) {
  KvApDataManager<int> data;
  KvApDocument* second = documents().newDocument(L"Drawing2.dwg");
  data.docData() = 3;
  documents().closeDocument(second);
  // Only the second document was given a value, so closing it leaves none; the first was never
  // asked for and does not count.
  EXPECT_EQ(data.documentCount(), 0u);
  KvApDocument* third = documents().newDocument(L"Drawing3.dwg");
  EXPECT_EQ(data.docData(third), 0);
}

TEST_F(DataManagerTest, ANewDocumentManagerStartsAfresh) {
  KvApDataManager<int> data;
  data.docData() = 9;
  // The old session ends before the next is made; assigning the new one directly would have both
  // alive for a moment.
  session.reset();
  session = std::make_unique<ZarnSession>();
  EXPECT_EQ(data.docData(), 0);
  EXPECT_TRUE(documents().hasReactor(&data)) << "it listens to the new manager";
}

TEST_F(DataManagerTest, WithoutDocumentsItKeepsOneValue) {
  session.reset();
  session = std::make_unique<ZarnSession>(ZarnSessionOptions{false});
  KvApDataManager<int> data;
  data.docData() = 4;
  EXPECT_EQ(data.docData(), 4);
  // The value 4 is held apart from the values of documents, so the count stays at zero.
  EXPECT_EQ(data.documentCount(), 0u);
}

TEST_F(DataManagerTest, ItStopsListeningWhenItGoes) {
  {
    // The inner scope ends the manager while the session lives on, so that the new document below
    // notifies only the reactors that remain.
    KvApDataManager<int> data;
    data.docData() = 1;
    EXPECT_TRUE(documents().hasReactor(&data));
  }
  // A document made after it went reaches no dangling reactor.
  documents().newDocument(L"Drawing2.dwg");
}

}  // namespace
