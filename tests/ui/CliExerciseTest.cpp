// mvs-cli exercise and grade over a pack's answers, as a teacher runs them: the folder, the quiz, the grades.
#include "CsvTable.h"
#include "RunCli.h"
#include "TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QXmlStreamReader>
#include <QtTest>

#include <map>
#include <set>

namespace {

// Four students as a spreadsheet saves them: a BOM, semicolons, quotes, a name with a comma, one empty.
const std::string ClassText = "\xEF\xBB\xBFid;name\r\nivanov;\"Иванов, Иван\"\r\npetrova;Петрова Анна\r\n"
                              "s-3;\r\nsmith;\"Smith \"\"Jo\"\"\"\r\n";
// In the order of ClassText. The student s-3 is the one whose name is empty.
const QStringList ClassIds = {"ivanov", "petrova", "s-3", "smith"};

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// with content they know or look for text in it.
QByteArray Contents(const QString& File) {
    QFile file(File);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under Folder by its path within it.
std::map<QString, QByteArray> Files(const QString& Folder) {
    std::map<QString, QByteArray> files;
    // Hidden files are included so that a leftover dot file would show up as an extra name.
    QDirIterator it(Folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Paths relative to Folder give two packs the same keys, so their files can be compared by
        // name.
        files[QDir(Folder).relativeFilePath(path)] = Contents(path);
    }
    return files;
}

// The fixed seed makes runs repeatable. More goes after the common arguments, so a case can add
// its own options.
TCliResult Exercise(const std::string& ClassFile, const std::string& Out,
                    std::vector<std::string> More = {}) {
    std::vector<std::string> args = {"exercise", "--class", ClassFile, "--seed", "2024", "--out", Out};
    args.insert(args.end(), More.begin(), More.end());
    return RunCli(args, true);
}

// grades.csv's rows by id, each as its cells.
std::map<QString, QStringList> Grades(const QString& File) {
    std::map<QString, QStringList> rows;
    // Lines are split before cells, which works because no name in the class list contains a line
    // break. trimmed() drops the carriage return left at the end of each line.
    for (const QByteArray& line : Contents(File).split('\n')) {
        QStringList cells;
        for (const std::string& cell : mvs::CsvCells(line.trimmed().toStdString(), ','))
            cells << QString::fromStdString(cell);
        // Skips the empty piece after the last line break. The header passes and is kept under the
        // key "id".
        if (cells.size() > 1)
            rows[cells[0]] = cells;
    }
    return rows;
}

} // namespace

// Each case runs the tool in a temporary folder of its own and judges it by exit code, output and
// the files left behind. The codes met here are 0 for success, 1 for a class list, folder or graph
// that is refused, 2 for a usage error, and 3 for a grading in which some answers are wrong,
// missing or unreadable. The grading case first makes a pack, then copies files from it as the
// submitted answers.
class CliExerciseTest : public QObject {
    Q_OBJECT
  private slots:
    void PackIsWholeAndTheSameEveryTime() {
        TTempFolder dir;
        const std::string classFile = dir.WriteRaw("class.csv", ClassText);
        for (const char* out : {"one", "two"}) {
            const TCliResult result = Exercise(classFile, dir / out);
            QCOMPARE(result.Exit, 0);
            // Written to a pipe: no progress line.
            QCOMPARE(QString::fromStdString(result.Err), QString());
            QVERIFY(QString::fromStdString(result.Out).contains(QStringLiteral("заданий 4")));
        }
        const std::map<QString, QByteArray> one = Files(dir.path() + "/one");
        const std::map<QString, QByteArray> two = Files(dir.path() + "/two");
        QStringList names;
        for (const auto& [name, bytes] : one)
            names << name;
        // Two files at the top and seven for each student, so 2 + 4 * 7 = 30 names in all. An
        // extra file fails the comparison just as a missing one does.
        QStringList expected = {"grades.csv", "quiz.xml"};
        for (const QString& id : ClassIds)
            expected << id + "/" + id + ".dat" << id + "/sheet.pdf" << id + "/answer.csv"
                     << "answers/" + id + "/diagram.png"
                     << "answers/" + id + "/nodes.csv"
                     << "answers/" + id + "/totals.csv"
                     << "answers/" + id + "/trace.csv";
        // The list is built student by student, so both lists are sorted by the same rule before
        // they are compared.
        expected.sort();
        names.sort();
        QCOMPARE(names, expected);
        QCOMPARE(two.size(), one.size());
        // Task files and answers byte for byte; pictures and PDF files hold what the fonts draw.
        for (const auto& [name, bytes] : one) {
            // at() throws when the second pack lacks the name, so a missing file cannot pass as an
            // equal one.
            if (name.endsWith(".dat") || name.endsWith(".csv"))
                QVERIFY2(two.at(name) == bytes, qPrintable(name));
            if (name.endsWith(".pdf"))
                QVERIFY2(bytes.startsWith("%PDF"), qPrintable(name));
            if (name.endsWith(".png"))
                QVERIFY2(!QImage::fromData(bytes, "PNG").isNull(), qPrintable(name));
        }
        // The variants differ between students.
        std::set<QByteArray> tasks;
        for (const QString& id : ClassIds)
            tasks.insert(one.at(id + "/" + id + ".dat"));
        // Equal task files would merge into one entry of the set, so a size of four means that all
        // four differ.
        QCOMPARE(tasks.size(), size_t(4));
        // Nothing but the two packs and the class list beside them: no folder left half made.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"class.csv", "one", "two"}));
        const std::map<QString, QStringList> grades = Grades(dir.path() + "/one/grades.csv");
        // Fixes the column order that the other cases rely on by number: 2 is the task, 6 the
        // total time, 7 the right answers, 8 all answers and 9 the status.
        QCOMPARE(grades.at("id").join(','),
                 QStringLiteral("id,name,task,processors,buses,strategy,total_time,"
                                "right,all,status"));
        QCOMPARE(grades.at("petrova")[2], QStringLiteral("petrova/petrova.dat"));
    }

