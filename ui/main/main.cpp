// The program start: the application, its language, its windows in their order, the message loop.
#include "Language.h"
#include "MainWindow.h"
#include "Texts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <cstdio>

#include <optional>
#include <vector>

namespace {

// The window's texts and Qt's own (file dialogs, message box buttons) in one language.
class TTranslations {
  public:
    explicit TTranslations(mvs::TLanguage Language) { Load(Language); }
    ~TTranslations() { Unload(); }
    TTranslations(const TTranslations&) = delete;
    TTranslations& operator=(const TTranslations&) = delete;

    // Russian is the language of the program's own texts: only Qt's are loaded for it.
    void Load(mvs::TLanguage Language) {
        Unload();
        const bool english = Language == mvs::TLanguage::English;
        if (english && FProgram.load(QStringLiteral(":/i18n/mvs_en.qm")))
            FProgramLoaded = true;
        const QLocale locale(english ? QLocale::English : QLocale::Russian);
        if (FQt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            FQtLoaded = true;
        if (QCoreApplication::instance()) {
            if (FProgramLoaded)
                QCoreApplication::installTranslator(&FProgram);
            if (FQtLoaded)
                QCoreApplication::installTranslator(&FQt);
        }
    }
    const QTranslator& Program() const { return FProgram; }

  private:
    void Unload() {
        if (QCoreApplication::instance()) {
            QCoreApplication::removeTranslator(&FProgram);
            QCoreApplication::removeTranslator(&FQt);
        }
        FProgramLoaded = FQtLoaded = false;
    }

    QTranslator FProgram;
    QTranslator FQt;
    bool FProgramLoaded = false;
    bool FQtLoaded = false;
};

// Where the chosen language is kept between starts.
QSettings LanguageSettings() {
    return QSettings(QStringLiteral("mvs"), QStringLiteral("mvs"));
}
const QString LanguageKey = QStringLiteral("language");

mvs::TLanguage SavedLanguage() {
    mvs::TLanguage language = mvs::TLanguage::Russian;
    mvs::ParseLanguage(LanguageSettings().value(LanguageKey).toString().toStdString(), language);
    return language;
}

QString LanguageName(mvs::TLanguage Language) {
    return Language == mvs::TLanguage::English ? QStringLiteral("en") : QStringLiteral("ru");
}

const char* const Description = QT_TRANSLATE_NOOP(
    "main", "Учебная модель многопроцессорной вычислительной системы, решающей графы задач");

// The exit code by which the main window asks to be built again in another language.
constexpr int RebuildCode = 1000;

} // namespace

int main(int argc, char* argv[]) {
    QApplication::setApplicationName(QString::fromUtf8(mvs::ProgramTitle));
    QApplication::setApplicationVersion(QStringLiteral(MVS_VERSION));
    QStringList arguments;
    for (int k = 0; k < argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    // --help and --version answer on the terminal before the windows' application needs a display. Qt's
    // own options (-platform, -reverse, ...) are read as long ones and left to QApplication.
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption lang(QStringLiteral("lang"),
                                  QStringLiteral("Язык окон: ru или en / The windows' language: ru or en."),
                                  QStringLiteral("ru|en"));
    parser.addOption(lang);
    parser.parse(arguments);
    // --lang wins over the language chosen in the menu last time, and is kept as the choice.
    mvs::TLanguage language = SavedLanguage();
    const bool langGiven = parser.isSet(lang);
    if (langGiven && !mvs::ParseLanguage(parser.value(lang).toStdString(), language)) {
        fprintf(stderr, "mvs: --lang %s: ru or en\n", qPrintable(parser.value(lang)));
        return 2;
    }
    TTranslations translations(language);
    // Read before the application exists, so from the translation itself; Russian has none.
    const QString description = translations.Program().translate("main", Description);
    parser.setApplicationDescription(description.isEmpty() ? QString::fromUtf8(Description) : description);
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")) || parser.isSet(version)) {
        // The help names the program as it is installed, not by the path it was started from.
        char name[] = "mvs";
        std::vector<char*> named(argv, argv + argc);
        named[0] = name;
        QCoreApplication terminal(argc, named.data());
        parser.isSet(version) ? parser.showVersion() : parser.showHelp();
    }
    QApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/mvs.png")));
    translations.Load(language);
    if (langGiven)
        LanguageSettings().setValue(LanguageKey, LanguageName(language));
    // The main window creates the other windows, in their order, and owns them until the end. A language
    // chosen in its menu builds them all again, in that language.
    // The opened tasks and the configuration go on to the windows built in the new language.
    std::optional<MainWindow::TChoices> kept;
    for (;;) {
        MainWindow mainWindow;
        if (kept)
            mainWindow.TakeChoices(*kept);
        QObject::connect(&mainWindow, &MainWindow::languageChosen, &mainWindow, [&](mvs::TLanguage Chosen) {
            LanguageSettings().setValue(LanguageKey, LanguageName(Chosen));
            // The editor's unsaved changes are asked about first; a cancel keeps the windows as they are,
            // and the language comes with the next start.
            kept = mainWindow.Choices();
            if (mainWindow.close())
                QCoreApplication::exit(RebuildCode);
        });
        mainWindow.show();
        const int code = app.exec();
        if (code != RebuildCode)
            return code;
        translations.Load(SavedLanguage());
    }
}
