#include "navigation/Journal.h"

#include "platform/dossierdata.h"
#include "platform/drapeaux.h"
#include "platform/programme.h"
#include "support/autre_copie.h"
#include "support/enfant_borne.h"
#include "support/fichiers.h"
#include "support/sans_droits.h"
#include "support/services_doubles.h"
#include "support/verrous_reseau.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QDirIterator>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <limits>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double jour = 46370;  // 14/12/2026

// Point i of copy `copie`: the copy in the latitude, the point in the longitude.
TypePointJournal pointDe(int copie, int i)
{
    return pointJournal(SourceSaisi, copie, i * 0.01, jour, 12, 0, 0);
}

class JournalSurDisque : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programme.isValid());
        precedent_ = dossierProgramme();
        definirDossierProgramme(programme.path());
        ASSERT_TRUE(creerDossierData());
        bord = programme.filePath(QStringLiteral("Bord.jou"));
        ASSERT_TRUE(ecrireFichierJournal(bord, lus));
    }
    void TearDown() override
    {
        if (journalOuvert())
            journal().fermer();
        definirDossierProgramme(precedent_);
    }

    // The logbook of `bord` open, one point added: another program then writes `autre` there.
    void ouvrirPuisAutreProgramme()
    {
        QString raison;
        ASSERT_TRUE(journal().ouvrir(bord, &raison)) << raison.toStdString();
        journal().ajouter(pointDe(1, 9));
        ecrireContenu(bord, autre);
    }

    // In the child of a death test, as a user without the super-user's
    // rights: the logbook's file changed by another program, which also took
    // away the right to read it, so that what it holds is unknown.
    [[noreturn]] void enregistrerSurUnFichierIllisible();

    QTemporaryDir programme;
    QString bord;
    const QList<TypePointJournal> lus = {pointDe(0, 1), pointDe(0, 2), pointDe(0, 3)};
    const QByteArray autre = ecrireJournal(lus + QList<TypePointJournal>{pointDe(0, 4)});
    MessagesScriptes messages;

private:
    QString precedent_;
};

// Plays one copy of the program, in its own program folder: opens the
// logbook, adds a point and saves it, again and again. When the file changed
// since it opened it, the save asks, is answered Annuler, and the copy opens
// the file again. Exits with the number of its points saved.
[[noreturn]] void copieQuiEnregistre(const QString& programme, const QString& bord, int copie, int points)
{
    definirDossierProgramme(programme);
    if (!creerDossierData())
        std::_Exit(255);
    MessagesScriptes messages;
    std::srand(unsigned(::getpid()));
    int enregistres = 0;
    for (int essai = 0; enregistres < points && essai < 100 * points; ++essai) {
        if (journal().ouvrir(bord, nullptr)) {
            journal().ajouter(pointDe(copie, enregistres));
            messages.reponses = {ReponseMessage::Annuler};
            enregistres += enregistrerJournal() ? 1 : 0;
            journal().fermer();
        }
        ::usleep(useconds_t(std::rand() % 3000));
    }
    std::_Exit(enregistres);
}

// Prints the messages shown, and exits 3 when the save did not go through.
[[noreturn]] void finirEnregistrement(bool enregistre, const MessagesScriptes& messages)
{
    std::fprintf(stderr, "[%s]\n", qPrintable(messages.textes().join(u'|')));
    std::_Exit(enregistre ? 0 : 3);
}

} // namespace

// Two copies of the program save one logbook at once, each adding its points
// and asked when the other saved in between: every point that a save said it
// saved is in the file. Over a network file system as well, whose locks take
// only files open for writing.
TEST_F(JournalSurDisque, DeuxCopiesNePerdentAucunPoint)
{
    for (const bool reseau : {false, true}) {
        SCOPED_TRACE(reseau ? "network" : "local");
        ASSERT_TRUE(ecrireFichierJournal(bord, {}));
        std::optional<VerrousReseau> verrous;
        if (reseau)
            verrous.emplace();
        constexpr int points = 25;
        std::vector<pid_t> copies;
        for (int copie = 1; copie <= 2; ++copie) {
            const QString dossier = programme.filePath(QStringLiteral("%1copie%2").arg(reseau).arg(copie));
            ASSERT_TRUE(QDir().mkpath(dossier));
            const pid_t enfant = ::fork();
            ASSERT_GE(enfant, 0);
            if (enfant == 0)
                copieQuiEnregistre(dossier, bord, copie, points);
            copies.push_back(enfant);
        }
        std::vector<int> enregistres;
        for (const pid_t enfant : copies) {
            int etat = 0;
            ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
            ASSERT_TRUE(WIFEXITED(etat));
            enregistres.push_back(WEXITSTATUS(etat));
        }

        const std::optional<QList<TypePointJournal>> fin = chargerJournal(bord);
        ASSERT_TRUE(fin);
        for (int copie = 1; copie <= 2; ++copie) {
            SCOPED_TRACE(copie);
            EXPECT_EQ(enregistres[copie - 1], points);
            const auto dansLeFichier = std::count_if(fin->begin(), fin->end(),
                                                     [&](const TypePointJournal& p) { return p.latitude == copie; });
            EXPECT_EQ(dansLeFichier, enregistres[copie - 1]);
        }
    }
}

void JournalSurDisque::enregistrerSurUnFichierIllisible()
{
    sansDroits();
    MessagesScriptes questions;
    questions.reponses = {ReponseMessage::Annuler};
    ouvrirPuisAutreProgramme();
    if (::chmod(QFile::encodeName(bord).constData(), 0200) != 0)
        std::_Exit(2);
    finirEnregistrement(enregistrerJournal(), questions);
}

