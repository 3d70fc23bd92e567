/*
 * Holds a drawing's visual styles: the object that keeps and files one style's settings, and the
 * functions that put the standard styles into a drawing and assign one to viewports. One rule
 * table decides which settings can be set, their ranges, and the order in which both filers write
 * them. DXF groups that fit no setting are kept as text in two lists, before and after the
 * internal-use flag, and setTrait edits both so that the next file agrees with the settings.
 * Standard styles live by name in a dictionary under the named objects dictionary, where entries
 * already present are kept.
 */
#include <drawing/DbBlockTable.h>
#include <drawing/DbBlockTableRecord.h>
#include <drawing/DbDatabase.h>
#include <drawing/DbDictionary.h>
#include <drawing/DbFiler.h>
#include <drawing/DbViewport.h>
#include <drawing/DbViewportTable.h>
#include <drawing/DbVisualStyle.h>

#include "DatabaseImpl.h"
#include "VisualStyles.h"
#include "dxf/DxfValueText.h"
#include "dxf/KeptItems.h"

#include <algorithm>
#include <cmath>
#include <vector>

ODDB_DEFINE_MEMBERS(OdDbVisualStyle, OdDbObject, "VISUALSTYLE")

namespace {

constexpr const wchar_t* kDictionaryName = L"ACAD_VISUALSTYLE";

// The names serve as dictionary keys and as descriptions of the styles made from them. Two pairs
// of names share a type (Wireframe and 3dWireframe, 3D Hidden and Hidden), so a type does not lead
// back to one name. Only one row may have k2DWireframe, since addMissingStandardStyles takes the
// id of the last row of that type as the style for viewports.
const OdDbStandardVisualStyle kStandardStyles[] = {
    {L"2dWireframe", OdGiVisualStyle::k2DWireframe},
    {L"Wireframe", OdGiVisualStyle::k3DWireframe},
    {L"3dWireframe", OdGiVisualStyle::k3DWireframe},
    {L"3D Hidden", OdGiVisualStyle::kHidden},
    {L"Hidden", OdGiVisualStyle::kHidden},
    {L"Realistic", OdGiVisualStyle::kRealistic},
    {L"Conceptual", OdGiVisualStyle::kConceptual},
    {L"Shaded", OdGiVisualStyle::kShaded},
    {L"Shaded with edges", OdGiVisualStyle::kShadedWithEdges},
    {L"Shades of Gray", OdGiVisualStyle::kShadesOfGray},
    {L"Sketchy", OdGiVisualStyle::kSketchy},
    {L"X-Ray", OdGiVisualStyle::kXRay},
};

// DXF allows the types up to 27 only.
bool isKnownType(int type) { return type >= OdGiVisualStyle::kFlat && type <= OdGiVisualStyle::kShaded; }

typedef OdGiVisualStyleProperties VsProp;

// How a modelled setting is filed in DXF.
enum class VsFiled { kInt16, kInt32, kReal, kColor, kBool };

// One row per setting: where its value sits in m_traits, its DXF group code, its form, and its
// inclusive range. A property without a row can be neither read nor set through the class.
struct VsTraitRule {
  VsProp::Property property;
  int groupCode;
  VsFiled filed;
  // The range is tested for the integer and real forms only; the 0, 0 of the colour rows and the
  // 0, 1 of the boolean row are not looked at.
  double low;
  double high;
};

// In the order drawing files hold them.
const VsTraitRule kVsTraitRules[] = {
    {VsProp::kFaceLightingModel, 71, VsFiled::kInt16, 0, 3},
    {VsProp::kFaceLightingQuality, 72, VsFiled::kInt16, 0, 2},
    {VsProp::kFaceColorMode, 73, VsFiled::kInt16, 0, 6},
    {VsProp::kFaceModifiers, 90, VsFiled::kInt32, 0, 3},
    {VsProp::kFaceOpacity, 40, VsFiled::kReal, 0, 1},
    {VsProp::kFaceSpecular, 41, VsFiled::kReal, 0, 100},
    {VsProp::kEdgeModel, 74, VsFiled::kInt16, 0, 2},
    {VsProp::kEdgeStyles, 91, VsFiled::kInt32, 0, 15},
    {VsProp::kEdgeIntersectionColor, 64, VsFiled::kColor, 0, 0},
    {VsProp::kEdgeObscuredColor, 65, VsFiled::kColor, 0, 0},
    {VsProp::kEdgeObscuredLinePattern, 75, VsFiled::kInt16, 1, 11},
    {VsProp::kEdgeIntersectionLinePattern, 175, VsFiled::kInt16, 1, 11},
    {VsProp::kEdgeCreaseAngle, 42, VsFiled::kReal, 0, 180},
    {VsProp::kEdgeModifiers, 92, VsFiled::kInt32, 0, 511},
    {VsProp::kEdgeColor, 66, VsFiled::kColor, 0, 0},
    {VsProp::kEdgeOpacity, 43, VsFiled::kReal, 0, 1},
    {VsProp::kEdgeWidth, 76, VsFiled::kInt16, 1, 25},
    {VsProp::kEdgeOverhang, 77, VsFiled::kInt16, 1, 100},
    {VsProp::kEdgeJitterAmount, 78, VsFiled::kInt16, 1, 3},
    {VsProp::kEdgeSilhouetteColor, 67, VsFiled::kColor, 0, 0},
    {VsProp::kEdgeSilhouetteWidth, 79, VsFiled::kInt16, 1, 25},
    {VsProp::kEdgeHaloGap, 170, VsFiled::kInt16, 0, 100},
    {VsProp::kEdgeIsolines, 171, VsFiled::kInt16, 0, 2047},
    {VsProp::kEdgeHidePrecision, 290, VsFiled::kBool, 0, 1},
    {VsProp::kDisplayStyles, 93, VsFiled::kInt32, 0, 15},
    {VsProp::kDisplayBrightness, 44, VsFiled::kReal, -10, 10},
    {VsProp::kDisplayShadowType, 173, VsFiled::kInt16, 0, 3},
};

// Null for a property without a row. trait and setTrait call this before they use the property as
// an index into m_traits, so an unlisted number never reaches the array.
const VsTraitRule* vsRuleOf(VsProp::Property property) {
  for (const VsTraitRule& rule : kVsTraitRules)
    if (rule.property == property)
      return &rule;
  return nullptr;
}

// Each group code stands in one row only, so the first match is the sole one. A new row must also
// stay clear of 2, 70 and 291, which dxfInFields tests before it looks at the rule.
const VsTraitRule* vsRuleOfGroup(int groupCode) {
  for (const VsTraitRule& rule : kVsTraitRules)
    if (rule.groupCode == groupCode)
      return &rule;
  return nullptr;
}

// Both integer widths share one variant type; the width matters only when dxfOutFields picks the
// call that writes the group.
OdGiVariant::VariantType vsKindOf(VsFiled filed) {
  switch (filed) {
    case VsFiled::kReal: return OdGiVariant::kDouble;
    case VsFiled::kColor: return OdGiVariant::kColor;
    case VsFiled::kBool: return OdGiVariant::kBoolean;
    default: return OdGiVariant::kInt;
  }
}

// The variant's type must match exactly, with no conversion between integer and real. A value that
// was never set fails here as well, which dxfInFields relies on for colour indices out of range.
bool vsFits(const VsTraitRule& rule, const OdGiVariant& value) {
  if (value.type() != vsKindOf(rule.filed))
    return false;
  switch (rule.filed) {
    case VsFiled::kInt16:
    case VsFiled::kInt32: return value.asInt() >= rule.low && value.asInt() <= rule.high;
    // Both ends belong to the range: an opacity of 0 or 1 passes, 1.01 does not, and neither do
    // infinities or NaN.
    case VsFiled::kReal: return std::isfinite(value.asDouble()) && value.asDouble() >= rule.low && value.asDouble() <= rule.high;
    default: return true;
  }
}

// Packs a colour as its method in the top byte and, for a plain index, the index in the low bits:
// index 30 gives kByACI << 24 | 30. The three special indices become methods of their own instead.
// The index must not be negative, because widening it would fill the method byte with ones;
// dxfInFields checks that before it calls.
OdCmEntityColor vsIndexColor(OdInt16 index) {
  OdCmEntityColor color;
  switch (index) {
    case OdCmEntityColor::kACIbyBlock: color.setColor(OdUInt32(OdCmEntityColor::kByBlock) << 24); break;
    case OdCmEntityColor::kACIbyLayer: color.setColor(OdUInt32(OdCmEntityColor::kByLayer) << 24); break;
    case OdCmEntityColor::kACInone: color.setColor(OdUInt32(OdCmEntityColor::kNone) << 24); break;
    default: color.setColor((OdUInt32(OdCmEntityColor::kByACI) << 24) | OdUInt32(index)); break;
  }
  return color;
}

// The way back from vsIndexColor. It loses detail for a true colour, which becomes the index
// lookUpACI picks, and any method not listed becomes the foreground index. The DXF groups 64 to 67
// therefore carry an index only, while the DWG form carries the whole colour value.
OdInt16 vsColorIndex(const OdCmEntityColor& color) {
  switch (color.colorMethod()) {
    case OdCmEntityColor::kByBlock: return OdCmEntityColor::kACIbyBlock;
    case OdCmEntityColor::kByLayer: return OdCmEntityColor::kACIbyLayer;
    case OdCmEntityColor::kNone: return OdCmEntityColor::kACInone;
    case OdCmEntityColor::kByACI: return static_cast<OdInt16>(color.color() & 0xFFu);
    case OdCmEntityColor::kByColor: return OdCmEntityColor::lookUpACI(color.red(), color.green(), color.blue());
    default: return OdCmEntityColor::kACIforeground;
  }
}

// Writers of release 2010 and later repeat every property after the
// internal-use flag: a count (70), then for each property, in the order of
// OdGiVisualStyleProperties, its value's groups closed by its operation
// (176). Other programs read that list first, so a setting changed here is
// changed there too; a list cut short or of another form is left alone.
void setListedTrait(oddb::KeptItemList& after, const VsTraitRule& rule, const OdGiVariant& value,
                    OdGiVisualStyleOperations::Operation operation) {
  // The list is edited as text, and every check comes before the first change, so a list that
  // fails one stays exactly as it was. The count is compared but not rewritten, because replacing
  // a value does not change the number of properties.
  OdInt64 count = 0;
  if (after.empty() || after[0].code != 70 || !oddb::dxf::parseWholeNumber(after[0].text, count) ||
      rule.property >= count)
    return;
  size_t first = 1;
  // The list has no property numbers, so the place is found by counting closing 176 groups. With
  // the codes 70, 90, 176, 90, 176, 90, 176, a property numbered 2 skips two closings: first goes
  // from 1 to 3 to 5, and end then stops at 6.
  for (int property = 0; property < rule.property; ++property) {
    while (first < after.size() && after[first].code != 176)
      ++first;
    if (first == after.size())
      return;
    ++first;
  }
  size_t end = first;
  while (end < after.size() && after[end].code != 176)
    ++end;
  // Without a closing 176 the list was cut short, and without a group before it there is no value
  // to replace.
  if (end == after.size() || end == first)
    return;
  // The writer's own group code for a value of one group; the usual one else.
  const auto codeOr = [&](int usual) { return end - first == 1 ? after[first].code : usual; };
  // The new groups are built in full before the list changes, since codeOr and the search for
  // group 420 still read the old ones.
  oddb::KeptItemList items;
  switch (rule.filed) {
    case VsFiled::kInt16:
    case VsFiled::kInt32: items.push_back({codeOr(90), std::to_string(value.asInt())}); break;
    case VsFiled::kReal: items.push_back({codeOr(40), oddb::dxf::formatReal(value.asDouble())}); break;
    case VsFiled::kBool: items.push_back({codeOr(290), value.asBoolean() ? "1" : "0"}); break;
    case VsFiled::kColor: {
      const OdCmEntityColor color = value.asColor();
      const OdInt16 index = vsColorIndex(color);
      items.push_back({62, std::to_string(index)});
      bool trueColor = false;
      // Looks for a 420 among the old groups of this value, which tells whether this writer puts
      // an RGB value beside an index. A true colour gets one regardless: red 255, green 128, blue
      // 0 is written as 16744448. By-layer, by-block and none get only the 62, so an old 420 is
      // dropped for them.
      for (size_t i = first; i < end; ++i)
        trueColor = trueColor || after[i].code == 420;
      // A true colour needs its own group beside the nearest index; an
      // index colour has one where the writer gave one.
      if (color.colorMethod() == OdCmEntityColor::kByColor)
        items.push_back({420, std::to_string((OdUInt32(color.red()) << 16) | (OdUInt32(color.green()) << 8) |
                                             OdUInt32(color.blue()))});
      else if (trueColor && color.colorMethod() == OdCmEntityColor::kByACI)
        items.push_back({420, std::to_string(OdCmEntityColor::lookUpRGB(static_cast<OdUInt8>(index)) & 0xFFFFFFu)});
      break;
    }
  }
  // The operation is written while end still points at the closing 176. The erase and insert below
  // may move that group, for example when a colour goes from two groups to one.
  after[end].text = std::to_string(static_cast<int>(operation));
  after.erase(after.begin() + static_cast<std::ptrdiff_t>(first), after.begin() + static_cast<std::ptrdiff_t>(end));
  after.insert(after.begin() + static_cast<std::ptrdiff_t>(first), items.begin(), items.end());
}

// The settings of each standard style beyond those of a new style.
struct VsStandardSetting {
  VsProp::Property property;
  OdGiVariant value;
};
typedef std::vector<VsStandardSetting> VsStandardSettings;

// Gives only the differences from what the constructor sets, so a change to a constructor default
// also changes each standard style that does not name that setting. Reals must be written as
// reals: OdGiVariant(40) would be an integer, setTrait would refuse it for the crease angle, and
// addMissingStandardStyles does not look at the result.
VsStandardSettings vsStandardSettings(OdGiVisualStyle::Type type) {
  const OdGiVariant none{vsIndexColor(OdCmEntityColor::kACInone)};
  const auto i = [](int value) { return OdGiVariant(value); };
  switch (type) {
    // Both wireframes get the same settings and differ only in the type stored with the style.
    case OdGiVisualStyle::k2DWireframe:
    case OdGiVisualStyle::k3DWireframe:
      return {{VsProp::kFaceLightingModel, i(VsProp::kInvisible)}, {VsProp::kFaceLightingQuality, i(VsProp::kNoLighting)},
              {VsProp::kEdgeModel, i(VsProp::kIsolines)}, {VsProp::kEdgeStyles, i(VsProp::kVisible)}};
    case OdGiVisualStyle::kHidden:
      return {{VsProp::kFaceLightingModel, i(VsProp::kConstant)}, {VsProp::kFaceLightingQuality, i(VsProp::kNoLighting)},
              {VsProp::kFaceColorMode, i(VsProp::kBackgroundColor)}, {VsProp::kEdgeModel, i(VsProp::kFacetEdges)},
              {VsProp::kEdgeStyles, i(VsProp::kVisible | VsProp::kSilhouette)}, {VsProp::kEdgeCreaseAngle, OdGiVariant(40.0)},
              {VsProp::kEdgeObscuredColor, none}};
    case OdGiVisualStyle::kRealistic:
      return {{VsProp::kFaceLightingModel, i(VsProp::kPhong)}, {VsProp::kFaceLightingQuality, i(VsProp::kPerVertexLighting)},
              {VsProp::kFaceModifiers, i(VsProp::kSpecularFlag)}, {VsProp::kEdgeModel, i(VsProp::kNoEdges)},
              {VsProp::kDisplayStyles, i(6)}};
    case OdGiVisualStyle::kConceptual:
      return {{VsProp::kFaceLightingModel, i(VsProp::kGooch)}, {VsProp::kFaceLightingQuality, i(VsProp::kPerVertexLighting)},
              {VsProp::kEdgeModel, i(VsProp::kFacetEdges)}, {VsProp::kEdgeStyles, i(VsProp::kVisible | VsProp::kSilhouette)},
              {VsProp::kEdgeCreaseAngle, OdGiVariant(40.0)}, {VsProp::kDisplayStyles, i(2)}};
    // Differs from Realistic only in the display styles, 2 instead of 6.
    case OdGiVisualStyle::kShaded:
      return {{VsProp::kFaceLightingModel, i(VsProp::kPhong)}, {VsProp::kFaceLightingQuality, i(VsProp::kPerVertexLighting)},
              {VsProp::kFaceModifiers, i(VsProp::kSpecularFlag)}, {VsProp::kEdgeModel, i(VsProp::kNoEdges)}, {VsProp::kDisplayStyles, i(2)}};
    case OdGiVisualStyle::kShadedWithEdges:
      return {{VsProp::kFaceLightingModel, i(VsProp::kPhong)}, {VsProp::kFaceLightingQuality, i(VsProp::kPerVertexLighting)},
              {VsProp::kFaceModifiers, i(VsProp::kSpecularFlag)}, {VsProp::kEdgeModel, i(VsProp::kFacetEdges)},
              {VsProp::kEdgeStyles, i(VsProp::kVisible | VsProp::kSilhouette)}, {VsProp::kDisplayStyles, i(2)}};
    case OdGiVisualStyle::kShadesOfGray:
      return {{VsProp::kFaceLightingModel, i(VsProp::kPhong)}, {VsProp::kFaceLightingQuality, i(VsProp::kPerVertexLighting)},
              {VsProp::kFaceColorMode, i(VsProp::kMono)}, {VsProp::kEdgeModel, i(VsProp::kFacetEdges)},
              {VsProp::kEdgeStyles, i(VsProp::kVisible | VsProp::kSilhouette)}, {VsProp::kDisplayStyles, i(2)}};
    case OdGiVisualStyle::kSketchy:
      return {{VsProp::kFaceLightingModel, i(VsProp::kConstant)}, {VsProp::kFaceLightingQuality, i(VsProp::kNoLighting)},
              {VsProp::kFaceColorMode, i(VsProp::kBackgroundColor)}, {VsProp::kEdgeModel, i(VsProp::kFacetEdges)},
              {VsProp::kEdgeStyles, i(VsProp::kVisible | VsProp::kSilhouette)},
              {VsProp::kEdgeModifiers, i(VsProp::kEdgeOverhangFlag | VsProp::kEdgeJitterFlag)}, {VsProp::kEdgeCreaseAngle, OdGiVariant(40.0)}};
    // Names the opacity flag as well as the opacity, because a new style starts with no face
    // modifiers and an opacity of 0.6.
    case OdGiVisualStyle::kXRay:
      return {{VsProp::kFaceLightingModel, i(VsProp::kPhong)}, {VsProp::kFaceLightingQuality, i(VsProp::kPerVertexLighting)},
              {VsProp::kFaceModifiers, i(VsProp::kFaceOpacityFlag | VsProp::kSpecularFlag)}, {VsProp::kFaceOpacity, OdGiVariant(0.5)},
              {VsProp::kEdgeModel, i(VsProp::kFacetEdges)}, {VsProp::kEdgeStyles, i(VsProp::kVisible)}, {VsProp::kDisplayStyles, i(2)}};
    // A type without a case adds nothing, which leaves the style with the constructor's settings.
    default:
      return {};
  }
}

}  // namespace

