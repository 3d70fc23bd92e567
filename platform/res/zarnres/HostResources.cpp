// The host's resource library. Programs that embed the host's run time
// load it and chain it into MFC's resource search; the host's texts and
// templates the system reads join it as they are needed, and the host's
// own texts (host/HostText.h) live here too.
#include "HostLanguages.h"

namespace {

const ZarnLanguageTable* const kLanguages[] = {&kHostEnglish, &kHostChinese, &kHostNoticesEnglish,
                                               &kHostNoticesChinese, &kHostHelpEnglish,
                                               &kHostHelpChinese, &kHostScriptLinesEnglish,
                                               &kHostScriptLinesChinese, &kHostResultsEnglish,
                                               &kHostResultsChinese, &kHostRunEnglish, &kHostRunChinese};

const ZarnResourceTable kTable = zarnLanguageResourceTable(nullptr, 0, nullptr, 0, kLanguages);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
