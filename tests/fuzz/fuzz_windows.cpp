// Any sequence of window-layer operations over a patterned screen: windows
// opened with the program's geometries and with random ones on the screen,
// plain and exploding; titles, texts, cursor moves, printf, cursor following,
// the bright bit of the window's attributes, and the screen-output setting.
// Checked after every operation: nothing changes outside the newest window's
// box; closing a window gives back the screen (cursor included) exactly as it
// was before that window opened; and a second layer doing the same with the
// opposite screen-output setting (direct video against the BIOS services)
// holds the same screen.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/platform.h"

namespace {

using orv::Cell;
using orv::Screen;
using orv::Window;

// Width and height count the inside of the window; the frame adds one cell on each side. The main
// window, 78 by 23 at 0,0, therefore covers columns 0..79 and rows 0..24. The page field carries
// either 0 or the exploding flag.
struct Geometry {
    int16_t page;
    int16_t row;
    int16_t col;
    int16_t width;
    int16_t height;
};

// The windows the program opens: introduction, main window, standby, menu
// (the only exploding one), year dialog, notice, holidays, statistics and
// the readings window on either side.
constexpr std::array<Geometry, 10> PROGRAM_GEOMETRIES = {{
    {0, 2, 9, 60, 20},
    {0, 0, 0, 78, 23},
    {0, 10, 20, 39, 3},
    {orv::WN_EXPLODE, 10, 20, 37, 7},
    {0, 15, 20, 40, 3},
    {0, 5, 4, 62, 5},
    {0, 5, 15, 44, 13},
    {0, 5, 15, 44, 16},
    {0, 3, 56, 10, 20},
    {0, 3, 12, 10, 20},
}};

// text_from draws an index 0..7 written as plain numbers, so that range has to change together
// with the length of this table.
constexpr std::array<const char*, 8> PROGRAM_TEXTS = {
    "Orvanel (press F1 for menu)",
    "Menu",
    "Press ESC to exit this menu",
    " Jewish Holidays ",
    " Statistics ",
    "(F2) Find Hebrew Date from Civil Date",
    "Please standby during initialization.",
    "        This feature is not yet implemented.",
};

// Case 5 compares the drawn entry with literals and calls wn_printf with a literal of its own. A
// format added here needs a branch there, and the index range 0..5 widened, or it ends up in the
// last branch as "%s %s".
constexpr std::array<const char*, 6> FORMATS = {"%s", "%d", "%s%d", "%d %s", " %d: %s ", "%s %s"};

// Once this many windows are open, a further open operation does nothing, though the checks after
// it still run.
constexpr std::size_t MAX_DEPTH = 16;

// One window layer over its own screen and headless backend.
struct Layer {
    // The backend is declared before the platform because members are built in order of
    // declaration and the platform is constructed from it. The date is fixed and no keys are
    // scripted, so a run depends on the input bytes alone.
    Layer() : backend(orv::LocalDate{2024, 10, 3}, {}), platform(backend) {}
    orv::HeadlessBackend backend;
    orv::Platform platform;
    std::vector<Window*> open;
};

// The same window in both layers, with what is needed to judge its closing. Entries are kept in
// opening order and taken from the back, so each snapshot already contains the windows beneath.
struct Opened {
    Window* a = nullptr;
    Window* b = nullptr;
    Screen before;  // layer a's screen just before the window opened
};

// Operations count from 1; number 0 stands for the set-up before the loop.
[[noreturn]] void fail(const std::string& what, std::size_t op) {
    std::fprintf(stderr, "window layer, operation %zu: %s\n", op, what.c_str());
    std::abort();
}

// Every cell that differs between `before` and `after` lies in the box of `w`.
void expect_inside(const Screen& before, const Screen& after, const Window& w, std::size_t op) {
    for (int16_t r = 0; r < orv::SCREEN_ROWS; ++r) {
        for (int16_t c = 0; c < orv::SCREEN_COLS; ++c) {
            if (before.at(r, c) == after.at(r, c)) continue;
            // The +1 takes in the far side of the frame. A window at 10,20 of 39 by 3 owns rows
            // 10..14 and columns 20..60. The sums are done in int, so they cannot overflow
            // int16_t.
            const bool inside =
                r >= w.row && r <= w.row + w.height + 1 && c >= w.col && c <= w.col + w.width + 1;
            if (!inside)
                fail("cell " + std::to_string(r) + "," + std::to_string(c) +
                         " written outside the box at " + std::to_string(w.row) + "," +
                         std::to_string(w.col) + " (" + std::to_string(w.width) + "x" +
                         std::to_string(w.height) + ")",
                     op);
        }
    }
}

// Stops at the first difference, cursor before cells, because fail does not return.
void expect_same(const Screen& a, const Screen& b, const std::string& what, std::size_t op) {
    if (a.cursor_row != b.cursor_row || a.cursor_col != b.cursor_col)
        fail(what + ": cursor " + std::to_string(a.cursor_row) + "," +
                 std::to_string(a.cursor_col) + " against " + std::to_string(b.cursor_row) + "," +
                 std::to_string(b.cursor_col),
             op);
    for (int16_t r = 0; r < orv::SCREEN_ROWS; ++r) {
        for (int16_t c = 0; c < orv::SCREEN_COLS; ++c) {
            if (a.at(r, c) == b.at(r, c)) continue;
            fail(what + ": cell " + std::to_string(r) + "," + std::to_string(c) + " differs", op);
        }
    }
}

std::string text_from(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return PROGRAM_TEXTS[in.ConsumeIntegralInRange<std::size_t>(0, 7)];
    // Up to 100 bytes is more than a screen row holds, so texts run past a window's right side
    // too. Random bytes may include NUL, and the callers pass c_str(), where a C string ends at
    // the first one.
    return in.ConsumeRandomLengthString(100);
}

// A coordinate around [low, high], now and then far outside it.
int16_t coordinate(FuzzedDataProvider& in, int low, int high) {
    // About one draw in 16 takes the full int16_t range. When the input has run out the provider
    // returns the low end of a range, so this test sees 0 and the result is -32768.
    if (in.ConsumeIntegralInRange<int>(0, 15) == 0) return in.ConsumeIntegral<int16_t>();
    return static_cast<int16_t>(in.ConsumeIntegralInRange<int>(low, high));
}

}  // namespace

