// The two header rows: years at the left, the month names in columns 61..77.
#include "monthview/month_header.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/hebrew_text.h"
#include "tests/support/month_view_support.h"

namespace orv::test {
namespace {

// One month to draw and the header expected for it. The texts are compared exactly, so row1 and
// row2 must each fill all 17 columns with their padding: "      Jan        " is 6 blanks, 3
// letters and 8 blanks.
struct HeaderCase {
    // Also used as the generated test's name, so it must be unique and made only of letters,
    // digits and underscores.
    const char* name;
    ViewMode view;
    Language language;
    // Counted in the calendar of `view`: 2024 for a civil case, 5784 for a Hebrew one.
    int16_t year;
    int16_t month;  // civil 1..12, or Hebrew month index
    std::string primary_year;
    std::string secondary_year;
    std::string row1;  // columns 61..77
    std::string row2;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const HeaderCase& c) {
    return os << c.name;
}

// Copies the text into a std::string so that the table can join it to padding and the backslash
// with +.
std::string he(const HebrewText& t) {
    return std::string(t.view());
}

class MonthHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(MonthHeader, RewritesTheNameStripAndLeavesTheRestAlone) {
    const HeaderCase& c = GetParam();
    ViewFixture f(c.language);
    // Whatever stood in the strip before (a longer text) must be gone.
    for (Cell& cell : f.program.platform.screen.cells) cell = Cell{'x', 0x4E};
    if (c.view == ViewMode::civil) {
        f.show_civil_month(c.year, c.month);
    } else {
        f.show_hebrew_month(c.year, c.month);
    }
    const Screen& s = f.screen();
    // row_text includes both end columns, so 2..5 and 7..10 are exactly the four digits of each
    // year.
    EXPECT_EQ(row_text(s, 1, 2, 5), c.primary_year);
    EXPECT_EQ(row_text(s, 2, 7, 10), c.secondary_year);
    EXPECT_EQ(row_text(s, 1, 61, 77), c.row1);
    EXPECT_EQ(row_text(s, 2, 61, 77), c.row2);
    // The padding blanks are checked too: a column the header skipped would still carry the fill's
    // 0x4E.
    for (int16_t col = 61; col <= 77; ++col) {
        EXPECT_EQ(s.at(1, col).attr, f.program.attrs.primary_text) << "row 1, column " << col;
        EXPECT_EQ(s.at(2, col).attr, f.program.attrs.secondary_text) << "row 2, column " << col;
    }
    EXPECT_EQ(s.at(1, 2).attr, f.program.attrs.primary_text);
    EXPECT_EQ(s.at(2, 7).attr, f.program.attrs.secondary_text);
    // Nothing else on the two rows is the header's.
    EXPECT_EQ(row_text(s, 1, 6, 60), std::string(55, 'x'));
    // The secondary year ends at column 10 and the strip starts at 61, which leaves 60 - 11 + 1 =
    // 50 untouched columns.
    EXPECT_EQ(row_text(s, 2, 11, 60), std::string(50, 'x'));
    EXPECT_EQ(row_text(s, 1, 78, 79), "xx");
    EXPECT_EQ(row_text(s, 2, 0, 6), "xxxxxxx");
}

const ViewMode CIVIL = ViewMode::civil;
const ViewMode HEBREW = ViewMode::hebrew;
const Language EN = Language::english;
const Language HE = Language::hebrew;

// The secondary text is right-aligned to end at column 77, and the primary name starts above its
// first letter, but no further right than column 68. "Adar I/Adar II" has 14 characters and starts
// at 78 - 14 = 64, so March stands at 64 as well; "Av/Elul" has 7 and starts at 71, so Sept stays
// at 68. The secondary year is the one in which the shown month begins: October 2024 opens in
// Elul, so it shows 5784 although the pair ends with Tishre. With Hebrew letters only the Hebrew
// month names change; civil names stay in English.
INSTANTIATE_TEST_SUITE_P(
    Texts, MonthHeader,
    ::testing::Values(HeaderCase{"civil_Jan_2024", CIVIL, EN, 2024, 1, "2024", "5784",
                                 "      Jan        ", "      Tevet/Shvat"},
                      // A short secondary text keeps the primary name at column 68.
                      HeaderCase{"civil_Sept_2024", CIVIL, EN, 2024, 9, "2024", "5784",
                                 "       Sept      ", "          Av/Elul"},
                      // The month after the year's last month is Tishre.
                      HeaderCase{"civil_Oct_2024", CIVIL, EN, 2024, 10, "2024", "5784",
                                 "      Oct        ", "      Elul/Tishre"},
                      HeaderCase{"civil_Feb_2024", CIVIL, EN, 2024, 2, "2024", "5784",
                                 "     Feb         ", "     Shvat/Adar I"},
                      HeaderCase{"civil_March_2024", CIVIL, EN, 2024, 3, "2024", "5784",
                                 "   March         ", "   Adar I/Adar II"},
                      HeaderCase{"civil_April_2024", CIVIL, EN, 2024, 4, "2024", "5784",
                                 "   April         ", "   Adar II/Nissan"},
                      HeaderCase{"civil_Feb_2023", CIVIL, EN, 2023, 2, "2023", "5783",
                                 "       Feb       ", "       Shvat/Adar"},
                      HeaderCase{"civil_March_2023", CIVIL, EN, 2023, 3, "2023", "5783",
                                 "      March      ", "      Adar/Nissan"},
                      HeaderCase{"hebrew_Tishre_5784", HEBREW, EN, 5784, 0, "5784", "2023",
                                 "       Tishre    ", "         Sept/Oct"},
                      // Tevet 5784 begins in December 2023: the secondary year is 2023.
                      HeaderCase{"hebrew_Tevet_5784", HEBREW, EN, 5784, 3, "5784", "2023",
                                 "       Tevet     ", "          Dec/Jan"},
                      HeaderCase{"hebrew_Adar_II_5784", HEBREW, EN, 5784, 6, "5784", "2024",
                                 "      Adar II    ", "      March/April"},
                      // Hebrew letters: the next month stands first on screen, so the pair
                      // reads right to left as Adar I, backslash, Adar II.
                      HeaderCase{"civil_March_2024_he", CIVIL, HE, 2024, 3, "2024", "5784",
                                 "      March      ",
                                 "      " + he(hebrew("אדר ב")) + "\\" + he(hebrew("אדר א"))},
                      HeaderCase{"civil_Oct_2024_he", CIVIL, HE, 2024, 10, "2024", "5784",
                                 "       Oct       ",
                                 "        " + he(hebrew("תשרי")) + "\\" + he(hebrew("אלול"))},
                      HeaderCase{"hebrew_Tishre_5784_he", HEBREW, HE, 5784, 0, "5784", "2023",
                                 "       " + he(hebrew("תשרי")) + "      ", "         Sept/Oct"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace orv::test
