#pragma once
// A module loaded for one test as the host loads it, freed at the end.
#include <win32/Module.h>

class LoadedModule {
 public:
  explicit LoadedModule(const wchar_t* name) : m_handle(LoadLibraryW(name)) {}
  ~LoadedModule() {
    if (m_handle) FreeLibrary(m_handle);
  }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  HMODULE handle() const { return m_handle; }

  template <class Function>
  Function get(const char* name) const {
    return reinterpret_cast<Function>(GetProcAddress(m_handle, name));
  }

 private:
  HMODULE m_handle;
};
