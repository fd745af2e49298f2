/*
 * Tests the ephemeris page: calculerEphemerides against the shared body table, and the
 * frmAffichage window's input, output, refusals and printing. AvecCatalogue gives each test a
 * program with the catalogue loaded. It unloads every window afterwards and flushes deferred
 * deletions, so the next test starts fresh. FenetreEphemerides opens the window and adds helpers
 * to read a label by name, fill a field and press "Calculer", with a fixed clock and a record of
 * the messages shown. Expected numbers go through the same user-separator formatting as the
 * window, so the texts compare exactly.
 */
#include "navigation/ephemerides.h"
#include "almanac/frmAffichage.h"

#include "ephemeris/astres.h"
#include "ephemeris/catalogue.h"
#include "ephemeris/jourjulien.h"
#include "platform/dates.h"
#include "platform/nombres.h"
#include "platform/programme.h"
#include "support/locale_guard.h"
#include "support/programme_catalogue.h"
#include "support/services_doubles.h"
#include "support/test_paths.h"
#include "texts/saisie.h"
#include "texts/textes.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Turns a date and an hour into the program's date value, for the Julian-day and window checks.
double instant(int annee, int mois, int jour, int heure = 0)
{
    return versDateValeur(QDateTime(QDate(annee, mois, jour), QTime(heure, 0)));
}

// The catalogue gives the radii and entry 67.
class AvecCatalogue : public ::testing::Test
{
protected:
    // sendPostedEvents with DeferredDelete runs pending deleteLater calls, so unloaded windows are
    // really gone before the next test.
    void TearDown() override
    {
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ProgrammeAvecCatalogue programme_;
};

QString nombre(double valeur)
{
    return texteNombre15(valeur, Separateur::Utilisateur);
}

} // namespace

// The page runs the chain itself: the same values as the body table at the
// same instant, and the table untouched.
TEST_F(AvecCatalogue, LaPageEgaleLaTableDesAstres)
{
    // The instants run from 1900 to 2100, around the years the window is used for.
    const double instants[] = {instant(2006, 5, 8, 14), instant(2026, 12, 14, 9), instant(1900, 1, 1),
                               instant(2100, 6, 30, 23)};
    for (const double date : instants) {
        const double jj = jourJulien(date);
        SCOPED_TRACE(jj);
        // The table is first filled for ten days later. If calculerEphemerides wrote into it, the
        // sun's values or jjDernierCalcul would then differ from this filling.
        calculerTousLesAstres(jj + 10.0);
        const Astre soleilAvant = astres()[ASTRE_SOLEIL];
        const Ephemerides e = calculerEphemerides(jj);
        EXPECT_EQ(jjDernierCalcul(), jj + 10.0);
        EXPECT_EQ(astres()[ASTRE_SOLEIL].declinaison, soleilAvant.declinaison);
        EXPECT_EQ(astres()[ASTRE_SOLEIL].ascensionDroite, soleilAvant.ascensionDroite);

        // Only now is the table computed at jj itself, to give the expected values.
        calculerTousLesAstres(jj);
        EXPECT_EQ(e.jourJulien, jj);
        EXPECT_EQ(e.tempsSideral, astres()[ASTRE_POINT_VERNAL].angleHoraire);
        for (int n = ASTRE_SOLEIL; n <= ASTRE_LUNE; ++n) {
            SCOPED_TRACE(n);
            const Astre& attendu = astres()[n];
            EXPECT_EQ(e.corps[n].ascensionDroite, attendu.ascensionDroite);
            EXPECT_EQ(e.corps[n].declinaison, attendu.declinaison);
            EXPECT_EQ(e.corps[n].diametre, attendu.diametre);
            EXPECT_EQ(e.corps[n].parallaxe, attendu.parallaxe);
            EXPECT_EQ(angleHoraireGreenwich(e.tempsSideral, e.corps[n].ascensionDroite), attendu.angleHoraire);
            // The moon's magnitude slot holds its age, which is checked below against ageLune
            // instead.
            if (n != ASTRE_LUNE) {
                EXPECT_EQ(e.corps[n].magnitude, attendu.magnitude);
            }
        }
        EXPECT_EQ(e.ageLune, astres()[ASTRE_LUNE].magnitude);  // the table keeps the age there
        EXPECT_EQ(e.ascensionDroiteEtoile, astres()[ETOILE_EPHEMERIDES].ascensionDroite);
        EXPECT_EQ(e.declinaisonEtoile, astres()[ETOILE_EPHEMERIDES].declinaison);
        // A zero declination would mean the star's entry was never loaded from the catalogue.
        EXPECT_NE(e.declinaisonEtoile, 0.0);
    }
}

