// The program-wide records, owned by one object made in main (or by a test),
// and the entry that runs the program on them.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "calendar/modes.h"
#include "calendar/year_context.h"
#include "monthview/month_view.h"
#include "platform/platform.h"
#include "shell/display_attributes.h"

namespace orv {

struct CalendarState {
    Language language = Language::english;
    ViewMode view_mode = ViewMode::civil;
    int16_t today_day = 0;
    int16_t today_month = 0;
    int16_t today_year = 0;
    int16_t readings_repeat = 0;  // 1 while the readings window was left with an arrow
};

// Screen cell indexes (1..42) that carry a holiday label; 0 is free, filled
// from the front.
inline constexpr std::size_t HOLIDAY_MARK_SLOTS = 20;
using HolidayMarks = std::array<int16_t, HOLIDAY_MARK_SLOTS>;

struct Program {
    explicit Program(Backend& backend, VideoAdapter adapter = VideoAdapter{})
        : platform(backend, adapter), attrs(stored_display_attributes()), month_view(*this) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Platform platform;
    CalendarState state;
    YearContext context;
    DisplayAttributes attrs;
    HolidayMarks holiday_marks{};
    // The Hebrew date of the grid's first Saturday (logical cell 7), as the
    // last drawn grid left it; first_sabbath_year is the Hebrew year it
    // belongs to (hebrew_year, or hebrew_year + 1 past the year's last month).
    int16_t first_sabbath_day = 0;
    int16_t first_sabbath_month = 0;
    int16_t first_sabbath_year = 0;
    Window* main_window = nullptr;
    MonthView month_view;
    // Test hook: called at every key wait of the command loop, after the
    // cursor is parked and before the key is read.
    std::function<void()> on_command_wait;

    // What the calendar operations need from the program.
    StepEnv env() { return StepEnv{state.language, state.view_mode, &month_view}; }
};

// Runs the program with the arguments after the program name: switches,
// start-up, the command loop. Returns the exit status (always 1).
int run_program(Program& program, std::span<const std::string_view> args);

}  // namespace orv
