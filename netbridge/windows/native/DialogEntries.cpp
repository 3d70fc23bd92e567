// The host's pickers and file dialog for the managed dialog wrappers.
// Colours cross as method, index, red, green, blue and names; texts in UTF-16.
#include "../../app/native/ManagedText.h"

#include <host/PickerDialogs.h>
#include <host/StatusCodes.h>
#include <host/SysVars.h>
#include <host/ViewportStyles.h>

#include <drawing/DbDatabase.h>
#include <drawing/DbHostAppServices.h>
#include <drawing/DbLayerTable.h>
#include <drawing/OdError.h>

#include <win32/Utf16.h>

#define NETBRIDGE_ENTRY extern "C" __attribute__((visibility("default")))

namespace {

void dialogCopy(const std::wstring& text, char16_t* buffer, int size)
{
    const std::u16string units = zarnToUtf16(text);
    const size_t n = std::min(units.size(), static_cast<size_t>(size > 0 ? size - 1 : 0));
    std::copy(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(n), buffer);
    if (size > 0)
        buffer[n] = 0;
}

// A text system variable; false when it cannot be read.
bool textVariable(const wchar_t* name, std::wstring& value)
{
    resbuf result{};
    if (kvedGetVar(name, &result) != RTNORM)
        return false;
    if (result.restype == RTSTR && result.resval.rstring) {
        value = result.resval.rstring;
        odutDelString(result.resval.rstring);
        return true;
    }
    return false;
}

// The current layer's colour as ByLayer shows it: in a layout, as the
// active viewport overrides it. Any failure leaves `color` as it was.
void currentLayerColor(OdCmColor& color)
{
    std::wstring layerName;
    OdDbDatabase* database = oddbHostApplicationServices()->workingDatabase();
    if (!database || !textVariable(L"CLAYER", layerName))
        return;
    OdDbLayerTable* table = nullptr;
    if (database->getLayerTable(table, OdDb::kForRead) != eOk || !table)
        return;
    OdDbSymbolTableRecordPtr record = table->getAt(OdString(layerName.c_str()), OdDb::kForRead);
    table->close();
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(record.get());
    if (layer.isNull())
        return;
    color = database->tilemode() ? layer->color() : layer->color(kvedActiveViewportId());
}

// Into method (0xC0 by layer, 0xC1 by block, 0xC2 true colour, 0xC3 index), index, red-green-blue.
void colorOut(const OdCmColor& color, int* numbers, char16_t* colorName, char16_t* bookName, int size)
{
    numbers[0] = static_cast<int>(color.colorMethod());
    numbers[1] = color.colorIndex();
    numbers[2] = color.red();
    numbers[3] = color.green();
    numbers[4] = color.blue();
    dialogCopy(color.colorName().c_str(), colorName, size);
    dialogCopy(color.bookName().c_str(), bookName, size);
}

}  // namespace

// numbers: in, whether a colour is given, its method, index, red, green,
// blue; out, the chosen colour as colorOut writes it. 1 chosen, 0 cancelled.
NETBRIDGE_ENTRY int nbwColorDialog(int* numbers, const char16_t* colorName, const char16_t* bookName,
                                   int includeByBlockByLayer, int tabs, char16_t* outColorName,
                                   char16_t* outBookName, int size)
{
    try {
        OdCmColor color, layerColor;
        if (includeByBlockByLayer)
            currentLayerColor(layerColor);
        if (numbers[0]) {
            switch (numbers[1]) {
            case 0xC0:
                color.setColorMethod(OdCmEntityColor::kByLayer);
                break;
            case 0xC1:
                color.setColorMethod(OdCmEntityColor::kByBlock);
                break;
            case 0xC2:
                color.setRGB(static_cast<OdUInt8>(numbers[3]), static_cast<OdUInt8>(numbers[4]),
                             static_cast<OdUInt8>(numbers[5]));
                if (colorName && *colorName)
                    color.setNames(netbridge::fromManaged(colorName).c_str(), netbridge::fromManaged(bookName).c_str());
                break;
            default:
                color.setColorIndex(static_cast<OdInt16>(numbers[2]));
            }
        }
        if (!kvedSetColorDialogTrueColor(color, includeByBlockByLayer != 0, layerColor, tabs))
            return 0;
        colorOut(color, numbers, outColorName, outBookName, size);
        return 1;
    } catch (const OdError& error) {
        return -static_cast<int>(error.code()) - 1;
    }
}

// 1 with the chosen linetype's id, 0 cancelled.
NETBRIDGE_ENTRY int nbwLinetypeDialog(int includeByBlockByLayer, void** id)
{
    OdDbDatabase* database = oddbHostApplicationServices()->workingDatabase();
    const OdDbObjectId initial = database ? database->getCELTYPE() : OdDbObjectId();
    OdChar* name = nullptr;
    OdDbObjectId chosen;
    if (!kvedLinetypeDialog(initial, includeByBlockByLayer != 0, name, chosen))
        return 0;
    odutDelString(name);
    *id = static_cast<OdDbStub*>(chosen);
    return 1;
}

NETBRIDGE_ENTRY int nbwLineWeightDialog(int includeByBlockByLayer, int* lineWeight)
{
    int initial = -1;
    resbuf value{};
    if (kvedGetVar(L"CELWEIGHT", &value) == RTNORM && value.restype == RTSHORT)
        initial = value.resval.rint;
    return kvedLineWeightDialog(initial, includeByBlockByLayer != 0, *lineWeight) ? 1 : 0;
}

NETBRIDGE_ENTRY int nbwPlotStyleDialog(int includeByBlockByLayer, char16_t* buffer, int size)
{
    std::wstring initial;
    textVariable(L"CPLOTSTYLE", initial);
    OdChar* name = nullptr;
    if (!kvedPlotstyleDialog(initial.c_str(), includeByBlockByLayer != 0, name))
        return 0;
    dialogCopy(name ? name : L"", buffer, size);
    odutDelString(name);
    return 1;
}

// The files chosen, each ended by a zero, handed to the sink whole; their
// count, 0 when cancelled.
typedef void (*FileListSink)(const char16_t* files, int length);
NETBRIDGE_ENTRY int nbwFileDialog(const char16_t* title, const char16_t* defaultName, const char16_t* extension,
                                  const char16_t* dialogName, int flags, FileListSink sink)
{
    resbuf* files = nullptr;
    const int status = kvedGetFileNavDialog(netbridge::fromManaged(title).c_str(), netbridge::fromManaged(defaultName).c_str(),
                                            netbridge::fromManaged(extension).c_str(), netbridge::fromManaged(dialogName).c_str(), flags,
                                            &files);
    int count = 0;
    std::u16string all;
    for (resbuf* each = files; status == RTNORM && each; each = each->rbnext)
        if (each->restype == RTSTR && each->resval.rstring) {
            all += zarnToUtf16(each->resval.rstring);
            all += u'\0';
            ++count;
        }
    odutRelRb(files);
    if (count > 0)
        sink(all.c_str(), static_cast<int>(all.size()));
    return count;
}
