/*
 * Runs the shared box body with its mesh flag left false.
 */
#include <sculptor/frame/primitives/BoxCommand.h>
#include <sculptor/frame/primitives/BoxCmdImpl.h>

RX_DEFINE_COMMAND_DESC(CKvBoxCmd)

int CKvBoxCmd::execute() {
  CJwBoxCmdImpl body;
  return body.run();
}
