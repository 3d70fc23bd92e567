// The modeless-operation bracket of the editor's writes, the undo groups
// of the panel and its dialogs, and the two alignment helpers.
#include "MaterialTestSupport.h"

#include "frame/MaterialOperations.h"

#include <host/Documents.h>
#include <host/EditorContext.h>
#include <host/ModelessOperations.h>
#include <host/System.h>

#include <drawing/DbUndoHistory.h>
#include <drawing/OdError.h>

#include <mfc/Controls.h>

namespace {

// Runs the write helpers against a drawing whose material dictionary and fixed materials exist
// before each test. Changes are made either by opening a material directly or through a scoped
// MaterialWrite, then checked by undoing them, by counting operation starts and ends, and by
// reading values back. The remaining tests cover control alignment in a real parent window and the
// choice of editor context as documents open and close.
class MaterialOperationsTest : public MaterialSessionTest {
 protected:
  void SetUp() override {
    MaterialSessionTest::SetUp();
    // The tests compare starts() and ends() with absolute counts, so operations from earlier tests
    // must not be included.
    zarnClearModelessOperations();
    EnsureMaterialDictionary();
    EnsureFixedMaterials();
  }
  static double reflectivityOf(const wchar_t* name) {
    // The result is used without a null test, so callers must name a material that exists.
    OdDbMaterial* material = OpenMaterialByName(name, OdDb::kForRead);
    const double value = material->reflectivity();
    material->close();
    return value;
  }
  static void setReflectivity(const wchar_t* name, double value) {
    OdDbMaterial* material = OpenMaterialByName(name, OdDb::kForWrite);
    material->setReflectivity(value);
    material->close();
  }
  static int starts() { return zarnModelessOperationStarts(kMaterialOperation); }
  static int ends() { return zarnModelessOperationEnds(kMaterialOperation); }
};

TEST_F(MaterialOperationsTest, TwoChangesInOneGroupAreUndoneAsOneStep) {
  addMaterial(L"Red", 1);
  // These values are set outside the group: the undo has to stop here, at 0.1 and 0.5, and not go
  // back to the materials' initial values.
  setReflectivity(L"Red", 0.1);
  setReflectivity(L"Global", 0.5);
  BeginUndoGroup();
  setReflectivity(L"Red", 0.2);
  setReflectivity(L"Global", 0.7);
  EndUndoGroup();
  OdDbUndoHistory& history = database()->undoHistory();
  // The group opened last is the newest record, at numRecords() - 1, and carries the name
  // BeginUndoGroup gives when called without one.
  EXPECT_EQ(history.recordName(history.numRecords() - 1), OdString(L"CMD GROUP BEGIN"));
  database()->undo();
  EXPECT_DOUBLE_EQ(reflectivityOf(L"Red"), 0.1);
  EXPECT_DOUBLE_EQ(reflectivityOf(L"Global"), 0.5);
}

TEST_F(MaterialOperationsTest, EndingWithoutAGroupChangesNothingAndBeginningClosesAnOpenOne) {
  const int records = database()->undoHistory().numRecords();
  EndUndoGroup();
  EXPECT_EQ(database()->undoHistory().numRecords(), records);
  BeginUndoGroup(L"MATERIALOPERATION");
  // The second begin closes the group opened above. If it nested instead, the single end below
  // would leave a block started.
  BeginUndoGroup();
  EXPECT_TRUE(database()->isUndoBlockStarted());
  EndUndoGroup();
  EXPECT_FALSE(database()->isUndoBlockStarted());
}

TEST_F(MaterialOperationsTest, AWriteIsOneOperationOnEveryPath) {
  addMaterial(L"Red", 1);
  const double before = reflectivityOf(L"Red");
  {  // the material written and closed, the operation ended
    // The inner scope matters: the write is closed and its operation ended when the object is
    // destroyed, so the counts are read only after the brace.
    MaterialWrite write(L"Red");
    ASSERT_TRUE(write.opened());
    write.material()->setReflectivity(0.25);
  }
  EXPECT_EQ(starts(), 1);
  EXPECT_EQ(ends(), 1);
  EXPECT_DOUBLE_EQ(reflectivityOf(L"Red"), 0.25);
  database()->undo();
  EXPECT_DOUBLE_EQ(reflectivityOf(L"Red"), before) << "the operation is one undo step";
  try {  // a library error inside the write
    MaterialWrite write(L"Red");
    // Unwinding destroys the write before the handler runs, which must end the operation and close
    // the material: hence two starts, two ends and no open object.
    throw OdError(eOutOfRange);
  } catch (const OdError&) {
  }
  EXPECT_EQ(starts(), 2);
  EXPECT_EQ(ends(), 2);
  EXPECT_EQ(database()->numOpenObjects(), 0);
  // The failure is spent on the open inside the next MaterialWrite, so the counts stay at 2.
  database()->failNextOpen(eNotOpenForWrite);
  {  // the material does not open: nothing announced
    MaterialWrite write(L"Red");
    EXPECT_FALSE(write.opened());
  }
  EXPECT_EQ(starts(), 2);
  EXPECT_EQ(ends(), 2);
}

TEST_F(MaterialOperationsTest, AlignsAControlUnderOrBesideAnother) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, L"AfxWnd", L"parent", WS_POPUP | WS_VISIBLE, CRect(50, 60, 450, 460), nullptr, 0));
  CStatic reference, moved;
  ASSERT_TRUE(reference.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 40), &parent, 1));
  ASSERT_TRUE(moved.Create(L"", WS_CHILD | WS_VISIBLE, CRect(200, 200, 250, 230), &parent, 2));
  auto rectOf = [&](CWnd& window) {
    CRect rect;
    window.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
  };
  // With true the control goes below the reference: its bottom 40 plus offset 0 gives top 40,
  // while left 200 and the height of 30 are kept.
  AlignControlTop(&parent, &reference, &moved, 0, true);
  EXPECT_EQ(rectOf(moved), CRect(200, 40, 250, 70));
  AlignControlTop(&parent, &reference, &moved, -5, true);
  EXPECT_EQ(rectOf(moved), CRect(200, 35, 250, 65)) << "overlaps the reference";
  // Beside the reference: its right edge 110 plus 8 gives left 118.
  AlignControlLeft(&parent, &reference, &moved, 8, true);
  EXPECT_EQ(rectOf(moved), CRect(118, 35, 168, 65));
  // With false the same edges are aligned, so left becomes the reference's own 10.
  AlignControlLeft(&parent, &reference, &moved, 0, false);
  EXPECT_EQ(rectOf(moved), CRect(10, 35, 60, 65));
  // Without a reference the control stays where it is.
  AlignControlTop(&parent, nullptr, &moved, 0, false);
  EXPECT_EQ(rectOf(moved), CRect(10, 35, 60, 65));
  moved.DestroyWindow();
  reference.DestroyWindow();
  parent.DestroyWindow();
}

TEST_F(MaterialOperationsTest, TheEditorContextIsTheCurrentDocumentsElseTheApplications) {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* first = manager->curDocument();
  EXPECT_EQ(GetEditorContext(), jwDocumentEditorContext(first));
  KvApDocument* second = manager->newDocument(L"Drawing2.dwg");
  EXPECT_EQ(GetEditorContext(), jwDocumentEditorContext(second)) << "follows the current document";
  EXPECT_NE(GetEditorContext(), jwDocumentEditorContext(first));
  // Cleared before the documents close, so that it does not go on pointing to the database of a
  // closed one.
  panelDatabase = nullptr;
  manager->closeDocument(second);
  manager->closeDocument(first);
  ASSERT_EQ(manager->curDocument(), nullptr);
  EXPECT_EQ(GetEditorContext(), jwApplicationEditorContext(CJwSystem::instance()->documentContext()));
}

}  // namespace
