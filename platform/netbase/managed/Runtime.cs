// NrxCAD.Runtime: the base of every managed wrapper, the managed API's
// exception, result checks, result-buffer conversions and the attributes
// that mark a program's extension application and command classes.
using System;
using System.Runtime.InteropServices;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;

namespace NrxCAD.Runtime
{
    // The drawing library's result codes that callers test for.
    public enum ErrorStatus
    {
        OK = 0,
        NotImplemented = 1,
        InvalidInput = 3,
        BufferTooSmall = 7,
        KeyNotFound = 22,
        DuplicateKey = 23,
        NotOpenForWrite = 45,
        WasErased = 78,
        NoDatabase = 124,
        DuplicateRecordName = 93,
        NoActiveTransactions = 130,
        FileAccessErr = 72,
        FileNotFound = 76,
        UserBreak = 166,
        InvalidPlotInfo = 520,
    }

    public class Exception : System.Exception
    {
        readonly ErrorStatus m_status;

        public Exception() : this(ErrorStatus.NotImplemented) {}
        public Exception(ErrorStatus status) : base(status.ToString()) { m_status = status; }
        public Exception(ErrorStatus status, string message) : base(message) { m_status = status; }

        public ErrorStatus ErrorStatus { get { return m_status; } }
    }

    public static class Interop
    {
        const int RTNORM = 5100;

        public static void CheckBool(bool value)
        {
            if (!value)
                throw new Exception(ErrorStatus.InvalidInput);
        }

        // A host result other than RTNORM throws with that result.
        public static void CheckAds(int status)
        {
            if (status != RTNORM)
                throw new Exception((ErrorStatus)status);
        }

        // A drawing-library result other than 0 throws with it.
        public static void Check(int status)
        {
            if (status != 0)
                throw new Exception((ErrorStatus)status);
        }
    }

    public abstract class DisposableWrapper : IDisposable
    {
        IntPtr m_imp;
        bool m_autoDelete;

        protected DisposableWrapper() {}
        protected DisposableWrapper(IntPtr unmanagedObject, bool autoDelete)
        {
            m_imp = unmanagedObject;
            m_autoDelete = autoDelete;
        }

        public IntPtr UnmanagedObject { get { return m_imp; } }
        public bool AutoDelete { get { return m_autoDelete; } }
        public bool IsDisposed { get { return m_imp == IntPtr.Zero; } }

        // The native object stays; the wrapper no longer owns it.
        public void Detach() { m_autoDelete = false; }

        protected void SetUnmanagedObject(IntPtr unmanagedObject, bool autoDelete)
        {
            m_imp = unmanagedObject;
            m_autoDelete = autoDelete;
        }

        protected abstract void DeleteUnmanagedObject();

        // A wrapper of the type given over a native object; null for a type
        // it cannot make.
        public static DisposableWrapper Create(Type type, IntPtr unmanagedPointer, bool autoDelete)
        {
            if (type == typeof(ViewTableRecord))
                return new ViewTableRecord(unmanagedPointer, autoDelete);
            if (type == typeof(RXObject))
                return RXObject.Create(unmanagedPointer, autoDelete);
            if (type == typeof(NrxCAD.GraphicsSystem.GraphicsManager) && !autoDelete)
                return unmanagedPointer == IntPtr.Zero ? null : new NrxCAD.GraphicsSystem.GraphicsManager(unmanagedPointer);
            // Drawing objects are wrapped by their own class, never owned.
            if (!autoDelete && typeof(NrxCAD.DatabaseServices.DBObject).IsAssignableFrom(type)) {
                DisposableWrapper wrapper = NrxCAD.DatabaseServices.DBObject.Wrap(unmanagedPointer);
                return type.IsInstanceOfType(wrapper) ? wrapper : null;
            }
            return null;
        }

        public void Dispose()
        {
            if (m_imp != IntPtr.Zero && m_autoDelete)
                DeleteUnmanagedObject();
            m_imp = IntPtr.Zero;
            m_autoDelete = false;
            GC.SuppressFinalize(this);
        }
    }

    // A wrapper of a drawing-library object; Create wraps one it does not own.
    public class RXObject : DisposableWrapper
    {
        protected RXObject(IntPtr unmanagedObject, bool autoDelete) : base(unmanagedObject, autoDelete) {}

        public static RXObject Create(IntPtr unmanagedObject, bool autoDelete)
        {
            return new RXObject(unmanagedObject, autoDelete);
        }

        // The drawing library's class of a wrapper type.
        public static RXClass GetClass(Type type)
        {
            int kind = 0;
            if (type == typeof(NrxCAD.DatabaseServices.BlockTable)) kind = 1;
            else if (type == typeof(NrxCAD.DatabaseServices.BlockTableRecord)) kind = 2;
            else if (type == typeof(NrxCAD.DatabaseServices.LayerTable)) kind = 3;
            else if (type == typeof(NrxCAD.DatabaseServices.LayerTableRecord)) kind = 4;
            else if (type == typeof(NrxCAD.DatabaseServices.Line)) kind = 5;
            else if (type == typeof(NrxCAD.DatabaseServices.Circle)) kind = 6;
            else if (type == typeof(NrxCAD.DatabaseServices.Entity)) kind = 7;
            return RXClass.FromNative(NetbaseNative.nbsClassOfKind(kind));
        }

