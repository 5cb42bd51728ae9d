#include "print/print_job.h"

#include <cstdio>
#include <ctime>

#include "print/png_writer.h"
#include "print/screen_capture.h"
#include "print/screen_formats.h"

namespace orv {

PrintFormat chosen_format(const PrintRequest& request, bool stdout_is_terminal, bool no_color) {
    if (request.format) return *request.format;
    return request.output.empty() && stdout_is_terminal && !no_color ? PrintFormat::ansi
                                                                     : PrintFormat::text;
}

PrintedScreen print_screen(const PrintRequest& request, LocalDate today, PrintFormat format) {
    const CaptureResult capture = capture_screen(today, request.keys, request.orv_switches);
    if (!capture.captured) return {{}, capture.error};
    const CapturedScreen& c = *capture.captured;

    switch (format) {
        case PrintFormat::text:
            return {format_text(c.screen, c.code_page, request.bidi_marks), {}};
        case PrintFormat::ansi:
            return {format_ansi(c.screen, c.code_page, request.bidi_marks), {}};
        case PrintFormat::html: {
            char title[40];
            std::snprintf(title, sizeof title, "Orvanel, %04d-%02d-%02d", today.year, today.month,
                          today.day);
            return {format_html(c.screen, c.code_page, c.font, title), {}};
        }
        case PrintFormat::png: {
            std::optional<std::string> png = encode_png(render_screen(c.screen, c.font));
            if (!png) return {{}, "the PNG encoder failed"};
            return {std::move(*png), {}};
        }
    }
    return {{}, "unknown format"};
}

std::optional<LocalDate> local_today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return std::nullopt;
    const long year = static_cast<long>(local.tm_year) + 1900;
    if (year < PRINT_YEAR_FIRST || year > PRINT_YEAR_LAST) return std::nullopt;
    return LocalDate{static_cast<int16_t>(year), static_cast<int16_t>(local.tm_mon + 1),
                     static_cast<int16_t>(local.tm_mday)};
}

}  // namespace orv
