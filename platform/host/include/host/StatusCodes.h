#pragma once
// The host's status codes, returned by every editor prompt and by the
// system-variable calls.

#ifndef RTNORM
#define RTNORM 5100    // done
#endif
#ifndef RTNONE
#define RTNONE 5000    // empty input (Enter)
#endif
#ifndef RTERROR
#define RTERROR (-5001)
#endif
#ifndef RTCAN
#define RTCAN (-5002)  // cancelled, or the input ran out
#endif
#ifndef RTREJ
#define RTREJ (-5003)  // the request was refused as invalid
#endif
#ifndef RTFAIL
#define RTFAIL (-5004)
#endif
#ifndef RTKWORD
#define RTKWORD (-5005) // a keyword or other input; read it with kvedGetInput
#endif
