#pragma once
// The host application stand-in: everything the system's modules call on
// the host, and what tests use to run it in-process.
#include <host/CommandLine.h>
#include <host/CommandProcessor.h>
#include <host/Coordinates.h>
#include <host/Documents.h>
#include <host/Editor.h>
#include <host/EditorInput.h>
#include <host/HookRegistry.h>
#include <host/HostCommands.h>
#include <host/ModuleLoader.h>
#include <host/NumberText.h>
#include <host/Profiles.h>
#include <host/RegistryAccess.h>
#include <host/ServiceRegistry.h>
#include <host/StatusCodes.h>
#include <host/SysVarRegistry.h>
#include <host/SysVars.h>
#include <host/UnitConversion.h>
#include <host/System.h>
#include <host/UiLibrary.h>
#include <host/Views.h>
#include <host/ui/KvUi.h>
#include <host/Zarn.h>
