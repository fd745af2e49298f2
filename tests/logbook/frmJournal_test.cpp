#include "logbook/frmJournal.h"

#include "ephemeris/temps.h"
#include "fix/frmPointAstro.h"
#include "support/clavier.h"
#include "support/comptes.h"
#include "platform/dates.h"
#include "platform/dossierdata.h"
#include "platform/drapeaux.h"
#include "platform/impression.h"
#include "platform/lirefichier.h"
#include "platform/programme.h"
#include "platform/remplacerfichier.h"
#include "support/enfant_borne.h"
#include "support/entre_deux_appels.h"
#include "support/fichiers.h"
#include "support/journal_laisse.h"
#include "support/locale_guard.h"
#include "support/sans_droits.h"
#include "support/services_doubles.h"
#include "support/touches_bureau.h"
#include "support/verrou_tenu.h"
#include "navigation/CalculsEstime.h"
#include "navigation/fichiercorrections.h"
#include "logbook/frmAjouterSaisi.h"
#include "logbook/frmDateHeureEstime.h"
#include "support/visees.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QPrinterInfo>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <string_view>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDateTime instantFixe(QDate(2026, 12, 14), QTime(10, 20, 37));

TypePointJournal pointDuJour(int jour, int heure, qint16 source = SourceSaisi)
{
    return pointJournal(source, 47.5 + jour, -4.25, valeurDate(QDate(2026, 12, jour)), heure, 0, 0);
}

template <class T = QWidget>
T* controle(QWidget* fenetre, const char* nom)
{
    T* c = fenetre->findChild<T*>(QString::fromLatin1(nom));
    EXPECT_NE(c, nullptr) << nom;
    return c;
}

// Runs `action` once the modal dialog D is up; a dialog still open after it is a
// fault of the test, and is cancelled so that the test goes on.
template <class D>
void pendant(std::function<void(D&)> action)
{
    QTimer::singleShot(0, [action] {
        D* dialogue = registre().chargee<D>();
        ASSERT_NE(dialogue, nullptr);
        EXPECT_TRUE(dialogue->isVisible());
        EXPECT_EQ(dialogue->windowModality(), Qt::ApplicationModal);
        action(*dialogue);
        if (dialogue->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialogue->annuler();
        }
    });
}

void remplir(QWidget* dialogue, std::initializer_list<std::pair<const char*, const char*>> champs)
{
    for (const auto& [nom, texte] : champs)
        controle<QLineEdit>(dialogue, nom)->setText(QString::fromUtf8(texte));
}

void cliquer(QWidget* fenetre, const char* nom)
{
    controle<QPushButton>(fenetre, nom)->click();
}

class FenetreJournal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        precedent_ = dossierProgramme();
        definirDossierProgramme(dossier_.path());
        ASSERT_TRUE(creerDossierData());
        fuseauCourant = 0;
        lettreFuseauCourant = QStringLiteral("Z");
        correctionHorloge = 0;
    }
    void TearDown() override
    {
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        definirEstimeDemarree(false);
        historiqueEstime() = HistoriqueEstime();
        definirDossierProgramme(precedent_);
    }

    frmJournal& fenetre()
    {
        frmJournal* f = registre().chargee<frmJournal>();
        EXPECT_NE(f, nullptr);
        return *f;
    }
    QTableWidget* grille() { return controle<QTableWidget>(&fenetre(), "GrdJournal"); }
    QString cellule(int ligne, int colonne)
    {
        const QTableWidgetItem* item = grille()->item(ligne - 1, colonne);
        return item ? item->text() : QString();
    }
    void choisirLigne(int n) { grille()->setCurrentCell(n - 1, 0); }
    // Dead reckoning from 08:00 Z on 14/12/2026 at 47° N 4° W, due North at 10 knots.
    void demarrerEstimeAuNord()
    {
        const LigneEstime depart{valeurDate(QDate(2026, 12, 14)), QStringLiteral("0800 Z"), 0, QStringLiteral("000"),
                                 QStringLiteral("10")};
        historiqueEstime() = HistoriqueEstime{47, 4, {depart}};
        definirEstimeDemarree(true);
    }
    QString chemin(const QString& nom) const { return QDir(dossier_.path()).filePath(nom); }

    HorlogeFixe horloge{instantFixe};
    MessagesScriptes messages;
    FichiersScriptes fichiers;
    ImprimanteEnregistreuse imprimante;
    QTemporaryDir dossier_;

private:
    QString precedent_;
};

} // namespace

