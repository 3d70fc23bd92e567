// printcore's plot object model as the managed plotting classes call it:
// entries of netbridge's native module, each answering the drawing
// library's error code (0 none; -1 no configuration manager). Texts go out
// as UTF-16 and come back as copies freed here.
using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;

namespace NrxCAD.Internal
{
    // A collection over a native array that hands out wrappers of its
    // elements: the generation changes whenever the array's length does.
    internal interface IElementOwner
    {
        bool IsDisposed { get; }
        int Generation { get; }
    }

    // An element wrapper's tie to its collection: the element lives inside
    // the collection's array, which frees it with the collection and moves
    // it when its length changes, so the wrapper refuses from then on.
    internal struct ElementTie
    {
        readonly IElementOwner m_owner;
        readonly int m_generation;

        internal ElementTie(IElementOwner owner)
        {
            m_owner = owner;
            m_generation = owner.Generation;
        }

        // The element's native object; a wrapper over an object of its own
        // has no collection to ask.
        internal IntPtr Live(NrxCAD.Runtime.DisposableWrapper element)
        {
            if (m_owner != null && (m_owner.IsDisposed || m_owner.Generation != m_generation))
                throw new ObjectDisposedException(element.GetType().Name);
            return PlotNative.Live(element);
        }
    }

    // The walk over an indexed collection that its enumerators share: each
    // step asks the collection afresh, so a walk sees what it holds now.
    internal abstract class IndexedEnumerator<T> : System.Collections.IEnumerator
    {
        int m_position = -1;

        protected abstract int Count { get; }
        protected abstract T At(int index);

        public bool MoveNext() { return ++m_position < Count; }
        public T Current { get { return At(m_position); } }
        object System.Collections.IEnumerator.Current { get { return Current; } }
        public void Reset() { m_position = -1; }

        // ICollection.CopyTo of such a collection.
        internal static void CopyItems(int count, Func<int, T> at, Array array, int index)
        {
            if (array == null)
                throw new ArgumentNullException("array");
            for (int i = 0; i < count; ++i)
                array.SetValue(at(i), index + i);
        }
    }

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void PlotEventNotice(int kind, IntPtr first, IntPtr second, IntPtr documentName, IntPtr fileName,
                                           int value, int flag);

    internal static class PlotNative
    {
        const string Lib = "netbridge-native";

        [DllImport(Lib)] internal static extern void nbrPlotFreeText(IntPtr text);
        [DllImport(Lib)] internal static extern void nbrPlotFreeList(IntPtr list);

        [DllImport(Lib)] internal static extern int nbrPlotFactoryNew(out IntPtr factory);
        [DllImport(Lib)] internal static extern void nbrPlotFactoryDelete(IntPtr factory);
        [DllImport(Lib)] internal static extern int nbrPlotCreateEngine(int kind, int previewFlags, out IntPtr engine);
        [DllImport(Lib)] internal static extern int nbrPlotProcessState(out int state);
        [DllImport(Lib)] internal static extern int nbrPlotEngineBeginPlot(IntPtr engine, IntPtr progress);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrPlotEngineBeginDocument(IntPtr engine, IntPtr info, string documentName, int copies,
                                                              int plotToFile, string fileName);
        [DllImport(Lib)] internal static extern int nbrPlotEngineBeginPage(IntPtr engine, IntPtr page, IntPtr info, int lastPage);
        [DllImport(Lib)] internal static extern int nbrPlotEngineStep(IntPtr engine, int step);
        [DllImport(Lib)] internal static extern int nbrPlotEngineIsBackgroundPackaging(IntPtr engine, out int answer);

        [DllImport(Lib)] internal static extern int nbrPlotInfoNew(out IntPtr info);
        [DllImport(Lib)] internal static extern void nbrPlotInfoDelete(IntPtr info);
        [DllImport(Lib)] internal static extern int nbrPlotInfoSetLayout(IntPtr info, IntPtr layout);
        [DllImport(Lib)] internal static extern int nbrPlotInfoLayout(IntPtr info, out IntPtr layout);
        [DllImport(Lib)] internal static extern int nbrPlotInfoSet(IntPtr info, int which, IntPtr value);
        [DllImport(Lib)] internal static extern int nbrPlotInfoGet(IntPtr info, int which, out IntPtr value);
        [DllImport(Lib)] internal static extern int nbrPlotInfoQuery(IntPtr info, int which, IntPtr other, out int answer);

        [DllImport(Lib)] internal static extern int nbrPlotValidatorNew(out IntPtr validator);
        [DllImport(Lib)] internal static extern void nbrPlotValidatorDelete(IntPtr validator);
        [DllImport(Lib)] internal static extern int nbrPlotValidatorValidate(IntPtr validator, IntPtr info);
        [DllImport(Lib)] internal static extern int nbrPlotValidatorIsCustomPossible(IntPtr validator, IntPtr info, out int answer);
        [DllImport(Lib)] internal static extern int nbrPlotValidatorSet(IntPtr validator, int which, uint value);
        [DllImport(Lib)] internal static extern int nbrPlotValidatorGet(IntPtr validator, int which, out uint value);

        [DllImport(Lib)] internal static extern int nbrPlotPageInfoNew(out IntPtr page);
        [DllImport(Lib)] internal static extern void nbrPlotPageInfoDelete(IntPtr page);
        [DllImport(Lib)] internal static extern int nbrPlotPageInfoCount(IntPtr page, int which, out int count);

