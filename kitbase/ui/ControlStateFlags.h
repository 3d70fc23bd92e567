#pragma once
// What a command dialog remembers of a control (the flags of setControlid,
// any combination).
enum KvControlStateFlag : int {
  kKvRememberValue = 1,    // check state of a button, else the control's text or selected item
  kKvRememberItems = 2,    // the items of a combo box or list box
  kKvRememberVisible = 4,  // whether it is visible
  kKvRememberEnabled = 8,  // whether it is enabled
};
