/*
 * Stands in for a command's work by printing its global name and failing.
 */
#include <sculptor/frame/temporary/TemporaryCommand.h>

#include <moduleframe/ResText.h>

#include <host/CommandLine.h>

int TemporaryCommand::execute() {
  ResText text(7991, L"\nCommand %s is not available yet.");
  kvutPrintf(text.load(), regGlobalName().GetString());
  return RTERROR;
}
