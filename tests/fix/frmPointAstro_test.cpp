#include "fix/frmPointAstro.h"

#include "ephemeris/astres.h"
#include "ephemeris/catalogue.h"
#include "ephemeris/horizon.h"
#include "ephemeris/unites.h"
#include "texts/langue.h"
#include "ephemeris/temps.h"
#include "texts/textes.h"
#include "navigation/fichiercorrections.h"
#include "navigation/fichierliste.h"
#include "navigation/initialisation.h"
#include "navigation/reduction.h"
#include "fix/frmLissage.h"
#include "fix/frmSextant.h"
#include "platform/dates.h"
#include "platform/dossierdata.h"
#include "platform/drapeaux.h"
#include "platform/impression.h"
#include "platform/nombres.h"
#include "platform/programme.h"
#include "support/clavier.h"
#include "support/enfant_borne.h"
#include "support/evenements.h"
#include "support/fichiers.h"
#include "support/fenetre_test.h"
#include "support/locale_guard.h"
#include "support/loxodromie.h"
#include "support/programme_catalogue.h"
#include "support/services_doubles.h"
#include "support/test_paths.h"
#include "support/touches_bureau.h"
#include "support/visees.h"
#include "navigation/CalculsEstime.h"
#include "navigation/Journal.h"
#include "logbook/frmJournal.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <tuple>

