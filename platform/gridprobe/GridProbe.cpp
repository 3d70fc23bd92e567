// gridprobe: shows kitbase's property list to scripts through one command,
// GRIDPROBE, which edits the dimensions of a primitive solid in it.
#include <kitbase/propgrid/PropGrid.h>

#include <host/CommandLine.h>
#include <host/Editor.h>
#include <host/Selection.h>
#include <host/StatusCodes.h>

#include <drawing/Db3dSolid.h>
#include <drawing/DbAdsName.h>
#include <drawing/EdCommandStack.h>
#include <drawing/GeMatrix3d.h>
#include <drawing/RxDynamicLinker.h>

#include <mfc/Dialog.h>
#include <mfc/ExtensionModule.h>
#include <mfc/MessageMap.h>

#include <win32/Module.h>

#include <memory>
#include <vector>

namespace {

// Lets the user edit a primitive solid's dimensions in a modal property list and makes the solid
// again from the result. The command copies the primitive's record and volume and lets the solid
// go before the dialog opens; the dialog changes only its own property records. After OK the
// values are read back, and the solid is opened for write only when they differ. dimensionsOf,
// heightIndexOf and rebuild rely on one order of dimensions, so a change to a kind has to be made
// in all three.
constexpr wchar_t kGroup[] = L"GRIDPROBE_COMMANDS";
// The template is looked up by this number in the current resource module, which is why the
// command switches modules before it makes the dialog.
constexpr UINT kDialogId = 100;
// Scripts address the list by this number, as in "clickat 2000 200 73".
constexpr UINT kListId = 2000;

struct Dimension {
  const wchar_t* name;
  // Chooses an int or a double value for the list; the sides of a pyramid are the one whole
  // number.
  bool integer;
};

// The names of a primitive's dimensions, in its record's order.
std::vector<Dimension> dimensionsOf(OdDb3dSolidPrimitive::Kind kind) {
  switch (kind) {
    case OdDb3dSolidPrimitive::kBox:
    case OdDb3dSolidPrimitive::kWedge:
      return {{L"Length", false}, {L"Width", false}, {L"Height", false}};
    case OdDb3dSolidPrimitive::kFrustum:
      return {{L"Height", false}, {L"X radius", false}, {L"Y radius", false}, {L"Top X radius", false}};
    case OdDb3dSolidPrimitive::kSphere:
      return {{L"Radius", false}};
    case OdDb3dSolidPrimitive::kTorus:
      return {{L"Major radius", false}, {L"Minor radius", false}};
    case OdDb3dSolidPrimitive::kPyramid:
      return {{L"Height", false}, {L"Sides", true}, {L"Radius", false}, {L"Top radius", false}};
    default:
      // With no names the dialog shows the volume row alone.
      return {};
  }
}

// Which dimension is the height along local Z (the base stays at -Z), -1 for
// shapes that keep their centre.
int heightIndexOf(OdDb3dSolidPrimitive::Kind kind) {
  // The result is an index into the list dimensionsOf gives for the same kind: 2 is a box's
  // Height, 0 a frustum's.
  switch (kind) {
    case OdDb3dSolidPrimitive::kBox:
    case OdDb3dSolidPrimitive::kWedge:
      return 2;
    case OdDb3dSolidPrimitive::kFrustum:
    case OdDb3dSolidPrimitive::kPyramid:
      return 0;
    default:
      return -1;
  }
}

// The placement lies at mid-height, so a new height alone would move the base by half the change;
// the centre is therefore shifted by that half. A box 30 high with its centre at Z 15 that becomes
// 40 high gets a rise of 5, so its centre is at 20 and it spans 0 to 40. d must hold as many
// values as the kind has dimensions, since the indexes are not checked.
OdResult rebuild(OdDb3dSolid* solid, const OdDb3dSolidPrimitive& was, const std::vector<double>& d) {
  OdGeMatrix3d placement = was.placement;
  const int h = heightIndexOf(was.kind);
  if (h >= 0) {
    const double rise = (d[static_cast<size_t>(h)] - was.dimensions[static_cast<size_t>(h)]) / 2.0;
    // Multiplying on the right shifts in the solid's own axes, so a tilted solid grows along its
    // own Z and not the world's.
    placement = placement * OdGeMatrix3d::translation(OdGeVector3d(0.0, 0.0, rise));
  }
  switch (was.kind) {
    case OdDb3dSolidPrimitive::kBox: return solid->createBox(d[0], d[1], d[2], placement);
    case OdDb3dSolidPrimitive::kWedge: return solid->createWedge(d[0], d[1], d[2], placement);
    case OdDb3dSolidPrimitive::kFrustum: return solid->createFrustum(d[0], d[1], d[2], d[3], placement);
    case OdDb3dSolidPrimitive::kSphere: return solid->createSphere(d[0], placement);
    case OdDb3dSolidPrimitive::kTorus: return solid->createTorus(d[0], d[1], placement);
    case OdDb3dSolidPrimitive::kPyramid:
      // The sides travel as a double with the other values and are turned back into a whole number
      // here.
      return solid->createPyramid(d[0], static_cast<int>(d[1]), d[2], d[3], placement);
    default: return eInvalidInput;
  }
}

// Owns the property records, which the cells of the list point to. The values have to be read with
// newDimensions while the dialog object still exists.
class CGridProbeDialog : public CDialog {
 public:
  CGridProbeDialog(const OdDbObjectId& solidId, const OdDb3dSolidPrimitive& primitive, double volume)
      : CDialog(kDialogId), m_solidId(solidId), m_primitive(primitive), m_volume(volume) {}
  ~CGridProbeDialog() override {
    // The list goes first because its cells still point to the records deleted next.
    m_list.reset();
    for (_CKvDisplayProperty* record : m_records) delete record;
  }

