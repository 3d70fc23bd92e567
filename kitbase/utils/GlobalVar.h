#pragma once
// An object kept in the session values by the factory form of
// KvGlobalVarManager::get: made on first use by the caller's factory, and
// disposed of through release when its document closes.
#include <kitbase/utils/KitbaseApi.h>

class KITBASE_API IGlobalVar {
 public:
  virtual void release() = 0;

 protected:
  ~IGlobalVar() = default;
};
