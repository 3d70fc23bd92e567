/*
 * Keeps the lists of callbacks that want to hear of idle messages, modal changes and main frame
 * messages. Idle callbacks are passed on to the hook list of the mfc layer; the other two kinds
 * live in vectors here, where null and duplicate callbacks are refused. Messages reach the
 * observers in the order of registration until one of them claims the message.
 */
#include <host/ui/IdleCallbacks.h>

#include <mfc/Headless.h>
#include <mfc/WinMessages.h>

#include <algorithm>
#include <vector>

bool kvedRegisterOnIdleWinMsg(KvedOnIdleWinMsgFn callback)
{
    return zarnAddIdleHook(callback);
}

bool kvedRemoveOnIdleWinMsg(KvedOnIdleWinMsgFn callback)
{
    return zarnRemoveIdleHook(callback);
}

namespace {

template <class Callback>
bool addOnce(std::vector<Callback>& list, Callback callback)
{
    if (!callback || std::find(list.begin(), list.end(), callback) != list.end())
        return false;
    list.push_back(callback);
    return true;
}

template <class Callback>
bool removeFrom(std::vector<Callback>& list, Callback callback)
{
    const auto found = std::find(list.begin(), list.end(), callback);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}

std::vector<KvedOnModalFn>& modalCallbacks()
{
    // Allocated once and not deleted, so a callback can still be removed while other statics are
    // being destroyed at exit.
    static std::vector<KvedOnModalFn>* callbacks = new std::vector<KvedOnModalFn>;
    return *callbacks;
}

std::vector<KvedPreTranslateFn>& preTranslateObservers()
{
    static std::vector<KvedPreTranslateFn>* observers = new std::vector<KvedPreTranslateFn>;
    return *observers;
}

}  // namespace

bool kvedRegisterOnModal(KvedOnModalFn callback)
{
    return addOnce(modalCallbacks(), callback);
}

bool kvedRemoveOnModal(KvedOnModalFn callback)
{
    return removeFrom(modalCallbacks(), callback);
}

bool kvedRegisterMainFramePreTranslateObserver(KvedPreTranslateFn observer)
{
    return addOnce(preTranslateObservers(), observer);
}

bool kvedRemoveMainFramePreTranslateObserver(KvedPreTranslateFn observer)
{
    return removeFrom(preTranslateObservers(), observer);
}

bool zarnMainFramePreTranslate(MSG* message)
{
    if (!message)
        return false;
    // An observer may remove itself while it looks.
    const std::vector<KvedPreTranslateFn> snapshot = preTranslateObservers();
    // Each observer is looked up again in the live list, so one that an earlier observer removed
    // is not called. One added during the pass waits for the next message.
    for (KvedPreTranslateFn observer : snapshot)
        if (std::find(preTranslateObservers().begin(), preTranslateObservers().end(), observer) !=
                preTranslateObservers().end() &&
            observer(message))
            return true;
    return false;
}
