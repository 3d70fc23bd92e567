#pragma once
// Callbacks the host calls at idle time (zarnRunIdle in tests and scripts).
using KvedOnIdleWinMsgFn = void (*)();

// False when the callback is null or already registered.
bool kvedRegisterOnIdleWinMsg(KvedOnIdleWinMsgFn callback);
// False when it was not registered.
bool kvedRemoveOnIdleWinMsg(KvedOnIdleWinMsgFn callback);

// Callbacks told when the host enters (true) or leaves (false) a modal
// state; the same false answers as above.
using KvedOnModalFn = void (*)(bool entering);
bool kvedRegisterOnModal(KvedOnModalFn callback);
bool kvedRemoveOnModal(KvedOnModalFn callback);

// Observers of the messages the main frame's pump is about to translate
// (those of the frame and its child windows): each in the order added
// until one answers non-zero, which takes the message.
struct MSG;
using KvedPreTranslateFn = int (*)(MSG* message);
bool kvedRegisterMainFramePreTranslateObserver(KvedPreTranslateFn observer);
bool kvedRemoveMainFramePreTranslateObserver(KvedPreTranslateFn observer);
// What the pump asks: whether an observer took the message.
bool zarnMainFramePreTranslate(MSG* message);