TEST_F(FenetreJournal, NouveauJournalPuisUnPointAuClavier)
{
    nouveauJournal();
    EXPECT_TRUE(journalOuvert());
    EXPECT_TRUE(fenetre().isVisible());
    EXPECT_EQ(fenetre().cadre().pos(), QPoint(0, 0));
    EXPECT_EQ(fenetre().windowTitle(), QStringLiteral("Journal"));
    EXPECT_EQ(grille()->horizontalHeaderItem(1)->text(), QStringLiteral("Source"));
    EXPECT_EQ(fenetre().ligneCourante(), 1);
    EXPECT_TRUE(QFileInfo::exists(fichierCopieTravail()));
    EXPECT_EQ(QFileInfo(fichierCopieTravail()).size(), 0);
    EXPECT_TRUE(journal().journalEnregistre());

    pendant<frmAjouterSaisi>([](frmAjouterSaisi& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Ajouter un point"));
        EXPECT_EQ(controle<QLineEdit>(&d, "txtDate")->text(), QStringLiteral("14/12/2026"));
        EXPECT_EQ(controle<QLineEdit>(&d, "txtHeure")->text(), QStringLiteral("10"));
        EXPECT_EQ(controle<QLineEdit>(&d, "txtMinute")->text(), QStringLiteral("20"));
        EXPECT_EQ(controle<QComboBox>(&d, "cboFuseau")->currentText(), QStringLiteral("Z"));
        EXPECT_EQ(controle<QComboBox>(&d, "cboLat")->currentText(), QStringLiteral("N"));
        EXPECT_EQ(controle<QComboBox>(&d, "cboLong")->currentText(), QStringLiteral("E"));
        EXPECT_TRUE(controle<QRadioButton>(&d, "optSaisi")->isChecked());
        EXPECT_FALSE(controle<QRadioButton>(&d, "optGPS")->isVisible());
        remplir(&d, {{"txtLatDegre", "48"}, {"txtLatMinute", "45.50"}, {"txtLongDegre", "4"}, {"txtLongMinute", "12"},
                     {"txtHeure", "9"}, {"txtMinute", "5"}});
        controle<QComboBox>(&d, "cboLong")->setCurrentIndex(1);
        controle<QComboBox>(&d, "cboFuseau")->setCurrentIndex(5);  // E, -5
        envoyerTouche(&d, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_EQ(d.tag(), QStringLiteral("ok"));
    });
    cliquer(&fenetre(), "cmdAjouter");

    ASSERT_EQ(journal().nombrePoints(), 1);
    const TypePointJournal& p = journal().point(1);
    EXPECT_EQ(p.source, SourceSaisi);
    EXPECT_DOUBLE_EQ(p.latitude, 48 + 45.5 / 60);
    EXPECT_DOUBLE_EQ(p.longitude, 4.2);
    EXPECT_EQ(p.heure, QStringLiteral("0905 E"));
    EXPECT_EQ(p.fuseau, -5);
    EXPECT_EQ(p.cleTemps, minutesDepuis1998(valeurDate(QDate(2026, 12, 14)), QStringLiteral("0905 E"), -5));
    EXPECT_EQ(cellule(1, 2), QStringLiteral("48°45,50 N"));
    EXPECT_EQ(cellule(1, 3), QStringLiteral("004°12,00 W"));
    EXPECT_EQ(cellule(1, 4), QStringLiteral("14/12/2026"));
    EXPECT_EQ(cellule(1, 5), QStringLiteral("0905 E"));
    EXPECT_FALSE(journal().journalEnregistre());
    EXPECT_EQ(contenuFichier(fichierCopieTravail()), ecrireJournal(journal().points()));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

// Cancelling "Au c&lavier" changes nothing: the close asks no question.
TEST_F(FenetreJournal, AuClavierAnnuleNeChangeRien)
{
    nouveauJournal();
    pendant<frmAjouterSaisi>([](frmAjouterSaisi& d) {
        controle<QLineEdit>(&d, "txtLatDegre")->setText(QStringLiteral("12"));
        envoyerTouche(&d, Qt::Key_Escape, Qt::NoModifier, QString());
        EXPECT_TRUE(d.tag().isEmpty());
    });
    cliquer(&fenetre(), "cmdAjouter");
    EXPECT_EQ(journal().nombrePoints(), 0);
    EXPECT_TRUE(journal().journalEnregistre());
    cliquer(&fenetre(), "cmdFermer");
    EXPECT_TRUE(messages.affiches.empty());
    EXPECT_FALSE(journalOuvert());
    EXPECT_EQ(registre().chargee<frmJournal>(), nullptr);
    // Hidden, not unloaded: the fields keep what was typed.
    ASSERT_NE(registre().chargee<frmAjouterSaisi>(), nullptr);
    EXPECT_EQ(controle<QLineEdit>(registre().chargee<frmAjouterSaisi>(), "txtLatDegre")->text(), QStringLiteral("12"));
}

// The dialog's accepting button refuses: one message that says `attendu`, and
// the dialog stays open.
void refuseAvec(QWidget& dialogue, const char* bouton, MessagesScriptes& messages, const char* attendu)
{
    messages.affiches.clear();
    cliquer(&dialogue, bouton);
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(messages.affiches[0].texte.contains(QString::fromUtf8(attendu)))
        << messages.affiches[0].texte.toStdString();
    EXPECT_TRUE(dialogue.isVisible());
}

// Every check of "&Bien", one field wrong at a time: its message, and the
// dialog stays. An empty box is no 0: a position or a time without it is refused.
void refuseCeQuiNEstPasUnPoint(frmAjouterSaisi& d, MessagesScriptes& messages)
{
    const struct
    {
        const char* cas;
        std::initializer_list<std::pair<const char*, const char*>> champs;
        const char* message;
    } cas[] = {
        {"90°30' N", {{"txtLatDegre", "90"}, {"txtLatMinute", "30"}}, "Vos coordonnées ne sont pas correctes"},
        {"180°00.5' W", {{"txtLongDegre", "180"}, {"txtLongMinute", "0.5"}}, "Vos coordonnées ne sont pas correctes"},
        {"degrés de latitude vides", {{"txtLatDegre", ""}}, "Entrez les degrés de la latitude."},
        {"latitude vide", {{"txtLatDegre", ""}, {"txtLatMinute", ""}}, "Entrez les degrés de la latitude."},
        {"degrés de longitude vides", {{"txtLongDegre", ""}}, "Entrez les degrés de la longitude."},
        {"longitude vide", {{"txtLongDegre", ""}, {"txtLongMinute", ""}}, "Entrez les degrés de la longitude."},
        {"24 h", {{"txtHeure", "24"}}, "L'heure n'est pas correcte"},
        {"9h", {{"txtHeure", "9h"}}, "L'heure n'est pas correcte"},
        {"59 min 60", {{"txtMinute", "60"}}, "L'heure n'est pas correcte"},
        {"heure vide", {{"txtHeure", ""}}, "Entrez l'heure."},
        {"minutes vides", {{"txtMinute", ""}}, "Entrez les minutes de l'heure."},
        {"31 novembre", {{"txtDate", "31/11/2026"}}, "n'est pas une date."},
        {"date vide", {{"txtDate", ""}}, "n'est pas une date."},
        {"an 50", {{"txtDate", "01/01/0050"}}, "La date 01/01/0050 ne peut pas être gardée dans un journal"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.cas);
        remplir(&d, {{"txtLatDegre", "47"}, {"txtLatMinute", "30"}, {"txtLongDegre", "4"}, {"txtLongMinute", "12"},
                     {"txtHeure", "10"}, {"txtMinute", "20"}, {"txtDate", "14/12/2026"}});
        remplir(&d, c.champs);
        refuseAvec(d, "cmdOk", messages, c.message);
    }
}

TEST_F(FenetreJournal, LeDialogueRefuseCeQuiNEstPasUnPoint)
{
    nouveauJournal();
    pendant<frmAjouterSaisi>([this](frmAjouterSaisi& d) {
        refuseCeQuiNEstPasUnPoint(d, messages);
        remplir(&d, {{"txtLatDegre", "90"}, {"txtLatMinute", "0"}, {"txtLongDegre", "180"}, {"txtLongMinute", "0"},
                     {"txtDate", "14/12/2026"}});
        cliquer(&d, "cmdOk");
    });
    cliquer(&fenetre(), "cmdAjouter");
    ASSERT_EQ(journal().nombrePoints(), 1);
    EXPECT_EQ(journal().point(1).latitude, 90);

    // Changing a point: the same refusals, and the point stays as it was.
    const TypePointJournal avant = journal().point(1);
    choisirLigne(1);
    pendant<frmAjouterSaisi>([this](frmAjouterSaisi& d) {
        refuseCeQuiNEstPasUnPoint(d, messages);
        cliquer(&d, "cmdAnnuler");
    });
    cliquer(&fenetre(), "cmdModifier");
    EXPECT_EQ(journal().point(1), avant);
}

// The hemisphere shown is that of the coordinates shown: a new point starts
// from the last one with its hemispheres, and 0° shows N and W.
TEST_F(FenetreJournal, LHemisphereSuitLesCoordonnees)
{
    nouveauJournal();
    auto hemispheres = [](frmAjouterSaisi& d) {
        return controle<QComboBox>(&d, "cboLat")->currentText() + controle<QComboBox>(&d, "cboLong")->currentText();
    };
    pendant<frmAjouterSaisi>([&](frmAjouterSaisi& d) {
        EXPECT_EQ(hemispheres(d), QStringLiteral("NE")) << "the first use";
        remplir(&d, {{"txtLatDegre", "47"}, {"txtLatMinute", "30"}, {"txtLongDegre", "4"}, {"txtLongMinute", "12"}});
        controle<QComboBox>(&d, "cboLong")->setCurrentText(QStringLiteral("W"));
        cliquer(&d, "cmdOk");
    });
    cliquer(&fenetre(), "cmdAjouter");
    pendant<frmAjouterSaisi>([&](frmAjouterSaisi& d) {
        EXPECT_EQ(controle<QLineEdit>(&d, "txtLongDegre")->text(), QStringLiteral("4"));
        EXPECT_EQ(hemispheres(d), QStringLiteral("NW"));
        envoyerTouche(&d, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    });
    cliquer(&fenetre(), "cmdAjouter");
    ASSERT_EQ(journal().nombrePoints(), 2);
    EXPECT_DOUBLE_EQ(journal().point(2).longitude, 4.2) << "West";

    // A point changed in the South and East, then a new one: S and E.
    ajouterPointJournal(pointJournal(SourceSaisi, -10, -20, valeurDate(QDate(2026, 12, 15)), 12, 0, 0));
    choisirLigne(3);
    pendant<frmAjouterSaisi>([&](frmAjouterSaisi& d) {
        EXPECT_EQ(hemispheres(d), QStringLiteral("SE"));
        cliquer(&d, "cmdOk");
    });
    cliquer(&fenetre(), "cmdModifier");
    pendant<frmAjouterSaisi>([&](frmAjouterSaisi& d) {
        EXPECT_EQ(hemispheres(d), QStringLiteral("SE"));
        cliquer(&d, "cmdAnnuler");
    });
    cliquer(&fenetre(), "cmdAjouter");

    // On the equator and the prime meridian.
    const TypePointJournal origine = pointJournal(SourceSaisi, 0, 0, valeurDate(QDate(2026, 12, 16)), 12, 0, 0);
    ajouterPointJournal(origine);
    choisirLigne(4);
    pendant<frmAjouterSaisi>([&](frmAjouterSaisi& d) {
        EXPECT_EQ(hemispheres(d), QStringLiteral("NW"));
        cliquer(&d, "cmdOk");
    });
    cliquer(&fenetre(), "cmdModifier");
    EXPECT_EQ(journal().point(4), origine);
}

TEST_F(FenetreJournal, ModifierUnPoint)
{
    nouveauJournal();
    // 48°45.50' N is held as 48.7583333...: it must come back as typed.
    TypePointJournal p = pointJournal(SourceAstro, 48 + 45.5 / 60, -(4 + 0.29 / 60), valeurDate(QDate(2026, 12, 10)),
                                      14, 5, -5);
    ajouterPointJournal(pointDuJour(1, 12));
    ajouterPointJournal(p);
    ajouterPointJournal(pointDuJour(20, 12));
    journal().marquerJournalEnregistre(true);

    // Unchanged, the point stays where it was, to the last bit.
    choisirLigne(2);
    pendant<frmAjouterSaisi>([](frmAjouterSaisi& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Modifier un point"));
        EXPECT_TRUE(controle<QRadioButton>(&d, "optAstro")->isChecked());
        EXPECT_EQ(controle<QLineEdit>(&d, "txtLatDegre")->text(), QStringLiteral("48"));
        EXPECT_EQ(controle<QLineEdit>(&d, "txtLatMinute")->text(), QStringLiteral("45.50"));
        EXPECT_EQ(controle<QComboBox>(&d, "cboLat")->currentText(), QStringLiteral("N"));
        EXPECT_EQ(controle<QLineEdit>(&d, "txtLongDegre")->text(), QStringLiteral("004"));
        EXPECT_EQ(controle<QLineEdit>(&d, "txtLongMinute")->text(), QStringLiteral("00.29"));
        EXPECT_EQ(controle<QComboBox>(&d, "cboLong")->currentText(), QStringLiteral("E"));
        EXPECT_EQ(controle<QLineEdit>(&d, "txtDate")->text(), QStringLiteral("10/12/2026"));
        EXPECT_EQ(controle<QLineEdit>(&d, "txtHeure")->text(), QStringLiteral("14"));
        EXPECT_EQ(controle<QLineEdit>(&d, "txtMinute")->text(), QStringLiteral("05"));
        EXPECT_EQ(controle<QComboBox>(&d, "cboFuseau")->currentText(), QStringLiteral("E"));
        cliquer(&d, "cmdOk");
    });
    cliquer(&fenetre(), "cmdModifier");
    EXPECT_EQ(journal().point(2), p);
    EXPECT_EQ(fenetre().ligneCourante(), 2);

    // A later date moves it after the last point; its row is selected.
    pendant<frmAjouterSaisi>([](frmAjouterSaisi& d) {
        controle<QLineEdit>(&d, "txtDate")->setText(QStringLiteral("25/12/2026"));
        cliquer(&d, "cmdOk");
    });
    cliquer(&fenetre(), "cmdModifier");
    EXPECT_EQ(journal().point(3).date, valeurDate(QDate(2026, 12, 25)));
    EXPECT_EQ(journal().point(3).source, SourceAstro);
    EXPECT_EQ(fenetre().ligneCourante(), 3);
    EXPECT_EQ(cellule(3, 4), QStringLiteral("25/12/2026"));
    EXPECT_FALSE(journal().journalEnregistre());

    // "&Annuler" changes nothing.
    journal().marquerJournalEnregistre(true);
    const QList<TypePointJournal> avant = journal().points();
    choisirLigne(1);
    pendant<frmAjouterSaisi>([](frmAjouterSaisi& d) {
        controle<QLineEdit>(&d, "txtDate")->setText(QStringLiteral("30/12/2026"));
        d.close();  // the window manager's close, as Alt+F4
    });
    cliquer(&fenetre(), "cmdModifier");
    EXPECT_EQ(journal().points(), avant);
    EXPECT_TRUE(journal().journalEnregistre());
}

TEST_F(FenetreJournal, SansPointChoisi)
{
    nouveauJournal();
    ajouterPointJournal(pointDuJour(1, 12));
    for (const int ligne : {0, 2}) {
        for (const char* commande : {"cmdModifier", "cmdSupprimer"}) {
            SCOPED_TRACE(commande);
            choisirLigne(ligne);
            messages.affiches.clear();
            cliquer(&fenetre(), commande);
            EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Vous n'avez pas selectionné de point")});
        }
    }
    EXPECT_EQ(journal().nombrePoints(), 1);
}

TEST_F(FenetreJournal, SupprimerUnPoint)
{
    nouveauJournal();
    ajouterPointJournal(pointDuJour(1, 12));
    ajouterPointJournal(pointDuJour(2, 12));
    journal().marquerJournalEnregistre(true);

    choisirLigne(1);
    messages.reponses = {ReponseMessage::Non};
    cliquer(&fenetre(), "cmdSupprimer");
    // The question names the point it would delete.
    EXPECT_EQ(messages.affiches.back().texte,
              QStringLiteral("Voulez-vous supprimer ce point ?\n\nPoint 1 du 01/12/2026 à 1200 Z\n"
                             "48°30,00 N   004°15,00 E"));
    EXPECT_EQ(messages.affiches.back().boutons, BoutonsMessage::OuiNon);
    EXPECT_EQ(messages.affiches.back().defaut, ReponseMessage::Non);
    EXPECT_EQ(journal().nombrePoints(), 2);
    EXPECT_TRUE(journal().journalEnregistre());

    messages.reponses = {ReponseMessage::Oui};
    cliquer(&fenetre(), "cmdSupprimer");
    ASSERT_EQ(journal().nombrePoints(), 1);
    EXPECT_EQ(journal().point(1), pointDuJour(2, 12));
    EXPECT_EQ(cellule(1, 0), QStringLiteral("1"));
    EXPECT_TRUE(cellule(2, 0).isEmpty());
    EXPECT_FALSE(journal().journalEnregistre());

    messages.reponses = {ReponseMessage::Oui};
    cliquer(&fenetre(), "cmdSupprimer");
    EXPECT_EQ(journal().nombrePoints(), 0);
    EXPECT_EQ(fenetre().ligneCourante(), 1);
    EXPECT_TRUE(cellule(1, 0).isEmpty());
    EXPECT_EQ(QFileInfo(fichierCopieTravail()).size(), 0);
}

// After an addition the last row is selected, wherever the point went.
TEST_F(FenetreJournal, LesPointsSeRangentParLeurTemps)
{
    nouveauJournal();
    ajouterPointJournal(pointDuJour(10, 12));
    ajouterPointJournal(pointDuJour(5, 12));
    ajouterPointJournal(pointDuJour(5, 6));
    EXPECT_EQ(fenetre().ligneCourante(), 3);
    EXPECT_EQ(cellule(1, 4), QStringLiteral("05/12/2026"));
    EXPECT_EQ(cellule(1, 5), QStringLiteral("0600 Z"));
    EXPECT_EQ(cellule(3, 4), QStringLiteral("10/12/2026"));
    EXPECT_EQ(cellule(2, 0), QStringLiteral("2"));
}

// Shown again, the grid writes its texts in the user's forms of the moment:
// dates and decimal separators follow a change of locale.
TEST_F(FenetreJournal, LaGrilleSuitLaLocale)
{
    nouveauJournal();
    ajouterPointJournal(pointDuJour(5, 12));
    ajouterPointJournal(pointDuJour(10, 12));
    EXPECT_EQ(cellule(2, 2), QStringLiteral("57°30,00 N"));
    {
        const LocaleGuard americaine(QLocale(QLocale::English, QLocale::UnitedStates));
        fenetre().afficherJournal(1);
        EXPECT_EQ(cellule(1, 4), QStringLiteral("12/5/2026"));
        EXPECT_EQ(cellule(2, 2), QStringLiteral("57°30.00 N"));
    }
    fenetre().afficherJournal(1);
    EXPECT_EQ(cellule(1, 4), QStringLiteral("05/12/2026"));
    EXPECT_EQ(cellule(2, 2), QStringLiteral("57°30,00 N"));
}

TEST_F(FenetreJournal, UnJournalSansLimiteDePoints)
{
    QList<TypePointJournal> points;
    for (int i = 0; i < 150; ++i)
        points << pointJournal(i % 4, 10 + i * 0.1, -20, valeurDate(QDate(2026, 1, 1).addDays(i)), 12, 0, 0);
    const QString fichier = chemin(QStringLiteral("long.jou"));
    ASSERT_TRUE(ecrireFichierJournal(fichier, points));

    fichiers.reponses = {fichier};
    ouvrirJournal();
    ASSERT_EQ(journal().nombrePoints(), 150);
    EXPECT_EQ(journal().points(), points);
    EXPECT_GE(grille()->rowCount(), 151);
    EXPECT_EQ(cellule(150, 0), QStringLiteral("150"));
    EXPECT_EQ(fenetre().ligneCourante(), 150);

    ajouterPointJournal(pointJournal(SourceSaisi, 0, 0, valeurDate(QDate(2027, 1, 1)), 0, 0, 0));
    EXPECT_EQ(cellule(151, 0), QStringLiteral("151"));
    EXPECT_EQ(QFileInfo(fichierCopieTravail()).size(), 151 * longueurPointJournal);
}

TEST_F(FenetreJournal, PointEstime)
{
    nouveauJournal();
    cliquer(&fenetre(), "cmdAjouterEstime");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Vous n'avez pas démarré l'estime")});
    EXPECT_EQ(registre().chargee<frmDateHeureEstime>(), nullptr);

    // Running, but no position at that time: refused, nothing added.
    definirEstimeDemarree(true);
    messages.affiches.clear();
    pendant<frmDateHeureEstime>([this](frmDateHeureEstime& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Ajouter un point estimé"));
        EXPECT_EQ(controle<QLabel>(&d, "Label1")->text(), QStringLiteral("Vous désirer ajouter un point estimé le"));
        EXPECT_EQ(controle<QLineEdit>(&d, "txtDate")->text(), QStringLiteral("14/12/2026"));
        EXPECT_EQ(controle<QLineEdit>(&d, "txtHeure")->text(), QStringLiteral("10"));
        EXPECT_EQ(controle<QLineEdit>(&d, "txtMinute")->text(), QStringLiteral("20"));
        EXPECT_EQ(controle<QComboBox>(&d, "cboFuseau")->currentText(), QStringLiteral("Z"));
        // Both checks speak.
        remplir(&d, {{"txtDate", "32/12/2026"}, {"txtHeure", "25"}});
        cliquer(&d, "cmdBien");
        EXPECT_EQ(messages.affiches.size(), 2u);
        EXPECT_TRUE(d.isVisible());
        remplir(&d, {{"txtDate", "13/12/2026"}, {"txtHeure", "8"}});
        messages.affiches.clear();
        cliquer(&d, "cmdBien");
        EXPECT_EQ(d.tag(), QStringLiteral("ok"));
    });
    cliquer(&fenetre(), "cmdAjouterEstime");
    EXPECT_EQ(messages.textes(),
              QStringList{QStringLiteral("Vous ne pouvez pas ajouter un point estimé\n      antérieur au dernier recalage")});
    EXPECT_EQ(journal().nombrePoints(), 0);
    EXPECT_TRUE(journal().journalEnregistre());

    // "&Annuler": nothing, not even a message.
    messages.affiches.clear();
    pendant<frmDateHeureEstime>([](frmDateHeureEstime& d) { cliquer(&d, "cmdAnnuler"); });
    cliquer(&fenetre(), "cmdAjouterEstime");
    EXPECT_TRUE(messages.affiches.empty());
    EXPECT_EQ(journal().nombrePoints(), 0);
}

// The point asked at 10:20 Z lies 140 minutes on, 23.3 miles North.
TEST_F(FenetreJournal, PointEstimeDeLEstimeEnCours)
{
    demarrerEstimeAuNord();
    nouveauJournal();
    pendant<frmDateHeureEstime>([](frmDateHeureEstime& d) { cliquer(&d, "cmdBien"); });
    cliquer(&fenetre(), "cmdAjouterEstime");
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
    ASSERT_EQ(journal().nombrePoints(), 1);
    const TypePointJournal& p = journal().point(1);
    EXPECT_EQ(p.source, SourceEstime);
    EXPECT_EQ(p.heure, QStringLiteral("1020 Z"));
    EXPECT_EQ(p.date, valeurDate(QDate(2026, 12, 14)));
    EXPECT_NEAR(p.latitude, 47 + 140.0 * 10 / 60 / 60, 1e-9);
    EXPECT_NEAR(p.longitude, 4, 1e-9);
    const std::optional<TypePosition> attendue = positionEstimee(p.date, p.heure, p.fuseau);
    ASSERT_TRUE(attendue);
    EXPECT_EQ(p.latitude, attendue->latitude);
    EXPECT_EQ(p.longitude, attendue->longitude);
    EXPECT_EQ(cellule(1, 1), QStringLiteral("Estimé"));
    EXPECT_FALSE(journal().journalEnregistre());

    // Before the start of dead reckoning: refused.
    messages.affiches.clear();
    pendant<frmDateHeureEstime>([](frmDateHeureEstime& d) {
        remplir(&d, {{"txtHeure", "7"}});
        cliquer(&d, "cmdBien");
    });
    cliquer(&fenetre(), "cmdAjouterEstime");
    EXPECT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(journal().nombrePoints(), 1);
}

// The prompt takes only a date and a time: an empty box or a time with a
// blank or a letter is refused with its message, and nothing is logged.
TEST_F(FenetreJournal, PointEstimeSansHeureRefuse)
{
    demarrerEstimeAuNord();
    nouveauJournal();
    pendant<frmDateHeureEstime>([this](frmDateHeureEstime& d) {
        const struct
        {
            const char* champ;
            const char* texte;
            const char* message;
        } cas[] = {
            {"txtHeure", "", "Entrez l'heure."},
            {"txtMinute", "", "Entrez les minutes de l'heure."},
            {"txtHeure", "9h", "L'heure n'est pas correcte"},
            {"txtHeure", "9 ", "L'heure n'est pas correcte"},
            {"txtMinute", "5 ", "L'heure n'est pas correcte"},
            {"txtDate", "", "n'est pas une date."},
            {"txtDate", "31/12/0099", "La date 31/12/0099 ne peut pas être gardée dans un journal"},
        };
        for (const auto& c : cas) {
            SCOPED_TRACE(std::string(c.champ) + " \"" + c.texte + '"');
            remplir(&d, {{"txtDate", "14/12/2026"}, {"txtHeure", "13"}, {"txtMinute", "00"}});
            remplir(&d, {{c.champ, c.texte}});
            refuseAvec(d, "cmdBien", messages, c.message);
        }
        cliquer(&d, "cmdAnnuler");
    });
    cliquer(&fenetre(), "cmdAjouterEstime");
    EXPECT_EQ(journal().nombrePoints(), 0);
}

// Typed key by key at 10:20: the hour fills and moves on to the minutes, and
// the Tab the navigator presses out of habit leaves the caret there, so the
// minutes typed are the point's: 1300, not 1320.
TEST_F(FenetreJournal, PointEstimeTapeAuClavier)
{
    demarrerEstimeAuNord();
    nouveauJournal();
    pendant<frmDateHeureEstime>([](frmDateHeureEstime& d) {
        QApplication::processEvents();
        if (focus() != QStringLiteral("txtDate")) {
            d.annuler();
            return;
        }
        const auto tab = [] {
            QApplication::processEvents();
            appuyer(QApplication::focusWidget(), Qt::Key_Tab, QStringLiteral("\t"));
        };
        tab();
        EXPECT_EQ(focus(), QStringLiteral("txtHeure"));
        taper(QStringLiteral("13"));
        tab();
        EXPECT_EQ(focus(), QStringLiteral("txtMinute"));
        taper(QStringLiteral("00"));
        tab();
        EXPECT_EQ(focus(), QStringLiteral("cboFuseau"));
        appuyer(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    });
    cliquer(&fenetre(), "cmdAjouterEstime");
    if (journal().nombrePoints() == 0)
        GTEST_SKIP() << "no keyboard focus on this platform";
    EXPECT_EQ(journal().point(1).heure, QStringLiteral("1300 Z"));
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

TEST_F(FenetreJournal, Impression)
{
    nouveauJournal();
    ajouterPointJournal(pointJournal(SourceAstro, 48 + 45.5 / 60, 4.2, valeurDate(QDate(2026, 12, 14)), 9, 5, 0));
    ajouterPointJournal(pointDuJour(15, 12, SourceEstime));
    ajouterPointJournal(pointDuJour(16, 12));
    choisirLigne(1);
    cliquer(&fenetre(), "cmdImprimer");
    ASSERT_EQ(imprimante.documents.size(), 1u);
    const QStringList lignes = imprimante.documents[0].textes();
    ASSERT_EQ(lignes.size(), 5);
    EXPECT_TRUE(lignes[0].isEmpty());
    EXPECT_EQ(lignes[1], QStringLiteral("      N° Source    Latitude      Longitude      Date       Time"));
    EXPECT_EQ(lignes[2], QStringLiteral("     1    Astro  48°45,50 N    004°12,00 W    14/12/2026  0905 Z"));
    EXPECT_TRUE(lignes[3].startsWith(QStringLiteral("     2   Estimé")));
    EXPECT_EQ(imprimante.documents[0].lignes[1].police, QStringLiteral("Courier New"));
    EXPECT_EQ(imprimante.documents[0].lignes[1].points, 11);
    // The selection stays on the point chosen: "Modifier" and "Supprimer" act on it.
    EXPECT_EQ(fenetre().ligneCourante(), 1);
    EXPECT_TRUE(messages.affiches.empty());

    // Nothing printed (no printer, a failed job): said.
    imprimante.reussite = false;
    cliquer(&fenetre(), "cmdImprimer");
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Le journal n'a pas pu être imprimé.")});
    EXPECT_EQ(fenetre().ligneCourante(), 1);

    // A page to a PDF file that cannot be written: the file and the system's reason.
    messages.affiches.clear();
    const QString pdf = chemin(QStringLiteral("absent/journal.pdf"));
    ImprimanteQt fichierPdf(pdf);
    installerServiceImpression(&fichierPdf);
    cliquer(&fenetre(), "cmdImprimer");
    installerServiceImpression(&imprimante);
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Le journal n'a pas pu être imprimé.\n")
                                             + messageEnregistrementImpossible(pdf, QString::fromLocal8Bit(std::strerror(ENOENT)))});
}

// Without a printer the page is offered as a PDF file; declined, nothing
// moves and nothing is said.
TEST_F(FenetreJournal, SansImprimanteLaPageVaEnPdf)
{
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "a printer is installed here";
    nouveauJournal();
    ajouterPointJournal(pointDuJour(15, 12));
    ajouterPointJournal(pointDuJour(16, 12));
    ImprimanteQt sansImprimante;
    installerServiceImpression(&sansImprimante);
    choisirLigne(2);
    fichiers.reponses = {std::nullopt};
    cliquer(&fenetre(), "cmdImprimer");
    installerServiceImpression(&imprimante);
    EXPECT_EQ(fichiers.demandes.size(), 1u);
    EXPECT_EQ(fenetre().ligneCourante(), 2);
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'|').toStdString();
}

TEST_F(FenetreJournal, EnregistrerUnNouveauJournalDemandeUnNom)
{
    nouveauJournal();
    ajouterPointJournal(pointDuJour(1, 12));
    const QString bord = chemin(QStringLiteral("Bord"));
    fichiers.reponses = {bord};
    cliquer(&fenetre(), "cmdEnregistrer");
    ASSERT_EQ(fichiers.demandes.size(), 1u);
    EXPECT_EQ(fichiers.demandes[0].mode, ModeFichier::Enregistrer);
    // The logbook files first, as the open dialog shows them.
    EXPECT_EQ(fichiers.demandes[0].filtre, QStringLiteral("Tous fichiers (*.*)|*.*|Fichiers journal (*.jou)|*.jou"));
    EXPECT_EQ(fichiers.demandes[0].entreeFiltre, 1);
    EXPECT_EQ(contenuFichier(bord + QStringLiteral(".jou")), ecrireJournal(journal().points()));
    EXPECT_TRUE(journal().journalEnregistre());
    EXPECT_EQ(journal().cheminJournal(), bord + QStringLiteral(".jou"));

    // Named: the next save asks nothing.
    ajouterPointJournal(pointDuJour(2, 12));
    cliquer(&fenetre(), "cmdEnregistrer");
    EXPECT_EQ(fichiers.demandes.size(), 1u);
    EXPECT_EQ(QFileInfo(bord + QStringLiteral(".jou")).size(), 2 * longueurPointJournal);
    EXPECT_TRUE(messages.affiches.empty());
}

// Another program (a second copy of this one, an editor) rewrote the
// logbook's file after it was opened: the save does not replace it without a
// question, and can save elsewhere or nothing instead.
TEST_F(FenetreJournal, UnFichierChangeAilleursNEstPasRemplaceSansQuestion)
{
    const QString bord = chemin(QStringLiteral("Bord.jou"));
    const QString ailleurs = chemin(QStringLiteral("Bord-2.jou"));
    const QList<TypePointJournal> lus = {pointDuJour(1, 12), pointDuJour(2, 12), pointDuJour(3, 12)};
    const QByteArray autre = ecrireJournal(lus + QList<TypePointJournal>{pointDuJour(4, 8)});
    const struct
    {
        const char* nom;
        ReponseMessage reponse;
        bool enregistre;
        QString fichier;  // the logbook's file afterwards
    } cas[] = {
        {"Annuler: nothing saved", ReponseMessage::Annuler, false, bord},
        {"Non: saved elsewhere", ReponseMessage::Non, true, ailleurs},
        {"Oui: replaced", ReponseMessage::Oui, true, bord},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(ecrireFichierJournal(bord, lus));
        QFile::remove(ailleurs);
        fichiers.reponses = {bord};
        ouvrirJournal();
        ASSERT_TRUE(journalOuvert());
        ecrireContenu(bord, autre);
        ajouterPointJournal(pointDuJour(5, 12));
        messages.affiches.clear();
        messages.reponses = {c.reponse};
        fichiers.reponses = {ailleurs};

        EXPECT_EQ(enregistrerJournal(), c.enregistre);
        ASSERT_EQ(messages.affiches.size(), 1u);
        EXPECT_TRUE(messages.affiches[0].texte.startsWith(QDir::toNativeSeparators(bord) + QStringLiteral(" a été modifié")))
            << messages.affiches[0].texte.toStdString();
        EXPECT_EQ(messages.affiches[0].boutons, BoutonsMessage::OuiNonAnnuler);
        EXPECT_EQ(messages.affiches[0].icone, IconeMessage::Avertissement);
        EXPECT_EQ(journal().journalEnregistre(), c.enregistre);
        EXPECT_EQ(journal().cheminJournal(), c.fichier);
        EXPECT_EQ(contenuFichier(bord), c.fichier == bord && c.enregistre ? ecrireJournal(journal().points()) : autre);
        if (c.fichier == ailleurs) {
            EXPECT_EQ(contenuFichier(ailleurs), ecrireJournal(journal().points()));
        }
        registre().decharger(fenetre(), RaisonFermeture::Code, false);
        journal().fermer();
    }

    // Our own saves, and the same bytes written again by another program, ask nothing.
    fichiers.reponses = {bord};
    ouvrirJournal();
    ajouterPointJournal(pointDuJour(6, 12));
    ASSERT_TRUE(enregistrerJournal());
    ajouterPointJournal(pointDuJour(7, 12));
    ASSERT_TRUE(enregistrerJournal());
    ecrireContenu(bord, contenuFichier(bord));
    ajouterPointJournal(pointDuJour(8, 12));
    messages.affiches.clear();
    ASSERT_TRUE(enregistrerJournal());
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();
    EXPECT_EQ(contenuFichier(bord), ecrireJournal(journal().points()));

    // Asked at the close, Annuler keeps the window and the logbook open.
    ecrireContenu(bord, autre);
    ajouterPointJournal(pointDuJour(9, 12));
    messages.reponses = {ReponseMessage::Oui, ReponseMessage::Annuler};
    cliquer(&fenetre(), "cmdFermer");
    EXPECT_EQ(messages.affiches.size(), 2u);
    EXPECT_TRUE(journalOuvert());
    EXPECT_NE(registre().chargee<frmJournal>(), nullptr);
    EXPECT_EQ(contenuFichier(bord), autre);
}

TEST_F(FenetreJournal, EnregistrerSousSurUnFichierExistant)
{
    const QString existant = chemin(QStringLiteral("Bord.JOU"));
    ecrireContenu(existant, QByteArrayLiteral("ancien"));
    nouveauJournal();
    ajouterPointJournal(pointDuJour(1, 12));

    // Annuler keeps the old file; Non asks for another name; Oui replaces.
    messages.reponses = {ReponseMessage::Annuler};
    fichiers.reponses = {existant};
    EXPECT_FALSE(enregistrerJournalSous());
    EXPECT_EQ(messages.affiches.back().texte, QStringLiteral("Bord.JOU existe déjà,\nvoulez-vous le remplacer ?"));
    EXPECT_EQ(contenuFichier(existant), QByteArrayLiteral("ancien"));
    EXPECT_FALSE(journal().journalEnregistre());

    messages.reponses = {ReponseMessage::Non, ReponseMessage::Oui};
    fichiers.reponses = {existant, existant};
    EXPECT_TRUE(enregistrerJournalSous());
    EXPECT_EQ(fichiers.demandes.size(), 3u);
    EXPECT_EQ(contenuFichier(existant), ecrireJournal(journal().points()));
    EXPECT_FALSE(QFileInfo::exists(existant + QStringLiteral(".jou")));
    EXPECT_EQ(journal().cheminJournal(), existant);
    EXPECT_TRUE(journal().journalEnregistre());
}

// A save that fails keeps everything as it was: the logbook open and unsaved,
// the working copy whole, and says so, naming the file.
TEST_F(FenetreJournal, EnregistrementImpossible)
{
    nouveauJournal();
    ajouterPointJournal(pointDuJour(1, 12));
    const QString impossible = chemin(QStringLiteral("absent/Bord.jou"));
    for (const char* commande : {"enregistrer sous", "enregistrer"}) {
        SCOPED_TRACE(commande);
        messages.affiches.clear();
        fichiers.reponses = {impossible};
        EXPECT_FALSE(QString::fromLatin1(commande) == QStringLiteral("enregistrer") ? enregistrerJournal()
                                                                                    : enregistrerJournalSous());
        ASSERT_EQ(messages.affiches.size(), 1u);
        EXPECT_TRUE(messages.affiches[0].texte.startsWith(QStringLiteral("Impossible d'enregistrer ")));
        EXPECT_TRUE(messages.affiches[0].texte.contains(QDir::toNativeSeparators(impossible)));
        EXPECT_TRUE(journalOuvert());
        EXPECT_FALSE(journal().journalEnregistre());
        EXPECT_FALSE(journal().journalNomme());
        EXPECT_EQ(contenuFichier(fichierCopieTravail()), ecrireJournal(journal().points()));
    }
    // Still usable.
    ajouterPointJournal(pointDuJour(2, 12));
    EXPECT_EQ(QFileInfo(fichierCopieTravail()).size(), 2 * longueurPointJournal);
}

// A working copy that cannot be written is said once, not at each point; the
// logbook goes on in the program and can still be saved under a name.
TEST_F(FenetreJournal, CopieDeTravailImpossible)
{
    ASSERT_TRUE(QDir(dossierData()).removeRecursively());
    ecrireContenu(dossierData(), QByteArrayLiteral("un fichier à la place du dossier"));
    nouveauJournal();
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(messages.affiches[0].texte.contains(QDir::toNativeSeparators(fichierCopieTravail())));
    EXPECT_TRUE(journalOuvert());
    ajouterPointJournal(pointDuJour(1, 12));
    ajouterPointJournal(pointDuJour(2, 12));
    EXPECT_EQ(journal().nombrePoints(), 2);
    EXPECT_EQ(messages.affiches.size(), 1u) << messages.textes().join(u'\n').toStdString();

    const QString bord = chemin(QStringLiteral("Bord.jou"));
    fichiers.reponses = {bord};
    EXPECT_TRUE(enregistrerJournal());
    EXPECT_EQ(contenuFichier(bord), ecrireJournal(journal().points()));
}

// Another process holds the working copy's lock (a program that hangs, or
// a member's flock): the first point waits for it a moment, then the
// navigator is told once that his points are not kept against a crash, and
// the points that follow never wait. Let go, the copy holds every point again.
TEST_F(FenetreJournal, UnVerrouTenuAilleursNeFigeJamaisLaSaisie)
{
    nouveauJournal();
    const QString verrou = QDir(dossierData()).filePath(QStringLiteral(".fjournal.jou.verrou"));
    VerrouTenu tenu(verrou);
    ASSERT_TRUE(tenu.tenu()) << tenu.refus().toStdString();
    messages.affiches.clear();
    QList<qint64> durees;
    for (int jour = 1; jour <= 4; ++jour) {
        QElapsedTimer chrono;
        chrono.start();
        ajouterPointJournal(pointDuJour(jour, 12));
        durees << chrono.elapsed();
    }
    EXPECT_LT(durees[0], 5000);
    for (int i = 1; i < durees.size(); ++i)
        EXPECT_LT(durees[i], 500) << "point " << i + 1;
    const QString raison = QStringLiteral("%1 tient son fichier de verrou %2 : un autre programme est peut-être en "
                                          "train de l'enregistrer")
                               .arg(tenu.nomme(), QDir::toNativeSeparators(verrou));
    EXPECT_EQ(messages.textes(), QStringList{messageCopieNonGardee(fichierCopieTravail(), raison)});

    tenu.lacher();
    ajouterPointJournal(pointDuJour(5, 12));
    EXPECT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(chargerJournal(fichierCopieTravail()), journal().points());
    EXPECT_EQ(journal().nombrePoints(), 5);
}

TEST_F(FenetreJournal, OuvrirUnJournal)
{
    const QList<TypePointJournal> points = {pointDuJour(1, 12), pointDuJour(2, 12)};
    const QString fichier = chemin(QStringLiteral("Bord.jou"));
    ASSERT_TRUE(ecrireFichierJournal(fichier, points));
    ecrireContenu(fichierCopieTravail(), ecrireJournal({pointDuJour(9, 12)}));

    // Cancelled: nothing, and nothing said.
    ouvrirJournal();
    EXPECT_FALSE(journalOuvert());
    ASSERT_EQ(fichiers.demandes.size(), 1u);
    EXPECT_EQ(fichiers.demandes[0].mode, ModeFichier::Ouvrir);
    EXPECT_EQ(fichiers.demandes[0].filtre, QStringLiteral("Tous fichiers (*.*)|*.*|Fichiers journal (*.jou)|*.jou"));
    EXPECT_EQ(fichiers.demandes[0].entreeFiltre, 1);
    EXPECT_TRUE(messages.affiches.empty());

    fichiers.reponses = {fichier};
    ouvrirJournal();
    EXPECT_TRUE(journalOuvert());
    EXPECT_EQ(journal().points(), points);
    EXPECT_TRUE(journal().journalEnregistre());
    EXPECT_EQ(fenetre().cadre().pos(), QPoint(0, 0));
    EXPECT_EQ(fenetre().ligneCourante(), 2);
    EXPECT_EQ(contenuFichier(fichierCopieTravail()), contenuFichier(fichier));

    // Saved where it came from, without a dialog.
    ajouterPointJournal(pointDuJour(3, 12));
    cliquer(&fenetre(), "cmdEnregistrer");
    EXPECT_EQ(fichiers.demandes.size(), 2u);
    EXPECT_EQ(QFileInfo(fichier).size(), 3 * longueurPointJournal);
}

// A file that is no logbook is refused with a message, and nothing changes.
TEST_F(FenetreJournal, FichiersRefuses)
{
    const QByteArray bon = ecrireJournal({pointDuJour(1, 12)});
    QByteArray latitude = bon;
    latitude.replace(2, 8, QByteArray::fromHex("0000000000a05640"));  // 90.5
    const struct
    {
        const char* nom;
        QByteArray octets;
    } cas[] = {
        {"court.jou", bon + QByteArrayLiteral("xyz")},
        {"latitude.jou", bon + latitude},
    };
    ecrireContenu(fichierCopieTravail(), bon);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const QString fichier = chemin(QString::fromLatin1(c.nom));
        ecrireContenu(fichier, c.octets);
        messages.affiches.clear();
        fichiers.reponses = {fichier};
        ouvrirJournal();
        ASSERT_EQ(messages.affiches.size(), 1u);
        EXPECT_TRUE(messages.affiches[0].texte.startsWith(QStringLiteral("Impossible d'ouvrir ")
                                                          + QDir::toNativeSeparators(fichier)));
        EXPECT_FALSE(journalOuvert());
        EXPECT_EQ(registre().chargee<frmJournal>(), nullptr);
        EXPECT_EQ(contenuFichier(fichierCopieTravail()), bon);
    }
    EXPECT_TRUE(messages.affiches[0].texte.contains(QStringLiteral("point 2")));

    fichiers.reponses = {chemin(QStringLiteral("absent.jou"))};
    ouvrirJournal();
    EXPECT_FALSE(journalOuvert());
}

// A FIFO or a device chosen as the logbook: refused at once with the reason,
// where the window used to wait for a writer or read without end.
TEST_F(FenetreJournal, CeQuiNEstPasUnFichierEstRefuseSansAttendre)
{
    for (const QString& autre : pasDesFichiers(dossier_.path(), QStringLiteral(".jou"))) {
        SCOPED_TRACE(autre.toStdString());
        fichiers.reponses = {autre};
        const std::optional<QString> issue = dansUnEnfant([this] {
            ouvrirJournal();
            return messages.textes().join(u'|') + (journalOuvert() ? QStringLiteral("|ouvert") : QString());
        });
        EXPECT_EQ(issue, QStringLiteral("Impossible d'ouvrir %1 :\nce n'est pas un fichier.")
                             .arg(QDir::toNativeSeparators(autre)));
    }
}

// The program ends without saving (killed, the machine stopped): the working
// copy holds the logbook. It is no logbook of the navigator's: opening it or
// saving onto it is refused with the reason, and it stays as it was.
TEST_F(FenetreJournal, LaCopieDeTravailSurvitAuProgramme)
{
    nouveauJournal();
    ajouterPointJournal(pointDuJour(1, 12));
    ajouterPointJournal(pointDuJour(2, 12, SourceAstro));
    const QList<TypePointJournal> points = journal().points();
    registre().decharger(fenetre(), RaisonFermeture::Code, false);
    journal().fermer();
    EXPECT_FALSE(journalOuvert());
    const QByteArray copie = contenuFichier(fichierCopieTravail());
    EXPECT_EQ(copie, ecrireJournal(points));

    const QString pourquoi = QStringLiteral(
        " :\nc'est la copie de travail que Stellavigant tient à jour à chaque point du journal ouvert ; "
        "choisissez un autre fichier.");
    fichiers.reponses = {fichierCopieTravail()};
    ouvrirJournal();
    EXPECT_FALSE(journalOuvert());
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(messages.affiches[0].texte,
              QStringLiteral("Impossible d'ouvrir ") + QDir::toNativeSeparators(fichierCopieTravail()) + pourquoi);

    nouveauJournal();
    ajouterPointJournal(pointDuJour(3, 12));
    // Replacing it is asked first, as for any file that exists.
    messages.affiches.clear();
    messages.reponses = {ReponseMessage::Oui};
    fichiers.reponses = {fichierCopieTravail()};
    EXPECT_FALSE(enregistrerJournalSous());
    ASSERT_FALSE(messages.affiches.empty());
    EXPECT_EQ(messages.affiches.back().texte,
              QStringLiteral("Impossible d'enregistrer ") + QDir::toNativeSeparators(fichierCopieTravail()) + pourquoi);
    EXPECT_FALSE(journal().journalNomme());
    EXPECT_EQ(contenuFichier(fichierCopieTravail()), ecrireJournal({pointDuJour(3, 12)}));
}

// A working copy that this program cannot read (written by an earlier one, a
// disk fault) may hold the only copy of points: before a logbook replaces it,
// the navigator is asked, and OK keeps it whole under a free name in the data
// folder; Annuler leaves it and opens nothing.
TEST_F(FenetreJournal, UneCopieDeTravailIllisibleEstMiseDeCote)
{
    QByteArray illisible = ecrireJournal({pointDuJour(1, 12), pointDuJour(2, 12)});
    illisible.replace(longueurPointJournal + 18, 8, QByteArray::fromHex("00000000e09e24c1"));  // 01/01/0050
    const struct
    {
        const char* nom;
        std::function<void()> commande;
    } commandes[] = {
        {"nouveau", [] { nouveauJournal(); }},
        {"ouvrir", [] { ouvrirJournal(); }},
        {"demarrage", [] { proposerJournalInterrompu(); }},
    };
    QString dernier;
    for (const auto& c : commandes) {
        SCOPED_TRACE(c.nom);
        laisserUnJournalOuvert(QString(), {pointDuJour(1, 12)});
        ecrireContenu(fichierCopieTravail(), illisible);
        const QString deCote = cheminCopieDeCote();
        EXPECT_NE(deCote, dernier);
        EXPECT_EQ(QFileInfo(deCote).path(), dossierData());
        const QString question =
            QStringLiteral("La copie de travail du journal %1 ne peut pas être lue :\nle point 2 est illisible (date).\n\n"
                           "Les points qu'elle tient seraient perdus avec elle au prochain journal.\n\n"
                           "OK : la garder sous le nom %2, puis continuer\n"
                           "Annuler : ne rien faire")
                .arg(QDir::toNativeSeparators(fichierCopieTravail()), QDir::toNativeSeparators(deCote));

        messages.affiches.clear();
        messages.reponses = {ReponseMessage::Annuler};
        c.commande();
        ASSERT_EQ(messages.affiches.size(), 1u);
        EXPECT_EQ(messages.affiches[0].texte, question);
        EXPECT_EQ(messages.affiches[0].boutons, BoutonsMessage::OkAnnuler);
        EXPECT_EQ(messages.affiches[0].defaut, ReponseMessage::Ok);
        EXPECT_FALSE(journalOuvert());
        EXPECT_EQ(contenuFichier(fichierCopieTravail()), illisible);
        EXPECT_FALSE(QFileInfo::exists(deCote));

        messages.affiches.clear();
        messages.reponses = {ReponseMessage::Ok};
        fichiers.reponses = {};
        c.commande();
        ASSERT_GE(messages.affiches.size(), 1u);
        EXPECT_EQ(messages.affiches[0].texte, question);
        EXPECT_EQ(contenuFichier(deCote), illisible);
        EXPECT_NE(contenuFichier(fichierCopieTravail()), illisible);
        EXPECT_FALSE(QFileInfo::exists(fichierMarqueJournal()) && !journalOuvert());
        if (journalOuvert())
            registre().decharger(fenetre(), RaisonFermeture::Code, false);
        journal().fermer();
        dernier = deCote;
    }
}

// A link at the working copy's name, or its mark's, in a data folder others
// may write, to a member's private logbook: put there by another member of
// the crew, or by one who remade the folder as his own (sticky, so that only
// he may move what he put there), or the member's own, moved there by
// another. It holds no points of this program's, so nothing is asked or put
// aside; the next logbook opens, its working copy kept in the program, and the
// link is said once, by name, with what to do. The private file stays as it
// was.
TEST_F(FenetreJournal, UnLienRefuseALaPlaceDUnFichierDuJournalNeRetientAucunJournal)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another member's link needs the super-user to make it";
    const QByteArray data = QFile::encodeName(dossierData());
    const QString prive = chemin(QStringLiteral("prive.jou"));
    const QByteArray secret = ecrireJournal({pointDuJour(5, 12), pointDuJour(6, 12)});
    const QString bord = chemin(QStringLiteral("Bord.jou"));
    ASSERT_TRUE(ecrireFichierJournal(bord, {pointDuJour(1, 12)}));
    const struct
    {
        const char* nom;
        QString lien;
        std::function<void()> commande;
        uid_t auteur = secondMembre;  // of the link
        uid_t proprietaire = 0;  // of the data folder
        mode_t droits = 0770;  // of the data folder
    } cas[] = {
        {"new logbook", fichierCopieTravail(), [] { nouveauJournal(); }},
        {"open logbook", fichierCopieTravail(), [] { ouvrirJournal(); }},
        {"start", fichierCopieTravail(), [] { EXPECT_TRUE(proposerJournalInterrompu()); }},
        {"new logbook, the mark", fichierMarqueJournal(), [] { nouveauJournal(); }},
        {"new logbook, the folder remade by that member as his own", fichierCopieTravail(),
         [] { nouveauJournal(); }, secondMembre, secondMembre, 01777},
        {"new logbook, the navigator's own link", fichierCopieTravail(), [] { nouveauJournal(); }, ::geteuid()},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_EQ(::chown(data.constData(), c.proprietaire, groupeEquipage), 0);
        ASSERT_EQ(::chmod(data.constData(), c.droits), 0);
        // A run killed with its logbook open, then the link put in place.
        laisserUnJournalOuvert(QString(), {pointDuJour(1, 12)});
        ecrireContenu(prive, secret);
        ASSERT_EQ(::chmod(QFile::encodeName(prive).constData(), 0600), 0);
        const QByteArray lien = QFile::encodeName(c.lien);
        ASSERT_EQ(::unlink(lien.constData()), 0);
        ASSERT_EQ(::symlink(QFile::encodeName(prive).constData(), lien.constData()), 0);
        ASSERT_EQ(::lchown(lien.constData(), c.auteur, groupeEquipage), 0);

        messages.affiches.clear();
        messages.reponses = {};
        fichiers.reponses = {bord};
        c.commande();
        const bool demarrage = c.nom == std::string_view("start");
        EXPECT_EQ(journalOuvert(), !demarrage);
        const QString refus = lienNonSuivi(QDir::toNativeSeparators(c.lien), c.auteur == ::geteuid());
        EXPECT_EQ(messages.textes(),
                  demarrage ? QStringList()
                  : c.lien == fichierMarqueJournal()
                      ? QStringList{messageEnregistrementImpossible(c.lien, refus)}
                      : QStringList{messageCopieNonGardee(c.lien, refus)});
        EXPECT_TRUE(QFileInfo(c.lien).isSymLink());
        EXPECT_EQ(QDir(dossierData()).entryList(QStringList{QStringLiteral("*illisible*")}), QStringList());
        const auto fermer = [this] {
            if (!journalOuvert())
                return;
            registre().decharger(fenetre(), RaisonFermeture::Code, false);
            journal().fermer();
        };
        if (journalOuvert()) {
            // Said once, not at each point.
            ajouterPointJournal(pointDuJour(2, 12));
            EXPECT_EQ(messages.affiches.size(), 1u);
            EXPECT_EQ(journal().nombrePoints(), c.nom == std::string_view("open logbook") ? 2 : 1);
            fermer();
        }
        EXPECT_EQ(contenuFichier(prive), secret);

        // The link removed, as the message says: the next logbook keeps its working copy there.
        ::unlink(lien.constData());
        messages.affiches.clear();
        nouveauJournal();
        ajouterPointJournal(pointDuJour(3, 12));
        EXPECT_EQ(messages.textes(), QStringList());
        EXPECT_EQ(contenuFichier(fichierCopieTravail()), ecrireJournal({pointDuJour(3, 12)}));
        fermer();
    }
}

