#pragma once
// kitbase is built with hidden symbols: what other modules call is marked.
#define KITBASE_API __attribute__((visibility("default")))
