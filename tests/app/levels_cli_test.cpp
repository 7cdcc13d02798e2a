/*
 * Runs the built binary through a shell and judges it by exit code, standard output, standard
 * error and the files it writes. It covers levels export, check, stats and sheet, along with icon,
 * help and version. The fixture gives a test its own folder, Write puts input files there, and
 * Unbroken runs one command and collects a Result. The tests hold the command to one scheme of
 * exit codes: 0 for success, 1 for levels that break a rule or cannot be measured and for images
 * that cannot be written, 2 for bad usage or unusable input.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// What one run left behind. A code of -1 means that the command could not be started or did not
// exit normally, so it matches none of the codes the tests expect.
struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

// Reads a file byte for byte. One that cannot be opened gives an empty string, so callers that
// need content must check the size.
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LevelsCli : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two suites run at once on one machine out of each other's files.
        dir_ = fs::path(::testing::TempDir()) /
               ("levels_cli_" + std::string(info->name()) + "_" + std::to_string(getpid()));
        // A process id can be used again, so a folder left by an earlier run that was cut short is
        // cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path p = dir_ / name;
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // Runs the real binary; stdout comes through a pipe, stderr through a file.
    Result Unbroken(const std::string& args, const std::string& prefix = "") {
        const fs::path err = dir_ / "stderr.txt";
        // The shell splits this line. The binary and the error file are quoted here, but `args`
        // goes in as it stands, so callers must put single quotes around paths, and no path may
        // contain one. A prefix has to end with a space to stay apart from the binary.
        const std::string cmd =
            prefix + "'" + UNBROKEN_BINARY + "' " + args + " 2>'" + err.string() + "'";
        Result r;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return r;
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) r.out.append(buf, n);
        // pclose waits for the command to end, so the error file is complete when it is read
        // below. It must come after the read loop: a command with more output than the pipe holds
        // would otherwise be cut off.
        const int status = pclose(pipe);
        // pclose gives a wait status, not the exit code itself. The code is taken out only after a
        // normal exit; an end by signal becomes -1.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = Slurp(err);
        return r;
    }

    fs::path dir_;
};

TEST_F(LevelsCli, ExportsTheCatalogueInTheExchangeFormat) {
    const Result r = Unbroken("levels export");
    ASSERT_EQ(r.code, 0) << r.err;
    // rfind with position 0 can match only at the start, so comparing its result with 0 is a test
    // for a prefix.
    EXPECT_EQ(r.out.rfind(R"({"levels":[{"number":1,"dots":[[0,2],[-2,-2],[2,-2]],)"
                          R"("edges":["0001","0102","0200"]},{"number":2,)",
                          0),
              0u)
        << r.out.substr(0, 200);
    // The quarter step of level 47 and the halves of level 9 print as they were written.
    EXPECT_NE(r.out.find(R"([-1.4,0.75])"), std::string::npos);
    EXPECT_NE(r.out.find(R"({"number":9,"dots":[[1.5,2],[-1.5,2],[-2.5,0.8])"), std::string::npos);
    EXPECT_NE(r.out.find(R"({"number":92,)"), std::string::npos);
    // The closing brackets of the list and the object and one line end finish the output, so an
    // export cut short would fail here.
    EXPECT_EQ(r.out.substr(r.out.size() - 3), "]}\n");
}

TEST_F(LevelsCli, ExportThenCheckRoundTrips) {
    const Result exported = Unbroken("levels export");
    ASSERT_EQ(exported.code, 0);
    // Feeds the export back as a file, which shows that the writer and the reader agree on the
    // format and that no level is lost on the way.
    const Result checked =
        Unbroken("levels check '" + Write("all.json", exported.out).string() + "'");
    EXPECT_EQ(checked.code, 0) << checked.out << checked.err;
    EXPECT_NE(checked.out.find("92 levels checked: every rule holds"), std::string::npos);
}

TEST_F(LevelsCli, ChecksTheBuiltInCatalogue) {
    const Result r = Unbroken("levels check");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out, "92 levels checked: every rule holds\n");
}

TEST_F(LevelsCli, NamesViolationsInAFileAndFails) {
    const std::string text =
        R"({"levels":[{"number":12,"dots":[[-2,-2],[2,-2],[2,1],[-2,1],[0,0.79]],)"
        R"("edges":["0001","0102","0203","0300","01x2"]}]})";
    // Edge 0203 runs from (2,1) to (-2,1), along y = 1, and dot 04 sits at (0,0.79), hence the
    // distance 1 - 0.79 = 0.21. The malformed code in the same level must be named too, so the
    // check may not stop at its first finding.
    const Result r = Unbroken("levels check '" + Write("bad.json", text).string() + "'");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("level 12: dot 04 lies 0.21 from edge 0203\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("level 12: edge code \"01x2\" is not four digits\n"), std::string::npos);
    EXPECT_NE(r.out.find("1 level checked: "), std::string::npos) << r.out;
}

TEST_F(LevelsCli, RefusesUnreadableAndMalformedFiles) {
    struct Case {
        const char* name;
        std::string text;
        int code;
        const char* message;
    };
    // Builds a level with dots (0,0) to (100,0), which is 101 dots, one more than the limit. The
    // file itself is well formed, so it must fail as a broken rule with code 1 and not as
    // unreadable input.
    std::string many = R"({"levels":[{"number":1,"dots":[)";
    for (int i = 0; i < 101; ++i) many += (i ? ",[" : "[") + std::to_string(i) + ",0]";
    many += R"(],"edges":["0001"]}]})";
    // Code 2 marks text that cannot be turned into levels, code 1 levels that were read but break
    // a rule. 1e999 does not fit a double, so the number itself is refused; 1e300 does fit, so the
    // message has to point to the dot instead. The binary case passes its length of 8 because the
    // two zero bytes would otherwise end the string early.
    const Case cases[] = {
        {"truncated.json", R"({"levels":[{"number":1,)", 2, "line 1, column"},
        {"nan.json", R"({"levels":[{"number":1,"dots":[[NaN,0]],"edges":[]}]})", 2,
         "not valid JSON"},
        {"huge.json", R"({"levels":[{"number":1,"dots":[[1e999,0]],"edges":[]}]})", 2,
         "number 1e999 is out of range"},
        {"big.json", R"({"levels":[{"number":1,"dots":[[1e300,0]],"edges":[]}]})", 2,
         "levels[0].dots[0]"},
        {"toolong.json", R"({"levels":[{"number":99999999999999999999,"dots":[],"edges":[]}]})", 2,
         "levels[0].number"},
        {"types.json", R"({"levels":[{"number":"1","dots":[],"edges":[]}]})", 2,
         "levels[0].number"},
        {"missing.json", R"({"levels":[{"number":1,"dots":[]}]})", 2, "missing member \"edges\""},
        {"binary.json", std::string("\x89PNG\r\n\0\0", 8), 2, "not valid JSON"},
        {"many.json", many, 1, "level 1: has 101 dots, more than 100"},
        {"short.json", R"({"levels":[{"number":1,"dots":[[0,0],[1,0]],"edges":["012"]}]})", 1,
         "edge code \"012\" is not four digits"},
    };
    for (const auto& c : cases) {
        const Result r = Unbroken("levels check '" + Write(c.name, c.text).string() + "'");
        EXPECT_EQ(r.code, c.code) << c.name << "\n" << r.out << r.err;
        // Rule violations go to standard output and read errors to standard error, so the message
        // is looked for in both together.
        EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << c.name << "\n"
                                                                      << r.out << r.err;
    }
    const Result absent = Unbroken("levels check '" + (dir_ / "absent.json").string() + "'");
    EXPECT_EQ(absent.code, 2);
    EXPECT_NE(absent.err.find("absent.json"), std::string::npos) << absent.err;
    const Result folder = Unbroken("levels check '" + dir_.string() + "'");
    EXPECT_EQ(folder.code, 2) << folder.out << folder.err;
    EXPECT_NE(folder.err.find("is a folder"), std::string::npos) << folder.err;
}

TEST_F(LevelsCli, RefusesWhatIsNotASmallRegularFile) {
    const fs::path pipe = dir_ / "pipe.json";
    // Nothing writes to this pipe, so a plain open for reading would wait without end. The kind of
    // file has to be found out before it is opened that way.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // 13 characters of valid JSON followed by 9 * 1048576 = 9437184 spaces, over the limit of
    // 8388608 bytes. The text would parse, so size is the one reason left to refuse it.
    const fs::path big = Write("big.json", "{\"levels\":[]}" + std::string(9u << 20, ' '));
    struct Case {
        std::string path;
        const char* message;
    };
    const Case cases[] = {
        {"/dev/zero", "/dev/zero is not a regular file"},
        {pipe.string(), "pipe.json is not a regular file"},
        {big.string(), "big.json is larger than 8388608 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Bounded, so that a check that blocks or reads without end fails instead of hanging.
        const Result r = Unbroken("levels check '" + c.path + "'", "timeout -s KILL 20 ");
        EXPECT_EQ(r.code, 2) << r.err;
        // The message for /dev/zero already holds its full path; the other two hold a bare file
        // name and get the test folder in front. The choice rests on the path starting with "/d",
        // so the temporary folder must not start that way.
        EXPECT_EQ(r.err, std::string("unbroken: ") +
                             (c.path[0] == '/' && c.path[1] == 'd' ? "" : (dir_.string() + "/")) +
                             c.message + "\n");
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(LevelsCli, StatsTabulatesEveryBuiltInLevel) {
    const Result r = Unbroken("levels stats");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.rfind("level  dots  edges  closed  score  stuck  luck  traps  free  forced  "
                          "start\n",
                          0),
              0u)
        << r.out.substr(0, 200);
    // Level 1, the triangle: three edges, every dot a start, nothing to get wrong.
    EXPECT_NE(r.out.find("\n    1     3      3     yes    1.5   0.00  0.00    0.0   1.0     2.0   "
                         "0.00\n"),
              std::string::npos)
        << r.out.substr(0, 400);
    // The last level can be drawn but does not end where it began, so its closed column reads no.
    EXPECT_NE(r.out.find("\n   92    14     20      no "), std::string::npos);
    EXPECT_NE(r.out.find("\n92 levels measured; much easier than their neighbours: "),
              std::string::npos)
        << r.out;
}

TEST_F(LevelsCli, StatsOfAFileNamesWhatCannotBeMeasured) {
    // A triangle far easier than the bowtie after it, and a star that no stroke can draw.
    const std::string text =
        R"({"levels":[{"number":1,"dots":[[0,2],[-2,-2],[2,-2]],"edges":["0001","0102","0200"]},)"
        R"({"number":2,"dots":[[0,0],[-2,1],[-2,-1],[2,1],[2,-1]],)"
        R"("edges":["0102","0200","0003","0304","0400","0001"]},)"
        R"({"number":3,"dots":[[0,0],[1,0],[-1,0],[0,1],[0,-1]],)"
        R"("edges":["0001","0002","0003","0004"]}]})";
    const Result r = Unbroken("levels stats '" + Write("three.json", text).string() + "'");
    // One level that cannot be measured makes the exit code 1, yet the rows of the others and the
    // summary are still printed.
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.out.find("\n    1     3      3     yes    1.5 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0.00  much easier than its neighbours\n    2 "), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\n    2     5      6     yes "), std::string::npos) << r.out;
    // Each of the four edges leads from dot 00 to a dot of its own, so the outer dots have degree
    // 1 and the centre has 4. One stroke can pass through at most two dots of odd degree. In the
    // bowtie dot 00 has degree 4 and the others 2, so it can be drawn and closes.
    EXPECT_NE(r.out.find("level 3: not measured, it has 4 dots of odd degree"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("2 levels measured, 1 not; much easier than their neighbours: 1\n"),
              std::string::npos)
        << r.out;

    const Result absent = Unbroken("levels stats '" + (dir_ / "absent.json").string() + "'");
    EXPECT_EQ(absent.code, 2);
    EXPECT_NE(absent.err.find("absent.json"), std::string::npos) << absent.err;
    const Result broken =
        Unbroken("levels stats '" + Write("bad.json", "{\"levels\":[").string() + "'");
    EXPECT_EQ(broken.code, 2);
    EXPECT_NE(broken.err.find("cannot parse"), std::string::npos) << broken.err;
}

TEST_F(LevelsCli, UnknownLevelsCommandsPrintUsage) {
    for (const char* args :
         {"levels", "levels frobnicate", "levels sheet", "levels export x", "levels stats a b"}) {
        const Result r = Unbroken(args);
        // Misuse exits with 2 and puts the usage on standard error, while help that was asked for
        // goes to standard output with 0.
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.err.find("usage: unbroken levels"), std::string::npos) << args << r.err;
    }
}

TEST_F(LevelsCli, PrintsHelpAndVersion) {
    const Result help = Unbroken("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("levels check [FILE]"), std::string::npos);
    EXPECT_NE(help.out.find("levels stats [FILE]"), std::string::npos);
    const Result version = Unbroken("--version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("unbroken ") + UNBROKEN_VERSION + "\n");
}

TEST_F(LevelsCli, DrawsTheSheetAsAPng) {
    const fs::path out = dir_ / "sheet.png";
    const Result r = Unbroken("levels sheet '" + out.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string png = Slurp(out);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    // Reads four bytes as a big-endian number, the byte order of PNG. The casts keep bytes above
    // 127 from turning negative before the shift. Width starts at byte 16, after the 8-byte
    // signature and the length and type of the first chunk, and height at 20; the size check above
    // covers both.
    auto be32 = [&](size_t at) {
        return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 |
               (unsigned char)png[at + 2] << 8 | (unsigned char)png[at + 3];
    };
    // Eight cells a row, twelve rows for 92 levels.
    EXPECT_EQ(be32(16), 8u * 210);
    // 92 levels fill eleven rows of eight and leave four for a twelfth, so the sheet is 12 * 250 =
    // 3000 pixels high.
    EXPECT_EQ(be32(20), 12u * 250);
    // The parent folders do not exist and the command must not make them, so writing fails with 1.
    const Result bad = Unbroken("levels sheet '" + (dir_ / "no" / "such" / "x.png").string() + "'");
    EXPECT_EQ(bad.code, 1);
    EXPECT_FALSE(bad.err.empty());
}

TEST_F(LevelsCli, DrawsTheIconAtTheSizeAsked) {
    const fs::path out = dir_ / "icon.png";
    const Result r = Unbroken("icon 192 '" + out.string() + "'");
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string png = Slurp(out);
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    auto be32 = [&](size_t at) {
        return (unsigned char)png[at] << 24 | (unsigned char)png[at + 1] << 16 |
               (unsigned char)png[at + 2] << 8 | (unsigned char)png[at + 3];
    };
    EXPECT_EQ(be32(16), 192u);
    EXPECT_EQ(be32(20), 192u);
    // 8 is below the smallest size, so this is a usage error with code 2. The call after it has a
    // good size and fails at writing instead, with code 1.
    const Result small = Unbroken("icon 8 '" + out.string() + "'");
    EXPECT_EQ(small.code, 2);
    EXPECT_NE(small.err.find("usage: unbroken icon SIZE OUT.png"), std::string::npos) << small.err;
    const Result bad = Unbroken("icon 64 '" + (dir_ / "no" / "such" / "x.png").string() + "'");
    EXPECT_EQ(bad.code, 1);
    EXPECT_FALSE(bad.err.empty());
}

}  // namespace