  // The dimensions as the records hold them after the dialog.
  std::vector<double> newDimensions() const {
    std::vector<double> d;
    // Stops before the last record, which is the volume. If the dialog was never set up the count
    // is 0 and the result is empty.
    for (size_t i = 0; i < m_dimensionCount; ++i) {
      const OdGiVariant* v = m_records[i]->newValues[0];
      d.push_back(v->type() == OdGiVariant::kInt ? v->asInt() : v->asDouble());
    }
    return d;
  }

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_list = std::make_unique<CPropListBox>();
    m_list->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | LBS_OWNERDRAWVARIABLE | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                   CRect(10, 10, 310, 210), this, kListId);
    OdArray<CPropListSubItem*> cells;
    const std::vector<Dimension> dims = dimensionsOf(m_primitive.kind);
    m_dimensionCount = dims.size();
    // Runs once more than there are dimensions, and the extra pass adds the read-only volume: a
    // box gets records 0 to 2 for its sizes and 3 for the volume.
    for (size_t i = 0; i <= dims.size(); ++i) {
      auto* record = new _CKvDisplayProperty;
      record->id = static_cast<int>(i);
      if (i < dims.size()) {
        const double value = m_primitive.dimensions[i];
        record->addValue(dims[i].name, dims[i].integer ? OdGiVariant(static_cast<int>(value)) : OdGiVariant(value));
      } else {
        record->readOnly = true;
        record->addValue(L"Volume", OdGiVariant(m_volume));
      }
      record->objects.push_back(std::make_pair(m_solidId, 0));
      m_records.push_back(record);
      auto* cell = new CKvPropertyEditTButton(m_list.get());
      // Each record holds a single value, so its cell shows entry 0.
      cell->setPropertyValueIndex(0);
      cell->setPropertyValue(record);
      cells.push_back(cell);
    }
    auto* head = new CPropListItem(1);
    head->generateSubItem(L"Geometry", cells);
    m_list->addItem(head);
    return TRUE;
  }

  // The list sends the changed record as wParam. This only reports the change; the solid is
  // untouched until OK, so a cancelled dialog may have printed such lines too.
  LRESULT OnPropertyChanged(WPARAM wParam, LPARAM) {
    auto* record = reinterpret_cast<_CKvDisplayProperty*>(wParam);
    if (!record || !record->hasEntry(0)) return 0;
    const OdGiVariant* v = record->newValues[0];
    CString value;
    if (v->type() == OdGiVariant::kInt)
      value.Format(L"%d", v->asInt());
    else
      value.Format(L"%.10g", v->asDouble());
    kvutPrintf(L"Changed %s to %s\n", record->names[0].c_str(), value.GetString());
    return 0;
  }

  DECLARE_MESSAGE_MAP()

 private:
  OdDbObjectId m_solidId;
  OdDb3dSolidPrimitive m_primitive;
  double m_volume = 0.0;
  std::unique_ptr<CPropListBox> m_list;
  std::vector<_CKvDisplayProperty*> m_records;
  // One less than the number of records once the dialog is set up, because the volume is not
  // counted.
  size_t m_dimensionCount = 0;
};

