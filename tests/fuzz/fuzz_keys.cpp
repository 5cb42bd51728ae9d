// Key sequences through the whole program. The input's first bytes choose
// today's date, the orientation, the colours, the screen output, the
// introduction and, optionally, a year entered first (so that the Hebrew view
// is reached); the rest is a sequence of key words, mostly the keys that mean
// something (function keys, arrows, Enter, Esc, Backspace, digits, menu item
// codes) with arbitrary words mixed in. At every key wait of the command loop
// the month view's invariants are checked (key_run_checks.h).
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/key_run_checks.h"

namespace {

using orv::LocalDate;

// Clock years of note: 1970, the edges of the year-entry range 1827..2205
// and years past them, and the ends of what start-up can show (1..6238).
constexpr std::array<int16_t, 12> SPECIAL_YEARS = {1970, 2300, 1826, 1827, 2205, 2206,
                                                   1,    6238, 6239, 9999, 0,    -40};

// Key words that do something somewhere; the arrows, Enter and digits come
// twice, as they are the ones that move the view and fill the dialog.
constexpr std::array<uint16_t, 48> MEANINGFUL_KEYS = {
    orv::KeyWord::F1, orv::KeyWord::F2, orv::KeyWord::F3, orv::KeyWord::F4, orv::KeyWord::F5,
    orv::KeyWord::F6, orv::KeyWord::F7, orv::KeyWord::F8, orv::KeyWord::F9, orv::KeyWord::F10,
    orv::KeyWord::LEFT, orv::KeyWord::RIGHT, orv::KeyWord::UP, orv::KeyWord::DOWN,
    orv::KeyWord::LEFT, orv::KeyWord::RIGHT, orv::KeyWord::ENTER, orv::KeyWord::ESC,
    orv::KeyWord::BACKSPACE, orv::KeyWord::ENTER, 0x0B30, 0x0231, 0x0332, 0x0433, 0x0534, 0x0635,
    0x0736, 0x0837, 0x0938, 0x0A39, 0x0231, 0x0938, 0x0635, 0x0736,
    // The menu's item codes, which the command loop takes as keys too.
    2, 3, 4, 5, 6, 7, 10,
    // Characters with the top bit set: 0xB5 reads as '5', 0x8D as Enter.
    0x00B5, 0x008D, 0x0A39 | 0x80,
    // Keys that mean nothing: none at all, a letter, the space bar, Delete.
    orv::KeyWord::NONE, 0x1E61, 0x3920, 0x0E7F};

constexpr std::size_t MAX_KEYS = 400;

// Four digit keys for `year` (0..9999).
void push_year(std::vector<uint16_t>& keys, int year) {
    const std::array<int, 4> digits = {year / 1000 % 10, year / 100 % 10, year / 10 % 10,
                                       year % 10};
    for (const int d : digits) keys.push_back(orv::key_word_for_char(static_cast<char>('0' + d)));
}

orv::fuzzing::KeyScenario decode(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    orv::fuzzing::KeyScenario s;

    int year = 0;
    if (in.ConsumeIntegralInRange<int>(0, 7) == 0) {
        year = SPECIAL_YEARS[in.ConsumeIntegralInRange<std::size_t>(0, SPECIAL_YEARS.size() - 1)];
    } else {
        year = in.ConsumeIntegralInRange<int>(1827, 2205);
    }
    const int month = in.ConsumeIntegralInRange<int>(1, 12);
    // A clock gives real dates only: the day lies within the month.
    const auto last = std::chrono::year_month_day_last{
        std::chrono::year{year},
        std::chrono::month_day_last{std::chrono::month{static_cast<unsigned>(month)}}};
    const int day = in.ConsumeIntegralInRange<int>(1, static_cast<int>(unsigned{last.day()}));
    s.today = LocalDate{static_cast<int16_t>(year), static_cast<int16_t>(month),
                        static_cast<int16_t>(day)};

    const auto flags = in.ConsumeIntegral<uint8_t>();
    switch (flags & 0x03) {
        case 1:
            s.args.emplace_back("-le");
            break;
        case 2:
        case 3:
            s.args.emplace_back("-lh");
            break;
        default:
            break;
    }
    if ((flags & 0x04) != 0) s.args.emplace_back("-b");
    if ((flags & 0x08) != 0) s.args.emplace_back("-sb");
    const bool intro = (flags & 0x10) != 0;
    if (!intro) s.args.emplace_back("-u");
    s.ega = (flags & 0x20) == 0;
    // The introduction takes the first key.
    if (intro) s.keys.push_back(orv::KeyWord::ENTER);
    switch ((flags >> 6) & 0x03) {
        case 1:
        case 2:
            s.keys.push_back(orv::KeyWord::F3);
            push_year(s.keys, in.ConsumeIntegralInRange<int>(5580, 5972));
            break;
        case 3:
            s.keys.push_back(orv::KeyWord::F2);
            push_year(s.keys, in.ConsumeIntegralInRange<int>(1820, 2212));
            break;
        default:
            break;
    }

    while (in.remaining_bytes() > 0 && s.keys.size() < MAX_KEYS) {
        const auto pick = in.ConsumeIntegral<uint8_t>();
        if (pick < 0xD0) {
            s.keys.push_back(MEANINGFUL_KEYS[pick % MEANINGFUL_KEYS.size()]);
        } else {
            s.keys.push_back(in.ConsumeIntegral<uint16_t>());
        }
    }
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const orv::fuzzing::KeyScenario scenario = decode(data, size);
    // ORV_FUZZ_SHOW=1 prints every input as it is decoded, to read a corpus.
    static const bool show = std::getenv("ORV_FUZZ_SHOW") != nullptr;
    if (show) std::fprintf(stderr, "keys %s\n", orv::fuzzing::describe(scenario).c_str());
    const orv::fuzzing::CheckedRun run = orv::fuzzing::run_checked(scenario);
    if (!run.failure.empty()) {
        std::fprintf(stderr, "keys %s\n  %s\n", orv::fuzzing::describe(scenario).c_str(),
                     run.failure.c_str());
        std::abort();
    }
    return 0;
}
