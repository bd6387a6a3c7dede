// The waiting window WaitingWindow: a borderless picture that asks the user to wait; and the picture itself,
// whose circle of dots turns while it is shown.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QTimer>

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
