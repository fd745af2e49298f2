// The dead-reckoning windows driven as the navigator drives them: start,
// change, history and its refresh, re-fix, deletion, stop and the closings.
#include "texts/saisie.h"
#include "platform/auteurs.h"
#include "support/clavier.h"
#include "support/locale_guard.h"
#include "ephemeris/temps.h"
#include "platform/drapeaux.h"
#include "platform/fenetres.h"
#include "support/services_doubles.h"
#include "support/touches_bureau.h"
#include "navigation/CalculsEstime.h"
#include "shell/MDIfrmMenu.h"
#include "deadreckoning/frmDemarrerEstime.h"
#include "deadreckoning/frmEntretenirEstime.h"
#include "deadreckoning/frmHistorique.h"
#include "support/loxodromie.h"
#include "support/programme_temporaire.h"
#include "support/visees.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// Lets the timer fire once, then puts its interval back.
void declencher(QTimer* minuterie)
{
    QSignalSpy tic(minuterie, &QTimer::timeout);
    const int intervalle = minuterie->interval();
    minuterie->start(1);
    EXPECT_TRUE(tic.wait(1000));
    minuterie->start(intervalle);
}

struct ChampRefuse
{
    const char* champ;
    const char* valeur;
    QString message;
};

// What the start and the change window both refuse: a date or a time that is
// not one, a course, set or speed that no vessel has.
std::vector<ChampRefuse> champsRefusesDeLEstime()
{
    const QString heure = QStringLiteral("L'heure n'est pas correcte");
    const QString cap = QStringLiteral(" de 000 à 360.");
    const QString vitesse = QStringLiteral(" de 0 à 99,9 noeuds.");
    return {
        {"txtDate", "31/02/2026", messageDateIncorrecte(QStringLiteral("31/02/2026"))},
        {"txtHeure", "24", heure},
        {"txtHeure", "9 ", heure},
        {"txtHeure", "9h", heure},
        {"txtMinute", "5 ", heure},
        {"txtMinute", "60", heure},
        {"txtHeure", "", QStringLiteral("Entrez l'heure.")},
        {"txtMinute", "", QStringLiteral("Entrez les minutes de l'heure.")},
        {"txtCapVrai2", "400", QStringLiteral("Entrez le cap vrai") + cap},
        {"txtDerive2", "-95", QStringLiteral("Entrez la dérive de -90 à 90.")},
        {"txtRouteSurface2", "400", QStringLiteral("Entrez la route surface") + cap},
        {"txtVitesseSurface2", "130", QStringLiteral("Entrez la vitesse surface") + vitesse},
        {"txtPorteAu2", "361", QStringLiteral("Entrez la direction du courant (porte au)") + cap},
        {"txtVitesseCourant2", "100", QStringLiteral("Entrez la vitesse du courant") + vitesse},
        {"txtRouteFond2", "400", QStringLiteral("Entrez la route fond") + cap},
        {"txtVitesseFond2", "9999", QStringLiteral("Entrez la vitesse fond") + vitesse},
    };
}

class Estime : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fuseauCourant = 0;
        lettreFuseauCourant = QStringLiteral("Z");
        menu.resize(1366, 768);
        menu.show();
    }
    void TearDown() override
    {
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fuseauCourant = 0;
        lettreFuseauCourant = QStringLiteral("Z");
    }

    template <class T = QWidget>
    T* w(QWidget* fenetre, const char* nom)
    {
        T* c = fenetre ? fenetre->findChild<T*>(QString::fromLatin1(nom)) : nullptr;
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }
    frmDemarrerEstime* demarrage() { return registre().chargee<frmDemarrerEstime>(); }
    frmEntretenirEstime* entretien() { return registre().chargee<frmEntretenirEstime>(); }
    frmHistorique* historique() { return registre().chargee<frmHistorique>(); }
    // What the navigator typed, without going through the keys.
    void saisir(QWidget* f, const char* nom, const char* t)
    {
        ecrireBoite(*w<QLineEdit>(f, nom), QString::fromUtf8(t), Auteur::Navigateur);
    }
    QString texte(QWidget* f, const char* nom)
    {
        if (auto* l = f->findChild<QLabel*>(QString::fromLatin1(nom)))
            return l->text();
        return w<QLineEdit>(f, nom)->text();
    }
    void cliquer(QWidget* f, const char* nom) { w<QPushButton>(f, nom)->click(); }
    void menuEstime(const char* entree) { menu.entree(QString::fromLatin1(entree))->trigger(); }
    bool actif(const char* entree) { return menu.entree(QString::fromLatin1(entree))->isEnabled(); }
    QString cellule(int r, int c) { return w<QTableWidget>(historique(), "grdH")->item(r, c)->text(); }
    QStringList ligneGrille(int r)
    {
        QStringList cellules;
        for (int c = 0; c < 5; ++c)
            cellules << cellule(r, c);
        return cellules;
    }
    void rafraichir() { historique()->Timer1_Timer(); }

    // From the menu: 14/12/2026 0800 Z (unless told) at 47°30 N 004°12 W,
    // heading 045 at 10 knots (unless told).
    void demarrerEstime(const char* heure = "08", const char* minute = "00", const char* cap = "045",
                        const char* vitesse = "10")
    {
        menuEstime("mnuDemarrer");
        frmDemarrerEstime* f = demarrage();
        ASSERT_NE(f, nullptr);
        saisir(f, "txtHeure", heure);
        saisir(f, "txtMinute", minute);
        demarrerALHeureSaisie(f, "14/12/2026", cap, vitesse);
    }
    // The start window opened from the menu with the keyboard, its date box
    // holding the focus; nullptr where this platform gives no keyboard focus.
    frmDemarrerEstime* demarrageAuClavier()
    {
        menu.activateWindow();
        QApplication::processEvents();
        if (!menu.isActiveWindow())
            return nullptr;
        menuEstime("mnuDemarrer");
        frmDemarrerEstime* f = demarrage();
        EXPECT_EQ(QApplication::focusWidget(), w(f, "txtDate"));
        return f;
    }
    // A start at 0800 on the date typed, which must be 14 December 2026.
    void demarrerALaDateTapee(frmDemarrerEstime* f)
    {
        saisir(f, "txtHeure", "08");
        saisir(f, "txtMinute", "00");
        demarrerALHeureSaisie(f, nullptr);
        EXPECT_EQ(historiqueEstime().lignes.front().date, valeurDate(QDate(2026, 12, 14)));
    }
    // The rest of that start, at the time the window's boxes hold (and the
    // date, unless given), on the heading and speed given.
    void demarrerALHeureSaisie(frmDemarrerEstime* f, const char* date = "14/12/2026", const char* cap = "045",
                               const char* vitesse = "10")
    {
        if (date)
            saisir(f, "txtDate", date);
        saisir(f, "txtLatDegre", "47");
        saisir(f, "txtLatMinute", "30");
        w<QComboBox>(f, "cboLat")->setCurrentIndex(0);
        saisir(f, "txtLongDegre", "4");
        saisir(f, "txtLongMinute", "12");
        w<QComboBox>(f, "cboLong")->setCurrentIndex(1);
        saisir(f, "txtCapVrai2", cap);
        saisir(f, "txtVitesseSurface2", vitesse);
        cliquer(f, "cmdDemarrer");
        ASSERT_TRUE(estimeDemarree());
    }
    // A change of course or speed at `heure` (hours and minutes) of 14/12/2026.
    void changer(const char* heure, const char* minute, const char* cap, const char* vitesse)
    {
        menuEstime("mnuEntretenir");
        frmEntretenirEstime* f = entretien();
        ASSERT_NE(f, nullptr);
        saisir(f, "txtHeure", heure);
        saisir(f, "txtMinute", minute);
        saisir(f, "txtCapVrai2", cap);
        saisir(f, "txtVitesseSurface2", vitesse);
        cliquer(f, "cmdModifier");
    }

    // From the menu at `heure`00 of 14/12/2026 in the current zone, heading
    // 245 at 12 knots in a current setting `porteAu` at `vitesseCourant` knots.
    void demarrerDansUnCourant(const char* heure, const char* porteAu, const char* vitesseCourant)
    {
        menuEstime("mnuDemarrer");
        frmDemarrerEstime* f = demarrage();
        ASSERT_NE(f, nullptr);
        saisir(f, "txtHeure", heure);
        saisir(f, "txtMinute", "00");
        saisir(f, "txtPorteAu2", porteAu);
        saisir(f, "txtVitesseCourant2", vitesseCourant);
        demarrerALHeureSaisie(f, "14/12/2026", "245", "12");
    }

    // A day in zone O: started at 0800 O (0600 Z) on heading 245 at 12 knots
    // with a current, four changes of heading and speed follow (0900, 1000,
    // 1100 and 1145 O, the current unchanged); the clock reads 1203 O.
    void voyageDeQuatreChangements()
    {
        fuseauCourant = 2;
        lettreFuseauCourant = QStringLiteral("O");
        horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(12, 3, 30));
        demarrerDansUnCourant("08", "160", "0.5");
        ASSERT_EQ(historiqueEstime().lignes.front().route + u' ' + historiqueEstime().lignes.front().vitesse,
                  QStringLiteral("243 12.1"));
        changer("09", "00", "260", "11");
        changer("10", "00", "280", "10");
        changer("11", "00", "290", "8");
        changer("11", "45", "305", "9.5");
        ASSERT_EQ(historiqueEstime().lignes.size(), 5);
        ASSERT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();
    }
    // Ground course and speed of a history row, as numbers.
    std::pair<double, double> routeVitesse(qsizetype ligne)
    {
        const LigneEstime& l = historiqueEstime().lignes.at(ligne);
        return {l.route.toDouble(), l.vitesse.toDouble()};
    }
    // The eight element fields of a column ("2": the new elements).
    QStringList elementsAffiches(QWidget* f, const char* colonne)
    {
        QStringList textes;
        for (const char* nom : {"txtCapVrai", "txtDerive", "txtRouteSurface", "txtVitesseSurface", "txtPorteAu",
                                "txtVitesseCourant", "txtRouteFond", "txtVitesseFond"})
            textes << texte(f, (QByteArray(nom) + colonne).constData());
        return textes;
    }
    static QStringList textesElements(const TextesElements& e)
    {
        return {e.capVrai, e.derive, e.routeSurface, e.vitesseSurface,
                e.porteAu, e.vitesseCourant, e.routeFond, e.vitesseFond};
    }
    void recalerA(frmDemarrerEstime* f, const char* latDegres, const char* longDegres)
    {
        saisir(f, "txtLatDegre", latDegres);
        saisir(f, "txtLatMinute", "0");
        saisir(f, "txtLongDegre", longDegres);
        saisir(f, "txtLongMinute", "0");
        cliquer(f, "cmdDemarrer");
    }

    ProgrammeTemporaire programme{false};
    HorlogeFixe horloge{QDateTime(QDate(2026, 12, 14), QTime(10, 0, 30))};
    MessagesScriptes messages;
    MDIfrmMenu menu;
};

} // namespace

