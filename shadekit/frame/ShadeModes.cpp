// The command-line shade modes: a shade mode becomes a temporary ("*")
// copy of the viewport's style with the mode's settings, changed in place
// while the viewport shows it.
#include "frame/ShadeCommands.h"
#include "frame/ShadeTexts.h"

#include <kitbase/utils/ObjectState.h>
#include <moduleframe/ResText.h>

#include <host/Documents.h>
#include <host/Editor.h>
#include <host/PlotDeskServices.h>
#include <host/ViewportStyles.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbLayerTable.h>
#include <drawing/DbLayout.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/OdError.h>
#include <drawing/ResBuf.h>

RX_DEFINE_COMMAND_DESC(CKvSubShademodeCmd)
RX_DEFINE_COMMAND_DESC(CKvSubShademodeZarnCmd)
RX_DEFINE_COMMAND_DESC(CKvShademodeCmd)

namespace {

typedef OdGiVisualStyleProperties ShadeProp;

// A missing manager, document or database all end in null, which callers have to test.
OdDbDatabase* shadeDatabase() {
  KvApDocumentManager* manager = kvDocManagerPtr();
  KvApDocument* document = manager ? manager->curDocument() : nullptr;
  return document ? document->database() : nullptr;
}

// Opens a visual style for write; null for a null id, another kind of
// object, or a failure the library throws.
OdDbVisualStyle* openStyleForWrite(const OdDbObjectId& id) {
  if (id.isNull())
    return nullptr;
  OdDbObject* object = nullptr;
  // Opening can fail in two ways, by a status or by a thrown OdError. Both become null, so callers
  // need a single test.
  try {
    if (oddbOpenObject(object, id, OdDb::kForWrite) != eOk)
      return nullptr;
  } catch (const OdError&) {
    return nullptr;
  }
  // The object is already open for write here, so it must be closed before it is turned down. On
  // success it stays open and the caller has to close it.
  if (!object->isKindOf(OdDbVisualStyle::desc())) {
    object->close();
    return nullptr;
  }
  return static_cast<OdDbVisualStyle*>(object);
}

OdCmEntityColor noneColor() {
  OdCmEntityColor color;
  color.setColor(0xC8000000u);
  return color;
}

void setInt(OdDbVisualStyle* style, ShadeProp::Property property, int value) {
  const OdGiVariant variant(value);
  style->setTrait(property, &variant, OdGiVisualStyleOperations::kSet);
}
// The type of the value picks the variant's constructor, so a real trait goes through here even
// when its value is whole, such as a crease angle of 1.0.
void setReal(OdDbVisualStyle* style, ShadeProp::Property property, double value) {
  const OdGiVariant variant(value);
  style->setTrait(property, &variant, OdGiVisualStyleOperations::kSet);
}
void setNone(OdDbVisualStyle* style, ShadeProp::Property property) {
  const OdGiVariant variant(noneColor());
  style->setTrait(property, &variant, OdGiVisualStyleOperations::kSet);
}

// Reads the trait, sets bits, then clears bits, so a bit in both masks ends up cleared and a bit
// in neither keeps its value. With current 25, clearMask 11 and setMask 4: 25 | 4 is 29, and 29 &
// ~11 is 20. Bit 16 survives, bits 1 and 8 go and bit 4 is added.
OdResult setBits(ShadeProp::Property property, int clearMask, int setMask, OdDbVisualStyle* style) {
  if (!style)
    return eInvalidInput;
  const OdGiVariant current = style->trait(property);
  const OdGiVariant changed((current.asInt() | setMask) & ~clearMask);
  return style->setTrait(property, &changed, OdGiVisualStyleOperations::kSet);
}

// Lowest free key of "*A1", "*A2" ...: a new temporary style never takes
// the key of one another viewport still shows.
OdString freeTemporaryKey(const OdDbDictionary* dictionary) {
  // Counting starts at 1 each time, so gaps are filled: with *A1 and *A3 taken the result is *A2.
  // The key of an erased style counts as free.
  for (int number = 1;; ++number) {
    OdString key;
    key.format(L"*A%d", number);
    const OdDbObjectId taken = dictionary->getAt(key);
    if (taken.isNull() || taken.isErased())
      return key;
  }
}

// Whether the current viewport is a layout viewport on a locked layer.
bool activeViewportIsLocked() {
  // An active viewport that is not an OdDbViewport, such as a model viewport's table record, gives
  // a null cast and counts as not locked.
  OdDbViewportPtr viewport = OdDbViewport::cast(kvedActiveViewportId().openObject());
  if (viewport.isNull())
    return false;
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(viewport->layerId().openObject());
  return !layer.isNull() && layer->isLocked();
}

// Model viewports are table records and layout viewports are OdDbViewport objects, so both kinds
// are tried; anything else gives a null id. The smart pointer keeps the object alive while the raw
// pointers taken from the casts are used.
OdDbObjectId styleOfViewport(const OdDbObjectId& id) {
  OdDbObjectPtr object = id.openObject();
  if (const OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(object).get())
    return record->visualStyle();
  if (const OdDbViewport* viewport = OdDbViewport::cast(object).get())
    return viewport->visualStyle();
  return OdDbObjectId();
}

// Whether a viewport other than the current one shows the style: the model
// viewports, then the viewports of every layout.
bool shownByAnotherViewport(const OdDbObjectId& style) {
  const OdDbObjectId active = kvedActiveViewportId();
  OdArray<OdDbObjectId> viewports;
  VisualStyleComn::getAllViewportTableRecord(viewports);
  if (OdDbDatabase* database = shadeDatabase()) {
    OdDbDictionaryPtr layouts = database->getLayoutDictionaryId().openObject();
    // Without a layout dictionary the iterator starts out null and the loop body never runs, so
    // only the model viewports are compared.
    for (OdDbDictionaryIteratorPtr it = layouts.isNull() ? OdDbDictionaryIteratorPtr() : layouts->newIterator();
         !it.isNull() && !it->done(); it->next()) {
      OdDbLayoutPtr layout = OdDbLayout::cast(it->objectId().openObject());
      if (!layout.isNull()) viewports.append(layout->getViewportArray());
    }
  }
  for (const OdDbObjectId& id : viewports)
    if (id != active && styleOfViewport(id) == style)
      return true;
  return false;
}

struct ShadeKeyword {
  const wchar_t* global;
  OdGiVisualStyle::Type type;
};
// The answer is compared with these words as a whole and without regard to case, so "Flat" and
// "fLat+edges" cannot be confused. The spelling must stay in step with the keyword list given to
// kvedInitGet.
const ShadeKeyword kShadeKeywords[] = {
    {L"2D", OdGiVisualStyle::k2DWireframe},       {L"3D", OdGiVisualStyle::k3DWireframe},
    {L"Hidden", OdGiVisualStyle::kHidden},         {L"Flat", OdGiVisualStyle::kFlat},
    {L"Gouraud", OdGiVisualStyle::kGouraud},       {L"fLat+edges", OdGiVisualStyle::kFlatWithEdges},
    {L"gOuraud+edges", OdGiVisualStyle::kGouraudWithEdges},
};

// SHADEMODE from a program and -SHADEMODE: one run of the steps.
int runShadeMode(ShadeVariant variant) {
  // Tested before the prompt, so nobody is asked for a mode when the viewport has no style to
  // start from.
  if (kvdbGetViewportVisualStyle().isNull())
    return RTERROR;
  OdDbObjectId styleId;
  if (selectShadeMode(variant, styleId) != RTNORM)
    return RTERROR;
  // A choice can succeed and still bring no id. The viewport then keeps its style, the display is
  // refreshed and the caller gets an error.
  if (styleId.isNull()) {
    kvedUpdateDisplay();
    return RTERROR;
  }
  // styleId may be the style the viewport already has, when its traits were changed in place or
  // its layer is locked.
  VisualStyleComn::setViewStyle(styleId);
  kvedUpdateDisplay();
  // The host refuses a viewport on a locked layer: no style was made current.
  return activeViewportIsLocked() ? RTERROR : RTNORM;
}

}  // namespace

