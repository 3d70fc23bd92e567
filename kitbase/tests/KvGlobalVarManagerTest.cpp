/*
 * Exercises a store of named values in which a key is first registered with a mode, 1 for the
 * whole session or 2 for each document, and then set and read. Calls answer with codes: 0 done, 1
 * registered but empty, 2 or 3 already registered with the same or another mode, 4 unregistered, 5
 * wrong type, 6 a mode that cannot hold the value. Since the store is a single shared object, the
 * fixture deletes and remakes it for each test and then checks that no result buffer is left over.
 */
#include <kitbase/utils/KvGlobalVarManager.h>

#include <host/Documents.h>
#include <host/System.h>
#include <mfc/SingleLock.h>
#include <drawing/ResBuf.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

// A factory-made object that counts what happens to it.
class CountedVar final : public IGlobalVar {
 public:
  // Passed to the store as a plain function pointer, so it can take no arguments and counts in
  // static members.
  static IGlobalVar* make() {
    ++made;
    return new CountedVar;
  }
  // Deletes the object itself, so it has to come from make() or another plain new, and no one may
  // touch it after this call.
  void release() override {
    ++released;
    delete this;
  }

  static int made;
  static int released;
};
int CountedVar::made = 0;
int CountedVar::released = 0;

// The number only tells identifiers apart; nothing lies at that address, so the tests compare
// these values and never open them.
OdDbObjectId fakeId(uintptr_t value) { return OdDbObjectId(reinterpret_cast<OdDbStub*>(value)); }

class SessionValues : public ::testing::Test {
 protected:
  void SetUp() override {
    CJwSystem::instance()->startSession();
    // instancePtr() returns the store without making one, so this removes what an earlier test
    // left; deleting null does nothing.
    delete KvGlobalVarManager::instancePtr();
    CountedVar::made = CountedVar::released = 0;
    // Counted while no store exists, so buffers held by an earlier one cannot blur the comparison
    // in TearDown.
    buffersBefore = odutRbLiveCount();
    store = KvGlobalVarManager::instance();
  }
  void TearDown() override {
    // Asks for the current store instead of using the member, since some tests delete the store
    // and set the member to null. It has to go before the count, because it still holds buffers.
    delete KvGlobalVarManager::instancePtr();
    EXPECT_EQ(odutRbLiveCount(), buffersBefore) << "every result buffer released";
    CJwSystem::instance()->endSession();
  }

  // The manager is null in a session started without documents; this fixture's sessions have one.
  static KvApDocumentManager& documents() { return *kvDocManagerPtr(); }

  KvGlobalVarManager* store = nullptr;
  long buffersBefore = 0;
};

// Keys and result codes ---------------------------------------------------------

TEST_F(SessionValues, RegistrationKeepsTheFirstMode) {
  // A second registration never alters the first. It reports 2 when the modes agree and 3 when
  // they differ, so a caller given 3 works with a key of another scope than it asked for.
  EXPECT_EQ(store->reg(1, L"g_KeyMeshGridApp"), 0);
  EXPECT_EQ(store->reg(1, L"g_KeyMeshGridApp"), 2);
  EXPECT_EQ(store->reg(2, L"g_KeyMeshGridApp"), 3);
  EXPECT_EQ(store->getMode(L"g_KeyMeshGridApp"), 1);
  EXPECT_EQ(store->getMode(L"g_keymeshgridapp"), 0) << "keys compare case-sensitively";
}

