// The help window: the user's guide, built as HTML, in the windows' language; F1 and "О программе".
#pragma once

#include "Language.h"

#include <QString>
#include <QUrl>
#include <QWidget>

class QAction;
class QTextBrowser;

class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows the guide at the section whose anchor is Section, the whole guide from its top when empty.
    void ShowSection(const QString& Section);
    // What the window shows: the guide's file and the section as its fragment.
    QUrl Source() const;

  private:
    QTextBrowser* guideBrowser;
};

// The guide's HTML in Language: beside the program in the build tree, else installed under
// ../share/doc/mvs/guide; empty when neither is there.
QString GuideFile(mvs::TLanguage Language);

// Makes F1 in Window open the guide at Section in the program's one help window; the action returned
// ("Руководство") may go into a menu too.
QAction* InstallHelp(QWidget* Window, const char* Section);

// The help window of the program Window belongs to, made on first use.
HelpWindow* ProgramHelpWindow(QWidget* Window);

// "О программе": the program, its version and licence.
void ShowAbout(QWidget* Parent);
