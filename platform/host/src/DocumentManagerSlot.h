#pragma once
// The host's one document manager, opened and closed with the session.

namespace zarn::host {

// Opens a document manager with no documents (closing any open one first).
void openDocumentManager();
// Closes every document (with notifications), then the manager.
void closeDocumentManager();

}  // namespace zarn::host
