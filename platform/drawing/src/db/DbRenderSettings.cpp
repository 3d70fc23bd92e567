/*
 * Holds render settings and files them in DWG and DXF, with a derived class that adds the mental
 * ray renderer's values. The base class gives its own values typed members and keeps other groups
 * as raw items; the derived class keeps its whole section as such a list. Each derived filing
 * method runs the base one first, so the base data precedes the renderer's in both formats. The
 * DWG data has no codes to tell fields apart, so its reads and writes must stay in the same order.
 */
#include <drawing/DbRenderSettings.h>

#include <drawing/DbFiler.h>

#include "dxf/KeptItems.h"

ODDB_DEFINE_MEMBERS(OdDbRenderSettings, OdDbObject, "RENDERSETTINGS")
ODDB_DEFINE_MEMBERS(OdDbMentalRayRenderSettings, OdDbRenderSettings, "MENTALRAYRENDERSETTINGS")

namespace {

constexpr const wchar_t* kRenderSettingsMarker = L"AcDbRenderSettings";
constexpr const wchar_t* kMentalRayMarker = L"AcDbMentalRayRenderSettings";

// The mental ray renderer's settings of a new object, in their filed order:
// sampling, filter, contrast, shadows, ray tracing, global illumination,
// final gathering, brightness, diagnostics, statistics file and tiling.
const oddb::KeptItemList& mentalRayDefaults() {
  // Built once, on the first call, and used to fill the list of each new object. The position of
  // an item matters as much as its code, since codes such as 90 and 290 recur, so items must not
  // be reordered.
  static const oddb::KeptItemList defaults = {
      {90, "1"},   {90, "-1"},  {90, "0"},    {70, "0"},    {40, "1.0"},  {40, "1.0"},   {40, "0.1"},
      {40, "0.1"}, {40, "0.1"}, {40, "0.1"},  {70, "0"},    {290, "1"},   {290, "0"},    {90, "3"},
      {90, "3"},   {90, "5"},   {290, "0"},   {90, "500"},  {290, "0"},   {40, "1.0"},   {90, "10000"},
      {90, "5"},   {90, "5"},   {90, "5"},    {290, "0"},   {90, "1000"}, {290, "0"},    {290, "0"},
      {290, "0"},  {40, "0.1"}, {40, "1.0"},  {40, "1.0"},  {70, "0"},    {70, "0"},     {40, "10.0"},
      {70, "0"},   {70, "0"},   {290, "0"},   {1, ""},      {90, "32"},   {70, "0"},     {90, "1048"},
  };
  return defaults;
}

}  // namespace

OdDbRenderSettings::OdDbRenderSettings() = default;

OdString OdDbRenderSettings::name() const {
  assertReadEnabled();
  return m_name;
}

void OdDbRenderSettings::setName(const OdString& name) {
  assertWriteEnabled();
  m_name = name;
}

bool OdDbRenderSettings::materialsEnabled() const {
  assertReadEnabled();
  return m_materials;
}

void OdDbRenderSettings::setMaterialsEnabled(bool enabled) {
  assertWriteEnabled();
  m_materials = enabled;
}

int OdDbRenderSettings::textureSampling() const {
  assertReadEnabled();
  return m_textureSampling;
}

OdResult OdDbRenderSettings::setTextureSampling(int quality) {
  // Checked before write access is asserted, so a refused value leaves the object untouched.
  if (quality < 0 || quality > 2) return eOutOfRange;
  assertWriteEnabled();
  m_textureSampling = quality;
  return eOk;
}

bool OdDbRenderSettings::backFacesEnabled() const {
  assertReadEnabled();
  return m_backFaces;
}

void OdDbRenderSettings::setBackFacesEnabled(bool enabled) {
  assertWriteEnabled();
  m_backFaces = enabled;
}

bool OdDbRenderSettings::shadowsEnabled() const {
  assertReadEnabled();
  return m_shadows;
}

void OdDbRenderSettings::setShadowsEnabled(bool enabled) {
  assertWriteEnabled();
  m_shadows = enabled;
}

OdString OdDbRenderSettings::previewImageFileName() const {
  assertReadEnabled();
  return m_previewFile;
}

void OdDbRenderSettings::setPreviewImageFileName(const OdString& fileName) {
  assertWriteEnabled();
  m_previewFile = fileName;
}