BEGIN_MESSAGE_MAP(CGridProbeDialog, CDialog)
  ON_MESSAGE(kPropListChangeMessage, &CGridProbeDialog::OnPropertyChanged)
END_MESSAGE_MAP()

// The first solid of the selection that is still a primitive.
OdDbObjectId firstPrimitive(const AdsName set) {
  long length = 0;
  kvedSSLength(set, &length);
  // Entries that give no name or no object id are passed over. If the length cannot be read it
  // stays 0 and the result is a null id.
  for (long i = 0; i < length; ++i) {
    AdsName name = {0, 0};
    OdDbObjectId id;
    if (kvedSSName(set, i, name) != RTNORM || oddbGetObjectId(id, name) != eOk) continue;
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    OdSmartPtr<OdDb3dSolid> solid = OdDb3dSolid::cast(object.get());
    if (!solid.isNull() && solid->primitive().kind != OdDb3dSolidPrimitive::kNone) return id;
  }
  return OdDbObjectId();
}

void gridProbeCommand() {
  AdsName set = {0, 0};
  if (kvedSSGet(nullptr, nullptr, nullptr, nullptr, set) != RTNORM) return;
  const OdDbObjectId id = firstPrimitive(set);
  // The set is freed before the id is tested, so both ways out leave none behind.
  kvedSSFree(set);
  if (id.isNull()) {
    kvutPrintf(L"\nNo primitive solid selected.\n");
    return;
  }
  OdDb3dSolidPrimitive primitive;
  double volume = 0.0;
  {
    OdDbObjectPtr object = id.openObject(OdDb::kForRead);
    OdSmartPtr<OdDb3dSolid> solid = OdDb3dSolid::cast(object.get());
    primitive = solid->primitive();
    OdGePoint3d centroid;
    // getMassProp fills all of these, but only the volume is used.
    double moments[3], products[3], principal[3], radii[3];
    OdGeVector3d axes[3];
    OdGeExtents3d extents;
    solid->getMassProp(volume, centroid, moments, products, principal, axes, radii, extents);
  }
  // The dialog's template is in the resource library, so that becomes the current module for the
  // time of the dialog. If it does not load, the previous module stays in place.
  HINSTANCE previous = AfxGetResourceHandle();
  HMODULE resources = ::LoadLibraryW(L"gridproberes.dll");
  if (resources) AfxSetResourceHandle(resources);
  std::vector<double> dims;
  INT_PTR answer = IDCANCEL;
  {
    // The block ends the dialog before its library is freed, and the new values are copied out
    // first because the records go with it.
    CGridProbeDialog dialog(id, primitive, volume);
    answer = dialog.DoModal();
    if (answer == IDOK) dims = dialog.newDimensions();
  }
  AfxSetResourceHandle(previous);
  if (resources) ::FreeLibrary(resources);
  if (answer != IDOK) return;
  std::vector<double> old(primitive.dimensions.begin(), primitive.dimensions.end());
  // Values nobody edited come back exactly equal, so a plain OK never opens the solid for write.
  if (dims == old) return;
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  OdSmartPtr<OdDb3dSolid> solid = OdDb3dSolid::cast(object.get());
  // One message covers both a solid that cannot be opened and sizes that rebuild refuses.
  if (solid.isNull() || rebuild(static_cast<OdDb3dSolid*>(solid.get()), primitive, dims) != eOk) kvutPrintf(L"\nThe solid cannot take these dimensions.\n");
}

}  // namespace

extern "C" DECLSPEC_EXPORT int kvrxEntryPoint(unsigned message, void* packet) {
  switch (message) {
    case 1:
      odedRegCmds()->addCommand(kGroup, L"GRIDPROBE", L"GRIDPROBE", 0, gridProbeCommand);
      odrxDynamicLinker()->registerAppMDIAware(packet);
      return 0;
    case 2:
      // Removing the group takes GRIDPROBE with it, so the command stack keeps no pointer to a
      // function of this module.
      odedRegCmds()->removeGroup(kGroup);
      return 0;
    default:
      return 0;
  }
}
