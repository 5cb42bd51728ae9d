// The Daf Yomi on the days where the cycle's arithmetic turns: the first day,
// the ends of cycles, the shorter Shekalim of the first seven cycles, the
// short tractates of Meilah's volume and the last day of the calendar's
// range. The expected pages are those the peers give (tests/date/
// test_daf_yomi_peers.py compares every day).
#include "learning/daf_yomi.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>

namespace orv {
namespace {

using std::chrono::sys_days;
using namespace std::chrono_literals;

struct DafCase {
    sys_days day;
    Tractate tractate;
    int16_t page;
    int16_t cycle;
    const char* why;
};

std::ostream& operator<<(std::ostream& os, const DafCase& c) {
    return os << c.why;
}

class DafOnDay : public testing::TestWithParam<DafCase> {};

TEST_P(DafOnDay, IsThePeersPage) {
    const DafCase& c = GetParam();
    const std::optional<DafYomi> daf = daf_yomi_on(c.day);
    ASSERT_TRUE(daf.has_value());
    EXPECT_EQ(static_cast<int>(daf->tractate), static_cast<int>(c.tractate));
    EXPECT_EQ(daf->page, c.page);
    EXPECT_EQ(daf->cycle, c.cycle);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, DafOnDay,
    testing::Values(
        DafCase{sys_days{1923y / 9 / 11}, Tractate::berachot, 2, 1, "first day of cycle 1"},
        DafCase{sys_days{1931y / 2 / 2}, Tractate::niddah, 73, 1, "last day of cycle 1"},
        DafCase{sys_days{1931y / 2 / 3}, Tractate::berachot, 2, 2, "first day of cycle 2"},
        DafCase{sys_days{1930y / 11 / 8}, Tractate::kinnim, 23, 1, "Kinnim after Meilah 22"},
        DafCase{sys_days{1930y / 11 / 10}, Tractate::kinnim, 25, 1, "Kinnim's last"},
        DafCase{sys_days{1930y / 11 / 11}, Tractate::tamid, 26, 1, "Tamid's first"},
        DafCase{sys_days{1930y / 11 / 18}, Tractate::tamid, 33, 1, "Tamid's last"},
        DafCase{sys_days{1930y / 11 / 19}, Tractate::middot, 34, 1, "Middot's first"},
        DafCase{sys_days{1930y / 11 / 22}, Tractate::middot, 37, 1, "Middot's last"},
        DafCase{sys_days{1930y / 11 / 23}, Tractate::niddah, 2, 1, "Niddah after Middot"},
        DafCase{sys_days{1969y / 4 / 28}, Tractate::shekalim, 13, 7, "early Shekalim's last"},
        DafCase{sys_days{1969y / 4 / 29}, Tractate::yoma, 2, 7, "Yoma after Shekalim 13"},
        DafCase{sys_days{1975y / 6 / 23}, Tractate::niddah, 73, 7, "last day of cycle 7"},
        DafCase{sys_days{1975y / 6 / 24}, Tractate::berachot, 2, 8, "first day of cycle 8"},
        DafCase{sys_days{1976y / 9 / 21}, Tractate::shekalim, 14, 8, "Shekalim 14 from cycle 8"},
        DafCase{sys_days{1976y / 9 / 29}, Tractate::shekalim, 22, 8, "Shekalim's last"},
        DafCase{sys_days{1976y / 9 / 30}, Tractate::yoma, 2, 8, "Yoma after Shekalim 22"},
        DafCase{sys_days{2020y / 1 / 5}, Tractate::berachot, 2, 14, "first day of cycle 14"},
        DafCase{sys_days{2027y / 3 / 12}, Tractate::meilah, 22, 14, "Meilah's last"},
        DafCase{sys_days{2027y / 3 / 13}, Tractate::kinnim, 23, 14, "Kinnim's first"},
        DafCase{sys_days{2027y / 3 / 16}, Tractate::tamid, 26, 14, "Tamid's first"},
        DafCase{sys_days{2027y / 3 / 24}, Tractate::middot, 34, 14, "Middot's first"},
        DafCase{sys_days{2027y / 3 / 27}, Tractate::middot, 37, 14, "Middot's last"},
        DafCase{sys_days{2027y / 3 / 28}, Tractate::niddah, 2, 14, "Niddah's first"},
        // 2711-day cycles from cycle 8's first day: 8 + 2930896 / 2711.
        DafCase{sys_days{9999y / 12 / 31}, Tractate::eruvin, 88, 1089, "last day of 9999"}));

TEST(DafYomi, NoneBeforeTheFirstCycle) {
    EXPECT_FALSE(daf_yomi_on(sys_days{1923y / 9 / 10}).has_value());
    EXPECT_FALSE(daf_yomi_on(sys_days{1900y / 1 / 1}).has_value());
    EXPECT_FALSE(daf_yomi_on(sys_days{-32767y / 1 / 1}).has_value());
}

// Day by day through cycles 7 and 8 (the early and the later Shekalim) and
// into cycle 9: each day goes on to the next leaf of its tractate, or from a
// tractate's last leaf to the next tractate's first, and a cycle ends with
// Niddah's last leaf; every tractate is reached, in order.
TEST(DafYomi, DaysFollowEachOtherThroughTheTable) {
    const sys_days from{1968y / 1 / 30};  // cycle 7's first day
    std::optional<DafYomi> before = daf_yomi_on(from);
    ASSERT_TRUE(before.has_value());
    ASSERT_EQ(*before, (DafYomi{Tractate::berachot, 2, 7}));
    int cycles_ended = 0;
    std::size_t tractates_begun = 1;
    for (sys_days day = from + std::chrono::days{1}; cycles_ended < 2;
         day += std::chrono::days{1}) {
        const std::optional<DafYomi> daf = daf_yomi_on(day);
        ASSERT_TRUE(daf.has_value());
        const bool early = before->cycle <= EARLY_CYCLES;
        const int16_t last = last_page(before->tractate, early);
        if (before->page < last) {
            ASSERT_EQ(*daf, (DafYomi{before->tractate, static_cast<int16_t>(before->page + 1),
                                     before->cycle}))
                << "after " << static_cast<int>(before->tractate) << " " << before->page;
        } else if (before->tractate == Tractate::niddah) {
            ASSERT_EQ(tractates_begun, TRACTATE_COUNT);
            ASSERT_EQ(*daf,
                      (DafYomi{Tractate::berachot, 2, static_cast<int16_t>(before->cycle + 1)}));
            ++cycles_ended;
            tractates_begun = 1;
        } else {
            const auto next = static_cast<Tractate>(static_cast<int>(before->tractate) + 1);
            ASSERT_EQ(*daf, (DafYomi{next, first_page(next), before->cycle}))
                << "after " << static_cast<int>(before->tractate) << " " << before->page;
            ++tractates_begun;
        }
        before = daf;
    }
    EXPECT_EQ(before->cycle, 9);
}

}  // namespace
}  // namespace orv
