// The managed editor's prompts as programs use them: each LISP function
// runs one case and answers what it saw. (ask FAMILY MESSAGE SETTINGS)
// builds the family's options from SETTINGS, blank-separated words:
// "none" (AllowNone), "nozero", "noneg", "nolimits", "dash", "2d", "other"
// (AllowArbitraryInput), "noappend", "default=V", "usedefault=0|1",
// "base=X,Y,Z", "usebase", "kw=A,B" (global names), "kwdefault=B",
// "combined=GLOBALS" (MESSAGE is then the message-and-keywords form),
// "limits=LOW,HIGH", "spaces", "orient"; it answers
// "Status|value|StringResult".
using System;
using System.Collections.Generic;
using System.Globalization;
using NrxCAD.ApplicationServices;
using NrxCAD.DatabaseServices;
using NrxCAD.EditorInput;
using NrxCAD.Geometry;
using NrxCAD.Runtime;

namespace EditorTests
{
    public static class Cases
    {
        static Editor ActiveEditor() { return Application.DocumentManager.MdiActiveDocument.Editor; }

        static string[] Texts(ResultBuffer args)
        {
            List<string> texts = new List<string>();
            if (args != null)
                foreach (TypedValue value in args)
                    texts.Add(value.Value as string);
            return texts.ToArray();
        }

        static Dictionary<string, string> Settings(string text)
        {
            Dictionary<string, string> settings = new Dictionary<string, string>();
            foreach (string word in (text ?? "").Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries)) {
                int equals = word.IndexOf('=');
                if (equals < 0)
                    settings[word] = "";
                else
                    settings[word.Substring(0, equals)] = word.Substring(equals + 1);
            }
            return settings;
        }

        static Point3d PointOf(string text)
        {
            string[] parts = text.Split(',');
            return new Point3d(double.Parse(parts[0], CultureInfo.InvariantCulture), double.Parse(parts[1], CultureInfo.InvariantCulture),
                               double.Parse(parts[2], CultureInfo.InvariantCulture));
        }

        static double Real(string text) { return double.Parse(text, CultureInfo.InvariantCulture); }

        static void Common(PromptOptions options, Dictionary<string, string> s)
        {
            string value;
            if (s.TryGetValue("kw", out value) && !s.ContainsKey("combined"))
                foreach (string keyword in value.Split(','))
                    options.Keywords.Add(keyword, keyword.ToUpperInvariant(), keyword);
            if (s.TryGetValue("kwhidden", out value))
                options.Keywords.Add(value, value.ToUpperInvariant(), value, false, false);
            if (s.TryGetValue("kwdefault", out value))
                options.Keywords.Default = value;
            if (s.ContainsKey("noappend"))
                options.AppendKeywordsToMessage = false;
        }

