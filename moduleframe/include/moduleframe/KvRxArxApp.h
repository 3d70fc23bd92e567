#pragma once
// The application base of a module that works with the host editor: a
// function invocation asks the editor which function it is.
#include <moduleframe/KvRxDbxApp.h>

#pragma GCC visibility push(hidden)

class KvRxArxApp : public KvRxDbxApp {
 public:
  using KvRxDbxApp::KvRxDbxApp;

  // Our modules define no functions of their own: the code is asked for and
  // nothing is called.
  int invokeFunction(void* packet) override;

 protected:
  ~KvRxArxApp() = default;
};

#pragma GCC visibility pop
