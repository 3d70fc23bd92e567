#pragma once
// The application services a launcher installs in the host's run time:
// MFC's resource handle switched and restored on a stack as the host's
// modules ask, and the few answers the host expects of a program.
#include <host/System.h>

#include <deque>

class CHostApplication : public CJwHostApplication {
 public:
  // Inside the application's module state: the running application's
  // instance handle, or MFC's current resource handle without one.
  HINSTANCE defaultResourceHandle() override;
  // Keeps the current handle, then makes the module (the default for null) current.
  void pushResourceHandle(HINSTANCE module) override;
  // The last kept handle current again; nothing on an empty stack.
  void popResourceHandle() override;

  size_t keptHandles() const { return m_resources.size(); }

 private:
  std::deque<HINSTANCE> m_resources;
  // What the host's queries and setter of these answer and keep; the
  // stand-in host never asks, so nothing here reads them.
  [[maybe_unused]] bool m_firstFlag = false;
  [[maybe_unused]] int m_count = 0;
  [[maybe_unused]] bool m_secondFlag = false;
  [[maybe_unused]] int m_storedValue = 0;
};
