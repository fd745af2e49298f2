/*
 * Tests the demonstration window, which walks the navigator through four steps: load the shipped
 * demonstration list into the sight-list window, enter its fix in the logbook, open the plotting
 * sheet centred on that fix, then draw the curves. The first fixture rebuilds the list from six
 * star sights worked from a true position. It checks that the shipped file is byte for byte that
 * list, and that its fix lands back on the true position. The second fixture copies the shipped
 * file into the program's demo folder and drives the window through its "Bien" button. It checks
 * each step's effect, and how a step stays to do, or the demonstration stops, on an unsaved list,
 * a row being edited, a missing, special or unreadable file, a list with no fix, a poor cut, or a
 * logbook closed early.
 */
#include "shell/frmDemonstration.h"

#include "fix/frmPointAstro.h"
#include "logbook/frmJournal.h"
#include "navigation/canevas.h"
#include "navigation/fichierliste.h"
#include "navigation/Journal.h"
#include "navigation/point.h"
#include "navigation/reduction.h"
#include "platform/drapeaux.h"
#include "sheet/frmCanevas.h"
#include "support/enfant_borne.h"
#include "support/espace_travail.h"
#include "support/fichiers.h"
#include "support/programme_temporaire.h"
#include "support/services_doubles.h"
#include "support/test_paths.h"
#include "support/visees.h"
#include "texts/langue.h"
#include "texts/textes.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Where the demonstration's sights were taken, and the dead-reckoning position
// they are listed with (degrees, longitude West positive).
constexpr double LATITUDE_VRAIE = 47.2, LONGITUDE_VRAIE = 8.5;
// The dead-reckoning position is 47°05', 8°20', against a true 47°12', 8°30': an offset of 7' of
// latitude and 10' of longitude that the fix must remove.
constexpr double LATITUDE_ESTIMEE = 47 + 5.0 / 60, LONGITUDE_ESTIMEE = 8 + 20.0 / 60;
const QDate jourDemonstration(2026, 1, 15);
constexpr int FUSEAU_DEMONSTRATION = 1;  // zone time + 1 h = UT

// One sight of the demonstration: the star by its catalogue name and the zone time it was taken.
struct Visee
{
    const char* etoile;
    int heures, minutes, secondes;  // zone time
};
// Evening twilight: six stars spread all round the horizon.
const Visee visees[] = {
    {"Capella", 17, 12, 12}, {"Aldebaran", 17, 14, 5}, {"Diphda", 17, 15, 50},
    {"Altair", 17, 17, 31},  {"Deneb", 17, 19, 2},       {"Polaris", 17, 20, 40},
};

// Linear search over the navigation stars, from PREMIERE_ETOILE to DERNIERE_ETOILE_NAVIGATION
// inclusive, comparing trimmed catalogue names; -1 when none matches. It needs the catalogue
// loaded, which the fixture's SetUp does.
int numeroEtoile(const char* nom)
{
    for (int n = PREMIERE_ETOILE; n <= DERNIERE_ETOILE_NAVIGATION; ++n)
        if (astres()[n].nom.trimmed() == QLatin1String(nom))
            return n;
    return -1;
}

// Splits the absolute value of an angle into whole degrees and minutes; the sign is dropped.
void placer(double& degres, double& minutes, double valeur)
{
    // To the hundredth of a minute, as the cells hold it.
    const double centiemes = std::round(std::fabs(valeur) * 6000);
    // Rounding before the floor keeps minutes below 60: 47 + 5/60 gives 282500 hundredths, so 47°
    // and 5.00'; 47.99999 rounds to 288000, so 48° and 0.00' rather than 47° and 60.00'.
    degres = std::floor(centiemes / 6000);
    minutes = (centiemes - degres * 6000) / 100;
}

