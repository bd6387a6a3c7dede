// The guide's HTML page as Qt's rich text reads it, for the help window and the printed guide.
#pragma once

#include <QRegularExpression>
#include <QString>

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
