// mvs-cli render, picture and exercise: the time diagram of a run, a task graph and a course pack, drawn by
// the windows' drawing library, in a module of their own.
#include "PictureCommands.h"

#include "../JsonReports.h"
#include "../RunView.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "ExerciseCommand.h"
#include "GraphPainter.h"
#include "MessageTables.h"
#include "PictureFile.h"
#include "RunReport.h"
#include "TaskSet.h"
#include "TimeDiagramPainter.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QTranslator>

#include <iostream>
#include <memory>

using namespace mvs;

namespace {

// The drawing library's own messages in the tool's language: each is a message of the tables, its %1, %2
// for the tables' {1}, {2}.
class TPictureWords : public QTranslator {
  public:
    explicit TPictureWords(TLanguage Language) : Language(Language) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* Context, const char* Source, const char* Disambiguation,
                      int Count) const override {
        (void)Context;
        (void)Disambiguation;
        (void)Count;
        for (const TMessageId id :
             {TMessageId::FileNotWritten, TMessageId::PictureTooLargeForPng,
              TMessageId::PictureTooLargeForSvg, TMessageId::PictureFormats, TMessageId::NoPicture})
            if (Qt(Wording(id, TLanguage::Russian)) == QString::fromUtf8(Source))
                return Qt(Wording(id, Language));
        return {};
    }

  private:
    // A text of the tables with Qt's placeholders.
    static QString Qt(std::string_view Text) {
        QString text = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
        for (int k = 1; k <= 9; ++k)
            text.replace(QStringLiteral("{%1}").arg(k), QStringLiteral("%") + QString::number(k));
        return text;
    }
    TLanguage Language;
};

// Fonts and painting need a GUI application; with no platform chosen, Qt's offscreen one, which needs no
// display.
class TPictureApplication {
  public:
    explicit TPictureApplication(TLanguage Language) : Words(Language) {
        // Qt's notes on the environment (no runtime folder and the like) are no concern of a batch run.
        qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Text) {
            if (Type == QtCriticalMsg || Type == QtFatalMsg)
                std::cerr << "mvs-cli: " << Text.toStdString() << '\n';
        });
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        App = std::make_unique<QGuiApplication>(Argc, Argv);
        if (Language != TLanguage::Russian)
            QCoreApplication::installTranslator(&Words);
    }

  private:
    static inline char Name[] = "mvs-cli";
    static inline char* Argv[] = {Name, nullptr};
    static inline int Argc = 1;
    TPictureWords Words;
    std::unique_ptr<QGuiApplication> App;
};

TPictureStyle StyleOf(const TCliOptions& Options) {
    return Options.Print ? TPictureStyle::Print : TPictureStyle::Screen;
}

std::string Saved(const TCliOptions& Options, const QSize& Size) {
    if (Options.Json)
        return JsonText({{"out", Options.Out}, {"width", Size.width()}, {"height", Size.height()}});
    return Text({TMessageId::PictureSaved, {Options.Out, Size.width(), Size.height()}}, Options.Language) +
           "\n";
}

std::string Save(const TCliOptions& Options, const QSize& Size, const TPaintPicture& Paint) {
    QString error;
    if (!SavePicture(QFile::decodeName(Options.Out.c_str()), Size, Paint, &error))
        throw MvsError(TMessage(TMessageId::Verbatim, {error.toStdString()}));
    return Saved(Options, Size);
}

std::string RenderCommand(const TCliOptions& Options) {
    TPictureApplication application(Options.Language);
    const TCliRun run = RunOf(Options);
    const TDecisionSystem& system = *run.System;
    // Every device and task of the run, as the window shows a run it has just been given.
    TDiagramOptions diagram = DiagramOptionsOf(system, Options.Scale, Options.Wait);
    diagram.Style = StyleOf(Options);
    diagram.Language = Options.Language;
    QString error;
    if (!SaveTimeDiagram(QFile::decodeName(Options.Out.c_str()), system, diagram, &error))
        throw MvsError(TMessage(TMessageId::Verbatim, {error.toStdString()}));
    return Saved(Options, DiagramSize(system, diagram));
}

std::string PictureCommand(const TCliOptions& Options) {
    TPictureApplication application(Options.Language);
    TTask task = ReadTask(Options.Files.front());
    if (Options.Crit)
        AnalyseTask(task);
    const QSize size(Options.Width, Options.Height);
    const QString name = QString::fromStdString(task.Name);
    return Save(Options, size, [&](QPainter& Canvas) {
        DrawGraphPicture(task.Graph, Canvas, size, DrawGraphFont(), StyleOf(Options), name, Options.Language);
    });
}

std::string ReportCommand(const TCliOptions& Options) {
    TPictureApplication application(Options.Language);
    const TCliRun run = RunOf(Options);
    const TRunReport report(*run.System, run.Tables,
                            DiagramOptionsOf(*run.System, Options.Scale, Options.Wait), Options.Language);
    QString error;
    if (!SaveRunReport(QFile::decodeName(Options.Out.c_str()), report, &error))
        throw MvsError(TMessage(TMessageId::Verbatim, {error.toStdString()}));
    return Text({TMessageId::ReportSaved, {Options.Out, report.PageCount()}}, Options.Language) + "\n";
}

} // namespace

extern "C" int MvsPictureCommand(const TCliOptions* Options, std::string* Report, std::string* Error) {
    try {
        if (Options->Command == TCliCommand::Exercise) {
            TPictureApplication application(Options->Language);
            *Report = ExerciseCommand(*Options);
        } else {
            *Report = Options->Command == TCliCommand::Render   ? RenderCommand(*Options)
                      : Options->Command == TCliCommand::Report ? ReportCommand(*Options)
                                                                : PictureCommand(*Options);
        }
        return 0;
    } catch (const std::exception& error) {
        *Error = ErrorText(error, Options->Language);
        return 1;
    }
}
