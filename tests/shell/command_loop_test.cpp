// The command loop driven through whole runs: start-up, dispatch, month
// stepping at the bounds, the readings-repeat state and exit.
#include <chrono>
#include <string>
#include <vector>

#include "calendar/hebrew_year.h"
#include "shell_run.h"

namespace orv {
namespace {

using test_support::run_keys;
using test_support::ShellRun;
using test_support::text_row;

// Each test feeds a scripted string of keys to a complete program run and then reads what is left
// behind: the calendar context, the beep and key counters, or the picture at the last key wait.
// Many tests hold no expected screen; they reach the same place by a second script and compare the
// two runs. A run ends on exit or when its keys run out, so the last key of a script decides which
// screen is compared.
constexpr LocalDate TODAY{2024, 10, 3};

// Screens of two runs at their last key wait are the same, cell for cell.
void expect_same_screen(const ShellRun& a, const ShellRun& b, const std::string& what) {
    // Only the final pictures are compared. Two runs that beeped or read keys differently still
    // match here, so callers check those counters themselves.
    const std::string diff =
        test_support::screen_difference(a.backend.final_screen(), b.backend.final_screen());
    EXPECT_TRUE(diff.empty()) << what << ": " << diff << "\n" << a.text() << b.text();
}

// How many windows are open at the last key wait (the main window is one).
struct WindowsAtLastWait {
    // Overwritten at each key wait, so the value left after the run belongs to the last one.
    std::size_t count = 0;
};
// The hook has to be in place before start(), because start() plays the whole script. It keeps a
// reference to w, so w must outlive the returned run.
std::unique_ptr<ShellRun> run_counting(LocalDate today, std::string_view script,
                                       const std::vector<std::string>& args, WindowsAtLastWait& w) {
    auto keys = parse_key_script(script);
    EXPECT_TRUE(keys.has_value()) << script;
    // A script that does not parse has already failed the test above; the run then goes on with no
    // keys instead of reading an empty optional.
    auto r = std::make_unique<ShellRun>(today, keys.value_or(std::vector<uint16_t>{}));
    // The hook is stored inside the object it points to. The raw pointer stays valid when the
    // unique_ptr is returned, since the object itself does not move.
    ShellRun* raw = r.get();
    // Counted during the run, because after its end the windows are closed and open_count() gives
    // 0.
    r->backend.on_key_wait = [raw, &w](const Screen&) {
        w.count = raw->program.platform.windows.open_count();
    };
    r->start(args);
    return r;
}

TEST(CommandLoop, MenuLeftWithEscChangesNothing) {
    // With -u there is no introduction; without it the first key of the script would be spent on
    // closing that.
    auto plain = run_keys(TODAY, "", {"-u"});
    auto menu = run_keys(TODAY, "F1 Down Down Esc", {"-u"});
    expect_same_screen(*plain, *menu, "F1 .. Esc");
    EXPECT_EQ(menu->backend.beeps(), 0);
}

TEST(CommandLoop, MenuChoicesActAsTheirFunctionKeys) {
    // F1 opens the menu on its first item and Up wraps from there to the last. With seven items
    // numbered from 0, Up Up lands on item 5 (F7) and a third Up on item 4 (F6). "F1 F5" presses
    // the function key inside the menu, without Enter.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"F1 Enter 1 9 8 9", "F2 1 9 8 9"}, {"F1 Down Enter 5 7 0 0", "F3 5 7 0 0"},
        {"F1 Down Down Enter", "F4"},       {"F1 F5", "F5"},
        {"F1 Up Up Enter", "F7"},           {"F1 Up Up Up Enter", "F6"},
    };
    for (const auto& [through_menu, direct] : pairs) {
        auto a = run_keys(TODAY, through_menu, {"-u"});
        auto b = run_keys(TODAY, direct, {"-u"});
        expect_same_screen(*a, *b, through_menu + " vs " + direct);
    }
}

TEST(CommandLoop, CivilYearFromTheDialogShowsItsJanuary) {
    // The fourth digit completes the entry; no Enter follows it.
    auto r = run_keys(TODAY, "F2 1 9 8 9", {"-u"});
    EXPECT_EQ(r->program.context.civil_year, 1989);
    EXPECT_EQ(r->program.context.civil_month, 1);
    EXPECT_EQ(r->program.state.view_mode, ViewMode::civil);
    EXPECT_NE(text_row(r->text(), 1).find("1989"), std::string::npos) << r->text();
    EXPECT_NE(text_row(r->text(), 1).find("Jan"), std::string::npos) << r->text();
}

TEST(CommandLoop, HebrewYearFromTheDialogShowsItsTishre) {
    auto r = run_keys(TODAY, "F3 5 7 0 0", {"-u"});
    EXPECT_EQ(r->program.context.hebrew_year, 5700);
    // Hebrew months count from 0 (Tishre), while civil months count from 1.
    EXPECT_EQ(r->program.context.hebrew_month, 0);
    EXPECT_EQ(r->program.state.view_mode, ViewMode::hebrew);
    EXPECT_NE(text_row(r->text(), 1).find("5700"), std::string::npos) << r->text();
    EXPECT_NE(text_row(r->text(), 1).find("Tishre"), std::string::npos) << r->text();
}

TEST(CommandLoop, RefusedYearLeavesTheViewAsItWas) {
    auto plain = run_keys(TODAY, "", {"-u"});
    // 1826 and 5966 are refused when typed, although the arrow keys can step into the nearest
    // month of each. The third script abandons the dialog after two digits.
    for (const std::string keys : {"F2 1 8 2 6", "F3 5 9 6 6", "F2 1 9 Esc"}) {
        auto r = run_keys(TODAY, keys, {"-u"});
        expect_same_screen(*plain, *r, keys);
        // Neither a refused year nor a half-typed one may stay behind in the entered value.
        EXPECT_EQ(r->program.context.entered_civil_year, 2024) << keys;
        EXPECT_EQ(r->program.state.view_mode, ViewMode::civil) << keys;
    }
}

TEST(CommandLoop, StartsOnTodaysMonthWhateverTheMonth) {
    for (int16_t month = 1; month <= 12; ++month) {
        auto r = run_keys({2024, month, 15}, "", {"-u"});
        EXPECT_EQ(r->program.context.civil_year, 2024) << "month " << month;
        EXPECT_EQ(r->program.context.civil_month, month);
        EXPECT_EQ(r->program.state.today_month, month);
        EXPECT_EQ(r->program.state.today_day, 15);
        // Stepping there from January draws the same screen as starting there.
        std::string steps;
        // One Right for each month after January: March takes two, January none.
        for (int16_t m = 1; m < month; ++m) steps += "Right ";
        auto stepped = run_keys({2024, month, 15}, "F2 2 0 2 4 " + steps, {"-u"});
        expect_same_screen(*r, *stepped, "month " + std::to_string(month));
    }
}

TEST(CommandLoop, CivilViewStepsOneMonthPastEitherEndThenBeeps) {
    // December 2205: Right shows January 2206, a second Right beeps.
    auto dec = run_keys({2205, 12, 1}, "Right", {"-u"});
    EXPECT_EQ(dec->program.context.civil_year, 2206);
    EXPECT_EQ(dec->program.context.civil_month, 1);
    EXPECT_EQ(dec->backend.beeps(), 0);
    auto again = run_keys({2205, 12, 1}, "Right Right", {"-u"});
    // One beep for two presses: the first Right was accepted and only the second refused.
    EXPECT_EQ(again->backend.beeps(), 1);
    expect_same_screen(*dec, *again, "Right refused past January 2206");

    // January 1827: Left shows December 1826, a second Left beeps.
    auto jan = run_keys(TODAY, "F2 1 8 2 7 Left", {"-u"});
    EXPECT_EQ(jan->program.context.civil_year, 1826);
    EXPECT_EQ(jan->program.context.civil_month, 12);
    auto back = run_keys(TODAY, "F2 1 8 2 7 Left Left", {"-u"});
    EXPECT_EQ(back->backend.beeps(), 1);
    expect_same_screen(*jan, *back, "Left refused before December 1826");
}

TEST(CommandLoop, HebrewViewStepsOneMonthPastEitherEndThenBeeps) {
    auto first = run_keys(TODAY, "F3 5 5 8 7 Left", {"-u"});
    EXPECT_EQ(first->program.context.hebrew_year, 5586);
    // The index of the last month depends on the year's length: 5586 is a leap year of 13 months,
    // so Elul has index 12.
    EXPECT_EQ(first->program.context.hebrew_month, months_in_year(5586) - 1);  // Elul
    auto twice = run_keys(TODAY, "F3 5 5 8 7 Left Left", {"-u"});
    EXPECT_EQ(twice->backend.beeps(), 1);
    expect_same_screen(*first, *twice, "Left refused before Elul 5586");

    std::string to_5966 = "F3 5 9 6 5";
    // As many steps as 5965 has months lead from its Tishre to the next one. It is a common year,
    // so that takes 12.
    for (int m = 0; m < months_in_year(5965); ++m) to_5966 += " Right";
    auto last = run_keys(TODAY, to_5966, {"-u"});
    EXPECT_EQ(last->program.context.hebrew_year, 5966);
    EXPECT_EQ(last->program.context.hebrew_month, 0);
    EXPECT_EQ(last->backend.beeps(), 0);
    auto past = run_keys(TODAY, to_5966 + " Right", {"-u"});
    EXPECT_EQ(past->backend.beeps(), 1);
    expect_same_screen(*last, *past, "Right refused past Tishre 5966");
}

TEST(CommandLoop, ReadingsWindowLeftWithAnArrowReopensForTheNewMonthWithoutAKey) {
    WindowsAtLastWait w;
    auto repeat = run_counting(TODAY, "F6 Right", {"-u"}, w);
    // Right both closed the window and stepped the month. A count of 2 shows that the reopening
    // consumed no further key.
    EXPECT_EQ(repeat->backend.keys_read(), 2u);
    EXPECT_EQ(repeat->program.context.civil_month, 11);
    EXPECT_EQ(w.count, 2u) << "the readings window is open again over the main window";
    // The same as stepping first and opening the window by hand.
    auto by_hand = run_keys(TODAY, "Right F6", {"-u"});
    expect_same_screen(*repeat, *by_hand, "F6 Right vs Right F6");
}

TEST(CommandLoop, ReadingsWindowLeftWithAnArrowAtABoundBeepsAndReopensForTheSameMonth) {
    // The first Left reaches Elul 5586, the lower bound, so the Left pressed inside the readings
    // window is the one refused.
    auto at_bound = run_keys(TODAY, "F3 5 5 8 7 Left F6 Left", {"-u"});
    EXPECT_EQ(at_bound->backend.beeps(), 1);
    EXPECT_EQ(at_bound->program.context.hebrew_year, 5586);
    auto opened = run_keys(TODAY, "F3 5 5 8 7 Left F6", {"-u"});
    expect_same_screen(*at_bound, *opened, "refused Left from the readings window");
}

TEST(CommandLoop, ReadingsWindowLeftWithAnotherKeyDropsThatKey) {
    WindowsAtLastWait w;
    auto r = run_counting(TODAY, "F6 F2", {"-u"}, w);
    // F2 was used up in closing the readings window, which leaves only the main window.
    EXPECT_EQ(w.count, 1u) << "no year dialog: F2 has to be pressed again";
    auto plain = run_keys(TODAY, "", {"-u"});
    expect_same_screen(*plain, *r, "F6 F2");
    // The repeat state must be cleared when the window is left with a key that is not an arrow.
    EXPECT_EQ(r->program.state.readings_repeat, 0);
}

TEST(CommandLoop, ExitEndsTheRunAtOnceWithStatusOneAndTheScreenGivenBack) {
    // Exit by its key, by the menu's last item (Up wraps to it) and by its key inside the menu.
    // The trailing F1 F2 must stay unread, which keys_left() checks below.
    for (const std::string keys : {"F10 F1 F2", "F1 Up Enter F1 F2", "F1 F10 F1 F2"}) {
        auto r = run_keys(TODAY, keys, {"-u"});
        EXPECT_EQ(r->status, 1) << keys;
        EXPECT_EQ(r->backend.keys_left(), 2u) << keys;
        EXPECT_TRUE(r->backend.ended()) << keys;
        EXPECT_FALSE(r->program.platform.windows.begun()) << keys;
        // wn_end put back the screen that the run found (blanks in 0x07).
        EXPECT_TRUE(r->program.platform.screen == Screen{}) << keys;
    }
}

TEST(CommandLoop, EndOfTheKeysInsideAWindowEndsAsExitDoes) {
    // Each script stops while a menu, dialog or other window still waits for a key, so the windows
    // have to be closed on the way out without that key.
    for (const std::string keys : {"F1", "F2 1", "F6", "F7", "F4", "F5"}) {
        auto r = run_keys(TODAY, keys, {"-u"});
        EXPECT_EQ(r->status, 1) << keys;
        EXPECT_TRUE(r->backend.ended()) << keys;
        EXPECT_EQ(r->program.platform.windows.open_count(), 0u) << keys;
    }
}

TEST(CommandLoop, FirstKeyOnlyClosesTheIntroduction) {
    // F7 opens a window when the command loop reads it. A screen equal to that of a run without
    // keys shows that it was swallowed.
    auto with_intro = run_keys(TODAY, "F7", {});
    auto without = run_keys(TODAY, "", {"-u"});
    expect_same_screen(*with_intro, *without, "F7 closing the introduction");
    EXPECT_EQ(with_intro->backend.keys_read(), 1u);
}

TEST(CommandLoop, CursorIsParkedAtEveryKeyWaitOfTheLoop) {
    auto keys = parse_key_script("F2 1 9 8 9 Right F7 x Left F1 Esc");
    ShellRun r(TODAY, *keys);
    int waits = 0;
    // This hook fires at the loop's own waits, not at those inside windows, so just the main
    // window may be open here.
    r.program.on_command_wait = [&] {
        ++waits;
        EXPECT_TRUE(r.program.platform.screen.cursor_parked());
        EXPECT_EQ(r.program.platform.windows.open_count(), 1u);
    };
    r.start({"-u"});
    // The loop waits for F2, Right, F7, Left and F1, and once more when the keys have run out. The
    // digits, x and Esc are read inside windows. The count also proves that the checks in the hook
    // ran.
    EXPECT_EQ(waits, 6);
}

// The civil 1st stands in the column of its weekday (English orientation, the
// week running Sunday..Shabbat from the left) on screen row 7, and the header
// names the month and year.
void expect_month_on_screen(const ShellRun& r, int16_t year, int16_t month) {
    namespace c = std::chrono;
    // The weekday comes from the standard library, independent of the program's own calendar
    // arithmetic. 1 October 2024 is a Tuesday, which gives column 2.
    const auto weekday = c::weekday(c::sys_days(c::year(year) / static_cast<unsigned>(month) / 1));
    const int column = static_cast<int>(weekday.c_encoding());  // 0 = Sunday
    // Day numbers stand right-aligned at columns 2..3 of a day column
    // (screen columns 3..4 of the first).
    const auto cell = [&](int d) {
        // One element per screen cell, so an index is a screen column even where the row holds
        // characters of several bytes. For d = 2 the cell starts at 11 * 2 + 3 = 25.
        const std::u32string chars = test_support::row_chars(r, 7);
        return std::u32string(chars.substr(static_cast<std::size_t>(11 * d + 3), 2));
    };
    for (int d = 0; d < 7; ++d) {
        // Checked both ways: the 1st must stand in its own column and in none of the other six.
        EXPECT_EQ(cell(d) == U" 1", d == column) << year << "-" << month << ": column " << d << "\n"
                                                 << r.text();
    }
    const std::string header = text_row(r.text(), 1);
    // Built by appending: g++ 12 at -O3 warns falsely (-Wrestrict) on
    // " " + std::string.
    std::string year_field(1, ' ');
    // The blanks on both sides keep a short year such as 1 from matching inside a longer number.
    year_field += std::to_string(year);
    year_field += ' ';
    EXPECT_NE(header.find(year_field), std::string::npos) << header;
}

TEST(StartMonth, ClockOutsideTheCalendarsYearsStillShowsARightMonth) {
    struct Case {
        LocalDate today;
        int16_t year, month;
    };
    // A year outside 1..6238 moves to the nearest end and takes that end's month with it: June of
    // year 0 becomes January 1, not June. With the year in range, only a bad month is clamped, 13
    // to 12 and 0 to 1.
    const std::vector<Case> cases = {
        {{1970, 1, 1}, 1970, 1},    {{2300, 5, 5}, 2300, 5},    {{1, 1, 1}, 1, 1},
        {{1, 12, 31}, 1, 12},       {{6238, 12, 31}, 6238, 12}, {{6239, 1, 1}, 6238, 12},
        {{9999, 12, 31}, 6238, 12}, {{0, 6, 1}, 1, 1},          {{-40, 6, 1}, 1, 1},
        {{2024, 13, 1}, 2024, 12},  {{2024, 0, 1}, 2024, 1},
    };
    for (const Case& c : cases) {
        auto r = run_keys(c.today, "", {"-u"});
        SCOPED_TRACE(std::to_string(c.today.year) + "-" + std::to_string(c.today.month));
        EXPECT_EQ(r->program.context.civil_year, c.year);
        EXPECT_EQ(r->program.context.civil_month, c.month);
        expect_month_on_screen(*r, c.year, c.month);
    }
    // December 6238 lies in Hebrew year 9999: four digits on the header.
    auto last = run_keys({6238, 12, 31}, "", {"-u"});
    EXPECT_NE(text_row(last->text(), 2).find(" 9999 "), std::string::npos) << last->text();
}

TEST(StartMonth, StepsFromAClockOutsideTheRangeKeepTheBounds) {
    // 2300 is above the last year the arrows may step from: Right beeps,
    // Left steps back.
    auto r = run_keys({2300, 5, 5}, "Right Left", {"-u"});
    // The single beep belongs to Right; Left is accepted and leads from May to April.
    EXPECT_EQ(r->backend.beeps(), 1);
    EXPECT_EQ(r->program.context.civil_month, 4);
    auto first = run_keys({1, 1, 1}, "Left", {"-u"});
    EXPECT_EQ(first->backend.beeps(), 1);
    // Today's cell is not highlighted in a month other than today's.
    auto far = run_keys({9999, 12, 31}, "", {"-u"});
    // 0x70 is the stored colour of today's cell. The clock says 9999 but December 6238 is shown,
    // so its 31st must not be marked.
    EXPECT_EQ(far->attributes().find("70"), std::string::npos);
}

}  // namespace
}  // namespace orv
