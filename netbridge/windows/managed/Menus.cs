// Context menu extensions: a program's tree of menu items that the host
// shows in its right-click menus. The native context builds a pop-up menu
// from the tree each time the host asks, with command ids from 2025, and
// routes the picked id back to its item's Click.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using NrxCAD.Runtime;

namespace NrxCAD.Windows
{
    public abstract class Menu
    {
        internal ArrayList m_menuItems;

        protected Menu() {}

        internal ArrayList Items
        {
            get
            {
                if (m_menuItems == null)
                    m_menuItems = new ArrayList();
                return m_menuItems;
            }
        }

        public MenuItemCollection MenuItems { get { return new MenuItemCollection(this); } }
    }

    public class MenuItem : Menu
    {
        string m_text;
        bool m_enabled = true, m_visible = true, m_checked;
        EventHandler m_pClickEvent;

        public MenuItem(string value) { m_text = value; }

        public string Text { get { return m_text; } set { m_text = value; } }
        public bool Enabled { get { return m_enabled; } set { m_enabled = value; } }
        public bool Visible { get { return m_visible; } set { m_visible = value; } }
        public bool Checked { get { return m_checked; } set { m_checked = value; } }

        public event EventHandler Click
        {
            add { m_pClickEvent = (EventHandler)Delegate.Combine(m_pClickEvent, value); }
            remove { m_pClickEvent = (EventHandler)Delegate.Remove(m_pClickEvent, value); }
        }

        internal void FireClick()
        {
            if (m_pClickEvent != null) m_pClickEvent(this, new EventArgs());
        }

        internal bool HasSubItems { get { return m_menuItems != null && m_menuItems.Count > 0; } }
    }

    public sealed class MenuItemCollection : IList
    {
        readonly Menu m_owner;

        internal MenuItemCollection(Menu owner) { m_owner = owner; }

        ArrayList List { get { return m_owner.Items; } }

        public int Add(MenuItem value) { return List.Add(value); }
        public void Insert(int index, MenuItem value) { List.Insert(index, value); }
        public void Remove(MenuItem value) { List.Remove(value); }
        public void RemoveAt(int index) { List.RemoveAt(index); }
        public bool Contains(MenuItem value) { return List.Contains(value); }
        public int IndexOf(MenuItem value) { return List.IndexOf(value); }
        public void Clear() { List.Clear(); }
        public void CopyTo(MenuItem[] array, int index) { List.CopyTo(array, index); }
        public MenuItem this[int index] { get { return (MenuItem)List[index]; } set { List[index] = value; } }
        public int Count { get { return List.Count; } }
        public bool IsReadOnly { get { return List.IsReadOnly; } }
        public bool IsFixedSize { get { return List.IsFixedSize; } }
        public IEnumerator GetEnumerator() { return List.GetEnumerator(); }
        public bool IsSynchronized { get { return false; } }
        public object SyncRoot { get { return null; } }

        int IList.Add(object value) { return -1; }
        bool IList.Contains(object value) { return false; }
        int IList.IndexOf(object value) { return -1; }
        void IList.Insert(int index, object value) {}
        void IList.Remove(object value) {}
        object IList.this[int index] { get { return null; } set {} }
        void ICollection.CopyTo(Array array, int index) {}
    }

    [UnmanagedFunctionPointer(CallingConvention.Cdecl)]
    internal delegate IntPtr MenuNotice(IntPtr cookie, int kind, uint command);

    public class ContextMenuExtension : Menu, IDisposable
    {
        const string Lib = "netbridge-native";
        [DllImport(Lib)] static extern IntPtr nbwContextMenuNew(IntPtr cookie, MenuNotice notice);
        [DllImport(Lib)] static extern void nbwContextMenuDelete(IntPtr context);
        [DllImport(Lib, CharSet = CharSet.Unicode)] static extern int nbwContextMenuRegister(IntPtr context, IntPtr objectClass, string title);
        [DllImport(Lib)] static extern int nbwContextMenuUnregister(IntPtr context, IntPtr objectClass);
        [DllImport(Lib, CharSet = CharSet.Unicode)] static extern int nbwCommandContextMenu(string globalName, IntPtr context, int add);

        static readonly MenuNotice s_notice = OnNotice;

        EventHandler m_pPopupEvent;
        string m_title;
        IntPtr m_imp;
        // How the native context is registered: with a class, or as a default menu (zero),
        // or as the menu of the command of this name.
        IntPtr m_registeredClass;
        string m_command;
        readonly Dictionary<uint, MenuItem> m_commands = new Dictionary<uint, MenuItem>();

        public ContextMenuExtension() {}

        public string Title { get { return m_title; } set { m_title = value; } }

        public event EventHandler Popup
        {
            add { m_pPopupEvent = (EventHandler)Delegate.Combine(m_pPopupEvent, value); }
            remove { m_pPopupEvent = (EventHandler)Delegate.Remove(m_pPopupEvent, value); }
        }

        // A registered extension leaves the host first, so the host never keeps a freed context.
        public void Dispose()
        {
            Release();
            GC.SuppressFinalize(this);
        }

