// A course pack written into its folder, whole or not at all.
#include "CoursePackWriter.h"

#include "AtomicFile.h"
#include "CourseSheet.h"
#include "Errors.h"
#include "Grading.h"
#include "PictureFile.h"
#include "RunLogText.h"
#include "TaskFileWriter.h"
#include "Texts.h"
#include "TimeDiagramPainter.h"

#include <QBuffer>
#include <QPainter>

#include <fcntl.h>
#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stop_token>

namespace mvs {

namespace {

namespace fs = std::filesystem;
using Id = TMessageId;

// Used both to paint the graph and for the width and height written into the question's HTML, so
// the two agree.
constexpr QSize QuizPictureSize{560, 400};
constexpr const char* SheetFile = "sheet.pdf";
constexpr const char* AnswerFile = "answer.csv";

// The length is passed explicitly, so zero bytes inside PNG or PDF data do not cut the string
// short.
std::string Bytes(const QByteArray& Data) {
    return {Data.constData(), static_cast<size_t>(Data.size())};
}

// One set of options gives both the size and the drawing. Call it with the painting lock held,
// since it paints text.
QImage DiagramImage(const TDecisionSystem& System) {
    const TDiagramOptions options = DiagramOptionsOf(System);
    const QSize size = DiagramSize(System, options);
    return PaintedImage(
        size, [&](QPainter& Canvas) { DrawTimeDiagram(Canvas, System, options, QRect(QPoint(0, 0), size)); });
}

// Writes the pack's files under Root; every folder on the way is made or must be a folder of its own, not a
// link.
class TPackFiles {
  public:
    explicit TPackFiles(fs::path Root) : Root(std::move(Root)) {}

    // Several jobs call this at once on one object; it reads Root and changes no member. Root
    // itself must exist already, because create_directory makes one level. For
    // "answers/17/trace.csv" the loop makes Root/answers, then Root/answers/17; a bare name such
    // as "quiz.xml" has an empty parent path and makes nothing.
    void Put(const std::string& Relative, const std::string& Data) {
        const fs::path path = Root / Relative;
        fs::path folder = Root;
        for (const fs::path& part : fs::path(Relative).parent_path()) {
            folder /= part;
            std::error_code error;
            // Tested before create_directory, which follows a link to a folder and reports no
            // error for it.
            if (fs::is_symlink(folder, error))
                throw MvsError(TMessage(Id::FileIsLink, {folder.string()}));
            // A folder that is already there is no error, so two jobs may both try to make the
            // shared answers folder.
            fs::create_directory(folder, error);
            if (error)
                throw MvsError(TMessage(Id::PackFolderNotMade, {folder.string(), error.message()}));
        }
        TMessage failure;
        if (!WriteFileAtomically(path.string(), Data, &failure, TLinks::Refuse))
            throw MvsError(failure);
    }

