// "Сохранить изображение…" and the tables of the windows: what is saved is what the window shows.
#include "DrawGrafUnit.h"
#include "PictureExport.h"

#include "SavedPictures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace {

const QString Examples = QStringLiteral(MVS_EXAMPLES "/");

// Answers every message box that opens while Action runs with OK and returns their texts.
QStringList MessagesDuring(const std::function<void()>& Action) {
    QStringList texts;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    watch.start(10);
    Action();
    return texts;
}

QImage Rgb(const QImage& Image) {
    return Image.convertToFormat(QImage::Format_RGB32);
}

// The command's tool button carries the hint, the context menu of Target carries the command.
void CheckCommand(QAction* Action, QToolButton* Button, QWidget* Target) {
    QCOMPARE(Action->text(), QString("Сохранить изображение…"));
    QCOMPARE(Button->defaultAction(), Action);
    QCOMPARE(Button->toolTip(), QString("Сохранить изображение…"));
    QCOMPARE(Button->accessibleName(), QString("Сохранить изображение…"));
    QCOMPARE(Target->contextMenuPolicy(), Qt::ActionsContextMenu);
    QVERIFY(Target->actions().contains(Action));
}

} // namespace

class SavePictureTest : public QObject {
    Q_OBJECT
  private slots:
    void GraphPictureIsThePaintBoxPixelForPixel() {
        TDrawForm form;
        form.SetTaskFiles({Examples + "unequal.dat", Examples + "tree.dat"}, 2);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.TaskComboBox->setCurrentText("tree.dat");
        form.CritWayToolButtonClick();
        CheckCommand(form.SavePictureAction, form.SavePictureToolButton, form.PaintBox1);
        const QImage shown = Rgb(form.PaintBox1->grab().toImage());

        QTemporaryDir dir;
        QString next;
        form.ChoosePictureFile = [&] { return next; };
        for (const QString name : {"graph.png", "graph.svg", "graph.pdf"}) {
            next = dir.filePath(name);
            QVERIFY(MessagesDuring([&] { form.SavePictureAction->trigger(); }).isEmpty());
            QVERIFY2(QFile::exists(next), qPrintable(name));
        }
        QCOMPARE(Rgb(QImage(dir.filePath("graph.png"))), shown);
        QCOMPARE(SvgProblem(dir.filePath("graph.svg"), form.PaintBox1->size()), QString());
        QCOMPARE(PdfProblem(dir.filePath("graph.pdf"), form.PaintBox1->size()), QString());
        // The red critical path is in the vector picture too.
        const QImage fromSvg = Rgb(SvgImage(dir.filePath("graph.svg"), form.PaintBox1->size()));
        QVERIFY(fromSvg.pixelColor(shown.width() / 2, 2) == Qt::black);
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                red += fromSvg.pixel(x, y) == qRgb(255, 0, 0);
        QVERIFY(red > 100);

        // Without the critical path the saved picture has none either.
        form.TaskComboBox->setCurrentText("unequal.dat");
        const QImage plain = Rgb(form.PaintBox1->grab().toImage());
        next = dir.filePath("plain.png");
        form.SavePictureAction->trigger();
        QCOMPARE(Rgb(QImage(next)), plain);
        QVERIFY(plain != shown);
    }

    void CancelledOrFailedSaveLeavesTheWindowAsItWas() {
        TDrawForm form;
        form.SetTaskFiles({Examples + "tree.dat"}, 1);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTemporaryDir dir;
        form.ChoosePictureFile = [] { return QString(); };
        QVERIFY(MessagesDuring([&] { form.SavePictureAction->trigger(); }).isEmpty());
        QVERIFY(QDir(dir.path()).isEmpty());

        form.ChoosePictureFile = [&] { return dir.filePath("no/such/folder/graph.png"); };
        const QStringList messages = MessagesDuring([&] { form.SavePictureAction->trigger(); });
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("graph.png"), qPrintable(messages[0]));
        QVERIFY(form.isVisible());
    }
};

QTEST_MAIN(SavePictureTest)
#include "SavePictureTest.moc"
