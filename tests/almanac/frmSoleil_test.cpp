/*
 * Google Test cases drive the sunrise form through a fixture that builds it with a fixed clock,
 * scripted messages and a recording printer. Each test fills the date and position boxes (mostly
 * through position()), clicks or types keys, and reads the labels. Computed times are checked
 * against calculerLeverCoucher and against the separate crossing search Recherche. Other cases
 * check the polar words, the input refusals, the keyboard order, dates in desktop locale forms,
 * dead-reckoning fill-in, printing and closing. TearDown clears the zone letter and language file
 * globals, while tests that start dead reckoning reset that state themselves.
 */
#include "almanac/frmSoleil.h"

#include "ephemeris/temps.h"
#include "navigation/CalculsEstime.h"
#include "navigation/levercoucher.h"
#include "platform/dates.h"
#include "platform/drapeaux.h"
#include "support/clavier.h"
#include "support/fenetre_test.h"
#include "support/locale_guard.h"
#include "support/recherche_soleil.h"
#include "support/services_doubles.h"
#include "support/touches_bureau.h"
#include "texts/langue.h"
#include "texts/saisie.h"
#include "texts/textes.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture's clock starts here, so ChargementSurLaDateDuJour expects the freshly loaded form to
// show 14/12/2026.
const QDateTime instantFixe(QDate(2026, 12, 14), QTime(9, 46, 8));

// Object names of the six result labels, in the order textesResultats reads them: rise, its
// azimuth, set, its azimuth, dawn, dusk.
const char* const resultats[] = {"lblLever",     "lblAzimutLever", "lblCoucher",
                                 "lblAzimutCoucher", "lblDebutAube", "lblFinCrepuscule"};

// Minutes of the day of a zone time "hhmm Z".
int minutesDuJour(const QString& heure)
{
    // Only the first four characters count, so "0147 Z" gives 1*60 + 47 = 107 and the zone letter
    // is ignored.
    return heure.left(2).toInt() * 60 + heure.mid(2, 2).toInt();
}

// The tests read what the doubles record: horloge.instant sets the program clock,
// messages.affiches holds shown messages, and imprimante.documents holds printed pages.
class FenetreSoleil : public FenetreDeTest<frmSoleil>
{
protected:
    void TearDown() override
    {
        // The base teardown runs first; then the zone letter and language file set by
        // HeuresDansLeFuseauDuProgramme and LesMotsPolairesSeTraduisent are cleared, so later
        // tests do not inherit them.
        FenetreDeTest::TearDown();
        lettreFuseauCourant.clear();
        fichierLangue.clear();
    }

    QStringList textesResultats()
    {
        // An empty form yields six empty strings, which is why tests compare this list with
        // QStringList(6).
        QStringList t;
        for (const char* nom : resultats)
            t << texte(nom);
        return t;
    }
    // Date, then degrees and minutes of latitude and longitude, West and South negative in the boxes' lists.
    void position(const QString& date, const QString& latDeg, const QString& latMin, bool sud, const QString& lonDeg,
                  const QString& lonMin, bool ouest)
    {
        saisir("txtDate", date);
        saisir("txtLatDegres", latDeg);
        saisir("txtLatMinutes", latMin);
        // Index 1 is the southern entry, so passing sud selects S and index 0 keeps N; cboLong
        // below works the same way with W and E.
        w<QComboBox>("cboLat")->setCurrentIndex(sud ? 1 : 0);
        saisir("txtLongDegres", lonDeg);
        saisir("txtLongMinutes", lonMin);
        w<QComboBox>("cboLong")->setCurrentIndex(ouest ? 1 : 0);
    }

    // From 47°30 S 004°12 E at 0800 Z on 4 March 2026, 045 at 10 knots; the clock reads 0915 Z.
    void demarrerEstime()
    {
        // Latitude is south-negative and longitude east-negative, matching the West-positive
        // convention used elsewhere, so -47.5, -4.2 is 47°30 S 004°12 E. The history holds one leg
        // on 4 March: 0800 Z, course 045, 10 knots.
        historiqueEstime() = HistoriqueEstime{
            -47.5, -4.2, {{versDateValeur(QDateTime(QDate(2026, 3, 4), QTime(0, 0))), QStringLiteral("0800 Z"), 0,
                           QStringLiteral("045"), QStringLiteral("10")}}};
        // TearDown does not undo this, so each test calling demarrerEstime switches it off and
        // empties the history before it ends.
        definirEstimeDemarree(true);
        // That is 75 minutes after 0800 Z. At 10 knots this gives 12.5 miles on 045, about 8.84'
        // northward, so 47°30 S becomes 47°21.16 S, as EstimeEnCours expects.
        horloge.instant = QDateTime(QDate(2026, 3, 4), QTime(9, 15, 2));
    }