// A file that another program changed and made unreadable counts as changed:
// the save asks, and Annuler leaves the other program's points.
TEST_F(JournalSurDisque, UnFichierIlisibleCompteCommeChange)
{
    donnerAuCompteSansDroits(programme.path());
    EXPECT_EXIT(enregistrerSurUnFichierIllisible(), ::testing::ExitedWithCode(3),
                QStringLiteral("\\[%1 a été modifié par un autre programme").arg(bord).toStdString());
    ASSERT_EQ(::chmod(QFile::encodeName(bord).constData(), 0644), 0);
    EXPECT_EQ(contenuFichier(bord), autre);
}

// In such a child: the logbook's file replaced by a FIFO. A save that waits
// on it is killed.
[[noreturn]] void enregistrerSurUnFifo(const QString& bord)
{
    ::alarm(10);
    MessagesScriptes messages;
    if (!journal().ouvrir(bord, nullptr))
        std::_Exit(2);
    journal().ajouter(pointDe(1, 9));
    const QByteArray nom = QFile::encodeName(bord);
    if (::unlink(nom.constData()) != 0 || ::mkfifo(nom.constData(), 0644) != 0)
        std::_Exit(2);
    finirEnregistrement(enregistrerJournal(), messages);
}

// A FIFO in the logbook's place is refused at once, with the reason, and left.
TEST_F(JournalSurDisque, UnFifoALaPlaceDuFichierEstRefuse)
{
    EXPECT_EXIT(enregistrerSurUnFifo(bord), ::testing::ExitedWithCode(3),
                QStringLiteral("\\[Impossible d'enregistrer %1 :\nce n'est pas un fichier\\]").arg(bord).toStdString());
    struct stat etat {};
    ASSERT_EQ(::lstat(QFile::encodeName(bord).constData(), &etat), 0);
    EXPECT_TRUE(S_ISFIFO(etat.st_mode));
}

// In such a child: whether a logbook left open is found, when its working
// copy is a FIFO. A look that waits on it is killed.
[[noreturn]] void chercherJournalInterrompu()
{
    ::alarm(10);
    std::_Exit(journalInterrompu() ? 0 : 3);
}

// The start does not wait on a FIFO in the working copy's place.
TEST_F(JournalSurDisque, UnFifoALaPlaceDeLaCopieDeTravailNeRetientPasLeDemarrage)
{
    ecrireContenu(fichierMarqueJournal(), "-1 \n");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fichierCopieTravail()).constData(), 0644), 0);
    EXPECT_EXIT(chercherJournalInterrompu(), ::testing::ExitedWithCode(3), "");
}

// The question about a file changed elsewhere, as the navigator sees it: its
// buttons read what its text names whatever the system's language, and Enter
// saves nothing.
TEST_F(JournalSurDisque, LaQuestionDuFichierChangeNeRemplaceRienParDefaut)
{
    ouvrirPuisAutreProgramme();
    QStringList boutons;
    QString parDefaut;
    QTimer::singleShot(0, [&] {
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(boite, nullptr);
        for (const QAbstractButton* bouton : boite->buttons())
            boutons << bouton->text();
        parDefaut = boite->defaultButton() ? boite->defaultButton()->text() : QString();
        QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(boite, &entree);
    });
    ServiceMessages* precedent = &serviceMessages();
    installerServiceMessages(nullptr);
    const bool enregistre = enregistrerJournal();
    installerServiceMessages(precedent);

    EXPECT_FALSE(enregistre);
    EXPECT_FALSE(journal().journalEnregistre());
    EXPECT_EQ(contenuFichier(bord), autre);
    boutons.sort();
    EXPECT_EQ(boutons, (QStringList{QStringLiteral("&Non"), QStringLiteral("&Oui"), QStringLiteral("Annuler")}));
    EXPECT_EQ(parDefaut, QStringLiteral("Annuler"));
}

// Answers from its queue, and lets another program write into the logbook's
// file while the first question is up.
class QuestionPendantUneEcriture : public MessagesScriptes
{
public:
    std::function<void()> pendant;
    ReponseMessage afficher(const QString& titre, const QString& texte, BoutonsMessage boutons, IconeMessage icone,
                            std::optional<ReponseMessage> defaut, bool boutonsNommes) override
    {
        if (pendant)
            std::exchange(pendant, nullptr)();
        return MessagesScriptes::afficher(titre, texte, boutons, icone, defaut, boutonsNommes);
    }
};

// Oui replaces the file as the question showed it; changed again while the
// question was up, it is asked about again.
TEST_F(JournalSurDisque, OuiRemplaceLeFichierTelQueLaQuestionLAVu)
{
    ouvrirPuisAutreProgramme();
    QuestionPendantUneEcriture questions;
    questions.reponses = {ReponseMessage::Oui, ReponseMessage::Oui};
    questions.pendant = [this] { ecrireContenu(bord, ecrireJournal({pointDe(2, 1)})); };
    ASSERT_TRUE(enregistrerJournal());
    EXPECT_EQ(questions.affiches.size(), 2u);
    EXPECT_EQ(contenuFichier(bord), ecrireJournal(journal().points()));
}

