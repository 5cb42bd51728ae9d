/*
 * Draws what stands on screen before the first month. Windows and their text go through the window
 * layer, which counts rows and columns inside a window's border; the shading and the weekday names
 * go through BIOS calls, which count them on the whole screen. open_screens has to succeed before
 * show_standby, as it starts the window layer. It closes the introduction itself and leaves the
 * main window open.
 */
#include "shell/startup_screens.h"

#include <cstring>
#include <string>
#include <string_view>

#include "calendar/names.h"
#include "shell/commands.h"
#include "shell/display_attributes.h"
#include "shell/version.h"

namespace orv {

namespace {

constexpr uint8_t LIGHT_SHADE = 0xB0;
constexpr char BOX_HORIZONTAL = static_cast<char>(0xC4);
constexpr char BOX_VERTICAL = static_cast<char>(0xB3);
constexpr char BOX_BRANCH_DOWN = static_cast<char>(0xC2);
constexpr char BOX_CROSS = static_cast<char>(0xC5);

// Day columns are ten cells wide; a bar stands after each of the first six.
constexpr int16_t DAY_WIDTH = 10;
constexpr int16_t DAY_PITCH = DAY_WIDTH + 1;

// 11 blanks, then a bar every eleven columns: bars at 11, 22, .. 66.
constexpr std::array<char, 68> COLUMN_LINE = [] {
    std::array<char, 68> s{};
    // Column 0 is a multiple of 11 too, so i > 0 keeps it blank. Only 67 places are filled: the
    // 68th stays zero and ends the string.
    for (std::size_t i = 0; i < 67; ++i) s[i] = (i % DAY_PITCH == 0 && i > 0) ? BOX_VERTICAL : ' ';
    return s;
}();

// A blank, then seven runs of ten horizontals joined by `joint` at 11, .. 66.
constexpr std::array<char, 78> horizontal_line(char joint) {
    std::array<char, 78> s{};
    s[0] = ' ';
    for (std::size_t i = 1; i < 77; ++i) s[i] = (i % DAY_PITCH == 0) ? joint : BOX_HORIZONTAL;
    return s;
}
constexpr std::array<char, 78> TOP_LINE = horizontal_line(BOX_BRANCH_DOWN);
constexpr std::array<char, 78> WEEK_LINE = horizontal_line(BOX_CROSS);

constexpr std::array<int16_t, 6> WEEK_LINE_ROWS = {5, 8, 11, 14, 17, 20};

// Where a weekday name starts inside its day column.
int16_t name_offset(Language language, std::size_t length) {
    if (language == Language::hebrew) return length == 3 ? 5 : 3;
    // Counted from the blank or bar left of the column, so 1 is its first cell: a name of six
    // letters at 3 has two blanks on each side, one of eight at 2 has one.
    if (length <= 6) return 3;
    if (length <= 8) return 2;
    return 1;
}

}  // namespace

bool open_screens(WindowLayer& wl, Bios& bios, const DisplayAttributes& attrs, Language language,
                  HolidayMarks& marks, Window*& main_window, bool skip_intro) {
    if (wl.wn_begin() == 0) return false;

    if (!skip_intro) {
        for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
            bios.set_cursor(0, row, 0);
            bios.write_cells(0, LIGHT_SHADE, SHADE_ATTR, SCREEN_COLS);
        }
        bios.park_cursor();
        Window* intro = wl.wn_create(0, 2, 9, 60, 20, static_cast<uint8_t>(attrs.intro_text),
                                     static_cast<uint8_t>(attrs.frame_border));
        // wn_title takes no attribute of its own, so the window's border attribute carries the
        // bright bit just for the length of that call.
        intro->border_attr |= BRIGHT_BIT;
        wl.wn_title(intro, "Orvanel");
        intro->border_attr &= static_cast<uint8_t>(~BRIGHT_BIT);
        write_intro_text(wl, intro);
        bios.read_key();
        wl.wn_close(intro);
    }
    wl.retrace_mode = 1;

    main_window = wl.wn_create(0, 0, 0, 78, 23, static_cast<uint8_t>(attrs.main_text),
                               static_cast<uint8_t>(attrs.frame_border));
    // The title names the key of the menu as the command table gives it, or
    // the Alt+digit that stands for it where the terminal keeps the key.
    const CommandKeys& menu = keys_of(Command::menu);
    const std::string key = bios.backend().keeps_key(menu.key)
                                ? "Alt+" + std::string(1, alt_digit(menu))
                                : std::string(key_name(menu));
    const std::string title = "Orvanel (press " + key + " for menu)";
    wl.wn_title(main_window, title.c_str());
    // The frame has to come before the names: its bar line for interior row 3 covers screen row 4
    // and would blank them.
    draw_grid_frame(wl, main_window);
    draw_weekday_header(bios, language);
    bios.park_cursor();
    marks.fill(0);
    return true;
}

void write_intro_text(WindowLayer& wl, Window* w) {
    // The negative row at the end of the table is what stops this loop.
    for (std::size_t i = 0; INTRO_LINES[i].row >= 0; ++i) {
        wl.wn_puts(w, INTRO_LINES[i].row, 1, INTRO_LINES[i].text);
        if (i == 0) {
            const auto col = static_cast<int16_t>(std::strlen(INTRO_LINES[0].text) + 1);
            wl.wn_puts(w, 0, col, ORV_VERSION);
        }
    }
}

void draw_grid_frame(WindowLayer& wl, Window* w) {
    // Bars go on all twenty rows first, then the week lines replace six of them, with crosses
    // where bars stood. In the other order the blanks of COLUMN_LINE would wipe the week lines.
    for (int16_t row = 3; row <= 22; ++row) wl.wn_putsa(w, row, 0, COLUMN_LINE.data(), FRAME_ATTR);
    wl.wn_putsa(w, 2, 0, TOP_LINE.data(), FRAME_ATTR);
    for (const int16_t row : WEEK_LINE_ROWS) wl.wn_putsa(w, row, 0, WEEK_LINE.data(), FRAME_ATTR);
}

void draw_weekday_header(Bios& bios, Language language) {
    for (int16_t d = 1; d <= 7; ++d) {
        const std::string_view name =
            language == Language::hebrew ? weekday_name_he(d) : weekday_name(d);
        // The 1 steps over the window's left border: Sunday starts at 0 + 1 + 3 = 4, Shabbat at 66
        // + 1 + 2 = 69.
        const int16_t start =
            static_cast<int16_t>(DAY_PITCH * (d - 1) + 1 + name_offset(language, name.size()));
        for (std::size_t k = 0; k < name.size(); ++k) {
            bios.set_cursor(0, 4, static_cast<int16_t>(start + static_cast<int16_t>(k)));
            bios.put_tty(static_cast<uint8_t>(name[k]));
        }
    }
}

Window* show_standby(WindowLayer& wl, uint8_t text_attr, uint8_t border_attr) {
    Window* w = wl.wn_create(0, 10, 20, 39, 3, text_attr, border_attr);
    wl.wn_puts(w, 1, 1, "Please standby during initialization.");
    return w;
}

}  // namespace orv
