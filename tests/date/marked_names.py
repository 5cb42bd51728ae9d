"""The peers' names for orv-date's marked days, in one table, and the
marks they make: every event a peer gives (hebcal 4.31, @hebcal/core) goes
through MARKS (the peer's name -> our identity, day number and kind) into a
set of marks keyed by (date, id), each with its day n of m and its kind, and
a value where it carries one (the month of a new moon or a molad, the count
of the Omer, the page of the Daf Yomi, the name of the reading). RULES says
whose day we keep where the peers differ; a check against hebcal 4.31 alone
allows a difference where a rule follows @hebcal/core, and nowhere else."""

import collections
import datetime
import functools
import re

from date_peers import HEBCAL_TO_OUR_MONTH, READINGS

# The kinds of a default list; the others are what --all adds.
DEFAULT_KINDS = {"yomtov", "cholhamoed", "erev", "fast", "minor", "modern", "roshchodesh",
                 "shabbat"}
# Kinds that run day after day (or week after week) and carry a value in
# place of a day number.
COUNTED_KINDS = {"omer", "dafyomi", "molad", "reading"}

ROMAN = {"I": 1, "II": 2, "III": 3, "IV": 4, "V": 5, "VI": 6, "VII": 7, "VIII": 8}

# Peer name (the whole name) -> our identity, day number and kind. The day is
# a number, "roman" (the name's numeral, day 1 without one), "candles" (N
# candles are lit in the evening of Chanukah's day N-1) or "run" (the place in
# a run of days of the same mark, as a two-day Rosh Chodesh). The kind
# "festival" is a yom tov unless the name calls the day an intermediate one.
# hebcal 4.31 states no kind; @hebcal/core's comes from its flags (core_kind).
MARKS = [
    (r"Erev Rosh Hashana", "erev_rosh_hashana", 1, "erev"),
    (r"Rosh Hashana \d+", "rosh_hashana", 1, "yomtov"),
    (r"Rosh Hashana II", "rosh_hashana", 2, "yomtov"),
    (r"Tzom Gedaliah", "tzom_gedaliah", 1, "fast"),
    (r"Erev Yom Kippur", "erev_yom_kippur", 1, "erev"),
    (r"Yom Kippur", "yom_kippur", 1, "yomtov"),
    (r"Erev Sukkot", "erev_sukkot", 1, "erev"),
    (r"Sukkot (?P<roman>[IV]+)( \(CH''M\)| \(Hoshana Raba\))?", "sukkot", "roman", "festival"),
    (r"Shmini Atzeret", "shmini_atzeret", 1, "yomtov"),
    (r"Simchat Torah", "simchat_torah", 1, "yomtov"),
    (r"Leil Selichot", "leil_selichot", 1, "minor"),
    (r"Chanukah: 1 Candle", "erev_chanukah", 1, "erev"),
    (r"Chanukah: (?P<candles>[2-8]) Candles", "chanukah", "candles", "minor"),
    (r"Chanukah: 8th Day", "chanukah", 8, "minor"),
    (r"Chag HaBanot", "chag_habanot", 1, "minor"),
    (r"Asara B'Tevet", "asara_btevet", 1, "fast"),
    (r"Tu BiShvat", "tu_bishvat", 1, "minor"),
    (r"Purim Katan", "purim_katan", 1, "minor"),
    (r"Shushan Purim Katan", "shushan_purim_katan", 1, "minor"),
    (r"Ta'anit Esther", "taanit_esther", 1, "fast"),
    (r"Erev Purim", "erev_purim", 1, "erev"),
    (r"Purim", "purim", 1, "minor"),
    (r"Shushan Purim", "shushan_purim", 1, "minor"),
    (r"Ta'anit Bechorot", "taanit_bechorot", 1, "fast"),
    (r"Erev Pesach", "erev_pesach", 1, "erev"),
    (r"Pesach (?P<roman>[IV]+)( \(CH''M\))?", "pesach", "roman", "festival"),
    (r"Pesach Sheni", "pesach_sheni", 1, "minor"),
    (r"Lag BaOmer", "lag_baomer", 1, "minor"),
    (r"Erev Shavuot", "erev_shavuot", 1, "erev"),
    # Israel's one day: hebcal 4.31 "Shavuot I", @hebcal/core "Shavuot".
    (r"Shavuot( (?P<roman>I|II))?", "shavuot", "roman", "yomtov"),
    (r"Tzom Tammuz", "tzom_tammuz", 1, "fast"),
    (r"Erev Tish'a B'Av", "erev_tisha_bav", 1, "erev"),
    (r"Tish'a B'Av( \(observed\))?", "tisha_bav", 1, "fast"),
    (r"Tu B'Av", "tu_bav", 1, "minor"),
    (r"Rosh Hashana LaBehemot", "rosh_hashana_labehemot", 1, "minor"),
    (r"Rosh Chodesh (?P<month>.+)", "rosh_chodesh", "run", "roshchodesh"),
    (r"Shabbat Shuva", "shabbat_shuva", 1, "shabbat"),
    (r"Shabbat Shirah", "shabbat_shira", 1, "shabbat"),
    (r"Shabbat Shekalim", "shabbat_shekalim", 1, "shabbat"),
    (r"Shabbat Zachor", "shabbat_zachor", 1, "shabbat"),
    (r"Shabbat Parah", "shabbat_parah", 1, "shabbat"),
    (r"Shabbat HaChodesh", "shabbat_hachodesh", 1, "shabbat"),
    (r"Shabbat HaGadol", "shabbat_hagadol", 1, "shabbat"),
    (r"Shabbat Chazon", "shabbat_chazon", 1, "shabbat"),
    (r"Shabbat Nachamu", "shabbat_nachamu", 1, "shabbat"),
    (r"Yom HaShoah", "yom_hashoah", 1, "modern"),
    (r"Yom HaZikaron", "yom_hazikaron", 1, "modern"),
    (r"Yom HaAtzma'ut", "yom_haatzmaut", 1, "modern"),
    (r"Yom Yerushalayim", "yom_yerushalayim", 1, "modern"),
    (r"Sigd", "sigd", 1, "modern"),
    (r"Yom HaAliyah", "yom_haaliyah", 1, "modern"),
    (r"(?P<omer>\d+)(st|nd|rd|th) day of the Omer", "omer", None, "omer"),  # hebcal 4.31
    (r"Omer (?P<omer>\d+)", "omer", None, "omer"),  # @hebcal/core
    (r"Daf Yomi: .+ (?P<page>\d+)", "dafyomi", None, "dafyomi"),
    (r"Molad (?P<month>[^:]+?)( \d+)?(: .*)?", "shabbat_mevarchim", None, "molad"),
    (r"Purim Meshulash", "purim_meshulash", 1, "minor"),
    (r"Birkat Hachamah", "birkat_hachamah", 1, "minor"),
    (r"Parashat (?P<reading>.+)", "reading", None, "reading"),
]
MARK_PATTERNS = [(re.compile(p), i, d, k) for p, i, d, k in MARKS]

