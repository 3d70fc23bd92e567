// The palette set manager: one at a time, owner of what it is given, gone
// with the last set it holds.
#include "PaletteTestSupport.h"

#include <host/EditorReactor.h>

namespace {

// Adds nothing to the fixture but a suite name; the host session, the cleared logs and the window
// count all come from PaletteTest.
class PaletteSetManagerTest : public PaletteTest {};

// ---------------------------------------------------------------- the singleton

TEST_F(PaletteSetManagerTest, OneManagerIsMadeOnDemandAndOnlyOnDemand) {
  // Has to come before the first manager() call, since that call makes the instance this line
  // expects to be absent.
  EXPECT_EQ(existingManager(), nullptr);
  CKvRxPaletteSetManager* made = manager();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(manager(), made);
  EXPECT_EQ(&CKvRxPaletteSetManager::instance(true), made);
  // With a manager already there, initInstance must leave it alone: the next line expects the same
  // pointer.
  CKvRxPaletteSetManager::initInstance();
  EXPECT_EQ(existingManager(), made);
  // The manager was asked for in several ways above, yet the editor holds one reactor: it is
  // registered with the instance, not with each request.
  EXPECT_EQ(odedEditor()->reactorCount(), 1);

  CKvRxPaletteSetManager::releaseInstance();
  EXPECT_EQ(existingManager(), nullptr);
  EXPECT_EQ(odedEditor()->reactorCount(), 0);
}

TEST_F(PaletteSetManagerTest, ReleasingTheLastPaletteDeletesTheManagerAndItsReactors) {
  CKvRxPaletteSet* palette = manager()->Append(new LayerPalette, L"Layers");
  ASSERT_NE(palette, nullptr);
  ASSERT_TRUE(::IsWindow(palette->m_hWnd));
  // Copied now because the release deletes the palette, after which its m_hWnd can no longer be
  // read.
  const HWND window = palette->m_hWnd;

  EXPECT_TRUE(existingManager()->ReleasePaletteSet(palette));
  EXPECT_EQ(existingManager(), nullptr);
  EXPECT_EQ(heard(), (std::vector<std::string>{"layer:deleted"}));
  EXPECT_FALSE(::IsWindow(window));

  // The reactors went with it: nothing the host reports makes a manager.
  EXPECT_EQ(odedEditor()->reactorCount(), 0);
  // A system variable change, a document opened and closed, and an idle run each give a leftover
  // reactor the chance to bring the manager back.
  resbuf value{};
  value.restype = RTSHORT;
  value.resval.rint = 1;
  ASSERT_EQ(kvedSetVar(L"PICKADD", &value), RTNORM);
  KvApDocument* second = documents().newDocument(L"Second.dwg");
  documents().closeDocument(second);
  zarnRunIdle();
  EXPECT_EQ(existingManager(), nullptr);
}

TEST_F(PaletteSetManagerTest, AManagerMadeAfreshHearsTheHostAgain) {
  CKvRxPaletteSet* first = manager()->Append(new LayerPalette, L"Layers");
  ASSERT_NE(first, nullptr);
  // Releasing the only set deletes the manager too, so the manager() call below builds a second
  // instance rather than returning this one.
  existingManager()->ReleasePaletteSet(first);
  ASSERT_EQ(existingManager(), nullptr);

  // The cast holds because Append returns the set it was given when no other of that class is
  // held, and LightPalette derives from RecordingPalette.
  auto* second = static_cast<RecordingPalette*>(manager()->Append(new LightPalette, L"Lights"));
  ASSERT_NE(second, nullptr);
  second->setVisible(true);
  // Cleared after the palette is shown, so that anything logged by showing it stays out of the
  // exact comparison below.
  heard().clear();
  EXPECT_EQ(odedEditor()->reactorCount(), 1);
  odedEditor()->firePickfirstModified();
  zarnRunIdle();
  EXPECT_EQ(heard(), (std::vector<std::string>{"light:pickfirstModified", "light:Refurbish"}));
  existingManager()->ReleasePaletteSet(second);
}

TEST_F(PaletteSetManagerTest, ReleaseInstanceDeletesWhateverItHolds) {
  manager()->Append(new LayerPalette, L"Layers");
  manager()->Append(new RecordingObjectSet);
  // No pointer from Append was kept: the manager owns both sets, and releasing the instance is
  // enough to delete them. The checks count entries, so the order of deletion is left open here.
  CKvRxPaletteSetManager::releaseInstance();
  EXPECT_EQ(existingManager(), nullptr);
  EXPECT_EQ(countHeard("layer:deleted"), 1);
  EXPECT_EQ(countHeard("objects:deleted"), 1);
}

// ---------------------------------------------------------------- appending palettes

TEST_F(PaletteSetManagerTest, APaletteIsMadeDockedAtTheLeftOfTheMainFrame) {
  CKvRxPaletteSet* palette = manager()->Append(new LayerPalette, L"Layers");
  ASSERT_NE(palette, nullptr);
  EXPECT_EQ(palette->GetParent(), kvedGetZarnFrame());
  // The ID LayerPalette's constructor passes to SetControlBarId; the window has to be made with
  // it.
  EXPECT_EQ(palette->GetDlgCtrlID(), 59598);
  CString title;
  palette->GetWindowText(title);
  EXPECT_EQ(title, L"Layers");
  EXPECT_EQ(palette->GetPaletteSetStyle(), 0x2Eu);
  EXPECT_EQ(palette->GetPaneStyle(), 0x00400044u);  // the pane's part of 0x40400044
  // The bit missing from the pane style: 0x40400044 less 0x00400044 is 0x40000000, which is
  // WS_CHILD and belongs to the window's own style.
  EXPECT_TRUE(palette->GetStyle() & WS_CHILD);
  EXPECT_TRUE(palette->IsDocked());
  EXPECT_EQ(palette->GetDockSide(), static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  EXPECT_EQ(palette->GetEnabledAlignment(), static_cast<DWORD>(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
  EXPECT_FALSE(palette->IsWindowVisibleEx());  // showing it is the plug-in's work
  // The order counts: docking is enabled before the pane is docked. SetUp emptied the event log,
  // so both entries come from this Append.
  EXPECT_EQ(dockingCalls(), (std::vector<std::string>{"EnableDocking", "DockPane"}));
  // The detail depends on the call: EnableDocking records the allowed alignments, DockPane the
  // dock bar.
  EXPECT_EQ(zarnDockingEvents()[0].detail, static_cast<UINT>(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT));
  EXPECT_EQ(zarnDockingEvents()[1].detail, static_cast<UINT>(AFX_IDW_DOCKBAR_LEFT));
  existingManager()->ReleasePaletteSet(palette);
}

TEST_F(PaletteSetManagerTest, ASecondPaletteOfAHeldClassIsDeletedAndTheHeldOneReturned) {
  // The two names replace the default "layer", so the log tells which of two objects of one class
  // was deleted.
  CKvRxPaletteSet* first = manager()->Append(new LayerPalette("first"), L"Layers");
  ASSERT_NE(first, nullptr);
  // Counted with the first palette's window in place, so an equal count later shows that the
  // rejected palette left no window.
  const size_t windows = zarnWindowCount();

  // The object passed in is gone when Append returns; a caller may go on only with the returned
  // pointer.
  EXPECT_EQ(manager()->Append(new LayerPalette("second"), L"Layers"), first);
  EXPECT_EQ(heard(), (std::vector<std::string>{"second:deleted"}));
  EXPECT_EQ(zarnWindowCount(), windows);

  // Another class is a palette of its own.
  CKvRxPaletteSet* other = manager()->Append(new LightPalette, L"Lights");
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, first);
  EXPECT_EQ(manager()->IsPossession(other), other);

  // The manager outlives this release because the other palette is still held, which is why the
  // next line may call through existingManager() again.
  existingManager()->ReleasePaletteSet(first);
  existingManager()->ReleasePaletteSet(other);
  EXPECT_EQ(existingManager(), nullptr);
}

TEST_F(PaletteSetManagerTest, AppendingTheHeldPaletteItselfLeavesItUntouched) {
  CKvRxPaletteSet* palette = manager()->Append(new LayerPalette, L"Layers");
  ASSERT_NE(palette, nullptr);
  const HWND window = palette->m_hWnd;

  // The same pointer is also a palette of a held class. If it were treated as a second one, Append
  // would delete the very palette it holds and return a dangling pointer.
  EXPECT_EQ(manager()->Append(palette, L"Layers"), palette);
  EXPECT_EQ(manager()->Append(palette, L"Layers", 1), palette);
  EXPECT_TRUE(heard().empty());  // not deleted
  EXPECT_EQ(palette->m_hWnd, window);
  EXPECT_TRUE(::IsWindow(window));
  EXPECT_TRUE(existingManager()->ReleasePaletteSet(palette));
  EXPECT_EQ(countHeard("layer:deleted"), 1);
}

TEST_F(PaletteSetManagerTest, APaletteWhoseWindowCannotBeMadeIsDeleted) {
  // Armed for one creation only, so it is set again before the second Append, which goes through
  // the overload with a third argument.
  zarnFailNextWindowCreations(1);
  EXPECT_EQ(manager()->Append(new LayerPalette, L"Layers"), nullptr);
  zarnFailNextWindowCreations(1);
  EXPECT_EQ(manager()->Append(new LightPalette, L"Lights", 1), nullptr);
  EXPECT_EQ(heard(), (std::vector<std::string>{"layer:deleted", "light:deleted"}));

  // Nothing is held: the next palette of the class is made.
  LayerPalette probe;
  // The probe is only asked about, never appended, so it stays owned by the stack. The call also
  // relies on the manager outliving failed Appends, even while empty.
  EXPECT_EQ(existingManager()->IsPossession(&probe), nullptr);
  CKvRxPaletteSet* made = existingManager()->Append(new LayerPalette, L"Layers");
  ASSERT_NE(made, nullptr);
  existingManager()->ReleasePaletteSet(made);
}

TEST_F(PaletteSetManagerTest, WithoutAMainFrameNoPaletteIsMade) {
  zarnAllowUiSession(false);
  EXPECT_EQ(manager()->Append(new LayerPalette, L"Layers"), nullptr);
  EXPECT_EQ(heard(), (std::vector<std::string>{"layer:deleted"}));
  CKvRxPaletteSetManager::releaseInstance();
  // The frame has to be back before TearDown, which compares the window count with the one SetUp
  // took while a frame existed.
  zarnAllowUiSession(true);
  ASSERT_NE(kvedGetZarnFrame(), nullptr);  // the windows the fixture counted
}

TEST_F(PaletteSetManagerTest, TheAppendWithAParentWindowTakesNothingOver) {
  // On the stack on purpose: this overload must not take ownership, since a manager that deleted
  // the palette would free memory that was never allocated with new.
  LayerPalette palette;
  EXPECT_EQ(manager()->Append(&palette, kvedGetZarnFrame(), CRect(0, 0, 100, 100), L"Layers", 1), nullptr);
  EXPECT_EQ(palette.m_hWnd, nullptr);
  EXPECT_EQ(manager()->IsPossession(&palette), nullptr);
  CKvRxPaletteSetManager::releaseInstance();
}

// ---------------------------------------------------------------- releasing

TEST_F(PaletteSetManagerTest, ReleasingASetNotHeldDeletesNothingButStillLaysOutAndLetsAnEmptyManagerGo) {
  CKvRxPaletteSet* palette = manager()->Append(new LayerPalette, L"Layers");
  LightPalette stranger;
  // Drops the docking calls made by Append, leaving only what the release itself causes.
  zarnClearDockingEvents();
  EXPECT_FALSE(existingManager()->ReleasePaletteSet(&stranger));
  EXPECT_EQ(dockingCalls(), (std::vector<std::string>{"RecalcLayout"}));
  EXPECT_TRUE(heard().empty());
  ASSERT_NE(existingManager(), nullptr);  // still holds the layer palette

  existingManager()->ReleasePaletteSet(palette);
  manager();  // an empty manager
  // FALSE only says that the set was not held. The manager may still be deleted by the call, so
  // the result must not be read as a sign that it survived.
  EXPECT_FALSE(existingManager()->ReleasePaletteSet(&stranger));
  EXPECT_EQ(existingManager(), nullptr);
}

TEST_F(PaletteSetManagerTest, DeleteAllEmptiesTheManagerButKeepsIt) {
  manager()->Append(new LayerPalette, L"Layers");
  manager()->Append(new LightPalette, L"Lights");
  manager()->Append(new RecordingObjectSet);
  zarnClearDockingEvents();
  existingManager()->DeleteAll();
  // The object set was appended last but goes first; the palettes follow in the order they were
  // appended.
  EXPECT_EQ(heard(), (std::vector<std::string>{"objects:deleted", "layer:deleted", "light:deleted"}));
  // One layout pass serves all three deletions.
  EXPECT_EQ(dockingCalls(), (std::vector<std::string>{"RecalcLayout"}));
  EXPECT_NE(existingManager(), nullptr);
  CKvRxPaletteSetManager::releaseInstance();
}

// ---------------------------------------------------------------- object sets

TEST_F(PaletteSetManagerTest, ObjectSetsAreHeldOnceAndGoWithTheirRelease) {
  auto* objects = new RecordingObjectSet;
  EXPECT_TRUE(manager()->Append(objects));
  // Unlike a palette's Append, which returns the held set, this one answers FALSE. The object is
  // not deleted, as its use in the release below requires.
  EXPECT_FALSE(manager()->Append(objects));

  EXPECT_TRUE(existingManager()->ReleaseObjectSet(objects));
  EXPECT_EQ(heard(), (std::vector<std::string>{"objects:deleted"}));
  EXPECT_EQ(existingManager(), nullptr);  // it held nothing else
}

TEST_F(PaletteSetManagerTest, AnObjectSetKeepsTheManagerWhenThePalettesGo) {
  CKvRxPaletteSet* palette = manager()->Append(new LayerPalette, L"Layers");
  manager()->Append(new RecordingObjectSet);
  existingManager()->ReleasePaletteSet(palette);
  // The manager goes only when it holds neither palettes nor object sets; here one object set
  // remains.
  EXPECT_NE(existingManager(), nullptr);
  CKvRxPaletteSetManager::releaseInstance();
}

// ---------------------------------------------------------------- minimum size

TEST_F(PaletteSetManagerTest, APaletteIsAtLeast150By200UnlessMfcHandlesTheMinimumOfADockedOne) {
  // Twice the usual 96 DPI, so that scaling would show: a scaled 150 by 200 would come out as 300
  // by 400.
  zarnSetDpi(192);
  CKvRxPaletteSet* palette = manager()->Append(new LayerPalette, L"Layers");
  ASSERT_NE(palette, nullptr);
  CSize size;
  palette->GetMinSize(size);
  EXPECT_EQ(size, CSize(150, 200));  // pixels, not scaled

  CPane::m_bHandleMinSize = TRUE;
  palette->GetMinSize(size);
  // Here scaling does apply: 100 at 192 DPI is 100 * 192 / 96 = 200 on both sides.
  EXPECT_EQ(size, CSize(200, 200));  // the host's: PxUiGetCtrlDPISize(100)

  // m_bHandleMinSize is still TRUE, but a palette without a window is not docked, so the fixed
  // minimum applies again.
  LayerPalette windowless;
  windowless.GetMinSize(size);
  EXPECT_EQ(size, CSize(150, 200));
  existingManager()->ReleasePaletteSet(palette);
}

}  // namespace