OdResult setEdgeStyleBits(int clearMask, int setMask, OdDbVisualStyle* style) {
  return setBits(ShadeProp::kEdgeStyles, clearMask, setMask, style);
}

OdResult setEdgeModifierBits(int clearMask, int setMask, OdDbVisualStyle* style) {
  return setBits(ShadeProp::kEdgeModifiers, clearMask, setMask, style);
}

// The style must be open for write, and closing it is left to the caller. Traits that a mode does
// not name keep the values of the style it started from, so the result depends on that style too.
int setShadeModeTraits(ShadeVariant variant, OdGiVisualStyle::Type type, OdDbVisualStyle* style) {
  if (!style)
    return RTERROR;
  const bool commandLine = variant == ShadeVariant::kCommandLine;
  switch (type) {
    case OdGiVisualStyle::kFlat:
    case OdGiVisualStyle::kGouraud:
      setInt(style, ShadeProp::kFaceLightingModel, 2);
      // Flat and Gouraud differ in this trait alone, 1 against 2; the same holds for the two modes
      // with edges below.
      setInt(style, ShadeProp::kFaceLightingQuality, type == OdGiVisualStyle::kFlat ? 1 : 2);
      setInt(style, ShadeProp::kFaceColorMode, 1);
      setInt(style, ShadeProp::kFaceModifiers, 2);
      setReal(style, ShadeProp::kFaceOpacity, 0.6);
      setInt(style, ShadeProp::kEdgeModel, 0);
      // Mask 6 clears bits 2 and 4, mask 4 only bit 4. Edge styles of 6 become 0 from the command
      // line but 2 from a program, where bit 2 is kept.
      setEdgeStyleBits(commandLine ? 6 : 4, 0, style);
      break;
    case OdGiVisualStyle::kFlatWithEdges:
    case OdGiVisualStyle::kGouraudWithEdges:
      setInt(style, ShadeProp::kFaceLightingModel, 2);
      setInt(style, ShadeProp::kFaceLightingQuality, type == OdGiVisualStyle::kFlatWithEdges ? 1 : 2);
      setInt(style, ShadeProp::kFaceColorMode, 1);
      setInt(style, ShadeProp::kFaceModifiers, 2);
      setReal(style, ShadeProp::kFaceOpacity, 0.6);
      setInt(style, ShadeProp::kEdgeModel, 1);
      setNone(style, ShadeProp::kEdgeColor);
      setEdgeModifierBits(11, 4, style);
      setInt(style, ShadeProp::kEdgeJitterAmount, 2);
      setInt(style, ShadeProp::kEdgeOverhang, 6);
      setReal(style, ShadeProp::kEdgeCreaseAngle, 1.0);
      // Clears bits 2, 4 and 8 and sets none; bit 1 and the bits above 8 stay as they were.
      setEdgeStyleBits(14, 0, style);
      setInt(style, ShadeProp::kEdgeObscuredLinePattern, 1);
      setNone(style, ShadeProp::kEdgeObscuredColor);
      break;
    case OdGiVisualStyle::k3DWireframe:
      setInt(style, ShadeProp::kFaceLightingModel, 0);
      setInt(style, ShadeProp::kEdgeModel, 1);
      setNone(style, ShadeProp::kEdgeColor);
      setEdgeModifierBits(11, 4, style);
      setInt(style, ShadeProp::kEdgeJitterAmount, 2);
      setInt(style, ShadeProp::kEdgeOverhang, 6);
      setReal(style, ShadeProp::kEdgeCreaseAngle, 1.0);
      // Unlike the modes with edges, this one turns bit 4 on. Edge styles of 3 become 3 | 4 = 7,
      // then 7 & ~10 = 5.
      setEdgeStyleBits(10, 4, style);
      setInt(style, ShadeProp::kEdgeObscuredLinePattern, 1);
      setNone(style, ShadeProp::kEdgeObscuredColor);
      break;
    case OdGiVisualStyle::kHidden:
      setInt(style, ShadeProp::kFaceLightingModel, 1);
      setInt(style, ShadeProp::kFaceLightingQuality, 0);
      setInt(style, ShadeProp::kFaceColorMode, 2);
      setInt(style, ShadeProp::kEdgeModel, 2);
      setNone(style, ShadeProp::kEdgeColor);
      // 27 is 16 + 8 + 2 + 1, so bit 4, which the other edge modes set, is left here as the
      // starting style had it.
      setEdgeModifierBits(27, 0, style);
      setInt(style, ShadeProp::kEdgeJitterAmount, 2);
      setInt(style, ShadeProp::kEdgeOverhang, 6);
      setReal(style, ShadeProp::kEdgeCreaseAngle, commandLine ? 40.0 : 0.0);
      // From the command line bit 2 is set and bits 4 and 8 are cleared; from a program all three
      // are cleared. Edge styles of 4 thus become 2 or 0.
      if (commandLine)
        setEdgeStyleBits(12, 2, style);
      else
        setEdgeStyleBits(14, 0, style);
      setInt(style, ShadeProp::kEdgeHaloGap, 0);
      break;
    // 2D wireframe ends up here when its preset could not be found; only the command-line settings
    // below then apply.
    default:
      break;
  }
  // Runs after the switch for every type, so -SHADEMODE also sets the shadow type to 0 and clears
  // modifier bit 64 in modes whose case does not touch them.
  if (commandLine) {
    setInt(style, ShadeProp::kDisplayShadowType, 0);
    setEdgeModifierBits(64, 0, style);
  }
  return RTNORM;
}

