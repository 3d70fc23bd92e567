#pragma once
// spacekit is built with hidden symbols: what the 3D plug-ins call is marked.
#define SPACEKIT_API __attribute__((visibility("default")))
