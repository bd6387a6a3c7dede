// Runs of a few examples with their decision log, described by a table row: shared by the log's tests.
#pragma once

#include "DecisionSystem.h"
#include "TaskSet.h"

#include <memory>
#include <ostream>
#include <string>
#include <vector>

struct TLogCase {
    const char* Name;
    int CPUs;
    int Buses;
    int Strategy;
    std::vector<std::string> Files; // bundled examples by name, other files by path
    std::vector<int> Slots;         // empty: the list order
};

inline std::ostream& operator<<(std::ostream& Out, const TLogCase& Case) {
    return Out << Case.Name;
}

inline mvs::TTaskPriorities PrioritiesOf(const TLogCase& Case) {
    mvs::TTaskPriorities priorities = mvs::DefaultTaskPriorities();
    for (size_t p = 0; p < Case.Slots.size(); ++p)
        priorities[p + 1] = Case.Slots[p];
    return priorities;
}

// The case's run, with its log (the preliminary pass's too) when Logged.
inline std::unique_ptr<mvs::TDecisionSystem> RunOf(const TLogCase& Case, bool Logged) {
    std::vector<std::string> files;
    for (const std::string& f : Case.Files)
        files.push_back(f.find('/') == std::string::npos ? std::string(MVS_EXAMPLES) + "/" + f : f);
    auto system = std::make_unique<mvs::TDecisionSystem>(Case.CPUs, Case.Buses, Case.Strategy,
                                                         mvs::ReadTaskSet(files), PrioritiesOf(Case));
    if (Logged)
        system->SetKeepRunLog(true, true);
    system->Run();
    return system;
}