// Gives back one of three ids: the current style untouched on a locked layer, the current
// temporary style changed in place, or a new temporary copy. styleId is reset first, so an early
// failure leaves it null.
int makeShadeModeStyle(ShadeVariant variant, OdGiVisualStyle::Type type, OdDbObjectId& styleId) {
  styleId = OdDbObjectId();
  const OdDbObjectId currentId = kvdbGetViewportVisualStyle();
  if (currentId.isNull())
    return RTERROR;
  // The style stays open for write from here, so every later way out must close it first.
  OdDbVisualStyle* current = openStyleForWrite(currentId);
  if (!current)
    return RTERROR;
  OdString name;
  {
    // A style does not give its own key here; the dictionary that owns it is asked. If the owner
    // cannot be opened the name stays empty, and the method stops, as it could not tell a
    // temporary style from a named one.
    OdDbDictionary* owner = nullptr;
    if (oddbOpenObject(owner, current->ownerId(), OdDb::kForRead) == eOk) {
      name = owner->nameAt(currentId);
      owner->close();
    }
  }
  if (name.isEmpty()) {
    current->close();
    return RTERROR;
  }
  // A viewport on a locked layer keeps what it shows: its temporary style is
  // not changed in place (the viewport changed all the same) and no copy is
  // made (one was left behind at each try); the host refuses with its box.
  if (activeViewportIsLocked()) {
    styleId = currentId;
    current->close();
    return RTNORM;
  }
  // Changed in place only while this viewport alone shows it: another
  // viewport's view changed along.
  if (name[0] == L'*' && !shownByAnotherViewport(currentId)) {
    const int result = setShadeModeTraits(variant, type, current);
    styleId = currentId;
    current->close();
    return result;
  }
  OdDbDatabase* database = shadeDatabase();
  if (!database) {
    current->close();
    return RTERROR;
  }
  // The clone carries over the traits the mode does not set. The original is closed unchanged, so
  // a named style is never altered by a shade mode.
  OdDbVisualStylePtr copy = OdDbVisualStyle::cast(current->clone());
  current->close();
  if (copy.isNull())
    return RTERROR;
  // The copy would otherwise keep the type and the internal flag of the style it was cloned from.
  copy->setType(OdGiVisualStyle::kCustom);
  copy->setInternalUseOnly(false);
  OdDbObjectId newId;
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, database->getVisualStyleDictionaryId(true), OdDb::kForWrite) == eOk) {
    // newId tells whether the copy was stored: it stays null both when the dictionary cannot be
    // opened and when setAt adds nothing.
    dictionary->setAt(freeTemporaryKey(dictionary), copy, newId);
    dictionary->close();
  }
  if (newId.isNull())
    return RTERROR;  // the copy never reached the drawing: the pointer frees it
  // The copy is still open after setAt, so its traits can be set before it is closed and shown.
  const int result = setShadeModeTraits(variant, type, copy.get());
  copy->close();
  styleId = newId;
  return result;
}

