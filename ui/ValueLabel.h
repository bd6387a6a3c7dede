// The look every window gives the labels that show values: red italics.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

inline void ShowAsValue(QLabel* Label) {
    QFont font = Label->font();
    font.setItalic(true);
    Label->setFont(font);
    QPalette palette = Label->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label->setPalette(palette);
}
