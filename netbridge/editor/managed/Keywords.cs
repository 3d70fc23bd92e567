// Keywords of prompts: global, local and display names, the collection with
// its default keyword, and the parser of the message-and-keywords form
// ("Choose [Line/Circle] <Circle>" with the global list "Line Circle").
using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;

namespace NrxCAD.EditorInput
{
    public sealed class Keyword
    {
        string m_global, m_local, m_display;
        bool m_visible, m_enabled, m_readOnly;
        readonly KeywordCollection m_owner;

        internal Keyword(KeywordCollection owner) { m_owner = owner; }

        public string GlobalName { get { return m_global; } set { CheckWritable(); m_global = value; } }
        public string LocalName { get { return m_local; } set { CheckWritable(); m_local = value; } }
        public string DisplayName { get { return m_display; } set { CheckWritable(); m_display = value; } }
        public bool Visible { get { return m_visible; } set { CheckWritable(); m_visible = value; } }
        public bool Enabled { get { return m_enabled; } set { CheckWritable(); m_enabled = value; } }
        public bool IsReadOnly { get { return m_readOnly; } set { CheckWritable(); m_readOnly = value; } }

        internal KeywordCollection Owner { get { return m_owner; } }

        void CheckWritable()
        {
            if (m_readOnly)
                throw new FormatException("The Keyword is Read only");
        }
    }

    public sealed class KeywordCollection : ICollection, IEnumerable
    {
        readonly List<Keyword> m_keywords = new List<Keyword>();
        Keyword m_default;

        public KeywordCollection() {}

        public void Add(string globalName, string localName, string displayName, bool visible, bool enabled)
        {
            Keyword keyword = new Keyword(this);
            keyword.GlobalName = globalName;
            keyword.LocalName = localName;
            keyword.DisplayName = displayName;
            keyword.Visible = visible;
            keyword.Enabled = enabled;
            keyword.IsReadOnly = IsReadOnly;
            m_keywords.Add(keyword);
        }

        public void Add(string globalName, string localName, string displayName)
        {
            Add(globalName, localName, displayName, true, true);
        }

        public void Add(string globalName, string localName) { Add(globalName, localName, localName, true, true); }
        public void Add(string globalName) { Add(globalName, globalName, globalName, true, true); }

        public void Clear()
        {
            m_keywords.Clear();
            m_default = null;
        }

        public int Count { get { return m_keywords.Count; } }
        public Keyword this[int index] { get { return m_keywords[index]; } }

        public string Default
        {
            get { return m_default == null ? null : m_default.GlobalName; }
            set {
                foreach (Keyword keyword in m_keywords) {
                    if (keyword.Enabled && string.Equals(keyword.GlobalName, value, StringComparison.Ordinal)) {
                        m_default = keyword;
                        return;
                    }
                }
                throw new ArgumentException();
            }
        }

        public bool IsReadOnly { get { return false; } }
        public bool IsSynchronized { get { return false; } }
        public object SyncRoot { get { return null; } }

        public void CopyTo(Array array, int index)
        {
            if (array == null)
                throw new ArgumentNullException("array");
            if (index < 0)
                throw new ArgumentOutOfRangeException("index");
            if (array.Rank != 1 || index >= array.Length || index + Count > array.Length)
                throw new ArgumentException();
            for (int i = 0; i < m_keywords.Count; ++i)
                array.SetValue(Copy(m_keywords[i]), index + i);
        }

        public void CopyTo(Keyword[] array, int index) { CopyTo((Array)array, index); }

        Keyword Copy(Keyword from)
        {
            Keyword copy = new Keyword(this);
            copy.GlobalName = from.GlobalName;
            copy.LocalName = from.LocalName;
            copy.DisplayName = from.DisplayName;
            copy.Enabled = from.Enabled;
            copy.Visible = from.Visible;
            copy.IsReadOnly = from.IsReadOnly;
            return copy;
        }

        public IEnumerator GetEnumerator() { return m_keywords.GetEnumerator(); }

        // The bracketed option list of a prompt; null without keywords.
        internal string GetDisplayString(bool showNoDefault)
        {
            if (m_keywords.Count == 0)
                return null;
            StringBuilder text = new StringBuilder("[");
            for (int i = 0; i < m_keywords.Count; ++i) {
                if (i > 0)
                    text.Append('/');
                text.Append(m_keywords[i].DisplayName);
            }
            text.Append(']');
            if (!showNoDefault && m_default != null && !string.IsNullOrEmpty(m_default.DisplayName))
                text.Append('<').Append(m_default.DisplayName).Append('>');
            return text.ToString();
        }

        // The keyword list of the host's input setup: "Local1 Local2 _Global1 Global2 ".
        internal string GetInteropString()
        {
            if (m_keywords.Count == 0)
                return "";
            StringBuilder text = new StringBuilder();
            foreach (Keyword keyword in m_keywords)
                text.Append(keyword.LocalName).Append(' ');
            text.Append('_');
            foreach (Keyword keyword in m_keywords)
                text.Append(keyword.GlobalName).Append(' ');
            return text.ToString();
        }
    }

    internal sealed class PromptParser
    {
        string m_prompt;
        KeywordCollection m_keywords;

        public string Prompt { get { return m_prompt; } }
        public KeywordCollection Keywords { get { return m_keywords; } }

        // The text strictly between the last closing character and the
        // opening one before it; null when either is missing or nothing lies between.
        internal static string LastBracketed(string text, char open, char close)
        {
            int end = text.LastIndexOf(close);
            if (end < 0)
                return null;
            int start = end == 0 ? -1 : text.LastIndexOf(open, end - 1);
            if (start < 0 || end - start <= 1)
                return null;
            return text.Substring(start + 1, end - start - 1);
        }

        public void Parse(string promptAndKeywords, string globalKeywords)
        {
            string text = (promptAndKeywords ?? "").Trim(' ');
            string globals = (globalKeywords ?? "").Trim();
            int bracket = text.LastIndexOf('[');
            string prompt = bracket > 0 ? text.Substring(0, bracket).Trim(' ') : "";
            string options = LastBracketed(text, '[', ']');
            if (string.IsNullOrEmpty(options))
                throw new ArgumentException("No bracketed keyword list");
            string defaultMarker = LastBracketed(text, '<', '>');
            string[] globalWords = globals.Split(new[] { ' ', '\t', '\n', '\r' });
            string[] entries = options.Split(new[] { '/', ' ' }, StringSplitOptions.RemoveEmptyEntries);
            if (entries.Length == 0)
                throw new ArgumentException("Bracketed keyword list is empty");
            if (globalWords.Length != entries.Length)
                throw new ArgumentException("Mismatched number of global and local keywords");
            KeywordCollection keywords = new KeywordCollection();
            string[] locals = new string[entries.Length];
            for (int i = 0; i < entries.Length; ++i) {
                locals[i] = LastBracketed(entries[i], '(', ')') ?? entries[i];
                keywords.Add(globalWords[i], locals[i], entries[i], true, true);
            }
            if (defaultMarker != null) {
                for (int i = 0; i < locals.Length; ++i) {
                    if (locals[i] == defaultMarker) {
                        keywords.Default = globalWords[i];
                        break;
                    }
                }
            }
            m_prompt = prompt;
            m_keywords = keywords;
        }
    }
}
