// The keyboard across the work windows: Tab and Shift+Tab reach every button
// of every window and leave every grid; a window that closes gives the
// keyboard back to the control the navigator last had, however Tab went round.
#include "shell/MDIfrmMenu.h"

#include "almanac/frmSoleil.h"
#include "deadreckoning/frmEntretenirEstime.h"
#include "deadreckoning/frmHistorique.h"
#include "ephemeris/temps.h"
#include "fix/frmPointAstro.h"
#include "logbook/frmAjouterSaisi.h"
#include "logbook/frmDateHeureEstime.h"
#include "navigation/Journal.h"
#include "platform/dossierdata.h"
#include "platform/drapeaux.h"
#include "platform/fenetres.h"
#include "sheet/frmCanevas.h"
#include "support/programme_temporaire.h"
#include "support/services_doubles.h"
#include "texts/langue.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

class Clavier : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(creerDossierData());
        chargerCatalogue();
        fuseauCourant = 0;
        lettreFuseauCourant = QStringLiteral("Z");
        correctionHorloge = 0;
        menu.resize(1366, 740);
        menu.show();
        menu.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    }
    void TearDown() override { toutFermer(); }

    void toutFermer()
    {
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        definirEstimeDemarree(false);
    }
    void ouvrir(const char* entree)
    {
        menu.entree(QString::fromLatin1(entree))->trigger();
        QApplication::processEvents();
    }
    template <class T = QWidget>
    T* w(QWidget* fenetre, const char* nom)
    {
        T* c = fenetre->findChild<T*>(QString::fromLatin1(nom));
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }

    ProgrammeTemporaire programme{false};
    HorlogeFixe horloge{QDateTime(QDate(2026, 3, 4), QTime(9, 15, 2))};
    MessagesScriptes messages;
    FichiersScriptes fichiers;
    MDIfrmMenu menu;
};