TEST_F(SessionValues, ResultCodesOfKeysThatCannotHoldValues) {
  store->reg(0, L"zero");
  store->reg(3, L"three");
  // Registration accepts any mode, and the trouble shows only on use. Mode 0 then counts as not
  // registered, like a key never seen, and gives 4; mode 3 is known but names no place for values
  // and gives 6.
  const struct {
    const wchar_t* key;
    int expected;
  } cases[] = {{L"never", 4}, {L"zero", 4}, {L"three", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    short value = 7;
    OdArray<OdDbObjectId> ids;
    EXPECT_EQ(store->get(c.key, value), c.expected);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(store->set(c.key, short(1)), c.expected);
    EXPECT_EQ(store->set(c.key, L"text"), c.expected);
    EXPECT_EQ(store->get(c.key, ids), c.expected);
    EXPECT_EQ(store->set(c.key, ids), c.expected);
    EXPECT_EQ(store->unreg(c.key), c.expected);
  }
  EXPECT_EQ(store->reg(2, L"zero"), 0) << "a stored mode 0 counts as unregistered";
  EXPECT_EQ(store->getMode(L"zero"), 2);
}

TEST_F(SessionValues, ARegisteredKeyReadsAsEmptyUntilSet) {
  // An empty key gives 1 in both scopes and leaves the output alone, so callers can preset their
  // default in the variable they pass.
  for (int mode : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    const CString key = mode == 1 ? L"g_KeyApp" : L"g_KeyDoc";
    store->reg(mode, key);
    double value = 4.5;
    CString text = L"kept";
    EXPECT_EQ(store->get(key, value), 1);
    EXPECT_EQ(store->get(key, text), 1);
    EXPECT_EQ(value, 4.5);
    EXPECT_EQ(text, L"kept");
  }
}

TEST_F(SessionValues, TypedValuesReadBackAsWritten) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    // Puts the mode into the key, as in "short1" and "short2". Both passes share one store, and a
    // name registered in the first would keep mode 1 in the second.
    auto key = [mode](const wchar_t* name) {
      CString full;
      full.Format(L"%s%d", name, mode);
      return full;
    };
    for (const wchar_t* name : {L"short", L"long", L"real", L"text", L"name", L"point", L"vector", L"flat",
                                L"flatVector", L"pointer"})
      store->reg(mode, key(name));
    int target = 0;
    const long entity[2] = {11, 22};
    EXPECT_EQ(store->set(key(L"short"), short(-5)), 0);
    EXPECT_EQ(store->set(key(L"long"), 70000L), 0);
    EXPECT_EQ(store->set(key(L"real"), 0.25), 0);
    EXPECT_EQ(store->set(key(L"text"), CString(L"墙体")), 0);
    EXPECT_EQ(store->set(key(L"name"), entity), 0);
    EXPECT_EQ(store->set(key(L"point"), OdGePoint3d(1, 2, 3)), 0);
    EXPECT_EQ(store->set(key(L"vector"), OdGeVector3d(0, 0, 1)), 0);
    EXPECT_EQ(store->set(key(L"flat"), OdGePoint2d(4, 5)), 0);
    EXPECT_EQ(store->set(key(L"flatVector"), OdGeVector2d(6, 7)), 0);
    EXPECT_EQ(store->set(key(L"pointer"), static_cast<void*>(&target)), 0);

    short shortValue = 0;
    long longValue = 0;
    double real = 0;
    CString text;
    long name[2] = {0, 0};
    OdGePoint3d point, flatAs3d;
    OdGeVector3d vector;
    OdGePoint2d pointAs2d;
    OdGeVector2d flatVector;
    void* pointer = nullptr;
    EXPECT_EQ(store->get(key(L"short"), shortValue), 0);
    EXPECT_EQ(shortValue, -5);
    EXPECT_EQ(store->get(key(L"short"), longValue), 0) << "a short reads as a long";
    EXPECT_EQ(longValue, -5);
    EXPECT_EQ(store->get(key(L"long"), longValue), 0);
    EXPECT_EQ(longValue, 70000);
    EXPECT_EQ(store->get(key(L"real"), real), 0);
    EXPECT_EQ(real, 0.25);
    EXPECT_EQ(store->get(key(L"text"), text), 0);
    EXPECT_EQ(text, L"墙体");
    EXPECT_EQ(store->get(key(L"name"), name), 0);
    EXPECT_EQ(name[0], 11);
    EXPECT_EQ(name[1], 22);
    EXPECT_EQ(store->get(key(L"point"), point), 0);
    EXPECT_EQ(point, OdGePoint3d(1, 2, 3));
    EXPECT_EQ(store->get(key(L"vector"), vector), 0);
    EXPECT_EQ(vector, OdGeVector3d(0, 0, 1));
    EXPECT_EQ(store->get(key(L"flat"), flatAs3d), 0);
    EXPECT_EQ(flatAs3d, OdGePoint3d(4, 5, 0)) << "a 2D point is kept with z = 0";
    EXPECT_EQ(store->get(key(L"point"), pointAs2d), 0);
    EXPECT_EQ(pointAs2d, OdGePoint2d(1, 2)) << "read as 2D, z is dropped";
    EXPECT_EQ(store->get(key(L"flatVector"), flatVector), 0);
    EXPECT_EQ(flatVector, OdGeVector2d(6, 7));
    // The store keeps the address alone; what it points to stays with the caller.
    EXPECT_EQ(store->get(key(L"pointer"), pointer), 0);
    EXPECT_EQ(pointer, &target);
  }
}

