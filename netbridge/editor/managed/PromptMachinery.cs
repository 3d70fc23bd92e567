// What every prompt shares: statuses, the options' input bits and default
// value, the prompt text, the host's input setup, keyword text, empty
// input and defaults, and the lock that keeps the active document while a
// prompt waits.
using System;
using System.Globalization;
using System.Text;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.EditorInput
{
    public enum PromptStatus
    {
        None = 5000,
        OK = 5100,
        Error = -5001,
        Cancel = -5002,
        Keyword = -5005,
        Modeless = 5027,
        Other = 5028,
    }

    public abstract class PromptOptions
    {
        string m_message;
        bool m_appendKeywords = true;
        KeywordCollection m_keywords = new KeywordCollection();
        object m_defaultValue;
        bool m_useDefaultValue;

        internal PromptOptions(string message)
        {
            m_message = message;
        }

        internal PromptOptions(string messageAndKeywords, string globalKeywords)
        {
            SetMessageAndKeywords(messageAndKeywords, globalKeywords);
        }

        // A prompt the host reports: its text and keyword text ("Local _Global").
        internal PromptOptions(string hostPrompt, string hostKeywords, bool fromHost)
        {
            TakeHostPrompt(hostPrompt, hostKeywords);
        }

        internal void TakeHostPrompt(string hostPrompt, string hostKeywords)
        {
            if (string.IsNullOrEmpty(hostKeywords)) {
                m_message = hostPrompt;
                return;
            }
            string locals = hostKeywords, globals = hostKeywords;
            int underscore = hostKeywords.IndexOf('_');
            if (underscore >= 0) {
                locals = hostKeywords.Substring(0, underscore).Trim();
                globals = hostKeywords.Substring(underscore + 1).Trim();
            }
            SetMessageAndKeywords(hostPrompt + "[" + locals + "]", globals);
        }

        internal PromptOptions(string hostPrompt, string hostKeywords, object defaultValue)
            : this(hostPrompt, hostKeywords, true)
        {
            m_defaultValue = defaultValue;
        }

        public string Message { get { return m_message; } set { m_message = value; } }
        public bool AppendKeywordsToMessage { get { return m_appendKeywords; } set { m_appendKeywords = value; } }
        public KeywordCollection Keywords { get { return m_keywords; } }
        public bool IsReadOnly { get { return false; } }

        protected bool UseDefaultValue { get { return m_useDefaultValue; } set { m_useDefaultValue = value; } }

        internal bool UsesDefaultValue { get { return m_useDefaultValue; } }
        internal bool HasDefaultValue { get { return m_defaultValue != null; } }

        internal object DefaultValueObject
        {
            get {
                if (m_defaultValue == null)
                    throw new NullReferenceException("DefaultValue is not set.");
                return m_defaultValue;
            }
        }

        // A typed DefaultValue setter stores the value and turns it on.
        internal void StoreDefault(object value)
        {
            m_defaultValue = value;
            m_useDefaultValue = true;
        }

        public void SetMessageAndKeywords(string messageAndKeywords, string globalKeywords)
        {
            PromptParser parser = new PromptParser();
            parser.Parse(messageAndKeywords, globalKeywords);
            m_message = parser.Prompt;
            m_keywords = parser.Keywords;
        }

        protected internal virtual string GetDefaultValueString()
        {
            return DefaultValueObject.ToString();
        }

        internal virtual PromptResult DoIt() { return null; }

        // The text the user sees: the message without its closing colon,
        // the keyword list, the default in angle brackets, then ": ".
        internal string FormatPrompt()
        {
            StringBuilder text = new StringBuilder((m_message ?? "").TrimEnd(' ', ':'));
            string keywords = m_keywords.GetDisplayString(m_defaultValue != null);
            if (m_appendKeywords && keywords != null)
                text.Append(keywords);
            if (m_useDefaultValue)
                text.AppendFormat(" <{0}>", GetDefaultValueString());
            text.Append(": ");
            return text.ToString().TrimStart(' ');
        }

        internal virtual int InputBits { get { return 0; } set {} }

        // The host's input setup before every input call; clearing bit 1
        // stays in the options.
        internal void InitGet()
        {
            string keywords = m_keywords.GetInteropString();
            if (m_useDefaultValue || m_keywords.Default != null)
                InputBits = InputBits & ~1;
            EditorNative.nbrEdInitGet(InputBits, keywords);
        }

        internal bool NoneAllowed { get { return (InputBits & 1) == 0; } }

        // After a status that is not RTNORM: empty input at an entity pick
        // by ERRNO, a pick that found nothing told, and Enter with a default
        // answered RTNORM.
        internal int ProcessForNoneOrEmptySel(int status)
        {
            short errno = EditorUtilities.ReadErrno();
            if (errno == 52)
                return NoneAllowed ? 5000 : -5002;
            if (errno == 7)
                NativeMethods.Print("\nNothing selected.\n");
            if (status == 5000 && m_useDefaultValue)
                return 5100;
            return status;
        }
    }

    // Defaults for a pick: Enter takes the default value, else the default
    // keyword; other statuses stay as they are.
    internal static class PromptDefaults
    {
        internal static int ApplyDefaults(PromptOptions options, int status, ref string stringResult, ref object value)
        {
            if (status != 5000)
                return status;
            if (options.UsesDefaultValue) {
                value = options.DefaultValueObject;
                return 5100;
            }
            if (options.Keywords.Default != null) {
                stringResult = options.Keywords.Default;
                return -5005;
            }
            return status;
        }
    }

    public abstract class PromptEditorOptions : PromptOptions
    {
        int m_bits = 1;

        internal PromptEditorOptions(string message) : base(message) {}
        internal PromptEditorOptions(string messageAndKeywords, string globalKeywords)
            : base(messageAndKeywords, globalKeywords) {}
        internal PromptEditorOptions(string hostPrompt, int bits, string hostKeywords)
            : base(hostPrompt, hostKeywords, true)
        {
            m_bits = bits;
        }
        internal PromptEditorOptions(string hostPrompt, int bits, string hostKeywords, object defaultValue)
            : base(hostPrompt, hostKeywords, defaultValue)
        {
            m_bits = bits;
        }

        protected int InitGetFlags { get { return m_bits; } set { m_bits = value; } }
        internal override int InputBits { get { return m_bits; } set { m_bits = value; } }

        bool Clear(int bit) { return (m_bits & bit) == 0; }
        bool Set(int bit) { return (m_bits & bit) != 0; }
        void Put(int bit, bool on) { m_bits = on ? m_bits | bit : m_bits & ~bit; }

        // Bits 1, 2, 4 and 8 forbid; 32, 64 and 128 allow.
        internal bool AllowNoneBit { get { return Clear(1); } set { Put(1, !value); } }
        internal bool AllowZeroBit { get { return Clear(2); } set { Put(2, !value); } }
        internal bool AllowNegativeBit { get { return Clear(4); } set { Put(4, !value); } }
        internal bool LimitsCheckedBit { get { return Clear(8); } set { Put(8, !value); } }
        internal bool UseDashedLineBit { get { return Set(32); } set { Put(32, value); } }
        internal bool Only2dBit { get { return Set(64); } set { Put(64, value); } }
        internal bool AllowArbitraryInputBit { get { return Set(128); } set { Put(128, value); } }
    }

    public class PromptResult
    {
        PromptStatus m_status;
        string m_string;

        internal PromptResult(PromptStatus status, string stringResult)
        {
            m_status = status;
            m_string = stringResult;
        }

        internal PromptResult(int hostStatus, string stringResult)
            : this(EditorUtilities.Translate(hostStatus), stringResult ?? "") {}

        public PromptStatus Status { get { return m_status; } internal set { m_status = value; } }
        public string StringResult { get { return m_string; } internal set { m_string = value; } }

        public virtual string ToString(IFormatProvider provider)
        {
            return string.Format(provider, "({0},{1})", m_status, m_string);
        }

        public override string ToString() { return ToString(null); }
    }

    // Keeps the active document fixed while a prompt waits.
    internal sealed class DocSwitchDisabler : IDisposable
    {
        bool m_on;

        internal DocSwitchDisabler()
        {
            EditorNative.nbrEdDocumentSwitching(0);
            m_on = true;
        }

        public void Dispose()
        {
            if (m_on)
                EditorNative.nbrEdDocumentSwitching(1);
            m_on = false;
        }
    }

    internal static class EditorUtilities
    {
        internal static PromptStatus Translate(int status)
        {
            switch (status) {
            case 5100: return PromptStatus.OK;
            case 5000: return PromptStatus.None;
            case -5001: return PromptStatus.Error;
            case -5002: return PromptStatus.Cancel;
            case -5005: return PromptStatus.Keyword;
            default: return PromptStatus.Other;
            }
        }

        internal static double[] ToHost(NrxCAD.Geometry.Point3d point) { return new[] { point.X, point.Y, point.Z }; }
        internal static NrxCAD.Geometry.Point3d PointOf(double[] host)
        {
            return new NrxCAD.Geometry.Point3d(host[0], host[1], host[2]);
        }

        // The keyword (or other input) after RTKWORD, at most 255 characters.
        internal static string KeywordText()
        {
            StringBuilder buffer = new StringBuilder(256);
            EditorNative.nbrEdGetInput(buffer, 256);
            return buffer.ToString();
        }

        internal static short ReadErrno()
        {
            IntPtr value;
            Interop.CheckAds(NativeMethods.nbrGetVar("ERRNO", out value));
            try {
                object errno = Marshaler.ResbufToObject(value);
                return errno is short ? (short)errno : (short)0;
            } finally {
                NrxCAD.DatabaseServices.ResultBuffer.Create(value, true).Dispose();
            }
        }
    }
}
