#pragma once
// What sculptor publishes for point clouds: the getter of the computed
// system variable "POINTCLOUDMANAGERSTATE" and the attach function offered
// to other modules under "VCMD_POINTCLOUD_ATTACH".
#include <drawing/ResBuf.h>

class OdRxDictionary;

#pragma GCC visibility push(hidden)

// A new short: 1 while the point cloud manager palette exists and shows, else 0.
resbuf* getPointCloudManagerState();

// Attaches the file named by the string entry "POINTCLOUDPATH" of the
// arguments; the attach command's status, RTERROR without arguments or
// without that entry. Takes over the caller's reference to the arguments.
int attachPointCloudFromArguments(OdRxDictionary* arguments);

#pragma GCC visibility pop