TEST_F(SessionValues, AValueOfAnotherTypeGivesFiveAndLeavesTheOutputAlone) {
  store->reg(1, L"long");
  store->reg(1, L"real");
  store->reg(1, L"text");
  store->set(L"long", 70000L);
  store->set(L"real", 1.5);
  store->set(L"text", L"abc");

  short shortValue = 3;
  double real = 3;
  CString text = L"kept";
  OdGePoint3d point(9, 9, 9);
  void* pointer = &real;
  // Reading converts in one direction only: a short can be read as a long, but a long is refused
  // as a short, as 70000 would not fit.
  EXPECT_EQ(store->get(L"long", shortValue), 5);
  EXPECT_EQ(shortValue, 3);
  EXPECT_EQ(store->get(L"text", real), 5);
  EXPECT_EQ(real, 3);
  EXPECT_EQ(store->get(L"real", text), 5);
  EXPECT_EQ(text, L"kept");
  EXPECT_EQ(store->get(L"real", point), 5);
  EXPECT_EQ(point, OdGePoint3d(9, 9, 9));
  // A long and a pointer are separate kinds, even though both can carry an address.
  EXPECT_EQ(store->get(L"long", pointer), 5);
  EXPECT_EQ(pointer, &real);
}

TEST_F(SessionValues, TextsAndChunksAreCopiedInAndOut) {
  store->reg(1, L"text");
  store->reg(1, L"chunk");
  wchar_t original[] = L"first";
  store->set(L"text", original);
  // Changes the caller's text after the set; the store has to be holding a copy by now.
  original[0] = L'X';
  char bytes[] = {1, 2, 3};
  store->set(L"chunk", tdx_binary{3, bytes});
  bytes[0] = 9;

  wchar_t* text = nullptr;
  ASSERT_EQ(store->get(L"text", text), 0);
  EXPECT_STREQ(text, L"first");
  text[0] = L'Y';  // the caller's own copy
  // The text handed out belongs to the caller, who frees it with odutDelString; the store's own
  // copy is not affected.
  odutDelString(text);
  CString again;
  store->get(L"text", again);
  EXPECT_EQ(again, L"first");

  tdx_binary chunk{0, nullptr};
  ASSERT_EQ(store->get(L"chunk", chunk), 0);
  ASSERT_EQ(chunk.clen, 3);
  EXPECT_NE(chunk.buf, bytes);
  EXPECT_EQ(std::memcmp(chunk.buf, "\1\2\3", 3), 0);
  // As with texts, the caller owns the bytes it was given, and has to free them or they leak.
  odutDelBuffer(chunk.buf);
}

