// The help window on QTextBrowser, the F1 of every window and the "О программе" box.
#include "HelpWindow.h"

#include "GuidePage.h"
#include "Translation.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Finds the guide's HTML for the shown language, displays it in a rich text browser and binds a
// window's help key to one section of it. Triggering the action from InstallHelp gets the help
// window from ProgramHelpWindow, lets ShowSection load or scroll the page, and then brings the
// window to the front. No pointer to the help window is kept: it is found again by object name in
// the tree of widgets, which also owns it. The texts here are only marked for translation and are
// translated where they are used.
const char* const Caption = QT_TRANSLATE_NOOP("HelpWindow", "Руководство пользователя");
// %1 takes the path from BuiltGuide and %2 the one from InstalledGuide, so a translation must keep
// both marks in those roles.
const char* const MissingText =
    QT_TRANSLATE_NOOP("HelpWindow", "Руководство не найдено: его нет ни рядом с программой (%1), ни в %2.");
const char* const AboutCaption = QT_TRANSLATE_NOOP("HelpWindow", "О программе");
const char* const AboutText = QT_TRANSLATE_NOOP(
    "HelpWindow",
    "<h3>Моделирование МВС %1</h3>"
    "<p>Учебная модель многопроцессорной вычислительной системы с распределённой памятью, решающей "
    "параллельные программы, заданные графами задач: временные диаграммы, загрузка устройств, критический "
    "путь, общая диаграмма, выбор оптимальных параметров и сравнение стратегий.</p>"
    "<p>Свободная программа под лицензией MIT.</p>"
    "<p>Руководство пользователя открывается клавишей F1 в любом окне.</p>");
// Wide enough for the time diagram's picture; wider ones are shown smaller, within the page's width.
const QSize WindowSize(900, 680);
// In pixels, below the 900 of the window's first width. A picture of 1680 by 1000 is shown as 840
// by 500.
constexpr int WidestPicture = 840;

// Every language but English gets the Russian guide.
QString LanguageFolder(mvs::TLanguage Language) {
    return Language == mvs::TLanguage::English ? QStringLiteral("en") : QStringLiteral("ru");
}

// The build tree puts the guide in docs/ beside the programs; the package under share/doc.
QString BuiltGuide(mvs::TLanguage Language) {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/docs/") + LanguageFolder(Language) +
           QStringLiteral("/guide.html");
}
// cleanPath folds the "..": a program in /usr/bin looks for
// /usr/share/doc/mvs/guide/en/guide.html.
QString InstalledGuide(mvs::TLanguage Language) {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() +
                           QStringLiteral("/../share/doc/mvs/guide/") + LanguageFolder(Language) +
                           QStringLiteral("/guide.html"));
}

// Climbs through window borders too, where QWidget::window() would stop at the nearest window: for
// a dialog owned by the main window this gives the main window. Window must not be null.
QWidget* Root(QWidget* Window) {
    QWidget* root = Window;
    while (root->parentWidget())
        root = root->parentWidget();
    return root;
}

// Reads the guide's page as rich text; its pictures and everything else as a text browser does.
class GuideBrowser : public QTextBrowser {
  public:
    using QTextBrowser::QTextBrowser;
    // Only HTML is rewritten. Raw bytes are decoded as UTF-8 first, so the guide has to be stored
    // in that encoding.
    QVariant loadResource(int Type, const QUrl& Name) override {
        QVariant resource = QTextBrowser::loadResource(Type, Name);
        if (Type == QTextDocument::HtmlResource)
            return QtRichGuidePage(resource.typeId() == QMetaType::QByteArray
                                       ? QString::fromUtf8(resource.toByteArray())
                                       : resource.toString());
        return resource;
    }
};

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    // ProgramHelpWindow searches for this very name; change both together, or each call makes
    // another window.
    setObjectName("helpWindow");
    setWindowTitle(tr(Caption));
    guideBrowser = new GuideBrowser(this);
    guideBrowser->setObjectName("guideBrowser");
    // A default style sheet acts only on HTML set after it, so it has to be in place before the
    // first page is loaded.
    guideBrowser->document()->setDefaultStyleSheet(GuideStyleSheet());
    guideBrowser->setOpenExternalLinks(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(guideBrowser);
    resize(WindowSize);
}

