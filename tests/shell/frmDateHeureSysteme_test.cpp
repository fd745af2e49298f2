#include "shell/frmDateHeureSysteme.h"
#include "platform/auteurs.h"

#include "fix/frmLissage.h"
#include "fix/frmPointAstro.h"

#include "texts/saisie.h"
#include "ephemeris/temps.h"
#include "navigation/initialisation.h"
#include "platform/dates.h"
#include "platform/fenetres.h"
#include "platform/minuterie.h"
#include "support/services_doubles.h"
#include "support/clavier.h"
#include "support/locale_guard.h"
#include "support/fichiers.h"
#include "support/touches_bureau.h"
#include "support/programme_temporaire.h"
#include "support/zone_systeme_guard.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QClipboard>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const QDateTime ouverture(QDate(2026, 12, 14), QTime(10, 20, 37));

class DialogueHorloge : public ::testing::Test
{
protected:
    DialogueHorloge() : horloge(ouverture)
    {
        zone.resize(800, 600);
        registre().definirZoneMdi(&zone);
        fuseauCourant = 0;
        lettreFuseauCourant = QStringLiteral("Z");
        dialogue = &afficherReglageHeure();
    }
    ~DialogueHorloge() override
    {
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        registre().definirZoneMdi(nullptr);
    }

    template <class T>
    T* controle(const char* nom)
    {
        T* c = dialogue->findChild<T*>(QString::fromUtf8(nom));
        EXPECT_NE(c, nullptr) << nom;
        return c;
    }
    QString heure() { return controle<QLineEdit>("txtHeure")->text(); }
    QString date() { return controle<QLineEdit>("txtDate")->text(); }
    void avancer(int secondes)
    {
        horloge.instant = horloge.instant.addSecs(secondes);
        dialogue->Timer1_Timer();
    }
    void cliquer(const char* nom) { controle<QPushButton>(nom)->click(); }
    // Typed key by key over the whole text of the box.
    void saisir(const char* boite, const QString& texte)
    {
        auto* b = controle<QLineEdit>(boite);
        b->setFocus();
        b->selectAll();
        for (const QChar ch : texte)
            envoyerTouche(dialogue->focusWidget(), ch.unicode(), Qt::NoModifier, QString(ch));
    }
    bool ouvert() { return registre().chargee<frmDateHeureSysteme>() != nullptr; }
    // Opened again from the menu over an active window, as the keyboard finds
    // it; false where this platform gives no keyboard focus.
    bool ouvrirAuClavier()
    {
        zone.show();
        zone.activateWindow();
        QCoreApplication::processEvents();
        if (!zone.isActiveWindow())
            return false;
        dialogue = &afficherReglageHeure();
        QCoreApplication::processEvents();
        return true;
    }

    ProgrammeTemporaire programme{false};
    MessagesScriptes messages;
    HorlogeFixe horloge;
    QMdiArea zone;
    frmDateHeureSysteme* dialogue = nullptr;
};

QString texteDate(const QDate& jour)
{
    return texteDateCourte(versDateValeur(QDateTime(jour, QTime(0, 0))));
}

} // namespace

TEST_F(DialogueHorloge, OuvertEnHautAGaucheSurLHorlogeEtLeFuseau)
{
    EXPECT_EQ(heure(), QStringLiteral("10:20:37"));
    EXPECT_EQ(date(), QStringLiteral("14/12/2026"));
    EXPECT_EQ(controle<QLabel>("lblFuseau")->text(), QStringLiteral("Z"));
    EXPECT_EQ(controle<QComboBox>("cboFuseau")->currentIndex(), 0);
    EXPECT_EQ(dialogue->cadre().pos(), QPoint(0, 0));
    EXPECT_FALSE(controle<QPushButton>("cmdGPS")->isEnabled());
}

// Opened from the menu, the dialog takes what the navigator types in its date box.
TEST_F(DialogueHorloge, LeClavierVaALaDate)
{
    if (!ouvrirAuClavier())
        GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_EQ(QApplication::focusWidget(), controle<QLineEdit>("txtDate"));
    // Selected, and still so after the clock has ticked: typing replaces it.
    avancer(1);
    taper(QStringLiteral("15/12/2026"));
    EXPECT_EQ(date(), QStringLiteral("15/12/2026"));
}