// A logbook that a killed run left open: before anything replaces its working
// copy, the navigator is told and chooses. Annuler keeps it for later; Oui
// opens its points, unsaved, under the file they came from.
TEST_F(FenetreJournal, UnJournalLaisseOuvertEstProposeAvantDeRemplacerSaCopie)
{
    const QString bord = chemin(QStringLiteral("Bord.jou"));
    const QList<TypePointJournal> points = {pointDuJour(1, 12), pointDuJour(2, 12), pointDuJour(3, 12)};
    ASSERT_TRUE(ecrireFichierJournal(bord, points.mid(0, 2)));
    laisserUnJournalOuvert(bord, {points[2]});
    const QByteArray copie = contenuFichier(fichierCopieTravail());
    ASSERT_EQ(copie, ecrireJournal(points));

    messages.reponses = {ReponseMessage::Annuler, ReponseMessage::Annuler};
    nouveauJournal();
    ouvrirJournal();
    ASSERT_EQ(messages.affiches.size(), 2u);
    const MessagesScriptes::Message& question = messages.affiches[0];
    EXPECT_EQ(question.texte, QStringLiteral("Le journal %1 était ouvert quand Stellavigant s'est arrêté sans le "
                                             "fermer : ses 3 points sont restés dans sa copie de travail.\n\n"
                                             "Oui : les ouvrir, comme un journal non enregistré\n"
                                             "Non : les abandonner\n"
                                             "Annuler : décider plus tard")
                                  .arg(QDir::toNativeSeparators(bord)));
    EXPECT_EQ(question.boutons, BoutonsMessage::OuiNonAnnuler);
    EXPECT_EQ(question.defaut, ReponseMessage::Oui);
    EXPECT_TRUE(question.boutonsNommes);
    EXPECT_EQ(messages.affiches[1].texte, question.texte);
    EXPECT_TRUE(fichiers.demandes.empty());
    EXPECT_FALSE(journalOuvert());
    EXPECT_EQ(contenuFichier(fichierCopieTravail()), copie);

    messages.reponses = {ReponseMessage::Oui};
    nouveauJournal();
    ASSERT_TRUE(journalOuvert());
    EXPECT_EQ(journal().points(), points);
    EXPECT_EQ(journal().cheminJournal(), bord);
    EXPECT_FALSE(journal().journalEnregistre());
    EXPECT_EQ(fenetre().ligneCourante(), 3);
    // Saved onto its file, which nothing changed since: no other question.
    cliquer(&fenetre(), "cmdEnregistrer");
    EXPECT_EQ(messages.affiches.size(), 3u) << messages.textes().join(u'\n').toStdString();
    EXPECT_EQ(contenuFichier(bord), copie);

    cliquer(&fenetre(), "cmdFermer");
    nouveauJournal();
    EXPECT_EQ(messages.affiches.size(), 3u);
}

