#pragma once
// The host's environment values (not the process environment): texts kept
// as REG_SZ values of the profile store's section "General", so that they
// persist from one run to the next and a seeded registry can set them.

// RTNORM with the value in buffer (size characters, terminator included);
// RTERROR when the name is missing or empty, the value is missing, or it
// does not fit (nothing is written past the buffer then).
int kvedGetEnv(const wchar_t* name, wchar_t* buffer, int size);
// RTNORM; RTERROR for a missing name or a value that cannot be written.
int kvedSetEnv(const wchar_t* name, const wchar_t* value);