// The date typed or pasted whole as the desktop writes it: a Hungarian date
// has 13 characters, an Egyptian one invisible marks that take no place, a
// Persian one digits of its own script.
TEST_F(DialogueHorloge, LaDateSeTapeCommeLeBureauLEcrit)
{
    const struct
    {
        QLocale locale;
        const char* tapee;
        const char* dansLaBoite;
    } cas[] = {
        {QLocale(QLocale::Hungarian, QLocale::Hungary), "2026. 12. 15.", "2026. 12. 15."},
        {QLocale(QLocale::Arabic, QLocale::Egypt), "15\u200F/12\u200F/2026", "15/12/2026"},
        {QLocale(QLocale::Persian, QLocale::Iran), "\u06F2\u06F0\u06F2\u06F6/\u06F1\u06F2/\u06F1\u06F5",
         "2026/12/15"},
    };
    for (const auto& c : cas) {
        LocaleGuard locale(c.locale);
        SCOPED_TRACE(c.locale.name().toStdString());
        for (const bool colle : {false, true}) {
            messages.affiches.clear();
            registre().decharger(*dialogue);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!ouvrirAuClavier())
                GTEST_SKIP() << "no keyboard focus on this platform";
            ASSERT_EQ(QApplication::focusWidget(), controle<QLineEdit>("txtDate"));
            if (colle) {
                QApplication::clipboard()->setText(QString::fromUtf8(c.tapee));
                controle<QLineEdit>("txtDate")->selectAll();
                controle<QLineEdit>("txtDate")->paste();
            } else {
                taper(QString::fromUtf8(c.tapee));
            }
            EXPECT_EQ(date(), QString::fromUtf8(c.dansLaBoite));
            cliquer("cmdBien");
            EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
            EXPECT_FALSE(ouvert());
            // A day on from the clock's 14 December 2026, not six years back.
            EXPECT_NEAR(correctionHorloge, 1.0, 2.0 / 86400);
            correctionHorloge = 0;
            dialogue = &afficherReglageHeure();
        }
    }
}

TEST_F(DialogueHorloge, ChangementDeFuseau)
{
    struct Cas {
        const char* nom;
        bool convertir;
        QTime depart;
        int place;  // in the zone list
        QString heure;
        QDate jour;
    };
    const Cas cas[] = {
        {"Z vers A converti", true, QTime(12, 0), 1, QStringLiteral("13:00:00"), QDate(2026, 12, 14)},
        {"passage au lendemain", true, QTime(23, 30), 1, QStringLiteral("00:30:00"), QDate(2026, 12, 15)},
        {"Z vers N, la veille", true, QTime(0, 30), 13, QStringLiteral("23:30:00"), QDate(2026, 12, 13)},
        {"Z vers A gardé", false, QTime(12, 0), 1, QStringLiteral("12:00:00"), QDate(2026, 12, 14)},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        horloge.instant = QDateTime(QDate(2026, 12, 14), c.depart);
        dialogue = &afficherReglageHeure();
        controle<QRadioButton>(c.convertir ? "optTcn" : "optTco")->setChecked(true);
        controle<QComboBox>("cboFuseau")->setCurrentIndex(c.place);
        EXPECT_EQ(heure(), c.heure);
        EXPECT_EQ(date(), texteDate(c.jour));
        EXPECT_EQ(fuseauPrecedent, listeFuseaux()[c.place].numero);
        // Back to Z converts back.
        controle<QRadioButton>("optTcn")->setChecked(true);
        controle<QComboBox>("cboFuseau")->setCurrentIndex(0);
    }
    EXPECT_TRUE(messages.affiches.empty());
}