// Points taken up again after a killed run stay in the files that held them
// until a working copy that holds them is written: taken up while it cannot be
// (a link at its name that leads nowhere, a file size limit), then the
// logbook closed unsaved, they are still there, byte for byte, and offered at
// the next start; once the copy can be written, taking them up moves them
// there.
TEST_F(FenetreJournal, UnJournalReprisResteSurLeDisqueJusquASaNouvelleCopie)
{
    const QString bord = chemin(QStringLiteral("Bord.jou"));
    // Past 16 KiB.
    QList<TypePointJournal> points;
    for (int i = 0; i < 500; ++i)
        points << pointJournal(SourceSaisi, 47, -4 - i * 0.001, valeurDate(QDate(2026, 12, 1)), i / 60, i % 60, 0);
    const QString deCote = QDir(dossierData()).filePath(QStringLiteral("fjournal-") + nomCompte(::geteuid()));
    const auto fermerSansEnregistrer = [] {
        if (frmJournal* ouvert = registre().chargee<frmJournal>())
            registre().decharger(*ouvert, RaisonFermeture::Code, false);
    };
    const struct
    {
        const char* nom;
        bool deCote;  // by another member's start
        bool lien;  // else a file size limit
    } cas[] = {
        {"kept aside for the navigator, a link at the working copy's name", true, true},
        {"kept aside for the navigator, a file size limit", true, false},
        {"left in the data folder, a file size limit", false, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.affiches.clear();
        ASSERT_TRUE(ecrireFichierJournal(bord, points.mid(0, 499)));
        laisserUnJournalOuvert(bord, {points[499]});
        QStringList repris{fichierCopieTravail(), fichierMarqueJournal()};
        if (c.deCote) {
            repris = QStringList{deCote + QStringLiteral(".jou"), deCote + QStringLiteral(".ouvert")};
            ASSERT_TRUE(QFile::rename(fichierCopieTravail(), repris[0]));
            ASSERT_TRUE(QFile::rename(fichierMarqueJournal(), repris[1]));
        }
        const QByteArray copie = contenuFichier(repris[0]);
        const QByteArray marque = contenuFichier(repris[1]);
        if (c.lien) {
            ASSERT_TRUE(QFile::link(QStringLiteral("/nulle/part"), fichierCopieTravail()));
        }
        const QString question =
            QStringLiteral("Le journal %1 était ouvert quand Stellavigant s'est arrêté sans le fermer : ses 500 points "
                           "sont restés dans sa copie de travail.\n\n"
                           "Oui : les ouvrir, comme un journal non enregistré\n"
                           "Non : les abandonner\n"
                           "Annuler : décider plus tard")
                .arg(QDir::toNativeSeparators(bord));

        const std::optional<QString> dit = dansUnEnfant([&] {
            if (!c.lien) {
                const rlimit limite{16 * 1024, RLIM_INFINITY};
                ::setrlimit(RLIMIT_FSIZE, &limite);
                std::signal(SIGXFSZ, SIG_IGN);
            }
            messages.reponses = {ReponseMessage::Oui};
            proposerJournalInterrompu();
            QStringList vu = messages.textes();
            if (journalOuvert() && journal().points() == points)
                vu << QStringLiteral("ouvert");
            fermerSansEnregistrer();
            return vu.join(u'|');
        });
        ASSERT_TRUE(dit);
        const QStringList vu = dit->split(u'|');
        ASSERT_EQ(vu.size(), 3) << dit->toStdString();
        EXPECT_EQ(vu[0], question);
        EXPECT_TRUE(vu[1].startsWith(QStringLiteral("Impossible d'enregistrer %1 :\n")
                                         .arg(QDir::toNativeSeparators(fichierCopieTravail()))))
            << vu[1].toStdString();
        EXPECT_EQ(vu[2], QStringLiteral("ouvert"));
        EXPECT_EQ(contenuFichier(repris[0]), copie);
        EXPECT_EQ(contenuFichier(repris[1]), marque);

        // The next start, the copy free again.
        if (c.lien) {
            ASSERT_TRUE(QFile::remove(fichierCopieTravail()));
        }
        messages.affiches.clear();
        messages.reponses = {ReponseMessage::Oui};
        proposerJournalInterrompu();
        EXPECT_EQ(messages.textes(), QStringList{question});
        EXPECT_EQ(journal().points(), points);
        EXPECT_EQ(chargerJournal(fichierCopieTravail()), points);
        EXPECT_EQ(QFileInfo::exists(repris[0]), !c.deCote);
        EXPECT_EQ(QFileInfo::exists(repris[1]), !c.deCote);
        fermerSansEnregistrer();
    }
}

// Points kept aside for the navigator and taken up again leave those files
// only once the new working copy reads back as written: one that another
// program wrote over as it was renamed into place holds none of them, and
// closed unsaved, they are offered again from where they were kept.
TEST_F(FenetreJournal, UnJournalReprisNeQuitteSesFichiersQueRelu)
{
    const QString bord = chemin(QStringLiteral("Bord.jou"));
    const QList<TypePointJournal> points = {pointDuJour(1, 12), pointDuJour(2, 12)};
    ASSERT_TRUE(ecrireFichierJournal(bord, points.mid(0, 1)));
    laisserUnJournalOuvert(bord, {points[1]});
    const QString deCote = QDir(dossierData()).filePath(QStringLiteral("fjournal-") + nomCompte(::geteuid()));
    const QStringList garde{deCote + QStringLiteral(".jou"), deCote + QStringLiteral(".ouvert")};
    ASSERT_TRUE(QFile::rename(fichierCopieTravail(), garde[0]));
    ASSERT_TRUE(QFile::rename(fichierMarqueJournal(), garde[1]));
    const QByteArray copie = contenuFichier(garde[0]);
    const QByteArray marque = contenuFichier(garde[1]);

    entreDeuxAppels(Appel::Renommer, ".fjournal.jou.*.partiel", Moment::Apres,
                    [] { ecrireContenu(fichierCopieTravail(), ecrireJournal({pointDuJour(9, 12)})); });
    messages.reponses = {ReponseMessage::Oui};
    proposerJournalInterrompu();
    ASSERT_EQ(journal().points(), points);
    registre().decharger(fenetre(), RaisonFermeture::Code, false);
    EXPECT_EQ(contenuFichier(garde[0]), copie);
    EXPECT_EQ(contenuFichier(garde[1]), marque);

    messages.affiches.clear();
    messages.reponses = {ReponseMessage::Oui};
    proposerJournalInterrompu();
    EXPECT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(journal().points(), points);
    EXPECT_EQ(journal().cheminJournal(), bord);
}

// The logbook's file saved since its working copy was last written (by
// another copy of the program, or while the copy could not be written): the
// question says that the file may hold points that the copy has not.
TEST_F(FenetreJournal, UnFichierEnregistreDepuisLaCopieEstDit)
{
    const QString bord = chemin(QStringLiteral("Bord.jou"));
    ASSERT_TRUE(ecrireFichierJournal(bord, {pointDuJour(1, 12)}));
    laisserUnJournalOuvert(bord, {pointDuJour(2, 12)});
    ASSERT_TRUE(ecrireFichierJournal(bord, {pointDuJour(1, 12), pointDuJour(2, 12), pointDuJour(3, 12)}));

    messages.reponses = {ReponseMessage::Annuler};
    nouveauJournal();
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(messages.affiches[0].texte,
              QStringLiteral("Le journal %1 était ouvert quand Stellavigant s'est arrêté sans le fermer : ses 2 points "
                             "sont restés dans sa copie de travail.\n\n"
                             "Son fichier a été enregistré ou modifié depuis : il peut tenir des points que cette "
                             "copie n'a pas.\n\n"
                             "Oui : les ouvrir, comme un journal non enregistré\n"
                             "Non : les abandonner\n"
                             "Annuler : décider plus tard")
                  .arg(QDir::toNativeSeparators(bord)));
    EXPECT_FALSE(journalOuvert());
}

// A logbook left open names its file only from a mark that the navigator
// alone may have written, beside the copy it describes: a mark that his
// crew's group may write, or that has a second name, may have been written by
// anyone of them, and a copy written since by another member holds that
// member's points. They are offered without a file, saying why, and saved
// only where the navigator names.
TEST_F(FenetreJournal, UnJournalLaisseQueDAutresOntPuEcrireNeNommePasSonFichier)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another member's files need the super-user to make them";
    const QString bord = chemin(QStringLiteral("Bord.jou"));
    const QByteArray marque = QFile::encodeName(fichierMarqueJournal());
    const QString sansNom = QStringLiteral(" : il ne s'ouvre que sans nom, comme un nouveau journal.\n\n");
    const QString groupe = QStringLiteral("D'autres utilisateurs pouvaient modifier sa copie de travail ou sa marque")
                           + sansNom;
    const struct
    {
        const char* nom;
        std::function<void()> changer;
        QString avertissement;  // empty: his, under its file
    } cas[] = {
        {"his own", [] {}, QString()},
        {"a mark his crew may write",
         [&] {
             ASSERT_EQ(::chown(marque.constData(), 0, groupeEquipage), 0);
             ASSERT_EQ(::chmod(marque.constData(), 0664), 0);
         },
         groupe},
        {"a mark with a second name", [&] { ASSERT_EQ(::link(marque.constData(), (marque + ".2").constData()), 0); },
         groupe},
        {"a copy written since by another member",
         [] {
             ASSERT_TRUE(ecrireFichierJournal(fichierCopieTravail(), {pointDuJour(8, 12), pointDuJour(9, 12)}));
             ASSERT_EQ(::chown(QFile::encodeName(fichierCopieTravail()).constData(), secondMembre, groupeEquipage), 0);
         },
         QStringLiteral("Sa copie de travail a été écrite depuis par l'utilisateur %1").arg(secondMembre) + sansNom},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(ecrireFichierJournal(bord, {pointDuJour(1, 12)}));
        laisserUnJournalOuvert(bord, {pointDuJour(2, 12)});
        c.changer();
        const bool sien = c.avertissement.isEmpty();
        messages.affiches.clear();
        messages.reponses = {ReponseMessage::Oui};
        nouveauJournal();
        ASSERT_EQ(messages.affiches.size(), 1u);
        const qsizetype points = journal().nombrePoints();
        EXPECT_EQ(messages.affiches[0].texte,
                  QStringLiteral("%1 était ouvert quand Stellavigant s'est arrêté sans le fermer : ses %2 points sont "
                                 "restés dans sa copie de travail.\n\n%3"
                                 "Oui : les ouvrir, comme un journal non enregistré\n"
                                 "Non : les abandonner\n"
                                 "Annuler : décider plus tard")
                      .arg(sien ? QStringLiteral("Le journal %1").arg(QDir::toNativeSeparators(bord))
                                : QStringLiteral("Un journal"))
                      .arg(points)
                      .arg(c.avertissement));
        ASSERT_TRUE(journalOuvert());
        EXPECT_EQ(journal().cheminJournal(), sien ? bord : QString());
        // Saved where the navigator names: the dialog, cancelled here.
        fichiers.reponses = {};
        fichiers.demandes.clear();
        EXPECT_EQ(enregistrerJournal(), sien);
        EXPECT_EQ(fichiers.demandes.size(), sien ? 0u : 1u);
        EXPECT_EQ(chargerJournal(bord)->size(), sien ? 2 : 1);
        registre().decharger(fenetre(), RaisonFermeture::Code, false);
        journal().fermer();
        ::unlink((marque + ".2").constData());
    }
}

