// Ctrl+A, Ctrl+C, Ctrl+V and Ctrl+X edit a focused text box; elsewhere the
// menu's shortcuts run their command.
#include "fix/frmPointAstro.h"
#include "platform/fenetres.h"
#include "support/services_doubles.h"
#include "shell/MDIfrmMenu.h"
#include "shell/frmDateHeureSysteme.h"
#include "support/programme_temporaire.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The main window shown and active, the menu commands of the editing keys
// counted instead of run.
class Raccourcis : public ::testing::Test
{
protected:
    // Each name is copied into the lambda by value, so the counter it bumps stays right after the
    // loop's temporary is gone; `commandes[n]` starts at 0 the first time a command fires.
    void SetUp() override
    {
        for (const char* nom : {"mnuPointAstro", "mnuCiel", "mnuCanevasAfficher"}) {
            const QString n = QString::fromUtf8(nom);
            menu.brancher(n, [this, n] { ++commandes[n]; });
        }
        menu.show();
        menu.activateWindow();
        // If the main window never becomes active, SetUp stops here and the test does not run with
        // key presses that may reach no window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    }
    void TearDown() override
    {
        // Posted deferred deletes are flushed before the fixture's members, the menu among them,
        // are destroyed.
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Outside a text box the three keys run their commands, once each.
    void verifierCommandesHorsBoite(QWidget* bouton)
    {
        // Counts from earlier key presses in the same test are dropped, so each command must show
        // exactly 1 from these three keys alone.
        commandes.clear();
        bouton->setFocus();
        ASSERT_TRUE(bouton->hasFocus());
        // Ctrl+X is left out here. A key firing twice, or two keys reaching one command, would
        // show as a count of 2 or a missing entry.
        for (Qt::Key touche : {Qt::Key_A, Qt::Key_C, Qt::Key_V})
            QTest::keyClick(bouton, touche, Qt::ControlModifier);
        EXPECT_EQ(commandes, (std::map<QString, int>{{QStringLiteral("mnuPointAstro"), 1},
                                                     {QStringLiteral("mnuCiel"), 1},
                                                     {QStringLiteral("mnuCanevasAfficher"), 1}}));
    }

    ProgrammeTemporaire programme{false};
    HorlogeFixe horloge{QDateTime(QDate(2026, 12, 14), QTime(10, 20, 37))};
    MessagesScriptes messages;
    MDIfrmMenu menu;
    std::map<QString, int> commandes;
};

} // namespace

TEST_F(Raccourcis, EditionDansUneBoiteCommandeAilleurs)
{
    frmDateHeureSysteme& dialogue = afficherReglageHeure();
    auto* txtDate = dialogue.findChild<QLineEdit*>(QStringLiteral("txtDate"));
    auto* cmdAide = dialogue.findChild<QPushButton*>(QStringLiteral("cmdAide"));

    txtDate->setFocus();
    ASSERT_TRUE(txtDate->hasFocus());
    // The date is 10 characters. With the cursor at 0, the check that follows shows that Ctrl+A
    // selected everything, not that an earlier selection was kept.
    txtDate->setText(QStringLiteral("14/12/2026"));
    txtDate->setCursorPosition(0);
    QTest::keyClick(txtDate, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(txtDate->selectedText(), QStringLiteral("14/12/2026"));
    QTest::keyClick(txtDate, Qt::Key_C, Qt::ControlModifier);
    // Moving to the end clears the selection, so the paste would append 10 characters to 10,
    // giving 20. That is over the 11 the message names, so the box keeps its text and one message
    // is shown.
    QTest::keyClick(txtDate, Qt::Key_End);
    QTest::keyClick(txtDate, Qt::Key_V, Qt::ControlModifier);
    // Past the box's length the paste is refused whole, not cut.
    EXPECT_EQ(txtDate->text(), QStringLiteral("14/12/2026"));
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(messages.affiches[0].texte.contains(QStringLiteral("au plus 11 caractères")));
    messages.affiches.clear();
    // With everything selected, the paste replaces 10 characters with the same 10, which fits: no
    // message, and the text is unchanged.
    txtDate->selectAll();
    QTest::keyClick(txtDate, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(txtDate->text(), QStringLiteral("14/12/2026"));
    EXPECT_TRUE(messages.affiches.empty());
    // None of the editing keys in the box reached a menu command.
    EXPECT_TRUE(commandes.empty());

    verifierCommandesHorsBoite(cmdAide);
}

// Every box of the list window, its key filter and move-on count in place:
// select all, copy, cut, paste back.
TEST_F(Raccourcis, EditionDansLesBoitesDeLaFenetreDeListe)
{
    frmPointAstro& liste = registre().afficher<frmPointAstro>();
    QApplication::processEvents();
    const std::pair<const char*, const char*> boites[] = {
        {"txtLatDegre", "47"},  {"txtLatMinute", "30.25"}, {"cboLat", "S"},          {"txtLongDegre", "4"},
        {"txtLongMinute", "12"}, {"cboLong", "W"},          {"txtDate", "14/12/2026"}, {"txtHeures", "19"},
        {"txtMinutes", "05"},    {"txtSecondes", "45"},     {"txtHiDegres", "32"},     {"txtHiMinutes", "14.5"},
        {"TxtExcentricite", "7"}, {"txtCollimation", "-12"}, {"txtElevation", "3"},
    };
    for (const auto& [nom, valeur] : boites) {
        SCOPED_TRACE(nom);
        QWidget* boite = liste.findChild<QWidget*>(QString::fromLatin1(nom));
        ASSERT_NE(boite, nullptr);
        auto* combo = qobject_cast<QComboBox*>(boite);
        // For an editable combo box the text and selection live in its line edit, while the key
        // presses go to the combo itself, which holds the focus.
        QLineEdit* ligne = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(boite);
        ASSERT_NE(ligne, nullptr);
        const QString texte = QString::fromLatin1(valeur);
        boite->setFocus();
        ASSERT_TRUE(boite->hasFocus());
        ligne->setText(texte);
        ligne->setCursorPosition(0);

        QTest::keyClick(boite, Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(ligne->selectedText(), texte);
        QTest::keyClick(boite, Qt::Key_C, Qt::ControlModifier);
        // The cut must empty the box. The paste then brings back the copied text, so a round trip
        // that loses or alters characters fails the next check.
        QTest::keyClick(boite, Qt::Key_X, Qt::ControlModifier);
        EXPECT_TRUE(ligne->text().isEmpty());
        QTest::keyClick(boite, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(ligne->text(), texte);
        // Focus is checked after the paste, so a box that moves the keyboard on once it is full
        // would fail here.
        EXPECT_TRUE(boite->hasFocus());
        EXPECT_TRUE(commandes.empty());
    }

    // The same three keys are then tried on a button of the list window, where they must run their
    // commands.
    verifierCommandesHorsBoite(liste.findChild<QPushButton*>(QStringLiteral("cmdAjouter")));
}
