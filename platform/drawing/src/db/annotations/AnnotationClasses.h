#pragma once
// Registers the classes of platform/drawing/src/db/annotations; the database's
// class registration calls it once its base classes are there.
void oddbRegisterAnnotationClasses();
// The object contexts and their extension on the annotative classes (after
// the dimension classes).
void oddbRegisterObjectContextClasses();
