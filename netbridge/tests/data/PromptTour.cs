// A program that asks the user: NETSHAPE draws a circle or a line of a
// picked size at a picked point, then moves the objects selected to a layer
// named at the prompt; NETFINISH offers its keywords in the combined form;
// NETASK says when its prompt was cancelled.
using System;
using NrxCAD.ApplicationServices;
using NrxCAD.DatabaseServices;
using NrxCAD.EditorInput;
using NrxCAD.Geometry;
using NrxCAD.Runtime;

namespace PromptTour
{
    public static class Commands
    {
        [CommandMethod("NETSHAPE")]
        public static void Shape()
        {
            Document document = Application.DocumentManager.MdiActiveDocument;
            Editor ed = document.Editor;
            PromptPointResult at = ed.GetPoint("\nPlace the shape at");
            if (at.Status != PromptStatus.OK)
                return;
            PromptDistanceOptions sizeOptions = new PromptDistanceOptions("\nSize");
            sizeOptions.BasePoint = at.Value;
            sizeOptions.UseBasePoint = true;
            PromptDoubleResult size = ed.GetDistance(sizeOptions);
            if (size.Status != PromptStatus.OK)
                return;
            PromptKeywordOptions kindOptions = new PromptKeywordOptions("\nDraw a [Line/Circle] <Circle>");
            kindOptions.Keywords.Add("Line");
            kindOptions.Keywords.Add("Circle");
            kindOptions.Keywords.Default = "Circle";
            kindOptions.AppendKeywordsToMessage = false;
            PromptResult kind = ed.GetKeywords(kindOptions);
            if (kind.Status != PromptStatus.OK)
                return;

            Database db = document.Database;
            using (Transaction tr = db.TransactionManager.StartTransaction()) {
                BlockTable blocks = (BlockTable)tr.GetObject(db.BlockTableId, OpenMode.ForRead);
                BlockTableRecord model = (BlockTableRecord)tr.GetObject(blocks[BlockTableRecord.ModelSpace], OpenMode.ForWrite);
                Entity shape = kind.StringResult == "Line"
                    ? (Entity)new Line(at.Value, new Point3d(at.Value.X + size.Value, at.Value.Y, at.Value.Z))
                    : new Circle(at.Value, Vector3d.ZAxis, size.Value);
                model.AppendEntity(shape);
                tr.AddNewlyCreatedDBObject(shape, true);
                tr.Commit();
            }

            PromptSelectionResult selected = ed.GetSelection();
            if (selected.Status != PromptStatus.OK)
                return;
            PromptResult layer = ed.GetString("\nMove them to layer");
            if (layer.Status != PromptStatus.OK)
                return;
            using (Transaction tr = db.TransactionManager.StartTransaction()) {
                LayerTable layers = (LayerTable)tr.GetObject(db.LayerTableId, OpenMode.ForWrite);
                if (!layers.Has(layer.StringResult)) {
                    LayerTableRecord record = new LayerTableRecord();
                    record.Name = layer.StringResult;
                    layers.Add(record);
                    tr.AddNewlyCreatedDBObject(record, true);
                }
                foreach (ObjectId id in selected.Value.GetObjectIds()) {
                    Entity entity = (Entity)tr.GetObject(id, OpenMode.ForWrite);
                    entity.Layer = layer.StringResult;
                }
                tr.Commit();
            }
            ed.WriteMessage("\nselected {0}, size {1}", selected.Value.Count, Converter.DistanceToString(size.Value));
        }

        [CommandMethod("NETFINISH")]
        public static void Finish()
        {
            Editor ed = Application.DocumentManager.MdiActiveDocument.Editor;
            PromptKeywordOptions options = new PromptKeywordOptions("\nFinish [Keep/Drop] <Keep>", "Keep Discard");
            PromptResult chosen = ed.GetKeywords(options);
            ed.WriteMessage("\nglobal keyword " + chosen.StringResult);
        }

        [CommandMethod("NETASK")]
        public static void Ask()
        {
            Editor ed = Application.DocumentManager.MdiActiveDocument.Editor;
            PromptPointResult point = ed.GetPoint("\nAny point");
            if (point.Status == PromptStatus.Cancel)
                ed.WriteMessage("\ncancelled");
        }
    }
}