    // The clock starts at instantFixe; tests move it by assigning horloge.instant.
    HorlogeFixe horloge{instantFixe};
    MessagesScriptes messages;
    ImprimanteEnregistreuse imprimante;
};

} // namespace

TEST_F(FenetreSoleil, ChargementSurLaDateDuJour)
{
    EXPECT_EQ(texte("txtDate"), QStringLiteral("14/12/2026"));
    EXPECT_EQ(w<QComboBox>("cboLat")->currentText(), QStringLiteral("N"));
    EXPECT_EQ(w<QComboBox>("cboLong")->currentText(), QStringLiteral("E"));
    EXPECT_EQ(textesResultats(), QStringList(6));
    // On a fresh form the GPS button is disabled and the dead-reckoning button is enabled.
    EXPECT_FALSE(w<QPushButton>("cmdGPS")->isEnabled());
    EXPECT_TRUE(w<QPushButton>("cmdEstime")->isEnabled());
}

// The times shown are those of the Sun's crossings in the program's zone, also
// for events on the UT day before or after the date.
TEST_F(FenetreSoleil, HeuresDansLeFuseauDuProgramme)
{
    // The longitude is West-positive and goes signed to calculerLeverCoucher and Recherche, while
    // the boxes get unsigned degrees and minutes plus the sud and ouest flags.
    const struct
    {
        const char* cas;
        qint16 fuseau;
        const char* lettre;
        double latitude, longitude;  // West positive
        bool sud, ouest;
        const char *latDeg, *latMin, *lonDeg, *lonMin;
    } cas[] = {
        {"150 W in zone W: the set on the next UT day", 10, "W", -17.5, 149.5, true, true, "17", "30", "149", "30"},
        {"140 E in zone I: the rise on the UT day before", -9, "I", 35.0, -140.0, false, false, "35", "0", "140", "0"},
        {"Brest in zone Z", 0, "Z", 48.5, 4.5, false, true, "48", "30", "4", "30"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        fuseauCourant = c.fuseau;
        lettreFuseauCourant = QString::fromLatin1(c.lettre);
        position(QStringLiteral("23/09/2026"), QString::fromLatin1(c.latDeg), QString::fromLatin1(c.latMin), c.sud,
                 QString::fromLatin1(c.lonDeg), QString::fromLatin1(c.lonMin), c.ouest);
        cliquer("cmdBien");
        EXPECT_TRUE(messages.affiches.empty());

        // The reference uses the same parsed date as the form, so any gap comes from the
        // computation, not from date reading.
        const double date = *lireDate(QStringLiteral("23/09/2026"));
        const Recherche reference(date, c.latitude, c.longitude);
        const LeverCoucher r = calculerLeverCoucher(date, c.latitude, c.longitude);
        const struct
        {
            const char* label;
            const Evenement& evenement;
            double hauteur;
            bool montant;
        } evenements[] = {{"lblLever", r.lever, -50.0 / 60.0, true},
                          {"lblCoucher", r.coucher, -50.0 / 60.0, false},
                          {"lblDebutAube", r.debutAube, -6.0, true},
                          {"lblFinCrepuscule", r.finCrepuscule, -6.0, false}};
        for (const auto& e : evenements) {
            SCOPED_TRACE(e.label);
            ASSERT_TRUE(e.evenement.heureTU);
            // Recherche refines the crossing near the library's UT hour for the given altitude:
            // −50′ for rise and set, −6° for civil dawn and dusk.
            const std::optional<double> t = reference.passage(*e.evenement.heureTU, e.hauteur, e.montant);
            ASSERT_TRUE(t);
            const QString shown = texte(e.label);
            // Every time label must end with a space and the zone letter set for the case.
            EXPECT_TRUE(shown.endsWith(QLatin1Char(' ') + lettreFuseauCourant)) << shown.toStdString();
            // Within a minute of the crossing once rounded: a day of sidereal
            // time taken for a solar one would put it four minutes off.
            const int attendu = int(std::lround((*t - c.fuseau) * 60.0 + 1440.0 * 3)) % 1440;
            int ecart = std::abs(minutesDuJour(shown) - attendu);
            // Wrapping across midnight: shown 2359 against expected 0000 differs by 1439, and the
            // min turns that into 1.
            ecart = std::min(ecart, 1440 - ecart);
            EXPECT_LE(ecart, 1) << shown.toStdString();
        }
        // Azimuths must match the library's values formatted by formatTroisChiffres exactly.
        EXPECT_EQ(texte("lblAzimutLever"), formatTroisChiffres(r.azimutLever));
        EXPECT_EQ(texte("lblAzimutCoucher"), formatTroisChiffres(r.azimutCoucher));
    }
}

TEST_F(FenetreSoleil, JourEtNuitPolairesEnToutesLettres)
{
    const struct
    {
        const char* cas;
        const char* date;
        const char* latitude;
        QStringList attendu;  // rise, its azimuth, set, its azimuth, dawn, dusk
    } cas[] = {
        {"polar day", "21/06/2026", "75",
         {"Jour polaire", "", "Jour polaire", "", "Jour polaire", "Jour polaire"}},
        {"polar night", "21/12/2026", "78",
         {"Nuit polaire", "", "Nuit polaire", "", "Nuit polaire", "Nuit polaire"}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // Minutes are left empty and the longitude is 15 E. On 21 June at 75 N the Sun stays up;
        // on 21 December at 78 N it stays down. Both azimuth labels stay empty in these cases.
        position(QString::fromLatin1(c.date), QString::fromLatin1(c.latitude), QString(), false, QStringLiteral("15"),
                 QString(), false);
        cliquer("cmdBien");
        EXPECT_EQ(textesResultats(), c.attendu);
    }

    // The Sun sets, but never 6° below the horizon; it crosses the horizon
    // at a grazing angle, and rises at 0147.
    position(QStringLiteral("21/06/2026"), QStringLiteral("65"), QStringLiteral("30"), false, QStringLiteral("18"),
             QString(), true);
    cliquer("cmdBien");
    // When the Sun rises and sets but never reaches −6°, both twilight labels show the text C.T.N.
    // instead of a time.
    EXPECT_EQ(texte("lblDebutAube"), QStringLiteral("C.T.N."));
    EXPECT_EQ(texte("lblFinCrepuscule"), QStringLiteral("C.T.N."));
    EXPECT_EQ(texte("lblLever"), QStringLiteral("0147 Z"));
    // Three characters, as formatTroisChiffres gives for a normal rise.
    EXPECT_EQ(texte("lblAzimutLever").size(), 3);
}

TEST_F(FenetreSoleil, LesMotsPolairesSeTraduisent)
{
    // The fixture's form is unloaded so that the next afficher builds a new one that reads
    // fichierLangue. Sending DeferredDelete destroys it now instead of at a later event loop pass.
    registre().decharger(fenetre(), RaisonFermeture::Code);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTemporaryDir dossier;
    const QString langue = dossier.filePath(QStringLiteral("Test.lng"));
    QFile f(langue);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // [fenetres] gives the form's title and [frmSoleil] gives control texts, including
    // lblJourPolaire for the polar-day word. Lines end in CR LF.
    f.write("[fenetres]\r\nfrmSoleil=Sunrise\r\n[frmSoleil]\r\ncmdBien=&Compute\r\nlblJourPolaire=Polar day\r\n");
    f.close();
    fichierLangue = langue;
    frmSoleil& traduite = registre().afficher<frmSoleil>();
    EXPECT_EQ(traduite.windowTitle(), QStringLiteral("Sunrise"));
    EXPECT_EQ(traduite.findChild<QPushButton*>(QStringLiteral("cmdBien"))->text(), QStringLiteral("&Compute"));

    // The boxes are reached through traduite with findChild, since that form is the one now built.
    traduite.findChild<QLineEdit*>(QStringLiteral("txtDate"))->setText(QStringLiteral("21/06/2026"));
    traduite.findChild<QLineEdit*>(QStringLiteral("txtLatDegres"))->setText(QStringLiteral("80"));
    // The click slot is called directly instead of clicking the button.
    traduite.cmdBien_Click();
    EXPECT_EQ(traduite.findChild<QLabel*>(QStringLiteral("lblLever"))->text(), QStringLiteral("Polar day"));
}

// A refused date or position is said, every check speaks, and nothing is computed.
TEST_F(FenetreSoleil, DateEtPositionControleesAvantLeCalcul)
{
    // A single message covers every out-of-range degree or minute.
    const QString coordonnees = QStringLiteral("Vos coordonnées ne sont pas correctes");
    // The refused-date message comes from messageDateIncorrecte for that text, the same one the
    // form must show.
    const QString date = messageDateIncorrecte(QStringLiteral("31/02/2026"));
    const struct
    {
        const char* cas;
        const char* champ;
        const char* texte;
        QStringList attendus;
    } cas[] = {
        {"latitude beyond 90", "txtLatDegres", "91", {coordonnees}},
        {"90 degrees and minutes", "txtLatMinutes", "30", {coordonnees}},
        {"longitude minutes of 60", "txtLongMinutes", "60", {coordonnees}},
        {"longitude beyond 180", "txtLongDegres", "181", {coordonnees}},
        // An empty box is no 0°.
        {"empty latitude degrees", "txtLatDegres", "", {QStringLiteral("Entrez les degrés de la latitude.")}},
        {"blank longitude degrees", "txtLongDegres", " ", {QStringLiteral("Entrez les degrés de la longitude.")}},
        {"no such date", "txtDate", "31/02/2026", {date}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        // 90 N with empty minutes is accepted, so each case breaks just one box: minutes added to
        // 90, minutes of 60, or degrees beyond 91 or 181.
        position(QStringLiteral("21/06/2026"), QStringLiteral("90"), QString(), false, QStringLiteral("4"), QString(),
                 true);
        messages.affiches.clear();
        saisir(c.champ, QString::fromLatin1(c.texte));
        // The sentinel is set after saisir because any edit empties the results. If it survives
        // the click, nothing was computed or cleared.
        w<QLabel>("lblLever")->setText(QStringLiteral("avant"));
        cliquer("cmdBien");
        EXPECT_EQ(messages.textes(), c.attendus);
        EXPECT_EQ(texte("lblLever"), QStringLiteral("avant"));
    }

    // Both refused: both messages, the position's first.
    messages.affiches.clear();
    // The date box still holds 31/02/2026 from the last case, so 95 makes both checks fail.
    saisir("txtLatDegres", QStringLiteral("95"));
    cliquer("cmdBien");
    EXPECT_EQ(messages.textes(), (QStringList{coordonnees, date}));
    // The latitude edit emptied the results, and the refused click wrote nothing back.
    EXPECT_TRUE(texte("lblLever").isEmpty());
}

TEST_F(FenetreSoleil, ToutChangementVideLesResultats)
{
    const auto calculer = [this] {
        position(QStringLiteral("21/06/2026"), QStringLiteral("48"), QStringLiteral("23"), false, QStringLiteral("4"),
                 QStringLiteral("30"), true);
        cliquer("cmdBien");
        ASSERT_FALSE(texte("lblLever").isEmpty());
    };
    for (const char* champ : {"txtDate", "txtLatDegres", "txtLatMinutes", "txtLongDegres", "txtLongMinutes"}) {
        SCOPED_TRACE(champ);
        calculer();
        // Appending '1' changes every box's text even when the value becomes invalid. The results
        // clear on the edit itself, before any click, and the frame stays visible.
        saisir(champ, texte(champ) + QLatin1Char('1'));
        EXPECT_EQ(textesResultats(), QStringList(6));
        EXPECT_TRUE(w("fraSoleil")->isVisible());
    }
    for (const char* liste : {"cboLat", "cboLong"}) {
        SCOPED_TRACE(liste);
        calculer();
        auto* l = w<QComboBox>(liste);
        // Flips between indexes 0 and 1, which is a change whichever hemisphere was chosen.
        l->setCurrentIndex(1 - l->currentIndex());
        EXPECT_EQ(textesResultats(), QStringList(6));
    }
}

// What the lists show is what they count: S and W typed or chosen.
TEST_F(FenetreSoleil, LesHemispheresComptentCeQuIlsMontrent)
{
    position(QStringLiteral("21/06/2026"), QStringLiteral("33"), QStringLiteral("55"), false, QStringLiteral("18"),
             QStringLiteral("25"), false);
    // The lists are not editable, so a typed lowercase letter picks the item by keyboard search: s
    // gives S and w gives W.
    for (const auto& [liste, lettre] : {std::pair{"cboLat", "s"}, std::pair{"cboLong", "w"}}) {
        auto* l = w<QComboBox>(liste);
        EXPECT_FALSE(l->isEditable());
        l->setFocus();
        taper(QString::fromLatin1(lettre));
    }
    ASSERT_EQ(w<QComboBox>("cboLat")->currentText(), QStringLiteral("S"));
    ASSERT_EQ(w<QComboBox>("cboLong")->currentText(), QStringLiteral("W"));
    cliquer("cmdBien");
    // South is negative and West positive: −(33 + 55/60) ≈ −33.917 and 18 + 25/60 ≈ 18.417.
    const LeverCoucher r =
        calculerLeverCoucher(*lireDate(QStringLiteral("21/06/2026")), -(33 + 55 / 60.0), 18 + 25 / 60.0);
    // The expected times are built for zone 0 with letter Z.
    EXPECT_EQ(texte("lblLever"), texteHeureFuseau(*r.lever.heureTU, 0, QStringLiteral("Z")));
    EXPECT_EQ(texte("lblCoucher"), texteHeureFuseau(*r.coucher.heureTU, 0, QStringLiteral("Z")));
    EXPECT_EQ(texte("lblAzimutLever"), formatTroisChiffres(r.azimutLever));
}

TEST_F(FenetreSoleil, ClavierDuFormulaire)
{
    w("txtDate")->setFocus();
    // focus() gives the object name of the focused widget. Without real focus the keyboard checks
    // cannot run.
    if (focus() != QStringLiteral("txtDate"))
        GTEST_SKIP() << "no keyboard focus on this platform";

    // The date selects itself on the focus: ten characters replace it and move on at the tenth.
    QApplication::processEvents();
    // After nine characters focus stays; the tenth completes the date and moves focus to the
    // latitude degrees.
    taper(QStringLiteral("21/06/202"));
    EXPECT_EQ(focus(), QStringLiteral("txtDate"));
    taper(QStringLiteral("6"));
    EXPECT_EQ(texte("txtDate"), QStringLiteral("21/06/2026"));
    EXPECT_EQ(focus(), QStringLiteral("txtLatDegres"));

    // Two digits in the emptied latitude degrees: on to the minutes with the second.
    saisir("txtLatDegres", QString());
    taper(QStringLiteral("4"));
    EXPECT_EQ(focus(), QStringLiteral("txtLatDegres"));
    taper(QStringLiteral("8"));
    EXPECT_EQ(texte("txtLatDegres"), QStringLiteral("48"));
    EXPECT_EQ(focus(), QStringLiteral("txtLatMinutes"));
    // A typed comma is stored as a point.
    taper(QStringLiteral("12,5"));
    EXPECT_EQ(texte("txtLatMinutes"), QStringLiteral("12.5"));

    // A letter in a full box is refused and still moves on.
    saisir("txtLongDegres", QStringLiteral("12"));
    w("txtLongDegres")->setFocus();
    QApplication::processEvents();
    // Deselecting puts the typed x at the cursor instead of replacing selected text; the letter is
    // refused, but focus still moves on.
    w<QLineEdit>("txtLongDegres")->deselect();
    taper(QStringLiteral("x"));
    EXPECT_EQ(texte("txtLongDegres"), QStringLiteral("12"));
    EXPECT_EQ(focus(), QStringLiteral("txtLongMinutes"));

    // Tab, Shift+Tab and Delete keep their desktop meaning.
    for (const char* champ : {"txtDate", "txtLatDegres", "txtLatMinutes", "txtLongDegres", "txtLongMinutes"})
        verifierTouchesBureau(w<QLineEdit>(champ));

    // Tab runs through the fields as they read, each hemisphere after its minutes.
    w("txtDate")->setFocus();
    QStringList parcours;
    // Six Tabs from the date must visit the remaining six fields in reading order, each hemisphere
    // list right after its minutes.
    for (int i = 0; i < 6; ++i) {
        envoyerTouche(fenetre().focusWidget(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        parcours << focus();
    }
    EXPECT_EQ(parcours, (QStringList{"txtLatDegres", "txtLatMinutes", "cboLat", "txtLongDegres", "txtLongMinutes",
                                     "cboLong"}));

    // Arrows wrap at both ends: Up from the date reaches cboLong, and Right from cboLong returns
    // to the date.
    verifierFleches(&fenetre(), {
        {"txtDate", Qt::Key_Down, "txtLatDegres"},      {"txtDate", Qt::Key_Up, "cboLong"},
        {"txtLatMinutes", Qt::Key_Down, "cboLat"},      {"cboLat", Qt::Key_Right, "txtLongDegres"},
        {"cboLat", Qt::Key_Left, "txtLatMinutes"},      {"cboLong", Qt::Key_Right, "txtDate"},
        {"txtLongDegres", Qt::Key_Up, "cboLat"},
    });

    // Enter in a box computes, as the default button; Enter on a button
    // presses that button.
    position(QStringLiteral("21/06/2026"), QStringLiteral("48"), QString(), false, QStringLiteral("4"), QString(),
             true);
    struct Cas {
        const char* focus;
        bool calcule;
        std::size_t impressions;
        bool ouverte;
    };
    // Order matters: the print button adds the one page that is still counted at cmdFermer, and
    // cmdFermer hides the form, so it comes last.
    for (const Cas& c : {Cas{"txtLatDegres", true, 0, true}, Cas{"cboLong", true, 0, true},
                         Cas{"cmdImprimer", false, 1, true}, Cas{"cmdFermer", false, 1, false}}) {
        SCOPED_TRACE(c.focus);
        // Cleared so that a computation shows as a non-empty label.
        w<QLabel>("lblLever")->clear();
        w(c.focus)->setFocus(Qt::TabFocusReason);
        appuyer(w(c.focus), Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_EQ(!texte("lblLever").isEmpty(), c.calcule);
        EXPECT_EQ(imprimante.documents.size(), c.impressions);
        EXPECT_EQ(fenetre().isVisible(), c.ouverte);
    }
}

// The date box takes the date as the desktop writes it, typed key by key (its
// own digits as 0-9, its invisible marks dropped, the words of its form), and
// moves on at its last character; the sunrise is computed for it. A date in a
// form the desktop does not read is refused with the message naming its form.
TEST_F(FenetreSoleil, DateTypedInTheDesktopsForm)
{
    const struct
    {
        QLocale locale;
        const char* tapee;
        const char* dansLaBoite;
        const char* refusee;
        const char* forme;
    } cas[] = {
        {QLocale(QLocale::German, QLocale::Germany), "16.12.2026", "16.12.2026", "2026/12/16", "jj.mm.aaaa"},
        {QLocale(QLocale::Hungarian, QLocale::Hungary), "2026. 12. 16.", "2026. 12. 16.", "16/12/2026",
         "aaaa. mm. jj."},
        {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), "16.12.2026 \u0433.", "16.12.2026 \u0433.", "2026/12/16",
         "jj.mm.aaaa \u0433."},
        {QLocale(QLocale::Persian, QLocale::Iran), "\u06F2\u06F0\u06F2\u06F6/\u06F1\u06F2/\u06F1\u06F6",
         "2026/12/16", "16/12/2026", "aaaa/mm/jj"},
        {QLocale(QLocale::Arabic, QLocale::Egypt), "16\u200F/12\u200F/2026", "16/12/2026", "2026/12/16", "jj/mm/aaaa"},
    };
    for (const auto& c : cas) {
        LocaleGuard locale(c.locale);
        SCOPED_TRACE(c.locale.name().toStdString());
        // Built under the desktop's settings, as at a start.
        registre().decharger(registre().fenetre<frmSoleil>());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmSoleil& soleil = registre().afficher<frmSoleil>();
        soleil.activateWindow();
        QApplication::processEvents();
        const auto champ = [&](const char* nom) { return soleil.findChild<QLineEdit*>(QString::fromLatin1(nom)); };
        champ("txtDate")->setFocus();
        if (focus() != QStringLiteral("txtDate"))
            GTEST_SKIP() << "no keyboard focus on this platform";
        QApplication::processEvents();
        // In the Persian case the box ends up holding 2026/12/16. In the Egyptian case the marks
        // between fields are gone, while the Bulgarian suffix is kept.
        taper(QString::fromUtf8(c.tapee));
        EXPECT_EQ(champ("txtDate")->text(), QString::fromUtf8(c.dansLaBoite));
        EXPECT_EQ(focus(), QStringLiteral("txtLatDegres"));

        messages.affiches.clear();
        // Degrees are set directly with empty minutes; the click must compute without any message.
        champ("txtLatDegres")->setText(QStringLiteral("48"));
        champ("txtLongDegres")->setText(QStringLiteral("4"));
        soleil.findChild<QPushButton*>(QStringLiteral("cmdBien"))->click();
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        EXPECT_FALSE(soleil.findChild<QLabel*>(QStringLiteral("lblLever"))->text().isEmpty());

        // Each refused text orders day, month and year differently from the locale's form.
        champ("txtDate")->setText(QString::fromLatin1(c.refusee));
        soleil.findChild<QPushButton*>(QStringLiteral("cmdBien"))->click();
        // The message starts with two spaces, breaks with \r, and names the form with jj, mm and
        // aaaa.
        EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("  ") + QString::fromLatin1(c.refusee)
                                                 + QStringLiteral(" n'est pas une date.\rUne date est de format ")
                                                 + QString::fromUtf8(c.forme)});
    }
}

TEST_F(FenetreSoleil, EstimeNonDemarree)
{
    position(QStringLiteral("21/06/2026"), QStringLiteral("48"), QStringLiteral("23"), false, QStringLiteral("4"),
             QStringLiteral("30"), true);
    // Without running dead reckoning the button only shows its message; the boxes and lists keep
    // what was entered.
    cliquer("cmdEstime");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Vous n'avez pas démarré l'estime.")});
    EXPECT_EQ(texte("txtLatDegres"), QStringLiteral("48"));
    EXPECT_EQ(texte("txtLongMinutes"), QStringLiteral("30"));
    EXPECT_EQ(w<QComboBox>("cboLong")->currentText(), QStringLiteral("W"));
}

// Running: the position at the program clock's minute; before its start, said,
// and the fields stay.
TEST_F(FenetreSoleil, EstimeEnCours)
{
    demarrerEstime();
    position(QStringLiteral("04/03/2026"), QStringLiteral("10"), QString(), false, QStringLiteral("10"), QString(),
             true);
    // Results are computed first to show that filling the fields from dead reckoning empties them
    // again.
    cliquer("cmdBien");
    cliquer("cmdEstime");
    const auto champs = [this] {
        return QStringList{texte("txtLatDegres"), texte("txtLatMinutes"), w<QComboBox>("cboLat")->currentText(),
                           texte("txtLongDegres"), texte("txtLongMinutes"), w<QComboBox>("cboLong")->currentText()}
            .join(u' ');
    };
    // Degrees are padded to two digits for latitude and three for longitude, with minutes to two
    // decimals; see demarrerEstime for the worked latitude.
    EXPECT_EQ(champs(), QStringLiteral("47 21.16 S 004 25.06 E"));
    EXPECT_TRUE(messages.affiches.empty());
    EXPECT_EQ(textesResultats(), QStringList(6));

    // 0759 is before the 0800 start of the only leg, so the position is refused with
    // texteAvantEstime.
    horloge.instant = QDateTime(QDate(2026, 3, 4), QTime(7, 59, 0));
    cliquer("cmdEstime");
    // The global dead-reckoning state is reset before the checks so that a failing expectation
    // cannot leave it running.
    definirEstimeDemarree(false);
    historiqueEstime() = HistoriqueEstime{};
    EXPECT_EQ(messages.textes(), QStringList{texteAvantEstime()});
    EXPECT_EQ(champs(), QStringLiteral("47 21.16 S 004 25.06 E"));
}

// The dead reckoning of one minute stands for the rising and setting of its
// own day: for another day it is refused by name, until the navigator gives
// the position.
TEST_F(FenetreSoleil, LEstimeDUneMinuteVautPourSonJour)
{
    demarrerEstime();
    saisir("txtDate", QStringLiteral("04/03/2026"));
    // The dead-reckoning fill happens at 0915 Z on 4 March, the same day as the date box.
    cliquer("cmdEstime");
    cliquer("cmdBien");
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    EXPECT_FALSE(texte("lblLever").isEmpty());

    // A date change keeps the dead-reckoning position. The click is then refused with the message
    // naming its day and minute, and the results stay empty.
    saisir("txtDate", QStringLiteral("05/03/2026"));
    cliquer("cmdBien");
    EXPECT_EQ(messages.textes(),
              QStringList{QStringLiteral("La position est l'estime du 04/03/2026 à 0915 Z :\nelle ne vaut pas pour le "
                                         "05/03/2026.\nEntrez la position du navire pour ce jour.")});
    EXPECT_EQ(textesResultats(), QStringList(6));

    messages.affiches.clear();
    // Editing any position box makes the position the navigator's, so 5 March is then accepted.
    saisir("txtLatMinutes", QStringLiteral("30"));
    cliquer("cmdBien");
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    EXPECT_FALSE(texte("lblLever").isEmpty());
    definirEstimeDemarree(false);
    historiqueEstime() = HistoriqueEstime{};
}

TEST_F(FenetreSoleil, Impression)
{
    // Before any computation: the heading and empty results.
    position(QStringLiteral("21/06/2026"), QStringLiteral("48"), QStringLiteral("23.5"), false, QStringLiteral("4"),
             QStringLiteral("30"), true);
    // Printing works before any computation, giving the heading and empty result slots.
    cliquer("cmdImprimer");
    ASSERT_EQ(imprimante.documents.size(), 1u);
    // Minutes print with a comma and two decimals, degrees in two digits for latitude and three
    // for longitude.
    EXPECT_EQ(imprimante.documents[0].textes(),
              (QStringList{QString(), QStringLiteral("Le 21/06/2026"), QString(),
                           QStringLiteral("Latitude  :  48°23,50 N"), QStringLiteral("Longitude : 004°30,00 W"),
                           QString(), QStringLiteral("Lever    : ,   azimut : "),
                           QStringLiteral("Coucher  : ,   azimut : "), QString(),
                           QStringLiteral("Début de l'aube   : "), QStringLiteral("Fin du crépuscule : ")}));
    for (std::size_t i = 1; i < imprimante.documents[0].lignes.size(); ++i) {
        EXPECT_EQ(imprimante.documents[0].lignes[i].police, QStringLiteral("Courier New"));
        EXPECT_EQ(imprimante.documents[0].lignes[i].points, 11);
    }

    // South and East print as they are shown, with the results.
    w<QComboBox>("cboLat")->setCurrentIndex(1);
    w<QComboBox>("cboLong")->setCurrentIndex(0);
    cliquer("cmdBien");
    cliquer("cmdImprimer");
    ASSERT_EQ(imprimante.documents.size(), 2u);
    const QStringList lignes = imprimante.documents[1].textes();
    EXPECT_EQ(lignes[3], QStringLiteral("Latitude  :  48°23,50 S"));
    EXPECT_EQ(lignes[4], QStringLiteral("Longitude : 004°30,00 E"));
    EXPECT_EQ(lignes[6], QStringLiteral("Lever    : ") + texte("lblLever") + QStringLiteral(",   azimut : ")
                             + texte("lblAzimutLever"));
    EXPECT_EQ(lignes[7], QStringLiteral("Coucher  : ") + texte("lblCoucher") + QStringLiteral(",   azimut : ")
                             + texte("lblAzimutCoucher"));
    EXPECT_EQ(lignes[10], QStringLiteral("Fin du crépuscule : ") + texte("lblFinCrepuscule"));
    EXPECT_TRUE(messages.affiches.empty());

    // On the equator and the prime meridian too.
    position(QStringLiteral("21/06/2026"), QStringLiteral("0"), QStringLiteral("0"), true, QStringLiteral("0"),
             QString(), false);
    cliquer("cmdImprimer");
    ASSERT_EQ(imprimante.documents.size(), 3u);
    EXPECT_EQ(imprimante.documents[2].textes()[3], QStringLiteral("Latitude  :  00°00,00 S"));
    EXPECT_EQ(imprimante.documents[2].textes()[4], QStringLiteral("Longitude : 000°00,00 E"));

    // The printer double now reports failure, and the form must say that the times could not be
    // printed.
    imprimante.reussite = false;
    cliquer("cmdImprimer");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Les heures n'ont pas pu être imprimées.")});
}

TEST_F(FenetreSoleil, FermerCacheEtGardeLaSaisie)
{
    position(QStringLiteral("21/06/2026"), QStringLiteral("48"), QStringLiteral("23"), false, QStringLiteral("4"),
             QStringLiteral("30"), true);
    cliquer("cmdBien");
    const QStringList avant = textesResultats();
    // Closing only hides the form; it stays loaded with its entries.
    cliquer("cmdFermer");
    EXPECT_FALSE(fenetre().isVisible());
    EXPECT_TRUE(fenetre().estChargee());

    // Shown again, the boxes and result texts are kept, but both frames stay hidden until the next
    // computation shows them.
    registre().afficher(fenetre());
    EXPECT_EQ(texte("txtDate"), QStringLiteral("21/06/2026"));
    EXPECT_EQ(texte("txtLatMinutes"), QStringLiteral("23"));
    EXPECT_EQ(textesResultats(), avant);
    EXPECT_FALSE(w("fraSoleil")->isVisible());
    EXPECT_FALSE(w("fraCrepuscule")->isVisible());
    cliquer("cmdBien");
    EXPECT_TRUE(w("fraSoleil")->isVisible());
    EXPECT_TRUE(w("fraCrepuscule")->isVisible());
}
