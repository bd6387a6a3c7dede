// Every control of the result and analysis windows has a name a screen reader can speak.
#include "DiagUnit.h"
#include "DrawGrafUnit.h"
#include "OptimUnit.h"
#include "TimeDiagramFormUnit.h"
#include "ValueLabel.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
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

    // The graph picture window: its two times are spoken with their captions, and only what it shows.
  private:
    static QString SpokenName(QWidget* w) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(w);
        return spoken ? spoken->text(QAccessible::Name) : QString();
    }
    // Every label of the window that shows a value is spoken as its caption and the value it shows.
    static void ExpectValuesSpoken(QWidget* window) {
        for (QLabel* label : window->findChildren<QLabel*>()) {
            const QString caption = label->property(ValueCaptionProperty).toString();
            if (caption.isEmpty())
                continue;
            const QString value = label->text().simplified();
            const QString expected = value.isEmpty() ? caption : caption + ": " + value;
            QVERIFY2(SpokenName(label) == expected,
                     qPrintable(label->objectName() + " is spoken \"" + SpokenName(label) + "\""));
        }
    }

  private slots:
    void graphPictureTimes() {
        TDrawForm form;
        const std::string three = MVS_TEST_DATA "/ui/data/drawgraf/three.dat";
        const std::string branches = MVS_TEST_DATA "/ui/data/drawgraf/branches.dat";
        form.SetTasks(mvs::ListTaskFiles({three, branches}), 2);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(SpokenName(form.maxTimeLabel), QString("Максимальное время"));
        QCOMPARE(SpokenName(form.minTimeLabel), QString("Минимальное время"));
        ExpectValuesSpoken(&form);

        form.critWayButton->click();
        QCOMPARE(SpokenName(form.maxTimeLabel), QString("Максимальное время: 47 MT"));
        QCOMPARE(SpokenName(form.minTimeLabel), QString("Минимальное время: 41 MT"));
        ExpectValuesSpoken(&form);

        // Another task clears the times, and what is spoken with them.
        form.taskComboBox->setCurrentIndex(1);
        QCOMPARE(SpokenName(form.maxTimeLabel), QString("Максимальное время"));
        ExpectValuesSpoken(&form);
        form.critWayButton->click();
        QCOMPARE(SpokenName(form.minTimeLabel), QString("Минимальное время: 16 MT"));
        ExpectValuesSpoken(&form);
    }
};

QTEST_MAIN(SpokenNamesTest)
#include "SpokenNamesTest.moc"
