// A chart dressed for paper while a picture of it is saved: white, black text and lines, greys and hatching.
#pragma once

#include <functional>
#include <vector>

class QChartView;

// Sets the look of View and its chart for print on construction and gives them back their own when
// destroyed.
class TPrintChartLook {
  public:
    explicit TPrintChartLook(QChartView* View);
    ~TPrintChartLook();
    TPrintChartLook(const TPrintChartLook&) = delete;
    TPrintChartLook& operator=(const TPrintChartLook&) = delete;

  private:
    std::vector<std::function<void()>> Restore;
};