// The demonstration list: each true altitude the one seen from the true
// position at the sight's time, rounded as the cell holds it.
QList<Mesure> listeDemonstration()
{
    // Each record is first built at the true position so its computed altitude can serve as the
    // observed one; the estimated position then replaces it.
    QList<Mesure> liste;
    for (const Visee& v : visees) {
        ValeursMesure m;
        m.numeroAstre = numeroEtoile(v.etoile);
        m.nomAstre = astres()[m.numeroAstre].nom.trimmed();
        m.date = valeurDate(jourDemonstration);
        m.heures = v.heures;
        m.minutes = v.minutes;
        m.secondes = v.secondes;
        m.fuseau = FUSEAU_DEMONSTRATION;
        placer(m.latDegres, m.latMinutes, LATITUDE_VRAIE);
        placer(m.longDegres, m.longMinutes, LONGITUDE_VRAIE);
        // The record is written and read back before the altitude is computed, so the altitude
        // comes from exactly the rounded values a record holds, not from the unrounded doubles.
        const double hc = hauteurCalculee(*lireHauteur(ecrireMesure(m)));
        placer(m.hvDegres, m.hvMinutes, hc);
        // The position left in the record is the estimated one, as a navigator would list it, so
        // reducing the list must move it back by the 7' and 10' offset.
        placer(m.latDegres, m.latMinutes, LATITUDE_ESTIMEE);
        placer(m.longDegres, m.longMinutes, LONGITUDE_ESTIMEE);
        liste.append(ecrireMesure(m));
    }
    return liste;
}

// The path of the demonstration list shipped with the program, the file both fixtures read.
QString fichierLivre()
{
    return listeDemonstrationLivree();
}

// SetUp resets the star table and loads the catalogue so numeroEtoile finds the names. TearDown
// resets the table again, so later tests start from the same state.
class ListeDemonstration : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reinitialiserAstres();
        chargerCatalogue();
    }
    void TearDown() override { reinitialiserAstres(); }

    ProgrammeTemporaire programme_{false};
};

} // namespace

TEST_F(ListeDemonstration, ShippedFileIsTheGeneratedOne)
{
    // Generation depends on the catalogue and the reduction: a change that moves any altitude by a
    // hundredth of a minute makes the comparison below fail until the file is rewritten.
    const QList<Mesure> liste = listeDemonstration();
    // SV_ECRIRE_DEMO=1 writes the list into the source tree, for a change of it.
    if (std::getenv("SV_ECRIRE_DEMO")) {
        ASSERT_TRUE(enregistrerListe(fichierLivre(), liste));
    }
    // Compares the shipped file's bytes with the serialized generated list.
    EXPECT_EQ(contenuFichier(fichierLivre()), ecrireListe(liste));
}

TEST_F(ListeDemonstration, ItsFixIsWhereTheSightsWereTaken)
{
    // The shipped file read back as the list window would read it; no value means it could not be
    // read.
    const std::optional<QList<Mesure>> lignes = listeCompletee(fichierLivre());
    ASSERT_TRUE(lignes);
    ASSERT_EQ(lignes->size(), 6);
    // A set cmdAjouterAuJournal in the result is taken as the sign that the six lines gave a fix.
    const ResultatPoint r = calculerPointAstro(*lignes);
    ASSERT_TRUE(r.cmdAjouterAuJournal);
    // Within what the labels show, and well inside a tenth of a mile.
    EXPECT_NEAR(lireLatitude(r.lblLatitudeA), LATITUDE_VRAIE, 0.05 / 60);
    EXPECT_NEAR(lireLongitude(r.lblLongitudeA), LONGITUDE_VRAIE, 0.05 / 60);
}

namespace {

// Each test starts with the shipped list copied to the place the demonstration reads it from.
// SetUp returns early if the base workspace failed, so nothing is copied into a broken workspace.
class Demonstration : public EspaceTravail
{
protected:
    void SetUp() override
    {
        EspaceTravail::SetUp();
        if (HasFatalFailure())
            return;
        QDir(programme_.dossier()).mkdir(QStringLiteral("demo"));
        ASSERT_TRUE(QFile::copy(fichierLivre(), cheminListeDemonstration()));
    }