    void QuizIsMoodleQuestionXml_data() {
        QTest::addColumn<bool>("loads");
        QTest::newRow("total times") << false;
        QTest::newRow("and loads within 0.5") << true;
    }
    // Reads quiz.xml as a stream. Each start element stores its part of the question in the locals
    // above the loop, and the end of a numerical question calls check on what was gathered.
    void QuizIsMoodleQuestionXml() {
        QFETCH(bool, loads);
        TTempFolder dir;
        const std::vector<std::string> more =
            loads ? std::vector<std::string>{"--quiz-load", "0.5"} : std::vector<std::string>{};
        QCOMPARE(Exercise(dir.WriteRaw("class.csv", ClassText), dir / "pack", more).Exit, 0);
        const std::map<QString, QStringList> grades = Grades(dir.path() + "/pack/grades.csv");
        QXmlStreamReader xml(Contents(dir.path() + "/pack/quiz.xml"));
        QStringList types, names;
        QString text, answer, file, tolerance;
        QByteArray picture;
        bool html = false, hundred = false;
        int checked = 0;
        // A failed QVERIFY here returns from the lambda only, so checked rises just for questions
        // that pass to the end, and the count after the loop covers the rest.
        auto check = [&] {
            QVERIFY(!names.last().isEmpty());
            QVERIFY(html);
            QVERIFY2(text.contains("@@PLUGINFILE@@/" + file), qPrintable(text));
            QVERIFY(!QImage::fromData(QByteArray::fromBase64(picture), "PNG").isNull());
            QVERIFY(hundred);
            // Takes the second word of the question's name and drops its colon: "ivanov:" becomes
            // "ivanov", the key into the grades table.
            const QString id = names.last().section(' ', 1, 1).remove(':');
            // The first category holds the total times and the second the loads, so the number of
            // categories read so far tells which kind of question this is.
            if (types.count("category") == 1) {
                // The variant's total time, as the grades table has it.
                QCOMPARE(tolerance, QStringLiteral("0"));
                QCOMPARE(answer, grades.at(id)[6]);
            } else {
                // Processor 1's load, as the answers' table has it.
                QCOMPARE(tolerance, QStringLiteral("0.5"));
                const QByteArray totals = Contents(dir.path() + "/pack/answers/" + id + "/totals.csv");
                // The line break ties the match to the start of a row and the commas to whole
                // cells: #10 is not taken for #1, nor a load of 50 for 5.
                QVERIFY2(totals.contains("\r\n#1," + answer.toLatin1() + ","), totals.constData());
            }
            ++checked;
        };
        while (!xml.atEnd()) {
            xml.readNext();
            // The category entries are questions too, but have no answer to check, so they are
            // passed over. types is not empty here, as the start of the question has added to it.
            if (xml.isEndElement() && xml.name() == QStringLiteral("question") && types.last() == "numerical")
                check();
            if (!xml.isStartElement())
                continue;
            const QStringView name = xml.name();
            if (name == QStringLiteral("question")) {
                types << xml.attributes().value("type").toString();
                // Reset for each question, so that a missing format or answer cannot pass on the
                // values of the question before.
                html = hundred = false;
            } else if (name == QStringLiteral("name")) {
                // The name sits in a nested element. readElementText on the outer one would report
                // an error on meeting a child, so the reader steps inside first.
                xml.readNextStartElement();
                names << xml.readElementText();
            } else if (name == QStringLiteral("questiontext")) {
                // The attribute is read before the reader moves on, because attributes() describes
                // the current element only.
                html = xml.attributes().value("format") == QStringLiteral("html");
                xml.readNextStartElement();
                text = xml.readElementText();
            } else if (name == QStringLiteral("file")) {
                QCOMPARE(xml.attributes().value("encoding").toString(), QStringLiteral("base64"));
                file = xml.attributes().value("name").toString();
                picture = xml.readElementText().toLatin1();
            } else if (name == QStringLiteral("answer")) {
                hundred = xml.attributes().value("fraction") == QStringLiteral("100");
                // Order matters: the first child holds the answer's text and the next one the
                // tolerance, which the check on the element's name confirms.
                xml.readNextStartElement();
                answer = xml.readElementText();
                xml.readNextStartElement();
                QCOMPARE(xml.name().toString(), QStringLiteral("tolerance"));
                tolerance = xml.readElementText();
            }
        }
        // The loop also ends on malformed or cut-off XML, so the error has to be asked for
        // separately.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(types.first(), QStringLiteral("category"));
        QCOMPARE(types.count("category"), loads ? 2 : 1);
        // One question per student for the total time makes 4, and one more each for the load
        // makes 8.
        QCOMPARE(types.count("numerical"), loads ? 8 : 4);
        QCOMPARE(checked, loads ? 8 : 4);
    }

