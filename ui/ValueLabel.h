// The labels that show values: red italics, named for tests, and spoken as their caption and their value.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QVariant>

inline void ShowAsValue(QLabel* Label) {
    QFont font = Label->font();
    font.setItalic(true);
    Label->setFont(font);
    QPalette palette = Label->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label->setPalette(palette);
}

// The property that keeps a value label's caption, from which its spoken name is made.
inline constexpr const char* ValueCaptionProperty = "valueCaption";

// Shows Text in a value label and keeps what a screen reader speaks current: "Процессоров: 9". A label
// without a value is spoken as its caption.
inline void SetValueText(QLabel* Label, const QString& Text) {
    Label->setText(Text);
    const QString caption = Label->property(ValueCaptionProperty).toString();
    const QString value = Text.simplified();
    Label->setAccessibleName(value.isEmpty() ? caption : caption + QStringLiteral(": ") + value);
}

// A value label with the object name Name (what tests find it by), spoken as Caption and its value; set its
// value with SetValueText.
inline QLabel* MakeValueLabel(const char* Name, const QString& Caption, QWidget* Parent = nullptr) {
    auto* label = new QLabel(Parent);
    label->setObjectName(QString::fromLatin1(Name));
    ShowAsValue(label);
    label->setProperty(ValueCaptionProperty, Caption);
    label->setAccessibleName(Caption);
    return label;
}
