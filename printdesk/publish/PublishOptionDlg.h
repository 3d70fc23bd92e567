#pragma once
// The publish options dialog: the options of one publish job as a grid of
// groups (output location, general DWF/PDF options, DWF data, 3D DWF and,
// for PDF output, the PDF driver). It edits the option record it is given
// and never reads or writes the registry: its callers load the record
// before and store it after OK. Template 2035 of printdeskres.
#include "PublishOptionCells.h"

#include <host/ui/PxUiDialog.h>

#include <initializer_list>
#include <utility>

class PublishManager;

#pragma GCC visibility push(hidden)

// The one publish password a process remembers (never stored on disk): set
// by the options' OK step, taken by an empty password option.
CString& rememberedPublishPassword();

class CKvPublishOptionDialog : public CKvUiDialog {
  DECLARE_DYNAMIC(CKvPublishOptionDialog)

 public:
  enum { IDD = 2035 };
  static constexpr int kGridId = 1000;
  static constexpr int kBitmapId = 918;
  static constexpr int kUserLineId = 868;
  static constexpr int kDefaultsCheckId = 944;
  static constexpr int kHelpId = 9;
  // The rows, in display order; rows whose condition fails do not exist.
  enum Row {
    kLocation,
    kFolder,
    kFileFormat,
    kType,
    kNaming,
    kName,
    kLayerInfo,
    kMergeControl,
    kProtection,
    kPassword,
    kBlockInfo,
    kBlockTemplate,
    kSheetSetInfo,
    kSheetInfo,
    kXrefGroups,
    kMaterials,
    kPdfDriver,
    kRowCount
  };

  CKvPublishOptionDialog(CWnd* parent, HINSTANCE resources, PublishManager* record);
  ~CKvPublishOptionDialog() override;

  // Set before DoModal: the file format row of a sheet set record; control 944.
  bool m_showFileFormat = false;
  bool m_show944 = false;
  // After DoModal: control 944 was ticked at OK.
  bool m_checked944 = false;

  // For the variants and tests: a row's record and cell (null when absent).
  _CKvDisplayProperty* rowProperty(Row row) const { return m_rows[row].property; }
  CPropListSubItem* rowCell(Row row) const { return m_rows[row].cell; }
  CKvPublishOptionComboobx* comboRow(Row row) const;
  CPropListBox& grid() { return m_grid; }
  PublishManager* record() const { return m_record; }
  // The grid's group item with that title (case ignored), or null.
  CPropListItem* findGroup(const CString& title) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;
  afx_msg void OnBnClickedOk();
  DECLARE_MESSAGE_MAP()

  // Steps the variants share.
  void showUserLine();
  void createGrid(int bottomMargin);
  _CKvDisplayProperty* makeProperty(Row row, const CString& label, const OdGiVariant& value);
  CKvPublishOptionComboobx* addCombo(Row row, const CString& label,
                                     std::initializer_list<std::pair<CString, DWORD_PTR>> items, int selection,
                                     void (*callback)(void*));
  template <class Cell>
  Cell* addCell(Row row, const CString& label, const OdGiVariant& value);
  void endGroup(const CString& title);
  void addPdfDriverGroup();
  void removePdfDriverGroup();
  // A text row's editing state, kept in its record too so that a reload keeps it.
  void setRowEditable(Row row, bool editable);
  // Steps of OK: false keeps the dialog open.
  bool collect();
  bool confirmPassword();
  void prefillPassword();
  int locationSelection() const;

  static void onLocationChanged(void* dialog);
  static void onFileFormatChanged(void* dialog);
  static void onTypeChanged(void* dialog);
  static void onNamingChanged(void* dialog);
  static void onProtectionChanged(void* dialog);
  static void onBlockInfoChanged(void* dialog);

  struct RowSlot {
    _CKvDisplayProperty* property = nullptr;
    CPropListSubItem* cell = nullptr;
  };
  PublishManager* m_record;
  CPropListBox m_grid;
  CKvPublishBitmapStatic m_bitmap;
  RowSlot m_rows[kRowCount];
  OdArray<CPropListSubItem*> m_groupCells;
};

#pragma GCC visibility pop
