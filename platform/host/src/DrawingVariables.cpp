/*
 * Reads and writes one drawing's system variables by choosing where each value lives. Both
 * directions try the same order: CTAB, CANNOSCALE and, in a drawing of named plot styles,
 * CPLOTSTYLE have database calls of their own, then the header serves the names it knows, and
 * DrawingStore::own takes what is left. Writing CVPORT or TILEMODE also moves the drawing between
 * viewports, and the TILEMODE steps call the read and write functions again for CVPORT.
 */
#include "DrawingVariables.h"

#include <host/Viewports.h>

#include <host/Documents.h>
#include <host/LayoutManager.h>

#include <drawing/DbCurrentPlotStyle.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbLayoutManager.h>
#include <drawing/DbObjectContext.h>
#include <drawing/DbPlaceHolder.h>

#include <string_view>

namespace zarn::host {

namespace {

bool inHeader(const DrawingStore& store, const ZarnHeaderVariable* header)
{
    return store.database && header;
}

// The TILEMODE steps work on CVPORT while their caller holds TILEMODE's header entry, so CVPORT's
// entry is looked up here, once for the whole run.
const ZarnHeaderVariable* cvportHeader()
{
    static const ZarnHeaderVariable* const header = zarnHeaderVariable(OdString(L"CVPORT"));
    return header;
}

// CTAB is the database's current layout: read from it, and set by making
// the layout current.
bool isCurrentLayout(const DrawingStore& store, const std::wstring& upperName)
{
    // The match is exact, so the name must arrive in upper case. Without a database CTAB falls
    // through to the values kept per document.
    return store.database && std::wstring_view(upperName) == std::wstring_view(L"CTAB");
}

// CANNOSCALE is the drawing's current annotation scale: read from it, and
// set to a scale of its list only.
bool isCurrentAnnotationScale(const DrawingStore& store, const std::wstring& upperName)
{
    return store.database && std::wstring_view(upperName) == std::wstring_view(L"CANNOSCALE");
}

// Each link may be missing: the manager, its collection of scales, or a scale of that name. A null
// from one carries on to the last test, which answers RTREJ before the database is touched.
int setCurrentAnnotationScale(OdDbDatabase* database, const std::wstring& name)
{
    OdDbObjectContextManagerPtr manager = oddbObjectContextManager(database);
    OdDbObjectContextCollectionPtr scales =
        manager.isNull() ? OdDbObjectContextCollectionPtr() : manager->contextCollection(L"ACDB_ANNOTATIONSCALES");
    OdDbAnnotationScalePtr scale =
        scales.isNull() ? OdDbAnnotationScalePtr() : OdDbAnnotationScale::cast(scales->getContext(name.c_str()));
    return !scale.isNull() && oddbSetCANNOSCALE(database, scale) == eOk ? RTNORM : RTREJ;
}

// CPLOTSTYLE in a drawing of named plot styles is the drawing's plot style
// of new entities, which they take when made.
bool isCurrentPlotStyle(const DrawingStore& store, const std::wstring& upperName)
{
    // With PSTYLEMODE set this is false, and CPLOTSTYLE is handled like an ordinary variable.
    return store.database && !store.database->getPSTYLEMODE() &&
           std::wstring_view(upperName) == std::wstring_view(L"CPLOTSTYLE");
}

std::wstring currentPlotStyleName(OdDbDatabase* database)
{
    OdDbObjectId placeholder;
    // The placeholder id counts only for kPlotStyleNameById; the other kinds are told by their
    // type alone.
    switch (oddbCurrentPlotStyle(database, placeholder)) {
    case OdDb::kPlotStyleNameByBlock:
        return L"ByBlock";
    case OdDb::kPlotStyleNameById:
        return oddbPlotStyleNameOf(placeholder).c_str();
    default:
        return L"ByLayer";
    }
}

int setCurrentPlotStyle(OdDbDatabase* database, const std::wstring& name)
{
    const OdString text(name.c_str());
    OdResult status = eOk;
    // The two reserved words are compared without regard to case and before the style lookup, so
    // "bylayer" is taken as ByLayer and never as the name of a style.
    if (text.iCompare(L"ByLayer") == 0)
        status = oddbSetCurrentPlotStyle(database, OdDb::kPlotStyleNameByLayer);
    else if (text.iCompare(L"ByBlock") == 0)
        status = oddbSetCurrentPlotStyle(database, OdDb::kPlotStyleNameByBlock);
    else
        status = oddbSetCurrentPlotStyle(database, OdDb::kPlotStyleNameById, oddbPlotStyleNameId(database, text, true));
    return status == eOk ? RTNORM : RTREJ;
}

}  // namespace

bool readDrawingVariable(const DrawingStore& store, const std::wstring& upperName,
                         const ZarnHeaderVariable* header, short wanted, SysVarValue& value)
{
    if (isCurrentLayout(store, upperName)) {
        value = SysVarValue::ofText(OdDbLayoutManager::currentLayoutName(store.database).c_str());
        // The value is text, so a request for another type is answered with false.
        return wanted == RTSTR;
    }
    if (isCurrentAnnotationScale(store, upperName)) {
        OdDbAnnotationScalePtr current = oddbGetCANNOSCALE(store.database);
        if (current.isNull())
            return false;
        value = SysVarValue::ofText(current->getName().c_str());
        return wanted == RTSTR;
    }
    if (isCurrentPlotStyle(store, upperName)) {
        value = SysVarValue::ofText(currentPlotStyleName(store.database).c_str());
        return wanted == RTSTR;
    }
    // The header's value in a buffer of our own: no allocation but a string's.
    if (inHeader(store, header)) {
        resbuf given{};
        if (!zarnGetHeaderVariable(store.database, header, given))
            return false;
        const bool read = SysVarValue::fromResbuf(&given, wanted, value);
        // fromResbuf() reads the string through this buffer, so it is released only afterwards,
        // whether or not the read succeeded.
        if (given.restype == RTSTR)
            odutDelString(given.resval.rstring);
        return read;
    }
    const SysVarValue* own = store.own.find(upperName);
    // No conversion is tried here: a value kept as RTSHORT is not found when RTSTR is wanted, and
    // the caller's value stays as it was.
    if (!own || own->type != wanted)
        return false;
    value = *own;
    return true;
}

int writeDrawingVariable(const DrawingStore& store, const std::wstring& upperName,
                         const ZarnHeaderVariable* header, const SysVarValue& value)
{
    if (isCurrentLayout(store, upperName)) {
        store.own.setLayoutViewport(0);
        return zarnSwitchLayout(store.database, value.text.c_str()) == eOk ? RTNORM : RTREJ;
    }
    if (isCurrentAnnotationScale(store, upperName))
        return setCurrentAnnotationScale(store.database, value.text);
    if (isCurrentPlotStyle(store, upperName))
        return setCurrentPlotStyle(store.database, value.text);
    // A value outside the header is stored as given, with no check of its type or range.
    if (!inHeader(store, header)) {
        store.own.set(upperName, value);
        if (upperName == L"CVPORT" && store.database)
            enterLayoutViewport(*store.database, value.integer);
        return RTNORM;
    }
    resbuf given{};
    if (!value.toResbuf(&given))
        return RTERROR;
    const bool tilemode = upperName == L"TILEMODE";
    // Taken before the header is written, since getTILEMODE() would afterwards give the new value
    // and the change of space could not be told from a repeated setting.
    const bool wasTiled = store.database->getTILEMODE();
    const OdResult status = zarnSetHeaderVariable(store.database, header, &given);
    if (given.restype == RTSTR)
        odutDelString(given.resval.rstring);
    if (status != eOk)
        return RTREJ;
    // The drawing keeps CVPORT; entering a viewport still shows its view.
    if (upperName == L"CVPORT")
        enterLayoutViewport(*store.database, value.integer);
    // Model space works in its one tiled viewport, CVPORT 2; the layout's
    // number is kept for going back to it.
    if (tilemode && value.integer != 0 && !wasTiled) {
        // The layout's number has to be saved before CVPORT becomes 2, which would overwrite it.
        // The nested write is for CVPORT, so it does not come back to these steps.
        SysVarValue cvport;
        if (readDrawingVariable(store, L"CVPORT", cvportHeader(), RTSHORT, cvport))
            store.own.setLayoutViewport(cvport.integer);
        writeDrawingVariable(store, L"CVPORT", cvportHeader(), SysVarValue::ofShort(2));
    }
    // Entering a layout takes back the number it had, and enters its paper
    // space when its viewports include none of that number, as its tab would.
    if (tilemode && value.integer == 0) {
        // Example: the layout was left in viewport 3 and model space shows 2. Then current is 2
        // and number becomes 3; if the layout still has viewport 3, CVPORT is written as 3,
        // otherwise as 1. When TILEMODE was 0 already, the number kept for the layout is ignored
        // and the current one is tested instead.
        SysVarValue cvport;
        const long long current =
            readDrawingVariable(store, L"CVPORT", cvportHeader(), RTSHORT, cvport) ? cvport.integer : 2;
        long long number = current;
        if (wasTiled && store.own.layoutViewport() > 0)
            number = store.own.layoutViewport();
        store.own.setLayoutViewport(0);
        if (number != 1 && !layoutHasViewport(*store.database, number))
            number = 1;
        // Writing CVPORT enters the viewport by itself; an unchanged number needs no write, but
        // the viewport must still be entered.
        if (number != current)
            writeDrawingVariable(store, L"CVPORT", cvportHeader(), SysVarValue::ofShort(number));
        else
            enterLayoutViewport(*store.database, number);
    }
    return RTNORM;
}

// The fallback is returned both when the drawing holds no value and when the value cannot be had
// as RTSHORT.
long long drawingShort(KvApDocument& document, const wchar_t* upperName, long long newDrawingValue)
{
    SysVarValue value;
    const DrawingStore store{document.database(), document.drawingVariables()};
    return readDrawingVariable(store, upperName, zarnHeaderVariable(OdString(upperName)), RTSHORT, value) ? value.integer
                                                                                      : newDrawingValue;
}

}  // namespace zarn::host