// Another member makes a link at the working copy's name, or its mark's, in
// the crew's data folder, to a logbook of the navigator's: the link is not
// followed, so the file it leads to is no file of the program's. The
// navigator opens his logbook and saves it there as on any day; the link is
// said once, as the link it is, where the working copy is written, and writes
// nothing.
TEST_F(JournalSurDisque, UnLienALaPlaceDUnFichierDuProgrammeLaisseSonFichierAuNavigateur)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another member's link needs the super-user to make it";
    const QByteArray data = QFile::encodeName(dossierData());
    ASSERT_EQ(::chown(data.constData(), 0, groupeEquipage), 0);
    ASSERT_EQ(::chmod(data.constData(), 02770), 0);
    for (const QString& lien : {fichierCopieTravail(), fichierMarqueJournal()}) {
        SCOPED_TRACE(lien.toStdString());
        ASSERT_TRUE(ecrireFichierJournal(bord, lus));
        const QByteArray nom = QFile::encodeName(lien);
        ::unlink(nom.constData());
        ASSERT_EQ(::symlink(QFile::encodeName(bord).constData(), nom.constData()), 0);
        ASSERT_EQ(::lchown(nom.constData(), secondMembre, groupeEquipage), 0);
        messages.affiches.clear();

        QString raison;
        EXPECT_TRUE(journal().ouvrir(bord, &raison)) << raison.toStdString();
        EXPECT_EQ(journal().points(), lus);
        journal().ajouter(pointDe(1, 9));
        const QString refus = lienNonSuivi(lien, false);
        EXPECT_EQ(messages.textes(), QStringList{lien == fichierCopieTravail()
                                                     ? messageCopieNonGardee(lien, refus)
                                                     : messageEnregistrementImpossible(lien, refus)});
        EXPECT_EQ(contenuFichier(bord), ecrireJournal(lus));
        QString erreur;
        EXPECT_TRUE(journal().enregistrerSur(bord, &erreur)) << erreur.toStdString();
        EXPECT_EQ(chargerJournal(bord), journal().points());
        EXPECT_TRUE(QFileInfo(lien).isSymLink());
        EXPECT_EQ(messages.affiches.size(), 1u);
        journal().fermer();
        ::unlink(nom.constData());
    }
}

// The working copy and its mark are read by nobody whom the logbook's file
// keeps out, while it is open and after it is closed, whatever the user's
// mask: a file only its author may read gives a copy only he reads; one that
// the crew (the data folder's group) may read gives a copy the crew reads; a
// new logbook, the program's own files' readers until it is saved. Nobody
// outside the crew, ever.
TEST_F(JournalSurDisque, LaCopieDeTravailNEstPasPlusLisibleQueSonJournal)
{
    ASSERT_EQ(::chmod(QFile::encodeName(dossierData()).constData(), 02770), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(programme.path()).constData(), 0750), 0);
    const QString prive = programme.filePath(QStringLiteral("prive"));
    ASSERT_TRUE(QDir().mkpath(prive));
    ASSERT_EQ(::chmod(QFile::encodeName(prive).constData(), 0700), 0);
    const auto droits = [](const QString& fichier) {
        struct stat etat {};
        EXPECT_EQ(::stat(QFile::encodeName(fichier).constData(), &etat), 0) << fichier.toStdString();
        return etat.st_mode & 07777;
    };
    const struct
    {
        const char* nom;
        mode_t journal;  // 0: a new logbook, saved then
        bool dansPrive;  // the file in a folder only its author may enter
        mode_t masque;
        mode_t ouvert;  // of the copy and its mark
        mode_t enregistre;
    } cas[] = {
        {"only its author may read it", 0600, false, 022, 0600, 0600},
        {"only its author may read it, mask 002", 0600, false, 002, 0600, 0600},
        {"the crew may read it, mask 077", 0640, false, 077, 0640, 0640},
        {"everyone may read it", 0644, false, 022, 0640, 0640},
        {"everyone may read it, in a folder only its author enters", 0644, true, 022, 0600, 0600},
        {"a new logbook, saved under mask 022", 0, false, 022, 0640, 0640},
        {"a new logbook, saved under mask 077", 0, false, 077, 0640, 0600},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const mode_t masque = ::umask(c.masque);
        const QString fichier = QDir(c.dansPrive ? prive : programme.path()).filePath(QStringLiteral("sien.jou"));
        QFile::remove(fichier);
        if (c.journal != 0) {
            ASSERT_TRUE(ecrireFichierJournal(fichier, lus));
            ASSERT_EQ(::chmod(QFile::encodeName(fichier).constData(), c.journal), 0);
            ASSERT_TRUE(journal().ouvrir(fichier, nullptr));
        } else {
            journal().nouveau();
        }
        journal().ajouter(pointDe(1, 9));
        EXPECT_EQ(droits(fichierCopieTravail()), c.ouvert);
        EXPECT_EQ(droits(fichierMarqueJournal()), c.ouvert);

        QString erreur;
        EXPECT_TRUE(c.journal != 0 ? journal().enregistrer(std::nullopt, nullptr, &erreur) == Remplacement::Fait
                                   : journal().enregistrerSur(fichier, &erreur))
            << erreur.toStdString();
        EXPECT_EQ(droits(fichierCopieTravail()), c.enregistre);
        EXPECT_EQ(droits(fichierMarqueJournal()), c.enregistre);
        journal().fermer();
        EXPECT_EQ(droits(fichierCopieTravail()), c.enregistre);
        EXPECT_FALSE(QFileInfo::exists(fichierMarqueJournal()));
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();
        ::umask(masque);
    }
}

