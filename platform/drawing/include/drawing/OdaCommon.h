#pragma once
// Everything of the drawing library's core: base types, strings, arrays,
// result codes and errors, the heap, run-time classes and smart pointers,
// dictionaries, modules and the dynamic linker, result buffers, basic
// geometry, object ids and handles.
#include <drawing/DbHandle.h>
#include <drawing/DbObjectId.h>
#include <drawing/DwgDataType.h>
#include <drawing/GePoint2d.h>
#include <drawing/GePoint3d.h>
#include <drawing/GeTol.h>
#include <drawing/GeVector2d.h>
#include <drawing/GeVector3d.h>
#include <drawing/OdAlloc.h>
#include <drawing/OdAnsiString.h>
#include <drawing/OdArray.h>
#include <drawing/OdError.h>
#include <drawing/OdResult.h>
#include <drawing/OdString.h>
#include <drawing/OdTypes.h>
#include <drawing/ResBuf.h>
#include <drawing/RxClass.h>
#include <drawing/RxDictionary.h>
#include <drawing/RxDynamicLinker.h>
#include <drawing/RxModule.h>
#include <drawing/RxObject.h>
#include <drawing/RxObjectImpl.h>
#include <drawing/SmartPtr.h>
