// Saving from the windows: widgets as pictures, tables as CSV, the save dialogs and commands. The picture
// files themselves are render's PictureFile.
#pragma once

#include "CsvTable.h"
#include "PictureFile.h"
#include "PictureStyle.h"

#include <QString>

#include <utility>
#include <vector>

class QAction;
class QToolButton;
class QWidget;

// The file types of the save dialog, PNG first, untranslated (context "PictureExport"); the same types
// "Для печати" follow them in the picture dialogs.
extern const char* const PictureFilters;
extern const char* const PrintPictureFilters;
extern const char* const TableFilters;

// A widget as it renders itself (a chart view, a table), at its current size.
bool SaveWidgetPicture(const QString& FileName, QWidget* Widget, QString* Error = nullptr);

bool SaveTable(const QString& FileName, const std::vector<mvs::TCsvRow>& Rows, QString* Error = nullptr);

// The name chosen in a save dialog: kept when its suffix is one of those of Filters, else given the
// suffix of SelectedFilter; empty stays empty (a cancelled dialog).
QString SaveFileName(const QString& Name, const QString& Filters, const QString& SelectedFilter);

// What a picture's save dialog chose: the file, and the look (a type "Для печати" chose Print). A name alone
// is a picture in the screen's look.
struct TPictureChoice {
    TPictureChoice(QString Name = {}, mvs::TPictureStyle Style = mvs::TPictureStyle::Screen)
        : Name(std::move(Name)), Style(Style) {}
    QString Name;
    mvs::TPictureStyle Style;
};

// The look of a file type of the picture dialogs, as shown (translated): Print for those "Для печати".
mvs::TPictureStyle PictureStyleOf(const QString& SelectedFilter);

// The save dialogs. The name chosen gets the suffix of the chosen file type when it has none of its
// own; empty when the dialog is cancelled.
QString AskPictureFileName(QWidget* Parent, const QString& SuggestedName);
// The picture dialog with the types "Для печати" beside the screen's.
TPictureChoice AskPicture(QWidget* Parent, const QString& SuggestedName);
QString AskTableFileName(QWidget* Parent, const QString& SuggestedName);

// Shows why a save failed, in a message box with one OK button.
void ReportSaveError(QWidget* Parent, const QString& Error);

// "Сохранить изображение…" and "Сохранить таблицу…", the texts of the commands, untranslated.
extern const char* const SavePictureText;
extern const char* const SaveTableText;

// A save command of a window: Text (SavePictureText or SaveTableText) is also its hint, in the windows'
// language, with a save glyph (a table glyph for SaveTableText); for its tool button and for the context
// menus of what it saves.
QAction* MakeSaveAction(QWidget* Owner, const char* Text, const QString& ObjectName);
// An icon-only tool button of Action, spoken by its hint.
QToolButton* MakeSaveButton(QWidget* Parent, QAction* Action, const QString& ObjectName);
// Puts Action on the context menu of Target.
void AddToContextMenu(QWidget* Target, QAction* Action);
