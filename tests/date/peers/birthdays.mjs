// Reads lines "YYYY-MM-DD after_sunset age" (after_sunset 0 or 1) and prints,
// for each, the civil date of the Hebrew birthday at that age as @hebcal/core
// computes it: its HebrewCalendar.getBirthdayOrAnniversary on the Hebrew
// date of the birth (the next day's after sunset).
import {HebrewCalendar, HDate} from '@hebcal/core';
import {readFileSync} from 'node:fs';

const iso = (d) => [d.getFullYear(), d.getMonth() + 1, d.getDate()]
    .map((n, i) => String(n).padStart(i ? 2 : 4, '0')).join('-');
const out = [];
for (const line of readFileSync(0, 'utf8').split('\n')) {
  if (!line.trim()) continue;
  const [date, evening, age] = line.split(' ');
  const [y, m, d] = date.split('-').map(Number);
  const birth = new HDate(new Date(y, m - 1, d + Number(evening)));
  const day = HebrewCalendar.getBirthdayOrAnniversary(birth.getFullYear() + Number(age), birth);
  const hd = day instanceof HDate ? day : new HDate(day);
  out.push(`${line} ${iso(hd.greg())} ${hd.toString()}`);
}
process.stdout.write(out.join('\n') + '\n');
