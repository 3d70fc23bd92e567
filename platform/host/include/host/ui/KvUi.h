#pragma once
// The host UI library (kvui) as the system's plug-ins see it.
#include <host/UiLibrary.h>
#include <host/ui/IdleCallbacks.h>
#include <host/ui/KvUiMessageBox.h>
#include <host/ui/KvUiTaskDialog.h>
#include <host/ui/MainFrame.h>
#include <host/ui/NavDialog.h>
#include <host/ui/PxToolTipCtrl.h>
#include <host/ui/PxUiDialog.h>
#include <host/ui/PxUiPaletteSet.h>
#include <host/ui/PxUiTab.h>
#include <host/ui/ThemeProvider.h>
#include <host/ui/UiServices.h>
