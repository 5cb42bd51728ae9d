// Prints "YYYY-MM-DD<TAB>tractate<TAB>page" for every day of the civil years
// FIRST..LAST (arguments) that @hebcal/learning's DafYomi gives a page for
// (it throws for the days before the first cycle).
import {DafYomi} from '@hebcal/learning';

const [first, last] = process.argv.slice(2).map(Number);
const iso = (d) => [d.getFullYear(), d.getMonth() + 1, d.getDate()]
    .map((n, i) => String(n).padStart(i ? 2 : 4, '0')).join('-');
const out = [];
// Local noon of each day, stepped by the calendar so that no clock change
// moves it to another day.
for (let d = new Date(first, 0, 1, 12); d.getFullYear() <= last;
     d = new Date(d.getFullYear(), d.getMonth(), d.getDate() + 1, 12)) {
  let daf;
  try {
    daf = new DafYomi(d);
  } catch (e) {
    continue;
  }
  out.push(`${iso(d)}\t${daf.getName()}\t${daf.getBlatt()}`);
}
process.stdout.write(out.join('\n') + '\n');
