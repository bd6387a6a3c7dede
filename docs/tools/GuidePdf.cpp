// The guide's HTML page printed as a PDF for a handout, with its pictures, through QTextDocument.
// Usage: mvs-guide-pdf PAGE.html OUT.pdf
#include "GuidePage.h"
#include "PlatformNotes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace {

// The widest a picture is printed, in the document's pixels: within the text width of an A4 page.
constexpr double WidestPicture = 600;
// The pictures are screen pixels: printed at the screen's resolution they keep their size.
constexpr int Resolution = 96;
// Paper takes a smaller body and code than the screen.
const char* const PaperSizes =
    "body { font-size: 10pt; } pre, code { font-size: 8.5pt; } p.caption { font-size: 9pt; }";
// QTextDocument::print keeps 2 cm of its own around the text, which leaves 170 mm of an A4 page's width.
constexpr double MarginMm = 0;

// The page's pictures, named relative to it; a document outside a text browser loads none by itself.
class TPage : public QTextDocument {
  public:
    explicit TPage(const QString& Folder) : FFolder(Folder) {}

  protected:
    QVariant loadResource(int Type, const QUrl& Name) override {
        if (Type == QTextDocument::ImageResource && Name.isRelative()) {
            const QImage picture(FFolder.filePath(Name.path()));
            if (!picture.isNull())
                return picture;
        }
        return QTextDocument::loadResource(Type, Name);
    }

  private:
    QDir FFolder;
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        fprintf(stderr, "usage: mvs-guide-pdf PAGE.html OUT.pdf\n");
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuietPlatformNotes();
    QGuiApplication app(argc, argv);
    const QString pageName = QString::fromLocal8Bit(argv[1]);
    const QString outName = QString::fromLocal8Bit(argv[2]);
    QFile page(pageName);
    if (!page.open(QIODevice::ReadOnly)) {
        fprintf(stderr, "mvs-guide-pdf: %s: %s\n", argv[1], qPrintable(page.errorString()));
        return 1;
    }
    TPage document(QFileInfo(pageName).absolutePath());
    document.setDefaultStyleSheet(GuideStyleSheet() + QString::fromLatin1(PaperSizes));
    document.setHtml(QtRichGuidePage(QString::fromUtf8(page.readAll())));
    FitGuidePictures(document, WidestPicture);

    // Written beside the target and renamed over it: a failed print leaves the old file whole.
    QSaveFile out(outName);
    if (!out.open(QIODevice::WriteOnly)) {
        fprintf(stderr, "mvs-guide-pdf: %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    {
        QPdfWriter pdf(&out);
        pdf.setResolution(Resolution);
        pdf.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        pdf.setCreator(QStringLiteral("Моделирование МВС"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm),
                                      QPageLayout::Millimeter));
        document.print(&pdf);
    }
    if (!out.commit()) {
        fprintf(stderr, "mvs-guide-pdf: %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
