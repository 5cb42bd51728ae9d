// One screen in each format against a golden file in data/: the text, ANSI and
// HTML files byte for byte, the PNG by its decoded pixels. With
// ORV_UPDATE_GOLDENS set the files are written instead.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "print/print_job.h"

namespace orv {
namespace {

constexpr LocalDate GOLDEN_DAY{2024, 10, 3};

struct GoldenCase {
    const char* file;
    PrintFormat format;
    const char* keys;
    std::vector<std::string> switches;
};

std::ostream& operator<<(std::ostream& os, const GoldenCase& c) {
    os << c.file << " (keys \"" << c.keys << "\", switches";
    for (const std::string& s : c.switches) os << ' ' << s;
    return os << ')';
}

std::string data_path(const std::string& name) {
    return std::string(ORV_TEST_DATA_DIR) + "/" + name;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

// The PNG's pixels as RGB triples, row by row; empty when it does not decode.
std::vector<uint8_t> decode_rgb(const std::string& png, png_uint_32& width, png_uint_32& height) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, png.data(), png.size()) == 0) return {};
    image.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) return {};
    width = image.width;
    height = image.height;
    return pixels;
}

Result<std::string> print_case(const GoldenCase& c) {
    PrintRequest request;
    request.keys = parse_key_script(c.keys).value();
    request.orv_switches = c.switches;
    return print_screen(request, GOLDEN_DAY, c.format);
}

class GoldenScreens : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenScreens, MatchTheirFiles) {
    const GoldenCase& c = GetParam();
    const Result<std::string> printed = print_case(c);
    ASSERT_TRUE(printed) << printed.error();
    const std::string path = data_path(c.file);
    if (std::getenv("ORV_UPDATE_GOLDENS") != nullptr) {
        std::ofstream(path, std::ios::binary) << *printed;
        return;
    }
    const std::string expected = read_file(path);
    ASSERT_FALSE(expected.empty()) << "missing golden file " << path;

    if (c.format != PrintFormat::png) {
        EXPECT_EQ(*printed, expected) << "differs from " << path;
        return;
    }
    png_uint_32 w = 0, h = 0, ew = 0, eh = 0;
    const std::vector<uint8_t> got = decode_rgb(*printed, w, h);
    const std::vector<uint8_t> want = decode_rgb(expected, ew, eh);
    ASSERT_FALSE(got.empty()) << "the printed PNG does not decode";
    ASSERT_FALSE(want.empty()) << path << " does not decode";
    ASSERT_EQ(w, 640U);
    ASSERT_EQ(h, 350U);
    ASSERT_EQ(ew, w);
    ASSERT_EQ(eh, h);
    for (std::size_t i = 0; i < got.size(); i += 3) {
        const std::size_t px = i / 3;
        ASSERT_TRUE(std::equal(&got[i], &got[i] + 3, &want[i]))
            << "first differing pixel x " << px % w << " y " << px / w << " (cell row "
            << px / w / 14 << " col " << px % w / 8 << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(
    OneScreenEachFormat, GoldenScreens,
    ::testing::Values(
        // Hebrew letters as code page 862 text, from the loaded font.
        GoldenCase{"readings_hebrew.txt", PrintFormat::text, "F6", {"-lh"}},
        // Colours: today's cell, festival labels, the dialog and its border.
        GoldenCase{"holidays_english.ansi", PrintFormat::ansi, "F4", {}},
        // The menu with its brighter current item, in black and white.
        GoldenCase{"menu_black_and_white.html", PrintFormat::html, "F1 Down", {"-b"}},
        // The Hebrew glyphs of the loaded font, the molad table, Hebrew layout.
        GoldenCase{"statistics_hebrew.png", PrintFormat::png, "F5", {"-lh"}}),
    [](const ::testing::TestParamInfo<GoldenCase>& row) {
        std::string name = row.param.file;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

}  // namespace
}  // namespace orv
