// What the program shows before the first month: the introduction over a
// shaded screen, the full-screen main window with the grid frame and the
// weekday names, and the standby window.
#pragma once

#include <array>
#include <cstdint>

#include "calendar/modes.h"
#include "monthview/month_grid.h"
#include "platform/bios.h"
#include "platform/window_layer.h"
#include "shell/display_attributes.h"

namespace orv {

struct IntroLine {
    int16_t row = 0;  // interior row of the introductory window; negative ends the table
    const char* text = nullptr;
};

inline constexpr std::array<IntroLine, 9> INTRO_LINES = {{
    {0, "                    ORV  Version "},
    {1, "  Orvanel  gives you an online computerized"},
    {2, "  Jewish/Civil calendar  at your disposal.  Now you can"},
    {3, "  throw  away your Jewish calendar book  and step up to "},
    {4, "  Orvanel. "},
    {13, "  A list of command line options are available by enter-"},
    {14, "  ing the command ORV -H."},
    {19, "              (press any key to continue)             "},
    {-1, nullptr},
}};

// Starts the window layer and puts up the main frame: unless skip_intro, the
// introduction until a key (which is dropped); then the main window with its
// title, the grid frame and the weekday header (in `language`); the cursor
// parked and `marks` emptied. The main window is left in main_window.
// Returns false, having drawn nothing, when the window layer cannot start.
bool open_screens(WindowLayer& wl, Bios& bios, const DisplayAttributes& attrs, Language language,
                  HolidayMarks& marks, Window*& main_window, bool skip_intro);

// Writes INTRO_LINES at column 1 of `w`, and the version right after the
// first line's text.
void write_intro_text(WindowLayer& wl, Window* w);

// Writes the grid's separator lines into the main window in 0x17.
void draw_grid_frame(WindowLayer& wl, Window* w);

// Writes the seven weekday names on screen row 4 by teletype output, keeping
// the attribute of the cells (the frame's): English Sunday..Shabbat from the
// left, Hebrew Shabbat..Sunday from the left.
void draw_weekday_header(Bios& bios, Language language);

// Opens the window that says "Please standby during initialization." (text_attr
// inside, border_attr on its border) and returns it; the caller closes it.
Window* show_standby(WindowLayer& wl, uint8_t text_attr, uint8_t border_attr);

}  // namespace orv
