// netbase's database wrappers on their own: transactions that commit, abort
// or are disposed uncommitted, the objects they open and close, and the
// value types. Each LISP function answers what it saw.
using System;
using System.Collections.Generic;
using NrxCAD.ApplicationServices;
using NrxCAD.Colors;
using NrxCAD.DatabaseServices;
using NrxCAD.Geometry;
using NrxCAD.Runtime;

namespace Netbase
{
    public static class Cases
    {
        static Database ActiveDatabase() { return Application.DocumentManager.MdiActiveDocument.Database; }

        static int EntityCount(Database db)
        {
            using (Transaction tr = db.TransactionManager.StartTransaction()) {
                BlockTable blocks = (BlockTable)tr.GetObject(db.BlockTableId, OpenMode.ForRead);
                BlockTableRecord model = (BlockTableRecord)tr.GetObject(blocks[BlockTableRecord.ModelSpace], OpenMode.ForRead);
                int count = 0;
                foreach (ObjectId id in model)
                    ++count;
                tr.Commit();
                return count;
            }
        }

        // A circle added to model space in the transaction.
        static Circle AddCircle(Database db, Transaction tr)
        {
            BlockTable blocks = (BlockTable)tr.GetObject(db.BlockTableId, OpenMode.ForRead);
            BlockTableRecord model = (BlockTableRecord)tr.GetObject(blocks[BlockTableRecord.ModelSpace], OpenMode.ForWrite);
            Circle circle = new Circle(new Point3d(1, 2, 0), Vector3d.ZAxis, 3);
            model.AppendEntity(circle);
            tr.AddNewlyCreatedDBObject(circle, true);
            return circle;
        }

        // A circle added in a transaction ended as the argument says:
        // "commit", "abort" or "dispose"; the entities then and the open objects.
        [LispFunction("circle-in")]
        public static string CircleIn(ResultBuffer args)
        {
            string end = (string)args.AsArray()[0].Value;
            Database db = ActiveDatabase();
            int before = EntityCount(db);
            int openInside;
            Transaction tr = db.TransactionManager.StartTransaction();
            Circle circle = AddCircle(db, tr);
            circle.Radius = 4;
            circle.Center = new Point3d(5, 6, 0);
            string read = circle.Center + " " + circle.Radius;
            openInside = db.NumberOfOpenObjects;
            bool top = db.TransactionManager.TopTransaction == tr;
            if (end == "commit")
                tr.Commit();
            else if (end == "abort")
                tr.Abort();
            tr.Dispose();
            return read + " top " + top + " open " + (openInside > 0) + " entities +" + (EntityCount(db) - before) +
                   " open after " + db.NumberOfOpenObjects + " transactions " + db.TransactionManager.NumberOfActiveTransactions;
        }

        // A command and a LISP function that throw with a circle added in a
        // transaction they leave running, and the document locked.
        static void ThrowInTransaction()
        {
            Database db = ActiveDatabase();
            AddCircle(db, db.TransactionManager.StartTransaction());
            Application.DocumentManager.MdiActiveDocument.LockDocument(DocumentLockMode.ExclusiveWrite, null, null, false);
            throw new InvalidOperationException("thrown in a transaction");
        }

        [CommandMethod("THROWINTRANSACTION")]
        public static void CommandThrowingInTransaction() { ThrowInTransaction(); }

        [LispFunction("throw-in-transaction")]
        public static int LispThrowingInTransaction(ResultBuffer args) { ThrowInTransaction(); return 0; }

        // (throw-on "command"|"idle"|"variable"|"profile"|"lock"): the active
        // document's next command end, the next idle time, the next change of
        // a system variable, of the profile or of a document's lock is heard
        // by a handler that throws with a
        // circle added in a transaction it leaves running.
        [LispFunction("throw-on")]
        public static bool ThrowOn(ResultBuffer args)
        {
            Document document = Application.DocumentManager.MdiActiveDocument;
            CommandEventHandler commandEnded = null;
            EventHandler idle = null;
            SystemVariableChangedEventHandler variable = null;
            ProfileEventHandler profile = null;
            DocumentLockModeChangedEventHandler locked = null;
            commandEnded = (sender, e) => { document.CommandEnded -= commandEnded; ThrowInTransaction(); };
            idle = (sender, e) => { Application.Idle -= idle; ThrowInTransaction(); };
            variable = (sender, e) => { Application.SystemVariableChanged -= variable; ThrowInTransaction(); };
            profile = (sender, e) => { Application.UserConfigurationManager.CurrentProfileChanged -= profile; ThrowInTransaction(); };
            locked = (sender, e) => { Application.DocumentManager.DocumentLockModeChanged -= locked; ThrowInTransaction(); };
            string on = (string)args.AsArray()[0].Value;
            if (on == "idle")
                Application.Idle += idle;
            else if (on == "variable")
                Application.SystemVariableChanged += variable;
            else if (on == "profile")
                Application.UserConfigurationManager.CurrentProfileChanged += profile;
            else if (on == "lock")
                Application.DocumentManager.DocumentLockModeChanged += locked;
            else
                document.CommandEnded += commandEnded;
            return true;
        }