        [LispFunction("ask")]
        public static string Ask(ResultBuffer args)
        {
            string[] a = Texts(args);
            string family = a[0];
            string message = a[1];
            Dictionary<string, string> s = Settings(a.Length > 2 ? a[2] : "");
            string globals;
            bool combined = s.TryGetValue("combined", out globals);
            globals = (globals ?? "").Replace(',', ' ');
            string value;
            Editor ed = ActiveEditor();
            try {
                switch (family) {
                case "point":
                case "corner": {
                    PromptCornerOptions options;
                    if (family == "point") {
                        PromptPointOptions point = combined ? new PromptPointOptions(message, globals) : new PromptPointOptions(message);
                        point.UseBasePoint = s.ContainsKey("usebase");
                        options = point;
                    } else {
                        options = combined ? new PromptCornerOptions(message, globals, new Point3d(0, 0, 0)) : new PromptCornerOptions(message, new Point3d(0, 0, 0));
                    }
                    if (s.TryGetValue("base", out value))
                        options.BasePoint = PointOf(value);
                    options.AllowNone = s.ContainsKey("none");
                    options.LimitsChecked = !s.ContainsKey("nolimits");
                    options.UseDashedLine = s.ContainsKey("dash");
                    options.AllowArbitraryInput = s.ContainsKey("other");
                    Common(options, s);
                    PromptPointResult r = family == "point" ? ed.GetPoint((PromptPointOptions)options) : ed.GetCorner(options);
                    return r.Status + "|" + r.Value + "|" + r.StringResult;
                }
                case "distance":
                case "real":
                case "integer": {
                    PromptNumericalOptions options;
                    if (family == "distance") {
                        PromptDistanceOptions distance = combined ? new PromptDistanceOptions(message, globals) : new PromptDistanceOptions(message);
                        distance.UseBasePoint = s.ContainsKey("usebase");
                        if (s.TryGetValue("base", out value))
                            distance.BasePoint = PointOf(value);
                        distance.UseDashedLine = s.ContainsKey("dash");
                        distance.Only2d = s.ContainsKey("2d");
                        if (s.TryGetValue("default", out value))
                            distance.DefaultValue = Real(value);
                        options = distance;
                    } else if (family == "real") {
                        PromptDoubleOptions real = combined ? new PromptDoubleOptions(message, globals) : new PromptDoubleOptions(message);
                        if (s.TryGetValue("default", out value))
                            real.DefaultValue = Real(value);
                        options = real;
                    } else {
                        PromptIntegerOptions integer = combined ? new PromptIntegerOptions(message, globals) : new PromptIntegerOptions(message);
                        if (s.TryGetValue("default", out value))
                            integer.DefaultValue = int.Parse(value, CultureInfo.InvariantCulture);
                        if (s.TryGetValue("limits", out value)) {
                            integer.LowerLimit = int.Parse(value.Split(',')[0], CultureInfo.InvariantCulture);
                            integer.UpperLimit = int.Parse(value.Split(',')[1], CultureInfo.InvariantCulture);
                        }
                        options = integer;
                    }
                    options.AllowNone = s.ContainsKey("none");
                    options.AllowZero = !s.ContainsKey("nozero");
                    options.AllowNegative = !s.ContainsKey("noneg");
                    options.AllowArbitraryInput = s.ContainsKey("other");
                    if (s.TryGetValue("usedefault", out value))
                        options.UseDefaultValue = value == "1";
                    Common(options, s);
                    if (family == "integer") {
                        PromptIntegerOptions integer = (PromptIntegerOptions)options;
                        PromptIntegerResult r = ed.GetInteger(integer);
                        return r.Status + "|" + r.Value + "|" + r.StringResult + "|limits " + integer.LowerLimit + "," + integer.UpperLimit;
                    }
                    PromptDoubleResult d = family == "distance" ? ed.GetDistance((PromptDistanceOptions)options) : ed.GetDouble((PromptDoubleOptions)options);
                    return d.Status + "|" + d.Value.ToString(CultureInfo.InvariantCulture) + "|" + d.StringResult;
                }
                case "angle": {
                    PromptAngleOptions options = combined ? new PromptAngleOptions(message, globals) : new PromptAngleOptions(message);
                    options.UseAngleBase = !s.ContainsKey("orient");
                    options.UseBasePoint = s.ContainsKey("usebase");
                    if (s.TryGetValue("base", out value))
                        options.BasePoint = PointOf(value);
                    if (s.TryGetValue("default", out value))
                        options.DefaultValue = Real(value);
                    options.AllowNone = s.ContainsKey("none");
                    options.AllowZero = !s.ContainsKey("nozero");
                    options.UseDashedLine = s.ContainsKey("dash");
                    Common(options, s);
                    PromptDoubleResult r = ed.GetAngle(options);
                    return r.Status + "|" + Math.Round(r.Value, 9).ToString(CultureInfo.InvariantCulture) + "|" + r.StringResult;
                }
                case "string": {
                    PromptStringOptions options = new PromptStringOptions(message);
                    options.AllowSpaces = s.ContainsKey("spaces");
                    if (s.TryGetValue("default", out value))
                        options.DefaultValue = value;
                    if (s.TryGetValue("usedefault", out value))
                        options.UseDefaultValue = value == "1";
                    Common(options, s);
                    PromptResult r = ed.GetString(options);
                    return r.Status + "||" + r.StringResult;
                }
                case "keyword": {
                    PromptKeywordOptions options = combined ? new PromptKeywordOptions(message, globals) : new PromptKeywordOptions(message);
                    options.AllowNone = s.ContainsKey("none");
                    options.AllowArbitraryInput = s.ContainsKey("other");
                    Common(options, s);
                    PromptResult r = ed.GetKeywords(options);
                    return r.Status + "||" + r.StringResult;
                }
                case "keywords": {
                    PromptResult r = ed.GetKeywords(message, globals.Split(' '));
                    return r.Status + "||" + r.StringResult;
                }
                }
                return "unknown family " + family;
            } catch (System.Exception failure) {
                return failure.GetType().Name + ": " + failure.Message;
            }
        }

        static string Describe(KeywordCollection keywords)
        {
            List<string> parts = new List<string>();
            foreach (Keyword keyword in keywords)
                parts.Add(keyword.GlobalName + "/" + keyword.LocalName + "/" + keyword.DisplayName);
            return string.Join(" ", parts.ToArray()) + " default " + (keywords.Default ?? "none");
        }

        // The combined form read: prompt, keywords and default, or the failure.
        [LispFunction("keywords-parse")]
        public static string KeywordsParse(ResultBuffer args)
        {
            string[] a = Texts(args);
            try {
                PromptKeywordOptions options = new PromptKeywordOptions(a[0], a.Length > 1 ? a[1] : "");
                return "[" + options.Message + "] " + Describe(options.Keywords);
            } catch (System.Exception failure) {
                return failure.GetType().Name + ": " + failure.Message;
            }
        }

