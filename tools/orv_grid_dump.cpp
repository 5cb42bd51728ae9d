// Drives the month view headless over the whole reachable range and prints
// what every drawn grid shows, read back from the emulated screen:
//
//   M <view c|h> <year> <month> <month_count>
//       civil view: civil year and month 1..12 (month_count 0);
//       Hebrew view: Hebrew year, month index (0 = Tishre), its month count
//   T <year> <month> <day>           today's civil date for this grid
//   H <primary year> <secondary year> <row 1 name> <row 2 text>
//   S <day> <month index> <year>     the first Saturday's Hebrew date
//   C <cell> <primary> <secondary> <today 0|1> <label>
//       one line per logical cell 1..42; blank numbers print as 0, no label
//       as "-"
//
// Texts print with blanks as "_"; in Hebrew orientation as hex bytes.
//
// Usage: orv_grid_dump [civil|hebrew|both] [en|he] [screen|value]
// With "value" the S and C lines come from the month's value (the MonthGrid
// of the context as stepped) instead of the screen; the H line is the
// screen's in both. The first Saturday is always the value's: the screen
// does not show it.
// The civil walk runs from December 1826 to January 2206, the Hebrew walk
// from Elul 5586 to Tishre 5966, both by the month steps, each month drawn after its step.
#include <cstdio>
#include <string>
#include <string_view>

#include "calendar/civil_calendar.h"
#include "context/month_cells.h"
#include "context/year_context.h"
#include "holidays/holiday_table.h"
#include "monthview/holiday_labels.h"
#include "monthview/month_grid.h"
#include "platform/headless_backend.h"
#include "shell/program.h"

namespace {

using namespace orv;

std::string printable(std::string text, bool hex) {
    if (hex) {
        static constexpr char DIGITS[] = "0123456789ABCDEF";
        std::string out;
        for (const char ch : text) {
            const auto b = static_cast<unsigned char>(ch);
            out.push_back(DIGITS[b >> 4]);
            out.push_back(DIGITS[b & 0x0F]);
        }
        return out.empty() ? "-" : out;
    }
    for (char& ch : text) {
        if (ch == ' ') ch = '_';
    }
    return text.empty() ? "-" : text;
}

std::string trimmed(const Screen& s, int16_t row, int16_t first, int16_t last) {
    std::string out;
    for (int16_t col = first; col <= last; ++col)
        out.push_back(static_cast<char>(s.at(row, col).ch));
    const auto begin = out.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    return out.substr(begin, out.find_last_not_of(' ') - begin + 1);
}

int16_t number_at(const Screen& s, int16_t row, int16_t col) {
    int16_t value = 0;
    for (int16_t k = 0; k < 2; ++k) {
        const uint8_t ch = s.at(row, static_cast<int16_t>(col + k)).ch;
        if (ch >= '0' && ch <= '9') value = static_cast<int16_t>(value * 10 + (ch - '0'));
    }
    return value;
}

CivilDate add_days(CivilDate d, int days) {
    return civil_date_plus(d, days);
}

class Dumper {
public:
    Dumper(Program& p, bool hebrew_letters, bool from_value)
        : p_(p), hex_(hebrew_letters), from_value_(from_value) {}

    void set_today(CivilDate d) {
        p_.state.today_year = d.year;
        p_.state.today_month = d.month;
        p_.state.today_day = d.day;
    }

