// The emulated screen sent to a terminal: one diff against what the terminal
// shows, runs of changed cells reached by the cheapest cursor move, an
// attribute sequence only where the style changes, all into one buffer that
// leaves in one write. The sequences come from the terminal database; the
// painter itself is pure, so that tests can give it any entry's strings.
#pragma once

#include <array>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "platform/terminal/terminal_mapping.h"
#include "platform/video_adapter.h"

namespace orv {

// The capabilities the painter sends, as the terminal database spells them
// (parameterised ones unexpanded); an empty string is one the terminal lacks.
struct OutputCaps {
    std::string cup, hpa, vpa, cuf, cub, cuu, cud;
    std::string cuf1, cub1, cuu1, cud1, cr, home;
    std::string sgr0, bold, blink, rev, setaf, setab;
    std::string civis, cnorm, smacs, rmacs, clear;
    // The terminal's character for each acsc letter, 0 where it has none.
    std::array<char, 128> acs{};
    // Automatic margins without the VT100's delayed wrap: writing the last
    // cell of the bottom row would scroll.
    bool scrolls_at_last_cell = false;
    // setaf and setab take 0xRRGGBB (an entry with the RGB flag).
    bool setaf_takes_rgb = false;
};

// The capabilities of the current terminal database entry (after setupterm).
OutputCaps database_output_caps();

// Room for what one paint sends, kept from paint to paint (and not cleared:
// only what is written is read).
struct OutputRoom {
    std::unique_ptr<char[]> bytes;
    std::size_t size = 0;
};

// What one paint sends, written into an OutputRoom with no check but for
// room, and appended to the output string in one piece when the writer goes.
class OutputWriter {
public:
    OutputWriter(std::string& out, OutputRoom& room) : out_(out), room_(room) {
        if (room_.size == 0) grow(0);
        p_ = room_.bytes.get();
        end_ = p_ + room_.size;
    }
    ~OutputWriter() {
        out_.append(room_.bytes.get(), static_cast<std::size_t>(p_ - room_.bytes.get()));
    }
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;
    // At least n bytes of room from here.
    void reserve(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n) grow(n);
    }
    void put(const char* s, std::size_t n) {
        reserve(n);
        std::memcpy(p_, s, n);
        p_ += n;
    }
    void put(std::string_view s) { put(s.data(), s.size()); }
    // The same, into room reserved before.
    template <std::size_t N>
    void put_reserved(const std::array<char, N>& s, std::size_t n) {
        std::memcpy(p_, s.data(), N);
        p_ += n;
    }
    void put(char c) {
        reserve(1);
        *p_++ = c;
    }
    // The first n of the N bytes at s (N known to the compiler, so that the
    // copy is a few moves).
    template <std::size_t N>
    void put_fixed(const std::array<char, N>& s, std::size_t n) {
        reserve(N);
        std::memcpy(p_, s.data(), N);
        p_ += n;
    }

private:
    void grow(std::size_t n);
    std::string& out_;
    OutputRoom& room_;
    char* p_ = nullptr;
    char* end_ = nullptr;
};

// A parameterised capability, ready to expand: the plain ANSI forms
// (ESC [ n X, ESC [ r ; c H, with or without the +1 of %i) are formatted
// here, anything else by expand_capability. Each expansion for
// parameters on the screen (a 0..25, b 0..80) is kept once made, so that
// choosing and sending cursor moves formats nothing twice.
class ParamCap {
public:
    ParamCap() = default;
    explicit ParamCap(std::string cap);
    bool available() const { return !cap_.empty(); }
    // The sequence for parameters a (and b), written into `buffer`; empty
    // when the terminal lacks it or it would not fit.
    std::string_view expand(std::array<char, 32>& buffer, int a, int b = 0) const;
    // The length of that sequence without writing it out; a large number
    // when the terminal lacks it.
    int length(int a, int b = 0) const {
        const Expanded* e = kept(a, b);
        return e != nullptr ? e->cost : uncached_length(a, b);
    }
    // Writes the sequence.
    void append(OutputWriter& out, int a, int b = 0) const {
        const Expanded* e = kept(a, b);
        if (e == nullptr) return uncached_append(out, a, b);
        out.put_fixed(e->bytes, e->size);
    }
    void append(std::string& out, int a, int b = 0) const {
        std::array<char, 32> buffer{};
        out += expand(buffer, a, b);
    }

private:
    // An expansion kept: cost is its length, or the large number for none.
    struct Expanded {
        int cost = -1;  // -1: not made yet
        uint8_t size = 0;
        std::array<char, 32> bytes{};
    };
    static constexpr int KEPT_A = SCREEN_ROWS + 1;
    static constexpr int KEPT_B = SCREEN_COLS + 1;
    // The kept expansion for (a, b), made now if need be; nullptr outside
    // the parameters kept.
    const Expanded* kept(int a, int b) const {
        if (a < 0 || b < 0 || b >= KEPT_B || a >= (b == 0 ? KEPT_B : KEPT_A)) return nullptr;
        // b = 0 (every capability but cup) leaves a up to 80, a column.
        std::vector<Expanded>& table = b == 0 ? kept_one_ : kept_two_;
        if (table.empty())
            table.resize(static_cast<std::size_t>(b == 0 ? KEPT_B : (KEPT_B - 1) * KEPT_A));
        Expanded& e = table[static_cast<std::size_t>(b == 0 ? a : (b - 1) * KEPT_A + a)];
        if (e.cost < 0) make(e, a, b);
        return &e;
    }
    void make(Expanded& e, int a, int b) const;
    int uncached_length(int a, int b) const;
    void uncached_append(OutputWriter& out, int a, int b) const;

