// The window TDrawForm, which draws the graph of one open task, and DrawGraf, which draws a graph.
#pragma once

#include "Graf.h"
#include "GraphLayout.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QStatusBar;
class QTableWidget;
class QToolButton;

// Picture k - 1 is the ball of node k, transparent outside the ball.
using TVertexImageList = std::array<QImage, MaxVertices>;
const TVertexImageList& VertexImageList();

// The glyph of CritWayToolButton: a small diamond of four nodes and a question mark; Hot is brighter.
QImage CritWayGlyph(bool Hot);

// Draws a laid-out graph: arcs first, then the node balls over their ends, then the times.
// Texts are written in Font on an opaque black ground so that they hide the lines beneath them.
void DrawGrafLayout(const TGraphLayout& Layout, QPainter& Canvas, const QFont& Font,
                    const TVertexImageList& Images = VertexImageList());

// The font of the window and of its picture: the platform's default at the window's 13 pixels.
QFont DrawGrafFont();

// Draws the graph on a picture of Size filled black beforehand. Changes nothing in the graph.
void DrawGraf(const TGraf& Graf, QPainter& Canvas, const QSize& Size, const QFont& Font,
              const TVertexImageList& Images = VertexImageList());

class TDrawForm : public QDialog {
    Q_OBJECT
  public:
    explicit TDrawForm(QWidget* parent = nullptr);
    ~TDrawForm() override;

    // Hands over the open tasks: Count rows, column 0 the paths (as many as there are), column 1
    // their task names.
    void SetTaskFiles(const QStringList& Paths, int Count);

    // Draws the chosen task on Canvas, a picture of Size already filled black (the paint box's paint).
    void PaintBox1Paint(QPainter& Canvas, const QSize& Size);

    // Whether the picture shows the critical path; kept from one showing to the next.
    bool ShowCritWay = false;
    // The graph last loaded.
    std::unique_ptr<TGraf> CurrentGraf;

    QTableWidget* FileNameStringGrid;
    QComboBox* TaskComboBox;
    QToolButton* CritWayToolButton;
    QWidget* PaintBox1;
    QStatusBar* StatusBar1;
    std::array<QLabel*, 6> StatusPanels;
    QPushButton* Button1;
    // "Сохранить изображение…": the tool button beside the critical path button and the picture's context
    // menu.
    QAction* SavePictureAction;
    QToolButton* SavePictureToolButton;
    // Where the picture goes; the save dialog when not set (tests set it).
    std::function<QString()> ChoosePictureFile;

  public slots:
    void FormActivate();
    void TaskComboBoxChange();
    void CritWayToolButtonClick();
    void Button1Click();
    // Saves the picture as the paint box shows it, as PNG, SVG or PDF.
    void SavePictureActionExecute();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // The row of the first task named Name, or -1.
    int FindTask(const QString& Name) const;
    void LoadTask(int Row);
    // Analyses the chosen task and writes its two times into the panels; false when there is none.
    bool ShowTimes();
    // A task file that cannot be read: one message, then the window closes.
    void ReportFileError();
    void ShowFileError();
    QWidget* BuildLegend();

    bool FFileErrorPending = false;
};
