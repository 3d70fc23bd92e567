// The configuration sections and profile events as a program uses them;
// each LISP function answers what it did. "where" names the section: the
// product's ("global"), the current profile's ("profile") or a dialog's
// ("dialog", the class Configuration.SettingsDialog).
using System;
using System.Collections.Generic;
using NrxCAD.ApplicationServices;
using NrxCAD.DatabaseServices;
using NrxCAD.Runtime;

namespace Configuration
{
    public class SettingsDialog {}

    public static class Cases
    {
        static readonly List<string> s_log = new List<string>();

        static IConfigurationSection Open(string where)
        {
            UserConfigurationManager manager = Application.UserConfigurationManager;
            if (where == "global")
                return manager.OpenGlobalSection();
            if (where == "profile")
                return manager.OpenCurrentProfile();
            return manager.OpenDialogSection(new SettingsDialog());
        }

        static string Refusal(NrxCAD.Runtime.Exception failure) { return "refused " + (int)failure.ErrorStatus; }

        // (config-write where name kind value): kind uint, int, short, bool, string or long.
        [LispFunction("config-write")]
        public static string Write(ResultBuffer args)
        {
            TypedValue[] a = args.AsArray();
            string kind = (string)a[2].Value;
            object value = a[3].Value;
            object typed = kind == "uint" ? (object)Convert.ToUInt32(value) : kind == "int" ? (object)Convert.ToInt32(value)
                         : kind == "short" ? (object)Convert.ToInt16(value) : kind == "bool" ? (object)(Convert.ToInt32(value) != 0)
                         : kind == "long" ? (object)Convert.ToInt64(value) : (object)Convert.ToString(value);
            IConfigurationSection section = Open((string)a[0].Value);
            try {
                section.WriteProperty((string)a[1].Value, typed);
                return "ok";
            } catch (NrxCAD.Runtime.Exception failure) {
                return Refusal(failure);
            } finally {
                section.Close();
            }
        }

        [LispFunction("config-read")]
        public static string Read(ResultBuffer args)
        {
            TypedValue[] a = args.AsArray();
            IConfigurationSection section = Open((string)a[0].Value);
            object value = section.ReadProperty((string)a[1].Value, "default");
            bool contains = section.Contains((string)a[1].Value);
            section.Close();
            return value.GetType().Name + " " + value + (contains ? "" : " (absent)");
        }

        [LispFunction("config-delete")]
        public static string Delete(ResultBuffer args)
        {
            TypedValue[] a = args.AsArray();
            IConfigurationSection section = Open((string)a[0].Value);
            try {
                section.Delete((string)a[1].Value);
                return "ok";
            } catch (NrxCAD.Runtime.Exception failure) {
                return Refusal(failure);
            } finally {
                section.Close();
            }
        }

        // (config-sub where op name): op create, open, contains or delete.
        [LispFunction("config-sub")]
        public static string Subsection(ResultBuffer args)
        {
            TypedValue[] a = args.AsArray();
            string op = (string)a[1].Value, name = (string)a[2].Value;
            IConfigurationSection section = Open((string)a[0].Value);
            try {
                if (op == "contains")
                    return section.ContainsSubsection(name) ? "yes" : "no";
                if (op == "delete") {
                    section.DeleteSubsection(name);
                    return "deleted";
                }
                IConfigurationSection sub = op == "create" ? section.CreateSubsection(name) : section.OpenSubsection(name);
                if (sub == null)
                    return "null";
                sub.WriteProperty("written", name);
                sub.Close();
                return op == "create" ? "created" : "opened";
            } catch (NrxCAD.Runtime.Exception failure) {
                return Refusal(failure);
            } finally {
                section.Close();
            }
        }

        // (config-closed name): every use of a closed profile section, named
        // name, and what each answered.
        [LispFunction("config-closed")]
        public static string Closed(ResultBuffer args)
        {
            string name = (string)args.AsArray()[0].Value;
            IConfigurationSection section = Open("profile");
            section.Close();
            List<string> answers = new List<string>();
            answers.Add("create " + (section.CreateSubsection(name) == null ? "null" : "made"));
            answers.Add("open " + (section.OpenSubsection(name) == null ? "null" : "opened"));
            answers.Add("contains " + (section.ContainsSubsection(name) ? "yes" : "no"));
            foreach (Action use in new Action[] { () => section.DeleteSubsection(name), () => section.WriteProperty(name, 1),
                                                  () => section.Delete(name) }) {
                try {
                    use();
                    answers.Add("done");
                } catch (NrxCAD.Runtime.Exception failure) {
                    answers.Add(Refusal(failure));
                }
            }
            answers.Add("read " + section.ReadProperty(name, "default"));
            return string.Join("; ", answers.ToArray());
        }

        static void Changing(object s, ProfileEventArgs e) { s_log.Add("changing " + e.ProfileName); }
        static void Changed(object s, ProfileEventArgs e) { s_log.Add("changed " + e.ProfileName); }

        [LispFunction("profile-watch")]
        public static bool Watch(ResultBuffer args)
        {
            Application.UserConfigurationManager.CurrentProfileChanging += Changing;
            Application.UserConfigurationManager.CurrentProfileChanged += Changed;
            return Application.UserConfigurationManager.HasHostReactor;
        }

        [LispFunction("profile-unwatch")]
        public static bool Unwatch(ResultBuffer args)
        {
            Application.UserConfigurationManager.CurrentProfileChanging -= Changing;
            Application.UserConfigurationManager.CurrentProfileChanged -= Changed;
            return Application.UserConfigurationManager.HasHostReactor;
        }

        [LispFunction("profile-set")]
        public static string Set(ResultBuffer args)
        {
            Application.UserConfigurationManager.SetCurrentProfile((string)args.AsArray()[0].Value);
            string log = string.Join("; ", s_log.ToArray());
            s_log.Clear();
            return log;
        }
    }
}
