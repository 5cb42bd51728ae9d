#include "platform/window_layer.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace orv {

namespace {

constexpr uint8_t BORDER_TOP_LEFT = 0xC9;
constexpr uint8_t BORDER_HORIZONTAL = 0xCD;
constexpr uint8_t BORDER_TOP_RIGHT = 0xBB;
constexpr uint8_t BORDER_VERTICAL = 0xBA;
constexpr uint8_t BORDER_BOTTOM_LEFT = 0xC8;
constexpr uint8_t BORDER_BOTTOM_RIGHT = 0xBC;

// wn_printf's output longer than this is cut; no interior is wider than the
// screen, so nothing visible is lost.
constexpr std::size_t PRINTF_BUFFER = 256;

bool on_screen(int row, int col) {
    return row >= 0 && row < SCREEN_ROWS && col >= 0 && col < SCREEN_COLS;
}

// A rectangle of screen cells, bounds inclusive; int so that a window's far
// edge can be computed without 16-bit overflow.
struct Rect {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

Rect box_of(const Window& w) {
    return Rect{w.row, w.col, w.row + w.height + 1, w.col + w.width + 1};
}

// The part of `r` on the screen; empty (bottom < top or right < left) when
// none of it is.
Rect visible_part(const Rect& r) {
    return Rect{std::max(r.top, 0), std::max(r.left, 0), std::min(r.bottom, SCREEN_ROWS - 1),
                std::min(r.right, SCREEN_COLS - 1)};
}

// Writes cells either straight into video memory (direct) or through the
// BIOS video service. The BIOS path moves the hardware cursor as it writes,
// so the painter puts it back when it is done: both paths leave the same
// screen, cursor included. Cells off the screen are never written.
class Painter {
public:
    Painter(Bios& bios, bool direct) : bios_(bios), direct_(direct), cursor_(bios.get_cursor(0)) {}
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    ~Painter() {
        if (!direct_) bios_.set_cursor(0, cursor_.row, cursor_.col);
    }

    void put(int row, int col, Cell cell) {
        if (!on_screen(row, col)) return;
        if (direct_) {
            bios_.screen().at(static_cast<int16_t>(row), static_cast<int16_t>(col)) = cell;
        } else {
            bios_.put_cell(0, static_cast<uint16_t>(cell.attr << 8 | cell.ch),
                           static_cast<int16_t>(row), static_cast<int16_t>(col));
        }
    }

    // The cells from `cells` on one row from `col` on, `count` of them, cut
    // at the screen's edges: what put would do for each, a row at a time.
    void put_row(int row, int col, const Cell* cells, int count) {
        if (row < 0 || row >= SCREEN_ROWS) return;
        const int first = std::max(col, 0);
        const int last = std::min(col + count, static_cast<int>(SCREEN_COLS));  // exclusive
        if (first >= last) return;
        if (direct_) {
            std::copy(cells + (first - col), cells + (last - col),
                      &bios_.screen().at(static_cast<int16_t>(row), static_cast<int16_t>(first)));
            return;
        }
        for (int c = first; c < last; ++c) put(row, c, cells[c - col]);
    }

    // `count` copies of `cell` on one row from `col` on, cut at the screen's
    // edges.
    void fill(int row, int col, int count, Cell cell) {
        if (row < 0 || row >= SCREEN_ROWS) return;
        const int first = std::max(col, 0);
        const int last = std::min(col + count, static_cast<int>(SCREEN_COLS));  // exclusive
        if (first >= last) return;
        if (direct_) {
            Cell* const row_start =
                &bios_.screen().at(static_cast<int16_t>(row), static_cast<int16_t>(first));
            std::fill(row_start, row_start + (last - first), cell);
        } else {
            bios_.set_cursor(0, static_cast<int16_t>(row), static_cast<int16_t>(first));
            bios_.write_cells(0, cell.ch, cell.attr, static_cast<int16_t>(last - first));
        }
    }

