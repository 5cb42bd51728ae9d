// Runs the program headless for the shell tests and compares screens with the
// golden files in data/.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/keys.h"
#include "shell/program.h"

namespace orv::test_support {

// One headless run: the backend, the program on it and the exit status.
struct ShellRun {
    ShellRun(LocalDate today, std::vector<uint16_t> keys, VideoAdapter adapter = VideoAdapter{})
        : backend(today, std::move(keys)), program(backend, adapter) {}
    HeadlessBackend backend;
    Program program;
    int status = -1;

    int start(const std::vector<std::string>& args) {
        std::vector<std::string_view> views(args.begin(), args.end());
        status = run_program(program, views);
        return status;
    }
    std::string text() const {
        return screen_text(backend.final_screen(), backend.final_code_page());
    }
    std::string attributes() const { return screen_attributes(backend.final_screen()); }
};

// Runs to the end of the key script; keys given by their script names.
inline std::unique_ptr<ShellRun> run_keys(LocalDate today, std::string_view script,
                                          const std::vector<std::string>& args,
                                          VideoAdapter adapter = VideoAdapter{}) {
    auto keys = parse_key_script(script);
    EXPECT_TRUE(keys.has_value()) << "bad key script: " << script;
    auto r = std::make_unique<ShellRun>(today, keys.value_or(std::vector<uint16_t>{}), adapter);
    r->start(args);
    return r;
}

// Row `row` of a screen text (UTF-8 lines).
std::string text_row(const std::string& text, int row);

// The 80 characters of one row of the final screen as code points.
std::u32string row_chars(const ShellRun& r, int row);

// Empty when the screens are equal cell for cell (cursor included), else
// where they first differ.
std::string screen_difference(const Screen& a, const Screen& b);

// Compares `actual` with data/<name>; with ORV_UPDATE_GOLDENS set the file is
// written instead. A mismatch names the file and the first differing cells.
void expect_golden(const std::string& name, const std::string& actual);

// Text and attributes of the final screen against <name>.txt and <name>.attr.
void expect_golden_screen(const ShellRun& r, const std::string& name);

}  // namespace orv::test_support