TEST_F(SessionValues, ReplacingAValueReleasesTheOldOne) {
  store->reg(1, L"text");
  store->set(L"text", L"one");
  // Taken with one value stored. Both replacements below must come back to this count, or old
  // buffers would pile up with each set.
  const long held = odutRbLiveCount();
  store->set(L"text", L"two");
  store->set(L"text", 2.0);
  EXPECT_EQ(odutRbLiveCount(), held);
  double value = 0;
  EXPECT_EQ(store->get(L"text", value), 0) << "the key takes a value of any type";
  EXPECT_EQ(value, 2.0);
}

// Documents ----------------------------------------------------------------------------

TEST_F(SessionValues, DocumentValuesBelongToTheDocumentCurrentAtTheCall) {
  KvApDocument* first = documents().curDocument();
  store->reg(2, L"g_KeyDefaultRadiusDoc");
  store->reg(1, L"g_KeyRadiusApp");
  store->set(L"g_KeyDefaultRadiusDoc", 2.5);
  store->set(L"g_KeyRadiusApp", 8.0);

  // The new document becomes the current one, and with it the scope of mode-2 keys.
  documents().newDocument(L"Second.dwg");
  double radius = -1;
  // The answer is 1 and not 4: a registration holds for all documents, and only the value is
  // missing here.
  EXPECT_EQ(store->get(L"g_KeyDefaultRadiusDoc", radius), 1);
  EXPECT_EQ(radius, -1);
  EXPECT_EQ(store->get(L"g_KeyRadiusApp", radius), 0);
  EXPECT_EQ(radius, 8.0);
  store->set(L"g_KeyDefaultRadiusDoc", 7.0);

  documents().activateDocument(first);
  EXPECT_EQ(store->get(L"g_KeyDefaultRadiusDoc", radius), 0);
  EXPECT_EQ(radius, 2.5);
}

TEST_F(SessionValues, ClosingADocumentDropsItsValuesArraysAndObjects) {
  KvApDocument* first = documents().curDocument();
  store->reg(2, L"radius");
  store->reg(2, L"ids");
  store->set(L"radius", 1.0);
  KvApDocument* second = documents().newDocument(L"Second.dwg");
  store->set(L"radius", 2.0);
  store->set(L"ids", OdArray<OdDbObjectId>{fakeId(0x10)});
  IGlobalVar* object = nullptr;
  // This form registers the key with the given mode by itself, so no reg call is needed before it.
  store->get(2, L"object", &object, &CountedVar::make);
  const long held = odutRbLiveCount();

  // The first document is made current before the second closes, so the values dropped are those
  // of the closing document, not of the current one.
  documents().activateDocument(first);
  documents().closeDocument(second);

  // Two buffers go with the second document, while the first one's radius stays held and is read
  // back below.
  EXPECT_EQ(odutRbLiveCount(), held - 2);
  EXPECT_EQ(CountedVar::released, 1);
  double radius = 0;
  EXPECT_EQ(store->get(L"radius", radius), 0);
  EXPECT_EQ(radius, 1.0);
  documents().newDocument(L"Third.dwg");  // may take the closed one's address
  OdArray<OdDbObjectId> ids;
  // Values still filed under the closed document's address would turn up in the new document here.
  EXPECT_EQ(store->get(L"radius", radius), 1);
  EXPECT_EQ(store->get(L"ids", ids), 1);
}

