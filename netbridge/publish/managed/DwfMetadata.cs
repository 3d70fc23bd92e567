// The DWF metadata values through which publishing event handlers describe
// what they add: properties with XML attributes, property bags, resources,
// object nodes and the 3D navigation tree.
using System;
using System.Collections;
using System.Collections.Specialized;
using NrxCAD.Internal;
using NrxCAD.Runtime;

namespace NrxCAD.Publishing
{
    public sealed class EPlotAttribute
    {
        string m_ns, m_nsUrl, m_name, m_value;

        public EPlotAttribute() { setNull(); }
        public EPlotAttribute(string ns, string nsUrl, string name, string value)
        {
            m_ns = ns;
            m_nsUrl = nsUrl;
            m_name = name;
            m_value = value;
        }

        internal void setNull() { m_ns = m_nsUrl = m_name = m_value = null; }

        public string Ns { get { return m_ns; } set { m_ns = value; } }
        public string NsUrl { get { return m_nsUrl; } set { m_nsUrl = value; } }
        public string Name { get { return m_name; } set { m_name = value; } }
        public string Value { get { return m_value; } set { m_value = value; } }
    }

    public sealed class EPlotProperty
    {
        string m_name, m_value, m_type, m_units, m_category;
        readonly EPlotAttributeCollection m_attributes = new EPlotAttributeCollection();

        public EPlotProperty() {}
        public EPlotProperty(string name, string val) { m_name = name; m_value = val; }

        public string Name { get { return m_name; } set { m_name = value; } }
        public string Value { get { return m_value; } set { m_value = value; } }
        public string Type { get { return m_type; } set { m_type = value; } }
        public string Units { get { return m_units; } set { m_units = value; } }
        public string Category { get { return m_category; } set { m_category = value; } }
        public EPlotAttributeCollection Attributes { get { return m_attributes; } }

        public void AddEplotAttribute(EPlotAttribute att) { m_attributes.Add(att); }
        public void AddEPlotAttribute(string ns, string nsUrl, string attName, string attValue)
        {
            m_attributes.Add(new EPlotAttribute(ns, nsUrl, attName, attValue));
        }
    }

    public sealed class EPlotResource
    {
        string m_role, m_mime, m_path;

        public EPlotResource() {}
        public EPlotResource(string role, string mime, string path) { m_role = role; m_mime = mime; m_path = path; }

        public string Role { get { return m_role; } set { m_role = value; } }
        public string Mime { get { return m_mime; } set { m_mime = value; } }
        public string Path { get { return m_path; } set { m_path = value; } }
    }

    public sealed class EPlotPropertyBag
    {
        string m_id, m_namespaceUrl, m_namespaceLocation;
        StringCollection m_references;
        readonly EPlotPropertyCollection m_properties = new EPlotPropertyCollection();

        public EPlotPropertyBag() {}
        public EPlotPropertyBag(string id, string namespaceUrl, string namespaceLocation)
        {
            m_id = id;
            m_namespaceUrl = namespaceUrl;
            m_namespaceLocation = namespaceLocation;
        }

        public string Id { get { return m_id; } set { m_id = value; } }
        public string NamespaceUrl { get { return m_namespaceUrl; } set { m_namespaceUrl = value; } }
        public string NamespaceLocation { get { return m_namespaceLocation; } set { m_namespaceLocation = value; } }
        public StringCollection References { get { return m_references; } set { m_references = value; } }
        public EPlotPropertyCollection Properties { get { return m_properties; } }
    }

    public sealed class DwfNode
    {
        int m_nodeId;
        string m_nodeName;

        public DwfNode() {}
        public DwfNode(int nodeId, string nodeName) { m_nodeId = nodeId; m_nodeName = nodeName; }

        public int NodeId { get { return m_nodeId; } set { m_nodeId = value; } }
        public string NodeName { get { return m_nodeName; } set { m_nodeName = value; } }
    }

    // The list and the rules both metadata collections keep.
    internal sealed class EPlotList
    {
        readonly ArrayList m_list = new ArrayList();

        void CheckIndex(int index)
        {
            if (index < 0 || index >= m_list.Count)
                throw new ArgumentOutOfRangeException("index");
        }

        internal object this[int index]
        {
            get { CheckIndex(index); return m_list[index]; }
            set { CheckIndex(index); m_list[index] = value; }
        }
        internal void Add(object value) { m_list.Add(value); }
        internal void Clear() { m_list.Clear(); }
        internal int Count { get { return m_list.Count; } }
        internal IEnumerator GetEnumerator() { return m_list.GetEnumerator(); }

