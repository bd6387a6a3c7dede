// The program start: the application, its windows in their order, the message loop.
#include "MainUnit.h"
#include "Texts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <vector>

int main(int argc, char* argv[]) {
    QApplication::setApplicationName(mvs::ProgramTitle);
    QApplication::setApplicationVersion(MVS_VERSION);
    // --help and --version answer on the terminal before the windows' application needs a display. Qt's
    // own options (-platform, -reverse, ...) are read as long ones and left to QApplication.
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Учебная модель многопроцессорной вычислительной системы, решающей графы задач");
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    QStringList arguments;
    for (int k = 0; k < argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    parser.parse(arguments);
    if (parser.isSet(help) || parser.isSet("help-all") || parser.isSet(version)) {
        // The help names the program as it is installed, not by the path it was started from.
        char name[] = "mvs";
        std::vector<char*> named(argv, argv + argc);
        named[0] = name;
        QCoreApplication terminal(argc, named.data());
        parser.isSet(version) ? parser.showVersion() : parser.showHelp();
    }
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(":/mvs.png"));
    // The file dialog and the message box buttons speak the program's language.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Russian), "qtbase", "_",
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    // The main window creates the other windows, in their order, and owns them until the end.
    TMainForm MainForm;
    MainForm.show();
    return app.exec();
}