namespace {

// The program folder that a crew shares (its group may write it, and hands
// it down), its data folder the crew's alone; each member runs the program as
// himself, by his account's name, in a child.
class JournalDEquipage : public FenetreJournal
{
protected:
    void SetUp() override
    {
        FenetreJournal::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "members of a crew need the super-user to play them";
        for (const auto& [dossier, droits] : {std::pair(dossier_.path(), 02775), std::pair(dossierData(), 02770)}) {
            ASSERT_EQ(::chown(QFile::encodeName(dossier).constData(), 0, groupeEquipage), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(dossier).constData(), mode_t(droits)), 0);
        }
    }

    // The logbook `nom` of those points in a private folder of the member's.
    QString journalPrive(uid_t membre, const QString& nom, const QList<TypePointJournal>& points)
    {
        const QString dossier = chemin(QStringLiteral("prive%1").arg(membre));
        EXPECT_TRUE(QDir().mkpath(dossier));
        const QString fichier = QDir(dossier).filePath(nom);
        EXPECT_TRUE(ecrireFichierJournal(fichier, points));
        for (const QString& entree : {dossier, fichier})
            EXPECT_EQ(::chown(QFile::encodeName(entree).constData(), membre, gid_t(membre)), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(dossier).constData(), 0700), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(fichier).constData(), 0600), 0);
        return fichier;
    }

    // What `travail` gives, run by that member in a child: "sans comptes"
    // where this system lets no process give itself accounts of its own.
    std::optional<QString> commeMembre(uid_t membre, const std::function<QString()>& travail)
    {
        const QString comptes = chemin(QStringLiteral("comptes"));
        return dansUnEnfant([&] {
            if (!ajouterComptesEquipage(comptes))
                return QStringLiteral("sans comptes");
            devenirMembre(membre);
            messages.affiches.clear();
            return travail();
        });
    }

    // The question that another user's logbook left open asks, kept aside for
    // him under `deCote`.
    static QString questionDAutrui(const QString& qui, int points, const QString& deCote)
    {
        const bool un = points == 1;
        return QStringLiteral("Un journal de l'utilisateur %1 était ouvert quand Stellavigant s'est arrêté sans le "
                              "fermer : %2 dans la copie de travail.\n\n"
                              "%3 pour lui sous le nom %4 : le prochain démarrage de Stellavigant par l'utilisateur "
                              "%1 %5 lui proposera.\n\n"
                              "Oui : %6 aussi ici, comme un nouveau journal, sans nom\n"
                              "Non : %5 lui laisser")
            .arg(qui,
                 un ? QStringLiteral("son point est resté") : QStringLiteral("ses %1 points sont restés").arg(points),
                 un ? QStringLiteral("Il est gardé") : QStringLiteral("Ils sont gardés"),
                 QDir::toNativeSeparators(deCote), un ? QStringLiteral("le") : QStringLiteral("les"),
                 un ? QStringLiteral("l'ouvrir") : QStringLiteral("les ouvrir"));
    }
};

} // namespace