  private:
    fs::path Root;
};

// The run's totals come first as a header row and a value row, then an empty row, then the load
// table's rows.
std::vector<TCsvRow> TotalsTable(const TRunTables& Tables, TLanguage Language) {
    std::vector<TCsvRow> rows{
        {"total_time", "processor_load", "bus_load"},
        {std::to_string(Tables.TotalTime), FormatLoadPlain(Tables.CPULoad), FormatLoadPlain(Tables.BusLoad)},
        {}};
    for (TCsvRow& row : Tables.LoadTable(Language))
        rows.push_back(std::move(row));
    return rows;
}

TQuizQuestion TotalTimeQuestion(const TVariant& Variant, const TRunTables& Tables, std::string Picture,
                                TLanguage Language) {
    TQuizQuestion question;
    question.Name = Text(TMessage(Id::QuizQuestionName, {Variant.Student.Id}), Language);
    question.PictureName = "graph-" + Variant.Student.Id + ".png";
    const std::string text =
        Text(TMessage(Id::QuizQuestionText,
                      {Variant.Cpus, Variant.Buses, StrategyName(static_cast<uint8_t>(Variant.Strategy))}),
             Language);
    // The text stands first, in a paragraph of its own and escaped before the tags go round it:
    // LoadQuestion replaces everything up to the first "</p>". The src must end in PictureName.
    question.HtmlText = "<p>" + XmlEscaped(text) + "</p><p><img src=\"@@PLUGINFILE@@/" +
                        question.PictureName + "\" alt=\"" + XmlEscaped(question.Name) + "\" width=\"" +
                        std::to_string(QuizPictureSize.width()) + "\" height=\"" +
                        std::to_string(QuizPictureSize.height()) + "\"></p>";
    question.PictureBytes = std::move(Picture);
    question.Answer = Tables.TotalTime;
    question.Tolerance = 0;
    return question;
}

// The load of processor 1 as the tables show it, one decimal, with the same picture.
TQuizQuestion LoadQuestion(const TQuizQuestion& TotalTime, const TVariant& Variant, const TRunTables& Tables,
                           double Tolerance, TLanguage Language) {
    // Starts from a finished total time question, so the picture's bytes, its name and the image
    // tag are carried over.
    TQuizQuestion question = TotalTime;
    question.Name = Text(TMessage(Id::QuizLoadName, {Variant.Student.Id}), Language);
    const std::string text =
        Text(TMessage(Id::QuizLoadText,
                      {Variant.Cpus, Variant.Buses, StrategyName(static_cast<uint8_t>(Variant.Strategy)),
                       FormatLoadPlain(Tolerance)}),
             Language);
    // Replaces "<p>old text" and leaves the rest from "</p>" on, so the picture's paragraph stays
    // as it was.
    question.HtmlText.replace(0, question.HtmlText.find("</p>"), "<p>" + XmlEscaped(text));
    // Rounded to a tenth: 66.666 becomes 667 / 10 = 66.7. CPULoads must not be empty.
    question.Answer = std::round(Tables.CPULoads.front() * 10) / 10;
    question.Tolerance = Tolerance;
    return question;
}

// A folder made beside Folder under a name of its own, removed again unless Keep is called.
class TNewFolder {
  public:
    explicit TNewFolder(const fs::path& Folder) {
        // A bare name such as "pack" has an empty parent path, which names no folder to create.
        const fs::path parent = Folder.has_parent_path() ? Folder.parent_path() : fs::path(".");
        std::error_code error;
        fs::create_directories(parent, error);
        if (error)
            throw MvsError(TMessage(Id::PackFolderNotMade, {parent.string(), error.message()}));
        // For "packs/spring" the template is "packs/.spring.new-XXXXXX". Staying in the same
        // parent lets Keep move the folder by a plain rename within one file system.
        std::string name = (parent / ("." + Folder.filename().string() + ".new-XXXXXX")).string();
        // mkdtemp makes the folder and writes its final name over the six X in place, so the
        // string must be writable and is copied to Path afterwards.
        if (!::mkdtemp(name.data()))
            throw MvsError(TMessage(Id::PackFolderNotMade, {Folder.string(), std::strerror(errno)}));
        Path = name;
    }
    ~TNewFolder() {
        // The overload with an error code does not throw over a failed removal, which matters when
        // this runs while another exception unwinds.
        std::error_code error;
        if (!Kept)
            fs::remove_all(Path, error);
    }
    // Two copies would both try to remove the same folder.
    TNewFolder(const TNewFolder&) = delete;
    TNewFolder& operator=(const TNewFolder&) = delete;

    // Renamed to Folder, which must not have appeared meanwhile.
    void Keep(const fs::path& Folder) {
        // An ordinary rename would silently replace an empty folder of that name; RENAME_NOREPLACE
        // makes it fail with EEXIST instead.
        if (::renameat2(AT_FDCWD, Path.c_str(), AT_FDCWD, Folder.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno == EEXIST)
                throw MvsError(TMessage(Id::PackFolderExists, {Folder.string()}));
            throw MvsError(TMessage(Id::PackFolderNotMade, {Folder.string(), std::strerror(errno)}));
        }
        // Set after the rename has succeeded; when Keep throws, the destructor still removes the
        // unfinished folder.
        Kept = true;
    }
    const fs::path& Where() const { return Path; }

