// A long headless run: random key words, seeded, in scripts of a few
// thousand keys, each script a whole run of the program from one of several
// start dates in English and Hebrew orientation. Prints the keys run, the
// time taken and the resident memory sampled as it goes, so that memory can
// be seen to stay flat:
//
//   rss <keys run so far> <VmRSS kB>
//   keys <keys run> runs <runs> seconds <wall time> per_key_us <mean>
//   memory first <kB> last <kB> max <kB> hwm <VmHWM kB>
//   failures <count>
//
// A failure is a run that did not end with status 1 and every window
// closed, a command-loop wait with a pop-up still open, or an exception.
// Usage: orv_soak [KEYS [SEED]]; 1000000 keys and seed 1 by default. The
// exit status is 0 when there was no failure.
#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/keys.h"
#include "shell/program.h"

namespace {

using namespace orv;

constexpr std::size_t DEFAULT_KEYS = 1000000;
constexpr std::size_t KEYS_PER_SCRIPT = 5000;
// Memory is sampled this many times over the run (and at its end).
constexpr std::size_t SAMPLES = 20;

struct Start {
    LocalDate today;
    std::array<std::string_view, 3> args;  // empty entries are left out
};

// Both ends of the range, a few dates between, both orientations, both
// screen-output modes and both colour sets.
constexpr std::array<Start, 6> STARTS = {{
    {{1827, 1, 1}, {"-u", "", ""}},
    {{2205, 12, 20}, {"-u", "-lh", ""}},
    {{2024, 10, 3}, {"-u", "", ""}},
    {{2025, 9, 1}, {"-u", "-lh", "-sb"}},
    {{1900, 3, 15}, {"-u", "-b", ""}},
    {{2100, 6, 30}, {"-lh", "-b", ""}},
}};

// Keys that mean something in some screen; the arrows come twice as often.
constexpr std::array<uint16_t, 20> MEANINGFUL = {
    KeyWord::F1,    KeyWord::F2,   KeyWord::F3,        KeyWord::F4,   KeyWord::F5,
    KeyWord::F6,    KeyWord::F7,   KeyWord::F8,        KeyWord::F9,   KeyWord::LEFT,
    KeyWord::RIGHT, KeyWord::LEFT, KeyWord::RIGHT,     KeyWord::UP,   KeyWord::DOWN,
    KeyWord::ENTER, KeyWord::ESC,  KeyWord::BACKSPACE, KeyWord::LEFT, KeyWord::RIGHT};

// A script of `count` key words: meaningful keys, digits for the year
// dialogs, runs of one arrow long enough to reach the ends of the range,
// arbitrary words, and rarely F10 so that most scripts are run to the end.
std::vector<uint16_t> random_script(std::mt19937& rng, std::size_t count) {
    std::uniform_int_distribution<int> pick(0, 9999);
    std::uniform_int_distribution<int> word(0, 0xFFFF);
    std::uniform_int_distribution<int> digit('0', '9');
    std::uniform_int_distribution<int> run_length(20, 400);
    std::vector<uint16_t> keys;
    keys.reserve(count);
    while (keys.size() < count) {
        const int p = pick(rng);
        if (p < 30) {
            const uint16_t arrow = p % 2 == 0 ? KeyWord::LEFT : KeyWord::RIGHT;
            for (int n = run_length(rng); n > 0 && keys.size() < count; --n) keys.push_back(arrow);
        } else if (p < 32) {
            keys.push_back(KeyWord::F10);
        } else if (p < 6000) {
            keys.push_back(MEANINGFUL[static_cast<std::size_t>(p) % MEANINGFUL.size()]);
        } else if (p < 8500) {
            keys.push_back(key_word_for_char(static_cast<char>(digit(rng))));
        } else {
            keys.push_back(static_cast<uint16_t>(word(rng)));
        }
    }
    return keys;
}

// The value in kB of a "Name:   1234 kB" line of /proc/self/status; 0 when
// it cannot be read.
long status_kb(std::string_view name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.size() > name.size() && line.compare(0, name.size(), name) == 0 &&
            line[name.size()] == ':') {
            const char* p = line.c_str() + name.size() + 1;
            while (*p == ' ' || *p == '\t') ++p;
            long kb = 0;
            std::from_chars(p, line.c_str() + line.size(), kb);
            return kb;
        }
    }
    return 0;
}

