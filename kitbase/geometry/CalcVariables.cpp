#include "CalcVariables.h"

resbuf* copyCalcVariableValue(const resbuf* value)
{
  if (!value)
    return nullptr;
  switch (value->restype) {
    case RTREAL:
    case RT3DPOINT: {
      resbuf* copy = odutNewRb(value->restype);
      if (copy)
        copy->resval = value->resval;
      return copy;
    }
    case RTSHORT:
    case RTLONG: {
      resbuf* copy = odutNewRb(RTREAL);
      if (copy)
        copy->resval.rreal = value->restype == RTSHORT ? value->resval.rint : value->resval.rlong;
      return copy;
    }
    default:
      return nullptr;
  }
}
