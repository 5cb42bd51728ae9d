// Golden files of screens: a text grid (UTF-8, one character a cell) or an
// attribute grid (two hex digits a cell), compared cell by cell. With
// ORV_UPDATE_GOLDENS set in the environment the file is written instead, to
// be reviewed by eye.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace orv::test_support {

// The cells of one line: UTF-8 characters, or pairs of hex digits.
inline std::vector<std::string> golden_cells(const std::string& line, bool hex_pairs) {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t n = 2;
        if (!hex_pairs) {
            const auto lead = static_cast<unsigned char>(line[i]);
            n = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 4;
        }
        cells.push_back(line.substr(i, n));
        i += n;
    }
    return cells;
}

inline std::vector<std::string> golden_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compares `actual` with the file `dir`/`name`; a file named *.attr holds hex
// pairs. A difference names the file and its first differing cells.
inline void expect_golden_file(const std::string& dir, const std::string& name,
                               const std::string& actual) {
    const std::string path = dir + "/" + name;
    if (std::getenv("ORV_UPDATE_GOLDENS") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path;
    std::stringstream expected;
    expected << in.rdbuf();
    if (expected.str() == actual) return;

    const bool hex_pairs = name.size() > 5 && name.compare(name.size() - 5, 5, ".attr") == 0;
    const auto want = golden_lines(expected.str());
    const auto got = golden_lines(actual);
    std::ostringstream report;
    int shown = 0;
    for (std::size_t row = 0; row < std::max(want.size(), got.size()) && shown < 8; ++row) {
        const auto w =
            row < want.size() ? golden_cells(want[row], hex_pairs) : std::vector<std::string>{};
        const auto g =
            row < got.size() ? golden_cells(got[row], hex_pairs) : std::vector<std::string>{};
        for (std::size_t col = 0; col < std::max(w.size(), g.size()) && shown < 8; ++col) {
            const std::string a = col < w.size() ? w[col] : "(none)";
            const std::string b = col < g.size() ? g[col] : "(none)";
            if (a == b) continue;
            report << "\n  row " << row << ", column " << col << ": expected '" << a
                   << "', actual '" << b << "'";
            ++shown;
        }
    }
    ADD_FAILURE() << path << " differs:" << report.str();
}

}  // namespace orv::test_support
