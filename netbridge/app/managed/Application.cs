// The static entry point of the managed API: the document collection and
// the system variables; its start and clean-up hooks belong to the module.
using System;
using System.IO;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.ApplicationServices
{
    public sealed class Application
    {
        static readonly DocumentCollection m_docman = new DocumentCollection();

        Application() {}

        public static DocumentCollection DocumentManager { get { return m_docman; } }

        public static void Initialize() {}

        // Releases every host link of the managed API: nothing of it may be
        // called once the module is gone.
        public static void CleanUp()
        {
            m_docman.cleanUp();
        }

        public static object GetSystemVariable(string name)
        {
            IntPtr value;
            int status = NativeMethods.nbrGetVar(name, out value);
            if (status != 5100)
                throw new NrxCAD.Runtime.Exception((ErrorStatus)status);
            try {
                return Marshaler.ResbufToObject(value);
            } finally {
                NrxCAD.DatabaseServices.ResultBuffer.Create(value, true).Dispose();
            }
        }

        public static void SetSystemVariable(string name, object value)
        {
            if (value == null)
                throw new ArgumentNullException("value");
            IntPtr buffer = Marshaler.ObjectToResbuf(value);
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
