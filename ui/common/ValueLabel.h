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

// The property that keeps the value a label shows where its text holds more than the value (its caption).
inline constexpr const char* ValueTextProperty = "valueText";

// Shows Shown in a label whose text holds its caption as well as Value ("Процессоров : 9" in a status bar)
// and speaks it as the caption and the value: "Процессоров: 9". A label without a value is spoken as its
// caption.
inline void SetShownValue(QLabel* Label, const QString& Shown, const QString& Value) {
    Label->setText(Shown);
    Label->setProperty(ValueTextProperty, Value);
    const QString caption = Label->property(ValueCaptionProperty).toString();
    const QString value = Value.simplified();
    Label->setAccessibleName(value.isEmpty() ? caption : caption + QStringLiteral(": ") + value);
}

// Shows Text in a value label and keeps what a screen reader speaks current: "Процессоров: 9".
inline void SetValueText(QLabel* Label, const QString& Text) {
    SetShownValue(Label, Text, Text);
}

// A label that shows its caption with its value, spoken as Caption and the value; set through SetShownValue.
inline void MakeCaptioned(QLabel* Label, const char* Name, const QString& Caption) {
    Label->setObjectName(QString::fromLatin1(Name));
    Label->setProperty(ValueCaptionProperty, Caption);
    Label->setAccessibleName(Caption);
}

// A value label with the object name Name (what tests find it by), spoken as Caption and its value; set its
// value with SetValueText.
template <typename TLabel = QLabel>
TLabel* MakeValueLabel(const char* Name, const QString& Caption, QWidget* Parent = nullptr) {
    auto* label = new TLabel(Parent);
    label->setObjectName(QString::fromLatin1(Name));
    ShowAsValue(label);
    label->setProperty(ValueCaptionProperty, Caption);
    label->setAccessibleName(Caption);
    return label;
}
