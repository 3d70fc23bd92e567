#pragma once
// The port setting dialogs: a serial port's rate, protocol, flow control
// and time-outs (2003) with its further options (2101), and another port's
// time-out (2006). They exchange plain records with their callers and never
// touch a configuration.
#include <host/ui/PxUiDialog.h>

#include <mfc/CString.h>
#include <mfc/Dialog.h>

#pragma GCC visibility push(hidden)

struct PortSettings {
  CString port = L"COM1";
  CString protocol = L"7E1";
  CString flowControl = L"Xon/Xoff";
  int rate = 9600;
  int inputTimeout = 5000;
  int outputTimeout = 30000;
};

struct ComAdvancedSettings {
  CString name;
  int options = 0;  // bits 1, 2 and 4
  int fourWay = 1;  // 1 to 4
  int threeWay = 1;  // 1 to 3
};

class CKvPortSetting : public CKvUiDialog {
 public:
  enum { IDD = 2003 };
  enum Control { kRate = 5922, kProtocol = 5923, kFlowControl = 5924, kInputTimeout = 5925, kOutputTimeout = 5926, kAdvanced = 5927 };
  CKvPortSetting();

  void setPortSettings(const PortSettings& settings);
  const PortSettings& getPortSettings() const { return m_settings; }
  void setAdvancedSettings(ComAdvancedSettings* advanced) { m_advanced = advanced; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void openAdvanced();
  DECLARE_MESSAGE_MAP()

 private:
  PortSettings m_settings;
  UINT m_inputTimeout = 5000;
  UINT m_outputTimeout = 30000;
  UINT m_lowest = 3000;
  UINT m_highest = 180000;
  ComAdvancedSettings* m_advanced = nullptr;
};

class CKvSet_COM_AdvancePort : public CDialog {
 public:
  enum { IDD = 2101 };
  enum Control { kFirstOption = 5928, kFirstFourWay = 5931, kFirstThreeWay = 5935 };
  CKvSet_COM_AdvancePort();

  ComAdvancedSettings values;
  int availableOptions = 7;
  bool fourWayEnabled = true;
  bool threeWayEnabled = true;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CKvSet_LPT_Port : public CDialog {
 public:
  enum { IDD = 2006 };
  enum Control { kTimeout = 5922 };
  CKvSet_LPT_Port();

  CString port;
  int timeout = 10000;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_lowest = 1000;
  int m_highest = 180000;
};

#pragma GCC visibility pop
