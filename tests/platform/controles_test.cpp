/*
 * Tests lookups by object name over a main window, covering both widgets and the menu's QAction
 * objects, and two setters that put a caption or a tooltip wherever a control of that kind keeps
 * it. Each setter returns true only when it had a place to write.
 */
#include "platform/controles.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

TEST(Controles, TrouveParNomMenusCompris)
{
    QMainWindow fenetre;
    auto* mnuFichier = fenetre.menuBar()->addMenu(QStringLiteral("&Fichier"));
    mnuFichier->setObjectName(QStringLiteral("mnuFichier"));
    QAction* mnuQuitter = mnuFichier->addAction(QStringLiteral("&Quitter"));
    mnuQuitter->setObjectName(QStringLiteral("mnuQuitter"));
    auto* optLimbe0 = new QRadioButton(&fenetre);
    // The index in parentheses is part of the whole name, so "optLimbe(1)" must find the second
    // button and not the first.
    optLimbe0->setObjectName(QStringLiteral("optLimbe(0)"));
    auto* optLimbe1 = new QRadioButton(&fenetre);
    optLimbe1->setObjectName(QStringLiteral("optLimbe(1)"));
    for (int i = 0; i < 2; ++i)
        (new QLabel(&fenetre))->setObjectName(QStringLiteral("lblDouble"));

    EXPECT_EQ(trouverControle(&fenetre, QStringLiteral("mnuQuitter")), mnuQuitter);
    EXPECT_EQ(trouverControle(&fenetre, QStringLiteral("mnuFichier")), mnuFichier);
    EXPECT_EQ(trouverControle(&fenetre, QStringLiteral("optLimbe(1)")), optLimbe1);
    // Two labels share this name, so trouverControle picks neither and gives nullptr, while
    // controlesNommes still returns both.
    EXPECT_EQ(trouverControle(&fenetre, QStringLiteral("lblDouble")), nullptr) << "a shared name names none";
    EXPECT_EQ(controlesNommes(&fenetre, QStringLiteral("lblDouble")).size(), 2);
    EXPECT_EQ(trouverControle(&fenetre, QStringLiteral("absent")), nullptr);
    EXPECT_EQ(trouverControle(&fenetre, QString()), nullptr);
    // A null root gives nullptr, as an absent or empty name does.
    EXPECT_EQ(trouverControle(nullptr, QStringLiteral("mnuQuitter")), nullptr);
}

TEST(Controles, LegendeEtInfobulleSelonLeGenre)
{
    QMainWindow fenetre;
    QMenu* menu = fenetre.menuBar()->addMenu(QStringLiteral("&Fichier"));
    QAction* action = menu->addAction(QStringLiteral("&Quitter"));
    auto* bouton = new QRadioButton(&fenetre);
    auto* liste = new QComboBox(&fenetre);

    EXPECT_TRUE(definirLegende(&fenetre, QStringLiteral("Titre")));
    EXPECT_EQ(fenetre.windowTitle(), QStringLiteral("Titre"));
    EXPECT_TRUE(definirLegende(menu, QStringLiteral("&File")));
    EXPECT_EQ(menu->title(), QStringLiteral("&File"));
    // A menu's caption must also reach the action that shows the menu in the bar, or the bar would
    // keep the old text.
    EXPECT_EQ(menu->menuAction()->text(), QStringLiteral("&File"));
    EXPECT_TRUE(definirLegende(action, QStringLiteral("&Quit")));
    EXPECT_EQ(action->text(), QStringLiteral("&Quit"));
    EXPECT_TRUE(definirLegende(bouton, QStringLiteral("Limbe")));
    EXPECT_EQ(bouton->text(), QStringLiteral("Limbe"));
    // A combo box takes no caption, so the call returns false, yet it does take a tooltip below.
    EXPECT_FALSE(definirLegende(liste, QStringLiteral("x"))) << "a list has no caption";
    EXPECT_FALSE(definirLegende(nullptr, QStringLiteral("x")));

    EXPECT_TRUE(definirInfobulle(action, QStringLiteral("Ends")));
    EXPECT_EQ(action->toolTip(), QStringLiteral("Ends"));
    EXPECT_TRUE(definirInfobulle(liste, QStringLiteral("Zones")));
    EXPECT_EQ(liste->toolTip(), QStringLiteral("Zones"));
    EXPECT_FALSE(definirInfobulle(nullptr, QStringLiteral("x")));
}

} // namespace