OdResult OdDbRenderSettings::dwgInFields(OdDbDwgFiler* filer) {
  OdDbObject::dwgInFields(filer);
  m_name = filer->rdString();
  m_materials = filer->rdBool();
  m_textureSampling = filer->rdInt32();
  m_backFaces = filer->rdBool();
  m_shadows = filer->rdBool();
  m_previewFile = filer->rdString();
  // The kept items come last, after the fixed fields, matching dwgOutFields.
  oddb::dwgInKeptItems(filer, m_kept);
  return filer->filerStatus();
}

void OdDbRenderSettings::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbObject::dwgOutFields(filer);
  filer->wrString(m_name);
  filer->wrBool(m_materials);
  filer->wrInt32(m_textureSampling);
  filer->wrBool(m_backFaces);
  filer->wrBool(m_shadows);
  filer->wrString(m_previewFile);
  oddb::dwgOutKeptItems(filer, m_kept);
}

OdResult OdDbRenderSettings::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbObject::dxfInFields(filer);
  if (status != eOk) return status;
  if (!filer->atSubclassData(kRenderSettingsMarker)) return eBadDxfSequence;
  // The groups in their filed order: version, name, materials, sampling,
  // back faces, shadows, preview file; anything else is kept.
  m_kept.clear();
  // Codes 90, 290 and 1 each stand for several fields, so these count how many of each have been
  // met, and the count picks the field.
  int integers = 0, flags = 0, texts = 0;
  while (!filer->atEndOfClassData()) {
    const int code = filer->nextItem();
    // The first 90 is the version, which is read to consume it and then dropped; the second is the
    // texture sampling. A third 90 fails the limit and goes to the kept items.
    if (code == 90 && integers < 2) {
      const int value = filer->rdInt32();
      if (integers++ == 1) m_textureSampling = value;
    } else if (code == 1 && texts < 2) {
      (texts++ == 0 ? m_name : m_previewFile) = filer->rdString();
    } else if (code == 290 && flags < 3) {
      // The value is read before the choice of member: flags 0, 1 and 2 lead to materials, back
      // faces and shadows.
      const bool value = filer->rdBool();
      (flags == 0 ? m_materials : flags == 1 ? m_backFaces : m_shadows) = value;
      ++flags;
    } else {
      // Items beyond the known ones keep their sequence here, and dxfOutFields writes them after
      // the known groups, where the counters are already used up on the next read.
      oddb::takeLastItem(filer, m_kept);
    }
  }
  return filer->filerStatus();
}

void OdDbRenderSettings::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbObject::dxfOutFields(filer);
  filer->wrSubclassMarker(kRenderSettingsMarker);
  // The version must be the first 90, because dxfInFields skips the first and takes the second as
  // the sampling.
  filer->wrInt32(90, 1);
  filer->wrString(1, m_name);
  filer->wrBool(290, m_materials);
  filer->wrInt32(90, m_textureSampling);
  filer->wrBool(290, m_backFaces);
  filer->wrBool(290, m_shadows);
  filer->wrString(1, m_previewFile);
  oddb::writeKeptItems(filer, m_kept);
}

OdDbMentalRayRenderSettings::OdDbMentalRayRenderSettings() : m_renderer(mentalRayDefaults()) {}

OdResult OdDbMentalRayRenderSettings::dwgInFields(OdDbDwgFiler* filer) {
  OdDbRenderSettings::dwgInFields(filer);
  oddb::dwgInKeptItems(filer, m_renderer);
  return filer->filerStatus();
}

void OdDbMentalRayRenderSettings::dwgOutFields(OdDbDwgFiler* filer) const {
  OdDbRenderSettings::dwgOutFields(filer);
  oddb::dwgOutKeptItems(filer, m_renderer);
}

OdResult OdDbMentalRayRenderSettings::dxfInFields(OdDbDxfFiler* filer) {
  OdResult status = OdDbRenderSettings::dxfInFields(filer);
  if (status != eOk) return status;
  // Cleared ahead of the marker test, so the constructor's defaults do not survive reading: data
  // without the mental ray section leaves the list empty and returns the filer's status rather
  // than a sequence error.
  m_renderer.clear();
  if (!filer->atSubclassData(kMentalRayMarker)) return filer->filerStatus();
  while (!filer->atEndOfClassData()) {
    // The code is not examined here; advancing makes the item current so that takeLastItem can
    // store it, whatever it is.
    filer->nextItem();
    oddb::takeLastItem(filer, m_renderer);
  }
  return filer->filerStatus();
}

void OdDbMentalRayRenderSettings::dxfOutFields(OdDbDxfFiler* filer) const {
  OdDbRenderSettings::dxfOutFields(filer);
  filer->wrSubclassMarker(kMentalRayMarker);
  oddb::writeKeptItems(filer, m_renderer);
}