    void dump(char view, int16_t year, int16_t month, int16_t month_count) {
        const Screen& s = p_.platform.screen;
        const DisplayAttributes& a = p_.attrs;
        std::string out;
        out += "M " + std::string(1, view) + " " + std::to_string(year) + " " +
               std::to_string(month) + " " + std::to_string(month_count) + "\n";
        out += "T " + std::to_string(p_.state.today_year) + " " +
               std::to_string(p_.state.today_month) + " " + std::to_string(p_.state.today_day) +
               "\n";
        out += "H " + trimmed(s, 1, 2, 5) + " " + trimmed(s, 2, 7, 10) + " " +
               printable(trimmed(s, 1, 61, 77), hex_) + " " +
               printable(trimmed(s, 2, 61, 77), hex_) + "\n";
        const MonthGrid grid = p_.shown_month();
        out += "S " + std::to_string(grid.first_sabbath.day) + " " +
               std::to_string(grid.first_sabbath.month) + " " +
               std::to_string(grid.first_sabbath.year) + "\n";
        for (int16_t j = 1; j <= 42; ++j) {
            if (from_value_) {
                const MonthCell& cell = grid.cell(j);
                std::string label;
                if (cell.holiday != NO_HOLIDAY) {
                    label = holiday_label(static_cast<Festival>(cell.holiday),
                                          hex_ ? Language::hebrew : Language::english);
                }
                out += "C " + std::to_string(j) + " " + std::to_string(cell.primary) + " " +
                       std::to_string(cell.secondary) + " " + (cell.today ? "1 " : "0 ") +
                       printable(label, hex_) + "\n";
                continue;
            }
            const int16_t screen_cell =
                screen_cell_of(j, hex_ ? Language::hebrew : Language::english);
            const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(screen_cell)];
            const bool today =
                s.at(pos.primary_row, pos.primary_col).attr == (a.today_primary & 0xFF) &&
                s.at(pos.secondary_row, pos.secondary_col).attr == (a.today_secondary & 0xFF);
            std::string label;
            for (int16_t k = 0; k < 6; ++k) {
                label.push_back(static_cast<char>(
                    s.at(pos.secondary_row, static_cast<int16_t>(pos.primary_col + k)).ch));
            }
            label.erase(label.find_last_not_of(' ') + 1);
            out += "C " + std::to_string(j) + " " +
                   std::to_string(number_at(s, pos.primary_row, pos.primary_col)) + " " +
                   std::to_string(number_at(s, pos.secondary_row, pos.secondary_col)) + " " +
                   (today ? "1 " : "0 ") + printable(label, hex_) + "\n";
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
    }

private:
    Program& p_;
    bool hex_;
    bool from_value_;
};

// Today for the k-th grid of the civil walk showing (year, month): a day of
// the month, its last day, a day of the following month (often among the
// trailing cells) or a day of the month before (never on the grid).
CivilDate civil_today(int k, int16_t year, int16_t month) {
    const CivilDate first{year, month, 1};
    switch (k % 4) {
        case 0:
            return CivilDate{year, month, static_cast<int16_t>(1 + (k * 7) % 28)};
        case 1:
            return CivilDate{year, month, civil_month_length(month, year)};
        case 2:
            return add_days(first, civil_month_length(month, year) + k % 9);
        default:
            return add_days(first, -15);
    }
}

void civil_walk(Program& p, Dumper& out) {
    YearContext& ctx = p.context;
    p.state.view_mode = ViewMode::civil;
    ctx.entered_civil_year = 1827;
    prepare_year_schedules(ctx, p.env());
    setup_from_civil_year(ctx, p.env());
    int k = 0;
    out.set_today(civil_today(k, 1826, 12));
    step_civil_month_back(ctx, p.env());
    p.draw_shown_month();
    out.dump('c', ctx.civil_year, ctx.civil_month, 0);
    while (!(ctx.civil_year == 2206 && ctx.civil_month == 1)) {
        ++k;
        const int16_t month = static_cast<int16_t>(ctx.civil_month == 12 ? 1 : ctx.civil_month + 1);
        const int16_t year =
            static_cast<int16_t>(ctx.civil_month == 12 ? ctx.civil_year + 1 : ctx.civil_year);
        out.set_today(civil_today(k, year, month));
        step_civil_month_forward(ctx, p.env());
        p.draw_shown_month();
        out.dump('c', ctx.civil_year, ctx.civil_month, 0);
    }
}

void hebrew_walk(Program& p, Dumper& out) {
    YearContext& ctx = p.context;
    p.state.view_mode = ViewMode::hebrew;
    ctx.hebrew_year = 5587;
    prepare_year_schedules(ctx, p.env());
    setup_from_hebrew_year(ctx, p.env());
    // A day of Elul 5586, the first grid.
    out.set_today(add_days(CivilDate{ctx.civil_year, ctx.civil_month, ctx.civil_day}, -20));
    step_hebrew_month_back(ctx, p.env());
    p.draw_shown_month();
    const auto dump = [&] {
        out.dump('h', ctx.hebrew_year, ctx.hebrew_month, ctx.slot[1].month_count);
    };
    dump();
    int k = 0;
    while (!(ctx.hebrew_year == 5966 && ctx.hebrew_month == 0)) {
        ++k;
        // The next month's grid has at least 36 dated cells from its 1st;
        // every seventh grid gets a today just before its 1st.
        const int16_t length =
            ctx.slot[1].month_lengths[static_cast<std::size_t>(ctx.hebrew_month)];
        const CivilDate next_first =
            add_days(CivilDate{ctx.civil_year, ctx.civil_month, ctx.civil_day}, length);
        out.set_today(add_days(next_first, k % 7 == 6 ? -1 : (k * 3) % 36));
        step_hebrew_month_forward(ctx, p.env());
        p.draw_shown_month();
        dump();
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string_view walk = argc > 1 ? argv[1] : "both";
    const std::string_view lang = argc > 2 ? argv[2] : "en";
    const std::string_view source = argc > 3 ? argv[3] : "screen";
    if ((walk != "civil" && walk != "hebrew" && walk != "both") || (lang != "en" && lang != "he") ||
        (source != "screen" && source != "value")) {
        std::fprintf(stderr, "usage: orv_grid_dump [civil|hebrew|both] [en|he] [screen|value]\n");
        return 2;
    }
    const bool from_value = source == "value";
    const bool hebrew_letters = lang == "he";
    if (walk != "hebrew") {
        HeadlessBackend backend(LocalDate{2024, 10, 3}, {});
        Program program(backend);
        program.state.language = hebrew_letters ? Language::hebrew : Language::english;
        Dumper out(program, hebrew_letters, from_value);
        civil_walk(program, out);
    }
    if (walk != "civil") {
        HeadlessBackend backend(LocalDate{2024, 10, 3}, {});
        Program program(backend);
        program.state.language = hebrew_letters ? Language::hebrew : Language::english;
        Dumper out(program, hebrew_letters, from_value);
        hebrew_walk(program, out);
    }
    return 0;
}