namespace {

const QDateTime instantFixe(QDate(2026, 3, 4), QTime(9, 15, 2));

class FenetreListe : public FenetreDeTest<frmPointAstro>
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(programme_.pret());
        FenetreDeTest::SetUp();
    }

    void choisir(const char* nom, int index)
    {
        auto* liste = w<QComboBox>(nom);
        liste->setCurrentIndex(index);
        // A list typed in shows its entry again, whatever was typed there.
        if (liste->isEditable())
            liste->setEditText(liste->itemText(index));
        emit liste->activated(index);
    }
    QTableWidget* grille() { return w<QTableWidget>("GrdAstro"); }
    QString cellule(int ligne, int colonne) { return grille()->item(ligne, colonne)->text(); }

    // The position boxes; the hemispheres by their entries (0: N or E).
    void saisirPosition(const char* latDegres, const char* latMinutes, int nordSud, const char* longDegres,
                        const char* longMinutes, int estOuest)
    {
        saisir("txtLatDegre", QString::fromLatin1(latDegres));
        saisir("txtLatMinute", QString::fromLatin1(latMinutes));
        choisir("cboLat", nordSud);
        saisir("txtLongDegre", QString::fromLatin1(longDegres));
        saisir("txtLongMinute", QString::fromLatin1(longMinutes));
        choisir("cboLong", estOuest);
    }

    // A sight of the entry: position, body, "TOP MESURE", sextant altitude, true altitude.
    void preparerVisee(const char* optionAstre = "optSoleil", const char* liste = nullptr, int index = 0)
    {
        saisirPosition("47", "30.25", 0, "4", "12", 1);
        preparerHauteur(optionAstre, liste, index);
    }
    // The same, the position boxes left as they are.
    void preparerHauteur(const char* optionAstre = "optSoleil", const char* liste = nullptr, int index = 0)
    {
        if (liste)
            choisir(liste, index);
        w<QRadioButton>(optionAstre)->setChecked(true);
        cliquer("cmd3");
        saisir("txtHiDegres", QStringLiteral("32"));
        saisir("txtHiMinutes", QStringLiteral("14.5"));
        saisir("txtElevation", QStringLiteral("0"));
        cliquer("cmd4");
    }
    void ajouterVisee(const char* optionAstre = "optSoleil", const char* liste = nullptr, int index = 0)
    {
        preparerVisee(optionAstre, liste, index);
        cliquer("cmdAjouter");
    }

    // Row 1 opened by "Modifier une mesure", its latitude degrees typed over
    // with 12; the true altitude it loaded.
    QString modifierLatitudeLigne1()
    {
        grille()->setCurrentCell(1, 0);
        cliquer("cmdModifier");
        EXPECT_TRUE(fenetre().modeEdition());
        saisir("txtLatDegre", QStringLiteral("12"));
        return texte("txtHvDegres");
    }
    const QString questionModification =
        QStringLiteral("Voulez-vous enregistrer la modification\n  de la hauteur 1 avant de fermer ?");
    const QString questionListe = QStringLiteral("Voulez-vous enregistrer la liste\n  de hauteurs avant de fermer ?");
    // A dead reckoning started at 0800 Z on 4 March 2026 has no position at
    // hhmm Z: a sight's time, or the clock's.
    static QString mesureAvantEstime(const char* heure)
    {
        return QStringLiteral("La mesure du 04/03/2026 à %1 Z est antérieure au démarrage de l'estime (04/03/2026 à "
                              "0800 Z) :\nl'estime n'a pas de position à son heure.\nEntrez sa position en saisie "
                              "manuelle.")
            .arg(QString::fromLatin1(heure));
    }
    static QString bordAvantEstime(const char* heure)
    {
        return QStringLiteral("L'heure du bord (04/03/2026 à %1 Z) est antérieure au démarrage de l'estime "
                              "(04/03/2026 à 0800 Z) :\nl'estime n'a pas de position à cette heure.\nChaque mesure "
                              "prendra l'estime de son heure.")
            .arg(QString::fromLatin1(heure));
    }

    // A file of the program folder.
    QString fichierProgramme(const QString& nom) const { return QDir(programme_.dossier()).filePath(nom); }

    // A file of the program folder holding these bytes; its path.
    QString ecrireFichier(const QString& nom, const QByteArray& octets)
    {
        const QString chemin = fichierProgramme(nom);
        QFile f(chemin);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << qPrintable(chemin);
        f.write(octets);
        return chemin;
    }

    // The bytes of a list of one sight of the entry, as the window saves it.
    QByteArray listeDUneVisee()
    {
        ajouterVisee();
        fichiers.reponses = {fichierProgramme(QStringLiteral("un"))};
        cliquer("cmdEnregistrer");
        QFile f(fichierProgramme(QStringLiteral("un.ast")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    HorlogeFixe horloge{instantFixe};
    MessagesScriptes messages;
    FichiersScriptes fichiers;
    ImprimanteEnregistreuse imprimante;
    PressePapiersDouble pressePapiers;
    ProgrammeAvecCatalogue programme_;
};

// Dead reckoning from 47°30 S 004°12 E at 0800 Z on 4 March 2026, 045 at 10
// knots; the ship's true track runs 4' north and 5' east of it. The "Estime"
// option is chosen.
class ListeEnEstime : public FenetreListe
{
public:
    void SetUp() override
    {
        FenetreListe::SetUp();
        demarrerEstime();
        w<QRadioButton>("optEstime")->click();
    }
    void demarrerEstime()
    {
        historiqueEstime() = HistoriqueEstime{
            -47.5, -4.2, {{valeurDate(jour), QStringLiteral("0800 Z"), 0, QStringLiteral("045"), QStringLiteral("10")}}};
        definirEstimeDemarree(true);
    }
    void TearDown() override
    {
        definirEstimeDemarree(false);
        historiqueEstime() = HistoriqueEstime{};
        FenetreListe::TearDown();
    }

    // The dead reckoning at hh:mm Z, worked apart from the program.
    static TypePosition estimeA(int heures, int minutes)
    {
        return loxodromie({-47.5, -4.2}, 45, 10, (heures - 8) * 60 + minutes);
    }
    // The Sun's true altitude at hh:mm Z seen from the true track, as
    // "Calcul hauteur vraie" would give it.
    void hauteurVraie(int heures, int minutes)
    {
        const TypePosition estime = estimeA(heures, minutes);
        const TypePosition vraie{estime.latitude + 4 / 60.0, estime.longitude - 5 / 60.0};
        const Mesure visee = viseeSoleil(jour, heures, minutes, vraie, vraie);
        saisir("txtHvDegres", caracteresCellule(visee.hauteurVraie, 1, 2));
        saisir("txtHvMinutes", minutesCellule(visee.hauteurVraie, 4));
    }
    // A sight written down at hh:mm:00 Z and typed in later.
    void saisirHeure(int heures, int minutes)
    {
        saisir("txtDate", texteDateCourte(valeurDate(jour)));
        saisir("txtHeures", QString::number(heures));
        saisir("txtMinutes", QString::number(minutes));
        saisir("txtSecondes", QStringLiteral("0"));
        w<QComboBox>("cboFuseau")->setCurrentIndex(0);
    }
    void ajouterViseeTapee(int heures, int minutes)
    {
        saisirHeure(heures, minutes);
        hauteurVraie(heures, minutes);
        cliquer("cmdAjouter");
    }
    // The same, listed without a word with its time's dead reckoning, which
    // the boxes then show.
    void ajouterViseeEstimee(int heures, int minutes)
    {
        messages.affiches.clear();
        const int ligne = fenetre().nbreHauteurs() + 1;
        ajouterViseeTapee(heures, minutes);
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        ASSERT_EQ(fenetre().nbreHauteurs(), ligne);
        pres(positionLigne(ligne), estimeA(heures, minutes));
        pres(positionCases(), estimeA(heures, minutes));
    }
    TypePosition positionLigne(int ligne) { return {lireLatitude(cellule(ligne, 4)), lireLongitude(cellule(ligne, 5))}; }
    TypePosition positionCases()
    {
        return {lireLatitude(texte("txtLatDegre") + u'°' + texte("txtLatMinute") + u' '
                             + w<QComboBox>("cboLat")->currentText()),
                lireLongitude(texte("txtLongDegre").rightJustified(3, u'0') + u'°' + texte("txtLongMinute") + u' '
                              + w<QComboBox>("cboLong")->currentText())};
    }
    // Within the hundredth of a minute the cells keep, and the few
    // thousandths that the program's chart differs from the exact one.
    static void pres(const TypePosition& p, const TypePosition& attendue)
    {
        EXPECT_NEAR(p.latitude, attendue.latitude, 0.015 / 60);
        EXPECT_NEAR(p.longitude, attendue.longitude, 0.015 / 60);
    }

    const QDate jour{2026, 3, 4};
};

// The same dead reckoning, the window as it opened: no option chosen yet, the
// position boxes never filled.
class ListeOuverteEnEstime : public ListeEnEstime
{
public:
    void SetUp() override
    {
        FenetreListe::SetUp();
        demarrerEstime();
    }
};

} // namespace

TEST_F(FenetreListe, FromSightToFix)
{
    preparerVisee();
    EXPECT_FALSE(texte("txtHvDegres").isEmpty());
    EXPECT_EQ(texte("txtDate"), texteDateCourte(versDateValeur(instantFixe)));
    EXPECT_EQ(texte("txtHeures") + texte("txtMinutes") + texte("txtSecondes"), QStringLiteral("091502"));
    cliquer("cmdAjouter");

    ASSERT_EQ(fenetre().nbreHauteurs(), 1);
    EXPECT_EQ(cellule(1, 0), astres()[ASTRE_SOLEIL].nom);
    EXPECT_EQ(cellule(1, 1), texteDateCourte(versDateValeur(instantFixe)));
    EXPECT_EQ(cellule(1, 2), QStringLiteral("09:15:02  00 "));
    EXPECT_EQ(cellule(1, 4), QStringLiteral("47°30,25 N"));
    EXPECT_EQ(cellule(1, 5), QStringLiteral("004°12,00 W"));
    EXPECT_EQ(cellule(1, 6), QStringLiteral(" 1"));
    EXPECT_EQ(cellule(1, 7).size(), 3);
    EXPECT_FALSE(cellule(1, 8).isEmpty());
    EXPECT_EQ(grille()->currentRow(), 1);
    EXPECT_EQ(texte("lblMethode"), QStringLiteral("Une seule hauteur "));
    EXPECT_TRUE(texte("lblLatitudeA").endsWith(QStringLiteral(" N")));
    EXPECT_EQ(texte("lblDist"), cellule(1, 8));
    EXPECT_TRUE(fenetre().pointAffiche());
    EXPECT_FALSE(fenetre().listeEnregistree());
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(QLatin1Char('|')).toStdString();

    ajouterVisee();
    EXPECT_EQ(texte("lblMethode"), QStringLiteral("Deux hauteurs "));
    EXPECT_EQ(cellule(0, 0), QStringLiteral(" ") + traduireMessage(QStringLiteral("astre")));
}

// The fix goes into the logbook at the time of the list's last row, a new
// logbook being opened when none is; the list and its fix stay for another click.
TEST_F(FenetreListe, FixIntoTheLogbook)
{
    EXPECT_FALSE(w("cmdAjouterAuJournal")->isEnabled());
    ajouterVisee();
    // The last row is the earlier sight: 09:15 in zone E is 04:15 UT.
    fuseauCourant = -5;
    ajouterVisee();
    ASSERT_TRUE(w("cmdAjouterAuJournal")->isEnabled()) << texte("lblLatitudeA").toStdString();
    ASSERT_FALSE(journalOuvert());

    cliquer("cmdAjouterAuJournal");
    ASSERT_TRUE(journalOuvert());
    frmJournal* logbook = registre().chargee<frmJournal>();
    ASSERT_NE(logbook, nullptr);
    EXPECT_TRUE(logbook->isVisible());
    ASSERT_EQ(journal().nombrePoints(), 1);
    const TypePointJournal& p = journal().point(1);
    EXPECT_EQ(p.source, SourceAstro);
    EXPECT_EQ(p.latitude, lireLatitude(texte("lblLatitudeA")));
    EXPECT_EQ(p.longitude, lireLongitude(texte("lblLongitudeA")));
    EXPECT_EQ(formatLatitude(p.latitude), texte("lblLatitudeA"));
    EXPECT_EQ(p.date, std::floor(versDateValeur(instantFixe)));
    EXPECT_EQ(p.heure, QStringLiteral("0915 E"));
    EXPECT_EQ(p.fuseau, -5);
    EXPECT_EQ(p.cleTemps, minutesDepuis1998(p.date, QStringLiteral("0915 E"), -5));
    EXPECT_FALSE(journal().journalEnregistre());

    // A second click enters the same fix again, with the same key.
    cliquer("cmdAjouterAuJournal");
    ASSERT_EQ(journal().nombrePoints(), 2);
    EXPECT_EQ(journal().point(2), journal().point(1));
    EXPECT_EQ(fenetre().nbreHauteurs(), 2);
    EXPECT_TRUE(w("cmdAjouterAuJournal")->isEnabled());
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(QLatin1Char('|')).toStdString();

    // No fix, no entry.
    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdEffacer");
    EXPECT_FALSE(w("cmdAjouterAuJournal")->isEnabled());
}

// The Sun read half a minute low and the Moon in reciprocal azimuths: their
// lines cross at about 2°, the fix some twenty miles off along them. The cut
// is named beside the fix, its radius shown, and the fix goes into the
// logbook only once the navigator takes it as it is. The frame does not grow
// for it, and a good cut afterwards is entered without a word, as before.
TEST_F(FenetreListe, APoorCutIsNamedAndAskedForBeforeTheLogbook)
{
    const QSize taille = fenetre().size();
    const QDate jour(2026, 12, 15);
    const TypePosition vraie{-(20 + 10 / 60.0), -(32 + 50 / 60.0)};
    const TypePosition estime{-19.8406, -32.7595};
    ASSERT_TRUE(enregistrerListe(fichierProgramme(QStringLiteral("coupe.ast")),
                                 {viseeAstre(ASTRE_SOLEIL, jour, 12, 0, vraie, estime, -0.5),
                                  viseeAstre(ASTRE_LUNE, jour, 12, 0, vraie, estime)},
                                 nullptr));
    ASSERT_TRUE(fenetre().ouvrirListe(fichierProgramme(QStringLiteral("coupe.ast"))));
    ASSERT_EQ(fenetre().nbreHauteurs(), 2);
    EXPECT_EQ(texte("lblMethode"), QStringLiteral("Deux hauteurs "));
    ASSERT_TRUE(w("cmdAjouterAuJournal")->isEnabled());
    const QString coupe = texte("lblCoupe");
    EXPECT_TRUE(coupe.startsWith(QStringLiteral("Droites coupées sous 1,"))) << coupe.toStdString();
    EXPECT_TRUE(coupe.endsWith(QStringLiteral("point incertain le long\ndes droites."))) << coupe.toStdString();
    EXPECT_TRUE(w("lblCoupe")->isVisible());
    EXPECT_GT(lireInterceptMesure(texte("lblRayonDI")), 10) << texte("lblRayonDI").toStdString();
    QApplication::processEvents();
    EXPECT_EQ(fenetre().size(), taille);

    // Not taken: nothing is entered, no logbook opened; the fix stays.
    messages.reponses = {ReponseMessage::Non};
    cliquer("cmdAjouterAuJournal");
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(messages.affiches[0].texte,
              QString(coupe).replace(u'\n', u' ') + QStringLiteral("\nAjouter quand même ce point au journal ?"));
    EXPECT_EQ(messages.affiches[0].boutons, BoutonsMessage::OuiNon);
    EXPECT_EQ(messages.affiches[0].defaut, ReponseMessage::Non);
    EXPECT_FALSE(journalOuvert());
    EXPECT_TRUE(w("cmdAjouterAuJournal")->isEnabled());

    // Taken as it is.
    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdAjouterAuJournal");
    ASSERT_TRUE(journalOuvert());
    ASSERT_EQ(journal().nombrePoints(), 1);
    EXPECT_EQ(formatLatitude(journal().point(1).latitude), texte("lblLatitudeA"));

    // Sights hours apart cut well: nothing said, nothing asked.
    messages.affiches.clear();
    ASSERT_TRUE(enregistrerListe(fichierProgramme(QStringLiteral("bonne.ast")),
                                 {viseeSoleil(jour, 9, 0, vraie, estime), viseeSoleil(jour, 14, 0, vraie, estime)},
                                 nullptr));
    ASSERT_TRUE(fenetre().ouvrirListe(fichierProgramme(QStringLiteral("bonne.ast"))));
    EXPECT_TRUE(texte("lblCoupe").isEmpty()) << texte("lblCoupe").toStdString();
    EXPECT_TRUE(texte("lblRayonDI").isEmpty());
    cliquer("cmdAjouterAuJournal");
    EXPECT_EQ(journal().nombrePoints(), 2);
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

// A list written elsewhere may hold a time that is none: that sight is refused
// as the file is read, named by its row and its field, so no fix is computed
// or labelled with it; the sights before it are kept.
TEST_F(FenetreListe, ASightAtATimeThatIsNoneIsRefusedWhenOpened)
{
    const QByteArray une = listeDUneVisee();
    ASSERT_EQ(une.mid(13, 25), QByteArray("04/03/2026 09:15:02  00  "));
    const struct
    {
        const char* dateHeure;
        const char* raison;
    } cas[] = {
        {"03/03/2026 19:15:02  14  ", "fuseau « 14 » hors limites (de -12 à 12)"},
        {"04/03/2026 22:15:02  -13 ", "fuseau « -13 » hors limites (de -12 à 12)"},
        {"03/03/2026 24:15:02  09  ", "heure « 24 » hors limites (de 0 à 23)"},
        {"04/03/2026 08:60:02  00  ", "minutes « 60 » hors limites (de 0 à 59)"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.dateHeure);
        QByteArray autre = une;
        autre.replace(13, 25, c.dateHeure);
        const QString chemin = ecrireFichier(QStringLiteral("ailleurs.ast"), une + autre + une);
        messages.affiches.clear();
        ASSERT_TRUE(fenetre().ouvrirListe(chemin));
        EXPECT_EQ(messages.textes(),
                  QStringList{QStringLiteral("La hauteur 2 de ailleurs.ast est illisible :\n")
                              + QString::fromUtf8(c.raison)
                              + QStringLiteral(" ;\nseules les hauteurs qui la précèdent sont chargées.")});
        ASSERT_EQ(fenetre().nbreHauteurs(), 1);
        EXPECT_EQ(cellule(1, 2), QStringLiteral("09:15:02  00 "));
        EXPECT_TRUE(cellule(2, 0).isEmpty());
    }
}

// The letter the navigator typed is the hemisphere, whatever entry the list holds.
TEST_F(FenetreListe, HemisphereTypedIntoItsBox)
{
    const struct
    {
        const char* lat;
        const char* lon;
        const char* finLatitude;
        const char* finLongitude;
    } cas[] = {{"S", "E", "30,25 S", "12,00 E"}, {"n", "w", "30,25 N", "12,00 W"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.lat);
        cliquer("cmdEffacer");
        preparerVisee();
        for (auto [nom, lettre, index] : {std::tuple{"cboLat", c.lat, 1}, std::tuple{"cboLong", c.lon, 0}}) {
            auto* boite = w<QComboBox>(nom);
            boite->setCurrentIndex(index);  // the opposite entry
            boite->lineEdit()->clear();
            QTest::keyClicks(boite, QString::fromLatin1(lettre));
            ASSERT_EQ(boite->currentIndex(), index);
        }
        cliquer("cmdAjouter");
        ASSERT_EQ(fenetre().nbreHauteurs(), 1);
        EXPECT_TRUE(cellule(1, 4).endsWith(QString::fromUtf8(c.finLatitude))) << cellule(1, 4).toStdString();
        EXPECT_TRUE(cellule(1, 5).endsWith(QString::fromUtf8(c.finLongitude))) << cellule(1, 5).toStdString();
    }
    // Only the box's own letters can be typed: no other text reads as North or East.
    for (auto [nom, frappe, reste] : {std::tuple{"cboLat", "E0wS", "S"}, std::tuple{"cboLong", "xN9w", "w"}}) {
        auto* boite = w<QComboBox>(nom);
        boite->lineEdit()->clear();
        QTest::keyClicks(boite, QString::fromLatin1(frappe));
        EXPECT_EQ(boite->currentText(), QString::fromLatin1(reste)) << nom;
    }
}

// A hemisphere typed, then erased, is none: the sight is refused naming its
// list, never listed North or West.
TEST_F(FenetreListe, AnErasedHemisphereIsRefusedByName)
{
    const struct
    {
        const char* liste;
        const char* lettre;
        const char* message;
    } cas[] = {{"cboLat", "S", "Entrez l'hémisphère de la latitude."},
               {"cboLong", "W", "Entrez l'hémisphère de la longitude."}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.liste);
        preparerVisee();
        auto* boite = w<QComboBox>(c.liste);
        QTest::keyClicks(boite, QString::fromLatin1(c.lettre));
        QTest::keyClick(boite, Qt::Key_Backspace);
        ASSERT_TRUE(boite->currentText().isEmpty());
        messages.affiches.clear();
        cliquer("cmdAjouter");
        EXPECT_EQ(messages.textes(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(fenetre().nbreHauteurs(), 0);
        EXPECT_FALSE(w("cmdAjouterAuJournal")->isEnabled());
    }
}

// The window opens at 0°00 N 000°00 E, which no navigator gave: a sight is
// refused naming what nobody filled, or the box left empty, and no fix is
// offered. What he types is his, a 0 included.
TEST_F(FenetreListe, APositionNobodyGaveIsRefusedByName)
{
    const auto taperDans = [this](const char* nom, const char* t) {
        auto* champ = w<QLineEdit>(nom);
        champ->selectAll();
        QTest::keyClicks(champ, QString::fromLatin1(t));
    };
    const QString ouverture = QStringLiteral(" : ses cases gardent les valeurs d'ouverture\nde la fenêtre, que personne "
                                             "n'a saisies.");
    const struct
    {
        const char* nom;
        std::function<void()> saisie;  // in turn, each after the ones before
        QString message;               // empty: listed
    } cas[] = {
        {"nothing typed", [] {}, QStringLiteral("Entrez la position du navire") + ouverture},
        {"the latitude alone",
         [&] {
             taperDans("txtLatDegre", "47");
             taperDans("txtLatMinute", "30");
         },
         QStringLiteral("Entrez la longitude") + ouverture},
        {"minutes emptied", [this] { saisir("txtLongMinute", {}); },
         QStringLiteral("Entrez les minutes de la longitude.")},
        {"a 0 typed", [&] { taperDans("txtLongMinute", "0"); }, {}},
    };
    preparerHauteur();
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        c.saisie();
        messages.affiches.clear();
        cliquer("cmdAjouter");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
            ASSERT_EQ(fenetre().nbreHauteurs(), 1);
            EXPECT_EQ(cellule(1, 4) + cellule(1, 5), QStringLiteral("47°30,00 N000°00,00 E"));
            EXPECT_TRUE(w("cmdAjouterAuJournal")->isEnabled());
        } else {
            EXPECT_EQ(messages.textes(), QStringList{c.message});
            EXPECT_EQ(fenetre().nbreHauteurs(), 0);
            EXPECT_TRUE(texte("lblLatitudeA").isEmpty());
            EXPECT_FALSE(w("cmdAjouterAuJournal")->isEnabled());
        }
    }
}

// Typed entry takes the position as it is shown: chosen again, by a click or
// by the arrows from "Estime", it turns no hemisphere back to N or E.
TEST_F(FenetreListe, TypedEntryKeepsTheWholePosition)
{
    const std::pair<const char*, std::function<void()>> facons[] = {
        {"clicked while chosen", [this] { w<QRadioButton>("optManuelle")->click(); }},
        {"reached from Estime by the arrows",
         [this] {
             w<QRadioButton>("optEstime")->setChecked(true);
             w("optEstime")->setFocus();
             appuyer(w("optEstime"), Qt::Key_Left);
             ASSERT_TRUE(w<QRadioButton>("optManuelle")->isChecked());
         }},
    };
    for (const auto& [nom, choisirSaisie] : facons) {
        SCOPED_TRACE(nom);
        saisirPosition("47", "30.25", 1, "49", "12", 1);
        w<QComboBox>("cboLat")->lineEdit()->setText(QStringLiteral("s"));  // a typed letter counts as well
        choisirSaisie();
        EXPECT_EQ(w<QComboBox>("cboLat")->currentText().toUpper(), QStringLiteral("S"));
        EXPECT_EQ(w<QComboBox>("cboLong")->currentText(), QStringLiteral("W"));
        EXPECT_EQ(texte("txtLatDegre") + texte("txtLatMinute") + texte("txtLongDegre") + texte("txtLongMinute"),
                  QStringLiteral("4730.254912"));
    }
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

TEST_F(FenetreListe, NineteenSightsAtMost)
{
    preparerVisee();
    for (int i = 0; i < 19; ++i)
        cliquer("cmdAjouter");
    EXPECT_EQ(fenetre().nbreHauteurs(), 19);
    EXPECT_TRUE(messages.affiches.empty());
    EXPECT_FALSE(cellule(19, 0).isEmpty());
    cliquer("cmdAjouter");
    EXPECT_EQ(fenetre().nbreHauteurs(), 19);
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(messages.affiches[0].texte, QStringLiteral("Vous ne pouvez pas entrer\n   plus de 19 hauteurs"));
    EXPECT_EQ(texte("lblMethode"), QStringLiteral("Veloni "));

    // Deleting one of nineteen leaves rows 1 to 18 and empties row 19.
    grille()->setCurrentCell(5, 0);
    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdSupprimer");
    EXPECT_EQ(fenetre().nbreHauteurs(), 18);
    EXPECT_FALSE(cellule(18, 0).isEmpty());
    EXPECT_TRUE(cellule(19, 0).isEmpty());
}

// After "TOP MESURE" the date is the desktop's own text: it is read, with the
// time after it, by the true altitude and by the list, whatever the desktop.
TEST_F(FenetreListe, TheDesktopsDateIsReadBack)
{
    for (const QLocale& l : {QLocale(QLocale::Bulgarian, QLocale::Bulgaria), QLocale(QLocale::Arabic, QLocale::Egypt),
                             QLocale(QLocale::Persian, QLocale::Iran), QLocale(QLocale::Hungarian, QLocale::Hungary),
                             QLocale(QLocale::Korean, QLocale::SouthKorea)}) {
        LocaleGuard locale(l);
        SCOPED_TRACE(l.name().toStdString());
        messages.affiches.clear();
        preparerVisee();
        EXPECT_FALSE(texte("txtHvDegres").isEmpty());
        cliquer("cmdAjouter");
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        ASSERT_EQ(fenetre().nbreHauteurs(), 1);
        EXPECT_EQ(cellule(1, 1), texteDateCourte(versDateValeur(instantFixe)));
        grille()->setCurrentCell(1, 0);
        messages.reponses = {ReponseMessage::Oui};
        cliquer("cmdSupprimer");
        ASSERT_EQ(fenetre().nbreHauteurs(), 0);
    }

    // A refused date is quoted as typed, without the time.
    LocaleGuard allemand(QLocale(QLocale::German, QLocale::Germany));
    preparerVisee();
    saisir("txtDate", QStringLiteral("2026-12-16"));
    messages.affiches.clear();
    cliquer("cmd4");
    EXPECT_EQ(messages.textes(),
              QStringList{QStringLiteral("  2026-12-16 n'est pas une date.\rUne date est de format jj.mm.aaaa")});
}

TEST_F(FenetreListe, RefusedEntriesLeaveTheListAsItWas)
{
    const QString dateRefusee = QStringLiteral("\nUne date est de format jj/mm/aaaa");
    struct Cas
    {
        const char* nom;
        const char* champ;  // nullptr: no true altitude computed
        const char* valeur;
        QString message;
    };
    const Cas cas[] = {
        {"before the true altitude", "txtHvDegres", "", traduireMessage(QStringLiteral("hvnulle"))},
        {"true altitude below one degree", "txtHvDegres", "00", traduireMessage(QStringLiteral("hvnulle"))},
        {"24 hours", "txtHeures", "24", dateRefusee},
        {"60 minutes", "txtMinutes", "60", dateRefusee},
        {"60 seconds", "txtSecondes", "60", dateRefusee},
        // An empty box is no 0: the sight would be listed at midnight.
        {"no hours", "txtHeures", "", QStringLiteral("Entrez l'heure.")},
        {"no minutes", "txtMinutes", "", QStringLiteral("Entrez les minutes de l'heure.")},
        {"no seconds", "txtSecondes", "", QStringLiteral("Entrez les secondes de l'heure.")},
        {"latitude minutes of 100", "txtLatMinute", "100", QStringLiteral("Vos coordonnées ne sont pas correctes")},
        {"longitude beyond 180", "txtLongDegre", "181", QStringLiteral("Vos coordonnées ne sont pas correctes")},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        preparerVisee();
        saisir(c.champ, QString::fromLatin1(c.valeur));
        const bool heure = QByteArray(c.champ).startsWith("txtHeures") || QByteArray(c.champ).startsWith("txtMinutes")
                           || QByteArray(c.champ).startsWith("txtSecondes");
        if (QByteArray(c.champ) == "txtHvDegres")
            saisir("txtHvMinutes", QStringLiteral("45.00"));
        messages.affiches.clear();
        // A changed time empties the true altitude; computing it again
        // refuses the time with the message that the list gives.
        if (heure) {
            cliquer("cmd4");
            EXPECT_TRUE(w<QLineEdit>("txtHvDegres")->text().isEmpty());
            ASSERT_EQ(messages.affiches.size(), 1u);
            const QString calcul = messages.affiches[0].texte;
            saisir("txtHvDegres", QStringLiteral("31"));
            saisir("txtHvMinutes", QStringLiteral("45.00"));
            messages.affiches.clear();
            cliquer("cmdAjouter");
            ASSERT_EQ(messages.affiches.size(), 1u);
            EXPECT_EQ(messages.affiches[0].texte, calcul);
        } else {
            cliquer("cmdAjouter");
        }
        EXPECT_EQ(fenetre().nbreHauteurs(), 0);
        EXPECT_TRUE(cellule(1, 0).isEmpty());
        ASSERT_EQ(messages.affiches.size(), 1u);
        EXPECT_TRUE(messages.affiches[0].texte.contains(c.message.trimmed().replace(QLatin1Char('\n'), QLatin1Char('\r')))
                    || messages.affiches[0].texte.contains(c.message.trimmed()))
            << messages.affiches[0].texte.toStdString();
    }
    EXPECT_TRUE(fenetre().listeEnregistree());
}

TEST_F(FenetreListe, EditingKeepsTheBodyNumber)
{
    ajouterVisee("optLune");
    ajouterVisee("optplanetes", "cboPlanetes", 5);  // Uranus
    ajouterVisee("optEtoiles", "cboEtoiles", 35);
    ajouterVisee("optplanetes", "cboPlanetes", 1);  // Venus
    const QList<Mesure> avant = fenetre().listeHauteurs();
    EXPECT_EQ(avant[0].numeroAstre, QStringLiteral(" 7"));
    EXPECT_EQ(avant[1].numeroAstre, QStringLiteral(" 8"));
    EXPECT_EQ(avant[2].numeroAstre, QStringLiteral(" 45"));
    EXPECT_EQ(avant[3].numeroAstre, QStringLiteral(" 3"));
    w<QRadioButton>("optSoleil")->setChecked(true);

    for (int ligne = 1; ligne <= 4; ++ligne) {
        SCOPED_TRACE(ligne);
        grille()->setCurrentCell(ligne, 0);
        cliquer("cmdModifier");
        EXPECT_TRUE(fenetre().modeEdition());
        EXPECT_TRUE(w("cmdBien")->isVisibleTo(&fenetre()));
        EXPECT_FALSE(w("cmdModifier")->isVisibleTo(&fenetre()));
        for (const char* nom : {"cmdAjouter", "cmdSupprimer", "cmdEffacer", "cmdOuvrir", "cmdEnregistrer", "GrdAstro"})
            EXPECT_FALSE(w(nom)->isEnabled()) << nom;
        cliquer("cmdBien");
        EXPECT_FALSE(fenetre().modeEdition());
        EXPECT_TRUE(w("cmdAjouter")->isEnabled());
    }
    const QList<Mesure> apres = fenetre().listeHauteurs();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(apres[i].numeroAstre, avant[i].numeroAstre);
        EXPECT_EQ(apres[i].hauteurVraie, avant[i].hauteurVraie);
        EXPECT_EQ(apres[i].heure, avant[i].heure);
        EXPECT_EQ(apres[i].latitude, avant[i].latitude);
        EXPECT_EQ(apres[i].longitude, avant[i].longitude);
    }
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(QLatin1Char('|')).toStdString();
}

TEST_F(FenetreListe, BienWritesTheRowThatWasLoaded)
{
    ajouterVisee();
    ajouterVisee();
    ajouterVisee();
    const Mesure troisieme = fenetre().listeHauteurs()[2];
    grille()->setCurrentCell(1, 0);
    cliquer("cmdModifier");
    saisir("txtLatDegre", QStringLiteral("12"));
    grille()->setCurrentCell(3, 0);  // as a reader of the list would leave it
    cliquer("cmdBien");
    EXPECT_TRUE(cellule(1, 4).startsWith(QStringLiteral("12°")));
    EXPECT_EQ(fenetre().listeHauteurs()[2].latitude, troisieme.latitude);
}

// "Bien" with an entry that is refused keeps the row open for the navigator
// to mend, as the close question's Yes does: the list, its fix and its saved
// state stay as they were.
TEST_F(FenetreListe, ARefusedBienKeepsTheRowOpen)
{
    ajouterVisee();
    fuseauCourant = -5;
    ajouterVisee();
    fichiers.reponses = {fichierProgramme(QStringLiteral("deux"))};
    ASSERT_TRUE(fenetre().cmdEnregistrer_Click());
    auto grilleTexte = [&] {
        QStringList cellules;
        for (int ligne = 1; ligne <= 2; ++ligne)
            for (int c = 0; c < NOMBRE_COLONNES_MESURE; ++c)
                cellules.append(cellule(ligne, c));
        return cellules.join(u'|') + u'|' + texte("lblLatitudeA") + u'|' + texte("lblLongitudeA");
    };
    const QString avant = grilleTexte();
    const QString hauteurVraie = modifierLatitudeLigne1();
    const struct
    {
        const char* nom;
        const char* champ;
        const char* valeur;
        QString message;
    } cas[] = {
        {"the true altitude emptied", "txtHvDegres", "", traduireMessage(QStringLiteral("hvnulle"))},
        {"24 hours", "txtHeures", "24", QStringLiteral("n'est pas une date.")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString ancien = texte(c.champ);
        saisir(c.champ, QString::fromLatin1(c.valeur));
        if (QByteArray(c.champ) != "txtHvDegres")
            saisir("txtHvDegres", hauteurVraie);  // a changed time empties it
        messages.affiches.clear();
        cliquer("cmdBien");
        verifierMessageSeul(messages, c.message);
        EXPECT_TRUE(fenetre().modeEdition());
        EXPECT_TRUE(w("cmdBien")->isVisibleTo(&fenetre()));
        EXPECT_FALSE(w("cmdAjouter")->isEnabled());
        EXPECT_EQ(grilleTexte(), avant);
        EXPECT_TRUE(fenetre().listeEnregistree());
        EXPECT_EQ(texte("txtLatDegre"), QStringLiteral("12"));
        saisir(c.champ, ancien);
        saisir("txtHvDegres", hauteurVraie);
    }

    // Mended: the row written, the edit over, the list changed.
    messages.affiches.clear();
    cliquer("cmdBien");
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    EXPECT_FALSE(fenetre().modeEdition());
    EXPECT_TRUE(cellule(1, 4).startsWith(QStringLiteral("12°")));
    EXPECT_FALSE(fenetre().listeEnregistree());
}

// The true altitude comes from "Calcul hauteur vraie" alone: keys and pastes
// in its boxes change nothing, and the list takes what was computed.
TEST_F(FenetreListe, TheTrueAltitudeTakesNoTyping)
{
    preparerVisee();
    const QString calculee = texte("txtHvDegres") + u'|' + texte("txtHvMinutes");
    ASSERT_NE(calculee, QStringLiteral("|"));
    QApplication::clipboard()->setText(QStringLiteral("99"));
    for (const char* nom : {"txtHvDegres", "txtHvMinutes"}) {
        SCOPED_TRACE(nom);
        auto* boite = w<QLineEdit>(nom);
        boite->setFocus();
        boite->selectAll();
        taper(QStringLiteral("75"));
        boite->end(false);
        taper(QStringLiteral("\b\bab-1,"));
        boite->selectAll();
        appuyer(boite, Qt::Key_Delete);
        envoyerTouche(boite, Qt::Key_V, Qt::ControlModifier, {});
        EXPECT_EQ(texte("txtHvDegres") + u'|' + texte("txtHvMinutes"), calculee);
        // Tab still moves on.
        boite->setFocus();
        envoyerTouche(boite, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        EXPECT_NE(focus(), QString::fromLatin1(nom));
    }
    cliquer("cmdAjouter");
    ASSERT_EQ(fenetre().nbreHauteurs(), 1);
    EXPECT_EQ(caracteresCellule(cellule(1, 3), 1, 2) + u'|' + minutesCellule(cellule(1, 3), 4), calculee);
}

// A row keeps no sextant reading: "Modifier une mesure" empties the boxes that
// still hold another sight's, so a change of the row's time cannot be
// computed with it; the row takes its own reading typed again.
TEST_F(FenetreListe, EditingASightAsksForItsOwnSextantReading)
{
    ajouterVisee("optLune");
    ajouterVisee("optplanetes", "cboPlanetes", 3);  // Jupiter
    ajouterVisee("optEtoiles", "cboEtoiles", 35);
    // The boxes hold the Moon's reading typed for a sight not yet listed.
    saisir("txtHiDegres", QStringLiteral("55"));
    saisir("txtHiMinutes", QStringLiteral("08.81"));
    const QList<Mesure> avant = fenetre().listeHauteurs();
    const auto ligne = [](const Mesure& m) {
        QStringList cellules;
        for (int c = 0; c < NOMBRE_COLONNES_MESURE; ++c)
            cellules.append(celluleMesure(m, c));
        return cellules.join(u'|').toStdString();
    };

    grille()->setCurrentCell(2, 0);
    cliquer("cmdModifier");
    EXPECT_TRUE(texte("txtHiDegres").isEmpty());
    EXPECT_TRUE(texte("txtHiMinutes").isEmpty());
    EXPECT_EQ(texte("txtHvDegres") + u'°' + texte("txtHvMinutes"),
              caracteresCellule(avant[1].hauteurVraie, 1, 2) + u'°' + minutesCellule(avant[1].hauteurVraie, 4));
    saisir("txtSecondes", QStringLiteral("03"));
    EXPECT_TRUE(texte("txtHvDegres").isEmpty());
    messages.affiches.clear();
    cliquer("cmd4");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Entrez les degrés de la hauteur instrumentale.")});
    EXPECT_TRUE(texte("txtHvDegres").isEmpty());
    messages.affiches.clear();
    cliquer("cmdBien");
    EXPECT_EQ(messages.textes(), QStringList{traduireMessage(QStringLiteral("hvnulle"))});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ligne(fenetre().listeHauteurs()[i]), ligne(avant[i]));
    ASSERT_TRUE(fenetre().modeEdition());

    // Its own reading again: the new time, and the altitude Jupiter had.
    saisir("txtHiDegres", QStringLiteral("32"));
    saisir("txtHiMinutes", QStringLiteral("14.5"));
    cliquer("cmd4");
    cliquer("cmdBien");
    const QList<Mesure> apres = fenetre().listeHauteurs();
    EXPECT_EQ(apres[1].heure, QStringLiteral("09:15:03  00 "));
    EXPECT_EQ(apres[1].hauteurVraie, avant[1].hauteurVraie);
    EXPECT_EQ(ligne(apres[0]), ligne(avant[0]));
    EXPECT_EQ(ligne(apres[2]), ligne(avant[2]));
}

// A one-sight fix just across the date line is written within ±180°, one
// intercept from the estimate; a step past the pole gives no fix, and says why.
TEST_F(FenetreListe, OneSightFixAcrossTheDateLineAndPastThePole)
{
    saisir("txtLatDegre", QStringLiteral("41"));
    saisir("txtLatMinute", QStringLiteral("10"));
    choisir("cboLat", 1);
    saisir("txtLongDegre", QStringLiteral("179"));
    saisir("txtLongMinute", QStringLiteral("55"));
    choisir("cboLong", 1);
    choisir("cboPlanetes", 1);  // Venus
    saisir("txtDate", texteDateCourte(QDate(1899, 12, 30).daysTo(QDate(2027, 1, 1))));
    saisir("txtHeures", QStringLiteral("04"));
    saisir("txtMinutes", QStringLiteral("40"));
    saisir("txtSecondes", QStringLiteral("00"));
    w<QComboBox>("cboFuseau")->setCurrentIndex(w<QComboBox>("cboFuseau")->findText(QStringLiteral("M")));
    saisir("txtHiDegres", QStringLiteral("31"));
    saisir("txtHiMinutes", QStringLiteral("10.68"));
    saisir("txtElevation", QStringLiteral("0"));
    cliquer("cmd4");
    cliquer("cmdAjouter");
    ASSERT_EQ(fenetre().nbreHauteurs(), 1) << messages.textes().join(u'|').toStdString();
    ASSERT_TRUE(fenetre().pointAffiche());
    const double longitude = lireLongitude(texte("lblLongitudeA"));
    EXPECT_LE(std::abs(longitude), 180) << texte("lblLongitudeA").toStdString();
    const double milles =
        distanceAngulaire(lireLatitude(texte("lblLatitudeA")), longitude, -(41 + 10 / 60.0), 179 + 55 / 60.0) * 60;
    EXPECT_NEAR(milles, std::abs(lireInterceptMesure(texte("lblDist"))), 0.05) << texte("lblLongitudeA").toStdString();
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();

    // Past the pole: a row read from a file, 10' toward the midsummer Sun across it.
    Mesure m = fenetre().listeHauteurs()[0];
    m.numeroAstre = QStringLiteral(" 1");
    m.date = texteDateCourte(QDate(1899, 12, 30).daysTo(QDate(2027, 6, 21)));
    m.latitude = QStringLiteral("89°55,00 N");
    TypeHauteur h = *lireHauteur(m);
    // The body's ground point on the far side of the pole: azimuth 000.
    const double lonAuDela = replierUneFois(h.angleHoraire + 180);
    m.longitude = formatLongitude(lonAuDela);
    h = *lireHauteur(m);
    const double ho = hauteurCalculee(h) + 10 / 60.0;
    m.hauteurVraie = texteHauteurMesure(std::floor(ho), (ho - std::floor(ho)) * 60);
    ASSERT_TRUE(enregistrerListe(fichierProgramme(QStringLiteral("pole.ast")), {m}, nullptr));
    messages.affiches.clear();
    ASSERT_TRUE(fenetre().ouvrirListe(fichierProgramme(QStringLiteral("pole.ast"))));
    ASSERT_EQ(fenetre().nbreHauteurs(), 1);
    EXPECT_TRUE(cellule(1, 7) == QStringLiteral("000") || cellule(1, 7) == QStringLiteral("360")) << cellule(1, 7).toStdString();
    EXPECT_NEAR(lireInterceptMesure(cellule(1, 8)), 10, 0.02);
    EXPECT_EQ(texte("lblMethode"), QStringLiteral("Une seule hauteur "));
    EXPECT_TRUE(texte("lblLatitudeA").isEmpty());
    EXPECT_TRUE(texte("lblLongitudeA").isEmpty());
    EXPECT_FALSE(w("cmdAjouterAuJournal")->isEnabled());
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("La droite de hauteur mène au-delà du pôle :\n"
                                                            "une seule hauteur ne donne pas de position ici.")});
}