# Peer events with no identity of ours, left out: the further days of
# Israel's calendar @hebcal/core keeps in Israel alone (the school
# observance of Yom HaAliyah on 7 Cheshvan among them).
UNMAPPED = re.compile(r"Yom HaAliyah School Observance|"
                      r"Ben-Gurion Day|Family Day|Hebrew Language Day|Herzl Day|"
                      r"Jabotinsky Day|Yitzhak Rabin Memorial Day")

# @hebcal/core's spelling of a reading -> hebcal 4.31's, which READINGS uses.
CORE_READINGS = {"Ha'azinu": "Ha'Azinu"}

# @hebcal/core flags (its `flags` object).
CHAG, EREV, DAF_YOMI = 0x1, 0x100000, 0x800


def core_kind(flags, categories):
    """Our kind of an @hebcal/core event, from its flags and categories. Our
    words differ from its categories in three places: every eve is `erev`
    (it files Erev Pesach under major, Erev Purim and the first candle under
    minor, Erev Tish'a B'Av under major and fast); a day on which work is
    forbidden is `yomtov`, Yom Kippur too (major and fast there); Tish'a B'Av
    is `fast` (major and fast there). Hoshana Rabba is an intermediate day in
    both vocabularies."""
    cats = set(categories.split(","))
    if flags & EREV:
        return "erev"
    if flags & CHAG:
        return "yomtov"
    for cat, kind in (("cholhamoed", "cholhamoed"), ("fast", "fast"), ("minor", "minor"),
                      ("modern", "modern"), ("roshchodesh", "roshchodesh"),
                      ("shabbat", "shabbat"), ("omer", "omer"), ("dafyomi", "dafyomi"),
                      ("molad", "molad"), ("parashat", "reading")):
        if cat in cats:
            return kind
    return "?" + categories


THURSDAY, SATURDAY, SUNDAY = 3, 5, 6  # date.weekday()

