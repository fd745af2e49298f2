#pragma once
// Keys typed as the navigator types them, sent to widgets of a window.
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// One key pressed and released on `cible`.
inline void appuyer(QWidget* cible, int cle, const QString& texte = {})
{
    QKeyEvent appui(QEvent::KeyPress, cle, Qt::NoModifier, texte);
    QApplication::sendEvent(cible, &appui);
    QKeyEvent relache(QEvent::KeyRelease, cle, Qt::NoModifier, texte);
    QApplication::sendEvent(cible, &relache);
}

// Each character goes where the focus is; "\b" is Backspace.
inline void taper(const QString& texte)
{
    for (const QChar c : texte) {
        const int cle = c == QLatin1Char('\b') ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
        QApplication::processEvents();
        appuyer(QApplication::focusWidget(), cle, QString(c));
    }
}
