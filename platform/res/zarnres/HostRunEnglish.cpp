// Why a run of zarn failed, in English: the reasons kept for its exit
// status and the lines it writes on standard error.
#include "HostLanguages.h"

namespace {

const ZarnStringEntry kStrings[] = {
    {41080, L"zarn: exit status 1: %s."},
    {41081, L"zarn: exit status 1: %s and %d more."},
    {41082, L" (line %d)"},
    {41083, L"unknown command \"%s\""},
    {41084, L"the input ran out at a prompt"},
    {41085, L"the input ran out at the prompt \"%s\""},
    {48716, L"a LISP expression could not be read"},
    {48717, L"no LISP function %s is defined"},
    {48718, L"the LISP function %s failed"},
    {48580, L"the command %s of a .NET program failed"},
    {48584, L"nothing was compared: the drawing %s was named twice"},
    {48585, L"nothing was compared: both drawings would keep their backups in %s"},
    {48272, L"nothing was compared: the drawings %s and %s are in different units"},
    {41086, L"the input ran out in a dialog"},
    {41087, L"the input ran out in a dialog that skipped %d line"},
    {41088, L"the input ran out in a dialog that skipped %d lines"},
    {41089, L"input line %d is not valid UTF-8"},
    {41090, L"zarn: %s: skipped."},
    {41091, L"the drawing comparison drawdiff.dll could not be loaded"},
    {41092, L"the drawing %s could not be read"},
    {41093, L"the compared old drawing could not be written to %s"},
    {41094, L"the compared drawings could not be written to %s and %s"},
    {41095, L"NETLOAD could not start netbridge for %s"},
    {41096, L"NETLOAD could not find %s"},
    {41097, L"NETLOAD found no .NET assembly in %s"},
    {48243, L"NETLOAD was given the folder %s"},
    {41098, L"NETLOAD could not load %s"},
    {41099, L"the drawing could not be written to %s"},
    {41100, L"zarn: cannot read the script file \"%s\"."},
    {41101, L"zarn: line %d of \"%s\" is not valid UTF-8."},
    {41102, L"saving %s"},
    {41103, L"opening %s"},
    {41104, L" done."},
    {41105, L"the drawing %s could not be opened"},
    // zarn's own command line.
    {41106,
    L"usage: zarn [--verbose] [--modules NAME,...] [--open DRAWING] [SCRIPT]\n"
    L"Runs the commands of SCRIPT, or of standard input, in the host stand-in.\n"
    L"A script file runs as a script (CMDACTIVE 4); standard input counts as typed.\n"
    L"HELP (or ?) at \"Command: \" lists the commands and the modules they belong to.\n"
    L"Exit status: 0 when every line ran; 1 after a module that did not load, an\n"
    L"unknown command, a LISP expression or .NET command that failed, a program\n"
    L"NETLOAD did not load, a drawing that could not be opened or compared, a DXB\n"
    L"file not read, a point cloud file not found or without points that attached\n"
    L"nothing, a hyperlink target not found, a file that could not be written,\n"
    L"a plot, publish or plot stamp setting that failed or that a refused answer\n"
    L"ended, a PREVIEW not shown for want of a plotter, a plotter or plot style\n"
    L"folder that PLOTTERMANAGER or STYLESMANAGER could not open, a report file\n"
    L"name refused, a fillet, chamfer, slice, intersection or solid edit the solid\n"
    L"could not take, a SLICE, INTERSECT or XEDGES that made nothing of the objects\n"
    L"selected, an extrusion, revolution, sweep, section, loft, thickening or\n"
    L"surface offset that failed, a MASSPROP that measured nothing, or input that\n"
    L"ran out inside a command or a dialog (the last line on standard error says\n"
    L"which).\n"
    L"  --modules NAME,...  load these modules instead of the build's (\"\" loads none)\n"
    L"  --open DRAWING      start with this drawing instead of a new one\n"
    L"  --verbose           name each module as it is loaded and unloaded\n"
    L"  -h, --help          show this help\n"},
    {41107, L"--modules needs a list of module names"},
    {41108, L"--open needs a drawing file"},
    {41109, L"unknown option %s"},
    {41110, L"only one script can run"},
    {41111, L"the module \"%s\" was not loaded"},
    // The system's reasons why a file could not be read or written.
    {41120, L"No such file or directory"},
    {41121, L"Permission denied"},
    {41122, L"No space left on device"},
    {41123, L"Read-only file system"},
    {41124, L"Is a directory"},
    {41125, L"Not a directory"},
    {41126, L"File exists"},
    {41127, L"File name too long"},
    {41128, L"Input/output error"},
    {41129, L"Too many open files"},
    {41130, L"Disk quota exceeded"},
    {41131, L"File too large"},
    {41132, L"Operation not permitted"},
    {41133, L"Device or resource busy"},
    {48507, L"Too many levels of symbolic links"},
    {48508, L"Text file busy"},
    {48509, L"Invalid cross-device link"},
    {48510, L"Directory not empty"},
    {48511, L"Invalid argument"},
    {48512, L"No such device or address"},
    {48513, L"No such device"},
    {48514, L"Stale file handle"},
    {48515, L"Cannot allocate memory"},
    {48516, L"Resource temporarily unavailable"},
    {48517, L"Value too large for defined data type"},
    {48518, L"Too many open files in system"},
    {48519, L"Bad file descriptor"},
    {48520, L"Operation not supported"},
    {41140, L"cannot open %s: %s"},
    {41141, L"cannot read %s: %s"},
    {41142, L"cannot create the folder %s: %s"},
    {41143, L"cannot replace %s: the file is read-only"},
    {41144, L"cannot create a file beside %s: %s"},
    {41145, L"cannot replace %s: %s"},
    // What the registry's file could not take.
    {41146, L"zarn registry: %s"},
    {41147, L"%s; changes stay in memory"},
    {41148, L"%s: %d lines could not be read and were skipped"},
    {41149, L"%s was not readable and is left as it is; the changes stay in memory"},
    {41150, L"%s; the changes stay in memory"},
    {41151, L"%s: DllMain refused to attach"},
    {49060, L"the dialog line \"%s\" was skipped"},
    {49061, L"the palette line \"%s\" was skipped"},
};

}  // namespace

const ZarnLanguageTable kHostRunEnglish = zarnLanguageTable(ZARN_LANGUAGE_ENGLISH, kStrings);