        [DllImport(Lib)] internal static extern void nbrPlotConfigDelete(IntPtr config);
        [DllImport(Lib)] internal static extern int nbrPlotConfigText(IntPtr config, int which, out IntPtr text);
        [DllImport(Lib)] internal static extern int nbrPlotConfigValue(IntPtr config, int which, out int value);
        [DllImport(Lib)] internal static extern int nbrPlotConfigSetPlotToFile(IntPtr config, int plotToFile);
        [DllImport(Lib)] internal static extern int nbrPlotConfigRefreshMedia(IntPtr config);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrPlotConfigSave(IntPtr config, string name);
        [DllImport(Lib)] internal static extern int nbrPlotConfigMediaNames(IntPtr config, out IntPtr names);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrPlotConfigLocalMediaName(IntPtr config, string canonical, out IntPtr local);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrPlotConfigMediaBounds(IntPtr config, string canonical, [Out] double[] values);

        [DllImport(Lib)] internal static extern int nbrPlotConfigInfoNew(out IntPtr info);
        [DllImport(Lib)] internal static extern void nbrPlotConfigInfoDelete(IntPtr info);
        [DllImport(Lib)] internal static extern int nbrPlotConfigInfoText(IntPtr info, int which, out IntPtr text);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrPlotConfigInfoSetText(IntPtr info, int which, string text);
        [DllImport(Lib)] internal static extern int nbrPlotConfigInfoType(IntPtr info, out int type);
        [DllImport(Lib)] internal static extern int nbrPlotConfigInfoSetType(IntPtr info, int type);
        [DllImport(Lib)] internal static extern int nbrPlotConfigInfoAssign(IntPtr target, IntPtr source);
        [DllImport(Lib)] internal static extern int nbrPlotConfigInfoArrayNew(out IntPtr array);
        [DllImport(Lib)] internal static extern void nbrPlotConfigInfoArrayDelete(IntPtr array);
        [DllImport(Lib)] internal static extern int nbrPlotConfigInfoArrayLength(IntPtr array);
        [DllImport(Lib)] internal static extern IntPtr nbrPlotConfigInfoArrayAt(IntPtr array, int index);

        [DllImport(Lib)] internal static extern int nbrPlotConfigManagerDevices(IntPtr array);
        [DllImport(Lib)] internal static extern int nbrPlotConfigManagerStyles(int mask, out IntPtr names);
        [DllImport(Lib)] internal static extern int nbrPlotConfigManagerStdName(int code, out IntPtr name);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrPlotConfigManagerConfig(string deviceName, out IntPtr config);
        [DllImport(Lib)] internal static extern int nbrPlotConfigManagerRefresh(int code);

        [DllImport(Lib)] internal static extern int nbrPlotProgressGet(IntPtr progress, int which, out int value);
        [DllImport(Lib)] internal static extern int nbrPlotProgressSet(IntPtr progress, int which, int value);
        [DllImport(Lib)] internal static extern int nbrPlotProgressRange(IntPtr progress, int sheet, out int low, out int high);
        [DllImport(Lib)] internal static extern int nbrPlotProgressSetRange(IntPtr progress, int sheet, int low, int high);
        [DllImport(Lib)] internal static extern int nbrPlotProgressStatusText(IntPtr progress, out IntPtr text);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrPlotProgressSetStatusText(IntPtr progress, string text);
        [DllImport(Lib)] internal static extern int nbrPlotProgressHeartbeat(IntPtr progress);
        [DllImport(Lib)]
        internal static extern int nbrPlotProgressDialogCreate(int isPreview, int sheetCount, int showCancelSheetButton, out IntPtr progress);
        [DllImport(Lib)] internal static extern int nbrPlotProgressDialogStep(IntPtr progress, int step);
        [DllImport(Lib)] internal static extern int nbrPlotProgressDialogMessage(IntPtr progress, int index, out IntPtr text);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrPlotProgressDialogSetMessage(IntPtr progress, int index, string text);

        [DllImport(Lib)] internal static extern int nbrPlotLoggerStep(IntPtr logger, int step);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrPlotLoggerLog(IntPtr logger, int kind, string message);
        [DllImport(Lib)] internal static extern int nbrPlotLoggerQuery(IntPtr logger, int which, out int answer);

        [DllImport(Lib)] internal static extern void nbrPlotEventsNotice(IntPtr notice);
        [DllImport(Lib)] internal static extern IntPtr nbrPlotReactorCreate();
        [DllImport(Lib)] internal static extern void nbrPlotReactorDestroy(IntPtr reactor);

        // The native object of a live wrapper; a disposed one would reach freed memory.
        internal static IntPtr Live(NrxCAD.Runtime.DisposableWrapper wrapper)
        {
            if (wrapper.UnmanagedObject == IntPtr.Zero)
                throw new ObjectDisposedException(wrapper.GetType().Name);
            return wrapper.UnmanagedObject;
        }

        // A drawing-library error becomes the managed API's exception.
        internal static void Check(int status)
        {
            if (status != 0)
                throw new NrxCAD.Runtime.Exception((NrxCAD.Runtime.ErrorStatus)status);
        }

        // The configuration manager's entries: -1 means printcore has none.
        internal static void CheckManager(int status)
        {
            if (status == -1)
                throw new NotImplementedException();
            Check(status);
        }

        // A text handed out, copied and freed; null stays null.
        internal static string Take(IntPtr text)
        {
            if (text == IntPtr.Zero)
                return null;
            string value = Marshal.PtrToStringUni(text);
            nbrPlotFreeText(text);
            return value;
        }

        // A null-ended list of texts handed out, copied in order and freed.
        internal static List<string> TakeList(IntPtr list)
        {
            List<string> texts = new List<string>();
            if (list == IntPtr.Zero)
                return texts;
            for (int i = 0;; ++i) {
                IntPtr text = Marshal.ReadIntPtr(list, i * IntPtr.Size);
                if (text == IntPtr.Zero)
                    break;
                texts.Add(Take(text));
            }
            nbrPlotFreeList(list);
            return texts;
        }
    }
}
