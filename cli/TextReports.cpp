// The readable reports of mvs-cli, in the terms of the program's windows.
#include "TextReports.h"

#include "RunView.h"
#include "TeachingFigures.h"
#include "Texts.h"

#include <algorithm>
#include <sstream>

namespace {

const char* const TimeUnit = " MT";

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

std::string ArcList(int Count, const std::array<uint8_t, MaxVertices + 1>& Nodes,
                    const std::array<uint16_t, MaxVertices + 1>& Volumes) {
    std::string text;
    for (int k = 1; k <= Count; ++k) {
        if (k > 1)
            text += ", ";
        text += std::to_string(Nodes[k]) + " (" + std::to_string(Volumes[k]) + ")";
    }
    return text.empty() ? "-" : text;
}

std::string Ticks(int Time) {
    return std::to_string(Time) + TimeUnit;
}

} // namespace

std::string GraphReport(const std::string& Name, const TGraf& Graf) {
    std::ostringstream out;
    out << "Название задачи : " << Name << '\n';
    out << "Узлов : " << int(Graf.VertexCount) << '\n';
    out << "Уровней : " << int(Graf.LevelCount) << '\n';
    out << "Максимальное время : " << Ticks(Graf.MaxTime) << '\n';
    out << "Минимальное время : " << Ticks(Graf.MinTime) << "\n\n";
    TTable table;
    table.Row({"Узел", "Уровень", "Время решения узла", "Предшественники (объём)", "Последователи (объём)",
               "Критический путь"});
    for (int k = 1; k <= Graf.VertexCount; ++k) {
        const TVertex& v = Graf.Vertices[k];
        table.Row({std::to_string(k), std::to_string(v.Level), std::to_string(v.Time),
                   ArcList(v.PredCount, v.Preds, v.PredVolumes), ArcList(v.SuccCount, v.Succs, v.SuccVolumes),
                   v.InCritWay ? "*" : ""});
    }
    table.Print(out);
    return out.str();
}

std::string RunReport(const TDecisionSystem& System, const TTaskPriorities& Priorities,
                      const std::vector<std::string>& Files) {
    std::ostringstream out;
    out << "Процессоров : " << int(System.CPUCount) << '\n';
    out << "Шин : " << int(System.BusCount) << '\n';
    out << "Задачи : " << TaskListText(Files) << '\n';
    out << "Стратегия : " << StrategyText(System.Strategy) << '\n';
    out << "Общее время решения : " << Ticks(System.TotalTime) << "\n\n";

    out << "Коэффициенты загрузки , %\n";
    TTable loads;
    loads.Row({"", "Процессоры", "Шины"});
    for (int r = 1; r <= std::max(System.CPUCount, System.BusCount); ++r)
        loads.Row({"#" + std::to_string(r), r <= System.CPUCount ? FormatLoad(System.CPUs[r]->Load) : "",
                   r <= System.BusCount ? FormatLoad(System.Buses[r]->Load) : ""});
    loads.Print(out);
    out << "Средняя загруженность процессоров : " << FormatLoad(System.CPULoad) << " %\n";
    out << "Средняя загруженность шин : " << FormatLoad(System.BusLoad) << " %\n\n";

    const std::vector<TSlotTask> tasks = TasksBySlot(System, Priorities, Files);
    TTable nodes;
    nodes.Row({"Задача", "Узел", "Процессор", "Начало", "Окончание"});
    for (const TSlotTask& task : tasks) {
        const TGraf& graf = *System.Tasks[task.Slot];
        for (int k = 1; k <= graf.VertexCount; ++k) {
            const TVertex& v = graf.Vertices[k];
            nodes.Row({task.Name, std::to_string(k), std::to_string(v.CPU), std::to_string(v.StartTime),
                       std::to_string(v.EndTime)});
        }
    }
    nodes.Print(out);
    out << '\n';

    TTable times;
    times.Row({"Задача", "min", "max"});
    int oneProcessor = 0;
    int unlimited = 0;
    for (const TSlotTask& task : tasks) {
        const TGraf& graf = *System.Tasks[task.Slot];
        times.Row({task.Name, std::to_string(graf.MinTime), std::to_string(graf.MaxTime)});
        oneProcessor += graf.MaxTime;
        unlimited = std::max<int>(unlimited, graf.MinTime);
    }
    times.Print(out);
    out << "Данный набор задач может быть решен\n";
    out << "на одном процессоре за : " << Ticks(oneProcessor) << '\n';
    out << "при \"неограниченных\" аппаратных ресурсах : " << Ticks(unlimited) << '\n';
    out << "Ускорение : " << SpeedupText(System) << '\n';
    out << "Эффективность : " << EfficiencyText(System) << '\n';
    return out.str();
}

std::string SweepReport(uint8_t Strategy, const TSweepResult& Result, const std::vector<std::string>& Files) {
    std::ostringstream out;
    out << "Набор задач : " << TaskListText(Files) << '\n';
    out << "Стратегия : " << StrategyText(Strategy) << "\n\n";
    TTable table;
    std::vector<std::string> header{"TIME"};
    for (int j = 1; j <= SweepMaxBuses; ++j)
        header.push_back("BUS " + std::to_string(j));
    table.Row(header);
    for (int i = 1; i <= SweepMaxCPUs; ++i) {
        std::vector<std::string> row{std::to_string(i) + "CPU"};
        for (int j = 1; j <= SweepMaxBuses; ++j)
            row.push_back(std::to_string(Result.Times[i][j]));
        table.Row(row);
    }
    table.Print(out);
    out << "\nДанный набор задач наиболее быстро можно решить на МВС следующей конфигурации :\n";
    out << "Процессоров : " << int(Result.BestCPUs) << '\n';
    out << "Шин : " << int(Result.BestBuses) << '\n';
    out << "Время решения : " << Ticks(Result.BestTime) << '\n';
    return out.str();
}

std::string SearchReport(uint16_t RequiredTime, uint8_t Criterion, const TSearchResult& Result,
                         const std::vector<std::string>& Files) {
    std::ostringstream out;
    out << "Набор задач : " << TaskListText(Files) << '\n';
    out << "Требуемое время : " << Ticks(RequiredTime) << '\n';
    out << "Критерий оптимальности : " << CriterionTexts[Criterion] << "\n\n";
    if (!Result.Found) {
        out << "Данный набор задач не может быть решен за указанное время\n";
        return out.str();
    }
    out << "Оптимальная конфигурация\n";
    out << "Процессоров : " << int(Result.BestCPUCount) << '\n';
    out << "Шин : " << int(Result.BestBusCount) << '\n';
    out << "Стратегия назначения : " << StrategyText(Result.BestStrategy) << '\n';
    out << "Общее время решения : " << Ticks(Result.BestTime) << '\n';
    out << "Средний коэффициент загрузки процессоров : " << FormatLoadPlain(Result.BestLoad) << " %\n";
    return out.str();
}
