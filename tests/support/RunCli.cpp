// Runs the built mvs-cli as a user would and keeps what it printed and how it ended.
#include "RunCli.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened reads as an empty string, so a child that failed before creating
// its output gives empty text.
std::string ReadAll(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Exit keeps its -1 when the fork or the wait fails or a signal ends the child. Both files are
// read before the return, since the folder goes with this call.
TCliResult RunCli(const std::vector<std::string>& Args, bool WithoutDisplay) {
    // Files rather than pipes, so a long report cannot block the child.
    const TTempFolder folder;
    const std::string outPath = folder.File("out");
    const std::string errPath = folder.File("err");

    // execv takes writable, null-terminated pointers. They point into program and args, so neither
    // may change once its pointers are taken.
    std::vector<char*> argv;
    std::string program = MVS_CLI;
    argv.push_back(program.data());
    std::vector<std::string> args = Args;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    TCliResult result;
    pid_t child = fork();
    if (child == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        if (WithoutDisplay)
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
                unsetenv(name);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, and the parent sees 127 as the exit code.
        _exit(127);
    }
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status))
        result.Exit = WEXITSTATUS(status);
    result.Out = ReadAll(outPath);
    result.Err = ReadAll(errPath);
    return result;
}

nlohmann::json RunCliJson(std::vector<std::string> Args) {
    // Args must hold at least one argument, as --json goes right after the first: {a, b} becomes
    // {a, --json, b}.
    Args.insert(Args.begin() + 1, "--json");
    TCliResult result = RunCli(Args);
    EXPECT_EQ(result.Exit, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    // With exceptions off, bad JSON gives a discarded value, which fails the object check and
    // shows the output.
    nlohmann::json object = nlohmann::json::parse(result.Out, nullptr, false);
    EXPECT_TRUE(object.is_object()) << result.Out;
    return object;
}

std::string Fixture(const std::string& Name) {
    return std::string(MVS_CLI_DATA) + "/" + Name;
}
std::string Example(const std::string& Name) {
    return std::string(MVS_EXAMPLES) + "/" + Name;
}
