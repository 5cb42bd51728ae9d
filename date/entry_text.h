// The words of orv-date's entries: a marked day's name with its day of how
// many ("Pesach, day 3 of 8"), the month a new moon or a blessing names,
// the molad it announces, the Omer's count and the Daf Yomi page, in
// English or Hebrew (UTF-8, reading order), and the note on a day kept away
// from its date.
#pragma once

#include <string>

#include "date/entry_stream.h"

namespace orv::date {

// The entry's name; `israel` names Shmini Atzeret with the Simchat Torah
// kept on it there.
std::string entry_name(const DayEntry& entry, int month_count, bool israel, bool hebrew);

// The script word of the entry: its occasion ("pesach", "rosh_chodesh",
// "shabbat_mevarchim"), or "reading", "omer", "dafyomi".
std::string entry_key(const DayEntry& entry);

// The month a Rosh Chodesh or Shabbat Mevarchim names; empty for others.
std::string entry_month(const DayEntry& entry, int month_count, bool hebrew);

// The molad a Shabbat Mevarchim announces, in Jerusalem mean time: "Thursday
// 23:55 and 5 parts".
std::string molad_words(const MonthMolad& molad, bool hebrew);

// Why the entry of `day` is kept away from its date ("postponed from
// Shabbat", "brought forward from Friday"); empty when it is kept on it.
std::string entry_note(const DayEntry& entry, Day day, bool hebrew);

}  // namespace orv::date
