/*
 * Draws an 80-column text screen on a terminal, sending just what changed and choosing short
 * sequences for it. database_output_caps collects the terminal's strings; the ScreenPainter
 * constructor turns them into tables of styles, colours and move costs. paint compares each row
 * with the copy in shown_, and draw_run emits a move, style changes and glyphs for each run of
 * changed cells; write_to_terminal then sends collected bytes to a descriptor. The painter tracks
 * the terminal's cursor, style and character set, so after other output has disturbed them forget
 * or clear must come before the next paint.
 */
#include "platform/terminal/terminal_output.h"

#include <poll.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <new>
#include <utility>

#include "platform/code_pages.h"
#include "platform/terminal/terminal_database.h"

namespace orv {

namespace {

// Whether `seq` is a plain SGR, ESC [ params m, its parameters digits,
// semicolons and colons.
bool is_plain_sgr(std::string_view seq) {
    // The minimum of three bytes keeps the size minus 3 below from wrapping around. ESC [ m itself
    // passes, with no parameters.
    if (seq.size() < 3 || seq[0] != '\x1b' || seq[1] != '[' || seq.back() != 'm') return false;
    for (char c : seq.substr(2, seq.size() - 3)) {
        if ((c < '0' || c > '9') && c != ';' && c != ':') return false;
    }
    return true;
}

// A plain SGR cut down to its parameters.
void keep_sgr_params(std::string& seq) {
    // Needs a string that is_plain_sgr accepts: the two bytes in front and the final m are dropped
    // unchecked, so ESC [ 38;5;4 m becomes 38;5;4.
    seq = seq.substr(2, seq.size() - 3);
}

// The cost of a move the terminal cannot make. It loses to any real cost, and a quarter of INT_MAX
// leaves room to add other costs without overflow.
constexpr int UNAVAILABLE = INT_MAX / 4;

// A style as one word: the colours (24 bits and a bit for none each) and the
// three flags.
uint64_t style_key(const CellStyle& s) {
    // The foreground takes bits 0..24 and the background bits 25..49, where the top bit of each
    // field means the default colour, so that -1 differs from 0xFFFFFF. Two styles can then be
    // compared as single words.
    auto colour = [](int32_t c) {
        return c < 0 ? uint64_t{1} << 24 : static_cast<uint64_t>(c) & 0xFFFFFFu;
    };
    return colour(s.fg) | colour(s.bg) << 25 | uint64_t{s.bold} << 50 | uint64_t{s.blink} << 51 |
           uint64_t{s.reverse} << 52;
}

// The UTF-8 bytes of `c` (U+FFFD for what is no scalar value); returns
// their count.
std::size_t utf8_bytes(char32_t c, std::array<char, 4>& out) {
    // Surrogates and values past the last code point have no UTF-8 form, so they are replaced
    // before the length is chosen. U+2500, for example, takes the three-byte branch and gives E2
    // 94 80.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

// A capability the painter expands with numbers; absent when it would read
// a string instead.
std::string numeric_capability(const char* value) {
    std::string cap = database_string(value);
    // An emptied string counts as absent from here on: ParamCap prices it as UNAVAILABLE and
    // another way is chosen.
    if (takes_string_parameter(cap)) cap.clear();
    return cap;
}

}  // namespace

OutputCaps database_output_caps() {
    // The entry's strings by the library's own names for them, read
    // straight from the entry (tigetstr would look each name up).
    OutputCaps c;
    // These names are macros of term.h that read the current terminal's entry, so an entry must
    // have been loaded before this runs.
    c.cup = numeric_capability(cursor_address);
    c.hpa = numeric_capability(column_address);
    c.vpa = numeric_capability(row_address);
    c.cuf = numeric_capability(parm_right_cursor);
    c.cub = numeric_capability(parm_left_cursor);
    c.cuu = numeric_capability(parm_up_cursor);
    c.cud = numeric_capability(parm_down_cursor);
    c.cuf1 = database_string(cursor_right);
    c.cub1 = database_string(cursor_left);
    c.cuu1 = database_string(cursor_up);
    c.cud1 = database_string(cursor_down);
    c.cr = database_string(carriage_return);
    c.home = database_string(cursor_home);
    c.sgr0 = database_string(exit_attribute_mode);
    c.bold = database_string(enter_bold_mode);
    c.blink = database_string(enter_blink_mode);
    c.rev = database_string(enter_reverse_mode);
    c.setaf = numeric_capability(set_a_foreground);
    c.setab = numeric_capability(set_a_background);
    c.civis = database_string(cursor_invisible);
    c.cnorm = database_string(cursor_normal);
    c.smacs = database_string(enter_alt_charset_mode);
    c.rmacs = database_string(exit_alt_charset_mode);
    c.clear = database_string(clear_screen);
    const std::string acsc = database_string(acs_chars);
    // acsc is a list of pairs, the VT100 letter and then the byte this terminal wants for it. A
    // last letter without a partner is ignored, and a letter without a pair keeps 0, which
    // build_glyphs reads as not available.
    for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
        const auto letter = static_cast<unsigned char>(acsc[i]);
        if (letter < c.acs.size()) c.acs[letter] = acsc[i + 1];
    }
    // With automatic margins and no newline glitch the cursor wraps as soon as the last column is
    // written, which on the bottom row scrolls the screen. Comparing with 1 keeps out other values
    // the library may give for an absent flag.
    c.scrolls_at_last_cell = auto_right_margin == 1 && eat_newline_glitch != 1;
    // Both conditions are needed before setaf may be handed a number such as 0xAA5500; otherwise
    // build_colours writes the direct colour sequences itself.
    c.setaf_takes_rgb = database_extended_flag("RGB") && database_colours() >= 0x1000000;
    return c;
}

// The move capabilities are built from caps_, not from the parameter, which has been moved from by
// then. Members are initialised in the order of their declaration, so caps_ must stay declared
// ahead of them.
ScreenPainter::ScreenPainter(OutputCaps caps, ColourMode mode, bool utf8)
    : caps_(std::move(caps)),
      mode_(mode),
      utf8_(utf8),
      cup_(caps_.cup),
      hpa_(caps_.hpa),
      vpa_(caps_.vpa),
      cuf_(caps_.cuf),
      cub_(caps_.cub),
      cuu_(caps_.cuu),
      cud_(caps_.cud) {
    styles_ = cell_styles(mode_);
    for (std::size_t a = 0; a < styles_.size(); ++a) style_keys_[a] = style_key(styles_[a]);
    build_colours();
    const int cuf1 = caps_.cuf1.empty() ? UNAVAILABLE : static_cast<int>(caps_.cuf1.size());
    // Entry n is the price of going n columns right by relative moves, which write_over_gap
    // compares with rewriting the cells. A single column may use cuf1 when that is shorter, and
    // the result is capped so that it fits 16 bits.
    for (int n = 1; n < static_cast<int>(forward_cost_.size()); ++n) {
        const int cost = n == 1 ? std::min(cuf1, cuf_.length(1)) : cuf_.length(n);
        forward_cost_[static_cast<std::size_t>(n)] =
            static_cast<int16_t>(std::min(cost, static_cast<int>(Move::NONE)));
    }
}

void ScreenPainter::build_colours() {
    // Every piece of an attribute change as a plain SGR? Then one ESC [ .. m
    // carries them all.
    merge_sgr_ = true;
    // A missing capability does not stop the merging, as it contributes nothing.
    for (const std::string* cap : {&caps_.bold, &caps_.blink, &caps_.rev}) {
        if (!cap->empty() && !is_plain_sgr(*cap)) merge_sgr_ = false;
    }
    // The reset is cut around its SGR, so that new parameters can join it while the rest is still
    // sent. With an sgr0 of ESC ( B ESC [ m, the part before is ESC ( B and the part after is
    // empty.
    const auto at = caps_.sgr0.find("\x1b[m");
    const auto at0 = caps_.sgr0.find("\x1b[0m");
    if (at != std::string::npos) {
        sgr0_before_ = caps_.sgr0.substr(0, at);
        sgr0_after_ = caps_.sgr0.substr(at + 3);
    } else if (at0 != std::string::npos) {
        sgr0_before_ = caps_.sgr0.substr(0, at0);
        sgr0_after_ = caps_.sgr0.substr(at0 + 4);
    } else {
        merge_sgr_ = false;
    }
    // Where this holds, a style reset also switches the character set back, and set_style must
    // note it or line glyphs would come out as letters.
    sgr0_ends_line_drawing_ =
        !caps_.rmacs.empty() && caps_.sgr0.find(caps_.rmacs) != std::string::npos;

    // The colour number goes into both halves of an attribute, so one cell_style call gives it as
    // foreground and as background. From 8 up the high half would mean blink with background 0..7,
    // hence no background entry for those.
    for (std::size_t pc = 0; pc < 16; ++pc) {
        const CellStyle s = cell_style(static_cast<uint8_t>(pc | pc << 4), mode_);
        for (int layer = 0; layer < 2; ++layer) {
            if (layer == 1 && pc >= 8) continue;
            // In palette mode, for example, PC colour 12 is terminal colour 9 and gives ESC [ 91 m
            // as foreground, while PC colour 1 is terminal colour 4 and gives ESC [ 44 m as
            // background.
            const int32_t colour = layer == 0 ? s.fg : s.bg;
            const std::string& cap = layer == 0 ? caps_.setaf : caps_.setab;
            std::string seq;
            if (colour < 0) {
                // no colour
            } else if (mode_ == ColourMode::palette) {
                // The standard colours' SGRs, whatever the entry's own
                // colour count (mlterm's says 8).
                seq = "\x1b[" +
                      std::to_string(layer == 0 ? (colour < 8 ? 30 + colour : 90 + colour - 8)
                                                : 40 + colour) +
                      "m";
            } else if (mode_ == ColourMode::direct && !caps_.setaf_takes_rgb) {
                // The ISO 8613-6 form that direct-colour terminals take.
                seq = std::string(layer == 0 ? "\x1b[38;2;" : "\x1b[48;2;") +
                      std::to_string(colour >> 16) + ";" + std::to_string(colour >> 8 & 0xFF) +
                      ";" + std::to_string(colour & 0xFF) + "m";
            } else if (!cap.empty()) {
                seq = expand_capability(cap, colour);
            }
            std::string& slot = layer == 0 ? fg_[pc] : bg_[pc];
            slot = std::move(seq);
            // One sequence of another form rules out merging for all of them, since style_change
            // handles the pieces in a single way.
            if (!slot.empty() && !is_plain_sgr(slot)) merge_sgr_ = false;
        }
    }
    // From here the tables hold either complete sequences or bare parameters, and merge_sgr_ tells
    // style_change which.
    if (!merge_sgr_) return;
    // Every one of them is a plain SGR here.
    for (std::string& s : fg_) {
        if (!s.empty()) keep_sgr_params(s);
    }
    for (std::string& s : bg_) {
        if (!s.empty()) keep_sgr_params(s);
    }
    // This rewrites the strings in caps_, so the function can run just once per painter: on a
    // second run a bare 1 would no longer look like an SGR and merging would be turned off.
    for (std::string* cap : {&caps_.bold, &caps_.blink, &caps_.rev}) {
        if (!cap->empty()) keep_sgr_params(*cap);
    }
}

// Chooses the bytes for each character of the page in a fixed preference: UTF-8, then the
// terminal's line drawing set, then the locale's own encoding, then ASCII. hebrew_as_latin_ makes
// the Hebrew letters skip the first and third of these.
void ScreenPainter::build_glyphs(CodePage cp) {
    const std::array<char32_t, 256>& chars = code_page_chars(cp);
    for (unsigned b = 0; b < 256; ++b) {
        Glyph& g = glyphs_[b];
        // Clears what an earlier code page left, the line_drawing flag above all, since the
        // branches below set that flag but do not clear it.
        g = Glyph{};
        const char32_t c = chars[b];
        const bool hebrew_letter = cp == CodePage::cp862 && b >= 0x80 && b <= 0x9A;
        if (utf8_ && !(hebrew_letter && hebrew_as_latin_)) {
            g.length = static_cast<uint8_t>(utf8_bytes(c, g.bytes));
            continue;
        }
        const FallbackGlyph f = fallback_glyph(cp, static_cast<uint8_t>(b));
        const char letter = acs_letter(f.line);
        // A line glyph needs the letter, a way to switch the character set and the terminal's own
        // byte for it. For 0xC4 the glyph is h_line, the letter q, and the byte sent is acs['q'].
        if (letter != 0 && !caps_.smacs.empty() &&
            caps_.acs[static_cast<unsigned char>(letter)] != 0) {
            g.bytes[0] = caps_.acs[static_cast<unsigned char>(letter)];
            g.length = 1;
            g.line_drawing = true;
            continue;
        }
        // The locale's own character where it has one (the Hebrew letters
        // in an ISO 8859-8 locale), else the ASCII likeness; the letters'
        // Latin stand-ins even where the locale has them (UTF-8 on a console
        // whose font has none).
        if (c >= 0x80 && !(hebrew_letter && hebrew_as_latin_)) {
            // wcrtomb may write up to MB_LEN_MAX bytes, more than a glyph holds, so it converts
            // into a larger buffer and the length is checked before the copy.
            std::array<char, MB_LEN_MAX> mb{};
            std::mbstate_t state{};
            const std::size_t n = std::wcrtomb(mb.data(), static_cast<wchar_t>(c), &state);
            // A failed conversion returns -1. The test on the first byte turns down ASCII results
            // and bytes 0x80..0x9F, which a terminal may take for control codes.
            if (n != static_cast<std::size_t>(-1) && n <= g.bytes.size() &&
                static_cast<unsigned char>(mb[0]) >= 0xA0) {
                std::memcpy(g.bytes.data(), mb.data(), n);
                g.length = static_cast<uint8_t>(n);
                continue;
            }
        }
        // Control codes and 0x7F must not reach the terminal as they are, so they take the table's
        // likeness.
        g.bytes[0] = c >= 0x20 && c < 0x7F ? static_cast<char>(c) : f.ascii;
        g.length = 1;
    }
    glyph_page_ = cp;
    glyphs_ready_ = true;
}

// Drops what is believed about the terminal. The next paint then draws whole rows, finds the
// cursor with an absolute move, starts with a full reset and sends the cursor's visibility again,
// since -1 equals neither state.
void ScreenPainter::forget() {
    shown_valid_ = false;
    cursor_row_ = cursor_col_ = -1;
    style_known_ = false;
    cursor_visible_ = -1;
}

// Recognises the common shape of a numeric capability so that it can be expanded without the
// library. ESC [ %i %p1%d ; %p2%d H, for instance, sets plus_one_, two_ and a final H. Any other
// string leaves plain_ false and goes through expand_capability.
ParamCap::ParamCap(std::string cap) : cap_(std::move(cap)) {
    // ESC [ (%i) %p1%d (; %p2%d) X, X a final byte.
    std::string_view c = cap_;
    if (!c.starts_with("\x1b[")) return;
    c.remove_prefix(2);
    if (c.starts_with("%i")) {
        plus_one_ = true;
        c.remove_prefix(2);
    }
    if (!c.starts_with("%p1%d")) return;
    c.remove_prefix(5);
    if (c.starts_with(";%p2%d")) {
        two_ = true;
        c.remove_prefix(6);
    }
    if (c.size() != 1 || c[0] < 0x40 || c[0] > 0x7E) return;
    final_ = c[0];
    // Set last, after every check has passed; uncached_length and expand use the parsed fields
    // only when it is true.
    plain_ = true;
}

void ParamCap::make(Expanded& e, int a, int b) const {
    std::array<char, 32> buffer{};
    const std::string_view text = expand(buffer, a, b);
    // A text too long for the entry is marked unavailable too, since it cannot be stored there.
    if (cap_.empty() || text.empty() || text.size() > e.bytes.size()) {
        e.cost = UNAVAILABLE;
        e.size = 0;
        return;
    }
    std::memcpy(e.bytes.data(), text.data(), text.size());
    e.size = static_cast<uint8_t>(text.size());
    e.cost = static_cast<int>(text.size());
}

// Gives the length of what expand would write, for a plain capability without writing it. For cup
// to row 9, column 79 with %i the numbers are 10 and 80, so 3 + 2 + 1 + 2 = 8 bytes, as in ESC
// [10;80H.
int ParamCap::uncached_length(int a, int b) const {
    if (cap_.empty()) return UNAVAILABLE;
    if (!plain_) {
        std::array<char, 32> buffer{};
        const std::string_view text = expand(buffer, a, b);
        return text.empty() ? UNAVAILABLE : static_cast<int>(text.size());
    }
    auto digits = [this](int v) {
        if (plus_one_) ++v;
        return v < 10 ? 1 : v < 100 ? 2 : v < 1000 ? 3 : v < 10000 ? 4 : 5;
    };
    return 3 + digits(a) + (two_ ? 1 + digits(b) : 0);
}

void ParamCap::uncached_append(OutputWriter& out, int a, int b) const {
    // expand returns a view that may point into this buffer, so the buffer has to live until put
    // has taken the bytes.
    std::array<char, 32> buffer{};
    out.put(expand(buffer, a, b));
}

// Makes room for at least n more bytes. The size doubles, or grows by n and one step where that is
// more, so repeated small requests do not each copy everything: the first request for 100 bytes
// with no room yet allocates 16484.
void OutputWriter::grow(std::size_t n) {
    constexpr std::size_t STEP = 16384;
    // Taken before the old block is replaced, since p_ points into it and is useless afterwards.
    const std::size_t used = p_ == nullptr ? 0 : static_cast<std::size_t>(p_ - room_.bytes.get());
    const std::size_t size = std::max(room_.size * 2, used + n + STEP);
    std::unique_ptr<char[]> bigger = std::make_unique_for_overwrite<char[]>(size);
    if (used != 0) std::memcpy(bigger.get(), room_.bytes.get(), used);
    room_.bytes = std::move(bigger);
    room_.size = size;
    p_ = room_.bytes.get() + used;
    end_ = room_.bytes.get() + size;
}

// Returns an empty view when the capability is absent or its text does not fit the buffer. A plain
// one takes at most 2 + 8 + 1 + 8 + 1 = 20 bytes, well within 32.
std::string_view ParamCap::expand(std::array<char, 32>& buffer, int a, int b) const {
    if (cap_.empty()) return {};
    if (!plain_) {
        const std::string text = expand_capability(cap_, a, b);
        if (text.empty() || text.size() > buffer.size()) return {};
        std::memcpy(buffer.data(), text.data(), text.size());
        return {buffer.data(), text.size()};
    }
    std::size_t n = 0;
    buffer[n++] = '\x1b';
    buffer[n++] = '[';
    auto number = [&](int v) {
        if (plus_one_) ++v;
        std::array<char, 8> digits{};
        std::size_t d = 0;
        // Digits come out lowest first and are copied back in reverse. The body runs at least once
        // so that 0 still gives a digit.
        do {
            digits[d++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v > 0 && d < digits.size());
        while (d > 0) buffer[n++] = digits[--d];
    };
    number(a);
    if (two_) {
        buffer[n++] = ';';
        number(b);
    }
    buffer[n++] = final_;
    return {buffer.data(), n};
}

// Prices each way to change the column and returns the cheapest with its cost. From column 10 to
// 8, with hpa and cub costing 4 bytes each and a one-byte cub1, two steps win at 2. If nothing is
// available the kind stays hpa but the cost is capped at Move::NONE, which choose_move turns down.
ScreenPainter::Move ScreenPainter::make_horizontal(int from, int to) const {
    const int right = to - from;
    if (right == 0) return Move{0, static_cast<uint8_t>(Horizontal::none)};
    const int cuf1 = caps_.cuf1.empty() ? UNAVAILABLE : static_cast<int>(caps_.cuf1.size());
    // The first of the shortest, in the order hpa, relative, steps, cr.
    int best_cost = hpa_.length(to);
    Horizontal best = Horizontal::hpa;
    // The strict comparison keeps the earlier candidate on a tie.
    auto consider = [&](Horizontal kind, int cost) {
        if (cost < best_cost) {
            best_cost = cost;
            best = kind;
        }
    };
    if (right > 0) {
        consider(Horizontal::relative,
                 right == 1 ? std::min(cuf1, cuf_.length(1)) : cuf_.length(right));
    } else {
        consider(Horizontal::relative, cub_.length(-right));
        if (-right <= 4 && !caps_.cub1.empty())
            consider(Horizontal::steps, -right * static_cast<int>(caps_.cub1.size()));
    }
    // Carriage return goes to column 0 of the same row, so from there the distance to the right is
    // the target column itself.
    if (!caps_.cr.empty()) {
        const int cr = static_cast<int>(caps_.cr.size());
        if (to == 0) {
            consider(Horizontal::cr, cr);
        } else {
            consider(Horizontal::cr_then_right,
                     cr + (to == 1 ? std::min(cuf1, cuf_.length(1)) : cuf_.length(to)));
        }
    }
    return Move{static_cast<int16_t>(std::min(best_cost, static_cast<int>(Move::NONE))),
                static_cast<uint8_t>(best)};
}

// The same search for rows. Going from row 3 to 5 with vpa and cud at 4 bytes each and a one-byte
// cud1, two steps at 2 bytes win.
ScreenPainter::Move ScreenPainter::make_vertical(int from, int to) const {
    const int down = to - from;
    if (down == 0) return Move{0, static_cast<uint8_t>(Vertical::none)};
    // The first of the shortest, in the order vpa, relative, steps.
    int best_cost = vpa_.length(to);
    Vertical best = Vertical::vpa;
    const int relative = down > 0 ? cud_.length(down) : cuu_.length(-down);
    if (relative < best_cost) {
        best_cost = relative;
        best = Vertical::relative;
    }
    const std::string& one = down > 0 ? caps_.cud1 : caps_.cuu1;
    const int steps = down > 0 ? down : -down;
    if (steps <= 4 && !one.empty() && steps * static_cast<int>(one.size()) < best_cost) {
        best_cost = steps * static_cast<int>(one.size());
        best = Vertical::steps;
    }
    return Move{static_cast<int16_t>(std::min(best_cost, static_cast<int>(Move::NONE))),
                static_cast<uint8_t>(best)};
}

// A gap of 1..6 cells on the cursor's row before `col`, shown in the current
// style: written again when that is no longer than a move; returns whether
// it was.
bool ScreenPainter::write_over_gap(int16_t row, int16_t col, OutputWriter& out) {
    const int right = col - cursor_col_;
    int cost = 0;
    const auto first = static_cast<std::size_t>(row * SCREEN_COLS + cursor_col_);
    const auto last = first + static_cast<std::size_t>(right);
    // All cells are checked before any is written, so that a refusal leaves the output untouched.
    // A change of style or character set would cost more bytes than this sum counts, so a single
    // such cell ends the attempt.
    for (std::size_t i = first; i < last; ++i) {
        const Glyph& g = glyphs_[shown_[i].ch];
        if (style_keys_[shown_[i].attr] != style_key_ || g.line_drawing != line_drawing_)
            return false;
        cost += g.length;
    }
    // Two ASCII cells cost 2 bytes against 4 for ESC [2C, for example, while two box characters in
    // UTF-8 cost 6 and lose.
    if (cost > forward_cost_[static_cast<std::size_t>(right)]) return false;
    // One column: cuf1 or cuf 1; more: cuf or hpa, whichever is shorter.
    if (!(right == 1 && !caps_.cuf1.empty()) && cost > hpa_.length(col)) return false;
    for (std::size_t i = first; i < last; ++i) {
        const Glyph& g = glyphs_[shown_[i].ch];
        out.put_fixed(g.bytes, g.length);
    }
    cursor_col_ = col;
    return true;
}

// A move not kept: cup where the cursor is unknown, else the move chosen and
// kept for next time.
void ScreenPainter::move_anew(int16_t row, int16_t col, OutputWriter& out) {
    // As unsigned numbers the -1 of an unknown cursor and other negative values become huge, so
    // one comparison covers both ends of the range. Only an absolute move works without knowing
    // the start.
    if (static_cast<unsigned>(cursor_row_) >= MOVE_ROWS ||
        static_cast<unsigned>(cursor_col_) >= MOVE_COLS ||
        static_cast<unsigned>(row) >= MOVE_ROWS || static_cast<unsigned>(col) >= MOVE_COLS) {
        cup_.append(out, row, col);
    } else {
        const uint32_t key = move_key(row, col);
        const uint32_t slot = move_slot(key);
        KeptMove& kept = kept_moves_[slot];
        std::string bytes;
        // This reads the start from cursor_row_ and cursor_col_, which is why they are updated at
        // the very end.
        choose_move(row, col, bytes);
        // A sequence too long for the slot is still sent, just not kept. A different move that
        // falls on the same slot replaces the one there.
        if (bytes.size() <= kept.bytes.size()) {
            kept_move_used_[slot / 64] |= uint64_t{1} << (slot % 64);
            kept.key = key;
            kept.size = static_cast<uint8_t>(bytes.size());
            std::memcpy(kept.bytes.data(), bytes.data(), bytes.size());
        }
        out.put(bytes);
    }
    cursor_row_ = row;
    cursor_col_ = col;
}

// The shortest way from the cursor (known) to (row, col): cup, or the best
// vertical move followed by the best horizontal one, cup where they tie.
void ScreenPainter::choose_move(int16_t row, int16_t col, std::string& out) const {
    const int down = row - cursor_row_;
    const int right = col - cursor_col_;
    const Move v = make_vertical(cursor_row_, row);
    const Move h = make_horizontal(cursor_col_, col);
    // The first two tests make sure both parts can be done at all. From row 4, column 10 to row 5,
    // column 0, a one-byte cud1 and a one-byte cr cost 2, against 6 for ESC [6;1H.
    if (v.cost < Move::NONE && h.cost < Move::NONE && v.cost + h.cost < cup_.length(row, col)) {
        // The horizontal part was priced from the old column, so the vertical move must not change
        // it. Where cud1 is a bare newline, the terminal driver must not add a carriage return.
        send_vertical(static_cast<Vertical>(v.kind), down, row, out);
        send_horizontal(static_cast<Horizontal>(h.kind), right, col, out);
    } else {
        cup_.append(out, row, col);
    }
}

// Sends what make_vertical priced; the two must agree on what each kind means, or the costs
// compared are not those paid.
void ScreenPainter::send_vertical(Vertical v, int down, int16_t row, std::string& out) const {
    switch (v) {
        case Vertical::none:
            break;
        case Vertical::vpa:
            vpa_.append(out, row);
            break;
        case Vertical::relative:
            if (down > 0) {
                cud_.append(out, down);
            } else {
                cuu_.append(out, -down);
            }
            break;
        case Vertical::steps:
            for (int i = 0; i < (down > 0 ? down : -down); ++i)
                out += down > 0 ? caps_.cud1 : caps_.cuu1;
            break;
    }
}

void ScreenPainter::send_horizontal(Horizontal h, int right, int16_t col, std::string& out) const {
    // Makes the same choice between cuf1 and cuf that make_horizontal used for its cost of one
    // column.
    auto forward = [&](int n) {
        if (n == 1 && !caps_.cuf1.empty() &&
            static_cast<int>(caps_.cuf1.size()) <= cuf_.length(1)) {
            out += caps_.cuf1;
        } else {
            cuf_.append(out, n);
        }
    };
    switch (h) {
        case Horizontal::none:
            break;
        case Horizontal::hpa:
            hpa_.append(out, col);
            break;
        case Horizontal::relative:
            if (right > 0) {
                forward(right);
            } else {
                cub_.append(out, -right);
            }
            break;
        // Steps are offered only for moves to the left, so right is negative here.
        case Horizontal::steps:
            for (int i = 0; i < -right; ++i) out += caps_.cub1;
            break;
        case Horizontal::cr:
            out += caps_.cr;
            break;
        case Horizontal::cr_then_right:
            out += caps_.cr;
            // The column is at least 1 here, as column 0 is priced as cr alone.
            forward(col);
            break;
    }
}

bool ScreenPainter::style_change(const CellStyle& target, uint8_t attr, std::string& out) const {
    // There is no separate way here to switch off bold, blink or reverse or to return to a default
    // colour, so losing any of them takes a full reset. After a reset everything the target wants
    // is sent again. With ordinary ANSI colours in mode eight, 0x17 to 0x1F is ESC [1m, but 0x1F
    // to 0x17 is ESC [0;37;44m.
    const bool reset = !style_known_ || (style_.bold && !target.bold) ||
                       (style_.blink && !target.blink) || (style_.reverse && !target.reverse) ||
                       (target.fg < 0 && style_.fg >= 0) || (target.bg < 0 && style_.bg >= 0);
    const bool add_bold = target.bold && (reset || !style_.bold);
    const bool add_blink = target.blink && (reset || !style_.blink);
    const bool add_reverse = target.reverse && (reset || !style_.reverse);
    const bool set_fg = target.fg >= 0 && (reset || target.fg != style_.fg);
    const bool set_bg = target.bg >= 0 && (reset || target.bg != style_.bg);
    // The PC colours behind the style, for the prepared sequences.
    const std::size_t fg_pc = attr & 0x0Fu;
    const std::size_t bg_pc = (attr >> 4) & 0x07u;
    if (merge_sgr_) {
        if (reset) out += sgr0_before_;
        out += "\x1b[";
        bool first = true;
        auto add = [&](std::string_view p) {
            if (p.empty()) return;
            if (!first) out += ';';
            out += p;
            first = false;
        };
        // Parameters take effect from left to right, so the reset has to stand first or it would
        // undo the others.
        if (reset) add("0");
        if (add_bold) add(caps_.bold);
        if (add_blink) add(caps_.blink);
        if (add_reverse) add(caps_.rev);
        if (set_fg) add(fg_[fg_pc]);
        if (set_bg) add(bg_[bg_pc]);
        out += 'm';
        if (reset) out += sgr0_after_;
    } else {
        // Here too the reset leads, followed by complete sequences one after another.
        if (reset) out += caps_.sgr0;
        if (add_bold) out += caps_.bold;
        if (add_blink) out += caps_.blink;
        if (add_reverse) out += caps_.rev;
        if (set_fg) out += fg_[fg_pc];
        if (set_bg) out += bg_[bg_pc];
    }
    // The caller needs this to know whether the reset also ended line drawing.
    return reset;
}

void ScreenPainter::set_style(uint8_t attr, OutputWriter& out) {
    const CellStyle& target = styles_[attr];
    // Different attributes can look the same in a mode: without colours 0x01 and 0x02 share a key,
    // and nothing is sent between them.
    if (style_known_ && style_key_ == style_keys_[attr]) return;
    // The change depends only on the style before and the attribute after:
    // from a known attribute's style (or from none known), it is kept.
    const int from = !style_known_ ? 256 : style_attr_;
    bool reset = false;
    if (from >= 0) {
        const auto key = static_cast<uint32_t>(from << 8 | attr);
        static_assert(KEPT_STYLES == 512);
        // The product wraps at 32 bits and its top 9 bits are the slot, 0..511. That is why the
        // assertion ties the shift to 512 entries: another size needs another shift.
        const uint32_t slot = (key * 2654435761U) >> 23;
        KeptStyle& kept = kept_styles_[slot];
        uint64_t& used = kept_style_used_[slot / 64];
        const uint64_t bit = uint64_t{1} << (slot % 64);
        // The used bit is checked as well as the key because the key of an unfilled slot means
        // nothing.
        if ((used & bit) != 0 && kept.key == key) {
            out.put_fixed(kept.bytes, kept.size);
            // The reset is remembered with the bytes, since a kept change must update
            // line_drawing_ just as a new one does.
            reset = kept.reset;
        } else {
            std::string bytes;
            reset = style_change(target, attr, bytes);
            if (bytes.size() <= kept.bytes.size()) {
                used |= bit;
                kept.key = key;
                kept.size = static_cast<uint8_t>(bytes.size());
                kept.reset = reset;
                std::memcpy(kept.bytes.data(), bytes.data(), bytes.size());
            }
            out.put(bytes);
        }
    } else {
        std::string bytes;
        reset = style_change(target, attr, bytes);
        out.put(bytes);
    }
    if (reset && sgr0_ends_line_drawing_) line_drawing_ = false;
    // style_attr_ is not set here; draw_run does that for each cell, even when no style change was
    // needed.
    style_ = target;
    style_key_ = style_keys_[attr];
    style_known_ = true;
}

void ScreenPainter::show_cursor(bool visible, OutputWriter& out) {
    const int want = visible ? 1 : 0;
    // After forget the value is -1, so the first call sends its sequence whichever way it goes.
    if (cursor_visible_ == want) return;
    out.put(visible ? caps_.cnorm : caps_.civis);
    cursor_visible_ = want;
}

namespace {

// The cells of two rows of 80 that differ, as bits (cell k: bit k of the
// first word for k < 64, bit k - 64 of the second).
std::array<uint64_t, 2> changed_cells(const Cell* was, const Cell* now) {
    // The result has room for 64 + 16 cells, and the loops below are written for exactly that
    // width.
    static_assert(SCREEN_COLS == 80);
#if defined(__SSE2__)
    if constexpr (sizeof(Cell) == 2) {
        // Sixteen cells at a time: the 16-bit lanes compared, packed to a byte
        // each and their top bits taken (set where a cell is unchanged).
        auto sixteen = [&](int at) {
            auto load = [](const Cell* p) {
                return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            };
            // An equal lane becomes all ones, which packing with saturation turns into the byte
            // 0xFF, and an unequal lane becomes 0. The mask therefore has a bit for each unchanged
            // cell and is inverted below.
            const __m128i same_low = _mm_cmpeq_epi16(load(was + at), load(now + at));
            const __m128i same_high = _mm_cmpeq_epi16(load(was + at + 8), load(now + at + 8));
            const auto same =
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(same_low, same_high)));
            return static_cast<uint64_t>(~same & 0xFFFFu);
        };
        return {sixteen(0) | sixteen(16) << 16 | sixteen(32) << 32 | sixteen(48) << 48,
                sixteen(64)};
    }
#endif
    if constexpr (std::endian::native == std::endian::little && sizeof(Cell) == 2) {
        // Four cells to a word: a 16-bit lane of the exclusive or is non-zero
        // where a cell changed, which sets the lane's top bit once 0x7FFF is
        // added to its low 15 bits; the four top bits, gathered by a multiply
        // into bits 48..51, are the word's four cells.
        auto four = [&](int w) {
            constexpr uint64_t LOW = 0x7FFF7FFF7FFF7FFFu;
            constexpr uint64_t TOP = 0x8000800080008000u;
            uint64_t a = 0;
            uint64_t b = 0;
            std::memcpy(&a, was + 4 * w, sizeof a);
            std::memcpy(&b, now + 4 * w, sizeof b);
            const uint64_t x = a ^ b;
            // A lane of 0x0100 becomes 0x80FF and shows its top bit; a lane of 0x8000 has nothing
            // in its low bits and gets it from the or with x; a lane of 0 stops at 0x7FFF. No sum
            // exceeds 0xFFFE, so nothing carries into the next lane.
            const uint64_t tops = (((x & LOW) + LOW) | x) & TOP;
            // After the shift the flags sit at bits 0, 16, 32 and 48. The factor's bits 48, 33, 18
            // and 3 take them to 48, 49, 50 and 51; the other products land lower, without
            // meeting, or fall off the top.
            return ((tops >> 15) * 0x0001000200040008u) >> 48;
        };
        uint64_t low = 0;
        for (int w = 0; w < 16; ++w) low |= four(w) << (4 * w);
        uint64_t high = 0;
        for (int w = 16; w < 20; ++w) high |= four(w) << (4 * (w - 16));
        return {low, high};
    } else {
        std::array<uint64_t, 2> bits{};
        for (int k = 0; k < SCREEN_COLS; ++k)
            if (!(was[k] == now[k]))
                bits[static_cast<std::size_t>(k / 64)] |= uint64_t{1} << (k % 64);
        return bits;
    }
}

// The first run of set bits of `bits` (non-zero) taken out of it: returns
// its end and sets `start`.
int take_run(uint64_t& bits, int& start) {
    // With bits 0b01101100 the run starts at 2. Adding 4 gives 0b01110000, whose lowest set bit 4
    // is the end, and the and leaves 0b01100000 for the next call.
    start = std::countr_zero(bits);
    // Adding the run's lowest bit carries through the run to the bit after
    // it (or out of the word).
    const uint64_t carried = bits + (bits & (~bits + 1));
    bits &= carried;
    // A run that reaches bit 63 carries out of the word and leaves 0, which means an end of 64.
    return carried == 0 ? 64 : std::countr_zero(carried);
}

}  // namespace