TEST_F(SessionValues, UnregisteringADocumentKeyDropsItsValuesEverywhereButItsArrayOnlyHere) {
  KvApDocument* first = documents().curDocument();
  store->reg(2, L"key");
  store->set(L"key", 1.0);
  store->set(L"key", OdArray<OdDbObjectId>{fakeId(0x10)});
  KvApDocument* second = documents().newDocument(L"Second.dwg");
  store->set(L"key", 2.0);
  store->set(L"key", OdArray<OdDbObjectId>{fakeId(0x20)});
  documents().activateDocument(first);

  // Runs with the first document current, which decides whose identifier array is dropped; plain
  // values go in both documents.
  EXPECT_EQ(store->unreg(L"key"), 0);
  EXPECT_EQ(store->getMode(L"key"), 0);
  // Registered again so that the reads below can answer 1 for an empty key; without it they would
  // all give 4.
  EXPECT_EQ(store->reg(2, L"key"), 0);

  double value = 0;
  OdArray<OdDbObjectId> ids;
  EXPECT_EQ(store->get(L"key", value), 1);
  EXPECT_EQ(store->get(L"key", ids), 1);
  documents().activateDocument(second);
  EXPECT_EQ(store->get(L"key", value), 1);
  // An array that outlived unreg becomes readable again once its key is registered anew, so a
  // reused key can bring old identifiers back in other documents.
  EXPECT_EQ(store->get(L"key", ids), 0) << "the other document's array stays";
  EXPECT_EQ(ids, (OdArray<OdDbObjectId>{fakeId(0x20)}));
}

TEST_F(SessionValues, UnregisteringASessionKeyReleasesItsValue) {
  store->reg(1, L"key");
  store->set(L"key", L"value");
  EXPECT_EQ(store->unreg(L"key"), 0);
  EXPECT_EQ(odutRbLiveCount(), buffersBefore);
  EXPECT_EQ(store->unreg(L"key"), 4);
}

TEST_F(SessionValues, IdentifierArraysAreKeptPerDocumentForDocumentKeysOnly) {
  store->reg(1, L"appIds");
  store->reg(2, L"docIds");
  OdArray<OdDbObjectId> ids{fakeId(0x10), fakeId(0x20)};
  // Arrays have no session-wide place: a mode-1 key is refused with 6, though it can hold plain
  // values.
  EXPECT_EQ(store->set(L"appIds", ids), 6);

  OdArray<OdDbObjectId> read;
  EXPECT_EQ(store->get(L"docIds", read), 1);
  EXPECT_EQ(store->set(L"docIds", ids), 0);
  ids.append(fakeId(0x30));  // the caller's array changes alone
  EXPECT_EQ(store->get(L"docIds", read), 0);
  EXPECT_EQ(read, (OdArray<OdDbObjectId>{fakeId(0x10), fakeId(0x20)}));

  // Setting replaces the whole array and does not append: one identifier is left from the two
  // before.
  EXPECT_EQ(store->set(L"docIds", OdArray<OdDbObjectId>{fakeId(0x40)}), 0);
  EXPECT_EQ(store->get(L"docIds", read), 0);
  EXPECT_EQ(read, (OdArray<OdDbObjectId>{fakeId(0x40)}));

  store->reg(2, L"both");
  store->set(L"both", 3.0);
  store->set(L"both", OdArray<OdDbObjectId>{fakeId(0x50)});
  double value = 0;
  EXPECT_EQ(store->get(L"both", value), 0) << "a value and an array live side by side";
  EXPECT_EQ(store->get(L"both", read), 0);

  documents().newDocument(L"Second.dwg");
  // The array stayed with the document that was current when it was set.
  EXPECT_EQ(store->get(L"docIds", read), 1);
}

// Objects made by factories --------------------------------------------------------------

