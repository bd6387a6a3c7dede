// The language the windows speak and the model's messages, worded in it.
#pragma once

#include "Errors.h"
#include "Language.h"
#include "Message.h"

#include <QCoreApplication>
#include <QString>

#include <exception>

// The language of the installed translation: the English one answers "en" to this, none leaves it "ru".
inline mvs::TLanguage ShownLanguage() {
    mvs::TLanguage language = mvs::TLanguage::Russian;
    mvs::ParseLanguage(QCoreApplication::translate("TLanguage", "ru").toStdString(), language);
    return language;
}

// A message of the model (a strategy name, a unit, a refusal) in the windows' language.
inline QString ModelText(const mvs::TMessage& Message) {
    return QString::fromStdString(mvs::Text(Message, ShownLanguage()));
}
// A constant of the model: a unit, a caption.
inline QString ModelText(mvs::TMessageId Id) {
    return ModelText(mvs::TMessage(Id));
}
// What an error says, the model's errors worded from their messages.
inline QString ModelText(const std::exception& Error) {
    return QString::fromStdString(mvs::ErrorText(Error, ShownLanguage()));
}

// The program's title, on its windows and message boxes.
inline QString ProgramTitleText() {
    return QCoreApplication::translate("MainWindow", "Моделирование МВС");
}