int selectShadeMode(ShadeVariant variant, OdDbObjectId& styleId) {
  ResText prompt(shadetext::kShadeModePrompt, shadetext::kShadeModePromptDefault);
  ResText keywords(shadetext::kShadeModeKeywords, shadetext::kShadeModeKeywordsDefault);
  // The keyword list applies to the next input call, so nothing that asks for input may come
  // between this and kvedGetKword.
  const int initialised = kvedInitGet(0, keywords.loadKeyword());
  if (initialised != RTNORM)
    return initialised;
  wchar_t answer[kShadeNameSize] = {};
  if (kvedGetKword(prompt.load(), answer, kShadeNameSize) != RTNORM)
    return RTERROR;
  OdGiVisualStyle::Type type = OdGiVisualStyle::k2DWireframe;
  bool known = false;
  for (const ShadeKeyword& keyword : kShadeKeywords) {
    if (OdString(answer).iCompare(keyword.global) == 0) {
      type = keyword.type;
      known = true;
      break;
    }
  }
  if (!known)
    return RTERROR;
  // 2D wireframe uses the drawing's own style for that type and needs no copy. Only when the
  // lookup fails does it go on to makeShadeModeStyle like the other modes.
  if (type == OdGiVisualStyle::k2DWireframe && VisualStyleComn::getVSObjIdFromType(type, styleId))
    return RTNORM;
  return makeShadeModeStyle(variant, type, styleId);
}

// variant() is virtual, so the derived -SHADEMODE class reuses this method and changes only the
// settings applied.
int CKvSubShademodeCmd::execute() { return runShadeMode(variant()); }

int CKvShademodeCmd::execute() {
  // A call from LISP or a program gets the keyword prompt with the program variant, since the base
  // class is created here. A typed SHADEMODE runs the steps of VSCURRENT instead.
  if (jwutads::isCalledLispOrArx()) {
    CKvSubShademodeCmd steps;
    return steps.execute();
  }
  CKvVSCurrentCmd steps;
  return steps.execute();
}
