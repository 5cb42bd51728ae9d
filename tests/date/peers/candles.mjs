// Prints, for the city named on the command line, every candle lighting,
// havdalah, fast's beginning and end and Chanukah candle lighting of the
// civil dates FIRST..LAST as @hebcal/core gives them with its default
// customs: "YYYY-MM-DD kind HH:MM" in the city's local time, and first a line
// "observance israel|diaspora".
import {HebrewCalendar, Location} from '@hebcal/core';

const [name, first, last] = process.argv.slice(2);
const loc = Location.lookup(name);
const date = (s) => { const [y, m, d] = s.split('-').map(Number); return new Date(y, m - 1, d); };
const iso = (g) => [g.getFullYear(), g.getMonth() + 1, g.getDate()]
    .map((n, i) => String(n).padStart(i ? 2 : 4, '0')).join('-');
const kinds = {'Candle lighting': 'candles', 'Havdalah': 'havdalah', 'Fast begins': 'fast_begins',
  'Fast ends': 'fast_ends'};
const out = [`observance ${loc.getIsrael() ? 'israel' : 'diaspora'}`];
for (const e of HebrewCalendar.calendar({start: date(first), end: date(last), location: loc,
  candlelighting: true})) {
  const desc = e.getDesc();
  const kind = kinds[desc] || (/^Chanukah: \d Candles?$/.test(desc) ? 'chanukah' : null);
  if (kind) out.push(`${iso(e.getDate().greg())} ${kind} ${e.eventTimeStr}`);
}
process.stdout.write(out.join('\n') + '\n');
