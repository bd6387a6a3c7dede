// The note ReadingNote: what the lenient reading changed in the task files just opened, shown in the window
// that opened them until the user closes it.
#pragma once

#include "TaskFile.h"

#include <QFrame>
#include <QString>

#include <string>
#include <vector>

class QLabel;
class QToolButton;

// One file's remarks, under the name the note shows it by.
struct TFileRemarks {
    QString Name;
    std::vector<mvs::TReadingRemark> Remarks;
};

// The remarks of reading a task file; none when it cannot be read, as its reader's message comes where
// the file is read.
TFileRemarks RemarksOf(const std::string& FileName);

class ReadingNote : public QFrame {
    Q_OBJECT
  public:
    // A note shows at most this many remarks of a file, and how many more there are.
    static constexpr int ShownRemarks = 20;

    explicit ReadingNote(QWidget* parent = nullptr);
    // Shows the remarks of the files that have any, each under its name; hides the note when none has.
    void ShowRemarks(const std::vector<TFileRemarks>& Files);
    // The note's text, as shown and spoken.
    QString Text() const;

  private:
    QLabel* remarksLabel;
    QToolButton* closeButton;
};
