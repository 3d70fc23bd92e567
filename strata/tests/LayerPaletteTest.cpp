// The layer palette's dialog on a real drawing: its records loaded from the
// layers, filters evaluated against them, property edits, change
// detection, and every change written back, read again by ezdxf.
#include "LayerPaletteSupport.h"

namespace {

using Names = std::vector<std::wstring>;

// Records ----------------------------------------------------------------------------------

TEST_F(LayerPaletteTest, RecordsCopyEveryLayerSortedByNameWithKeysAndTheCurrentOne) {
  // The layers are added out of alphabetical order, so the sorted names expected below cannot come
  // from the order of the layer table.
  const OdDbObjectId walls = addLayer(L"Walls");
  addXrefLayer(L"Site", L"Roads");
  addLayer(L"Doors");
  setLayer(L"Walls", [](OdDbLayerTableRecord& layer) {
    layer.setColor(OdCmColor::fromIndex(1));
    layer.setLineWeight(OdDb::kLnWt050);
    layer.setIsOff(true);
    layer.setDescription(L"outer");
    layer.setTransparency(OdCmTransparency(static_cast<OdUInt8>(153)));
  });
  // The current layer is set before open(), because a record's state is taken when the records are
  // loaded: Walls then carries state 1 and Doors state 0.
  database()->setCLAYER(walls);
  open();
  EXPECT_EQ(recordNames(), (Names{L"0", L"Doors", L"Site|Roads", L"Walls"}));
  const LayerRecord* wallsRecord = record(L"Walls");
  // The key is the layer's old id narrowed to 32 bits. Records that have no layer yet carry
  // negative keys instead, so code that looks up rows by key can hold both sorts at once.
  EXPECT_EQ(wallsRecord->key, static_cast<OdInt32>(walls.asOldId()));
  EXPECT_EQ(wallsRecord->layerId, walls);
  EXPECT_EQ(wallsRecord->state, 1);
  EXPECT_EQ(wallsRecord->color, OdCmColor::fromIndex(1));
  EXPECT_EQ(wallsRecord->lineweight, 50);
  EXPECT_TRUE(wallsRecord->isOff);
  EXPECT_EQ(wallsRecord->description, L"outer");
  EXPECT_EQ(wallsRecord->transparency, 40);
  // Under colour-dependent plotting the style name is built from the colour index: colour 1 set
  // above gives Color_1.
  EXPECT_EQ(wallsRecord->plotStyle, L"Color_1");
  EXPECT_EQ(record(L"Doors")->state, 0);
  // The flag is compared with zero rather than with one value, since it serves only to tell an
  // xref's layer from the drawing's own.
  EXPECT_NE(record(L"Site|Roads")->dependent, 0);
  EXPECT_EQ(record(L"Doors")->dependent, 0);
  EXPECT_EQ(palette->currentLayerName(), L"Walls");
  EXPECT_EQ(palette->m_strCurrentLayer, L"Current layer: Walls - outer");
  // In model space the "*Active" viewport overrides nothing.
  EXPECT_FALSE(wallsRecord->hasVpColor);
  // Without an override the viewport colour is not left empty but repeats the layer's own colour,
  // 1 here. Read hasVpColor, not this value, to learn whether the viewport overrides anything.
  EXPECT_EQ(wallsRecord->vpColor, OdCmColor::fromIndex(1));
}

// Only a transparency given as alpha becomes a percentage, and it runs the other way: alpha 255 is
// opaque and loads as 0, alpha 0 is clear and loads as 100. ByLayer and ByBlock hold no alpha of
// their own and load as 0.
TEST_F(LayerPaletteTest, TransparencyLoadsAsPercentFromAlphaOnly) {
  const struct {
    const wchar_t* name;
    OdCmTransparency transparency;
    int percent;
  } cases[] = {
      {L"Opaque", OdCmTransparency(static_cast<OdUInt8>(255)), 0},
      {L"Clear", OdCmTransparency(static_cast<OdUInt8>(0)), 100},
      {L"ByLayer", OdCmTransparency(OdCmTransparency::kByLayer), 0},
      {L"ByBlock", OdCmTransparency(OdCmTransparency::kByBlock), 0},
  };
  // All four layers are written before the single load, because the records are copies: a layer
  // changed afterwards would not show in them.
  for (const auto& each : cases) {
    addLayer(each.name);
    setLayer(each.name, [&](OdDbLayerTableRecord& layer) { layer.setTransparency(each.transparency); });
  }
  load();
  for (const auto& each : cases) EXPECT_EQ(record(each.name)->transparency, each.percent) << each.name;
}

TEST_F(LayerPaletteTest, NoCurrentRecordNamesLayerZeroAndPlotStylesFollowTheMode) {
  addLayer(L"Blue");
  setLayer(L"Blue", [](OdDbLayerTableRecord& layer) { layer.setColor(OdCmColor::fromIndex(5)); });
  load();
  // The walk starts at next because the head of the row list stands for no layer. With every state
  // at 0 no record is the current one, and the name has to fall back to layer 0.
  for (LayerRecord* each = palette->m_pLayers->next; each; each = each->next) each->state = 0;
  EXPECT_EQ(palette->currentLayerName(), L"0");
  // The mode is a global that layerPlotStyleName reads at each call, so the same layer answers
  // Color_5 or Normal with no reload between the two.
  g_bNamedPlotStyles = FALSE;
  EXPECT_EQ(palette->layerPlotStyleName(layer(L"Blue").get()), L"Color_5");
  g_bNamedPlotStyles = TRUE;
  EXPECT_EQ(palette->layerPlotStyleName(layer(L"Blue").get()), L"Normal");
  // A null layer is a permitted argument and gives an empty name, whichever mode is set.
  EXPECT_EQ(palette->layerPlotStyleName(nullptr), L"");
  // The global outlives this test, so it goes back to colour-dependent mode; otherwise tests run
  // later in the same process could find named styles switched on.
  g_bNamedPlotStyles = FALSE;
}

TEST_F(LayerPaletteTest, ColumnsFollowTheSpaceAndTheSearchBoxMatchesNamesByPattern) {
  addLayer(L"A1");
  addLayer(L"abc");
  addLayer(L"1a");
  open();
  CHeaderCtrl* header = palette->m_pLayerList->GetHeaderCtrl();
  // Model space has 13 columns. The same list in a layout has 19, as the test of a layer frozen
  // everywhere shows, so a column count must not be taken as fixed.
  EXPECT_EQ(header->GetItemCount(), 13);
  wchar_t title[64] = {};
  LVCOLUMNW column{};
  // The list writes the title into the caller's buffer, so the mask, the pointer and the size must
  // all be set before GetColumn; cchTextMax counts characters, not bytes.
  column.mask = LVCF_TEXT;
  column.pszText = title;
  column.cchTextMax = 64;
  // List column 12, the last of 13, takes its title from entry 18 of the column table. A position
  // in the list is therefore not an index into m_pColumns.
  ASSERT_TRUE(palette->m_pLayerList->GetColumn(12, &column));
  EXPECT_EQ(std::wstring(title), palette->m_pColumns[18].title);
  // The box's cue text is used as a case of its own: text equal to the cue counts as no search, so
  // it matches the same four layers as the empty string.
  const CString cue = palette->m_searchBox.GetCueText();
  const struct {
    const wchar_t* text;
    Names matching;
  } cases[] = {
      {L"", {L"0", L"1a", L"A1", L"abc"}},
      {cue.GetString(), {L"0", L"1a", L"A1", L"abc"}},
      {L"a*", {L"A1", L"abc"}},
      {L"1*", {L"1a"}},
  };
  // The pattern ignores case and must fit from the start of the name: a* takes A1 and abc but not
  // 1a, whose a comes second, while 1* takes 1a alone.
  for (const auto& each : cases) {
    search(each.text);
    Names matching;
    // matchesSearch is asked about each record directly, so the result does not depend on which
    // rows the list happens to show.
    for (LayerRecord* one = palette->m_pLayers->next; one; one = one->next)
      if (palette->matchesSearch(one)) matching.push_back(one->name.GetString());
    EXPECT_EQ(matching, each.matching) << std::wstring(each.text).size();
  }
}

TEST_F(LayerPaletteTest, APendingNameIsCheckedAsTheListWouldCommitIt) {
  addLayer(L"Walls");
  open();
  // The list is filled from the root filter first, so that layer 0 has a row. Without one rowOf
  // would give -1 and there would be nothing to edit.
  palette->showFilterLayers(palette->m_pRootFilter.get());
  const int row = rowOf(L"0");
  // The lengths sit on either side of the limit: 255 characters pass and 256 fail. The text "walls
  // " differs from the existing Walls only in case and a trailing blank, and is refused.
  const struct {
    std::wstring text;
    bool valid;
  } cases[] = {
      {L"Roof", true},           {L"a<b", false},    {L"  ", false},     {L"walls ", false},
      {std::wstring(255, L'x'), true}, {std::wstring(256, L'x'), false}, {L"x;y", false},
  };
  for (const auto& each : cases) {
    // Each case opens an edit and ends it again, so no text carries over from one case to the
    // next, and the check after the loop starts with no edit open.
    palette->m_pLayerList->BeginEdit(row, CKvLayerListCtrl::kName);
    ASSERT_TRUE(palette->isListEditOpen());
    // The text goes straight into the edit control and is not committed. That is the state
    // validatePendingName is meant for: it judges what has been typed so far.
    palette->m_pLayerList->Editor()->SetWindowText(each.text.c_str());
    EXPECT_EQ(palette->validatePendingName(), each.valid) << each.text.size();
    // Ending the edit succeeds for refused names as well as for good ones, so a bad name cannot
    // keep the edit open.
    EXPECT_TRUE(palette->endListEdit());
    EXPECT_FALSE(palette->isListEditOpen());
  }
  EXPECT_TRUE(palette->validatePendingName());  // no edit open
}

TEST_F(LayerPaletteTest, TheNarrowPlaceholderHidesTheLastButtonsAndAnIncompleteColumnOrderIsIgnored) {
  open();
  const struct {
    int width;
    bool settingsShown;
    bool lastShown;
  } cases[] = {{400, true, true}, {334, false, true}, {304, false, false}};
  // The buttons go one at a time as the width shrinks: at 334 control 21032 is hidden and 21033
  // stays, and at 304 both are hidden.
  for (const auto& each : cases) {
    palette->m_btnPaneFrame.MoveWindow(0, 0, each.width, 100);
    palette->layoutPaneFrame();
    // The style bit is read instead of asking IsWindowVisible, which also answers no when a parent
    // window is hidden. The frame that open() makes is never shown.
    EXPECT_EQ((palette->GetDlgItem(21032)->GetStyle() & WS_VISIBLE) != 0, each.settingsShown) << each.width;
    EXPECT_EQ((palette->GetDlgItem(21033)->GetStyle() & WS_VISIBLE) != 0, each.lastShown) << each.width;
  }
  // The four layer buttons follow the splitter bar; the others stay.
  palette->setupButtons();
  // The positions are screen coordinates. That does no harm here, as only the differences before
  // and after the shift are compared and the palette itself stays where it is.
  const auto leftOf = [&](int id) {
    CRect rect;
    palette->GetDlgItem(id)->GetWindowRect(&rect);
    return rect.left;
  };
  const int before[3] = {leftOf(21027), leftOf(21028), leftOf(21031)};
  palette->shiftMovableControls(10);
  EXPECT_EQ(leftOf(21027), before[0]);
  EXPECT_EQ(leftOf(21028), before[1] + 10);
  EXPECT_EQ(leftOf(21031), before[2] + 10);

  palette->SetDialogName(L"LAYERMANAGER");
  const int reversed[13] = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
  // The loop stops at 12, so the thirteenth position is missing from the saved order. The key is
  // the text under which the order is looked up and must match it letter for letter, or nothing
  // would be restored.
  for (int index = 0; index < 12; ++index) {
    CString name;
    name.Format(L"MSpace_ListOreder%d", index);
    palette->SetDialogData(name, reversed[index]);
  }
  palette->restoreColumnOrder();
  int order[13] = {};
  palette->m_pLayerList->GetColumnOrderArray(order, 13);
  // Twelve of thirteen positions were saved, so the restore changes nothing and column 0 still
  // comes first. A partial order is not applied in part.
  EXPECT_EQ(order[0], 0);
  // This value completes the order 12, 11 and so on down to 0. The same call now takes effect: the
  // first place holds column 12 and the last holds column 0.
  palette->SetDialogData(L"MSpace_ListOreder12", 0);
  palette->restoreColumnOrder();
  palette->m_pLayerList->GetColumnOrderArray(order, 13);
  EXPECT_EQ(order[0], 12);
  EXPECT_EQ(order[12], 0);
}

TEST_F(LayerPaletteTest, UsageIsComputedAgainOnlyWhenTheDocumentAsksForIt) {
  addLayer(L"Used");
  OdDbObjectId line;
  {
    // The braces matter: the smart pointers close the block and the new line at the end of the
    // scope, so the load that follows does not meet objects still open for writing.
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr made = OdDbLine::createObject();
    made->setLayer(layerNamed(L"Used"));
    line = model->appendOdDbEntity(made);
  }
  // load() builds a new palette on each call. The second call still finds the old usage flag, so
  // the switch and the computed flags are kept outside the dialog and outlive it.
  load();
  EXPECT_TRUE(record(L"Used")->isInUse);
  {
    OdDbEntityPtr gone = line.safeOpenObject(OdDb::kForWrite);
    gone->erase();
  }
  load();  // the first load cleared the switch: the flags are those last computed
  EXPECT_TRUE(record(L"Used")->isInUse);
  palette->setGenerateUsageData(1);
  // The rows are freed and a new head is made by hand so that this palette, on which the switch
  // was just set, does the loading. Calling load() would put another palette in its place.
  freeLayerRows(&palette->m_pLayers);
  palette->m_pLayers = new LayerRecord;
  palette->loadLayerRecords(palette->m_pLayers);
  EXPECT_FALSE(record(L"Used")->isInUse);
}

// Change detection -------------------------------------------------------------------------

TEST_F(LayerPaletteTest, ARecordDiffersFromItsLayerOnlyWhereAPropertyDoes) {
  addLayer(L"Glass");
  setLayer(L"Glass", [](OdDbLayerTableRecord& layer) { layer.setTransparency(OdCmTransparency(static_cast<OdUInt8>(153))); });
  load();
  LayerRecord* glass = record(L"Glass");
  EXPECT_EQ(glass->transparency, 40);  // 153 / 255 x 100 = 60 opaque
  EXPECT_FALSE(palette->isLayerRecordChanged(glass));
  EXPECT_FALSE(palette->isLayerRecordChanged(nullptr));
  // Each case alters a single property, so any one difference has to be enough. The transparency
  // case moves from 40 to 41, which shows that one percent already counts as a change.
  const struct {
    const char* what;
    std::function<void(LayerRecord&)> change;
  } cases[] = {
      {"name", [](LayerRecord& r) { r.name = L"Glass2"; }},
      {"colour", [](LayerRecord& r) { r.color = OdCmColor::fromIndex(3); }},
      {"off", [](LayerRecord& r) { r.isOff = true; }},
      {"transparency", [](LayerRecord& r) { r.transparency = 41; }},
      {"description", [](LayerRecord& r) { r.description = L"x"; }},
      {"deleted", [](LayerRecord& r) { r.state = kRecordDeleted; }},
      {"made current", [](LayerRecord& r) { r.state = 1; }},
      {"override removal", [](LayerRecord& r) { r.removeVpColors = true; }},
      {"reconciled", [](LayerRecord& r) { r.isReconciled = !r.isReconciled; }},
  };
  // Every case starts from a fresh row, so that an earlier case's change cannot make a later one
  // pass.
  for (const auto& each : cases) {
    LayerRecord changed;
    initLayerRow(&changed);
    copyLayerRow(&changed, glass);
    // The id and the reconciled flag are set by hand after the copy. The row then starts out equal
    // to its layer, and the comparison finds nothing but the case's own change.
    changed.layerId = glass->layerId;
    changed.isReconciled = glass->isReconciled;
    each.change(changed);
    EXPECT_TRUE(palette->isLayerRecordChanged(&changed)) << each.what;
  }
  // A row with no layer id has nothing to be compared with, so it is not reported as changed. It
  // is new, and the write has to recognise it by other means.
  LayerRecord unwritten;
  initLayerRow(&unwritten);
  unwritten.name = L"New";
  EXPECT_FALSE(palette->isLayerRecordChanged(&unwritten));
}

TEST_F(LayerPaletteTest, NewLayerNamesTakeTheFirstFreeNumber) {
  // Both names count as taken although the second differs in case from the name that would be
  // made, so numbers 1 and 2 are skipped and 3 is the first free one.
  addLayer(L"Layer1");
  addLayer(L"LAYER2");
  load();
  CString name;
  EXPECT_TRUE(palette->makeUniqueLayerName(name));
  EXPECT_EQ(name, L"Layer3");
}

// Writing ----------------------------------------------------------------------------------


TEST_F(LayerPaletteFileTest, ChangedNewAndDeletedRecordsReachTheFileInOneOperation) {
  // One layer will be renamed and changed, one deleted and one left alone. Two records without a
  // layer join them below, so a single write has to handle all five situations.
  addLayer(L"Walls");
  addLayer(L"Old");
  addLayer(L"Kept");
  open();
  // The pointer is kept because the record is renamed on the next line, after which looking it up
  // as Walls would find nothing.
  LayerRecord* walls = record(L"Walls");
  walls->name = L"Outer";
  walls->color = OdCmColor::fromIndex(1);
  walls->isFrozen = true;
  record(L"Old")->state = kRecordDeleted;
  // The row list takes the record over when it is appended, so the test does not delete it and can
  // go on using the pointer while the row stays in the list.
  auto* made = new LayerRecord;
  initLayerRow(made);
  made->name = L"Made";
  // The counter is lowered before it is used, so each new record gets a negative key of its own.
  // The write replaces it with the key of the layer it makes.
  made->key = --palette->m_nNextNewId;
  made->newKind = 1;
  made->isLocked = true;
  // State 1 on a new record makes its layer the current one once it is written, as CLAYER shows
  // below.
  made->state = 1;
  appendLayerRow(&palette->m_pLayers, made);
  // This record is new and already deleted. No layer must be made for it: after the write its key
  // is 0 and its id is still null.
  auto* dropped = new LayerRecord;
  initLayerRow(dropped);
  dropped->name = L"Dropped";
  dropped->key = --palette->m_nNextNewId;
  dropped->state = kRecordDeleted;
  appendLayerRow(&palette->m_pLayers, dropped);

  ASSERT_TRUE(palette->writeLayerRecords());
  // One start and one end for the whole write: the changes, the new layer and the deletion form a
  // single modeless operation, not one for each record.
  EXPECT_EQ(zarnModelessOperationStarts(L""), 1);
  EXPECT_EQ(zarnModelessOperationEnds(L""), 1);
  EXPECT_TRUE(made->layerId.isValid());
  // After the write the record has the same form of key as one loaded from the drawing, so lookups
  // by key need no special case for it.
  EXPECT_EQ(made->key, static_cast<OdInt32>(made->layerId.asOldId()));
  EXPECT_EQ(dropped->key, 0);
  EXPECT_TRUE(dropped->layerId.isNull());
  EXPECT_EQ(currentLayer(), L"Made");
  // The write leaves the deleted rows in the list; this call takes them out. The order is not
  // sorted again: Outer keeps the place it had as Walls, and Made stays at the end, where it was
  // appended.
  EXPECT_TRUE(palette->dropDeletedRecords());
  EXPECT_EQ(recordNames(), (Names{L"0", L"Kept", L"Outer", L"Made"}));

  // From here on the checks read the saved DXF through ezdxf, so they hold for what reached the
  // file and not just for the objects in memory.
  const std::string listing = listed();
  EXPECT_EQ(lineOf(listing, "CLAYER"), "CLAYER\tMade");
  // Either sign of the colour is accepted; DXF writes it negative for a layer that is off. lineOf
  // gives an empty string when nothing matches, so the two lengths add up to zero only if both
  // lines are missing.
  EXPECT_NE(lineOf(listing, "LAYER\tOuter\tcolor=-1\t").size() + lineOf(listing, "LAYER\tOuter\tcolor=1\t").size(), 0u)
      << listing;
  EXPECT_NE(lineOf(listing, "LAYER\tOuter").find("frozen=1"), std::string::npos) << listing;
  EXPECT_NE(lineOf(listing, "LAYER\tMade").find("locked=1"), std::string::npos) << listing;
  EXPECT_EQ(lineOf(listing, "LAYER\tWalls"), "");
  EXPECT_EQ(lineOf(listing, "LAYER\tOld"), "");
  EXPECT_EQ(lineOf(listing, "LAYER\tDropped"), "");
  EXPECT_NE(lineOf(listing, "LAYER\tKept"), "");
}

TEST_F(LayerPaletteFileTest, AFailedWriteLeavesTheDrawingAndTheRecordsAsTheyWere) {
  addLayer(L"Walls");
  open();
  // This change would succeed by itself. It is here to show that a failure elsewhere in the same
  // write takes it back too.
  record(L"Walls")->color = OdCmColor::fromIndex(2);
  // Fresh stands before the clashing record in the list, and nothing is wrong with it. It must
  // still not remain in the drawing when the write fails.
  auto* first = new LayerRecord;
  initLayerRow(first);
  first->name = L"Fresh";
  first->key = --palette->m_nNextNewId;
  appendLayerRow(&palette->m_pLayers, first);
  // A second new layer of a name the table holds already cannot be added.
  auto* clash = new LayerRecord;
  initLayerRow(clash);
  clash->name = L"Walls";
  clash->key = --palette->m_nNextNewId;
  appendLayerRow(&palette->m_pLayers, clash);

  EXPECT_FALSE(palette->writeLayerRecords());
  ASSERT_FALSE(zarnMessageBoxRecords().empty());
  EXPECT_EQ(zarnMessageBoxRecords().back().text, L"The layer could not be created.");
  // The operation is ended on the failing path as well; one left open would go on into the next
  // command.
  EXPECT_EQ(zarnModelessOperationEnds(L""), 1);
  // Colour 7 is what the layer had before the edit, so the colour change was undone together with
  // the new layer.
  EXPECT_EQ(layer(L"Walls")->color(), OdCmColor::fromIndex(7));
  EXPECT_FALSE(hasLayer(L"Fresh"));
  // The null id and the negative key show that the record still counts as not yet written; it
  // keeps no reference to a layer that was taken back.
  EXPECT_TRUE(first->layerId.isNull());
  EXPECT_LT(first->key, 0);
  EXPECT_EQ(lineOf(listed(), "LAYER\tFresh"), "");
}

TEST_F(LayerPaletteFileTest, ANewLayerFrozenEverywhereIsFrozenInEveryViewportOfEveryLayout) {
  addViewport(OdGePoint3d(50, 50, 0));
  addViewport(OdGePoint3d(150, 50, 0));
  // The layout and its viewport are chosen before open(), because the palette settles its space
  // and its set of columns while it is being built.
  database()->setTILEMODE(false);
  setShort(L"CVPORT", 2);
  open();
  EXPECT_TRUE(palette->m_bPaperSpace);
  EXPECT_EQ(palette->m_pLayerList->GetHeaderCtrl()->GetItemCount(), 19);
  auto* made = new LayerRecord;
  initLayerRow(made);
  made->name = L"Hidden";
  made->key = --palette->m_nNextNewId;
  // newKind is 2 here, where the plain new layer above has 1. The two flags that follow cover
  // viewports made later and the current one, while the listing below has to show the layer frozen
  // in the other viewports too.
  made->newKind = 2;
  made->isNewVpFrozen = true;
  made->isVpFrozen = true;  // as a new layer frozen everywhere is made in paper space
  appendLayerRow(&palette->m_pLayers, made);
  ASSERT_TRUE(palette->writeLayerRecords());
  const std::string listing = listed();
  std::istringstream lines(listing);
  int viewports = 0;
  for (std::string each; std::getline(lines, each);) {
    if (each.rfind("VIEWPORT", 0) != 0) continue;
    // The viewports are counted because the check inside the loop would pass unnoticed if the
    // listing held no viewport lines at all.
    ++viewports;
    EXPECT_NE(each.find("Hidden"), std::string::npos) << listing;
  }
  EXPECT_GE(viewports, 2) << listing;
}

// Filters ----------------------------------------------------------------------------------

class LayerPaletteFilterTest : public LayerPaletteTest {
 protected:
  // The filters go into the drawing here, but the palette is not opened: each test calls open()
  // itself, after any further settings or filters that the palette must find when it is built.
  void SetUp() override {
    LayerPaletteTest::SetUp();
    for (const wchar_t* name : {L"A", L"B", L"C", L"D", L"1x"}) addLayer(name);
    // With layer 0 and the five plain layers this makes eight records. One xref's name begins with
    // the other's, so a test for X has to compare the whole name and not a prefix.
    addXrefLayer(L"X", L"A");
    addXrefLayer(L"XY", L"B");
    // A, C and 1x are red, but of these only A will be a member of Outer. A filter that looks at
    // colour alone can thus be told from one that also respects the group around it.
    for (const wchar_t* name : {L"A", L"C", L"1x"})
      setLayer(name, [](OdDbLayerTableRecord& layer) { layer.setColor(OdCmColor::fromIndex(1)); });
    keepFilters([](OdLyLayerFilter& root) {
      OdLyLayerFilterPtr everything = OdLyLayerFilter::createObject();
      everything->setName(L"Everything");
      root.addNested(everything.get());
      OdLyLayerFilterPtr red = OdLyLayerFilter::createObject();
      red->setName(L"Red");
      red->setFilterExpression(L"COLOR==\"1\"");
      root.addNested(red.get());
      OdLyLayerGroupPtr outer = OdLyLayerGroup::createObject();
      outer->setName(L"Outer");
      outer->addLayerId(layerNamed(L"A"));
      outer->addLayerId(layerNamed(L"B"));
      root.addNested(outer.get());
      OdLyLayerGroupPtr inner = OdLyLayerGroup::createObject();
      inner->setName(L"Inner");
      // Inner is nested before RedMembers, the reverse of the order in which the tree is expected
      // to show them.
      outer->addNested(inner.get());
      OdLyLayerFilterPtr redMembers = OdLyLayerFilter::createObject();
      redMembers->setName(L"RedMembers");
      redMembers->setFilterExpression(L"COLOR==\"1\"");
      outer->addNested(redMembers.get());
    });
  }
  // The filter is reached through its tree item, so the palette must be open and the caption must
  // be present. Fetch it again after a conversion, which puts another object behind the same
  // caption.
  OdLyLayerFilter* filterOf(const wchar_t* caption) { return palette->itemFilter(itemCaptioned(caption)); }
  CLayerPaletteDlg::LayerSet collect(const wchar_t* caption) {
    CLayerPaletteDlg::LayerSet set;
    // The set starts empty on each call and receives records, not ids, so its pointers hold only
    // as long as the palette's rows do.
    palette->collectFilterLayers(filterOf(caption), set);
    return set;
  }
};

TEST_F(LayerPaletteFilterTest, TheTreeShowsTheDrawingsFiltersByKindAndName) {
  open();
  CTreeCtrl* tree = palette->m_pFilterTree;
  HTREEITEM root = tree->GetRootItem();
  EXPECT_EQ(tree->GetItemText(root), L"All");
  EXPECT_EQ(palette->itemKind(root), CLayerPaletteDlg::kAllNode);
  const Names below = childCaptions(root);
  // The all-used-layers filter first, property filters and the xref node
  // before groups.
  ASSERT_FALSE(below.empty());
  EXPECT_EQ(below.front(), L"All Used Layers");
  EXPECT_EQ(palette->itemKind(itemCaptioned(L"Red")), CLayerPaletteDlg::kPropertyNode);
  EXPECT_EQ(palette->itemKind(itemCaptioned(L"Outer")), CLayerPaletteDlg::kGroupNode);
  EXPECT_EQ(palette->itemKind(itemCaptioned(L"Inner")), CLayerPaletteDlg::kGroupNode);
  // Inner was stored first, yet RedMembers is shown before it: property filters precede groups
  // inside a group as well as under the root.
  EXPECT_EQ(childCaptions(itemCaptioned(L"Outer")), (Names{L"RedMembers", L"Inner"}));
  EXPECT_LT(std::find(below.begin(), below.end(), L"Red") - below.begin(),
            std::find(below.begin(), below.end(), L"Outer") - below.begin());
  EXPECT_EQ(filterOf(L"All Used Layers")->filterExpression(),
            OdString(L"USED == \"TRUE\" OR USED==\"TRUE\" AND VPOVERRIDES==\"TRUE\""));
  // Without overrides or unreconciled layers the palette adds no node of its own.
  EXPECT_EQ(itemCaptioned(L"Viewport Overrides"), nullptr);
  EXPECT_EQ(itemCaptioned(L"Unreconciled New Layers"), nullptr);
  // Filter names are compared without regard to case, so "inner" finds Inner, and it is found
  // although it lies two levels below the root.
  EXPECT_TRUE(palette->hasFilterNamed(L"inner"));
  EXPECT_FALSE(palette->hasFilterNamed(L"Nowhere"));
  // The group entries hold the drawing's members.
  auto* outer = dynamic_cast<OdLyLayerGroup*>(filterOf(L"Outer"));
  ASSERT_NE(palette->findGroupMembers(outer), nullptr);
  EXPECT_EQ(names(palette->findGroupMembers(outer)->members), (Names{L"A", L"B"}));
}

TEST_F(LayerPaletteFilterTest, PropertyFiltersNarrowFromTheRootOrFromTheNearestGroup) {
  open();
  // XY|B comes before X|A because the third-party part of the name is compared character by
  // character: at the second place Y sorts before the bar.
  EXPECT_EQ(names(collect(L"Everything")), (Names{L"0", L"1x", L"A", L"B", L"C", L"D", L"XY|B", L"X|A"}));
  EXPECT_EQ(names(collect(L"Red")), (Names{L"1x", L"A", L"C"}));
  EXPECT_EQ(names(collect(L"Outer")), (Names{L"A", L"B"}));
  // C and 1x are red too but are not in Outer, so a property filter below a group starts from the
  // group's members and leaves only A.
  EXPECT_EQ(names(collect(L"RedMembers")), (Names{L"A"}));
  // A group with no members gives no layers; being empty does not mean being unrestricted.
  EXPECT_TRUE(collect(L"Inner").empty());
  // The search text narrows the collected layers as well: of the three red layers only 1x begins
  // with 1.
  search(L"1*");
  EXPECT_EQ(names(collect(L"All")), (Names{L"1x"}));
  EXPECT_EQ(names(collect(L"Red")), (Names{L"1x"}));
}

TEST_F(LayerPaletteFilterTest, InvertShowsEveryOtherLayerWhateverTheSearchText) {
  open();
  // The invert box is read when the list is filled, so it has to be set before the call to
  // showFilterLayers.
  left->setInvertCheck(true);
  search(L"A*");
  ASSERT_TRUE(palette->showFilterLayers(filterOf(L"Outer")));
  // Outer's members pass the search as A only, so B is shown with the rest.
  EXPECT_EQ(shown(), (Names{L"0", L"1x", L"B", L"C", L"D", L"XY|B", L"X|A"}));
  // With no search text both members of Outer, A and B, are taken away, leaving six of the eight
  // records.
  search(L"");
  ASSERT_TRUE(palette->showFilterLayers(filterOf(L"Outer")));
  EXPECT_EQ(shown(), (Names{L"0", L"1x", L"C", L"D", L"XY|B", L"X|A"}));
  // The selection after a fill is the remembered layer's row.
  EXPECT_EQ(palette->m_pLayerList->GetSelectedCount(), 1u);
}

TEST_F(LayerPaletteFilterTest, XrefNodesShowTheLayersOfTheirXref) {
  open();
  // The match is on the whole xref name: XY|B stays out although XY begins with X.
  palette->showXrefLayers(false, L"X");
  EXPECT_EQ(shown(), (Names{L"X|A"}));
  // With true the layers of all xrefs are shown and the name does not matter, so an empty one is
  // passed.
  palette->showXrefLayers(true, L"");
  EXPECT_EQ(shown(), (Names{L"XY|B", L"X|A"}));
  left->setInvertCheck(true);
  palette->showXrefLayers(false, L"X");
  EXPECT_EQ(shown(), (Names{L"0", L"1x", L"A", L"B", L"C", L"D", L"XY|B"}));
  // A selected row that is gone after the refill gives way to the first row.
  EXPECT_EQ(palette->m_pLayerList->GetSelectedCount(), 1u);
}

TEST_F(LayerPaletteFilterTest, TheHooksIdsKeepTheSelectedXrefsLayers) {
  open();
  const OdDbObjectIdArray all = [] {
    OdDbObjectIdArray ids;
    for (const wchar_t* name : {L"A", L"X|A", L"XY|B", L"C"}) ids.append(layerNamed(name));
    return ids;
  }();
  const struct {
    const wchar_t* node;
    Names kept;
  } cases[] = {{L"X", {L"X|A"}}, {L"Xref", {L"X|A", L"XY|B"}}, {L"Red", {L"A", L"X|A", L"XY|B", L"C"}}};
  for (const auto& each : cases) {
    HTREEITEM node = itemCaptioned(each.node);
    ASSERT_NE(node, nullptr) << each.node;
    palette->m_pFilterTree->SelectItem(node);
    // The array is narrowed in place, so each case works on its own copy of the full list.
    OdDbObjectIdArray ids = all;
    // The call returns true for Red as well, where no id is removed. The result therefore does not
    // tell whether the array has changed.
    EXPECT_TRUE(palette->applyNodeKindFilter(ids));
    Names kept;
    for (const OdDbObjectId& id : ids) kept.push_back(layer(nullptr, id)->getName().c_str());
    EXPECT_EQ(kept, each.kept) << each.node;
  }
}

TEST_F(LayerPaletteFilterTest, TheHooksIdsLoseOneOccurrencePerLayerAndKeepTheirOrder) {
  open();
  OdDbObjectIdArray given;
  // C and X|A occur twice so that removing one occurrence can be told from removing all of them.
  for (const wchar_t* name : {L"C", L"X|A", L"A", L"C", L"X|A", L"XY|B"}) given.append(layerNamed(name));
  const auto namesOf = [](const OdDbObjectIdArray& ids) {
    Names kept;
    for (const OdDbObjectId& id : ids) kept.push_back(layer(nullptr, id)->getName().c_str());
    return kept;
  };
  // Each layer outside the xref takes out only the first of its ids; the
  // xref's name matches whatever its case.
  for (const wchar_t* xref : {L"X", L"x"}) {
    OdDbObjectIdArray ids = given;
    EXPECT_TRUE(palette->retainXrefLayers(ids, false, xref));
    // Traced for X: A, C and XY|B lie outside it and each loses its first id. The second C
    // survives, and both ids of X|A stay in place.
    EXPECT_EQ(namesOf(ids), (Names{L"X|A", L"C", L"X|A"})) << xref;
  }
  // With true XY|B belongs to an xref too and is kept, so just A and the first C go.
  OdDbObjectIdArray ids = given;
  EXPECT_TRUE(palette->retainXrefLayers(ids, true, L""));
  EXPECT_EQ(namesOf(ids), (Names{L"X|A", L"C", L"X|A", L"XY|B"}));
}

TEST_F(LayerPaletteFilterTest, UnreconciledLayersFollowLayerEval) {
  // LAYEREVAL at 1 limits the evaluation to new xref layers, and at 2 it covers all new layers.
  // The test runs through both values with the same records.
  setShort(L"LAYEREVALCTL", 1);
  setShort(L"LAYEREVAL", 1);
  open();
  // New layers all of them but the xref's, which are reconciled.
  for (LayerRecord* each = palette->m_pLayers->next; each; each = each->next) each->isReconciled = each->dependent != 0;
  palette->showUnreconciledLayers();
  // The only layers considered at this setting are the two from xrefs, and both are marked
  // reconciled, so nothing is shown.
  EXPECT_TRUE(shown().empty());
  left->setInvertCheck(true);
  palette->showUnreconciledLayers();
  // Inverting an empty result gives all the records: layer 0, the five plain layers and the two
  // from xrefs.
  EXPECT_EQ(shown().size(), 8u);
  left->setInvertCheck(false);
  setShort(L"LAYEREVAL", 2);
  // Setting the variable is followed by an explicit update, which puts the node into the tree now
  // that unreconciled layers are found.
  palette->updateUnreconciledNode();
  EXPECT_NE(itemCaptioned(L"Unreconciled New Layers"), nullptr);
  palette->showUnreconciledLayers();
  // Layers 0 and Defpoints never count.
  EXPECT_EQ(shown(), (Names{L"1x", L"A", L"B", L"C", L"D"}));
  // Deleting the node while its condition holds keeps it.
  palette->deleteFilterItemTree(itemCaptioned(L"Unreconciled New Layers"));
  EXPECT_NE(itemCaptioned(L"Unreconciled New Layers"), nullptr);
}

TEST_F(LayerPaletteFilterTest, GroupMembershipGoesToEveryEnclosingGroupOnceAndNewLayersWaitForTheirIds) {
  open();
  auto* outer = dynamic_cast<OdLyLayerGroup*>(filterOf(L"Outer"));
  auto* inner = dynamic_cast<OdLyLayerGroup*>(filterOf(L"Inner"));
  HTREEITEM innerItem = itemCaptioned(L"Inner");
  // The record is added to Inner and, by way of the tree, to Outer above it. The second identical
  // call must leave both sets as they are.
  palette->addRecordToGroupBranch(innerItem, record(L"C"));
  palette->addRecordToGroupBranch(innerItem, record(L"C"));
  EXPECT_EQ(names(palette->findGroupMembers(outer)->members), (Names{L"A", L"B", L"C"}));
  EXPECT_EQ(names(palette->findGroupMembers(inner)->members), (Names{L"C"}));
  OdDbObjectIdArray ids;
  ids.append(layerNamed(L"D"));
  ids.append(layerNamed(L"A"));
  // Outer already holds A and so gains D alone, while Inner takes both in the order given, after
  // C. Members keep the order in which they joined.
  palette->addIdsToGroupBranch(innerItem, ids);
  EXPECT_EQ(names(palette->findGroupMembers(outer)->members), (Names{L"A", L"B", L"C", L"D"}));
  EXPECT_EQ(names(palette->findGroupMembers(inner)->members), (Names{L"C", L"D", L"A"}));

  auto* made = new LayerRecord;
  initLayerRow(made);
  made->name = L"Made";
  made->key = --palette->m_nNextNewId;
  appendLayerRow(&palette->m_pLayers, made);
  // A record can be a member before its layer exists, because the palette's sets hold records. The
  // filter itself holds ids, so the sync passes on C, D and A and leaves this one out.
  palette->addRecordToGroupBranch(innerItem, made);
  palette->syncFiltersFromTree(palette->m_pFilterTree, nullptr);
  EXPECT_EQ(inner->layerIds().size(), 3u);  // Made has no layer yet
  // Members are removed by key and from all groups at once. Made stays, since its negative key
  // matches none of those given.
  palette->removeKeysFromAllGroups({record(L"A")->key});
  EXPECT_EQ(names(palette->findGroupMembers(outer)->members), (Names{L"B", L"C", L"D", L"Made"}));
}

TEST_F(LayerPaletteFilterTest, PickedObjectsGiveTheirLayersToTheGroupAndTheGroupsAboveIt) {
  // D is used by two lines, so that a layer picked twice must still become a member once.
  for (const wchar_t* name : {L"D", L"C", L"D"}) {
    OdDbBlockTableRecordPtr model = database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setEndPoint(OdGePoint3d(1, 1, 0));
    line->setLayer(layerNamed(name));
    model->appendOdDbEntity(line);
  }
  open();
  // The command works on m_hCurrentItem, so setting this field stands in for choosing the node in
  // the tree.
  palette->m_hCurrentItem = itemCaptioned(L"Inner");
  // The first line selects everything; the empty line after it ends the selection. Nothing is left
  // queued for the second call further down.
  zarnEditorInput().queue(L"ALL\n\n");
  palette->addSelectedObjectsToGroup();
  EXPECT_FALSE(palette->m_bPicking);
  EXPECT_TRUE(printed(L"Select objects whose layers to add to the filter: "));
  auto* inner = dynamic_cast<OdLyLayerGroup*>(filterOf(L"Inner"));
  auto* outer = dynamic_cast<OdLyLayerGroup*>(filterOf(L"Outer"));
  EXPECT_EQ(names(palette->findGroupMembers(inner)->members), (Names{L"D", L"C"}));
  EXPECT_EQ(names(palette->findGroupMembers(outer)->members), (Names{L"A", L"B", L"D", L"C"}));
  // The list has been filled again with the group's new members; without that it would go on
  // showing the rows from before the pick.
  EXPECT_EQ(shown(), (Names{L"C", L"D"}));
  // A cancelled selection adds nothing.
  palette->addSelectedObjectsToGroup();
  EXPECT_EQ(names(palette->findGroupMembers(inner)->members), (Names{L"D", L"C"}));
}

// Several layers deleted in one write leave every group that held them,
// in the palette and in the drawing; the others stay in order.
TEST_F(LayerPaletteFilterTest, LayersDeletedTogetherLeaveEveryGroupThatHeldThem) {
  open();
  HTREEITEM innerItem = itemCaptioned(L"Inner");
  // Adding to Inner adds to Outer as well, so C, D and 1x are now held by two groups and a
  // deletion has to reach both.
  for (const wchar_t* name : {L"C", L"D", L"1x"}) palette->addRecordToGroupBranch(innerItem, record(name));
  auto* outer = dynamic_cast<OdLyLayerGroup*>(filterOf(L"Outer"));
  auto* inner = dynamic_cast<OdLyLayerGroup*>(filterOf(L"Inner"));
  ASSERT_EQ(names(palette->findGroupMembers(outer)->members), (Names{L"A", L"B", L"C", L"D", L"1x"}));
  for (const wchar_t* name : {L"A", L"C", L"1x"}) record(name)->state = kRecordDeleted;
  ASSERT_TRUE(palette->writeLayerRecords());
  // The sets must be free of the deleted records before dropDeletedRecords takes the rows away,
  // because they hold pointers to those records.
  EXPECT_EQ(names(palette->findGroupMembers(outer)->members), (Names{L"B", L"D"}));
  EXPECT_EQ(names(palette->findGroupMembers(inner)->members), (Names{L"D"}));
  EXPECT_TRUE(palette->dropDeletedRecords());
  // The filters' own id lists have shrunk in step with the palette's sets: B and D are left in
  // Outer, and D in Inner.
  EXPECT_EQ(outer->layerIds().size(), 2u);
  ASSERT_EQ(inner->layerIds().size(), 1u);
  EXPECT_EQ(inner->layerIds()[0], layerNamed(L"D"));
}

TEST_F(LayerPaletteFilterTest, RowsDraggedOverTheTreeMarkOnlyGroupsAsTargets) {
  open();
  CTreeCtrl* tree = palette->m_pFilterTree;
  // dragOverTree takes a screen point. The centre of the caption's rectangle is in the tree's
  // client coordinates and has to be converted, or another item or none would be hit.
  const auto over = [&](const wchar_t* caption) {
    CRect rect;
    tree->GetItemRect(itemCaptioned(caption), &rect, TRUE);
    CPoint point = rect.CenterPoint();
    tree->ClientToScreen(&point);
    return palette->dragOverTree(point);
  };
  EXPECT_TRUE(over(L"Outer"));
  EXPECT_EQ(palette->m_hDropItem, itemCaptioned(L"Outer"));
  // Bold marks the current target. It has to be removed when the pointer moves on, as the check
  // after Red shows.
  EXPECT_TRUE(tree->GetItemState(itemCaptioned(L"Outer"), TVIS_BOLD) & TVIS_BOLD);
  EXPECT_FALSE(over(L"Red"));
  EXPECT_FALSE(tree->GetItemState(itemCaptioned(L"Outer"), TVIS_BOLD) & TVIS_BOLD);
  // The field follows the pointer even onto an item that cannot take the rows, so a drop must go
  // by the returned value and not by m_hDropItem being set.
  EXPECT_EQ(palette->m_hDropItem, itemCaptioned(L"Red"));
}

TEST_F(LayerPaletteFilterTest, TheTreeCopiesWithItsStatesAndItsNamesAreCollectedDepthFirst) {
  open();
  palette->m_pFilterTree->SelectItem(itemCaptioned(L"Inner"));
  CTreeCtrl copy;
  // The copy needs a window before items can be inserted. It is a child of the palette and is
  // destroyed at the end of the test, while its parent still exists.
  ASSERT_TRUE(copy.Create(WS_CHILD | TVS_HASLINES, CRect(0, 0, 100, 100), palette.get(), 4000));
  palette->copyTreeItems(palette->m_pFilterTree, &copy, nullptr, nullptr, nullptr);
  palette->collectFilterNames(palette->m_pFilterTree, nullptr);
  // The names are copied out at once, because the next call to collectFilterNames replaces the
  // contents of m_filterNames.
  Names original;
  for (const auto& each : palette->m_filterNames) original.push_back(each.name.GetString());
  palette->collectFilterNames(&copy, nullptr);
  Names copied;
  for (const auto& each : palette->m_filterNames) copied.push_back(each.name.GetString());
  EXPECT_EQ(copied, original);
  // The six are the root and the five filters stored by SetUp; the palette's own nodes may add
  // more.
  ASSERT_GE(original.size(), 6u);
  EXPECT_EQ(original[0], L"All");
  HTREEITEM selected = copy.GetSelectedItem();
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(copy.GetItemText(selected), L"Inner");
  // The copied item carries the same filter pointer as the original, so the two trees share their
  // filters and the copy owns none.
  EXPECT_EQ(copy.GetItemData(selected), reinterpret_cast<DWORD_PTR>(filterOf(L"Inner")));
  EXPECT_TRUE(copy.GetItemState(copy.GetParentItem(selected), TVIS_EXPANDED) & TVIS_EXPANDED);
  copy.DestroyWindow();
}

TEST_F(LayerPaletteFilterTest, FiltersWrittenWithTheRecordsReachTheFile) {
  open();
  palette->addRecordToGroupBranch(itemCaptioned(L"Inner"), record(L"C"));
  // Only the caption in the tree is changed. The write takes the filter's name from there, so Reds
  // must turn up in the drawing.
  palette->m_pFilterTree->SetItemText(itemCaptioned(L"Red"), L"Reds");
  // The node selected at the time of the write becomes the drawing's current filter.
  palette->m_pFilterTree->SelectItem(itemCaptioned(L"Reds"));
  ASSERT_TRUE(palette->writeLayerRecords());
  // The filters are read back from the drawing's manager, not from the objects the palette holds,
  // so the result shows what was really stored.
  OdLyLayerFilterPtr root, current;
  ASSERT_EQ(odlyGetLayerFilterManager(database())->getFilters(root, current), eOk);
  EXPECT_EQ(current->name(), OdString(L"Reds"));
  bool foundInner = false;
  for (const OdLyLayerFilterPtr& nested : root->getNestedFilters())
    if (nested->name() == OdString(L"Outer"))
      for (const OdLyLayerFilterPtr& child : nested->getNestedFilters())
        if (auto* inner = dynamic_cast<OdLyLayerGroup*>(child.get())) {
          foundInner = true;
          ASSERT_EQ(inner->layerIds().size(), 1u);
          EXPECT_EQ(inner->layerIds()[0], layerNamed(L"C"));
        }
  // Without the flag a missing Inner would let the loops above end with no check made.
  EXPECT_TRUE(foundInner);
}

// Another command erases a member of a group the palette holds; the
// palette's next write keeps the group with its other members, and the
// saved drawing names no layer it lacks, as ezdxf reads it.
TEST_F(LayerPaletteFilterTest, AGroupWrittenAfterAnotherCommandErasedAMemberKeepsTheRest) {
  open();
  // The layer is erased after the palette has loaded it and no refresh follows, so the group's set
  // still holds a record for a layer that is gone.
  setLayer(L"B", [](OdDbLayerTableRecord& layer) { layer.erase(); });
  // An unrelated change gives the write something to do, and the group is stored again along with
  // it.
  record(L"A")->isOff = true;
  ASSERT_TRUE(palette->writeLayerRecords());
  // This fixture has no folder of its own, so the test makes one, emptying it first so that no
  // file from an earlier run can be read by mistake.
  const std::string dir = zarnTestTempDir() + "/palette-erased-member";
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  const std::string listing = ezdxfLayerListing(database(), dir);
  // The helper may note a failure without stopping the test, so this ends it before an unusable
  // listing is searched.
  ASSERT_FALSE(HasFailure());
  // The line break belongs to the searched text: it makes the member list end after A, so that
  // "A,B" would not match.
  EXPECT_NE(listing.find("FILTER\tOuter\tkind=2\tparent=-\texpression=\tmembers=A\n"), std::string::npos) << listing;
}

// A hidden layer is no record, yet it stays a member of its group when the
// palette writes the group again, as ezdxf reads the saved drawing.
TEST_F(LayerPaletteFilterTest, AGroupKeepsItsHiddenMemberWhenWrittenAgain) {
  // The layer is hidden before open(), so the palette never has a record for B. Its membership
  // must survive although the palette's set cannot hold it.
  setLayer(L"B", [](OdDbLayerTableRecord& layer) { layer.setIsHidden(true); });
  open();
  record(L"A")->isOff = true;
  ASSERT_TRUE(palette->writeLayerRecords());
  const std::string dir = zarnTestTempDir() + "/palette-hidden-member";
  ASSERT_EQ(std::system(("rm -rf '" + dir + "' && mkdir -p '" + dir + "'").c_str()), 0);
  const std::string listing = ezdxfLayerListing(database(), dir);
  ASSERT_FALSE(HasFailure());
  EXPECT_NE(listing.find("FILTER\tOuter\tkind=2\tparent=-\texpression=\tmembers=A,B\n"), std::string::npos)
      << listing;
}

TEST_F(LayerPaletteFilterTest, NewAndDeletedGroupFiltersAndTheirNames) {
  open();
  CString name;
  // The second argument chooses the kind of name: false gives a group filter's name and true a
  // properties filter's, each with the first free number.
  palette->makeUniqueFilterName(name, false);
  EXPECT_EQ(name, L"Group Filter1");
  palette->newGroupFilter(true);
  EXPECT_NE(itemCaptioned(L"Group Filter1"), nullptr);
  {
    // Written at once, as the drawing's current filter.
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(odlyGetLayerFilterManager(database())->getFilters(root, current), eOk);
    EXPECT_EQ(current->name(), OdString(L"Group Filter1"));
    EXPECT_TRUE(current->isIdFilter());
  }
  // Number 1 is now taken by the filter just made, so the same call moves on to 2.
  palette->makeUniqueFilterName(name, false);
  EXPECT_EQ(name, L"Group Filter2");
  palette->deleteFilterItemTree(itemCaptioned(L"Group Filter1"));
  EXPECT_EQ(itemCaptioned(L"Group Filter1"), nullptr);
  palette->makeUniqueFilterName(name, true);
  EXPECT_EQ(name, L"Properties Filter1");
  // A group cannot sit below a property filter: no node stays for it.
  palette->m_pFilterTree->SelectItem(itemCaptioned(L"Red"));
  // The message records are cleared so that the count below covers this refusal alone.
  zarnClearMessageBoxRecords();
  palette->newGroupFilter(false);
  EXPECT_EQ(childCaptions(itemCaptioned(L"Red")), Names{});
  EXPECT_EQ(zarnMessageBoxRecords().size(), 1u);
  // The root and the library's own filters stay.
  palette->deleteFilterItemTree(palette->m_pFilterTree->GetRootItem());
  EXPECT_NE(palette->m_pFilterTree->GetRootItem(), nullptr);
}

TEST_F(LayerPaletteFilterTest, ConvertingAPropertyFilterKeepsItsNestedFiltersAndTheShownRows) {
  // This runs on the filters SetUp has already stored and gives Red two children, before the
  // palette reads them.
  keepFilters([](OdLyLayerFilter& root) {
    for (const OdLyLayerFilterPtr& nested : root.getNestedFilters()) {
      if (nested->name() != OdString(L"Red")) continue;
      for (const wchar_t* childName : {L"R1", L"R2"}) {
        OdLyLayerFilterPtr child = OdLyLayerFilter::createObject();
        child->setName(childName);
        nested->addNested(child.get());
      }
    }
  });
  open();
  // The list shows 1x, A and C when the conversion runs, and these become the members of the new
  // group.
  palette->showFilterLayers(filterOf(L"Red"));
  palette->m_hCurrentItem = itemCaptioned(L"Red");
  palette->convertToGroupFilter();
  // The filter is looked up again because the conversion replaces the property filter with a group
  // object under the same caption; a pointer taken earlier would not be the new group.
  auto* group = dynamic_cast<OdLyLayerGroup*>(filterOf(L"Red"));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(palette->itemKind(itemCaptioned(L"Red")), CLayerPaletteDlg::kGroupNode);
  ASSERT_EQ(group->getNestedFilters().size(), 2u);
  EXPECT_EQ(names(palette->findGroupMembers(group)->members).size(), 3u);
  // The layers are the same as before, but now they come from membership and no longer from the
  // colour expression.
  EXPECT_EQ(names(collect(L"Red")), (Names{L"1x", L"A", L"C"}));
}

// Property edits ---------------------------------------------------------------------------

class LayerPaletteEditTest : public LayerPaletteTest {
 protected:
  // B is made current before the palette opens, so that a selection of several layers can include
  // the one that has special rules for off and freeze.
  void SetUp() override {
    LayerPaletteTest::SetUp();
    for (const wchar_t* name : {L"A", L"B", L"C"}) addLayer(name);
    database()->setCLAYER(layerNamed(L"B"));
    open();
    palette->showFilterLayers(palette->m_pRootFilter.get());
  }
};

TEST_F(LayerPaletteEditTest, OffGoesToEverySelectedLayerAndTheCurrentOneOnlyWithConsent) {
  selectRows({L"A", L"B", L"C"});
  zarnQueueMessageBoxAnswer(IDNO);  // B, the current layer, may go off
  // The record of the clicked row is returned, and by then the drawing is already written: the
  // next line reads the layers themselves.
  ASSERT_EQ(palette->editLayerProperty(rowOf(L"A"), CKvLayerListCtrl::kOn), record(L"A"));
  for (const wchar_t* name : {L"A", L"B", L"C"}) EXPECT_TRUE(layer(name)->isOff()) << name;
  // Clicked on the current layer, Yes keeps it on and the others follow the asked-for state.
  for (const wchar_t* name : {L"A", L"B", L"C"}) record(name)->isOff = false;
  // This write turns the three layers on again in the drawing too, so the second half starts from
  // the same state as the first.
  palette->writeLayerRecords();
  zarnQueueMessageBoxAnswer(IDYES);
  palette->editLayerProperty(rowOf(L"B"), CKvLayerListCtrl::kOn);
  EXPECT_FALSE(layer(L"B")->isOff());
  EXPECT_TRUE(layer(L"A")->isOff());
  EXPECT_TRUE(layer(L"C")->isOff());
}

TEST_F(LayerPaletteEditTest, TheCurrentLayerNeverFreezesAndDefpointsNeverPlots) {
  selectRows({L"A", L"B"});
  zarnClearMessageBoxRecords();
  // B is current and is refused with one message, but the refusal does not stop the edit: A is
  // still frozen.
  palette->editLayerProperty(rowOf(L"A"), CKvLayerListCtrl::kFreeze);
  EXPECT_TRUE(layer(L"A")->isFrozen());
  EXPECT_FALSE(layer(L"B")->isFrozen());
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
  EXPECT_EQ(zarnMessageBoxRecords()[0].text, L"The current layer cannot be frozen.");

  addLayer(L"defpoints");
  // The layer was added behind the palette's back, so the records must be loaded again and the
  // list refilled before it has a row to select.
  palette->refresh();
  palette->showFilterLayers(palette->m_pRootFilter.get());
  selectRows({L"defpoints"});
  zarnClearMessageBoxRecords();
  palette->editLayerProperty(rowOf(L"defpoints"), CKvLayerListCtrl::kPlot);
  // The name is written in lower case here and is still recognised, so the rule ignores case.
  EXPECT_TRUE(layer(L"defpoints")->isPlottable());
  ASSERT_EQ(zarnMessageBoxRecords().size(), 1u);
}

TEST_F(LayerPaletteEditTest, PickedValuesGoToEverySelectedLayerAndACancelChangesNothing) {
  selectRows({L"A", L"C"});
  // The picker takes its answer from a queued line, which must be in place before the edit starts.
  // The word red stands for colour 1.
  zarnQueueScriptLines(L"red");
  palette->editLayerProperty(rowOf(L"A"), CKvLayerListCtrl::kColor);
  EXPECT_EQ(layer(L"A")->color(), OdCmColor::fromIndex(1));
  EXPECT_EQ(layer(L"C")->color(), OdCmColor::fromIndex(1));
  // The plot style follows the new colour in the record as well, for C, which was selected but not
  // clicked.
  EXPECT_EQ(record(L"C")->plotStyle, L"Color_1");
  zarnQueueScriptLines(L"cancel");
  palette->editLayerProperty(rowOf(L"A"), CKvLayerListCtrl::kLineweight);
  EXPECT_EQ(layer(L"A")->lineWeight(), OdDb::kLnWtByLwDefault);
  zarnQueueScriptLines(L"0.50");
  // The click is on C and the check is on A: the picked value goes to the whole selection,
  // whichever of its rows was clicked.
  palette->editLayerProperty(rowOf(L"C"), CKvLayerListCtrl::kLineweight);
  EXPECT_EQ(layer(L"A")->lineWeight(), OdDb::kLnWt050);
  const OdDbObjectId dashed = addLinetype(L"DASHED");
  zarnQueueScriptLines(L"dashed");
  palette->editLayerProperty(rowOf(L"A"), CKvLayerListCtrl::kLinetype);
  EXPECT_EQ(layer(L"A")->linetypeObjectId(), dashed);
  EXPECT_EQ(layer(L"C")->linetypeObjectId(), dashed);
  // Colour-dependent plot styles: the plot style cell takes no choice.
  zarnQueueScriptLines(L"Style1");
  palette->editLayerProperty(rowOf(L"A"), CKvLayerListCtrl::kPlotStyle);
  EXPECT_EQ(record(L"A")->plotStyle, L"Color_1");
  // The plot style edit opened no picker, so its queued line is still waiting. It is cleared so
  // that no later picker takes it as an answer.
  zarnClearScriptLines();
  // A lock change redraws the drawing at once, for the locked-layer fading.
  CJwDrawingView* view = CJwSystem::instance()->documentContext().drawingView();
  const int updates = view->updates();
  palette->editLayerProperty(rowOf(L"A"), CKvLayerListCtrl::kLock);
  EXPECT_GT(view->updates(), updates);
  EXPECT_TRUE(layer(L"A")->isLocked());
  EXPECT_TRUE(layer(L"C")->isLocked());
  // Row -1, which rowOf gives for a name that is not shown, is accepted: the result is null and no
  // layer is edited.
  EXPECT_EQ(palette->editLayerProperty(-1, CKvLayerListCtrl::kLock), nullptr);
}

TEST_F(LayerPaletteEditTest, ApplyingDropsDeletedRecordsSelectsARowAndKeepsTheInvertState) {
  selectRows({L"C"});
  record(L"C")->state = kRecordDeleted;
  left->setInvertCheck(true);
  palette->m_bRefreshing = TRUE;
  EXPECT_EQ(palette->applyChanges(), 0);  // nothing is written while the palette rebuilds
  EXPECT_TRUE(hasLayer(L"C"));
  palette->m_bRefreshing = FALSE;
  EXPECT_EQ(palette->applyChanges(), 1);
  EXPECT_FALSE(hasLayer(L"C"));
  EXPECT_EQ(record(L"C"), nullptr);
  EXPECT_EQ(rowOf(L"C"), -1);
  // The selected row has gone with its record, and another one has taken over the selection, so
  // the list is not left without any.
  EXPECT_EQ(palette->m_pLayerList->GetSelectedCount(), 1u);
  EXPECT_EQ(docData().docData(), 1);
  EXPECT_TRUE(palette->m_bTrackCurrent);
}

TEST_F(LayerPaletteEditTest, ADeletionThatCouldNotBeWrittenKeepsItsRecordAndRow) {
  record(L"C")->state = kRecordDeleted;
  {
    // Held open elsewhere, the layer cannot be opened to be erased.
    OdDbLayerTableRecordPtr held = layerNamed(L"C").safeOpenObject(OdDb::kForWrite);
    // The result is 1 although the deletion failed, so it must not be read as a sign that every
    // change was stored.
    EXPECT_EQ(palette->applyChanges(), 1);
  }
  EXPECT_TRUE(hasLayer(L"C"));
  ASSERT_NE(record(L"C"), nullptr);
  ASSERT_NE(rowOf(L"C"), -1);
  // The row keeps its deleted state, so the next applyChanges tries again and succeeds once the
  // layer is no longer held open.
  EXPECT_EQ(palette->m_pLayerList->GetItemRow(rowOf(L"C"))->state, kRecordDeleted);
  palette->applyChanges();
  EXPECT_FALSE(hasLayer(L"C"));
  EXPECT_EQ(record(L"C"), nullptr);
  EXPECT_EQ(rowOf(L"C"), -1);
}

// A separate fixture, because LayerPaletteEditTest opens the palette in SetUp, and here the
// layout, the viewport and the override have to exist before that.
class LayerPalettePaperEditTest : public LayerPaletteTest {};

TEST_F(LayerPalettePaperEditTest, AColourInPaperSpaceBecomesTheViewportColourUnlessOverridden) {
  for (const wchar_t* name : {L"A", L"B"}) addLayer(name);
  const OdDbObjectId viewport = addViewport(OdGePoint3d(50, 50, 0));
  addViewport(OdGePoint3d(150, 50, 0));
  database()->setTILEMODE(false);
  // This makes the first viewport current. The override set for it on the next line is the one
  // loaded into B's record.
  setShort(L"CVPORT", 2);
  setLayer(L"B", [&](OdDbLayerTableRecord& layer) { layer.setColor(OdCmColor::fromIndex(3), viewport); });
  open();
  ASSERT_TRUE(record(L"B")->hasVpColor);
  // An override puts the palette's own node under the root.
  EXPECT_NE(itemCaptioned(L"Viewport Overrides"), nullptr);
  palette->showFilterLayers(palette->m_pRootFilter.get());
  selectRows({L"A", L"B"});
  zarnQueueScriptLines(L"5");
  palette->editLayerProperty(rowOf(L"A"), CKvLayerListCtrl::kColor);
  // A has no override, so its viewport colour follows the picked colour 5. B keeps 3 in the
  // viewport, while its own colour changes to 5 all the same.
  EXPECT_EQ(record(L"A")->vpColor, OdCmColor::fromIndex(5));
  EXPECT_EQ(record(L"A")->vpPlotStyle, L"Color_5");
  EXPECT_EQ(record(L"B")->vpColor, OdCmColor::fromIndex(3));
  bool overridden = false;
  EXPECT_EQ(layer(L"B")->color(viewport, &overridden), OdCmColor::fromIndex(3));
  EXPECT_TRUE(overridden);
  EXPECT_EQ(layer(L"B")->color(), OdCmColor::fromIndex(5));
  // The last override removed: the node goes at the next update.
  record(L"B")->hasVpColor = false;
  // Clearing the flag in the record is enough: the write removes the override from the layer, and
  // the tree is updated along with it.
  palette->applyChanges();
  EXPECT_EQ(itemCaptioned(L"Viewport Overrides"), nullptr);
  layer(L"B")->color(viewport, &overridden);
  // The variable was true before the last query, so false here proves that the override is gone
  // from the drawing and not just from the record.
  EXPECT_FALSE(overridden);
}

}  // namespace
