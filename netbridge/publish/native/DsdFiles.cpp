/*
 * Turns a publish job into a sheet list file and back, with a PublishManager as the middle form in
 * both directions. Writing copies the job's options and entries into a manager, saves that to a
 * temporary file, adds the sections the manager does not know, and only then puts the file in
 * place. Reading loads a manager from the file, copies its options and sheets into the job, and
 * then collects the unknown sections from the file itself. The two option functions must stay
 * mirror images, and both directions share one test for known sections, so that foreign sections
 * survive a round trip.
 */
#include "DsdFiles.h"

#include <printcore/files/AtomicFileWriter.h>
#include <printcore/publish/DSDData.h>
#include <printcore/publish/IniFileReader.h>
#include <printcore/publish/PublishManager.h>

#include <host/StatusCodes.h>

#include <drawing/OdResult.h>
#include <win32/Files.h>
#include <win32/Profile.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

using PlotUtility::PlotSettings;

// Followed by the escaped sheet name, this gives the sheet's section: a sheet named Plan-A1, if
// nothing in it needs escaping, is in DWF6Sheet:Plan-A1. isKnownDsdSection tests the first nine
// letters of this prefix, so the two must change together.
const wchar_t kDsdSheetPrefix[] = L"DWF6Sheet:";

// Keeps the manager's sections apart from foreign ones. The writer skips a match so that a job's
// extra text cannot overwrite what the manager saved, and the reader skips it because the options
// and entries already stand for it. Case is ignored, as it is for section names in the Windows
// profile functions.
bool isKnownDsdSection(const CString& name)
{
    for (const wchar_t* known : {L"DWF6Version", L"DWF6MinorVersion", L"Target", L"AutoCAD Block Data",
                                 L"SheetSet Properties"})
        if (name.CompareNoCase(known) == 0)
            return true;
    // The lengths 9 and 10 are those of the two prefixes, so anything that begins with them counts
    // as known, whatever follows.
    return name.Left(9).CompareNoCase(L"DWF6Sheet") == 0 || name.Left(10).CompareNoCase(L"Precision:") == 0;
}

// The options the job carries, as the manager keeps them.
void dsdOptionsToManager(const KvPlDSDData& data, PublishManager& manager)
{
    manager.majorVersion = static_cast<int>(data.majorVersion());
    manager.minorVersion = static_cast<int>(data.minorVersion());
    manager.setPublishTypeNumber(static_cast<int>(data.sheetType()));
    manager.dwfName = data.destinationName().c_str();
    manager.outputFolder = data.projectPath().c_str();
    manager.password = data.password().c_str();
    manager.isSheetSet = data.isSheetSet() ? 1 : 0;
    manager.isHomogeneous = data.isHomogeneous() ? 1 : 0;
    manager.sheetSetName = data.sheetSetName().c_str();
    manager.noOfCopies = static_cast<int>(data.noOfCopies());
    manager.plotStampOn = data.plotStampOn() ? 1 : 0;
    manager.viewFile = data.viewFile() ? 1 : 0;
    manager.selectionSetName = data.selectionSetName().c_str();
    manager.categoryName = data.categoryName().c_str();
    manager.logFilePath = data.logFilePath().c_str();
    manager.includeLayer = data.includeLayerInfo() ? 1 : 0;
    manager.lineMerge = data.lineMerge() ? 1 : 0;
    manager.currentPrecisionName = data.currentPrecision().c_str();
    manager.promptForDwfName = data.promptForDwfName() ? 1 : 0;
    manager.passwordProtection = data.pwdProtectPublishedDWF() ? 1 : 0;
    manager.promptForPassword = data.promptForPassword() ? 1 : 0;
    const KvPl3dDwfOptions& options = data.get3dDwfOptions();
    // Two flags share one text: grouping on and materials off gives "1 0", which
    // dsdOptionsFromManager scans back in the same order.
    manager.options3dDwf.Format(L"%d %d", options.groupByXrefHierarchy ? 1 : 0, options.publishWithMaterials ? 1 : 0);
}

