// Festival labels in the grid: which cells carry one, which label, and the
// list of marks the eraser works from.
#include "monthview/holiday_labels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "calendar/hebrew_text.h"
#include "tests/support/month_view_support.h"

namespace orv::test {
namespace {

struct LabelCase {
    const char* name;
    ViewMode view;
    int16_t year;
    int16_t month;                            // civil 1..12, or Hebrew month index
    std::map<int16_t, std::string> expected;  // logical cell -> label; no other cell has one
};

std::ostream& operator<<(std::ostream& os, const LabelCase& c) {
    return os << c.name;
}

class FestivalLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(FestivalLabels, StandExactlyOnTheFestivalDays) {
    const LabelCase& c = GetParam();
    ViewFixture f;
    if (c.view == ViewMode::civil) {
        f.show_civil_month(c.year, c.month);
    } else {
        f.show_hebrew_month(c.year, c.month);
    }
    std::map<int16_t, std::string> shown;
    for (int16_t j = 1; j <= 42; ++j) {
        const ShownCell cell = read_cell(f.screen(), j, Language::english);
        if (!cell.label.empty()) shown[j] = cell.label;
    }
    EXPECT_EQ(shown, c.expected);

    // Every label is in the marks list, in drawing order, and nothing else.
    std::vector<int16_t> marks;
    for (const int16_t m : f.program.holiday_marks) {
        if (m != 0) marks.push_back(m);
    }
    std::vector<int16_t> cells;
    for (const auto& [cell, label] : c.expected) cells.push_back(cell);
    EXPECT_EQ(marks, cells);

