/*
 * Gives each palette test a fresh host session and a single text log in which the recording
 * palettes and object sets write every notification they override, their own deletion included. A
 * test appends such sets through manager(), makes the host report something, and compares heard()
 * or dockingCalls() with the expected entries. The log and several host settings are shared by the
 * whole process, so SetUp clears the log and TearDown restores the settings. TearDown also
 * releases the manager before counting windows, so a set still held does not pass for a leak.
 */
#pragma once
// Shared by the palette tests: a host session with its main frame, palettes
// and an object set that write what they hear into one log, and the check
// that every test leaves the windows it found.
#include <kitbase/ui/KvRxPaletteSetManager.h>

#include <host/Host.h>
#include <mfc/Headless.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// What the palettes and object sets heard, "<name>:<notification>".
inline std::vector<std::string>& heard() {
  // A static inside an inline function is one object for the whole program, so all test sources
  // including this header share the log. It outlives each test, hence the clearing in SetUp.
  static std::vector<std::string> log;
  return log;
}

// For tests that care how often something was heard, not when. The whole entry must match, name
// included: "layer:deleted" does not count "light:deleted".
inline int countHeard(const std::string& entry) {
  return static_cast<int>(std::count(heard().begin(), heard().end(), entry));
}

// Cuts each character to one byte, which keeps ASCII names such as PICKADD intact but not other
// text. A null pointer gives an empty string.
inline std::string narrow(const wchar_t* text) {
  std::string out;
  for (; text && *text; ++text) out += static_cast<char>(*text);
  return out;
}

// A palette that notes every notification under its name.
class RecordingPalette : public CKvRxPaletteSet {
 public:
  explicit RecordingPalette(std::string name) : m_name(std::move(name)) {}
  // The name can still be read here, as members are destroyed only after the destructor's body.
  // Palettes on a test's stack log this entry too, when their scope ends.
  ~RecordingPalette() override { note("deleted"); }

  // For example, PICKADD with flag 1 on a palette named "layer" is logged as "layer:sysVarChanged
  // PICKADD 1".
  void sysVarChanged(const wchar_t* name, int flag) override {
    note("sysVarChanged " + narrow(name) + " " + std::to_string(flag));
  }
  void pickfirstModified() override { note("pickfirstModified"); }
  void objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) override { note("objectOpenedForModify"); }
  void objectModified(const OdDbDatabase*, const OdDbObject*) override { note("objectModified"); }
  // The flag goes into the entry, so calls with 0 and with 1 can be told apart.
  void objectErased(const OdDbDatabase*, const OdDbObject*, int erased) override {
    note("objectErased " + std::to_string(erased));
  }
  void objectAppended(const OdDbDatabase*, const OdDbObject*) override { note("objectAppended"); }
  void objectUnAppended(const OdDbDatabase*, const OdDbObject*) override { note("objectUnAppended"); }
  void objectReAppended(const OdDbDatabase*, const OdDbObject*) override { note("objectReAppended"); }
  void documentActivated(KvApDocument*) override { note("documentActivated"); }
  void documentDestroyed(const wchar_t*) override { note("documentDestroyed"); }
  void documentToBeDestroyed(KvApDocument*) override { note("documentToBeDestroyed"); }
  void documentToBeDeactivated(KvApDocument*) override { note("documentToBeDeactivated"); }
  void Refurbish() override { note("Refurbish"); }

  void note(const std::string& what) { heard().push_back(m_name + ":" + what); }

 private:
  std::string m_name;
};

// Two palette classes, as two plug-ins would have.
class LayerPalette : public RecordingPalette {
 public:
  // The ID is set in the constructor so that it is there before Append makes the window. It
  // differs from LightPalette's, so both can be docked side by side.
  explicit LayerPalette(std::string name = "layer") : RecordingPalette(std::move(name)) { SetControlBarId(59598); }
};

class LightPalette : public RecordingPalette {
 public:
  explicit LightPalette(std::string name = "light") : RecordingPalette(std::move(name)) { SetControlBarId(59599); }
};

// The counterpart for sets without a window. It writes into the same log, so the order between
// palettes and object sets can be checked as well.
class RecordingObjectSet : public CKvRxObjectSet {
 public:
  explicit RecordingObjectSet(std::string name = "objects") : m_name(std::move(name)) {}
  ~RecordingObjectSet() override { note("deleted"); }

  void Refurbish() override { note("Refurbish"); }
  void sysVarChanged(const wchar_t* name, int flag) override {
    note("sysVarChanged " + narrow(name) + " " + std::to_string(flag));
  }
  void pickfirstModified() override { note("pickfirstModified"); }
  void objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) override { note("objectOpenedForModify"); }
  void objectModified(const OdDbDatabase*, const OdDbObject*) override { note("objectModified"); }
  void objectErased(const OdDbDatabase*, const OdDbObject*, int erased) override {
    note("objectErased " + std::to_string(erased));
  }
  void objectAppended(const OdDbDatabase*, const OdDbObject*) override { note("objectAppended"); }
  void objectUnAppended(const OdDbDatabase*, const OdDbObject*) override { note("objectUnAppended"); }
  void objectReAppended(const OdDbDatabase*, const OdDbObject*) override { note("objectReAppended"); }
  void documentActivated(KvApDocument*) override { note("documentActivated"); }
  void documentDestroyed(const wchar_t*) override { note("documentDestroyed"); }
  void documentToBeDeactivated(KvApDocument*) override { note("documentToBeDeactivated"); }

  void note(const std::string& what) { heard().push_back(m_name + ":" + what); }

 private:
  std::string m_name;
};

inline CKvRxPaletteSetManager* manager() { return CKvRxPaletteSetManager::instancePtr(true); }
// Null when there is no manager. Checks for its absence must use this one, as manager() would make
// what they look for.
inline CKvRxPaletteSetManager* existingManager() { return CKvRxPaletteSetManager::instancePtr(false); }

// Keeps only the call names, in order; the details stay in zarnDockingEvents().
inline std::vector<std::string> dockingCalls() {
  std::vector<std::string> calls;
  for (const ZarnDockingEvent& event : zarnDockingEvents()) calls.push_back(event.call);
  return calls;
}

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_session = std::make_unique<ZarnSession>();
    // A fatal failure here makes the test framework skip the test body, while TearDown still runs.
    ASSERT_NE(kvedGetZarnFrame(), nullptr);
    zarnPumpMessages();
    zarnClearDockingEvents();
    // Taken once the frame exists and pending messages are handled, so the frame's own windows
    // belong to the baseline.
    m_windows = zarnWindowCount();
    heard().clear();
  }
  void TearDown() override {
    // Comes first so that the windows of palettes still held are gone before the count. Tests that
    // already released the manager pass through here as well.
    CKvRxPaletteSetManager::releaseInstance();
    zarnPumpMessages();
    EXPECT_EQ(zarnWindowCount(), m_windows) << "a test left windows behind";
    // These switches are static members and would otherwise carry over into the next test, as
    // would the DPI.
    CMFCToolBar::m_bCustomizeMode = FALSE;
    CPane::m_bHandleMinSize = FALSE;
    zarnSetDpi(96);
    zarnEndUiSession();
    m_session.reset();
  }

  static KvApDocumentManager& documents() { return *kvDocManagerPtr(); }
  // Needs a current document: the result of curDocument() is used without a null check.
  static OdDbDatabase* currentDatabase() { return documents().curDocument()->database(); }

 private:
  std::unique_ptr<ZarnSession> m_session;
  size_t m_windows = 0;
};
