// The language the windows speak and the texts the model made, shown in it.
#pragma once

#include "Language.h"

#include <QCoreApplication>
#include <QString>

#include <string>

// The language of the installed translation: the English one answers "en" to this, none leaves it "ru".
inline mvs::TLanguage ShownLanguage() {
    mvs::TLanguage language = mvs::TLanguage::Russian;
    mvs::ParseLanguage(QCoreApplication::translate("TLanguage", "ru").toStdString(), language);
    return language;
}

// A text the model made (a strategy name, a unit, an error message) in the windows' language.
inline QString ModelText(const std::string& Russian) {
    return QString::fromStdString(mvs::Translated(Russian, ShownLanguage()));
}
inline QString ModelText(const char* Russian) {
    return ModelText(std::string(Russian));
}
inline QString ModelText(const QString& Russian) {
    return ModelText(Russian.toStdString());
}

// The program's title, on its windows and message boxes.
inline QString ProgramTitleText() {
    return QCoreApplication::translate("MainWindow", "Моделирование МВС");
}