// A new zone changes the time the windows' clocks read and, from their next
// tick, the letter beside it, whether or not they come to the front.
TEST_F(DialogueHorloge, LesHorlogesDesFenetresPrennentLaLettreDuNouveauFuseau)
{
    registre().decharger(*dialogue);
    fuseauCourant = 3;
    lettreFuseauCourant = QStringLiteral("P");
    frmPointAstro& liste = registre().afficher<frmPointAstro>();
    frmLissage& lissage = registre().afficher<frmLissage>();
    const auto horlogeVue = [](QWidget& fenetre) {
        return (fenetre.findChild<QLabel*>(QStringLiteral("lblHeure"))->text() + u' '
                + fenetre.findChild<QLabel*>(QStringLiteral("lblFuseau"))->text())
            .toStdString();
    };
    liste.Timer1_Timer();
    lissage.Timer1_Timer();
    EXPECT_EQ(horlogeVue(liste), "10:20:37 P");
    EXPECT_EQ(horlogeVue(lissage), "10:20:37 P");

    dialogue = &afficherReglageHeure();
    controle<QComboBox>("cboFuseau")->setCurrentIndex(16);
    ASSERT_EQ(heure(), QStringLiteral("09:20:37"));
    cliquer("cmdBien");
    ASSERT_EQ(lettreFuseauCourant, QStringLiteral("Q"));
    liste.Timer1_Timer();
    lissage.Timer1_Timer();
    EXPECT_EQ(horlogeVue(liste), "09:20:37 Q");
    EXPECT_EQ(horlogeVue(lissage), "09:20:37 Q");
    correctionHorloge = 0;
}

