#pragma once
// The process-wide state of the run-time class system: the root class, the
// system registry and the class dictionary, started on first use (and at
// load) and kept for the life of the process, since modules may still hold
// classes and dictionaries while static destructors run.
#include <oda/RxDictionary.h>
#include <oda/RxDynamicLinker.h>

struct RxRuntime {
  OdRxClassPtr rootClass;
  OdRxDictionaryPtr sysRegistry;
  OdRxDictionaryPtr classDictionary;
  OdRxDynamicLinkerPtr dynamicLinker;
};

RxRuntime& odrxRuntime();

// Makers of the library's own implementations, which need no started runtime.
OdRxDictionaryPtr odrxNewDictionary();
OdRxDynamicLinkerPtr odrxNewDynamicLinker();