// Hands out the static table itself, so the pointer stays good for the whole run and must not be
// freed. The count follows from the array's size and needs no care when a row is added.
const OdDbStandardVisualStyle* oddbStandardVisualStyles(unsigned int& count) {
  count = static_cast<unsigned int>(sizeof(kStandardStyles) / sizeof(kStandardStyles[0]));
  return kStandardStyles;
}

// Gives every row of kVsTraitRules a value of the row's own variant type. Both output methods read
// each row through the getter of that type without a test, so a new row needs a line here too.
OdDbVisualStyle::OdDbVisualStyle() {
  const OdGiVariant white{vsIndexColor(OdCmEntityColor::kACIforeground)};
  const OdGiVariant none{vsIndexColor(OdCmEntityColor::kACInone)};
  // Writes straight into m_traits, indexed by the property's number, without setTrait's checks.
  // The values given here must therefore lie within the table's ranges by themselves.
  const auto set = [this](VsProp::Property property, const OdGiVariant& value) { m_traits[property].value = value; };
  set(VsProp::kFaceLightingModel, OdGiVariant(int(VsProp::kConstant)));
  set(VsProp::kFaceLightingQuality, OdGiVariant(int(VsProp::kPerFaceLighting)));
  set(VsProp::kFaceColorMode, OdGiVariant(int(VsProp::kObjectColor)));
  set(VsProp::kFaceModifiers, OdGiVariant(int(VsProp::kNoFaceModifiers)));
  set(VsProp::kFaceOpacity, OdGiVariant(0.6));
  set(VsProp::kFaceSpecular, OdGiVariant(30.0));
  set(VsProp::kEdgeModel, OdGiVariant(int(VsProp::kIsolines)));
  set(VsProp::kEdgeStyles, OdGiVariant(int(VsProp::kVisible)));
  set(VsProp::kEdgeIntersectionColor, white);
  set(VsProp::kEdgeObscuredColor, none);
  set(VsProp::kEdgeObscuredLinePattern, OdGiVariant(1));
  set(VsProp::kEdgeIntersectionLinePattern, OdGiVariant(1));
  set(VsProp::kEdgeCreaseAngle, OdGiVariant(1.0));
  set(VsProp::kEdgeModifiers, OdGiVariant(int(VsProp::kNoEdgeModifiers)));
  set(VsProp::kEdgeColor, white);
  set(VsProp::kEdgeOpacity, OdGiVariant(1.0));
  set(VsProp::kEdgeWidth, OdGiVariant(1));
  set(VsProp::kEdgeOverhang, OdGiVariant(6));
  set(VsProp::kEdgeJitterAmount, OdGiVariant(int(VsProp::kJitterMedium)));
  set(VsProp::kEdgeSilhouetteColor, white);
  set(VsProp::kEdgeSilhouetteWidth, OdGiVariant(5));
  set(VsProp::kEdgeHaloGap, OdGiVariant(0));
  set(VsProp::kEdgeIsolines, OdGiVariant(4));
  set(VsProp::kEdgeHidePrecision, OdGiVariant(false));
  set(VsProp::kDisplayStyles, OdGiVariant(0));
  set(VsProp::kDisplayBrightness, OdGiVariant(0.0));
  set(VsProp::kDisplayShadowType, OdGiVariant(int(VsProp::kShadowsNone)));
}

