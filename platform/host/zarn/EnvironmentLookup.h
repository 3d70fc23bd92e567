#pragma once
// getenv's search of an environment block, with defaults for names the
// block lacks. zarn answers every getenv of the process with it (see
// ModelerAllocator.cpp), so it keeps getenv's rules: the first entry wins,
// a name matches only up to its '=', and an empty name is never found.
#include <cstring>

namespace zarn {

struct EnvironmentDefault {
    const char* name;
    const char* value;
};

inline char* environmentValue(char* const* environment, const char* name, const EnvironmentDefault* defaults,
                              size_t defaultCount)
{
    if (!name || !*name)
        return nullptr;
    const size_t length = std::strlen(name);
    for (char* const* entry = environment; entry && *entry; ++entry) {
        if (std::strncmp(*entry, name, length) == 0 && (*entry)[length] == '=')
            return *entry + length + 1;
    }
    for (size_t i = 0; i < defaultCount; ++i) {
        if (std::strcmp(defaults[i].name, name) == 0)
            return const_cast<char*>(defaults[i].value);
    }
    return nullptr;
}

}  // namespace zarn
