// The assembly loader: every assembly loaded into the host's domain that
// references netbridge gets one application instance, which starts its
// extension application and registers its commands and LISP functions.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Reflection;
using NrxCAD.Internal;

namespace NrxCAD.Runtime
{
    public sealed class DotNetLoader
    {
        static Hashtable m_dotnetapp = new Hashtable();

        DotNetLoader() {}

        public static void Initialize()
        {
            AppDomain.CurrentDomain.AssemblyLoad += OnAssemblyLoad;
        }

        public static void Terminate()
        {
            AppDomain.CurrentDomain.AssemblyLoad -= OnAssemblyLoad;
            // Disposed through the interface: with no program loaded the
            // instance type is never loaded, not even to end.
            ArrayList instances = new ArrayList(m_dotnetapp.Values);
            foreach (IDisposable instance in instances)
                instance.Dispose();
            m_dotnetapp.Clear();
        }

        // What Load answers (NETLOAD says which).
        public const int Loaded = 0;
        public const int NotFound = 1;
        public const int NotAnAssembly = 2;
        public const int Failed = 3;   // the cause is printed
        public const int IsFolder = 4;

        // Loads the assembly of the file: the name as given, else beside the host.
        public static int Load(string fileName)
        {
            string path = ExistingPath(fileName);
            if (path == null)
                return NamesFolder(fileName) ? IsFolder : NotFound;
            try {
                Assembly assembly = Assembly.LoadFrom(path);
                // A program whose start threw has nothing registered: no load,
                // also when it is named again.
                return IsProgram(assembly) && !m_dotnetapp.ContainsKey(assembly) ? Failed : Loaded;
            } catch (BadImageFormatException) {
                return NotAnAssembly;
            } catch (System.Exception failure) {
                NativeMethods.Print("\n" + failure.Message);
                return Failed;
            }
        }

        static string ExistingPath(string fileName)
        {
            if (string.IsNullOrEmpty(fileName))
                return null;
            try {
                if (File.Exists(fileName))
                    return Path.GetFullPath(fileName);
                string beside = Path.Combine(AppDomain.CurrentDomain.BaseDirectory ?? "", fileName);
                return File.Exists(beside) ? beside : null;
            } catch (ArgumentException) {
                return null;   // characters no path may hold
            } catch (NotSupportedException) {
                return null;
            }
        }

        // A folder is no missing file: the user is told what the name is.
        static bool NamesFolder(string fileName)
        {
            if (string.IsNullOrEmpty(fileName))
                return false;
            try {
                return Directory.Exists(fileName) ||
                       Directory.Exists(Path.Combine(AppDomain.CurrentDomain.BaseDirectory ?? "", fileName));
            } catch (ArgumentException) {
                return false;
            } catch (NotSupportedException) {
                return false;
            }
        }

        public static void DefunLisp()
        {
            foreach (DictionaryEntry entry in m_dotnetapp)
                ((NetAppInstance)entry.Value).DefunLisp();
        }

        public static void UnDefunLisp()
        {
            foreach (DictionaryEntry entry in m_dotnetapp)
                ((NetAppInstance)entry.Value).UnDefunLisp();
        }

        static void OnAssemblyLoad(object sender, AssemblyLoadEventArgs args)
        {
            ProcessAssembly(args.LoadedAssembly);
        }

        static void ProcessAssembly(Assembly assembly)
        {
            if (m_dotnetapp.ContainsKey(assembly))
                return;
            try {
                if (!IsProgram(assembly))
                    return;
                Type appType = ExtensionApplicationType(assembly);
                IExtensionApplication app = appType == null ? null : (IExtensionApplication)Activator.CreateInstance(appType);
                NetAppInstance instance = new NetAppInstance(app);
                instance.Initialize(assembly);
                m_dotnetapp[assembly] = instance;
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
        }

        // Whether the assembly references this interface: a program of the host.
        static bool IsProgram(Assembly assembly)
        {
            string own = typeof(DotNetLoader).Assembly.GetName().Name;
            foreach (AssemblyName reference in assembly.GetReferencedAssemblies())
                if (string.Compare(reference.Name, own, true, CultureInfo.InvariantCulture) == 0)
                    return true;
            return false;
        }

        static Type ExtensionApplicationType(Assembly assembly)
        {
            object[] marks = assembly.GetCustomAttributes(typeof(ExtensionApplicationAttribute), false);
            if (marks.Length > 0)
                return ((ExtensionApplicationAttribute)marks[0]).Type;
            foreach (Type type in assembly.GetExportedTypes())
                if (!type.IsAbstract && typeof(IExtensionApplication).IsAssignableFrom(type))
                    return type;
            return null;
        }

        // For tests: the programs processed so far.
        public static int ProgramCount { get { return m_dotnetapp.Count; } }
    }

    public class NetAppInstance : IDisposable
    {
        IExtensionApplication m_app;
        List<KvMgdCmdClass> m_commandClasses;

        public NetAppInstance(IExtensionApplication app)
        {
            if (app != null)
                app.Initialize();
            m_app = app;
            m_commandClasses = new List<KvMgdCmdClass>();
        }

        public void Initialize(Assembly assembly)
        {
            try {
                List<Type> types = new List<Type>();
                object[] marks = assembly.GetCustomAttributes(typeof(CommandClassAttribute), false);
                if (marks.Length > 0) {
                    foreach (CommandClassAttribute mark in marks)
                        types.Add(mark.Type);
                } else {
                    types.AddRange(assembly.GetExportedTypes());
                }
                foreach (Type type in types) {
                    if (type == null || !type.IsClass)
                        continue;
                    KvMgdCmdClass statics = null;
                    KvMgdPerDocCmdClass instances = null;
                    foreach (MethodInfo method in type.GetMethods(BindingFlags.Public | BindingFlags.Instance | BindingFlags.Static)) {
                        object[] callables = method.GetCustomAttributes(typeof(ICommandLineCallable), false);
                        if (callables.Length == 0)
                            continue;
                        KvMgdCmdClass owner;
                        if (method.IsStatic) {
                            if (statics == null) {
                                statics = new KvMgdCmdClass();
                                m_commandClasses.Add(statics);
                            }
                            owner = statics;
                        } else {
                            if (instances == null) {
                                instances = new KvMgdPerDocCmdClass();
                                m_commandClasses.Add(instances);
                                instances.AddCurDocument();
                            }
                            owner = instances;
                        }
                        foreach (ICommandLineCallable callable in callables)
                            owner.AddCommand(callable, method);
                    }
                }
            } catch (System.Exception failure) {
                NativeMethods.PrintException(failure);
            }
        }

        public void DefunLisp()
        {
            foreach (KvMgdCmdClass commands in m_commandClasses)
                commands.ReDefunLisp();
        }

        public void UnDefunLisp()
        {
            foreach (KvMgdCmdClass commands in m_commandClasses)
                commands.UnDefunLisp();
        }

        public void Dispose()
        {
            foreach (KvMgdCmdClass commands in m_commandClasses)
                commands.Dispose();
            m_commandClasses.Clear();
            if (m_app != null) {
                try {
                    m_app.Terminate();
                } catch {
                    // An ending program's failure is no concern of the host.
                }
                m_app = null;
            }
            GC.Collect();
            GC.WaitForPendingFinalizers();
        }
    }
}