// Reads back each option that dsdOptionsToManager sets. An option added to one must be added to
// the other, or it is lost on a round trip.
void dsdOptionsFromManager(const PublishManager& manager, KvPlDSDData& data)
{
    data.setMajorVersion(static_cast<uint32_t>(manager.majorVersion));
    data.setMinorVersion(static_cast<uint32_t>(manager.minorVersion));
    data.setSheetType(static_cast<KvPlDSDData::SheetType>(manager.publishTypeNumber()));
    data.setDestinationName(manager.dwfName.GetString());
    data.setProjectPath(manager.outputFolder.GetString());
    data.setPassword(manager.password.GetString());
    data.setIsSheetSet(manager.isSheetSet != 0);
    data.setIsHomogeneous(manager.isHomogeneous != 0);
    data.setSheetSetName(manager.sheetSetName.GetString());
    data.setNoOfCopies(static_cast<uint32_t>(manager.noOfCopies));
    data.setPlotStampOn(manager.plotStampOn != 0);
    data.setViewFile(manager.viewFile != 0);
    data.setSelectionSetName(manager.selectionSetName.GetString());
    data.setCategoryName(manager.categoryName.GetString());
    data.setLogFilePath(manager.logFilePath.GetString());
    data.setIncludeLayerInfo(manager.includeLayer != 0);
    data.setLineMerge(manager.lineMerge != 0);
    data.setCurrentPrecision(manager.currentPrecisionName.GetString());
    data.setPromptForDwfName(manager.promptForDwfName != 0);
    data.setPwdProtectPublishedDWF(manager.passwordProtection != 0);
    data.setPromptForPassword(manager.promptForPassword != 0);
    // The zeros matter when the text is empty or holds one number: swscanf then leaves the rest
    // untouched, and the missing flags come out as false.
    int group = 0, materials = 0;
    std::swscanf(manager.options3dDwf.GetString(), L"%d %d", &group, &materials);
    KvPl3dDwfOptions options;
    options.groupByXrefHierarchy = group != 0;
    options.publishWithMaterials = materials != 0;
    data.set3dDwfOptions(options);
}

// The entry's named page setup: one of its drawing's when it names no
// other drawing, else one of another drawing's, kept by the manager.
void chooseEntryPageSetup(PublishManager& manager, PublishLayoutRecord& sheet, const KvPlDSDEntry& entry)
{
    // Cleared first, so an entry that names no page setup leaves the sheet without one.
    sheet.chosenPageSetup = nullptr;
    const OdString name = entry.NPS();
    if (name.isEmpty())
        return;
    OdString source = entry.NPSSourceDWG();
    // An entry that names its own drawing's path as the source is treated like one that names
    // none. Paths are compared without regard to case.
    const bool own = source.isEmpty() || source.iCompare(sheet.drawing->path) == 0;
    if (own) {
        for (PlotSettings* settings : sheet.drawing->pageSetups()) {
            if (settings->pageSetupName.iCompare(name) == 0) {
                sheet.chosenPageSetup = settings;
                return;
            }
        }
        // The drawing does not have the setup, so the search goes on among the external ones under
        // the drawing's own path.
        source = sheet.drawing->path;
    }
    for (PlotSettings* settings : manager.externalPageSetups()) {
        if (settings->pageSetupName.iCompare(name) == 0 && settings->drawingFileName.iCompare(source) == 0) {
            sheet.chosenPageSetup = settings;
            return;
        }
    }
    // Nothing matched, so a new record carrying just the name and the drawing is made; the entry's
    // choice is thus still there for the manager to save. The manager's list holds it, and later
    // entries with the same name and source find it in the loop above instead of adding another.
    auto* made = new PlotSettings;
    made->pageSetupName = name;
    made->drawingFileName = source;
    manager.externalPageSetups().append(made);
    sheet.chosenPageSetup = made;
}

