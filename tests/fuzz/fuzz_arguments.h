// A fuzz input as a command line: its bytes split into arguments at every
// NUL byte. Shared by the targets that drive a program's arguments.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orv::fuzzing {

// Empty input is the bare program name; otherwise every NUL ends one argument
// and what follows the last NUL is one more (possibly empty).
inline std::vector<std::string> split_arguments(const uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    if (size == 0) return args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    args.push_back(current);
    return args;
}

}  // namespace orv::fuzzing