        void Release()
        {
            if (m_imp == IntPtr.Zero)
                return;
            if (m_command != null)
                nbwCommandContextMenu(m_command, m_imp, 0);
            else
                nbwContextMenuUnregister(m_imp, m_registeredClass);
            nbwContextMenuDelete(m_imp);
            m_imp = IntPtr.Zero;
            m_registeredClass = IntPtr.Zero;
            m_command = null;
        }

        void MakeNative()
        {
            Release();
            m_commands.Clear();
            m_imp = nbwContextMenuNew(GCHandle.ToIntPtr(GCHandle.Alloc(this)), s_notice);
        }

        internal void Register()
        {
            MakeNative();
            nbwContextMenuRegister(m_imp, IntPtr.Zero, m_title);
        }

        internal void Register(RXClass runtimeClass)
        {
            MakeNative();
            m_registeredClass = runtimeClass.UnmanagedObject;
            nbwContextMenuRegister(m_imp, m_registeredClass, null);
        }

        // The menu of a command, registered under its global name.
        internal void RegisterForCommand(string globalName)
        {
            MakeNative();
            m_command = globalName;
            nbwCommandContextMenu(globalName, m_imp, 1);
        }

        internal void Unregister() { if (m_registeredClass == IntPtr.Zero && m_command == null) Release(); }

        internal void Unregister(RXClass runtimeClass)
        {
            if (runtimeClass != null && m_registeredClass == runtimeClass.UnmanagedObject)
                Release();
        }

        static IntPtr OnNotice(IntPtr cookie, int kind, uint command)
        {
            GCHandle handle = GCHandle.FromIntPtr(cookie);
            ContextMenuExtension extension = handle.Target as ContextMenuExtension;
            try {
                switch (kind) {
                case 0:
                    return extension.BuildMenu();
                case 1:
                    MenuItem item;
                    if (extension.m_commands.TryGetValue(command, out item))
                        item.FireClick();
                    break;
                case 2:
                    if (extension.m_pPopupEvent != null)
                        extension.m_pPopupEvent(extension, new EventArgs());
                    break;
                case 3:
                    handle.Free();
                    break;
                }
            } catch (System.Exception e) {
                NrxCAD.Internal.NativeMethods.Print("\n" + e.ToString());
            }
            return IntPtr.Zero;
        }

        IntPtr BuildMenu()
        {
            IntPtr menu = NativeMenus.nbwMenuCreatePopup();
            uint next = NativeMenus.FirstCommand;
            // Each build maps the ids to the items it shows now.
            m_commands.Clear();
            NativeMenus.Append(menu, Items, m_commands, ref next);
            return menu;
        }
    }

    // Pop-up menus of the host made from managed menu items (the managed
    // interface's own and WinForms'), each leaf with a command id from
    // `next` on, recorded with its item.
    internal static class NativeMenus
    {
        const string Lib = "netbridge-native";
        [DllImport(Lib)] internal static extern IntPtr nbwMenuCreatePopup();
        [DllImport(Lib, CharSet = CharSet.Unicode)] static extern int nbwMenuAppend(IntPtr menu, uint flags, IntPtr idOrSubMenu, string text);
        [DllImport(Lib)] internal static extern void nbwMenuDestroy(IntPtr menu);
        [DllImport(Lib)] internal static extern int nbwMenuRemove(IntPtr menu, int position);

        internal const uint FirstCommand = 2025;
        const uint MfGrayed = 0x1, MfDisabled = 0x2, MfChecked = 0x8, MfPopup = 0x10, MfByPosition = 0x400,
                   MfSeparator = 0x800;

        static uint StateOf(bool enabled, bool isChecked)
        {
            return (enabled ? 0 : MfGrayed | MfDisabled) | (isChecked ? MfChecked : 0);
        }

        internal static void Append(IntPtr menu, IEnumerable items, Dictionary<uint, MenuItem> commands, ref uint next)
        {
            foreach (MenuItem item in items) {
                if (item == null || !item.Visible)
                    continue;
                if (item.HasSubItems) {
                    IntPtr sub = nbwMenuCreatePopup();
                    Append(sub, item.Items, commands, ref next);
                    nbwMenuAppend(menu, MfPopup | MfByPosition | StateOf(item.Enabled, false), sub, item.Text);
                    continue;
                }
                commands[next] = item;
                nbwMenuAppend(menu, StateOf(item.Enabled, item.Checked), new IntPtr(next), item.Text);
                ++next;
            }
        }

        // WinForms' items: "-" is a separator, as WinForms shows it.
        internal static void Append(IntPtr menu, System.Windows.Forms.Menu.MenuItemCollection items,
                                    Dictionary<uint, System.Windows.Forms.MenuItem> commands, ref uint next)
        {
            foreach (System.Windows.Forms.MenuItem item in items) {
                if (item == null || !item.Visible)
                    continue;
                if (item.Text == "-") {
                    nbwMenuAppend(menu, MfSeparator, IntPtr.Zero, null);
                } else if (item.IsParent) {
                    IntPtr sub = nbwMenuCreatePopup();
                    Append(sub, item.MenuItems, commands, ref next);
                    nbwMenuAppend(menu, MfPopup | MfByPosition | StateOf(item.Enabled, false), sub, item.Text);
                } else {
                    commands[next] = item;
                    nbwMenuAppend(menu, StateOf(item.Enabled, item.Checked), new IntPtr(next), item.Text);
                    ++next;
                }
            }
        }
    }
}
