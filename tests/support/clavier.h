#pragma once
// Keys as a keyboard sends them, for the tests of the entry windows.
#include "support/services_doubles.h"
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

// Types as the navigator does: each key goes where the focus is; "\b" is
// Backspace, and the keys that type nothing are written "⇱" Home, "⇲" End,
// "←" Left, "→" Right.
inline void taper(const QString& t)
{
    for (const QChar c : t) {
        QApplication::processEvents();
        QWidget* cible = QApplication::focusWidget();
        switch (c.unicode()) {
        case u'\b': appuyer(cible, Qt::Key_Backspace, QString(c)); break;
        case u'⇱': appuyer(cible, Qt::Key_Home); break;
        case u'⇲': appuyer(cible, Qt::Key_End); break;
        case u'←': appuyer(cible, Qt::Key_Left); break;
        case u'→': appuyer(cible, Qt::Key_Right); break;
        default: appuyer(cible, int(c.toUpper().unicode()), QString(c)); break;
        }
    }
}

// Types as taper does, at a navigator's pace: once a message comes up, the
// keys left are typed while it is up.
inline void taperSansAttendre(MessagesScriptes& messages, const QString& t)
{
    qsizetype i = 0;
    messages.pendant = [&] {
        const QString reste = t.mid(i + 1);
        i = t.size();
        taper(reste);
    };
    for (; i < t.size(); ++i)
        taper(QString(t[i]));
    messages.pendant = nullptr;
}

// A single message, that holds `attendu`.
inline void verifierMessageSeul(const MessagesScriptes& messages, const QString& attendu)
{
    ASSERT_EQ(messages.affiches.size(), 1u) << messages.textes().join(u'|').toStdString();
    EXPECT_TRUE(messages.affiches[0].texte.contains(attendu)) << messages.affiches[0].texte.toStdString();
}

// None when `attendu` is nullptr, else a single message that holds it.
inline void verifierMessageSeul(const MessagesScriptes& messages, const char* attendu)
{
    if (!attendu) {
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        return;
    }
    verifierMessageSeul(messages, QString::fromUtf8(attendu));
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