        internal void CopyTo(Array a, int index)
        {
            if (a == null)
                throw new ArgumentNullException("a");
            if (index < 0)
                throw new ArgumentOutOfRangeException("index");
            if (a.Rank != 1 || index >= a.Length || index + m_list.Count > a.Length)
                throw new ArgumentException("The array cannot hold the elements from that index.");
            for (int i = 0; i < m_list.Count; ++i)
                a.SetValue(m_list[i], index + i);
        }
    }

    public sealed class EPlotAttributeCollection : ICollection
    {
        readonly EPlotList m_list = new EPlotList();

        public EPlotAttributeCollection() {}
        public void Add(EPlotAttribute value) { m_list.Add(value); }
        public void Clear() { m_list.Clear(); }
        public EPlotAttribute this[int index] { get { return (EPlotAttribute)m_list[index]; } set { m_list[index] = value; } }
        public int Count { get { return m_list.Count; } }
        public object SyncRoot { get { return null; } }
        public bool IsSynchronized { get { return false; } }
        public void CopyTo(Array a, int index) { m_list.CopyTo(a, index); }
        IEnumerator IEnumerable.GetEnumerator() { return m_list.GetEnumerator(); }
    }

    public sealed class EPlotPropertyCollection : ICollection
    {
        readonly EPlotList m_list = new EPlotList();

        public EPlotPropertyCollection() {}
        public void Add(EPlotProperty value) { m_list.Add(value); }
        public void Clear() { m_list.Clear(); }
        public EPlotProperty this[int index] { get { return (EPlotProperty)m_list[index]; } set { m_list[index] = value; } }
        public int Count { get { return m_list.Count; } }
        public object SyncRoot { get { return null; } }
        public bool IsSynchronized { get { return false; } }
        public void CopyTo(Array a, int index) { m_list.CopyTo(a, index); }
        IEnumerator IEnumerable.GetEnumerator() { return m_list.GetEnumerator(); }
    }

    public sealed class Dwf3dNavigationTreeNodeCollection
    {
        readonly Dwf3dNavigationTreeNode m_owner;
        readonly ArrayList m_nodes = new ArrayList();

        internal Dwf3dNavigationTreeNodeCollection() {}
        internal Dwf3dNavigationTreeNodeCollection(Dwf3dNavigationTreeNode node) { m_owner = node; }

        internal Dwf3dNavigationTreeNode Owner { get { return m_owner; } }
        public void Add(Dwf3dNavigationTreeNode node) { m_nodes.Add(node); }
        public void Remove(Dwf3dNavigationTreeNode node) { m_nodes.Remove(node); }
        public int Count { get { return m_nodes.Count; } }
        public Dwf3dNavigationTreeNode this[int index]
        {
            get {
                if (index < 0 || index >= m_nodes.Count)
                    throw new ArgumentOutOfRangeException("index");
                return (Dwf3dNavigationTreeNode)m_nodes[index];
            }
        }
    }

    // A node of the 3D navigation tree over a native node; a node a program
    // makes has none and answers what it was made with.
    public sealed class Dwf3dNavigationTreeNode : RXObject
    {
        readonly string m_displayName = "";
        readonly bool m_isGroup, m_isBlock;

        public Dwf3dNavigationTreeNode() : base(IntPtr.Zero, false) {}
        public Dwf3dNavigationTreeNode(string displayName, bool isGroup, bool isBlock) : base(IntPtr.Zero, false)
        {
            m_displayName = displayName ?? "";
            m_isGroup = isGroup;
            m_isBlock = isBlock;
        }
        internal Dwf3dNavigationTreeNode(IntPtr node, bool autoDelete) : base(node, autoDelete) {}

        // The native node belongs to the metadata source.
        protected override void DeleteUnmanagedObject() {}

        bool Flag(int which, bool own)
        {
            if (UnmanagedObject == IntPtr.Zero)
                return own;
            int answer;
            PlotNative.Check(PublishNative.nbrNavNodeFlag(UnmanagedObject, which, out answer));
            return answer != 0;
        }

        public string DisplayName
        {
            get {
                if (UnmanagedObject == IntPtr.Zero)
                    return m_displayName;
                IntPtr name;
                int status = PublishNative.nbrNavNodeName(UnmanagedObject, out name);
                return PublishNative.Text(status, name);
            }
            set { throw new NotImplementedException(); }
        }
        public bool IsGroup { get { return Flag(0, m_isGroup); } set { throw new NotImplementedException(); } }
        public bool IsBlock { get { return Flag(1, m_isBlock); } set { throw new NotImplementedException(); } }
        public Dwf3dNavigationTreeNodeCollection Children { get { return null; } }

        public int GetKeys() { return 0; }
        public void SetKeys(int keys) {}
    }
}
