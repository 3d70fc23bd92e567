#pragma once
// The boundary between our code and Open CASCADE: its failures are
// Standard_Failure (not std::exception) and must not cross into callers,
// which expect result codes.
#include <drawing/OdResult.h>

#include <Standard_Failure.hxx>

#include <new>

namespace zmod {

// Runs an operation that returns an OdResult; a modeler failure becomes
// eGeneralModelingFailure, exhausted memory eOutOfMemory.
template <class Operation>
OdResult guarded(Operation&& operation) {
  try {
    return operation();
  } catch (const Standard_Failure&) {
    return eGeneralModelingFailure;
  } catch (const std::bad_alloc&) {
    return eOutOfMemory;
  }
}

}  // namespace zmod
