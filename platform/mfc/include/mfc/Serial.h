#pragma once
// Run-time classes with a schema number, for classes that MFC would make
// serialisable. There is no CArchive support here: the schema is recorded.
#include <mfc/Object.h>

#ifndef VERSIONABLE_SCHEMA
#define VERSIONABLE_SCHEMA (0x80000000)
#endif

#ifndef DECLARE_SERIAL
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)     \
  CObject* class_name::CreateObject() { return new class_name; }  \
  IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, static_cast<UINT>(wSchema), class_name::CreateObject)
#endif
