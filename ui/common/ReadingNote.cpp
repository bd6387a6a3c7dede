// The note of reading remarks: a framed list in the window's layout, not a box that stops the work.
#include "ReadingNote.h"

#include "DotFormat.h"
#include "Translation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

// Reads the remarks on task files and lists them in a framed panel that starts hidden. RemarksOf
// turns an exception of the reader into an empty list, so a file that fails to read adds nothing
// to the note. ShowRemarks builds the whole text anew from the list it is given, and whether any
// line came of it decides if the panel is visible. The close button just hides the panel, so
// Text() still returns the last text after that.
TFileRemarks RemarksOf(const std::string& FileName) {
    TFileRemarks remarks{QString::fromStdString(mvs::ExtractTaskName(FileName)), {}};
    // A DOT file has none, and may take its reader a while: it is not read twice.
    if (mvs::IsDotFileName(FileName))
        return remarks;
    try {
        remarks.Remarks = mvs::CheckTaskFile(FileName);
    } catch (const std::exception&) {
    }
    return remarks;
}

ReadingNote::ReadingNote(QWidget* parent) : QFrame(parent) {
    setObjectName("readingNote");
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(255, 250, 205));
    // The text colour is set together with the ground: a dark theme's light text would hardly show
    // on pale yellow.
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 4, 4);
    remarksLabel = new QLabel(this);
    remarksLabel->setObjectName("readingNoteLabel");
    // Left to itself the label guesses the format, and a name or remark that looks like markup
    // would be shown as rich text.
    remarksLabel->setTextFormat(Qt::PlainText);
    remarksLabel->setWordWrap(true);
    remarksLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    remarksLabel->setFocusPolicy(Qt::TabFocus);
    remarksLabel->setAccessibleName(tr("Замечания о чтении файлов"));
    row->addWidget(remarksLabel, 1);
    closeButton = new QToolButton(this);
    closeButton->setObjectName("readingNoteCloseButton");
    closeButton->setText(QStringLiteral("×"));
    closeButton->setToolTip(tr("Скрыть замечания"));
    closeButton->setAccessibleName(tr("Скрыть замечания"));
    row->addWidget(closeButton, 0, Qt::AlignTop);
    connect(closeButton, &QToolButton::clicked, this, &QWidget::hide);
    hide();
}

void ReadingNote::ShowRemarks(const std::vector<TFileRemarks>& Files) {
    QStringList lines;
    for (const TFileRemarks& file : Files) {
        if (file.Remarks.empty())
            continue;
        lines << tr("Файл %1 прочитан с замечаниями:").arg(file.Name);
        const int count = static_cast<int>(file.Remarks.size());
        // Of 23 remarks k takes 0 to 19, and the line after the loop reports 3 more; of exactly 20
        // there is no such line.
        for (int k = 0; k < count && k < ShownRemarks; ++k)
            lines << QStringLiteral("    ") +
                         ModelText(mvs::RemarkText(file.Remarks[static_cast<size_t>(k)]));
        if (count > ShownRemarks)
            lines << QStringLiteral("    ") + tr("и ещё замечаний: %1").arg(count - ShownRemarks);
    }
    remarksLabel->setText(lines.join(QLatin1Char('\n')));
    remarksLabel->setAccessibleDescription(lines.join(QLatin1Char('\n')));
    setVisible(!lines.isEmpty());
}

QString ReadingNote::Text() const {
    return remarksLabel->text();
}
