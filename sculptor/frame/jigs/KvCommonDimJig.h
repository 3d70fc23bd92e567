#pragma once
// The common jig whose owner reports a normal prompt status.
#include <sculptor/frame/jigs/KvCommonJig.h>

#include <host/StatusCodes.h>

#pragma GCC visibility push(hidden)

class CKvCommonDimJig : public CKvCommonJig {
 public:
  int resultStatus() override { return RTNORM; }

  CString m_dimensionText;
};

#pragma GCC visibility pop
