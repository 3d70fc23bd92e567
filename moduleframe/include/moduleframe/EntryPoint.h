#pragma once
// The module's exported entry kvrxEntryPoint: hands host message k (1 to 15)
// to the handler in slot k-1 of the module's application object and the
// null message 0 to slot 15; any other message answers 0 without a call.
#include <moduleframe/KvRxDbxApp.h>

#pragma GCC visibility push(hidden)

int kvrxDispatch(KvRxDbxApp& app, unsigned message, void* packet);

#pragma GCC visibility pop

// Expanded once in a module's own source: its static application object of
// class AppClass and its exported entry.
#define ZARN_IMPLEMENT_ENTRYPOINT(AppClass)                                   \
  static AppClass zarnApplication;                                            \
  extern "C" DECLSPEC_EXPORT int kvrxEntryPoint(unsigned message, void* packet) { \
    return kvrxDispatch(zarnApplication, message, packet);                    \
  }