OdString OdDbVisualStyle::description() const {
  assertReadEnabled();
  return m_description;
}
void OdDbVisualStyle::setDescription(const OdString& description) {
  assertWriteEnabled();
  m_description = description;
}
OdGiVisualStyle::Type OdDbVisualStyle::type() const {
  assertReadEnabled();
  return m_type;
}
// Throws for a type outside the known range before anything is touched. dxfInFields does not come
// through here: it stores kCustom for such a type instead of failing.
void OdDbVisualStyle::setType(OdGiVisualStyle::Type type) {
  if (!isKnownType(type))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_type = type;
}
bool OdDbVisualStyle::isInternalUseOnly() const {
  assertReadEnabled();
  return m_internalUseOnly;
}
void OdDbVisualStyle::setInternalUseOnly(bool internalOnly) {
  assertWriteEnabled();
  m_internalUseOnly = internalOnly;
}

// For a property without a rule the result is an empty variant, and the operation is reported as
// kInvalidOperation. The operation pointer may be null when the caller wants only the value.
OdGiVariant OdDbVisualStyle::trait(OdGiVisualStyleProperties::Property property,
                                   OdGiVisualStyleOperations::Operation* operation) const {
  assertReadEnabled();
  if (!vsRuleOf(property)) {
    if (operation)
      *operation = OdGiVisualStyleOperations::kInvalidOperation;
    return OdGiVariant();
  }
  if (operation)
    *operation = m_traits[property].operation;
  return m_traits[property].value;
}

