#include <host/SaveVeto.h>

namespace {
// Guards nest: the check is on again when the last one goes.
int g_disabledCount = 0;
}  // namespace

KvDbDisableCheckSaveVeto::KvDbDisableCheckSaveVeto()
{
    ++g_disabledCount;
}

KvDbDisableCheckSaveVeto::~KvDbDisableCheckSaveVeto()
{
    --g_disabledCount;
}

bool kvdbIsCheckSaveVetoOn()
{
    return g_disabledCount == 0;
}
