// Names of Hebrew months, civil months and weekdays, in English and in Hebrew
// letters (code page 862, display order). Entry 0 of every table is a
// placeholder of dashes.
#pragma once

#include <array>
#include <cstdint>

#include "calendar/hebrew_text.h"

namespace orv {

// Entries 1..12 serve a 12-month year, 13..20 the months from Adar I on of a
// 13-month year.
inline constexpr std::array<const char*, 21> HEBREW_MONTH_NAMES = {
    "------",  "Tishre", "Cheshvan", "Kislev", "Tevet",  "Shvat", "Adar",
    "Nissan",  "Iyar",   "Sivan",    "Tammuz", "Av",     "Elul",  "Adar I",
    "Adar II", "Nissan", "Iyar",     "Sivan",  "Tammuz", "Av",    "Elul"};

inline constexpr std::array<HebrewText, 21> HEBREW_MONTH_TEXTS_HE = {
    hebrew("-----"), hebrew("תשרי"), hebrew("חשון"), hebrew("כסלו"),  hebrew("טבת"),
    hebrew("שבט"),   hebrew("אדר"),  hebrew("ניסן"), hebrew("אייר"),  hebrew("סיון"),
    hebrew("תמוז"),  hebrew("אב"),   hebrew("אלול"), hebrew("אדר א"), hebrew("אדר ב"),
    hebrew("ניסן"),  hebrew("אייר"), hebrew("סיון"), hebrew("תמוז"),  hebrew("אב"),
    hebrew("אלול")};
inline constexpr std::array<const char*, 21> HEBREW_MONTH_NAMES_HE =
    c_strings(HEBREW_MONTH_TEXTS_HE);

inline constexpr std::array<const char*, 13> CIVIL_MONTH_NAMES = {
    "-----", "Jan", "Feb",  "March", "April", "May", "June",
    "July",  "Aug", "Sept", "Oct",   "Nov",   "Dec"};

// Entry n names weekday n (1 = Sunday .. 7 = Shabbat).
inline constexpr std::array<const char*, 8> WEEKDAY_NAMES = {
    "---------", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Shabbat"};

// Entry n names weekday 8 - n: the left-to-right column order of the mirrored
// Hebrew grid, Shabbat leftmost and Sunday rightmost.
inline constexpr std::array<HebrewText, 8> WEEKDAY_TEXTS_HE = {
    hebrew("------"), hebrew("שבת"),    hebrew("יום ו'"), hebrew("יום ה'"),
    hebrew("יום ד'"), hebrew("יום ג'"), hebrew("יום ב'"), hebrew("יום א'")};
inline constexpr std::array<const char*, 8> WEEKDAY_NAMES_HE = c_strings(WEEKDAY_TEXTS_HE);

// English name of Hebrew month number m (index + 1; 0 gives the placeholder) in
// a year of month_count months. Precondition: 0 <= m <= month_count.
const char* hebrew_month_name(int16_t m, int16_t month_count);
// The Hebrew-letter name, same arguments.
const char* hebrew_month_name_he(int16_t m, int16_t month_count);
// Civil month 0..12.
const char* civil_month_name(int16_t m);
// Weekday 1..7; any other value gives the placeholder.
const char* weekday_name(int16_t n);
// Hebrew name of weekday 8 - n for column n = 1..7; other values the
// placeholder. A caller holding weekday w passes 8 - w.
const char* weekday_name_he(int16_t n);

}  // namespace orv
