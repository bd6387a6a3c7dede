// The readable reports of mvs-cli, in the terms of the program's windows.
#pragma once

#include "Graf.h"
#include "RunTables.h"
#include "Sweep.h"

#include <ostream>
#include <string>
#include <vector>

// Rows with the header first, as left-aligned columns two blanks apart.
void PrintTable(std::ostream& Out, const std::vector<mvs::TCsvRow>& Rows);

std::string GraphReport(const std::string& Name, const mvs::TGraf& Graf);
// The configuration and the total time of a run, and the blank line after them.
std::string RunHeader(const mvs::TRunTables& Tables);
std::string RunReport(const mvs::TRunTables& Tables);
std::string SweepReport(uint8_t Strategy, const mvs::TSweepResult& Result, const std::string& TaskList);
std::string SearchReport(uint16_t RequiredTime, uint8_t Criterion, const mvs::TSearchResult& Result,
                         const std::string& TaskList);
