#pragma once
// printcore is built with hidden symbols: what other modules call is marked.
#define PRINTCORE_API __attribute__((visibility("default")))