// The other overloads end here. All arguments are checked first, so a refused call returns
// eInvalidInput and changes nothing. An accepted one updates three places that must agree: the
// stored setting, the groups kept from before the internal-use flag, and the property list kept
// from after it.
OdResult OdDbVisualStyle::setTrait(OdGiVisualStyleProperties::Property property, const OdGiVariant* value,
                                   OdGiVisualStyleOperations::Operation operation) {
  const VsTraitRule* rule = vsRuleOf(property);
  if (!rule || !value || !vsFits(*rule, *value) || operation < OdGiVisualStyleOperations::kInherit ||
      operation > OdGiVisualStyleOperations::kEnable)
    return eInvalidInput;
  assertWriteEnabled();
  m_traits[property].value = *value;
  m_traits[property].operation = operation;
  // A value out of range the file gave for the setting, kept as it came,
  // would follow the new one in the file and be read instead.
  m_keptBefore.erase(std::remove_if(m_keptBefore.begin(), m_keptBefore.end(),
                                    [rule](const oddb::KeptItem& item) { return item.code == rule->groupCode; }),
                     m_keptBefore.end());
  setListedTrait(m_keptAfter, *rule, *value, operation);
  return eOk;
}
// Wraps the value as an integer, so only settings filed as integers accept it. A face opacity
// passed as 1 is refused, while 1.0 picks the overload for reals and is stored. An edge width of
// 30 is refused for its range, 1 to 25.
OdResult OdDbVisualStyle::setTrait(OdGiVisualStyleProperties::Property property, int value,
                                   OdGiVisualStyleOperations::Operation operation) {
  const OdGiVariant variant(value);
  return setTrait(property, &variant, operation);
}
OdResult OdDbVisualStyle::setTrait(OdGiVisualStyleProperties::Property property, double value,
                                   OdGiVisualStyleOperations::Operation operation) {
  const OdGiVariant variant(value);
  return setTrait(property, &variant, operation);
}
// Only kEdgeHidePrecision has the boolean form; for any other setting this returns eInvalidInput.
OdResult OdDbVisualStyle::setTrait(OdGiVisualStyleProperties::Property property, bool value,
                                   OdGiVisualStyleOperations::Operation operation) {
  const OdGiVariant variant(value);
  return setTrait(property, &variant, operation);
}
OdResult OdDbVisualStyle::setTrait(OdGiVisualStyleProperties::Property property, const OdCmEntityColor& value,
                                   OdGiVisualStyleOperations::Operation operation) {
  const OdGiVariant variant(value);
  return setTrait(property, &variant, operation);
}

