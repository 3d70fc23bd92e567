#include "PrintdeskResources.h"

#include <host/CommandLine.h>
#include <moduleframe/ResText.h>

#include <mfc/ExtensionModule.h>
#include <win32/Module.h>

#include <string>

namespace {

HMODULE printdeskresModule = nullptr;

// printdeskres in the folder of printdesk's own file; null when printdesk
// is not loaded as a module (a program that links its code).
HMODULE loadBesidePrintdesk() {
  HMODULE self = GetModuleHandleW(L"printdesk.nrx");
  wchar_t path[MAX_PATH] = {};
  if (!self || GetModuleFileNameW(self, path, MAX_PATH) == 0) return nullptr;
  std::wstring file = path;
  const size_t separator = file.find_last_of(L'\\');
  if (separator == std::wstring::npos) return nullptr;
  file.resize(separator);
  file += L"\\printdeskres.dll";
  return LoadLibraryW(file.c_str());
}

}  // namespace

namespace printdesk {

HMODULE getPrintdeskresHandle() {
  if (printdeskresModule) return printdeskresModule;
  printdeskresModule = loadBesidePrintdesk();
  if (!printdeskresModule) printdeskresModule = LoadLibraryW(L"printdeskres.dll");
  if (!printdeskresModule) kvutPrintf(L"Error: Cannot load printdeskres.dll!\n");
  return printdeskresModule;
}

void freePrintdeskres() {
  if (!printdeskresModule) return;
  FreeLibrary(printdeskresModule);
  printdeskresModule = nullptr;
}

ResourceHandleGuard::ResourceHandleGuard() : m_library(getPrintdeskresHandle()) {
  if (!m_library) return;
  m_previous = AfxGetResourceHandle();
  m_switched = true;
  AfxSetResourceHandle(m_library);
}

// The previous handle may be null (the host executable's own resources),
// so the switch itself is remembered.
void ResourceHandleGuard::restore() {
  if (m_switched) AfxSetResourceHandle(m_previous);
}

ResourceHandleGuard::~ResourceHandleGuard() {
  restore();
  if (m_freeLibrary && m_library) FreeLibrary(m_library);
}

}  // namespace printdesk

// Every ResText::load of printdesk reads printdeskres.
HINSTANCE moduleResourceHandle() { return printdesk::getPrintdeskresHandle(); }
