// Writing a tool's output to a file: replaced whole or left as it was, and
// nothing left behind beside it on a failure; the tools' shared policies for
// colour and for a failed write.
#include "print/writer/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>

namespace orv {
namespace {

namespace fs = std::filesystem;

class OutputFile : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "orv-print-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
    }
    static std::string contents(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream buf;
        buf << in.rdbuf();
        return buf.str();
    }

    fs::path dir;
};

TEST_F(OutputFile, CreatesAndReplacesTheFileWhole) {
    const fs::path out = dir / "screen.txt";
    ASSERT_TRUE(write_output(out.string(), "first screen\n"));
    EXPECT_EQ(contents(out), "first screen\n");
    ASSERT_TRUE(write_output(out.string(), "2nd\n"));
    EXPECT_EQ(contents(out), "2nd\n");
    EXPECT_EQ(entries(), 1U);  // no temporary file left beside it
}

TEST_F(OutputFile, NewFileGetsTheUmasksModeAndAReplacedOneKeepsItsOwn) {
    const fs::path fresh = dir / "fresh.txt";
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(write_output(fresh.string(), "x"));
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644U);

    ::chmod(fresh.c_str(), 0600);
    ASSERT_TRUE(write_output(fresh.string(), "y"));
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600U);
    ::umask(mask);
}

TEST_F(OutputFile, ALinkStaysALinkAndItsFileIsReplaced) {
    const fs::path real = dir / "real.txt";
    const fs::path link = dir / "link.txt";
    std::ofstream(real) << "old";
    fs::create_symlink(real, link);
    ASSERT_TRUE(write_output(link.string(), "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(real), "new");
    EXPECT_EQ(entries(), 2U);
}

TEST_F(OutputFile, FailuresNameThePathAndLeaveNothingBehind) {
    const fs::path missing_dir = dir / "no-such-dir" / "screen.txt";
    const Status e1 = write_output(missing_dir.string(), "x");
    ASSERT_FALSE(e1);
    EXPECT_EQ(e1.error(), "cannot write " + missing_dir.string() + ": No such file or directory");

    // A directory in the way is neither written into nor replaced.
    const fs::path sub = dir / "sub";
    fs::create_directory(sub);
    const Status written = write_output(sub.string(), "x");
    ASSERT_FALSE(written);
    const std::string& e2 = written.error();
    EXPECT_EQ(e2.rfind("cannot write " + sub.string() + ": ", 0), 0U) << e2;
    EXPECT_TRUE(fs::is_directory(sub));
    EXPECT_TRUE(fs::is_empty(sub));
    EXPECT_EQ(entries(), 1U);
    EXPECT_EQ(e2.find('\n'), std::string::npos);
}

// Written piece by piece past several blocks: the old file stays whole and
// alone until the end, then is replaced by every piece; an output abandoned
// unfinished leaves it as it was and nothing beside it.
TEST_F(OutputFile, AStreamReplacesTheFileOnlyWhenFinished) {
    const fs::path out = dir / "list.txt";
    std::ofstream(out) << "old\n";
    std::string expected;
    {
        Result<OutputStream> stream = OutputStream::open(out.string());
        ASSERT_TRUE(stream) << stream.error();
        for (int i = 0; i < 20000; ++i) {
            const std::string line = "line " + std::to_string(i) + "\n";
            expected += line;
            ASSERT_TRUE(stream->write(line));
        }
        EXPECT_EQ(contents(out), "old\n");
        EXPECT_EQ(entries(), 2U);  // the temporary beside it
        ASSERT_TRUE(stream->finish());
    }
    EXPECT_EQ(contents(out), expected);
    EXPECT_EQ(entries(), 1U);

    {
        Result<OutputStream> stream = OutputStream::open(out.string());
        ASSERT_TRUE(stream);
        ASSERT_TRUE(stream->write(std::string(200000, 'x')));
    }
    EXPECT_EQ(contents(out), expected);
    EXPECT_EQ(entries(), 1U);
}

struct ColourCase {
    const char* output;  // empty: standard output
    bool terminal;       // standard output is a terminal
    const char* term;    // null: TERM unset
    const char* no_color;
    bool colour;
};

std::ostream& operator<<(std::ostream& os, const ColourCase& c) {
    return os << "output '" << c.output << "' terminal " << c.terminal << " TERM "
              << (c.term ? c.term : "(unset)") << " NO_COLOR "
              << (c.no_color ? c.no_color : "(unset)");
}

class ColourPolicy : public ::testing::TestWithParam<ColourCase> {};

// One decision for orv-print and orv-date alike.
TEST_P(ColourPolicy, ColourOnlyOnAColourTerminalNotDeclined) {
    const ColourCase& c = GetParam();
    EXPECT_EQ(colour_wanted(c.output, c.terminal, c.term, c.no_color), c.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColourPolicy,
    ::testing::Values(ColourCase{"", true, "xterm-256color", nullptr, true},
                      ColourCase{"", true, "xterm-256color", "", true},  // empty: not declined
                      ColourCase{"", true, "xterm-256color", "1", false},
                      ColourCase{"", false, "xterm-256color", nullptr, false},  // a pipe
                      // A file is never a terminal, whatever standard output is.
                      ColourCase{"out.txt", true, "xterm-256color", nullptr, false},
                      ColourCase{"", true, "dumb", nullptr, false},
                      ColourCase{"", true, nullptr, nullptr, false},
                      ColourCase{"", true, "", nullptr, false}));

// Runs `finish_output` with standard error captured; its status and what it
// printed there.
std::pair<int, std::string> finish_captured(const std::string& path, std::string_view bytes) {
    ::testing::internal::CaptureStderr();
    const int status = finish_output("orv-tool", path, bytes);
    return {status, ::testing::internal::GetCapturedStderr()};
}

TEST_F(OutputFile, FinishingReportsAFailedWriteOnOneLineWithTheErrorStatus) {
    const fs::path out = dir / "screen.txt";
    EXPECT_EQ(finish_captured(out.string(), "text\n"), std::make_pair(0, std::string()));
    EXPECT_EQ(contents(out), "text\n");

    const auto [status, said] = finish_captured("/dev/full", "text\n");
    EXPECT_EQ(status, STATUS_ERROR);
    EXPECT_EQ(said, "orv-tool: cannot write /dev/full: No space left on device\n");
}

TEST_F(OutputFile, FinishingOnAFullStandardOutputFails) {
    // Standard output on /dev/full for the call, as `orv-date --help >
    // /dev/full` has it.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int full = ::open("/dev/full", O_WRONLY);
    ASSERT_GE(full, 0);
    ::dup2(full, STDOUT_FILENO);
    const auto [status, said] = finish_captured("", "usage\n");
    ::dup2(saved, STDOUT_FILENO);
    ::close(full);
    ::close(saved);
    EXPECT_EQ(status, STATUS_ERROR);
    EXPECT_EQ(said, "orv-tool: cannot write standard output: No space left on device\n");
}

}  // namespace
}  // namespace orv