// The data carries no tags, so the reads must match dwgOutFields step by step. The order of
// kVsTraitRules is part of this form: moving a row there changes what both methods expect.
OdResult OdDbVisualStyle::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_description = filer->rdString();
  m_type = static_cast<OdGiVisualStyle::Type>(filer->rdInt16());
  m_internalUseOnly = filer->rdBool();
  for (const VsTraitRule& rule : kVsTraitRules) {
    Trait& trait = m_traits[rule.property];
    switch (rule.filed) {
      case VsFiled::kReal: trait.value.set(filer->rdDouble()); break;
      case VsFiled::kColor: {
        OdCmEntityColor color;
        // The whole colour value is read, method included, so a true colour comes back exactly,
        // unlike through the DXF groups.
        color.setColor(filer->rdUInt32());
        trait.value.set(color);
        break;
      }
      case VsFiled::kBool: trait.value.set(filer->rdBool()); break;
      // Both integer widths take 32 bits here, as dwgOutFields writes them.
      default: trait.value.set(static_cast<int>(filer->rdInt32())); break;
    }
    trait.operation = static_cast<OdGiVisualStyleOperations::Operation>(filer->rdInt8());
  }
  // The kept DXF groups travel with the settings, so an object filled through this filer can still
  // write them to DXF.
  oddb::dwgInKeptItems(filer, m_keptBefore);
  oddb::dwgInKeptItems(filer, m_keptAfter);
  return filer->filerStatus();
}

