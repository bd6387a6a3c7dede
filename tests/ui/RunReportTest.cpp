// The lab report of a run: every figure and table row of the run in its text, the diagram in strips of a
// long run, and its pages as PDF and as SVG.
#include "RunReport.h"
#include "TaskSet.h"
#include "TempFolder.h"
#include "Texts.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

using namespace mvs;

namespace {

// MVS_EXAMPLES has to expand to a string literal: it is joined with "/" at compile time, so a bare
// file name can be appended to the result.
const QString Examples = QStringLiteral(MVS_EXAMPLES "/");

// Keeps the finished system beside the tables made from it. The test needs both: the report is
// built from the two together, and the expected total time, speedup and efficiency are read from
// the system.
struct TRun {
    std::unique_ptr<TDecisionSystem> System;
    TRunTables Tables;
};

// Files are bare names in the examples folder. Cpus and Buses are narrowed to uint8_t, so they
// must fit in 0 to 255.
TRun RunOf(int Cpus, int Buses, const QStringList& Files) {
    std::vector<std::string> paths;
    for (const QString& file : Files)
        paths.push_back((Examples + file).toStdString());
    auto system = std::make_unique<TDecisionSystem>(uint8_t(Cpus), uint8_t(Buses), StrategyMinTime,
                                                    ReadTaskSet(paths, false));
    system->Run();
    // The tables are made between the run and the return: they need the results of Run(), and
    // system is empty once it has been moved into the result.
    TRunTables tables = MakeRunTables(*system, DefaultTaskPriorities());
    return {std::move(system), std::move(tables)};
}

// A table's rows as the text of the report holds them: a cell a line.
QString RowText(const TCsvRow& Row) {
    QStringList cells;
    for (const std::string& cell : Row)
        cells << QString::fromStdString(cell);
    // A row of "a" and "b" becomes "a", a line break, "b", so a match demands the cells next to
    // each other and in order. An empty cell leaves an empty line.
    return cells.join(u'\n');
}

} // namespace

// Each data row takes one run through the whole chain: the text of the report is checked first,
// then the same report object is saved as PDF and as SVG and both files are read back.
class RunReportTest : public QObject {
    Q_OBJECT
  private slots:
    void ReportHoldsTheWholeRun_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("cpus");
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("strips"); // of the diagram
        QTest::addColumn<int>("pages");
        QTest::newRow("a short run") << QStringList{"F1.dat"} << 2 << false << 1 << 1;
        QTest::newRow("in English") << QStringList{"F1.dat", "tree.dat"} << 2 << true << 2 << 2;
        QTest::newRow("a long run") << QStringList{"graph30.dat", "tree.dat", "pipeline.dat"} << 1 << false
                                    << 16 << 4;
    }
    void ReportHoldsTheWholeRun() {
        QFETCH(QStringList, files);
        QFETCH(int, cpus);
        QFETCH(bool, english);
        QFETCH(int, strips);
        QFETCH(int, pages);
        const TLanguage language = english ? TLanguage::English : TLanguage::Russian;
        const TRun run = RunOf(cpus, 1, files);
        const TRunReport report(*run.System, run.Tables, DiagramOptionsOf(*run.System), language);
        const QString text = report.PlainText();
        const auto words = [&](TMessageId Id) { return QString::fromStdString(Text(Id, language)); };
        // Caption and value are sought as one piece, so a right number under a wrong caption does
        // not pass. A missing line is printed by the failure.
        for (const QString& line :
             {words(TMessageId::ReportTitle),
              words(TMessageId::ProcessorCountCaption) + " : " + QString::number(cpus),
              words(TMessageId::TasksCaption) + " : " + QString::fromStdString(run.Tables.TaskListText()),
              words(TMessageId::StrategyCaption) + " : " + QString::fromStdString(StrategyText(0, language)),
              words(TMessageId::TotalTimeCaption) + " : " + QString::number(run.System->TotalTime()) +
                  words(TMessageId::TimeUnit),
              words(TMessageId::SpeedupCaption) + " : " + QString::fromStdString(SpeedupText(*run.System)),
              words(TMessageId::EfficiencyCaption) + " : " +
                  QString::fromStdString(EfficiencyText(*run.System))})
            QVERIFY2(text.contains(line), qPrintable(line));
        for (const auto& table : {run.Tables.LoadTable(language), run.Tables.NodeTable(language),
                                  run.Tables.TaskTimeTable(language)})
            for (const TCsvRow& row : table)
                QVERIFY2(text.contains(RowText(row)), qPrintable(RowText(row)));
        // The strips of the diagram and its legend, each an object of the text.
        QCOMPARE(int(text.count(QChar::ObjectReplacementCharacter)), strips + 1);
        // The PDF and the SVG below are held to this same number of pages.
        QCOMPARE(report.PageCount(), pages);

        TTempFolder dir;
        QString error;
        QVERIFY2(SaveRunReport(dir.filePath("r.pdf"), report, &error), qPrintable(error));
        QFile pdf(dir.filePath("r.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Latin-1 turns each byte into one character, so the binary file can be searched as text
        // without losing anything.
        const QString bytes = QString::fromLatin1(pdf.readAll());
        QVERIFY(bytes.startsWith("%PDF-"));
        // One page box of A4 in points is expected per page, 4 for the long run. The pattern takes
        // both 595 and 595.000.
        QCOMPARE(
            int(bytes.count(QRegularExpression(QStringLiteral("/MediaBox \\[0 0 595[.0]* 842[.0]*\\]")))),
            pages);
        QVERIFY2(SaveRunReport(dir.filePath("r.svg"), report, &error), qPrintable(error));
        QFile svg(dir.filePath("r.svg"));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        // The SVG is a single picture with the pages one below the other: 4 pages give a height of
        // 842 * 4 = 3368. The closing quote in the pattern keeps a longer number from matching.
        QVERIFY(
            QString::fromUtf8(svg.readAll()).contains(QString("viewBox=\"0 0 595 %1\"").arg(842 * pages)));
    }
};

QTEST_MAIN(RunReportTest)
#include "RunReportTest.moc"
