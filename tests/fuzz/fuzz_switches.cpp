// Any command line through the whole program: the input's bytes split into
// arguments at every NUL byte. The run must end as the switches' rules say:
// exit status 1 (0 for --help and --version), one exact message or the help
// text with nothing drawn, or a
// silent start with the settings asked for.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_arguments.h"
#include "tests/fuzz/switch_outcome.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = orv::fuzzing::split_arguments(data, size);
    const orv::fuzzing::SwitchRun run = orv::fuzzing::run_switches(args);
    const std::string failure = orv::fuzzing::check_switch_run(args, run);
    if (!failure.empty()) {
        std::fprintf(stderr, "switches %s: %s\n", orv::fuzzing::describe_args(args).c_str(),
                     failure.c_str());
        std::abort();
    }
    return 0;
}
