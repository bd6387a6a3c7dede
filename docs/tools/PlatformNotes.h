// The build's tools keep Qt's notes about the offscreen platform out of the build's output; every other
// message still reaches standard error.
#pragma once

#include <QString>
#include <QtGlobal>

#include <cstdio>

inline void QuietPlatformNotes() {
    qInstallMessageHandler([](QtMsgType Type, const QMessageLogContext&, const QString& Text) {
        // What the offscreen platform cannot do, and a runtime folder a build machine need not have.
        if (Type == QtDebugMsg || Type == QtInfoMsg ||
            Text.contains(QLatin1String("This plugin does not support")) ||
            Text.contains(QLatin1String("XDG_RUNTIME_DIR")))
            return;
        fprintf(stderr, "%s\n", qPrintable(Text));
    });
}
