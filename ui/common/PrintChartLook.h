// A chart dressed for paper while a picture of it is saved: white, black text and lines, greys and hatching.
#pragma once

#include <QString>

#include <functional>
#include <vector>

class QChartView;

// Sets the look of View and its chart for print on construction, with Title above the chart when it is given,
// and gives them back their own when destroyed.
class TPrintChartLook {
  public:
    explicit TPrintChartLook(QChartView* View, const QString& Title = {});
    ~TPrintChartLook();
    TPrintChartLook(const TPrintChartLook&) = delete;
    TPrintChartLook& operator=(const TPrintChartLook&) = delete;

  private:
    std::vector<std::function<void()>> Restore;
};
