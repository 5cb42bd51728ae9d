// A request of orv-print carried out up to the bytes to write.
#pragma once

#include <optional>
#include <string>

#include "platform/backend.h"
#include "print/print_options.h"

namespace orv {

// The request's format when it names one; otherwise ansi when the screen goes
// to standard output, that is a terminal and colour is not declined
// (`no_color`: the NO_COLOR variable set and not empty), else text.
PrintFormat chosen_format(const PrintRequest& request, bool stdout_is_terminal, bool no_color);

struct PrintedScreen {
    std::string bytes;  // the whole output, empty on an error
    std::string error;  // one line when the screen could not be made
};

// Runs orv for `request` on `today` (the request's own date is not looked at)
// and renders the screen it ends on in `format`.
PrintedScreen print_screen(const PrintRequest& request, LocalDate today, PrintFormat format);

// The local date of the system clock; none when it lies outside the years
// PRINT_YEAR_FIRST..PRINT_YEAR_LAST (a clock set past year 32767 included,
// whose year a 16-bit field would wrap).
std::optional<LocalDate> local_today();

}  // namespace orv
