// Hebrew text for output: the calendar's code-page-862 names turned into
// UTF-8 in logical (reading) order with the proper geresh and gershayim,
// Hebrew numerals, and the names of months and weekdays in both languages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/hebrew_month.h"

namespace orv::date {

// A code-page-862 text held in display order (as the calendar's tables hold
// it) as UTF-8 in reading order: leading and trailing blanks dropped, the
// ASCII quote and apostrophe that stand for the abbreviation marks written as
// gershayim (U+05F4) and geresh (U+05F3).
std::string utf8_from_display(std::string_view display);

// A number 1..9999 in Hebrew letters: 15 and 16 as ט״ו and ט״ז, a single
// letter followed by a geresh, several with gershayim before the last, and
// thousands as a letter group with a geresh ahead of the rest (ה׳תשפ״ז).
std::string hebrew_numeral(int n);

// A Hebrew year as usually written: the thousands left out for 5001..5999
// (תשפ״ז), written for other years (ד׳תשס״א for 4761).
std::string hebrew_year_numeral(int year);

// Names of month index 0.. of a year of month_count months.
std::string month_name_en(int month_index, int month_count);
std::string month_name_he(int month_index, int month_count);

// Names of weekday 1..7 (1 = Sunday, 7 = Shabbat).
std::string weekday_name_en(int weekday);
std::string weekday_name_he(int weekday);

// A month's name as a user writes it: English spellings in any case, blanks,
// dashes, apostrophes and underscores not counting ("Sh'vat", "Adar_1"), with
// "Adar I"/"Adar 1"/"Adar Rishon" and "Adar II"/"Adar 2"/"Adar Sheni", or the
// Hebrew name. `month` is the identity; Adar II and plain Adar are both
// `adar`, told apart by `plain_adar`, since a caller placing the name in a
// year decides where plain Adar of a 13-month year goes.
struct MonthName {
    HebrewMonth month;
    bool plain_adar;
};
std::optional<MonthName> read_month_name(std::string_view text);

// A month written by a user, as a name (English spellings in any case, with
// "Adar I"/"Adar 1"/"Adar Rishon" and "Adar II"/"Adar 2"/"Adar Sheni", or the
// Hebrew name) or a number counted from Tishre = 1, resolved against a year
// of month_count months. Plain Adar in a 13-month year is Adar I; Adar I or
// Adar II in a 12-month year is its one Adar. None when not a month of it.
std::optional<int> parse_hebrew_month(std::string_view text, int month_count);

}  // namespace orv::date
