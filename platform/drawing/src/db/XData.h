#pragma once
// Extended data kept as one chain of groups, each led by its 1001 item.
#include <drawing/OdResult.h>
#include <drawing/OdString.h>
#include <drawing/ResBuf.h>

class OdDbDatabase;
class OdGeMatrix3d;

namespace oddb::xdata {

// The largest extended data an object may carry, in bytes.
constexpr size_t kMaxSize = 16383;

// Whether the chain is extended data: groups led by 1001 with values of
// the 1000 to 1071 codes, braces balanced, and, with a database, every
// application registered there.
OdResult validate(const resbuf* chain, const OdDbDatabase* database);
// The stored chain with the chain's groups put in: a group replaces the
// stored group of its application (an empty group removes it), others are
// added at the end. The stored chain is consumed.
resbuf* merge(resbuf* stored, const resbuf* update);
// A copy of the application's group (or of everything for null); null when
// there is none.
resbuf* copy(const resbuf* stored, const OdChar* appName);
// The size the chain takes, as the limit counts it.
size_t sizeOf(const resbuf* chain);
// Transforms the chain's world positions, displacements, directions,
// distances and scale factors in place (OdDbObject::xDataTransformBy).
void transform(resbuf* chain, const OdGeMatrix3d& xform);

}  // namespace oddb::xdata