// Values are drawn once into locals and then handed to both layers. Drawing inside the calls would
// give the layers different arguments and make their screens differ for no fault of the window
// code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    Layer a;
    Layer b;

    // A screen whose every cell differs from its neighbours, so that a
    // misplaced restore shows.
    const auto seed = in.ConsumeIntegral<uint8_t>();
    for (std::size_t i = 0; i < a.platform.screen.cells.size(); ++i) {
        // Both values wrap at 256. With seed 0, cell 0 is {0, 0}, cell 1 {7, 0}, cell 80 {48, 1}.
        // The first value repeats after 256 cells, but the second has by then moved on by 3 or 4
        // rows, so the pair still differs.
        const Cell cell{static_cast<uint8_t>(i * 7 + seed), static_cast<uint8_t>(i / 80 + seed)};
        a.platform.screen.cells[i] = cell;
        b.platform.screen.cells[i] = cell;
    }
    // The upper ends are included, so the cursor may start one past the last row or column, the
    // position the month view uses to park it.
    const auto start_row = in.ConsumeIntegralInRange<int16_t>(0, orv::SCREEN_ROWS);
    const auto start_col = in.ConsumeIntegralInRange<int16_t>(0, orv::SCREEN_COLS);
    a.platform.bios.set_cursor(0, start_row, start_col);
    b.platform.bios.set_cursor(0, start_row, start_col);
    // Taken before wn_begin, so the comparisons at the end also cover whatever wn_begin and wn_end
    // do to the screen.
    const Screen initial = a.platform.screen;

    orv::WindowLayer& wa = a.platform.windows;
    orv::WindowLayer& wb = b.platform.windows;
    if (wa.wn_begin() != 1 || wb.wn_begin() != 1) fail("wn_begin failed", 0);
    wa.direct_video = 1;
    wb.direct_video = 0;

    std::vector<Opened> stack;
    std::size_t op = 0;
    // Choosing the operation takes at least one byte, so the loop ends. An operation cut short by
    // the end of the input still runs, with the provider's low-end values.
    while (in.remaining_bytes() > 0) {
        ++op;
        const Screen before = a.platform.screen;
        const auto code = in.ConsumeIntegralInRange<int>(0, 9);
        // With no window open these stay null and the text, title, cursor and sync calls are still
        // made with them; the check below then demands an unchanged screen.
        Window* top_a = stack.empty() ? nullptr : stack.back().a;
        Window* top_b = stack.empty() ? nullptr : stack.back().b;
        bool checks_box = top_a != nullptr;
        switch (code) {
            case 0: {
                if (stack.size() >= MAX_DEPTH) break;
                Geometry g{};
                if (in.ConsumeBool()) {
                    g = PROGRAM_GEOMETRIES[in.ConsumeIntegralInRange<std::size_t>(
                        0, PROGRAM_GEOMETRIES.size() - 1)];
                } else {
                    g.page = in.ConsumeBool() ? orv::WN_EXPLODE : int16_t{0};
                    g.row = in.ConsumeIntegralInRange<int16_t>(0, orv::SCREEN_ROWS - 2);
                    g.col = in.ConsumeIntegralInRange<int16_t>(0, orv::SCREEN_COLS - 2);
                    // The limit depends on the column already drawn, which keeps the frame on the
                    // screen. With 80 columns, column 70 allows widths 0..8, and the right side
                    // lands at most on 70 + 8 + 1 = 79.
                    g.width = in.ConsumeIntegralInRange<int16_t>(
                        0, static_cast<int16_t>(orv::SCREEN_COLS - 2 - g.col));
                    g.height = in.ConsumeIntegralInRange<int16_t>(
                        0, static_cast<int16_t>(orv::SCREEN_ROWS - 2 - g.row));
                }
                const auto text_attr = in.ConsumeIntegral<uint8_t>();
                const auto border_attr = in.ConsumeIntegral<uint8_t>();
                Opened o;
                o.before = before;
                o.a = wa.wn_create(g.page, g.row, g.col, g.width, g.height, text_attr, border_attr);
                o.b = wb.wn_create(g.page, g.row, g.col, g.width, g.height, text_attr, border_attr);
                if (o.a == nullptr || o.b == nullptr) fail("wn_create gave no window", op);
                stack.push_back(o);
                // The box check must use the new window, not the one below it, and must run even
                // if the stack was empty before.
                top_a = o.a;
                checks_box = true;
                break;
            }
            case 1: {
                const std::string text = text_from(in);
                wa.wn_title(top_a, text.c_str());
                wb.wn_title(top_b, text.c_str());
                break;
            }
            case 2:
            case 3: {
                const int height = top_a ? top_a->height : 0;
                const int width = top_a ? top_a->width : 0;
                // The ranges reach past the inside on both sides, so writes on the frame and just
                // beyond it are tried. Without a window the sizes count as 0, giving rows -2..1
                // and columns -3..2.
                const int16_t row = coordinate(in, -2, height + 1);
                const int16_t col = coordinate(in, -3, width + 2);
                const std::string text = text_from(in);
                if (code == 2) {
                    wa.wn_puts(top_a, row, col, text.c_str());
                    wb.wn_puts(top_b, row, col, text.c_str());
                } else {
                    const auto attr = in.ConsumeIntegral<uint8_t>();
                    wa.wn_putsa(top_a, row, col, text.c_str(), attr);
                    wb.wn_putsa(top_b, row, col, text.c_str(), attr);
                }
                break;
            }
            case 4: {
                const int height = top_a ? top_a->height : 0;
                const int width = top_a ? top_a->width : 0;
                const int16_t row = coordinate(in, -2, height + 2);
                const int16_t col = coordinate(in, -5, width + 5);
                wa.wn_locate(top_a, row, col);
                wb.wn_locate(top_b, row, col);
                break;
            }
            case 5: {
                const char* format = FORMATS[in.ConsumeIntegralInRange<std::size_t>(0, 5)];
                // Text and value are both drawn whatever the format, so the bytes that follow keep
                // their meaning when only the format changes.
                const std::string text = text_from(in);
                const int value = in.ConsumeIntegral<int>();
                // Each format takes its values in this order; unused ones are
                // ignored as printf ignores surplus arguments.
                const std::string_view f = format;
                if (f == "%s") {
                    wa.wn_printf(top_a, "%s", text.c_str());
                    wb.wn_printf(top_b, "%s", text.c_str());
                } else if (f == "%d") {
                    wa.wn_printf(top_a, "%d", value);
                    wb.wn_printf(top_b, "%d", value);
                } else if (f == "%s%d") {
                    wa.wn_printf(top_a, "%s%d", text.c_str(), value);
                    wb.wn_printf(top_b, "%s%d", text.c_str(), value);
                } else if (f == "%d %s") {
                    wa.wn_printf(top_a, "%d %s", value, text.c_str());
                    wb.wn_printf(top_b, "%d %s", value, text.c_str());
                } else if (f == " %d: %s ") {
                    wa.wn_printf(top_a, " %d: %s ", value, text.c_str());
                    wb.wn_printf(top_b, " %d: %s ", value, text.c_str());
                } else {
                    wa.wn_printf(top_a, "%s %s", text.c_str(), text.c_str());
                    wb.wn_printf(top_b, "%s %s", text.c_str(), text.c_str());
                }
                break;
            }
            case 6: {
                // Includes -1 and 2, so flags other than plain 0 and 1 are tried.
                const auto flag = in.ConsumeIntegralInRange<int16_t>(-1, 2);
                wa.wn_sync(top_a, flag);
                wb.wn_sync(top_b, flag);
                break;
            }
            case 7: {
                if (stack.empty()) break;
                // A copy, because pop_back destroys the entry while its pointers and snapshot are
                // still needed.
                const Opened o = stack.back();
                stack.pop_back();
                wa.wn_close(o.a);
                wb.wn_close(o.b);
                expect_same(a.platform.screen, o.before, "closing did not restore the screen", op);
                // top_a now points to a closed window and must not be dereferenced by the box
                // check. The comparison with the snapshot, which covers the whole screen, takes
                // its place.
                checks_box = false;
                break;
            }
            // The settings change while windows may be open, so a window can be opened with one
            // output method and closed with the other. The two layers stay opposite, which the
            // comparison between them relies on.
            case 8: {
                const int16_t direct = in.ConsumeBool() ? 1 : 0;
                wa.direct_video = direct;
                wb.direct_video = direct == 1 ? 0 : 1;
                break;
            }
            case 9: {
                if (top_a == nullptr) break;
                // The program brightens a window's text or border this way.
                const bool border = in.ConsumeBool();
                if (border) {
                    // Flips bit 3, so 0x07 becomes 0x0F and a second flip brings 0x07 back. Both
                    // layers must be changed alike or their later output would differ.
                    top_a->border_attr ^= 0x08;
                    top_b->border_attr ^= 0x08;
                } else {
                    top_a->text_attr ^= 0x08;
                    top_b->text_attr ^= 0x08;
                }
                break;
            }
            default:
                break;
        }
        if (checks_box) {
            expect_inside(before, a.platform.screen, *top_a, op);
        } else if (code != 7) {
            // Code 7 is left out because a successful close rightly changes the screen from what
            // it was before this operation.
            expect_same(a.platform.screen, before, "a write with no window open", op);
        }
        // The checks above look at layer a; this equality extends their result to layer b.
        expect_same(a.platform.screen, b.platform.screen, "direct and BIOS output differ", op);
        if (wa.open_count() != stack.size()) fail("open count is not the windows opened", op);
    }

    // Closes what the input left open, newest first, since each snapshot holds only if the windows
    // opened later are already gone.
    while (!stack.empty()) {
        ++op;
        const Opened o = stack.back();
        stack.pop_back();
        wa.wn_close(o.a);
        wb.wn_close(o.b);
        expect_same(a.platform.screen, o.before, "closing did not restore the screen", op);
        expect_same(a.platform.screen, b.platform.screen, "direct and BIOS output differ", op);
    }
    expect_same(a.platform.screen, initial, "all windows closed, screen not as at the start", op);
    wa.wn_end();
    expect_same(a.platform.screen, initial, "wn_end did not give back the screen", op);
    return 0;
}
