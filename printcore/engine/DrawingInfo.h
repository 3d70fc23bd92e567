#pragma once
// The drawing information the engine hands the device at every page: the
// user, the plot time, the sheet's name or the drawing's title, and the
// drawing's properties (summary information, times, file and layout).
#include <printcore/PrintcoreApi.h>

#include <plot/DrawingInfo.h>

#include <drawing/DbObjectId.h>
#include <drawing/OdArray.h>
#include <drawing/OdString.h>

class KvProperty : public HI_Property {
 public:
  KvProperty(const OdString& name, const OdString& value, const OdString& group)
      : m_name(name), m_value(value), m_group(group) {}
  virtual ~KvProperty() = default;

  const wchar_t* name() override { return m_name.c_str(); }
  const wchar_t* value() override { return m_value.c_str(); }
  const wchar_t* group() override { return m_group.c_str(); }

 private:
  OdString m_name;
  OdString m_value;
  OdString m_group;
};

class PRINTCORE_API KvDrawingInfo : public HI_DrawingInfo {
 public:
  KvDrawingInfo() = default;
  KvDrawingInfo(const KvDrawingInfo&) = delete;
  KvDrawingInfo& operator=(const KvDrawingInfo&) = delete;
  virtual ~KvDrawingInfo();

  const wchar_t* userName() override;
  const wchar_t* plotTime() override;
  const wchar_t* plotTimeText() override;
  const wchar_t* title() override;
  int propertyCount() override;
  HI_Property* propertyAt(int index) override;

  // Page start: the layout being plotted, collected afresh.
  void setLayoutId(const OdDbObjectId& layoutId);
  void markForCollection() { m_collected = false; }
  void collect();
  // Stays for the following pages until another name replaces it.
  void setSheetName(const OdString& sheetName) { m_sheetName = sheetName; }

 private:
  void clearProperties();
  void addProperty(const OdString& name, const OdString& value, const OdString& group);

  bool m_collected = false;
  OdDbObjectId m_layoutId;
  OdArray<KvProperty*> m_properties;
  OdString m_userName;
  OdString m_plotTime;
  OdString m_title;
  OdString m_sheetName;
};
