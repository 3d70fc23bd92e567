#pragma once
// The dimension variables that dimension styles hold and dimensions
// override: each with its name, the name of its setter, its kind, its
// group code (the same in a style's DXF data and in a dimension's
// overrides) and the value of a new drawing's style.
#include <drawing/CmColor.h>
#include <drawing/DbConstants.h>
#include <drawing/DbObjectId.h>
#include <drawing/GeAngle.h>
#include <drawing/OdString.h>

namespace oddb::dimvar {

// The kinds and the type each is held in.
struct Real { typedef double type; };
struct Angle { typedef double type; };  // radians; degrees in DXF
struct Int { typedef OdInt16 type; };
struct Flag { typedef bool type; };
struct Color { typedef OdCmColor type; };  // an index colour or by block
struct Weight { typedef OdDb::LineWeight type; };
struct Text { typedef OdString type; };
struct Id { typedef OdDbObjectId type; };  // a block, text style or linetype

inline OdCmColor byBlock() { return OdCmColor(OdCmEntityColor::kByBlock); }

}  // namespace oddb::dimvar

// X(name, Name, kind, group code, default)
#define ODDB_DIMENSION_VARIABLES(X)                    \
  X(dimadec, Dimadec, Int, 179, 2)                     \
  X(dimalt, Dimalt, Flag, 170, false)                  \
  X(dimaltd, Dimaltd, Int, 171, 3)                     \
  X(dimaltf, Dimaltf, Real, 143, 0.03937007874)        \
  X(dimaltrnd, Dimaltrnd, Real, 148, 0.0)              \
  X(dimalttd, Dimalttd, Int, 274, 3)                   \
  X(dimalttz, Dimalttz, Int, 286, 0)                   \
  X(dimaltu, Dimaltu, Int, 273, 2)                     \
  X(dimaltz, Dimaltz, Int, 285, 0)                     \
  X(dimapost, Dimapost, Text, 4, OdString())           \
  X(dimarcsym, Dimarcsym, Int, 90, 0)                  \
  X(dimasz, Dimasz, Real, 41, 2.5)                     \
  X(dimatfit, Dimatfit, Int, 289, 3)                   \
  X(dimaunit, Dimaunit, Int, 275, 0)                   \
  X(dimazin, Dimazin, Int, 79, 0)                      \
  X(dimblk, Dimblk, Id, 342, OdDbObjectId())           \
  X(dimblk1, Dimblk1, Id, 343, OdDbObjectId())         \
  X(dimblk2, Dimblk2, Id, 344, OdDbObjectId())         \
  X(dimcen, Dimcen, Real, 141, 2.5)                    \
  X(dimclrd, Dimclrd, Color, 176, oddb::dimvar::byBlock()) \
  X(dimclre, Dimclre, Color, 177, oddb::dimvar::byBlock()) \
  X(dimclrt, Dimclrt, Color, 178, oddb::dimvar::byBlock()) \
  X(dimdec, Dimdec, Int, 271, 2)                       \
  X(dimdle, Dimdle, Real, 46, 0.0)                     \
  X(dimdli, Dimdli, Real, 43, 3.75)                    \
  X(dimdsep, Dimdsep, Int, 278, 46)                    \
  X(dimexe, Dimexe, Real, 44, 1.25)                    \
  X(dimexo, Dimexo, Real, 42, 0.625)                   \
  X(dimfit, Dimfit, Int, 287, 3)                       \
  X(dimfrac, Dimfrac, Int, 276, 0)                     \
  X(dimgap, Dimgap, Real, 147, 0.625)                  \
  X(dimjogang, Dimjogang, Angle, 50, kPi / 4.0)      \
  X(dimjust, Dimjust, Int, 280, 0)                     \
  X(dimldrblk, Dimldrblk, Id, 341, OdDbObjectId())     \
  X(dimlfac, Dimlfac, Real, 144, 1.0)                  \
  X(dimlim, Dimlim, Flag, 72, false)                   \
  X(dimltex1, Dimltex1, Id, 346, OdDbObjectId())       \
  X(dimltex2, Dimltex2, Id, 347, OdDbObjectId())       \
  X(dimltype, Dimltype, Id, 345, OdDbObjectId())       \
  X(dimlunit, Dimlunit, Int, 277, 2)                   \
  X(dimlwd, Dimlwd, Weight, 371, OdDb::kLnWtByBlock)   \
  X(dimlwe, Dimlwe, Weight, 372, OdDb::kLnWtByBlock)   \
  X(dimpost, Dimpost, Text, 3, OdString())             \
  X(dimrnd, Dimrnd, Real, 45, 0.0)                     \
  X(dimsah, Dimsah, Flag, 173, false)                  \
  X(dimscale, Dimscale, Real, 40, 1.0)                 \
  X(dimsd1, Dimsd1, Flag, 281, false)                  \
  X(dimsd2, Dimsd2, Flag, 282, false)                  \
  X(dimse1, Dimse1, Flag, 75, false)                   \
  X(dimse2, Dimse2, Flag, 76, false)                   \
  X(dimsoxd, Dimsoxd, Flag, 175, false)                \
  X(dimtad, Dimtad, Int, 77, 1)                        \
  X(dimtdec, Dimtdec, Int, 272, 2)                     \
  X(dimtfac, Dimtfac, Real, 146, 1.0)                  \
  X(dimtfill, Dimtfill, Int, 69, 0)                    \
  X(dimtfillclr, Dimtfillclr, Color, 70, oddb::dimvar::byBlock()) \
  X(dimtih, Dimtih, Flag, 73, false)                   \
  X(dimtix, Dimtix, Flag, 174, false)                  \
  X(dimtm, Dimtm, Real, 48, 0.0)                       \
  X(dimtmove, Dimtmove, Int, 279, 0)                   \
  X(dimtofl, Dimtofl, Flag, 172, true)                 \
  X(dimtoh, Dimtoh, Flag, 74, false)                   \
  X(dimtol, Dimtol, Flag, 71, false)                   \
  X(dimtolj, Dimtolj, Int, 283, 0)                     \
  X(dimtp, Dimtp, Real, 47, 0.0)                       \
  X(dimtsz, Dimtsz, Real, 142, 0.0)                    \
  X(dimtvp, Dimtvp, Real, 145, 0.0)                    \
  X(dimtxsty, Dimtxsty, Id, 340, OdDbObjectId())       \
  X(dimtxt, Dimtxt, Real, 140, 2.5)                    \
  X(dimtzin, Dimtzin, Int, 284, 8)                     \
  X(dimunit, Dimunit, Int, 270, 2)                     \
  X(dimupt, Dimupt, Flag, 288, false)                  \
  X(dimzin, Dimzin, Int, 78, 8)

// Every variable's value, each as its kind holds it.
struct OdDbDimVarValues {
#define ODDB_DIMVAR_FIELD(name, Name, kind, code, initial) oddb::dimvar::kind::type name = initial;
  ODDB_DIMENSION_VARIABLES(ODDB_DIMVAR_FIELD)
#undef ODDB_DIMVAR_FIELD
};

// The getters and setters of every variable, for a class that defines
// them (a style's are its own values, a dimension's its overrides over
// its style's).
#define ODDB_DECLARE_DIMVAR_ACCESS(name, Name, kind, code, initial) \
  oddb::dimvar::kind::type name() const;                            \
  void set##Name(const oddb::dimvar::kind::type& value);
