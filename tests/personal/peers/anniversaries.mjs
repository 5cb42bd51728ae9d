// Reads lines "YYYY-MM-DD E" (E 1: the event was after sunset) and prints,
// for each, "YYYY-MM-DD E y HEBREW_YEAR DATE ..." and the same with b: the
// civil dates of @hebcal/core's HebrewCalendar.getYahrzeit and
// getBirthdayOrAnniversary in the Hebrew years after the event's (as many as
// the first argument says, 30 unless given), on the Hebrew date of the event
// (the next day's after sunset).
import {HebrewCalendar, HDate} from '@hebcal/core';
import {readFileSync} from 'node:fs';

const years = Number(process.argv[2] || 30);
const pad = (n, w) => String(n).padStart(w, '0');
const iso = (hd) => {
  const d = hd.greg();
  return `${pad(d.getFullYear(), 4)}-${pad(d.getMonth() + 1, 2)}-${pad(d.getDate(), 2)}`;
};
const out = [];
for (const line of readFileSync(0, 'utf8').split('\n')) {
  if (!line.trim()) continue;
  const [date, evening] = line.split(' ');
  const [y, m, d] = date.split('-').map(Number);
  const event = new HDate(new Date(y, m - 1, d + Number(evening)));
  const from = event.getFullYear();
  for (const [kind, f] of [['y', HebrewCalendar.getYahrzeit],
    ['b', HebrewCalendar.getBirthdayOrAnniversary]]) {
    const days = [];
    for (let n = 1; n <= years; n++) {
      const a = f(from + n, event);
      days.push(a ? iso(a instanceof HDate ? a : new HDate(a)) : 'none');
    }
    out.push(`${line} ${kind} ${from} ${days.join(' ')}`);
  }
}
process.stdout.write(out.join('\n') + '\n');