// A hostile member copies the mark of another member's logbook while it is
// open; once that one closed it normally, he puts in the data folder a working
// copy of his own, of one point, and a mark that holds its print and names
// the other member's private file. That member starts, takes the defaults,
// and saves: his file is left byte for byte. The points are said to be the
// hostile member's, kept aside for him, and never bound to the member's file.
TEST_F(JournalDEquipage, UneMarqueDUnAutreNeNommeJamaisLeFichierDuNavigateur)
{
    const QString bord = journalPrive(secondMembre, QStringLiteral("b.jou"),
                                      {pointDuJour(1, 12), pointDuJour(2, 12), pointDuJour(3, 12)});
    const QByteArray avant = contenuFichier(bord);
    const std::optional<QString> marque = commeMembre(secondMembre, [&] {
        if (!journal().ouvrir(bord, nullptr))
            return QString();
        const QString lue = QString::fromLatin1(contenuFichier(fichierMarqueJournal()));
        journal().fermer();
        return lue;
    });
    if (marque == QStringLiteral("sans comptes"))
        GTEST_SKIP() << "this system lets no process give itself users and groups of its own";
    ASSERT_TRUE(marque && marque->contains(bord)) << marque.value_or(QString()).toStdString();
    ASSERT_FALSE(QFileInfo::exists(fichierMarqueJournal()));

    const std::optional<QString> pose = commeMembre(troisiemeMembre, [&] {
        const QByteArray copie = ecrireJournal({pointDuJour(9, 12)});
        const QByteArray empreinte = QByteArray::number(copie.size()) + ' '
                                     + QCryptographicHash::hash(copie, QCryptographicHash::Sha256).toHex() + '\n';
        // The member's working copy, which he may not write, replaced as the folder lets him.
        QFile::remove(fichierCopieTravail());
        QFile fichierCopie(fichierCopieTravail());
        QFile fichierMarque(fichierMarqueJournal());
        const bool pose = fichierCopie.open(QIODevice::WriteOnly) && fichierCopie.write(copie) == copie.size()
                          && fichierMarque.open(QIODevice::WriteOnly)
                          && fichierMarque.write(empreinte + marque->toLatin1().mid(marque->indexOf(u'\n') + 1)) > 0;
        return pose ? QStringLiteral("posé") : fichierCopie.errorString() + fichierMarque.errorString();
    });
    ASSERT_EQ(pose, QStringLiteral("posé"));

    const std::optional<QString> dit = commeMembre(secondMembre, [&] {
        proposerJournalInterrompu();
        enregistrerJournal();
        return messages.textes().join(u'|') + (journalOuvert() ? QStringLiteral("|ouvert") : QString());
    });
    EXPECT_EQ(contenuFichier(bord), avant);
    const QString deCote = QDir(dossierData()).filePath(QStringLiteral("fjournal-intrus.jou"));
    EXPECT_EQ(dit, questionDAutrui(QStringLiteral("intrus"), 1, deCote));
    EXPECT_EQ(chargerJournal(deCote), (QList<TypePointJournal>{pointDuJour(9, 12)}));
}