[[gnu::always_inline]] inline void ScreenPainter::draw_run(int16_t row, int16_t col, int16_t end,
                                                           const Cell* cells, OutputWriter& out) {
    if (row != cursor_row_ || col != cursor_col_) move_to(row, col, out);
    // Room for the run's characters, made again after a change of style or
    // character set.
    out.reserve(static_cast<std::size_t>(4 * (end - col)));
    for (int16_t k = col; k < end; ++k) {
        const Cell cell = cells[k];
        // The attribute is compared first because runs of one attribute are then settled without a
        // look at the keys.
        if (!style_known_ || (cell.attr != style_attr_ && style_keys_[cell.attr] != style_key_)) {
            set_style(cell.attr, out);
            out.reserve(static_cast<std::size_t>(4 * (end - k)));
        }
        // Recorded even when the style did not change, so that the next set_style finds its kept
        // change under the attribute last drawn.
        style_attr_ = cell.attr;
        const Glyph& g = glyphs_[cell.ch];
        // Checked after the style, because a reset in set_style may just have ended line drawing,
        // and smacs must then be sent again.
        if (g.line_drawing != line_drawing_) [[unlikely]] {
            out.put(g.line_drawing ? caps_.smacs : caps_.rmacs);
            line_drawing_ = g.line_drawing;
            out.reserve(static_cast<std::size_t>(4 * (end - k)));
        }
        out.put_reserved(g.bytes, g.length);
    }
    // Past the last column the cursor waits to wrap: its place is not to be
    // relied on.
    cursor_col_ = end;
    if (end >= SCREEN_COLS) cursor_row_ = cursor_col_ = -1;
}

