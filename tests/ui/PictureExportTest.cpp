// Saving pictures and tables: the format by suffix, each format read back, a full disk and a full device, the
// names of the save dialog.
#include "PictureExport.h"
#include "Random.h"
#include "TempFolder.h"
#include "Widgets.h"

#include "SavedPictures.h"

#include <QTableWidget>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include <sys/mount.h>
#include <unistd.h>

using namespace mvs;

namespace {

// The probes at (30, 19) and (5, 50) in the tests below must stay inside this size, as must
// everything PaintSample draws.
const QSize PictureSize(173, 61);

// A picture with what the windows draw: fills, lines, a hatch and text.
void PaintSample(QPainter& Canvas) {
    // The fill covers the whole picture, so (5, 50), clear of the boxes, the line and the text,
    // keeps this colour when a vector file is drawn again.
    Canvas.fillRect(QRect(QPoint(0, 0), PictureSize), QColor(120, 145, 55));
    // The red box spans x 10 to 49 and y 10 to 27. The tests probe (30, 19), near its middle, away
    // from the line along its lower edge; moving the box means moving the probe.
    Canvas.fillRect(QRect(10, 10, 40, 18), Qt::red);
    Canvas.fillRect(QRect(50, 10, 40, 18), QBrush(QColor(0, 128, 0), Qt::DiagCrossPattern));
    Canvas.setPen(QPen(Qt::gray, 2));
    Canvas.drawLine(10, 28, 90, 28);
    Canvas.setPen(Qt::black);
    Canvas.drawText(QPoint(100, 40), "Шина 1");
}

// Reads the bytes unchanged, with no line end translation. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const QString& Name) {
    std::ifstream file(Name.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Large enough to overfill TSmallDisk: 150 x 150 squares are 22 500, and at three bytes of colour
// each that is 67 500 bytes against the disk's 65 536.
const QSize NoiseSize(300, 300);

// Squares of random colour: a picture no format packs into a few kilobytes.
void PaintNoise(QPainter& Canvas) {
    // The generator is made anew with a fixed seed at each call, so painting again starts from the
    // same seed.
    TRandom random(7);
    for (int y = 0; y < NoiseSize.height(); y += 2)
        for (int x = 0; x < NoiseSize.width(); x += 2)
            Canvas.fillRect(x, y, 2, 2, QColor::fromRgb(random()));
}

// Saves as the windows do: "csv" a table, "image" a PNG of a picture already made, else a painting by the
// suffix of Name; large, or a few hundred bytes to a few kilobytes.
bool Save(const QString& Name, const QString& Kind, bool Large, QString* Error) {
    // The table is chosen before the suffix is looked at, so Name may have none, as with
    // /dev/full. A row holds 19 characters before separators, so 10 000 rows hold at least 190 000
    // and cannot fit in 64 KiB.
    if (Kind == "csv") {
        std::vector<TCsvRow> rows(Large ? 10000 : 1, TCsvRow{"Процессор 1", "66.7", "33.3"});
        return SaveTable(Name, rows, Error);
    }
    if (Kind == "image")
        return SaveImagePicture(
            Name, Large ? PaintedImage(NoiseSize, PaintNoise) : PaintedImage(PictureSize, PaintSample),
            Error);
    // An empty Kind ends here, where SavePicture paints the picture itself in the format of the
    // suffix.
    return Large ? SavePicture(Name, NoiseSize, PaintNoise, Error)
                 : SavePicture(Name, PictureSize, PaintSample, Error);
}

// Hidden and System are needed to see a leftover file with a leading dot, and devices or links to
// them, which QDir otherwise leaves out.
QStringList FilesIn(const QString& Folder) {
    return QDir(Folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// One line: the file's name and, after a colon, the system's reason.
QString ErrorProblem(const QString& Error, const QString& FileName) {
    // Returns an empty string for a good message and a description of the fault otherwise, so a
    // test compares it with QString() and a failure prints what was wrong.
    const QString start = CannotWriteText(FileName) + ": ";
    // An equal size means that the text stops after the colon and gives no reason.
    if (!Error.startsWith(start) || Error.size() == start.size())
        return "no reason after the file's name: " + Error;
    if (Error.contains('\n'))
        return "more than one line: " + Error;
    return {};
}

// A 64 KiB file system (tmpfs) mounted on a folder of its own, so a save runs out of room; mounting needs
// root, as the CI runs.
class TSmallDisk {
  public:
    // Leaves Why empty only if the mount succeeded. The test skips and the destructor leaves the
    // folder alone when it is not empty, so a new way to fail here must set it too.
    TSmallDisk() {
        if (::geteuid() != 0)
            Why = "mounting a small file system needs root";
        else if (::mount("tmpfs", QFile::encodeName(Path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                         "size=64k") != 0)
            Why = QString("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    // Unmounts before the member Folder is destroyed, as a destructor's body runs ahead of its
    // members' destructors. MNT_DETACH takes the mount off the folder even if a file on it is
    // still open.
    ~TSmallDisk() {
        if (Why.isEmpty())
            ::umount2(QFile::encodeName(Path()).constData(), MNT_DETACH);
    }
    QString Path() const { return Folder.path(); }
    // The reason there is no disk to use; empty while the file system is mounted.
    QString Why;

  private:
    TTempFolder Folder;
};

} // namespace

// Qt Test calls the private slots as tests; a slot whose name ends in _data fills the table of
// rows for the slot of the same name without that ending.
class PictureExportTest : public QObject {
    Q_OBJECT
  private slots:
    // The format is carried as an int, which the test table and QCOMPARE can hold and print
    // directly.
    void FormatFollowsTheSuffix_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("format");
        QTest::newRow("png") << "диаграмма.png" << int(TPictureFormat::Png);
        QTest::newRow("upper case") << "A.PNG" << int(TPictureFormat::Png);
        QTest::newRow("svg") << "/tmp/x.svg" << int(TPictureFormat::Svg);
        QTest::newRow("pdf mixed case") << "отчёт.Pdf" << int(TPictureFormat::Pdf);
        QTest::newRow("jpeg") << "x.jpg" << int(TPictureFormat::None);
        QTest::newRow("no suffix") << "x" << int(TPictureFormat::None);
        // Only the last part of the path counts: the file here is "y", which has no suffix.
        QTest::newRow("folder named png") << "x.png/y" << int(TPictureFormat::None);
        QTest::newRow("suffix not last") << "x.png.txt" << int(TPictureFormat::None);
    }
    void FormatFollowsTheSuffix() {
        QFETCH(QString, name);
        QFETCH(int, format);
        QCOMPARE(int(PictureFormatOf(name)), format);
    }

    // PNG keeps every pixel and is compared whole; the SVG is checked by its size and two pixels,
    // the PDF by PdfProblem alone.
    void EachFormatOpensAgain() {
        TTempFolder dir;
        const QImage painted = PaintedImage(PictureSize, PaintSample);
        QCOMPARE(painted.size(), PictureSize);

        const QString png = dir.filePath("p.png");
        QString error;
        QVERIFY2(SavePicture(png, PictureSize, PaintSample, &error), qPrintable(error));
        const QImage read(png);
        QCOMPARE(read.size(), PictureSize);
        // QImage counts images of different pixel formats as unequal, and the format read from the
        // file may differ from the painted one, so both are converted first.
        QCOMPARE(read.convertToFormat(QImage::Format_ARGB32), painted.convertToFormat(QImage::Format_ARGB32));

        const QString svg = dir.filePath("p.svg");
        QVERIFY2(SavePicture(svg, PictureSize, PaintSample, &error), qPrintable(error));
        QCOMPARE(SvgProblem(svg, PictureSize), QString());
        // Drawn again, the vector picture has the red box where the image has it.
        const QImage fromSvg = SvgImage(svg, PictureSize);
        QCOMPARE(fromSvg.pixelColor(30, 19), QColor(Qt::red));
        QCOMPARE(fromSvg.pixelColor(5, 50), QColor(120, 145, 55));

        const QString pdf = dir.filePath("p.pdf");
        QVERIFY2(SavePicture(pdf, PictureSize, PaintSample, &error), qPrintable(error));
        QCOMPARE(PdfProblem(pdf, PictureSize), QString());
    }

    void FailuresSayWhyAndWriteNothing() {
        TTempFolder dir;
        QString error;
        // The folder exists and can be written, so it is the suffix that makes this save fail, and
        // no file may appear.
        QVERIFY(!SavePicture(dir.filePath("p.jpg"), PictureSize, PaintSample, &error));
        QVERIFY(error.contains("p.jpg"));
        QVERIFY(!QFile::exists(dir.filePath("p.jpg")));
        for (const QString suffix : {"png", "svg", "pdf"}) {
            // Cleared so that the message checked below comes from this save and not from the one
            // before.
            error.clear();
            const QString name = dir.filePath("no/such/folder." + suffix);
            QVERIFY2(!SavePicture(name, PictureSize, PaintSample, &error), qPrintable(suffix));
            QVERIFY2(error.contains("folder." + suffix), qPrintable(error));
        }
        // A null image is refused although the name and the folder are good.
        QVERIFY(!SaveImagePicture(dir.filePath("p.png"), QImage(), &error));
        QVERIFY(!SaveTable(dir.filePath("no/such/t.csv"), {{"x"}}, &error));
        QVERIFY(error.contains("t.csv"));
    }

    // An empty kind makes Save paint by the suffix of the name; "image" and "csv" take its other
    // two ways.
    void FullDiskKeepsTheOldFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::newRow("png") << "p.png"
                             << "";
        QTest::newRow("svg") << "p.svg"
                             << "";
        QTest::newRow("pdf") << "p.pdf"
                             << "";
        QTest::newRow("png image") << "p.png"
                                   << "image";
        QTest::newRow("csv") << "t.csv"
                             << "csv";
    }
    // Written over in place, the old file was cut at the full disk and the save still said it was done.
    void FullDiskKeepsTheOldFile() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        // Made inside the test, so each row gets a fresh, empty disk. It is unmounted on every way
        // out, a failed check or a skip included.
        TSmallDisk disk;
        if (!disk.Why.isEmpty())
            QSKIP(qPrintable(disk.Why));
        const QString file = QDir(disk.Path()).filePath(name);
        QString error;
        // The small save must fit, as it makes the old file that the failed large save has to
        // leave unchanged.
        QVERIFY2(Save(file, kind, false, &error), qPrintable(error));
        const std::string old = ReadFile(file);
        QVERIFY(!Save(file, kind, true, &error));
        QVERIFY(ReadFile(file) == old);
        // The name must be alone in the folder: a half-written temporary file left by the failed
        // save would show here.
        QCOMPARE(FilesIn(disk.Path()), QStringList{name});
        QCOMPARE(ErrorProblem(error, file), QString());
    }

    // The link's suffix picks the format while the data goes to the device. An empty link means
    // writing to /dev/full directly, which suits only the table, as that name has no picture
    // suffix.
    void FullDeviceFails_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("kind");
        QTest::newRow("png") << "full.png"
                             << "";
        QTest::newRow("svg") << "full.svg"
                             << "";
        QTest::newRow("pdf") << "full.pdf"
                             << "";
        QTest::newRow("png image") << "full.png"
                                   << "image";
        QTest::newRow("csv") << "full.csv"
                             << "csv";
        QTest::newRow("csv to the device itself") << ""
                                                  << "csv";
    }
    // A PDF said it was saved into /dev/full; the file beside a device must not be renamed over it (as root
    // that would put a plain file in place of the device).
    void FullDeviceFails() {
        QFETCH(QString, link);
        QFETCH(QString, kind);
        // On Linux /dev/full can be opened but fails writes with "no space left", so a small save
        // is enough here and root is not needed.
        if (!QFileInfo::exists("/dev/full"))
            QSKIP("no /dev/full here");
        TTempFolder dir;
        const QString file = link.isEmpty() ? QString("/dev/full") : dir.filePath(link);
        if (!link.isEmpty())
            QVERIFY(QFile::link("/dev/full", file));
        QString error;
        QVERIFY(!Save(file, kind, false, &error));
        // The message must name the file as it was given, that is the link and not the device
        // behind it.
        QCOMPARE(ErrorProblem(error, file), QString());
        // Looked up after the save: a plain file or a link put in the device's place would fail
        // the next check.
        const QFileInfo device("/dev/full");
        QVERIFY(device.exists() && !device.isFile() && !device.isSymLink());
        // Finds a file left beside the device if its name starts with "full"; other names in /dev
        // are not looked at.
        QCOMPARE(FilesIn("/dev").filter(QRegularExpression("^full")), QStringList{"full"});
        QCOMPARE(FilesIn(dir.path()), link.isEmpty() ? QStringList() : QStringList{link});
    }

    // The whole diagram of a 65 000-tick run at scale 4: far too large an image, yet fine as vectors.
    void HugePicturesGoToVectorsOnly() {
        TTempFolder dir;
        // This is 1 300 150 by 2 460, about 3.2 billion pixels. At four bytes each an image would
        // take some 12.8 GB, and the pixel count alone does not fit in a signed 32-bit int.
        const QSize huge(5 * 65000 * 4 + 150, 41 * 60);
        QString error;
        QVERIFY(!SavePicture(dir.filePath("huge.png"), huge, PaintSample, &error));
        // The refusal has to name the two formats that can hold such a picture.
        QVERIFY2(error.contains("SVG") && error.contains("PDF"), qPrintable(error));
        QVERIFY(!QFile::exists(dir.filePath("huge.png")));
        QVERIFY2(SavePicture(dir.filePath("huge.svg"), huge, PaintSample, &error), qPrintable(error));
    }

    void WidgetAndImagePicturesMatchWhatIsShown() {
        TTempFolder dir;
        QTableWidget table(3, 2);
        table.resize(220, 120);
        table.setItem(1, 1, new QTableWidgetItem("66.7"));
        // Taken before the save to compare with the file. Format_RGB32 on both sides drops the
        // alpha channel and makes the pixel formats equal.
        const QImage shown = table.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString png = dir.filePath("table.png");
        QString error;
        QVERIFY2(SaveWidgetPicture(png, &table, &error), qPrintable(error));
        QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32), shown);
        QVERIFY(SaveWidgetPicture(dir.filePath("table.pdf"), &table, &error));
        QCOMPARE(PdfProblem(dir.filePath("table.pdf"), table.size()), QString());

        const QImage image = PaintedImage(PictureSize, PaintSample);
        QVERIFY(SaveImagePicture(dir.filePath("image.png"), image, &error));
        QCOMPARE(QImage(dir.filePath("image.png")).convertToFormat(QImage::Format_ARGB32),
                 image.convertToFormat(QImage::Format_ARGB32));
        // An image already made can go into a vector file too; the red box must then be found at
        // the same place as in the painted one.
        QVERIFY(SaveImagePicture(dir.filePath("image.svg"), image, &error));
        QCOMPARE(SvgProblem(dir.filePath("image.svg"), PictureSize), QString());
        QCOMPARE(SvgImage(dir.filePath("image.svg"), PictureSize).pixelColor(30, 19), QColor(Qt::red));
    }

