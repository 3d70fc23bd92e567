#pragma once
// The ground every in-process sculptor command test stands on: a host
// session with kitbase and sculptor loaded and an empty command line, a
// check after each test that the command closed every object it opened,
// and the measures of what a command made.
#include "BoxTestSupport.h"

#include <host/ModuleLoader.h>
#include <win32/Module.h>
#include <drawing/Db3dSolid.h>
#include <drawing/GeExtents3d.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace boxtest {

// Keeps kitbase and sculptor mapped for the rest of the program once a test
// has loaded them. Each test still loads and initialises them and unloads
// them after (their commands, options and panels go); what it saves is
// mapping and relocating the libraries again for every test. The tests of
// loading and unloading themselves are in programs of their own that do
// not keep them.
inline void keepSculptorMapped() {
  static const bool kept = [] {
    LoadLibraryW(L"kitbase");
    LoadLibraryW(L"sculptor");
    return true;
  }();
  (void)kept;
}

// Fixtures that check more after a test extend SetUp and TearDown, calling
// these first.
class SculptorCommandFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loader.load(L"kitbase")) << transcript();
    ASSERT_TRUE(loader.load(L"sculptor")) << transcript();
    keepSculptorMapped();
    zarnCommandLine().clear();
    opensBefore = db()->numOpenObjects();
  }
  void TearDown() override { EXPECT_EQ(db()->numOpenObjects(), opensBefore) << "an object was left open"; }

  // Typed at the keyboard.
  static void run(const wchar_t* script) {
    zarnEditorInput().queue(script);
    zarnRunScript();
  }

  // The prompts of the drags since the prompt log was last cleared.
  static std::vector<std::wstring> dragPrompts() {
    std::vector<std::wstring> prompts;
    for (const ZarnPromptRecord& record : zarnPromptLog())
      if (record.function == L"KvEdJig::drag") prompts.push_back(record.prompt);
    return prompts;
  }

  ZarnSession session;
  ZarnModuleLoader loader;
  int opensBefore = 0;
};

// A solid's volume; -1 when the object is no solid or has none.
inline double volumeOf(const OdDbObjectId& id) {
  OdDb3dSolidPtr solid = OdDb3dSolid::cast(id.openObject().get());
  double volume = 0;
  OdGePoint3d centroid;
  double moments[3], products[3], principal[3], radii[3];
  OdGeVector3d axes[3];
  OdGeExtents3d extents;
  if (solid.isNull() || solid->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents) != eOk)
    return -1;
  return volume;
}

inline OdGeExtents3d extentsOf(const OdDbObjectId& id) {
  OdGeExtents3d extents;
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  if (entity) entity->getGeomExtents(extents);
  return extents;
}

}  // namespace boxtest
