// The cell drawer, the label eraser and the grid's day counters.
#include "monthview/month_grid.h"

#include <gtest/gtest.h>

#include <cctype>

#include "calendar/civil_calendar.h"
#include "tests/support/month_view_support.h"

namespace orv::test {
namespace {

TEST(CellPositions, FollowTheFrameOfThreeRowsAndElevenColumns) {
    struct Case {
        int cell, primary_row, primary_col, secondary_row, secondary_col;
    };
    for (const Case c : {Case{1, 7, 3, 8, 9}, Case{7, 7, 69, 8, 75}, Case{8, 10, 3, 11, 9},
                         Case{17, 13, 25, 14, 31}, Case{42, 22, 69, 23, 75}}) {
        const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(c.cell)];
        EXPECT_EQ(pos.primary_row, c.primary_row) << "cell " << c.cell;
        EXPECT_EQ(pos.primary_col, c.primary_col) << "cell " << c.cell;
        EXPECT_EQ(pos.secondary_row, c.secondary_row) << "cell " << c.cell;
        EXPECT_EQ(pos.secondary_col, c.secondary_col) << "cell " << c.cell;
    }
}

TEST(DrawCell, WritesTwoCharactersPerNumberInTheLowByteOfEachAttribute) {
    ViewFixture f;
    // The high bytes must not reach the screen.
    draw_cell(f.program.platform.bios, 9, 5, 12, AttributePair{0x121F, 0x3417});
    draw_cell(f.program.platform.bios, 10, 0, 30, AttributePair{0x1F, 0x17});
    const Screen& s = f.screen();
    EXPECT_EQ(row_text(s, 10, 14, 15), " 5");
    EXPECT_EQ(row_text(s, 11, 20, 21), "12");
    EXPECT_EQ(s.at(10, 14).attr, 0x1F);
    EXPECT_EQ(s.at(10, 15).attr, 0x1F);
    EXPECT_EQ(s.at(11, 20).attr, 0x17);
    EXPECT_EQ(row_text(s, 10, 25, 26), "  ");  // 0 is a blank cell
    EXPECT_EQ(row_text(s, 11, 31, 32), "30");
}

TEST(DrawCellMirrored, PutsSundayAtTheRightOfEachRow) {
    struct Case {
        int16_t logical, screen;
    };
    for (const Case c : {Case{1, 7}, Case{7, 1}, Case{8, 14}, Case{11, 11}, Case{42, 36}}) {
        ViewFixture f;
        draw_cell_mirrored(f.program.platform.bios, c.logical, 23, 0, AttributePair{0x1F, 0x17});
        const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(c.screen)];
        EXPECT_EQ(read_number(f.screen(), pos.primary_row, pos.primary_col), 23)
            << "logical " << c.logical;
    }
}

TEST(ClearHolidayLabels, BlanksSevenColumnsOfEachMarkedCellUpToTheFirstFree) {
    ViewFixture f;
    Screen& s = f.program.platform.screen;
    for (Cell& cell : s.cells) cell = Cell{'x', 0x4E};
    f.program.holiday_marks = {5, 12, 0, 20};
    clear_holiday_labels(f.program.platform.bios, f.program.holiday_marks,
                         f.program.attrs.secondary_text);

    // Cell 5 has its label row at 8, columns 47..53; cell 12 at 11, 47..53.
    EXPECT_EQ(row_text(s, 8, 46, 54), "x       x");
    EXPECT_EQ(row_text(s, 11, 46, 54), "x       x");
    EXPECT_EQ(s.at(8, 47).attr, f.program.attrs.secondary_text);
    EXPECT_EQ(s.at(8, 53).attr, f.program.attrs.secondary_text);
    // Entry 20 stands after the first free entry and is not a mark.
    EXPECT_EQ(row_text(s, 20, 36, 43), "xxxxxxxx");
    EXPECT_EQ(f.program.holiday_marks[0], 0);
    EXPECT_EQ(f.program.holiday_marks[1], 0);

    const Screen before = s;
    clear_holiday_labels(f.program.platform.bios, f.program.holiday_marks,
                         f.program.attrs.secondary_text);  // the list is empty now
    EXPECT_EQ(s, before);
}

// The grid's counters through the real context.
struct GridCase {
    const char* name;
    ViewMode view;
    int16_t year;
    int16_t month;             // civil 1..12, or Hebrew month index
    int16_t first_cell;        // where the primary 1 stands
    int16_t first_secondary;   // the secondary number beside it
    int16_t primary_days;      // days of the displayed month
    int16_t next_secondary_1;  // cell whose secondary number first goes back to 1
    int16_t cell42_primary;
    int16_t cell42_secondary;
};

std::ostream& operator<<(std::ostream& os, const GridCase& c) {
    return os << c.name;
}

class GridCounters : public ::testing::TestWithParam<GridCase> {};