// The working copy and its mark change with every point: a logbook opened or
// saved there, under any path that leads to them, would be replaced by the
// next one. Both commands refuse, say why, and change nothing.
TEST_F(JournalSurDisque, LaCopieDeTravailNEstPasUnJournalDuNavigateur)
{
    QString raison;
    ASSERT_TRUE(journal().ouvrir(bord, &raison)) << raison.toStdString();
    journal().ajouter(pointDe(1, 9));
    const QByteArray copie = contenuFichier(fichierCopieTravail());
    const QByteArray marque = contenuFichier(fichierMarqueJournal());
    const QString lien = programme.filePath(QStringLiteral("lien.jou"));
    ASSERT_TRUE(QFile::link(fichierCopieTravail(), lien));
    const QString detour = QDir(dossierData()).filePath(QStringLiteral("../data/fjournal.jou"));
    const QString copieDeTravail = QStringLiteral(
        "c'est la copie de travail que Stellavigant tient à jour à chaque point du journal ouvert ; "
        "choisissez un autre fichier.");
    const QString marqueDuJournal =
        QStringLiteral("c'est le fichier où Stellavigant note quel journal est ouvert ; choisissez un autre fichier.");
    const std::pair<QString, QString> cas[] = {
        {fichierCopieTravail(), copieDeTravail},
        {fichierMarqueJournal(), marqueDuJournal},
        {lien, copieDeTravail},
        {detour, copieDeTravail},
    };
    for (const auto& [chemin, attendue] : cas) {
        SCOPED_TRACE(chemin.toStdString());
        raison.clear();
        EXPECT_FALSE(journal().ouvrir(chemin, &raison));
        EXPECT_EQ(raison, attendue);
        QString erreur;
        EXPECT_FALSE(journal().enregistrerSur(chemin, &erreur));
        EXPECT_EQ(erreur, attendue);
        EXPECT_EQ(journal().cheminJournal(), bord);
        EXPECT_FALSE(journal().journalEnregistre());
        EXPECT_EQ(contenuFichier(fichierCopieTravail()), copie);
        EXPECT_EQ(contenuFichier(fichierMarqueJournal()), marque);
    }
    // Beside them, any other name is the navigator's.
    EXPECT_TRUE(journal().enregistrerSur(QDir(dossierData()).filePath(QStringLiteral("gardé.jou")), &raison));
    // The mark's name, before it exists.
    journal().fermer();
    ASSERT_FALSE(QFileInfo::exists(fichierMarqueJournal()));
    EXPECT_FALSE(journal().enregistrerSur(fichierMarqueJournal(), nullptr));
    EXPECT_FALSE(QFileInfo::exists(fichierMarqueJournal()));
}

// What the add and change commands take, the reader reads: a point that a
// logbook file cannot hold is refused with the reason, and nothing changes,
// in the logbook or in its working copy.
TEST_F(JournalSurDisque, UnPointQueLeFichierNeTientPasEstRefuse)
{
    const double an50 = double(QDate(1899, 12, 30).daysTo(QDate(50, 1, 1)));
    const double an10000 = double(QDate(1899, 12, 30).daysTo(QDate(10000, 1, 1)));
    TypePointJournal fuseau = pointDe(0, 5);
    fuseau.fuseau = 13;
    const struct
    {
        const char* champ;
        TypePointJournal point;
    } cas[] = {
        {"date", pointJournal(SourceSaisi, 47, 4, an50, 12, 0, 0)},
        {"date", pointJournal(SourceSaisi, 47, 4, an10000, 12, 0, 0)},
        {"date", pointJournal(SourceSaisi, 47, 4, std::numeric_limits<double>::quiet_NaN(), 12, 0, 0)},
        {"latitude", pointJournal(SourceSaisi, 90.5, 4, jour, 12, 0, 0)},
        {"longitude", pointJournal(SourceSaisi, 47, std::numeric_limits<double>::quiet_NaN(), jour, 12, 0, 0)},
        {"fuseau 13", fuseau},
    };
    QString raison;
    ASSERT_TRUE(journal().ouvrir(bord, &raison)) << raison.toStdString();
    const QByteArray copie = contenuFichier(fichierCopieTravail());
    for (const auto& c : cas) {
        SCOPED_TRACE(c.champ);
        QString refus;
        EXPECT_EQ(journal().ajouter(c.point, &refus), 0);
        EXPECT_TRUE(refus.startsWith(QStringLiteral("Ce point ne peut pas être gardé dans un journal (%1) :")
                                         .arg(QString::fromLatin1(c.champ))))
            << refus.toStdString();
        refus.clear();
        EXPECT_EQ(journal().modifier(2, c.point, &refus), 0);
        EXPECT_FALSE(refus.isEmpty());
        EXPECT_EQ(journal().points(), lus);
        EXPECT_TRUE(journal().journalEnregistre());
        EXPECT_EQ(contenuFichier(fichierCopieTravail()), copie);
    }
    // The first and last days a logbook holds.
    const double premier = double(QDate(1899, 12, 30).daysTo(QDate(100, 1, 1)));
    const double dernier = double(QDate(1899, 12, 30).daysTo(QDate(9999, 12, 31)));
    EXPECT_EQ(journal().ajouter(pointJournal(SourceSaisi, 47, 4, premier, 0, 0, 0)), 1);
    EXPECT_EQ(journal().ajouter(pointJournal(SourceSaisi, 47, 4, dernier, 23, 59, 0)), 5);
    EXPECT_EQ(chargerJournal(fichierCopieTravail()), journal().points());
}

