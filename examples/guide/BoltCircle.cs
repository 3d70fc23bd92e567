// A .NET program for the guide's last walk (docs/guide.md): NETLOAD
// boltcircle.dll, then BOLTCIRCLE asks for a centre, a radius, a count and
// a hole radius and draws that many holes evenly round the circle on the
// layer HOLES (red), which it makes when the drawing lacks it.
using System;
using NrxCAD.ApplicationServices;
using NrxCAD.DatabaseServices;
using NrxCAD.EditorInput;
using NrxCAD.Geometry;
using NrxCAD.Runtime;

namespace BoltCircle
{
    public static class Commands
    {
        [CommandMethod("BOLTCIRCLE")]
        public static void Draw()
        {
            Document document = Application.DocumentManager.MdiActiveDocument;
            Editor editor = document.Editor;

            PromptPointResult centre = editor.GetPoint("\nCentre of the bolt circle: ");
            if (centre.Status != PromptStatus.OK)
                return;
            PromptDoubleResult radius = editor.GetDistance("\nRadius of the bolt circle: ");
            if (radius.Status != PromptStatus.OK)
                return;
            PromptIntegerOptions countOptions = new PromptIntegerOptions("\nNumber of holes: ");
            countOptions.LowerLimit = 1;
            countOptions.UpperLimit = 360;
            PromptIntegerResult count = editor.GetInteger(countOptions);
            if (count.Status != PromptStatus.OK)
                return;
            PromptDoubleResult hole = editor.GetDistance("\nRadius of each hole: ");
            if (hole.Status != PromptStatus.OK)
                return;

            Database db = document.Database;
            using (Transaction tr = db.TransactionManager.StartTransaction()) {
                LayerTable layers = (LayerTable)tr.GetObject(db.LayerTableId, OpenMode.ForWrite);
                if (!layers.Has("HOLES")) {
                    LayerTableRecord layer = new LayerTableRecord();
                    layer.Name = "HOLES";
                    layer.Color = NrxCAD.Colors.Color.FromColorIndex(NrxCAD.Colors.ColorMethod.ByAci, 1);
                    layers.Add(layer);
                    tr.AddNewlyCreatedDBObject(layer, true);
                }
                BlockTable blocks = (BlockTable)tr.GetObject(db.BlockTableId, OpenMode.ForRead);
                BlockTableRecord model = (BlockTableRecord)tr.GetObject(blocks[BlockTableRecord.ModelSpace], OpenMode.ForWrite);
                for (int i = 0; i < count.Value; ++i) {
                    double angle = 2 * Math.PI * i / count.Value;
                    Point3d at = new Point3d(centre.Value.X + radius.Value * Math.Cos(angle),
                                             centre.Value.Y + radius.Value * Math.Sin(angle), centre.Value.Z);
                    Circle circle = new Circle(at, Vector3d.ZAxis, hole.Value);
                    circle.Layer = "HOLES";
                    model.AppendEntity(circle);
                    tr.AddNewlyCreatedDBObject(circle, true);
                }
                tr.Commit();
            }
            editor.WriteMessage("\n{0} holes of radius {1} drawn on a circle of radius {2} about ({3},{4}).",
                                count.Value, hole.Value, radius.Value, centre.Value.X, centre.Value.Y);
        }
    }
}
