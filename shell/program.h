// The program-wide records, owned by one object made in main (or by a test),
// and the entry that runs the program on them.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "context/year_context.h"
#include "monthview/month_grid.h"
#include "platform/platform.h"
#include "shell/calendar_state.h"
#include "shell/display_attributes.h"
#include "shell/month_view.h"
#include "shell/personal_marks.h"

namespace orv {

struct Program {
    explicit Program(Backend& backend, VideoAdapter adapter = VideoAdapter{})
        : platform(backend, adapter), attrs(stored_display_attributes()) {}
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Platform platform;
    CalendarState state;
    YearContext context;
    DisplayAttributes attrs;
    HolidayMarks holiday_marks{};
    Window* main_window = nullptr;
    // The dates file: the path start-up reads it from (none: no file is
    // read), what was read, and the grid cells marked now.
    std::optional<std::string> dates_path;
    PersonalDates personal;
    PersonalMarks personal_marks{};
    // Test hook: called at every key wait of the command loop, after the
    // cursor is parked and before the key is read.
    std::function<void()> on_command_wait;

    // What the calendar operations need from the program.
    StepEnv env() const { return StepEnv{state.view_mode}; }
    // The month on screen, as a value.
    MonthGrid shown_month() const { return month_grid_of(context, state.view_mode, state.today()); }
    // Paints the month the context is positioned on: after a set-up or a
    // step, the screen shows what it has moved to.
    void draw_shown_month() {
        draw_month_view(platform.bios, holiday_marks, attrs, state, context);
        if (personal.file) {
            // The marks leave the cursor where the header left it.
            const CursorPosition cursor = platform.bios.get_cursor(0);
            const GridDays days = grid_days_of(context, state.view_mode);
            draw_personal_marks(platform.bios, personal_marks, attrs.holiday_label, attrs.main_text,
                                state.language, days, dates_in_grid(*personal.file, days));
            platform.bios.set_cursor(0, cursor.row, cursor.col);
        }
    }
};

// The start-up screens (shell/startup_screens.h) on the program's records.
bool open_screens(Program& p, bool skip_intro);

// Runs the program with the arguments after the program name: switches,
// start-up, the command loop. Returns the exit status (always 1).
int run_program(Program& program, std::span<const std::string_view> args);

}  // namespace orv
