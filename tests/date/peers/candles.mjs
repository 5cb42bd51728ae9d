// Candle lighting, havdalah, the fasts' beginnings and ends and Chanukah's
// candles as @hebcal/core gives them with its default customs, for
// test_candles_peers.py. One process serves many cities.
//
//   node candles.mjs lookup NAME...
//       one line "NAME|LATITUDE|LONGITUDE|ZONE|israel|diaspora|ELEVATION" for each
//       name that Location.lookup knows, "NAME|-" for one it does not;
//   node candles.mjs times FIRST LAST CITY...
//       each CITY a NAME that Location.lookup knows, or a place it does not
//       as "NAME|LATITUDE|LONGITUDE|ZONE|israel|diaspora";
//       for each city a line "city NAME observance israel|diaspora", then
//       every such time of the civil dates FIRST..LAST, one a line:
//       "YYYY-MM-DD kind HH:MM EVENT-DATE", the date and time of the
//       moment on the city's clock, and the civil date the peer files the
//       event under (the Sabbath's or the festival's own, even when the
//       moment falls after midnight).
import {HebrewCalendar, Location} from '@hebcal/core';

const date = (s) => { const [y, m, d] = s.split('-').map(Number); return new Date(y, m - 1, d); };
const iso = (g) => [g.getFullYear(), g.getMonth() + 1, g.getDate()]
    .map((n, i) => String(n).padStart(i ? 2 : 4, '0')).join('-');
const kinds = {'Candle lighting': 'candles', 'Havdalah': 'havdalah', 'Fast begins': 'fast_begins',
  'Fast ends': 'fast_ends'};

function lookup(names) {
  return names.map((name) => {
    const l = Location.lookup(name);
    return l ? [name, l.getLatitude(), l.getLongitude(), l.getTzid(),
      l.getIsrael() ? 'israel' : 'diaspora', l.getElevation()].join('|') : `${name}|-`;
  });
}

function place(city) {
  const [name, lat, lon, zone, observance] = city.split('|');
  if (lat === undefined) return [name, Location.lookup(name)];
  return [name, new Location(Number(lat), Number(lon), observance === 'israel', zone, name)];
}

function times(first, last, city) {
  const [name, loc] = place(city);
  const local = new Intl.DateTimeFormat('en-CA', {timeZone: loc.getTzid(), year: 'numeric',
    month: '2-digit', day: '2-digit'});
  const out = [`city ${name} observance ${loc.getIsrael() ? 'israel' : 'diaspora'}`];
  for (const e of HebrewCalendar.calendar({start: date(first), end: date(last), location: loc,
    candlelighting: true})) {
    const desc = e.getDesc();
    const kind = kinds[desc] || (/^Chanukah: \d Candles?$/.test(desc) ? 'chanukah' : null);
    if (!kind) continue;
    out.push(`${local.format(e.eventTime)} ${kind} ${e.eventTimeStr} ${iso(e.getDate().greg())}`);
  }
  return out;
}

const [mode, ...args] = process.argv.slice(2);
if (mode === 'lookup') {
  process.stdout.write(lookup(args).join('\n') + '\n');
} else {
  const [first, last, ...names] = args;
  for (const name of names) process.stdout.write(times(first, last, name).join('\n') + '\n');
}
