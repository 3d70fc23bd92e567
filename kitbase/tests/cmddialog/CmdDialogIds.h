#pragma once
// Template and control ids shared by the command dialog tests and their
// resource library.

// The dialog that remembers one control of each kind.
enum : unsigned int {
  kRememberingDialog = 800,
  kCheck = 1001,      // check box
  kName = 1002,       // edit
  kHistory = 1003,    // drop-down combo box (with an edit field)
  kUnits = 1004,      // drop-down list combo box
  kLayers = 1005,     // list box
  kDetail = 1006,     // edit shown and enabled by the check box
  kLabel = 1007,      // static text
  kTriState = 1008,   // three-state check box
};

// The dialog whose controls follow its size.
enum : unsigned int {
  kLayoutDialog = 810,
  kFirst = 1101,
  kSecond = 1102,
  kThird = 1103,
  kFourth = 1104,
};

// The tabbed dialog and its two pages.
enum : unsigned int {
  kTabbedDialog = 820,
  kFirstPageTemplate = 821,
  kSecondPageTemplate = 822,
  kTab = 1200,
  kMainEdit = 1201,
  kPageEdit = 1301,
  kPageCombo = 1302,
  kPageCheck = 1401,
  kPageList = 1402,
};