    void AnExistingFolderIsRefusedAndForceTouchesOnlyThePack() {
        TTempFolder dir;
        const std::string classFile = dir.WriteRaw("class.csv", ClassText);
        QDir().mkpath(dir.path() + "/pack/submitted");
        dir.WriteRaw("pack/notes.txt", "mine");
        dir.WriteRaw("pack/submitted/ivanov.csv", "an answer");
        const TCliResult refused = Exercise(classFile, dir / "pack");
        QCOMPARE(refused.Exit, 1);
        QVERIFY2(QString::fromStdString(refused.Err).contains(QStringLiteral("уже есть")),
                 refused.Err.c_str());
        // Still only notes.txt and submitted/ivanov.csv: the refusal came before anything was
        // written.
        QCOMPARE(Files(dir.path() + "/pack").size(), size_t(2));
        // A link under a student's folder name is not followed: what it points to stays as it was.
        QDir().mkpath(dir.path() + "/elsewhere");
        QVERIFY(QFile::link(dir.path() + "/elsewhere", dir.path() + "/pack/ivanov"));
        // Even --force refuses here. Following the link would have put the student's files into
        // the elsewhere folder, outside the pack.
        const TCliResult linked = Exercise(classFile, dir / "pack", {"--force"});
        QCOMPARE(linked.Exit, 1);
        QVERIFY2(QString::fromStdString(linked.Err).contains(QStringLiteral("символическая ссылка")),
                 linked.Err.c_str());
        QVERIFY(QDir(dir.path() + "/elsewhere").isEmpty());
        // Removes the link itself, not the folder it points to, so that the next forced run can
        // make a real folder under that name.
        QVERIFY(QFile::remove(dir.path() + "/pack/ivanov"));
        QCOMPARE(Exercise(classFile, dir / "pack", {"--force"}).Exit, 0);
        QCOMPARE(Contents(dir.path() + "/pack/notes.txt"), QByteArray("mine"));
        QCOMPARE(Contents(dir.path() + "/pack/submitted/ivanov.csv"), QByteArray("an answer"));
        QVERIFY(QFile::exists(dir.path() + "/pack/smith/smith.dat"));
    }

