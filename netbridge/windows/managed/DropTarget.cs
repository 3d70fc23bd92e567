// Drops of a program's own drags on the drawing area: a native OLE drop
// target stands for the program's DropTarget for the length of one drag,
// registered with the host before it and removed after it, also when the
// drag throws.
using System;
using System.Runtime.InteropServices;
using System.Text;

namespace NrxCAD.Windows
{
    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate void DropNotice(IntPtr cookie, int kind, IntPtr data, int keyState, int x, int y, int effect);

    // The dragged data as WinForms sees it: its text, where it has some;
    // what was dropped is read, never changed.
    internal sealed class OleDataObject : System.Windows.Forms.IDataObject
    {
        readonly IntPtr m_data;
        internal OleDataObject(IntPtr data) { m_data = data; }

        static bool IsText(string format, bool autoConvert)
        {
            return format == System.Windows.Forms.DataFormats.Text || format == System.Windows.Forms.DataFormats.UnicodeText ||
                   (autoConvert && format == System.Windows.Forms.DataFormats.StringFormat);
        }

        bool HasText { get { return DropTarget.nbwDataObjectText(m_data, null, 0) >= 0; } }

        public bool GetDataPresent(string format) { return GetDataPresent(format, true); }
        public bool GetDataPresent(string format, bool autoConvert) { return IsText(format, autoConvert) && HasText; }
        public bool GetDataPresent(Type format) { return format == typeof(string) && HasText; }

        public object GetData(string format) { return GetData(format, true); }
        public object GetData(string format, bool autoConvert)
        {
            if (!IsText(format, autoConvert))
                return null;
            IntPtr data = m_data;
            return NrxCAD.Internal.NativeMethods.ReadText((text, size) => DropTarget.nbwDataObjectText(data, text, size));
        }
        public object GetData(Type format)
        {
            return format == typeof(string) ? GetData(System.Windows.Forms.DataFormats.UnicodeText, true) : null;
        }

        public string[] GetFormats() { return GetFormats(true); }
        public string[] GetFormats(bool autoConvert)
        {
            if (!HasText)
                return new string[0];
            return autoConvert ? new[] { System.Windows.Forms.DataFormats.UnicodeText, System.Windows.Forms.DataFormats.Text,
                                         System.Windows.Forms.DataFormats.StringFormat }
                               : new[] { System.Windows.Forms.DataFormats.UnicodeText, System.Windows.Forms.DataFormats.Text };
        }

        static NotSupportedException ReadOnly() { return new NotSupportedException("The dropped data is read only."); }
        public void SetData(object data) { throw ReadOnly(); }
        public void SetData(string format, object data) { throw ReadOnly(); }
        public void SetData(string format, bool autoConvert, object data) { throw ReadOnly(); }
        public void SetData(Type format, object data) { throw ReadOnly(); }
    }

    public abstract class DropTarget
    {
        const string Lib = "netbridge-native";
        [DllImport(Lib)] static extern IntPtr nbwDropTargetNew(IntPtr cookie, DropNotice notice, int allowed);
        [DllImport(Lib)] static extern void nbwDropTargetDelete(IntPtr target);
        [DllImport(Lib)] static extern int nbwDropTargetAllowed(IntPtr target);
        [DllImport(Lib)] static extern int nbwDropTargetRegister(IntPtr target, int add);
        [DllImport(Lib, CharSet = CharSet.Unicode)] internal static extern int nbwDataObjectText(IntPtr data, StringBuilder buffer, int size);

        static readonly DropNotice s_notice = OnNotice;

        protected DropTarget() {}

        public virtual void OnDragEnter(System.Windows.Forms.DragEventArgs e) {}
        public virtual void OnDragOver(System.Windows.Forms.DragEventArgs e) {}
        public virtual void OnDrop(System.Windows.Forms.DragEventArgs e) {}
        public virtual void OnDragLeave() {}

        static void OnNotice(IntPtr cookie, int kind, IntPtr data, int keyState, int x, int y, int effect)
        {
            GCHandle handle = GCHandle.FromIntPtr(cookie);
            if (kind == 4) {
                handle.Free();
                return;
            }
            DropTarget target = handle.Target as DropTarget;
            try {
                System.Windows.Forms.DragDropEffects allowed = target.m_allowed;
                switch (kind) {
                case 0:
                case 1:
                    System.Windows.Forms.DragEventArgs moved = new System.Windows.Forms.DragEventArgs(
                        new OleDataObject(data), keyState, x, y, allowed, (System.Windows.Forms.DragDropEffects)effect);
                    if (kind == 0) target.OnDragEnter(moved); else target.OnDragOver(moved);
                    break;
                case 2:
                    target.OnDrop(new System.Windows.Forms.DragEventArgs(new OleDataObject(data), 0, x, y, allowed,
                                                                         System.Windows.Forms.DragDropEffects.None));
                    break;
                case 3:
                    target.OnDragLeave();
                    break;
                }
            } catch (System.Exception e) {
                NrxCAD.Internal.NativeMethods.Print("\n" + e.ToString());
            }
        }

        System.Windows.Forms.DragDropEffects m_allowed;

        // Runs the drag with the target registered: made, registered, the
        // drag, removed and destroyed, in this order whatever the drag does.
        internal static void Drag(DropTarget target, System.Windows.Forms.DragDropEffects allowed, Action drag)
        {
            if (target == null) {
                drag();
                return;
            }
            target.m_allowed = allowed;
            IntPtr native = nbwDropTargetNew(GCHandle.ToIntPtr(GCHandle.Alloc(target)), s_notice, (int)allowed);
            try {
                nbwDropTargetRegister(native, 1);
                drag();
            } finally {
                nbwDropTargetRegister(native, 0);
                nbwDropTargetDelete(native);
            }
        }
    }
}
