// The surfaces a time diagram is drawn on: a plain paint box that hands every paint request to its window,
// and the row captions kept in view over it as it scrolls.
#pragma once

#include "TimeDiagramPainter.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <utility>

// Draws only what is exposed, so a long diagram costs what the view shows.
class PaintBox : public QWidget {
  public:
    explicit PaintBox(std::function<void(QPainter&, const QRect&)> Paint) : Paint(std::move(Paint)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* Event) override {
        QPainter canvas(this);
        Paint(canvas, Event->rect());
    }

  private:
    std::function<void(QPainter&, const QRect&)> Paint;
};

// Over the left of the diagram's view as it scrolls to the right: the diagram's own caption strip at the
// height the diagram is scrolled to.
class CaptionColumn : public QWidget {
  public:
    CaptionColumn(QWidget* Viewport, QWidget* Box, std::function<void(QPainter&, const QRect&)> Paint)
        : QWidget(Viewport), Box(Box), Paint(std::move(Paint)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        Viewport->installEventFilter(this);
        Box->installEventFilter(this);
        Follow();
    }

  protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Resize || Event->type() == QEvent::Move)
            Follow();
        return QWidget::eventFilter(Watched, Event);
    }
    void paintEvent(QPaintEvent* Event) override {
        QPainter canvas(this);
        canvas.fillRect(Event->rect(), mvs::DiagramBackColor);
        const int top = Box->y();
        canvas.save();
        canvas.translate(0, top);
        Paint(canvas, Event->rect().translated(0, -top));
        canvas.restore();
        if (Box->x() < 0)
            canvas.fillRect(QRect(width() - 1, 0, 1, height()), Qt::black);
    }

  private:
    // As high as the view, as wide as the captions' strip of the diagram, and drawn anew as it scrolls.
    void Follow() {
        setGeometry(0, 0, std::min(mvs::DiagramLeft, Box->width()), parentWidget()->height());
        raise();
        update();
    }

    QWidget* Box;
    std::function<void(QPainter&, const QRect&)> Paint;
};
