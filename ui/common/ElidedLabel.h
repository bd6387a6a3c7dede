// A label that gives way in a narrow window: it asks for its whole text's width, takes down to a few letters,
// and shows what does not fit as "…" in the middle; its text stays whole for its tool tip and for tests.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

class ElidedLabel : public QLabel {
  public:
    using QLabel::QLabel;

    QSize sizeHint() const override { return QSize(TextWidth(text()), QLabel::sizeHint().height()); }
    // A few letters and the ellipsis: the first letters say what the panel holds.
    QSize minimumSizeHint() const override {
        return QSize(TextWidth(text().left(MinimumLetters) + Ellipsis), QLabel::minimumSizeHint().height());
    }
    // What is drawn: the whole text where it fits.
    QString ShownText() const {
        return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width() - 2 * margin());
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter canvas(this);
        const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        style()->drawItemText(&canvas, room, int(alignment()), palette(), isEnabled(), ShownText(),
                              foregroundRole());
    }

  private:
    static constexpr int MinimumLetters = 8;
    static constexpr QChar Ellipsis{0x2026};

    int TextWidth(const QString& Text) const {
        const QMargins frame = contentsMargins();
        return fontMetrics().horizontalAdvance(Text) + frame.left() + frame.right() + 2 * margin() + 1;
    }
};
