#include "print/screen_formats.h"

#include <cstdio>

#include "platform/code_pages.h"
#include "platform/headless_backend.h"
#include "print/vga_palette.h"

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

void open_span(std::string& out, uint8_t attr) {
    out += "<span style=\"color:";
    out += css_colour(attr_foreground(attr));
    out += ";background:";
    out += css_colour(attr_background(attr));
    out += attr_blinks(attr) ? "\" class=\"blink\">" : "\">";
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

std::string format_html(const Screen& screen, CodePage cp, std::string_view title) {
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
        // The screen's bytes are already in display order; the override keeps
        // a browser from reordering the Hebrew a second time.
        "pre{display:inline-block;margin:0;padding:0;background:#000000;"
        "font-family:monospace;line-height:1.2;direction:ltr;unicode-bidi:bidi-override}\n"
        ".blink{animation:blink 1s step-end infinite}\n"
        "@keyframes blink{50%{color:transparent}}\n"
        "</style>\n"
        "</head>\n"
        "<body>\n"
        "<pre>";
    for (int16_t row = 0; row < SCREEN_ROWS; ++row) {
        for (int16_t col = 0; col < SCREEN_COLS; ++col) {
            const Cell& cell = screen.at(row, col);
            if (col == 0 || cell.attr != screen.at(row, static_cast<int16_t>(col - 1)).attr) {
                if (col != 0) out += "</span>";
                open_span(out, cell.attr);
            }
            append_escaped(out, code_page_char(cp, cell.ch));
        }
        out += "</span>\n";
    }
    out +=
        "</pre>\n"
        "</body>\n"
        "</html>\n";
    return out;
}

}  // namespace orv
