// Every control of the result and analysis windows has a name a screen reader can speak.
#include "DiagUnit.h"
#include "DrawGrafUnit.h"
#include "OptimUnit.h"
#include "TimeDiagramFormUnit.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QScrollBar>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

class SpokenNamesTest : public QObject {
    Q_OBJECT

    // Controls a user can reach: what takes focus, and tool buttons (which often do not).
    static QList<QWidget*> Controls(QWidget* window) {
        QList<QWidget*> controls;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QToolButton*>(w))
                continue;
            // Hidden for good (a data grid the user never sees), in a pop-up of its own, or Qt's own parts.
            if (w->isHidden() || w->window() != window || w->objectName().startsWith("qt_"))
                continue;
            // Parts spoken through their owner: the edit of a spin or combo box, scroll bars, viewports.
            QWidget* owner = w->parentWidget();
            auto* area = qobject_cast<QAbstractScrollArea*>(owner);
            if (area && w == area->viewport())
                continue;
            if (qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QComboBox*>(owner) ||
                qobject_cast<QScrollBar*>(w) || qobject_cast<QTabBar*>(owner) ||
                (owner && qobject_cast<QAbstractItemView*>(owner->parentWidget())) ||
                qobject_cast<QAbstractItemView*>(owner))
                continue;
            controls << w;
        }
        return controls;
    }

    static void ExpectSpoken(QWidget* window) {
        const QList<QWidget*> controls = Controls(window);
        QVERIFY(!controls.isEmpty());
        QStringList silent;
        for (QWidget* w : controls) {
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(w);
            if (!spoken || spoken->text(QAccessible::Name).trimmed().isEmpty())
                silent << w->objectName() + " (" + w->metaObject()->className() + " in " +
                              (w->parentWidget() ? w->parentWidget()->objectName() + " " +
                                                       w->parentWidget()->metaObject()->className()
                                                 : QString()) +
                              ")";
        }
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(", ")));
    }

  private slots:
    void timeDiagram() {
        TTimeDiagramForm form;
        ExpectSpoken(&form);
    }
    void graphPicture() {
        TDrawForm form;
        ExpectSpoken(&form);
    }
    void summaryDiagram() {
        TDiagForm form;
        ExpectSpoken(&form);
    }
    void optimalSearch() {
        TOptimForm form;
        ExpectSpoken(&form);
    }
};

QTEST_MAIN(SpokenNamesTest)
#include "SpokenNamesTest.moc"