        // The collection's own rules: read-only keywords, defaults, copies.
        [LispFunction("keywords-rules")]
        public static string KeywordsRules(ResultBuffer args)
        {
            List<string> seen = new List<string>();
            KeywordCollection keywords = new KeywordCollection();
            keywords.Add("Line");
            keywords.Add("Circle", "Ci");
            keywords.Add("Arc", "A", "Arc (A)", false, false);
            seen.Add(Describe(keywords));
            try { keywords.Default = "Arc"; } catch (ArgumentException) { seen.Add("disabled default refused"); }
            try { keywords.Default = "circle"; } catch (ArgumentException) { seen.Add("case counts"); }
            keywords.Default = "Circle";
            seen.Add("default " + keywords.Default);
            Keyword line = keywords[0];
            line.IsReadOnly = true;
            try { line.LocalName = "L"; } catch (FormatException e) { seen.Add(e.Message); }
            try { line.IsReadOnly = false; } catch (FormatException) { seen.Add("stays read-only"); }
            Keyword[] copies = new Keyword[4];
            keywords.CopyTo(copies, 1);
            seen.Add("copy " + copies[1].GlobalName + " " + copies[1].IsReadOnly + " " + (copies[1] != line) + " " + (copies[0] == null));
            try { keywords.CopyTo(copies, 2); } catch (ArgumentException e) { seen.Add(e.GetType().Name); }
            try { keywords.CopyTo((Keyword[])null, 0); } catch (ArgumentNullException) { seen.Add("null array"); }
            try { keywords.CopyTo(copies, -1); } catch (ArgumentOutOfRangeException) { seen.Add("negative index"); }
            try { Keyword none = keywords[3]; seen.Add(none.GlobalName); } catch (ArgumentOutOfRangeException) { seen.Add("index out of range"); }
            keywords.Clear();
            seen.Add(keywords.Count + " " + (keywords.Default ?? "no default"));
            return string.Join("; ", seen.ToArray());
        }

        // Options' bits and defaults as the public constructors leave them,
        // and reading a default never set.
        [LispFunction("options-defaults")]
        public static string OptionsDefaults(ResultBuffer args)
        {
            PromptDistanceOptions distance = new PromptDistanceOptions("Distance");
            string seen = distance.AllowNone + " " + distance.AllowZero + " " + distance.AllowNegative + " " +
                          distance.UseDashedLine + " " + distance.Only2d + " " + distance.AllowArbitraryInput + " " +
                          distance.AppendKeywordsToMessage + " " + distance.UseDefaultValue + " " + (distance.Keywords != null);
            try {
                double value = distance.DefaultValue;
                seen += " read " + value;
            } catch (NullReferenceException e) {
                seen += "; " + e.Message;
            }
            PromptIntegerOptions integer = new PromptIntegerOptions("Count");
            seen += "; " + integer.LowerLimit + " " + integer.UpperLimit;
            PromptAngleOptions angle = new PromptAngleOptions("Angle");
            seen += "; " + angle.UseAngleBase + " " + angle.UseBasePoint;
            distance.DefaultValue = 2;
            seen += "; " + distance.UseDefaultValue;
            PromptResult plain = ActiveEditor().GetString(new PromptStringOptions("skip"));
            seen += "; " + plain.ToString();
            return seen;
        }

        // The host's statuses as prompts report them.
        [LispFunction("status-table")]
        public static string StatusTable(ResultBuffer args)
        {
            Type utilities = typeof(Editor).Assembly.GetType("NrxCAD.EditorInput.EditorUtilities");
            System.Reflection.MethodInfo translate = utilities.GetMethod(
                "Translate", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static);
            List<string> seen = new List<string>();
            foreach (int status in new[] { 5100, 5000, -5001, -5002, -5005, -5003, -5004, 5027, 0 })
                seen.Add(status + ":" + translate.Invoke(null, new object[] { status }));
            return string.Join(" ", seen.ToArray());
        }

        // Document.Editor is one object per document.
        [LispFunction("editor-identity")]
        public static bool EditorIdentity(ResultBuffer args)
        {
            Document document = Application.DocumentManager.MdiActiveDocument;
            return document.Editor == document.Editor && document.Editor.Document == document;
        }

        // Printed literally, "%" and all; an inactive document's editor refuses.
        [LispFunction("write-message")]
        public static string WriteMessage(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            ed.WriteMessage("\n100% %s done");
            ed.WriteMessage("\n{0} of {1}", "50%", 2);
            DocumentCollection documents = Application.DocumentManager;
            Document first = documents.MdiActiveDocument;
            Document other = documents.Add("Other.dwg");
            string answer;
            try {
                first.Editor.WriteMessage("\nnot shown");
                answer = "printed";
            } catch (NrxCAD.Runtime.Exception e) {
                answer = "refused " + (int)e.ErrorStatus;
            }
            documents.MdiActiveDocument = first;
            other.CloseAndDiscard();
            return answer;
        }

        // ---- Selection ----

        static string ModeOf(PromptSelectionOptions options)
        {
            return (string)typeof(PromptSelectionOptions).GetMethod(
                "ModeString", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance).Invoke(options, null);
        }

