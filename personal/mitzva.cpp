/*
 * A bar or bat mitzva is worked out as a plain Hebrew birthday, so the date and the rule that
 * placed it come straight from the anniversary code.
 */
#include "personal/mitzva.h"

namespace orv::personal {

MitzvaResult mitzva_date(Day birth, bool after_sunset, int age) {
    MitzvaResult r;
    r.age = age;
    r.birth = event_date(birth, after_sunset);
    // A birth in 5770 with age 13 asks for the birthday of 5783.
    const Anniversary a = anniversary_in(AnniversaryKind::birthday, r.birth,
                                         static_cast<int16_t>(r.birth.year + age));
    r.target = a.date;
    r.day = a.day;
    r.rule = a.rule;
    return r;
}

std::string mitzva_rule_text(MitzvaRule rule, bool hebrew) {
    return anniversary_rule_text(AnniversaryKind::birthday, rule, hebrew);
}

std::string mitzva_rule_key(MitzvaRule rule) {
    return anniversary_rule_key(rule);
}

}  // namespace orv::personal
