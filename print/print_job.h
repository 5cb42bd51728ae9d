// A request of orv-print carried out up to the bytes to write.
#pragma once

#include <string>

#include "platform/backend.h"
#include "platform/clock/clock.h"
#include "print/print_options.h"
#include "print/writer/result.h"

namespace orv {

// The request's format when it names one; otherwise ansi when the output may
// carry colour (`colour`: as colour_wanted in print/writer/output_file.h decides for
// where the request writes), else text.
PrintFormat chosen_format(const PrintRequest& request, bool colour);

// Runs orv for `request` on `today` (the request's own date is not looked at)
// and renders the screen it ends on in `format`: the whole output, or one line
// when the screen could not be made.
Result<std::string> print_screen(const PrintRequest& request, LocalDate today, PrintFormat format);

// The clock's date `today` as a date to print; an error when it lies outside
// the years PRINT_YEAR_FIRST..PRINT_YEAR_LAST (a clock set past year 32767
// included, whose year a 16-bit field would wrap).
Result<LocalDate> printable_today(const ClockDate& today);

}  // namespace orv
