// Programs keep their settings where the host keeps its own: below the
// product key, the current profile and its "Dialogs" key, as configuration
// sections over the registry. The manager also raises the profile events.
using System;
using System.Runtime.InteropServices;
using System.Text;
using NrxCAD.Internal;

namespace NrxCAD.ApplicationServices
{
    public interface IConfigurationSection
    {
        bool IsReadOnly { get; }
        IConfigurationSection CreateSubsection(string name);
        IConfigurationSection OpenSubsection(string name);
        bool ContainsSubsection(string name);
        void DeleteSubsection(string name);
        object ReadProperty(string name, object defaultValue);
        void WriteProperty(string name, object value);
        bool Contains(string name);
        void Delete(string name);
        void Close();
    }

    internal sealed class ConfigurationSectionOnRegistry : IConfigurationSection, IDisposable
    {
        const int ReadOnlyStatus = 42, RegistryFailure = 366;
        const int RegSz = 1, RegDword = 4;
        // The predefined handle of HKEY_CURRENT_USER, as the registry knows it.
        internal static readonly IntPtr CurrentUser = new IntPtr(unchecked((int)0x80000001));

        IntPtr m_key;
        readonly bool m_readOnly;

        public ConfigurationSectionOnRegistry(IntPtr key, bool readOnly)
        {
            m_key = key;
            m_readOnly = readOnly;
        }

        // The sub-key opened; no handle when it does not open.
        public ConfigurationSectionOnRegistry(IntPtr parent, string name, bool readOnly)
        {
            IntPtr key;
            m_key = NativeMethods.nbrRegOpen(parent, name, out key) == 0 ? key : IntPtr.Zero;
            m_readOnly = readOnly;
        }

        ~ConfigurationSectionOnRegistry() { Close(); }

        internal bool IsOpen { get { return m_key != IntPtr.Zero; } }
        public bool IsReadOnly { get { return m_readOnly; } }

        public IConfigurationSection CreateSubsection(string name)
        {
            IntPtr key;
            return NativeMethods.nbrRegCreate(m_key, name, out key) == 0 ? new ConfigurationSectionOnRegistry(key, m_readOnly) : null;
        }

        public IConfigurationSection OpenSubsection(string name)
        {
            IntPtr key;
            return NativeMethods.nbrRegOpen(m_key, name, out key) == 0 ? new ConfigurationSectionOnRegistry(key, m_readOnly) : null;
        }

        public bool ContainsSubsection(string name)
        {
            IntPtr key;
            if (NativeMethods.nbrRegOpen(m_key, name, out key) != 0)
                return false;
            NativeMethods.nbrRegClose(key);
            return true;
        }

        public void DeleteSubsection(string name)
        {
            if (m_readOnly)
                throw new NrxCAD.Runtime.Exception((NrxCAD.Runtime.ErrorStatus)ReadOnlyStatus);
            if (NativeMethods.nbrRegDeleteTree(m_key, name) != 0)
                throw new NrxCAD.Runtime.Exception((NrxCAD.Runtime.ErrorStatus)RegistryFailure);
        }

        public object ReadProperty(string name, object defaultValue)
        {
            int type;
            if (NativeMethods.nbrRegQueryType(m_key, name, out type) != 0)
                return defaultValue;
            if (type == RegDword) {
                uint value;
                return NativeMethods.nbrRegReadDword(m_key, name, out value) == 0 ? (object)value : defaultValue;
            }
            if (type == RegSz) {
                int length = NativeMethods.nbrRegReadString(m_key, name, null, 0);
                if (length < 0)
                    return defaultValue;
                StringBuilder text = new StringBuilder(length + 1);
                return NativeMethods.nbrRegReadString(m_key, name, text, length + 1) < 0 ? defaultValue : text.ToString();
            }
            return defaultValue;
        }

