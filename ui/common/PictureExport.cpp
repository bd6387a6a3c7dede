// Saving from the windows: widgets as pictures, tables as CSV, the save dialogs and commands.
#include "PictureExport.h"
#include "Translation.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>

using namespace mvs;

// Asks for file names in save dialogs, completes their suffixes, writes widgets and tables to
// files and builds the commands that start a save. A name from one of the Ask functions can go on
// to SaveWidgetPicture or SaveTable, and the error text these give back can be shown by
// ReportSaveError. The filter strings serve twice, as the dialog's file types and as the source of
// the suffixes, so a translation must keep each "(*.png)" part and the ";;" between types.
const char* const PictureFilters =
    QT_TRANSLATE_NOOP("PictureExport", "Рисунок PNG (*.png);;Рисунок SVG (*.svg);;Документ PDF (*.pdf)");
// Each type must read differently from its screen counterpart, also when translated:
// PictureStyleOf tells the two looks apart by the whole text alone.
const char* const PrintPictureFilters = QT_TRANSLATE_NOOP(
    "PictureExport",
    "Для печати: рисунок PNG (*.png);;Для печати: рисунок SVG (*.svg);;Для печати: документ PDF (*.pdf)");
const char* const TableFilters = QT_TRANSLATE_NOOP("PictureExport", "Таблица CSV (*.csv)");
const char* const SavePictureText = QT_TRANSLATE_NOOP("PictureExport", "Сохранить изображение…");
const char* const SaveTableText = QT_TRANSLATE_NOOP("PictureExport", "Сохранить таблицу…");

namespace {

// The context must be the one given to QT_TRANSLATE_NOOP, or the lookup misses and the Russian
// source text is shown.
QString ExportText(const char* Text) {
    return QCoreApplication::translate("PictureExport", Text);
}

// Returns false so that a failing function can report and return in one expression; Error may be
// null.
bool Fail(QString* Error, const QString& Text) {
    if (Error)
        *Error = Text;
    return false;
}

QString AskFileName(QWidget* Parent, const QString& Caption, const QString& SuggestedName,
                    const QString& Filters, QString* Chosen = nullptr) {
    QString filter;
    const QString name = QFileDialog::getSaveFileName(Parent, Caption, SuggestedName, Filters, &filter);
    if (Chosen)
        *Chosen = filter;
    return SaveFileName(name, Filters, filter);
}

} // namespace

// The widget draws itself on whatever painter SavePicture supplies, so nothing here depends on the
// file format.
bool SaveWidgetPicture(const QString& FileName, QWidget* Widget, QString* Error) {
    return SavePicture(
        FileName, Widget->size(), [Widget](QPainter& Canvas) { Widget->render(&Canvas); }, Error);
}

// Fail runs only when the write returned false, so Error is left untouched on success. encodeName
// turns the name into the system's own 8-bit form.
bool SaveTable(const QString& FileName, const std::vector<TCsvRow>& Rows, QString* Error) {
    TMessage reason;
    // The model's text is the pictures' one: "Не удалось записать файл …: " and the system's reason.
    return WriteCsvFile(QFile::encodeName(FileName).toStdString(), Rows, &reason) ||
           Fail(Error, ModelText(reason));
}

// With the picture types, "plan.PNG" stays as it is because case is ignored, "plan" under the PNG
// type becomes "plan.png", and "plan.v2" becomes "plan.v2.png", since v2 is no known suffix.
QString SaveFileName(const QString& Name, const QString& Filters, const QString& SelectedFilter) {
    if (Name.isEmpty())
        return Name;
    // Captures "png" from "(*.png)". A type listing several patterns, such as "(*.jpg *.jpeg)",
    // would not match at all.
    const QRegularExpression suffixes(QStringLiteral(R"(\(\*\.([A-Za-z0-9]+)\))"));
    const QString suffix = QFileInfo(Name).suffix().toLower();
    // All the types count, not just the selected one: "plan.svg" typed under the PNG type stays an
    // SVG name.
    for (const QRegularExpressionMatch& match : suffixes.globalMatch(Filters))
        if (!suffix.isEmpty() && match.captured(1).toLower() == suffix)
            return Name;
    const QRegularExpressionMatch chosen = suffixes.match(SelectedFilter);
    return chosen.hasMatch() ? Name + u'.' + chosen.captured(1) : Name;
}

QString AskPictureFileName(QWidget* Parent, const QString& SuggestedName) {
    return AskFileName(Parent, ExportText(QT_TRANSLATE_NOOP("PictureExport", "Сохранить изображение")),
                       SuggestedName, ExportText(PictureFilters));
}

// Compares with whole entries of the translated list, so SelectedFilter must be exactly what the
// dialog returned. An empty or unknown type gives Screen.
TPictureStyle PictureStyleOf(const QString& SelectedFilter) {
    const QStringList print = ExportText(PrintPictureFilters).split(QStringLiteral(";;"));
    return print.contains(SelectedFilter) ? TPictureStyle::Print : TPictureStyle::Screen;
}

// The look follows the chosen type and never the name: "plan.png" typed under the print PDF type
// remains a PNG name but gets the Print style.
TPictureChoice AskPicture(QWidget* Parent, const QString& SuggestedName) {
    QString chosen;
    const QString name = AskFileName(
        Parent, ExportText(QT_TRANSLATE_NOOP("PictureExport", "Сохранить изображение")), SuggestedName,
        ExportText(PictureFilters) + QStringLiteral(";;") + ExportText(PrintPictureFilters), &chosen);
    return {name, PictureStyleOf(chosen)};
}

QString AskTableFileName(QWidget* Parent, const QString& SuggestedName) {
    return AskFileName(Parent, ExportText(QT_TRANSLATE_NOOP("PictureExport", "Сохранить таблицу")),
                       SuggestedName, ExportText(TableFilters));
}

void ReportSaveError(QWidget* Parent, const QString& Error) {
    QMessageBox::warning(Parent, ExportText(QT_TRANSLATE_NOOP("PictureExport", "Ошибка")), Error,
                         QMessageBox::Ok);
}

// Text is compared by address, not by its letters, so callers must pass SaveTableText itself to
// get the table glyph. Owner becomes the action's parent and deletes it.
QAction* MakeSaveAction(QWidget* Owner, const char* Text, const QString& ObjectName) {
    // A table is saved under a table glyph, so two save buttons side by side tell apart.
    const QStyle::StandardPixmap glyph =
        Text == SaveTableText ? QStyle::SP_FileDialogDetailedView : QStyle::SP_DialogSaveButton;
    const QString shown = ExportText(Text);
    auto* action = new QAction(Owner->style()->standardIcon(glyph), shown, Owner);
    action->setObjectName(ObjectName);
    action->setToolTip(shown);
    action->setStatusTip(shown);
    return action;
}

QToolButton* MakeSaveButton(QWidget* Parent, QAction* Action, const QString& ObjectName) {
    auto* button = new QToolButton(Parent);
    button->setObjectName(ObjectName);
    button->setDefaultAction(Action);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The name is copied once, so a later change of the action's tool tip does not reach it.
    button->setAccessibleName(Action->toolTip());
    return button;
}

// With this policy Qt builds the menu from all the actions of Target, so one added there for
// another purpose, such as a shortcut, shows up too. Target does not take ownership of Action.
void AddToContextMenu(QWidget* Target, QAction* Action) {
    Target->setContextMenuPolicy(Qt::ActionsContextMenu);
    Target->addAction(Action);
}
