// NrxCAD.DatabaseServices: ids, result buffers, databases, transactions and
// the wrappers of the drawing objects that programs make and change.
using System;
using System.Collections;
using System.Collections.Generic;
using NrxCAD.Geometry;
using NrxCAD.Runtime;

namespace NrxCAD.DatabaseServices
{
    public enum OpenMode { ForRead = 0, ForWrite = 1, ForNotify = 2 }
    // A layout's plot values as the drawing library numbers them.
    public enum PlotRotation { Degrees000 = 0, Degrees090 = 1, Degrees180 = 2, Degrees270 = 3 }
    public enum PlotPaperUnit { Inches = 0, Millimeters = 1, Pixels = 2 }
    public enum PlotType { Display = 0, Extents = 1, Limits = 2, View = 3, Window = 4, Layout = 5 }

    // Lineweights in hundredths of a millimetre, and the indirect ones.
    public enum LineWeight
    {
        ByLineWeightDefault = -3, ByBlock = -2, ByLayer = -1,
        LineWeight000 = 0, LineWeight005 = 5, LineWeight009 = 9, LineWeight013 = 13, LineWeight015 = 15,
        LineWeight018 = 18, LineWeight020 = 20, LineWeight025 = 25, LineWeight030 = 30, LineWeight035 = 35,
        LineWeight040 = 40, LineWeight050 = 50, LineWeight053 = 53, LineWeight060 = 60, LineWeight070 = 70,
        LineWeight080 = 80, LineWeight090 = 90, LineWeight100 = 100, LineWeight106 = 106, LineWeight120 = 120,
        LineWeight140 = 140, LineWeight158 = 158, LineWeight200 = 200, LineWeight211 = 211
    }

    public struct ObjectId
    {
        readonly IntPtr m_stub;
        public ObjectId(IntPtr stub) { m_stub = stub; }
        public IntPtr OldIdPtr { get { return m_stub; } }
        public bool IsNull { get { return m_stub == IntPtr.Zero; } }
        public bool IsErased { get { return !IsNull && NetbaseNative.nbsObjectIsErased(m_stub) != 0; } }
        public static ObjectId Null { get { return new ObjectId(IntPtr.Zero); } }
        public static bool operator ==(ObjectId a, ObjectId b) { return a.m_stub == b.m_stub; }
        public static bool operator !=(ObjectId a, ObjectId b) { return a.m_stub != b.m_stub; }
        public override bool Equals(object other) { return other is ObjectId && (ObjectId)other == this; }
        public override int GetHashCode() { return m_stub.GetHashCode(); }
    }

    public sealed class DBObjectCollection : List<DBObject> {}

    public sealed class ObjectIdCollection : List<ObjectId>
    {
        public ObjectIdCollection() {}
        public ObjectIdCollection(ObjectId[] ids) : base(ids) {}
    }

    public struct TypedValue
    {
        readonly short m_type;
        readonly object m_value;
        public TypedValue(int typeCode, object value) { m_type = (short)typeCode; m_value = value; }
        public TypedValue(int typeCode) : this(typeCode, null) {}
        public short TypeCode { get { return m_type; } }
        public object Value { get { return m_value; } }
    }

    // A list of typed values over the host's result-buffer list; an owning
    // buffer frees the list when disposed.
    public sealed class ResultBuffer : DisposableWrapper, IEnumerable<TypedValue>
    {
        public ResultBuffer() {}
        public ResultBuffer(params TypedValue[] values)
        {
            foreach (TypedValue value in values)
                Add(value);
        }
        ResultBuffer(IntPtr list, bool autoDelete) : base(list, autoDelete) {}

        public static ResultBuffer Create(IntPtr list, bool autoDelete)
        {
            return new ResultBuffer(list, autoDelete);
        }

        public void Add(TypedValue value)
        {
            IntPtr node = MakeNative(value);
            if (UnmanagedObject == IntPtr.Zero) {
                SetUnmanagedObject(node, true);
                return;
            }
            IntPtr last = UnmanagedObject;
            while (NetbaseNative.nbsRbNext(last) != IntPtr.Zero)
                last = NetbaseNative.nbsRbNext(last);
            NetbaseNative.nbsRbLink(last, node);
        }

        public TypedValue[] AsArray()
        {
            List<TypedValue> values = new List<TypedValue>();
            for (IntPtr node = UnmanagedObject; node != IntPtr.Zero; node = NetbaseNative.nbsRbNext(node))
                values.Add(ValueOf(node));
            return values.ToArray();
        }

        public IEnumerator<TypedValue> GetEnumerator() { return ((IEnumerable<TypedValue>)AsArray()).GetEnumerator(); }
        IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }

        protected override void DeleteUnmanagedObject() { NetbaseNative.nbsRbFree(UnmanagedObject); }

