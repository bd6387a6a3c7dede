// Answering modal windows from inside their own event loops, for the window tests.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

// Calls Answer with the first modal window other than Previous, from inside that window's event loop.
inline void WhenModal(std::function<void(QWidget*)> Answer, QWidget* Previous = nullptr, int Tries = 500) {
    QTimer::singleShot(10, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != Previous && modal->isVisible())
            Answer(modal);
        else if (Tries > 0)
            WhenModal(Answer, Previous, Tries - 1);
    });
}
