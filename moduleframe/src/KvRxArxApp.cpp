/*
 * Answers message 5 with 0 after asking the editor for the function code, which is dropped.
 */
#include <moduleframe/KvRxArxApp.h>

#include <host/Editor.h>

int KvRxArxApp::invokeFunction(void*) {
  kvedGetFunCode();
  return 0;
}
