// The course pack window: the class list, the seed, the variants' family and ranges, the folder, the
// progress.
#include "CoursePackWindow.h"

#include "Translation.h"

#include "BackgroundRun.h"
#include "DecisionSystem.h"
#include "Errors.h"
#include "Generator.h"
#include "HelpWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

using namespace mvs;

namespace {

// Sets the range before the value: a QSpinBox starts at 0 to 99 and clamps what it is given, so a
// larger default would otherwise be cut to 99.
QSpinBox* MakeSpinBox(const char* Name, int Min, int Max, int Value, QWidget* Parent) {
    auto* box = new QSpinBox(Parent);
    box->setObjectName(QString::fromLatin1(Name));
    box->setRange(Min, Max);
    box->setValue(Value);
    return box;
}

// "from A to B" as two spin boxes on a row.
QWidget* RangeRow(QSpinBox* From, QSpinBox* To, QWidget* Parent) {
    // The controls were made as children of the window; adding them to this layout hands them over
    // to the row. Its margins are zero, so that the row lines up with the form's single controls.
    auto* row = new QWidget(Parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(From);
    layout->addWidget(new QLabel(QStringLiteral("…"), row));
    layout->addWidget(To);
    layout->addStretch();
    return row;
}

QWidget* FileRow(QLineEdit* Edit, QPushButton* Button, QWidget* Parent) {
    auto* row = new QWidget(Parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The edit has the only stretch, so it takes the spare width and the button keeps its own
    // size.
    layout->addWidget(Edit, 1);
    layout->addWidget(Button);
    return row;
}

// Says for which families the window lets the node range be edited. It governs only the enabled
// state of the two boxes: Request sends their values for every family.
bool ReadsNodes(TGraphFamily Family) {
    return Family == TGraphFamily::Chain || Family == TGraphFamily::Layered;
}

} // namespace

// Starts the controls from a default TPackRecipe, and connects them only after all exist. Filling
// the family list changes its current index, so an earlier connection would run familyChosen while
// the node boxes were still unset pointers.
CoursePackWindow::CoursePackWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("coursePackWindow"));
    setWindowTitle(tr("Задания для группы"));
    const TPackRecipe defaults;

    classFileEdit = new QLineEdit(this);
    classFileEdit->setObjectName(QStringLiteral("classFileEdit"));
    classFileEdit->setPlaceholderText(tr("CSV: заголовок, затем id и имя в строке"));
    classFileButton = new QPushButton(tr("Обзор…"), this);
    classFileButton->setObjectName(QStringLiteral("classFileButton"));
    // A QSpinBox holds an int, so the seeds offered here end at the largest int although the
    // request's field is 64 bits wide.
    seedSpinBox = MakeSpinBox("seedSpinBox", 0, std::numeric_limits<int>::max(), 1, this);
    familyComboBox = new QComboBox(this);
    familyComboBox->setObjectName(QStringLiteral("familyComboBox"));
    // Each item carries its family's number as data, which Request and familyChosen read back;
    // neither depends on the item's text or place in the list. The name is passed with its length,
    // so it needs no closing zero.
    for (TGraphFamily family : GraphFamilies())
        familyComboBox->addItem(QString::fromUtf8(FamilyName(family).data(), FamilyName(family).size()),
                                static_cast<int>(family));
    // The default is looked up by its number, so a change in the order of GraphFamilies does not
    // change which family is selected first.
    familyComboBox->setCurrentIndex(familyComboBox->findData(static_cast<int>(defaults.Family)));
    nodesFromSpinBox = MakeSpinBox("nodesFromSpinBox", 1, MaxNodes, defaults.NodeRange.Min, this);
    nodesToSpinBox = MakeSpinBox("nodesToSpinBox", 1, MaxNodes, defaults.NodeRange.Max, this);
    cpusFromSpinBox = MakeSpinBox("cpusFromSpinBox", 1, MaxCPUs, defaults.CpuRange.Min, this);
    cpusToSpinBox = MakeSpinBox("cpusToSpinBox", 1, MaxCPUs, defaults.CpuRange.Max, this);
    busesFromSpinBox = MakeSpinBox("busesFromSpinBox", 1, MaxBuses, defaults.BusRange.Min, this);
    busesToSpinBox = MakeSpinBox("busesToSpinBox", 1, MaxBuses, defaults.BusRange.Max, this);
    folderEdit = new QLineEdit(this);
    folderEdit->setObjectName(QStringLiteral("folderEdit"));
    folderEdit->setPlaceholderText(tr("Новая папка комплекта"));
    folderButton = new QPushButton(tr("Обзор…"), this);
    folderButton->setObjectName(QStringLiteral("folderButton"));
    forceCheckBox = new QCheckBox(tr("Переписать файлы комплекта в существующей папке"), this);
    forceCheckBox->setObjectName(QStringLiteral("forceCheckBox"));

