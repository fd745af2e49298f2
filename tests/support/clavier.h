#pragma once
// Keys as a keyboard sends them, for the tests of the entry windows.
#include "support/touches_bureau.h"

#include <QApplication>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <initializer_list>

inline void appuyer(QWidget* cible, int cle, const QString& t = {})
{
    envoyerTouche(cible, cle, Qt::NoModifier, t);
}

// Types as the navigator does: each key goes where the focus is; "\b" is Backspace.
inline void taper(const QString& t)
{
    for (const QChar c : t) {
        const int cle = c == QLatin1Char('\b') ? int(Qt::Key_Backspace) : int(c.toUpper().unicode());
        QApplication::processEvents();
        appuyer(QApplication::focusWidget(), cle, QString(c));
    }
}

// The name of the widget with the focus.
inline QString focus()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

struct Fleche
{
    const char* depuis;
    int cle;
    const char* vers;
};

// Each arrow pressed in its field moves the focus to the field named.
inline void verifierFleches(QWidget* fenetre, std::initializer_list<Fleche> fleches)
{
    for (const Fleche& f : fleches) {
        SCOPED_TRACE(f.depuis);
        auto* depuis = fenetre->findChild<QWidget*>(QString::fromLatin1(f.depuis));
        ASSERT_NE(depuis, nullptr);
        depuis->setFocus();
        appuyer(depuis, f.cle);
        EXPECT_EQ(focus(), QString::fromLatin1(f.vers));
    }
}