TEST_F(FenetreListe, AnnulerChangesNothing)
{
    ajouterVisee();
    const QString avant = cellule(1, 4);
    grille()->setCurrentCell(1, 0);
    cliquer("cmdModifier");
    saisir("txtLatDegre", QStringLiteral("12"));
    cliquer("cmdAnnuler");
    EXPECT_EQ(cellule(1, 4), avant);
    EXPECT_FALSE(fenetre().modeEdition());
    EXPECT_EQ(texte("txtLatDegre"), QStringLiteral("12"));
}

// While a row is edited the list and its fix are still those before the
// change: the commands that would read or replace them wait for "Bien" or
// "Annuler", and the logbook button comes back only with a fix.
TEST_F(FenetreListe, WhileARowIsEditedTheListWaits)
{
    ajouterVisee();
    fuseauCourant = -5;
    ajouterVisee();
    const char* commandes[] = {"cmdAjouterAuJournal", "cmdImprimer", "cmdCopier", "cmdEnregistrer", "cmdOuvrir"};
    for (const char* sortie : {"cmdAnnuler", "cmdBien"}) {
        SCOPED_TRACE(sortie);
        ASSERT_TRUE(w("cmdAjouterAuJournal")->isEnabled());
        grille()->setCurrentCell(1, 0);
        cliquer("cmdModifier");
        ASSERT_TRUE(fenetre().modeEdition());
        for (const char* commande : commandes)
            EXPECT_FALSE(w(commande)->isEnabled()) << commande;
        saisir("txtLatDegre", QStringLiteral("48"));
        cliquer(sortie);
        for (const char* commande : commandes)
            EXPECT_TRUE(w(commande)->isEnabled()) << commande;
    }
    EXPECT_TRUE(cellule(1, 4).startsWith(QStringLiteral("48°")));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();

    // Without a fix before the edit (the same sight twice), none after it.
    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdEffacer");
    fuseauCourant = 0;
    ajouterVisee();
    ajouterVisee();
    messages.affiches.clear();
    ASSERT_FALSE(w("cmdAjouterAuJournal")->isEnabled());
    grille()->setCurrentCell(1, 0);
    cliquer("cmdModifier");
    ASSERT_TRUE(fenetre().modeEdition());
    cliquer("cmdAnnuler");
    EXPECT_FALSE(w("cmdAjouterAuJournal")->isEnabled());
    EXPECT_TRUE(w("cmdImprimer")->isEnabled());
}

