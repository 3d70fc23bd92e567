#include "RxRuntime.h"

#include <drawing/RxModule.h>

namespace {

RxRuntime* g_runtime = nullptr;  // never freed: see RxRuntime.h

// Registration of the built-in classes asks for the root and the class
// dictionary, so the runtime is published before they are registered.
void startRuntime() {
  auto* runtime = new RxRuntime;
  g_runtime = runtime;
  runtime->sysRegistry = odrxNewDictionary();
  runtime->classDictionary = odrxNewClassDictionary();
  runtime->sysRegistry->putAt(ODRX_CLASS_DICTIONARY, runtime->classDictionary);

  runtime->rootClass.attach(new OdRxObjectImpl<OdRxClass>(
      OdString(L"OdRxObject"), nullptr, nullptr, 0, 0, 0, OdString(), OdString(), 0));
  runtime->classDictionary->putAt(L"OdRxObject", runtime->rootClass);

  OdRxClass::rxInit();
  OdRxDictionary::rxInit();
  OdRxDictionaryIterator::rxInit();
  OdRxModule::rxInit();
  OdRxExtendModule::rxInit();
  OdRxDynamicLinker::rxInit();

  runtime->dynamicLinker = odrxNewDynamicLinker();
  runtime->sysRegistry->putAt(ODRX_DYNAMIC_LINKER, runtime->dynamicLinker);
}

// Started while the library loads, before any module that links it can ask
// for a class's desc().
[[maybe_unused]] const bool g_startedAtLoad = (odrxRuntime(), true);

}  // namespace

RxRuntime& odrxRuntime() {
  if (!g_runtime)
    startRuntime();
  return *g_runtime;
}

OdRxDictionaryPtr odrxCreateRxDictionary() {
  odrxRuntime();
  return odrxNewDictionary();
}

OdRxDictionaryPtr odrxSysRegistry() {
  return odrxRuntime().sysRegistry;
}

OdRxDictionaryPtr odrxClassDictionary() {
  return odrxRuntime().classDictionary;
}

OdRxDynamicLinkerPtr odrxDynamicLinker() {
  return odrxRuntime().dynamicLinker;
}
