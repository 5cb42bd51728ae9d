#include "shell/command_loop.h"

#include "context/year_context.h"
#include "holidays/window/holidays_window.h"
#include "platform/keys.h"
#include "readings/window/readings_window.h"
#include "shell/beep.h"
#include "shell/commands.h"
#include "shell/menu.h"
#include "shell/notice.h"
#include "shell/personal_window.h"
#include "shell/program.h"
#include "shell/year_dialog.h"
#include "stats/statistics_window.h"

namespace orv {

namespace {

// The years whose months an arrow may step away from: one month past either
// end of the year-entry range can be reached, no further.
bool step_allowed(const Program& p, bool forward) {
    const YearContext& c = p.context;
    if (p.state.view_mode == ViewMode::hebrew)
        return forward ? c.hebrew_year <= HEBREW_YEAR_LAST : c.hebrew_year >= HEBREW_YEAR_FIRST;
    return forward ? c.civil_year <= CIVIL_YEAR_LAST : c.civil_year >= CIVIL_YEAR_FIRST;
}

void step_month(Program& p, bool forward) {
    if (!step_allowed(p, forward)) {
        error_beep(p.platform.backend);
        return;
    }
    const StepEnv env = p.env();
    if (p.state.view_mode == ViewMode::hebrew) {
        if (forward) {
            step_hebrew_month_forward(p.context, env);
        } else {
            step_hebrew_month_back(p.context, env);
        }
    } else {
        if (forward) {
            step_civil_month_forward(p.context, env);
        } else {
            step_civil_month_back(p.context, env);
        }
    }
    p.draw_shown_month();
}

// F2 and F3: a year from the dialog switches the view to that year's first
// month and rebuilds the festival values and schedules.
void enter_and_show_year(Program& p, YearKind kind) {
    const bool civil = kind == YearKind::civil;
    int16_t& field = civil ? p.context.entered_civil_year : p.context.hebrew_year;
    Platform& pf = p.platform;
    if (enter_year(pf.windows, pf.bios, pf.backend, p.attrs, field, kind) == 0) return;
    p.state.view_mode = civil ? ViewMode::civil : ViewMode::hebrew;
    prepare_year_schedules(p.context, p.env());
    p.draw_shown_month();
}

uint8_t dialog_text(const Program& p) {
    return static_cast<uint8_t>(p.attrs.dialog_text);
}
uint8_t dialog_border(const Program& p) {
    return static_cast<uint8_t>(p.attrs.dialog_border);
}

}  // namespace

Dispatch dispatch_key(Program& p, uint16_t key) {
    WindowLayer& wl = p.platform.windows;
    Bios& bios = p.platform.bios;
    const Language language = p.state.language;
    const Command command = command_of(key);
    switch (command) {
        case Command::menu:
            // Esc leaves the menu with 0, which gives no command.
            return {false, true, show_menu(wl, bios, dialog_text(p), dialog_border(p))};
        case Command::civil_year:
            enter_and_show_year(p, YearKind::civil);
            return {};
        case Command::hebrew_year:
            enter_and_show_year(p, YearKind::hebrew);
            return {};
        case Command::holidays:
            show_holidays(wl, bios, language, dialog_text(p), dialog_border(p), p.state.view_mode,
                          p.context.hebrew_year, 1, p.context.slot[1].month_lengths,
                          p.context.slot[2].month_lengths);
            return {};
        case Command::statistics:
            show_statistics_window(wl, bios, language, dialog_text(p), dialog_border(p), p.context);
            return {};
        case Command::readings: {
            // The readings start from the first Saturday of the month shown.
            const ReadingsClosing closing = show_parshiot_window(
                wl, bios, language, dialog_text(p), dialog_border(p), p.shown_month().first_sabbath,
                p.context.hebrew_year, p.context.schedule_current, p.context.schedule_previous);
            p.state.readings_repeat = closing.readings_repeat;
            // Closed with an arrow (readings_repeat now 1): that arrow is
            // performed next; any other key is dropped.
            return {false, p.state.readings_repeat == 1, closing.key};
        }
        case Command::bar_mitzva:
            show_not_implemented(wl, bios, dialog_text(p), dialog_border(p));
            return {};
        case Command::exit:
            return {true, false, 0};
        case Command::month_back:
        case Command::month_forward:
            step_month(p, command == Command::month_forward);
            // In the readings-repeat state the readings window opens again
            // for the month now shown.
            if (p.state.readings_repeat == 1) return {false, true, keys_of(Command::readings).key};
            return {};
        case Command::personal:
            // Without a dates file the key gives nothing, as any other key.
            if (p.personal.file) {
                const GridDays days = grid_days_of(p.context, p.state.view_mode);
                show_personal_window(wl, bios, language, dialog_text(p), dialog_border(p),
                                     dates_in_grid(*p.personal.file, days));
            }
            return {};
        case Command::none:
            return {};
    }
    return {};
}

int command_loop(Program& p) {
    Dispatch d;
    for (;;) {
        // Parked on every pass, not only before a key wait: a readings window
        // reopened after an arrow would otherwise show the cursor where the
        // month header's last cell left it.
        p.platform.bios.park_cursor();
        uint16_t key = d.next;
        if (!d.has_next) {
            if (p.on_command_wait) p.on_command_wait();
            key = p.platform.bios.read_key();
        }
        d = dispatch_key(p, key);
        if (d.exit) break;
    }
    p.platform.windows.wn_end();
    return 1;
}

}  // namespace orv
