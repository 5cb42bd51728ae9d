/*
 * Turns a message into a heading and wrapped rows, then writes those rows into a window from the
 * top and blocks on a key before closing it.
 */
#include "shell/dates_notice.h"

#include <algorithm>

namespace orv {

std::vector<std::string> dates_notice_rows(std::string_view message) {
    std::vector<std::string> rows{"The dates file is not used:"};
    std::string text(message);
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
    }
    const auto width = static_cast<std::size_t>(DATES_NOTICE_WIDTH);
    std::size_t at = 0;
    // The heading already takes one of the 5 rows, so at most four rows of the message follow; an
    // empty message leaves the heading alone.
    while (at < text.size() && rows.size() < static_cast<std::size_t>(DATES_NOTICE_HEIGHT)) {
        std::size_t end = std::min(text.size(), at + width);
        if (end < text.size()) {
            // Break after the last blank that fits, or in the word when none does.
            const std::size_t blank = text.rfind(' ', end);
            // A blank at index end itself counts: after a 62-letter first word, end moves from 62
            // to 63 and the trim below brings the row back to 62 characters.
            if (blank != std::string::npos && blank > at) end = blank + 1;
        }
        std::string row = text.substr(at, end - at);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        rows.push_back(row);
        at = end;
    }
    return rows;
}

void show_dates_notice(WindowLayer& wl, Bios& bios, uint8_t text_attr, uint8_t border_attr,
                       std::string_view message) {
    Window* w =
        wl.wn_create(0, 5, 4, DATES_NOTICE_WIDTH, DATES_NOTICE_HEIGHT, text_attr, border_attr);
    const std::vector<std::string> rows = dates_notice_rows(message);
    for (std::size_t i = 0; i < rows.size(); ++i)
        wl.wn_puts(w, static_cast<int16_t>(i), 0, rows[i].c_str());
    bios.read_key();
    wl.wn_close(w);
}

}  // namespace orv
