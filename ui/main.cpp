// The program start: the application, its windows in their order, the message loop.
#include "MainUnit.h"
#include "Texts.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(mvs::ProgramTitle);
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