// A logbook at the most points a file holds takes no other: its working copy
// and its file stay readable.
TEST_F(JournalSurDisque, UnJournalPleinNePrendPlusDePoint)
{
    JournalInterrompu plein;
    plein.points = QList<TypePointJournal>(nombreMaxPointsJournal, pointDe(0, 1));
    journal().reprendre(plein);
    ASSERT_EQ(QFileInfo(fichierCopieTravail()).size(), qint64(nombreMaxPointsJournal) * longueurPointJournal);
    QString refus;
    EXPECT_EQ(journal().ajouter(pointDe(0, 2), &refus), 0);
    EXPECT_EQ(refus, QStringLiteral("Le journal a %1 points, le plus qu'un fichier journal puisse garder : "
                                    "enregistrez-le et commencez-en un autre.")
                         .arg(QLocale().toString(nombreMaxPointsJournal)));
    EXPECT_EQ(journal().nombrePoints(), nombreMaxPointsJournal);
    EXPECT_EQ(QFileInfo(fichierCopieTravail()).size(), qint64(nombreMaxPointsJournal) * longueurPointJournal);
    EXPECT_TRUE(chargerJournal(fichierCopieTravail()));
}

// The mark is written after the working copy it goes with, and holds its
// print. Here the copy stops being written (its lock cannot be taken) while
// the mark still could be: a logbook opened then is never named over the
// points of the one before, and a mark beside a copy that is not its own
// names no file.
TEST_F(JournalSurDisque, LaMarqueNeNommeQueLesPointsDeSaCopie)
{
    const QString autreBord = programme.filePath(QStringLiteral("Autre.jou"));
    ASSERT_TRUE(ecrireFichierJournal(autreBord, {pointDe(2, 1)}));
    const QString verrou = QDir(dossierData()).filePath(QStringLiteral(".fjournal.jou.verrou"));
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0) {
        if (!journal().ouvrir(bord, nullptr) || !QFile::link(QStringLiteral("/nulle/part"), verrou)
            || !journal().ouvrir(autreBord, nullptr))
            std::_Exit(2);
        ::kill(::getpid(), SIGKILL);
        std::_Exit(2);
    }
    int etat = 0;
    ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
    ASSERT_TRUE(WIFSIGNALED(etat)) << "the run ended on its own";
    ASSERT_TRUE(QFile::remove(verrou));

    const std::optional<JournalInterrompu> interrompu = journalInterrompu();
    ASSERT_TRUE(interrompu);
    // The copy kept the first logbook's points, and its mark, which names them.
    EXPECT_EQ(interrompu->points, lus);
    EXPECT_EQ(interrompu->chemin, bord);

    // Written as it should, the mark names its file.
    ASSERT_TRUE(journal().ouvrir(autreBord, nullptr));
    journal().ajouter(pointDe(2, 2));
    const QByteArray marque = contenuFichier(fichierMarqueJournal());
    journal().fermer();
    ecrireContenu(fichierMarqueJournal(), marque);
    const std::optional<JournalInterrompu> nomme = journalInterrompu();
    ASSERT_TRUE(nomme);
    EXPECT_EQ(nomme->chemin, autreBord);
    EXPECT_EQ(nomme->points.size(), 2);
    ASSERT_TRUE(ecrireFichierJournal(fichierCopieTravail(), lus));
    const std::optional<JournalInterrompu> autreCopie = journalInterrompu();
    ASSERT_TRUE(autreCopie);
    EXPECT_EQ(autreCopie->points, lus);
    EXPECT_EQ(autreCopie->chemin, QString());
}


namespace {

// Another copy of the program, in a child with its own program folder: opens
// the logbook, adds its point and saves. The copy's point, or nothing when
// its save did not go through.
std::optional<TypePointJournal> autreCopieEnregistre(const QString& programme, const QString& bord)
{
    const QString dossier = QDir(programme).filePath(QStringLiteral("autre"));
    if (!QDir().mkpath(dossier))
        return std::nullopt;
    const pid_t enfant = ::fork();
    if (enfant == 0) {
        definirDossierProgramme(dossier);
        MessagesScriptes messages;
        const bool enregistre = creerDossierData() && journal().ouvrir(bord, nullptr)
                                && (journal().ajouter(pointDe(2, 1)), enregistrerJournal());
        std::_Exit(enregistre ? 0 : 3);
    }
    int etat = 0;
    if (enfant < 0 || ::waitpid(enfant, &etat, 0) != enfant || !WIFEXITED(etat) || WEXITSTATUS(etat) != 0)
        return std::nullopt;
    return pointDe(2, 1);
}

} // namespace

