#include <host/ui/IdleCallbacks.h>

#include <mfc/Headless.h>

bool kvedRegisterOnIdleWinMsg(KvedOnIdleWinMsgFn callback)
{
    return zarnAddIdleHook(callback);
}

bool kvedRemoveOnIdleWinMsg(KvedOnIdleWinMsgFn callback)
{
    return zarnRemoveIdleHook(callback);
}
