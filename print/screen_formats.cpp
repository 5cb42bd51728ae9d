#include "print/screen_formats.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "platform/code_pages.h"
#include "platform/headless_backend.h"
#include "platform/vga_palette.h"
#include "print/png_writer.h"
#include "print/screen_font.h"

namespace orv {

namespace {

// U+202D and U+202C in UTF-8: the marks that make a bidi-aware viewer show a
// line's characters left to right in the order stored, Hebrew included.
constexpr std::string_view LEFT_TO_RIGHT_OVERRIDE = "\u202D";
constexpr std::string_view POP_DIRECTIONAL_FORMATTING = "\u202C";

// Terminals that reorder right-to-left text (VTE and others following ECMA-48's
// bidi modes) show the lines as stored in explicit mode, CSI 8 l; CSI 8 h puts
// back the implicit mode after the screen, as orv does when it ends.
constexpr std::string_view BIDI_EXPLICIT = "\x1b[8l";
constexpr std::string_view BIDI_IMPLICIT = "\x1b[8h";

// ANSI colour numbers count red, green, blue from bit 0; the PC attribute
// counts blue, green, red: swap bits 0 and 2.
constexpr int ansi_colour(uint8_t pc_colour) {
    return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2);
}

void append_sgr(std::string& out, uint8_t attr) {
    const uint8_t fg = attr_foreground(attr);
    const int fg_code = ((fg & 0x08) != 0 ? 90 : 30) + ansi_colour(fg & 0x07);
    const int bg_code = 40 + ansi_colour(attr_background(attr));
    out += "\x1b[0;";
    if (attr_blinks(attr)) out += "5;";
    out += std::to_string(fg_code);
    out += ';';
    out += std::to_string(bg_code);
    out += 'm';
}

std::string css_colour(uint8_t index) {
    const Rgb c = VGA_PALETTE[index];
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

void append_escaped(std::string& out, char32_t c) {
    switch (c) {
        case U'&':
            out += "&amp;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        case U'"':
            out += "&quot;";
            break;
        default:
            append_utf8(out, c);
    }
}

// UTF-8 text: only the markup characters change, other bytes pass as they are.
void append_escaped(std::string& out, std::string_view text) {
    for (const char c : text) {
        if (c == '&' || c == '<' || c == '>' || c == '"') {
            append_escaped(out, static_cast<char32_t>(c));
        } else {
            out.push_back(c);
        }
    }
}

// Opens the span of a run of cells in `attr`. The cursor's cell has a run of
// its own whose background lights CURSOR_FIRST_LINE..CURSOR_LAST_LINE in the
// foreground colour, as the adapter draws it.
void open_span(std::string& out, uint8_t attr, bool cursor) {
    const std::string fg = css_colour(attr_foreground(attr));
    const std::string bg = css_colour(attr_background(attr));
    out += "<span style=\"color:";
    out += fg;
    out += ";background:";
    if (cursor) {
        const std::string first = std::to_string(CURSOR_FIRST_LINE) + "px";
        const std::string after = std::to_string(CURSOR_LAST_LINE + 1) + "px";
        out += "linear-gradient(" + bg + " " + first + "," + fg + " " + first + "," + fg + " " +
               after + "," + bg + " " + after + ")";
    } else {
        out += bg;
    }
    out += attr_blinks(attr) ? "\" class=\"blink\">" : "\">";
}

// The base64 form of `data` (RFC 4648, with padding).
std::string base64(std::string_view data) {
    constexpr std::string_view DIGITS =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, data.size() - i);
        uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            group = (group << 8) | (k < n ? static_cast<uint8_t>(data[i + k]) : 0U);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            out.push_back(k <= n ? DIGITS[(group >> (18 - 6 * k)) & 0x3F] : '=');
        }
    }
    return out;
}

// The web font of the characters on `screen`: each character the page shows,
// drawn from the glyph of the byte that shows as it (when several bytes show
// as one character, the byte of that character's own value, else the lowest).
std::string screen_web_font(const Screen& screen, CodePage cp, const FontTable& font) {
    std::array<bool, 256> used{};
    for (const Cell& cell : screen.cells) used[cell.ch] = true;
    std::vector<char32_t> chars;
    std::vector<uint8_t> bytes;
    for (std::size_t b = 0; b < used.size(); ++b) {
        if (!used[b]) continue;
        const char32_t c = code_page_char(cp, static_cast<uint8_t>(b));
        const auto known = std::find(chars.begin(), chars.end(), c);
        if (known == chars.end()) {
            chars.push_back(c);
            bytes.push_back(static_cast<uint8_t>(b));
        } else if (c == b) {
            bytes[static_cast<std::size_t>(known - chars.begin())] = static_cast<uint8_t>(b);
        }
    }
    return make_screen_font(font, chars, bytes);
}

}  // namespace