// Two copies on one logbook; the second to save answers Non, "save under
// another name", to the question about the first one's save. Whatever name
// he then gives, the other copy's point is replaced only on a question that
// says it changed: the dialog proposes no name, Enter on "existe déjà" is Non,
// and a name that is the changed file itself is looked at as a plain save does.
TEST_F(JournalSurDisque, NonALaQuestionNeRemplacePasLeFichierChange)
{
    QString raison;
    ASSERT_TRUE(journal().ouvrir(bord, &raison)) << raison.toStdString();
    journal().ajouter(pointDe(1, 9));
    const std::optional<TypePointJournal> autrePoint = autreCopieEnregistre(programme.path(), bord);
    ASSERT_TRUE(autrePoint);
    const QByteArray sauveParLAutre = contenuFichier(bord);

    const auto questionChange = [&](const MessagesScriptes::Message& m) {
        return m.texte.startsWith(bord + QStringLiteral(" a été modifié par un autre programme"));
    };
    const struct
    {
        const char* nom;
        std::deque<ReponseMessage> reponses;  // after the first Non
        bool enregistre;
    } cas[] = {
        // Enter on "existe déjà" shows the dialog again: cancelled there.
        {"Entrée", {}, false},
        // Oui to "existe déjà": the same look as a plain save, which asks again.
        {"Oui puis Annuler", {ReponseMessage::Oui, ReponseMessage::Annuler}, false},
        {"Oui puis Oui", {ReponseMessage::Oui, ReponseMessage::Oui}, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrireContenu(bord, sauveParLAutre);
        MessagesScriptes questions;
        questions.reponses = {ReponseMessage::Non};
        questions.reponses.insert(questions.reponses.end(), c.reponses.begin(), c.reponses.end());
        FichiersScriptes dialogues;
        dialogues.reponses = {bord, std::nullopt};
        dialogueJournal().nom = bord;
        dialogueJournal().dossier = programme.path();

        EXPECT_EQ(enregistrerJournal(), c.enregistre);
        ASSERT_FALSE(dialogues.demandes.empty());
        EXPECT_TRUE(dialogues.demandes[0].nom.isEmpty()) << dialogues.demandes[0].nom.toStdString();
        EXPECT_EQ(QDir(dialogues.demandes[0].dossier).canonicalPath(), QDir(programme.path()).canonicalPath());
        ASSERT_GE(questions.affiches.size(), 2u);
        EXPECT_TRUE(questionChange(questions.affiches[0]));
        EXPECT_TRUE(questions.affiches[1].texte.startsWith(QStringLiteral("Bord.jou existe déjà")));
        EXPECT_EQ(questions.affiches[1].defaut, ReponseMessage::Non);
        if (c.enregistre) {
            EXPECT_EQ(contenuFichier(bord), ecrireJournal(journal().points()));
        } else {
            EXPECT_EQ(contenuFichier(bord), sauveParLAutre);
            const std::optional<QList<TypePointJournal>> dansLeFichier = chargerJournal(bord);
            ASSERT_TRUE(dansLeFichier);
            EXPECT_TRUE(dansLeFichier->contains(*autrePoint));
        }
        if (c.reponses.size() > 1) {
            EXPECT_TRUE(questionChange(questions.affiches.back()));
        }
    }
}

namespace {

// In the child of a death test, as a user without the super-user's rights:
// the logbook in a folder that can be written but not read, so that the
// system cannot sync it after the rename. Two saves, each of a new point.
[[noreturn]] void enregistrerDansUnDossierSansLecture(const QString& programme)
{
    sansDroits();
    MessagesScriptes messages;
    const QString dossier = QDir(programme).filePath(QStringLiteral("partage"));
    const QString bord = QDir(dossier).filePath(QStringLiteral("Bord.jou"));
    if (!QDir().mkpath(dossier) || !ecrireFichierJournal(bord, {pointDe(0, 1)}) || !journal().ouvrir(bord, nullptr)
        || ::chmod(QFile::encodeName(dossier).constData(), 0333) != 0)
        std::_Exit(2);
    journal().ajouter(pointDe(1, 1));
    const bool premier = enregistrerJournal();
    journal().ajouter(pointDe(1, 2));
    const bool second = enregistrerJournal();
    const bool dansLeFichier = chargerJournal(bord) == journal().points();
    const QString avertissement =
        QStringLiteral("%1 est enregistré, mais le système n'a pas pu confirmer qu'il est écrit sur le disque :\n")
            .arg(bord);
    const bool avertis = messages.affiches.size() == 2
                         && std::all_of(messages.affiches.begin(), messages.affiches.end(), [&](const auto& m) {
                                return m.texte.startsWith(avertissement) && m.icone == IconeMessage::Avertissement;
                            });
    finirEnregistrement(premier && second && dansLeFichier && journal().journalEnregistre() && avertis, messages);
}

} // namespace

// Once the file is in place the save is done: what the system could not
// confirm is a warning, and the next save knows the file as its own.
TEST_F(JournalSurDisque, UnEnregistrementFaitEstDitFaitMemeSansSynchronisation)
{
    donnerAuCompteSansDroits(programme.path());
    const QString bord = QDir(programme.path()).filePath(QStringLiteral("partage/Bord.jou"));
    EXPECT_EXIT(enregistrerDansUnDossierSansLecture(programme.path()), ::testing::ExitedWithCode(0), "");
    ::chmod(QFile::encodeName(QFileInfo(bord).path()).constData(), 0755);
}

namespace {

// A write that fails as on a full disk: files may not pass `octets`, and the
// signal that would kill the process is ignored. Lifted again, as space freed.
void limiterFichiers(rlim_t octets)
{
    const rlimit limite{octets, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace

// The working copy could not be written when a point was added, then the
// logbook was saved, then the run was killed. The copy and its mark had
// stayed at the point before: once the logbook is saved, the copy is written
// again, or, when it still cannot be, no longer offered. The next start never
// brings back fewer points than the file holds.
TEST_F(JournalSurDisque, UneCopieRateeSuitLEnregistrement)
{
    const QString verrou = QDir(dossierData()).filePath(QStringLiteral(".fjournal.jou.verrou"));
    const struct
    {
        const char* nom;
        std::function<void()> bloquer;  // the working copy can no longer be written
        std::function<void()> liberer;  // before the save
        bool offert;
    } cas[] = {
        {"a full disk, then space freed", [] { limiterFichiers(longueurPointJournal + 10); },
         [] { limiterFichiers(RLIM_INFINITY); }, true},
        {"a copy that still cannot be written",
         [&] {
             if (!QFile::link(QStringLiteral("/nulle/part"), verrou))
                 std::_Exit(2);
         },
         [] {}, false},
    };
    const QList<TypePointJournal> deux = {pointDe(0, 1), pointJournal(SourceSaisi, 0, 0.02, jour, 13, 0, 0)};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(ecrireFichierJournal(bord, deux.mid(0, 1)));
        const pid_t enfant = ::fork();
        ASSERT_GE(enfant, 0);
        if (enfant == 0) {
            MessagesScriptes messages;
            if (!journal().ouvrir(bord, nullptr))
                std::_Exit(2);
            c.bloquer();
            journal().ajouter(deux[1]);
            if (messages.affiches.size() != 1)
                std::_Exit(2);
            c.liberer();
            if (!enregistrerJournal())
                std::_Exit(2);
            ::kill(::getpid(), SIGKILL);
            std::_Exit(2);
        }
        int etat = 0;
        ASSERT_EQ(::waitpid(enfant, &etat, 0), enfant);
        ASSERT_TRUE(WIFSIGNALED(etat) && WTERMSIG(etat) == SIGKILL) << "the run ended on its own";
        QFile::remove(verrou);
        ASSERT_EQ(chargerJournal(bord), deux);

        const std::optional<JournalInterrompu> interrompu = journalInterrompu();
        ASSERT_EQ(bool(interrompu), c.offert);
        if (interrompu) {
            EXPECT_EQ(interrompu->points, deux);
            EXPECT_EQ(interrompu->chemin, bord);
        }
        abandonnerJournalInterrompu();
    }
}

namespace {

// In a child only, on a file system that keeps no locks, this copy holding the
// data folder: `autre`, started from `ailleurs`, takes it from this copy, its
// mark put in place of this one's as its start does. False when it cannot.
bool prendreLeDossierData(const AutreCopie& autre, const QString& ailleurs)
{
    const QString marque = QDir(dossierData()).filePath(QStringLiteral(".occupe"));
    return autre.refus().isEmpty()
           && QFile::rename(QDir(ailleurs).filePath(QStringLiteral("data/.occupe")), marque + u'~')
           && ::rename(QFile::encodeName(marque + u'~').constData(), QFile::encodeName(marque).constData()) == 0;
}

} // namespace

// On a file system that keeps no locks, another copy may take the data folder
// from this one after its start (its mark taken for one left by a copy that
// ended): before each write there, this copy looks at its mark. Found
// another's, it writes nothing more there, neither the working copy nor its
// mark, removes neither, and says once which copy uses the folder; its logbook
// goes on in the program, and is saved where the navigator chooses.
TEST_F(JournalSurDisque, UnDossierDataPrisParUneAutreCopieNEstPlusEcrit)
{
    const QString ailleurs = programme.filePath(QStringLiteral("ailleurs"));
    ASSERT_TRUE(QDir().mkpath(ailleurs));
    const QString marque = QDir(dossierData()).filePath(QStringLiteral(".occupe"));
    const QString enregistre = programme.filePath(QStringLiteral("Enregistre.jou"));
    const std::optional<QString> dit = dansUnEnfant([&] {
        const SansVerrous sansVerrous;
        if (reserverDossierData())
            return QStringLiteral("dossier refusé au départ");
        journal().nouveau();
        journal().ajouter(pointDe(1, 1));
        const QByteArray copie = contenuFichier(fichierCopieTravail());
        const QByteArray marqueJournal = contenuFichier(fichierMarqueJournal());
        // The other copy's mark put in place of this one's, as its start does.
        const AutreCopie autre(ailleurs);
        if (!prendreLeDossierData(autre, ailleurs))
            return QStringLiteral("pas d'autre copie");
        journal().ajouter(pointDe(1, 2));
        journal().ajouter(pointDe(1, 3));
        QString erreur;
        const bool sauve = journal().enregistrerSur(enregistre, &erreur);
        journal().fermer();
        QStringList vu = messages.textes();
        vu << QString::number(autre.processus());
        vu << (contenuFichier(fichierCopieTravail()) == copie ? QStringLiteral("copie laissée")
                                                              : QStringLiteral("copie écrite"));
        vu << (contenuFichier(fichierMarqueJournal()) == marqueJournal ? QStringLiteral("marque laissée")
                                                                       : QStringLiteral("marque changée"));
        vu << (sauve && chargerJournal(enregistre).value_or(QList<TypePointJournal>()).size() == 3
                   ? QStringLiteral("enregistré")
                   : erreur);
        return vu.join(u'|');
    });
    ASSERT_TRUE(dit);
    const QStringList vu = dit->split(u'|');
    ASSERT_EQ(vu.size(), 5) << dit->toStdString();
    EXPECT_EQ(vu[0], messageSansCopieDeTravail(QStringLiteral("le fichier de verrou %1 ne réserve plus le dossier "
                                                              "à cette copie de Stellavigant : une autre copie de "
                                                              "Stellavigant s'en sert déjà (processus %2)")
                                                   .arg(marque, vu[1])));
    EXPECT_EQ(vu.mid(2), (QStringList{QStringLiteral("copie laissée"), QStringLiteral("marque laissée"),
                                       QStringLiteral("enregistré")}));
}

// While a copy runs with a logbook open, a member puts its data folder aside
// and makes another in its place, or removes its lock file; a second copy
// then starts, takes the new folder, or the new lock, and adds its point.
// Before its next write the first copy finds that the folder at its path is
// not the one it holds: it writes nothing more there, says once which folder
// it lost and why, and its logbook goes on in the program. Each keeps its own
// points, and the second copy's working copy is offered after a crash with
// its own, with locks or without.
TEST_F(JournalSurDisque, UnDossierDataRemplaceSousUneCopieNEstPlusEcrit)
{
    const QString data = dossierData();
    const QString ancien = programme.filePath(QStringLiteral("data.ancien"));
    const auto remplacerDossier = [&] {
        return QDir().rename(data, ancien) && QDir().mkdir(data)
               && ::chmod(QFile::encodeName(data).constData(), 02775) == 0;
    };
    const QString remplace = QStringLiteral("ce dossier n'est plus celui que cette copie de Stellavigant a pris : un "
                                            "autre a été mis à sa place ; celui qu'elle a pris est maintenant %1");
    const struct
    {
        const char* nom;
        bool sansVerrous;
        std::function<bool()> remplacer;
        QString raison;
    } cas[] = {
        {"the folder replaced", false, remplacerDossier, remplace},
        {"the folder replaced, without locks", true, remplacerDossier, remplace},
        {"its lock file removed", false, [&] { return QFile::remove(QDir(data).filePath(QStringLiteral(".verrou"))); },
         QStringLiteral("le fichier de verrou %1 a été supprimé ou remplacé depuis que cette copie de Stellavigant l'a "
                        "pris : une autre copie a pu prendre le dossier")
             .arg(QDir(data).filePath(QStringLiteral(".verrou")))},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        QDir(ancien).removeRecursively();
        QDir(data).removeRecursively();
        ASSERT_TRUE(creerDossierData());
        std::optional<SansVerrous> sansVerrous;
        if (c.sansVerrous)
            sansVerrous.emplace();
        int versEnfant[2], versTest[2];
        ASSERT_EQ(::pipe(versEnfant), 0);
        ASSERT_EQ(::pipe(versTest), 0);
        const pid_t premiere = ::fork();
        ASSERT_GE(premiere, 0);
        if (premiere == 0) {
            ::alarm(30);
            if (reserverDossierData())
                std::_Exit(2);
            journal().nouveau();
            journal().ajouter(pointDe(1, 1));
            ecrireLigne(versTest[1], "prête");
            lireLigne(versEnfant[0]);
            journal().ajouter(pointDe(1, 2));
            journal().ajouter(pointDe(1, 3));
            const QString vu = (messages.textes() << QString::number(journal().nombrePoints())).join(u'|');
            ecrireLigne(versTest[1], vu.toUtf8().toPercentEncoding());
            std::_Exit(0);
        }
        ::close(versEnfant[0]);
        ::close(versTest[1]);
        ASSERT_EQ(lireLigne(versTest[0]), QByteArray("prête"));
        ASSERT_TRUE(c.remplacer());
        std::optional<AutreCopie> seconde;
        seconde.emplace(programme.path(), std::function<void()>(), [] {
            journal().nouveau();
            journal().ajouter(pointDe(2, 1));
        });
        EXPECT_EQ(seconde->refus(), QString());
        ecrireLigne(versEnfant[1], "suite");
        const QString dit = QString::fromUtf8(QByteArray::fromPercentEncoding(lireLigne(versTest[0])));
        ::close(versEnfant[1]);
        ::close(versTest[0]);
        int etat = 0;
        ASSERT_EQ(::waitpid(premiere, &etat, 0), premiere);
        seconde.reset();

        const QString raison = c.raison.contains(u'%') ? c.raison.arg(QFileInfo(ancien).canonicalFilePath()) : c.raison;
        EXPECT_EQ(dit, messageSansCopieDeTravail(raison) + QStringLiteral("|3"));
        EXPECT_EQ(contenuFichier(fichierCopieTravail()), ecrireJournal({pointDe(2, 1)}));
        const std::optional<JournalInterrompu> interrompu = journalInterrompu();
        ASSERT_TRUE(interrompu);
        EXPECT_EQ(interrompu->points, (QList<TypePointJournal>{pointDe(2, 1)}));
    }
}

// A copy that another took the data folder from offers nothing of what it
// finds there, neither a logbook left open nor a working copy to put aside:
// they are the other copy's. It says once which copy uses the folder, and
// the files stay as they are.
TEST_F(JournalSurDisque, UnDossierDataPrisParUneAutreCopieNeProposeRienDeSesFichiers)
{
    const QString ailleurs = programme.filePath(QStringLiteral("ailleurs"));
    ASSERT_TRUE(QDir().mkpath(ailleurs));
    const struct
    {
        const char* nom;
        QByteArray copie;  // the other copy's working copy
        std::function<bool()> propose;
    } cas[] = {
        {"its logbook, open", ecrireJournal(lus), [] { return journalInterrompu().has_value(); }},
        {"its working copy, that this one cannot read", "illisible",
         [] { return copieTravailIllisible().has_value(); }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::optional<QString> dit = dansUnEnfant([&] {
            const SansVerrous sansVerrous;
            if (reserverDossierData())
                return QStringLiteral("dossier refusé au départ");
            const AutreCopie autre(ailleurs);
            if (!prendreLeDossierData(autre, ailleurs) || !remplacerFichier(fichierCopieTravail(), c.copie)
                || !remplacerFichier(fichierMarqueJournal(), "-1 \n"))
                return QStringLiteral("pas d'autre copie");
            QStringList vu{QString::number(autre.processus())};
            vu << (c.propose() ? QStringLiteral("proposé") : QStringLiteral("rien")) << messages.textes();
            vu << (contenuFichier(fichierCopieTravail()) == c.copie ? QStringLiteral("copie laissée")
                                                                    : QStringLiteral("copie changée"));
            return vu.join(u'|');
        });
        ASSERT_TRUE(dit);
        const QStringList vu = dit->split(u'|');
        const QString perdu = QStringLiteral("le fichier de verrou %1 ne réserve plus le dossier à cette copie de "
                                             "Stellavigant : une autre copie de Stellavigant s'en sert déjà "
                                             "(processus %2)")
                                  .arg(QDir(dossierData()).filePath(QStringLiteral(".occupe")), vu[0]);
        EXPECT_EQ(vu, (QStringList{vu[0], QStringLiteral("rien"), messageSansCopieDeTravail(perdu),
                                   QStringLiteral("copie laissée")}));
    }
}
