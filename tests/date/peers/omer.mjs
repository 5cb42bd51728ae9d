// Prints "YYYY-MM-DD<TAB>day<TAB>English count<TAB>Hebrew count" for every
// day of the Omer in the civil years FIRST..LAST (arguments), as
// @hebcal/core's OmerEvent says it (getTodayIs).
import {HebrewCalendar, OmerEvent} from '@hebcal/core';

const [first, last] = process.argv.slice(2).map(Number);
const iso = (d) => [d.getFullYear(), d.getMonth() + 1, d.getDate()]
    .map((n, i) => String(n).padStart(i ? 2 : 4, '0')).join('-');
const out = [];
for (let year = first; year <= last; year++) {
  const events = HebrewCalendar.calendar(
      {year, isHebrewYear: false, omer: true, noHolidays: true, noRoshChodesh: true});
  for (const ev of events) {
    if (!(ev instanceof OmerEvent)) continue;
    out.push([iso(ev.getDate().greg()), ev.omer, ev.getTodayIs('en'), ev.getTodayIs('he')]
        .join('\t'));
  }
}
process.stdout.write(out.join('\n') + '\n');
