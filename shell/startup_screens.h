// What the program shows before the first month: the introduction over a
// shaded screen, the full-screen main window with the grid frame and the
// weekday names, and the standby window.
#pragma once

#include <array>
#include <cstdint>

namespace orv {

struct Program;
struct Window;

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
// title, the grid frame and the weekday header; the cursor parked and the
// holiday marks emptied. Returns false, having drawn nothing, when the window
// layer cannot start.
bool open_screens(Program& p, bool skip_intro);

// Writes INTRO_LINES at column 1 of `w`, and the version right after the
// first line's text.
void write_intro_text(Program& p, Window* w);

// Writes the grid's separator lines into the main window in 0x17.
void draw_grid_frame(Program& p, Window* w);

// Writes the seven weekday names on screen row 4 by teletype output, keeping
// the attribute of the cells (the frame's): English Sunday..Shabbat from the
// left, Hebrew Shabbat..Sunday from the left.
void draw_weekday_header(Program& p);

// Opens the window that says "Please standby during initialization." and
// returns it; the caller closes it.
Window* show_standby(Program& p);

}  // namespace orv
