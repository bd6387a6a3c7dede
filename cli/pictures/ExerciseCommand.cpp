// mvs-cli exercise: the options made into a pack request, the pack written, its progress on a terminal.
#include "ExerciseCommand.h"

#include "CoursePackWriter.h"
#include "Errors.h"
#include "Texts.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

using namespace mvs;

std::string ExerciseCommand(const TCliOptions& Options) {
    TPackRequest request;
    request.ClassFile = Options.ClassFile;
    request.Seed = Options.Seed;
    request.Folder = Options.Out;
    request.Force = Options.Force;
    request.Language = Options.Language;
    request.Parallel.Jobs = Options.Jobs;
    request.LoadTolerance = Options.QuizLoad;
    const std::string family = Options.Family.empty() ? "random" : Options.Family;
    FindGraphFamily(family, request.Recipe.Family);
    request.Recipe.Options = GeneratorOptionsOf(request.Recipe.Family, Options.Generate);
    request.Recipe.NodeRange = Options.NodeRange;
    request.Recipe.CpuRange = Options.CpuRange;
    request.Recipe.BusRange = Options.BusRange;

    // A line rewritten in place is for a person watching; a pipe or a log file gets none.
    const bool terminal = ::isatty(STDERR_FILENO) == 1;
    TPackProgress progress;
    if (terminal)
        progress = [&](int Done, int All) {
            std::cerr << "\r" << Text(TMessage(TMessageId::PackProgress, {Done, All}), Options.Language)
                      << std::flush;
            return true;
        };
    TPackResult result;
    try {
        result = WriteCoursePack(request, progress);
    } catch (...) {
        if (terminal)
            std::cerr << '\n';
        throw;
    }
    if (terminal)
        std::cerr << '\n';
    const std::filesystem::path folder = Options.Out;
    return Text(TMessage(TMessageId::PackWritten,
                         {Options.Out, result.Variants, (folder / PackQuizFile).string(),
                          (folder / PackGradesFile).string()}),
                Options.Language) +
           "\n";
}
