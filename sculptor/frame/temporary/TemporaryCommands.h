#pragma once
// The classes of sculptor's command table that are not built yet, grouped
// by the part of sculptor that brings them. Each line goes when its real
// class comes; the table (CommandTable.cpp) names the class either way.
#include <sculptor/frame/temporary/TemporaryCommand.h>

// Solids and surfaces from profiles.

// Solid editing and analysis.

// Meshes and NURBS editing.
SCULPTOR_TEMPORARY_COMMAND(CKvCvRemoveCmd, L"CVREMOVE", 0x6);
SCULPTOR_TEMPORARY_COMMAND(CKvCvShowCmd, L"CVSHOW", 0x6);
SCULPTOR_TEMPORARY_COMMAND(CKvCvHideCmd, L"CVHIDE", 0x6);
SCULPTOR_TEMPORARY_COMMAND(CKvCvaddCmd, L"CVADD", 0x6);

// 3D transforms and basic 3D entities.

// Sections and drawing views of solids.
SCULPTOR_TEMPORARY_COMMAND(CKvSolProfCmd, L"SOLPROF", 0);

