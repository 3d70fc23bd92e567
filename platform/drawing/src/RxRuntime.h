#pragma once
// The process-wide state of the run-time class system: the root class, the
// system registry and the class dictionary, started on first use (and at
// load) and kept for the life of the process, since modules may still hold
// classes and dictionaries while static destructors run.
#include <drawing/RxDictionary.h>
#include <drawing/RxDynamicLinker.h>

#include <functional>
#include <set>
#include <vector>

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

// The class dictionary is a dictionary that also notes every name put or
// removed, so that rebuilding the class hierarchy looks only at what those
// names can relink.
OdRxDictionaryPtr odrxNewClassDictionary();
// The names put or removed since the last call (all of them at first).
std::set<OdString> odrxTakeClassDictionaryChanges();
// False once a class was put under a key other than its own name.
bool odrxClassDictionaryKeysAreNames();
// The registered classes that wanted answers true for (asked while the
// dictionary is locked: it may look into the class, not into the
// dictionary), in no particular order.
std::vector<OdRxObjectPtr> odrxClassDictionaryObjects(const std::function<bool(const OdRxObject*)>& wanted);