    std::string cap_;
    bool plain_ = false;  // ESC [ %p1%d [; %p2%d] final
    bool two_ = false;
    bool plus_one_ = false;
    char final_ = 0;
    mutable std::vector<Expanded> kept_one_, kept_two_;
};

class ScreenPainter {
public:
    // utf8: the locale shows Unicode; else the terminal's line-drawing set
    // and ASCII (or the locale's own characters) stand in.
    ScreenPainter(OutputCaps caps, ColourMode mode, bool utf8);

    // The terminal shows something unknown (after a clear, a resume, a
    // resize): the next paint sends every cell, a style and a cursor move.
    void forget();
    // Appends what shows `screen` (its rows 0..rows-1, rows 24 or 25) in
    // place of what the terminal shows now; leaves the cursor where the
    // screen's cursor is, hidden when it is parked or below the rows shown.
    void paint(const Screen& screen, CodePage cp, int16_t rows, std::string& out);
    // Appends a clear screen in the default colours; everything is forgotten.
    void clear(std::string& out);
    // Appends the lines of `text` from the top left in the default colours,
    // the cursor hidden; the screen is forgotten.
    void notice(std::string_view text, std::string& out);
    // Appends the sequence that puts attributes and character set back to
    // the terminal's defaults and shows the cursor.
    void leave(std::string& out);

    // The rows painted reach the terminal's bottom right corner (its size is
    // exactly 80 columns by the rows painted), which a terminal that scrolls
    // there must not be written.
    void set_fills_terminal(bool fills) { fills_terminal_ = fills; }
    // The Hebrew letters of code page 862 as their Latin stand-ins even in
    // UTF-8 (a terminal whose font has no Hebrew: the Linux console's).
    void set_hebrew_as_latin(bool latin) {
        hebrew_as_latin_ = latin;
        glyphs_ready_ = false;
    }
    ColourMode mode() const { return mode_; }

private:
    struct Glyph {
        std::array<char, 4> bytes{};
        uint8_t length = 0;
        bool line_drawing = false;
    };
    void build_glyphs(CodePage cp);
    void build_colours();
    // The ways of moving the cursor along a column and along a row.
    enum class Vertical : uint8_t { none, vpa, relative, steps };
    enum class Horizontal : uint8_t { none, hpa, relative, steps, cr, cr_then_right };
    // The best move of one kind between two rows or two columns: its
    // length (NONE: the terminal has no way) and kind.
    struct Move {
        static constexpr int16_t NONE = 30000;
        int16_t cost = 0;
        uint8_t kind = 0;
    };
    // A move made lately, from one place to another, as its bytes.
    struct KeptMove {
        uint32_t key;
        uint8_t size;
        std::array<char, 11> bytes;
    };
    static constexpr std::size_t KEPT_MOVES = 4096;
    static constexpr int MOVE_ROWS = SCREEN_ROWS + 1;
    static constexpr int MOVE_COLS = SCREEN_COLS + 1;
    Move make_horizontal(int from, int to) const;
    Move make_vertical(int from, int to) const;
    void choose_move(int16_t row, int16_t col, std::string& out) const;
    // The cursor to (row, col), by what was kept of the same move before
    // where it can (the moves of one frame are much those of the next).
    void move_to(int16_t row, int16_t col, OutputWriter& out) {
        if (row == cursor_row_ && col == cursor_col_) return;
        if (row == cursor_row_ && col > cursor_col_ && col - cursor_col_ <= 6 && cursor_col_ >= 0 &&
            shown_valid_ && style_known_ && write_over_gap(row, col, out))
            return;
        if (static_cast<unsigned>(cursor_row_) < MOVE_ROWS &&
            static_cast<unsigned>(cursor_col_) < MOVE_COLS &&
            static_cast<unsigned>(row) < MOVE_ROWS && static_cast<unsigned>(col) < MOVE_COLS) {
            const uint32_t key = move_key(row, col);
            const uint32_t slot = move_slot(key);
            const KeptMove& kept = kept_moves_[slot];
            if ((kept_move_used_[slot / 64] >> (slot % 64) & 1) != 0 && kept.key == key) {
                out.put_fixed(kept.bytes, kept.size);
                cursor_row_ = row;
                cursor_col_ = col;
                return;
            }
        }
        move_anew(row, col, out);
    }
    bool write_over_gap(int16_t row, int16_t col, OutputWriter& out);
    void move_anew(int16_t row, int16_t col, OutputWriter& out);
    // A move from the cursor (known, on the screen) to (row, col) as a
    // number, and the slot that keeps it.
    uint32_t move_key(int16_t row, int16_t col) const {
        return static_cast<uint32_t>(
            ((cursor_row_ * MOVE_COLS + cursor_col_) * MOVE_ROWS + row) * MOVE_COLS + col);
    }
    static uint32_t move_slot(uint32_t key) {
        static_assert(KEPT_MOVES == 4096);
        return (key * 2654435761U) >> 20;
    }
    // Draws cells col..end-1 of `row`, from the row's cells `cells`.
    void draw_run(int16_t row, int16_t col, int16_t end, const Cell* cells, OutputWriter& out);
    void send_vertical(Vertical v, int down, int16_t row, std::string& out) const;
    void send_horizontal(Horizontal h, int right, int16_t col, std::string& out) const;
    void set_style(uint8_t attr, OutputWriter& out);
    // Sends the change of style that set_style chooses, into `out`; returns
    // whether it began with a reset.
    bool style_change(const CellStyle& target, uint8_t attr, std::string& out) const;
    void show_cursor(bool visible, OutputWriter& out);

