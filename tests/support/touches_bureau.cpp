/*
 * Sends keys to a line edit as a keyboard would and checks four behaviours of every entry field:
 * Delete, typing over a selection, Tab and Shift+Tab. envoyerTouche delivers a press and then a
 * release at once through sendEvent, so each key has acted before the next line runs.
 * verifierTouchesBureau runs the checks in a fixed order, setting the text and focus again before
 * each one. Each failure is traced with the field's object name.
 */
#include "support/touches_bureau.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

void envoyerTouche(QWidget* cible, int cle, int modificateurs, const QString& texte)
{
    // The int is turned into Qt's flag type, and the press and the release carry the same
    // modifiers and text.
    const auto mod = Qt::KeyboardModifiers(modificateurs);
    QKeyEvent appui(QEvent::KeyPress, cle, mod, texte);
    QApplication::sendEvent(cible, &appui);
    QKeyEvent relache(QEvent::KeyRelease, cle, mod, texte);
    QApplication::sendEvent(cible, &relache);
}

void verifierTouchesBureau(QLineEdit* champ)
{
    // ASSERT returns from this function on a null field, so nothing below dereferences it.
    ASSERT_NE(champ, nullptr);
    SCOPED_TRACE(champ->objectName().toStdString());
    QWidget* fenetre = champ->window();

    champ->setFocus();
    champ->setText(QStringLiteral("12"));
    champ->deselect();
    champ->setCursorPosition(0);
    // The cursor sits before "1", so Delete must remove "1" and leave "2".
    envoyerTouche(champ, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7F)));
    EXPECT_EQ(champ->text(), QStringLiteral("2"));
    EXPECT_EQ(fenetre->focusWidget(), champ) << "Delete moved the focus";

    // Typed keys replace a selection, and a field that moves on when full
    // counts only what stays beside it: "20" over a selected "19" is "20".
    champ->setFocus();
    champ->setText(QStringLiteral("19"));
    champ->selectAll();
    // Each key goes to whatever has the focus at that moment, so a field that hands on the focus
    // when full still receives the keys as a user's would.
    for (const QChar c : QStringLiteral("20"))
        envoyerTouche(fenetre->focusWidget(), c.unicode(), Qt::NoModifier, QString(c));
    EXPECT_EQ(champ->text(), QStringLiteral("20"));

    champ->clear();
    champ->setFocus();
    // The field is empty and must stay empty: Tab moves the focus and inserts no tab character.
    envoyerTouche(champ, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_NE(fenetre->focusWidget(), champ) << "Tab left the focus in place";
    EXPECT_TRUE(champ->text().isEmpty());

    champ->setFocus();
    envoyerTouche(champ, Qt::Key_Backtab, Qt::ShiftModifier, QStringLiteral("\t"));
    EXPECT_NE(fenetre->focusWidget(), champ) << "Shift+Tab left the focus in place";
    EXPECT_TRUE(champ->text().isEmpty());
}