void ScreenPainter::paint(const Screen& screen, CodePage cp, int16_t rows, std::string& text_out) {
    if (rows > SCREEN_ROWS) rows = SCREEN_ROWS;
    // Rows not painted last time hold nothing the terminal shows.
    if (cp != shown_page_ || rows > shown_rows_) shown_valid_ = false;
    if (!glyphs_ready_ || glyph_page_ != cp) build_glyphs(cp);
    OutputWriter out(text_out, room_);
    // The bottom right cell is never written where writing it would scroll
    // the terminal.
    const bool spare_corner = fills_terminal_ && caps_.scrolls_at_last_cell;
    for (int16_t row = 0; row < rows; ++row) {
        const auto row_start = static_cast<std::size_t>(row * SCREEN_COLS);
        const Cell* now = &screen.cells[row_start];
        Cell* was = &shown_[row_start];
        const auto last =
            static_cast<int16_t>(spare_corner && row == rows - 1 ? SCREEN_COLS - 1 : SCREEN_COLS);
        if (!shown_valid_) {
            // The whole row, in one run.
            std::memcpy(was, now, SCREEN_COLS * sizeof(Cell));
            draw_run(row, 0, last, now, out);
            continue;
        }
        auto [low, high] = changed_cells(was, now);
        if ((low | high) == 0) continue;
        // Column 79 is bit 15 of the second word. When the corner alone changed, both loops below
        // find nothing to draw.
        if (last < SCREEN_COLS) high &= ~(uint64_t{1} << (SCREEN_COLS - 1 - 64));
        // The differences are already in low and high, so the old row can be overwritten before
        // drawing. write_over_gap reads the cells between runs from this copy.
        std::memcpy(was, now, SCREEN_COLS * sizeof(Cell));
        // Runs of changed cells, left to right; the cells between them are
        // the same on the terminal as on the screen.
        int start = 0;
        while (low != 0) {
            int end = take_run(low, start);
            // A run can cross the word boundary: with cells 60..67 changed, low gives 60 to 64 and
            // high adds 4, so one run to 68 is drawn instead of two.
            if (end == 64 && (high & 1) != 0) {
                int first_high = 0;
                end += take_run(high, first_high);
            }
            draw_run(row, static_cast<int16_t>(start), static_cast<int16_t>(end), now, out);
        }
        while (high != 0) {
            const int end = take_run(high, start);
            draw_run(row, static_cast<int16_t>(64 + start), static_cast<int16_t>(64 + end), now,
                     out);
        }
    }
    shown_valid_ = true;
    shown_page_ = cp;
    shown_rows_ = rows;
    // The cursor is placed before it is shown, and it is hidden when its row lies outside the
    // painted ones.
    if (!screen.cursor_parked() && screen.cursor_row < rows) {
        move_to(screen.cursor_row, screen.cursor_col, out);
        show_cursor(true, out);
    } else {
        show_cursor(false, out);
    }
}

