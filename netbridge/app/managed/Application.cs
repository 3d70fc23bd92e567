// The static entry point of the managed API: the document collection and
// the system variables; its start and clean-up hooks belong to the module.
using System;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.ApplicationServices
{
    public class SystemVariableChangedEventArgs : EventArgs
    {
        readonly string m_name;
        readonly bool m_changed;
        public SystemVariableChangedEventArgs(string name, bool changed) { m_name = name; m_changed = changed; }
        public string Name { get { return m_name; } }
        public bool Changed { get { return m_changed; } }
    }

    public delegate void SystemVariableChangedEventHandler(object sender, SystemVariableChangedEventArgs e);

    public sealed partial class Application
    {
        const long SystemVariableChangedBit = 0x20, IdleBit = 0x1000;

        static readonly DocumentCollection m_docman = new DocumentCollection();
        static readonly UserConfigurationManager m_userConfigMan = UserConfigurationManager.Create();

        static SystemVariableChangedEventHandler m_sysVarChanged;
        static EventHandler m_idle;
        // The application reactor: the editor's reactor and the idle callback
        // live while an event is subscribed.
        static IntPtr m_reactor;
        static long m_mask;
        static Application m_sender;
        static SysVarChangedNotice m_sysVarNotice;
        static IdleNotice m_idleNotice;
        static GCHandle m_sysVarHandle, m_idleHandle;

        Application() {}

        public static DocumentCollection DocumentManager { get { return m_docman; } }
        public static UserConfigurationManager UserConfigurationManager { get { return m_userConfigMan; } }

        public static void Initialize() {}

        // Releases every host link of the managed API: nothing of it may be
        // called once the module is gone.
        public static void CleanUp()
        {
            m_docman.cleanUp();
            m_userConfigMan.cleanUp();
            m_sysVarChanged = null;
            m_idle = null;
            if (m_reactor != IntPtr.Zero)
                RemoveReactor();
        }

        public static event SystemVariableChangedEventHandler SystemVariableChanged
        {
            add { m_sysVarChanged += value; Subscribe(SystemVariableChangedBit); }
            remove { m_sysVarChanged -= value; if (m_sysVarChanged == null) Release(SystemVariableChangedBit); }
        }

        public static event EventHandler Idle
        {
            add { m_idle += value; Subscribe(IdleBit); }
            remove { m_idle -= value; if (m_idle == null) Release(IdleBit); }
        }

        // Whether the host holds the application reactor, for tests.
        public static bool HasHostReactor { get { return m_reactor != IntPtr.Zero; } }

        static void Subscribe(long bit)
        {
            if (m_reactor == IntPtr.Zero) {
                m_sender = new Application();
                m_sysVarNotice = OnSysVarChanged;
                m_idleNotice = OnIdle;
                m_sysVarHandle = GCHandle.Alloc(m_sysVarNotice);
                m_idleHandle = GCHandle.Alloc(m_idleNotice);
                m_reactor = NativeMethods.nbrEditorReactorCreate(Marshal.GetFunctionPointerForDelegate(m_sysVarNotice));
                NativeMethods.nbrIdleRegister(Marshal.GetFunctionPointerForDelegate(m_idleNotice), 1);
                m_mask = 0;
            }
            m_mask |= bit;
        }

        static void Release(long bit)
        {
            m_mask &= ~bit;
            if (m_mask == 0 && m_reactor != IntPtr.Zero)
                RemoveReactor();
        }

        static void RemoveReactor()
        {
            NativeMethods.nbrEditorReactorDestroy(m_reactor);
            NativeMethods.nbrIdleRegister(Marshal.GetFunctionPointerForDelegate(m_idleNotice), 0);
            m_reactor = IntPtr.Zero;
            m_mask = 0;
            m_sysVarHandle.Free();
            m_idleHandle.Free();
            m_sysVarNotice = null;
            m_idleNotice = null;
        }

        static void OnSysVarChanged(IntPtr name, int success)
        {
            try {
                SystemVariableChangedEventHandler handlers = m_sysVarChanged;
                if (handlers != null)
                    handlers(m_sender, new SystemVariableChangedEventArgs(NativeMethods.TextOf(name), success > 0));
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
        }

        static void OnIdle()
        {
            try {
                EventHandler handlers = m_idle;
                if (handlers != null)
                    handlers(new Application(), EventArgs.Empty);
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
        }

        // The evaluator is asked with the buffer's size, which grows until the
        // whole result fits.
        public static string EvaluateDiesel(string expression)
        {
            const int BufferTooSmall = 7;
            int size = (expression ?? "").Length + 256;
            for (;;) {
                StringBuilder result = new StringBuilder(size);
                if (NativeMethods.nbrEvaluateDiesel(expression ?? "", result, size) != BufferTooSmall)
                    return result.ToString();
                size *= 2;
            }
        }

        public static void ShowAlertDialog(string message) { NativeMethods.nbrAlert(message); }
        public static void UpdateScreen() { NativeMethods.nbrUpdateScreen(); }
        public static void Quit() { NativeMethods.nbrQuit(); }

        // The automation objects do not exist here.
        public static object AcadApplication { get { return null; } }
        public static object Preferences { get { return null; } }
        public static object MenuBar { get { return null; } }
        public static object MenuGroups { get { return null; } }
        public static bool WinformsLoaded { get { return false; } }
        public static bool WpfLoaded { get { return false; } }

        // Members the host side does not provide.
        public static bool IsInCustomizationMode
        {
            get { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
            set { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
        }
        public static bool HasPickFirst { get { throw new NotImplementedException(); } }
        public static bool IsSteelInstalled { get { throw new NotImplementedException(); } }
        public static void LoadMainMenu(string fileName) { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
        public static void ReloadAllMenus() { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
        public static void SetCurrentWorkspace(string name) { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }
        public static bool IsConnectEnabled() { throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented); }

        public static object GetSystemVariable(string name)
        {
            IntPtr value;
            int status = NativeMethods.nbrGetVar(name, out value);
            if (status != 5100)
                throw new NrxCAD.Runtime.Exception((ErrorStatus)status);
            try {
                return NrxCAD.Runtime.Marshaler.ResbufToObject(value);
            } finally {
                NrxCAD.DatabaseServices.ResultBuffer.Create(value, true).Dispose();
            }
        }

        public static void SetSystemVariable(string name, object value)
        {
            if (value == null)
                throw new ArgumentNullException("value");
            IntPtr buffer = NrxCAD.Runtime.Marshaler.ObjectToResbuf(value);
            if (buffer == IntPtr.Zero)
                throw new NrxCAD.Runtime.Exception(ErrorStatus.InvalidInput);
            int status;
            using (NrxCAD.DatabaseServices.ResultBuffer owned = NrxCAD.DatabaseServices.ResultBuffer.Create(buffer, true))
                status = NativeMethods.nbrSetVar(name, buffer);
            if (status != 5100)
                throw new NrxCAD.Runtime.Exception((ErrorStatus)status);
        }

        public static object TryGetSystemVariable(string name)
        {
            throw new NrxCAD.Runtime.Exception(ErrorStatus.NotImplemented);
        }

        // The lock information of a drawing, from its ".dwl2" file beside it.
        public static WhoHasInfo GetWhoHasInfo(string path)
        {
            string information = Path.ChangeExtension(path, ".dwl2");
            string[] lines;
            try {
                lines = File.ReadAllLines(information);
            } catch (System.Exception) {
                return new WhoHasInfo(false, null, null, null);
            }
            string user = "", computer = "", time = "";
            foreach (string line in lines) {
                user = Between(line, "<username>", "</username>") ?? user;
                computer = Between(line, "<machinename>", "</machinename>") ?? computer;
                time = Between(line, "<datetime>", "</datetime>") ?? time;
            }
            return new WhoHasInfo(true, user, computer, time);
        }

        static string Between(string line, string open, string close)
        {
            int start = line.IndexOf(open, StringComparison.Ordinal);
            int end = line.IndexOf(close, StringComparison.Ordinal);
            if (start < 0 || end < 0)
                return null;
            start += open.Length;
            return end >= start ? line.Substring(start, end - start) : "";
        }

        public static bool IsFileLocked(string path)
        {
            try {
                using (FileStream file = new FileStream(path, FileMode.Open, FileAccess.ReadWrite))
                    return false;
            } catch (System.Exception) {
                return true;
            }
        }
    }

    public struct WhoHasInfo
    {
        readonly bool m_locked;
        readonly string m_user, m_computer, m_time;

        internal WhoHasInfo(bool locked, string user, string computer, string time)
        {
            m_locked = locked;
            m_user = user;
            m_computer = computer;
            m_time = time;
        }

        public bool IsFileLocked { get { return m_locked; } }
        public string UserName { get { return m_user; } }
        public string ComputerName { get { return m_computer; } }
        public string OpenTime { get { return m_time; } }
    }
}