        public void WriteProperty(string name, object value)
        {
            if (m_readOnly)
                throw new NrxCAD.Runtime.Exception((NrxCAD.Runtime.ErrorStatus)ReadOnlyStatus);
            int status;
            if (value is uint)
                status = NativeMethods.nbrRegWriteDword(m_key, name, (uint)value);
            else if (value is int)
                status = NativeMethods.nbrRegWriteDword(m_key, name, unchecked((uint)(int)value));
            else if (value is short)
                status = NativeMethods.nbrRegWriteDword(m_key, name, unchecked((uint)(short)value));
            else if (value is bool)
                status = NativeMethods.nbrRegWriteDword(m_key, name, (bool)value ? 1u : 0u);
            else if (value is string)
                status = NativeMethods.nbrRegWriteString(m_key, name, (string)value);
            else
                status = RegistryFailure;
            if (status != 0)
                throw new NrxCAD.Runtime.Exception((NrxCAD.Runtime.ErrorStatus)RegistryFailure);
        }

        public bool Contains(string name)
        {
            int type;
            return NativeMethods.nbrRegQueryType(m_key, name, out type) == 0;
        }

        public void Delete(string name)
        {
            if (NativeMethods.nbrRegDeleteValue(m_key, name) != 0)
                throw new NrxCAD.Runtime.Exception((NrxCAD.Runtime.ErrorStatus)RegistryFailure);
        }

        public void Close()
        {
            if (m_key != IntPtr.Zero)
                NativeMethods.nbrRegClose(m_key);
            m_key = IntPtr.Zero;
        }

        public void Dispose()
        {
            Close();
            GC.SuppressFinalize(this);
        }
    }

    public class ProfileEventArgs : EventArgs
    {
        readonly string m_profileName;
        public ProfileEventArgs(string profileName) { m_profileName = profileName; }
        public string ProfileName { get { return m_profileName; } }
    }

    public delegate void ProfileEventHandler(object sender, ProfileEventArgs e);

    public sealed class UserConfigurationManager : MarshalByRefObject
    {
        // The notices of the native reactor, in its order, and their bits.
        static readonly long[] s_bits = { 0x400, 0x200, 0x100, 0x80, 0x40, 0x20, 0x10, 0x8, 0x4, 0x2 };
        const int NoProfileManager = 506;

        readonly ProfileEventHandler[] m_events = new ProfileEventHandler[10];
        IntPtr m_reactor;
        long m_mask;
        ProfileNotice m_notice;
        GCHandle m_noticeHandle;

        UserConfigurationManager() {}

        internal static UserConfigurationManager Create() { return new UserConfigurationManager(); }

        public IConfigurationSection OpenGlobalSection()
        {
            int length = NativeMethods.nbrProductKey(null, 0);
            StringBuilder key = new StringBuilder(length + 1);
            NativeMethods.nbrProductKey(key, length + 1);
            return OpenBelowCurrentUser(key.ToString());
        }

        public IConfigurationSection OpenCurrentProfile()
        {
            return OpenBelowCurrentUser(CurrentProfilePath());
        }

        // The dialog's own key below the profile's "Dialogs", made the first time.
        public IConfigurationSection OpenDialogSection(object dialog)
        {
            if (dialog == null)
                return null;
            ConfigurationSectionOnRegistry dialogs = (ConfigurationSectionOnRegistry)OpenBelowCurrentUser(CurrentProfilePath() + "\\Dialogs");
            if (dialogs == null) {
                using (ConfigurationSectionOnRegistry profile = (ConfigurationSectionOnRegistry)OpenCurrentProfile()) {
                    if (profile == null)
                        return null;
                    dialogs = (ConfigurationSectionOnRegistry)profile.CreateSubsection("Dialogs");
                }
                if (dialogs == null)
                    return null;
            }
            using (dialogs) {
                string name = dialog.GetType().FullName;
                return dialogs.OpenSubsection(name) ?? dialogs.CreateSubsection(name);
            }
        }

        public void SetCurrentProfile(string profileName) { NativeMethods.nbrSetCurrentProfile(profileName); }

