// The readable reports of mvs-cli, in the terms of the program's windows.
#pragma once

#include "Language.h"
#include "RunTables.h"
#include "Sweep.h"
#include "TaskGraph.h"

#include <ostream>
#include <string>
#include <vector>

// Rows with the header first, as left-aligned columns two blanks apart.
void PrintTable(std::ostream& Out, const std::vector<mvs::TCsvRow>& Rows);

// The reports in Language; the numbers and the task names are the same in every language.
std::string GraphReport(const std::string& Name, const mvs::TTaskGraph& Graph, mvs::TLanguage Language);
// The configuration and the total time of a run, and the blank line after them.
std::string RunHeader(const mvs::TRunTables& Tables, mvs::TLanguage Language);
std::string RunReport(const mvs::TRunTables& Tables, mvs::TLanguage Language);
std::string SweepReport(uint8_t Strategy, const mvs::TSweepResult& Result, const std::string& TaskList,
                        mvs::TLanguage Language);
std::string SearchReport(uint16_t RequiredTime, uint8_t Criterion, const mvs::TSearchResult& Result,
                         const std::string& TaskList, mvs::TLanguage Language);
