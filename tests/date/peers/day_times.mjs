// The day's times from @hebcal/core's Zmanim, for test_times_peers.py.
// Reads lines "LATITUDE LONGITUDE ELEVATION YYYY-MM-DD USE_ELEVATION(0|1)"
// and writes for each one line "YYYY-MM-DD kind=MILLISECONDS ..." with the
// moments in milliseconds since 1970 (UTC), "-" where the peer has none, the
// kinds named as orv-date's --times names them. Run with TZ=UTC: Zmanim
// takes the civil date from a Date's local fields.
import readline from 'node:readline';
import {Zmanim, GeoLocation} from '@hebcal/core';

const KINDS = [['midnight', 'chatzotNight'], ['dawn', 'alotHaShachar'],
  ['misheyakir', 'misheyakir'], ['sunrise', 'sunrise'], ['shema_mga', 'sofZmanShmaMGA'],
  ['shema_gra', 'sofZmanShma'], ['tefilla_mga', 'sofZmanTfillaMGA'],
  ['tefilla_gra', 'sofZmanTfilla'], ['midday', 'chatzot'], ['mincha_gedola', 'minchaGedola'],
  ['mincha_ketana', 'minchaKetana'], ['plag_hamincha', 'plagHaMincha'], ['sunset', 'sunset'],
  ['nightfall', 'tzeit']];

const out = [];
for await (const line of readline.createInterface({input: process.stdin})) {
  const [lat, lon, elevation, iso, use] = line.trim().split(/\s+/);
  const [y, m, d] = iso.split('-').map(Number);
  const date = new Date(0);
  date.setFullYear(y, m - 1, d);
  date.setHours(0, 0, 0, 0);
  const z = new Zmanim(new GeoLocation(null, Number(lat), Number(lon), Number(elevation), 'UTC'),
      date, use === '1');
  const fields = KINDS.map(([kind, method]) => {
    const t = z[method]().getTime();
    return `${kind}=${Number.isNaN(t) ? '-' : t}`;
  });
  out.push(`${iso} ${fields.join(' ')}`);
}
process.stdout.write(out.join('\n') + '\n');