    void AClassListThatCannotBeAPackWritesNothing_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("says");
        QTest::newRow("an id that climbs out") << "id,name\nok,A\n../evil,B\n"
                                               << "строка 3: id «../evil»";
        QTest::newRow("an id twice") << "id,name\na,A\na,B\n"
                                     << "строка 3: id «a» уже есть в строке 2";
        QTest::newRow("no students") << "id,name\n"
                                     << "нет ни одного студента";
    }
    // The pack is asked for one level down, in a folder made beforehand. A half-made folder next
    // to the pack, or one reached by climbing out of it, would then show in one of the two
    // listings below.
    void AClassListThatCannotBeAPackWritesNothing() {
        QFETCH(QString, list);
        QFETCH(QString, says);
        TTempFolder dir;
        QDir().mkpath(dir.path() + "/in");
        const TCliResult result = Exercise(dir.WriteRaw("class.csv", list.toStdString()), dir / "in/pack");
        QCOMPARE(result.Exit, 1);
        QVERIFY2(QString::fromStdString(result.Err).contains(says), result.Err.c_str());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({"class.csv", "in"}));
        QVERIFY(QDir(dir.path() + "/in").isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // The ranges --help states are those the tool takes: each end accepted, a step past it a usage error.
    void RangesAreThoseTheHelpStates_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("exit");
        QTest::addColumn<QString>("says");
        QTest::newRow("nodes 1..30") << QStringList{"--family", "chain", "--nodes", "1..30"} << 0 << "";
        QTest::newRow("nodes 0") << QStringList{"--nodes", "0..5"} << 2 << "--nodes must lie in 1..30";
        QTest::newRow("nodes 31") << QStringList{"--nodes", "5..31"} << 2 << "--nodes must lie in 1..30";
        // Both ends lie within 1..30, so only their order can be the reason for the refusal.
        QTest::newRow("nodes reversed") << QStringList{"--nodes", "9..8"} << 2 << "with A <= B";
        QTest::newRow("cpus 1..20, buses 1..20")
            << QStringList{"--cpus", "1..20", "--buses", "1..20"} << 0 << "";
        QTest::newRow("buses 0") << QStringList{"--buses", "0..2"} << 2 << "--buses must lie in 1..20";
        QTest::newRow("cpus 21") << QStringList{"--cpus", "21"} << 2 << "--cpus must lie in 1..20";
        QTest::newRow("quiz load 100") << QStringList{"--quiz-load", "100"} << 0 << "";
        QTest::newRow("quiz load 0") << QStringList{"--quiz-load", "0"} << 2 << "above 0 and at most 100";
        // Exit 1 and not 2: the option itself is accepted, and the run fails later on the graph
        // made with such times.
        QTest::newRow("times 0..65535 taken, the graph's time refused")
            << QStringList{"--times", "0..65535"} << 1 << "64999";
        QTest::newRow("an option of another family")
            << QStringList{"--family", "fft", "--width", "3"} << 2 << "unknown option '--width'";
    }
    void RangesAreThoseTheHelpStates() {
        QFETCH(QStringList, options);
        QFETCH(int, exit);
        QFETCH(QString, says);
        TTempFolder dir;
        std::vector<std::string> more;
        for (const QString& option : options)
            more.push_back(option.toStdString());
        const TCliResult result =
            Exercise(dir.WriteRaw("class.csv", "id,name\na,A\nb,B\n"), dir / "pack", more);
        QCOMPARE(result.Exit, exit);
        // Rows that succeed have an empty text here, which every string contains, so for them the
        // exit code and the folder decide.
        QVERIFY2(QString::fromStdString(result.Err).contains(says), result.Err.c_str());
        // The folder must exist after a success and must not after a refusal, whether the usage or
        // the graph was at fault.
        QCOMPARE(QFile::exists(dir.filePath("pack")), exit == 0);
    }

