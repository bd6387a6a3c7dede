// The labels that show values: red italics, named for tests and spoken by their caption.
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

// A value label with the object name Name (what tests find it by), spoken as Caption.
inline QLabel* MakeValueLabel(const char* Name, const QString& Caption, QWidget* Parent = nullptr) {
    auto* label = new QLabel(Parent);
    label->setObjectName(QString::fromLatin1(Name));
    ShowAsValue(label);
    label->setAccessibleName(Caption);
    return label;
}
