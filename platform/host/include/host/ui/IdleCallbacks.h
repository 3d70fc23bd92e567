#pragma once
// Callbacks the host calls at idle time (zarnRunIdle in tests and scripts).
using KvedOnIdleWinMsgFn = void (*)();

// False when the callback is null or already registered.
bool kvedRegisterOnIdleWinMsg(KvedOnIdleWinMsgFn callback);
// False when it was not registered.
bool kvedRemoveOnIdleWinMsg(KvedOnIdleWinMsgFn callback);