// Writes each setting as its value followed by its operation, in table order, then the two kept
// lists. Any change here needs the same change in dwgInFields.
void OdDbVisualStyle::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrText(m_description);
  filer->wrInt16(static_cast<OdInt16>(m_type));
  filer->wrBool(m_internalUseOnly);
  for (const VsTraitRule& rule : kVsTraitRules) {
    const Trait& trait = m_traits[rule.property];
    switch (rule.filed) {
      case VsFiled::kReal: filer->wrDouble(trait.value.asDouble()); break;
      case VsFiled::kColor: filer->wrUInt32(trait.value.asColor().color()); break;
      case VsFiled::kBool: filer->wrBool(trait.value.asBoolean()); break;
      default: filer->wrInt32(trait.value.asInt()); break;
    }
    filer->wrInt8(static_cast<OdInt8>(trait.operation));
  }
  oddb::dwgOutKeptItems(filer, m_keptBefore);
  oddb::dwgOutKeptItems(filer, m_keptAfter);
}

// Sorts each group into a field, a setting or one of the two kept lists; no group is dropped. The
// internal-use flag, group 291, is the turning point between the lists.
OdResult OdDbVisualStyle::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk)
    return status;
  if (!filer->atSubclassData(L"AcDbVisualStyle"))
    return eBadDxfSequence;
  // What follows the internal-use flag (the settings' operations and more,
  // as groups of the program that wrote the file) is kept as it stood, and
  // so is a setting whose value the stand-in cannot hold.
  m_keptBefore.clear();
  m_keptAfter.clear();
  bool afterFlag = false;
  while (!filer->atEndOfClassData()) {
    const int code = filer->nextItem();
    // Past the flag the same codes mean other things: a 70 is the count of the property list, not
    // the type, and a 90 is some property's value, not the face modifiers. This test must
    // therefore come before any look at the code.
    if (afterFlag) {
      oddb::takeLastItem(filer, m_keptAfter);
      continue;
    }
    const VsTraitRule* rule = vsRuleOfGroup(code);
    if (code == 2) {
      m_description = filer->rdString();
    } else if (code == 70) {
      const int type = filer->rdInt16();
      m_type = isKnownType(type) ? static_cast<OdGiVisualStyle::Type>(type) : OdGiVisualStyle::kCustom;
    } else if (code == 291) {
      m_internalUseOnly = filer->rdBool();
      afterFlag = true;
    } else if (rule) {
      // Starts empty for each group, so a value from an earlier group cannot slip through when the
      // colour case below sets nothing.
      OdGiVariant value;
      switch (rule->filed) {
        case VsFiled::kReal: value.set(filer->rdDouble()); break;
        case VsFiled::kBool: value.set(filer->rdBool()); break;
        case VsFiled::kColor: {
          // An index outside 0 to kACInone leaves the value empty, so vsFits refuses it and the
          // group is kept as text.
          const OdInt16 index = filer->rdInt16();
          if (index >= 0 && index <= OdCmEntityColor::kACInone)
            value.set(vsIndexColor(index));
          break;
        }
        default: value.set(static_cast<int>(filer->rdInt32())); break;
      }
      // A refused value does not touch the setting. In a new style, a group 40 of 1.5 leaves the
      // opacity at 0.6 and keeps the 1.5; on output 0.6 is written first and the kept 1.5 after
      // it, so reading that file again gives the same state.
      if (vsFits(*rule, value))
        m_traits[rule->property].value = value;
      else
        oddb::takeLastItem(filer, m_keptBefore);
    } else {
      oddb::takeLastItem(filer, m_keptBefore);
    }
  }
  return filer->filerStatus();
}