TEST_F(Estime, DemarrerEntretenirArreter)
{
    fuseauCourant = 0;
    EXPECT_TRUE(actif("mnuDemarrer"));
    EXPECT_FALSE(actif("mnuHistorique"));
    demarrerEstime();
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();

    // Running: the other entries, the history at the top left, the change window.
    EXPECT_FALSE(actif("mnuDemarrer"));
    for (const char* entree : {"mnuEntretenir", "mnuRecaler", "mnuHistorique"})
        EXPECT_TRUE(actif(entree)) << entree;
    EXPECT_FALSE(demarrage()->isVisible());
    ASSERT_NE(historique(), nullptr);
    EXPECT_TRUE(historique()->isVisible());
    EXPECT_EQ(historique()->cadre().pos(), QPoint(0, 0));
    ASSERT_NE(entretien(), nullptr);
    EXPECT_TRUE(entretien()->isVisible());

    frmHistorique* h = historique();
    EXPECT_EQ(texte(h, "lblDate"), QStringLiteral("14/12/2026"));
    EXPECT_EQ(texte(h, "lblHeure"), QStringLiteral("0800 Z"));
    EXPECT_EQ(texte(h, "lblLatDeg") + texte(h, "lblLatMinute") + texte(h, "lblLatHem"), QStringLiteral("4730N"));
    EXPECT_EQ(texte(h, "lblLongDeg") + texte(h, "lblLongMinute") + texte(h, "lblLongHem"), QStringLiteral("412W"));
    EXPECT_EQ(ligneGrille(0), (QStringList{"   Date", " Heure", " n", "Route", "Vitesse"}));
    EXPECT_EQ(ligneGrille(1), (QStringList{"14/12/2026", "0800 Z", "0", "045", "10.0"}));
    EXPECT_EQ(w<QTableWidget>(h, "grdH")->rowCount(), 40);
    // Shown at once by its activation: 20 miles NE at the clock's 1000 Z.
    EXPECT_EQ(texte(h, "lbl15"), QStringLiteral("14/12/2026"));
    EXPECT_EQ(texte(h, "lbl17"), QStringLiteral("10:00:30 Z"));
    EXPECT_EQ(texte(h, "lbl20"), QStringLiteral("47°44,14 N\n 003°51,02 W"));

    // The change window, dated by the clock, holds the start's elements in both columns.
    frmEntretenirEstime* e = entretien();
    EXPECT_EQ(texte(e, "txtDate"), QStringLiteral("14/12/2026"));
    EXPECT_EQ(texte(e, "txtHeure") + texte(e, "txtMinute"), QStringLiteral("1000"));
    for (const char* nom : {"txtRouteFond", "txtRouteFond2"})
        EXPECT_EQ(texte(e, nom), QStringLiteral("045")) << nom;
    EXPECT_FALSE(w(e, "txtRouteFond")->isEnabled());

    // Eastward from 0900: the grid shows it at once, the position at the next refresh.
    changer("09", "00", "090", "10");
    EXPECT_FALSE(entretien()->isVisible());
    EXPECT_EQ(ligneGrille(2), (QStringList{"14/12/2026", "0900 Z", "0", "090", "10.0"}));
    EXPECT_EQ(texte(e, "txtRouteFond"), QStringLiteral("090"));
    EXPECT_EQ(texte(h, "lbl20"), QStringLiteral("47°44,14 N\n 003°51,02 W"));
    rafraichir();
    EXPECT_EQ(texte(h, "lbl20"), QStringLiteral("47°37,07 N\n 003°46,69 W"));
    const std::optional<TypePosition> ici = positionEstimeeBord(heureBord());
    ASSERT_TRUE(ici);

    // "Arrê&ter": No keeps it running; Yes stops everything.
    messages.reponses = {ReponseMessage::Non};
    cliquer(h, "cmdFermer");
    EXPECT_EQ(messages.textes().last(), QStringLiteral("Voulez-vous arrêter le calculateur\n             d'estime ?"));
    EXPECT_TRUE(estimeDemarree());
    EXPECT_EQ(historique(), h);
    messages.reponses = {ReponseMessage::Oui};
    cliquer(h, "cmdFermer");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(estimeDemarree());
    EXPECT_EQ(historique(), nullptr);
    EXPECT_TRUE(actif("mnuDemarrer"));
    EXPECT_FALSE(actif("mnuHistorique"));
    EXPECT_FALSE(entretien()->isVisible());
    EXPECT_TRUE(historiqueEstime().lignes.isEmpty());
    EXPECT_FALSE(positionEstimeeBord(heureBord()));
}

// Each window that opens is dated by the program clock and takes what the
// navigator types in its first box, inside the main window's MDI area.
TEST_F(Estime, LaFenetreQuiSOuvrePrendLeClavier)
{
    menu.activateWindow();
    QApplication::processEvents();
    const bool clavier = menu.isActiveWindow();
    auto dansLaDate = [&](QWidget* f, const char* tape, const char* attendu) {
        if (!clavier)
            return;
        EXPECT_EQ(QApplication::focusWidget(), w(f, "txtDate")) << focus().toStdString();
        taper(QString::fromLatin1(tape));
        EXPECT_EQ(texte(f, "txtDate"), QString::fromLatin1(attendu));
    };

    menuEstime("mnuDemarrer");
    frmDemarrerEstime* f = demarrage();
    EXPECT_EQ(texte(f, "txtDate"), QStringLiteral("14/12/2026"));
    EXPECT_EQ(texte(f, "txtHeure") + texte(f, "txtMinute"), QStringLiteral("1000"));
    dansLaDate(f, "13/12/2026", "13/12/2026");
    // Cancelled, then opened again a day later: the clock's day again.
    cliquer(f, "cmdAnnuler");
    horloge.instant = horloge.instant.addDays(1);
    menuEstime("mnuDemarrer");
    EXPECT_EQ(texte(f, "txtDate"), QStringLiteral("15/12/2026"));
    dansLaDate(f, "14/12/2026", "14/12/2026");

    saisir(f, "txtLatDegre", "47");
    saisir(f, "txtLongDegre", "4");
    saisir(f, "txtCapVrai2", "045");
    saisir(f, "txtVitesseSurface2", "10");
    cliquer(f, "cmdDemarrer");
    ASSERT_TRUE(estimeDemarree());
    EXPECT_EQ(historiqueEstime().lignes.front().date, valeurDate(QDate(2026, 12, 14)));
    // After the start, the change window that opens has it; and again from the
    // menu, with the history in front.
    ASSERT_NE(entretien(), nullptr);
    dansLaDate(entretien(), "16", "16");
    w(entretien(), "txtMinute")->setFocus();
    QApplication::processEvents();
    menuEstime("mnuHistorique");
    menuEstime("mnuEntretenir");
    QApplication::processEvents();
    EXPECT_EQ(texte(entretien(), "txtDate"), QStringLiteral("15/12/2026"));
    // Only the box with the caret looks ready for typing.
    for (QLineEdit* champ : entretien()->findChildren<QLineEdit*>()) {
        if (champ->objectName() != QStringLiteral("txtDate")) {
            EXPECT_FALSE(champ->hasSelectedText()) << champ->objectName().toStdString();
        }
    }
    dansLaDate(entretien(), "17", "17");
    if (!clavier)
        GTEST_SKIP() << "no keyboard focus on this platform";
}

