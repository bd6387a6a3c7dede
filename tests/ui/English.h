// The windows' English for as long as a test needs it.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

// The English translation installed for as long as it lives; none leaves the windows Russian.
class TEnglish {
  public:
    explicit TEnglish(bool Installed) {
        if (Installed && FTexts.load(QStringLiteral(":/i18n/mvs_en.qm")))
            QCoreApplication::installTranslator(&FTexts);
    }
    ~TEnglish() { QCoreApplication::removeTranslator(&FTexts); }
    TEnglish(const TEnglish&) = delete;
    TEnglish& operator=(const TEnglish&) = delete;

  private:
    QTranslator FTexts;
};