// The order matters to dxfInFields: the settings and the first kept list must precede group 291,
// because everything after the flag is read as kept text.
void OdDbVisualStyle::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(L"AcDbVisualStyle");
  filer->wrString(2, m_description);
  filer->wrInt16(70, static_cast<OdInt16>(m_type));
  for (const VsTraitRule& rule : kVsTraitRules) {
    const OdGiVariant& value = m_traits[rule.property].value;
    switch (rule.filed) {
      // The ranges of the 16-bit rows end at 2047 or below, so a value that passed vsFits survives
      // the narrowing.
      case VsFiled::kInt16: filer->wrInt16(rule.groupCode, static_cast<OdInt16>(value.asInt())); break;
      case VsFiled::kInt32: filer->wrInt32(rule.groupCode, value.asInt()); break;
      case VsFiled::kReal: filer->wrDouble(rule.groupCode, value.asDouble()); break;
      case VsFiled::kColor: filer->wrInt16(rule.groupCode, vsColorIndex(value.asColor())); break;
      case VsFiled::kBool: filer->wrBool(rule.groupCode, value.asBoolean()); break;
    }
  }
  oddb::writeKeptItems(filer, m_keptBefore);
  filer->wrBool(291, m_internalUseOnly);
  oddb::writeKeptItems(filer, m_keptAfter);
}

// Opens the named objects dictionary for writing only when an entry may have to be added; a plain
// query opens it for reading. The result is null when that dictionary cannot be opened.
OdDbObjectId OdDbDatabase::getVisualStyleDictionaryId(bool createIfNotFound) {
  OdDbDictionary* named = nullptr;
  const OdDb::OpenMode mode = createIfNotFound ? OdDb::kForWrite : OdDb::kForRead;
  if (oddbOpenObject(named, getNamedObjectsDictionaryId(), mode) != eOk)
    return OdDbObjectId();
  OdDbObjectId id = named->getAt(kDictionaryName);
  if (id.isNull() && createIfNotFound) {
    OdDbDictionaryPtr dictionary = OdDbDictionary::createObject();
    // The new dictionary is closed once it has its place, because addMissingStandardStyles opens
    // it again by id, for writing, right after this call.
    if (named->setAt(kDictionaryName, dictionary, id) == eOk)
      dictionary->close();
  }
  named->close();
  return id;
}

namespace {

// The style when it is a live visual style, else the one named `fallback`.
OdDbObjectId styleOrNamed(const OdDbDatabase* database, const OdDbObjectId& style, const wchar_t* fallback) {
  // The stored id is tested on every call, so a style that was erased, belongs to another database
  // or is of another class gives way to the named one.
  if (!style.isNull() && !style.isErased() && style.database() == database) {
    OdDbObjectPtr object = style.openObject();
    if (!object.isNull() && object->isKindOf(OdDbVisualStyle::desc()))
      return style;
  }
  OdDbDictionary* dictionary = nullptr;
  // Passing false keeps this a pure query: without a style dictionary the result is a null id and
  // nothing is created. The cast is needed because the method called is not const.
  if (oddbOpenObject(dictionary, const_cast<OdDbDatabase*>(database)->getVisualStyleDictionaryId(false),
                     OdDb::kForRead) != eOk)
    return OdDbObjectId();
  const OdDbObjectId named = dictionary->getAt(fallback);
  dictionary->close();
  return named;
}

}  // namespace

OdDbObjectId OdDbDatabase::interfereObjVisStyle() const {
  return styleOrNamed(this, m_impl->interfereObjVisStyle, L"Realistic");
}
// Stores the id unchecked; interfereObjVisStyle decides at each read whether it still leads to a
// style.
void OdDbDatabase::setInterfereObjVisStyle(const OdDbObjectId& styleId) { m_impl->interfereObjVisStyle = styleId; }
OdDbObjectId OdDbDatabase::interfereVpVisStyle() const {
  return styleOrNamed(this, m_impl->interfereVpVisStyle, L"Wireframe");
}
void OdDbDatabase::setInterfereVpVisStyle(const OdDbObjectId& styleId) { m_impl->interfereVpVisStyle = styleId; }

namespace {

// Adds each standard style the dictionary lacks under its name, keeping any
// entry of that name the drawing holds. False when there is no dictionary
// to add to; else true with the 2D wireframe style the drawing then has,
// null when that name holds no visual style.
bool addMissingStandardStyles(OdDbDatabase* database, OdDbObjectId& wireframe2d) {
  // Cleared first, so that a caller also finds null after a false return.
  wireframe2d.setNull();
  const OdDbObjectId dictionaryId = database->getVisualStyleDictionaryId(true);
  OdDbDictionary* dictionary = nullptr;
  if (oddbOpenObject(dictionary, dictionaryId, OdDb::kForWrite) != eOk)
    return false;
  for (const OdDbStandardVisualStyle& standard : kStandardStyles) {
    OdDbObjectId id;
    // The test is by name alone. An entry of another class stays too, which is why the 2D
    // wireframe id is checked again after the loop.
    if (dictionary->has(standard.name)) {
      id = dictionary->getAt(standard.name);
    } else {
      // The constructor's defaults come first, then the type, then the settings that differ for
      // that type.
      OdDbVisualStylePtr style = OdDbVisualStyle::createObject();
      style->setDescription(standard.name);
      style->setType(standard.type);
      for (const VsStandardSetting& setting : vsStandardSettings(standard.type))
        style->setTrait(setting.property, &setting.value);
      // A style that cannot be added is skipped, and the rest are still tried.
      if (dictionary->setAt(standard.name, style, id) != eOk)
        continue;
      style->close();
    }
    if (standard.type == OdGiVisualStyle::k2DWireframe)
      wireframe2d = id;
  }
  dictionary->close();
  // The entry may have come from the drawing, so its class has to be tested before viewports are
  // pointed at it.
  if (!wireframe2d.isNull()) {
    OdDbObjectPtr object = wireframe2d.openObject();
    if (object.isNull() || !object->isKindOf(OdDbVisualStyle::desc()))
      wireframe2d.setNull();
  }
  return true;
}

}  // namespace

