#pragma once
// The drawing's materials as the palette lists them: the materials of
// "ACAD_MATERIAL" with their tags (extended data of "ACAD": position,
// swatch shape, text), the three fixed materials, and lookups by name and
// position. Everything works on panelDatabase and does nothing without it.
#include <mfc/CString.h>

#include <drawing/DbConstants.h>
#include <drawing/DbObjectId.h>
#include <drawing/OdString.h>

class OdDbDatabase;
class OdDbDictionary;
class OdDbEntity;
class OdDbMaterial;
class OdDbObject;

#pragma GCC visibility push(hidden)

// The drawing the palette works on; the working database at every refresh.
extern OdDbDatabase* panelDatabase;
// The palette's current material by name ("Global" once the panel is up),
// and its list index (-1 at load).
extern CString currentMaterialName;
extern int currentMaterialIndex;

constexpr int kSwatchBox = 1;
// A tag holds its position in 16 bits: no material is listed beyond it.
constexpr int kLastPosition = 32767;
constexpr int kSwatchColumn = 2;
constexpr int kSwatchSphere = 3;

// "ByBlock", "ByLayer", "Global" in any case.
bool IsFixedMaterialName(const wchar_t* name);

void EnsureMaterialDictionary();
// The three fixed materials, made when missing (a non-material under a
// fixed name is replaced); "Global" tagged at position -1.
void EnsureFixedMaterials();
// Tags untagged materials after the largest position held, in dictionary
// order, moves a repeated position to the next free one and closes the gaps
// that removed materials left, so that every listed material has its own
// list index. Materials beyond the last position a tag can hold stay
// untagged, unlisted.
void AssignMissingPositions();
// How many walks of a material dictionary the calls here made so far (the
// listings count their own): opening a drawing makes none.
int MaterialDictionaryWalks();
// "Global" and every material whose name is not fixed.
int CountListedMaterials(const OdDbDictionary* materials);
int CountListedMaterials();

// The position and swatch shape in a material's tag; false without one.
bool ReadTagOf(const OdDbObject* material, int& position, int& shape);
// Position -1, shape 3 and an empty text when the material or its tag is
// missing.
void ReadMaterialTag(const wchar_t* name, int& position, int& shape, CString& text);
// 1 when a whole tag was written; 0 when the material had a tag, whose
// position alone is then set. The material is open for write.
int WriteMaterialTag(OdDbMaterial* material, int shape, int position, const wchar_t* text);
// The material shown at a list index: index 0 is "Global" (position -1).
bool FindMaterialAtPosition(int index, CString& name, int& shape);

// The entry of the material named so: by its key, else (a drawing from
// another program may key a material apart from its name) by its own name.
OdDbObjectId FindMaterialEntry(OdDbDictionary* materials, const wchar_t* name);
// The opened material (close it), or null.
OdDbMaterial* OpenMaterialByName(const wchar_t* name, OdDb::OpenMode mode);
void GetMaterialIdByName(const wchar_t* name, OdDbObjectId& id);
// Whether an entity of any block (model space, layouts, definitions) or a
// layer names the material.
bool IsMaterialInUse(const wchar_t* name);
// Whether the entity names the material: by the material itself where both
// are known (another program may key two materials apart by letter case
// alone), else by name. An entity naming none is ByLayer.
bool EntityUsesMaterial(const OdDbEntity* entity, const OdDbObjectId& materialId, const wchar_t* name);

// The properties of a new material; it is open for write.
void ApplyDefaultMaterialProperties(OdDbMaterial* material);
// Illumination model, mode, channel flags, diffuse colour and map,
// reflectivity, refraction, translucence, self-illumination, opacity and
// bump map of the named material, onto the target (open for write); not
// its name, description, ambient, specular, reflection map or tag.
void CopyMaterialProperties(OdDbMaterial* target, const wchar_t* sourceName);
// The current material's swatch shape (1 box, 2 column, 3 sphere), in its
// tag and on the panel.
void SetCurrentSwatchShape(int shape);

// True, after telling the user, when the name is empty once trimmed or
// holds one of < > / \ " : ; ? * | ' `.
bool RejectMaterialName(const wchar_t* name);

#pragma GCC visibility pop