// The date boxes take a date whole as the desktop writes it: a Hungarian
// "2026. 12. 14." has 13 characters.
TEST_F(Estime, LaDateSeTapeCommeLeBureauLEcrit)
{
    LocaleGuard hongrois(QLocale(QLocale::Hungarian, QLocale::Hungary));
    const QString date = QStringLiteral("2026. 12. 14.");
    frmDemarrerEstime* f = demarrageAuClavier();
    if (!f)
        GTEST_SKIP() << "no keyboard focus on this platform";
    taper(date);
    EXPECT_EQ(texte(f, "txtDate"), date);
    demarrerALaDateTapee(f);

    ASSERT_NE(entretien(), nullptr);
    ASSERT_EQ(QApplication::focusWidget(), w(entretien(), "txtDate"));
    taper(date);
    EXPECT_EQ(texte(entretien(), "txtDate"), date);
}

// Egyptian settings write a direction mark after each separator: typed, the
// marks take no place, so the year is never cut to "20" (2020).
TEST_F(Estime, LesMarquesDeSensNeCoupentPasLAnnee)
{
    LocaleGuard egyptien(QLocale(QLocale::Arabic, QLocale::Egypt));
    frmDemarrerEstime* f = demarrageAuClavier();
    if (!f)
        GTEST_SKIP() << "no keyboard focus on this platform";
    taper(QStringLiteral("14\u200F/12\u200F/2026"));
    EXPECT_EQ(texte(f, "txtDate"), QStringLiteral("14/12/2026"));
    demarrerALaDateTapee(f);
}

TEST_F(Estime, LesTempsEtLesZonesDesChangements)
{
    // Start in zone A (-1): 0900 A is 0800 UT.
    fuseauCourant = -1;
    lettreFuseauCourant = QStringLiteral("A");
    menuEstime("mnuDemarrer");
    frmDemarrerEstime* f = demarrage();
    EXPECT_EQ(w<QComboBox>(f, "cboFuseau")->currentText(), QStringLiteral("A"));
    saisir(f, "txtDate", "14/12/2026");
    saisir(f, "txtHeure", "9");
    saisir(f, "txtMinute", "0");
    saisir(f, "txtLatDegre", "0");
    saisir(f, "txtLongDegre", "0");
    saisir(f, "txtRouteFond2", "000");
    saisir(f, "txtVitesseFond2", "6");
    cliquer(f, "cmdDemarrer");
    ASSERT_TRUE(estimeDemarree());
    EXPECT_EQ(ligneGrille(1), (QStringList{"14/12/2026", "0900 A", "-1", "000", "6"}));
    // The clock reads 1000 A: one hour north at 6 knots from 0°.
    EXPECT_EQ(texte(historique(), "lbl20"), QStringLiteral("00°06,00 N\n 000°00,00 W"));
    EXPECT_EQ(texte(historique(), "lbl17"), QStringLiteral("10:00:30 A"));
}

TEST_F(Estime, UnChampRefuseNeDemarreRien)
{
    std::vector<ChampRefuse> cas = {
        {"txtLatDegre", "91", QStringLiteral("Vos coordonnées ne sont pas correctes")},
        {"txtLongMinute", "60", QStringLiteral("Vos coordonnées ne sont pas correctes")},
        {"txtLatDegre", "", QStringLiteral("Entrez les degrés de la latitude.")},
        {"txtLongDegre", "", QStringLiteral("Entrez les degrés de la longitude.")},
    };
    for (const ChampRefuse& c : champsRefusesDeLEstime())
        cas.push_back(c);
    for (const ChampRefuse& c : cas) {
        SCOPED_TRACE(std::string(c.champ) + " \"" + c.valeur + '"');
        menuEstime("mnuDemarrer");
        frmDemarrerEstime* f = demarrage();
        saisir(f, "txtDate", "14/12/2026");
        saisir(f, "txtHeure", "08");
        saisir(f, "txtMinute", "00");
        saisir(f, "txtLatDegre", "47");
        saisir(f, "txtLongDegre", "4");
        saisir(f, "txtLongMinute", "12");
        for (QLineEdit* champ : f->elements().tous())
            champ->clear();
        saisir(f, c.champ, c.valeur);
        messages.affiches.clear();
        cliquer(f, "cmdDemarrer");
        EXPECT_EQ(messages.textes(), QStringList{c.message});
        EXPECT_FALSE(estimeDemarree());
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(historique(), nullptr);
        EXPECT_EQ(entretien(), nullptr);
        EXPECT_TRUE(historiqueEstime().lignes.isEmpty());
    }
}

// The same refusals in the change window: the history and the elements in
// force stay as they were; the limits themselves can be sailed.
TEST_F(Estime, UnChampRefuseNeChangeRien)
{
    demarrerEstime();
    frmEntretenirEstime* e = entretien();
    for (const ChampRefuse& c : champsRefusesDeLEstime()) {
        SCOPED_TRACE(std::string(c.champ) + " \"" + c.valeur + '"');
        menuEstime("mnuEntretenir");
        for (const char* nom : {"txtCapVrai2", "txtDerive2", "txtRouteSurface2", "txtVitesseSurface2", "txtPorteAu2",
                                "txtVitesseCourant2", "txtRouteFond2", "txtVitesseFond2"})
            saisir(e, nom, "");
        saisir(e, c.champ, c.valeur);
        messages.affiches.clear();
        cliquer(e, "cmdModifier");
        EXPECT_EQ(messages.textes(), QStringList{c.message});
        EXPECT_EQ(historiqueEstime().lignes.size(), 1);
        EXPECT_EQ(ligneGrille(2)[1], QString());
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(texte(e, "txtRouteFond") + texte(e, "txtVitesseFond"), QStringLiteral("04510.0"))
            << "the elements in force are unchanged";
    }
    saisir(e, "txtRouteFond2", "360");
    saisir(e, "txtVitesseFond2", "99.9");
    messages.affiches.clear();
    cliquer(e, "cmdModifier");
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    EXPECT_EQ(ligneGrille(2), (QStringList{"14/12/2026", "1000 Z", "0", "360", "99.9"}));
}