    void TablesAreWrittenAsCsv() {
        // The rows include empty cells at the start and the end, a leading space and Cyrillic
        // text.
        const std::vector<TCsvRow> rows = {
            {"", "Процессоры", "Шины"}, {"#1", " 7.5", "33.3"}, {"#2", "100.0", ""}};
        TTempFolder dir;
        QString error;
        QVERIFY2(SaveTable(dir.filePath("таблица.csv"), rows, &error), qPrintable(error));
        // Compares the bytes of the file with CsvText, so this checks that the text is written
        // whole and unchanged, not the rules of the CSV text itself.
        QCOMPARE(ReadFile(dir.filePath("таблица.csv")), CsvText(rows));
    }

    void DialogNamesGetTheSuffixOfTheChosenType_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("name");
        const QString pictures = PictureFilters;
        QTest::newRow("no suffix, PDF chosen") << "/tmp/a" << pictures << "Документ PDF (*.pdf)"
                                               << "/tmp/a.pdf";
        // A suffix that is among the filters wins over the chosen type, so the name stays .svg
        // although PNG is chosen.
        QTest::newRow("own picture suffix kept") << "/tmp/a.svg" << pictures << "Рисунок PNG (*.png)"
                                                 << "/tmp/a.svg";
        QTest::newRow("upper case kept") << "/tmp/a.PNG" << pictures << "Документ PDF (*.pdf)"
                                         << "/tmp/a.PNG";
        // A suffix that is not among the filters is taken as part of the name, and the chosen one
        // is added after it.
        QTest::newRow("other suffix gets one") << "/tmp/a.jpg" << pictures << "Рисунок PNG (*.png)"
                                               << "/tmp/a.jpg.png";
        QTest::newRow("dot in a folder") << "/tmp/v1.2/a" << pictures << "Рисунок SVG (*.svg)"
                                         << "/tmp/v1.2/a.svg";
        QTest::newRow("table") << "/tmp/t" << QString(TableFilters) << QString(TableFilters) << "/tmp/t.csv";
        // An empty name must stay empty; with a suffix added, a cancelled dialog would look like a
        // file called ".png".
        QTest::newRow("cancelled") << "" << pictures << "Рисунок PNG (*.png)"
                                   << "";
    }
    void PrintTypesChooseThePrintStyle() {
        // Qt separates the types in a dialog's filter string with ";;", so each piece is one type
        // as the dialog reports it.
        for (const QString& filter : QString(PictureFilters).split(";;"))
            QCOMPARE(PictureStyleOf(filter), TPictureStyle::Screen);
        const QStringList print = QString(PrintPictureFilters).split(";;");
        QCOMPARE(print.size(), 3);
        // The expected suffix is cut from the filter's own text: from one ending in "(*.png)",
        // section gives "png)" and chopped(1) leaves "png", so the name is "/tmp/a.png".
        for (const QString& filter : print) {
            QCOMPARE(PictureStyleOf(filter), TPictureStyle::Print);
            QVERIFY(filter.startsWith("Для печати"));
            // The suffix of the type is given to a bare name as a screen type's is.
            QCOMPARE(SaveFileName("/tmp/a", QString(PictureFilters) + ";;" + PrintPictureFilters, filter),
                     "/tmp/a." + filter.section("*.", 1).chopped(1));
        }
    }

    // Runs once for each row of the table of the same name above; Qt Test pairs them by name, so
    // the slot standing between them does no harm.
    void DialogNamesGetTheSuffixOfTheChosenType() {
        QFETCH(QString, typed);
        QFETCH(QString, filters);
        QFETCH(QString, chosen);
        QFETCH(QString, name);
        QCOMPARE(SaveFileName(typed, filters, chosen), name);
    }
};

QTEST_MAIN(PictureExportTest)
#include "PictureExportTest.moc"