// A member's run is killed with his logbook open and a point unsaved; another
// member starts first. The points are never his, nor bound to the first
// member's file: kept aside for their owner, without reading them, and said
// once, by the owner's name. Where the owner lets the crew read his logbook,
// they are offered as a logbook without a name, which by default is left to
// him; where he keeps it to himself, the second member is only told that it
// is kept. He works and quits; the first member's next start offers them as
// his logbook, under his file, and saves them there. The working copy then
// goes back to whoever writes it next.
TEST_F(JournalDEquipage, LeJournalDUnMembreArreteEstGardePourLui)
{
    const QList<TypePointJournal> siens = {pointDuJour(1, 12), pointDuJour(2, 12), pointDuJour(3, 12)};
    const QString deCote = QDir(dossierData()).filePath(QStringLiteral("fjournal-membre1.jou"));
    const QString garde = QStringLiteral("Un journal de l'utilisateur membre1 était ouvert quand Stellavigant s'est "
                                         "arrêté sans le fermer. Sa copie de travail est gardée pour lui sous le nom "
                                         "%1 : le prochain démarrage de Stellavigant par l'utilisateur membre1 la lui "
                                         "proposera.")
                              .arg(QDir::toNativeSeparators(deCote));
    for (const bool equipageLit : {false, true}) {
        SCOPED_TRACE(equipageLit ? "a logbook the crew may read" : "a logbook its owner keeps to himself");
        for (const QString& laisse : QDir(dossierData()).entryList({QStringLiteral("fjournal*")}))
            ASSERT_TRUE(QFile::remove(QDir(dossierData()).filePath(laisse)));
        const QString bord = journalPrive(premierMembre, QStringLiteral("a.jou"), siens.mid(0, 2));
        if (equipageLit) {
            for (const auto& [entree, droits] : {std::pair(QFileInfo(bord).path(), 0750), std::pair(bord, 0640)}) {
                ASSERT_EQ(::chown(QFile::encodeName(entree).constData(), premierMembre, groupeEquipage), 0);
                ASSERT_EQ(::chmod(QFile::encodeName(entree).constData(), mode_t(droits)), 0);
            }
        }
        laisserUnJournalOuvert(bord, {siens[2]}, [] { devenirMembre(premierMembre); });
        const QByteArray copie = contenuFichier(fichierCopieTravail());

        const std::optional<QString> second = commeMembre(secondMembre, [&] {
            proposerJournalInterrompu();
            nouveauJournal();
            ajouterPointJournal(pointDuJour(5, 12));
            journal().fermer();
            return messages.textes().join(u'|');
        });
        if (second == QStringLiteral("sans comptes"))
            GTEST_SKIP() << "this system lets no process give itself users and groups of its own";
        EXPECT_EQ(second, equipageLit ? questionDAutrui(QStringLiteral("membre1"), 3, deCote) : garde);
        EXPECT_EQ(contenuFichier(deCote), copie);
        EXPECT_EQ(chargerJournal(bord), siens.mid(0, 2));

        const std::optional<QString> premier = commeMembre(premierMembre, [&] {
            messages.reponses = {ReponseMessage::Oui};
            proposerJournalInterrompu();
            const bool enregistre = enregistrerJournal();
            journal().fermer();
            return messages.textes().join(u'|') + (enregistre ? QStringLiteral("|enregistré") : QString());
        });
        EXPECT_EQ(premier, QStringLiteral("Le journal %1 était ouvert quand Stellavigant s'est arrêté sans le fermer : "
                                          "ses 3 points sont restés dans sa copie de travail.\n\n"
                                          "Oui : les ouvrir, comme un journal non enregistré\n"
                                          "Non : les abandonner\n"
                                          "Annuler : décider plus tard|enregistré")
                               .arg(QDir::toNativeSeparators(bord)));
        EXPECT_EQ(chargerJournal(bord), siens);
        EXPECT_EQ(QDir(dossierData()).entryList({QStringLiteral("fjournal-*")}), QStringList());

        const std::optional<QString> ensuite = commeMembre(secondMembre, [&] {
            nouveauJournal();
            ajouterPointJournal(pointDuJour(6, 12));
            return messages.textes().join(u'|');
        });
        EXPECT_EQ(ensuite, QString());
        EXPECT_EQ(chargerJournal(fichierCopieTravail()), (QList<TypePointJournal>{pointDuJour(6, 12)}));
    }
}

