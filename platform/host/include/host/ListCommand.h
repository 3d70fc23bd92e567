#pragma once
// LIST, the host's command that describes selected entities: for each its
// class (the DXF name), layer, space, handle and extents, then the lines
// that the detail printer of its class adds (the host's own for lines,
// circles, arcs, polylines and points; a module adds its own for its
// classes, such as a solid's volume and area).
class OdDbEntity;
class OdRxClass;

// Prints lines about the entity on the command line (kvutPrintf), each
// beginning with "\n".
typedef void (*ZarnListDetail)(const OdDbEntity& entity);

// The printer for entities of the class and of classes derived from it
// that have none of their own; replaces one there. Null removes it.
void zarnSetListDetail(const OdRxClass* entityClass, ZarnListDetail detail);
