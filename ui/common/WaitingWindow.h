// The waiting window WaitingWindow: a borderless picture that asks the user to wait; and the picture itself,
// whose circle of dots turns while it is shown.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

#include <functional>

// The waiting picture: the brightest of its twelve dots steps round while it is on the screen, so a window
// that waits for work on other threads shows that it is alive.
class WaitingPicture : public QLabel {
    Q_OBJECT
  public:
    explicit WaitingPicture(QWidget* parent = nullptr);
    // The step shown, 0..11; it advances while the picture is visible.
    int Frame() const { return FFrame; }

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void Advance();

    QTimer FTimer;
    int FFrame = 0;
};

class WaitingWindow : public QDialog {
    Q_OBJECT
  public:
    explicit WaitingWindow(QWidget* parent = nullptr);

  private:
    WaitingPicture* picture;
};

// Shows the progress of work on other threads in a progress bar at most once per Interval: a bar repaints
// at once whenever its text changes, and a burst of queued progress would keep the window from answering.
class ProgressShown {
  public:
    static constexpr int Interval = 30;
    explicit ProgressShown(QProgressBar* Bar);
    // The value shown now and any pending one dropped: the start and the end of the work. The next Show
    // after it is shown at once.
    void ShowNow(int Value);
    // The value shown now if nothing was shown for Interval, otherwise when Interval has passed.
    void Show(int Value);

  private:
    void Apply(int Value);

    QPointer<QProgressBar> FBar;
    QTimer FTimer;
    QElapsedTimer FSinceShown;
    int FPending = 0;
};

// The threads work started from a window runs on: every core but one, which is left to the window.
int WindowJobs();
// Runs Work and gives the message of what it threw, or an empty text when it ended normally.
QString FailureOf(const std::function<void()>& Work);