        public static TypedValue ValueOf(IntPtr node)
        {
            int type = NetbaseNative.nbsRbType(node);
            double[] numbers = new double[3];
            IntPtr[] names = new IntPtr[2];
            long integer;
            IntPtr text;
            NetbaseNative.nbsRbGet(node, numbers, out integer, out text, names);
            if (type == (int)LispDataType.SelectionSet)
                return new TypedValue(type, new long[] { names[0].ToInt64(), names[1].ToInt64() });
            switch (NetbaseNative.nbsRbClass(type)) {
            case 1: return new TypedValue(type, numbers[0]);
            case 2:
                return type == (int)LispDataType.Point2d ? new TypedValue(type, new Point2d(numbers[0], numbers[1]))
                                                         : new TypedValue(type, new Point3d(numbers[0], numbers[1], numbers[2]));
            case 3: return new TypedValue(type, (short)integer);
            case 4: return new TypedValue(type, (int)integer);
            case 5: return new TypedValue(type, NetbaseNative.TakeText(text));
            case 6: return new TypedValue(type, new ObjectId(NetbaseNative.nbsIdOfName(names)));
            default: return new TypedValue(type);
            }
        }

        // A new native buffer of the value.
        public static IntPtr MakeNative(TypedValue value)
        {
            double[] numbers = new double[3];
            long integer = 0;
            string text = null;
            IntPtr[] names = new IntPtr[2];
            object v = value.Value;
            if (v is double) numbers[0] = (double)v;
            else if (v is Point2d) { numbers[0] = ((Point2d)v).X; numbers[1] = ((Point2d)v).Y; }
            else if (v is Point3d) { numbers[0] = ((Point3d)v).X; numbers[1] = ((Point3d)v).Y; numbers[2] = ((Point3d)v).Z; }
            else if (v is short) integer = (short)v;
            else if (v is int) integer = (int)v;
            else if (v is string) text = (string)v;
            else if (v is IntPtr) names[0] = (IntPtr)v;
            else if (v is long[]) { names[0] = new IntPtr(((long[])v)[0]); names[1] = new IntPtr(((long[])v)[1]); }
            else if (v is ObjectId) NetbaseNative.nbsNameOfId(((ObjectId)v).OldIdPtr, names);
            return NetbaseNative.nbsRbMake(value.TypeCode, numbers, integer, text, names);
        }
    }

    public sealed class Database : DisposableWrapper
    {
        // The native side notes when the database goes: a wrapper kept after
        // its drawing closed is refused instead of reaching freed memory.
        public Database(IntPtr database, bool autoDelete) : base(database, autoDelete)
        {
            NetbaseNative.nbsDatabaseWatch(database);
        }

        public ObjectId BlockTableId { get { return new ObjectId(NetbaseNative.nbsDatabaseTableId(UnmanagedObject, 0)); } }
        public ObjectId LayerTableId { get { return new ObjectId(NetbaseNative.nbsDatabaseTableId(UnmanagedObject, 1)); } }
        public ObjectId Clayer { get { return new ObjectId(NetbaseNative.nbsDatabaseClayer(UnmanagedObject)); } }
        // Objects opened and not closed yet, for checks.
        public int NumberOfOpenObjects { get { return NetbaseNative.nbsDatabaseNumOpenObjects(UnmanagedObject); } }
        public TransactionManager TransactionManager { get { return new TransactionManager(UnmanagedObject); } }

        protected override void DeleteUnmanagedObject() {}
    }

    public class TransactionManager
    {
        // The running transactions of each database, innermost last.
        static readonly Dictionary<IntPtr, List<Transaction>> s_running = new Dictionary<IntPtr, List<Transaction>>();
        readonly IntPtr m_database;

        public TransactionManager(IntPtr database) { m_database = database; }

        public virtual Transaction StartTransaction()
        {
            Interop.Check(NetbaseNative.nbsTransactionStart(m_database));
            Transaction transaction = NewTransaction(m_database);
            RunningOf(m_database).Add(transaction);
            return transaction;
        }

        public Transaction TopTransaction
        {
            get {
                List<Transaction> running = RunningOf(m_database);
                return running.Count == 0 ? null : running[running.Count - 1];
            }
        }

        public int NumberOfActiveTransactions { get { return RunningOf(m_database).Count; } }
        public virtual void EnableGraphicsFlush(bool enable) {}
        public virtual void FlushGraphics() {}

        // The transaction object of a new transaction, for derived managers.
        protected virtual Transaction NewTransaction(IntPtr database) { return new Transaction(database); }

        internal static List<Transaction> RunningOf(IntPtr database)
        {
            List<Transaction> running;
            if (!s_running.TryGetValue(database, out running)) {
                running = new List<Transaction>();
                s_running[database] = running;
            }
            return running;
        }
    }

    // Objects opened through a transaction are closed when it ends; objects
    // it is given as newly created are let go then.
    public class Transaction : IDisposable
    {
        readonly IntPtr m_database;
        readonly List<DBObject> m_created = new List<DBObject>();
        bool m_ended;

        protected internal Transaction(IntPtr database) { m_database = database; }

        public DBObject GetObject(ObjectId id, OpenMode mode)
        {
            IntPtr obj;
            Interop.Check(NetbaseNative.nbsTransactionGetObject(m_database, id.OldIdPtr, mode == OpenMode.ForWrite ? 1 : 0, out obj));
            return DBObject.Wrap(obj);
        }

        public void AddNewlyCreatedDBObject(DBObject obj, bool add)
        {
            if (add && obj.AutoDelete) {
                obj.Detach();
                m_created.Add(obj);
            }
        }

        public virtual void Commit() { End(true); }
        public void Abort() { End(false); }

        public void Dispose()
        {
            if (!m_ended)
                End(false);
        }

        void End(bool commit)
        {
            if (m_ended)
                throw new NrxCAD.Runtime.Exception(ErrorStatus.NoActiveTransactions);
            m_ended = true;
            foreach (DBObject obj in m_created)
                NetbaseNative.nbsObjectRelease(obj.UnmanagedObject);
            m_created.Clear();
            TransactionManager.RunningOf(m_database).Remove(this);
            Interop.Check(NetbaseNative.nbsTransactionEnd(m_database, commit ? 1 : 0));
        }
    }

    public class DBObject : RXObject
    {
        protected DBObject(IntPtr obj, bool autoDelete) : base(obj, autoDelete) {}

        public ObjectId ObjectId { get { return new ObjectId(NetbaseNative.nbsObjectId(UnmanagedObject)); } }

        internal static DBObject Wrap(IntPtr obj)
        {
            switch (NetbaseNative.nbsObjectKind(obj)) {
            case 1: return new BlockTable(obj);
            case 2: return new BlockTableRecord(obj);
            case 3: return new LayerTable(obj);
            case 4: return new LayerTableRecord(obj, false);
            case 5: return new Line(obj);
            case 6: return new Circle(obj);
            case 7: return new Entity(obj, false);
            default: return new DBObject(obj, false);
            }
        }

        internal static string TextOf(Func<IntPtr> call) { return NetbaseNative.TakeText(call()); }
    }

    public class Entity : DBObject
    {
        internal Entity(IntPtr obj, bool autoDelete) : base(obj, autoDelete) {}

        public string Layer
        {
            get { IntPtr name; Interop.Check(NetbaseNative.nbsEntityLayer(UnmanagedObject, out name)); return NetbaseNative.TakeText(name); }
            set { Interop.Check(NetbaseNative.nbsEntitySetLayer(UnmanagedObject, value)); }
        }

        public int ColorIndex
        {
            get { int index; Interop.Check(NetbaseNative.nbsEntityColorIndex(UnmanagedObject, out index)); return index; }
            set { Interop.Check(NetbaseNative.nbsEntitySetColorIndex(UnmanagedObject, value)); }
        }
    }

    public class Line : Entity
    {
        internal Line(IntPtr obj) : base(obj, false) {}
        public Line(Point3d start, Point3d end)
            : base(NetbaseNative.nbsLineNew(new[] { start.X, start.Y, start.Z }, new[] { end.X, end.Y, end.Z }), true) {}

        public Point3d StartPoint { get { return Points()[0]; } }
        public Point3d EndPoint { get { return Points()[1]; } }

        Point3d[] Points()
        {
            double[] a = new double[3], b = new double[3];
            Interop.Check(NetbaseNative.nbsLinePoints(UnmanagedObject, a, b));
            return new[] { new Point3d(a[0], a[1], a[2]), new Point3d(b[0], b[1], b[2]) };
        }
    }

    public class Circle : Entity
    {
        internal Circle(IntPtr obj) : base(obj, false) {}
        public Circle(Point3d center, Vector3d normal, double radius)
            : base(NetbaseNative.nbsCircleNew(new[] { center.X, center.Y, center.Z }, new[] { normal.X, normal.Y, normal.Z }, radius), true) {}

        public Point3d Center
        {
            get { double[] c = new double[3]; double r; Interop.Check(NetbaseNative.nbsCircleGet(UnmanagedObject, c, out r)); return new Point3d(c[0], c[1], c[2]); }
            set { Interop.Check(NetbaseNative.nbsCircleSet(UnmanagedObject, new[] { value.X, value.Y, value.Z }, 0)); }
        }

        public double Radius
        {
            get { double[] c = new double[3]; double r; Interop.Check(NetbaseNative.nbsCircleGet(UnmanagedObject, c, out r)); return r; }
            set { Interop.Check(NetbaseNative.nbsCircleSet(UnmanagedObject, null, value)); }
        }
    }

    public class SymbolTable : DBObject
    {
        internal SymbolTable(IntPtr obj) : base(obj, false) {}

        public bool Has(string name) { return !this[name].IsNull; }

        public ObjectId this[string name]
        {
            get { return new ObjectId(NetbaseNative.nbsTableGetAt(UnmanagedObject, name)); }
        }

        public ObjectId Add(SymbolTableRecord record)
        {
            IntPtr stub;
            Interop.Check(NetbaseNative.nbsTableAdd(UnmanagedObject, record.UnmanagedObject, out stub));
            return new ObjectId(stub);
        }
    }

    public class SymbolTableRecord : DBObject
    {
        internal SymbolTableRecord(IntPtr obj, bool autoDelete) : base(obj, autoDelete) {}

        public string Name
        {
            get { IntPtr name; Interop.Check(NetbaseNative.nbsRecordName(UnmanagedObject, out name)); return NetbaseNative.TakeText(name); }
            set { Interop.Check(NetbaseNative.nbsRecordSetName(UnmanagedObject, value)); }
        }
    }

    // A view: its centre (display coordinates), height and width.
    public sealed class ViewTableRecord : SymbolTableRecord
    {
        internal ViewTableRecord(IntPtr obj, bool autoDelete) : base(obj, autoDelete) {}

        double[] Values()
        {
            double[] values = new double[4];
            Interop.Check(NetbaseNative.nbsViewGet(UnmanagedObject, values));
            return values;
        }

        void Put(int which, double value) { Interop.Check(NetbaseNative.nbsViewSet(UnmanagedObject, which, value)); }

        public Point2d CenterPoint
        {
            get { double[] v = Values(); return new Point2d(v[0], v[1]); }
            set { Put(0, value.X); Put(1, value.Y); }
        }
        public double Height { get { return Values()[2]; } set { Put(2, value); } }
        public double Width { get { return Values()[3]; } set { Put(3, value); } }
    }

    public sealed class BlockTable : SymbolTable
    {
        internal BlockTable(IntPtr obj) : base(obj) {}
    }

    public sealed class LayerTable : SymbolTable
    {
        internal LayerTable(IntPtr obj) : base(obj) {}
    }

    public sealed class BlockTableRecord : SymbolTableRecord, IEnumerable<ObjectId>
    {
        public const string ModelSpace = "*Model_Space";

        internal BlockTableRecord(IntPtr obj) : base(obj, false) {}

        public ObjectId AppendEntity(Entity entity)
        {
            IntPtr stub;
            Interop.Check(NetbaseNative.nbsBlockAppend(UnmanagedObject, entity.UnmanagedObject, out stub));
            return new ObjectId(stub);
        }

        public IEnumerator<ObjectId> GetEnumerator()
        {
            int count = NetbaseNative.nbsBlockEntityIds(UnmanagedObject, null, 0);
            IntPtr[] ids = new IntPtr[count];
            NetbaseNative.nbsBlockEntityIds(UnmanagedObject, ids, count);
            foreach (IntPtr id in ids)
                yield return new ObjectId(id);
        }
        IEnumerator IEnumerable.GetEnumerator() { return GetEnumerator(); }
    }

    public sealed class LayerTableRecord : SymbolTableRecord
    {
        internal LayerTableRecord(IntPtr obj, bool autoDelete) : base(obj, autoDelete) {}
        public LayerTableRecord() : base(NetbaseNative.nbsLayerNew(), true) {}

        public NrxCAD.Colors.Color Color
        {
            get { return NrxCAD.Colors.Color.FromColorIndex(NrxCAD.Colors.ColorMethod.ByAci, (short)Get(0)); }
            set { Interop.Check(NetbaseNative.nbsLayerSet(UnmanagedObject, 0, value.ColorIndex)); }
        }
        public bool IsOff { get { return Get(1) != 0; } set { Interop.Check(NetbaseNative.nbsLayerSet(UnmanagedObject, 1, value ? 1 : 0)); } }
        public bool IsFrozen { get { return Get(2) != 0; } set { Interop.Check(NetbaseNative.nbsLayerSet(UnmanagedObject, 2, value ? 1 : 0)); } }

        int Get(int which)
        {
            int value;
            Interop.Check(NetbaseNative.nbsLayerGet(UnmanagedObject, which, out value));
            return value;
        }
    }
}

namespace NrxCAD.DatabaseServices
{
    // A plot settings record: a layout's own or a named page setup.
    public class PlotSettings : DBObject
    {
        protected PlotSettings(IntPtr settings, bool autoDelete) : base(settings, autoDelete) {}

        public static new PlotSettings Create(IntPtr settings, bool autoDelete) { return new PlotSettings(settings, autoDelete); }
    }
}
