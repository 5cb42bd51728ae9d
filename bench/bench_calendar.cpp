// Costs of the calendar core: one Hebrew year's arithmetic, the civil date of
// a new year, the conversions between a day and its Hebrew date that orv-date
// runs for every day it lists, one reading schedule, single civil steps with
// and without a Hebrew year change, and a civil sweep of the whole reachable
// range.
#include <benchmark/benchmark.h>

#include "calendar/civil_calendar.h"
#include "calendar/hebrew_calendar.h"
#include "calendar/hebrew_year.h"
#include "context/year_context.h"
#include "holidays/holiday_table.h"
#include "readings/reading_schedule.h"

namespace {

using namespace orv;

constexpr StepEnv CIVIL_ENV{ViewMode::civil};

// Seconds per step when each iteration makes `steps` steps.
benchmark::Counter per_step(double steps) {
    return benchmark::Counter(
        steps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Molads, 1 Tishre weekday (with the next year's), type and month lengths.
void BM_HebrewYear(benchmark::State& state) {
    int16_t year = 5587;
    for (auto _ : state) {
        benchmark::DoNotOptimize(compute_year_facts(year));
        year = year == 5966 ? 5587 : static_cast<int16_t>(year + 1);
    }
}
BENCHMARK(BM_HebrewYear);

void BM_CivilNewYearDate(benchmark::State& state) {
    int16_t year = 5587;
    for (auto _ : state) {
        benchmark::DoNotOptimize(civil_new_year_date(year));
        year = year == 5966 ? 5587 : static_cast<int16_t>(year + 1);
    }
}
BENCHMARK(BM_CivilNewYearDate);

// The Hebrew date of every day of civil 1800..2199 in turn: the conversion a
// --days list makes for each row.
void BM_DayToHebrew(benchmark::State& state) {
    const std::chrono::sys_days first{std::chrono::year{1800} / 1 / 1};
    const std::chrono::sys_days last{std::chrono::year{2199} / 12 / 31};
    std::chrono::sys_days day = first;
    for (auto _ : state) {
        benchmark::DoNotOptimize(to_hebrew(day));
        day = day == last ? first : day + std::chrono::days{1};
    }
}
BENCHMARK(BM_DayToHebrew);

// The day of a Hebrew date, the year's shape computed for each call: 14 Adar
// of the years 5560..5959.
void BM_HebrewToDay(benchmark::State& state) {
    int16_t year = 5560;
    for (auto _ : state) {
        benchmark::DoNotOptimize(to_day(hebrew_date(year, HebrewMonth::adar, 14)));
        year = year == 5959 ? 5560 : static_cast<int16_t>(year + 1);
    }
}
BENCHMARK(BM_HebrewToDay);

// The silent holidays computation that a year change runs for its Shavuot
// weekday.
void BM_ComputeHolidays(benchmark::State& state) {
    const MonthArray lengths = compute_year_facts(5785).data.month_lengths;
    const MonthArray lengths_next = compute_year_facts(5786).data.month_lengths;
    for (auto _ : state)
        benchmark::DoNotOptimize(compute_holidays(5785, ViewMode::civil, lengths, lengths_next));
}
BENCHMARK(BM_ComputeHolidays);

void BM_BuildParshaSchedule(benchmark::State& state) {
    const YearFacts f = compute_year_facts(5785);
    const HebrewYearData& d = f.data;
    const int16_t shavuot = compute_holidays(5785, ViewMode::civil, d.month_lengths,
                                             compute_year_facts(5786).data.month_lengths)
                                .shavuot_weekday;
    for (auto _ : state) {
        benchmark::DoNotOptimize(build_parsha_schedule(
            d.molad_day[0], d.molad_hour[0], d.molad_part[0], d.months_before, d.month_count,
            d.month_lengths, shavuot, f.next_new_year_weekday));
    }
}
BENCHMARK(BM_BuildParshaSchedule);

// January <-> February 2024: both steps stay inside Hebrew year 5784.
void BM_CivilStepWithinYear(benchmark::State& state) {
    YearContext c;
    c.entered_civil_year = 2024;
    prepare_year_schedules(c, CIVIL_ENV);
    for (auto _ : state) {
        step_civil_month_forward(c, CIVIL_ENV);
        step_civil_month_back(c, CIVIL_ENV);
        benchmark::DoNotOptimize(c.hebrew_day);
    }
    state.counters["per_step"] = per_step(2);
}
BENCHMARK(BM_CivilStepWithinYear);

// October <-> November 2024: each step crosses the new year of 5785.
void BM_CivilStepAcrossYear(benchmark::State& state) {
    YearContext c;
    c.entered_civil_year = 2024;
    prepare_year_schedules(c, CIVIL_ENV);
    for (int i = 0; i < 9; ++i) step_civil_month_forward(c, CIVIL_ENV);
    for (auto _ : state) {
        step_civil_month_forward(c, CIVIL_ENV);
        step_civil_month_back(c, CIVIL_ENV);
        benchmark::DoNotOptimize(c.hebrew_year);
    }
    state.counters["per_step"] = per_step(2);
}
BENCHMARK(BM_CivilStepAcrossYear);

// Set-up for 1827, one step back to December 1826, then every month on to
// January 2206.
void BM_CivilSweep(benchmark::State& state) {
    for (auto _ : state) {
        YearContext c;
        c.entered_civil_year = 1827;
        prepare_year_schedules(c, CIVIL_ENV);
        step_civil_month_back(c, CIVIL_ENV);
        while (c.civil_year != 2206) step_civil_month_forward(c, CIVIL_ENV);
        benchmark::DoNotOptimize(c.hebrew_day);
    }
}
BENCHMARK(BM_CivilSweep)->Unit(benchmark::kMillisecond);

}  // namespace
