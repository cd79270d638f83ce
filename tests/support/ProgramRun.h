#pragma once
// Runs one of the built programs the way a user's shell would, for the tests that check what a
// program prints and how it exits (the tools, the headless game).
//
//   const QuiverTest::ProgramRun run = QuiverTest::RunProgram(QUIVER_STAGE_CHECK " --help", folder.Path());
//   EXPECT_EQ(run.status, 0) << run.err;

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace QuiverTest {

// What a program run left: its exit status (-1 when a signal ended it: a crash), and what it
// wrote to standard output and standard error.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// The whole content of a text file; empty when it cannot be read.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `commandLine` through the shell, its output and errors caught in `<folder>/<name>-stdout.txt`
// and `<name>-stderr.txt` (a folder of the test's own; runs with different names keep theirs).
inline ProgramRun RunProgram(const std::string& commandLine, const std::string& folder,
                             const std::string& name = "run") {
    const std::string out = folder + "/" + name + "-stdout.txt";
    const std::string err = folder + "/" + name + "-stderr.txt";
    const std::string command = commandLine + " >" + out + " 2>" + err;
    ProgramRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadWholeFile(out);
    run.err = ReadWholeFile(err);
    return run;
}

}  // namespace QuiverTest