void HelpWindow::ShowSection(const QString& Section) {
    const QString file = GuideFile(ShownLanguage());
    if (file.isEmpty()) {
        guideBrowser->setPlainText(tr(MissingText)
                                       .arg(QDir::toNativeSeparators(BuiltGuide(ShownLanguage())),
                                            QDir::toNativeSeparators(InstalledGuide(ShownLanguage()))));
        return;
    }
    QUrl url = QUrl::fromLocalFile(file);
    if (!Section.isEmpty())
        url.setFragment(Section);
    // The same page is not read again: only the section moves.
    if (guideBrowser->source().adjusted(QUrl::RemoveFragment) == url.adjusted(QUrl::RemoveFragment)) {
        guideBrowser->setSource(url);
        if (!Section.isEmpty())
            guideBrowser->scrollToAnchor(Section);
    } else {
        guideBrowser->setSource(url);
        // Done once per load, since the formats stay in the document. It must come before the
        // scroll: shrinking pictures moves the text below them, and an anchor reached earlier
        // would slip away.
        FitGuidePictures(*guideBrowser->document(), WidestPicture);
        if (!Section.isEmpty())
            guideBrowser->scrollToAnchor(Section);
    }
}

QUrl HelpWindow::Source() const {
    return guideBrowser->source();
}

// The build tree's copy wins when both exist. The disk is asked at each call.
QString GuideFile(mvs::TLanguage Language) {
    for (const QString& candidate : {BuiltGuide(Language), InstalledGuide(Language)})
        if (QFileInfo(candidate).isFile())
            return candidate;
    return QString();
}

HelpWindow* ProgramHelpWindow(QWidget* Window) {
    QWidget* root = Root(Window);
    // A modal window blocks every other: the guide then belongs to it, so that it can be read and scrolled.
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* owner = modal ? modal : root;
    // The search goes down the whole tree, so it also finds a help window that currently belongs
    // to a modal dialog below root.
    auto* help = root->findChild<HelpWindow*>(QStringLiteral("helpWindow"));
    if (!help)
        return new HelpWindow(owner);
    if (help->parentWidget() != owner) {
        // setParent hides a widget, so its visibility is noted before and put back after.
        // Qt::Window is passed again because without it the help would become a plain child drawn
        // inside its owner.
        const bool visible = help->isVisible();
        help->setParent(owner, Qt::Window);
        help->setVisible(visible);
    }
    return help;
}

QAction* InstallHelp(QWidget* Window, const char* Section) {
    auto* action = new QAction(QCoreApplication::translate("HelpWindow", "Руководство"), Window);
    action->setObjectName("helpAction");
    action->setShortcut(QKeySequence::HelpContents);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setStatusTip(QCoreApplication::translate("HelpWindow", "Руководство пользователя по этому окну"));
    // A copy, so the caller's characters need not outlive this call. Window is also the
    // connection's context: once it is destroyed the lambda can no longer run with a dangling
    // pointer.
    const QString section = QString::fromLatin1(Section);
    QObject::connect(action, &QAction::triggered, Window, [Window, section] {
        HelpWindow* help = ProgramHelpWindow(Window);
        help->ShowSection(section);
        help->show();
        help->raise();
        help->activateWindow();
    });
    // The shortcut works through the widgets an action is added to, so creating it with Window as
    // parent would not be enough.
    Window->addAction(action);
    return action;
}

// MVS_VERSION must be a string literal, as QStringLiteral demands; it fills %1 of the text.
void ShowAbout(QWidget* Parent) {
    QMessageBox::about(Parent, QCoreApplication::translate("HelpWindow", AboutCaption),
                       QCoreApplication::translate("HelpWindow", AboutText).arg(QStringLiteral(MVS_VERSION)));
}
