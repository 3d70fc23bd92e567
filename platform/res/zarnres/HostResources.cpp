// The host's resource library: the texts of its editor and its own
// commands in each language. Programs that embed the host's run time load
// it and chain it into MFC's resource search; the host's templates the
// system reads join it as they are needed.
#include "HostLanguages.h"

#include <iterator>

namespace {

const ZarnLanguageTable* const kLanguages[] = {&kHostEnglish, &kHostChinese};

const ZarnResourceTable kTable = zarnLanguageResourceTable(nullptr, 0, nullptr, 0, kLanguages);

}  // namespace

const ZarnResourceTable* zarnResourceTable() { return &kTable; }