// A box that the ground course or speed rests on is no 0 when left empty: the
// start and the change refuse it by name and nothing moves. An empty leeway or
// current speed is 0, and ground elements typed over the computed ones stand.
TEST_F(Estime, UnChampVideNeDemarreNiNeChangeRien)
{
    using Saisies = std::vector<std::pair<const char*, const char*>>;
    const std::pair<Saisies, const char*> refus[] = {
        {{{"txtVitesseSurface2", "10"}}, "Entrez le cap vrai."},
        {{{"txtCapVrai2", "045"}, {"txtVitesseSurface2", "10"}, {"txtCapVrai2", ""}}, "Entrez le cap vrai."},
        {{{"txtCapVrai2", "045"}, {"txtDerive2", "5"}}, "Entrez la vitesse surface."},
        {{{"txtCapVrai2", "045"}, {"txtVitesseSurface2", "10"}, {"txtVitesseCourant2", "15"}},
         "Entrez la direction du courant (porte au)."},
        {{{"txtVitesseFond2", "6"}}, "Entrez la route fond."},
        {{{"txtCapVrai2", "045"}, {"txtVitesseSurface2", "10"}, {"txtVitesseFond2", ""}}, "Entrez la vitesse fond."},
        {{}, "Entrez le cap vrai."},
    };
    const auto remplir = [&](QWidget* f, const Saisies& saisies) {
        for (const char* nom : {"txtCapVrai2", "txtDerive2", "txtRouteSurface2", "txtVitesseSurface2", "txtPorteAu2",
                                "txtVitesseCourant2", "txtRouteFond2", "txtVitesseFond2"})
            saisir(f, nom, "");
        for (const auto& [champ, valeur] : saisies)
            saisir(f, champ, valeur);
        messages.affiches.clear();
    };

    for (const auto& [saisies, message] : refus) {
        SCOPED_TRACE(message);
        menuEstime("mnuDemarrer");
        frmDemarrerEstime* f = demarrage();
        saisir(f, "txtLatDegre", "47");
        saisir(f, "txtLongDegre", "4");
        remplir(f, saisies);
        cliquer(f, "cmdDemarrer");
        EXPECT_EQ(messages.textes(), QStringList{QString::fromUtf8(message)});
        EXPECT_FALSE(estimeDemarree());
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(historiqueEstime().lignes.isEmpty());
    }

    demarrerEstime();
    frmEntretenirEstime* e = entretien();
    for (const auto& [saisies, message] : refus) {
        SCOPED_TRACE(message);
        menuEstime("mnuEntretenir");
        remplir(e, saisies);
        cliquer(e, "cmdModifier");
        EXPECT_EQ(messages.textes(), QStringList{QString::fromUtf8(message)});
        EXPECT_EQ(historiqueEstime().lignes.size(), 1);
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(texte(e, "txtRouteFond") + texte(e, "txtVitesseFond"), QStringLiteral("04510.0"));
    }

    const std::pair<Saisies, QStringList> acceptes[] = {
        {{{"txtCapVrai2", "090"}, {"txtVitesseSurface2", "10"}}, {"090", "10.0"}},
        {{{"txtCapVrai2", "090"}, {"txtVitesseSurface2", "10"}, {"txtVitesseCourant2", "0"}}, {"090", "10.0"}},
        {{{"txtRouteFond2", "050"}, {"txtVitesseFond2", "6"}}, {"050", "6"}},
        {{{"txtCapVrai2", "090"}, {"txtVitesseSurface2", "10"}, {"txtRouteFond2", "100"}}, {"100", "10.0"}},
    };
    int minute = 0;
    for (const auto& [saisies, fond] : acceptes) {
        SCOPED_TRACE(fond.join(u' ').toStdString());
        menuEstime("mnuEntretenir");
        saisir(e, "txtHeure", "09");
        saisir(e, "txtMinute", QByteArray::number(++minute).rightJustified(2, '0').constData());
        remplir(e, saisies);
        cliquer(e, "cmdModifier");
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        EXPECT_EQ(ligneGrille(historiqueEstime().lignes.size()).mid(3), fond);
    }
}

TEST_F(Estime, LesHemispheresChoisisRestent)
{
    menuEstime("mnuDemarrer");
    frmDemarrerEstime* f = demarrage();
    auto* cboLat = w<QComboBox>(f, "cboLat");
    auto* cboLong = w<QComboBox>(f, "cboLong");
    EXPECT_EQ(cboLat->currentText(), QStringLiteral("N"));
    EXPECT_EQ(cboLong->currentText(), QStringLiteral("E"));
    cboLat->setCurrentIndex(1);
    cboLong->setCurrentIndex(1);

    // Another window becomes active, then this one again; then the menu again.
    frmEntretenirEstime& autre = registre().fenetre<frmEntretenirEstime>();
    registre().afficher(autre);
    registre().afficher(*f);
    EXPECT_EQ(cboLat->currentText(), QStringLiteral("S"));
    EXPECT_EQ(cboLong->currentText(), QStringLiteral("W"));
    menuEstime("mnuDemarrer");
    EXPECT_EQ(cboLat->currentText(), QStringLiteral("S"));
    EXPECT_EQ(cboLong->currentText(), QStringLiteral("W"));

    // South and East are signed as such.
    saisir(f, "txtDate", "14/12/2026");
    saisir(f, "txtHeure", "10");
    saisir(f, "txtMinute", "00");
    saisir(f, "txtLatDegre", "33");
    saisir(f, "txtLatMinute", "55");
    saisir(f, "txtLongDegre", "18");
    saisir(f, "txtLongMinute", "25");
    saisir(f, "txtCapVrai2", "000");
    saisir(f, "txtVitesseSurface2", "0");
    cboLong->setCurrentIndex(0);
    cliquer(f, "cmdDemarrer");
    EXPECT_DOUBLE_EQ(historiqueEstime().latitudeReference, -(33 + 55 / 60.0));
    EXPECT_DOUBLE_EQ(historiqueEstime().longitudeReference, -(18 + 25 / 60.0));
    EXPECT_EQ(texte(historique(), "lbl20"), QStringLiteral("33°55,00 S\n 018°25,00 E"));
}

TEST_F(Estime, RecalerGardeLesChangementsPosterieurs)
{
    demarrerEstime();
    changer("09", "00", "090", "10");
    changer("11", "00", "090", "12");
    changer("12", "00", "180", "10");
    historique()->cadre().move(40, 30);

    // From the history's button: the start window re-captioned, dated by the clock.
    cliquer(historique(), "cmdRecaler");
    frmDemarrerEstime* f = demarrage();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Recaler l'estime"));
    EXPECT_EQ(w<QPushButton>(f, "cmdDemarrer")->text(), QStringLiteral("&Recaler l'estime"));
    EXPECT_EQ(w<QGroupBox>(f, "fraReference")->title(), QStringLiteral("Point de recalage"));
    EXPECT_EQ(w<QGroupBox>(f, "fraDate")->title(), QStringLiteral("Date et heure de recalage"));
    EXPECT_EQ(texte(f, "txtHeure") + texte(f, "txtMinute"), QStringLiteral("1000"));
    EXPECT_EQ(texte(f, "txtLatDegre") + u'/' + texte(f, "txtLatMinute"), QStringLiteral("47/37.07"))
        << "dead reckoning at 1000, an hour on 045 at 10 knots from 47°30 N";
    saisir(f, "txtLatDegre", "48");
    saisir(f, "txtLatMinute", "0");
    saisir(f, "txtLongDegre", "5");
    saisir(f, "txtLongMinute", "0");
    saisir(f, "txtMinute", "30");
    cliquer(f, "cmdDemarrer");

    // 1030 Z: the 0900 change goes, those of 1100 and 1200 stay; the window
    // stays where it was. The new reference sails on with the 0900 change's
    // course, in force at 1030.
    EXPECT_EQ(historique()->cadre().pos(), QPoint(40, 30));
    EXPECT_EQ(ligneGrille(1), (QStringList{"14/12/2026", "1030 Z", "0", "090", "10.0"}));
    EXPECT_EQ(ligneGrille(2)[1], QStringLiteral("1100 Z"));
    EXPECT_EQ(ligneGrille(3)[1], QStringLiteral("1200 Z"));
    EXPECT_EQ(ligneGrille(4)[1], QString());
    EXPECT_EQ(w<QTableWidget>(historique(), "grdH")->rowCount(), 100);
    EXPECT_EQ(texte(historique(), "lblLatDeg"), QStringLiteral("48"));
    horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(11, 30, 0));
    rafraichir();
    // Half an hour east at 10 knots, then half an hour at 12: 11 miles.
    EXPECT_EQ(texte(historique(), "lbl20"), QStringLiteral("48°00,00 N\n 004°43,54 W"));

    // A re-fix after every change empties the history.
    menuEstime("mnuRecaler");
    saisir(f, "txtHeure", "13");
    cliquer(f, "cmdDemarrer");
    EXPECT_EQ(ligneGrille(1)[1], QStringLiteral("1330 Z"));
    EXPECT_EQ(ligneGrille(2)[1], QString());
    EXPECT_EQ(historiqueEstime().lignes.size(), 1);
}

// A re-fix of the position only: the ship sails on with the course and speed
// of the last change, not with the start's of four changes ago.
TEST_F(Estime, UnRecalageContinueAvecLaRouteEnVigueur)
{
    voyageDeQuatreChangements();
    const LigneEstime dernier = historiqueEstime().lignes.back();
    ASSERT_EQ(dernier.heure, QStringLiteral("1145 O"));
    const QStringList enVigueur = textesElements(elementsLigne(dernier));
    ASSERT_EQ(enVigueur, (QStringList{"305", "", "305", "9.5", "160", "0.5", "303", "9.1"}));

    menuEstime("mnuRecaler");
    frmDemarrerEstime* f = demarrage();
    EXPECT_EQ(texte(f, "txtHeure") + texte(f, "txtMinute") + w<QComboBox>(f, "cboFuseau")->currentText(),
              QStringLiteral("1203O"));
    EXPECT_EQ(elementsAffiches(f, "2"), enVigueur);

    // Elements the navigator types stay when he goes on to the time; the next
    // opening offers those in force again.
    saisir(f, "txtRouteFond2", "310");
    saisir(f, "txtMinute", "02");
    EXPECT_EQ(texte(f, "txtRouteFond2"), QStringLiteral("310"));
    cliquer(f, "cmdAnnuler");
    menuEstime("mnuRecaler");
    EXPECT_EQ(elementsAffiches(f, "2"), enVigueur);

    recalerA(f, "48", "5");
    ASSERT_EQ(historiqueEstime().lignes.size(), 1);
    EXPECT_EQ(ligneGrille(1), (QStringList{"14/12/2026", "1203 O", "2", "303", "9.1"}));
    // An hour on, 9.1 miles on 303 from 48°N 5°W.
    const TypePosition attendue = loxodromie({48, 5}, 303, 9.1, 60);
    const std::optional<TypePosition> p = positionEstimee(valeurDate(QDate(2026, 12, 14)), QStringLiteral("1303 O"), 2);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->latitude, attendue.latitude, 0.02 / 60);
    EXPECT_NEAR(p->longitude, attendue.longitude, 0.02 / 60);

    // The change window: what is in force, in both columns.
    EXPECT_EQ(elementsAffiches(entretien(), ""), enVigueur);
    EXPECT_EQ(elementsAffiches(entretien(), "2"), enVigueur);
}

