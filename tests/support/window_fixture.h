// A headless program for the tests of the pop-up windows over the month
// view: a month is set up as the program shows it, a window is opened, and
// the screen is read where the key script runs out inside it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "context/year_context.h"
#include "holidays/window/holidays_window.h"
#include "platform/code_pages.h"
#include "platform/headless_backend.h"
#include "readings/window/readings_window.h"
#include "shell/program.h"
#include "stats/statistics_window.h"
#include "tests/support/golden_file.h"

namespace orv::test_support {

// The part of the screen a window's box covers (border included).
struct Box {
    int16_t row = 0;
    int16_t col = 0;
    int16_t rows = 0;
    int16_t cols = 0;
};

class WindowBench {
public:
    explicit WindowBench(Language language, ViewMode view = ViewMode::civil,
                         std::vector<uint16_t> keys = {})
        : backend(LocalDate{2024, 10, 3}, std::move(keys)), program(backend) {
        program.state.language = language;
        program.state.view_mode = view;
    }

    HeadlessBackend backend;
    Program program;

    // Civil view of `month` (1..12) of `year`, drawn as start-up shows
    // today's month: context and schedules of the year, then steps.
    void show_civil_month(int16_t year, int16_t month) {
        program.state.view_mode = ViewMode::civil;
        program.context.entered_civil_year = year;
        const StepEnv env = program.env();
        prepare_year_schedules(program.context, env);
        setup_from_civil_year(program.context, env);
        for (int16_t m = 2; m <= month; ++m) step_civil_month_forward(program.context, env);
        program.draw_shown_month();
    }

    // Hebrew view of month index `index` (0 = Tishre) of `year`, as F3 and
    // then Right arrows show it.
    void show_hebrew_month(int16_t year, int16_t index) {
        program.state.view_mode = ViewMode::hebrew;
        program.context.hebrew_year = year;
        const StepEnv env = program.env();
        setup_from_hebrew_year(program.context, env);
        program.draw_shown_month();
        prepare_year_schedules(program.context, env);
        for (int16_t m = 1; m <= index; ++m) {
            step_hebrew_month_forward(program.context, env);
            program.draw_shown_month();
        }
    }

    // Runs `open`, a window that waits for a key; true when the key script
    // ran out inside it (the screen is then final_screen()).
    template <class Open>
    bool run_to_key_wait(Open&& open) {
        try {
            open();
        } catch (const EndOfRun&) {
            return true;
        }
        return false;
    }

    const Screen& screen() const { return backend.final_screen(); }
    CodePage code_page() const {
        return program.state.language == Language::hebrew ? CodePage::cp862 : CodePage::cp437;
    }
};

// The three windows over the month view, opened on the program's records as
// the command loop opens them.
inline int16_t open_holidays(Program& p, int16_t year, int16_t display, const MonthArray& lengths_y,
                             const MonthArray& lengths_next) {
    return show_holidays(p.platform.windows, p.platform.bios, p.state.language,
                         static_cast<uint8_t>(p.attrs.dialog_text),
                         static_cast<uint8_t>(p.attrs.dialog_border), p.state.view_mode, year,
                         display, lengths_y, lengths_next);
}
inline int16_t open_holidays(Program& p) {
    return open_holidays(p, p.context.hebrew_year, 1, p.context.slot[1].month_lengths,
                         p.context.slot[2].month_lengths);
}
inline void open_statistics(Program& p) {
    show_statistics_window(p.platform.windows, p.platform.bios, p.state.language,
                           static_cast<uint8_t>(p.attrs.dialog_text),
                           static_cast<uint8_t>(p.attrs.dialog_border), p.context);
}
// The readings window from the first Saturday of the month on screen.
inline ReadingsClosing open_readings(Program& p, const ParshaSchedule& current,
                                     const ParshaSchedule& previous) {
    return show_parshiot_window(
        p.platform.windows, p.platform.bios, p.state.language,
        static_cast<uint8_t>(p.attrs.dialog_text), static_cast<uint8_t>(p.attrs.dialog_border),
        p.shown_month().first_sabbath, p.context.hebrew_year, current, previous);
}
inline ReadingsClosing open_readings(Program& p) {
    return open_readings(p, p.context.schedule_current, p.context.schedule_previous);
}

// One interior row of a window as the screen's bytes (no code page).
inline std::string screen_bytes(const Screen& s, int16_t row, int16_t col, int16_t count) {
    std::string out;
    for (int16_t c = col; c < col + count; ++c) out.push_back(static_cast<char>(s.at(row, c).ch));
    return out;
}

// The box's text, one UTF-8 line per row, and its attributes, one line of
// two-digit hex values per row.
inline std::string box_text(const Screen& s, const Box& b, CodePage cp) {
    std::string out;
    for (int16_t r = b.row; r < b.row + b.rows; ++r) {
        for (int16_t c = b.col; c < b.col + b.cols; ++c)
            append_utf8(out, code_page_char(cp, s.at(r, c).ch));
        out.push_back('\n');
    }
    return out;
}

inline std::string box_attributes(const Screen& s, const Box& b) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string out;
    for (int16_t r = b.row; r < b.row + b.rows; ++r) {
        for (int16_t c = b.col; c < b.col + b.cols; ++c) {
            out.push_back(DIGITS[s.at(r, c).attr >> 4]);
            out.push_back(DIGITS[s.at(r, c).attr & 0x0F]);
        }
        out.push_back('\n');
    }
    return out;
}

// Compares `actual` with the file ORV_TEST_DATA_DIR/<name>.
inline void expect_golden_file(const std::string& name, const std::string& actual) {
    test_support::expect_golden_file(ORV_TEST_DATA_DIR, name, actual);
}

// The window's box against <name>.txt (text) and <name>.attr (attributes).
inline void expect_golden_box(const WindowBench& bench, const Box& box, const std::string& name) {
    expect_golden_file(name + ".txt", box_text(bench.screen(), box, bench.code_page()));
    expect_golden_file(name + ".attr", box_attributes(bench.screen(), box));
}

}  // namespace orv::test_support
