// printcore's publish job records and the publisher's native side as the
// managed publishing classes call them: entries of netbridge's native
// module, each answering the drawing library's error code (0 none).
using System;
using System.Runtime.InteropServices;

namespace NrxCAD.Internal
{
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void PublishSheetNotice(int kind, IntPtr publisher, IntPtr info, int status, int rotation, int units,
                                              IntPtr logger, int plotArea, IntPtr database, IntPtr layoutId);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void PublishEntityNotice(int kind, IntPtr publisher, IntPtr info, int status, IntPtr entity,
                                               IntPtr logger, IntPtr uniqueId, IntPtr blockLayerId, int cancelled);

    internal static class PublishNative
    {
        const string Lib = "netbridge-native";

        [DllImport(Lib)] internal static extern int nbrDsdDataNew(out IntPtr data);
        [DllImport(Lib)] internal static extern void nbrDsdDataDelete(IntPtr data);
        [DllImport(Lib)] internal static extern int nbrDsdDataCopy(IntPtr source, out IntPtr copy);
        [DllImport(Lib)] internal static extern int nbrDsdDataText(IntPtr data, int which, out IntPtr text);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrDsdDataSetText(IntPtr data, int which, string text);
        [DllImport(Lib)] internal static extern int nbrDsdDataValue(IntPtr data, int which, out uint value);
        [DllImport(Lib)] internal static extern int nbrDsdDataSetValue(IntPtr data, int which, uint value);
        [DllImport(Lib)] internal static extern int nbrDsdDataEntryCount(IntPtr data, out int count);
        [DllImport(Lib)] internal static extern int nbrDsdDataEntryAt(IntPtr data, int index, out IntPtr entry);
        [DllImport(Lib)] internal static extern int nbrDsdDataSetEntries(IntPtr data, IntPtr entries);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrDsdDataSetUnrecognized(IntPtr data, string name, string text);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrDsdDataSetUnrecognizedList(IntPtr data,
            [MarshalAs(UnmanagedType.LPArray, ArraySubType = UnmanagedType.LPWStr)] string[] names,
            [MarshalAs(UnmanagedType.LPArray, ArraySubType = UnmanagedType.LPWStr)] string[] texts, int count);
        [DllImport(Lib)] internal static extern int nbrDsdDataUnrecognized(IntPtr data, int which, out IntPtr list);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrDsdDataWrite(IntPtr data, string fileName);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrDsdDataRead(IntPtr data, string fileName);

        [DllImport(Lib)] internal static extern int nbrDsdEntryNew(out IntPtr entry);
        [DllImport(Lib)] internal static extern void nbrDsdEntryDelete(IntPtr entry);
        [DllImport(Lib)] internal static extern int nbrDsdEntryText(IntPtr entry, int which, out IntPtr text);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrDsdEntrySetText(IntPtr entry, int which, string text);
        [DllImport(Lib)] internal static extern int nbrDsdEntryAssign(IntPtr target, IntPtr source);

        [DllImport(Lib)] internal static extern int nbrDsdEntryArrayNew(out IntPtr array);
        [DllImport(Lib)] internal static extern void nbrDsdEntryArrayDelete(IntPtr array);
        [DllImport(Lib)] internal static extern int nbrDsdEntryArrayLength(IntPtr array);
        [DllImport(Lib)] internal static extern IntPtr nbrDsdEntryArrayAt(IntPtr array, int index);
        [DllImport(Lib)] internal static extern int nbrDsdEntryArrayInsert(IntPtr array, int index, IntPtr entry);
        [DllImport(Lib)] internal static extern int nbrDsdEntryArrayRemoveAt(IntPtr array, int index);
        [DllImport(Lib)] internal static extern int nbrDsdEntryArrayClear(IntPtr array);

        [DllImport(Lib)] internal static extern void nbrPublishNotices(IntPtr sheet, IntPtr entity);
        [DllImport(Lib)] internal static extern IntPtr nbrPublishReactorCreate();
        [DllImport(Lib)] internal static extern void nbrPublishReactorRelease(IntPtr reactor);
        [DllImport(Lib)] internal static extern void nbrPublishReactorSetPublisher(IntPtr reactor, IntPtr publisher);
        [DllImport(Lib)] internal static extern IntPtr nbrPublishReactorPublisher(IntPtr reactor);
        [DllImport(Lib)] internal static extern uint nbrPublishReactorMask(IntPtr reactor);
        [DllImport(Lib)] internal static extern void nbrPublishReactorSetMask(IntPtr reactor, uint mask);
        [DllImport(Lib)] internal static extern int nbrPublishExecute(IntPtr data, IntPtr config);

        [DllImport(Lib)] internal static extern int nbrNavNodeName(IntPtr node, out IntPtr name);
        [DllImport(Lib)] internal static extern int nbrNavNodeFlag(IntPtr node, int which, out int answer);

        // A text handed out as a string: a null text is an empty string.
        internal static string Text(int status, IntPtr text)
        {
            string value = PlotNative.Take(text);
            PlotNative.Check(status);
            return value ?? "";
        }
    }
}
