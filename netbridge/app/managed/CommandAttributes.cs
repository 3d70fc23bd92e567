// The marks a .NET program puts on its command and LISP-function methods.
using System;

namespace NrxCAD.Runtime
{
    [Flags]
    public enum CommandFlags
    {
        Modal = 0x0, Transparent = 0x1, UsePickSet = 0x2, Redraw = 0x4, NoPerspective = 0x8, NoMultiple = 0x10,
        NoTileMode = 0x20, NoPaperSpace = 0x40, PlotOnly = 0x80, NoOem = 0x100, Undefined = 0x200,
        InProgress = 0x400, Defun = 0x800, NoNewStack = 0x10000, NoInternalLock = 0x20000,
        DocReadLock = 0x80000, DocExclusiveLock = 0x100000, Session = 0x200000, Interruptible = 0x400000,
        NoHistory = 0x800000, NoUndoMarker = 0x1000000, NoBlockEditor = 0x2000000,
        NoActionRecording = 0x4000000, ActionMacro = 0x8000000,
    }

    public interface ICommandLineCallable
    {
        string GroupName { get; }
        string GlobalName { get; }
        string LocalizedNameId { get; }
        CommandFlags Flags { get; }
        Type ContextMenuExtensionType { get; }
        string HelpFileName { get; }
        string HelpTopic { get; }
    }

    [AttributeUsage(AttributeTargets.Method, AllowMultiple = true, Inherited = false)]
    public sealed class CommandMethodAttribute : Attribute, ICommandLineCallable
    {
        readonly string m_groupName, m_globalName, m_localizedNameId, m_helpFileName, m_helpTopic;
        readonly CommandFlags m_flags;
        readonly Type m_contextMenuExtensionType;

        public CommandMethodAttribute(string groupName, string globalName, string localizedNameId, CommandFlags flags,
                                      Type contextMenuExtensionType, string helpFileName, string helpTopic)
        {
            m_groupName = groupName;
            m_globalName = globalName;
            m_localizedNameId = localizedNameId;
            m_flags = flags;
            m_contextMenuExtensionType = contextMenuExtensionType;
            m_helpFileName = helpFileName;
            m_helpTopic = helpTopic;
        }
        public CommandMethodAttribute(string groupName, string globalName, string localizedNameId, CommandFlags flags,
                                      Type contextMenuExtensionType)
            : this(groupName, globalName, localizedNameId, flags, contextMenuExtensionType, null, null) {}
        public CommandMethodAttribute(string groupName, string globalName, string localizedNameId, CommandFlags flags,
                                      string helpTopic)
            : this(groupName, globalName, localizedNameId, flags, null, null, helpTopic) {}
        public CommandMethodAttribute(string groupName, string globalName, string localizedNameId, CommandFlags flags)
            : this(groupName, globalName, localizedNameId, flags, null, null, null) {}
        public CommandMethodAttribute(string groupName, string globalName, CommandFlags flags)
            : this(groupName, globalName, null, flags, null, null, null) {}
        public CommandMethodAttribute(string globalName, CommandFlags flags)
            : this(null, globalName, null, flags, null, null, null) {}
        public CommandMethodAttribute(string globalName)
            : this(null, globalName, null, CommandFlags.Modal, null, null, null) {}

        public string GroupName { get { return m_groupName; } }
        public string GlobalName { get { return m_globalName; } }
        public string LocalizedNameId { get { return m_localizedNameId; } }
        public CommandFlags Flags { get { return m_flags; } }
        public Type ContextMenuExtensionType { get { return m_contextMenuExtensionType; } }
        public string HelpFileName { get { return m_helpFileName; } }
        public string HelpTopic { get { return m_helpTopic; } }
    }

    [AttributeUsage(AttributeTargets.Method, AllowMultiple = true, Inherited = false)]
    public sealed class LispFunctionAttribute : Attribute, ICommandLineCallable
    {
        readonly string m_globalName, m_localizedNameId, m_helpFileName, m_helpTopic;

        public LispFunctionAttribute(string globalName, string localizedNameId, string helpFileName, string helpTopic)
        {
            m_globalName = globalName;
            m_localizedNameId = localizedNameId;
            m_helpFileName = helpFileName;
            m_helpTopic = helpTopic;
        }
        public LispFunctionAttribute(string globalName, string localizedNameId, string helpTopic)
            : this(globalName, localizedNameId, null, helpTopic) {}
        public LispFunctionAttribute(string globalName, string localizedNameId) : this(globalName, localizedNameId, null, null) {}
        public LispFunctionAttribute(string globalName) : this(globalName, null, null, null) {}

        public string GroupName { get { return null; } }
        public string GlobalName { get { return m_globalName; } }
        public string LocalizedNameId { get { return m_localizedNameId; } }
        public CommandFlags Flags { get { return CommandFlags.Defun; } }
        public Type ContextMenuExtensionType { get { return null; } }
        public string HelpFileName { get { return m_helpFileName; } }
        public string HelpTopic { get { return m_helpTopic; } }
    }
}
