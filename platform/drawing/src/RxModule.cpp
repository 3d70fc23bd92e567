/*
 * Defines the run-time class members of OdRxModule and OdRxExtendModule.
 */
#include <drawing/RxModule.h>

ODRX_NO_CONS_DEFINE_MEMBERS(OdRxModule, OdRxObject)
ODRX_NO_CONS_DEFINE_MEMBERS(OdRxExtendModule, OdRxModule)