std::string format_text(const Screen& screen, CodePage cp, bool bidi_marks) {
    const std::string text = screen_text(screen, cp);
    if (!bidi_marks) return text;
    std::string out;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        out += LEFT_TO_RIGHT_OVERRIDE;
        out.append(text, start, end - start);
        out += POP_DIRECTIONAL_FORMATTING;
        out += '\n';
    }
    return out;
}

std::string format_ansi(const Screen& screen, CodePage cp, bool bidi_marks) {
    std::string out(BIDI_EXPLICIT);
    for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
        if (bidi_marks) out += LEFT_TO_RIGHT_OVERRIDE;
        for (int16_t col = 0; col < SCREEN_COLS; ++col) {
            const Cell& cell = screen.at(row, col);
            if (col == 0 || cell.attr != screen.at(row, static_cast<int16_t>(col - 1)).attr) {
                append_sgr(out, cell.attr);
            }
            append_utf8(out, code_page_char(cp, cell.ch));
        }
        out += "\x1b[0m";
        if (bidi_marks) out += POP_DIRECTIONAL_FORMATTING;
        out += '\n';
    }
    out += BIDI_IMPLICIT;
    return out;
}

std::string format_html(const Screen& screen, CodePage cp, const FontTable& font,
                        std::string_view title) {
    std::string out =
        "<!DOCTYPE html>\n"
        "<html>\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n"
        "<title>";
    append_escaped(out, title);
    out +=
        "</title>\n"
        "<style>\n"
        // The screen's own glyphs, every one the same advance: each cell is
        // 8 x 14 pixels at 14px whatever fonts the browser has.
        "@font-face{font-family:\"Orvanel Screen\";src:url(data:font/ttf;base64,";
    out += base64(screen_web_font(screen, cp, font));
    out +=
        ") format(\"truetype\")}\n"
        "body{margin:0;background:#000000}\n"
        // The screen's bytes are already in display order; the override keeps
        // a browser from reordering the Hebrew a second time. The line height
        // is the font's ascent plus descent, the cell height.
        // The box is the 25 rows: the empty line after the last line end
        // (see below) stays out of sight.
        "pre{display:inline-block;margin:0;padding:0;height:";
    out += std::to_string(IMAGE_HEIGHT);
    out += "px;overflow:hidden;background:#000000;font-family:\"Orvanel Screen\",monospace;";
    // One em of the font is the cell's height.
    out += "font-size:" + std::to_string(FONT_HEIGHT) +
           "px;line-height:" + std::to_string(FONT_HEIGHT) + "px;";
    out +=
        "font-kerning:none;font-variant-ligatures:none;font-synthesis:none;letter-spacing:0;"
        "direction:ltr;unicode-bidi:bidi-override}\n"
        ".blink{animation:blink 1s step-end infinite}\n"
        "@keyframes blink{50%{color:transparent}}\n"
        "</style>\n"
        "</head>\n"
        "<body>\n"
        "<pre>";
    const auto cursor_at = [&screen](int16_t row, int16_t col) {
        return screen.cursor_row == row && screen.cursor_col == col;
    };
    for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
        for (int16_t col = 0; col < SCREEN_COLS; ++col) {
            const Cell& cell = screen.at(row, col);
            const bool cursor = cursor_at(row, col);
            const auto before = static_cast<int16_t>(col - 1);
            if (col == 0 || cell.attr != screen.at(row, before).attr || cursor ||
                cursor_at(row, before)) {
                if (col != 0) out += "</span>";
                open_span(out, cell.attr, cursor);
            }
            append_escaped(out, code_page_char(cp, cell.ch));
        }
        out += "</span>\n";
    }
    // A browser copies a pre's last line end only when a line follows it; with
    // this one the copied text ends as the text format does.
    out +=
        "\n</pre>\n"
        "</body>\n"
        "</html>\n";
    return out;
}

}  // namespace orv
