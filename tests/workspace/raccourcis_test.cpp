// Ctrl+A, Ctrl+C and Ctrl+V edit a focused text box; elsewhere they run their menu command.
#include "platform/fenetres.h"
#include "support/services_doubles.h"
#include "workspace/MDIfrmMenu.h"
#include "workspace/frmDateHeureSysteme.h"
#include "workspace/support/programme_temporaire.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

// With the focus in a text box, Ctrl+A, Ctrl+C and Ctrl+V select, copy and paste there and run no
// menu command. With the focus on a button, the same three keys run the three commands, each
// exactly once.
TEST(Raccourcis, EditionDansUneBoiteCommandeAilleurs)
{
    ProgrammeTemporaire programme(false);
    HorlogeFixe horloge(QDateTime(QDate(2026, 12, 14), QTime(10, 20, 37)));
    MDIfrmMenu menu;
    std::map<QString, int> commandes;
    for (const char* nom : {"mnuPointAstro", "mnuCiel", "mnuCanevasAfficher"}) {
        const QString n = QString::fromUtf8(nom);
        // Each handler counts its own command in `commandes`, so the final map shows which
        // commands ran and how often.
        menu.brancher(n, [&commandes, n] { ++commandes[n]; });
    }
    menu.show();
    menu.activateWindow();
    // Key events go to the focused widget of the active window, so the menu window has to be
    // active before any key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    frmDateHeureSysteme& dialogue = afficherReglageHeure();
    auto* txtDate = dialogue.findChild<QLineEdit*>(QStringLiteral("txtDate"));
    auto* cmdAide = dialogue.findChild<QPushButton*>(QStringLiteral("cmdAide"));

    txtDate->setFocus();
    ASSERT_TRUE(txtDate->hasFocus());
    txtDate->setText(QStringLiteral("14/12/2026"));
    txtDate->setCursorPosition(0);
    QTest::keyClick(txtDate, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(txtDate->selectedText(), QStringLiteral("14/12/2026"));
    QTest::keyClick(txtDate, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(txtDate, Qt::Key_End);
    QTest::keyClick(txtDate, Qt::Key_V, Qt::ControlModifier);
    // The paste lands after End, and the expected text is cut to the box's maxLength, which can
    // drop part of the pasted copy.
    EXPECT_EQ(txtDate->text(), QStringLiteral("14/12/202614/12/2026").left(txtDate->maxLength()));
    EXPECT_TRUE(commandes.empty());

    cmdAide->setFocus();
    ASSERT_TRUE(cmdAide->hasFocus());
    for (Qt::Key touche : {Qt::Key_A, Qt::Key_C, Qt::Key_V})
        QTest::keyClick(cmdAide, touche, Qt::ControlModifier);
    EXPECT_EQ(commandes, (std::map<QString, int>{{QStringLiteral("mnuPointAstro"), 1},
                                                 {QStringLiteral("mnuCiel"), 1},
                                                 {QStringLiteral("mnuCanevasAfficher"), 1}}));
    registre().dechargerTout();
    // Delivers the pending deleteLater deletions so that the unloaded windows are destroyed before
    // the test returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
