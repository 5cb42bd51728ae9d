// Placeholder: the year context operations are being written.
#include "calendar/year_context.h"

namespace orv {
// The parameters are unnamed because no body here reads them; each call returns with the context
// exactly as the caller passed it, its slots and month fields unchanged.
void setup_from_civil_year(YearContext&, const StepEnv&, int16_t) {}
void setup_from_hebrew_year(YearContext&, const StepEnv&, int16_t) {}
void step_hebrew_month_forward(YearContext&, const StepEnv&, int16_t) {}
void step_hebrew_month_back(YearContext&, const StepEnv&, int16_t) {}
void step_civil_month_forward(YearContext&, const StepEnv&, int16_t) {}
void step_civil_month_back(YearContext&, const StepEnv&, int16_t) {}
void shift_context_forward(YearContext&) {}
void shift_context_back(YearContext&) {}
void prepare_year_schedules(YearContext&, const StepEnv&) {}
}  // namespace orv