class FenetreEphemerides : public AvecCatalogue
{
protected:
    void SetUp() override
    {
        AvecCatalogue::SetUp();
        fenetre_ = &registre().afficher<frmAffichage>();
    }

    frmAffichage& fenetre() { return *fenetre_; }
    // A missing label records a failure and gives an empty text, so the test carries on.
    QString texte(const QString& nom)
    {
        const auto* l = fenetre_->findChild<QLabel*>(nom);
        EXPECT_NE(l, nullptr) << nom.toStdString();
        return l ? l->text() : QString();
    }
    void saisir(const char* nom, const QString& t)
    {
        // The field must exist: findChild's result is used unchecked.
        fenetre_->findChild<QLineEdit*>(QString::fromLatin1(nom))->setText(t);
    }
    void calculer() { fenetre_->findChild<QPushButton*>(QStringLiteral("cmdCalculer"))->click(); }

    // Fixed clock and recorded messages, so the tests depend neither on the real time nor on a
    // dialog.
    HorlogeFixe horloge{QDateTime(QDate(2026, 12, 14), QTime(9, 46, 8))};
    MessagesScriptes messages;

private:
    frmAffichage* fenetre_ = nullptr;
};

TEST_F(FenetreEphemerides, UneFenetreAPartQuiMontreLaChaine)
{
    EXPECT_FALSE(fenetre().estEnfantMdi());
    EXPECT_EQ(fenetre().windowTitle(), QStringLiteral("Ephémérides"));
    // Before any computation, the labels hold "0".
    EXPECT_EQ(texte(QStringLiteral("lblDeclinaison(1)")), QStringLiteral("0"));

    // The design date and time, day first in French, taken as UT.
    calculer();
    EXPECT_TRUE(messages.affiches.empty());
    const double jj = jourJulien(instant(2006, 5, 8, 14));
    // 8 May 2006 at 0 h UT is JD 2453863.5, and 14 h adds 14/24 = 0.58333333, giving
    // 2453864.08333333.
    EXPECT_EQ(texte(QStringLiteral("lblJourJulien")), QStringLiteral("2453864,08333333"));
    const Ephemerides e = calculerEphemerides(jj);
    EXPECT_EQ(texte(QStringLiteral("lblAHao(0)")), nombre(e.tempsSideral));
    EXPECT_EQ(texte(QStringLiteral("lblAHaoM(0)")), nombre(minutesDArc(e.tempsSideral)));
    EXPECT_EQ(texte(QStringLiteral("lblAge")), nombre(e.ageLune));
    EXPECT_EQ(texte(QStringLiteral("lblAD")), nombre(e.ascensionDroiteEtoile));
    EXPECT_EQ(texte(QStringLiteral("lblD")), nombre(e.declinaisonEtoile));
    EXPECT_EQ(texte(QStringLiteral("lbldpsi")), nombre(e.dPsi));
    EXPECT_EQ(texte(QStringLiteral("lblM(2)")), nombre(e.vitesseTerre.z));
    for (int i = ASTRE_SOLEIL; i <= ASTRE_LUNE; ++i) {
        SCOPED_TRACE(i);
        const Astre& a = e.corps[i];
        const double g = angleHoraireGreenwich(e.tempsSideral, a.ascensionDroite);
        const auto nom = [i](const char* racine) { return QStringLiteral("%1(%2)").arg(QLatin1String(racine)).arg(i); };
        EXPECT_EQ(texte(nom("lblAscensionDroite")), nombre(a.ascensionDroite));
        EXPECT_EQ(texte(nom("lblDeclinaison")), nombre(a.declinaison));
        EXPECT_EQ(texte(nom("lblDM")), nombre(minutesDArc(a.declinaison)));
        EXPECT_EQ(texte(nom("lblAHao")), nombre(g));
        EXPECT_EQ(texte(nom("lblAHaoM")), nombre(minutesDArc(g)));
        EXPECT_EQ(texte(nom("lblDiametre")), nombre(a.diametre));
        EXPECT_EQ(texte(nom("lblParallaxe")), nombre(a.parallaxe));
        EXPECT_EQ(texte(nom("lblMagnitude")), nombre(a.magnitude));
    }
    // A southern declination carries its sign; its minutes do not.
    ASSERT_LT(e.corps[ASTRE_JUPITER].declinaison, 0);
    EXPECT_TRUE(texte(QStringLiteral("lblDeclinaison(5)")).startsWith(QLatin1Char('-')));
    EXPECT_FALSE(texte(QStringLiteral("lblDM(5)")).startsWith(QLatin1Char('-')));

    // Month first where the user's dates put it first.
    const LocaleGuard americain(QLocale(QLocale::English, QLocale::UnitedStates));
    calculer();
    EXPECT_EQ(texte(QStringLiteral("lblJourJulien")), nombre(jourJulien(instant(2006, 8, 5, 14))));
}

