#include <host/Documents.h>

#include "CommandState.h"
#include "CoordinateState.h"
#include "DocumentManagerSlot.h"
#include "DrawingVariables.h"

#include <host/CommandContext.h>
#include <host/InputContext.h>
#include <host/RefEditWorkingSet.h>
#include <host/SelectionHelper.h>
#include <host/UiContext.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>

#include <algorithm>

KvApDocument::KvApDocument(const wchar_t* fileName, OdDbDatabase* database)
    : m_fileName(fileName ? fileName : L"")
    , m_variables(std::make_unique<zarn::host::DrawingVariables>())
    , m_coordinates(std::make_unique<zarn::host::CoordinateState>())
    , m_commandContext(std::make_unique<CJwCommandContext>())
    , m_uiContext(std::make_unique<CJwUiContext>())
    , m_selection(std::make_unique<CJwSSGet>(this))
    , m_inputPoints(std::make_unique<KvEdInputPointManager>())
    , m_database(database ? OdDbDatabasePtr(database) : oddbHostApplicationServices()->createDatabase(true))
{
    setFileName(fileName);
}

void KvApDocument::setFileName(const wchar_t* fileName)
{
    m_fileName = fileName ? fileName : L"";
    const size_t slash = m_fileName.find_last_of(L"\\/");
    m_title = slash == std::wstring::npos ? m_fileName : m_fileName.substr(slash + 1);
}

KvApDocument::~KvApDocument() = default;

OdDbDatabase* KvApDocument::database() const
{
    return m_database.get();
}

KvApDocumentManager::KvApDocumentManager() = default;

KvApDocumentManager::~KvApDocumentManager()
{
    while (!m_documents.empty())
        closeDocument(m_documents.back().get());
}

KvApDocument* KvApDocumentManager::documentAt(int index) const
{
    if (index < 0 || index >= documentCount())
        return nullptr;
    return m_documents[static_cast<size_t>(index)].get();
}

bool KvApDocumentManager::contains(const KvApDocument* document) const
{
    return document && std::any_of(m_documents.begin(), m_documents.end(),
                                   [document](const auto& held) { return held.get() == document; });
}

void KvApDocumentManager::addReactor(KvApDocManagerReactor* reactor)
{
    if (reactor && std::find(m_reactors.begin(), m_reactors.end(), reactor) == m_reactors.end())
        m_reactors.push_back(reactor);
}

void KvApDocumentManager::removeReactor(KvApDocManagerReactor* reactor)
{
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), reactor), m_reactors.end());
}

bool KvApDocumentManager::hasReactor(const KvApDocManagerReactor* reactor) const
{
    return std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end();
}

template <class Notify>
void KvApDocumentManager::notify(Notify&& call)
{
    // A reactor may remove itself or others (and delete them) while it is
    // told: each one is checked again just before it is called.
    const std::vector<KvApDocManagerReactor*> snapshot = m_reactors;
    for (KvApDocManagerReactor* reactor : snapshot)
        if (std::find(m_reactors.begin(), m_reactors.end(), reactor) != m_reactors.end())
            call(reactor);
}

KvApDocument* KvApDocumentManager::newDocument(const wchar_t* fileName)
{
    return newDocument(fileName, nullptr);
}

KvApDocument* KvApDocumentManager::newDocument(const wchar_t* fileName, OdDbDatabase* database)
{
    std::unique_ptr<KvApDocument> created(new KvApDocument(fileName, database));
    KvApDocument* document = created.get();
    notify([document](KvApDocManagerReactor* r) { r->documentCreateStarted(document); });
    m_documents.push_back(std::move(created));
    notify([document](KvApDocManagerReactor* r) { r->documentCreated(document); });
    activateDocument(document);
    return document;
}

bool KvApDocumentManager::closeDocument(KvApDocument* document)
{
    if (!contains(document))
        return false;
    notify([document](KvApDocManagerReactor* r) { r->documentToBeDestroyed(document); });

    const std::wstring fileName = document->fileName();
    const bool wasCurrent = m_current == document;
    if (wasCurrent)
        m_current = nullptr;
    const auto held = std::find_if(m_documents.begin(), m_documents.end(),
                                   [document](const auto& d) { return d.get() == document; });
    m_documents.erase(held);

    notify([&fileName](KvApDocManagerReactor* r) { r->documentDestroyed(fileName.c_str()); });
    if (wasCurrent && !m_documents.empty())
        activateDocument(m_documents.back().get());
    return true;
}

bool KvApDocumentManager::activateDocument(KvApDocument* document)
{
    if (!contains(document))
        return false;
    if (document == m_current)
        return true;
    if (m_current && m_activationDisabled > 0)
        return false;
    if (KvApDocument* previous = m_current)
        notify([previous](KvApDocManagerReactor* r) { r->documentToBeDeactivated(previous); });
    notify([document](KvApDocManagerReactor* r) { r->documentToBeActivated(document); });
    m_current = document;
    oddbHostApplicationServices()->setWorkingDatabase(document->database());
    notify([document](KvApDocManagerReactor* r) { r->documentActivated(document); });
    notify([document](KvApDocManagerReactor* r) { r->documentBecameCurrent(document); });
    return true;
}

namespace {

std::unique_ptr<KvApDocumentManager>& managerSlot()
{
    static std::unique_ptr<KvApDocumentManager> manager;
    return manager;
}

}  // namespace

KvApDocumentManager* kvDocManagerPtr()
{
    return managerSlot().get();
}

namespace zarn::host {

void openDocumentManager()
{
    closeDocumentManager();
    managerSlot() = std::make_unique<KvApDocumentManager>();
}

void closeDocumentManager()
{
    KvApDocumentManager* manager = managerSlot().get();
    if (!manager)
        return;
    // Reactors still find the manager while its documents close.
    while (manager->documentCount() > 0)
        manager->closeDocument(manager->documentAt(manager->documentCount() - 1));
    managerSlot().reset();
}

}  // namespace zarn::host

bool KvApDocument::isQuiescent() const
{
    const KvApDocumentManager* manager = kvDocManagerPtr();
    if (!manager || manager->curDocument() != this)
        return true;
    return zarn::host::commandActiveFlags() == 0;
}
