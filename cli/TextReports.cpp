// The readable reports of mvs-cli, in the terms of the program's windows.
#include "TextReports.h"

#include "Language.h"
#include "RunTables.h"
#include "RunView.h"
#include "TeachingFigures.h"
#include "Texts.h"

#include <algorithm>
#include <sstream>

using namespace mvs;

namespace {

// Display width of UTF-8 text: one column per character.
size_t Width(const std::string& Text) {
    return std::count_if(Text.begin(), Text.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

// A table with left-aligned columns two blanks apart.
class TTable {
  public:
    void Row(std::vector<std::string> Cells) { Rows.push_back(std::move(Cells)); }
    void Print(std::ostream& Out) const {
        std::vector<size_t> widths;
        for (const auto& row : Rows)
            for (size_t c = 0; c < row.size(); ++c) {
                widths.resize(std::max(widths.size(), row.size()));
                widths[c] = std::max(widths[c], Width(row[c]));
            }
        for (const auto& row : Rows) {
            std::string line;
            for (size_t c = 0; c < row.size(); ++c) {
                line += row[c];
                if (c + 1 < row.size())
                    line += std::string(widths[c] - Width(row[c]) + 2, ' ');
            }
            line.erase(line.find_last_not_of(' ') + 1);
            Out << line << '\n';
        }
    }

  private:
    std::vector<std::vector<std::string>> Rows;
};

std::string ArcList(int Count, const std::array<uint8_t, MaxNodes + 1>& Nodes,
                    const std::array<uint16_t, MaxNodes + 1>& Volumes) {
    std::string text;
    for (int k = 1; k <= Count; ++k) {
        if (k > 1)
            text += ", ";
        text += std::to_string(Nodes[k]) + " (" + std::to_string(Volumes[k]) + ")";
    }
    return text.empty() ? "-" : text;
}

std::string Ticks(long Time) {
    return std::to_string(Time) + TimeUnit;
}

} // namespace

void PrintTable(std::ostream& Out, const std::vector<TCsvRow>& Rows, TLanguage Language) {
    TTable table;
    for (size_t r = 0; r < Rows.size(); ++r) {
        TCsvRow row = Rows[r];
        // The header is the model's captions.
        if (r == 0)
            for (std::string& cell : row)
                cell = Translated(cell, Language);
        table.Row(row);
    }
    table.Print(Out);
}

std::string GraphReport(const std::string& Name, const TTaskGraph& Graph, TLanguage Language) {
    const auto tr = [Language](const char* Russian) { return Translated(Russian, Language); };
    std::ostringstream out;
    out << tr("Название задачи") << " : " << Name << '\n';
    out << tr("Узлов") << " : " << int(Graph.NodeCount) << '\n';
    out << tr("Уровней") << " : " << int(Graph.LevelCount) << '\n';
    out << tr("Максимальное время") << " : " << Ticks(Graph.MaxTime) << '\n';
    out << tr("Минимальное время") << " : " << Ticks(Graph.MinTime) << "\n\n";
    TTable table;
    table.Row({tr("Узел"), tr("Уровень"), tr("Время решения узла"), tr("Предшественники (объём)"),
               tr("Последователи (объём)"), tr("Критический путь")});
    for (int k = 1; k <= Graph.NodeCount; ++k) {
        const TNode& v = Graph.Nodes[k];
        table.Row({std::to_string(k), std::to_string(v.Level), std::to_string(v.Time),
                   ArcList(v.PredCount, v.Preds, v.PredVolumes), ArcList(v.SuccCount, v.Succs, v.SuccVolumes),
                   v.InCriticalPath ? "*" : ""});
    }
    table.Print(out);
    return out.str();
}

std::string RunHeader(const TRunTables& Tables, TLanguage Language) {
    const auto tr = [Language](const std::string& Russian) { return Translated(Russian, Language); };
    std::ostringstream out;
    out << tr("Процессоров") << " : " << Tables.CPUCount << '\n';
    out << tr("Шин") << " : " << Tables.BusCount << '\n';
    out << tr("Задачи") << " : " << Tables.TaskListText() << '\n';
    out << tr("Стратегия") << " : " << tr(StrategyText(static_cast<uint8_t>(Tables.Strategy))) << '\n';
    out << tr("Общее время решения") << " : " << Ticks(Tables.TotalTime) << "\n\n";
    return out.str();
}

std::string RunReport(const TRunTables& Tables, TLanguage Language) {
    const auto tr = [Language](const std::string& Russian) { return Translated(Russian, Language); };
    std::ostringstream out;
    out << RunHeader(Tables, Language);

    out << tr("Коэффициенты загрузки , %") << '\n';
    PrintTable(out, Tables.LoadTable(), Language);
    out << tr("Средняя загруженность процессоров") << " : " << FormatLoad(Tables.CPULoad) << PercentUnit
        << '\n';
    out << tr("Средняя загруженность шин") << " : " << FormatLoad(Tables.BusLoad) << PercentUnit << "\n\n";

    PrintTable(out, Tables.NodeTable(), Language);
    out << '\n';

    PrintTable(out, Tables.TaskTimeTable(), Language);
    out << tr("Данный набор задач может быть решен") << '\n';
    out << tr("на одном процессоре за") << " : " << Ticks(Tables.OneProcessorTime) << '\n';
    out << tr("при \"неограниченных\" аппаратных ресурсах") << " : " << Ticks(Tables.UnlimitedTime) << '\n';
    const auto figure = [&](auto field) {
        return FormatFigure(Tables.Figures ? std::optional<double>((*Tables.Figures).*field) : std::nullopt);
    };
    out << tr("Ускорение") << " : " << figure(&TTeachingFigures::Speedup) << '\n';
    out << tr("Эффективность") << " : " << figure(&TTeachingFigures::Efficiency) << '\n';
    return out.str();
}

std::string SweepReport(uint8_t Strategy, const TSweepResult& Result, const std::string& TaskList,
                        TLanguage Language) {
    const auto tr = [Language](const std::string& Russian) { return Translated(Russian, Language); };
    std::ostringstream out;
    out << tr("Набор задач") << " : " << TaskList << '\n';
    out << tr("Стратегия") << " : " << tr(StrategyText(Strategy)) << "\n\n";
    TTable table;
    std::vector<std::string> header{"TIME"};
    for (int j = 1; j <= SweepMaxBuses; ++j)
        header.push_back("BUS " + std::to_string(j));
    table.Row(header);
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        std::vector<std::string> row{std::to_string(i) + "CPU"};
        for (int j = 1; j <= SweepMaxBuses; ++j)
            row.push_back(SweepCellText(Result, i, j));
        table.Row(row);
    }
    table.Print(out);
    out << '\n'
        << tr("Данный набор задач наиболее быстро можно решить на МВС следующей конфигурации") << " :\n";
    out << tr("Процессоров") << " : " << int(Result.BestCPUs) << '\n';
    out << tr("Шин") << " : " << int(Result.BestBuses) << '\n';
    out << tr("Время решения") << " : " << Ticks(Result.BestTime) << '\n';
    return out.str();
}

std::string SearchReport(uint16_t RequiredTime, uint8_t Criterion, const TSearchResult& Result,
                         const std::string& TaskList, TLanguage Language) {
    const auto tr = [Language](const std::string& Russian) { return Translated(Russian, Language); };
    std::ostringstream out;
    out << tr("Набор задач") << " : " << TaskList << '\n';
    out << tr("Требуемое время") << " : " << Ticks(RequiredTime) << '\n';
    out << tr("Критерий оптимальности") << " : " << tr(CriterionTexts[Criterion]) << "\n\n";
    if (!Result.Found) {
        out << tr("Данный набор задач не может быть решен за указанное время") << '\n';
        return out.str();
    }
    out << tr("Оптимальная конфигурация") << '\n';
    out << tr("Процессоров") << " : " << int(Result.BestCPUCount) << '\n';
    out << tr("Шин") << " : " << int(Result.BestBusCount) << '\n';
    out << tr("Стратегия назначения") << " : " << tr(StrategyText(Result.BestStrategy)) << '\n';
    out << tr("Общее время решения") << " : " << Ticks(Result.BestTime) << '\n';
    out << tr("Средний коэффициент загрузки процессоров") << " : " << FormatLoadPlain(Result.BestLoad)
        << " %\n";
    return out.str();
}
