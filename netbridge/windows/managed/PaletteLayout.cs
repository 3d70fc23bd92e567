// The palette sets' layout file: one "Tool" element per set, keyed by its
// GUID, below Profile/StorageRoot/AcApData/AdUiTools/ToolsInfo in the
// profile's Profile.aws. The host palette set reads and writes what the
// element holds; this finds, makes and stores the element, and writes the
// file through a temporary one, so a failed save leaves the old file whole.
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;
using System.Xml;

namespace NrxCAD.Windows
{
    internal sealed class XmlConfigurationSection : NrxCAD.ApplicationServices.IConfigurationSection
    {
        readonly XmlNode m_pUnk;

        internal XmlConfigurationSection(XmlNode node) { m_pUnk = node; }

        XmlElement Element { get { return m_pUnk as XmlElement; } }

        XmlElement Child(string name)
        {
            if (Element == null) return null;
            foreach (XmlNode child in Element.ChildNodes)
                if (child is XmlElement && child.LocalName == name)
                    return (XmlElement)child;
            return null;
        }

        public bool IsReadOnly { get { return false; } }

        public NrxCAD.ApplicationServices.IConfigurationSection CreateSubsection(string name)
        {
            if (Element == null) return null;
            XmlElement made = Element.OwnerDocument.CreateElement(name);
            Element.AppendChild(made);
            return new XmlConfigurationSection(made);
        }

        public NrxCAD.ApplicationServices.IConfigurationSection OpenSubsection(string name)
        {
            XmlElement child = Child(name);
            return child == null ? null : new XmlConfigurationSection(child);
        }

        public bool ContainsSubsection(string name) { return Child(name) != null; }

        public void DeleteSubsection(string name)
        {
            XmlElement child = Child(name);
            if (child != null) Element.RemoveChild(child);
        }

        // Attribute values are texts: a present attribute reads as its text.
        public object ReadProperty(string name, object defaultValue)
        {
            if (Element == null || !Element.HasAttribute(name)) return defaultValue;
            return Element.GetAttribute(name);
        }

        public void WriteProperty(string name, object value)
        {
            if (Element != null) Element.SetAttribute(name, value == null ? "" : value.ToString());
        }

        public bool Contains(string name) { return Element != null && Element.HasAttribute(name); }

        public void Delete(string name)
        {
            if (Element != null) Element.RemoveAttribute(name);
        }

        public void Close() {}
    }

    public partial class PaletteSet
    {
        static readonly string[] s_levels = { "Profile", "StorageRoot", "AcApData", "AdUiTools", "ToolsInfo" };
        const string FileInFolder = "Support/Profiles/ZARN/Profile.aws";
        const string FolderInFolder = "Support/Profiles/ZARN";

        string Key { get { return "{" + m_toolID.ToString("D").ToLowerInvariant() + "}"; } }

        static string AppDataFolder()
        {
            StringBuilder folder = new StringBuilder(260);
            return WindowsNative.nbwAppDataFolder(folder, folder.Capacity) != 0 ? folder.ToString() : null;
        }

        static XmlElement ChildElement(XmlNode node, string name)
        {
            foreach (XmlNode child in node.ChildNodes)
                if (child is XmlElement && child.Name == name)
                    return (XmlElement)child;
            return null;
        }

        XmlElement FindTool(XmlElement toolsInfo)
        {
            foreach (XmlNode child in toolsInfo.ChildNodes) {
                XmlElement tool = child as XmlElement;
                if (tool == null || !string.Equals(tool.Name, "Tool", StringComparison.OrdinalIgnoreCase))
                    continue;
                if (string.Equals(tool.GetAttribute("CLSID"), Key, StringComparison.OrdinalIgnoreCase))
                    return tool;
            }
            return null;
        }

        static XmlDocument Read(string path)
        {
            try {
                // No external entity or document type is fetched for a layout file.
                XmlDocument document = new XmlDocument();
                document.XmlResolver = null;
                document.Load(path);
                return document;
            } catch (XmlException) {
                return null;
            } catch (IOException) {
                return null;
            } catch (UnauthorizedAccessException) {
                return null;
            }
        }

        // 1 when the set's saved entry was found and handed to the host palette set.
        internal int LoadStateFromXML()
        {
            if (m_load != null)
                return 0;
            string folder = AppDataFolder();
            if (folder == null)
                return 0;
            string path = Path.Combine(folder, FileInFolder);
            if (!File.Exists(path))
                return 0;
            XmlDocument document = Read(path);
            if (document == null)
                return 0;
            XmlNode level = document;
            foreach (string name in s_levels) {
                level = ChildElement(level, name);
                if (level == null)
                    return 0;
            }
            XmlElement tool = FindTool((XmlElement)level);
            if (tool == null)
                return 0;
            List<string> texts = new List<string>();
            foreach (XmlAttribute attribute in tool.Attributes) {
                texts.Add(attribute.Name);
                texts.Add(attribute.Value);
            }
            WindowsNative.nbwPaletteSetLoadState(UnmanagedObject, texts.Count / 2, texts.ToArray());
            return 1;
        }

        internal void SaveStateToXML()
        {
            if (m_save != null)
                return;
            string folder = AppDataFolder();
            if (folder == null)
                return;
            string path = Path.Combine(folder, FileInFolder);
            string profileFolder = Path.Combine(folder, FolderInFolder);
            XmlDocument document;
            XmlElement tool = null;
            if (!File.Exists(path)) {
                document = new XmlDocument();
                document.XmlResolver = null;
            } else {
                document = Read(path);
                if (document == null)
                    return;
                // A document with another root is not ours to rewrite.
                if (document.DocumentElement != null && document.DocumentElement.Name != "Profile")
                    return;
            }
            XmlNode level = document;
            foreach (string name in s_levels) {
                XmlElement next = ChildElement(level, name);
                if (next == null)
                    next = (XmlElement)level.AppendChild(document.CreateElement(name));
                level = next;
            }
            tool = FindTool((XmlElement)level);
            if (tool == null)
                tool = (XmlElement)level.AppendChild(document.CreateElement("Tool"));
            RemoveNode(tool);
            XmlElement target = tool;
            StateAttribute attribute = (name, value) =>
                target.SetAttribute(Marshal.PtrToStringUni(name), Marshal.PtrToStringUni(value));
            int saved = WindowsNative.nbwPaletteSetSaveState(UnmanagedObject, attribute);
            GC.KeepAlive(attribute);
            if (saved == 0)
                return;
            tool.SetAttribute("CLSID", Key);
            try {
                Directory.CreateDirectory(profileFolder);
            } catch (IOException) {
                return;
            } catch (UnauthorizedAccessException) {
                return;
            }
            string temporary = path + ".new";
            try {
                document.Save(temporary);
                if (File.Exists(path))
                    File.Replace(temporary, path, null);
                else
                    File.Move(temporary, path);
            } catch (IOException) {
                if (File.Exists(temporary)) File.Delete(temporary);
            } catch (UnauthorizedAccessException) {
                if (File.Exists(temporary)) File.Delete(temporary);
            }
        }

        internal static void RemoveNode(XmlNode node)
        {
            for (int i = node.ChildNodes.Count - 1; i >= 0; --i) {
                XmlNode child = node.ChildNodes[i];
                if (child == null)
                    continue;
                if (child.HasChildNodes)
                    RemoveNode(child);
                node.RemoveChild(child);
            }
        }
    }
}
