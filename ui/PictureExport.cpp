// Saving from the windows: widgets as pictures, tables as CSV, the save dialogs and commands.
#include "PictureExport.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>

using namespace mvs;

// Saves widgets as pictures and tables as CSV, and supplies the dialogs, actions and buttons that
// windows need for it. A file name goes from the system dialog through SaveFileName, which
// completes its suffix, and then to a save function. Those return false with a reason on failure,
// and ReportSaveError can show that reason.
const char* const PictureFilters = "Рисунок PNG (*.png);;Рисунок SVG (*.svg);;Документ PDF (*.pdf)";
// SaveFileName reads the suffixes out of these texts, so each type needs exactly one pattern in
// its parentheses, as in "(*.csv)".
const char* const TableFilters = "Таблица CSV (*.csv)";
const char* const SavePictureText = "Сохранить изображение…";
const char* const SaveTableText = "Сохранить таблицу…";

namespace {

// Returns false so that a caller can set the reason and fail in one expression; a null Error drops
// the text.
bool Fail(QString* Error, const QString& Text) {
    if (Error)
        *Error = Text;
    return false;
}

QString AskFileName(QWidget* Parent, const QString& Caption, const QString& SuggestedName,
                    const QString& Filters) {
    QString filter;
    const QString name = QFileDialog::getSaveFileName(Parent, Caption, SuggestedName, Filters, &filter);
    return SaveFileName(name, Filters, filter);
}

} // namespace

bool SaveWidgetPicture(const QString& FileName, QWidget* Widget, QString* Error) {
    return SavePicture(
        FileName, Widget->size(), [Widget](QPainter& Canvas) { Widget->render(&Canvas); }, Error);
}

bool SaveTable(const QString& FileName, const std::vector<TCsvRow>& Rows, QString* Error) {
    // Fail runs just when writing has failed, because || stops at the first true.
    std::string reason;
    // The model's text is the pictures' one: "Не удалось записать файл …: " and the system's reason.
    return WriteCsvFile(QFile::encodeName(FileName).toStdString(), Rows, &reason) ||
           Fail(Error, QString::fromLocal8Bit(reason));
}

// With the picture filters, "plan.PNG" is kept whatever its case. "plan.v2" has a suffix that is
// not listed, so with SVG chosen it becomes "plan.v2.svg". If the chosen filter holds no pattern,
// the name stays unchanged.
QString SaveFileName(const QString& Name, const QString& Filters, const QString& SelectedFilter) {
    if (Name.isEmpty())
        return Name;
    const QRegularExpression suffixes(R"(\(\*\.([A-Za-z0-9]+)\))");
    const QString suffix = QFileInfo(Name).suffix().toLower();
    for (const QRegularExpressionMatch& match : suffixes.globalMatch(Filters))
        if (!suffix.isEmpty() && match.captured(1).toLower() == suffix)
            return Name;
    const QRegularExpressionMatch chosen = suffixes.match(SelectedFilter);
    return chosen.hasMatch() ? Name + "." + chosen.captured(1) : Name;
}

QString AskPictureFileName(QWidget* Parent, const QString& SuggestedName) {
    return AskFileName(Parent, "Сохранить изображение", SuggestedName, PictureFilters);
}

QString AskTableFileName(QWidget* Parent, const QString& SuggestedName) {
    return AskFileName(Parent, "Сохранить таблицу", SuggestedName, TableFilters);
}

void ReportSaveError(QWidget* Parent, const QString& Error) {
    QMessageBox::warning(Parent, "Ошибка", Error, QMessageBox::Ok);
}

// The glyph depends on Text being equal to SaveTableText, so a differently worded table command
// gets the plain save glyph. Owner is the parent and deletes the action.
QAction* MakeSaveAction(QWidget* Owner, const QString& Text, const QString& ObjectName) {
    // A table is saved under a table glyph, so two save buttons side by side tell apart.
    const QStyle::StandardPixmap glyph =
        Text == SaveTableText ? QStyle::SP_FileDialogDetailedView : QStyle::SP_DialogSaveButton;
    auto* action = new QAction(Owner->style()->standardIcon(glyph), Text, Owner);
    action->setObjectName(ObjectName);
    action->setToolTip(Text);
    action->setStatusTip(Text);
    return action;
}

QToolButton* MakeSaveButton(QWidget* Parent, QAction* Action, const QString& ObjectName) {
    auto* button = new QToolButton(Parent);
    button->setObjectName(ObjectName);
    // The button takes its icon and hint from the action. As it shows no text, the hint also
    // becomes its accessible name.
    button->setDefaultAction(Action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAccessibleName(Action->toolTip());
    return button;
}

void AddToContextMenu(QWidget* Target, QAction* Action) {
    // With this policy the menu is built from the widget's own actions, in the order they were
    // added, so several calls extend the same menu.
    Target->setContextMenuPolicy(Qt::ActionsContextMenu);
    Target->addAction(Action);
}
