// The active viewport and the visual style it shows, the layout manager's
// active layout, and the objects a regeneration was asked for.
#include "HostTestSupport.h"

#include <host/LayoutManager.h>
#include <host/ViewportStyles.h>
#include <host/Viewports.h>

#include <drawing/Db.h>
#include <drawing/DbAdsName.h>
#include <drawing/DbVisualStyle.h>

namespace {

// Sets and reads visual styles through whichever viewport is active, and checks the layout
// manager, a paper space selection and recorded regeneration requests. TILEMODE and CVPORT decide
// the target: in model space a style goes to the active viewport table record, in a layout to the
// current viewport entity. The helpers return ids and let their pointers close, so the calls under
// test can open the same objects for write. Layout tests add their viewport first and then switch
// to the layout.
OdDbDatabase* stylesDatabase()
{
    return kvDocManagerPtr()->curDocument()->database();
}

OdDbObjectId style(const wchar_t* name)
{
    // Styles are handed round as ids taken from the dictionary, so the checks compare ids and not
    // names.
    OdDbDictionaryPtr styles = stylesDatabase()->getVisualStyleDictionaryId().safeOpenObject();
    return styles->getAt(name);
}

// A viewport into model space on Layout1's sheet, on the layer given.
OdDbObjectId addLayoutViewport(const OdDbObjectId& layer = OdDbObjectId())
{
    OdDbBlockTableRecordPtr paper = stylesDatabase()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    // Without a layer id the viewport is left on the layer it gets by default.
    if (!layer.isNull())
        viewport->setLayer(layer);
    return paper->appendOdDbEntity(viewport);
}

OdDbObjectId addLayer(const wchar_t* name, bool locked)
{
    OdDbLayerTablePtr layers = stylesDatabase()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(name);
    const OdDbObjectId id = layers->add(layer);
    // The record is still open for write after it was added, so it can be locked before it closes
    // on return.
    layer->setIsLocked(locked);
    return id;
}

using ViewportStyles = HostTest;

TEST_F(ViewportStyles, ModelSpaceStylesTheActiveRecord)
{
    EXPECT_EQ(kvedActiveViewportId(), stylesDatabase()->getActiveViewportId());
    ASSERT_EQ(kvdbSetViewportVisualStyle(style(L"Conceptual")), eOk);
    // Opened after the style was set, so that no pointer held open for read stands in the way of
    // the write.
    OdDbViewportTableRecordPtr active = stylesDatabase()->getActiveViewportId().safeOpenObject();
    EXPECT_EQ(active->visualStyle(), style(L"Conceptual"));
}

TEST_F(ViewportStyles, ALayoutStylesItsCurrentViewport)
{
    // The first viewport added becomes number 2, which is why CVPORT is set to 2 below.
    const OdDbObjectId viewport = addLayoutViewport();
    ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(setShortVar(L"CVPORT", 2), RTNORM);
    EXPECT_EQ(kvedActiveViewportId(), viewport);
    ASSERT_EQ(kvdbSetViewportVisualStyle(style(L"Realistic")), eOk);
    EXPECT_EQ(OdDbViewportPtr(viewport.safeOpenObject())->visualStyle(), style(L"Realistic"));
    // The model space record must still have its starting style, which shows that the layout's
    // change went to the entity alone.
    OdDbViewportTableRecordPtr active = stylesDatabase()->getActiveViewportId().safeOpenObject();
    EXPECT_EQ(active->visualStyle(), style(L"2dWireframe"));
}

TEST_F(ViewportStyles, AViewportOnALockedLayerKeepsItsStyle)
{
    // The inner call makes the layer and locks it before the viewport is put on it.
    const OdDbObjectId viewport = addLayoutViewport(addLayer(L"Frames", true));
    ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(setShortVar(L"CVPORT", 2), RTNORM);
    EXPECT_EQ(kvdbSetViewportVisualStyle(style(L"Realistic")), kKvdbViewportOnLockedLayer);
    // The new viewport had no style of its own, and the refused call must leave it without one.
    EXPECT_TRUE(OdDbViewportPtr(viewport.safeOpenObject())->visualStyle().isNull());
    // A refusal must also close whatever it opened. The pointer in the line above is a temporary
    // and is gone by now, so it does not add to the count.
    EXPECT_EQ(stylesDatabase()->numOpenObjects(), 0);
}

TEST_F(ViewportStyles, OnlyAVisualStyleIsTaken)
{
    // A valid id of another kind of object and a null id give the same error, and the active
    // record keeps its style in both cases.
    EXPECT_EQ(kvdbSetViewportVisualStyle(stylesDatabase()->getLayerZeroId()), eNotThatKindOfClass);
    EXPECT_EQ(kvdbSetViewportVisualStyle(OdDbObjectId()), eNotThatKindOfClass);
    OdDbViewportTableRecordPtr active = stylesDatabase()->getActiveViewportId().safeOpenObject();
    EXPECT_EQ(active->visualStyle(), style(L"2dWireframe"));
}

TEST_F(ViewportStyles, TheLayoutManagerNamesTheActiveLayout)
{
    KvDbLayoutManager* layouts = kvdbLayoutManager();
    EXPECT_EQ(layouts->findActiveLayout(true), L"Model");
    // With false, model space is passed over and the paper layout is named even though Model is
    // current.
    EXPECT_EQ(layouts->findActiveLayout(false), L"Layout1");
    ASSERT_EQ(layouts->setCurrentLayout(L"Layout1"), eOk);
    // Changing the layout through the manager moves TILEMODE with it: 0 for a sheet, 1 for Model.
    EXPECT_EQ(shortVar(L"TILEMODE"), 0);
    EXPECT_EQ(layouts->findActiveLayout(true), L"Layout1");
    EXPECT_EQ(layouts->setCurrentLayout(L"Nowhere"), eKeyNotFound);
    ASSERT_EQ(layouts->setCurrentLayout(L"Model"), eOk);
    EXPECT_EQ(shortVar(L"TILEMODE"), 1);
}

// ":P" keeps paper space itself (the sheet's viewport) out; the layout's
// other viewports may be selected, as the commands that turn them need.
TEST_F(ViewportStyles, SelectionRefusesOnlyPaperSpaceItself)
{
    const OdDbObjectId viewport = addLayoutViewport();
    ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    // CVPORT 1 makes the sheet current, so the selection is made from paper space and not from
    // within the added viewport.
    ASSERT_EQ(setShortVar(L"CVPORT", 1), RTNORM);
    AdsName set = {0, 0};
    ASSERT_EQ(kvedSSGet(L"_A:P", nullptr, nullptr, nullptr, set), RTNORM);
    long length = 0;
    kvedSSLength(set, &length);
    // Asserted before member 0 is read; the one member is then matched by id with the viewport
    // added.
    ASSERT_EQ(length, 1);
    AdsName member = {0, 0};
    kvedSSName(set, 0, member);
    OdDbObjectId id;
    oddbGetObjectId(id, member);
    EXPECT_EQ(id, viewport);
    // The selection set belongs to the caller and has to be freed here.
    kvedSSFree(set);
}

TEST_F(ViewportStyles, ARegenerationOfObjectsIsKept)
{
    zarnClearRegenRequest();
    // The count is compared by its difference, so the test does not rely on clearing to start it
    // from zero.
    const int before = zarnRegenRequestCount();
    const OdDbObjectIdArray ids{stylesDatabase()->getModelSpaceId(), stylesDatabase()->getPaperSpaceId()};
    // The three arguments are read back below as the request's flags, objects and kind.
    EXPECT_TRUE(kvedPostRegen(13, ids, 0));
    EXPECT_EQ(zarnRegenRequestCount(), before + 1);
    EXPECT_EQ(zarnLastRegenRequest().flags, 13u);
    EXPECT_EQ(zarnLastRegenRequest().objects, ids);
    EXPECT_EQ(zarnLastRegenRequest().kind, 0);
}

}  // namespace