// A re-fix in the past, at 1230 Z (1030 O): the leg to the next change kept
// is sailed with the 1000 O change, in force then, and the change window
// carries on with the last change kept.
TEST_F(Estime, UnRecalageDansLePasseGardeLaRouteDeSonHeure)
{
    voyageDeQuatreChangements();
    menuEstime("mnuRecaler");
    frmDemarrerEstime* f = demarrage();
    w<QComboBox>(f, "cboFuseau")->setCurrentIndex(0);
    saisir(f, "txtHeure", "12");
    saisir(f, "txtMinute", "30");
    EXPECT_EQ(elementsAffiches(f, "2"), textesElements(elementsLigne(historiqueEstime().lignes[2])))
        << "the elements follow the time typed";
    const LigneEstime change1000 = historiqueEstime().lignes[2];
    const auto [route1000, vitesse1000] = routeVitesse(2);
    const auto [route1100, vitesse1100] = routeVitesse(3);
    const auto [route1145, vitesse1145] = routeVitesse(4);
    const QStringList dernier = textesElements(elementsLigne(historiqueEstime().lignes[4]));

    recalerA(f, "47", "6");
    ASSERT_EQ(historiqueEstime().lignes.size(), 3);
    EXPECT_EQ(ligneGrille(1), (QStringList{"14/12/2026", "1230 Z", "0", change1000.route, change1000.vitesse}));
    EXPECT_EQ(ligneGrille(2)[1] + ligneGrille(3)[1], QStringLiteral("1100 O1145 O"));

    const TypePosition a1100 = loxodromie({47, 6}, route1000, vitesse1000, 30);
    const TypePosition a1145 = loxodromie(a1100, route1100, vitesse1100, 45);
    const TypePosition a1203 = loxodromie(a1145, route1145, vitesse1145, 18);
    const double jour = valeurDate(QDate(2026, 12, 14));
    const std::pair<const char*, TypePosition> attendues[] = {{"1100 O", a1100}, {"1203 O", a1203}};
    for (const auto& [heure, attendue] : attendues) {
        SCOPED_TRACE(heure);
        const std::optional<TypePosition> p = positionEstimee(jour, QString::fromLatin1(heure), 2);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->latitude, attendue.latitude, 0.02 / 60);
        EXPECT_NEAR(p->longitude, attendue.longitude, 0.02 / 60);
    }

    // "Paramètres actuels": the 1145 change, kept and in force now; a change
    // of speed alone keeps its course.
    EXPECT_EQ(elementsAffiches(entretien(), ""), dernier);
    EXPECT_EQ(elementsAffiches(entretien(), "2"), dernier);
    menuEstime("mnuEntretenir");
    saisir(entretien(), "txtHeure", "12");
    saisir(entretien(), "txtMinute", "10");
    saisir(entretien(), "txtVitesseSurface2", "7");
    cliquer(entretien(), "cmdModifier");
    EXPECT_EQ(historiqueEstime().lignes.back().route, QString::number(route1145));
}

// The re-fix window opens on the dead reckoning of its time and follows the
// time typed and the history, but for a coordinate the navigator typed;
// clicked through untouched, it leaves the track where it was.
TEST_F(Estime, LeRecalageSOuvreSurLEstimeDeSonHeure)
{
    horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(11, 0, 30));
    demarrerEstime("06", "00", "245", "12");
    changer("08", "30", "260", "10");
    frmDemarrerEstime* f = demarrage();
    const double jour = valeurDate(QDate(2026, 12, 14));
    const auto estime = [jour](const char* heure) { return *positionEstimee(jour, QString::fromLatin1(heure), 0); };
    // The value the boxes hold, to the hundredth of a minute, however written.
    const auto textes = [](const ChampsPosition& p) {
        const auto d = [](const QString& t) { return t.isEmpty() ? t : QString::number(t.toInt()); };
        const auto m = [](const QString& t) { return t.isEmpty() ? t : QString::number(t.toDouble(), 'f', 2); };
        return QStringList{d(p.latitudeDegres),  m(p.latitudeMinutes),  p.latitudeHemisphere,
                           d(p.longitudeDegres), m(p.longitudeMinutes), p.longitudeHemisphere}
            .join(u' ')
            .toStdString();
    };
    const auto attendue = [&](const char* heure) { return textes(champsPosition(estime(heure))); };
    const auto affichee = [&] {
        return textes({texte(f, "txtLatDegre"), texte(f, "txtLatMinute"), w<QComboBox>(f, "cboLat")->currentText(),
                       texte(f, "txtLongDegre"), texte(f, "txtLongMinute"),
                       w<QComboBox>(f, "cboLong")->currentText()});
    };

    menuEstime("mnuRecaler");
    EXPECT_EQ(affichee(), attendue("1100 Z"));
    // No zero a navigator would not type: edited on, the box takes his digits.
    EXPECT_EQ(texte(f, "txtLongDegre") + u' ' + texte(f, "txtLatMinute"), QStringLiteral("5 12.98"));
    EXPECT_NE(affichee(), "47 30.00 N 004 12.00 W") << "not the start's position";
    saisir(f, "txtHeure", "10");
    EXPECT_EQ(affichee(), attendue("1000 Z"));

    // Before the start there is none: the boxes wait, and an untouched click says so.
    saisir(f, "txtHeure", "05");
    EXPECT_EQ(affichee(), "  N   W");
    messages.affiches.clear();
    cliquer(f, "cmdDemarrer");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Entrez les degrés de la latitude.")});
    EXPECT_EQ(historiqueEstime().lignes.size(), 2);

    // A latitude typed stays; the longitude follows the time.
    saisir(f, "txtHeure", "11");
    saisir(f, "txtLatDegre", "46");
    saisir(f, "txtLatMinute", "50");
    saisir(f, "txtMinute", "30");
    const ChampsPosition a1130 = champsPosition(estime("1130 Z"));
    EXPECT_EQ(affichee(), textes({"46", "50", "N", a1130.longitudeDegres, a1130.longitudeMinutes, "W"}));

    // Opened anew, all from dead reckoning again; the history's deletion while
    // it is open is followed, elements and position.
    cliquer(f, "cmdAnnuler");
    menuEstime("mnuRecaler");
    EXPECT_EQ(affichee(), attendue("1100 Z"));
    w<QTableWidget>(historique(), "grdH")->setCurrentCell(2, 0);
    messages.reponses = {ReponseMessage::Oui};
    cliquer(historique(), "cmdSupprimer");
    ASSERT_EQ(historiqueEstime().lignes.size(), 1);
    EXPECT_EQ(affichee(), attendue("1100 Z"));
    EXPECT_EQ(texte(f, "txtCapVrai2") + u' ' + texte(f, "txtVitesseSurface2"), QStringLiteral("245 12"));

    const TypePosition avant[] = {estime("1100 Z"), estime("1400 Z")};
    cliquer(f, "cmdDemarrer");
    ASSERT_EQ(historiqueEstime().lignes.size(), 1);
    EXPECT_EQ(historiqueEstime().lignes.front().heure, QStringLiteral("1100 Z"));
    const TypePosition apres[] = {estime("1100 Z"), estime("1400 Z")};
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(apres[i].latitude, avant[i].latitude, 1e-9) << i;
        EXPECT_NEAR(apres[i].longitude, avant[i].longitude, 1e-9) << i;
    }
}

