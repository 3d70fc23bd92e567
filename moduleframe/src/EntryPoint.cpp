/*
 * Turns a message number into a virtual call through a table of member pointers, so a module's own
 * override runs wherever it has one.
 */
#include <moduleframe/EntryPoint.h>

namespace {

using Handler = int (KvRxDbxApp::*)(void*);

// Slot k-1 answers message k; the null message comes last.
constexpr Handler kSlots[] = {
    &KvRxDbxApp::initApp,     &KvRxDbxApp::unloadApp,    &KvRxDbxApp::loadDwg,
    &KvRxDbxApp::unloadDwg,   &KvRxDbxApp::invokeFunction, &KvRxDbxApp::onMessage6,
    &KvRxDbxApp::onMessage7,  &KvRxDbxApp::onMessage8,   &KvRxDbxApp::onMessage9,
    &KvRxDbxApp::onMessage10, &KvRxDbxApp::onMessage11,  &KvRxDbxApp::onMessage12,
    &KvRxDbxApp::onMessage13, &KvRxDbxApp::onMessage14,  &KvRxDbxApp::onMessage15,
    &KvRxDbxApp::onNullMessage,
};
// Sixteen slots less one give 15, both the highest message and the slot of message 0.
constexpr unsigned kLastMessage = sizeof(kSlots) / sizeof(kSlots[0]) - 1;

}  // namespace

int kvrxDispatch(KvRxDbxApp& app, unsigned message, void* packet) {
  // Message 5 takes slot 4 and message 0 slot 15, while 16 returns here before the table is
  // indexed.
  if (message > kLastMessage) return 0;
  const Handler handler = kSlots[message == 0 ? kLastMessage : message - 1];
  return (app.*handler)(packet);
}