// Closing while a row is edited asks about the edit first, then about the
// list, which the row kept changes. A close that does not go ahead (Cancel to
// either, an entry refused, the file dialog cancelled) leaves the edit open,
// the row as it was and the boxes as typed; the row is written or dropped
// only once the close goes ahead. The cases follow one another on one edit.
TEST_F(FenetreListe, ClosingWhileARowIsEditedAsksAboutTheEdit)
{
    const QString& edition = questionModification;
    const QString& liste = questionListe;
    ajouterVisee();
    const QString avant = cellule(1, 4);
    const QString hauteurVraie = modifierLatitudeLigne1();
    const QString existant = ecrireFichier(QStringLiteral("bord.ast"), "ancien");
    const struct
    {
        const char* nom;
        std::deque<ReponseMessage> reponses;
        std::deque<std::optional<QString>> fichiers;
        bool hauteurVide;  // the true altitude emptied during the edit
        QStringList questions;
    } cas[] = {
        {"Cancel", {ReponseMessage::Annuler}, {}, false, {edition}},
        {"Yes, the entry refused", {ReponseMessage::Oui}, {}, true,
         {edition, QStringLiteral("True altitude can't be null")}},
        {"Yes, then Cancel for the list", {ReponseMessage::Oui, ReponseMessage::Annuler}, {}, false,
         {edition, liste}},
        {"No, then Cancel for the list", {ReponseMessage::Non, ReponseMessage::Annuler}, {}, false, {edition, liste}},
        {"Yes, Yes for the list, its file dialog cancelled", {ReponseMessage::Oui, ReponseMessage::Oui},
         {std::nullopt}, false, {edition, liste}},
        {"Yes, Yes, No over a file, then the dialog cancelled",
         {ReponseMessage::Oui, ReponseMessage::Oui, ReponseMessage::Non}, {existant, std::nullopt}, false,
         {edition, liste, QStringLiteral("bord.ast existe déjà,\nvoulez-vous le supprimer ?")}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        saisir("txtHvDegres", c.hauteurVide ? QString() : hauteurVraie);
        messages.affiches.clear();
        messages.reponses = c.reponses;
        fichiers.reponses = c.fichiers;
        cliquer("cmdFermer");
        EXPECT_EQ(messages.textes(), c.questions);
        EXPECT_TRUE(fenetre().estChargee());
        EXPECT_TRUE(fenetre().modeEdition());
        EXPECT_TRUE(w("cmdBien")->isVisibleTo(&fenetre()));
        EXPECT_FALSE(w("cmdAjouter")->isEnabled());
        EXPECT_EQ(cellule(1, 4), avant);
        EXPECT_EQ(texte("txtLatDegre"), QStringLiteral("12"));
        EXPECT_EQ(fenetre().nbreHauteurs(), 1);
        EXPECT_FALSE(fenetre().listeEnregistree());
        EXPECT_TRUE(fichiers.reponses.empty());
        EXPECT_EQ(contenuFichier(existant), QByteArray("ancien"));
    }

    // The close box asks the same; No to both closes.
    messages.affiches.clear();
    messages.reponses = {ReponseMessage::Non, ReponseMessage::Non};
    EXPECT_TRUE(fenetre().close());
    EXPECT_EQ(messages.textes(), (QStringList{edition, liste}));
    EXPECT_FALSE(fenetre().estChargee());
}

// No to the edit, then Yes to the list: the file holds the row as it was,
// though a close cancelled in its file dialog had answered Yes to the edit.
TEST_F(FenetreListe, ClosingWithoutTheEditSavesTheRowAsItWas)
{
    ajouterVisee();
    const QString avant = cellule(1, 4);
    modifierLatitudeLigne1();
    messages.reponses = {ReponseMessage::Oui, ReponseMessage::Oui};
    fichiers.reponses = {std::nullopt};
    EXPECT_FALSE(fenetre().close());
    ASSERT_TRUE(fenetre().modeEdition());

    messages.affiches.clear();
    messages.reponses = {ReponseMessage::Non, ReponseMessage::Oui};
    fichiers.reponses = {fichierProgramme(QStringLiteral("fin"))};
    EXPECT_TRUE(fenetre().close());
    EXPECT_EQ(messages.textes(), (QStringList{questionModification, questionListe}));
    EXPECT_FALSE(fenetre().estChargee());
    const std::optional<LectureListe> ecrite = chargerListe(fichierProgramme(QStringLiteral("fin.ast")));
    ASSERT_TRUE(ecrite);
    ASSERT_EQ(ecrite->enregistrements.size(), 1);
    EXPECT_EQ(ecrite->enregistrements[0].latitude, avant);
}

// In edit mode Enter in a box presses the shown "Bien" and Escape the shown
// "Annuler"; however the mode ends, the keyboard goes back to where it was
// when "Modifier une mesure" was pressed, not to a command the mode held back.
TEST_F(FenetreListe, EditModeByTheKeyboard)
{
    ajouterVisee();
    const struct
    {
        const char* nom;
        const char* depuis;  // the control the key is pressed in
        int cle;
        const char* degres;  // typed in edit mode
        bool ecrit;
    } cas[] = {
        {"Enter in a box", "txtLatDegre", Qt::Key_Return, "12", true},
        {"Enter in a hemisphere box", "cboLong", Qt::Key_Enter, "13", true},
        {"Escape", "txtLatDegre", Qt::Key_Escape, "14", false},
        {"Enter on Annuler", "cmdAnnuler", Qt::Key_Return, "15", false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString avant = cellule(1, 4);
        grille()->setCurrentCell(1, 0);
        w("cmdModifier")->setFocus(Qt::TabFocusReason);
        appuyer(w("cmdModifier"), Qt::Key_Return);
        ASSERT_TRUE(fenetre().modeEdition());
        saisir("txtLatDegre", QString::fromLatin1(c.degres));
        w(c.depuis)->setFocus(Qt::TabFocusReason);
        appuyer(QApplication::focusWidget(), c.cle);
        EXPECT_FALSE(fenetre().modeEdition());
        if (c.ecrit)
            EXPECT_TRUE(cellule(1, 4).startsWith(QString::fromLatin1(c.degres) + u'°')) << cellule(1, 4).toStdString();
        else
            EXPECT_EQ(cellule(1, 4), avant);
        EXPECT_EQ(focus(), QStringLiteral("cmdModifier"));
        // The next Enter is the command's where the keyboard is: editing again, not printing.
        appuyer(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(fenetre().modeEdition());
        cliquer("cmdAnnuler");
        EXPECT_TRUE(imprimante.documents.empty() && imprimante.enCours.lignes.empty());
    }
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

TEST_F(FenetreListe, CommandsWithoutASelectedSight)
{
    cliquer("cmdModifier");
    cliquer("cmdSupprimer");
    EXPECT_EQ(messages.textes(), (QStringList{QStringLiteral("Vous n'avez pas selectionné de hauteur"),
                                              QStringLiteral("Vous n'avez pas selectionné\n        de hauteur")}));
    EXPECT_FALSE(fenetre().modeEdition());
    EXPECT_EQ(texte("lblMethode"), QStringLiteral("La liste des hauteurs est vide "));
}

TEST_F(FenetreListe, DeletingAndClearing)
{
    ajouterVisee();
    // No keeps the sight; Yes deletes it and the fix shows the empty list.
    messages.reponses = {ReponseMessage::Non};
    cliquer("cmdSupprimer");
    EXPECT_EQ(fenetre().nbreHauteurs(), 1);
    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdSupprimer");
    EXPECT_EQ(messages.affiches.back().texte, QStringLiteral("   Voulez-vous supprimer\n      cette hauteur ?"));
    EXPECT_EQ(fenetre().nbreHauteurs(), 0);
    EXPECT_TRUE(cellule(1, 0).isEmpty());
    EXPECT_EQ(texte("lblMethode"), QStringLiteral("La liste des hauteurs est vide "));
    EXPECT_TRUE(texte("lblLatitudeA").isEmpty());
    EXPECT_FALSE(w("cmdAjouterAuJournal")->isEnabled());
    EXPECT_FALSE(fenetre().pointAffiche());

    // Clearing an empty list asks nothing.
    messages.affiches.clear();
    cliquer("cmdEffacer");
    EXPECT_TRUE(messages.affiches.empty());

    ajouterVisee("optSoleil");
    ajouterVisee("optLune");
    messages.reponses = {ReponseMessage::Non};
    cliquer("cmdEffacer");
    EXPECT_EQ(fenetre().nbreHauteurs(), 2);
    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdEffacer");
    EXPECT_EQ(messages.affiches.back().texte, QStringLiteral("Voulez-vous effacer toute\n  la liste de hauteurs?"));
    EXPECT_EQ(messages.affiches.back().icone, IconeMessage::Avertissement);
    EXPECT_EQ(fenetre().nbreHauteurs(), 0);
    EXPECT_TRUE(cellule(2, 0).isEmpty());
    EXPECT_TRUE(fenetre().listeEnregistree());
}

TEST_F(FenetreListe, CloseQuestion)
{
    const QString question = QStringLiteral("Voulez-vous enregistrer la liste\n  de hauteurs avant de fermer ?");
    ajouterVisee();

    messages.reponses = {ReponseMessage::Annuler};
    cliquer("cmdFermer");
    EXPECT_TRUE(fenetre().estChargee());
    EXPECT_EQ(messages.affiches.back().texte, question);

    // Yes, then the file dialog cancelled: the window stays with its list.
    messages.reponses = {ReponseMessage::Oui};
    fichiers.reponses = {std::nullopt};
    EXPECT_FALSE(fenetre().close());
    EXPECT_TRUE(fenetre().estChargee());
    EXPECT_EQ(fenetre().nbreHauteurs(), 1);

    // Yes, then a save that fails: still open.
    messages.reponses = {ReponseMessage::Oui};
    fichiers.reponses = {fichierProgramme(QStringLiteral("absent/liste"))};
    cliquer("cmdFermer");
    EXPECT_TRUE(fenetre().estChargee());
    EXPECT_TRUE(messages.affiches.back().texte.contains(QStringLiteral("liste.ast")));

    // Yes and a file: saved, then closed.
    messages.reponses = {ReponseMessage::Oui};
    fichiers.reponses = {fichierProgramme(QStringLiteral("fin"))};
    cliquer("cmdFermer");
    EXPECT_FALSE(fenetre().estChargee());
    EXPECT_EQ(QFileInfo(fichierProgramme(QStringLiteral("fin.ast"))).size(), tailleEnregistrementListe);
}

TEST_F(FenetreListe, SavedOrEmptyListClosesWithoutQuestion)
{
    cliquer("cmdFermer");
    EXPECT_FALSE(fenetre().estChargee());
    EXPECT_TRUE(messages.affiches.empty());
}

TEST_F(FenetreListe, ListFileRoundTrip)
{
    ajouterVisee("optSoleil");
    ajouterVisee("optEtoiles", "cboEtoiles", 35);
    ajouterVisee("optLune");
    const QList<Mesure> avant = fenetre().listeHauteurs();
    const QString latitude = texte("lblLatitudeA");
    const QString longitude = texte("lblLongitudeA");

    fichiers.reponses = {fichierProgramme(QStringLiteral("trois"))};
    cliquer("cmdEnregistrer");
    const QString chemin = fichierProgramme(QStringLiteral("trois.ast"));
    EXPECT_EQ(QFileInfo(chemin).size(), 3 * tailleEnregistrementListe);
    EXPECT_TRUE(fenetre().listeEnregistree());

    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdEffacer");
    fichiers.reponses = {chemin};
    cliquer("cmdOuvrir");
    EXPECT_EQ(fichiers.demandes.back().filtre, QStringLiteral("Fichiers astro (*.ast)|*.ast"));
    const QList<Mesure> apres = fenetre().listeHauteurs();
    ASSERT_EQ(apres.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(apres[i].astre, avant[i].astre.left(12));
        EXPECT_EQ(apres[i].numeroAstre, avant[i].numeroAstre.right(2));  // the file keeps two characters
        for (int c : {1, 2, 3, 4, 5, 7, 8})
            EXPECT_EQ(celluleMesure(apres[i], c), celluleMesure(avant[i], c)) << c;
    }
    EXPECT_EQ(texte("lblLatitudeA"), latitude);
    EXPECT_EQ(texte("lblLongitudeA"), longitude);
    EXPECT_TRUE(fenetre().listeEnregistree());  // opening leaves the flag as it was

    // The same file read under an English locale keeps its days and its fix.
    LocaleGuard anglais(QLocale(QLocale::English, QLocale::UnitedStates));
    messages.reponses = {ReponseMessage::Oui};
    fichiers.reponses = {chemin};
    cliquer("cmdOuvrir");
    EXPECT_EQ(messages.affiches.back().texte,
              QStringLiteral("Ouvrir une liste effacera la liste actuelle\n              continuer ?"));
    ASSERT_EQ(fenetre().nbreHauteurs(), 3);
    EXPECT_EQ(cellule(1, 1), texteDateCourte(versDateValeur(instantFixe)));
    EXPECT_EQ(texte("lblLatitudeA"), QString(latitude).replace(QLatin1Char(','), QLatin1Char('.')));
}

// Locales whose own date form has other digits and direction marks (ar_EG),
// or blanks and a trailing point (hu_HU): the window takes back the date it
// wrote in its box, and the file keeps its fixed form.
TEST_F(FenetreListe, DateRoundTripThroughTheBoxAndTheFile)
{
    const QString jour = instantFixe.date().toString(QStringLiteral("dd/MM/yyyy"));
    for (const QLocale& locale : {QLocale(QLocale::Arabic, QLocale::Egypt), QLocale(QLocale::Hungarian, QLocale::Hungary)}) {
        SCOPED_TRACE(locale.name().toStdString());
        LocaleGuard garde(locale);
        messages.reponses = {ReponseMessage::Oui};
        cliquer("cmdEffacer");
        messages.affiches.clear();

        preparerVisee();
        const QString boite = texte("txtDate");
        EXPECT_EQ(boite, texteDateCourte(versDateValeur(instantFixe)));
        for (const QChar c : boite)
            EXPECT_TRUE(c.unicode() < 128) << "character U+" << std::hex << int(c.unicode());
        cliquer("cmdAjouter");
        for (const auto& m : messages.affiches)
            ADD_FAILURE() << "message: " << m.texte.toStdString();
        ASSERT_EQ(fenetre().nbreHauteurs(), 1);
        const QList<Mesure> avant = fenetre().listeHauteurs();

        const QString chemin = fichierProgramme(QStringLiteral("dates_") + locale.name() + QStringLiteral(".ast"));
        fichiers.reponses = {chemin};
        cliquer("cmdEnregistrer");
        QFile f(chemin);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().mid(13, 10), jour.toLatin1());

        messages.reponses = {ReponseMessage::Oui};
        cliquer("cmdEffacer");
        fichiers.reponses = {chemin};
        cliquer("cmdOuvrir");
        const QList<Mesure> apres = fenetre().listeHauteurs();
        ASSERT_EQ(apres.size(), 1);
        for (int c : {1, 2, 3, 4, 5, 7, 8})
            EXPECT_EQ(celluleMesure(apres[0], c), celluleMesure(avant[0], c)) << c;
    }
}

TEST_F(FenetreListe, OpeningOddFiles)
{
    const QByteArray un = listeDUneVisee();
    ASSERT_FALSE(un.isEmpty());
    QByteArray mauvais = un;
    mauvais.replace(13, 10, "99/99/2026");
    // The zone is the last four characters of the time cell (bytes 33 to 36).
    const auto zone = [&un](const char* texte) { return QByteArray(un).replace(33, 4, texte); };

    struct Cas
    {
        const char* nom;
        QByteArray octets;
        int nombre;
        size_t messages;  // the question when the list held sights, then what the open says
    };
    const Cas cas[] = {
        {"150 bytes", un + un + "xx", 2, 1},
        {"73 bytes", un.left(73), 0, 1},
        {"22 records", un.repeated(22), 19, 1},
        {"bad third record", un + un + mauvais + un, 2, 2},
        {"third zone 9e99", un + un + zone("9e99") + un, 2, 2},
        {"third zone 1E21", un + un + zone("1E21") + un, 2, 2},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString chemin = ecrireFichier(QString::fromLatin1(c.nom) + QStringLiteral(".ast"), c.octets);
        messages.affiches.clear();
        messages.reponses = {ReponseMessage::Oui};
        fichiers.reponses = {chemin};
        cliquer("cmdOuvrir");
        EXPECT_EQ(fenetre().nbreHauteurs(), c.nombre);
        for (int ligne = 1; ligne <= 19; ++ligne)
            EXPECT_EQ(cellule(ligne, 0).isEmpty(), ligne > c.nombre) << ligne;
        EXPECT_EQ(messages.affiches.size(), c.messages) << messages.textes().join(QLatin1Char('|')).toStdString();
    }
}

// A FIFO or a device chosen as a list: refused at once with the reason, the
// list as it was.
TEST_F(FenetreListe, WhatIsNoFileIsRefusedAtOnce)
{
    for (const QString& autre : pasDesFichiers(fichierProgramme(QString()), QStringLiteral(".ast"))) {
        SCOPED_TRACE(autre.toStdString());
        fichiers.reponses = {autre};
        const std::optional<QString> issue = dansUnEnfant([this] {
            cliquer("cmdOuvrir");
            return messages.textes().join(u'|') + QStringLiteral("|%1").arg(fenetre().nbreHauteurs());
        });
        EXPECT_EQ(issue, QStringLiteral("Impossible d'ouvrir %1 :\nce n'est pas un fichier.|0")
                             .arg(QDir::toNativeSeparators(autre)));
    }
}

// A name that does not end with ".ast" exactly gets it; the dialog then
// proposes the file written, to open as to save again, not the name typed.
TEST_F(FenetreListe, TheDialogProposesTheFileWritten)
{
    ajouterVisee();
    const struct
    {
        const char* tape;
        const char* ecrit;
    } cas[] = {{"x.txt", "x.txt.ast"}, {"LISTE.AST", "LISTE.AST.ast"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.tape);
        const QString ecrit = fichierProgramme(QString::fromLatin1(c.ecrit));
        fichiers.reponses = {fichierProgramme(QString::fromLatin1(c.tape))};
        ASSERT_TRUE(fenetre().cmdEnregistrer_Click());
        EXPECT_EQ(QFileInfo(ecrit).size(), tailleEnregistrementListe);

        messages.reponses = {ReponseMessage::Oui};
        fichiers.reponses = {ecrit};
        cliquer("cmdOuvrir");
        EXPECT_EQ(fichiers.demandes.back().nom, ecrit);
        EXPECT_EQ(fenetre().nbreHauteurs(), 1);
        fichiers.reponses = {std::nullopt};
        EXPECT_FALSE(fenetre().cmdEnregistrer_Click());
        EXPECT_EQ(fichiers.demandes.back().nom, ecrit);
    }
}

TEST_F(FenetreListe, SavingOverAFile)
{
    ajouterVisee();
    const QString existant = ecrireFichier(QStringLiteral("LISTE.AST.ast"), "ancien");

    // LISTE.AST gets ".ast" added; No shows the dialog again; Cancel writes nothing.
    messages.reponses = {ReponseMessage::Non, ReponseMessage::Annuler};
    fichiers.reponses = {fichierProgramme(QStringLiteral("LISTE.AST")), existant};
    EXPECT_FALSE(fenetre().cmdEnregistrer_Click());
    ASSERT_EQ(messages.affiches.size(), 2u);
    EXPECT_EQ(messages.affiches[0].texte, QStringLiteral("LISTE.AST.ast existe déjà,\nvoulez-vous le supprimer ?"));
    EXPECT_EQ(messages.affiches[0].boutons, BoutonsMessage::OuiNonAnnuler);
    EXPECT_EQ(fichiers.demandes.size(), 2u);
    EXPECT_EQ(QFileInfo(existant).size(), 6);
    EXPECT_FALSE(fenetre().listeEnregistree());

    messages.reponses = {ReponseMessage::Oui};
    fichiers.reponses = {existant};
    EXPECT_TRUE(fenetre().cmdEnregistrer_Click());
    EXPECT_EQ(QFileInfo(existant).size(), tailleEnregistrementListe);
}

// A file's name shows as written in the list's messages: a line end in it is
// quoted, and a "%1" in it stays a "%1".
TEST_F(FenetreListe, FileNamesInMessagesAreQuoted)
{
    const QString nom = QStringLiteral("bord\r\n%1.ast");
    const QString cite = QStringLiteral("bord\\x0D\\x0A%1.ast");
    const QString chemin = ecrireFichier(nom, listeDUneVisee().repeated(MAXIMUM_HAUTEURS + 1));
    messages.affiches.clear();
    ASSERT_TRUE(fenetre().ouvrirListe(chemin));
    messages.reponses = {ReponseMessage::Annuler};
    fichiers.reponses = {chemin};
    EXPECT_FALSE(fenetre().cmdEnregistrer_Click());
    EXPECT_EQ(messages.textes(),
              (QStringList{cite + QStringLiteral(" contient 20 hauteurs :\nseules les 19 premières sont chargées."),
                           cite + QStringLiteral(" existe déjà,\nvoulez-vous le supprimer ?")}));
}

TEST_F(FenetreListe, PrintingAndCopy)
{
    cliquer("cmdImprimer");
    cliquer("cmdCopier");
    EXPECT_EQ(messages.textes(), (QStringList{QStringLiteral("la liste est vide"), QStringLiteral("la liste est vide")}));
    EXPECT_TRUE(imprimante.documents.empty());
    EXPECT_TRUE(pressePapiers.texte.isEmpty());

    ajouterVisee("optSoleil");
    ajouterVisee("optLune");
    ajouterVisee("optEtoiles", "cboEtoiles", 2);
    cliquer("cmdImprimer");
    ASSERT_EQ(imprimante.documents.size(), 1u);
    const auto& lignes = imprimante.documents[0].lignes;
    ASSERT_EQ(lignes.size(), 5u);
    EXPECT_EQ(lignes[0].texte, QString());
    EXPECT_EQ(lignes[1].texte, QStringLiteral("Astre        Date     Heure  Fuseau Hauteur  Latitude   Longitude    Az  I"));
    EXPECT_EQ(lignes[1].police, QStringLiteral("Courier New"));
    EXPECT_EQ(lignes[1].points, 11);
    const Mesure premiere = fenetre().listeHauteurs()[0];
    EXPECT_EQ(lignes[2].texte, premiere.astre.left(12) + QLatin1Char(' ') + premiere.date + QLatin1Char(' ')
                                   + premiere.heure + QLatin1Char(' ') + premiere.hauteurVraie + QLatin1Char(' ')
                                   + premiere.latitude + QLatin1Char(' ') + premiere.longitude + QLatin1Char(' ')
                                   + premiere.azimut + QLatin1Char(' ') + premiere.intercept);

    cliquer("cmdCopier");
    const QStringList copie = pressePapiers.texte.split(QLatin1Char('\n'));
    ASSERT_EQ(copie.size(), 4);  // three lines, each ended
    EXPECT_EQ(copie[0], lignes[2].texte);
    EXPECT_EQ(copie[2], lignes[4].texte);
    EXPECT_TRUE(copie[3].isEmpty());
}

TEST_F(FenetreListe, PrintedToAPdf)
{
    ajouterVisee();
    const QString pdf = fichierProgramme(QStringLiteral("liste.pdf"));
    ImprimanteQt imprimantePdf(pdf);
    installerServiceImpression(&imprimantePdf);
    cliquer("cmdImprimer");
    installerServiceImpression(&imprimante);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(messages.affiches.empty());
}

TEST_F(FenetreListe, TopMesureTakesTheCurrentZone)
{
    const std::pair<int, const char*> cas[] = {{-5, "E"}, {3, "P"}, {0, "Z"}, {12, "Y"}};
    for (const auto& [zone, lettre] : cas) {
        SCOPED_TRACE(zone);
        fuseauCourant = static_cast<qint16>(zone);
        cliquer("cmd3");
        EXPECT_EQ(w<QComboBox>("cboFuseau")->currentText(), QString::fromLatin1(lettre));
        EXPECT_EQ(w<QComboBox>("cboFuseau")->currentData().toInt(), zone);
    }
}

TEST_F(FenetreListe, EstimeTakesTheDeadReckoningPosition)
{
    auto position = [this] {
        return QStringList{texte("txtLatDegre"), texte("txtLatMinute"), w<QComboBox>("cboLat")->currentText(),
                           texte("txtLongDegre"), texte("txtLongMinute"), w<QComboBox>("cboLong")->currentText()}
            .join(u' ');
    };
    auto* optEstime = w<QRadioButton>("optEstime");
    ASSERT_TRUE(optEstime->isEnabled());
    const QString avant = position();

    // Not running: the message, and neither position option stays chosen.
    optEstime->click();
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Vous n'avez pas démarré l'estime.")});
    EXPECT_FALSE(optEstime->isChecked());
    EXPECT_FALSE(w<QRadioButton>("optManuelle")->isChecked());
    EXPECT_EQ(position(), avant);

    // From 47°30 S 004°12 E at 0800 Z, 045 at 10 knots; the clock reads 0915 Z.
    historiqueEstime() = HistoriqueEstime{
        -47.5, -4.2, {{versDateValeur(QDateTime(QDate(2026, 3, 4), QTime(0, 0))), QStringLiteral("0800 Z"), 0,
                       QStringLiteral("045"), QStringLiteral("10")}}};
    definirEstimeDemarree(true);
    messages.affiches.clear();
    optEstime->click();
    EXPECT_TRUE(optEstime->isChecked());
    EXPECT_EQ(position(), QStringLiteral("47 21.16 S 004 25.06 E")) << "minutes cut, not rounded";

    // "TOP MESURE" takes the position at the minute it captures.
    horloge.instant = QDateTime(QDate(2026, 3, 4), QTime(9, 0, 45));
    cliquer("cmd3");
    EXPECT_EQ(position(), QStringLiteral("47 22.92 S 004 22.45 E"));
    EXPECT_TRUE(messages.affiches.empty());

    // Before the start of dead reckoning: said so, with both times; the
    // dead reckoning of another time does not stay in the boxes.
    horloge.instant = QDateTime(QDate(2026, 3, 4), QTime(7, 59, 0));
    cliquer("cmd3");
    EXPECT_EQ(texte("txtHeures"), QStringLiteral("07"));
    EXPECT_EQ(messages.textes(), QStringList{bordAvantEstime("0759")});
    EXPECT_EQ(position(), QStringLiteral("  S   E"));
    EXPECT_TRUE(optEstime->isChecked());

    definirEstimeDemarree(false);
    historiqueEstime() = HistoriqueEstime{};
}

// Sights written down on deck and entered below, hours later: each row
// carries the dead reckoning of its own time, which the boxes then show.
TEST_F(ListeEnEstime, UneViseeTapeePlusTardPrendLEstimeDeSonHeure)
{
    horloge.instant = QDateTime(jour, QTime(20, 0, 0));
    w<QRadioButton>("optEstime")->click();
    pres(positionCases(), estimeA(20, 0));

    ajouterViseeEstimee(10, 0);
    // A one-sight fix a few miles from its position, not hundreds.
    EXPECT_LT(lireNombre(texte("lblDist")), 10);

    // Another, earlier: its own time again, not the last sight's.
    ajouterViseeTapee(9, 0);
    pres(positionLigne(2), estimeA(9, 0));

    // Before the start of dead reckoning there is none: said, with both
    // times, and the sight is not listed with another time's.
    messages.affiches.clear();
    ajouterViseeTapee(7, 59);
    EXPECT_EQ(messages.textes(), QStringList{mesureAvantEstime("0759")});
    EXPECT_EQ(fenetre().nbreHauteurs(), 2);
    // Nor once dead reckoning has stopped.
    definirEstimeDemarree(false);
    messages.affiches.clear();
    ajouterViseeTapee(11, 0);
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Vous n'avez pas démarré l'estime.")});
    EXPECT_EQ(fenetre().nbreHauteurs(), 2);
}

// A position the navigator typed in "Estime" mode is his: replaced only when
// he says so.
TEST_F(ListeEnEstime, UnePositionTapeeNEstPasRemplaceeEnSilence)
{
    horloge.instant = QDateTime(jour, QTime(20, 0, 0));
    w<QRadioButton>("optEstime")->click();
    const QString question =
        QStringLiteral("La position entrée n'est pas l'estime de l'heure de la mesure (04/03/2026 à 1000 Z) :\n%1  %2.")
            .arg(formatLatitude(estimeA(10, 0).latitude), formatLongitude(estimeA(10, 0).longitude));
    struct Cas
    {
        const char* nom;
        ReponseMessage reponse;
        int lignes;       // in the list afterwards
        bool estimee;     // the row and the boxes: dead reckoning, else as typed
    };
    const Cas cas[] = {
        {"Annuler", ReponseMessage::Annuler, 0, false},
        {"Non", ReponseMessage::Non, 1, false},
        {"Oui", ReponseMessage::Oui, 2, true},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        saisir("txtLatDegre", QStringLiteral("46"));
        saisir("txtLatMinute", QStringLiteral("30"));
        const TypePosition tapee = positionCases();
        messages.affiches.clear();
        messages.reponses = {c.reponse};
        ajouterViseeTapee(10, 0);
        ASSERT_EQ(messages.affiches.size(), 1u);
        EXPECT_TRUE(messages.affiches[0].texte.startsWith(question)) << messages.affiches[0].texte.toStdString();
        EXPECT_EQ(messages.affiches[0].defaut, ReponseMessage::Non);
        EXPECT_EQ(fenetre().nbreHauteurs(), c.lignes);
        pres(positionCases(), c.estimee ? estimeA(10, 0) : tapee);
        if (c.lignes > 0)
            pres(positionLigne(c.lignes), c.estimee ? estimeA(10, 0) : tapee);
    }
}

// "Bien" rewrites a row of the dead reckoning at its new time with the dead
// reckoning of that time, in "Estime" mode as in typed entry.
TEST_F(ListeEnEstime, BienPrendLEstimeDeLaNouvelleHeure)
{
    horloge.instant = QDateTime(jour, QTime(20, 0, 0));
    for (const char* mode : {"optEstime", "optManuelle"}) {
        SCOPED_TRACE(mode);
        w<QRadioButton>("optEstime")->click();
        ajouterViseeTapee(10, 0);
        const int n = fenetre().nbreHauteurs();
        w<QRadioButton>(mode)->click();
        grille()->setCurrentCell(n, 0);
        cliquer("cmdModifier");
        saisirHeure(11, 30);
        hauteurVraie(11, 30);
        messages.affiches.clear();
        cliquer("cmdBien");
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        EXPECT_FALSE(fenetre().modeEdition());
        pres(positionLigne(n), estimeA(11, 30));
        pres(positionCases(), estimeA(11, 30));
        EXPECT_TRUE(fenetre().listeHauteurs()[n - 1].estimee);
    }
}

// A row keeps who gave its position, in the list and in its file, which
// says nothing of it. Loaded by "Modifier une mesure" and put back unchanged
// in "Estime" mode, a position the navigator typed and kept stays his, even
// once the dead reckoning has moved, and nothing is asked; a new time asks
// again. A row of the dead reckoning follows the dead reckoning of its time.
TEST_F(ListeEnEstime, UneLigneGardeQuiADonneSaPosition)
{
    horloge.instant = QDateTime(jour, QTime(20, 0, 0));
    saisirPosition("46", "30", 1, "5", "0", 0);
    const TypePosition tapee = positionCases();
    messages.reponses = {ReponseMessage::Non};
    ajouterViseeTapee(10, 0);
    w<QRadioButton>("optEstime")->click();
    ajouterViseeEstimee(11, 0);
    ASSERT_EQ(fenetre().nbreHauteurs(), 2);
    const QString chemin = fichierProgramme(QStringLiteral("deux.ast"));
    ASSERT_TRUE(enregistrerListe(chemin, fenetre().listeHauteurs()));
    ASSERT_TRUE(fenetre().ouvrirListe(chemin));
    ASSERT_EQ(fenetre().nbreHauteurs(), 2);

    // A re-fix 2' to the north moves the dead reckoning of every time.
    historiqueEstime().latitudeReference += 2 / 60.0;
    const TypePosition recalee = loxodromie({-47.5 + 2 / 60.0, -4.2}, 45, 10, 180);
    for (const int r : {1, 2}) {
        SCOPED_TRACE(r);
        grille()->setCurrentCell(r, 0);
        cliquer("cmdModifier");
        messages.affiches.clear();
        cliquer("cmdBien");
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        EXPECT_FALSE(fenetre().modeEdition());
    }
    pres(positionLigne(1), tapee);
    pres(positionLigne(2), recalee);

    grille()->setCurrentCell(1, 0);
    cliquer("cmdModifier");
    saisirHeure(10, 30);
    hauteurVraie(10, 30);
    messages.affiches.clear();
    messages.reponses = {ReponseMessage::Non};
    cliquer("cmdBien");
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(messages.affiches[0].texte.startsWith(
        QStringLiteral("La position entrée n'est pas l'estime de l'heure de la mesure (04/03/2026 à 1030 Z)")))
        << messages.affiches[0].texte.toStdString();
    pres(positionLigne(1), tapee);
}

// A position the navigator began is his, and must be whole: with a box he
// emptied, or a hemisphere he erased, the sight is refused by name in
// "Estime" mode as in typed entry, never given the dead reckoning in silence.
TEST_F(ListeEnEstime, UnePositionEntameeEstRefuseeParSonNom)
{
    horloge.instant = QDateTime(jour, QTime(20, 0, 0));
    const struct
    {
        const char* nom;
        const char* message;
    } cas[] = {
        {"txtLatMinute", "Entrez les minutes de la latitude."},
        {"txtLongDegre", "Entrez les degrés de la longitude."},
        {"cboLat", "Entrez l'hémisphère de la latitude."},
        {"cboLong", "Entrez l'hémisphère de la longitude."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        saisirPosition("46", "30", 1, "5", "0", 0);
        if (auto* liste = fenetre().findChild<QComboBox*>(QString::fromLatin1(c.nom)))
            ecrireBoite(*liste->lineEdit(), {}, Auteur::Navigateur);
        else
            saisir(c.nom, {});
        messages.affiches.clear();
        ajouterViseeTapee(10, 0);
        EXPECT_EQ(messages.textes(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(fenetre().nbreHauteurs(), 0);
    }
}

// Dead reckoning started at 0800 Z while the clock reads 0754 Z (a start
// typed in the wrong zone), the boxes never filled: "Estime" says so with
// both times and leaves no value standing in them. A sight before the start
// is refused naming both times; one after it takes its own time's dead
// reckoning, with no question about a position nobody typed.
TEST_F(ListeOuverteEnEstime, UneViseeAvantUnDemarrageFuturSansPositionSaisie)
{
    horloge.instant = QDateTime(jour, QTime(7, 54, 0));
    w<QRadioButton>("optEstime")->click();
    EXPECT_EQ(messages.textes(), QStringList{bordAvantEstime("0754")});
    EXPECT_TRUE(w<QRadioButton>("optEstime")->isChecked());
    EXPECT_EQ(texte("txtLatDegre") + texte("txtLatMinute") + texte("txtLongDegre") + texte("txtLongMinute"),
              QString());

    messages.affiches.clear();
    w<QLineEdit>("txtCollimation")->setFocus(Qt::MouseFocusReason);
    ajouterViseeTapee(7, 50);
    EXPECT_EQ(messages.textes(), QStringList{mesureAvantEstime("0750")});
    EXPECT_EQ(fenetre().nbreHauteurs(), 0);
    // The position it asks for is typed on at once.
    EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>("txtLatDegre"));
    EXPECT_FALSE(w("cmdAjouterAuJournal")->isEnabled());

    ajouterViseeEstimee(8, 10);
}

// Three sights of a morning entered together in the evening make the same
// running fix as when each was entered at its "TOP MESURE": each is carried
// from its own estimated position, and the fix is the true position.
TEST_F(ListeEnEstime, PointCourantDeViseesSaisiesEnsembleCommeEnDirect)
{
    const int heures[] = {9, 10, 11};
    for (const int h : heures) {
        horloge.instant = QDateTime(jour, QTime(h, 0, 0));
        cliquer("cmd3");
        hauteurVraie(h, 0);
        cliquer("cmdAjouter");
    }
    ASSERT_EQ(fenetre().nbreHauteurs(), 3);
    const QStringList resultat = {texte("lblLatitudeA"), texte("lblLongitudeA"), texte("lblDist"), texte("lblAz")};
    QStringList positions;
    for (int r = 1; r <= 3; ++r)
        positions << cellule(r, 4) + cellule(r, 5);
    const TypePosition vraie{estimeA(11, 0).latitude + 4 / 60.0, estimeA(11, 0).longitude - 5 / 60.0};
    EXPECT_NEAR(lireLatitude(resultat[0]), vraie.latitude, 0.1 / 60);
    EXPECT_NEAR(lireLongitude(resultat[1]), vraie.longitude, 0.1 / 60);

    messages.reponses = {ReponseMessage::Oui};
    cliquer("cmdEffacer");
    ASSERT_EQ(fenetre().nbreHauteurs(), 0);
    horloge.instant = QDateTime(jour, QTime(20, 0, 0));
    w<QRadioButton>("optEstime")->click();
    messages.affiches.clear();
    for (const int h : heures)
        ajouterViseeTapee(h, 0);
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    ASSERT_EQ(fenetre().nbreHauteurs(), 3);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(cellule(r, 4) + cellule(r, 5), positions[r - 1]) << r;
    EXPECT_EQ((QStringList{texte("lblLatitudeA"), texte("lblLongitudeA"), texte("lblDist"), texte("lblAz")}), resultat);
}

// The dead reckoning the program wrote for one minute is the ship's
// position at that minute only. "Estime" at 1015, then typed entry chosen
// and nothing typed: a sight of 1045 is listed as the dead reckoning's with
// that of 1045, not the one 5 miles astern, and the morning's lines carried
// to it cut at the true position.
TEST_F(ListeEnEstime, UneEstimeEcriteNeVautQuePourSaMinute)
{
    for (const int h : {9, 10})
        ajouterViseeEstimee(h, 0);
    horloge.instant = QDateTime(jour, QTime(10, 15, 0));
    w<QRadioButton>("optEstime")->click();
    pres(positionCases(), estimeA(10, 15));
    w<QRadioButton>("optManuelle")->click();
    ajouterViseeEstimee(10, 45);
    ASSERT_EQ(fenetre().nbreHauteurs(), 3);
    EXPECT_TRUE(fenetre().listeHauteurs()[2].estimee);
    const TypePosition vraie{estimeA(10, 45).latitude + 4 / 60.0, estimeA(10, 45).longitude - 5 / 60.0};
    EXPECT_NEAR(lireLatitude(texte("lblLatitudeA")), vraie.latitude, 0.1 / 60);
    EXPECT_NEAR(lireLongitude(texte("lblLongitudeA")), vraie.longitude, 0.1 / 60);
}

// In typed entry, the dead reckoning the program wrote at 1015: kept for a
// sight of 1015, even once dead reckoning has stopped; another minute's
// sight takes its own, or is refused naming both times where there is none;
// a key of the navigator's makes the position his, as it stands.
TEST_F(ListeEnEstime, EnSaisieManuelleLEstimeEcriteSuitLHeureDeLaMesure)
{
    const QString ecrite =
        QStringLiteral("La position est l'estime du 04/03/2026 à 1015 Z :\nelle ne vaut pas pour le 04/03/2026 à ");
    const struct
    {
        const char* nom;
        int heures, minutes;
        bool demarree;
        bool tapee;           // the latitude minutes typed over
        const char* message;  // after `ecrite`; nullptr: listed without a word
    } cas[] = {
        {"meme minute", 10, 15, true, false, nullptr},
        {"meme minute, estime arretee", 10, 15, false, false, nullptr},
        {"autre minute", 11, 30, true, false, nullptr},
        {"autre minute, estime arretee", 10, 45, false, false,
         "1045 Z.\nVous n'avez pas démarré l'estime : entrez la position du navire."},
        {"avant le demarrage", 7, 50, true, false,
         "0750 Z, antérieur au démarrage de l'estime (04/03/2026 à 0800 Z) :\nl'estime n'a pas de position à cette "
         "heure. Entrez la position du navire."},
        {"minutes tapees", 10, 45, true, true, nullptr},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        definirEstimeDemarree(true);
        horloge.instant = QDateTime(jour, QTime(10, 15, 0));
        w<QRadioButton>("optEstime")->click();
        w<QRadioButton>("optManuelle")->click();
        if (c.tapee)
            saisir("txtLatMinute", QStringLiteral("30"));
        const TypePosition cases = positionCases();
        definirEstimeDemarree(c.demarree);
        const int lignes = fenetre().nbreHauteurs();
        messages.affiches.clear();
        w<QLineEdit>("txtCollimation")->setFocus(Qt::MouseFocusReason);
        ajouterViseeTapee(c.heures, c.minutes);
        if (c.message) {
            EXPECT_EQ(messages.textes(), QStringList{ecrite + QString::fromUtf8(c.message)});
            EXPECT_EQ(fenetre().nbreHauteurs(), lignes);
            // The position it asks for is typed on at once.
            EXPECT_EQ(QApplication::focusWidget(), w<QLineEdit>("txtLatDegre"));
            continue;
        }
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
        ASSERT_EQ(fenetre().nbreHauteurs(), lignes + 1);
        const TypePosition attendue = c.tapee || !c.demarree ? cases : estimeA(c.heures, c.minutes);
        pres(positionLigne(lignes + 1), attendue);
        pres(positionCases(), attendue);
        EXPECT_EQ(fenetre().listeHauteurs().last().estimee, !c.tapee);
    }
}

// Every input of the true altitude makes it stale: a Sun sight computed for the
// lower limb and added as upper limb would put its line 30 miles out.
TEST_F(FenetreListe, ChangedInputsEmptyTheTrueAltitude)
{
    const std::pair<const char*, std::function<void(FenetreListe&)>> changements[] = {
        {"sextant degrees", [](FenetreListe& f) { f.saisir("txtHiDegres", QStringLiteral("3")); }},
        {"sextant minutes", [](FenetreListe& f) { f.saisir("txtHiMinutes", QStringLiteral("3")); }},
        {"eccentricity", [](FenetreListe& f) { f.saisir("TxtExcentricite", QStringLiteral("3")); }},
        {"index error", [](FenetreListe& f) { f.saisir("txtCollimation", QStringLiteral("3")); }},
        {"height of eye", [](FenetreListe& f) { f.saisir("txtElevation", QStringLiteral("3")); }},
        {"limb", [](FenetreListe& f) { f.choisir("cboSoleil", 1); }},
        {"moon limb", [](FenetreListe& f) { f.w<QComboBox>("cboLune")->setCurrentIndex(1); }},
        {"planet", [](FenetreListe& f) { f.w<QComboBox>("cboPlanetes")->setCurrentIndex(2); }},
        {"star", [](FenetreListe& f) { f.w<QComboBox>("cboEtoiles")->setCurrentIndex(3); }},
        {"body", [](FenetreListe& f) { f.w<QRadioButton>("optLune")->setChecked(true); }},
        {"date", [](FenetreListe& f) { f.saisir("txtDate", QStringLiteral("05/03/2026")); }},
        {"hours", [](FenetreListe& f) { f.saisir("txtHeures", QStringLiteral("10")); }},
        {"minutes", [](FenetreListe& f) { f.saisir("txtMinutes", QStringLiteral("16")); }},
        {"seconds", [](FenetreListe& f) { f.saisir("txtSecondes", QStringLiteral("03")); }},
        {"zone", [](FenetreListe& f) { f.w<QComboBox>("cboFuseau")->setCurrentIndex(3); }},
    };
    for (const auto& [nom, changer] : changements) {
        SCOPED_TRACE(nom);
        preparerVisee();
        ASSERT_FALSE(texte("txtHvDegres").isEmpty());
        changer(*this);
        EXPECT_TRUE(texte("txtHvDegres").isEmpty());
        EXPECT_TRUE(texte("txtHvMinutes").isEmpty());
        // And "5- Ajouter à la liste" refuses it rather than take the old one.
        messages.affiches.clear();
        cliquer("cmdAjouter");
        EXPECT_EQ(fenetre().nbreHauteurs(), 0);
        EXPECT_EQ(messages.textes(), QStringList{traduireMessage(QStringLiteral("hvnulle"))});
    }
}

TEST_F(FenetreListe, EmptyHeightOfEyeComputesNothing)
{
    preparerVisee();
    saisir("txtElevation", QString());
    messages.affiches.clear();
    cliquer("cmd4");
    EXPECT_TRUE(texte("txtHvDegres").isEmpty());
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(messages.affiches[0].texte.contains(QStringLiteral("l'oeil")));
    saisir("txtElevation", QStringLiteral("0"));
    cliquer("cmd4");
    EXPECT_FALSE(texte("txtHvDegres").isEmpty());
}

// "23/11/32" typed in 2026 is a sight of 2032, not of 1932.
TEST_F(FenetreListe, TwoDigitYearNearestTheProgramClock)
{
    preparerVisee();
    saisir("txtDate", QStringLiteral("04/03/26"));
    cliquer("cmd4");
    cliquer("cmdAjouter");
    ASSERT_EQ(fenetre().nbreHauteurs(), 1);
    EXPECT_EQ(cellule(1, 1), QStringLiteral("04/03/2026"));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(QLatin1Char('|')).toStdString();
}

TEST_F(FenetreListe, KeysFilterAndMoveTheFocus)
{
    w("txtHeures")->setFocus();
    if (focus() != QStringLiteral("txtHeures"))
        GTEST_SKIP() << "no keyboard focus on this platform";

    taper(QStringLiteral("14"));
    EXPECT_EQ(texte("txtHeures"), QStringLiteral("14"));
    EXPECT_EQ(focus(), QStringLiteral("txtMinutes"));

    w("txtSecondes")->setFocus();
    taper(QStringLiteral("5\b\b"));  // Backspace never moves on
    EXPECT_EQ(focus(), QStringLiteral("txtSecondes"));
    EXPECT_EQ(texte("txtSecondes"), QString());

    // A refused key in a full latitude field inserts nothing but moves on.
    saisir("txtLatDegre", QStringLiteral("4"));
    w("txtLatDegre")->setFocus();
    QApplication::processEvents();
    w<QLineEdit>("txtLatDegre")->deselect();
    w<QLineEdit>("txtLatDegre")->end(false);
    taper(QStringLiteral("x"));
    EXPECT_EQ(texte("txtLatDegre"), QStringLiteral("4"));
    EXPECT_EQ(focus(), QStringLiteral("txtLatMinute"));
    // The minutes field took the focus with its text selected: typing replaces it.
    taper(QStringLiteral("12,5"));
    EXPECT_EQ(texte("txtLatMinute"), QStringLiteral("12.5"));

    // The sextant minutes likewise: a reading typed over the selected one stays
    // in its field, and only a full field moves on.
    saisir("txtHiMinutes", QStringLiteral("20.5"));
    w("txtHiMinutes")->setFocus();
    taper(QStringLiteral("35.0"));
    EXPECT_EQ(texte("txtHiMinutes"), QStringLiteral("35.0"));
    EXPECT_EQ(focus(), QStringLiteral("txtHiMinutes"));
    taper(QStringLiteral("5"));
    EXPECT_EQ(texte("txtHiMinutes"), QStringLiteral("35.05"));
    EXPECT_EQ(focus(), QStringLiteral("TxtExcentricite"));

    verifierFleches(&fenetre(), {
        {"txtLatDegre", Qt::Key_Up, "cboLong"},       {"cboLong", Qt::Key_Right, "txtLatDegre"},
        {"cboFuseau", Qt::Key_Right, "txtDate"},      {"txtDate", Qt::Key_Up, "cboFuseau"},
        {"txtHiDegres", Qt::Key_Up, "txtElevation"},  {"txtElevation", Qt::Key_Down, "cmd4"},
        {"txtCollimation", Qt::Key_Up, "TxtExcentricite"},
    });
}

// A decimal sign typed into a box of whole numbers is refused with a message
// naming the box and its unit, the box keeps what it held and the focus, and
// the digits typed on under the message are lost with it: no 15" for 1,5",
// no 25 m for 2,5 m. A whole part whose next box holds the rest of the value
// still moves on to it. A second point in a minutes box is refused likewise.
TEST_F(FenetreListe, DecimalSignsInBoxesOfWholeNumbers)
{
    w("txtHeures")->setFocus();
    if (focus() != QStringLiteral("txtHeures"))
        GTEST_SKIP() << "no keyboard focus on this platform";
    const struct
    {
        const char* champ;
        const char* avant;  // selected when the typing starts
        const char* tape;
        const char* apres;
        const char* focusApres;
        const char* message;  // nullptr: none
        const char* suivant = nullptr;  // the next part's box and its text
        const char* texteSuivant = nullptr;
    } cas[] = {
        {"TxtExcentricite", "0", "1,5", "1", "TxtExcentricite",
         "« , » ne peut pas être tapé dans la case « excentricité », qui prend des secondes d'arc entières."},
        {"txtCollimation", "0", "1,5", "1", "txtCollimation", "« collimation », qui prend des secondes d'arc"},
        {"txtElevation", "0", "2,5", "2", "txtElevation", "« élévation de l'oeil », qui prend des mètres entiers"},
        {"txtElevation", "0", "2.5", "2", "txtElevation", "« élévation de l'oeil »"},
        {"txtSecondes", "", "5.5", "5", "txtSecondes", "« secondes de l'heure », qui prend des secondes entières"},
        {"txtHiMinutes", "0", "1.5.5", "1.5", "txtHiMinutes",
         "« . » ne peut pas être tapé dans la case « minutes de la hauteur instrumentale », qui a déjà son point"},
        {"txtLatDegre", "0", "4,5", "4", "txtLatMinute", nullptr, "txtLatMinute", "5"},
        {"txtLatDegre", "0", "47,30", "47", "txtLatMinute", nullptr, "txtLatMinute", "30"},
        {"txtHeures", "", "9.30", "9", "txtSecondes", nullptr, "txtMinutes", "30"},
        {"txtHeures", "", "14.30.15", "14", "cboFuseau", nullptr, "txtSecondes", "15"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(std::string(c.champ) + " " + c.tape);
        messages.affiches.clear();
        auto* champ = w<QLineEdit>(c.champ);
        champ->setText(QString::fromLatin1(c.avant));
        champ->setFocus();
        QApplication::processEvents();
        champ->selectAll();
        taperSansAttendre(messages, QString::fromLatin1(c.tape));
        EXPECT_EQ(champ->text(), QString::fromLatin1(c.apres));
        EXPECT_EQ(focus(), QString::fromLatin1(c.focusApres));
        if (c.suivant) {
            EXPECT_EQ(texte(c.suivant), QString::fromLatin1(c.texteSuivant));
        }
        verifierMessageSeul(messages, c.message);
    }
}

// The boxes the window fills show what a navigator types back: the height of
// eye of the corrections file without the file's blank before it, the index
// error "0", not "-0". Erased and typed over, they hold the number typed: no
// 1 m for 12 m, no -7" for 7".
TEST_F(FenetreListe, FilledBoxesAreTypedOnAsShown)
{
    FichierCorrections corrections;
    corrections.elevation = 5;
    ASSERT_TRUE(enregistrerCorrections(QDir(dossierData()).filePath(nomFichierCorrections()), corrections));
    registre().decharger(registre().fenetre<frmSextant>(), RaisonFermeture::Code);
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&fenetre(), &activation);
    w("txtElevation")->setFocus();
    if (focus() != QStringLiteral("txtElevation"))
        GTEST_SKIP() << "no keyboard focus on this platform";
    const struct
    {
        const char* champ;
        const char* avant;
        const char* touches;
        const char* apres;
        const char* focusApres;
    } cas[] = {
        {"txtElevation", "5", "⇲\b12", "12", "cmd4"},
        {"txtCollimation", "0", "⇲\b7", "7", "txtCollimation"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        EXPECT_EQ(texte(c.champ), QString::fromLatin1(c.avant));
        w(c.champ)->setFocus();
        taperSansAttendre(messages, QString::fromUtf8(c.touches));
        EXPECT_EQ(texte(c.champ), QString::fromLatin1(c.apres));
        EXPECT_EQ(focus(), QString::fromLatin1(c.focusApres));
    }
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

// The second sight typed over the first, as a navigator types: double-click
// a box, type straight on. Every box reached by a move is typed over, a
// double-click takes the whole decimal, the eccentricity keeps its minus.
TEST_F(FenetreListe, SecondSightTypedStraightOverTheFirst)
{
    preparerVisee();
    saisir("txtHeures", QStringLiteral("18"));
    saisir("txtMinutes", QStringLiteral("41"));
    saisir("txtSecondes", QStringLiteral("00"));
    saisir("txtHiMinutes", QStringLiteral("39.56"));
    QLineEdit* heures = w<QLineEdit>("txtHeures");
    heures->setFocus();
    if (focus() != QStringLiteral("txtHeures"))
        GTEST_SKIP() << "no keyboard focus on this platform";
    QTest::mouseDClick(heures, Qt::LeftButton, {}, QPoint(4, heures->height() / 2));
    taper(QStringLiteral("183015"));
    EXPECT_EQ(texte("txtHeures"), QStringLiteral("18"));
    EXPECT_EQ(texte("txtMinutes"), QStringLiteral("30"));
    EXPECT_EQ(texte("txtSecondes"), QStringLiteral("15"));
    EXPECT_EQ(focus(), QStringLiteral("cboFuseau"));

    QLineEdit* minutes = w<QLineEdit>("txtHiMinutes");
    minutes->setFocus();
    QApplication::processEvents();
    QTest::mouseDClick(minutes, Qt::LeftButton, {}, QPoint(minutes->width() - 6, minutes->height() / 2));
    EXPECT_EQ(minutes->selectedText(), QStringLiteral("39.56"));
    taper(QStringLiteral("29.7"));
    EXPECT_EQ(texte("txtHiMinutes"), QStringLiteral("29.7"));
    EXPECT_EQ(focus(), QStringLiteral("txtHiMinutes"));
    // Full, it moves on into the eccentricity, whose text is then typed over.
    taper(QStringLiteral("5-5"));
    EXPECT_EQ(texte("txtHiMinutes"), QStringLiteral("29.75"));
    EXPECT_EQ(texte("TxtExcentricite"), QStringLiteral("-5"));

    // Ctrl+A then "-5", as the index correction below takes it.
    QLineEdit* excentricite = w<QLineEdit>("TxtExcentricite");
    excentricite->setFocus();
    QTest::keyClick(excentricite, Qt::Key_A, Qt::ControlModifier);
    taper(QStringLiteral("-12"));
    EXPECT_EQ(texte("TxtExcentricite"), QStringLiteral("-12"));
    excentricite->end(false);
    taper(QStringLiteral("\b-"));
    EXPECT_EQ(texte("TxtExcentricite"), QStringLiteral("-1"));

    // A position pasted whole into the degrees: refused, never 47°00'.
    QLineEdit* degres = w<QLineEdit>("txtLatDegre");
    degres->setFocus();
    degres->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("47°30.5"));
    messages.affiches.clear();
    QTest::keyClick(degres, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(texte("txtLatDegre"), QStringLiteral("47"));
    EXPECT_EQ(degres->selectedText(), QStringLiteral("47"));
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(messages.affiches[0].texte.startsWith(QStringLiteral("« 47°30.5 » ne peut pas être collé")))
        << messages.affiches[0].texte.toStdString();
}

// A star that the catalogue refused (a longitude of 1e9) stays an empty entry
// of the star list: no sight of it is computed, and the navigator is told.
TEST_F(FenetreListe, AStarNotLoadedIsNoSight)
{
    QFile catalogue(fichierProgramme(QStringLiteral("catalogue.txt")));
    ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
    QByteArray octets = catalogue.readAll();
    catalogue.close();
    const qsizetype longitude = octets.indexOf("14.309144");
    ASSERT_GT(longitude, 0);
    octets.replace(longitude, 9, "1e9      ");
    ecrireFichier(QStringLiteral("catalogue.txt"), octets);
    chargerCatalogue();
    ASSERT_EQ(messages.affiches.size(), 1u);
    ASSERT_TRUE(etoileAbsente(PREMIERE_ETOILE));

    preparerVisee("optEtoiles", "cboEtoiles", 0);
    messages.affiches.clear();
    cliquer("cmdAjouter");
    EXPECT_EQ(fenetre().nbreHauteurs(), 0);
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral(
                                     "Cette étoile n'a pas été lue dans le catalogue : sa hauteur ne peut pas être calculée.")});
    // Nor from a list file that names it.
    Mesure ligne;
    ligne.numeroAstre = QString::number(PREMIERE_ETOILE);
    ligne.date = QStringLiteral("04/03/2026");
    ligne.heure = QStringLiteral("09:15:02  00");
    EXPECT_FALSE(lireHauteur(ligne));
}

TEST_F(FenetreListe, FilteredFieldsKeepTabAndDelete)
{
    for (const char* champ : {"txtLatDegre", "txtLatMinute", "txtLongDegre", "txtLongMinute", "txtDate", "txtHeures",
                              "txtMinutes", "txtSecondes", "txtHiDegres", "txtHiMinutes", "TxtExcentricite",
                              "txtCollimation", "txtElevation"})
        verifierTouchesBureau(w<QLineEdit>(champ));
}

// The logo is driven through its timer's signal on a window loaded afresh
// whose timer is stopped before any event runs: a real 200 ms tick on a busy
// machine cannot come in between.
TEST_F(FenetreListe, LogoTurns)
{
    registre().decharger(fenetre(), RaisonFermeture::Code);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmPointAstro& neuve = registre().afficher<frmPointAstro>();
    auto* minuterie = neuve.findChild<QTimer*>(QStringLiteral("timerLogo"));
    ASSERT_NE(minuterie, nullptr);
    ASSERT_TRUE(minuterie->isActive());
    EXPECT_EQ(minuterie->interval(), 200);
    minuterie->stop();
    const auto tic = [minuterie] { QMetaObject::invokeMethod(minuterie, "timeout"); };

    auto visible = [&neuve] {
        QList<int> vus;
        for (int i = 0; i < 8; ++i)
            if (neuve.findChild<QWidget*>(QStringLiteral("logo(%1)").arg(i))->isVisibleTo(&neuve))
                vus.append(i);
        return vus;
    };
    EXPECT_TRUE(visible().isEmpty());
    tic();
    EXPECT_EQ(visible(), QList<int>{7});
    for (int i = 0; i < 7; ++i)
        tic();
    EXPECT_EQ(visible(), QList<int>{0});
    tic();
    EXPECT_EQ(visible(), QList<int>{7});
}

// A logo tick repaints the logo and nothing else of the window.
TEST_F(FenetreListe, LogoTickRepaintsTheLogoAlone)
{
    auto* minuterie = w<QTimer>("timerLogo");
    minuterie->stop();
    fenetre().setFocus();
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    EvenementsDeFenetre evenements(fenetre(), {QEvent::Paint, QEvent::LayoutRequest});
    for (int i = 0; i < 3; ++i) {
        QMetaObject::invokeMethod(minuterie, "timeout");
        QApplication::processEvents();
    }
    const QWidget* place = w("picLogo");
    const QSet<const QWidget*> peints = evenements.recus(QEvent::Paint);
    EXPECT_TRUE(peints.contains(place));
    QSet<const QWidget*> logo = avecSesParents(place);
    for (const QObject* image : place->children())
        logo.insert(qobject_cast<const QWidget*>(image));
    EXPECT_TRUE(logo.contains(peints));
    EXPECT_TRUE(evenements.dispositionsRefaites().isEmpty());
}

// Minimised, the window neither turns its logo nor reads the clock; restored,
// it does both again at once.
TEST_F(FenetreListe, ClockAndLogoRestWhileTheWindowIsMinimised)
{
    auto* horlogeListe = w<QTimer>("Timer1");
    auto* logo = w<QTimer>("timerLogo");
    const auto logoVisible = [this] {
        for (int i = 0; i < 8; ++i)
            if (w(QStringLiteral("logo(%1)").arg(i).toLatin1().constData())->isVisibleTo(&fenetre()))
                return i;
        return -1;
    };
    horloge.instant = QDateTime(QDate(2026, 3, 4), QTime(9, 15, 2));
    fenetre().Timer1_Timer();
    const int avant = logoVisible();

    fenetre().showMinimized();
    QApplication::processEvents();
    horloge.instant = QDateTime(QDate(2026, 3, 4), QTime(9, 16, 0));
    QMetaObject::invokeMethod(horlogeListe, "timeout");
    QMetaObject::invokeMethod(logo, "timeout");
    EXPECT_FALSE(horlogeListe->isActive());
    EXPECT_FALSE(logo->isActive());
    EXPECT_EQ(texte("lblHeure"), QStringLiteral("09:15:02"));
    EXPECT_EQ(logoVisible(), avant);

    fenetre().showNormal();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(horlogeListe->isActive());
    EXPECT_TRUE(logo->isActive());
    EXPECT_EQ(texte("lblHeure"), QStringLiteral("09:16:00"));
    EXPECT_NE(logoVisible(), avant);
}

TEST_F(FenetreListe, ClockShowsTheProgramClock)
{
    horloge.instant = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58));
    fenetre().Timer1_Timer();
    EXPECT_EQ(texte("lblHeure"), QStringLiteral("23:59:58"));
    EXPECT_EQ(texte("lblDate"), QStringLiteral("31/12/2026"));
    EXPECT_EQ(texte("lblFuseau"), QStringLiteral("Z"));
}

TEST_F(FenetreListe, LanguageFileRenamesTheControls)
{
    registre().decharger(fenetre(), RaisonFermeture::Code);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString langue = ecrireFichier(
        QStringLiteral("Test.lng"),
        "[fenetres]\r\nfrmPointAstro=Astro fix\r\n[messages]\r\nastre=Corps\r\n"
        "[frmPointAstro]\r\ncmdAjouter=5- Add to the list\r\nLabel13=Lat :\r\nfraTop=3- Take sight\r\n"
        "[frmPointAstroTTT]\r\ncmd3=Click when the sight is taken\r\n");
    fichierLangue = langue;
    frmPointAstro& traduite = registre().afficher<frmPointAstro>();
    fichierLangue.clear();

    EXPECT_EQ(traduite.windowTitle(), QStringLiteral("Astro fix"));
    EXPECT_EQ(traduite.findChild<QPushButton*>(QStringLiteral("cmdAjouter"))->text(), QStringLiteral("5- Add to the list"));
    EXPECT_EQ(traduite.findChild<QLabel*>(QStringLiteral("Label13"))->text(), QStringLiteral("Lat :"));
    EXPECT_EQ(traduite.findChild<QWidget*>(QStringLiteral("cmd3"))->toolTip(), QStringLiteral("Click when the sight is taken"));
    EXPECT_EQ(traduite.findChild<QTableWidget*>(QStringLiteral("GrdAstro"))->item(0, 0)->text(), QStringLiteral(" Corps"));
}

TEST_F(FenetreListe, RowWithABodyTheEntryCannotChooseIsNotEdited)
{
    QByteArray octets = listeDUneVisee();
    ASSERT_FALSE(octets.isEmpty());
    octets.replace(70, 2, "95");  // a catalogue star beyond the navigational ones
    const QString chemin = ecrireFichier(QStringLiteral("un.ast"), octets);

    messages.reponses = {ReponseMessage::Oui};
    fichiers.reponses = {chemin};
    cliquer("cmdOuvrir");
    ASSERT_EQ(fenetre().nbreHauteurs(), 1);
    messages.affiches.clear();
    cliquer("cmdModifier");
    EXPECT_FALSE(fenetre().modeEdition());
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(w<QRadioButton>("optSoleil")->isChecked());
}

TEST_F(FenetreListe, UsesTheCorrectionsWindowAsItStands)
{
    cliquer("cmdCorrection");
    frmSextant& sextant = registre().fenetre<frmSextant>();
    EXPECT_TRUE(sextant.isVisible());
    auto champSextant = [&](const QString& nom) { return sextant.findChild<QLineEdit*>(nom); };
    champSextant(QStringLiteral("TxtExcentricite(2)"))->setText(QStringLiteral("10"));
    champSextant(QStringLiteral("TxtExcentricite(3)"))->setText(QStringLiteral("4"));
    champSextant(QStringLiteral("TxtExcentricite(12)"))->setText(QStringLiteral("-20"));
    champSextant(QStringLiteral("TxtExcentricite(13)"))->setText(QStringLiteral("-20"));
    champSextant(QStringLiteral("txtElevation"))->setText(QStringLiteral("4"));

    saisir("txtHiDegres", QStringLiteral("37"));
    saisir("txtHiMinutes", QStringLiteral("30"));
    EXPECT_EQ(texte("TxtExcentricite"), QStringLiteral("7"));
    sextant.findChild<QRadioButton*>(QStringLiteral("Option1(1)"))->setChecked(true);
    saisir("txtHiMinutes", QStringLiteral("0"));
    EXPECT_EQ(texte("TxtExcentricite"), QStringLiteral("-20"));

    // Coming back to the list window takes the height of eye changed there; a
    // changed table empties the true altitude, nothing changed keeps it.
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&fenetre(), &activation);
    EXPECT_EQ(texte("txtElevation"), QStringLiteral("4"));
    cliquer("cmd3");
    cliquer("cmd4");
    ASSERT_FALSE(texte("txtHvDegres").isEmpty());
    QApplication::sendEvent(&fenetre(), &activation);
    EXPECT_FALSE(texte("txtHvDegres").isEmpty());
    champSextant(QStringLiteral("TxtExcentricite(12)"))->setText(QStringLiteral("-30"));
    champSextant(QStringLiteral("TxtExcentricite(13)"))->setText(QStringLiteral("-30"));
    QApplication::sendEvent(&fenetre(), &activation);
    EXPECT_EQ(texte("TxtExcentricite"), QStringLiteral("-30"));
    EXPECT_TRUE(texte("txtHvDegres").isEmpty());
}

// Changes answered No in the corrections window are no longer computed with
// here, whatever window comes to the front next: the eccentricity goes back
// to the table as last loaded, 0 without a file, by "Fermer" or the close box.
TEST_F(FenetreListe, ChangesAnsweredNoInTheCorrectionsWindowGoFromHere)
{
    const struct
    {
        const char* nom;
        bool fichier;  // 10" at 30°, 4" at 45°
        bool caseFermeture;
        const char* excentricite;  // at 37°30'
    } cas[] = {
        {"no file, Fermer", false, false, "0"},
        {"no file, close box", false, true, "0"},
        {"a file, Fermer", true, false, "7"},
        {"a file, close box", true, true, "7"},
    };
    QEvent activation(QEvent::WindowActivate);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.fichier) {
            FichierCorrections table;
            table.excentricites[2] = 10;
            table.excentricites[3] = 4;
            ASSERT_TRUE(enregistrerCorrections(QDir(dossierData()).filePath(QStringLiteral("correct.cor")), table));
            // Read at its next load.
            if (frmSextant* chargee = registre().chargee<frmSextant>())
                registre().decharger(*chargee);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        saisir("txtHiDegres", QStringLiteral("37"));
        saisir("txtHiMinutes", QStringLiteral("30"));
        QApplication::sendEvent(&fenetre(), &activation);
        ASSERT_EQ(texte("TxtExcentricite"), QString::fromLatin1(c.excentricite));

        cliquer("cmdCorrection");
        frmSextant& sextant = registre().fenetre<frmSextant>();
        for (int i : {2, 3})
            sextant.findChild<QLineEdit*>(QStringLiteral("TxtExcentricite(%1)").arg(i))->setText(QStringLiteral("12"));
        QApplication::sendEvent(&fenetre(), &activation);
        ASSERT_EQ(texte("TxtExcentricite"), QStringLiteral("12"));

        messages.affiches.clear();
        messages.reponses = {ReponseMessage::Non};
        if (c.caseFermeture)
            EXPECT_TRUE(sextant.close());
        else
            sextant.findChild<QPushButton*>(QStringLiteral("cmdFermer"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(messages.affiches.size(), 1u);
        EXPECT_EQ(texte("TxtExcentricite"), QString::fromLatin1(c.excentricite));
        cliquer("cmd3");
        saisir("txtElevation", QStringLiteral("0"));
        cliquer("cmd4");
        const QString hauteurVraie = texte("txtHvDegres") + texte("txtHvMinutes");
        EXPECT_FALSE(hauteurVraie.isEmpty());
        // Coming to the front changes nothing more.
        QApplication::sendEvent(&fenetre(), &activation);
        EXPECT_EQ(texte("TxtExcentricite"), QString::fromLatin1(c.excentricite));
        EXPECT_EQ(texte("txtHvDegres") + texte("txtHvMinutes"), hauteurVraie);
    }
}

// The eccentricity is computed with the values the table shows, never with 0
// for what it does not: an entry the altitude needs that is empty among filled
// ones, or no number, leaves the box empty, and "Calcul hauteur vraie" says
// why. Nothing is said while the altitude is typed: a message there would
// take the keys typed on.
TEST_F(FenetreListe, EccentricityFromWhatTheTableShows)
{
    frmSextant& sextant = registre().fenetre<frmSextant>();
    auto champSextant = [&](int i) {
        return sextant.findChild<QLineEdit*>(QStringLiteral("TxtExcentricite(%1)").arg(i));
    };
    for (int i = 0; i < 10; ++i)
        champSextant(i)->setText(QStringLiteral("0"));
    champSextant(2)->clear();                            // 30°
    champSextant(4)->setText(QStringLiteral("12,9"));    // 60°
    champSextant(6)->setText(QStringLiteral("x5"));      // 90°
    const QString nonCalculee = QStringLiteral(" :\nl'excentricité n'est pas calculée.");
    preparerVisee();

    messages.affiches.clear();
    saisir("txtHiDegres", QStringLiteral("60"));
    saisir("txtHiMinutes", QStringLiteral("0"));
    EXPECT_EQ(texte("TxtExcentricite"), QStringLiteral("13"));
    saisir("txtHiDegres", QStringLiteral("80"));
    for (const char* minutes : {"1", "10", "10.5"})
        saisir("txtHiMinutes", QString::fromLatin1(minutes));
    EXPECT_TRUE(messages.affiches.empty());
    EXPECT_TRUE(texte("TxtExcentricite").isEmpty());
    cliquer("cmd4");
    EXPECT_EQ(messages.textes(),
              QStringList{QStringLiteral("La correction « x5 » du Sextant 1 à 90° n'est pas un nombre") + nonCalculee});
    EXPECT_TRUE(texte("txtHvDegres").isEmpty());

    // A changed table is read again when the window comes back.
    QEvent activation(QEvent::WindowActivate);
    champSextant(6)->setText(QStringLiteral("-3"));
    QApplication::sendEvent(&fenetre(), &activation);
    EXPECT_EQ(texte("TxtExcentricite"), QStringLiteral("-1"));  // 0 at 75°, -3 at 90°
    messages.affiches.clear();
    saisir("txtHiDegres", QStringLiteral("35"));
    EXPECT_TRUE(messages.affiches.empty());
    EXPECT_TRUE(texte("TxtExcentricite").isEmpty());
    cliquer("cmd4");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Entrez la correction du Sextant 1 à 30°") + nonCalculee});
    EXPECT_TRUE(texte("txtHvDegres").isEmpty());

    // Typed in the table's stead, the navigator's value is taken.
    messages.affiches.clear();
    saisir("TxtExcentricite", QStringLiteral("5"));
    cliquer("cmd4");
    EXPECT_TRUE(messages.affiches.empty());
    EXPECT_FALSE(texte("txtHvDegres").isEmpty());

    // No eccentricity is no 0" in the true altitude.
    saisir("TxtExcentricite", QString());
    messages.affiches.clear();
    for (int i = 0; i < 10; ++i)
        champSextant(i)->setText(QStringLiteral("0"));
    QApplication::sendEvent(&fenetre(), &activation);
    saisir("TxtExcentricite", QString());
    cliquer("cmd4");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Entrez l'excentricité.")});
    EXPECT_TRUE(texte("txtHvDegres").isEmpty());
}

// The height of eye typed here is the navigator's until they change it or the
// corrections window's changes: the list window coming back to the front,
// whatever window it comes back from, does not put the table's back.
TEST_F(FenetreListe, TypedHeightOfEyeStaysAtTheFront)
{
    auto& sextant = registre().fenetre<frmSextant>();
    auto* elevationSextant = sextant.findChild<QLineEdit*>(QStringLiteral("txtElevation"));
    elevationSextant->setText(QStringLiteral("2"));
    ASSERT_TRUE(sextant.cmdEnregistrer_Click());
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&fenetre(), &activation);
    ASSERT_EQ(texte("txtElevation"), QStringLiteral("2"));

    const std::pair<const char*, std::function<void(FenetreListe&)>> retours[] = {
        {"activation alone", [](FenetreListe&) {}},
        {"corrections window closed unchanged",
         [](FenetreListe& f) {
             f.cliquer("cmdCorrection");
             registre().fenetre<frmSextant>().findChild<QPushButton*>(QStringLiteral("cmdFermer"))->click();
         }},
        {"smoothing left", [](FenetreListe& f) {
             f.cliquer("cmdLissage");
             registre().fenetre<frmLissage>().findChild<QPushButton*>(QStringLiteral("cmdQuitter"))->click();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         }},
    };
    for (const auto& [nom, retour] : retours) {
        SCOPED_TRACE(nom);
        preparerVisee();
        saisir("txtElevation", QStringLiteral("3"));
        cliquer("cmd4");
        const QString hauteurVraie = texte("txtHvDegres") + texte("txtHvMinutes");
        ASSERT_FALSE(hauteurVraie.isEmpty());
        retour(*this);
        QApplication::sendEvent(&fenetre(), &activation);
        EXPECT_EQ(texte("txtElevation"), QStringLiteral("3"));
        EXPECT_EQ(texte("txtHvDegres") + texte("txtHvMinutes"), hauteurVraie);
    }

    // A new height of eye in the corrections window, saved or not, is taken.
    elevationSextant->setText(QStringLiteral("5"));
    QApplication::sendEvent(&fenetre(), &activation);
    EXPECT_EQ(texte("txtElevation"), QStringLiteral("5"));
    EXPECT_TRUE(texte("txtHvDegres").isEmpty());
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(QLatin1Char('|')).toStdString();
}

// The index correction stays the navigator's, as the height of eye does: the
// window closed and opened again, and at the next start, shows what he set;
// a kept value that no box could hold is said and not taken.
TEST_F(FenetreListe, TheIndexCorrectionIsKept)
{
    const QString ini = fichierProgramme(QStringLiteral("initialisation.ini"));
    auto rouvrir = [] {
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return registre().afficher<frmPointAstro>().findChild<QLineEdit*>(QStringLiteral("txtCollimation"));
    };
    EXPECT_EQ(texte("txtCollimation"), QStringLiteral("0"));
    saisir("txtCollimation", QStringLiteral("-90"));
    cliquer("cmdFermer");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(registre().chargee<frmPointAstro>(), nullptr);
    EXPECT_EQ(lireIni(ini, QStringLiteral("corrections"), QStringLiteral("collimation")), QStringLiteral("-90"));
    EXPECT_EQ(rouvrir()->text(), QStringLiteral("-90"));

    const struct
    {
        const char* garde;
        const char* vu;
        bool dit;
    } cas[] = {
        {"12", "12", false},   {" -7 ", "-7", false}, {"", "0", false},     {"999", "999", false},
        {"1000", "0", true},   {"12abc", "0", true},  {"1e3", "0", true},   {"-", "0", true},
        {"99999999999", "0", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.garde);
        ASSERT_TRUE(ecrireIni(ini, QStringLiteral("corrections"), QStringLiteral("collimation"),
                              QString::fromLatin1(c.garde)));
        messages.affiches.clear();
        EXPECT_EQ(rouvrir()->text(), QString::fromLatin1(c.vu));
        EXPECT_EQ(messages.affiches.size(), c.dit ? 1u : 0u) << messages.textes().join(u'|').toStdString();
        if (c.dit)
            EXPECT_TRUE(messages.textes().join(u'|').contains(QStringLiteral("collimation")));
    }

    // Left by the keyboard, it is kept at once: a program stopped then loses nothing.
    QLineEdit* collimation = rouvrir();
    collimation->window()->activateWindow();
    QApplication::processEvents();
    collimation->setFocus();
    if (QApplication::focusWidget() != collimation)
        GTEST_SKIP() << "no keyboard focus on this platform";
    collimation->selectAll();
    for (const QChar c : QStringLiteral("-45"))
        envoyerTouche(collimation, c.unicode(), Qt::NoModifier, QString(c));
    envoyerTouche(QApplication::focusWidget(), Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    EXPECT_EQ(lireIni(ini, QStringLiteral("corrections"), QStringLiteral("collimation")), QStringLiteral("-45"));
}
