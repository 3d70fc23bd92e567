#pragma once
// Result buffers: the host's linked lists of typed values (system
// variables, selection filters, entity descriptions, xrecord data). A
// buffer's type is either a DXF group code (below 5000) or one of the RT
// value types below. Buffers, their texts and their binary chunks live on
// the drawing library's heap; odutRelRb frees a whole list with them.
#include <drawing/OdTypes.h>

// Value types.
#define RTNONE 5000
#define RTREAL 5001
#define RTPOINT 5002  // 2D point
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007  // selection set name
#define RTORINT 5008  // orientation
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014   // a pointer, in its own slot (resval.mnPtr)
#define RTLB 5016     // list begin
#define RTLE 5017     // list end
#define RTDOTE 5018   // dotted pair
#define RTNIL 5019
#define RTDXF0 5020   // group code 0 in odutBuildList, where 0 ends the list
#define RTT 5021
#define RTBINARY 5030 // binary chunk
#define RTINT64 5031

// Status codes of the host's calls that pass result buffers.
#ifndef RTNORM
#define RTNORM 5100
#endif
#ifndef RTERROR
#define RTERROR (-5001)
#endif
#ifndef RTCAN
#define RTCAN (-5002)
#endif
#ifndef RTREJ
#define RTREJ (-5003)
#endif
#ifndef RTFAIL
#define RTFAIL (-5004)
#endif
#ifndef RTKWORD
#define RTKWORD (-5005)
#endif

// A binary chunk: clen bytes at buf (from odutNewBuffer).
struct tdx_binary {
  short clen;
  char* buf;
};

struct resbuf {
  resbuf* rbnext;
  short restype;
  union resbuf_value {
    double rreal;
    double rpoint[3];
    short rint;
    OdChar* rstring;   // from odutNewString, owned by the buffer
    // An entity or selection-set name: two of the host's longs (64-bit
    // here, 32 on Windows); names never leave the process.
    long rlname[2];
    OdInt32 rlong;     // 32-bit, as Windows' long
    OdInt64 mnInt64;
    void* mnPtr;       // a pointer does not fit the 32-bit slot here
    tdx_binary rbinary;
    unsigned char ihandle[8];
  } resval;
};

// A zeroed buffer of the type, not linked; null when out of memory.
resbuf* odutNewRb(int type);
// Frees the buffer, every buffer linked after it, and the texts and binary
// chunks they own (by type: RTSTR and the text, handle and binary chunk
// group codes). A null list is fine. Returns RTNORM.
int odutRelRb(resbuf* list);
// A deep copy of the list: new buffers, texts and chunks.
resbuf* odutRbDup(const resbuf* list);

// Builds a list from (type, value) pairs ended by 0 or RTNONE:
//   RTREAL, RTANG, RTORINT: double   RTSHORT, RTLONG: int   RTINT64: OdInt64
//   RTPOINT, RT3DPOINT: const double* (2 or 3 reals)   RTSTR: const OdChar*
//   RTENAME, RTPICKS: const long* (two longs)   RTBINARY: const tdx_binary*
//   RTLB, RTLE, RTDOTE, RTNIL, RTT, RTVOID: no value
//   RTDXF0: const OdChar*, stored as group code 0
//   a DXF group code: the value its class takes above (oddbGroupCodeToType;
//   object ids take two longs).
// Texts and chunks are copied. An unknown type frees what was built and
// gives null.
resbuf* odutBuildList(int type, ...);

// Texts and buffers on the library's heap, for result buffers and for texts
// the host hands out. A null text copies as null.
OdChar* odutNewString(const OdChar* text);
void odutDelString(OdChar* text);
// size zeroed bytes.
void* odutNewBuffer(size_t size);
void odutDelBuffer(void* buffer);

// Result buffers made and not yet freed, for tests.
long odutRbLiveCount();