TEST_F(SessionValues, TheFactoryMakesOneObjectPerSessionOrDocument) {
  IGlobalVar* session = nullptr;
  IGlobalVar* again = nullptr;
  EXPECT_EQ(store->get(1, L"sessionObject", &session, &CountedVar::make), 0);
  // The object made by the first call is handed out again; the factory runs only when the scope
  // has none yet.
  EXPECT_EQ(store->get(1, L"sessionObject", &again, &CountedVar::make), 0);
  EXPECT_NE(session, nullptr);
  EXPECT_EQ(again, session);
  EXPECT_EQ(store->getMode(L"sessionObject"), 1);

  IGlobalVar* inFirst = nullptr;
  IGlobalVar* inSecond = nullptr;
  store->get(2, L"documentObject", &inFirst, &CountedVar::make);
  documents().newDocument(L"Second.dwg");
  store->get(2, L"documentObject", &inSecond, &CountedVar::make);
  EXPECT_NE(inFirst, inSecond);
  // One object for the session and one for each of the two documents.
  EXPECT_EQ(CountedVar::made, 3);

  delete store;
  // TearDown asks instancePtr() for the store, so deleting it here does not lead to a second
  // delete.
  store = nullptr;
  EXPECT_EQ(CountedVar::released, 2) << "the documents' objects go with the store";
  // Three objects were made and the store released two. This one outlives it and would leak unless
  // the test released it.
  session->release();  // the session's object is left to its maker
}

TEST_F(SessionValues, TheFactoryFormKeepsObjectsOfOtherModesInTheSession) {
  IGlobalVar* object = nullptr;
  IGlobalVar* again = nullptr;
  // The factory form accepts a mode that set and get refuse, and keeps the object as it does for
  // mode 1. The plain get below still answers 6 for the same key.
  EXPECT_EQ(store->get(3, L"odd", &object, &CountedVar::make), 0);
  EXPECT_EQ(store->get(3, L"odd", &again, &CountedVar::make), 0);
  EXPECT_EQ(again, object);
  EXPECT_EQ(CountedVar::made, 1);
  short value = 0;
  EXPECT_EQ(store->get(L"odd", value), 6);
  delete store;
  store = nullptr;
  // Objects kept this way are not released with the store either, so the test has to do it.
  object->release();
}

TEST_F(SessionValues, TheFactoryFormHandsOutNoObjectForAValueOfAnotherKind) {
  store->reg(1, L"number");
  store->set(L"number", 12.0);
  // Starts as some address that is not null, so that the null below proves that the call cleared
  // it. Callers cannot keep a preset pointer across a refusal, unlike the outputs of the plain
  // reads.
  IGlobalVar* object = reinterpret_cast<IGlobalVar*>(&object);
  EXPECT_EQ(store->get(1, L"number", &object, &CountedVar::make), 5);
  EXPECT_EQ(object, nullptr);
  // The kind of the stored value is checked before the factory runs, so no object is made only to
  // be thrown away.
  EXPECT_EQ(CountedVar::made, 0);
}

// The block named by "keyViewQueueManager" -------------------------------------------------

TEST_F(SessionValues, TheViewQueueBlockIsFreedOnceWhateverTheMode) {
  KvApDocument* first = documents().curDocument();
  // The block is stored in each scope as a number, and once as a pointer, since the store has to
  // recognise it in both forms.
  const struct {
    int mode;
    bool asPointer;
  } cases[] = {{1, false}, {2, false}, {1, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.asPointer ? " pointer" : " long"));
    store->reg(c.mode, L"keyViewQueueManager");
    // The store takes the block over and frees it, so the test has no delete for it.
    void* block = ::operator new(64);
    if (c.asPointer) store->set(L"keyViewQueueManager", block);
    else store->set(L"keyViewQueueManager", reinterpret_cast<long>(block));

    // A mode-2 value is the current document's: keep the first one current.
    for (const wchar_t* name : {L"Closing1.dwg", L"Closing2.dwg"}) {
      KvApDocument* closing = documents().newDocument(name);
      documents().activateDocument(first);
      documents().closeDocument(closing);  // a second free would be caught here
    }
    // Both start out different from null, so the check below can pass only if the read really
    // delivered the cleared value.
    long stored = -1;
    void* storedPointer = block;
    EXPECT_EQ(c.asPointer ? store->get(L"keyViewQueueManager", storedPointer)
                          : store->get(L"keyViewQueueManager", stored),
              0);
    EXPECT_EQ(c.asPointer ? storedPointer : reinterpret_cast<void*>(stored), nullptr) << "cleared once freed";
    // The next case registers the same key with another mode, which would be turned down while
    // this registration stood.
    store->unreg(L"keyViewQueueManager");
  }
}

