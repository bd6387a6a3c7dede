// The bar charts of the time diagram window: a view that keeps its title and its category labels legible
// at any width, and the chart it shows, made in one place.
#pragma once

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QBarCategoryAxis;
class QBarSet;
class QValueAxis;

// The title wraps at its blanks where it would not fit on one line, and the view asks for the width its
// category labels need side by side, so that a page with many bars scrolls rather than eliding them.
class BarChartView : public QChartView {
  public:
    BarChartView(QChart* Chart, QBarCategoryAxis* Labels, QValueAxis* Values);

    // The bars' labels, which must differ from each other; tasks of the same name differ by trailing blanks.
    // No labels: the axis shows none either.
    void SetCategories(const QStringList& Labels);
    void SetTitle(const QString& Title);

    QBarCategoryAxis* Labels() const { return FLabels; }
    QValueAxis* Values() const { return FValues; }
    // The title as the chart shows it at the present width: lines parted by <br>.
    QString ShownTitle() const;

  protected:
    void resizeEvent(QResizeEvent* Event) override;

  private:
    void Fit();

    QBarCategoryAxis* FLabels;
    QValueAxis* FValues;
    QString FTitle;
};

// A bar chart of Sets with categories below and values 0..100 at the left, without a legend; Title, if
// any, in blue above the plot.
BarChartView* MakeBarChart(const char* Name, const QString& Title, const QString& Spoken,
                           std::initializer_list<QBarSet*> Sets, const QFont& TitleFont);