// Line drawing is ended first, and the style reset before erasing, because many terminals fill
// erased cells with the current background. The cursor is then at the top left.
void ScreenPainter::clear(std::string& out) {
    if (line_drawing_) out += caps_.rmacs;
    out += caps_.sgr0;
    out += caps_.clear;
    forget();
    // These lines must follow forget, which would otherwise mark the style and cursor as unknown
    // again.
    style_known_ = true;
    style_ = CellStyle{};
    style_key_ = style_key(style_);
    style_attr_ = -1;
    line_drawing_ = false;
    cursor_row_ = cursor_col_ = 0;
}

// Clears the terminal and shows the text from the top left, one row per newline. Lines are neither
// wrapped nor cut here, so they have to fit already; a newline at the very end adds no row.
void ScreenPainter::notice(std::string_view text, std::string& text_out) {
    clear(text_out);
    OutputWriter out(text_out, room_);
    int16_t row = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (row > 0) move_to(row, 0, out);
        out.put(line);
        // The byte count of a line need not be its width, so the column after it is not assumed
        // and the next row is reached by an absolute move.
        cursor_row_ = cursor_col_ = -1;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
        ++row;
    }
    show_cursor(false, out);
    // shown_ does not hold the notice, so the next paint must draw every row in full.
    shown_valid_ = false;
}