namespace {

using ViewportStyleReading = HostTest;

// The getter has to follow the active viewport as the setter does. Model space is left on Hidden
// before the switch, so a getter that still read the table record would give Hidden where
// Realistic is expected.
TEST_F(ViewportStyleReading, TheActiveViewportsStyleIsReadBackInModelAndPaperSpace)
{
    EXPECT_EQ(kvdbGetViewportVisualStyle(), style(L"2dWireframe"));
    ASSERT_EQ(kvdbSetViewportVisualStyle(style(L"Hidden")), eOk);
    EXPECT_EQ(kvdbGetViewportVisualStyle(), style(L"Hidden"));
    const OdDbObjectId viewport = addLayoutViewport();
    ASSERT_EQ(setShortVar(L"TILEMODE", 0), RTNORM);
    ASSERT_EQ(setShortVar(L"CVPORT", 2), RTNORM);
    ASSERT_EQ(kvdbSetViewportVisualStyle(style(L"Realistic")), eOk);
    EXPECT_EQ(kvdbGetViewportVisualStyle(), style(L"Realistic"));
    // Read from the entity as well, so that setter and getter cannot agree on some other object.
    OdDbViewportPtr entity = viewport.safeOpenObject();
    EXPECT_EQ(entity->visualStyle(), style(L"Realistic"));
}

}  // namespace
