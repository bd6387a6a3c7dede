// A course pack: the whole folder of a class of 30 and of 300, and its parts for one student.
#include "CoursePackWriter.h"
#include "CourseSheet.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

#include <filesystem>
#include <fstream>
#include <string>

using namespace mvs;

namespace {

// Times WriteCoursePack for a whole class and, separately, making the variants, one student's
// sheet as PDF bytes and one graph picture as PNG bytes. Class makes up students s1, s2 and so on;
// student k carries k + 1, the line it takes in class.csv after the header. Pack writes that file
// for the writer to read, while the other cases hand the students to MakeVariants directly. main
// sets up Qt before any case runs.
std::vector<TStudent> Class(int Count) {
    std::vector<TStudent> students;
    for (int k = 1; k <= Count; ++k)
        students.push_back({k + 1, "s" + std::to_string(k), "Student " + std::to_string(k)});
    return students;
}

void Pack(benchmark::State& State) {
    const int count = static_cast<int>(State.range(0));
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mvs-bench-pack";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        // The inner block destroys the stream, so the list is flushed and closed before
        // WriteCoursePack opens the file.
        std::ofstream list(folder / "class.csv");
        list << "id,name\n";
        for (const TStudent& s : Class(count))
            list << s.Id << "," << s.Name << "\n";
    }
    TPackRequest request;
    request.ClassFile = (folder / "class.csv").string();
    request.Seed = 2024;
    for (auto _ : State) {
        request.Folder = (folder / "pack").string();
        // Clearing the previous pack falls inside the timed loop, so its cost counts too.
        std::filesystem::remove_all(request.Folder);
        benchmark::DoNotOptimize(WriteCoursePack(request));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(Pack)->ArgName("students")->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

void Variants(benchmark::State& State) {
    const std::vector<TStudent> students = Class(300);
    for (auto _ : State)
        benchmark::DoNotOptimize(MakeVariants(students, 2024, TPackRecipe()));
}
BENCHMARK(Variants)->Unit(benchmark::kMillisecond);

void Sheet(benchmark::State& State) {
    const TVariant variant = MakeVariants(Class(1), 2024, TPackRecipe()).front();
    // The variant and its run are made before the loop, so only the PDF is timed.
    const TVariantRun run = RunVariant(variant);
    for (auto _ : State)
        benchmark::DoNotOptimize(CourseSheetPdf(variant, run.Tables, TLanguage::Russian));
}
BENCHMARK(Sheet)->Unit(benchmark::kMillisecond);

void GraphPicture(benchmark::State& State) {
    const TVariant variant = MakeVariants(Class(1), 2024, TPackRecipe()).front();
    for (auto _ : State)
        benchmark::DoNotOptimize(
            PngBytes(SheetGraphImage(variant.Graph, QSize(560, 400), "bench.dat", TLanguage::Russian)));
}
BENCHMARK(GraphPicture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt reads this variable while the application object is built, so it must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
