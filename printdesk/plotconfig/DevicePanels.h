/*
 * Declares three tree panels, each built from a tab window and a PC3File; message maps route their
 * control notifications to the handlers. The properties panel holds a pointer to device settings
 * besides the config, while the duplex and memory panels add no fields of their own.
 */
#pragma once
// The settings tree's device option panels: the device's own properties
// dialog, duplex printing and printer memory.
#include "SettingsPanel.h"

#include <mfc/Controls.h>

#pragma GCC visibility push(hidden)

class CKvCustom_Properties : public CKvSettingsPanel {
 public:
  enum { IDD = 2010 };
  enum Control { kCustomProperties = 1050 };
  CKvCustom_Properties(CWnd* tab, PC3File* config);
  ~CKvCustom_Properties() override;
  // The answer is worked out on each call by isDevmodeChanged, so there is no flag to set or reset
  // when settings change.
  bool isChanged() const override { return isDevmodeChanged(); }

 protected:
  BOOL OnInitDialog() override;
  afx_msg void editCustomProperties();
  DECLARE_MESSAGE_MAP()

 private:
  bool isDevmodeChanged() const;
  void editSystemPrinterProperties();
  void updateSourceAndSizeLabel();
  // A DEVMODEW is dmSize bytes followed by dmDriverExtra private driver bytes, so sizeof alone
  // does not give its length.
  DEVMODEW* m_devmodeAtOpening = nullptr;
};

class CKvBidirectionalPrinting : public CKvSettingsPanel {
 public:
  enum { IDD = 2001 };
  enum Control { kNone = 1011, kShortEdge = 1014, kLongEdge = 1017 };
  CKvBidirectionalPrinting(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}

 protected:
  BOOL OnInitDialog() override;
  afx_msg void selectNone();
  afx_msg void selectShortEdge();
  afx_msg void selectLongEdge();
  DECLARE_MESSAGE_MAP()

 private:
  void updateDuplexLabel(const CString& text);
  void store(const CString& label, int value);
};

// The memory size typed here only relabels the node.
class CKvFixMemory : public CKvSettingsPanel {
 public:
  enum { IDD = 2012 };
  enum Control { kMemory = 1020, kSpin = 1022 };
  CKvFixMemory(CWnd* tab, PC3File* config) : CKvSettingsPanel(IDD, tab, config) {}

 protected:
  afx_msg void updateMemoryLabel();
  DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
