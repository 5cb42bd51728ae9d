/*
 * Turns a request into the bytes to write: orv runs once on the given date, and the screen it ends
 * on goes to one formatter. Date and format must be settled beforehand, for which printable_today
 * and chosen_format serve, since print_screen looks at neither request.date nor request.format.
 */
#include "print/print_job.h"

#include <cstdio>

#include "print/png_writer.h"
#include "print/screen_capture.h"
#include "print/screen_formats.h"

namespace orv {

PrintFormat chosen_format(const PrintRequest& request, bool colour) {
    if (request.format) return *request.format;
    return colour ? PrintFormat::ansi : PrintFormat::text;
}

Result<std::string> print_screen(const PrintRequest& request, LocalDate today, PrintFormat format) {
    const Result<CapturedScreen> capture =
        capture_screen(today, request.keys, request.orv_switches, request.dates);
    if (!capture) return Error{capture.error()};
    const CapturedScreen& c = *capture;

    switch (format) {
        case PrintFormat::text:
            return format_text(c.screen, c.code_page, request.bidi_marks);
        case PrintFormat::ansi:
            return format_ansi(c.screen, c.code_page, request.bidi_marks);
        case PrintFormat::html: {
            char title[40];
            // Three 16-bit fields of at most six characters each make 30 bytes with the
            // terminator, so 40 hold any title.
            std::snprintf(title, sizeof title, "Orvanel, %04d-%02d-%02d", today.year, today.month,
                          today.day);
            return format_html(c.screen, c.code_page, c.font, title);
        }
        case PrintFormat::png:
            break;
    }
    return encode_png(render_screen(c.screen, c.font));
}

Result<LocalDate> printable_today(const ClockDate& today) {
    // The range is tested before the narrowing: a clock year of 67560 cut to 16 bits would become
    // 2024 and pass.
    if (today.year < PRINT_YEAR_FIRST || today.year > PRINT_YEAR_LAST) {
        return Error{"today's date lies outside the years 0001..6238; give --date"};
    }
    return LocalDate{static_cast<int16_t>(today.year), static_cast<int16_t>(today.month),
                     static_cast<int16_t>(today.day)};
}

}  // namespace orv
