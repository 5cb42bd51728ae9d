#include "shell/personal_marks.h"

#include <sys/stat.h>

#include <cerrno>

#include "config/file/config_file.h"
#include "monthview/month_grid.h"
#include "monthview/screen_text.h"

namespace orv {

PersonalDates read_personal_dates(const std::string& path) {
    PersonalDates out;
    // A file that cannot even be seen (a folder on the way that does not
    // exist or may not be searched) is no file: only one that is there and
    // cannot be read is said.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == EACCES) return out;
    } else if (!S_ISREG(st.st_mode)) {
        // A folder, a FIFO or a device: nothing to wait for at start-up.
        out.notice = path + ": cannot be read: not a regular file";
        return out;
    }
    const Result<std::optional<std::string>> text = config::read_config_file(path);
    if (!text) {
        out.notice = text.error();
        return out;
    }
    if (!text->has_value()) return out;
    Result<personal::DatesFile> file = personal::read_dates(**text, path);
    if (!file) {
        out.notice = file.error();
        return out;
    }
    out.file = std::move(*file);
    return out;
}

GridDays grid_days_of(const YearContext& ctx, ViewMode view_mode) {
    const MonthStart start = month_start_of(ctx, view_mode);
    // The civil date of the primary 1st: the civil 1st itself, or the civil
    // day and month on the Hebrew 1st (in civil_year, the year of the grid's
    // first day).
    const bool civil_view = view_mode == ViewMode::civil;
    const int month = civil_view ? start.primary_month : start.secondary_month;
    const int day = civil_view ? 1 : start.secondary_day;
    const std::chrono::year_month_day ymd{std::chrono::year{ctx.civil_year},
                                          std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    GridDays out;
    out.first_cell = start.start_cell < 1 ? int16_t{1} : start.start_cell;
    out.first = std::chrono::sys_days{ymd};
    out.last = out.first + std::chrono::days{GRID_CELLS - out.first_cell};
    return out;
}

std::vector<personal::PersonalDay> dates_in_grid(const personal::DatesFile& file,
                                                 const GridDays& days) {
    return personal::personal_days(file, days.first, days.last);
}

MarkPosition mark_position(int16_t screen_cell) {
    const CellPosition& pos = CELL_POSITIONS[static_cast<std::size_t>(screen_cell)];
    return MarkPosition{pos.primary_row, static_cast<int16_t>(pos.secondary_col + 1)};
}

void draw_personal_marks(Bios& bios, PersonalMarks& marks, uint16_t attr, uint16_t blank_attr,
                         Language language, const GridDays& days,
                         const std::vector<personal::PersonalDay>& dates) {
    for (int16_t cell = 1; cell <= GRID_CELLS; ++cell) {
        if (!marks[static_cast<std::size_t>(cell)]) continue;
        const MarkPosition at = mark_position(cell);
        put_char(bios, ' ', blank_attr, at.row, at.col);
        marks[static_cast<std::size_t>(cell)] = false;
    }
    for (const personal::PersonalDay& d : dates) {
        const auto offset = (d.day - days.first).count();
        if (offset < 0 || offset > GRID_CELLS - days.first_cell) continue;
        const auto logical = static_cast<int16_t>(days.first_cell + offset);
        const int16_t screen_cell = screen_cell_of(logical, language);
        if (marks[static_cast<std::size_t>(screen_cell)]) continue;
        const MarkPosition at = mark_position(screen_cell);
        put_char(bios, PERSONAL_MARK, attr, at.row, at.col);
        marks[static_cast<std::size_t>(screen_cell)] = true;
    }
}

}  // namespace orv
