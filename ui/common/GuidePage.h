// The guide's HTML page as Qt's rich text reads it, for the help window and the printed guide, its
// pictures fit to the width they are read in.
#pragma once

#include <QImage>
#include <QRegularExpression>
#include <QString>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QVariant>

#include <vector>

// The page's own style is for a browser (pixel sizes, a narrow centred column) and a figure is unknown to
// QTextDocument, which would set its caption beside the picture: both give way to plain rich text.
inline QString QtRichGuidePage(QString Html) {
    static const QRegularExpression style(QStringLiteral("<style[^>]*>.*?</style>"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression caption(QStringLiteral("<figcaption[^>]*>"));
    Html.remove(style);
    Html.replace(QStringLiteral("<figure>"), QStringLiteral("<div>"))
        .replace(QStringLiteral("</figure>"), QStringLiteral("</div>"))
        .replace(caption, QStringLiteral("<p class=\"caption\">"))
        .replace(QStringLiteral("</figcaption>"), QStringLiteral("</p>"));
    return Html;
}

// The style the guide is read in, sizes in points; the same on the screen and on paper.
inline QString GuideStyleSheet() {
    return QStringLiteral("body { color: #202020; }"
                          "h1 { font-size: 18pt; color: #1b3a5c; }"
                          "h2 { font-size: 14pt; color: #1b3a5c; }"
                          "h3 { font-size: 12pt; color: #1b3a5c; }"
                          "pre, code { font-family: monospace; }"
                          "th { background-color: #eef1f4; }"
                          "p.caption { color: #505860; }");
}

// Scales down every picture of Document wider than Widest pixels, keeping its proportions.
inline void FitGuidePictures(QTextDocument& Document, double Widest) {
    struct TPicture {
        int Position, Length;
        QTextImageFormat Format;
    };
    // Gathered first: changing a format while walking the fragments would move them under the walk.
    std::vector<TPicture> wide;
    for (QTextBlock block = Document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            // A text browser hands a picture on as the file's bytes, a document of our own as an image.
            const QVariant data = Document.resource(QTextDocument::ImageResource, QUrl(image.name()));
            const QImage picture = data.typeId() == QMetaType::QByteArray
                                       ? QImage::fromData(data.toByteArray())
                                       : data.value<QImage>();
            if (picture.isNull() || picture.width() <= Widest)
                continue;
            image.setWidth(Widest);
            image.setHeight(Widest * picture.height() / picture.width());
            wide.push_back({fragment.position(), fragment.length(), image});
        }
    for (const TPicture& picture : wide) {
        QTextCursor cursor(&Document);
        cursor.setPosition(picture.Position);
        cursor.setPosition(picture.Position + picture.Length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.Format);
    }
}