QString nomDe(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Tab (or Shift+Tab) pressed from the window's first control, twice round its
// controls: every shown button is reached, and no grid keeps the keyboard or
// has its row moved by it.
::testing::AssertionResult toutAtteint(Fenetre& fenetre, bool arriere)
{
    QList<QWidget*> controles;
    for (QWidget* w = fenetre.nextInFocusChain(); w && w != &fenetre; w = w->nextInFocusChain())
        if (fenetre.isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            controles.append(w);
    if (controles.isEmpty())
        return ::testing::AssertionFailure() << "no control takes the keyboard";
    controles.front()->setFocus(Qt::TabFocusReason);

    QSet<QWidget*> atteints;
    QStringList fautes;
    auto faute = [&](const QString& f) {
        if (!fautes.contains(f))
            fautes << f;
    };
    for (qsizetype i = 0; i < 2 * controles.size() + 2; ++i) {
        QWidget* ici = QApplication::focusWidget();
        if (!ici || !fenetre.isAncestorOf(ici)) {
            faute(QStringLiteral("the keyboard left the window"));
            break;
        }
        atteints.insert(ici);
        auto* grille = qobject_cast<QTableWidget*>(ici);
        const QModelIndex cellule = grille ? grille->currentIndex() : QModelIndex();
        if (arriere)
            QTest::keyClick(ici, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(ici, Qt::Key_Tab);
        if (grille && QApplication::focusWidget() == grille)
            faute(nomDe(grille) + QStringLiteral(" keeps Tab"));
        if (grille && grille->currentIndex() != cellule)
            faute(nomDe(grille) + QStringLiteral(" moved its current row on Tab"));
    }
    for (QPushButton* bouton : fenetre.findChildren<QPushButton*>())
        if (bouton->isVisible() && bouton->isEnabled() && !atteints.contains(bouton))
            faute(nomDe(bouton) + QStringLiteral(" never reached"));
    for (QTableWidget* grille : fenetre.findChildren<QTableWidget*>())
        if (grille->isVisible() && grille->isEnabled() && !atteints.contains(grille))
            faute(nomDe(grille) + QStringLiteral(" never reached"));
    if (fautes.isEmpty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << fautes.join(QStringLiteral(", ")).toStdString();
}

} // namespace

// Every window of the program as the navigator opens it. The about box is
// left out: any key closes it. The dormant GPS window is never shown.
TEST_F(Clavier, TabAtteintChaqueBoutonEtQuitteLesGrilles)
{
    auto menuEntree = [this](const char* entree) { return [this, entree] { ouvrir(entree); }; };
    const std::pair<const char*, std::function<void()>> fenetres[] = {
        {"frmPointAstro", menuEntree("mnuPointAstro")},
        {"frmLissage",
         [this] {
             ouvrir("mnuPointAstro");
             w<QPushButton>(registre().chargee<frmPointAstro>(), "cmdLissage")->click();
         }},
        {"frmSextant", menuEntree("mnuCorrections")},
        {"frmCiel", menuEntree("mnuCiel")},
        {"frmSoleil", menuEntree("mnuLeverCoucher")},
        {"frmAffichage", menuEntree("mnuPlanetes")},
        {"frmJournal", menuEntree("mnuJournalNouveau")},
        {"frmAjouterSaisi", [] { registre().afficher(registre().fenetre<frmAjouterSaisi>()); }},
        {"frmDateHeureEstime", [] { registre().afficher(registre().fenetre<frmDateHeureEstime>()); }},
        {"frmDemarrerEstime", menuEntree("mnuDemarrer")},
        {"frmEntretenirEstime", [] { registre().afficher<frmEntretenirEstime>(); }},
        {"frmHistorique", [] { registre().afficher<frmHistorique>(); }},
        {"frmCanevas", [] { registre().afficher<frmCanevas>(); }},
        {"frmDateHeureSysteme", menuEntree("mnuDateHeure")},
        {"frmLangue", menuEntree("mnuSetLanguage")},
        {"frmDemonstration", menuEntree("mnuDemonstration")},
    };
    for (const auto& [nom, ouvrirFenetre] : fenetres) {
        SCOPED_TRACE(nom);
        ouvrirFenetre();
        Fenetre* fenetre = registre().chargee(QString::fromLatin1(nom));
        ASSERT_NE(fenetre, nullptr);
        registre().afficher(*fenetre);
        QWidget* active = fenetre->isWindow() ? static_cast<QWidget*>(fenetre) : &menu;
        active->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(active));
        ASSERT_TRUE(fenetre->isVisible());
        EXPECT_TRUE(toutAtteint(*fenetre, false));
        EXPECT_TRUE(toutAtteint(*fenetre, true));
        // The arrows still move among the cells.
        for (QTableWidget* grille : fenetre->findChildren<QTableWidget*>()) {
            grille->setCurrentCell(1, 0);
            grille->setFocus(Qt::TabFocusReason);
            QTest::keyClick(grille, Qt::Key_Down);
            EXPECT_EQ(grille->currentRow(), 2) << nomDe(grille).toStdString();
            EXPECT_EQ(QApplication::focusWidget(), grille);
        }
        toutFermer();
    }
}

// Shift+Tab went round the list window, its latitude box was clicked again,
// and another window opened and closed: the keyboard is back in the box, where
// Enter neither closes the list window nor enters its fix once more.
TEST_F(Clavier, LeClavierRevientOuLeNavigateurTapait)
{
    for (const bool avecPoint : {false, true}) {
        SCOPED_TRACE(avecPoint ? "a fix shown" : "no fix");
        ouvrir("mnuPointAstro");
        frmPointAstro* liste = registre().chargee<frmPointAstro>();
        ASSERT_NE(liste, nullptr);
        if (avecPoint) {
            w<QLineEdit>(liste, "txtLatDegre")->setText(QStringLiteral("47"));
            w<QLineEdit>(liste, "txtLatMinute")->setText(QStringLiteral("30.25"));
            w<QLineEdit>(liste, "txtLongDegre")->setText(QStringLiteral("4"));
            w<QComboBox>(liste, "cboLong")->setCurrentIndex(1);
            w<QPushButton>(liste, "cmd3")->click();
            w<QLineEdit>(liste, "txtHiDegres")->setText(QStringLiteral("32"));
            w<QLineEdit>(liste, "txtHiMinutes")->setText(QStringLiteral("14.5"));
            w<QLineEdit>(liste, "txtElevation")->setText(QStringLiteral("0"));
            w<QPushButton>(liste, "cmd4")->click();
            w<QPushButton>(liste, "cmdAjouter")->click();
            ASSERT_TRUE(liste->pointAffiche());
            w<QPushButton>(liste, "cmdAjouterAuJournal")->click();
            ASSERT_TRUE(journalOuvert());
            registre().afficher(*liste);
        }
        const int points = journalOuvert() ? journal().nombrePoints() : 0;

        auto* latitude = w<QLineEdit>(liste, "txtLatDegre");
        QTest::mouseClick(latitude, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), latitude);
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QTest::mouseClick(latitude, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), latitude);

        ouvrir("mnuLeverCoucher");
        frmSoleil* soleil = registre().chargee<frmSoleil>();
        ASSERT_NE(soleil, nullptr);
        ASSERT_TRUE(soleil->isAncestorOf(QApplication::focusWidget()));
        w<QPushButton>(soleil, "cmdFermer")->click();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), latitude)
            << (QApplication::focusWidget() ? nomDe(QApplication::focusWidget()).toStdString() : "none");

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(registre().chargee<frmPointAstro>(), liste);
        EXPECT_EQ(journalOuvert() ? journal().nombrePoints() : 0, points);
        toutFermer();
    }
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}
