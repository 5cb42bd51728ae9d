// The day's times from @hebcal/core's Zmanim, for test_solar_peers.py.
//
//   node zmanim.mjs cities NAME...   one line "NAME|LATITUDE|LONGITUDE|ELEVATION"
//                                    for each name, from Location.lookup
//   node zmanim.mjs times [as-asked] reads "LATITUDE LONGITUDE ELEVATION
//                                    YYYY-MM-DD USE_ELEVATION(0|1)" lines and
//                                    writes the times as orv_zmanim_dump does
//
// Run with TZ=UTC: Zmanim takes the civil date from a Date's local fields.
// The Julian day that @hebcal/noaa counts for a date is one too many on some
// dates (from 1 March of 1700 to 29 February 2000, of 2100 to 2400, and so
// on); for those the times are those of the date before it, whose Julian day
// is the right one for this date, each moved a day on, and the line ends with
// " moved=DAYS" (with as-asked, the peer's times of the date itself).
import readline from 'node:readline';
import {Location, Zmanim, GeoLocation} from '@hebcal/core';
import {NOAACalculator} from '@hebcal/noaa';
import {Temporal} from 'temporal-polyfill';

const NAMES = ['alotHaShachar', 'misheyakir', 'misheyakirMachmir', 'sunrise', 'seaLevelSunrise',
  'sofZmanShma', 'sofZmanShmaMGA', 'sofZmanTfilla', 'sofZmanTfillaMGA', 'chatzot', 'minchaGedola',
  'minchaKetana', 'plagHaMincha', 'sunset', 'seaLevelSunset', 'tzeit', 'chatzotNight'];
const DAY_MS = 86400000;
const EPOCH = new Temporal.PlainDate(1970, 1, 1);

function seconds(ms) {
  if (Number.isNaN(ms)) return '-';
  const size = Math.abs(ms);
  const s = Math.floor(size / 1000);
  return `${ms < 0 ? '-' : ''}${s}.${String(size - s * 1000).padStart(3, '0')}`;
}

function times(lat, lon, elevation, iso, useElevation, asAsked) {
  const day = Temporal.PlainDate.from(iso);
  // How many days too far on the peer counts this date.
  const moved =
    asAsked ? 0 : NOAACalculator.getJulianDay(day) - (2440587.5 + EPOCH.until(day).days);
  const asked = day.subtract({days: moved});
  const date = new Date(0);
  date.setFullYear(asked.year, asked.month - 1, asked.day);
  date.setHours(0, 0, 0, 0);
  const z = new Zmanim(new GeoLocation(null, lat, lon, elevation, 'UTC'), date, useElevation);
  let out = iso;
  for (const name of NAMES) {
    const t = z[name]();
    out += ` ${name}=${seconds(t.getTime() + moved * DAY_MS)}`;
  }
  return moved ? `${out} moved=${moved}` : out;
}

if (process.argv[2] === 'cities') {
  for (const name of process.argv.slice(3)) {
    const l = Location.lookup(name);
    console.log(l ? [name, l.getLatitude(), l.getLongitude(), l.getElevation()].join('|') :
                    `${name}|-`);
  }
} else {
  const lines = readline.createInterface({input: process.stdin});
  const out = [];
  for await (const line of lines) {
    const [lat, lon, elevation, iso, use] = line.trim().split(/\s+/);
    out.push(times(Number(lat), Number(lon), Number(elevation), iso, use === '1',
                   process.argv[3] === 'as-asked'));
    if (out.length >= 1000) process.stdout.write(out.splice(0).join('\n') + '\n');
  }
  if (out.length) process.stdout.write(out.join('\n') + '\n');
}