// Covered but for its zone letter, a window's clock still ticks: the letter
// is what a new zone changes, and the navigator sees it.
TEST_F(DialogueHorloge, UneHorlogeCouverteSaufSaLettreLaChangeAuTic)
{
    registre().decharger(*dialogue);
    zone.resize(1366, 768);
    zone.show();
    const std::function<Fenetre&()> fenetres[] = {[]() -> Fenetre& { return registre().fenetre<frmPointAstro>(); },
                                                  []() -> Fenetre& { return registre().fenetre<frmLissage>(); }};
    for (const auto& charger : fenetres) {
        Fenetre* fenetre = &charger();
        SCOPED_TRACE(fenetre->objectName().toStdString());
        fuseauCourant = 3;
        lettreFuseauCourant = QStringLiteral("P");
        registre().afficher(*fenetre);
        fenetre->cadre().move(0, 0);
        QCoreApplication::processEvents();
        auto* minuterie = fenetre->findChild<QTimer*>(QStringLiteral("Timer1"));
        QMetaObject::invokeMethod(minuterie, "timeout");
        QCoreApplication::processEvents();
        auto* date = fenetre->findChild<QLabel*>(QStringLiteral("lblDate"));
        auto* heure = fenetre->findChild<QLabel*>(QStringLiteral("lblHeure"));
        auto* lettre = fenetre->findChild<QLabel*>(QStringLiteral("lblFuseau"));
        ASSERT_EQ(lettre->text(), QStringLiteral("P"));
        auto* couvercle = new QWidget(date->parentWidget());
        couvercle->setAutoFillBackground(true);
        couvercle->setGeometry(date->geometry().united(heure->geometry()));
        couvercle->show();
        couvercle->raise();
        QCoreApplication::processEvents();
        ASSERT_FALSE(peutEtreVu(*date) || peutEtreVu(*heure));
        ASSERT_TRUE(peutEtreVu(*lettre));

        fuseauCourant = 4;
        lettreFuseauCourant = QStringLiteral("Q");
        QMetaObject::invokeMethod(minuterie, "timeout");
        EXPECT_EQ(lettre->text(), QStringLiteral("Q"));
        registre().decharger(*fenetre, RaisonFermeture::Code, false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DialogueHorloge, ChangementDeFuseauAvecUneDateFausse)
{
    ecrireBoite(*controle<QLineEdit>("txtDate"), QStringLiteral("32/13/2026"), Auteur::Navigateur);
    controle<QComboBox>("cboFuseau")->setCurrentIndex(1);
    EXPECT_EQ(messages.textes(),
              QStringList{QStringLiteral("  32/13/2026 n'est pas une date.\rUne date est de format jj/mm/aaaa")});
    EXPECT_EQ(heure(), QStringLiteral("10:20:37"));
    EXPECT_EQ(fuseauPrecedent, -1);
}

// Nothing typed, "00" takes the nearest minute; "=" then keeps it and takes
// the clock's seconds.
TEST_F(DialogueHorloge, SecondesRemisesAZeroPuisQuiAvancent)
{
    cliquer("cmdSeconde");
    EXPECT_EQ(heure(), QStringLiteral("10:21:00"));
    avancer(5);
    EXPECT_EQ(heure(), QStringLiteral("10:21:05"));
    cliquer("cmdDifference0");
    EXPECT_EQ(heure(), QStringLiteral("10:21:42"));
    // The clock's own display keeps the clock's time.
    EXPECT_EQ(controle<QLabel>("lblHeure")->text(), QStringLiteral("10:20:42"));
}

TEST_F(DialogueHorloge, ChangerSansToucherGardeLaCorrection)
{
    correctionHorloge = 0.25;
    horloge.instant = ouverture.addSecs(-6 * 3600);  // the program clock still reads 10:20:37
    dialogue = &afficherReglageHeure();
    avancer(7 * 60);
    EXPECT_EQ(heure(), QStringLiteral("10:27:37"));
    cliquer("cmdBien");
    EXPECT_EQ(correctionHorloge, 0.25);
    EXPECT_FALSE(ouvert());
    EXPECT_EQ(programme.texteIni(),
              QStringLiteral("[temps]\r\nfuseauLettre=Z\r\nfuseauN=0\r\nsystemeLocale=0.25000000\r\ndecalageUTC=0\r\n"));
}

// The clock set on a time signal: the coming minute typed, "00" on the signal,
// then "C&hanger". A time typed without its date goes on the date nearest the
// clock, so the midnight signal is the coming one; a date the navigator typed
// is taken as typed, the one the clock shows too, and stays when he types the
// time again; under a date typed alone the time runs on. A dialog left open after "00" or untouched never sets the clock
// back.
TEST_F(DialogueHorloge, ReglageSurUnTopHoraire)
{
    const QDateTime a1556(QDate(2026, 12, 14), QTime(15, 56, 0));
    const QDateTime le16a2358(QDate(2026, 12, 16), QTime(23, 58, 0));
    struct Saisie
    {
        const char* boite;
        const char* texte;
    };
    const struct
    {
        const char* nom;
        QDateTime ouvert;               // the program clock when the dialog opens
        std::vector<Saisie> saisies;    // typed at the opening, each taken by a tick
        int zero;                       // seconds after the opening when "00" is pressed; -1: never
        int changer;                    // seconds after the opening when "C&hanger" is pressed
        QDateTime lu;                   // the program clock just after
    } cas[] = {
        {"15:58:00 tapé, 00 au top, Changer 3 s après", a1556, {{"txtHeure", "15:58:00"}}, 120, 123,
         QDateTime(QDate(2026, 12, 14), QTime(15, 58, 3))},
        {"rien de tapé, laissé ouvert 7 min", a1556, {}, -1, 420, QDateTime(QDate(2026, 12, 14), QTime(16, 3, 0))},
        {"00 sans saisie, laissé ouvert 7 min", a1556, {}, 17, 437, QDateTime(QDate(2026, 12, 14), QTime(16, 3, 0))},
        {"00:00:00 tapé à 23:58, date laissée: le minuit qui vient", le16a2358, {{"txtHeure", "00:00:00"}}, 120, 123,
         QDateTime(QDate(2026, 12, 17), QTime(0, 0, 3))},
        {"00:00:00 tapé à 23:58 sous le 16 tapé", le16a2358, {{"txtDate", "16/12/2026"}, {"txtHeure", "00:00:00"}},
         120, 123, QDateTime(QDate(2026, 12, 16), QTime(0, 0, 3))},
        {"le 20 tapé, puis l'heure retapée seule", le16a2358,
         {{"txtDate", "20/12/2026"}, {"txtHeure", "10:00:00"}, {"txtHeure", "10:05:00"}}, -1, 3,
         QDateTime(QDate(2026, 12, 20), QTime(10, 5, 3))},
        {"le 20 tapé seul, l'heure court", le16a2358, {{"txtDate", "20/12/2026"}}, -1, 123,
         QDateTime(QDate(2026, 12, 21), QTime(0, 0, 3))},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        correctionHorloge = 0;
        horloge.instant = c.ouvert;
        dialogue = &afficherReglageHeure();
        for (const Saisie& saisie : c.saisies) {
            saisir(saisie.boite, QString::fromLatin1(saisie.texte));
            controle<QComboBox>("cboFuseau")->setFocus();
            dialogue->Timer1_Timer();
        }
        for (int s = 1; s <= c.changer; ++s) {
            avancer(1);
            if (s == c.zero)
                cliquer("cmdSeconde");
        }
        cliquer("cmdBien");
        ASSERT_FALSE(ouvert());
        EXPECT_EQ((texteDateCourte(heureBord()) + u' ' + texteHeure(heureBord())).toStdString(),
                  (texteDate(c.lu.date()) + u' ' + c.lu.time().toString(QStringLiteral("HH:mm:ss"))).toStdString());
    }
    correctionHorloge = 0;
}

// "00" takes the signal to the millisecond on a computer clock off by a
// fraction of a second: the program clock's second turns within 10 ms of the
// true one, and still does after a restart.
TEST_F(DialogueHorloge, LeTopALaMillisecondeTientAuRedemarrage)
{
    const QDateTime top(QDate(2026, 12, 14), QTime(15, 58, 0), Qt::UTC);
    const struct
    {
        const char* zone;
        int avanceOrdinateur;  // ms the computer's clock is ahead of the true time
        bool tapee;            // the signal's minute typed; else "00" on the running time
    } cas[] = {{"UTC", 600, true},           {"UTC", -600, true},         {"UTC", 83600, true},
               {"Europe/Paris", -83600, true}, {"America/St_Johns", 250, true}, {"UTC", 600, false},
               {"UTC", -600, false},         {"America/St_Johns", -250, false}};
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.zone) + " " + QString::number(c.avanceOrdinateur).toStdString() + " ms"
                     + (c.tapee ? "" : ", rien de tapé"));
        ZoneSystemeGuard zone(c.zone);
        correctionHorloge = 0;
        // The computer's clock at a true instant, in ms from the signal.
        const auto aLInstantVrai = [&](qint64 ms) { horloge.instant = top.addMSecs(ms + c.avanceOrdinateur); };
        const auto lu = [&](qint64 ms) {
            aLInstantVrai(ms);
            return texteHeure(heureBord()).toStdString();
        };
        aLInstantVrai(-120'000);
        dialogue = &afficherReglageHeure();
        if (c.tapee)
            saisir("txtHeure", QStringLiteral("15:58:00"));
        for (int s = -119; s <= 3; ++s) {
            aLInstantVrai(s * 1000);
            dialogue->Timer1_Timer();
            if (s == 0)
                cliquer("cmdSeconde");
        }
        cliquer("cmdBien");
        ASSERT_FALSE(ouvert());
        for (const bool redemarre : {false, true}) {
            SCOPED_TRACE(redemarre ? "après un redémarrage" : "aussitôt");
            if (redemarre) {
                correctionHorloge = 0;
                ASSERT_FALSE(initialiserTemps());
            }
            EXPECT_EQ(lu(3'990), "15:58:03");
            EXPECT_EQ(lu(4'010), "15:58:04");
            EXPECT_EQ(lu(3'600'000 - 10), "16:57:59");
            EXPECT_EQ(lu(3'600'000 + 10), "16:58:00");
        }
    }
    correctionHorloge = 0;
}

// The time kept across a change of zone: the midnight signal typed alone at
// 23:58 of the new zone, before or after choosing it, "00" on the signal and
// "&Changer" set the clock to the coming midnight of that zone, on either side
// of the date line; converted, the same.
TEST_F(DialogueHorloge, MinuitTapeSeulDansLeFuseauChoisi)
{
    const struct
    {
        const char* nom;
        qint16 ancien;
        int place;        // of the new zone in the list
        bool convertir;
        bool tapeAvant;   // typed, and taken, before the zone is chosen
        QDateTime ouvert; // the program clock, in the old zone, at 23:58 of the new one
    } cas[] = {
        {"R vers I gardée, tapé après", 5, 9, false, false, QDateTime(QDate(2026, 12, 31), QTime(9, 58), Qt::UTC)},
        {"R vers I gardée, tapé avant", 5, 9, false, true, QDateTime(QDate(2026, 12, 31), QTime(9, 58), Qt::UTC)},
        {"Z vers M gardée", 0, 12, false, false, QDateTime(QDate(2026, 12, 31), QTime(11, 58), Qt::UTC)},
        {"I vers R gardée", -9, 17, false, false, QDateTime(QDate(2027, 1, 1), QTime(13, 58), Qt::UTC)},
        {"Y vers M gardée", 12, 12, false, true, QDateTime(QDate(2026, 12, 30), QTime(23, 58), Qt::UTC)},
        {"R vers I convertie, tapé après", 5, 9, true, false, QDateTime(QDate(2026, 12, 31), QTime(9, 58), Qt::UTC)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        correctionHorloge = 0;
        fuseauCourant = c.ancien;
        lettreFuseauCourant = lettreFuseau(c.ancien).mid(1);
        horloge.instant = c.ouvert;
        dialogue = &afficherReglageHeure();
        const auto taperMinuit = [&] {
            saisir("txtHeure", QStringLiteral("00:00:00"));
            dialogue->Timer1_Timer();
        };
        if (c.tapeAvant)
            taperMinuit();
        controle<QRadioButton>(c.convertir ? "optTcn" : "optTco")->setChecked(true);
        controle<QComboBox>("cboFuseau")->setCurrentIndex(c.place);
        if (!c.tapeAvant)
            taperMinuit();
        for (int s = 1; s <= 123; ++s) {
            avancer(1);
            if (s == 120)
                cliquer("cmdSeconde");
        }
        cliquer("cmdBien");
        ASSERT_FALSE(ouvert());
        EXPECT_EQ(fuseauCourant, listeFuseaux()[c.place].numero);
        EXPECT_EQ((texteDateCourte(heureBord()) + u' ' + texteHeure(heureBord())).toStdString(),
                  (texteDate(QDate(2027, 1, 1)) + QStringLiteral(" 00:00:03")).toStdString());
    }
    EXPECT_TRUE(messages.affiches.empty());
    correctionHorloge = 0;
}

TEST_F(DialogueHorloge, ChangerApresSaisie)
{
    ecrireBoite(*controle<QLineEdit>("txtHeure"), QStringLiteral("11:20:37"), Auteur::Navigateur);
    controle<QRadioButton>("optTco")->setChecked(true);
    controle<QComboBox>("cboFuseau")->setCurrentIndex(13);
    cliquer("cmdBien");
    EXPECT_NEAR(correctionHorloge * 86400, 3600, 1e-3);
    EXPECT_EQ(fuseauCourant, 1);
    EXPECT_EQ(lettreFuseauCourant, QStringLiteral("N"));
    EXPECT_EQ(programme.texteIni(),
              QStringLiteral("[temps]\r\nfuseauLettre=N\r\nfuseauN=1\r\nsystemeLocale=0.04166666\r\ndecalageUTC=0\r\n"));
    EXPECT_EQ(texteHeure(heureBord()), QStringLiteral("11:20:37"));
}

// A clock set before 30 December 1899 (a Persian desktop's year typed as
// written) shows the time set, here and in the list window, and runs forwards,
// across midnight of the origin too.
TEST_F(DialogueHorloge, UneHorlogeAvantLOrigineDesDatesAvance)
{
    const struct
    {
        QLocale locale;
        const char* date;
        const char* heure;
        const char* dateVue;
        const char* vingtSecondesPlusTard;  // date and time
    } cas[] = {
        {QLocale(QLocale::Persian, QLocale::Iran), "1404/08/07", "04:58:39", "1404/8/7", "1404/8/7 04:58:59"},
        {QLocale(QLocale::French, QLocale::France), "29/12/1899", "23:59:50", "29/12/1899", "30/12/1899 00:00:10"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.locale.name().toStdString());
        LocaleGuard locale(c.locale);
        horloge.instant = ouverture;
        dialogue = &afficherReglageHeure();
        ecrireBoite(*controle<QLineEdit>("txtDate"), QString::fromLatin1(c.date), Auteur::Navigateur);
        ecrireBoite(*controle<QLineEdit>("txtHeure"), QString::fromLatin1(c.heure), Auteur::Navigateur);
        cliquer("cmdBien");
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        ASSERT_FALSE(ouvert());

        dialogue = &afficherReglageHeure();
        frmPointAstro& liste = registre().afficher<frmPointAstro>();
        const auto vu = [&](QWidget* w, const char* date, const char* heure) {
            return (w->findChild<QLabel*>(QString::fromLatin1(date))->text() + u' '
                    + w->findChild<QLabel*>(QString::fromLatin1(heure))->text())
                .toStdString();
        };
        const std::string regle = std::string(c.dateVue) + " " + c.heure;
        liste.Timer1_Timer();
        EXPECT_EQ(vu(dialogue, "lblDate", "lblHeure"), regle);
        EXPECT_EQ(vu(&liste, "lblDate", "lblHeure"), regle);
        EXPECT_EQ((date() + u' ' + heure()).toStdString(), regle);

        avancer(20);
        liste.Timer1_Timer();
        EXPECT_EQ(vu(dialogue, "lblDate", "lblHeure"), c.vingtSecondesPlusTard);
        EXPECT_EQ(vu(&liste, "lblDate", "lblHeure"), c.vingtSecondesPlusTard);
        EXPECT_EQ((date() + u' ' + heure()).toStdString(), c.vingtSecondesPlusTard);
        cliquer("cmdAnnuler");
        registre().decharger(liste);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        correctionHorloge = 0;
    }
}

// A date or a time that is not one: "C&hanger" says which, and nothing changes.
TEST_F(DialogueHorloge, ChangerRefuseUneDateOuUneHeureFausse)
{
    const QString heureFausse = QStringLiteral("L'heure n'est pas correcte");
    const struct
    {
        const char* date;
        const char* heure;
        QString message;
    } cas[] = {
        {"hier", "10:20:37", messageDateIncorrecte(QStringLiteral("hier"))},
        {"14/12/2026", "25:00:00", heureFausse},
        {"14/12/2026", "12:60:00", heureFausse},
        {"14/12/2026", "12:00:60", heureFausse},
        {"14/12/2026", "12", heureFausse},
        {"14/12/2026", "1:2:3:4", heureFausse},
        {"14/12/2026", "", heureFausse},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.date) + " " + c.heure);
        ecrireBoite(*controle<QLineEdit>("txtDate"), QString::fromLatin1(c.date), Auteur::Navigateur);
        ecrireBoite(*controle<QLineEdit>("txtHeure"), QString::fromLatin1(c.heure), Auteur::Navigateur);
        messages.affiches.clear();
        cliquer("cmdBien");
        EXPECT_EQ(messages.textes(), QStringList{c.message});
        EXPECT_TRUE(ouvert());
        EXPECT_EQ(correctionHorloge, 0.0);
        EXPECT_TRUE(programme.texteIni().isEmpty());
    }
    // A zone change that cannot convert a wrong time says the same.
    messages.affiches.clear();
    controle<QComboBox>("cboFuseau")->setCurrentIndex(1);
    EXPECT_EQ(messages.textes(), QStringList{heureFausse});
    cliquer("cmdAnnuler");
    EXPECT_FALSE(ouvert());
}

TEST_F(DialogueHorloge, SaisieDeLHeureAuClavier)
{
    auto* txtHeure = controle<QLineEdit>("txtHeure");
    auto taper = [&](const QString& texte) {
        QKeyEvent appui(QEvent::KeyPress, 0, Qt::NoModifier, texte);
        QCoreApplication::sendEvent(txtHeure, &appui);
    };
    txtHeure->setFocus();
    ecrireBoite(*txtHeure, QStringLiteral("10:20:3"), Auteur::Navigateur);
    txtHeure->setCursorPosition(7);
    taper(QStringLiteral("a"));
    EXPECT_EQ(txtHeure->text(), QStringLiteral("10:20:3"));
    taper(QStringLiteral("5"));
    EXPECT_EQ(txtHeure->text(), QStringLiteral("10:20:35"));
    EXPECT_EQ(dialogue->focusWidget(), controle<QComboBox>("cboFuseau"));
    // The navigator's Tab out of the full box, just after the move, leaves the
    // focus in the zone list; the next one goes on.
    envoyerTouche(dialogue->focusWidget(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(dialogue->focusWidget(), controle<QComboBox>("cboFuseau"));
    envoyerTouche(dialogue->focusWidget(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_NE(dialogue->focusWidget(), controle<QComboBox>("cboFuseau"));

    // The focus ring: Up and Down in the boxes, Left and Right in the list.
    struct Pas {
        const char* depuis;
        Qt::Key touche;
        const char* vers;
    };
    const Pas anneau[] = {{"txtDate", Qt::Key_Down, "txtHeure"}, {"txtHeure", Qt::Key_Down, "cboFuseau"},
                          {"txtDate", Qt::Key_Up, "cboFuseau"},  {"cboFuseau", Qt::Key_Right, "txtDate"},
                          {"cboFuseau", Qt::Key_Left, "txtHeure"}, {"txtHeure", Qt::Key_Up, "txtDate"}};
    for (const Pas& p : anneau) {
        SCOPED_TRACE(std::string(p.depuis) + " -> " + p.vers);
        QWidget* depart = dialogue->findChild<QWidget*>(QString::fromUtf8(p.depuis));
        depart->setFocus();
        QKeyEvent fleche(QEvent::KeyPress, p.touche, Qt::NoModifier);
        QCoreApplication::sendEvent(depart, &fleche);
        EXPECT_EQ(dialogue->focusWidget()->objectName(), QString::fromUtf8(p.vers));
    }

    // A whole text selected is replaced and the focus stays.
    txtHeure->setFocus();
    txtHeure->selectAll();
    taper(QStringLiteral("1"));
    EXPECT_EQ(txtHeure->text(), QStringLiteral("1"));
    EXPECT_EQ(dialogue->focusWidget(), txtHeure);

    // A full time takes no ninth character: "22:02:315" is no time. It is
    // said by the box's name, and the time stays as typed.
    ecrireBoite(*txtHeure, QStringLiteral("22:02:31"), Auteur::Navigateur);
    txtHeure->setFocus();
    txtHeure->end(false);
    messages.affiches.clear();
    taper(QStringLiteral("5"));
    EXPECT_EQ(txtHeure->text(), QStringLiteral("22:02:31"));
    EXPECT_EQ(dialogue->focusWidget(), txtHeure);
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("« 5 » ne peut pas être tapé dans la case « nouvelle "
                                                            "heure », qui prend au plus 8 caractères.")});
}

TEST_F(DialogueHorloge, LesBoitesGardentTabEtSuppr)
{
    for (const char* nom : {"txtDate", "txtHeure"})
        verifierTouchesBureau(controle<QLineEdit>(nom));
}

TEST_F(DialogueHorloge, AideAuTableauDesFuseaux)
{
    AideEnregistreuse aide;
    const QString fichier = programme.dossier() + QStringLiteral("/aide/Aide.chm");
    // No help file: said, with the place where it was looked for.
    cliquer("cmdAide");
    EXPECT_TRUE(aide.appels.empty());
    EXPECT_EQ(messages.textes(),
              QStringList{QStringLiteral("Le fichier d'aide n'a pas été trouvé :\n") + QDir::toNativeSeparators(fichier)});

    messages.affiches.clear();
    ASSERT_TRUE(QDir(programme.dossier()).mkpath(QStringLiteral("aide")));
    ecrireContenu(fichier, QByteArray());
    cliquer("cmdAide");
    ASSERT_EQ(aide.appels.size(), 1u);
    EXPECT_EQ(aide.appels[0].fichier, fichier);
    EXPECT_EQ(aide.appels[0].contexte, 10002);
    EXPECT_TRUE(messages.affiches.empty());
}

// The tick leaves the time box alone while the focus is in it: the navigator
// selects its text, waits, and types a new time over it.
TEST_F(DialogueHorloge, LaMinuterieLaisseLHeureEnSaisie)
{
    auto* txtHeure = controle<QLineEdit>("txtHeure");
    txtHeure->setFocus();
    envoyerTouche(txtHeure, Qt::Key_A, Qt::ControlModifier, QString());
    ASSERT_EQ(txtHeure->selectedText(), QStringLiteral("10:20:37"));
    avancer(1);
    avancer(1);
    EXPECT_EQ(controle<QLabel>("lblHeure")->text(), QStringLiteral("10:20:39"));
    EXPECT_EQ(heure(), QStringLiteral("10:20:37"));
    EXPECT_EQ(txtHeure->selectedText(), QStringLiteral("10:20:37"));
    for (const QChar c : QStringLiteral("10:00:00"))
        envoyerTouche(dialogue->focusWidget(), c.unicode(), Qt::NoModifier, QString(c));
    EXPECT_EQ(heure(), QStringLiteral("10:00:00"));
    EXPECT_EQ(dialogue->focusWidget(), controle<QComboBox>("cboFuseau"));
    // Out of the box, the typed time is taken at the next tick and counts on.
    avancer(1);
    EXPECT_EQ(heure(), QStringLiteral("10:00:00"));
    avancer(1);
    EXPECT_EQ(heure(), QStringLiteral("10:00:01"));

    // The date box holds the focus when the dialog opens: the seconds still tick.
    controle<QLineEdit>("txtDate")->setFocus();
    avancer(1);
    EXPECT_EQ(heure(), QStringLiteral("10:00:02"));
}
