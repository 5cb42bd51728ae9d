// Writing the printed screen to a file: replaced whole or left as it was, and
// nothing left behind beside it on a failure.
#include "print/writer/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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
    ASSERT_EQ(write_output(out.string(), "first screen\n"), "");
    EXPECT_EQ(contents(out), "first screen\n");
    ASSERT_EQ(write_output(out.string(), "2nd\n"), "");
    EXPECT_EQ(contents(out), "2nd\n");
    EXPECT_EQ(entries(), 1U);  // no temporary file left beside it
}

TEST_F(OutputFile, NewFileGetsTheUmasksModeAndAReplacedOneKeepsItsOwn) {
    const fs::path fresh = dir / "fresh.txt";
    const mode_t mask = ::umask(022);
    ASSERT_EQ(write_output(fresh.string(), "x"), "");
    struct stat st {};
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644U);

    ::chmod(fresh.c_str(), 0600);
    ASSERT_EQ(write_output(fresh.string(), "y"), "");
    ASSERT_EQ(::stat(fresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600U);
    ::umask(mask);
}

TEST_F(OutputFile, ALinkStaysALinkAndItsFileIsReplaced) {
    const fs::path real = dir / "real.txt";
    const fs::path link = dir / "link.txt";
    std::ofstream(real) << "old";
    fs::create_symlink(real, link);
    ASSERT_EQ(write_output(link.string(), "new"), "");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(contents(real), "new");
    EXPECT_EQ(entries(), 2U);
}

TEST_F(OutputFile, FailuresNameThePathAndLeaveNothingBehind) {
    const fs::path missing_dir = dir / "no-such-dir" / "screen.txt";
    const std::string e1 = write_output(missing_dir.string(), "x");
    EXPECT_EQ(e1, "cannot write " + missing_dir.string() + ": No such file or directory");

    // A directory in the way is neither written into nor replaced.
    const fs::path sub = dir / "sub";
    fs::create_directory(sub);
    const std::string e2 = write_output(sub.string(), "x");
    EXPECT_EQ(e2.rfind("cannot write " + sub.string() + ": ", 0), 0U) << e2;
    EXPECT_TRUE(fs::is_directory(sub));
    EXPECT_TRUE(fs::is_empty(sub));
    EXPECT_EQ(entries(), 1U);
    EXPECT_EQ(e2.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace orv
