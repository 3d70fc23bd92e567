// Publish jobs for programs, as sheet lists (DSD files) describe them: the
// job with its options and sheets, over printcore's job records. A job is
// written to and read from a sheet list file by the publish manager.
using System;
using System.Collections;
using System.Collections.Specialized;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.PlottingServices
{
    public enum SheetType
    {
        SingleDwf = 0, MultiDwf = 1, OriginalDevice = 2, SingleDwfx = 3, MultiDwfx = 4, SinglePdf = 5, MultiPdf = 6
    }

    public sealed class DsdData : RXObject
    {
        public DsdData() : base(Made(), true) {}

        internal DsdData(IntPtr data, bool autoDelete) : base(data, autoDelete)
        {
            if (data == IntPtr.Zero)
                throw new ArgumentNullException("data");
        }

        static IntPtr Made()
        {
            IntPtr data;
            PlotNative.Check(PublishNative.nbrDsdDataNew(out data));
            return data;
        }

        protected override void DeleteUnmanagedObject() { PublishNative.nbrDsdDataDelete(UnmanagedObject); }

        internal IntPtr Native { get { return PlotNative.Live(this); } }

        string Text(int which)
        {
            IntPtr text;
            int status = PublishNative.nbrDsdDataText(Native, which, out text);
            return PublishNative.Text(status, text);
        }
        void SetText(int which, string value) { PlotNative.Check(PublishNative.nbrDsdDataSetText(Native, which, value)); }

        internal uint Value(int which)
        {
            uint value;
            PlotNative.Check(PublishNative.nbrDsdDataValue(Native, which, out value));
            return value;
        }
        internal void SetValue(int which, uint value) { PlotNative.Check(PublishNative.nbrDsdDataSetValue(Native, which, value)); }

        public string ProjectPath { get { return Text(0); } set { SetText(0, value); } }
        public string DestinationName { get { return Text(1); } set { SetText(1, value); } }
        public string Password { get { return Text(2); } set { SetText(2, value); } }
        public string SheetSetName { get { return Text(3); } set { SetText(3, value); } }
        public string SelectionSetName { get { return Text(4); } set { SetText(4, value); } }
        public string CategoryName { get { return Text(5); } set { SetText(5, value); } }
        public string LogFilePath { get { return Text(6); } set { SetText(6, value); } }

        public int MajorVersion { get { return (int)Value(0); } set { SetValue(0, (uint)value); } }
        public int MinorVersion { get { return (int)Value(1); } set { SetValue(1, (uint)value); } }
        public int NoOfCopies { get { return (int)Value(2); } set { SetValue(2, (uint)value); } }
        public bool IsSheetSet { get { return Value(3) != 0; } set { SetValue(3, value ? 1u : 0u); } }
        public bool IsHomogeneous { get { return Value(4) != 0; } set { SetValue(4, value ? 1u : 0u); } }
        public bool PlotStampOn { get { return Value(5) != 0; } set { SetValue(5, value ? 1u : 0u); } }
        public bool PromptForDwfName { get { return Value(6) != 0; } set { SetValue(6, value ? 1u : 0u); } }
        public SheetType SheetType { get { return (SheetType)Value(7); } set { SetValue(7, (uint)value); } }

        public Dwf3dOptions Dwf3dOptions { get { return new Dwf3dOptions(this); } }

        // Copies of the job's sheets: changing them changes the job only
        // through SetDsdEntryCollection.
        public DsdEntryCollection GetDsdEntryCollection()
        {
            DsdEntryCollection entries = new DsdEntryCollection();
            int count;
            PlotNative.Check(PublishNative.nbrDsdDataEntryCount(Native, out count));
            for (int i = 0; i < count; ++i) {
                IntPtr entry;
                PlotNative.Check(PublishNative.nbrDsdDataEntryAt(Native, i, out entry));
                entries.Add(new DsdEntry(entry, false));
            }
            return entries;
        }

        public void SetDsdEntryCollection(DsdEntryCollection entries)
        {
            if (entries == null)
                throw new ArgumentNullException("entries");
            using (DsdEntryCollection copy = new DsdEntryCollection()) {
                foreach (DsdEntry entry in entries)
                    copy.Add(entry);
                PlotNative.Check(PublishNative.nbrDsdDataSetEntries(Native, copy.Native));
            }
        }

        public void SetUnrecognizedData(string sectionName, string sectionData)
        {
            PlotNative.Check(PublishNative.nbrDsdDataSetUnrecognized(Native, sectionName, sectionData));
        }

        public void SetUnrecognizedData(StringCollection sectionNames, StringCollection sectionData)
        {
            if (sectionNames == null || sectionData == null || sectionNames.Count != sectionData.Count || sectionNames.Count == 0)
                return;
            string[] names = new string[sectionNames.Count], texts = new string[sectionData.Count];
            sectionNames.CopyTo(names, 0);
            sectionData.CopyTo(texts, 0);
            PlotNative.Check(PublishNative.nbrDsdDataSetUnrecognizedList(Native, names, texts, names.Length));
        }

        StringCollection Unrecognized(int which)
        {
            IntPtr list;
            PlotNative.Check(PublishNative.nbrDsdDataUnrecognized(Native, which, out list));
            StringCollection texts = new StringCollection();
            foreach (string text in PlotNative.TakeList(list))
                texts.Add(text);
            return texts;
        }

        public StringCollection UnrecognizedDataSectionNames { get { return Unrecognized(0); } }
        public StringCollection UnrecognizedDataSections { get { return Unrecognized(1); } }

        // Through the publish manager's sheet list reader and writer: a file
        // that cannot be read or written throws, and the job (or the file
        // there before) stays as it was.
        public void ReadDsd(string fileName) { PlotNative.Check(PublishNative.nbrDsdDataRead(Native, fileName)); }
        public void WriteDsd(string fileName) { PlotNative.Check(PublishNative.nbrDsdDataWrite(Native, fileName)); }

        public DsdData Copy()
        {
            IntPtr copy;
            PlotNative.Check(PublishNative.nbrDsdDataCopy(Native, out copy));
            return new DsdData(copy, true);
        }
    }

    public sealed class DsdEntry : RXObject
    {
        public DsdEntry() : base(Made(), true) {}

        internal DsdEntry(IntPtr entry, bool autoDelete) : base(entry, autoDelete)
        {
            if (entry == IntPtr.Zero)
                throw new ArgumentNullException("entry");
        }

        // An element of a collection: good while the collection keeps its
        // length, since a longer or shorter array moves its elements.
        internal DsdEntry(IntPtr entry, DsdEntryCollection owner) : this(entry, false)
        {
            m_tie = new ElementTie(owner);
        }

        readonly ElementTie m_tie;

        static IntPtr Made()
        {
            IntPtr entry;
            PlotNative.Check(PublishNative.nbrDsdEntryNew(out entry));
            return entry;
        }

        protected override void DeleteUnmanagedObject() { PublishNative.nbrDsdEntryDelete(UnmanagedObject); }

        internal IntPtr Native { get { return m_tie.Live(this); } }

        string Text(int which)
        {
            IntPtr text;
            int status = PublishNative.nbrDsdEntryText(Native, which, out text);
            return PublishNative.Text(status, text);
        }
        void SetText(int which, string value) { PlotNative.Check(PublishNative.nbrDsdEntrySetText(Native, which, value)); }

        public string DwgName { get { return Text(0); } set { SetText(0, value); } }
        public string Layout { get { return Text(1); } set { SetText(1, value); } }
        public string Title { get { return Text(2); } set { SetText(2, value); } }
        public string Nps { get { return Text(3); } set { SetText(3, value); } }
        public string NpsSourceDwg { get { return Text(4); } set { SetText(4, value); } }
        public string OriginalSheetPath { get { throw new NotImplementedException(); } }

        public DsdEntry Copy()
        {
            // A wrapper that refuses does so before a copy is made.
            IntPtr source = Native;
            DsdEntry copy = new DsdEntry();
            try {
                PlotNative.Check(PublishNative.nbrDsdEntryAssign(copy.UnmanagedObject, source));
            } catch {
                copy.Dispose();
                throw;
            }
            return copy;
        }
    }

    public sealed class DsdEntryCollection : DisposableWrapper, ICollection, IElementOwner
    {
        public DsdEntryCollection() : base(Made(), true) {}

        internal DsdEntryCollection(IntPtr array, bool autoDelete) : base(array, autoDelete)
        {
            if (array == IntPtr.Zero)
                throw new ArgumentNullException("array");
        }

        static IntPtr Made()
        {
            IntPtr array;
            PlotNative.Check(PublishNative.nbrDsdEntryArrayNew(out array));
            return array;
        }

        protected override void DeleteUnmanagedObject() { PublishNative.nbrDsdEntryArrayDelete(UnmanagedObject); }

        internal IntPtr Native { get { return PlotNative.Live(this); } }

        // Changes whenever the length does: wrappers of elements from
        // before refuse rather than reach moved memory.
        int IElementOwner.Generation { get { return m_generation; } }
        int m_generation;

        public int Count { get { return PublishNative.nbrDsdEntryArrayLength(Native); } }

        void CheckIndex(int index)
        {
            if (index < 0 || index >= Count)
                throw new ArgumentOutOfRangeException("index");
        }

        // A copy of the entry at the end; -1 for none.
        public int Add(DsdEntry value)
        {
            if (value == null)
                return -1;
            int count = Count;
            PlotNative.Check(PublishNative.nbrDsdEntryArrayInsert(Native, count, value.Native));
            ++m_generation;
            return count;
        }

        public void Insert(int index, DsdEntry value)
        {
            if (value == null)
                return;
            CheckIndex(index);
            PlotNative.Check(PublishNative.nbrDsdEntryArrayInsert(Native, index, value.Native));
            ++m_generation;
        }

        public void RemoveAt(int index)
        {
            CheckIndex(index);
            PlotNative.Check(PublishNative.nbrDsdEntryArrayRemoveAt(Native, index));
            ++m_generation;
        }

        public void Clear()
        {
            PlotNative.Check(PublishNative.nbrDsdEntryArrayClear(Native));
            ++m_generation;
        }

        // A wrapper over the element itself: the collection stays its owner,
        // and the wrapper is good until the collection's length changes.
        public DsdEntry this[int index]
        {
            get {
                CheckIndex(index);
                return new DsdEntry(PublishNative.nbrDsdEntryArrayAt(Native, index), this);
            }
            set {
                CheckIndex(index);
                if (value == null)
                    return;
                PlotNative.Check(PublishNative.nbrDsdEntryAssign(PublishNative.nbrDsdEntryArrayAt(Native, index), value.Native));
            }
        }

        public void CopyTo(DsdEntry[] a, int index) { CopyTo((Array)a, index); }

        void ICollection.CopyTo(Array array, int index) { CopyTo(array, index); }

        void CopyTo(Array array, int index) { IndexedEnumerator<DsdEntry>.CopyItems(Count, i => this[i], array, index); }

        public bool IsSynchronized { get { return false; } }
        public object SyncRoot { get { return null; } }

        public IEnumerator GetEnumerator() { return new DsdEntryCollectionEnumerator(this); }
    }

    internal class DsdEntryCollectionEnumerator : IndexedEnumerator<DsdEntry>
    {
        readonly DsdEntryCollection m_collection;

        internal DsdEntryCollectionEnumerator(DsdEntryCollection collection)
        {
            if (collection == null)
                throw new ArgumentNullException("collection");
            m_collection = collection;
        }

        protected override int Count { get { return m_collection.Count; } }
        protected override DsdEntry At(int index) { return m_collection[index]; }
    }

    public class Dwf3dOptions
    {
        readonly DsdData m_data;

        internal Dwf3dOptions(DsdData data)
        {
            if (data == null)
                throw new ArgumentNullException("data");
            m_data = data;
        }

        public bool GroupByXrefHierarchy { get { return m_data.Value(8) != 0; } set { m_data.SetValue(8, value ? 1u : 0u); } }
        public bool PublishWithMaterials { get { return m_data.Value(9) != 0; } set { m_data.SetValue(9, value ? 1u : 0u); } }
    }
}
