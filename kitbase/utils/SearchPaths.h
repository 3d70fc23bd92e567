#pragma once
// Search-folder lists: texts of folders separated by semicolons, as the
// host's environment settings hold them.
#include <kitbase/utils/KitbaseApi.h>

#include <drawing/OdArray.h>
#include <drawing/OdString.h>

// Splits the text at semicolons (one directly after a backslash splits all
// the same), gives every folder a trailing backslash (an empty part becomes
// a lone backslash), and appends each to out unless an equal text is there
// already (earlier content included). A trailing semicolon adds nothing.
// Answers the number of parts seen, those not appended included; 0 for a
// null or empty text.
KITBASE_API int SplitPahtUseSemicolon(const wchar_t* paths, OdArray<OdString>& out);

// The folders of host settings, split as SplitPahtUseSemicolon splits them
// and appended to out: the environment value "ZARN" (1024 characters),
// "ZARNDRV" (260), and the colour book search path ("ColorBookLocation",
// where the host keeps it). Each answers the number of parts seen.
KITBASE_API int GetSearchFilePath(OdArray<OdString>& out);
KITBASE_API int GetDirPath(OdArray<OdString>& out);
KITBASE_API int GetColorBookPath(OdArray<OdString>& out);
// The process's current folder with a backslash appended (a second one in
// a drive's root), unless out holds it.
KITBASE_API void GetCurrentDir(OdArray<OdString>& out);
// The current drawing's folder, unless out holds it; false when the
// drawing has no folder (its file name is its title) or there is none.
// The folder is the text before the title at the name's end.
KITBASE_API bool GetCurrentDocPath(OdArray<OdString>& out);
// The drive and folder of the program, ending with a backslash, unless out
// holds it.
KITBASE_API void GetExePath(OdArray<OdString>& out);
// Appends the search folders to text, one a line indented by two spaces:
// the current folder (marked with text 20016), the drawing's folder,
// "ZARN", the colour book path (with a drawing folder) or "ZARNDRV"
// (without), and the program's folder.
KITBASE_API void GetAllSearchFilePath(OdString& text);
// Reports that the file was not found on the search folders: on the
// command line (and the text screen) when FILEDIA is 0, a program runs the
// command or dialogs are forced; in an alert box otherwise.
KITBASE_API void KvShowSearchFilePath(const OdString& file);