TEST_F(Estime, AnnulerLeRecalagePuisDemarrerApresLArret)
{
    demarrerEstime();
    menuEstime("mnuRecaler");
    cliquer(demarrage(), "cmdAnnuler");
    EXPECT_FALSE(demarrage()->isVisible());
    EXPECT_FALSE(actif("mnuDemarrer")) << "dead reckoning runs: no second start";
    EXPECT_TRUE(actif("mnuRecaler"));

    messages.reponses = {ReponseMessage::Oui};
    EXPECT_FALSE(historique()->arreterEstime());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(actif("mnuDemarrer"));
    menuEstime("mnuDemarrer");
    frmDemarrerEstime* f = demarrage();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Démarrer l'estime"));
    EXPECT_EQ(w<QPushButton>(f, "cmdDemarrer")->text(), QStringLiteral("&Démarrer l'estime"));
    EXPECT_EQ(w<QGroupBox>(f, "fraReference")->title(), QStringLiteral("Point de référence"));
    EXPECT_EQ(w<QGroupBox>(f, "fraDate")->title(), QStringLiteral("Date et heure de démarrage"));
    // A fresh start: a history of its own, at the top left.
    cliquer(f, "cmdDemarrer");
    ASSERT_NE(historique(), nullptr);
    EXPECT_EQ(historique()->cadre().pos(), QPoint(0, 0));
    EXPECT_EQ(historiqueEstime().lignes.size(), 1);
    EXPECT_EQ(w<QTableWidget>(historique(), "grdH")->rowCount(), 40);
}

TEST_F(Estime, ChangementsRefusesEtALaMemeMinute)
{
    demarrerEstime();
    messages.affiches.clear();
    changer("07", "59", "090", "10");
    EXPECT_EQ(messages.textes(),
              QStringList{QStringLiteral("Vous ne pouvez pas effectuer de modification\n       antérieure à la dernière")});
    EXPECT_TRUE(entretien()->isVisible());
    EXPECT_EQ(historiqueEstime().lignes.size(), 1);
    EXPECT_EQ(texte(entretien(), "txtRouteFond"), QStringLiteral("045")) << "the elements in force are unchanged";

    // A date that is not one, a time that is not one.
    for (const auto& [champ, valeur] : {std::pair{"txtDate", "14/13/2026"}, std::pair{"txtMinute", "75"}}) {
        SCOPED_TRACE(champ);
        menuEstime("mnuEntretenir");
        saisir(entretien(), champ, valeur);
        messages.affiches.clear();
        cliquer(entretien(), "cmdModifier");
        EXPECT_EQ(messages.affiches.size(), 1u);
        EXPECT_EQ(historiqueEstime().lignes.size(), 1);
    }

    // At the reference minute: accepted, a first leg of length zero.
    messages.affiches.clear();
    changer("08", "00", "090", "10");
    EXPECT_TRUE(messages.affiches.empty());
    EXPECT_EQ(ligneGrille(2)[1], QStringLiteral("0800 Z"));
    rafraichir();
    EXPECT_EQ(texte(historique(), "lbl20").left(10), QStringLiteral("47°30,00 N"));
}

TEST_F(Estime, SupprimerUnChangement)
{
    demarrerEstime();
    changer("09", "00", "090", "10");
    changer("09", "30", "180", "10");
    auto* grille = w<QTableWidget>(historique(), "grdH");
    EXPECT_EQ(grille->currentRow(), 1) << "the reference row before any click";

    struct Cas {
        int ligne;
        const char* message;
    };
    const Cas refus[] = {
        {4, "Vous n'avez pas selectionné\n  de changement de route"},
        {39, "Vous n'avez pas selectionné\n  de changement de route"},
        {1, "Utilisez la commande RECALER"},
    };
    for (const Cas& c : refus) {
        SCOPED_TRACE(c.ligne);
        grille->setCurrentCell(c.ligne, 0);
        messages.affiches.clear();
        cliquer(historique(), "cmdSupprimer");
        EXPECT_EQ(messages.textes(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(historiqueEstime().lignes.size(), 3);
    }
    // The header row cannot be selected: the reference row takes its place.
    emit grille->cellPressed(0, 2);
    EXPECT_EQ(grille->currentRow(), 1);

    grille->setCurrentCell(2, 0);
    messages.reponses = {ReponseMessage::Non};
    cliquer(historique(), "cmdSupprimer");
    EXPECT_EQ(messages.textes().last(), QStringLiteral(" Voulez-vous supprimer\nce changement de route ?"));
    EXPECT_EQ(historiqueEstime().lignes.size(), 3);
    messages.reponses = {ReponseMessage::Oui};
    cliquer(historique(), "cmdSupprimer");
    EXPECT_EQ(ligneGrille(2), (QStringList{"14/12/2026", "0930 Z", "0", "180", "10.0"}));
    EXPECT_EQ(ligneGrille(3), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(historiqueEstime().lignes.size(), 2);
}

// A change deleted in the history is no longer in force: the change window,
// open at the deletion or opened after it, offers the start's elements again,
// and a speed typed alone sails the start's heading, not the deleted one.
TEST_F(Estime, UnChangementSupprimeNEstPlusEnVigueur)
{
    horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(9, 0, 30));
    // Heading 245 at 11 knots in a current setting 170 at 1.5 knots, worked apart.
    const double radian = M_PI / 180;
    const double nord = 11 * std::cos(245 * radian) + 1.5 * std::cos(170 * radian);
    const double est = 11 * std::sin(245 * radian) + 1.5 * std::sin(170 * radian);
    const double routeAttendue = std::atan2(est, nord) / radian + 360;
    const double vitesseAttendue = std::hypot(nord, est);

    for (const bool ouverteALaSuppression : {false, true}) {
        SCOPED_TRACE(ouverteALaSuppression ? "open at the deletion" : "opened after the deletion");
        demarrerDansUnCourant("06", "170", "1.5");
        const QStringList depart = textesElements(elementsLigne(historiqueEstime().lignes.front()));
        changer("08", "30", "260", "10");
        ASSERT_EQ(historiqueEstime().lignes.size(), 2);

        if (ouverteALaSuppression) {
            menuEstime("mnuEntretenir");
            saisir(entretien(), "txtVitesseSurface2", "11");
        }
        w<QTableWidget>(historique(), "grdH")->setCurrentCell(2, 0);
        messages.reponses = {ReponseMessage::Oui};
        cliquer(historique(), "cmdSupprimer");
        ASSERT_EQ(historiqueEstime().lignes.size(), 1);
        if (!ouverteALaSuppression) {
            menuEstime("mnuEntretenir");
            EXPECT_EQ(elementsAffiches(entretien(), "2"), depart);
            saisir(entretien(), "txtVitesseSurface2", "11");
        }
        EXPECT_EQ(elementsAffiches(entretien(), ""), depart);
        EXPECT_EQ(texte(entretien(), "txtCapVrai2") + u' ' + texte(entretien(), "txtVitesseSurface2"),
                  QStringLiteral("245 11"));
        cliquer(entretien(), "cmdModifier");

        ASSERT_EQ(historiqueEstime().lignes.size(), 2);
        const LigneEstime& change = historiqueEstime().lignes.back();
        EXPECT_EQ(change.heure, QStringLiteral("0900 Z"));
        EXPECT_EQ(change.elements.capVrai, QStringLiteral("245"));
        EXPECT_NEAR(change.route.toDouble(), routeAttendue, 0.5);
        EXPECT_NEAR(change.vitesse.toDouble(), vitesseAttendue, 0.05);
        // At 1000: three hours on the start's elements, then one on the change.
        const auto [routeDepart, vitesseDepart] = routeVitesse(0);
        const TypePosition a0900 = loxodromie({47.5, 4.2}, routeDepart, vitesseDepart, 180);
        const TypePosition a1000 = loxodromie(a0900, change.route.toDouble(), change.vitesse.toDouble(), 60);
        const std::optional<TypePosition> p =
            positionEstimee(valeurDate(QDate(2026, 12, 14)), QStringLiteral("1000 Z"), 0);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->latitude, a1000.latitude, 0.02 / 60);
        EXPECT_NEAR(p->longitude, a1000.longitude, 0.02 / 60);

        // What the navigator typed lasts one showing.
        menuEstime("mnuEntretenir");
        saisir(entretien(), "txtCapVrai2", "300");
        cliquer(entretien(), "cmdQuitter");
        menuEstime("mnuEntretenir");
        EXPECT_EQ(texte(entretien(), "txtCapVrai2"), QStringLiteral("245"));

        messages.reponses = {ReponseMessage::Oui};
        ASSERT_FALSE(historique()->arreterEstime());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Questions that throw history away answer No to Enter: Enter, Enter keeps it.
TEST_F(Estime, EntreeEntreeNeJettePasLHistorique)
{
    demarrerEstime();
    changer("09", "00", "090", "10");
    messages.affiches.clear();
    appuyer(historique(), Qt::Key_Return);
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(messages.affiches[0].texte,
              QStringLiteral("Voulez-vous arrêter le calculateur\n             d'estime ?"));
    EXPECT_EQ(messages.affiches[0].defaut, ReponseMessage::Non);
    EXPECT_TRUE(estimeDemarree());
    ASSERT_NE(historique(), nullptr);

    w<QTableWidget>(historique(), "grdH")->setCurrentCell(2, 0);
    messages.affiches.clear();
    cliquer(historique(), "cmdSupprimer");
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(messages.affiches[0].defaut, ReponseMessage::Non);
    EXPECT_EQ(historiqueEstime().lignes.size(), 2);
}

// Enter twice on the start: the change window that the start opens holds
// the elements in force in both columns, and its Enter records no change
// that nobody typed; it says so. A change typed there is recorded as ever.
TEST_F(Estime, EntreeDeuxFoisAuDemarrageNeChangeRien)
{
    frmDemarrerEstime* f = demarrageAuClavier();
    if (!f)
        GTEST_SKIP() << "no keyboard focus on this platform";
    saisir(f, "txtHeure", "08");
    saisir(f, "txtMinute", "00");
    saisir(f, "txtDate", "14/12/2026");
    saisir(f, "txtLatDegre", "47");
    saisir(f, "txtLongDegre", "4");
    saisir(f, "txtCapVrai2", "270");
    saisir(f, "txtVitesseSurface2", "6");
    appuyer(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_TRUE(estimeDemarree());
    ASSERT_TRUE(entretien()->isAncestorOf(QApplication::focusWidget())) << focus().toStdString();
    appuyer(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(historiqueEstime().lignes.size(), 1);
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Les nouveaux paramètres sont ceux en vigueur :\n"
                                                            "aucun changement n'est enregistré.")});
    EXPECT_TRUE(entretien()->isVisible());

    saisir(entretien(), "txtCapVrai2", "300");
    appuyer(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(historiqueEstime().lignes.size(), 2);
    EXPECT_EQ(historiqueEstime().lignes.back().elements.capVrai, QStringLiteral("300"));
}

TEST_F(Estime, LHistoriqueNAPasDeLimite)
{
    demarrerEstime();
    // 120 changes, one a minute from 0801: more than any fixed grid held.
    for (int i = 1; i <= 120; ++i) {
        const QByteArray heure = QByteArray::number(8 + i / 60).rightJustified(2, '0');
        const QByteArray minute = QByteArray::number(i % 60).rightJustified(2, '0');
        changer(heure.constData(), minute.constData(), i % 2 ? "090" : "000", "6");
    }
    EXPECT_TRUE(messages.affiches.empty());
    ASSERT_EQ(historiqueEstime().lignes.size(), 121);
    auto* grille = w<QTableWidget>(historique(), "grdH");
    EXPECT_GE(grille->rowCount(), 123);
    EXPECT_EQ(ligneGrille(121)[1], QStringLiteral("1000 Z"));
    EXPECT_EQ(ligneGrille(122)[1], QString());
    // Deleting the last one empties its row.
    grille->setCurrentCell(121, 0);
    messages.reponses = {ReponseMessage::Oui};
    cliquer(historique(), "cmdSupprimer");
    EXPECT_EQ(ligneGrille(121)[1], QString());
}

TEST_F(Estime, RafraichiToutesLesDixSecondesParLHorlogeDuProgramme)
{
    demarrerEstime();
    auto* minuterie = w<QTimer>(historique(), "Timer1");
    EXPECT_EQ(minuterie->interval(), 10000);
    EXPECT_TRUE(minuterie->isActive());

    // The seconds do not move the position; the minute does.
    horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 59));
    declencher(minuterie);
    EXPECT_EQ(texte(historique(), "lbl17"), QStringLiteral("10:00:59 Z"));
    EXPECT_EQ(texte(historique(), "lbl20"), QStringLiteral("47°44,14 N\n 003°51,02 W"));
    horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(9, 0, 0));
    declencher(minuterie);
    EXPECT_EQ(texte(historique(), "lbl20"), QStringLiteral("47°37,07 N\n 004°01,52 W"));

    // A clock before the reference: no position, never 91°.
    horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(7, 59, 0));
    declencher(minuterie);
    EXPECT_EQ(texte(historique(), "lbl20"), texteAvantEstime());
    EXPECT_EQ(texte(historique(), "lbl15"), QStringLiteral("14/12/2026"));

    // Its activation refreshes too (menu "&Historique").
    horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0));
    registre().afficher(*entretien());
    menuEstime("mnuHistorique");
    EXPECT_EQ(texte(historique(), "lbl20"), QStringLiteral("47°44,14 N\n 003°51,02 W"));
}