TEST_P(GridCounters, RunBothDayNumbersAcrossMonthEnds) {
    const GridCase& c = GetParam();
    for (const Language language : {Language::english, Language::hebrew}) {
        ViewFixture f(language);
        // Blank cells must be written, not left as they were.
        for (Cell& cell : f.program.platform.screen.cells) cell = Cell{'x', 0x4E};
        if (c.view == ViewMode::civil) {
            f.show_civil_month(c.year, c.month);
        } else {
            f.show_hebrew_month(c.year, c.month);
        }
        const Screen& s = f.screen();
        for (int16_t j = 1; j < c.first_cell; ++j) {
            const CellPosition& pos =
                CELL_POSITIONS[static_cast<std::size_t>(screen_cell_of(j, language))];
            EXPECT_EQ(row_text(s, pos.primary_row, pos.primary_col, pos.primary_col + 1), "  ")
                << "cell " << j;
            EXPECT_EQ(row_text(s, pos.secondary_row, pos.secondary_col, pos.secondary_col + 1),
                      "  ")
                << "cell " << j;
        }
        const ShownCell first = read_cell(s, c.first_cell, language);
        EXPECT_EQ(first.primary, 1);
        EXPECT_EQ(first.secondary, c.first_secondary);
        const ShownCell last =
            read_cell(s, static_cast<int16_t>(c.first_cell + c.primary_days - 1), language);
        EXPECT_EQ(last.primary, c.primary_days);
        const ShownCell after =
            read_cell(s, static_cast<int16_t>(c.first_cell + c.primary_days), language);
        EXPECT_EQ(after.primary, 1) << "the next month follows the last day";
        int16_t reset = 0;
        for (int16_t j = static_cast<int16_t>(c.first_cell + 1); j <= 42 && reset == 0; ++j) {
            if (read_cell(s, j, language).secondary == 1) reset = j;
        }
        EXPECT_EQ(reset, c.next_secondary_1);
        const ShownCell end = read_cell(s, 42, language);
        EXPECT_EQ(end.primary, c.cell42_primary);
        EXPECT_EQ(end.secondary, c.cell42_secondary);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Months, GridCounters,
    ::testing::Values(
        // 1 Feb 2024 is a Thursday, 22 Shvat; Adar I begins on 10 Feb; a leap
        // February has 29 days.
        GridCase{"civil Feb 2024", ViewMode::civil, 2024, 2, 5, 22, 29, 14, 9, 29},
        GridCase{"civil Feb 2023", ViewMode::civil, 2023, 2, 4, 10, 28, 25, 11, 18},
        // 1 Sept 2024 is a Sunday: no blank cells; 1 Tishre is 3 October.
        GridCase{"civil Sept 2024", ViewMode::civil, 2024, 9, 1, 28, 30, 4, 12, 10},
        // 1 June 2024 is a Saturday: six blank cells.
        GridCase{"civil June 2024", ViewMode::civil, 2024, 6, 7, 24, 30, 13, 6, 30},
        // December 2024 runs into January 2025; 1 Tevet is 1 January.
        GridCase{"civil Dec 2024", ViewMode::civil, 2024, 12, 1, 30, 31, 2, 11, 11},
        // Tevet 5784 begins Wednesday 13 Dec 2023: secondary days roll over
        // from 31 December to 1 January.
        GridCase{"Hebrew Tevet 5784", ViewMode::hebrew, 5784, 3, 4, 13, 29, 23, 10, 20},
        // Elul 5784 (index 12 of a 13-month year) begins Wednesday 4 Sept
        // 2024 and runs into Tishre 5785.
        GridCase{"Hebrew Elul 5784", ViewMode::hebrew, 5784, 12, 4, 4, 29, 31, 10, 12},
        // Adar I 5784 begins on Saturday 10 Feb 2024 and crosses 29 Feb.
        GridCase{"Hebrew Adar I 5784", ViewMode::hebrew, 5784, 5, 7, 10, 30, 27, 6, 16}),
    [](const auto& param_info) {
        std::string name = param_info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST(FirstSabbath, RecordsTheHebrewDateOfCellSevenAndItsYear) {
    struct Case {
        const char* name;
        int16_t civil_month;
        int16_t day, month, year;
    };
    // June 2024 begins on a Saturday (24 Iyar 5784, Iyar being index 8 of a
    // 13-month year); the first Saturday of October 2024 is 3 Tishre 5785,
    // while the month began in Elul 5784.
    for (const Case c : {Case{"June 2024", 6, 24, 8, 5784}, Case{"Oct 2024", 10, 3, 0, 5785},
                         Case{"Sept 2024", 9, 4, 12, 5784}}) {
        ViewFixture f;
        f.show_civil_month(2024, c.civil_month);
        const HebrewDate first = f.program.shown_month().first_sabbath;
        EXPECT_EQ(first, (HebrewDate{c.year, c.month, c.day})) << c.name;
        EXPECT_EQ(f.program.context.hebrew_year, 5784) << c.name;
    }
}

TEST(TodayCell, IsHighlightedWhereverTodayFallsAndNowhereElse) {
    struct Case {
        const char* name;
        ViewMode view;
        int16_t year, month;
        CivilDate today;
        int16_t cell;  // 0: not on the grid
    };
    for (const Case c : {
             Case{"in the month", ViewMode::civil, 2024, 2, {2024, 2, 29}, 33},
             Case{"in the trailing January", ViewMode::civil, 2024, 12, {2025, 1, 3}, 34},
             Case{"a year off", ViewMode::civil, 2024, 12, {2023, 12, 3}, 0},
             Case{"Rosh HaShanah after Elul", ViewMode::hebrew, 5784, 12, {2024, 10, 3}, 33},
             Case{"before the Hebrew 1st", ViewMode::hebrew, 5784, 12, {2024, 9, 3}, 0},
         }) {
        ViewFixture f;
        f.set_today(c.today.year, c.today.month, c.today.day);
        if (c.view == ViewMode::civil) {
            f.show_civil_month(c.year, c.month);
        } else {
            f.show_hebrew_month(c.year, c.month);
        }
        const DisplayAttributes& a = f.program.attrs;
        for (int16_t j = 1; j <= 42; ++j) {
            const ShownCell cell = read_cell(f.screen(), j, Language::english);
            const bool today = j == c.cell;
            EXPECT_EQ(cell.primary_attr, today ? a.today_primary : a.primary_text)
                << c.name << ", cell " << j;
            EXPECT_EQ(cell.secondary_attr, today ? a.today_secondary : a.secondary_text)
                << c.name << ", cell " << j;
        }
    }
}

}  // namespace
}  // namespace orv::test
