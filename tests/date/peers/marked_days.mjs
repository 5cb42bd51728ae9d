// Every event @hebcal/core gives for the civil years FIRST..LAST, in the
// diaspora and in Israel: its holidays with the weekly readings, the Omer,
// the molad of Shabbat Mevarchim and (from @hebcal/learning) the Daf Yomi.
// Writes one line per event: observance, ISO date, description, flags and
// categories, tab-separated. Usage: node marked_days.mjs FIRST LAST
import '@hebcal/learning';
import {HebrewCalendar} from '@hebcal/core';

const [first, last] = process.argv.slice(2).map(Number);
const pad = (n, width) => String(n).padStart(width, '0');
let lines = [];
for (const il of [false, true]) {
  const events = HebrewCalendar.calendar({
    year: first, numYears: last - first + 1, isHebrewYear: false, il,
    sedrot: true, omer: true, molad: true, dailyLearning: {dafYomi: true},
  });
  for (const ev of events) {
    const day = ev.getDate().greg();
    const iso = pad(day.getFullYear(), 4) + '-' + pad(day.getMonth() + 1, 2) + '-' +
        pad(day.getDate(), 2);
    lines.push([il ? 'israel' : 'diaspora', iso, ev.getDesc(), ev.getFlags(),
      ev.getCategories().join(',')].join('\t'));
    if (lines.length >= 20000) {
      process.stdout.write(lines.join('\n') + '\n');
      lines = [];
    }
  }
}
if (lines.length) process.stdout.write(lines.join('\n') + '\n');