    // Dereferences the loaded window, so it may only be used once afficherDemonstration has shown
    // it.
    frmDemonstration& demonstration() { return *registre().chargee<frmDemonstration>(); }
    frmPointAstro& liste() { return registre().fenetre<frmPointAstro>(); }
    // The label of step i, found by its object name "lblEtape(i)".
    QLabel* etape(int i)
    {
        return demonstration().findChild<QLabel*>(QStringLiteral("lblEtape(%1)").arg(i));
    }
    // Clicks the window's "Bien" button, which runs the next step.
    void bien() { demonstration().findChild<QPushButton*>(QStringLiteral("cmdBien"))->click(); }
    // The demonstration list replaced by these records.
    void ecrireDemo(const QByteArray& octets) { ecrireContenu(cheminListeDemonstration(), octets); }
    QByteArray octetsLivres() { return contenuFichier(fichierLivre()); }
    // A logbook point entered by hand at the given day and whole hour.
    static TypePointJournal point(double lat, double lon, const QDate& jour, int heure)
    {
        return pointJournal(SourceSaisi, lat, lon, valeurDate(jour), heure, 0, 0);
    }

    // The clock is held at 18:00 on the demonstration day, after the last sight, for the whole
    // test.
    HorlogeFixe horloge{QDateTime(jourDemonstration, QTime(18, 0))};
};

} // namespace

TEST_F(Demonstration, FourStepsFromTheListToTheCurvesThenAgain)
{
    // A list already in the list window goes without a question.
    ecrireDemo(octetsLivres().left(tailleEnregistrementListe));
    ASSERT_TRUE(liste().ouvrirListe(cheminListeDemonstration()));
    ASSERT_EQ(liste().nbreHauteurs(), 1);
    ecrireDemo(octetsLivres());

    afficherDemonstration();
    frmDemonstration& d = demonstration();
    EXPECT_TRUE(d.isVisible());
    // The window is placed against the top right corner of the workspace zone.
    EXPECT_EQ(d.cadre().y(), 0);
    EXPECT_EQ(d.cadre().x() + d.cadre().width(), zone_.width());
    EXPECT_EQ(d.etapeSuivante(), 0);

    // Enter in the window runs the step, as a click on "Bien".
    ASSERT_NE(d.focusProxy(), nullptr);
    QTest::keyClick(d.focusProxy(), Qt::Key_Return);
    EXPECT_EQ(d.etapeSuivante(), 1);
    EXPECT_TRUE(etape(1)->isVisible());
    EXPECT_FALSE(etape(0)->isVisible());
    // Step one loads all six sights and shows their fix, but does not open the logbook.
    EXPECT_EQ(liste().nbreHauteurs(), 6);
    ASSERT_TRUE(liste().pointAffiche());
    EXPECT_FALSE(journalOuvert());

    // Step two opens the logbook and enters the fix as its only point.
    bien();
    EXPECT_EQ(d.etapeSuivante(), 2);
    ASSERT_TRUE(journalOuvert());
    ASSERT_EQ(journal().nombrePoints(), 1);
    const TypePointJournal& fix = journal().point(1);
    EXPECT_EQ(fix.source, SourceAstro);
    EXPECT_NEAR(fix.latitude, LATITUDE_VRAIE, 0.05 / 60);
    EXPECT_NEAR(fix.longitude, LONGITUDE_VRAIE, 0.05 / 60);
    // At the last sight's zone time.
    EXPECT_EQ(fix.heure.left(4), QStringLiteral("1720"));

    // Step three opens the sheet centred on the fix: its centre latitude, and the midpoint of its
    // west and east longitudes.
    bien();
    EXPECT_EQ(d.etapeSuivante(), 3);
    ASSERT_NE(registre().chargee<frmCanevas>(), nullptr);
    EXPECT_TRUE(registre().chargee<frmCanevas>()->isVisible());
    EXPECT_NEAR(etatCanevas().latitudeCentre, fix.latitude, 1e-9);
    EXPECT_NEAR((etatCanevas().longitudeOuest + etatCanevas().longitudeEst) / 2, fix.longitude, 1e-9);

    SurfaceCanevas* pic = registre().chargee<frmCanevas>()->findChild<SurfaceCanevas*>(QStringLiteral("pic"));
    ASSERT_NE(pic, nullptr);
    // The image is copied before step four, which must change it by drawing the curves.
    const QImage avant = pic->image().copy();
    bien();
    EXPECT_EQ(d.etapeSuivante(), ETAPES_DEMONSTRATION);
    EXPECT_NE(pic->image(), avant);
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();

    // The fifth click hides the window, every step to do again.
    bien();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.etapeSuivante(), 0);
    afficherDemonstration();
    EXPECT_EQ(&demonstration(), &d);
    EXPECT_EQ(d.etapeSuivante(), 0);
    for (int i = 0; i < ETAPES_DEMONSTRATION; ++i)
        EXPECT_TRUE(etape(i)->isVisible()) << i;
}

