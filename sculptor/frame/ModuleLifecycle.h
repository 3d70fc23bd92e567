#pragma once
// What sculptor sets up in the host when the host initialises it, and takes
// back when the host unloads it.
#pragma GCC visibility push(hidden)

// The command manager (the one that exists, else a new one), the command
// table, the point cloud manager palette, "POINTCLOUDMANAGERSTATE" and
// "VCMD_POINTCLOUD_ATTACH".
void initModule();
// Every row of the command table through the command manager; a row the
// host refuses is left out.
void registerCommands();
// Releases the command manager (every command recorded in it leaves the
// host, also other modules'), then takes back the rest of initModule and
// deletes the store of remembered values.
void unloadModule();

#pragma GCC visibility pop
