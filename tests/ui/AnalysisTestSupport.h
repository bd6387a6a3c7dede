// Small task files, the eight tasks of the benchmarks, a message box catcher and waiting for work on other
// threads, for the tests of the summary diagram and the search.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include "TempFolder.h"

#include <functional>
#include <string>
#include <vector>

// The eight tasks of 20 nodes the benchmarks use: a sweep or a search of them runs long enough to be
// watched while it runs.
inline std::vector<std::string> BenchTasks() {
    std::vector<std::string> files;
    for (int t = 1; t <= 8; ++t)
        files.push_back(MVS_EXAMPLES "/../bench/data/T" + std::to_string(t) + ".dat");
    return files;
}

// Lets the window's events run until Done holds; false when a minute passes first.
inline bool WaitUntil(const std::function<bool()>& Done) {
    return QTest::qWaitFor(Done, 60000);
}

// The three ways a user closes a window at work, as the rows of a data-driven test's "how" column.
inline void AddClosingWays() {
    QTest::addColumn<int>("how");
    QTest::newRow("Закрыть") << 0;
    QTest::newRow("close box") << 1;
    QTest::newRow("Escape") << 2;
}

// Closes Window the way row How of AddClosingWays names: its Close button, the close box or Escape.
inline void CloseBy(int How, QWidget& Window, QAbstractButton& CloseButton) {
    if (How == 0)
        CloseButton.click();
    else if (How == 1)
        Window.close();
    else
        QTest::keyClick(&Window, Qt::Key_Escape);
}

// Task files written with CR LF line ends into a folder removed with the fixture.
class TTaskFiles {
  public:
    // Writes the lines as one task file and returns its path.
    std::string Write(const QString& Name, const QStringList& Lines) {
        const QString path = QString::fromStdString(Folder.File(Name.toStdString()));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write((Lines.join("\r\n") + "\r\n").toUtf8());
        return path.toStdString();
    }
    std::string Missing() const { return Folder.File("missing.dat"); }

    const TTempFolder Folder;
    // One node of 10 ticks.
    std::string Ten = Write("ten.dat", {"1", "0", "10"});
    // One node of 30 ticks.
    std::string Thirty = Write("thirty.dat", {"1", "0", "30"});
    // One node as long as the model's clock allows no run to be.
    std::string Huge = Write("huge.dat", {"1", "0", "65000"});
    // Node 2 waits for input that nobody sends: no run can be modelled.
    std::string Stuck = Write("stuck.dat", {"3", "0 0 1", "0 0 1", "0 0 0", "1 1 1"});
    // Node 1 feeds nodes 2 and 3, which feed node 4: on two processors a transfer needs a second bus.
    std::string Fork = Write("fork.dat", {"4", "0 1 1 0", "0 0 0 1", "0 0 0 1", "0 0 0 0", "2 9 9 1"});
};

// Answers every message box that opens while it lives with OK, keeping its icon and text.
class TMessageCatcher {
  public:
    TMessageCatcher() {
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            Texts << box->text();
            Icons << box->icon();
            box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
        });
        Timer.start(5);
    }
    QStringList Texts;
    QList<QMessageBox::Icon> Icons;

  private:
    QTimer Timer;
};
