// Bar and bat mitzva dates for the births whose Hebrew date the later year
// lacks or has twice, each with the rule that must be named.
#include "personal/mitzva.h"

#include <gtest/gtest.h>

#include <ostream>

namespace orv::personal {

using date::format_civil_day;
using date::parse_civil_day;
namespace {

// The civil birth date and the sunset flag together fix the Hebrew birthday, and the age is then
// added to it in Hebrew years.
struct MitzvaCase {
    const char* birth;
    // True moves the Hebrew birthday on by a day, because that day starts at sunset: the two rows
    // for 2026-12-19 give 10 and 9 Tevet, and results one day apart.
    bool after_sunset;
    int age;
    const char* expected;  // civil date of the Hebrew birthday
    MitzvaRule rule;
    const char* why;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MitzvaCase; without it a failing row would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const MitzvaCase& c) {
    return os << c.birth << (c.after_sunset ? " after sunset" : "") << ", age " << c.age << " -> "
              << c.expected << " (" << c.why << ")";
}
class MitzvaCases : public testing::TestWithParam<MitzvaCase> {};

TEST_P(MitzvaCases, GiveTheDateAndTheRule) {
    const MitzvaCase& c = GetParam();
    // Each birth in the table must be a date that parse_civil_day accepts, since its result is
    // dereferenced at once.
    const MitzvaResult r = mitzva_date(Day{*parse_civil_day(c.birth)}, c.after_sunset, c.age);
    EXPECT_EQ(format_civil_day(r.day), c.expected);
    EXPECT_EQ(mitzva_rule_key(r.rule), mitzva_rule_key(c.rule));
    // No rule leaves the target year, not even one that moves to the next month: 30 Cheshvan 5760
    // plus 13 gives 5773, and the day taken is 1 Kislev 5773.
    EXPECT_EQ(r.target.year, r.birth.year + c.age);
}

// The last rows tie the two ages together: 10 Tevet 5787 plus 12 is 5799 and falls in January
// 2039, while plus 13 is 5800 and falls in December 2039.
INSTANTIATE_TEST_SUITE_P(
    Table, MitzvaCases,
    testing::Values(
        MitzvaCase{"2013-01-26", false, 13, "2026-02-02", MitzvaRule::same_date,
                   "15 Shvat 5773: Shvat exists every year"},
        MitzvaCase{"2017-03-08", false, 13, "2030-03-15", MitzvaRule::adar_to_adar_ii,
                   "10 Adar 5777, common; 5790 is leap: Adar II, the month of Purim"},
        MitzvaCase{"2019-02-20", false, 13, "2032-02-27", MitzvaRule::adar_i_to_adar,
                   "15 Adar I 5779; 5792 is common: its one Adar"},
        MitzvaCase{"2019-03-17", false, 13, "2032-02-22", MitzvaRule::adar_ii_to_adar,
                   "10 Adar II 5779; 5792 is common: its one Adar"},
        MitzvaCase{"2019-03-07", false, 13, "2032-03-13", MitzvaRule::adar_i_30_to_nissan_1,
                   "30 Adar I 5779; the Adar of common 5792 has 29 days: 1 Nissan"},
        MitzvaCase{"2022-03-03", false, 13, "2035-03-11", MitzvaRule::same_date,
                   "30 Adar I 5782; 5795 is leap too: 30 Adar I"},
        MitzvaCase{"1999-11-09", false, 13, "2012-11-15", MitzvaRule::cheshvan_30_to_kislev_1,
                   "30 Cheshvan 5760; Cheshvan of deficient 5773 has 29 days: 1 Kislev"},
        MitzvaCase{"1999-12-09", false, 13, "2012-12-14", MitzvaRule::kislev_30_to_tevet_1,
                   "30 Kislev 5760; Kislev of deficient 5773 has 29 days: 1 Tevet"},
        MitzvaCase{"2026-12-19", true, 13, "2039-12-27", MitzvaRule::same_date,
                   "after sunset on 9 Tevet 5787: born on 10 Tevet"},
        MitzvaCase{"2026-12-19", false, 13, "2039-12-26", MitzvaRule::same_date,
                   "the same day before sunset: 9 Tevet"},
        MitzvaCase{"2026-12-20", false, 12, "2039-01-06", MitzvaRule::same_date,
                   "bat mitzva at twelve: 10 Tevet 5799"}));

}  // namespace
}  // namespace orv::personal