    // The four students cover the four outcomes: ivanov all right, petrova all wrong, s-3 with no
    // file and smith with a file that is no answer table.
    void SubmittedAnswersAreGradedIntoTheTable() {
        TTempFolder dir;
        const std::string classFile = dir.WriteRaw("class.csv", ClassText);
        QCOMPARE(Exercise(classFile, dir / "pack").Exit, 0);
        const QString pack = dir.path() + "/pack";
        QDir().mkpath(pack + "/submitted");
        // The teacher's own node table is a right answer; the blank template has every cell wrong.
        QVERIFY(QFile::copy(pack + "/answers/ivanov/nodes.csv", pack + "/submitted/ivanov.csv"));
        QVERIFY(QFile::copy(pack + "/petrova/answer.csv", pack + "/submitted/petrova.csv"));
        dir.WriteRaw("pack/submitted/smith.csv", "not,a\ntable\n");
        // The answers path ends in a slash, and the grades are still expected in the pack's own
        // grades.csv, one level above the submitted folder.
        const TCliResult result =
            RunCli({"grade", "--class", classFile, "--answers", (dir / "pack/submitted/")}, true);
        QCOMPARE(result.Exit, 3);
        const QString out = QString::fromStdString(result.Out);
        // The count is of files found, so smith's unreadable one is included and only s-3 is
        // missing.
        QVERIFY2(out.contains(QStringLiteral("ответов 3 из 4")), result.Out.c_str());
        const std::map<QString, QStringList> grades = Grades(pack + "/grades.csv");
        // Compares right with all instead of a fixed number, since the number of cells depends on
        // the generated task.
        QCOMPARE(grades.at("ivanov")[7], grades.at("ivanov")[8]);
        QCOMPARE(grades.at("ivanov")[9], QStringLiteral("верно"));
        QCOMPARE(grades.at("petrova")[7], QStringLiteral("0"));
        QCOMPARE(grades.at("petrova")[9], QStringLiteral("есть ошибки"));
        QCOMPARE(grades.at("s-3")[9], QStringLiteral("нет ответа"));
        // The status names the file at fault, so one bad file gets its own row and does not stop
        // the grading of the others.
        QVERIFY2(grades.at("smith")[9].contains(QStringLiteral("smith.csv")),
                 qPrintable(grades.at("smith")[9]));
        // The names stay as the class list gave them.
        QVERIFY(Contents(pack + "/grades.csv").contains("\"Иванов, Иван\""));

        // The run's own options belong to the pack, and an answers folder needs its class list.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"grade", "--answers", dir / "pack/submitted"},
              std::vector<std::string>{"grade", "--class", classFile, "--answers", dir / "pack/submitted",
                                       "--cpus", "2"}})
            QCOMPARE(RunCli(args, true).Exit, 2);
    }
};

// Creates a QCoreApplication only. That is enough for decoding pictures with QImage, while widgets
// or QPixmap in a new case would need QTEST_MAIN.
QTEST_GUILESS_MAIN(CliExerciseTest)
#include "CliExerciseTest.moc"