// The navigator's list, saved as liste1.ast, then changed unless said: the
// first step asks the list window's question before it replaces an unsaved
// list, and the list it leaves is offered for saving under none of the
// navigator's names.
TEST_F(Demonstration, AnUnsavedListIsOfferedForSavingBeforeItIsReplaced)
{
    // The question the list window asks before an unsaved list is replaced.
    const QString question = QStringLiteral("Voulez-vous enregistrer la liste\n  de hauteurs avant de la remplacer ?");
    const QString liste1 = QDir(programme_.dossier()).filePath(QStringLiteral("liste1.ast"));
    const QString liste2 = QDir(programme_.dossier()).filePath(QStringLiteral("liste2.ast"));
    using R = ReponseMessage;
    // Each case gives the scripted answers to the question and to the save dialog, and whether the
    // demonstration list ends up in the window.
    const struct
    {
        const char* nom;
        bool modifiee;
        std::deque<ReponseMessage> reponses;
        std::deque<std::optional<QString>> fichiers;
        bool remplacee;
    } cas[] = {
        {"Annuler", true, {R::Annuler}, {}, false},
        {"Oui, the save dialog cancelled", true, {R::Oui}, {std::nullopt}, false},
        {"Oui, saved as liste2", true, {R::Oui}, {liste2}, true},
        {"Non", true, {R::Non}, {}, true},
        {"a saved list, without a question", false, {}, {}, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QFile::remove(liste2);
        // A two-record list is opened and saved as liste1 through the scripted save dialog.
        ecrireDemo(octetsLivres().left(2 * tailleEnregistrementListe));
        ASSERT_TRUE(liste().ouvrirListe(cheminListeDemonstration()));
        fichiers.reponses = {liste1};
        ASSERT_TRUE(liste().cmdEnregistrer_Click());
        if (c.modifiee) {
            // Deleting a row, confirmed with Oui, leaves one record and marks the list unsaved.
            liste().findChild<QTableWidget*>(QStringLiteral("GrdAstro"))->setCurrentCell(2, 0);
            messages.reponses = {R::Oui};
            liste().cmdSupprimer_Click();
            ASSERT_EQ(liste().nbreHauteurs(), 1);
            ASSERT_FALSE(liste().listeEnregistree());
        }
        // The navigator's row count, which must survive every case where the list is not replaced.
        const int sienne = liste().nbreHauteurs();
        ecrireDemo(octetsLivres());
        fichiers.demandes.clear();
        messages.affiches.clear();
        messages.reponses = c.reponses;
        fichiers.reponses = c.fichiers;

        afficherDemonstration();
        bien();
        EXPECT_EQ(messages.textes(), c.modifiee ? QStringList{question} : QStringList());
        // Every scripted file-dialog answer must be used up, so each case makes exactly the dialog
        // requests it scripts.
        EXPECT_TRUE(fichiers.reponses.empty());
        EXPECT_EQ(demonstration().etapeSuivante(), c.remplacee ? 1 : 0);
        EXPECT_EQ(liste().nbreHauteurs(), c.remplacee ? 6 : sienne);
        // liste1 keeps its two records in every case: neither saving elsewhere nor replacing the
        // list rewrites it.
        EXPECT_EQ(QFileInfo(liste1).size(), 2 * tailleEnregistrementListe);
        // liste2 holds the one remaining record only when the save dialog returned its path; it
        // was removed at the start of the case.
        EXPECT_EQ(QFileInfo(liste2).size(), c.fichiers.empty() || !c.fichiers.front() ? 0 : tailleEnregistrementListe);
        // Once replaced, saving the demonstration list proposes an empty name, so it cannot
        // overwrite the navigator's file by default. The cancelled dialog makes the save return
        // false.
        if (c.remplacee) {
            fichiers.demandes.clear();
            fichiers.reponses = {std::nullopt};
            EXPECT_FALSE(liste().cmdEnregistrer_Click());
            ASSERT_EQ(fichiers.demandes.size(), 1u);
            EXPECT_TRUE(fichiers.demandes[0].nom.isEmpty()) << fichiers.demandes[0].nom.toStdString();
        }
        // Closing the window between cases sets the steps back to the start.
        demonstration().cmdFermer_Click();
    }
}

// A row being edited in the list window: the list is neither replaced nor
// read into the logbook until the edit ends, and the step stays to do.
TEST_F(Demonstration, TheStepsOnTheListWaitForTheEditOfARow)
{
    const QString message = QStringLiteral("La liste de hauteurs est en cours de modification :\n"
                                           "validez ou annulez d'abord la hauteur modifiée.");
    ecrireDemo(octetsLivres().left(tailleEnregistrementListe));
    ASSERT_TRUE(liste().ouvrirListe(cheminListeDemonstration()));
    ecrireDemo(octetsLivres());
    afficherDemonstration();
    // Both step 0, which loads the list, and step 1, which reads it into the logbook, must refuse
    // while a row is being edited. Each is retried after the edit is cancelled.
    for (int etapeListe : {0, 1}) {
        SCOPED_TRACE(etapeListe);
        const int avant = liste().nbreHauteurs();
        liste().cmdModifier_Click();
        ASSERT_TRUE(liste().modeEdition());
        messages.affiches.clear();
        bien();
        EXPECT_EQ(messages.textes(), QStringList{message});
        EXPECT_EQ(demonstration().etapeSuivante(), etapeListe);
        EXPECT_EQ(liste().nbreHauteurs(), avant);
        EXPECT_TRUE(liste().modeEdition());
        EXPECT_FALSE(journalOuvert());
        liste().cmdAnnuler_Click();
        bien();
        EXPECT_EQ(demonstration().etapeSuivante(), etapeListe + 1);
    }
    // After both retries the full list is loaded and the fix entered once.
    EXPECT_EQ(liste().nbreHauteurs(), 6);
    EXPECT_EQ(journal().nombrePoints(), 1);
}

TEST_F(Demonstration, AMissingFileLeavesTheFirstStepToDo)
{
    ASSERT_TRUE(QFile::remove(cheminListeDemonstration()));
    const QDir dossier = QFileInfo(cheminListeDemonstration()).dir();
    // Only a name of exactly that case counts.
    for (const char* autreNom : {"", "Demo.ast", "demo.AST"}) {
        SCOPED_TRACE(autreNom);
        const QString autre = dossier.filePath(QString::fromLatin1(autreNom));
        if (*autreNom) {
            ASSERT_TRUE(QFile::copy(fichierLivre(), autre));
        }
        messages.affiches.clear();
        afficherDemonstration();
        bien();
        EXPECT_EQ(demonstration().etapeSuivante(), 0);
        EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("   Le fichier nommé demo.ast\nne se trouve pas dans le "
                                                                 "dossier\ndemo, lui-même dans le répertoire\n où a "
                                                                 "été installé Stellavigant")});
        EXPECT_EQ(liste().nbreHauteurs(), 0);
        if (*autreNom)
            QFile::remove(autre);
    }
}

