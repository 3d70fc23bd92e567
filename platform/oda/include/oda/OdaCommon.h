#pragma once
// Everything of the drawing library's core: base types, strings, arrays,
// result codes and errors, the heap, run-time classes and smart pointers,
// dictionaries, modules and the dynamic linker, result buffers, basic
// geometry, object ids and handles.
#include <oda/DbHandle.h>
#include <oda/DbObjectId.h>
#include <oda/DwgDataType.h>
#include <oda/GePoint2d.h>
#include <oda/GePoint3d.h>
#include <oda/GeTol.h>
#include <oda/GeVector2d.h>
#include <oda/GeVector3d.h>
#include <oda/OdAlloc.h>
#include <oda/OdAnsiString.h>
#include <oda/OdArray.h>
#include <oda/OdError.h>
#include <oda/OdResult.h>
#include <oda/OdString.h>
#include <oda/OdTypes.h>
#include <oda/ResBuf.h>
#include <oda/RxClass.h>
#include <oda/RxDictionary.h>
#include <oda/RxDynamicLinker.h>
#include <oda/RxModule.h>
#include <oda/RxObject.h>
#include <oda/RxObjectImpl.h>
#include <oda/SmartPtr.h>