        protected override void DeleteUnmanagedObject()
        {
            NetbaseNative.nbsObjectRelease(UnmanagedObject);
        }
    }

    // A run-time class of the drawing library: one object per class.
    public class RXClass
    {
        static readonly System.Collections.Generic.Dictionary<IntPtr, RXClass> s_classes =
            new System.Collections.Generic.Dictionary<IntPtr, RXClass>();
        readonly IntPtr m_class;
        readonly string m_name;

        public RXClass(string name) { m_name = name; }
        RXClass(IntPtr rxClass)
        {
            m_class = rxClass;
            m_name = NetbaseNative.TakeText(NetbaseNative.nbsClassName(rxClass, 0));
        }

        public string Name { get { return m_name; } }
        public string DxfName
        {
            get { return m_class == IntPtr.Zero ? null : NetbaseNative.TakeText(NetbaseNative.nbsClassName(m_class, 1)); }
        }
        public IntPtr UnmanagedObject { get { return m_class; } }

        public bool IsDerivedFrom(RXClass other)
        {
            return other != null && NetbaseNative.nbsClassIsDerivedFrom(m_class, other.m_class) != 0;
        }

        // The one object of a native class; null for none.
        public static RXClass FromNative(IntPtr rxClass)
        {
            if (rxClass == IntPtr.Zero)
                return null;
            RXClass found;
            if (!s_classes.TryGetValue(rxClass, out found)) {
                found = new RXClass(rxClass);
                s_classes[rxClass] = found;
            }
            return found;
        }
    }

    public interface IExtensionApplication
    {
        void Initialize();
        void Terminate();
    }

    [AttributeUsage(AttributeTargets.Assembly)]
    public sealed class ExtensionApplicationAttribute : Attribute
    {
        readonly Type m_type;
        public ExtensionApplicationAttribute(Type type) { m_type = type; }
        public Type Type { get { return m_type; } }
    }

    [AttributeUsage(AttributeTargets.Assembly, AllowMultiple = true)]
    public sealed class CommandClassAttribute : Attribute
    {
        readonly Type m_type;
        public CommandClassAttribute(Type type) { m_type = type; }
        public Type Type { get { return m_type; } }
    }

    // Result buffers to objects and back, for system variables: short,
    // int, double, text, 2D and 3D points.
    public static class Marshaler
    {
        public static object ResbufToObject(IntPtr value)
        {
            if (value == IntPtr.Zero)
                return null;
            return ResultBuffer.ValueOf(value).Value;
        }

        // A new chain of the values in order; null for none.
        public static IntPtr TypedValuesToVdsResbuf(TypedValue[] values)
        {
            if (values == null || values.Length == 0)
                return IntPtr.Zero;
            IntPtr head = IntPtr.Zero, last = IntPtr.Zero;
            foreach (TypedValue value in values) {
                IntPtr node = ResultBuffer.MakeNative(value);
                if (head == IntPtr.Zero)
                    head = node;
                else
                    NetbaseNative.nbsRbLink(last, node);
                last = node;
            }
            return head;
        }

        // The values of a chain in order; the chain stays the caller's.
        public static TypedValue[] VdsResbufToTypedValues(IntPtr chain)
        {
            return ResultBuffer.Create(chain, false).AsArray();
        }

        // A new buffer that the caller frees (nbsRbFree); null for a type
        // that system variables do not take.
        public static IntPtr ObjectToResbuf(object value)
        {
            TypedValue typed;
            if (value is short)
                typed = new TypedValue((int)LispDataType.Int16, value);
            else if (value is int)
                typed = new TypedValue((int)LispDataType.Int32, value);
            else if (value is double)
                typed = new TypedValue((int)LispDataType.Double, value);
            else if (value is string)
                typed = new TypedValue((int)LispDataType.Text, value);
            else if (value is Point2d)
                typed = new TypedValue((int)LispDataType.Point2d, value);
            else if (value is Point3d)
                typed = new TypedValue((int)LispDataType.Point3d, value);
            else
                return IntPtr.Zero;
            return ResultBuffer.MakeNative(typed);
        }
    }

    // The host's result-buffer type codes.
    public enum LispDataType
    {
        None = 5000, Double = 5001, Point2d = 5002, Int16 = 5003, Angle = 5004, Text = 5005, ObjectId = 5006,
        SelectionSet = 5007, Orientation = 5008, Point3d = 5009, Int32 = 5010, Void = 5014, ListBegin = 5016,
        ListEnd = 5017, DottedPair = 5018, Nil = 5019, T_atom = 5021,
    }
}
