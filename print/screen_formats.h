// The captured screen as text for people and terminals: plain UTF-8, UTF-8
// with ANSI colour sequences, and a self-contained HTML page.
#pragma once

#include <string>
#include <string_view>

#include "platform/screen.h"
#include "platform/video_adapter.h"

namespace orv {

// 25 lines of 80 characters in UTF-8, each ended by a newline; the bytes shown
// through `cp` as the terminal backend shows them. With `bidi_marks` each
// line's characters are put between U+202D (left-to-right override) and
// U+202C (pop directional formatting).
std::string format_text(const Screen& screen, CodePage cp, bool bidi_marks = false);

// As format_text, each run of equal attributes opened by one SGR sequence:
// reset, then 5 for blink, 30..37 or 90..97 (bright) for the foreground and
// 40..47 for the background; every line ends with a reset before its newline
// (and its U+202C with `bidi_marks`, U+202D then opening the line). The whole
// is preceded by CSI 8 l (bidi explicit mode: no reordering) and followed by
// CSI 8 h (back to implicit mode).
std::string format_ansi(const Screen& screen, CodePage cp, bool bidi_marks = false);

// A page that needs nothing else: the screen in a <pre> of 25 lines, one span
// a run of equal attributes within a line, coloured with the VGA palette by
// inline styles, the characters HTML-escaped and kept in screen order (Hebrew
// is already stored left to right, and the page forbids reordering). The
// glyphs are `font`'s, embedded as a web font of the characters the screen
// uses, so every cell is 8 x 14 CSS pixels and the line height 14 pixels, as
// in the PNG; the text stays text, to select and copy. The cursor, when not
// parked, lights its cell's underline as in the PNG. `title` is escaped too.
std::string format_html(const Screen& screen, CodePage cp, const FontTable& font,
                        std::string_view title);

}  // namespace orv
