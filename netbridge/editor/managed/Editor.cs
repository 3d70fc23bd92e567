// The editor of a document: its prompts and its command-line output.
using System;
using NrxCAD.ApplicationServices;
using NrxCAD.Geometry;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.EditorInput
{
    public sealed partial class Editor : MarshalByRefObject
    {
        readonly Document m_document;

        internal Editor(Document document) { m_document = document; }

        public Document Document { get { return m_document; } }

        public PromptResult DoPrompt(PromptOptions options) { return options.DoIt(); }

        // The prompt under the document-switch lock, released on every exit.
        T Locked<T>(PromptOptions options) where T : PromptResult
        {
            using (new DocSwitchDisabler())
                return (T)DoPrompt(options);
        }

        public PromptPointResult GetPoint(PromptPointOptions options) { return Locked<PromptPointResult>(options); }
        public PromptPointResult GetPoint(string message) { return GetPoint(new PromptPointOptions(message)); }

        public PromptPointResult GetCorner(PromptCornerOptions options) { return Locked<PromptPointResult>(options); }
        public PromptPointResult GetCorner(string message, Point3d basePoint)
        {
            return GetCorner(new PromptCornerOptions(message, basePoint));
        }

        public PromptResult GetString(PromptStringOptions options) { return Locked<PromptResult>(options); }
        public PromptResult GetString(string message) { return GetString(new PromptStringOptions(message)); }

        public PromptResult GetKeywords(PromptKeywordOptions options) { return Locked<PromptResult>(options); }
        public PromptResult GetKeywords(string message, params string[] globalKeywords)
        {
            PromptKeywordOptions options = new PromptKeywordOptions(message);
            foreach (string keyword in globalKeywords)
                options.Keywords.Add(keyword);
            return GetKeywords(options);
        }

        public PromptIntegerResult GetInteger(PromptIntegerOptions options) { return Locked<PromptIntegerResult>(options); }
        public PromptIntegerResult GetInteger(string message) { return GetInteger(new PromptIntegerOptions(message)); }

        public PromptDoubleResult GetDouble(PromptDoubleOptions options) { return Locked<PromptDoubleResult>(options); }
        public PromptDoubleResult GetDouble(string message) { return GetDouble(new PromptDoubleOptions(message)); }

        public PromptDoubleResult GetDistance(PromptDistanceOptions options) { return Locked<PromptDoubleResult>(options); }
        public PromptDoubleResult GetDistance(string message) { return GetDistance(new PromptDistanceOptions(message)); }

        public PromptDoubleResult GetAngle(PromptAngleOptions options) { return Locked<PromptDoubleResult>(options); }
        public PromptDoubleResult GetAngle(string message) { return GetAngle(new PromptAngleOptions(message)); }

        // Printed literally on the command line of the active document.
        public void WriteMessage(string message)
        {
            if (m_document.UnmanagedObject == IntPtr.Zero || NativeMethods.nbrActiveDocument() != m_document.UnmanagedObject)
                throw new NrxCAD.Runtime.Exception((ErrorStatus)2);
            NativeMethods.Print(message);
        }

        public void WriteMessage(string message, params object[] parameters)
        {
            WriteMessage(string.Format(message, parameters));
        }

        // The document is cleaned up: the editor lets go of what it holds.
        internal void CleanUp()
        {
            DropPointFilter();
            DropPointMonitor();
            DropInputReactor();
        }
    }
}
