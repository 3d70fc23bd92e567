#pragma once
// Mono's run time inside the host: started once per process by the first
// initApp, on the host's UI thread, with netbridge.dll loaded into its
// domain. It cannot be started twice in a process, so it stays up once
// started, and this module stays mapped with it (the run time keeps
// pointers into it).

namespace netbridge {

// True when the run time is up and netbridge.dll loaded.
bool startManagedRuntime();

// Runs a public static method of netbridge.dll without arguments, or with
// one text argument. An exception that escapes it is printed on the
// command line; false then.
bool callManaged(const char* nameSpace, const char* className, const char* method,
                 const wchar_t* text = nullptr);
// The same for a method that answers an int; `failed` when the call fails.
int callManagedForInt(const char* nameSpace, const char* className, const char* method, const wchar_t* text,
                      int failed);

}  // namespace netbridge