namespace oddb {

// Throws when there is no style dictionary to fill, while completeStandardVisualStyles returns
// quietly in that case. The ids may belong to viewport table records or to viewport entities; an
// object of another class is passed over.
void addStandardVisualStyles(OdDbDatabase* database, const OdDbObjectIdArray& viewports) {
  OdDbObjectId wireframe2d;
  if (!addMissingStandardStyles(database, wireframe2d))
    throw OdError(eKeyNotFound);
  // A new drawing shows its viewports in 2D wireframe.
  for (const OdDbObjectId& id : viewports) {
    OdDbObjectPtr viewport = id.openObject(OdDb::kForWrite);
    // The raw pointer outlives the temporary that cast returns because the viewport pointer above
    // still holds the object.
    if (OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(viewport).get())
      record->setVisualStyle(wireframe2d);
    else if (OdDbViewport* entity = OdDbViewport::cast(viewport).get())
      entity->setVisualStyle(wireframe2d);
  }
}

namespace {

// Opening an id whose object is absent may throw; that counts as naming no style, so one bad
// reference does not stop the pass over the drawing.
bool namesVisualStyle(const OdDbObjectId& id) {
  if (id.isNull() || id.isErased())
    return false;
  try {
    OdDbObjectPtr style = id.openObject();
    return !style.isNull() && style->isKindOf(OdDbVisualStyle::desc());
  } catch (const OdError&) {
    return false;
  }
}

}  // namespace

void completeStandardVisualStyles(OdDbDatabase* database) {
  // A drawing whose dictionary entry is no dictionary is read as it stands.
  OdDbObjectId wireframe2d;
  // Without a 2D wireframe style there is nothing to assign, so the viewports are left as they
  // are.
  if (!addMissingStandardStyles(database, wireframe2d) || wireframe2d.isNull())
    return;
  // A model viewport (*Active, one per tile) that names no style (nothing,
  // or an object the file lacks or that is no style) shows what a new
  // drawing's does; one that names a style keeps it, and so does a saved
  // configuration, which is kept as the file holds it.
  OdDbViewportTable* table = nullptr;
  if (oddbOpenObject(table, database->getViewportTableId(), OdDb::kForRead) != eOk)
    return;
  // Collects ids first and changes them at the end, when the table, the blocks and the viewports
  // opened for reading have all been closed again. Setting the style inside these loops would mean
  // opening for writing an object that is still open for reading.
  OdDbObjectIdArray unstyled;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step()) {
    OdDbViewportTableRecord* record = nullptr;
    if (oddbOpenObject(record, it->getRecordId(), OdDb::kForRead) != eOk)
      continue;
    // The name is compared without regard to case, and several records can match, one for each
    // tile.
    if (record->getName().iCompare(L"*Active") == 0 && !namesVisualStyle(record->visualStyle()))
      unstyled.push_back(record->objectId());
    record->close();
  }
  table->close();
  // So does a layout's viewport that names an object the file lacks or that
  // is no style: the shade commands find nothing to copy or change in it.
  // (One that names none is left as the file has it.)
  OdDbBlockTable* blocks = nullptr;
  if (oddbOpenObject(blocks, database->getBlockTableId(), OdDb::kForRead) == eOk) {
    // The block ids are copied out so that the block table can be closed before any block is
    // opened.
    OdDbObjectIdArray layouts;
    for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
      layouts.push_back(it->getRecordId());
    blocks->close();
    for (const OdDbObjectId& blockId : layouts) {
      OdDbBlockTableRecord* block = nullptr;
      if (oddbOpenObject(block, blockId, OdDb::kForRead) != eOk)
        continue;
      // Model space is left out because its viewports are the table records handled above.
      if (block->isLayout() && blockId != database->getModelSpaceId()) {
        for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
          OdDbViewport* viewport = nullptr;
          if (oddbOpenObject(viewport, it->objectId(), OdDb::kForRead) != eOk)
            continue;
          // The null test keeps a layout viewport without a style out of the list; for a model
          // viewport above, a null id is reason enough to be included.
          if (!viewport->visualStyle().isNull() && !namesVisualStyle(viewport->visualStyle()))
            unstyled.push_back(viewport->objectId());
          viewport->close();
        }
      }
      block->close();
    }
  }
  // The list mixes table records and viewport entities, so each object is tried as both. One that
  // cannot be opened for writing keeps its old style id, and the others are still changed.
  for (const OdDbObjectId& id : unstyled) {
    OdDbObject* object = nullptr;
    if (oddbOpenObject(object, id, OdDb::kForWrite) != eOk)
      continue;
    if (OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(object).get())
      record->setVisualStyle(wireframe2d);
    else if (OdDbViewport* viewport = OdDbViewport::cast(object).get())
      viewport->setVisualStyle(wireframe2d);
    object->close();
  }
}

}  // namespace oddb