        static void Ignore(object sender, SelectionTextInputEventArgs e) {}

        // The mode string of options set as the words say.
        [LispFunction("selection-mode")]
        public static string SelectionMode(ResultBuffer args)
        {
            PromptSelectionOptions o = new PromptSelectionOptions();
            try {
                foreach (string word in Texts(args)[0].Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries)) {
                    switch (word) {
                    case "single": o.SingleOnly = true; break;
                    case "duplicates": o.AllowDuplicates = true; break;
                    case "aperture": o.SelectEverythingInAperture = true; break;
                    case "locked": o.RejectObjectsOnLockedLayers = true; break;
                    case "space": o.RejectObjectsFromNonCurrentSpace = true; break;
                    case "viewport": o.RejectPaperspaceViewport = true; break;
                    case "keyword": o.KeywordInput += Ignore; break;
                    case "sub": o.AllowSubSelections = true; break;
                    case "forcesub": o.ForceSubSelections = true; break;
                    case "details": o.PrepareOptionalDetails = true; break;
                    case "singlepick": o.SinglePickInSpace = true; break;
                    case "unknown": o.UnknownInput += Ignore; break;
                    case "adding": o.MessageForAdding = "Add"; break;
                    case "removal": o.MessageForRemoval = "Remove"; break;
                    case "added-fence-all": o.AddKeywordsToMinimalList(AddedKeywords.Fence | AddedKeywords.All); break;
                    case "added-every":
                        o.AddKeywordsToMinimalList((AddedKeywords)2047);
                        break;
                    case "removed-every":
                        o.RemoveKeywordsFromFullList((SubtractedKeywords)4095);
                        break;
                    case "removed-last": o.RemoveKeywordsFromFullList(SubtractedKeywords.Last); break;
                    }
                }
                return ModeOf(o);
            } catch (System.Exception e) {
                return e.GetType().Name;
            }
        }

        static string Describe(SelectedObject o)
        {
            string text = o.GetType().Name + " " + o.SelectionMethod + " " + o.GraphicsSystemMarker;
            PickPointSelectedObject pick = o as PickPointSelectedObject;
            if (pick != null)
                text += " " + Round(pick.PickPoint.PointOnLine) + " " + pick.PickPoint.Kind;
            CrossingOrWindowSelectedObject area = o as CrossingOrWindowSelectedObject;
            if (area != null)
                foreach (PickPointDescriptor d in area.GetPickPoints())
                    text += " " + Round(d.PointOnLine);
            FenceSelectedObject fence = o as FenceSelectedObject;
            if (fence != null)
                foreach (PickPointDescriptor d in fence.GetIntersectionPoints())
                    text += " " + Round(d.PointOnLine);
            if (o.OptionalDetails != null)
                text += " containers " + o.OptionalDetails.GetContainers().Length;
            return text;
        }

        static string Round(Point3d p)
        {
            return "(" + Math.Round(p.X, 6) + "," + Math.Round(p.Y, 6) + "," + Math.Round(p.Z, 6) + ")";
        }

        static object RoundTrip(SelectedObject o)
        {
            Type description = typeof(Editor).Assembly.GetType("NrxCAD.EditorInput.PickDescription");
            System.Reflection.BindingFlags internalStatic = System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static;
            TypedValue[] written = (TypedValue[])description.GetMethod("Write", internalStatic).Invoke(null, new object[] { o });
            return description.GetMethod("Read", internalStatic).Invoke(null, new object[] { written });
        }

        static string Result(PromptSelectionResult r)
        {
            if (r == null)
                return "null";
            string text = r.Status + " " + (r.Value == null ? "none" : r.Value.Count.ToString());
            if (r.Value != null) {
                foreach (SelectedObject o in r.Value) {
                    text += "; " + Describe(o);
                    SelectedObject back = o.GetType() == typeof(SelectedObject) ? o : (SelectedObject)RoundTrip(o);
                    if (back == null || Describe(back) != Describe(o) || back.ObjectId != o.ObjectId)
                        text += " (written back differs)";
                }
                text += "; ids " + r.Value.GetObjectIds().Length;
            }
            return text;
        }

        static Database ActiveDatabaseOf(Editor ed) { return ed.Document.Database; }

        static Point3dCollection Points(string text)
        {
            Point3dCollection points = new Point3dCollection();
            foreach (string point in text.Split(new[] { ' ' }, StringSplitOptions.RemoveEmptyEntries))
                points.Add(PointOf(point + (point.Split(',').Length == 2 ? ",0" : "")));
            return points;
        }

        // A fixed selection: (select-fixed MODE POINTS [FILTER]), the filter
        // "lines-or-circles" a group of two.
        [LispFunction("select-fixed")]
        public static string SelectFixed(ResultBuffer args)
        {
            string[] a = Texts(args);
            Editor ed = ActiveEditor();
            Point3dCollection points = Points(a.Length > 1 ? a[1] : "");
            SelectionFilter filter = null;
            if (a.Length > 2 && a[2] == "lines-or-circles")
                filter = new SelectionFilter(new[] { new TypedValue(-4, "<OR"), new TypedValue(0, "LINE"), new TypedValue(-4, "<AND"),
                                                     new TypedValue(0, "CIRCLE"), new TypedValue(8, "0"), new TypedValue(-4, "AND>"),
                                                     new TypedValue(-4, "OR>") });
            try {
                switch (a[0]) {
                case "all": return Result(filter == null ? ed.SelectAll() : ed.SelectAll(filter));
                case "all-kinds": {
                    PromptSelectionResult all = ed.SelectAll();
                    string kinds = "";
                    using (Transaction tr = ActiveDatabaseOf(ed).TransactionManager.StartTransaction()) {
                        foreach (ObjectId id in all.Value.GetObjectIds())
                            kinds += tr.GetObject(id, OpenMode.ForRead).GetType().Name + " ";
                    }
                    return kinds;
                }
                case "all-null": return Result(ed.SelectAll(null));
                case "last": return Result(ed.SelectLast());
                case "previous": return Result(ed.SelectPrevious());
                case "window": return Result(ed.SelectWindow(points[0], points[1], filter));
                case "crossing": return Result(ed.SelectCrossingWindow(points[0], points[1], filter));
                case "wpolygon": return Result(ed.SelectWindowPolygon(points, filter));
                case "cpolygon": return Result(ed.SelectCrossingPolygon(points, filter));
                case "fence": return Result(ed.SelectFence(points, filter));
                case "implied": return Result(ed.SelectImplied());
                }
                return "unknown " + a[0];
            } catch (System.Exception e) {
                return e.GetType().Name;
            }
        }

        // Sets the pick-first set to the last selection's objects ("none": no set).
        [LispFunction("set-implied")]
        public static string SetImplied(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            string[] a = Texts(args);
            if (a.Length > 0 && a[0] == "none") {
                ed.SetImpliedSelection((SelectionSet)null);
                ed.SetImpliedSelection(new ObjectId[0]);
                return "cleared";
            }
            PromptSelectionResult all = ed.SelectAll();
            ed.SetImpliedSelection(all.Value.GetObjectIds());
            return all.Value.Count.ToString();
        }

        static readonly List<string> s_typed = new List<string>();

        // An interactive selection with keywords: "Mirror" answers an
        // error text, "Everything" adds every object, "Throw" throws; other
        // text goes to the unknown-input handler.
        [LispFunction("select-keywords")]
        public static string SelectKeywords(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            ObjectId[] everything = ed.SelectAll().Value.GetObjectIds();
            PromptSelectionOptions options = new PromptSelectionOptions();
            options.SetKeywords("[Mirror/Everything/Throw]", "Mirror Everything Throw");
            options.MessageForAdding = "Pick or [Mirror/Everything/Throw]: ";
            options.KeywordInput += delegate(object sender, SelectionTextInputEventArgs e) {
                s_typed.Add("keyword " + e.Input + " " + (sender == options));
                if (e.Input == "Mirror")
                    e.SetErrorMessage("\nNo mirror at 100%");
                else if (e.Input == "Everything")
                    e.AddObjects(everything);
                else if (e.Input == "Throw")
                    throw new InvalidOperationException("thrown at 50%");
            };
            options.UnknownInput += delegate(object sender, SelectionTextInputEventArgs e) { s_typed.Add("unknown " + e.Input); };
            s_typed.Clear();
            PromptSelectionResult r = ed.GetSelection(options);
            return Result(r) + " | " + string.Join(", ", s_typed.ToArray());
        }

        // A cut-short description keeps the member with its id and method.
        [LispFunction("description-cut-short")]
        public static string DescriptionCutShort(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            ObjectId id = ed.SelectAll().Value.GetObjectIds()[0];
            TypedValue[] cut = { new TypedValue(5016), new TypedValue(5003, (short)1), new TypedValue(5006, id), new TypedValue(5010, 0),
                                 new TypedValue(5016), new TypedValue(5003, (short)0), new TypedValue(5009, new Point3d(1, 2, 0)) };
            Type native = typeof(Editor).Assembly.GetType("NrxCAD.EditorInput.SelectionNative");
            SelectedObject member = (SelectedObject)native.GetMethod(
                "MemberOf", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static).Invoke(null, new object[] { cut, null, 0L });
            SelectionSet set = SelectionSet.FromObjectIds(new[] { id, id, id });
            string fromIds = "";
            foreach (SelectedObject o in set)
                fromIds += Describe(o) + ";";
            return Describe(member) + " same id " + (member.ObjectId == id) + " | " + set.Count + " " + fromIds;
        }

        // ---- Conversions and utilities ----

        static object[] Values(ResultBuffer args)
        {
            List<object> values = new List<object>();
            foreach (TypedValue value in args)
                values.Add(value.Value);
            return values.ToArray();
        }

        // (to-text KIND VALUE UNITS PRECISION): KIND "distance", "angle" or "raw".
        [LispFunction("to-text")]
        public static string ToText(ResultBuffer args)
        {
            object[] a = Values(args);
            double value = Convert.ToDouble(a[1]);
            int units = Convert.ToInt32(a[2]), precision = Convert.ToInt32(a[3]);
            try {
                switch ((string)a[0]) {
                case "distance": return Converter.DistanceToString(value, (DistanceUnitFormat)units, precision);
                case "angle": return Converter.AngleToString(value, (AngularUnitFormat)units, precision);
                case "raw": return Converter.RawAngleToString(value, (AngularUnitFormat)units, precision);
                case "current": return Converter.DistanceToString(value) + " " + Converter.AngleToString(value);
                }
                return "unknown";
            } catch (NrxCAD.Runtime.Exception e) {
                return "status " + (int)e.ErrorStatus;
            }
        }

        // (from-text KIND TEXT UNITS): the value, or the status thrown.
        [LispFunction("from-text")]
        public static string FromText(ResultBuffer args)
        {
            object[] a = Values(args);
            string text = (string)a[1];
            int units = Convert.ToInt32(a[2]);
            try {
                double value;
                switch ((string)a[0]) {
                case "distance": value = Converter.StringToDistance(text, (DistanceUnitFormat)units); break;
                case "angle": value = Converter.StringToAngle(text, (AngularUnitFormat)units); break;
                default: value = Converter.StringToRawAngle(text, (AngularUnitFormat)units); break;
                }
                return Math.Round(value, 9).ToString("R", CultureInfo.InvariantCulture);
            } catch (NrxCAD.Runtime.Exception e) {
                return "status " + (int)e.ErrorStatus;
            }
        }

        [LispFunction("file-exists")]
        public static bool FileExists(ResultBuffer args)
        {
            return new FileExistsConditionAttribute(Texts(args)[0]).Evaluate();
        }

        // Every host set made is counted by the host: (host-sets).
        [LispFunction("marshal-cases")]
        public static string MarshalCases(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            List<string> seen = new List<string>();
            SelectionSet all = ed.SelectAll().Value;
            IntPtr name = System.Runtime.InteropServices.Marshal.AllocHGlobal(16);
            try {
                System.Runtime.InteropServices.Marshal.WriteInt64(name, 0, 0);
                System.Runtime.InteropServices.Marshal.WriteInt64(name, 8, 0);
                NrxCAD.ApplicationServices.Marshaler.SelectionSetToAdsName(all, name);
                SelectionSet back = NrxCAD.ApplicationServices.Marshaler.AdsNameToSelectionSet(name);
                bool same = back.Count == all.Count;
                for (int k = 0; same && k < back.Count; ++k)
                    same = back[k].ObjectId == all[k].ObjectId && back[k].SelectionMethod == SelectionMethod.Unavailable;
                seen.Add("round trip " + back.Count + " " + same);
                // A second set in the same place frees the first.
                NrxCAD.ApplicationServices.Marshaler.SelectionSetToAdsName(SelectionSet.FromObjectIds(new ObjectId[0]), name);
                try {
                    NrxCAD.ApplicationServices.Marshaler.AdsNameToSelectionSet(name);
                } catch (NrxCAD.Runtime.Exception e) {
                    seen.Add("empty " + (int)e.ErrorStatus);
                }
                long[] held = new long[2];
                System.Runtime.InteropServices.Marshal.Copy(name, held, 0, 2);
                Type native = typeof(Editor).Assembly.GetType("NrxCAD.EditorInput.SelectionNative");
                native.GetMethod("nbrSSFree", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Static)
                    .Invoke(null, new object[] { held });
                NrxCAD.ApplicationServices.Marshaler.SelectionSetToAdsName(all, IntPtr.Zero);
            } finally {
                System.Runtime.InteropServices.Marshal.FreeHGlobal(name);
            }
            try {
                NrxCAD.ApplicationServices.Marshaler.AdsNameToSelectionSet(IntPtr.Zero);
            } catch (NrxCAD.Runtime.Exception e) {
                seen.Add("null " + (int)e.ErrorStatus);
            }
            return string.Join("; ", seen.ToArray());
        }

        static string Outcome(Action call)
        {
            try {
                call();
                return "ran";
            } catch (NrxCAD.Runtime.Exception e) {
                return "status " + (int)e.ErrorStatus;
            } catch (System.Exception e) {
                return e.GetType().Name;
            }
        }

        [LispFunction("utility-cases")]
        public static string UtilityCases(ResultBuffer args)
        {
            Editor ed = ActiveEditor();
            List<string> seen = new List<string>();
            ObjectId[] ids = ed.SelectAll().Value.GetObjectIds();
            seen.Add("select " + NrxCAD.Internal.Utils.SelectObjects(new[] { ids[0], ids[1], ObjectId.Null }) + " " +
                     ed.SelectImplied().Value.Count);
            ed.SetImpliedSelection((SelectionSet)SelectionSet.FromObjectIds(new ObjectId[0]));
            seen.Add("active " + NrxCAD.Internal.Utils.IsCommandActive("LINE"));
            seen.Add("zoom " + Outcome(NrxCAD.Internal.Utils.Zoom));
            NrxCAD.Internal.XrefFileLock xref = new NrxCAD.Internal.XrefFileLock();
            NrxCAD.Internal.RecentDocument recent = new NrxCAD.Internal.RecentDocument();
            Dictionary<string, Action> members = new Dictionary<string, Action> {
                { "LockFile", () => xref.LockFile(ObjectId.Null) },
                { "ReleaseFile", () => xref.ReleaseFile() },
                { "ReleaseFile2", () => xref.ReleaseFile(true, false) },
                { "ConsistencyCheck", () => xref.ConsistencyCheck(ObjectId.Null) },
                { "ConsistencyCheck2", () => xref.ConsistencyCheck(new ObjectIdCollection()) },
                { "ConsistencyCheckLocal", () => xref.ConsistencyCheckLocal() },
                { "ReloadFile", () => xref.ReloadFile() },
                { "ReloadFile2", () => xref.ReloadFile(true) },
                { "ReloadFile3", () => xref.ReloadFile(new ObjectIdCollection()) },
                { "ReloadFile4", () => xref.ReloadFile(new ObjectIdCollection(), true) },
                { "GetXloadCtlType", () => xref.GetXloadCtlType() },
                { "OutOfSyncBlockIds", () => { object o = xref.OutOfSyncBlockIds; } },
                { "XloadCtlType", () => { object o = xref.XloadCtlType; } },
                { "IsPinned", () => { bool b = recent.IsPinned; } },
                { "IsPinned=", () => { recent.IsPinned = true; } },
                { "Path", () => { if (recent.Path != null || recent.Version != null || recent.LastSavedBy != null ||
                                      recent.CurrentlyOpenBy != null || recent.Preview != null) throw new InvalidOperationException(); } },
            };
            foreach (KeyValuePair<string, Action> member in members)
                seen.Add(member.Key + " " + Outcome(member.Value));
            return string.Join("; ", seen.ToArray());
        }

        // ---- Entity, nested, file and drag prompts ----

        static string KindOf(ObjectId id)
        {
            if (id.IsNull)
                return "none";
            Database db = Application.DocumentManager.MdiActiveDocument.Database;
            using (Transaction tr = db.TransactionManager.StartTransaction())
                return tr.GetObject(id, OpenMode.ForRead).GetType().Name;
        }

        static Type TypeNamed(string name)
        {
            return name == "Line" ? typeof(Line) : name == "Circle" ? typeof(Circle) : typeof(Entity);
        }

        // (pick-entity SETTINGS): "none", "locked" (allowed on locked
        // layers), "class=NAME" and "exact=NAME" (allowed classes), "drop=NAME"
        // (removed again), "reject=TEXT", "kw=A,B".
        [LispFunction("pick-entity")]
        public static string PickEntity(ResultBuffer args)
        {
            Dictionary<string, string> s = Settings(Texts(args)[0]);
            PromptEntityOptions options = new PromptEntityOptions("\nPick an object");
            string value;
            options.AllowNone = s.ContainsKey("none");
            options.AllowObjectOnLockedLayer = s.ContainsKey("locked");
            if (s.TryGetValue("class", out value))
                options.AddAllowedClass(TypeNamed(value), false);
            if (s.TryGetValue("exact", out value))
                options.AddAllowedClass(TypeNamed(value), true);
            if (s.TryGetValue("drop", out value))
                options.RemoveAllowedClass(TypeNamed(value));
            if (s.TryGetValue("reject", out value))
                options.SetRejectMessage("\n" + value.Replace('_', ' '));
            Common(options, s);
            PromptEntityResult r = ActiveEditor().GetEntity(options);
            return r.Status + "|" + KindOf(r.ObjectId) + "|" + r.PickedPoint + "|" + r.StringResult;
        }

        // (pick-nested SETTINGS): "at=X,Y" picks there without asking; "none", "kw=", "kwdefault=".
        [LispFunction("pick-nested")]
        public static string PickNested(ResultBuffer args)
        {
            Dictionary<string, string> s = Settings(Texts(args)[0]);
            PromptNestedEntityOptions options = new PromptNestedEntityOptions("\nPick a nested object");
            string value;
            if (s.TryGetValue("at", out value)) {
                options.UseNonInteractivePickPoint = true;
                options.NonInteractivePickPoint = PointOf(value + ",0");
            }
            options.AllowNone = s.ContainsKey("none");
            Common(options, s);
            PromptNestedEntityResult r = ActiveEditor().GetNestedEntity(options);
            string containers = "";
            foreach (ObjectId id in r.GetContainers())
                containers += KindOf(id) + " ";
            Point3d origin = new Point3d(0, 0, 0).TransformBy(r.Transform);
            return r.Status + "|" + KindOf(r.ObjectId) + "|" + r.PickedPoint + "|block origin " + origin + "|" + containers + "|" + r.StringResult;
        }

        // (file-name "open"|"save" SETTINGS): "filter=TEXT" (blanks as "_"),
        // "index=N", "name=NAME", "initial=NAME", "nourls", "folder=DIR".
        [LispFunction("file-name")]
        public static string FileName(ResultBuffer args)
        {
            string[] a = Texts(args);
            Dictionary<string, string> s = Settings(a.Length > 1 ? a[1] : "");
            PromptFileOptions options = a[0] == "open" ? (PromptFileOptions)new PromptOpenFileOptions("Drawing to read")
                                                       : new PromptSaveFileOptions("Drawing to write");
            string value;
            if (s.TryGetValue("filter", out value))
                options.Filter = value.Replace('_', ' ');
            if (s.TryGetValue("index", out value))
                options.FilterIndex = int.Parse(value, CultureInfo.InvariantCulture);
            if (s.TryGetValue("name", out value))
                options.DialogName = value;
            if (s.TryGetValue("initial", out value))
                options.InitialFileName = value;
            if (s.TryGetValue("folder", out value))
                options.InitialDirectory = value;
            options.AllowUrls = !s.ContainsKey("nourls");
            try {
                PromptFileNameResult r = a[0] == "open" ? ActiveEditor().GetFileNameForOpen((PromptOpenFileOptions)options)
                                                        : ActiveEditor().GetFileNameForSave((PromptSaveFileOptions)options);
                return r.Status + "|" + r.StringResult + "|" + r.GetFileNames().Count + "|" + options.InitialDirectory;
            } catch (NrxCAD.Runtime.Exception e) {
                return "status " + (int)e.ErrorStatus + ": " + e.Message;
            }
        }

        static readonly List<string> s_samples = new List<string>();

        // (drag-all HOW): drags every object; the callback answers "ok",
        // "nochange", "cancel" or throws ("throw"); "none" drags without one.
        [LispFunction("drag-all")]
        public static string DragAll(ResultBuffer args)
        {
            string how = Texts(args)[0];
            Editor ed = ActiveEditor();
            SelectionSet all = ed.SelectAll().Value;
            s_samples.Clear();
            DragCallback callback = delegate(Point3d current, ref Matrix3d transformation) {
                s_samples.Add(current.ToString());
                transformation = Matrix3d.Displacement(new Vector3d(current.X, current.Y, 0));
                if (how == "throw")
                    throw new InvalidOperationException("sampler at 100%");
                return how == "ok" ? SamplerStatus.OK : how == "nochange" ? SamplerStatus.NoChange : SamplerStatus.Cancel;
            };
            PromptDragOptions options = new PromptDragOptions(all, "\nDrag to", how == "none" ? null : callback);
            options.Keywords.Add("Base");
            PromptPointResult r = ed.Drag(options);
            return r.Status + "|" + r.Value + "|" + r.StringResult + "|" + string.Join(" ", s_samples.ToArray());
        }

        // An interactive selection that goes into block references (":N").
        [LispFunction("select-nested")]
        public static string SelectNested(ResultBuffer args)
        {
            PromptSelectionOptions options = new PromptSelectionOptions();
            options.PrepareOptionalDetails = true;
            PromptSelectionResult r = ActiveEditor().GetSelection(options);
            string text = Result(r);
            if (r.Value != null && r.Value.Count > 0 && r.Value[0].OptionalDetails != null) {
                SelectionDetails details = r.Value[0].OptionalDetails;
                ObjectId[] containers = details.GetContainers();
                text += " | " + KindOf(containers[0]) + " in " + KindOf(containers[containers.Length - 1]) + " at " +
                        new Point3d(0, 0, 0).TransformBy(details.Transform);
            }
            return text;
        }

        // The command line's text and the program's own console output in turn.
        [CommandMethod("EDCONSOLE")]
        public static void ConsoleInTurn()
        {
            ActiveEditor().WriteMessage("\nEDCONSOLE first on the command line.");
            Console.WriteLine("EDCONSOLE second on the console.");
            ActiveEditor().WriteMessage("\nEDCONSOLE third on the command line.\n");
            Console.Error.WriteLine("EDCONSOLE fourth on standard error.");
            Console.Write("EDCONSOLE fifth, ");
            Console.Out.Write(new char[] { 'i', 'n', ' ', 'p', 'a', 'r', 't', 's', '\n' }, 0, 9);
        }

        // Whether its own name is the command running, from inside it.
        [CommandMethod("EDACTIVE")]
        public static void CommandActive()
        {
            ActiveEditor().WriteMessage("\nEDACTIVE active " + NrxCAD.Internal.Utils.IsCommandActive("edactive") +
                                        ", LINE active " + NrxCAD.Internal.Utils.IsCommandActive("LINE"));
        }
    }
}