// Gives the terminal back with its normal character set, default style and a visible cursor,
// without erasing anything. The style is marked unknown, so painting again later begins with a
// reset.
void ScreenPainter::leave(std::string& out) {
    if (line_drawing_) out += caps_.rmacs;
    out += caps_.sgr0;
    out += caps_.cnorm;
    style_known_ = false;
    line_drawing_ = false;
    cursor_visible_ = 1;
}

// Returns true once every byte is written, and false on an error or when patience runs out, in
// which case part of the bytes may have gone out. A patient call waits for as long as the terminal
// takes; fd_never_blocks says that the descriptor is in non-blocking mode.
bool write_to_terminal(int fd, std::string_view bytes, const volatile std::sig_atomic_t& give_up,
                       bool patient, bool fd_never_blocks) {
    constexpr int SLICE_MS = 100;
    constexpr int IMPATIENT_MS = 300;
    // Counts the waiting of the whole call and is not set back by progress. If give_up is raised
    // after two seconds of patient waiting, the next timeout ends the call.
    int waited_ms = 0;
    while (!bytes.empty()) {
        // Read again on each round, as a signal handler may set it while this loop waits. Polling
        // in short slices keeps the delay before it is noticed small.
        if (give_up != 0) patient = false;
        if (fd_never_blocks) {
            // Written at once where the terminal has room (the usual case,
            // without a wait asked for first); waited for where it has none.
            const ssize_t n = ::write(fd, bytes.data(), bytes.size());
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        }
        pollfd p{fd, POLLOUT, 0};
        const int ready = ::poll(&p, 1, SLICE_MS);
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            // An interrupted poll adds nothing, as the time it really waited is not known.
            if (ready == 0) waited_ms += SLICE_MS;
            if (!patient && waited_ms >= IMPATIENT_MS) return false;
            continue;
        }
        if (ready < 0) return false;
        if ((p.revents & (POLLERR | POLLNVAL)) != 0) return false;
        // The poll was just the wait; the write at the top of the loop does the rest.
        if (fd_never_blocks) continue;
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            return false;
        }
        // A write may take fewer bytes than offered, and the loop goes on with what is left.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace orv