# Where the peers differ, whose day we keep: (what, peer followed, the marks
# the rule covers). A mark the peers give differently is resolved by the
# first rule that covers it.
RULES = [
    # hebcal 4.31 differs here; we follow @hebcal/core.
    ("Shabbat Shirah, Shushan Purim Katan, Chag HaBanot, Jerusalem's Purim Meshulash and "
     "Birkat HaChamah are marked (hebcal 4.31 lacks them)",
     "core", lambda date, mark: mark in ("shabbat_shira", "shushan_purim_katan", "chag_habanot",
                                         "purim_meshulash", "birkat_hachamah")),
    ("Sigd on Thursday 27 Cheshvan when 29 Cheshvan is a Sabbath (hebcal 4.31 keeps the Sabbath)",
     "core", lambda date, mark: mark == "sigd" and date.weekday() in (THURSDAY, SATURDAY)),
    ("Yom HaAliyah on 10 Nisan (hebcal 4.31 gives it 7 Cheshvan)",
     "core", lambda date, mark: mark == "yom_haaliyah"),
    ("Shushan Purim on 15 Adar when it is a Sabbath (hebcal 4.31 moves it to Sunday 16 Adar)",
     "core", lambda date, mark: mark == "shushan_purim" and date.weekday() in (SATURDAY, SUNDAY)),
    # @hebcal/core differs here; we follow hebcal 4.31.
    ("Yom HaZikaron and Yom HaAtzma'ut from 5709, 1949, the first year they were kept "
     "(@hebcal/core has 5708)", "hebcal",
     lambda date, mark: mark in ("yom_hazikaron", "yom_haatzmaut") and date.year == 1948),
    ("Yom Yerushalayim from 5728, 1968, the year it was decreed (@hebcal/core has 5727)",
     "hebcal", lambda date, mark: mark == "yom_yerushalayim" and date.year == 1967),
]


@functools.lru_cache(maxsize=None)
def classify(name):
    """(id, day, kind, value) of a peer's event name from MARKS, "unmapped"
    for the events we have no identity for, None for an unknown one. The day
    is None where its place in a run of days gives it."""
    for pattern, mark, day, kind in MARK_PATTERNS:
        m = pattern.fullmatch(name)
        if m:
            break
    else:
        return "unmapped" if UNMAPPED.fullmatch(name) else None
    groups = m.groupdict()
    if day == "roman":
        day = ROMAN[groups["roman"]] if groups.get("roman") else 1
    elif day == "candles":
        day = int(groups["candles"]) - 1
    elif day == "run":
        day = None
    if kind == "festival":
        kind = "cholhamoed" if "(CH''M)" in name or "Hoshana Raba" in name else "yomtov"
    value = None
    if groups.get("month"):
        value = HEBCAL_TO_OUR_MONTH.get(groups["month"], "?" + groups["month"])
    elif groups.get("omer"):
        value = str(int(groups["omer"]))
    elif groups.get("page"):
        value = str(int(groups["page"]))
    elif groups.get("reading"):
        value = CORE_READINGS.get(groups["reading"], groups["reading"])
    return mark, day, kind, value


@functools.lru_cache(maxsize=None)
def peer_day(text):
    """The date a peer writes, ISO or with the year unpadded (hebcal writes
    year 2 as 2-09-23)."""
    y, m, d = text.split("-")
    return datetime.date(int(y), int(m), int(d))


def peer_marks(events, diffs, who):
    """{(date, id): (day, days, kind, value)} of a peer's events, each
    (date, name, kind or None)."""
    found = []  # (date, id, day or None, kind, value)
    for date, name, stated_kind in events:
        known = classify(name)
        if known == "unmapped":
            continue
        if known is None:
            diffs.append("%s %s: event %r has no entry in the table" % (who, date, name))
            continue
        mark, day, kind, value = known
        found.append((peer_day(date), mark, day, stated_kind or kind, value))
    # A mark's days: the run of consecutive days it is given (of one month,
    # for the new moons).
    found.sort(key=lambda f: (f[1], f[0]))
    marks = {}
    run = []

    def close():
        for i, (date, mark, day, kind, value) in enumerate(run):
            if kind in COUNTED_KINDS:
                marks[(date, mark)] = (None, None, kind, value)
            else:
                marks[(date, mark)] = (day or i + 1, len(run), kind, value)

    for f in found:
        if run and (f[1] != run[-1][1] or f[4] != run[-1][4] or f[3] in COUNTED_KINDS or
                    f[0] != run[-1][0] + datetime.timedelta(days=1)):
            close()
            run = []
            if (f[0], f[1]) in marks:
                diffs.append("%s %s: %s given twice" % (who, f[0], f[1]))
        run.append(f)
    close()
    return marks


def show(mark):
    """A mark's day n/m, kind and value, as a difference lists it."""
    if mark is None:
        return "-"
    day, days, kind, value = mark
    return " ".join(x for x in ("%d/%d" % (day, days) if day else "", kind, value or "") if x)


