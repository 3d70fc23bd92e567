#pragma once
// Registers the classes of platform/drawing/src/db/dimensions (the dimension
// kinds, leaders, feature control frames); the database's class
// registration calls it once its base classes are there.
void oddbRegisterDimensionClasses();