// The lock and the store's life -------------------------------------------------------------

TEST_F(SessionValues, TheLockIsReentrantForItsOwnerAndExcludesOtherThreads) {
  store->reg(1, L"shared");
  // TRUE takes the lock at once, so the test thread already owns it when the store asks for it
  // again inside set.
  CSingleLock held(&KvGlobalVarManager::_Mutex, TRUE);
  EXPECT_EQ(store->set(L"shared", short(1)), 0) << "its owner takes it again";

  // Atomic because one thread writes it while the other reads it.
  std::atomic<bool> done{false};
  std::thread other([&] {
    KvGlobalVarManager::instance()->set(L"shared", short(2));
    done = true;
  });
  // Gives the other thread time to run into the lock. On a slow machine the wait may be too short
  // to catch a missing lock, but it cannot make a working one fail.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(done.load()) << "the other thread waits for the lock";
  // Has to come before the join: the other thread waits for this lock, and joining it while
  // holding the lock would never end.
  held.Unlock();
  other.join();
  EXPECT_TRUE(done.load());
  short value = 0;
  store->get(L"shared", value);
  // The other thread's set came after the one made under the lock, so its 2 is what remains.
  EXPECT_EQ(value, 2);
}

IGlobalVar* factoryUsingTheStore() {
  // Runs under the store's lock: the store's own operations nest.
  KvGlobalVarManager* store = KvGlobalVarManager::instance();
  store->reg(1, L"made");
  store->set(L"made", short(1));
  return CountedVar::make();
}

TEST_F(SessionValues, TheFactoryMayUseTheStore) {
  IGlobalVar* object = nullptr;
  // Two keys come into being in one call: "object" for the document and, from within the factory,
  // "made" for the session. The store has to stand being changed while it is still serving the
  // outer get.
  EXPECT_EQ(store->get(2, L"object", &object, &factoryUsingTheStore), 0);
  short made = 0;
  EXPECT_EQ(store->get(L"made", made), 0);
  EXPECT_EQ(made, 1);
}

TEST_F(SessionValues, AfterDeletionAFreshEmptyStoreIsMadeOnDemand) {
  // instancePtr() only reports the store, while instance() makes one when there is none; as long
  // as it exists both give the same pointer.
  EXPECT_EQ(KvGlobalVarManager::instancePtr(), store);
  EXPECT_EQ(KvGlobalVarManager::instance(), store);
  store->reg(1, L"key");
  store->set(L"key", 1.0);

  // Deleting the store also clears the shared pointer, so the next instance() call starts afresh
  // and does not return a dangling address.
  delete store;
  EXPECT_EQ(KvGlobalVarManager::instancePtr(), nullptr);
  EXPECT_EQ(odutRbLiveCount(), buffersBefore);

  store = KvGlobalVarManager::instance();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getMode(L"key"), 0) << "keys are registered again";
}

TEST(SessionValuesWithoutDocuments, DocumentValuesShareTheNoDocumentScope) {
  // With false the session has no document manager. The fixture always starts with one, so this
  // test stands apart and does its own clean-up.
  CJwSystem::instance()->startSession(false);
  ASSERT_EQ(kvDocManagerPtr(), nullptr);
  KvGlobalVarManager* store = KvGlobalVarManager::instance();
  store->reg(2, L"radius");
  // With no current document, mode-2 values still have a common place to go, so set and get work
  // instead of failing.
  EXPECT_EQ(store->set(L"radius", 3.0), 0);
  double radius = 0;
  EXPECT_EQ(store->get(L"radius", radius), 0);
  EXPECT_EQ(radius, 3.0);
  // The same order as in the fixture: the store goes while the session is still running.
  delete store;
  CJwSystem::instance()->endSession();
}

}  // namespace