    auto* form = new QFormLayout;
    form->addRow(tr("Список группы:"), FileRow(classFileEdit, classFileButton, this));
    form->addRow(tr("Зерно:"), seedSpinBox);
    form->addRow(tr("Семейство графов:"), familyComboBox);
    form->addRow(tr("Узлов:"), RangeRow(nodesFromSpinBox, nodesToSpinBox, this));
    form->addRow(tr("Процессоров:"), RangeRow(cpusFromSpinBox, cpusToSpinBox, this));
    form->addRow(tr("Шин:"), RangeRow(busesFromSpinBox, busesToSpinBox, this));
    form->addRow(tr("Папка:"), FileRow(folderEdit, folderButton, this));
    form->addRow(QString(), forceCheckBox);

    auto* note =
        new QLabel(tr("Каждому студенту — свой вариант: граф, система и стратегия из зерна и его id. "
                      "Лист задания, шаблон ответа, ответы, квиз для Moodle и ведомость."),
                   this);
    note->setObjectName(QStringLiteral("noteLabel"));
    note->setWordWrap(true);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // Shows counts instead of a percentage: after 7 variants for a list of 25 the bar reads "7 из
    // 25".
    progressBar->setFormat(tr("%v из %m"));
    resultLabel = new QLabel(this);
    resultLabel->setObjectName(QStringLiteral("resultLabel"));
    resultLabel->setWordWrap(true);
    resultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    makeButton = new QPushButton(tr("Создать"), this);
    makeButton->setObjectName(QStringLiteral("makeButton"));
    makeButton->setDefault(true);
    cancelButton = new QPushButton(tr("Отменить"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    closeButton = new QPushButton(tr("Закрыть"), this);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(makeButton);
    buttons->addWidget(cancelButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto* column = new QVBoxLayout(this);
    column->addWidget(note);
    column->addLayout(form);
    column->addWidget(progressBar);
    column->addWidget(resultLabel);
    column->addLayout(buttons);
    setMinimumWidth(520);

    FBackground = new BackgroundRun(this);
    connect(FBackground, &BackgroundRun::progressed, progressBar, &QProgressBar::setValue);
    connect(classFileButton, &QPushButton::clicked, this, &CoursePackWindow::chooseClassFile);
    connect(folderButton, &QPushButton::clicked, this, &CoursePackWindow::chooseFolder);
    connect(familyComboBox, &QComboBox::currentIndexChanged, this, &CoursePackWindow::familyChosen);
    connect(makeButton, &QPushButton::clicked, this, &CoursePackWindow::makePack);
    connect(cancelButton, &QPushButton::clicked, this, &CoursePackWindow::cancelPack);
    // Goes through reject, so that the rejected signal connected below also cancels a pack in
    // progress.
    connect(closeButton, &QPushButton::clicked, this, &CoursePackWindow::reject);
    // Closing while a pack is written cancels it.
    connect(this, &QDialog::rejected, this, &CoursePackWindow::cancelPack);
    InstallHelp(this, "window-course-pack");
    // The list was filled before its signal was connected, so the state of the node boxes has to
    // be set by hand once.
    familyChosen();
    SetWriting(false);
}

// The end callback given to Start holds this window, so the work must be over before the window is
// gone. Stop comes first: waiting alone would let the whole pack be written.
CoursePackWindow::~CoursePackWindow() {
    FBackground->Stop();
    FBackground->WaitForDone();
}

// Reads the controls as they stand and checks nothing; makePack refuses an empty folder or an
// unreadable class list. The messages at the end call it again for the folder, which is still the
// one used, because the controls are locked during the writing.
TPackRequest CoursePackWindow::Request() const {
    TPackRequest request;
    request.ClassFile = QDir::toNativeSeparators(classFileEdit->text()).toStdString();
    // The box starts at 0, so the conversion to an unsigned type never meets a negative value.
    request.Seed = static_cast<uint64_t>(seedSpinBox->value());
    request.Folder = QDir::toNativeSeparators(folderEdit->text()).toStdString();
    request.Force = forceCheckBox->isChecked();
    request.Language = ShownLanguage();
    const auto family = static_cast<TGraphFamily>(familyComboBox->currentData().toInt());
    request.Recipe.Family = family;
    // The generator's other options are the family's defaults; only the three ranges below come
    // from the controls.
    request.Recipe.Options = DefaultGeneratorOptions(family);
    request.Recipe.NodeRange = {nodesFromSpinBox->value(), nodesToSpinBox->value()};
    request.Recipe.CpuRange = {cpusFromSpinBox->value(), cpusToSpinBox->value()};
    request.Recipe.BusRange = {busesFromSpinBox->value(), busesToSpinBox->value()};
    return request;
}

bool CoursePackWindow::Writing() const {
    return FBackground->Running();
}

void CoursePackWindow::makePack() {
    // The method is public, so the disabled button alone does not prevent a second start. Such a
    // call returns without emitting packFinished.
    if (Writing())
        return;
    const TPackRequest request = Request();
    // The class list is read here first: its mistakes show at once, and its size is the progress's end.
    int students = 0;
    // An empty text means that the list was read. Otherwise the text is shown as it is, and it
    // comes before the message about the folder when both are wrong.
    const QString refused =
        FailureOf([&] { students = static_cast<int>(ReadClassList(request.ClassFile).size()); });
    if (!refused.isEmpty() || request.Folder.empty()) {
        resultLabel->setText(!refused.isEmpty() ? refused : tr("Укажите папку комплекта"));
        // A refusal ends with the signal too, so that whoever waits for packFinished is not left
        // waiting although nothing was started.
        emit packFinished();
        return;
    }
    progressBar->setRange(0, students);
    progressBar->setValue(0);
    resultLabel->clear();
    SetWriting(true);
    // The job works on its own copy of the request and touches no control. The second function
    // receives the result or the failure text and passes both to packEnded.
    FBackground->Start<TPackResult>(
        [request](TPackResult& Result, const BackgroundRun::TJob& Job) {
            // A value captured by a lambda that is not mutable is const, so a copy is made to set
            // Parallel in it.
            TPackRequest own = request;
            own.Parallel = Job.Parallel();
            // The callback only reports how many variants are done. It returns true each time, so
            // cancelling does not pass through it.
            Result = WriteCoursePack(own, [&Job](int Done, int) {
                Job.Progress(Done);
                return true;
            });
        },
        [this](const TPackResult& Result, const QString& Failure) { packEnded(Result, Failure); });
}

void CoursePackWindow::cancelPack() {
    // The rejected signal leads here also when nothing is being written; then the last result
    // stays on show.
    if (!Writing())
        return;
    FBackground->Stop();
    SetWriting(false);
    resultLabel->setText(ModelText(TMessage(TMessageId::PackCancelled, {Request().Folder})));
}

// Runs for success and for failure, not for a cancel, where cancelPack itself unlocks the
// controls. Result is read only when Failure is empty.
void CoursePackWindow::packEnded(const TPackResult& Result, const QString& Failure) {
    SetWriting(false);
    if (!Failure.isEmpty()) {
        resultLabel->setText(Failure);
    } else {
        // The last progress may still wait for its turn to be shown.
        progressBar->setValue(Result.Variants);
        const std::string folder = Request().Folder;
        resultLabel->setText(
            ModelText(TMessage(TMessageId::PackWritten, {folder, Result.Variants, folder + "/" + PackQuizFile,
                                                         folder + "/" + PackGradesFile})));
    }
    emit packFinished();
}

void CoursePackWindow::familyChosen() {
    const bool nodes = ReadsNodes(static_cast<TGraphFamily>(familyComboBox->currentData().toInt()));
    nodesFromSpinBox->setEnabled(nodes);
    nodesToSpinBox->setEnabled(nodes);
}

void CoursePackWindow::chooseClassFile() {
    const QString file = QFileDialog::getOpenFileName(this, tr("Список группы"), classFileEdit->text(),
                                                      tr("Таблицы CSV (*.csv);;Все файлы (*)"));
    // A cancelled dialog returns an empty name, and the path already typed is then kept.
    if (!file.isEmpty())
        classFileEdit->setText(file);
}

void CoursePackWindow::chooseFolder() {
    // A save dialog accepts a name that does not exist yet, which a new pack folder needs; a
    // directory dialog asks for an existing one.
    const QString folder = QFileDialog::getSaveFileName(this, tr("Папка комплекта"), folderEdit->text());
    if (!folder.isEmpty())
        folderEdit->setText(folder);
}

// Changes only the controls, not the work itself, so each caller starts or stops FBackground on
// its own.
void CoursePackWindow::SetWriting(bool Writing) {
    // The node boxes are left out because the family also decides about them. The close button is
    // left out because closing is another way to cancel.
    for (QWidget* input : std::initializer_list<QWidget*>{
             classFileEdit, classFileButton, seedSpinBox, familyComboBox, cpusFromSpinBox, cpusToSpinBox,
             busesFromSpinBox, busesToSpinBox, folderEdit, folderButton, forceCheckBox, makeButton})
        input->setEnabled(!Writing);
    if (!Writing)
        familyChosen();
    else {
        nodesFromSpinBox->setEnabled(false);
        nodesToSpinBox->setEnabled(false);
    }
    cancelButton->setEnabled(Writing);
    // The bar stays after the end if it had moved: a pack stopped after 7 of 25 keeps showing 7,
    // one stopped at 0 hides it. It is also hidden when the window opens.
    progressBar->setVisible(Writing || progressBar->value() > 0);
}
