/*
 * Runs each test inside a fresh host session with the shade module started, then checks on the way
 * out that no drawing object is still open. Tests drive commands either through run, which feeds
 * typed text to the host, or by queuing input and calling a command object's execute for its
 * result. They then read back the transcript, the style names and the traits. The helpers work on
 * the current document's database, so they need the session that SetUp creates.
 */
#pragma once
// A host session with shadekit set up as its module start does, and
// helpers that read the drawing's visual styles.
#include "frame/ShadeCommands.h"
#include "frame/ShadeModule.h"

#include <host/CommandCalls.h>
#include <host/CommandLine.h>
#include <host/SysVars.h>
#include <host/Host.h>
#include <host/PlotDeskServices.h>
#include <host/ViewportStyles.h>
#include <host/Zarn.h>

#include <drawing/Db.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbVisualStyle.h>
#include <drawing/ResBuf.h>

#include <mfc/MessageBox.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ShadeSessionTest : public ::testing::Test {
 protected:
  // The session must exist before the module starts in it. Clearing the command line last keeps
  // start-up output out of what transcript returns.
  void SetUp() override {
    session = std::make_unique<ZarnSession>();
    initShadeModule();
    zarnCommandLine().clear();
  }
  // Teardown runs in reverse: the module goes first, while its host still exists, and the
  // open-object count is read before the session takes the database away.
  void TearDown() override {
    unloadShadeModule();
    if (OdDbDatabase* db = database()) { EXPECT_EQ(db->numOpenObjects(), 0) << "an object was left open"; }
    session.reset();
  }

  // Null without a document manager or a current document. TearDown tests for that; the other
  // helpers dereference the result directly.
  static OdDbDatabase* database() {
    KvApDocumentManager* manager = kvDocManagerPtr();
    return manager && manager->curDocument() ? manager->curDocument()->database() : nullptr;
  }
  static void run(const wchar_t* script) {
    zarnEditorInput().queue(script);
    zarnRunScript();
  }
  static std::wstring transcript() { return zarnCommandLine().text(); }
  static OdDbObjectId styleId(const wchar_t* name) {
    OdDbDictionaryPtr styles = database()->getVisualStyleDictionaryId().safeOpenObject();
    return styles->getAt(name);
  }
  // An id can outlive its object, so a style counts as present only if the id is neither null nor
  // erased.
  static bool hasStyle(const wchar_t* name) {
    const OdDbObjectId id = styleId(name);
    return !id.isNull() && !id.isErased();
  }
  // Looks the viewport's style id up backwards in the dictionary, so the result is the stored
  // spelling: after typing mINE it reads Mine.
  static OdString currentName() {
    const OdDbObjectId id = kvdbGetViewportVisualStyle();
    OdDbDictionaryPtr styles = database()->getVisualStyleDictionaryId().safeOpenObject();
    return styles->nameAt(id);
  }
  static int intTrait(const wchar_t* name, OdGiVisualStyleProperties::Property property) {
    OdDbVisualStylePtr style = styleId(name).safeOpenObject();
    return style->trait(property).asInt();
  }
  static double realTrait(const wchar_t* name, OdGiVisualStyleProperties::Property property) {
    OdDbVisualStylePtr style = styleId(name).safeOpenObject();
    return style->trait(property).asDouble();
  }
  // A failed ASSERT here leaves only this helper; the calling test is marked failed but runs on.
  static void setCurrent(const wchar_t* name) { ASSERT_EQ(kvdbSetViewportVisualStyle(styleId(name)), 0); }
  static void setShort(const wchar_t* name, short value) {
    resbuf rb{};
    // The type tag has to match the union member filled below, rint for RTSHORT.
    rb.restype = RTSHORT;
    rb.resval.rint = value;
    ASSERT_EQ(kvedSetVar(name, &rb), RTNORM);
  }
  // A user style, a copy of Realistic, under the name.
  static OdDbObjectId addUserStyle(const wchar_t* name, bool internal = false) {
    OdDbDictionaryPtr styles = database()->getVisualStyleDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
    style->setDescription(name);
    style->setInternalUseOnly(internal);
    return styles->setAt(name, style);
  }
  // Puts the entity on a new locked layer.
  static void putOnLockedLayer(const OdDbObjectId& entityId) {
    OdDbLayerTablePtr layers = database()->getLayerTableId().safeOpenObject(OdDb::kForWrite);
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(L"Locked");
    // The layer's id, which setLayer needs, comes from adding the record to the table.
    const OdDbObjectId layerId = layers->add(layer);
    layer->setIsLocked(true);
    OdDbEntityPtr entity = entityId.safeOpenObject(OdDb::kForWrite);
    entity->setLayer(layerId);
  }
  // A viewport into model space on Layout1's sheet (CVPORT 2 in the layout).
  static OdDbObjectId addLayoutViewport() {
    OdDbBlockTableRecordPtr paper = database()->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbViewportPtr viewport = OdDbViewport::createObject();
    // Starting on Realistic, not the model viewport's 2dWireframe, lets a test tell which viewport
    // is current.
    viewport->setVisualStyle(styleId(L"Realistic"));
    return paper->appendOdDbEntity(viewport);
  }

  // Makes the layout of that name plot with the style (shade plot
  // "visual style").
  static void plotLayoutWith(const wchar_t* layout, const OdDbObjectId& style) {
    OdDbDictionaryPtr layouts = database()->getLayoutDictionaryId().safeOpenObject();
    OdDbPlotSettingsPtr settings = layouts->getAt(layout).safeOpenObject(OdDb::kForWrite);
    ASSERT_EQ(settings->setShadePlot(OdDbPlotSettings::kVisualStyle, style), eOk);
  }
  // A named page setup that plots with the style.
  static void addPageSetupWith(const wchar_t* name, const OdDbObjectId& style) {
    OdDbDictionaryPtr setups = database()->getPlotSettingsDictionaryId(true).safeOpenObject(OdDb::kForWrite);
    OdDbPlotSettingsPtr settings = OdDbPlotSettings::createObject();
    settings->setPlotSettingsName(name);
    // The page setup joins the drawing's dictionary before it is given a reference to a style
    // there.
    setups->setAt(name, settings);
    ASSERT_EQ(settings->setShadePlot(OdDbPlotSettings::kVisualStyle, style), eOk);
  }

  std::unique_ptr<ZarnSession> session;
};
