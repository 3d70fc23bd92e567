#include <sculptor/frame/temporary/TemporaryCommand.h>

#include <host/CommandLine.h>

int TemporaryCommand::execute() {
  kvutPrintf(L"\nCommand %s is not available yet.", regGlobalName().GetString());
  return RTERROR;
}
