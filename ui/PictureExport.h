// Saving pictures and tables: the format from the file name, one painting into PNG, SVG or PDF, CSV files.
#pragma once

#include "CsvTable.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QPainter;
class QTableWidget;
class QToolButton;
class QWidget;

enum class TPictureFormat { None, Png, Svg, Pdf };

// By the suffix, whatever its case; None for any other.
TPictureFormat PictureFormatOf(const QString& FileName);

// The file types of the save dialog, PNG first.
extern const char* const PictureFilters;
extern const char* const TableFilters;

// Paints a picture whose top-left corner is (0, 0).
using TPaintPicture = std::function<void(QPainter&)>;

// The picture of Size as an image, on a transparent ground (Paint fills what it wants filled).
QImage PaintedImage(const QSize& Size, const TPaintPicture& Paint);

// Paints the picture of Size into FileName in the format of its suffix: PNG pixel for pixel as
// PaintedImage, SVG and PDF as vectors of the same size (one pixel to one point in PDF). False with
// Error set when the suffix names no format or the file cannot be written.
bool SavePicture(const QString& FileName, const QSize& Size, const TPaintPicture& Paint,
                 QString* Error = nullptr);

// A widget as it renders itself (a chart view, a table), at its current size.
bool SaveWidgetPicture(const QString& FileName, QWidget* Widget, QString* Error = nullptr);

// A picture already made (the 3D chart's image): PNG as it is, SVG and PDF with the image inside.
bool SaveImagePicture(const QString& FileName, const QImage& Image, QString* Error = nullptr);

// The header row and every row of a table widget: its column headers, then its cells as shown.
// HeaderInFirstRow: the widget keeps its header in row 0 (as a string grid with a fixed row does).
std::vector<TCsvRow> TableRows(const QTableWidget& Table, bool HeaderInFirstRow);

bool SaveTable(const QString& FileName, const std::vector<TCsvRow>& Rows, QString* Error = nullptr);

// The name chosen in a save dialog: kept when its suffix is one of those of Filters, else given the
// suffix of SelectedFilter; empty stays empty (a cancelled dialog).
QString SaveFileName(const QString& Name, const QString& Filters, const QString& SelectedFilter);

// The save dialogs. The name chosen gets the suffix of the chosen file type when it has none of its
// own; empty when the dialog is cancelled.
QString AskPictureFileName(QWidget* Parent, const QString& SuggestedName);
QString AskTableFileName(QWidget* Parent, const QString& SuggestedName);

// Shows why a save failed, in a message box with one OK button.
void ReportSaveError(QWidget* Parent, const QString& Error);

// "Сохранить изображение…" and "Сохранить таблицу…", the texts of the commands.
extern const char* const SavePictureText;
extern const char* const SaveTableText;

// A save command of a window: Text is also its hint, with a save glyph (a table glyph for SaveTableText); for
// its tool button and for the context menus of what it saves.
QAction* MakeSaveAction(QWidget* Owner, const QString& Text, const QString& ObjectName);
// An icon-only tool button of Action, spoken by its hint.
QToolButton* MakeSaveButton(QWidget* Parent, QAction* Action, const QString& ObjectName);
// Puts Action on the context menu of Target.
void AddToContextMenu(QWidget* Target, QAction* Action);
