#pragma once
// material's resource library materialres, beside material's own file.
#include <mfc/CString.h>
#include <win32/Types.h>

#pragma GCC visibility push(hidden)

// The library, loaded on first use and kept; null when it cannot be loaded,
// and then the next call tries again. Nothing is reported.
HINSTANCE getModuleResourceHandle();

// A text of materialres by id; empty when the library or the id is missing.
CString materialText(unsigned id);

// Makes materialres MFC's current resource module for its lifetime, and
// puts the former one back, also when an exception leaves the scope.
class MaterialResourceScope {
 public:
  MaterialResourceScope();
  ~MaterialResourceScope();
  MaterialResourceScope(const MaterialResourceScope&) = delete;
  MaterialResourceScope& operator=(const MaterialResourceScope&) = delete;

 private:
  HINSTANCE m_former;
};

#pragma GCC visibility pop