std::optional<unsigned long> parse_count(const char* text) {
    unsigned long value = 0;
    const char* end = text + std::strlen(text);
    const auto [ptr, ec] = std::from_chars(text, end, value);
    if (ec != std::errc{} || ptr != end || value == 0) return std::nullopt;
    return value;
}

// One run of the program on a script; returns the keys it read and counts
// what went wrong in `failures`.
std::size_t run_once(const Start& start, std::vector<uint16_t> keys, int& failures) {
    HeadlessBackend backend(start.today, std::move(keys));
    const auto program = std::make_unique<Program>(backend);
    Program& p = *program;
    int open_at_wait = 0;
    p.on_command_wait = [&] {
        if (p.platform.windows.open_count() != 1) ++open_at_wait;
    };
    std::vector<std::string_view> args;
    for (std::string_view a : start.args) {
        if (!a.empty()) args.push_back(a);
    }
    int status = 0;
    try {
        status = run_program(p, args);
    } catch (const std::exception& e) {
        std::printf("failure: exception %s\n", e.what());
        ++failures;
        return backend.keys_read();
    }
    if (status != 1 || p.platform.windows.open_count() != 0 || !backend.ended() ||
        open_at_wait != 0) {
        std::printf("failure: status %d, %zu windows left open, %d waits with a pop-up open\n",
                    status, p.platform.windows.open_count(), open_at_wait);
        ++failures;
    }
    return backend.keys_read();
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t total = DEFAULT_KEYS;
    unsigned long seed = 1;
    if (argc > 1) {
        const auto n = parse_count(argv[1]);
        if (!n) {
            std::fprintf(stderr, "usage: orv_soak [KEYS [SEED]]\n");
            return 2;
        }
        total = *n;
    }
    if (argc > 2) {
        const auto s = parse_count(argv[2]);
        if (!s) {
            std::fprintf(stderr, "usage: orv_soak [KEYS [SEED]]\n");
            return 2;
        }
        seed = *s;
    }

    std::mt19937 rng(static_cast<std::mt19937::result_type>(seed));
    const std::size_t sample_every = std::max<std::size_t>(total / SAMPLES, 1);
    std::vector<long> samples;
    std::size_t done = 0;
    std::size_t next_sample = 0;
    int runs = 0;
    int failures = 0;
    const auto began = std::chrono::steady_clock::now();
    while (done < total) {
        const Start& start = STARTS[static_cast<std::size_t>(runs) % STARTS.size()];
        const std::size_t count = std::min(KEYS_PER_SCRIPT, total - done);
        // A run read at least its first key; one that ends there (F10 first)
        // still moves the count on.
        done += std::max<std::size_t>(run_once(start, random_script(rng, count), failures), 1);
        ++runs;
        if (done >= next_sample || done >= total) {
            samples.push_back(status_kb("VmRSS"));
            std::printf("rss %zu %ld\n", done, samples.back());
            std::fflush(stdout);
            next_sample = done + sample_every;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    long max_kb = 0;
    for (long kb : samples) max_kb = std::max(max_kb, kb);
    std::printf("keys %zu runs %d seconds %.3f per_key_us %.3f\n", done, runs, seconds,
                seconds * 1e6 / static_cast<double>(done));
    std::printf("memory first %ld last %ld max %ld hwm %ld\n", samples.front(), samples.back(),
                max_kb, status_kb("VmHWM"));
    std::printf("failures %d\n", failures);
    return failures == 0 ? 0 : 1;
}
