// The year context: set-ups from a civil or a Hebrew year, month steps in
// either calendar, and the year changes that move the four slots along.
#include "context/year_context.h"

#include "calendar/civil_calendar.h"
#include "holidays/holiday_table.h"

namespace orv {

namespace {

// Molads and month counts of `year` into the slot, and its 1 Tishre weekday.
void fill_slot(HebrewYearData& slot, int16_t year) {
    compute_molads(year, slot);
    slot.new_year_weekday = new_year_weekday_of(slot);
}

// Type and month lengths of a slot whose 1 Tishre falls on `weekday` and the
// following year's on `next_weekday`.
void type_and_lengths(HebrewYearData& slot, int16_t weekday, int16_t next_weekday) {
    slot.year_type = classify_year(weekday, next_weekday, slot.month_count);
    fill_month_lengths(slot.month_count, slot.year_type, slot.month_lengths);
}

// Slots 0..3 for hebrew_year - 1 .. hebrew_year + 2; types and lengths of
// slots 0..2.
void build_all_slots(YearContext& ctx) {
    for (std::size_t k = 0; k < 4; ++k)
        fill_slot(ctx.slot[k], static_cast<int16_t>(ctx.hebrew_year - 1 + static_cast<int16_t>(k)));
    for (std::size_t k = 0; k < 3; ++k)
        type_and_lengths(ctx.slot[k], ctx.slot[k].new_year_weekday,
                         ctx.slot[k + 1].new_year_weekday);
}

void copy_molads_and_counts(HebrewYearData& to, const HebrewYearData& from) {
    to.molad_day = from.molad_day;
    to.molad_hour = from.molad_hour;
    to.molad_part = from.molad_part;
    to.months_before = from.months_before;
    to.month_count = from.month_count;
    to.months_after = from.months_after;
}

// Weekday of 6 Sivan of `year`, as the silent holidays computation leaves it.
int16_t shavuot_weekday_of(int16_t year, const StepEnv& env, const MonthArray& lengths_year,
                           const MonthArray& lengths_next) {
    return shavuot_weekday(year, env.view_mode, lengths_year, lengths_next);
}

// The reading schedule of the year held in `slot`.
ParshaSchedule schedule_of(const HebrewYearData& slot, int16_t shavuot_weekday,
                           int16_t next_new_year_weekday) {
    return build_parsha_schedule(slot.molad_day[0], slot.molad_hour[0], slot.molad_part[0],
                                 slot.months_before, slot.month_count, slot.month_lengths,
                                 shavuot_weekday, next_new_year_weekday);
}

// Festival value and schedule of hebrew_year from slots 1 and 2.
void rebuild_current_schedule(YearContext& ctx, const StepEnv& env) {
    ctx.shavuot_weekday_current = shavuot_weekday_of(
        ctx.hebrew_year, env, ctx.slot[1].month_lengths, ctx.slot[2].month_lengths);
    ctx.schedule_current =
        schedule_of(ctx.slot[1], ctx.shavuot_weekday_current, ctx.slot[2].new_year_weekday);
}

// Festival value and schedule of hebrew_year - 1 from slot 0, with `w1` the
// weekday of 1 Tishre of hebrew_year.
void rebuild_previous_schedule(YearContext& ctx, const StepEnv& env, int16_t w1) {
    ctx.shavuot_weekday_previous =
        shavuot_weekday_of(static_cast<int16_t>(ctx.hebrew_year - 1), env,
                           ctx.slot[0].month_lengths, ctx.slot[1].month_lengths);
    ctx.schedule_previous = schedule_of(ctx.slot[0], ctx.shavuot_weekday_previous, w1);
}

// Moving into the next year keeps the schedule just left as the previous one.
void carry_current_to_previous(YearContext& ctx) {
    ctx.schedule_previous = ctx.schedule_current;
    ctx.shavuot_weekday_previous = ctx.shavuot_weekday_current;
}

void carry_previous_to_current(YearContext& ctx) {
    ctx.schedule_current = ctx.schedule_previous;
    ctx.shavuot_weekday_current = ctx.shavuot_weekday_previous;
}

// Slots 2 and 3 for the years after a forward shift, with the types and
// lengths of slots 1 and 2; slot 1 is classified from `slot1_weekday`.
void refill_after_forward_shift(YearContext& ctx, int16_t slot1_weekday) {
    fill_slot(ctx.slot[2], static_cast<int16_t>(ctx.hebrew_year + 1));
    type_and_lengths(ctx.slot[1], slot1_weekday, ctx.slot[2].new_year_weekday);
    fill_slot(ctx.slot[3], static_cast<int16_t>(ctx.hebrew_year + 2));
    type_and_lengths(ctx.slot[2], ctx.slot[2].new_year_weekday, ctx.slot[3].new_year_weekday);
}

// Hebrew view, after the last month of hebrew_year: slot 1's weekday has been
// carried through every month of the year left and is that of the new 1 Tishre.
void next_year_hebrew_view(YearContext& ctx, const StepEnv& env) {
    ++ctx.hebrew_year;
    shift_context_forward(ctx);
    carry_current_to_previous(ctx);
    refill_after_forward_shift(ctx, ctx.slot[1].new_year_weekday);
    ctx.hebrew_month = 0;
    rebuild_current_schedule(ctx, env);
}

// Civil view, on passing the last day of hebrew_year.
void next_year_civil_view(YearContext& ctx, const StepEnv& env) {
    ctx.hebrew_month = 0;
    ++ctx.hebrew_year;
    shift_context_forward(ctx);
    carry_current_to_previous(ctx);
    // The civil steps do not carry slot 1's weekday: compute it afresh.
    ctx.slot[1].new_year_weekday = new_year_weekday_of(ctx.slot[1]);
    refill_after_forward_shift(ctx, ctx.slot[1].new_year_weekday);
    rebuild_current_schedule(ctx, env);
}

// Slot 0 for the year before a backward shift; returns the weekday of
// 1 Tishre of hebrew_year.
int16_t refill_after_back_shift(YearContext& ctx) {
    fill_slot(ctx.slot[0], static_cast<int16_t>(ctx.hebrew_year - 1));
    const int16_t w1 = new_year_weekday_of(ctx.slot[1]);
    type_and_lengths(ctx.slot[0], ctx.slot[0].new_year_weekday, w1);
    ctx.slot[2].new_year_weekday = new_year_weekday_of(ctx.slot[2]);
    ctx.slot[3].new_year_weekday = new_year_weekday_of(ctx.slot[3]);
    return w1;
}

// Hebrew view, before Tishre of hebrew_year: the last month of the year
// before. Slot 1 keeps the weekday of day 1 of the displayed month.
void previous_year_hebrew_view(YearContext& ctx, const StepEnv& env) {
    ctx.hebrew_month = static_cast<int16_t>(ctx.slot[1].months_before - 1);
    --ctx.hebrew_year;
    shift_context_back(ctx);
    carry_previous_to_current(ctx);
    const int16_t w1 = refill_after_back_shift(ctx);
    rebuild_previous_schedule(ctx, env, w1);
}

// Civil view, before the first day of hebrew_year.
void previous_year_civil_view(YearContext& ctx, const StepEnv& env) {
    --ctx.hebrew_year;
    shift_context_back(ctx);
    carry_previous_to_current(ctx);
    const int16_t w1 = refill_after_back_shift(ctx);
    ctx.slot[1].new_year_weekday = w1;
    ctx.hebrew_month = static_cast<int16_t>(ctx.slot[1].month_count - 1);
    rebuild_previous_schedule(ctx, env, w1);
}

// Days of the civil month before `month` of `year` (December before January;
// February counts 29 in a leap year).
int16_t days_of_month_before(int16_t month, int16_t year) {
    if (month == 1) return CIVIL_MONTH_DAYS[12];
    return civil_month_length(static_cast<int16_t>(month - 1), year);
}

// The civil date of day 1 of the displayed Hebrew month moved by `days`.
void move_civil_first(YearContext& ctx, int32_t days) {
    const CivilDate d =
        civil_date_plus(CivilDate{ctx.civil_year, ctx.civil_month, ctx.civil_day}, days);
    ctx.civil_year = d.year;
    ctx.civil_month = d.month;
    ctx.civil_day = d.day;
}

// Both set-ups begin on 1 Tishre of hebrew_year: its civil date, all four
// slots, month index 0.
void start_at_new_year(YearContext& ctx) {
    const CivilDate date = civil_new_year_date(ctx.hebrew_year);
    ctx.civil_year = date.year;
    ctx.civil_month = date.month;
    ctx.civil_day = date.day;
    build_all_slots(ctx);
    ctx.hebrew_month = 0;
}

}  // namespace

// Precondition: hebrew_year 2..30000 (the program passes 5587..5965). Leaves
// the position on 1 Tishre: civil date and weekday of that day in slot 1.
// Takes the environment as every set-up and step does; it reads nothing of it.
void setup_from_hebrew_year(YearContext& ctx, const StepEnv&) {
    start_at_new_year(ctx);
}

// Precondition: entered_civil_year 1..26240, so that its Hebrew year stays
// within 3761..30000 (the program passes 1827..2205 or the clock's year).
// Leaves the position on January 1 of that year.
void setup_from_civil_year(YearContext& ctx, const StepEnv& env) {
    // January of civil year C lies in Hebrew year C + 3760.
    ctx.hebrew_year = static_cast<int16_t>(ctx.entered_civil_year + HEBREW_YEAR_OF_JANUARY);
    start_at_new_year(ctx);
    // Three or four months on from Tishre reach the first month that begins
    // in January; Elul ends before January, so the walk stays in the year.
    while (ctx.civil_month != 1) step_hebrew_month_forward(ctx, env);
    const int16_t d = ctx.civil_day;
    const int16_t w = ctx.slot[1].new_year_weekday;
    if (d == 1) {
        ctx.hebrew_day = 1;
    } else {
        --ctx.hebrew_month;
        ctx.hebrew_day = static_cast<int16_t>(
            ctx.slot[1].month_lengths[static_cast<std::size_t>(ctx.hebrew_month)] + 2 - d);
    }
    ctx.civil_first_weekday = weekday_before(w, (d - 1) % DAYS_PER_WEEK);
    ctx.civil_day = 1;
}

// Precondition: a set-up has been made (or hebrew_year is 0: nothing happens);
// hebrew_year + 3 stays below 32767.
void step_hebrew_month_forward(YearContext& ctx, const StepEnv& env) {
    if (ctx.hebrew_year == 0) return;
    const int16_t length = ctx.slot[1].month_lengths[static_cast<std::size_t>(ctx.hebrew_month)];
    // A month of 29 days moves the weekday of the next 1st by one, of 30 by two.
    ctx.slot[1].new_year_weekday =
        weekday_after(ctx.slot[1].new_year_weekday, length % DAYS_PER_WEEK);
    move_civil_first(ctx, length);
    ++ctx.hebrew_month;
    if (ctx.hebrew_month > ctx.slot[1].month_count - 1) next_year_hebrew_view(ctx, env);
}

// Precondition: a set-up has been made (or hebrew_year is 0: nothing happens);
// hebrew_year stays above 2.
void step_hebrew_month_back(YearContext& ctx, const StepEnv& env) {
    if (ctx.hebrew_year == 0) return;
    int16_t length = 0;
    if (ctx.hebrew_month == 0) {
        // The last month of the previous year: Elul, index 11 or 12.
        length = ctx.slot[0].month_lengths[static_cast<std::size_t>(ctx.slot[0].month_count - 1)];
    } else {
        length = ctx.slot[1].month_lengths[static_cast<std::size_t>(ctx.hebrew_month - 1)];
    }
    ctx.slot[1].new_year_weekday =
        weekday_before(ctx.slot[1].new_year_weekday, length % DAYS_PER_WEEK);
    // A month that begins on 30 or 31 January and ends with February goes
    // two civil months back.
    move_civil_first(ctx, -length);
    --ctx.hebrew_month;
    if (ctx.hebrew_month < 0) previous_year_hebrew_view(ctx, env);
}

// Precondition: a civil set-up has been made from entered_civil_year (or it is
// 0: nothing happens); hebrew_year + 3 stays below 32767.
void step_civil_month_forward(YearContext& ctx, const StepEnv& env) {
    if (ctx.entered_civil_year == 0) return;
    if (++ctx.civil_month > 12) {
        ctx.civil_month = 1;
        ++ctx.civil_year;
    }
    const int16_t passed = days_of_month_before(ctx.civil_month, ctx.civil_year);
    ctx.hebrew_day = static_cast<int16_t>(ctx.hebrew_day + passed);
    // A month of 28..31 days moves the weekday of the next 1st by 0..3.
    ctx.civil_first_weekday = weekday_after(ctx.civil_first_weekday, passed - 28);
    while (ctx.hebrew_day > ctx.slot[1].month_lengths[static_cast<std::size_t>(ctx.hebrew_month)]) {
        ctx.hebrew_day = static_cast<int16_t>(
            ctx.hebrew_day - ctx.slot[1].month_lengths[static_cast<std::size_t>(ctx.hebrew_month)]);
        ++ctx.hebrew_month;
        if (ctx.hebrew_month > ctx.slot[1].month_count - 1) next_year_civil_view(ctx, env);
    }
}

// Precondition: a civil set-up has been made from entered_civil_year (or it is
// 0: nothing happens); hebrew_year stays above 2.
void step_civil_month_back(YearContext& ctx, const StepEnv& env) {
    if (ctx.entered_civil_year == 0) return;
    if (--ctx.civil_month < 1) {
        ctx.civil_month = 12;
        --ctx.civil_year;
    }
    const int16_t entered = civil_month_length(ctx.civil_month, ctx.civil_year);
    ctx.hebrew_day = static_cast<int16_t>(ctx.hebrew_day - entered);
    ctx.civil_first_weekday = weekday_before(ctx.civil_first_weekday, entered - 28);
    while (ctx.hebrew_day <= 0) {
        --ctx.hebrew_month;
        if (ctx.hebrew_month < 0) previous_year_civil_view(ctx, env);
        ctx.hebrew_day = static_cast<int16_t>(
            ctx.hebrew_day + ctx.slot[1].month_lengths[static_cast<std::size_t>(ctx.hebrew_month)]);
    }
}

// Slot k takes the molads and counts of slot k + 1, slot 0 also its month
// lengths; weekdays, types and the lengths of slots 1 and 2 stay for the
// caller to recompute.
void shift_context_forward(YearContext& ctx) {
    ctx.slot[0].month_lengths = ctx.slot[1].month_lengths;
    for (std::size_t k = 0; k < 3; ++k) copy_molads_and_counts(ctx.slot[k], ctx.slot[k + 1]);
}

// Slot k takes the molads and counts of slot k - 1, slots 1 and 2 also its
// month lengths; slot 0 stays for the caller to recompute.
void shift_context_back(YearContext& ctx) {
    for (std::size_t k = 3; k > 0; --k) copy_molads_and_counts(ctx.slot[k], ctx.slot[k - 1]);
    ctx.slot[2].month_lengths = ctx.slot[1].month_lengths;
    ctx.slot[1].month_lengths = ctx.slot[0].month_lengths;
}

// Preconditions of the set-up of env.view_mode. Leaves the position of that
// set-up, the Shavuot weekdays and the schedules of hebrew_year - 1 and
// hebrew_year.
void prepare_year_schedules(YearContext& ctx, const StepEnv& env) {
    if (env.view_mode == ViewMode::hebrew)
        setup_from_hebrew_year(ctx, env);
    else
        setup_from_civil_year(ctx, env);
    const int16_t w1 = new_year_weekday_of(ctx.slot[1]);
    rebuild_previous_schedule(ctx, env, w1);
    rebuild_current_schedule(ctx, env);
}

}  // namespace orv