namespace orv {

// Fills lines greedily with words parted by blanks, counting width in bytes, and drops what does
// not fit in the height. With width 7 and height 2, the text one two three gives one two on the
// first line and three on the second.
std::string wrap_text(std::string_view text, int width, int height) {
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    const auto w = static_cast<std::size_t>(width);
    std::string out;
    std::string line;
    int line_count = 0;
    // The newline goes in front of each line but the first, so the result never ends with an added
    // one.
    auto finish_line = [&] {
        if (line_count > 0) out += '\n';
        out += line;
        line.clear();
        ++line_count;
    };
    while (!text.empty() && line_count < height) {
        const std::size_t blank = text.find(' ');
        std::string_view word = text.substr(0, blank);
        text = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
        // Blanks in a row, or at the start, give empty words; skipping them reduces such a stretch
        // to one separator.
        if (word.empty()) continue;
        // A word longer than a line is cut into full lines, after the line in progress is
        // finished. With width 3, abcdefgh gives abc and def, and gh stays to start a line that
        // later words may join.
        while (word.size() > w && line_count < height) {
            if (!line.empty()) finish_line();
            // Finishing the line in progress may have used up the last row.
            if (line_count >= height) break;
            line = word.substr(0, w);
            word.remove_prefix(w);
            finish_line();
        }
        if (line_count >= height || word.empty()) continue;
        // The 1 counts the blank between the line and the word; an exact fit stays on the line.
        if (!line.empty() && line.size() + 1 + word.size() > w) finish_line();
        if (line_count >= height) break;
        if (!line.empty()) line += ' ';
        line += word;
    }
    // The last line has not been finished inside the loop, and it is added only if a row is left
    // for it.
    if (!line.empty() && line_count < height) finish_line();
    return out;
}

}  // namespace orv