        static string CurrentProfilePath()
        {
            int length = NativeMethods.nbrCurrentProfileKey(null, 0);
            StringBuilder key = new StringBuilder(length + 1);
            NativeMethods.nbrCurrentProfileKey(key, length + 1);
            string path = key.ToString();
            const string root = "HKEY_CURRENT_USER\\";
            return path.StartsWith(root, StringComparison.OrdinalIgnoreCase) ? path.Substring(root.Length) : path;
        }

        static IConfigurationSection OpenBelowCurrentUser(string path)
        {
            if (string.IsNullOrEmpty(path))
                return null;
            ConfigurationSectionOnRegistry section =
                new ConfigurationSectionOnRegistry(ConfigurationSectionOnRegistry.CurrentUser, path, false);
            if (section.IsOpen)
                return section;
            section.Dispose();
            return null;
        }

        public event ProfileEventHandler CurrentProfileChanging { add { Add(0, value); } remove { Remove(0, value); } }
        public event ProfileEventHandler CurrentProfileChanged { add { Add(1, value); } remove { Remove(1, value); } }
        public event ProfileEventHandler CurrentProfileResetting { add { Add(2, value); } remove { Remove(2, value); } }
        public event ProfileEventHandler CurrentProfileReset { add { Add(3, value); } remove { Remove(3, value); } }
        public event ProfileEventHandler CurrentProfileSaving { add { Add(4, value); } remove { Remove(4, value); } }
        public event ProfileEventHandler CurrentProfileSaved { add { Add(5, value); } remove { Remove(5, value); } }
        public event ProfileEventHandler ProfileResetting { add { Add(6, value); } remove { Remove(6, value); } }
        public event ProfileEventHandler ProfileReset { add { Add(7, value); } remove { Remove(7, value); } }
        public event ProfileEventHandler ProfileSaving { add { Add(8, value); } remove { Remove(8, value); } }
        public event ProfileEventHandler ProfileSaved { add { Add(9, value); } remove { Remove(9, value); } }

        // Whether the host's profile manager holds the manager's reactor, for tests.
        public bool HasHostReactor { get { return m_reactor != IntPtr.Zero; } }

        void Add(int kind, ProfileEventHandler handler)
        {
            if (m_reactor == IntPtr.Zero) {
                ProfileNotice notice = OnNotice;
                IntPtr reactor = NativeMethods.nbrProfileReactorCreate(Marshal.GetFunctionPointerForDelegate(notice));
                if (reactor == IntPtr.Zero)
                    throw new NrxCAD.Runtime.Exception((NrxCAD.Runtime.ErrorStatus)NoProfileManager);
                m_notice = notice;
                m_noticeHandle = GCHandle.Alloc(m_notice);
                m_reactor = reactor;
                m_mask = 0;
            }
            m_events[kind] += handler;
            m_mask |= s_bits[kind];
        }

        void Remove(int kind, ProfileEventHandler handler)
        {
            m_events[kind] -= handler;
            if (m_events[kind] != null)
                return;
            m_mask &= ~s_bits[kind];
            if (m_mask == 0 && m_reactor != IntPtr.Zero)
                RemoveReactor();
        }

        void RemoveReactor()
        {
            NativeMethods.nbrProfileReactorDestroy(m_reactor);
            m_reactor = IntPtr.Zero;
            m_mask = 0;
            m_noticeHandle.Free();
            m_notice = null;
        }

        // At module unload: the profile manager keeps no reactor of ours.
        internal void cleanUp()
        {
            for (int i = 0; i < m_events.Length; ++i)
                m_events[i] = null;
            if (m_reactor != IntPtr.Zero)
                RemoveReactor();
        }

        // A handler that throws leaves no transaction or lock behind.
        void OnNotice(int kind, IntPtr profileName)
        {
            NrxCAD.Runtime.ThrownLeftovers.Guard(() => {
                ProfileEventHandler handlers = kind >= 0 && kind < m_events.Length ? m_events[kind] : null;
                if (handlers != null)
                    handlers(this, new ProfileEventArgs(NativeMethods.TextOf(profileName)));
            });
        }
    }
}