// A sheet needs a name of its own in the file: a title left empty is the
// drawing's name and the layout's.
OdString entrySheetName(const KvPlDSDEntry& entry)
{
    if (!entry.title().isEmpty())
        return entry.title();
    CString drawing = entry.dwgName().c_str();
    // ReverseFind gives -1 when nothing is found, so the larger result is the last separator of
    // either kind, and a bare file name starts at -1 + 1 = 0 and is kept whole.
    const int slash = std::max(drawing.ReverseFind(L'\\'), drawing.ReverseFind(L'/'));
    drawing = drawing.Mid(slash + 1);
    const int dot = drawing.ReverseFind(L'.');
    // A dot in first place is not taken as the start of an extension, which would leave an empty
    // name. For example, C:\jobs\Plan.dwg with the layout A1 becomes Plan-A1.
    if (dot > 0)
        drawing = drawing.Left(dot);
    return OdString(drawing.GetString()) + L"-" + entry.layout();
}

// The section's "key=value" lines, one per line.
OdString dsdSectionText(const OdString& path, const wchar_t* section)
{
    std::vector<wchar_t> buffer(4096);
    for (;;) {
        const DWORD copied = GetPrivateProfileSectionW(section, buffer.data(), static_cast<DWORD>(buffer.size()),
                                                       path.c_str());
        // When the section does not fit, Windows returns the buffer size less 2. With 4096
        // characters that is 4094, and 4094 + 2 is not below 4096, so the buffer doubles and the
        // section is read again.
        if (copied + 2 < buffer.size())
            break;
        buffer.resize(buffer.size() * 2);
    }
    OdString text;
    // The buffer holds strings that each end in a null, with one more null after the last.
    // Stepping by the length plus 1 reaches the next string, and the empty one ends the loop. An
    // empty section gives an empty text.
    for (const wchar_t* line = buffer.data(); *line; line += std::wcslen(line) + 1) {
        if (!text.isEmpty())
            text += L"\n";
        text += line;
    }
    return text;
}

}  // namespace

// Answers eInvalidInput for an empty path or an entry whose drawing gets no sheet, and
// eFileAccessErr when a file step fails. The entries are all checked before the writer is created,
// so a bad entry is refused before any file is opened.
int nbrWriteDsdFile(const KvPlDSDData& data, const OdString& path)
{
    if (path.isEmpty())
        return eInvalidInput;
    PublishManager manager;
    dsdOptionsToManager(data, manager);
    // The entries are walked on a copy, so the caller's job stays as it is.
    KvPlDSDData job(data);
    for (int i = 0; i < job.numberOfDSDEntries(); ++i) {
        const KvPlDSDEntry& entry = job.DSDEntryAt(i);
        manager.addPublishDrawingLayout(entry.dwgName(), entry.layout(), entrySheetName(entry), 1);
        PublishDrawing* drawing = nullptr;
        // The manager groups sheets by drawing, so the entry's drawing is looked up again by path,
        // ignoring case.
        for (PublishDrawing* each : manager.drawings())
            if (each->path.iCompare(entry.dwgName()) == 0)
                drawing = each;
        if (!drawing || drawing->sheets().isEmpty())
            return eInvalidInput;
        // The drawing's last sheet is taken to be the one just added, so this depends on new
        // sheets going to the end of the list.
        PublishLayoutRecord& sheet = *drawing->sheets().last();
        sheet.has3dDwf = entry.has3dDwfSetup() ? 1 : 0;
        chooseEntryPageSetup(manager, sheet, entry);
    }
    // Written into a new file of this process's own beside the target, the
    // other sections added, then put in place.
    AtomicFileWriter writer(path.c_str());
    if (!writer.openPath())
        return eFileAccessErr;
    const OdString temporary(writer.newFilePath().GetString());
    // From here on this flag carries the outcome: both loops below stop at the first write that
    // fails, and the commit is then skipped.
    bool written = manager.savePublishList(temporary) == RTNORM;
    OdArray<OdString> names, texts;
    data.getUnrecognizedData(names, texts);
    for (unsigned i = 0; written && i < names.size(); ++i) {
        if (names[i].isEmpty() || isKnownDsdSection(names[i].c_str()))
            continue;
        CString lines = texts[i].c_str();
        // Without this, texts with Windows line ends would leave a carriage return at the end of
        // each value.
        lines.Replace(L"\r", L"");
        int at = 0;
        // For "a=1\nb=2", which is 7 characters long, the first pass takes 0 to 3 and the second
        // starts at 4, finds no line end and takes up to 7. The position then becomes 8 and the
        // loop ends.
        while (written && at <= lines.GetLength()) {
            int end = lines.Find(L'\n', at);
            if (end < 0)
                end = lines.GetLength();
            const CString line = lines.Mid(at, end - at);
            const int equals = line.Find(L'=');
            // Only the first equals sign divides, so k=a=b stores a=b under k. Lines with no key
            // before the sign, or with no sign at all, are not written.
            if (equals > 0)
                written = WritePrivateProfileStringW(names[i].c_str(), line.Left(equals).GetString(),
                                                     line.Mid(equals + 1).GetString(), temporary.c_str()) != FALSE;
            at = end + 1;
        }
    }
    // The test stops at the first failure, so commit is called only when the list and every extra
    // line were written.
    if (!written || !writer.commit())
        return eFileAccessErr;
    return eOk;
}