TEST_F(Estime, FermeturesDemandentLArret)
{
    demarrerEstime();
    // Its close box asks the stop question; No keeps everything.
    messages.reponses = {ReponseMessage::Non};
    EXPECT_FALSE(historique()->cadre().close());
    EXPECT_NE(historique(), nullptr);
    EXPECT_TRUE(estimeDemarree());

    // Enter presses "Arrê&ter".
    messages.reponses = {ReponseMessage::Non};
    messages.affiches.clear();
    appuyer(historique(), Qt::Key_Return);
    EXPECT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(estimeDemarree());

    // The start and change windows' close boxes only hide them.
    for (Fenetre* f : {static_cast<Fenetre*>(entretien()), static_cast<Fenetre*>(&registre().afficher<frmDemarrerEstime>())}) {
        SCOPED_TRACE(f->objectName().toStdString());
        f->cadre().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(registre().chargee(f->objectName()), f);
        EXPECT_FALSE(f->isVisible());
    }

    // Closing the program: No keeps it running, Yes stops and closes.
    messages.reponses = {ReponseMessage::Non};
    EXPECT_FALSE(menu.close());
    EXPECT_TRUE(menu.isVisible());
    EXPECT_NE(historique(), nullptr);
    EXPECT_TRUE(estimeDemarree());
    messages.reponses = {ReponseMessage::Oui};
    EXPECT_TRUE(menu.close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(estimeDemarree());
    EXPECT_TRUE(registre().fenetresChargees().empty());
}

TEST_F(Estime, ElementsLiesEtClavier)
{
    menuEstime("mnuDemarrer");
    frmDemarrerEstime* f = demarrage();
    // Heading and leeway give the surface course, within 0..360 as a course is
    // typed; the current turns the ground course.
    saisir(f, "txtCapVrai2", "5");
    saisir(f, "txtDerive2", "-10");
    EXPECT_EQ(texte(f, "txtRouteSurface2"), QStringLiteral("355"));
    saisir(f, "txtCapVrai2", "010");
    saisir(f, "txtDerive2", "-10");
    saisir(f, "txtVitesseSurface2", "6");
    saisir(f, "txtPorteAu2", "090");
    saisir(f, "txtVitesseCourant2", "6");
    EXPECT_EQ(texte(f, "txtRouteSurface2"), QStringLiteral("000"));
    EXPECT_EQ(texte(f, "txtRouteFond2"), QStringLiteral("045"));
    EXPECT_EQ(texte(f, "txtVitesseFond2"), QStringLiteral("8.5"));
    // Ground elements typed stand until a surface field changes.
    saisir(f, "txtRouteFond2", "050");
    EXPECT_EQ(texte(f, "txtVitesseFond2"), QStringLiteral("8.5"));
    EXPECT_EQ(texte(f, "txtRouteFond2"), QStringLiteral("050"));

    f->activateWindow();
    w(f, "txtLatDegre")->setFocus();
    QApplication::processEvents();
    if (focus() != QStringLiteral("txtLatDegre"))
        GTEST_SKIP() << "no keyboard focus on this platform";
    // Full fields move on with their last character; a comma is a point.
    taper(QStringLiteral("47"));
    EXPECT_EQ(texte(f, "txtLatDegre"), QStringLiteral("47"));
    EXPECT_EQ(focus(), QStringLiteral("txtLatMinute"));
    // The navigator's Tab just after the move does not skip the minutes.
    appuyer(QApplication::focusWidget(), Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(focus(), QStringLiteral("txtLatMinute"));
    taper(QStringLiteral("30,25"));
    EXPECT_EQ(texte(f, "txtLatMinute"), QStringLiteral("30.25"));
    EXPECT_EQ(focus(), QStringLiteral("cboLat"));
    w(f, "txtCapVrai2")->setFocus();
    QApplication::processEvents();
    taper(QStringLiteral("1a2x34"));
    EXPECT_EQ(texte(f, "txtCapVrai2"), QStringLiteral("123")) << "digits only, three at most";
    w(f, "txtDerive2")->setFocus();
    QApplication::processEvents();
    taper(QStringLiteral("-5."));
    EXPECT_EQ(texte(f, "txtDerive2"), QStringLiteral("-5"));

    // Every limited field keeps Tab, Shift+Tab and Delete, and takes what is
    // typed over its selection; in the change window too.
    for (const char* nom : {"txtDate", "txtHeure", "txtMinute", "txtLatDegre", "txtLatMinute", "txtLongDegre",
                            "txtLongMinute"})
        verifierTouchesBureau(w<QLineEdit>(f, nom));
    for (QLineEdit* champ : f->elements().tous())
        verifierTouchesBureau(champ);
    frmEntretenirEstime& e = registre().afficher<frmEntretenirEstime>();
    QApplication::processEvents();
    for (const char* nom : {"txtDate", "txtHeure", "txtMinute", "txtCapVrai2", "txtDerive2", "txtRouteSurface2",
                            "txtVitesseSurface2", "txtPorteAu2", "txtVitesseCourant2", "txtRouteFond2",
                            "txtVitesseFond2"})
        verifierTouchesBureau(w<QLineEdit>(&e, nom));
    registre().afficher(*f);
    QApplication::processEvents();

    verifierFleches(f, {
        {"txtLatDegre", Qt::Key_Up, "txtVitesseFond2"}, {"txtVitesseFond2", Qt::Key_Down, "txtLatDegre"},
        {"cboLat", Qt::Key_Right, "txtLongDegre"},      {"cboLong", Qt::Key_Right, "txtCapVrai2"},
        {"txtCapVrai2", Qt::Key_Up, "cboLong"},         {"txtPorteAu2", Qt::Key_Down, "txtVitesseCourant2"},
    });
}

// Four digits typed straight into the hour box are the hour and the minutes:
// each box moves on with its second digit, so that no minute of the clock's
// stays behind ("0905" is 09 h 05, "1830" 18 h 30).
TEST_F(Estime, QuatreChiffresFontLHeureEtLesMinutes)
{
    menuEstime("mnuDemarrer");
    frmDemarrerEstime* f = demarrage();
    EXPECT_EQ(texte(f, "txtMinute"), QStringLiteral("00"));
    w(f, "txtHeure")->setFocus();
    QApplication::processEvents();
    if (focus() != QStringLiteral("txtHeure"))
        GTEST_SKIP() << "no keyboard focus on this platform";
    taper(QStringLiteral("0905"));
    EXPECT_EQ(texte(f, "txtHeure") + u'|' + texte(f, "txtMinute"), QStringLiteral("09|05"));
    EXPECT_EQ(focus(), QStringLiteral("cboFuseau"));
    demarrerALHeureSaisie(f);
    EXPECT_EQ(ligneGrille(1)[1], QStringLiteral("0905 Z"));

    horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(18, 32, 10));
    menuEstime("mnuEntretenir");
    frmEntretenirEstime* e = entretien();
    w(e, "txtHeure")->setFocus();
    QApplication::processEvents();
    // A letter between them is dropped; the digits still fill both boxes.
    taper(QStringLiteral("18h30"));
    EXPECT_EQ(texte(e, "txtHeure") + u'|' + texte(e, "txtMinute"), QStringLiteral("18|30"));
    saisir(e, "txtCapVrai2", "090");
    appuyer(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();
    EXPECT_EQ(ligneGrille(2)[1], QStringLiteral("1830 Z"));
}

// Enter on a button presses that button; Enter in a box presses the default
// button. A click leaves no focus on a button, so that after "Recaler" and
// "Annuler" Enter is the history's default "Arrê&ter" again.
TEST_F(Estime, EntreePresseLeBoutonQuiALeFocus)
{
    demarrerEstime();
    changer("09", "00", "090", "10");
    ASSERT_EQ(historiqueEstime().lignes.size(), 2);
    menu.activateWindow();
    menuEstime("mnuHistorique");
    QApplication::processEvents();
    if (!historique()->isAncestorOf(QApplication::focusWidget()))
        GTEST_SKIP() << "no keyboard focus on this platform";

    // Tab onto "&Recaler": Enter re-fixes, it does not stop.
    auto* recaler = w<QPushButton>(historique(), "cmdRecaler");
    recaler->setFocus(Qt::TabFocusReason);
    messages.affiches.clear();
    appuyer(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();
    EXPECT_TRUE(demarrage()->isVisible());
    EXPECT_TRUE(demarrage()->isAncestorOf(QApplication::focusWidget())) << focus().toStdString();
    // Tab onto "A&nnuler": Enter cancels the re-fix, and the history keeps its change.
    w(demarrage(), "cmdAnnuler")->setFocus(Qt::TabFocusReason);
    appuyer(QApplication::focusWidget(), Qt::Key_Enter, QStringLiteral("\r"));
    EXPECT_FALSE(demarrage()->isVisible());
    EXPECT_EQ(historiqueEstime().lignes.size(), 2);

    // Clicked with the mouse, "&Recaler" does not keep the focus: it stays
    // in the grid the navigator was reading.
    w(historique(), "grdH")->setFocus(Qt::MouseFocusReason);
    QTest::mouseClick(recaler, Qt::LeftButton);
    ASSERT_TRUE(demarrage()->isVisible());
    QTest::mouseClick(w(demarrage(), "cmdAnnuler"), Qt::LeftButton);
    EXPECT_NE(QApplication::focusWidget(), recaler);
    messages.reponses = {ReponseMessage::Non};
    messages.affiches.clear();
    appuyer(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(messages.affiches[0].texte, QStringLiteral("Voulez-vous arrêter le calculateur\n             d'estime ?"));
    EXPECT_FALSE(demarrage()->isVisible());
    EXPECT_EQ(historiqueEstime().lignes.size(), 2);
    EXPECT_TRUE(estimeDemarree());

    // The change window: Enter in a box records the change, Enter on "&Quitter" leaves.
    menuEstime("mnuEntretenir");
    frmEntretenirEstime* e = entretien();
    saisir(e, "txtHeure", "09");
    saisir(e, "txtMinute", "30");
    saisir(e, "txtCapVrai2", "180");
    w(e, "cmdQuitter")->setFocus(Qt::TabFocusReason);
    appuyer(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_FALSE(e->isVisible());
    EXPECT_EQ(historiqueEstime().lignes.size(), 2);
    menuEstime("mnuEntretenir");
    saisir(e, "txtHeure", "09");
    saisir(e, "txtMinute", "30");
    saisir(e, "txtCapVrai2", "180");
    w(e, "txtCapVrai2")->setFocus(Qt::TabFocusReason);
    appuyer(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(historiqueEstime().lignes.size(), 3);
    EXPECT_EQ(ligneGrille(3)[1], QStringLiteral("0930 Z"));
    // Space on a focused button presses it, as on every desktop.
    w(historique(), "cmdEntretenir")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(e->isVisible());
}

// A window that hides gives the keyboard back: the re-fix window cancelled
// answers no later Enter, whose re-fix at its stale position would throw the
// changes away.
TEST_F(Estime, UneFenetreMasqueeNePrendPlusLeClavier)
{
    horloge.instant = QDateTime(QDate(2026, 12, 14), QTime(5, 0, 30));
    demarrerEstime("02", "00");
    changer("03", "30", "090", "12");
    ASSERT_EQ(historiqueEstime().lignes.size(), 2);
    rafraichir();
    const QString position = texte(historique(), "lbl20");
    EXPECT_EQ(position, QStringLiteral("47°40,61 N\n 003°29,55 W"));
    menu.activateWindow();
    QApplication::processEvents();
    if (!menu.isActiveWindow())
        GTEST_SKIP() << "no keyboard focus on this platform";

    // From the history, as the navigator does it: its button, then "Annuler".
    menuEstime("mnuHistorique");
    cliquer(historique(), "cmdRecaler");
    QApplication::processEvents();
    ASSERT_TRUE(demarrage()->isAncestorOf(QApplication::focusWidget())) << focus().toStdString();
    cliquer(demarrage(), "cmdAnnuler");
    QWidget* clavier = QApplication::focusWidget();
    ASSERT_NE(clavier, nullptr);
    EXPECT_TRUE(clavier->isVisible()) << clavier->objectName().toStdString();
    EXPECT_TRUE(historique()->isAncestorOf(clavier)) << clavier->objectName().toStdString();

    messages.reponses = {ReponseMessage::Non};
    messages.affiches.clear();
    appuyer(clavier, Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Voulez-vous arrêter le calculateur\n             d'estime ?")});
    EXPECT_EQ(historiqueEstime().lignes.size(), 2);
    rafraichir();
    EXPECT_EQ(texte(historique(), "lbl20"), position);

    // A key sent to the hidden window itself does nothing either.
    appuyer(w(demarrage(), "txtDate"), Qt::Key_Return, QStringLiteral("\r"));
    appuyer(demarrage(), Qt::Key_Escape);
    EXPECT_EQ(historiqueEstime().lignes.size(), 2);
    EXPECT_EQ(ligneGrille(2)[1], QStringLiteral("0330 Z"));

    // The change window, left by "&Quitter", gives it back too.
    menuEstime("mnuEntretenir");
    cliquer(entretien(), "cmdQuitter");
    EXPECT_TRUE(historique()->isAncestorOf(QApplication::focusWidget())) << focus().toStdString();
}