// A FIFO or a device in the list's place is refused at once, with its reason.
TEST_F(Demonstration, WhatIsNoFileIsRefusedAtOnce)
{
    // Each special file that pasDesFichiers makes in the demo folder is moved into the list's
    // place in turn.
    const QString dossier = QFileInfo(cheminListeDemonstration()).path();
    for (const QString& autre : pasDesFichiers(dossier, QStringLiteral(".ast"))) {
        SCOPED_TRACE(autre.toStdString());
        QFile::remove(cheminListeDemonstration());
        ASSERT_TRUE(QFile::rename(autre, cheminListeDemonstration()));
        // The steps run inside dansUnEnfant. The expected result is the messages joined by "|",
        // then the step reached; a missing result fails the expectation.
        const std::optional<QString> issue = dansUnEnfant([this] {
            afficherDemonstration();
            bien();
            return messages.textes().join(u'|') + QStringLiteral("|%1").arg(demonstration().etapeSuivante());
        });
        EXPECT_EQ(issue, QStringLiteral("Impossible d'ouvrir %1 :\nce n'est pas un fichier.|0")
                             .arg(QDir::toNativeSeparators(cheminListeDemonstration())));
    }
}

TEST_F(Demonstration, ListsTooLongOrUnreadableStayConsistent)
{
    // The first record alone, repeated to build a list over the limit.
    const QByteArray une = octetsLivres().left(tailleEnregistrementListe);
    QByteArray illisible = octetsLivres();
    // Offset 13 is the start of a record's date field (see the slice checked below), so this
    // spoils the date of the third record.
    illisible.replace(2 * tailleEnregistrementListe + 13, 10, "32/13/2026");
    const struct
    {
        QByteArray octets;
        int lignes;
        const char* message;
    } cas[] = {
        {une.repeated(25), MAXIMUM_HAUTEURS, "demo.ast contient 25 hauteurs :\nseules les 19 premières sont chargées."},
        {illisible, 2,
         "La hauteur 3 de demo.ast est illisible :\ndate « 32/13/2026 » illisible ;\n"
         "seules les hauteurs qui la précèdent sont chargées."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.message);
        ecrireDemo(c.octets);
        messages.affiches.clear();
        afficherDemonstration();
        bien();
        EXPECT_EQ(messages.textes(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(liste().nbreHauteurs(), c.lignes);
        EXPECT_EQ(demonstration().etapeSuivante(), 1);
        demonstration().cmdFermer_Click();
    }
}

TEST_F(Demonstration, NoFixNoLogbookPoint)
{
    // The same sight twice gives no fix; an empty list none either.
    const QByteArray une = octetsLivres().left(tailleEnregistrementListe);
    const struct
    {
        QByteArray octets;
        const char* message;
    } cas[] = {
        {une + une, "La liste de hauteur\n  ne donne pas de point."},
        {QByteArray(), "La liste de hauteur est vide."},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.message);
        ecrireDemo(c.octets);
        afficherDemonstration();
        bien();
        // Step one still succeeds with no fix to show; step two then gives its message and stays
        // to do, without opening the logbook.
        ASSERT_EQ(demonstration().etapeSuivante(), 1);
        EXPECT_FALSE(liste().pointAffiche());
        messages.affiches.clear();
        bien();
        EXPECT_EQ(messages.textes(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(demonstration().etapeSuivante(), 1);
        EXPECT_FALSE(journalOuvert());
        demonstration().cmdFermer_Click();
    }
}

// A list whose lines cross poorly, the Sun half a minute low against the Moon
// in the reciprocal azimuth: the demonstration enters its fix only once the
// navigator takes it as it is; refused, the step stays to do.
TEST_F(Demonstration, APoorCutIsEnteredOnlyWhenTakenAsItIs)
{
    // Sun and Moon sights at noon from a southern, western-negative true position. The Sun's
    // altitude is offset by -0.5.
    const QDate jour(2026, 12, 15);
    const TypePosition vraie{-(20 + 10 / 60.0), -(32 + 50 / 60.0)};
    const TypePosition estime{-19.8406, -32.7595};
    ecrireDemo(ecrireListe({viseeAstre(ASTRE_SOLEIL, jour, 12, 0, vraie, estime, -0.5),
                            viseeAstre(ASTRE_LUNE, jour, 12, 0, vraie, estime)}));
    afficherDemonstration();
    bien();
    ASSERT_EQ(demonstration().etapeSuivante(), 1);
    ASSERT_TRUE(liste().pointAffiche());
    // The cut's description shown in the list window, which the question quotes with its line
    // breaks turned into spaces.
    const QString coupe = liste().findChild<QLabel*>(QStringLiteral("lblCoupe"))->text();
    ASSERT_FALSE(coupe.isEmpty());

    messages.affiches.clear();
    messages.reponses = {ReponseMessage::Non};
    // Answering Non leaves step two to do with no logbook opened; answering Oui then enters the
    // fix.
    bien();
    EXPECT_EQ(messages.textes(), QStringList{QString(coupe).replace(u'\n', u' ')
                                             + QStringLiteral("\nAjouter quand même ce point au journal ?")});
    EXPECT_EQ(demonstration().etapeSuivante(), 1);
    EXPECT_FALSE(journalOuvert());

    messages.reponses = {ReponseMessage::Oui};
    bien();
    EXPECT_EQ(demonstration().etapeSuivante(), 2);
    ASSERT_TRUE(journalOuvert());
    EXPECT_EQ(journal().nombrePoints(), 1);
}

// Later points of the logbook do not move the sheet off the fix just added,
// where the curves cross.
TEST_F(Demonstration, AnOpenLogbookTakesTheFixAndTheSheetCentresOnIt)
{
    // A logbook already open, with two hand-entered points and marked as saved.
    nouveauJournal();
    ajouterPointJournal(point(47.0, 8.0, jourDemonstration, 23));
    ajouterPointJournal(point(40.0, 2.0, jourDemonstration.addDays(3), 12));
    journal().marquerJournalEnregistre(true);
    afficherDemonstration();
    bien();
    bien();
    // The fix at 17:20 on the 15th comes before the 23:00 point and the one three days on, and is
    // expected as point 1.
    ASSERT_EQ(journal().nombrePoints(), 3);
    const TypePointJournal fix = journal().point(1);
    EXPECT_EQ(fix.source, SourceAstro);
    // Adding the fix marks the logbook unsaved again.
    EXPECT_FALSE(journal().journalEnregistre());
    bien();
    // The sheet centres on the fix, not on the later points of the logbook.
    EXPECT_NEAR(etatCanevas().latitudeCentre, fix.latitude, 1e-9);
    EXPECT_NEAR((etatCanevas().longitudeOuest + etatCanevas().longitudeEst) / 2, fix.longitude, 1e-9);
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

// A list from elsewhere whose sight has a zone that is none: refused as the
// list is read, so no fix is made of it and the demonstration goes no further.
TEST_F(Demonstration, ASightWithoutAZoneIsRefusedAsTheListIsRead)
{
    QByteArray une = octetsLivres().left(tailleEnregistrementListe);
    // The date, time and zone fields of the first record, as the list stores them.
    ASSERT_EQ(une.mid(13, 25), QByteArray("15/01/2026 17:12:12  01  "));
    // Zone 14 at 04:12:12 is the same instant as zone 01 at 17:12:12, but the zone is outside -12
    // to 12.
    une.replace(13, 25, "15/01/2026 04:12:12  14  ");  // the same instant
    ecrireDemo(une);
    afficherDemonstration();
    messages.affiches.clear();
    bien();
    EXPECT_EQ(messages.textes(),
              QStringList{QStringLiteral("La hauteur 1 de demo.ast est illisible :\nfuseau « 14 » hors limites (de -12 "
                                         "à 12) ;\nseules les hauteurs qui la précèdent sont chargées.")});
    // The refused record leaves an empty list, yet step one counts as done; step two then stops on
    // the empty list and no sheet is opened.
    ASSERT_EQ(demonstration().etapeSuivante(), 1);
    EXPECT_EQ(liste().nbreHauteurs(), 0);
    EXPECT_FALSE(liste().pointAffiche());
    messages.affiches.clear();
    bien();
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("La liste de hauteur est vide.")});
    EXPECT_EQ(demonstration().etapeSuivante(), 1);
    EXPECT_FALSE(journalOuvert());
    EXPECT_EQ(registre().chargee<frmCanevas>(), nullptr);
}

TEST_F(Demonstration, ALogbookClosedBeforeTheSheetEndsTheDemonstration)
{
    afficherDemonstration();
    bien();
    bien();
    ASSERT_TRUE(journalOuvert());
    // The answer Non to the logbook's save question lets it close unsaved.
    messages.reponses = {ReponseMessage::Non};  // not saved
    ASSERT_TRUE(registre().decharger(QStringLiteral("frmJournal")));
    ASSERT_FALSE(journalOuvert());
    messages.affiches.clear();
    // Step three, with no logbook to centre on, ends the demonstration: no sheet, the window
    // hidden, and the steps back to 0.
    bien();
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Le journal a été fermé :\nla démonstration s'arrête.")});
    EXPECT_EQ(registre().chargee<frmCanevas>(), nullptr);
    EXPECT_FALSE(demonstration().isVisible());
    EXPECT_EQ(demonstration().etapeSuivante(), 0);
}