    // A double-line box over `r` (at least 2 x 2) with its inside blank.
    void box(const Rect& r, uint8_t text_attr, uint8_t border_attr) {
        const int inner = r.right - r.left - 1;
        put(r.top, r.left, Cell{BORDER_TOP_LEFT, border_attr});
        fill(r.top, r.left + 1, inner, Cell{BORDER_HORIZONTAL, border_attr});
        put(r.top, r.right, Cell{BORDER_TOP_RIGHT, border_attr});
        for (int row = r.top + 1; row < r.bottom; ++row) {
            put(row, r.left, Cell{BORDER_VERTICAL, border_attr});
            fill(row, r.left + 1, inner, Cell{' ', text_attr});
            put(row, r.right, Cell{BORDER_VERTICAL, border_attr});
        }
        put(r.bottom, r.left, Cell{BORDER_BOTTOM_LEFT, border_attr});
        fill(r.bottom, r.left + 1, inner, Cell{BORDER_HORIZONTAL, border_attr});
        put(r.bottom, r.right, Cell{BORDER_BOTTOM_RIGHT, border_attr});
    }

private:
    Bios& bios_;
    bool direct_;
    CursorPosition cursor_;
};

// The hardware cursor to the window's cursor (clamped by the BIOS to the
// screen and the parked position).
void place_hardware_cursor(Bios& bios, const Window& w) {
    const int row = w.row + 1 + w.cur_row;
    const int col = w.col + 1 + w.cur_col;
    bios.set_cursor(0, static_cast<int16_t>(std::clamp(row, -1, static_cast<int>(SCREEN_ROWS))),
                    static_cast<int16_t>(std::clamp(col, -1, static_cast<int>(SCREEN_COLS))));
}

}  // namespace

int16_t WindowLayer::wn_begin() {
    if (begun_) return 1;
    why_.clear();
    if (!bios_.backend().begin(why_)) {
        if (why_.empty()) why_ = "the display cannot be used";
        return 0;
    }
    saved_screen_ = bios_.screen();
    begun_ = true;
    return 1;
}

void WindowLayer::wn_end() {
    if (!begun_) return;
    while (!windows_.empty()) wn_close(windows_.back().get());
    bios_.screen() = saved_screen_;
    bios_.backend().end();
    begun_ = false;
}

// nullptr for a negative width or height. A box that reaches beyond the
// screen is cut at its edges; only the cells on the screen are saved.
Window* WindowLayer::wn_create(int16_t page, int16_t row, int16_t col, int16_t width,
                               int16_t height, uint8_t text_attr, uint8_t border_attr) {
    if (width < 0 || height < 0) return nullptr;
    const bool explode = page >= WN_EXPLODE;

    auto w = std::make_unique<Window>();
    w->row = row;
    w->col = col;
    w->width = width;
    w->height = height;
    w->text_attr = text_attr;
    w->border_attr = border_attr;
    w->saved_cursor = bios_.get_cursor(0);

    const Rect box = box_of(*w);
    const Rect seen = visible_part(box);
    if (seen.top <= seen.bottom && seen.left <= seen.right) {
        const auto row_cells = static_cast<std::size_t>(seen.right - seen.left + 1);
        w->saved.resize(row_cells * static_cast<std::size_t>(seen.bottom - seen.top + 1));
        Cell* to = w->saved.data();
        for (int r = seen.top; r <= seen.bottom; ++r, to += row_cells) {
            const Cell* first =
                &bios_.screen().at(static_cast<int16_t>(r), static_cast<int16_t>(seen.left));
            std::copy(first, first + row_cells, to);
        }
    }

    if (explode) {
        // Nested boxes grow from the box's centre (one or two rows and
        // columns), one row and one column further on each side per stage,
        // until the next stage would be the window itself.
        const int height_total = box.bottom - box.top + 1;
        const int width_total = box.right - box.left + 1;
        const int centre_top = box.top + (height_total - 1) / 2;
        const int centre_bottom = box.top + height_total / 2;
        const int centre_left = box.left + (width_total - 1) / 2;
        const int centre_right = box.left + width_total / 2;
        for (int stage = 1;; ++stage) {
            const Rect r{std::max(box.top, centre_top - stage),
                         std::max(box.left, centre_left - stage),
                         std::min(box.bottom, centre_bottom + stage),
                         std::min(box.right, centre_right + stage)};
            if (r == box) break;
            {
                Painter paint(bios_, direct_video != 0);
                paint.box(r, text_attr, border_attr);
            }
            bios_.backend().present(bios_.screen(), bios_.adapter());
        }
    }
    {
        Painter paint(bios_, direct_video != 0);
        paint.box(box, text_attr, border_attr);
    }
    windows_.push_back(std::move(w));
    return windows_.back().get();
}

void WindowLayer::wn_title(Window* w, const char* text) {
    if (w == nullptr || text == nullptr) return;
    const int length = static_cast<int>(std::strlen(text));
    const int box_width = w->width + 2;
    if (length > box_width) return;
    const int first = w->col + box_width / 2 - length / 2;
    Painter paint(bios_, direct_video != 0);
    for (int i = 0; i < length; ++i) {
        paint.put(w->row, first + i, Cell{static_cast<uint8_t>(text[i]), w->border_attr});
    }
}

void WindowLayer::wn_puts(Window* w, int16_t row, int16_t col, const char* text) {
    if (w == nullptr) return;
    wn_putsa(w, row, col, text, w->text_attr);
}

// Characters left of the interior are skipped as those right of it are cut;
// the window's cursor goes after the text, at most to the interior's width.
void WindowLayer::wn_putsa(Window* w, int16_t row, int16_t col, const char* text, uint8_t attr) {
    if (w == nullptr || text == nullptr) return;
    if (row < 0 || row >= w->height) return;
    const int length = static_cast<int>(std::strlen(text));
    // The characters that fall inside the interior (its columns 0..width-1)
    // and on the screen; text[i] goes to screen column base + i.
    const int base = w->col + 1 + col;
    const int first = std::max({0, -col, -base});
    const int last = std::min({length, w->width - col, SCREEN_COLS - base});  // exclusive
    if (first < last) {
        std::array<Cell, SCREEN_COLS> cells{};
        for (int i = first; i < last; ++i)
            cells[static_cast<std::size_t>(i - first)] = Cell{static_cast<uint8_t>(text[i]), attr};
        Painter paint(bios_, direct_video != 0);
        paint.put_row(w->row + 1 + row, base + first, cells.data(), last - first);
    }
    w->cur_row = row;
    w->cur_col = static_cast<int16_t>(std::min(col + length, static_cast<int>(w->width)));
    if (w->sync) place_hardware_cursor(bios_, *w);
}

void WindowLayer::wn_locate(Window* w, int16_t row, int16_t col) {
    if (w == nullptr) return;
    w->cur_row = row;
    w->cur_col = col;
    if (w->sync) place_hardware_cursor(bios_, *w);
}

void WindowLayer::wn_printf(Window* w, const char* format, ...) {
    if (w == nullptr || format == nullptr) return;
    std::array<char, PRINTF_BUFFER> text{};
    va_list args;
    va_start(args, format);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    wn_putsa(w, w->cur_row, w->cur_col, text.data(), w->text_attr);
}

void WindowLayer::wn_sync(Window* w, int16_t flag) {
    if (w == nullptr) return;
    w->sync = flag != 0;
}

// A window that is not open is left alone; one with newer windows above it
// closes them first, so that every restore puts back what its window found.
void WindowLayer::wn_close(Window* w) {
    const auto found = std::find_if(windows_.begin(), windows_.end(),
                                    [w](const std::unique_ptr<Window>& p) { return p.get() == w; });
    if (w == nullptr || found == windows_.end()) return;
    while (windows_.back().get() != w) wn_close(windows_.back().get());

    const Rect seen = visible_part(box_of(*w));
    {
        Painter paint(bios_, direct_video != 0);
        const int row_cells = seen.right - seen.left + 1;
        const Cell* saved = w->saved.data();
        for (int r = seen.top; r <= seen.bottom && row_cells > 0; ++r, saved += row_cells)
            paint.put_row(r, seen.left, saved, row_cells);
    }
    bios_.set_cursor(0, w->saved_cursor.row, w->saved_cursor.col);
    windows_.pop_back();
}

}  // namespace orv
