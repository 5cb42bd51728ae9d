// A whole headless run of the program driven by a key script, with the month
// view's invariants checked at every key wait of the command loop. Shared by
// the keys fuzzer and the regression cases in tests/shell.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/civil_calendar.h"
#include "context/year_context.h"
#include "monthview/month_grid.h"
#include "platform/headless_backend.h"
#include "platform/keys.h"
#include "shell/program.h"
#include "shell/startup_screens.h"

namespace orv::fuzzing {

struct KeyScenario {
    LocalDate today;
    std::vector<std::string> args;
    std::vector<uint16_t> keys;
    bool ega = true;  // whether the display adapter answers the EGA query
};

// A key word as a script token: its name, its printable character, or
// 0xNNNN for any other word.
inline std::string key_token(uint16_t word) {
    for (const NamedKey& k : KEY_SCRIPT_NAMES) {
        if (k.word == word) return std::string(k.name);
    }
    const auto c = static_cast<char>(word & 0xFF);
    if (c > ' ' && c < 0x7F && key_word_for_char(c) == word) return std::string(1, c);
    static constexpr std::string_view HEX = "0123456789ABCDEF";
    std::string out = "0x";
    for (int shift = 12; shift >= 0; shift -= 4) out += HEX[(word >> shift) & 0x0F];
    return out;
}

// Tokens separated by blanks: the headless backend's key names, single
// printable characters, or 0xNNNN words. Nothing when a token is unknown.
inline std::optional<std::vector<uint16_t>> parse_keys(std::string_view script) {
    std::vector<uint16_t> keys;
    std::size_t i = 0;
    while (i < script.size()) {
        if (script[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end = script.find(' ', i);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view token = script.substr(i, end - i);
        i = end;
        if (token.size() == 6 && token.substr(0, 2) == "0x") {
            uint16_t word = 0;
            for (const char c : token.substr(2)) {
                const int digit = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                         : -1;
                if (digit < 0) return std::nullopt;
                word = static_cast<uint16_t>(word << 4 | digit);
            }
            keys.push_back(word);
            continue;
        }
        const auto named = parse_key_script(token);
        if (!named || named->size() != 1) return std::nullopt;
        keys.push_back(named->front());
    }
    return keys;
}

// The scenario as it would be written in the regression table.
inline std::string describe(const KeyScenario& s) {
    std::string out = "today " + std::to_string(s.today.year) + "-" +
                      std::to_string(s.today.month) + "-" + std::to_string(s.today.day) +
                      (s.ega ? "" : " (no EGA)") + ", args {";
    for (std::size_t i = 0; i < s.args.size(); ++i) out += (i ? ", \"" : "\"") + s.args[i] + "\"";
    out += "}, keys \"";
    for (std::size_t i = 0; i < s.keys.size(); ++i) out += (i ? " " : "") + key_token(s.keys[i]);
    return out + "\"";
}

namespace detail {

using std::chrono::sys_days;

inline std::optional<sys_days> civil_days(int year, int month, int day) {
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    if (!ymd.ok()) return std::nullopt;
    return sys_days{ymd};
}

// 1 Sunday .. 7 Shabbat.
inline int weekday_of(sys_days d) {
    return static_cast<int>(std::chrono::weekday{d}.c_encoding()) + 1;
}

inline sys_days new_year_days(int16_t hebrew_year) {
    const CivilDate d = civil_new_year_date(hebrew_year);
    return civil_days(d.year, d.month, d.day).value_or(sys_days{});
}

inline std::string date_text(int y, int m, int d) {
    return std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
}

// Days from 1 Tishre to day 1 of month index `month` of the slot's year.
inline int days_before_month(const HebrewYearData& year, int month) {
    int days = 0;
    for (int i = 0; i < month; ++i) days += year.month_lengths[static_cast<std::size_t>(i)];
    return days;
}

}  // namespace detail

// The position against the civil calendar of std::chrono and the civil dates
// of the Hebrew new years: empty when it agrees, else what does not.
inline std::string check_position(const Program& p) {
    using namespace detail;
    const YearContext& c = p.context;
    const int16_t h = c.hebrew_year;
    if (h < 2 || h > 29997) return "Hebrew year " + std::to_string(h);
    // Slots 0..2 carry the month lengths of their years: together they span
    // one new year to the next.
    for (int k = 0; k <= 2; ++k) {
        const HebrewYearData& year = c.slot[static_cast<std::size_t>(k)];
        const auto y = static_cast<int16_t>(h - 1 + k);
        if (year.month_count != 12 && year.month_count != 13)
            return "slot " + std::to_string(k) + " month count " + std::to_string(year.month_count);
        const auto span = (new_year_days(static_cast<int16_t>(y + 1)) - new_year_days(y)).count();
        const int days = days_before_month(year, year.month_count);
        if (days != span)
            return "slot " + std::to_string(k) + " (year " + std::to_string(y) +
                   ") months sum to " + std::to_string(days) + " days, the year has " +
                   std::to_string(span);
    }
    const HebrewYearData& current = c.slot[1];
    if (c.hebrew_month < 0 || c.hebrew_month >= current.month_count)
        return "Hebrew month index " + std::to_string(c.hebrew_month);
    const sys_days month_start =
        new_year_days(h) + std::chrono::days{days_before_month(current, c.hebrew_month)};
    const int length = current.month_lengths[static_cast<std::size_t>(c.hebrew_month)];

    if (p.state.view_mode == ViewMode::hebrew) {
        const auto first = civil_days(c.civil_year, c.civil_month, c.civil_day);
        if (!first)
            return "invalid civil date " + date_text(c.civil_year, c.civil_month, c.civil_day);
        if (*first != month_start)
            return "month " + std::to_string(c.hebrew_month) + " of " + std::to_string(h) +
                   " begins " + std::to_string((*first - month_start).count()) +
                   " days off the new year plus the months before it";
        if (current.new_year_weekday != weekday_of(*first))
            return "weekday of the Hebrew 1st " + std::to_string(current.new_year_weekday) +
                   ", chrono says " + std::to_string(weekday_of(*first));
        return "";
    }
    const auto first = civil_days(c.civil_year, c.civil_month, 1);
    if (!first) return "invalid civil month " + date_text(c.civil_year, c.civil_month, 1);
    if (c.civil_first_weekday != weekday_of(*first))
        return "weekday of the civil 1st " + std::to_string(c.civil_first_weekday) +
               ", chrono says " + std::to_string(weekday_of(*first));
    if (c.hebrew_day < 1 || c.hebrew_day > length)
        return "Hebrew day " + std::to_string(c.hebrew_day) + " in a month of " +
               std::to_string(length);
    const sys_days hebrew_date = month_start + std::chrono::days{c.hebrew_day - 1};
    if (hebrew_date != *first)
        return "the civil 1st is " + std::to_string((*first - hebrew_date).count()) +
               " days off day " + std::to_string(c.hebrew_day) + " of month " +
               std::to_string(c.hebrew_month) + " of " + std::to_string(h);
    return "";
}

// Only the main window is open, and the cursor is parked.
inline std::string check_windows(const Program& p) {
    const WindowLayer& wl = p.platform.windows;
    if (wl.open_count() != 1) return std::to_string(wl.open_count()) + " windows open";
    if (wl.top() != p.main_window) return "the open window is not the main window";
    if (p.platform.screen.cursor_row != SCREEN_ROWS || p.platform.screen.cursor_col != SCREEN_COLS)
        return "cursor at " + std::to_string(p.platform.screen.cursor_row) + "," +
               std::to_string(p.platform.screen.cursor_col) + ", not parked";
    return "";
}

// Erasing a festival label writes blanks in secondary_text over the label
// row, from the cell's primary column through 6 more, where a fresh screen
// has the frame's blanks. In colour the two attributes are the same; under -b
// they differ, and that is how erasing is meant to work, so such a blank is
// not a difference.
inline bool erased_label_blank(const Program& p, int16_t row, int16_t col, Cell got, Cell want) {
    if (got.ch != ' ' || want.ch != ' ') return false;
    if (got.attr != static_cast<uint8_t>(p.attrs.secondary_text & 0xFF)) return false;
    for (std::size_t cell = 1; cell <= 42; ++cell) {
        const CellPosition& pos = CELL_POSITIONS[cell];
        if (row == pos.secondary_row && col >= pos.primary_col && col <= pos.primary_col + 6)
            return true;
    }
    return false;
}

// Builds a second program showing the same month from scratch: the frame, a
// set-up of the month's year and steps up to the month, drawn once at the end
// (as start-up does). Empty when its position and every screen
// cell agree with `p`'s, else the first difference.
inline std::string check_fresh_draw(const Program& p) {
    const YearContext& shown = p.context;
    HeadlessBackend backend(LocalDate{p.state.today_year, p.state.today_month, p.state.today_day},
                            {});
    Program fresh(backend);
    fresh.state.language = p.state.language;
    fresh.state.view_mode = p.state.view_mode;
    fresh.state.today_day = p.state.today_day;
    fresh.state.today_month = p.state.today_month;
    fresh.state.today_year = p.state.today_year;
    fresh.attrs = p.attrs;
    fresh.platform.windows.direct_video = p.platform.windows.direct_video;
    if (!open_screens(fresh, true)) return "the fresh program could not open its screens";

    YearContext& c = fresh.context;
    const StepEnv env = fresh.env();
    if (p.state.view_mode == ViewMode::civil) {
        if (shown.civil_month < 1 || shown.civil_month > 12) return "civil month out of range";
        c.entered_civil_year = shown.civil_year;
        setup_from_civil_year(c, env);
        for (int m = 2; m <= shown.civil_month; ++m) step_civil_month_forward(c, env);
        fresh.draw_shown_month();
        if (c.hebrew_year != shown.hebrew_year || c.hebrew_month != shown.hebrew_month ||
            c.hebrew_day != shown.hebrew_day ||
            c.civil_first_weekday != shown.civil_first_weekday || c.civil_year != shown.civil_year)
            return "a fresh set-up of " + std::to_string(shown.civil_year) + "-" +
                   std::to_string(shown.civil_month) + " gives Hebrew " +
                   std::to_string(c.hebrew_day) + "/" + std::to_string(c.hebrew_month) + "/" +
                   std::to_string(c.hebrew_year) + ", the run has " +
                   std::to_string(shown.hebrew_day) + "/" + std::to_string(shown.hebrew_month) +
                   "/" + std::to_string(shown.hebrew_year);
    } else {
        c.hebrew_year = shown.hebrew_year;
        setup_from_hebrew_year(c, env);
        for (int m = 1; m <= shown.hebrew_month; ++m) step_hebrew_month_forward(c, env);
        fresh.draw_shown_month();
        if (c.hebrew_year != shown.hebrew_year || c.hebrew_month != shown.hebrew_month ||
            c.civil_year != shown.civil_year || c.civil_month != shown.civil_month ||
            c.civil_day != shown.civil_day ||
            c.slot[1].new_year_weekday != shown.slot[1].new_year_weekday)
            return "a fresh set-up of month " + std::to_string(shown.hebrew_month) + " of " +
                   std::to_string(shown.hebrew_year) + " begins on " +
                   detail::date_text(c.civil_year, c.civil_month, c.civil_day) + ", the run has " +
                   detail::date_text(shown.civil_year, shown.civil_month, shown.civil_day);
    }

    for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
        for (int16_t col = 0; col < SCREEN_COLS; ++col) {
            const Cell want = fresh.platform.screen.at(row, col);
            const Cell got = p.platform.screen.at(row, col);
            if (want == got) continue;
            if (erased_label_blank(p, row, col, got, want)) continue;
            return "screen cell row " + std::to_string(row) + " col " + std::to_string(col) +
                   " is char " + std::to_string(got.ch) + " attr " + std::to_string(got.attr) +
                   ", a fresh draw has char " + std::to_string(want.ch) + " attr " +
                   std::to_string(want.attr);
        }
    }
    return "";
}

struct CheckedRun {
    int status = -1;
    int command_waits = 0;
    std::string failure;  // empty when every check held
};

// Runs the scenario to the end of its script, checking at every key wait of
// the command loop; the run stops at the first failed check.
inline CheckedRun run_checked(const KeyScenario& s) {
    HeadlessBackend backend(s.today, s.keys);
    Program program(backend, VideoAdapter{s.ega});
    CheckedRun out;
    program.on_command_wait = [&] {
        ++out.command_waits;
        std::string failure = check_windows(program);
        if (failure.empty()) failure = check_position(program);
        if (failure.empty()) failure = check_fresh_draw(program);
        if (failure.empty()) return;
        out.failure = "command wait " + std::to_string(out.command_waits) + ", after " +
                      std::to_string(backend.keys_read()) + " keys: " + failure;
        throw EndOfRun{1};
    };
    const std::vector<std::string_view> views(s.args.begin(), s.args.end());
    out.status = run_program(program, views);
    if (out.failure.empty() && out.status != 1)
        out.failure = "exit status " + std::to_string(out.status);
    return out;
}

}  // namespace orv::fuzzing