        // (lock-briefly): the active document locked and unlocked again.
        [LispFunction("lock-briefly")]
        public static bool LockBriefly(ResultBuffer args)
        {
            using (Application.DocumentManager.MdiActiveDocument.LockDocument()) {}
            return true;
        }

        [LispFunction("entities-open-transactions")]
        public static string EntitiesOpenTransactions(ResultBuffer args)
        {
            Database db = ActiveDatabase();
            return EntityCount(db) + " " + db.NumberOfOpenObjects + " " + db.TransactionManager.NumberOfActiveTransactions +
                   " " + Application.DocumentManager.MdiActiveDocument.LockMode(true);
        }

        // The active document's manager hands out application transactions.
        [LispFunction("app-transaction")]
        public static string ApplicationTransaction(ResultBuffer args)
        {
            Document document = Application.DocumentManager.MdiActiveDocument;
            NrxCAD.ApplicationServices.TransactionManager manager = document.TransactionManager;
            using (Transaction tr = manager.StartTransaction()) {
                AppTransaction app = tr as AppTransaction;
                string seen = (app != null) + " " + (app != null && app.TransactionManager == manager) + " " +
                              (manager.TopTransaction == tr);
                tr.Commit();
                return seen + " " + manager.NumberOfActiveTransactions;
            }
        }

        [LispFunction("layer-flags")]
        public static string LayerFlags(ResultBuffer args)
        {
            Database db = ActiveDatabase();
            using (Transaction tr = db.TransactionManager.StartTransaction()) {
                LayerTable layers = (LayerTable)tr.GetObject(db.LayerTableId, OpenMode.ForWrite);
                LayerTableRecord layer = new LayerTableRecord();
                layer.Name = "FLAGGED";
                layer.IsOff = true;
                layer.Color = Color.FromColorIndex(ColorMethod.ByAci, 5);
                layers.Add(layer);
                tr.AddNewlyCreatedDBObject(layer, true);
                string seen = layers.Has("FLAGGED") + " " + layers.Has("NOSUCH") + " " + layer.IsOff + " " + layer.IsFrozen +
                              " " + layer.Color.ColorIndex;
                tr.Commit();
                return seen;
            }
        }

        // Failures each throw netbase's exception with the drawing library's code.
        [LispFunction("netbase-refusals")]
        public static string Refusals(ResultBuffer args)
        {
            Database db = ActiveDatabase();
            List<string> answers = new List<string>();
            Action[] cases = {
                () => { Transaction tr = db.TransactionManager.StartTransaction(); tr.Commit(); tr.Commit(); },
                () => Color.FromColorIndex(ColorMethod.ByAci, 300),
                () => {
                    using (Transaction tr = db.TransactionManager.StartTransaction()) {
                        LayerTable layers = (LayerTable)tr.GetObject(db.LayerTableId, OpenMode.ForWrite);
                        LayerTableRecord twice = new LayerTableRecord();
                        twice.Name = "0";
                        try {
                            layers.Add(twice);
                        } finally {
                            twice.Dispose();
                        }
                    }
                },
            };
            foreach (Action each in cases) {
                try {
                    each();
                    answers.Add("none");
                } catch (NrxCAD.Runtime.Exception failure) {
                    answers.Add(failure.ErrorStatus.ToString());
                }
            }
            return string.Join(" ", answers.ToArray()) + " open " + db.NumberOfOpenObjects;
        }

        [LispFunction("point-variable")]
        public static string PointVariable(ResultBuffer args)
        {
            Application.SetSystemVariable("INSBASE", new Point3d(1, 2, 3));
            Point3d back = (Point3d)Application.GetSystemVariable("INSBASE");
            Point3d moved = back.TransformBy(Matrix3d.Displacement(new Vector3d(1, 1, 1)));
            return back + " " + moved + " " + Application.GetSystemVariable("CLAYER").GetType().Name;
        }
    }
}
