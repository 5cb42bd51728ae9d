/*
 * Turns the words after the program name into a DateArguments, or into the first problem found as
 * a one-line error. A run with no argument or a single plain word is answered directly, and
 * anything else goes through a CLI11 parser that fills local variables and the request itself. The
 * checks that follow are made by hand: first which switches may stand together, then one branch
 * per mode, which sets the mode and reads the positional words as that mode needs them. The
 * helpers write into the same request by reference, and a failure returns an error in place of the
 * request, so a half-filled one does not get out. Month names and places stay as text here,
 * because they are resolved when the report is built.
 */
#include "date/cli/date_options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <vector>

#include "date/names.h"

namespace orv::date {
namespace {

// A whole non-negative number written in decimal digits only; none otherwise.
std::optional<int> parse_number(std::string_view text) {
    // Six characters hold at most 999999, so the value fits an int and a longer text is refused
    // before it is read.
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so comparing end with the end of the
    // text is what refuses "57x". A text such as "-5" is read as a number and then refused by its
    // sign.
    if (ec != std::errc{} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// The message of a parser error on one line.
std::string one_line(std::string text) {
    // Line breaks become blanks first, so that a message ending in a line break has it trimmed
    // with the other blanks at the end.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Reads the years of a list into `r`: none (the year of today), YEAR,
// FIRST..LAST or FIRST LAST.
Status read_years(const std::vector<std::string>& words, DateRequest& r) {
    // Both years stay 0, which the report reads as none given: a list then takes the year of
    // today, and a yahrzeit or birthday gives the next one from today.
    if (words.empty()) return {};
    if (words.size() > 2)
        return Error{"a list takes one year, two (first and last) or a range FIRST..LAST"};
    // FIRST..LAST is the two years in one word.
    const std::string& word = words.front();
    // Dots are looked for only in a lone word. With two words, one that holds dots is left whole
    // and fails below as not a year.
    const std::size_t dots = words.size() == 1 ? word.find("..") : std::string::npos;
    const bool range = dots != std::string::npos;
    // The parts are views into the caller's strings, so nothing is copied. For "5786..5787" the
    // dots are at 4, which gives "5786" from the first four characters and "5787" from position 6
    // on. "5786.." gives an empty second part, which parse_number refuses.
    std::vector<std::string_view> parts(words.begin(), words.end());
    if (range)
        parts = {std::string_view(word).substr(0, dots), std::string_view(word).substr(dots + 2)};
    // There are one or two parts at this point, so front and back below exist.
    std::vector<int> years;
    for (const std::string_view w : parts) {
        const std::optional<int> y = parse_number(w);
        // For a range the message quotes the whole word, since the half that failed may be empty.
        if (!y && range) return Error{"'" + word + "' is not a range of years FIRST..LAST"};
        if (!y) return Error{quoted(w) + " is not a year"};
        years.push_back(*y);
    }
    // With a single year front and back are the same element, so the list runs from that year to
    // itself. The request is written before the limits are checked, which does no harm because the
    // callers drop it on an error.
    r.first_year = years.front();
    r.last_year = years.back();
    // The limits depend on hebrew_years, so that flag must be set in the request before this
    // function is called.
    const int lo = r.hebrew_years ? FIRST_HEBREW_YEAR : FIRST_CIVIL_YEAR;
    const int hi = r.hebrew_years ? LAST_HEBREW_YEAR : LAST_CIVIL_YEAR;
    for (const int y : years)
        if (y < lo || y > hi)
            return Error{(r.hebrew_years ? "Hebrew year " : "civil year ") + std::to_string(y) +
                         " is outside the supported years " + std::to_string(lo) + ".." +
                         std::to_string(hi)};
    // Equal years pass and mean a list of one year.
    if (r.last_year < r.first_year) return Error{"the last year comes before the first"};
    return {};
}

// The kinds of --kinds: words separated by commas.
Result<MarkKinds> read_kinds(std::string_view list) {
    MarkKinds kinds = 0;
    // Each round takes the word before the next comma. For "fast,omer" the comma is at 4: "fast"
    // is looked up, five characters are dropped, and "omer" is the last word because no comma
    // follows. With no comma substr(0, npos) is the whole rest. A comma at the end leads to one
    // more round, with an empty word.
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view word = list.substr(0, comma);
        const std::optional<MarkKind> kind = kind_of_word(word);
        if (!kind) {
            std::string words;
            // The message lists the kinds by counting through the enum, which relies on MarkKind
            // running from 0 to MARK_KIND_COUNT - 1 without gaps.
            for (std::size_t k = 0; k < MARK_KIND_COUNT; ++k)
                words += (k ? ", " : "") + std::string(kind_word(static_cast<MarkKind>(k)));
            return Error{quoted(word) + " is not a kind of day (" + words + ")"};
        }
        // Bits are joined with OR, so a kind named twice counts once and the order of the words
        // does not matter.
        kinds |= kind_bit(*kind);
        if (comma == std::string_view::npos) return kinds;
        list.remove_prefix(comma + 1);
    }
}

// The candle customs of the command line: whole minutes 0..180, degrees
// 0..20; havdalah by minutes or by degrees, not both.
Status read_place_choices(const std::string& candle_mins, const std::string& havdalah_mins,
                          const std::string& havdalah_deg, DateRequest& r) {
    // An empty string stands for a switch that was not given, and its optional then stays without
    // a value, which is different from 0.
    if (!candle_mins.empty()) {
        const std::optional<int> n = parse_number(candle_mins);
        // The optional is read only after the test that it holds a number. Zero is accepted here,
        // for lighting at sunset itself, while havdalah below starts at 1.
        if (!n || *n > 180)
            return Error{"--candle-mins takes whole minutes 0..180, not '" + candle_mins + "'"};
        r.candle_minutes = *n;
    }
    if (!havdalah_mins.empty()) {
        const std::optional<int> n = parse_number(havdalah_mins);
        if (!n || *n < 1 || *n > 180)
            return Error{"--havdalah-mins takes whole minutes 1..180, not '" + havdalah_mins + "'"};
        r.havdalah_minutes = *n;
    }
    if (!havdalah_deg.empty()) {
        // This looks at the minutes stored just above, so the minutes must be read before the
        // degrees.
        if (r.havdalah_minutes) return Error{"choose one of --havdalah-mins and --havdalah-deg"};
        double d = 0;
        const auto [end, ec] =
            std::from_chars(havdalah_deg.data(), havdalah_deg.data() + havdalah_deg.size(), d);
        // The test is written as !(d > 0) because from_chars also reads "nan", and a comparison
        // with NaN is false: d <= 0 would let it through. An infinity is caught by the upper
        // limit.
        if (ec != std::errc{} || end != havdalah_deg.data() + havdalah_deg.size() || !(d > 0) ||
            d > 20)
            return Error{"--havdalah-deg takes degrees above 0 up to 20, not '" + havdalah_deg +
                         "'"};
        r.havdalah_degrees = d;
    }
    // The optionals are tested for holding a value, not for being nonzero, so --candle-mins 0
    // without --candles is refused as well.
    const bool custom = r.candle_minutes || r.havdalah_minutes || r.havdalah_degrees;
    if (custom && !r.candles)
        return Error{"--candle-mins, --havdalah-mins and --havdalah-deg apply to --candles"};
    if (r.israel && r.diaspora) return Error{"choose one of --israel and --diaspora"};
    return {};
}

}  // namespace

// The short path and the full parser must agree. The default DateArguments used here therefore has
// to match what the full parser gives for no switches (date line, English, text), and a change to
// how a lone word is read there has to be repeated here. An empty word is left to the parser.
Result<DateArguments> parse_date_arguments(std::span<const std::string_view> args) {
    // No argument, or one word that the parser would take as the date: the
    // date line, of today or of that civil date. Anything else (a switch, a
    // second word, a word the parser reads as something other than a
    // positional) goes through the parser.
    const bool plain_word = args.size() == 1 && !args[0].empty() && args[0][0] != '-';
    if (args.empty() || plain_word) {
        DateArguments result;
        if (plain_word) {
            Result<CivilDay> day = read_civil_day(args[0]);
            if (!day) return Error{day.error()};
            result.request.civil = *day;
        }
        return result;
    }
    return parse_date_arguments_fully(args);
}

// Works in a fixed order: parse, answer help and version, check combinations that hold for several
// modes, then go through the modes one by one. The branches return as they finish, so each later
// one may count on the earlier modes being ruled out.
Result<DateArguments> parse_date_arguments_fully(std::span<const std::string_view> args) {
    DateArguments result;
    // A reference into result, so the options bound to its members below and the helpers that take
    // r all fill the value that is returned.
    DateRequest& r = result.request;
    bool days = false, holidays = false, readings = false, molads = false;
    std::string bar, bat, yahrzeit, birthday, lang = "en", format = "text", output, kinds;
    bool all = false, no_modern = false, omer = false, daf_yomi = false, times = false;
    std::string candle_mins, havdalah_mins, havdalah_deg;
    std::vector<std::string> positional;
    // The request with the civil date `text` names, or that date's error.
    const auto with_civil = [&result, &r](std::string_view text) -> Result<DateArguments> {
        Result<CivilDay> day = read_civil_day(text);
        if (!day) return Error{day.error()};
        r.civil = *day;
        // This returns a copy made at the moment of the call, so the mode, the kinds and the years
        // must be in r before with_civil is called.
        return result;
    };

    // Options keep references to the variables they are given, so all of those are declared above
    // and live until after the parse.
    CLI::App app{"orv-date"};
    // Called without a name, this removes CLI11's built-in help switch, which would end the parse
    // with an exception. The --help added next is an ordinary flag that only sets a bool.
    app.set_help_flag();
    app.add_flag("--help", result.help);
    app.add_flag("--version", result.version);
    // The switch has two meanings: with a list the years are Hebrew, and without one the
    // positional words are a Hebrew date. The second case clears the flag again near the end.
    app.add_flag("--hebrew", r.hebrew_years);
    app.add_flag("--days", days);
    app.add_flag("--holidays", holidays);
    app.add_flag("--readings", readings);
    app.add_flag("--molads", molads);
    app.add_option("--bar-mitzva", bar);
    app.add_option("--bat-mitzva", bat);
    app.add_option("--yahrzeit", yahrzeit);
    app.add_option("--birthday", birthday);
    app.add_flag("--after-sunset", r.after_sunset);
    app.add_flag("--israel", r.israel);
    app.add_flag("--all", all);
    // The option is kept as well as its text, because only its count tells a switch that was not
    // given from one given an empty value. The same holds for --output and --dates.
    const CLI::Option* kinds_given = app.add_option("--kinds", kinds);
    app.add_flag("--no-modern", no_modern);
    app.add_flag("--omer", omer);
    app.add_flag("--daf-yomi", daf_yomi);
    app.add_flag("--times", times);
    app.add_flag("--candles", r.candles);
    app.add_option("--city", r.place_input.city);
    app.add_option("--lat", r.place_input.latitude);
    app.add_option("--lon", r.place_input.longitude);
    app.add_option("--tz", r.place_input.zone);
    app.add_option("--elevation", r.place_input.elevation);
    app.add_flag("--diaspora", r.diaspora);
    app.add_flag("--midnight", r.midnight);
    app.add_option("--candle-mins", candle_mins);
    app.add_option("--havdalah-mins", havdalah_mins);
    app.add_option("--havdalah-deg", havdalah_deg);
    // The parser refuses words outside these sets, so the mappings after the parse may treat their
    // last case as the remaining word.
    app.add_option("--lang", lang)->check(CLI::IsMember({"en", "he"}));
    app.add_option("--format", format)->check(CLI::IsMember({"text", "tsv", "json", "ics"}));
    CLI::Option* output_given = app.add_option("--output", output);
    CLI::Option* const dates_given = app.add_option("--dates", r.dates_file);
    app.add_flag("--no-dates", r.no_dates);
    // Takes any number of words. How many are allowed depends on the mode, so each branch below
    // checks that for itself.
    app.add_option("words", positional);
    app.allow_extras(false);

    // CLI11 reads its vector from the back.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // The parser's own exception ends here, as one line.
        return Error{one_line(e.what())};
    }
    // Returned before the other checks, so --help beside switches that exclude each other still
    // shows the usage. An error of the parser itself comes first.
    if (result.help || result.version) return result;

    r.language = lang == "he" ? OutputLanguage::hebrew : OutputLanguage::english;
    r.format = format == "tsv"    ? OutputFormat::tsv
               : format == "json" ? OutputFormat::json
               : format == "ics"  ? OutputFormat::ics
                                  : OutputFormat::text;
    // An empty name would quietly mean standard output.
    if (output_given->count() > 0 && output.empty()) return Error{"--output needs a file name"};
    r.output = output;

    // A birth or a death: a bar or bat mitzva, a yahrzeit or a birthday.
    const bool personal = !bar.empty() || !bat.empty() || !yahrzeit.empty() || !birthday.empty();
    // Adds one for each mode switch present: --days with --molads gives 2 and is refused, while 0
    // means a single date. A switch with a date counts by its text not being empty.
    const int modes = int{days} + int{holidays} + int{readings} + int{molads} + int{!bar.empty()} +
                      int{!bat.empty()} + int{!yahrzeit.empty()} + int{!birthday.empty()} +
                      int{times};
    if (modes > 1)
        return Error{
            "choose one of --days, --holidays, --readings, --molads, --times, --bar-mitzva, "
            "--bat-mitzva, --yahrzeit, --birthday"};
    // Reads r.candles, r.israel and r.diaspora, which the parse has already filled.
    if (const Status s = read_place_choices(candle_mins, havdalah_mins, havdalah_deg, r); !s)
        return Error{s.error()};
    if ((readings || molads || personal) && (r.candles || r.place_input.given()))
        return Error{"a place and --candles apply to --holidays, --days, --times and a date"};
    // An empty dates_file means the default file to request_dates, so an empty name has to be
    // refused here or it would quietly select that file.
    if (dates_given->count() > 0 && r.dates_file.empty()) return Error{"--dates names no file"};
    if (dates_given->count() > 0 && r.no_dates)
        return Error{"choose one of --dates and --no-dates"};
    // The report loads a dates file only for a date and for the lists of days and holidays, so the
    // switches are refused where they would do nothing.
    if ((readings || molads || personal || times) && (dates_given->count() > 0 || r.no_dates))
        return Error{"--dates and --no-dates apply to --holidays, --days and a date"};
    // The kinds of day named: a list of --kinds or every kind with --all,
    // less the modern days, with the Omer and the Daf Yomi.
    const bool listed = kinds_given->count() > 0;
    // Tells whether any switch about kinds was given, so that the modes without kinds can refuse
    // them all with one test.
    const bool chose_kinds = all || listed || no_modern || omer || daf_yomi;
    // Handled before the kinds are worked out, since this mode accepts none of them.
    if (times) {
        r.mode = Mode::times;
        if (chose_kinds || r.candles || r.hebrew_years)
            return Error{"--times takes a date and a place only"};
        // One day, or the days FIRST LAST or FIRST..LAST.
        std::vector<std::string> dates = positional;
        // "2026-03-01..2026-03-07" has its dots at 10 and becomes the two dates on either side.
        // Both pieces are built before the assignment replaces the vector, so dates[0] may still
        // be read on the right.
        if (dates.size() == 1) {
            if (const std::size_t dots = dates[0].find(".."); dots != std::string::npos) {
                dates = {dates[0].substr(0, dots), dates[0].substr(dots + 2)};
            }
        }
        // Splitting a range gives two dates, so more than two can only come from the words
        // themselves, and positional[2] exists.
        if (dates.size() > 2) return Error{"unexpected argument '" + positional[2] + "'"};
        // With no date civil stays empty, and the report takes today, by the clock of the place
        // when the time is known.
        if (dates.empty()) return result;
        // An error or a lone date is the whole answer. With two dates the returned copy is
        // dropped, but the call has stored the first day in r.civil, which the comparison below
        // relies on.
        if (Result<DateArguments> first = with_civil(dates[0]); !first || dates.size() == 1) {
            return first;
        }
        Result<CivilDay> last = read_civil_day(dates[1]);
        if (!last) return Error{last.error()};
        // Compared as day counts. Equal days pass and give a range of one day.
        if (std::chrono::sys_days{*last} < std::chrono::sys_days{*r.civil}) {
            return Error{"the last day " + dates[1] + " comes before the first " + dates[0]};
        }
        r.civil_last = *last;
        return result;
    }
    if (all && listed) return Error{"choose one of --all and --kinds"};
    if (listed) {
        const Result<MarkKinds> read = read_kinds(kinds);
        if (!read) return Error{read.error()};
        r.kinds = *read;
    }
    // The order matters: --all or --kinds sets the base, --no-modern takes away from it, and
    // --omer and --daf-yomi add to what is left. Without a base the default kinds are changed, so
    // --omer alone keeps them and adds the Omer.
    if (all) r.kinds = ALL_MARK_KINDS;
    if (no_modern) r.kinds &= static_cast<MarkKinds>(~kind_bit(MarkKind::modern));
    if (omer) r.kinds |= kind_bit(MarkKind::omer);
    if (daf_yomi) r.kinds |= kind_bit(MarkKind::dafyomi);
    if (chose_kinds && (readings || molads || personal))
        return Error{
            "--kinds, --all, --no-modern, --omer and --daf-yomi apply to --holidays, "
            "--days and a date"};

    // The count of modes above leaves at most one of the two filled, so the empty one shows which
    // was given.
    if (!bar.empty() || !bat.empty()) {
        r.mode = bar.empty() ? Mode::bat_mitzva : Mode::bar_mitzva;
        if (r.hebrew_years) return Error{"--hebrew does not apply to a birth date"};
        if (!positional.empty()) return Error{"unexpected argument '" + positional.front() + "'"};
        return with_civil(bar.empty() ? bat : bar);
    }
    if (!yahrzeit.empty() || !birthday.empty()) {
        r.mode = yahrzeit.empty() ? Mode::birthday : Mode::yahrzeit;
        const std::string_view what = yahrzeit.empty() ? "a birth date" : "a date of death";
        if (r.hebrew_years) return Error{"--hebrew does not apply to " + std::string(what)};
        // The years are read before with_civil, whose copy must already hold them. With --hebrew
        // refused just above, they are checked against the civil limits.
        if (const Status years = read_years(positional, r); !years) return Error{years.error()};
        return with_civil(yahrzeit.empty() ? birthday : yahrzeit);
    }
    // The four modes that know an hour of birth or death have returned by now, so the switch has
    // nothing to apply to.
    if (r.after_sunset)
        return Error{
            "--after-sunset applies to --bar-mitzva, --bat-mitzva, --yahrzeit and --birthday"};
    if (days || holidays || readings || molads) {
        r.mode = days       ? Mode::days
                 : holidays ? Mode::holidays
                 : readings ? Mode::readings
                            : Mode::molads;
        // hebrew_years is left as given, so --hebrew chooses the limits here and tells the report
        // how to count the years.
        if (const Status years = read_years(positional, r); !years) return Error{years.error()};
        return result;
    }
    if (r.hebrew_years) {
        r.mode = Mode::hebrew_date;
        // In a request this flag means that a list's years are Hebrew. There is no list here, and
        // the mode alone says that the date is Hebrew.
        r.hebrew_years = false;
        if (positional.size() != 3)
            return Error{"--hebrew takes a year, a month and a day (e.g. 5787 Tevet 10)"};
        // Only the form of the numbers is checked. Whether the month has such a day depends on the
        // year, so 5787 Tevet 30 passes here and is refused when the report is built.
        const std::optional<int> year = parse_number(positional[0]);
        const std::optional<int> day = parse_number(positional[2]);
        if (!year) return Error{"'" + positional[0] + "' is not a Hebrew year"};
        if (!day) return Error{"'" + positional[2] + "' is not a day of a month"};
        r.hebrew_input = HebrewDateInput{*year, positional[1], *day};
        return result;
    }
    // What remains is today's line or that of one civil date, and it must give the same result as
    // the short path of parse_date_arguments.
    r.mode = Mode::date_line;
    if (positional.size() > 1) return Error{"unexpected argument '" + positional[1] + "'"};
    if (!positional.empty()) return with_civil(positional.front());
    return result;
}

// The literals are joined into one string, so each needs its own line end. The year ranges and
// defaults in the text are written out by hand and must be changed together with the constants and
// rules they describe.
std::string date_usage() {
    return "Usage: orv-date [OPTION]... [YYYY-MM-DD]\n"
           "       orv-date [OPTION]... --hebrew YEAR MONTH DAY\n"
           "       orv-date [OPTION]... LIST [--hebrew] [YEAR [LAST] | YEAR..LAST]\n"
           "       orv-date [OPTION]... --bar-mitzva|--bat-mitzva YYYY-MM-DD [--after-sunset]\n"
           "       orv-date [OPTION]... --yahrzeit|--birthday YYYY-MM-DD [YEAR [LAST]]\n"
           "       orv-date [OPTION]... --times [YYYY-MM-DD [LAST]] PLACE\n"
           "Prints the Hebrew and civil calendar's facts for scripts and calendar programs.\n"
           "\n"
           "With no date: today (local time). A civil date prints its weekday, its Hebrew\n"
           "date and the day's marked days (festival, fast, Rosh Chodesh ...), a Sabbath's\n"
           "reading, and with --omer and --daf-yomi the Omer and the Daf Yomi page; a\n"
           "Hebrew date prints the same for the civil day it falls on. MONTH is a name\n"
           "(Tishre, Cheshvan, Kislev, Tevet, Shvat, Adar, Adar I, Adar II, Nissan, Iyar,\n"
           "Sivan, Tammuz, Av, Elul; common spellings and the Hebrew names are accepted)\n"
           "or a number from Tishre = 1 (in a leap year 6 is Adar I and 7 Adar II).\n"
           "Plain Adar in a leap year is Adar I; Adar I and Adar II of a common year are\n"
           "its one Adar (an anniversary kept in either falls there).\n"
           "\n"
           "Lists (LIST is one of these), of civil years or, with --hebrew, Hebrew years:\n"
           "YEAR, or the years YEAR LAST or YEAR..LAST (up to the whole range), or with\n"
           "no year this year:\n"
           "  --days              every day, with its Hebrew date, its marked days and,\n"
           "                      on the Sabbath, its reading\n"
           "  --holidays          the marked days, one entry a day (\"Pesach, day 3 of 8\")\n"
           "  --readings          the Sabbath readings, joined readings, festival Sabbaths\n"
           "  --molads            the molad of every month, the year's type and length\n"
           "\n"
           "Kinds of day, for --holidays, --days and a date (each entry's `kind`):\n"
           "  yomtov (a festival day on which work is forbidden), cholhamoed (an\n"
           "  intermediate day), erev (an eve), fast, minor (Chanukah, Purim, Tu BiShvat,\n"
           "  Lag BaOmer ...), modern (the State of Israel's days), roshchodesh, shabbat\n"
           "  (the special Sabbaths), omer, dafyomi, molad (Shabbat Mevarchim with the\n"
           "  coming molad), reading (the weekly reading). The default is yomtov through\n"
           "  shabbat, the days a calendar shows.\n"
           "  --kinds LIST        only these kinds, separated by commas\n"
           "  --all               every kind\n"
           "  --no-modern         without the modern days\n"
           "  --omer              with the count of the Omer, in words\n"
           "  --daf-yomi          with the Daf Yomi page (from 11 September 1923)\n"
           "  --dates FILE        with the yahrzeits, birthdays, anniversaries and events\n"
           "                      of FILE (default: $XDG_CONFIG_HOME/orvanel/dates, when\n"
           "                      it exists)\n"
           "  --no-dates          without the dates file\n"
           "\n"
           "Times of day at a place (the place: --city NAME, or --lat DEG --lon DEG\n"
           "--tz ZONE [--elevation M], or the file $XDG_CONFIG_HOME/orvanel/place):\n"
           "  --times [DATE [LAST]]\n"
           "                      the day's times, from midnight to nightfall, of DATE\n"
           "                      or of every day DATE..LAST (also written so)\n"
           "  --candles           with --holidays, --days or a date: candle lighting,\n"
           "                      havdalah, the fasts' times and Chanukah's candles\n"
           "  --candle-mins N     candles N minutes before sunset (18; 20 in Israel,\n"
           "                      40 in Jerusalem, 30 in Haifa and Zikhron Ya'akov)\n"
           "  --havdalah-mins N   havdalah N minutes after sunset (default: 8.5 degrees)\n"
           "  --havdalah-deg D    havdalah when the sun is D degrees below the horizon\n"
           "  --diaspora          the diaspora observance at a place in Israel\n"
           "  --midnight          today's line at a place keeps the civil day after\n"
           "                      sunset (by default it says the next Hebrew day began)\n"
           "\n"
           "Bar and bat mitzva:\n"
           "  --bar-mitzva DATE   the 13th Hebrew birthday of a birth on DATE, its civil\n"
           "                      date and the rule applied\n"
           "  --bat-mitzva DATE   the same for the 12th birthday\n"
           "  --after-sunset      the birth (or death) was after sunset: the Hebrew day\n"
           "                      had begun\n"
           "\n"
           "Yahrzeits, Hebrew birthdays and anniversaries, one line each, with its\n"
           "Hebrew date and the rule applied: every one whose civil date falls in the\n"
           "civil years YEAR..LAST (a year may hold two or none), or with no year the\n"
           "next one from today (today's included):\n"
           "  --yahrzeit DATE     the anniversaries of a death on DATE, by the yahrzeit\n"
           "                      customs (see the manual page)\n"
           "  --birthday DATE     the Hebrew birthdays of a birth (or anniversaries of a\n"
           "                      wedding) on DATE, by the rules of the bar mitzva\n"
           "\n"
           "Choices:\n"
           "  --israel            Israel observance: one-day festivals and the Israel\n"
           "                      readings (the default is the diaspora's; every output\n"
           "                      says which)\n"
           "  --lang en|he        English (default) or Hebrew names and Hebrew numerals\n"
           "  --format FORMAT     text (default), tsv, json or ics (iCalendar)\n"
           "  --output FILE       write to FILE (replaced whole, or left alone on an error)\n"
           "  --help              show this text and exit\n"
           "  --version           show the version and exit\n"
           "\n"
           "Civil dates are in the proleptic Gregorian calendar, years 0001..9999; Hebrew\n"
           "years for lists are 3762..13759, the years that lie wholly within them. In\n"
           "text and tsv every entry of a list is one line beginning with its civil date.\n"
           "Exit status: 0 on success, 2 on a wrong argument or a failed write.\n";
}

std::string date_version() {
    // The version macro has to be a string literal, because it is joined to its neighbours by
    // standing next to them.
    return "orv-date " ORV_VERSION_TEXT "\n";
}

}  // namespace orv::date