    // Label attribute on every labelled column.
    for (const auto& [cell, label] : c.expected) {
        const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(cell)];
        for (std::size_t k = 0; k < label.size(); ++k) {
            EXPECT_EQ(f.screen()
                          .at(pos.secondary_row,
                              static_cast<int16_t>(pos.primary_col + static_cast<int16_t>(k)))
                          .attr,
                      f.program.attrs.holiday_label)
                << "cell " << cell;
        }
    }
}

std::map<int16_t, std::string> run(int16_t first, int16_t last, const std::string& label) {
    std::map<int16_t, std::string> out;
    for (int16_t j = first; j <= last; ++j) out[j] = label;
    return out;
}

std::map<int16_t, std::string> merge(std::map<int16_t, std::string> a,
                                     const std::map<int16_t, std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

const ViewMode HEBREW = ViewMode::hebrew;

INSTANTIATE_TEST_SUITE_P(
    Festivals, FestivalLabels,
    ::testing::Values(
        // 1 Tishre 5785 is a Thursday (cell 5): twelve labels.
        LabelCase{
            "Tishre_5785", HEBREW, 5785, 0,
            merge(merge(run(5, 6, "Rsh H"), run(14, 14, "YKipr")),
                  merge(run(19, 25, "Sukot"), merge(run(26, 26, "Shmni"), run(27, 27, "SimTo"))))},
        // The Tishre days after Elul's last cell are labelled too.
        LabelCase{"Elul_5784_trailing", HEBREW, 5784, 12,
                  merge(run(33, 34, "Rsh H"), run(42, 42, "YKipr"))},
        LabelCase{"civil_Sept_2024_trailing", ViewMode::civil, 2024, 9,
                  merge(run(33, 34, "Rsh H"), run(42, 42, "YKipr"))},
        // Kislev of 30 days: 25..30 Kislev and 1..2 Tevet.
        LabelCase{"Hanukkah_Kislev_30", HEBREW, 5785, 2, run(26, 33, "Hnuka")},
        // Kislev of 29 days: 25..29 Kislev and 1..3 Tevet.
        LabelCase{"Hanukkah_Kislev_29", HEBREW, 5784, 2, run(27, 34, "Hnuka")},
        // Hanukkah seen from the civil side: 26 Dec 2024 .. 2 Jan 2025.
        LabelCase{"Hanukkah_civil_Dec_2024", ViewMode::civil, 2024, 12, run(26, 33, "Hnuka")},
        // 9 Av 5782 is a Saturday (cell 14): the fast is on Sunday the 10th.
        LabelCase{"Av_5782_9th_Saturday", HEBREW, 5782, 11, run(15, 15, "FastAv")},
        LabelCase{"Av_5784_9th_Tuesday", HEBREW, 5784, 11, run(10, 10, "FastAv")},
        // A 12-month year: Av is index 10; 9 Av is a Sunday, 10 Av nothing.
        LabelCase{"Av_5785_9th_Sunday", HEBREW, 5785, 10, run(15, 15, "FastAv")},
        // Purim only in Adar II of a 13-month year.
        LabelCase{"Adar_I_5784", HEBREW, 5784, 5, {}},
        LabelCase{"Adar_II_5784", HEBREW, 5784, 6, run(15, 15, "Purim")},
        LabelCase{"Adar_5783", HEBREW, 5783, 5, run(17, 17, "Purim")}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(FestivalLabels, HebrewOrientationWritesTheHebrewLabelInTheMirroredCell) {
    ViewFixture f(Language::hebrew);
    f.show_hebrew_month(5785, 0);
    // 1 Tishre is logical cell 5 (Thursday), screen cell 3; 10 Tishre is
    // logical 14 (Saturday), screen cell 8 at the left edge of row 2.
    EXPECT_EQ(f.program.holiday_marks[0], 3);
    EXPECT_EQ(f.program.holiday_marks[2], 8);
    const auto label_at = [&](int16_t screen_cell, std::size_t n) {
        const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(screen_cell)];
        return row_text(f.screen(), pos.secondary_row, pos.primary_col,
                        static_cast<int16_t>(pos.primary_col + static_cast<int16_t>(n) - 1));
    };
    EXPECT_EQ(label_at(3, 5), std::string(hebrew("ר״השנ").view()));
    EXPECT_EQ(label_at(8, 5), std::string(hebrew("כיפור").view()));
}

// The labels of every festival, English and the stored Hebrew bytes
// (display order: the abbreviation mark is '"').
TEST(FestivalLabels, EachFestivalHasItsLabelInBothLanguages) {
    const std::pair<const char*, const char*> labels[] = {
        {"Rsh H", "\x90\x99\x84\x22\x98"}, {"YKipr", "\x98\x85\x94\x89\x8B"},
        {"Sukot", "\x9A\x85\x8B\x85\x91"}, {"Shmni", "\x96\x92\x22\x8E\x99"},
        {"SimTo", "\x85\x9A\x22\x8E\x99"}, {"Hnuka", "\x84\x8B\x85\x90\x87"},
        {"TuBSh", "\x99\x81\x22\x85\x88"}, {"Purim", "\x8D\x89\x98\x85\x94"},
        {"Pesah", "\x87\x91\x94"},         {"LgBOm", "\x92\x81\x22\x82\x8C"},
        {"Shvut", "\x22\x92\x85\x81\x99"}, {"FastAv", "\x81\x80\x22\x8D\x85\x96"},
    };
    ASSERT_EQ(std::size(labels), FESTIVAL_COUNT);
    for (std::size_t i = 0; i < FESTIVAL_COUNT; ++i) {
        SCOPED_TRACE("festival " + std::to_string(i));
        EXPECT_STREQ(holiday_label(static_cast<Festival>(i), Language::english), labels[i].first);
        EXPECT_STREQ(holiday_label(static_cast<Festival>(i), Language::hebrew), labels[i].second);
    }
}

TEST(FestivalLabels, TheNextGridErasesThePreviousLabels) {
    ViewFixture f;
    f.show_hebrew_month(5785, 0);
    ASSERT_NE(f.program.holiday_marks[11], 0);
    step_hebrew_month_forward(f.program.context, f.program.env());
    f.program.draw_shown_month();  // Cheshvan: no festival
    EXPECT_TRUE(std::all_of(f.program.holiday_marks.begin(), f.program.holiday_marks.end(),
                            [](int16_t m) { return m == 0; }));
    for (int16_t j = 1; j <= 42; ++j) {
        EXPECT_EQ(read_cell(f.screen(), j, Language::english).label, "") << "cell " << j;
    }
}

}  // namespace
}  // namespace orv::test