// The window starts on 8 May 2006 in the desktop's own form, which its first
// "Calculer" reads with the time after it, whatever the desktop.
TEST_F(FenetreEphemerides, LaDateDeDepartEstCelleDuBureau)
{
    // Each locale gets a window built anew, so the starting date is written in that locale's own
    // form.
    for (const QLocale& l : {QLocale(QLocale::Hungarian, QLocale::Hungary), QLocale(QLocale::Korean, QLocale::SouthKorea),
                             QLocale(QLocale::Bulgarian, QLocale::Bulgaria), QLocale(QLocale::Persian, QLocale::Iran)}) {
        LocaleGuard locale(l);
        SCOPED_TRACE(l.name().toStdString());
        // Unloading and flushing deletions makes afficher build a new window instead of showing
        // the old one.
        registre().decharger(registre().fenetre<frmAffichage>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmAffichage& ephemerides = registre().afficher<frmAffichage>();
        messages.affiches.clear();
        ephemerides.findChild<QPushButton*>(QStringLiteral("cmdCalculer"))->click();
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        EXPECT_EQ(ephemerides.findChild<QLabel*>(QStringLiteral("lblJourJulien"))->text(),
                  nombre(jourJulien(instant(2006, 5, 8, 14))));
    }
}

TEST_F(FenetreEphemerides, UneSaisieRefuseeEstDite)
{
    const QString heure = QStringLiteral("L'heure n'est pas correcte");
    // Each case pairs a bad date or time with the one message it must raise.
    const struct
    {
        const char* cas;
        const char* date;
        const char* heure;
        QString message;
    } cas[] = {
        {"no such day", "32/5/2006", "14:00:00", messageDateIncorrecte(QStringLiteral("32/5/2006"))},
        {"hour 24", "8/5/2006", "24:00:00", heure},
        {"minute 61", "8/5/2006", "14:61", heure},
        {"seconds 60", "8/5/2006", "14:00:60", heure},
        {"no time", "8/5/2006", "midi", heure},
        {"a time twice", "8/5/2006 12:00", "14:00", messageDateIncorrecte(QStringLiteral("8/5/2006 12:00 14:00"))},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        messages.affiches.clear();
        saisir("txtDate", QString::fromLatin1(c.date));
        saisir("txtHeure", QString::fromLatin1(c.heure));
        calculer();
        EXPECT_EQ(messages.textes(), QStringList{c.message});
        // A refused entry computes nothing, so the Julian day stays at its initial "0".
        EXPECT_EQ(texte(QStringLiteral("lblJourJulien")), QStringLiteral("0"));
    }

    // Beyond a 32-bit count of seconds from 2000, still computed.
    messages.affiches.clear();
    saisir("txtDate", QStringLiteral("1/1/1900"));
    saisir("txtHeure", QStringLiteral("0:00"));
    calculer();
    EXPECT_TRUE(messages.affiches.empty());
    // 1 January 1900 at 0 h is JD 2415020.5. It lies about 3.16e9 s before 2000, beyond the 2^31 ≈
    // 2.15e9 a signed 32-bit count holds.
    EXPECT_EQ(texte(QStringLiteral("lblJourJulien")), QStringLiteral("2415020,5"));
}

// Before 30 December 1899 the time typed is the time computed: hours count
// forwards from the day there as after it.
TEST_F(FenetreEphemerides, UnInstantAvantLOrigineDesDatesGardeSonHeure)
{
    // Worked values: 29/12/1899 at 0 h is JD 2415017.5. 6:00 adds 0.25, giving 2415017.75, and
    // 23:59:59 adds 0.99998843. 1 January of year 1 is JD 1721425.5 in the proleptic Gregorian
    // calendar, and 18:00 adds 0.75.
    const struct
    {
        const char* date;
        const char* heure;
        const char* jourJulien;
    } cas[] = {
        {"08/05/1850", "14:00:00", "2396886,08333333"},
        {"29/12/1899", "06:00:00", "2415017,75"},
        {"29/12/1899", "23:59:59", "2415018,49998843"},
        {"01/01/0001", "18:00:00", "1721426,25"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.date + std::string(" ") + c.heure);
        saisir("txtDate", QString::fromLatin1(c.date));
        saisir("txtHeure", QString::fromLatin1(c.heure));
        calculer();
        EXPECT_TRUE(messages.affiches.empty());
        EXPECT_EQ(texte(QStringLiteral("lblJourJulien")).toStdString(), c.jourJulien);
    }
}

// Each click prints three lines, so two clicks give six, the second three equal to the first. Only
// the ephemeris star's line has spaces between its three numbers. The third line begins with the
// rang of the catalogue's last entry.
TEST_F(FenetreEphemerides, DisponibleEcritTroisEntreesDuCatalogue)
{
    auto* disponible = fenetre().findChild<QPushButton*>(QStringLiteral("Command1"));
    disponible->click();
    disponible->click();
    const QStringList lignes = fenetre().lignesImprimees();
    ASSERT_EQ(lignes.size(), 6);
    const Astre& etoile = astres()[ETOILE_EPHEMERIDES];
    EXPECT_EQ(lignes[1], etoile.rang + etoile.constellation + etoile.nom + nombre(etoile.longitudeEcliptique)
                             + QLatin1Char(' ') + nombre(etoile.latitudeEcliptique) + QLatin1Char(' ')
                             + nombre(etoile.magnitude));
    const Astre& premiere = astres()[PREMIERE_ETOILE];
    EXPECT_EQ(lignes[0], premiere.rang + premiere.constellation + premiere.nom + nombre(premiere.longitudeEcliptique)
                             + nombre(premiere.latitudeEcliptique) + nombre(premiere.magnitude));
    EXPECT_TRUE(lignes[2].startsWith(astres()[NOMBRE_ASTRES - 1].rang));
    EXPECT_EQ(lignes.mid(3), lignes.mid(0, 3));
}

// The values are there to be copied: the mouse selects them, as any text.
TEST_F(FenetreEphemerides, LaSourisSelectionneUneValeur)
{
    calculer();
    auto* jour = fenetre().findChild<QLabel*>(QStringLiteral("lblJourJulien"));
    ASSERT_NE(jour, nullptr);
    // processEvents lets the label take its laid-out size before the positions below are computed
    // from it.
    QApplication::processEvents();
    const QPoint debut(1, jour->height() / 2);
    QEnterEvent entree(debut, jour->mapTo(&fenetre(), debut), jour->mapToGlobal(debut));
    // The Enter event is sent first, as a real pointer would, before the press.
    QCoreApplication::sendEvent(jour, &entree);
    QTest::mousePress(jour, Qt::LeftButton, {}, debut);
    // Dragging along the middle from x = 1 to the last pixel covers the whole text, so all of it
    // is selected.
    QTest::mouseMove(jour, QPoint(jour->width() - 1, debut.y()));
    QTest::mouseRelease(jour, Qt::LeftButton, {}, QPoint(jour->width() - 1, debut.y()));
    EXPECT_EQ(jour->selectedText(), QStringLiteral("2453864,08333333"));
}