def resolve(core, hebcal, observance, diffs):
    """The marks we keep: what both peers give, and where they differ the
    side RULES follows. A difference no rule covers, or a rule covering no
    difference, is a fault of the table."""
    used = collections.Counter()
    unexplained = collections.defaultdict(list)
    kept = {}
    for key in set(core) | set(hebcal):
        c, h = core.get(key), hebcal.get(key)
        if c == h:
            kept[key] = c
            continue
        for what, follow, covers in RULES:
            if covers(*key):
                used[what] += 1
                chosen = c if follow == "core" else h
                if chosen is not None:
                    kept[key] = chosen
                break
        else:
            unexplained[key[1]].append((key[0], show(c), show(h)))
    for mark, cases in sorted(unexplained.items()):
        cases.sort(key=lambda case: case[0])
        diffs.append("%s: peers differ on %s, %d days, not in the rules, e.g. %s" % (
            observance, mark, len(cases), "; ".join(
                "%s @hebcal/core %s, hebcal %s" % case for case in cases[:3])))
    for what, _, _ in RULES:
        if not used[what]:
            diffs.append("%s: the rule %r covers no difference of the peers" % (observance, what))
    return kept, used


def our_marks(rows, observance, diffs):
    """{(date, id): (day, days, kind, value)} of orv-date's rows."""
    marks = {}
    for row in rows:
        date, mark, kind = datetime.date.fromisoformat(row["date"]), row["id"], row["kind"]
        if row["observance"] != observance:
            diffs.append("%s %s: observance %r" % (row["date"], mark, row["observance"]))
        value = None
        if mark in ("rosh_chodesh", "shabbat_mevarchim"):
            value = row.get("month")
        elif mark == "omer":
            value = row.get("omer")
        elif mark == "dafyomi":
            value = row.get("page")
        elif mark == "reading":
            if row["name"] not in READINGS:
                diffs.append("%s: unknown reading %r" % (row["date"], row["name"]))
            value = READINGS.get(row["name"], (None, "?" + row["name"]))[1]
        if kind in COUNTED_KINDS:
            entry = (None, None, kind, value)
        elif row["day"].isdigit() and row["days"].isdigit():
            entry = (int(row["day"]), int(row["days"]), kind, value)
        else:
            diffs.append("%s %s: day %r of %r" % (row["date"], mark, row["day"], row["days"]))
            continue
        if (date, mark) in marks:
            diffs.append("%s: %s listed twice" % (row["date"], mark))
        marks[(date, mark)] = entry
    return marks


def compare(ours, kept, peers, what, diffs):
    """Differences of orv-date from the marks kept, one line per identity
    and sort of difference, with the first days of each and what each of
    `peers` ((name, marks), ...) gives there."""
    groups = collections.defaultdict(list)
    for key in set(ours) | set(kept):
        o, k = ours.get(key), kept.get(key)
        if o == k:
            continue
        if key[1] == "reading" and k is None and o[3] is None:
            # A festival Sabbath: orv-date's reading is the festival's, the
            # peers give none.
            continue
        sort = ("missing from orv-date" if o is None else
                "only in orv-date" if k is None else "differs")
        groups[(key[1], sort)].append((key[0], o, k))

    for (mark, sort), cases in sorted(groups.items()):
        cases.sort(key=lambda case: case[0])
        diffs.append("%s: %s %s, %d days, e.g. %s" % (what, mark, sort, len(cases), "; ".join(
            "%s orv-date %s, kept %s (%s)" % (d, show(o), show(k), ", ".join(
                "%s %s" % (name, show(marks.get((d, mark)))) for name, marks in peers))
            for d, o, k in cases[:3])))


# The rules where hebcal 4.31 differs from the day we keep.
HEBCAL_DIFFERS = [(what, covers) for what, follow, covers in RULES if follow == "core"]


def against_hebcal(ours, hebcal, what, diffs, used):
    """orv-date's marks against hebcal 4.31's alone: the same, but where a
    rule follows @hebcal/core (hebcal's mark there is not the one we keep,
    and orv-date's is left to the check against @hebcal/core). `used`
    counts the marks each such rule lets differ."""
    kept = {}
    for key in set(ours) | set(hebcal):
        o, h = ours.get(key), hebcal.get(key)
        if o != h:
            allowed = next((rule for rule, covers in HEBCAL_DIFFERS if covers(*key)), None)
            if allowed:
                used[allowed] += 1
                h = o
        if h is not None:
            kept[key] = h
    compare(ours, kept, [("hebcal", hebcal)], what, diffs)


def unused_rules(used, what):
    """A line for each rule of HEBCAL_DIFFERS that let nothing differ."""
    return ["%s: the rule %r covers no difference from hebcal" % (what, rule)
            for rule, _ in HEBCAL_DIFFERS if not used[rule]]