// A failed load returns before data is touched. Once loading succeeds, the options and entries are
// replaced, but unknown sections are set only if the file has some, so callers should pass a fresh
// job, as nbrDsdDataRead does.
int nbrReadDsdFile(const OdString& path, KvPlDSDData& data)
{
    PublishManager manager;
    int nameChanged = 0;
    // The empty path is tested first, so no load is tried for it. Any failure to load is answered
    // as eFileNotFound, whatever its cause.
    if (path.isEmpty() || manager.loadPublishList(path, 0, nameChanged) != RTNORM)
        return eFileNotFound;
    dsdOptionsFromManager(manager, data);
    OdArray<KvPlDSDEntry> entries;
    for (const PublishDrawing* drawing : manager.drawings()) {
        for (const PublishLayoutRecord* sheet : drawing->sheets()) {
            KvPlDSDEntry entry;
            entry.setDwgName(drawing->path);
            entry.setLayout(sheet->layout.layoutName);
            entry.setTitle(sheet->sheetName);
            entry.setHas3dDwfSetup(sheet->has3dDwf != 0);
            if (const PlotSettings* chosen = sheet->chosenPageSetup) {
                entry.setNPS(chosen->pageSetupName);
                // A setup found in the sheet's own drawing may carry no file name; the drawing's
                // path then stands in, so the entry always names a source with its setup.
                entry.setNPSSourceDWG(chosen->drawingFileName.isEmpty() ? drawing->path : chosen->drawingFileName);
            } else {
                // A page setup its drawing does not have (or a drawing not
                // read) is kept as the file names it.
                // The section is named as the writer escapes the sheet name;
                // the value is read whole, a source drawing's path included.
                const CString section =
                    CString(kDsdSheetPrefix) + escapeIniSectionName(sheet->sheetName.c_str());
                const CString named = readIniText(path.c_str(), section.GetString(), L"Setup", L"");
                if (!named.IsEmpty()) {
                    // The value is the setup's name, optionally followed by a bar and the source
                    // drawing: A3|C:\std.dwg gives the name A3 and the source C:\std.dwg, while A3
                    // alone takes the sheet's own drawing.
                    const int bar = named.Find(L'|');
                    entry.setNPS(bar < 0 ? named.GetString() : named.Left(bar).GetString());
                    entry.setNPSSourceDWG(bar < 0 ? drawing->path : OdString(named.Mid(bar + 1).GetString()));
                }
            }
            entries.append(entry);
        }
    }
    data.setDSDEntries(entries);
    CStringArray sections;
    CKvIniFileReader reader;
    // A failure to list the sections is not reported: the options and entries are already in
    // place, and the answer is still eOk.
    if (reader.getInIFileSections(path.c_str(), sections) == RTNORM) {
        OdArray<OdString> names, texts;
        for (int i = 0; i < sections.GetSize(); ++i) {
            if (isKnownDsdSection(sections[i]))
                continue;
            names.append(OdString(sections[i].GetString()));
            // Names and texts are appended together so that equal indexes belong together, which
            // is how nbrWriteDsdFile reads them back. The lines are joined with the same line feed
            // that it splits on.
            texts.append(dsdSectionText(path, sections[i].GetString()));
        }
        if (!names.isEmpty())
            data.setUnrecognizedData(names, texts);
    }
    return eOk;
}
