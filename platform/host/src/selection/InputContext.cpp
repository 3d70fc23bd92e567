/*
 * Keeps the reactor list free of nulls and duplicates, which lets notify dereference each entry
 * unchecked and lets a single erase remove a reactor completely.
 */
#include <host/InputContext.h>

#include <algorithm>

OdResult KvEdInputPointManager::addInputContextReactor(KvEdInputContextReactor* reactor)
{
    if (!reactor)
        return eNullPtr;
    if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
        return eDuplicateKey;
    m_reactors.push_back(reactor);
    return eOk;
}

OdResult KvEdInputPointManager::removeInputContextReactor(KvEdInputContextReactor* reactor)
{
    const auto found = std::find(m_reactors.begin(), m_reactors.end(), reactor);
    if (found == m_reactors.end())
        return eKeyNotFound;
    m_reactors.erase(found);
    return eOk;
}

void KvEdInputPointManager::notify(const std::function<void(KvEdInputContextReactor&)>& call)
{
    // A copy, so that reactors may come and go while they are told; one
    // removed meanwhile is skipped.
    const std::vector<KvEdInputContextReactor*> reactors = m_reactors;
    for (KvEdInputContextReactor* reactor : reactors)
        if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
            call(*reactor);
    // The relay is called last, and the test comes after the loop, so it sees m_monitors as the
    // reactors have left it.
    if (m_monitorRelay && !m_monitors.empty())
        call(*m_monitorRelay);
}