    OutputCaps caps_;
    ColourMode mode_;
    bool utf8_;
    bool fills_terminal_ = false;
    bool hebrew_as_latin_ = false;
    std::array<CellStyle, 256> styles_{};
    // Each attribute's style packed into one word, equal where the styles
    // are equal, so that comparing two is one comparison.
    std::array<uint64_t, 256> style_keys_{};
    // Each colour's set-foreground and set-background parameters ("38;5;19")
    // when the terminal's sequences are plain SGRs, which are then merged
    // into one; otherwise the whole sequence.
    std::array<std::string, 16> fg_{};
    std::array<std::string, 16> bg_{};
    bool merge_sgr_ = false;
    std::string sgr0_before_, sgr0_after_;  // sgr0 around its ESC [ m, merged
    bool sgr0_ends_line_drawing_ = false;
    std::array<Glyph, 256> glyphs_{};
    CodePage glyph_page_ = CodePage::cp437;
    bool glyphs_ready_ = false;

    std::array<Cell, static_cast<std::size_t>(SCREEN_ROWS* SCREEN_COLS)> shown_{};
    bool shown_valid_ = false;
    CodePage shown_page_ = CodePage::cp437;
    int16_t shown_rows_ = 0;
    int16_t cursor_row_ = -1;  // -1: unknown
    int16_t cursor_col_ = -1;
    bool style_known_ = false;
    CellStyle style_{};
    uint64_t style_key_ = 0;  // style_ packed
    // The attribute whose style was last set or found equal to style_ by
    // paint; -1 when style_ came from elsewhere.
    int style_attr_ = -1;
    bool line_drawing_ = false;
    int cursor_visible_ = -1;  // -1 unknown, 0 hidden, 1 shown

    ParamCap cup_, hpa_, vpa_, cuf_, cub_, cuu_, cud_;
    // The best moves chosen so far, by (from, to) row and column.
    // The moves the painter makes are much the same from frame to frame:
    // each is chosen once and then sent from here. The slots are not
    // cleared (a large clear would cost start-up time): a bit says which
    // hold a move.
    std::unique_ptr<KeptMove[]> kept_moves_ =
        std::make_unique_for_overwrite<KeptMove[]>(KEPT_MOVES);
    std::array<uint64_t, KEPT_MOVES / 64> kept_move_used_{};
    // The changes of style made lately, from one attribute's style (256:
    // from a style not known) to another's, kept the same way.
    struct KeptStyle {
        uint32_t key;
        uint8_t size;
        bool reset;
        std::array<char, 60> bytes;
    };
    static constexpr std::size_t KEPT_STYLES = 512;
    std::unique_ptr<KeptStyle[]> kept_styles_ =
        std::make_unique_for_overwrite<KeptStyle[]>(KEPT_STYLES);
    std::array<uint64_t, KEPT_STYLES / 64> kept_style_used_{};
    // The shortest forward move of 1..6 columns along a row (cuf1 or cuf),
    // for the choice between moving over a short gap and writing it again.
    std::array<int16_t, 7> forward_cost_{};
    OutputRoom room_;
};

// Writes `bytes` to descriptor `fd` in as few writes as the terminal takes.
// Stops early, returning false, when a write fails or when `give_up` is set
// (a terminating signal came) while the terminal is not taking output (output
// stopped by Ctrl-S, or a terminal that stops reading). `patient` false (for
// restore sequences once a terminating signal came) waits at most a few
// hundred milliseconds for the terminal to take output. `fd_never_blocks`:
// fd does not block (O_NONBLOCK), so each write is tried before any wait.
bool write_to_terminal(int fd, std::string_view bytes, const volatile std::sig_atomic_t& give_up,
                       bool patient = true, bool fd_never_blocks = false);

}  // namespace orv

namespace orv {

// `text` broken into lines of at most `width` columns at blanks (a word
// longer than the width is cut), at most `height` lines; lines end in '\n'
// but the last. Width and height at least 1.
std::string wrap_text(std::string_view text, int width, int height);

}  // namespace orv
