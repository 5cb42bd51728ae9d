// The names of the Daf Yomi pages and the words of the Omer count.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "date/names.h"

namespace orv::date {
namespace {

// Checks the wording of two daily learning texts, the Omer count and the Daf Yomi page, in English
// and Hebrew. The Omer sentences come from a table of days run through one parameterized test,
// chosen where the grammar changes. The page names are spot checks on whole results, and a last
// test goes through the full tractate list in each language to find empty or repeated names. A
// bool selects the language throughout, true for Hebrew.
struct OmerWords {
    int day;
    const char* english;
    const char* hebrew;
};

// Names a failing row by its day alone, which is enough because no day appears twice in the table.
std::ostream& operator<<(std::ostream& os, const OmerWords& w) {
    return os << "day " << w.day;
}

class OmerCount : public testing::TestWithParam<OmerWords> {};

// Both languages are checked for each day. The weeks are the day divided by 7 and the rest are
// single days: 33 is 4 weeks and 5 days, while 49 is 7 weeks with no days named. Below 7 no weeks
// are mentioned. Days 0 and 50, just outside the count, must give an empty string and not a
// sentence.
TEST_P(OmerCount, IsSaidInFull) {
    const OmerWords& w = GetParam();
    EXPECT_EQ(omer_words(w.day, false), w.english);
    EXPECT_EQ(omer_words(w.day, true), w.hebrew);
}

// The singulars and plurals of days and weeks, the construct "שני", the
// plural noun up to ten days and the singular from eleven, the teens and the
// compound numbers.
INSTANTIATE_TEST_SUITE_P(
    Days, OmerCount,
    testing::Values(OmerWords{0, "", ""}, OmerWords{50, "", ""},
                    OmerWords{1, "Today is 1 day of the Omer", "היום יום אחד לעומר"},
                    OmerWords{2, "Today is 2 days of the Omer", "היום שני ימים לעומר"},
                    OmerWords{6, "Today is 6 days of the Omer", "היום שישה ימים לעומר"},
                    OmerWords{7, "Today is 7 days, which are 1 week of the Omer",
                              "היום שבעה ימים שהם שבוע אחד לעומר"},
                    OmerWords{8, "Today is 8 days, which are 1 week and 1 day of the Omer",
                              "היום שמונה ימים שהם שבוע אחד ויום אחד לעומר"},
                    OmerWords{10, "Today is 10 days, which are 1 week and 3 days of the Omer",
                              "היום עשרה ימים שהם שבוע אחד ושלושה ימים לעומר"},
                    OmerWords{11, "Today is 11 days, which are 1 week and 4 days of the Omer",
                              "היום אחד עשר יום שהם שבוע אחד וארבעה ימים לעומר"},
                    OmerWords{12, "Today is 12 days, which are 1 week and 5 days of the Omer",
                              "היום שנים עשר יום שהם שבוע אחד וחמישה ימים לעומר"},
                    OmerWords{14, "Today is 14 days, which are 2 weeks of the Omer",
                              "היום ארבעה עשר יום שהם שני שבועות לעומר"},
                    OmerWords{16, "Today is 16 days, which are 2 weeks and 2 days of the Omer",
                              "היום שישה עשר יום שהם שני שבועות ושני ימים לעומר"},
                    OmerWords{20, "Today is 20 days, which are 2 weeks and 6 days of the Omer",
                              "היום עשרים יום שהם שני שבועות ושישה ימים לעומר"},
                    OmerWords{21, "Today is 21 days, which are 3 weeks of the Omer",
                              "היום אחד ועשרים יום שהם שלושה שבועות לעומר"},
                    OmerWords{22, "Today is 22 days, which are 3 weeks and 1 day of the Omer",
                              "היום שנים ועשרים יום שהם שלושה שבועות ויום אחד לעומר"},
                    OmerWords{33, "Today is 33 days, which are 4 weeks and 5 days of the Omer",
                              "היום שלושה ושלושים יום שהם ארבעה שבועות וחמישה ימים לעומר"},
                    OmerWords{40, "Today is 40 days, which are 5 weeks and 5 days of the Omer",
                              "היום ארבעים יום שהם חמישה שבועות וחמישה ימים לעומר"},
                    OmerWords{49, "Today is 49 days, which are 7 weeks of the Omer",
                              "היום תשעה וארבעים יום שהם שבעה שבועות לעומר"}));

// The second number is the leaf that gets printed. The third varies between rows, yet no expected
// name shows it.
TEST(DafYomiName, IsTheTractateAndTheLeaf) {
    EXPECT_EQ(daf_yomi_name({Tractate::temurah, 12, 13}, false), "Temurah 12");
    EXPECT_EQ(daf_yomi_name({Tractate::temurah, 12, 13}, true), "תמורה י״ב");
    EXPECT_EQ(daf_yomi_name({Tractate::berachot, 2, 1}, true), "ברכות ב׳");
    // The leaf follows the rules for Hebrew numerals, so 15 is written as 9+6 here too.
    EXPECT_EQ(daf_yomi_name({Tractate::shekalim, 15, 8}, true), "שקלים ט״ו");
    EXPECT_EQ(daf_yomi_name({Tractate::bava_batra, 176, 13}, false), "Bava Batra 176");
    // A three-digit leaf, given again in Hebrew on the next line, where 176 is 100+70+6.
    EXPECT_EQ(daf_yomi_name({Tractate::bava_batra, 176, 13}, true), "בבא בתרא קע״ו");
    EXPECT_EQ(daf_yomi_name({Tractate::middot, 37, 13}, false), "Middot 37");
    EXPECT_EQ(daf_yomi_name({Tractate::niddah, 73, 13}, true), "נדה ע״ג");
}

// Each tractate has a name of its own in each language (the table's rows
// against the identities are compared with the peers' names in
// test_daf_yomi_peers.py).
TEST(TractateName, EveryTractateIsNamedOnce) {
    for (bool hebrew : {false, true}) {
        // A fresh set for each language, so a clash counts only within one language. It holds
        // views, which compare by their characters but own nothing: the names must outlive the
        // call that returns them.
        std::set<std::string_view> names;
        for (std::size_t i = 0; i < TRACTATE_COUNT; ++i) {
            // The cast relies on the enumerators running from 0 to TRACTATE_COUNT - 1 without
            // gaps.
            const std::string_view name = tractate_name(static_cast<Tractate>(i), hebrew);
            // Tested apart from the duplicates, since a single empty name would enter the set
            // without complaint.
            EXPECT_FALSE(name.empty()) << i;
            // `insert` returns false in `second` when the name is already there, so the message
            // shows the repeated name.
            EXPECT_TRUE(names.insert(name).second) << name;
        }
    }
}

}  // namespace
}  // namespace orv::date