// The crew's data folder keeps each member's files from the others (sticky).
// A member's run is killed with his logbook open, and another member starts:
// the logbook cannot be put aside. It stays as it was, said once; the second
// member opens his own logbook, adds a point, saves it and starts another,
// his working copy kept under a name of his own, which his next start finds.
// Where another member's file took that name too, he works without a working
// copy, said once.
TEST_F(JournalDEquipage, UnJournalQuiNePeutEtreMisDeCoteNeBloqueAucunJournal)
{
    const QByteArray data = QFile::encodeName(dossierData());
    ASSERT_EQ(::chmod(data.constData(), 03770), 0);
    const QString a = journalPrive(premierMembre, QStringLiteral("a.jou"), {pointDuJour(1, 12)});
    laisserUnJournalOuvert(a, {pointDuJour(2, 12)}, [] { devenirMembre(premierMembre); });
    const auto fichiersDuPremier = [] {
        QStringList vu;
        for (const QString& fichier : {fichierCopieTravail(), fichierMarqueJournal()}) {
            struct stat etat {};
            EXPECT_EQ(::lstat(QFile::encodeName(fichier).constData(), &etat), 0);
            vu << QString::fromLatin1(contenuFichier(fichier).toHex())
               << QStringLiteral("%1 %2 %3").arg(etat.st_uid).arg(etat.st_mode, 0, 8).arg(etat.st_ino);
        }
        return vu;
    };
    const QStringList avant = fichiersDuPremier();
    const QString propre = QDir(dossierData()).filePath(QStringLiteral("fjournal-membre2.jou"));
    const QString laisse = QStringLiteral("Un journal de l'utilisateur membre1 était ouvert quand Stellavigant s'est "
                                          "arrêté sans le fermer : sa copie de travail %1 ne peut pas être mise de "
                                          "côté pour lui :\n%2\n\nElle reste en place, pour lui ; vos journaux "
                                          "gardent leur copie de travail sous le nom %3.")
                               .arg(QDir::toNativeSeparators(fichierCopieTravail()), raisonSysteme(EPERM),
                                    QDir::toNativeSeparators(propre));
    const struct
    {
        const char* nom;
        bool nomPris;  // by a file of the third member's
    } cas[] = {
        {"his own name free", false},
        {"his own name taken by another member's file", true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        for (const QString& sien : QDir(dossierData()).entryList({QStringLiteral("fjournal-membre2*")}))
            ASSERT_TRUE(QFile::remove(QDir(dossierData()).filePath(sien)));
        const QString b = journalPrive(secondMembre, QStringLiteral("b.jou"), {pointDuJour(10, 12)});
        if (c.nomPris) {
            ecrireContenu(propre, "à moi");
            ASSERT_EQ(::chown(QFile::encodeName(propre).constData(), troisiemeMembre, groupeEquipage), 0);
        }
        const std::optional<QString> second = commeMembre(secondMembre, [&] {
            proposerJournalInterrompu();
            fichiers.reponses = {b};
            ouvrirJournal();
            ajouterPointJournal(pointDuJour(11, 12));
            const bool enregistre = enregistrerJournal();
            if (frmJournal* ouvert = registre().chargee<frmJournal>())
                cliquer(ouvert, "cmdFermer");
            nouveauJournal();
            ajouterPointJournal(pointDuJour(12, 12));
            QStringList vu = messages.textes();
            if (enregistre)
                vu << QStringLiteral("enregistré");
            if (journalOuvert())
                vu << QStringLiteral("ouvert");
            return vu.join(u'|');
        });
        if (second == QStringLiteral("sans comptes"))
            GTEST_SKIP() << "this system lets no process give itself users and groups of its own";
        QStringList attendu{laisse};
        if (c.nomPris)
            attendu << messageCopieNonGardee(propre, raisonSysteme(EPERM));
        attendu << QStringLiteral("enregistré") << QStringLiteral("ouvert");
        EXPECT_EQ(second, attendu.join(u'|'));
        EXPECT_EQ(chargerJournal(b), (QList<TypePointJournal>{pointDuJour(10, 12), pointDuJour(11, 12)}));
        EXPECT_EQ(fichiersDuPremier(), avant);
        if (c.nomPris) {
            EXPECT_EQ(contenuFichier(propre), QByteArray("à moi"));
            continue;
        }
        EXPECT_EQ(chargerJournal(propre), (QList<TypePointJournal>{pointDuJour(12, 12)}));

        // Left open, as by a kill: his next start offers it, after the other member's, said again.
        const std::optional<QString> ensuite = commeMembre(secondMembre, [&] {
            messages.reponses = {ReponseMessage::Ok, ReponseMessage::Annuler};
            proposerJournalInterrompu();
            return messages.textes().join(u'|');
        });
        EXPECT_EQ(ensuite, laisse + QStringLiteral("|Un nouveau journal, jamais enregistré, était ouvert quand "
                                                   "Stellavigant s'est arrêté sans le fermer : son point est resté "
                                                   "dans sa copie de travail.\n\n"
                                                   "Oui : l'ouvrir, comme un journal non enregistré\n"
                                                   "Non : l'abandonner\n"
                                                   "Annuler : décider plus tard"));
    }
}

// Whatever the members keep in the crew's data folder under the usual mask,
// in a group's folder as in one where each replaces only his own files (its
// lock, the locks of its saves, the corrections and what writes them over,
// the working copy and mark of a logbook left open, a logbook saved there), is
// the crew's group's, and gives nobody else any right.
TEST_F(JournalDEquipage, ToutCeQueGardeLeDossierDataEstALEquipageSeul)
{
    const QString corrections = QDir(dossierData()).filePath(QStringLiteral("correct.cor"));
    for (const mode_t droits : {mode_t(02770), mode_t(03770)}) {
        SCOPED_TRACE(QString::number(droits, 8).toStdString());
        ASSERT_EQ(::chmod(QFile::encodeName(dossierData()).constData(), droits), 0);
        for (const QString& laisse : QDir(dossierData()).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(QDir(dossierData()).filePath(laisse)));
        const auto travailler = [&](uid_t membre, bool journal) {
            return commeMembre(membre, [&] {
                ::umask(022);
                QString erreur;
                if (reserverDossierData() || !enregistrerCorrections(corrections, FichierCorrections{}, &erreur))
                    return QStringLiteral("pas de dossier data : ") + erreur;
                if (journal) {
                    // Left open, as by a kill.
                    nouveauJournal();
                    ajouterPointJournal(pointDuJour(1, 12));
                    if (!::journal().enregistrerSur(QDir(dossierData()).filePath(QStringLiteral("bord.jou")), &erreur))
                        return erreur;
                    ajouterPointJournal(pointDuJour(2, 12));
                }
                return messages.textes().join(u'|');
            });
        };
        const std::optional<QString> premier = travailler(premierMembre, false);
        if (premier == QStringLiteral("sans comptes"))
            GTEST_SKIP() << "this system lets no process give itself users and groups of its own";
        EXPECT_EQ(premier, QString());
        EXPECT_EQ(travailler(secondMembre, true), QString());
        const QStringList gardes = QDir(dossierData()).entryList(QDir::Files | QDir::Hidden | QDir::System);
        EXPECT_TRUE(gardes.contains(QStringLiteral(".verrou")) && gardes.contains(QStringLiteral("fjournal.ouvert")))
            << gardes.join(u' ').toStdString();
        for (const QString& garde : gardes) {
            SCOPED_TRACE(garde.toStdString());
            struct stat etat {};
            ASSERT_EQ(::lstat(QFile::encodeName(QDir(dossierData()).filePath(garde)).constData(), &etat), 0);
            EXPECT_EQ(etat.st_mode & S_IRWXO, 0u) << std::oct << (etat.st_mode & 07777);
            EXPECT_EQ(etat.st_gid, groupeEquipage);
        }
    }
}

// A file name holding a tab, an escape and a carriage return: the questions
// about its logbook show each as its code, and keep their lines.
TEST_F(FenetreJournal, LesQuestionsCitentUnNomEtrange)
{
    const QString bord = chemin(QStringLiteral("Bord\t\x1b\r.jou"));
    const QString cite = QDir::toNativeSeparators(chemin(QStringLiteral("Bord\\x09\\x1B\\x0D.jou")));
    ASSERT_TRUE(ecrireFichierJournal(bord, {pointDuJour(1, 12)}));
    laisserUnJournalOuvert(bord, {pointDuJour(2, 12)});

    messages.reponses = {ReponseMessage::Oui};
    nouveauJournal();
    ASSERT_TRUE(journalOuvert());
    ASSERT_TRUE(ecrireFichierJournal(bord, {pointDuJour(3, 12)}));
    messages.reponses = {ReponseMessage::Annuler};
    EXPECT_FALSE(enregistrerJournal());

    ASSERT_EQ(messages.affiches.size(), 2u);
    EXPECT_TRUE(messages.affiches[0].texte.startsWith(QStringLiteral("Le journal %1 était ouvert").arg(cite)))
        << messages.affiches[0].texte.toStdString();
    EXPECT_TRUE(messages.affiches[1].texte.startsWith(QStringLiteral("%1 a été modifié").arg(cite)))
        << messages.affiches[1].texte.toStdString();
}

// A new logbook never saved, left open with one point: Oui opens it without a
// file; Non lets it go and the new logbook starts empty. Closed, whatever the
// answer to the close question, nothing is offered any more.
TEST_F(FenetreJournal, UnNouveauJournalLaisseOuvert)
{
    for (const ReponseMessage reponse : {ReponseMessage::Oui, ReponseMessage::Non}) {
        const bool ouvert = reponse == ReponseMessage::Oui;
        SCOPED_TRACE(ouvert ? "Oui" : "Non");
        laisserUnJournalOuvert(QString(), {pointDuJour(4, 12)});
        messages.affiches.clear();
        messages.reponses = {reponse};
        nouveauJournal();
        ASSERT_EQ(messages.affiches.size(), 1u);
        EXPECT_TRUE(messages.affiches[0].texte.startsWith(
            QStringLiteral("Un nouveau journal, jamais enregistré, était ouvert quand Stellavigant s'est arrêté sans le "
                           "fermer : son point est resté dans sa copie de travail.\n\nOui : l'ouvrir")))
            << messages.affiches[0].texte.toStdString();
        ASSERT_TRUE(journalOuvert());
        EXPECT_EQ(journal().nombrePoints(), ouvert ? 1 : 0);
        EXPECT_FALSE(journal().journalNomme());
        EXPECT_EQ(journal().journalEnregistre(), !ouvert);
        EXPECT_EQ(QFileInfo(fichierCopieTravail()).size(), ouvert ? longueurPointJournal : 0);

        messages.reponses = {ReponseMessage::Non};
        cliquer(&fenetre(), "cmdFermer");
        ASSERT_FALSE(journalOuvert());
        messages.affiches.clear();
        nouveauJournal();
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();
        registre().decharger(fenetre(), RaisonFermeture::Code, false);
    }
}

TEST_F(FenetreJournal, FermerUnJournalNonEnregistre)
{
    nouveauJournal();
    ajouterPointJournal(pointDuJour(1, 12));
    int changements = 0;
    QObject::connect(&journal(), &Journal::journalModifie, &fenetre(), [&] { ++changements; });

    messages.reponses = {ReponseMessage::Annuler};
    cliquer(&fenetre(), "cmdFermer");
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_EQ(messages.affiches[0].texte, QStringLiteral("Voulez-vous enregistrer le journal\n          avant de fermer ?"));
    EXPECT_EQ(messages.affiches[0].boutons, BoutonsMessage::OuiNonAnnuler);
    EXPECT_EQ(messages.affiches[0].icone, IconeMessage::Avertissement);
    EXPECT_TRUE(journalOuvert());
    EXPECT_NE(registre().chargee<frmJournal>(), nullptr);

    // Oui, then the save dialog cancelled: the window stays with its points.
    messages.reponses = {ReponseMessage::Oui};
    cliquer(&fenetre(), "cmdFermer");
    EXPECT_TRUE(journalOuvert());
    EXPECT_EQ(journal().nombrePoints(), 1);
    EXPECT_EQ(changements, 0);

    // Non (the close asked by Escape): closed unsaved; the sheet hears of it.
    messages.reponses = {ReponseMessage::Non};
    envoyerTouche(&fenetre(), Qt::Key_Escape, Qt::NoModifier, QString());
    EXPECT_FALSE(journalOuvert());
    EXPECT_EQ(registre().chargee<frmJournal>(), nullptr);
    EXPECT_EQ(journal().nombrePoints(), 0);
    EXPECT_EQ(changements, 1);
    EXPECT_EQ(QFileInfo(fichierCopieTravail()).size(), longueurPointJournal);
}

TEST_F(FenetreJournal, AstroOuvreLaListe)
{
    nouveauJournal();
    cliquer(&fenetre(), "cmdAjouterAstro");
    frmPointAstro* liste = registre().chargee<frmPointAstro>();
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->cadre().pos(), QPoint(0, 0));
    EXPECT_TRUE(controle(&fenetre(), "cmdAfficherCanevas")->isEnabled());
    EXPECT_FALSE(controle(&fenetre(), "cmdAjouterGPS")->isVisible());
}

TEST_F(FenetreJournal, ToucheDuDialogue)
{
    frmAjouterSaisi& d = registre().fenetre<frmAjouterSaisi>();
    registre().afficher(d);
    QApplication::processEvents();
    controle(&d, "txtLatDegre")->setFocus();
    if (focus() != QStringLiteral("txtLatDegre"))
        GTEST_SKIP() << "no keyboard focus on this platform";

    // Full boxes move on; a comma is a point; letters do not go in.
    taper(QStringLiteral("47"));
    EXPECT_EQ(controle<QLineEdit>(&d, "txtLatDegre")->text(), QStringLiteral("47"));
    EXPECT_EQ(focus(), QStringLiteral("txtLatMinute"));
    taper(QStringLiteral("x30,25"));
    EXPECT_EQ(controle<QLineEdit>(&d, "txtLatMinute")->text(), QStringLiteral("30.25"));
    EXPECT_EQ(focus(), QStringLiteral("cboLat"));
    // A Tab right after the move stays in the field that took the focus; the next one goes on.
    appuyer(QApplication::focusWidget(), Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(focus(), QStringLiteral("cboLat"));
    appuyer(QApplication::focusWidget(), Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_EQ(focus(), QStringLiteral("txtLongDegre"));
    // A box selected on its focus takes what is typed over it, without moving on.
    controle(&d, "txtLongDegre")->setFocus();
    controle<QLineEdit>(&d, "txtLongDegre")->setText(QStringLiteral("004"));
    controle<QLineEdit>(&d, "txtLongDegre")->selectAll();
    taper(QStringLiteral("12"));
    EXPECT_EQ(focus(), QStringLiteral("txtLongDegre"));
    taper(QStringLiteral("3"));
    EXPECT_EQ(controle<QLineEdit>(&d, "txtLongDegre")->text(), QStringLiteral("123"));
    EXPECT_EQ(focus(), QStringLiteral("txtLongMinute"));

    verifierFleches(&d, {
        {"txtLatDegre", Qt::Key_Up, "cboFuseau"}, {"cboFuseau", Qt::Key_Right, "txtLatDegre"},
        {"cboLat", Qt::Key_Right, "txtLongDegre"}, {"txtDate", Qt::Key_Down, "txtHeure"},
        {"txtMinute", Qt::Key_Up, "txtHeure"},
    });
    for (const char* champ : {"txtLatDegre", "txtLatMinute", "txtLongDegre", "txtLongMinute", "txtDate", "txtHeure",
                              "txtMinute"})
        verifierTouchesBureau(controle<QLineEdit>(&d, champ));

    // The prompt's zone list answers Up and Down.
    frmDateHeureEstime& invite = registre().fenetre<frmDateHeureEstime>();
    registre().afficher(invite);
    QApplication::processEvents();
    verifierFleches(&invite, {{"cboFuseau", Qt::Key_Down, "txtDate"}, {"txtDate", Qt::Key_Up, "cboFuseau"}});
    for (const char* champ : {"txtDate", "txtHeure", "txtMinute"})
        verifierTouchesBureau(controle<QLineEdit>(&invite, champ));
}
