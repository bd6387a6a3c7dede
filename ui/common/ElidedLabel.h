// A label that gives way in a narrow window: it asks for its whole text's width, takes down to a few letters,
// and shows what does not fit as "…" in the middle, on one line or, wrapped, in the lines its box has room
// for; its text stays whole for its tool tip and for tests.
#pragma once

#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

class ElidedLabel : public QLabel {
  public:
    using QLabel::QLabel;

    QSize sizeHint() const override {
        return wordWrap() ? QLabel::sizeHint() : QSize(TextWidth(text()), QLabel::sizeHint().height());
    }
    // A few letters and the ellipsis: the first letters say what the panel holds.
    QSize minimumSizeHint() const override {
        return QSize(TextWidth(text().left(MinimumLetters) + Ellipsis), QLabel::minimumSizeHint().height());
    }
    // What is drawn: the whole text where it fits.
    QString ShownText() const {
        if (!wordWrap())
            return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width() - 2 * margin());
        QString whole = text();
        if (Fits(whole))
            return whole;
        // The most letters from both ends, the first half and the last, that fit around the ellipsis.
        qsizetype kept = 0;
        qsizetype tooMany = whole.size();
        while (tooMany - kept > 1) {
            const qsizetype tried = (kept + tooMany) / 2;
            (Fits(Elided(whole, tried)) ? kept : tooMany) = tried;
        }
        return Elided(whole, kept);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        QPainter canvas(this);
        const QRect room = Room();
        style()->drawItemText(&canvas, room, int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0),
                              palette(), isEnabled(), ShownText(), foregroundRole());
    }

  private:
    static constexpr int MinimumLetters = 8;
    static constexpr QChar Ellipsis{0x2026};

    QRect Room() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }

    // Wrapped in the label's box, Text needs no more lines than the box has room for.
    bool Fits(const QString& Text) const {
        const QRect room = Room();
        const QRect tall(room.topLeft(), QSize(room.width(), QWIDGETSIZE_MAX));
        return fontMetrics().boundingRect(tall, int(alignment()) | Qt::TextWordWrap, Text).height() <=
               room.height();
    }

    static QString Elided(const QString& Text, qsizetype Kept) {
        return Text.left(Kept - Kept / 2) + Ellipsis + Text.right(Kept / 2);
    }

    int TextWidth(const QString& Text) const {
        const QMargins frame = contentsMargins();
        return fontMetrics().horizontalAdvance(Text) + frame.left() + frame.right() + 2 * margin() + 1;
    }
};
