// The program's run: switches, start-up in its fixed order, the command loop.
#include <span>
#include <string_view>

#include "context/year_context.h"
#include "platform/backend.h"
#include "shell/command_loop.h"
#include "shell/dates_notice.h"
#include "shell/hebrew_font.h"
#include "shell/program.h"
#include "shell/start_month.h"
#include "shell/startup_screens.h"
#include "shell/switches.h"

namespace orv {

bool open_screens(Program& p, bool skip_intro) {
    return open_screens(p.platform.windows, p.platform.bios, p.attrs, p.state.language,
                        p.holiday_marks, p.main_window, skip_intro);
}

namespace {

// Start-up after the switches, up to the first month on screen. Returns false
// when the window layer could not start (nothing has been drawn then).
bool start_up(Program& p, bool skip_intro) {
    // The Hebrew names are code page 862 bytes: they need the Hebrew font in
    // the adapter, which only an EGA-class adapter can take.
    if (p.state.language == Language::hebrew && has_ega(p.platform)) load_hebrew_font(p.platform);
    if (!open_screens(p, skip_intro)) return false;

    YearContext& c = p.context;
    c.hebrew_year = 0;
    c.entered_civil_year = 0;
    Window* standby = show_standby(p.platform.windows, static_cast<uint8_t>(p.attrs.dialog_text),
                                   static_cast<uint8_t>(p.attrs.dialog_border));

    const LocalDate today = p.platform.backend.local_date();
    p.state.today_year = today.year;
    p.state.today_month = today.month;
    p.state.today_day = today.day;
    // A clock far outside the calendar's years still shows a month that can
    // be computed: the nearest end of that range.
    const StartMonth start = start_month_for(today);
    c.entered_civil_year = start.year;

    prepare_year_schedules(c, p.env());
    p.platform.windows.wn_close(standby);

    // Only the month shown is drawn; the months before it are stepped silently.
    for (int16_t m = 1; m < start.month; ++m) step_civil_month_forward(c, p.env());
    p.draw_shown_month();
    // A dates file that could not be taken is said once, over the month;
    // the run then goes on as without a file.
    if (!p.personal.notice.empty()) {
        show_dates_notice(p.platform.windows, p.platform.bios,
                          static_cast<uint8_t>(p.attrs.dialog_text),
                          static_cast<uint8_t>(p.attrs.dialog_border), p.personal.notice);
    }
    return true;
}

}  // namespace

int run_program(Program& program, std::span<const std::string_view> args) {
    const SwitchOutcome switches = parse_switches(args);
    if (switches.action != SwitchAction::run) {
        write_switch_output(program.platform.backend, switches.action);
        return switch_exit_status(switches.action);
    }
    const SwitchSettings& s = switches.settings;
    program.state.language = s.language;
    program.state.view_mode = ViewMode::civil;
    program.state.readings_repeat = 0;
    program.platform.windows.direct_video = s.direct_video;
    if (s.black_and_white) apply_black_and_white(program.attrs);
    if (program.dates_path) program.personal = read_personal_dates(*program.dates_path);

    try {
        if (!start_up(program, s.skip_intro)) return 1;
        return command_loop(program);
    } catch (const EndOfRun&) {
        // A terminating signal or the end of a key script: end as F10 does.
        program.platform.windows.wn_end();
        return 1;
    }
}

}  // namespace orv
