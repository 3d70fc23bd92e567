#include "SysVarEntry.h"

#include <cmath>
#include <limits>
#include <drawing/GeAngle.h>

namespace zarn::host {

namespace {


KvSysVarLimits range(double min, double max)
{
    return {true, min, max};
}

KvSysVarLimits atLeast(double min)
{
    return {true, min, std::numeric_limits<double>::max()};
}

// Any value greater than min.
KvSysVarLimits above(double min)
{
    return {true, std::nextafter(min, std::numeric_limits<double>::max()), std::numeric_limits<double>::max()};
}

SysVarEntry row(const wchar_t* name, KvSysVarStorage storage, SysVarValue value,
                KvSysVarLimits limits = {}, bool readOnly = false)
{
    SysVarEntry entry;
    entry.name = name;
    entry.storage = storage;
    entry.defaultValue = value;
    entry.value = value;
    entry.limits = limits;
    entry.readOnly = readOnly;
    return entry;
}

SysVarEntry readOnlyRow(const wchar_t* name, KvSysVarStorage storage, SysVarValue value)
{
    return row(name, storage, value, {}, true);
}

}  // namespace

// Defaults are those a user of the CAD host expects of a new drawing. A
// document keeps the variables its database holds in the drawing's header,
// whose defaults these agree with; these are the values without a document.
std::vector<SysVarEntry> hostSysVarTable()
{
    using V = SysVarValue;
    constexpr auto drawing = KvSysVarStorage::kDrawing;
    constexpr auto session = KvSysVarStorage::kSession;
    constexpr auto saved = KvSysVarStorage::kSaved;

    return {
        // Units and number texts.
        row(L"LUNITS", drawing, V::ofShort(2), range(1, 5)),
        row(L"LUPREC", drawing, V::ofShort(4), range(0, 8)),
        row(L"AUNITS", drawing, V::ofShort(0), range(0, 4)),
        row(L"AUPREC", drawing, V::ofShort(0), range(0, 8)),
        row(L"ANGBASE", drawing, V::ofReal(0.0)),
        row(L"ANGDIR", drawing, V::ofShort(0), range(0, 1)),
        row(L"UNITMODE", drawing, V::ofShort(0), range(0, 1)),
        row(L"DIMZIN", drawing, V::ofShort(0), range(0, 15)),
        row(L"INSUNITS", drawing, V::ofShort(4), range(0, 24)),

        // Drawing state.
        row(L"LASTPOINT", drawing, V::ofPoint3(0.0, 0.0, 0.0)),
        row(L"LASTANGLE", drawing, V::ofReal(0.0)),
        row(L"ELEVATION", drawing, V::ofReal(0.0)),
        row(L"THICKNESS", drawing, V::ofReal(0.0)),
        row(L"TRACEWID", drawing, V::ofReal(0.05), atLeast(0.0)),
        row(L"TILEMODE", drawing, V::ofShort(1), range(0, 1)),
        row(L"CVPORT", drawing, V::ofShort(2), range(1, 32767)),
        row(L"CLAYER", drawing, V::ofText(L"0")),
        row(L"CTAB", drawing, V::ofText(L"Model")),
        row(L"CELWEIGHT", drawing, V::ofShort(-1), range(-3, 211)),
        // The colour of new objects: "BYLAYER", "BYBLOCK", an index or "r,g,b".
        row(L"CECOLOR", drawing, V::ofText(L"BYLAYER")),
        // The snap grid's angle, radians; RULESURF starts circles there.
        row(L"SNAPANG", drawing, V::ofReal(0.0)),
        row(L"CANNOSCALE", drawing, V::ofText(L"1:1")),
        // The plot style of new objects in a drawing of named plot styles.
        row(L"CPLOTSTYLE", drawing, V::ofText(L"ByLayer")),
        // The material of new objects, by name.
        row(L"CMATERIAL", drawing, V::ofText(L"ByLayer")),
        // Whether the scale list hides the scales that external references brought.
        row(L"HIDEXREFSCALES", drawing, V::ofShort(1), range(0, 1)),
        row(L"HYPERLINKBASE", drawing, V::ofText(L"")),
        row(L"ORTHOMODE", drawing, V::ofShort(0), range(0, 1)),
        row(L"LIMCHECK", drawing, V::ofShort(0), range(0, 1)),
        row(L"LIMMIN", drawing, V::ofPoint2(0.0, 0.0)),
        row(L"LIMMAX", drawing, V::ofPoint2(12.0, 9.0)),
        readOnlyRow(L"EXTMIN", drawing, V::ofPoint3(1e20, 1e20, 1e20)),
        readOnlyRow(L"EXTMAX", drawing, V::ofPoint3(-1e20, -1e20, -1e20)),
        readOnlyRow(L"PSTYLEMODE", drawing, V::ofShort(1)),

        // Drawing and display settings the header keeps.
        row(L"INSBASE", drawing, V::ofPoint3(0.0, 0.0, 0.0)),
        row(L"MEASUREMENT", drawing, V::ofShort(1), range(0, 1)),
        row(L"LTSCALE", drawing, V::ofReal(1.0), range(1e-10, 1e100)),
        row(L"CELTSCALE", drawing, V::ofReal(1.0), range(1e-10, 1e100)),
        row(L"PSLTSCALE", drawing, V::ofShort(1), range(0, 1)),
        row(L"TEXTSIZE", drawing, V::ofReal(2.5), range(1e-10, 1e100)),
        row(L"MIRRTEXT", drawing, V::ofShort(0), range(0, 1)),
        row(L"FILLMODE", drawing, V::ofShort(1), range(0, 1)),
        row(L"PLINEWID", drawing, V::ofReal(0.0), range(0.0, 1e100)),
        // Point styles: a shape 0 to 4, plus 32 (circle) and/or 64 (square).
        row(L"PDMODE", drawing, V::ofShort(0), range(0, 100)),
        row(L"PDSIZE", drawing, V::ofReal(0.0)),
        row(L"DISPSILH", drawing, V::ofShort(0), range(0, 1)),
        row(L"SURFTAB1", drawing, V::ofShort(6), range(2, 32766)),
        row(L"SURFTAB2", drawing, V::ofShort(6), range(2, 32766)),
        row(L"MESHTYPE", drawing, V::ofShort(1), range(0, 1)),
        row(L"PLINETYPE", drawing, V::ofShort(2), range(0, 2)),
        row(L"DONUTID", drawing, V::ofReal(0.5), atLeast(0.0)),
        row(L"DONUTOD", drawing, V::ofReal(1.0), atLeast(1e-10)),

        // The view and the UCS are computed (ViewVariables.cpp).

        // Modeling.
        row(L"SURFU", drawing, V::ofShort(6), range(0, 200)),
        row(L"SURFV", drawing, V::ofShort(6), range(0, 200)),
        row(L"ISOLINES", drawing, V::ofShort(4), range(0, 2047)),
        row(L"FACETRES", drawing, V::ofReal(0.5), range(0.01, 10.0)),
        row(L"DELOBJ", drawing, V::ofShort(1), range(-3, 3)),
        row(L"SURFACEASSOCIATIVITY", drawing, V::ofShort(1), range(0, 1)),
        row(L"SURFACEMODELINGMODE", drawing, V::ofShort(0), range(0, 1)),
        row(L"FILLETRAD", drawing, V::ofReal(0.0), atLeast(0.0)),
        row(L"CHAMFERA", drawing, V::ofReal(0.0), atLeast(0.0)),
        row(L"CHAMFERB", drawing, V::ofReal(0.0), atLeast(0.0)),
        row(L"LOFTNORMALS", drawing, V::ofShort(1), range(0, 6)),
        row(L"LOFTPARAM", drawing, V::ofShort(7), range(0, 15)),
        row(L"LOFTANG1", drawing, V::ofReal(kHalfPi)),
        row(L"LOFTANG2", drawing, V::ofReal(kHalfPi)),
        row(L"LOFTMAG1", drawing, V::ofReal(0.0)),
        row(L"LOFTMAG2", drawing, V::ofReal(0.0)),
        row(L"SOLIDHIST", drawing, V::ofShort(0), range(0, 1)),
        row(L"SHOWHIST", drawing, V::ofShort(1), range(0, 2)),
        row(L"SNAPMODE", drawing, V::ofShort(0), range(0, 1)),
        // View points relative to the world (1) or the UCS (0).
        row(L"WORLDVIEW", drawing, V::ofShort(1), range(0, 1)),
        // Lights: generic (0) or photometric in American (1) or international
        // (2) units; whether the default lighting is on.
        row(L"LIGHTINGUNITS", drawing, V::ofShort(2), range(0, 2)),
        row(L"DEFAULTLIGHTING", drawing, V::ofShort(1), range(0, 1)),
        // New layers to reconcile: which ones count (0 none, 1 new xref
        // layers, 2 all new layers), and when to tell (bits: 1 plot, 2 open,
        // 4 xref load, 8 layer state restore, 16 save, 32 insert).
        row(L"LAYEREVAL", drawing, V::ofShort(0), range(0, 2)),
        row(L"LAYERNOTIFY", drawing, V::ofShort(0), range(-63, 63)),
        // The section of a POLYSOLID wall: above zero.
        row(L"PSOLWIDTH", drawing, V::ofReal(0.25), above(0.0)),
        row(L"PSOLHEIGHT", drawing, V::ofReal(4.0), above(0.0)),

        // The session.
        row(L"CMDECHO", session, V::ofShort(1), range(0, 1)),
        row(L"ERRNO", session, V::ofShort(0)),
        row(L"TEXTEVAL", session, V::ofShort(0), range(0, 1)),
        // Whether a plot is made with transparency; a plot holds it for its length.
        row(L"TPLOTTRANS", session, V::ofShort(0), range(0, 1)),
        // The block last inserted.
        row(L"INSNAME", session, V::ofText(L"")),
        readOnlyRow(L"BLOCKEDITOR", session, V::ofShort(0)),
        // Whether SOLIDEDIT reports a check after each edit.
        row(L"SOLIDCHECK", session, V::ofShort(1), range(0, 1)),
        // The hatch pattern, scale and angle new hatches take.
        row(L"HPNAME", session, V::ofText(L"ANSI31")),
        row(L"HPSCALE", session, V::ofReal(1.0), above(0.0)),
        row(L"HPANG", session, V::ofReal(0.0)),

        // Saved with the profile.
        row(L"INETLOCATION", saved, V::ofText(L"about:blank")),
        row(L"PICKFIRST", saved, V::ofShort(1), range(0, 1)),
        row(L"PICKADD", saved, V::ofShort(2), range(0, 2)),
        row(L"PICKAUTO", saved, V::ofShort(1), range(0, 7)),
        row(L"PICKBOX", saved, V::ofShort(3), range(0, 50)),
        row(L"DRAGMODE", saved, V::ofShort(2), range(0, 2)),
        row(L"OSMODE", saved, V::ofShort(4133), range(0, 32767)),
        row(L"GRIPS", saved, V::ofShort(2), range(0, 2)),
        row(L"FILEDIA", saved, V::ofShort(1), range(0, 1)),
        row(L"CMDDIA", saved, V::ofShort(1), range(0, 1)),
        row(L"BACKGROUNDPLOT", saved, V::ofShort(2), range(0, 3)),
        row(L"PUBLISHALLSHEETS", saved, V::ofShort(1), range(0, 1)),
        // Publishing a drawing on its own when it is saved or closed.
        row(L"AUTODWFPUBLISH", saved, V::ofShort(0), range(0, 1)),
        row(L"RTDISPLAY", saved, V::ofShort(1), range(0, 1)),
        row(L"LAYERDLGMODE", saved, V::ofShort(1), range(0, 1)),
        row(L"LAYEREVALCTL", saved, V::ofShort(1), range(0, 1)),
        row(L"LAYLOCKFADECTL", saved, V::ofShort(50), range(-90, 90)),
        row(L"VPOVERRIDEBACKGROUNDCOLOR", saved, V::ofLong(19 + 151 * 256 + 215 * 65536)),
        row(L"SHOWLAYERUSAGE", saved, V::ofShort(1), range(0, 1)),
        row(L"LWUNITS", saved, V::ofShort(1), range(0, 1)),
        row(L"TEXTFILL", saved, V::ofShort(1), range(0, 1)),
        row(L"PLOTOFFSET", saved, V::ofShort(0), range(0, 1)),
        // The plot style mode of new drawings: 1 colour-dependent, 0 named.
        row(L"PSTYLEPOLICY", saved, V::ofShort(1), range(0, 1)),
        // Whether the plot may mask bitmaps (colour-blended fills keep their own alpha).
        row(L"PltMaskBltSupport", saved, V::ofShort(1), range(0, 1)),
        row(L"AUTOSNAP", saved, V::ofShort(63), range(0, 63)),
        row(L"DYNMODE", saved, V::ofShort(3), range(-3, 3)),
        row(L"SMOOTHMESHMAXLEV", saved, V::ofShort(4), range(1, 255)),
        row(L"DIVMESHBOXLENGTH", saved, V::ofShort(3), range(1, 256)),
        row(L"DIVMESHBOXWIDTH", saved, V::ofShort(3), range(1, 256)),
        row(L"DIVMESHBOXHEIGHT", saved, V::ofShort(3), range(1, 256)),
        row(L"DIVMESHCONEAXIS", saved, V::ofShort(8), range(3, 256)),
        row(L"DIVMESHCONEHEIGHT", saved, V::ofShort(3), range(1, 256)),
        row(L"DIVMESHCONEBASE", saved, V::ofShort(3), range(1, 256)),
        row(L"DIVMESHCYLAXIS", saved, V::ofShort(8), range(3, 256)),
        row(L"DIVMESHCYLHEIGHT", saved, V::ofShort(3), range(1, 256)),
        row(L"DIVMESHCYLBASE", saved, V::ofShort(3), range(1, 256)),
        row(L"DIVMESHWEDGELENGTH", saved, V::ofShort(3), range(1, 64)),
        row(L"DIVMESHWEDGEWIDTH", saved, V::ofShort(3), range(1, 64)),
        row(L"DIVMESHWEDGEHEIGHT", saved, V::ofShort(3), range(1, 64)),
        row(L"DIVMESHWEDGESLOPE", saved, V::ofShort(3), range(1, 64)),
        row(L"DIVMESHWEDGEBASE", saved, V::ofShort(3), range(1, 64)),
        // Rotating a layout viewport turns its view with it (1).
        row(L"VPROTATEASSOC", saved, V::ofShort(1), range(0, 1)),
        row(L"DIVMESHPYRLENGTH", saved, V::ofShort(3), range(1, 256)),
        row(L"DIVMESHPYRHEIGHT", saved, V::ofShort(3), range(1, 256)),
        row(L"DIVMESHPYRBASE", saved, V::ofShort(3), range(1, 256)),
        // How CONVTOSOLID and CONVTOSURFACE turn meshes: smooth (0, 1) or
        // faceted (2, 3), optimized (even) or not.
        row(L"SMOOTHMESHCONVERT", saved, V::ofShort(0), range(0, 3)),
        row(L"DIVMESHSPHEREAXIS", saved, V::ofShort(12), range(3, 512)),
        row(L"DIVMESHSPHEREHEIGHT", saved, V::ofShort(6), range(2, 1024)),
        row(L"DIVMESHTORUSPATH", saved, V::ofShort(8), range(3, 512)),
        row(L"DIVMESHTORUSSECTION", saved, V::ofShort(8), range(3, 512)),
        // A new plot device brings its own default paper (1) or keeps the
        // settings' paper when it has that size (0).
        row(L"PAPERUPDATE", saved, V::ofShort(0), range(0, 1)),
        // FLATSHOT builds its lines' curves finer (1) or as usual (0).
        row(L"FSSMOOTH", saved, V::ofShort(0), range(0, 1)),
        // Point clouds: drawn as their boxes (1) or points (0); shown in 2D
        // wireframe views (1); attached locked (1).
        row(L"POINTCLOUDBOUNDARY", saved, V::ofShort(1), range(0, 1)),
        row(L"POINTCLOUD2DVSDISPLAY", saved, V::ofShort(1), range(0, 1)),
        row(L"POINTCLOUDLOCK", saved, V::ofShort(0), range(0, 1)),
    };
}

}  // namespace zarn::host