  private:
    fs::path Path;
    bool Kept = false;
};

} // namespace

TPackResult WriteCoursePack(const TPackRequest& Request, const TPackProgress& Progress) {
    // The class list and the variants come before any folder is made, so an error in them leaves
    // the disk as it was.
    const std::vector<TStudent> students = ReadClassList(Request.ClassFile);
    const std::vector<TVariant> variants = MakeVariants(students, Request.Seed, Request.Recipe);
    const fs::path folder = Request.Folder;
    std::error_code error;
    // symlink_status does not follow a link, so a link to nothing counts as existing too.
    const bool exists = fs::exists(fs::symlink_status(folder, error));
    if (exists && !Request.Force)
        throw MvsError(TMessage(Id::PackFolderExists, {folder.string()}));
    // Checked before is_directory, which would follow the link and accept its target.
    if (exists && fs::is_symlink(folder, error))
        throw MvsError(TMessage(Id::FileIsLink, {folder.string()}));
    if (exists && !fs::is_directory(folder, error))
        throw MvsError(TMessage(Id::PackFolderNotMade, {folder.string(), std::strerror(ENOTDIR)}));
    // Null when an existing folder is rewritten. Otherwise any return or exception before Keep
    // destroys this object and with it the half-filled folder.
    std::unique_ptr<TNewFolder> fresh = exists ? nullptr : std::make_unique<TNewFolder>(folder);
    TPackFiles files(exists ? folder : fresh->Where());
    const TLanguage language = Request.Language;

    // Each student's files on the threads, in any order; the quiz and the table keep the class order.
    std::vector<int> totals(variants.size());
    // Sized up front so that a job writes its own slot without a lock; the slot number is the
    // variant's place in the class.
    std::vector<TQuizQuestion> questions(variants.size()), loads(variants.size());
    // Guards done, failure and result.Cancelled, and is held during the call to Progress, so those
    // calls never overlap.
    std::mutex progressed;
    // Qt's font loading is not safe on several threads at once (CourseSheetPdf).
    std::mutex painting;
    int done = 0;
    std::exception_ptr failure;
    // A source of its own lets a failed job or Progress stop the run without touching the caller's
    // source. The callback passes the caller's stop on, at once if it was requested already.
    std::stop_source stop;
    std::stop_callback cancel(Request.Parallel.Stop, [&stop] { stop.request_stop(); });
    TPackResult result;
    RunInParallel(static_cast<int>(variants.size()), Request.Parallel, stop, [&](int Job, int) {
        try {
            const TVariant& v = variants[static_cast<size_t>(Job)];
            const std::string& id = v.Student.Id;
            const TVariantRun run = RunVariant(v);
            files.Put(id + "/" + VariantTaskFileName(v.Student), TaskFileText(v.Graph));
            files.Put(id + "/" + AnswerFile, CsvText(AnswerTemplate(run.Tables)));
            QByteArray sheet;
            QImage diagram, graph;
            {
                // Held for painting alone; PNG encoding and file writing go on outside it, so
                // other jobs can use the painter meanwhile.
                const std::lock_guard lock(painting);
                sheet = CourseSheetPdf(v, run.Tables, language);
                diagram = DiagramImage(*run.System);
                graph = SheetGraphImage(v.Graph, QuizPictureSize, VariantTaskFileName(v.Student), language);
            }
            files.Put(id + "/" + SheetFile, Bytes(sheet));
            const std::string answers = std::string(PackAnswersFolder) + "/" + id + "/";
            files.Put(answers + "diagram.png", Bytes(PngBytes(diagram)));
            files.Put(answers + "nodes.csv", CsvText(run.Tables.NodeTable(language)));
            files.Put(answers + "totals.csv", CsvText(TotalsTable(run.Tables, language)));
            files.Put(answers + "trace.csv",
                      CsvText(RunLogTable(*run.System, *run.System->RunLog(), language)));
            totals[static_cast<size_t>(Job)] = run.Tables.TotalTime;
            questions[static_cast<size_t>(Job)] =
                TotalTimeQuestion(v, run.Tables, Bytes(PngBytes(graph)), language);
            // Must follow the assignment above, as it copies the question from that slot.
            if (Request.LoadTolerance > 0)
                loads[static_cast<size_t>(Job)] = LoadQuestion(questions[static_cast<size_t>(Job)], v,
                                                               run.Tables, Request.LoadTolerance, language);
            const std::lock_guard lock(progressed);
            ++done;
            // False cancels the pack even on the last student, when done already equals the total.
            if (Progress && !Progress(done, static_cast<int>(variants.size()))) {
                result.Cancelled = true;
                stop.request_stop();
            }
        } catch (...) {
            // If Progress threw, its lock was released during unwinding, so taking the mutex again
            // here does not deadlock. The first exception is kept, later ones are dropped.
            const std::lock_guard lock(progressed);
            if (!failure)
                failure = std::current_exception();
            stop.request_stop();
        }
    });
    // Tested before the cancel, because a failure also requests the stop and would otherwise be
    // reported as a cancel.
    if (failure)
        std::rethrow_exception(failure);
    // A stop from the caller's token leaves Cancelled false, so the source is asked as well.
    if (result.Cancelled || stop.stop_requested()) {
        result.Cancelled = true;
        return result;
    }
    const std::string category = Text(TMessage(Id::QuizCategory, {std::to_string(Request.Seed)}), language);
    std::vector<TQuizCategory> quiz{{category, questions}};
    if (Request.LoadTolerance > 0)
        quiz.push_back({category + "/" + Text(TMessage(Id::QuizLoadCategory), language), loads});
    // Written after the jobs, since the quiz and the grades need all the slots filled.
    files.Put(PackQuizFile, QuizXml(quiz));
    files.Put(PackGradesFile, CsvText(GradesTable(variants, totals)));
    // Must come after the last Put: files points into the temporary folder, whose name is gone
    // once it is renamed.
    if (fresh)
        fresh->Keep(folder);
    result.Variants = static_cast<int>(variants.size());
    return result;
}

} // namespace mvs
