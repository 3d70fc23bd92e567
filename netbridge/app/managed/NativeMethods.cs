// The host calls of the managed interface: entries of netbridge's native
// module. Texts go out as UTF-16 and are printed literally.
using System;
using System.Runtime.InteropServices;
using System.Text;

namespace NrxCAD.Internal
{
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void KvCmdWapper();
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate int KvLispWapper();
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate int DocumentNotice(int kind, IntPtr document, IntPtr text, int a, int b, int c);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void ApplicationNotice(int kind, IntPtr text, double x, double y, double z, int flag);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate int PreTranslateNotice(IntPtr window, uint message, IntPtr wParam, IntPtr lParam, uint time, int x, int y);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void ApplicationContextEntry(IntPtr data);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void IdleNotice();
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void EditorNotice(int kind, IntPtr text, IntPtr other, IntPtr database);
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void ProfileNotice(int kind, IntPtr profileName);
    // The files a file dialog gave, handed over whole: UTF-16 units and their count.
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void FileListSink(IntPtr files, int length);

    internal static class NativeMethods
    {
        const string Lib = "netbridge-native";

        [DllImport(Lib, CharSet = CharSet.Unicode)] static extern void nbrPrint(string format);
        [DllImport(Lib)] internal static extern void nbrFlushConsole();
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern void nbrCommandFailed(string globalName);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrAddCommand(string group, string globalName, string localName, int flags, IntPtr function);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrRemoveCommand(string group, string globalName);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrDefun(string name, short code);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrUndef(string name, short code);
        [DllImport(Lib)] internal static extern int nbrRegFunc(IntPtr function, int code);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrSetFunHelp(string name, string file, string topic, int command);
        [DllImport(Lib)] internal static extern IntPtr nbrGetArgs();
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrReturn(int kind, long integer, double[] numbers, string text, IntPtr pointer);
        [DllImport(Lib, CharSet = CharSet.Unicode, EntryPoint = "nbrReturn")]
        internal static extern int nbrReturnName(int kind, long integer, double[] numbers, string text, long[] name);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrGetVar(string name, out IntPtr value);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrSetVar(string name, IntPtr value);
        [DllImport(Lib)] internal static extern IntPtr nbrActiveDocument();
        [DllImport(Lib)] internal static extern int nbrDocumentCount();
        [DllImport(Lib)] internal static extern IntPtr nbrDocumentAt(int index);
        [DllImport(Lib)] internal static extern IntPtr nbrDocumentDatabase(IntPtr document);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrDocumentName(IntPtr document, StringBuilder buffer, int size);
        [DllImport(Lib)] internal static extern IntPtr nbrDocumentReactorCreate(IntPtr notice);
        [DllImport(Lib)] internal static extern void nbrDocumentReactorDestroy(IntPtr reactor);
        [DllImport(Lib)] internal static extern IntPtr nbrApplicationReactorCreate(IntPtr notice);
        [DllImport(Lib)] internal static extern void nbrApplicationReactorDestroy(IntPtr reactor);
        [DllImport(Lib)] internal static extern int nbrDocumentActivate(IntPtr document);
        [DllImport(Lib)] internal static extern int nbrDocumentClose(IntPtr document);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern IntPtr nbrDocumentNew(string name);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern IntPtr nbrDocumentOpen(string fileName, int readOnly);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrDocumentSave(IntPtr document, string fileName);
        [DllImport(Lib)] internal static extern IntPtr nbrDocumentOfDatabase(IntPtr database);
        [DllImport(Lib)] internal static extern int nbrDocumentLockMode(IntPtr document, int includeMyLocks);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrDocumentLock(IntPtr document, int mode, string globalCommandName);
        [DllImport(Lib)] internal static extern int nbrDocumentUnlock(IntPtr document);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrSendString(IntPtr document, string text);
        [DllImport(Lib)] internal static extern int nbrDocumentIsUnsaved(IntPtr document);
        [DllImport(Lib)] internal static extern void nbrApplicationCallbacks(IntPtr idle, IntPtr preTranslate, int add);
        [DllImport(Lib)] internal static extern int nbrTextScreen(int text);
        [DllImport(Lib)] internal static extern int nbrTextScreenShown();
        [DllImport(Lib)] internal static extern int nbrIsQuiescent();
        [DllImport(Lib)] internal static extern int nbrInBackground();
        [DllImport(Lib)] internal static extern IntPtr nbrHostWindow(int which);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrHelp(string fileName, string topic);
        [DllImport(Lib)] internal static extern void nbrEditorVeto();
        [DllImport(Lib)] internal static extern int nbrDocumentIsReadOnly(IntPtr document);
        [DllImport(Lib)] internal static extern int nbrDocumentFormatForSave(IntPtr document);
        [DllImport(Lib)] internal static extern int nbrDocumentPushDbmod(IntPtr document);
        [DllImport(Lib)] internal static extern int nbrDocumentPopDbmod(IntPtr document);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrDocumentCommandInProgress(IntPtr document, StringBuilder buffer, int size);
        [DllImport(Lib)] internal static extern int nbrDefaultFormatForSave();
        [DllImport(Lib)] internal static extern int nbrSetDefaultFormatForSave(int format);
        [DllImport(Lib)] internal static extern int nbrActivationEnabled();
        [DllImport(Lib)] internal static extern int nbrSetActivationEnabled(int enable);
        [DllImport(Lib)] internal static extern int nbrExecuteInApplicationContext(IntPtr entry, IntPtr data);
        [DllImport(Lib)] internal static extern int nbrIsApplicationContext();
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrAlert(string text);
        [DllImport(Lib)] internal static extern int nbrUpdateScreen();
        [DllImport(Lib)] internal static extern int nbrQuit();
        [DllImport(Lib)] internal static extern IntPtr nbrDocumentEventsCreate(IntPtr notice);
        [DllImport(Lib)] internal static extern void nbrDocumentEventsDestroy(IntPtr reactor);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrRegOpen(IntPtr parent, string name, out IntPtr key);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrRegCreate(IntPtr parent, string name, out IntPtr key);
        [DllImport(Lib)] internal static extern int nbrRegClose(IntPtr key);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrRegDeleteTree(IntPtr parent, string name);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrRegQueryType(IntPtr key, string name, out int type);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrRegReadDword(IntPtr key, string name, out uint value);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrRegReadString(IntPtr key, string name, StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrRegWriteDword(IntPtr key, string name, uint value);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrRegWriteString(IntPtr key, string name, string value);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrRegDeleteValue(IntPtr key, string name);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrProductKey(StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrCurrentProfileKey(StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrSetCurrentProfile(string name);
        [DllImport(Lib)] internal static extern IntPtr nbrProfileReactorCreate(IntPtr notice);
        [DllImport(Lib)] internal static extern void nbrProfileReactorDestroy(IntPtr reactor);
        [DllImport(Lib, CharSet = CharSet.Unicode)]
        internal static extern int nbrEvaluateDiesel(string expression, StringBuilder buffer, int size);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrLoadPartialMenu(string fileName);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrUnloadPartialMenu(string fileName);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrHelpForExternal(string functionName);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbrCommandPrompt(StringBuilder buffer, int size);
        [DllImport(Lib)] internal static extern IntPtr nbrGsManager();
        [DllImport(Lib)] internal static extern int nbrCapturePreview(int width, int height, [Out] int[] pixels);

        // A text the native side copies into a buffer of the size given and
        // answers with its full length (negative: none): asked again with
        // room for all of it when it did not fit. Null when there is none.
        internal static string ReadText(Func<StringBuilder, int, int> copy)
        {
            const int First = 256;
            StringBuilder text = new StringBuilder(First);
            int length = copy(text, First);
            if (length < 0)
                return null;
            if (length >= First) {
                text = new StringBuilder(length + 1);
                if (copy(text, length + 1) < 0)
                    return null;
            }
            return text.ToString();
        }

        internal static string TextOf(IntPtr text)
        {
            return text == IntPtr.Zero ? null : Marshal.PtrToStringUni(text);
        }

        // Printed literally: every "%" doubled for the host's formatting.
        internal static void Print(string text)
        {
            nbrPrint((text ?? "").Replace("%", "%%"));
        }

        // The full text of an exception that reached an entry from the host;
        // WinForms without a display fails inside its type initializers, and
        // only its own reason is printed then.
        internal static void PrintException(System.Exception failure)
        {
            string reason = NoDisplayReason(failure);
            Print("\n" + (reason ?? failure.ToString()));
        }

        static string NoDisplayReason(System.Exception failure)
        {
            for (System.Exception each = failure; each != null; each = each.InnerException) {
                TypeInitializationException typeFailure = each as TypeInitializationException;
                if (typeFailure != null && typeFailure.TypeName == "System.Windows.Forms.XplatUI" &&
                    typeFailure.InnerException != null) {
                    string message = typeFailure.InnerException.Message;
                    int lineEnd = message.IndexOf('\n');
                    return lineEnd < 0 ? message : message.Substring(0, lineEnd).TrimEnd('\r');
                }
            }
            return null;
        }
    }
}
