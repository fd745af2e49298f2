#include "shell/MDIfrmMenu.h"

#include "almanac/frmAffichage.h"
#include "almanac/frmCiel.h"
#include "almanac/frmSoleil.h"
#include "fix/frmPointAstro.h"
#include "fix/frmSextant.h"
#include "logbook/frmJournal.h"
#include "navigation/fichiercorrections.h"
#include "navigation/fichierliste.h"
#include "navigation/point.h"
#include "platform/dossierdata.h"
#include "platform/fenetres.h"
#include "platform/lirefichier.h"
#include "shell/frmDateHeureSysteme.h"
#include "shell/frmGPS.h"
#include "shell/frmPresentation.h"
#include "support/autre_copie.h"
#include "support/clavier.h"
#include "support/enfant_borne.h"
#include "support/fichiers.h"
#include "support/journal_laisse.h"
#include "support/programme_temporaire.h"
#include "support/services_doubles.h"
#include "support/verrous_reseau.h"
#include "support/zone_systeme_guard.h"
#include "texts/langue.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSerialPort>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Fermeture { Minuterie, Touche, Etiquette };

// The time of the last click on "Close - Fermer", as the window system stamps
// it (ms): later at each click, as the system's clock runs on.
quint64 instantClic = 500000;

// A mouse event as the window system sends it, stamped with its time.
void souris(QWidget* cible, QEvent::Type type, quint64 instant)
{
    const QPointF point = QRectF(cible->rect()).center();
    const bool relache = type == QEvent::MouseButtonRelease;
    QMouseEvent evenement(type, point, cible->mapToGlobal(point), Qt::LeftButton,
                          relache ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    evenement.setTimestamp(instant);
    QCoreApplication::sendEvent(cible, &evenement);
}

void cliquer(QWidget* cible, quint64 instant)
{
    souris(cible, QEvent::MouseButtonPress, instant - 80);
    souris(cible, QEvent::MouseButtonRelease, instant);
}

void fermerPar(frmPresentation& boite, Fermeture comment)
{
    switch (comment) {
    case Fermeture::Minuterie: {
        auto* minuterie = boite.findChild<QTimer*>(QStringLiteral("Timer1"));
        EXPECT_EQ(minuterie->interval(), 10000);
        minuterie->start(1);
        break;
    }
    case Fermeture::Touche: {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QCoreApplication::sendEvent(&boite, &appui);
        break;
    }
    case Fermeture::Etiquette:
        instantClic += 100000;
        cliquer(boite.findChild<QLabel*>(QStringLiteral("Label6")), instantClic);
        break;
    }
}

void nettoyer()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Starts the program; `pendant` runs while the modal about box is up, then the box is closed.
struct Demarrage {
    explicit Demarrage(Fermeture comment = Fermeture::Touche, std::function<void(frmPresentation&)> pendant = {})
    {
        bool vue = false;
        QTimer::singleShot(0, [&] {
            frmPresentation* boite = registre().chargee<frmPresentation>();
            ASSERT_NE(boite, nullptr);
            vue = boite->isVisible() && boite->windowModality() == Qt::ApplicationModal;
            if (pendant)
                pendant(*boite);
            fermerPar(*boite, comment);
        });
        menu.MDIForm_Load();
        nettoyer();
        EXPECT_TRUE(vue);
    }
    ~Demarrage()
    {
        registre().dechargerTout();
        nettoyer();
    }
    MDIfrmMenu menu;
};

class Programme : public ::testing::Test
{
protected:
    HorlogeFixe horloge{QDateTime(QDate(2026, 12, 14), QTime(10, 20, 37))};
    MessagesScriptes messages;
    AideEnregistreuse aide;
};

// A work window whose close question answers as the test says.
class FenetreQuestion : public Fenetre
{
public:
    bool accepte = false;
    int questions = 0;

protected:
    DecisionFermeture Form_QueryUnload(RaisonFermeture) override
    {
        ++questions;
        return accepte ? DecisionFermeture::Accord : DecisionFermeture::Refus;
    }
};

} // namespace

TEST_F(Programme, PremierDemarrageAvecEtSansAnglais)
{
    for (const bool avecAnglais : {true, false}) {
        SCOPED_TRACE(avecAnglais ? "avec English.lng" : "sans English.lng");
        ProgrammeTemporaire programme(avecAnglais);
        Demarrage demarrage;
        MDIfrmMenu& menu = demarrage.menu;

        EXPECT_EQ(menu.windowTitle(), QStringLiteral("Stellavigant"));
        EXPECT_TRUE(menu.isMaximized());
        // The clock dialog opened before the language was known: French.
        frmDateHeureSysteme* horlogeDialogue = registre().chargee<frmDateHeureSysteme>();
        ASSERT_NE(horlogeDialogue, nullptr);
        EXPECT_EQ(horlogeDialogue->windowTitle(), QStringLiteral("Réglage de la date et de l'heure"));
        EXPECT_EQ(horlogeDialogue->cadre().pos(), QPoint(0, 0));

        EXPECT_EQ(fichierLangue, avecAnglais ? programme.anglais() : QStringLiteral("default"));
        EXPECT_EQ(programme.texteIni(), QStringLiteral("[temps]\r\nfuseauLettre=Z\r\nfuseauN=0\r\nsystemeLocale=0\r\n"
                                                       "decalageUTC=0\r\n[langue]\r\nlangue=%1\r\n")
                                            .arg(avecAnglais ? QStringLiteral("Langues/English.lng")
                                                             : QStringLiteral("default")));
        EXPECT_EQ(menu.entree(QStringLiteral("mnuQuitter"))->text(),
                  avecAnglais ? QStringLiteral("&Quit") : QStringLiteral("&Quitter"));
        EXPECT_TRUE(QDir(dossierData()).exists());

        frmGPS* gps = registre().chargee<frmGPS>();
        ASSERT_NE(gps, nullptr);
        EXPECT_FALSE(gps->isVisible());
        EXPECT_FALSE(gps->port()->isOpen());
        EXPECT_EQ(gps->port()->baudRate(), 4800);
        EXPECT_EQ(gps->port()->dataBits(), QSerialPort::Data8);
        EXPECT_EQ(registre().chargee<frmPresentation>(), nullptr);
        // The list window is open and has loaded the corrections window, hidden.
        frmPointAstro* liste = registre().chargee<frmPointAstro>();
        ASSERT_NE(liste, nullptr);
        EXPECT_TRUE(liste->isVisible());
        frmSextant* corrections = registre().chargee<frmSextant>();
        ASSERT_NE(corrections, nullptr);
        EXPECT_FALSE(corrections->isVisible());
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();
    }
}

// The start, its about box closed by a key: at a first start the clock dialog
// waits in front of the list window and takes what the navigator types; at a
// later one the list window takes it in its latitude.
TEST_F(Programme, LeClavierVaALaFenetreDeDevant)
{
    for (const bool premier : {true, false}) {
        SCOPED_TRACE(premier ? "first start" : "later start");
        ProgrammeTemporaire programme(false);
        if (!premier)
            programme.ecrireIni(QStringLiteral("[temps]\r\nfuseauLettre=Z\r\nfuseauN=0\r\nsystemeLocale=0\r\n"
                                               "decalageUTC=0\r\n[langue]\r\nlangue=default\r\n"));
        Demarrage demarrage;
        QApplication::processEvents();
        if (!demarrage.menu.isActiveWindow())
            GTEST_SKIP() << "no keyboard focus on this platform";
        frmPointAstro* liste = registre().chargee<frmPointAstro>();
        ASSERT_NE(liste, nullptr);
        ASSERT_TRUE(liste->isVisible());
        auto* latitude = liste->findChild<QLineEdit*>(QStringLiteral("txtLatDegre"));
        const QString avant = latitude->text();
        QWidget* devant = liste;
        if (premier) {
            devant = registre().chargee<frmDateHeureSysteme>();
            ASSERT_NE(devant, nullptr);
            const QList<QMdiSubWindow*> pile = demarrage.menu.zoneMdi()->subWindowList(QMdiArea::StackingOrder);
            EXPECT_GT(pile.indexOf(&registre().chargee<frmDateHeureSysteme>()->cadre()), pile.indexOf(&liste->cadre()));
        }
        QWidget* ici = QApplication::focusWidget();
        ASSERT_NE(ici, nullptr);
        EXPECT_TRUE(devant->isAncestorOf(ici)) << ici->objectName().toStdString();
        EXPECT_EQ(ici->objectName(), premier ? QStringLiteral("txtDate") : QStringLiteral("txtLatDegre"));
        if (!premier)
            continue;
        taper(QStringLiteral("17.12.2026"));
        EXPECT_EQ(qobject_cast<QLineEdit*>(ici)->text(), QStringLiteral("17.12.2026"));
        EXPECT_EQ(latitude->text(), avant);
        EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();
    }
}

// The clock dialog of a first start shows UTC under its letter Z, whatever
// the computer's zone, on both sides of a summer-time change.
TEST_F(Programme, PremierDemarrageHorlogeEnUTCSousLaLettreZ)
{
    const struct
    {
        const char* zone;
        QDateTime instant;
    } cas[] = {
        {"Pacific/Kiritimati", QDateTime(QDate(2026, 12, 14), QTime(6, 48, 59), Qt::UTC)},
        {"Europe/Paris", QDateTime(QDate(2026, 3, 29), QTime(0, 59, 45), Qt::UTC)},
        {"Europe/Paris", QDateTime(QDate(2026, 3, 29), QTime(1, 0, 15), Qt::UTC)},
        {"America/St_Johns", QDateTime(QDate(2026, 12, 14), QTime(6, 49, 0), Qt::UTC)},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.zone + c.instant.toString(QStringLiteral(" HH:mm:ss")).toStdString());
        ProgrammeTemporaire programme(false);
        ZoneSystemeGuard zone(c.zone);
        horloge.instant = c.instant;
        Demarrage demarrage;
        frmDateHeureSysteme* dialogue = registre().chargee<frmDateHeureSysteme>();
        ASSERT_NE(dialogue, nullptr);
        dialogue->Timer1_Timer();
        const QString heure = c.instant.toString(QStringLiteral("HH:mm:ss"));
        EXPECT_EQ(dialogue->findChild<QLabel*>(QStringLiteral("lblHeure"))->text(), heure);
        EXPECT_EQ(dialogue->findChild<QLineEdit*>(QStringLiteral("txtHeure"))->text(), heure);
        EXPECT_EQ(dialogue->findChild<QLabel*>(QStringLiteral("lblFuseau"))->text(), QStringLiteral("Z"));
    }
}

// A data folder that cannot hold the working copy is said once, at the start,
// with the reason: a second copy of the program started from the same folder
// (the first holds it, over a network folder too), or anything that stands in
// the folder's place. The
// logbook then lives in the program: nothing is said at each point, the first
// copy's working copy is left alone, and the logbook saves where the
// navigator says.
TEST_F(Programme, SansCopieDeTravailLeDemarrageLeDitUneFois)
{
    const struct
    {
        const char* nom;
        bool autreCopie;
        bool reseau;
        QString raison;  // empty: the first copy holds its lock file
        QString dossierProgramme;  // the start of its name; empty: any
    } cas[] = {
        {"a second copy", true, false, {}, {}},
        {"a second copy, network folder", true, true, {}, {}},
        {"a file in the folder's place", false, false, QString::fromLocal8Bit(std::strerror(ENOTDIR)), {}},
        // The name quoted, on the message's one line.
        {"a program folder named over two lines", false, false, QString::fromLocal8Bit(std::strerror(ENOTDIR)),
         QStringLiteral("bord\nbis")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        std::optional<VerrousReseau> verrous;
        if (c.reseau)
            verrous.emplace();
        ProgrammeTemporaire programme(false, c.dossierProgramme);
        const QString data = QDir(programme.dossier()).filePath(QStringLiteral("data"));
        const TypePointJournal point = pointJournal(SourceSaisi, 47.5, 4.25, 46370, 12, 0, 0);
        const QByteArray laissee = ecrireJournal({point});
        std::optional<AutreCopie> premiere;
        if (c.autreCopie) {
            // The first copy has a logbook open: never offered to the second.
            ASSERT_TRUE(QDir(programme.dossier()).mkdir(QStringLiteral("data")));
            laisserUnJournalOuvert(QString(), {point});
            premiere.emplace(programme.dossier());
            ASSERT_EQ(premiere->refus(), QString());
        } else {
            ecrireContenu(data, laissee);
        }
        messages.affiches.clear();
        FichiersScriptes fichiers;
        {
            Demarrage demarrage;
            ASSERT_EQ(messages.affiches.size(), 1u);
            EXPECT_EQ(messages.affiches[0].texte,
                      QStringLiteral("Impossible de garder la copie de travail du journal dans %1 :\n%2\n\n"
                                     "Un journal non enregistré ne sera pas retrouvé après un arrêt du programme ; "
                                     "il peut toujours être enregistré à l'endroit de votre choix.")
                          .arg(QDir::toNativeSeparators(data).replace(u'\n', QStringLiteral("\\x0A")),
                               premiere ? premiere->tientLeDossier(programme.dossier()) : c.raison));

            demarrage.menu.entree(QStringLiteral("mnuJournalNouveau"))->trigger();
            for (int jour = 1; jour <= 3; ++jour)
                ajouterPointJournal(pointJournal(SourceSaisi, 47.5, 4.25, 46370 + jour, 12, 0, 0));
            EXPECT_EQ(messages.affiches.size(), 1u) << messages.textes().join(u'\n').toStdString();
            EXPECT_EQ(contenuFichier(c.autreCopie ? fichierCopieTravail() : data), laissee);

            const QString bord = QDir(programme.dossier()).filePath(QStringLiteral("Bord.jou"));
            fichiers.reponses = {bord};
            demarrage.menu.entree(QStringLiteral("mnuJournalEnregistrer"))->trigger();
            EXPECT_EQ(contenuFichier(bord), ecrireJournal(journal().points()));
            EXPECT_EQ(messages.affiches.size(), 1u);
        }
    }
}

// Under a file size limit, the program as it starts, the signal of a write
// past the limit not ignored: each write past it fails as on a full disk, is
// said with its reason, and the program goes on; the mark of the data folder,
// on a file system that keeps no locks, is not left half written for the
// next start.
TEST_F(Programme, UneLimiteDeTailleDesFichiersNArretePasLeProgramme)
{
    ProgrammeTemporaire programme(false);
    const SansVerrous sansVerrous;
    const std::optional<QString> dit = dansUnEnfant([this] {
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limite{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        {
            Demarrage demarrage;
        }
        return messages.textes().join(u'|');
    });
    ASSERT_TRUE(dit) << "the program was killed";
    const QString data = QDir(programme.dossier()).filePath(QStringLiteral("data"));
    EXPECT_TRUE(dit->contains(raisonSysteme(EFBIG))) << dit->toStdString();
    EXPECT_TRUE(dit->endsWith(messageSansCopieDeTravail(QStringLiteral("le fichier de verrou %1 ne peut pas être "
                                                                       "pris : %2")
                                                            .arg(QDir(data).filePath(QStringLiteral(".occupe")),
                                                                 raisonSysteme(EFBIG)))))
        << dit->toStdString();
    EXPECT_EQ(QDir(data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral(".verrou")});
}

// A logbook that the last run left open (killed, the machine stopped) is
// offered once the start is done, after the about box; Oui opens its points.
TEST_F(Programme, UnJournalLaisseOuvertEstProposeAuDemarrage)
{
    ProgrammeTemporaire programme(false);
    ASSERT_TRUE(creerDossierData());
    const QList<TypePointJournal> points = {pointJournal(SourceSaisi, 47.5, 4.25, 46370, 12, 0, 0),
                                            pointJournal(SourceAstro, 47.6, 4.25, 46370, 14, 0, 0)};
    laisserUnJournalOuvert(QString(), points);
    messages.reponses = {ReponseMessage::Oui};
    Demarrage demarrage(Fermeture::Touche, [&](frmPresentation&) { EXPECT_TRUE(messages.affiches.empty()); });
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(messages.affiches[0].texte.startsWith(QStringLiteral(
        "Un nouveau journal, jamais enregistré, était ouvert quand Stellavigant s'est arrêté sans le fermer : "
        "ses 2 points sont restés")))
        << messages.affiches[0].texte.toStdString();
    EXPECT_TRUE(journalOuvert());
    EXPECT_TRUE(demarrage.menu.entree(QStringLiteral("mnuJournalFermer"))->isEnabled());
    EXPECT_EQ(journal().points(), points);
    EXPECT_FALSE(journal().journalEnregistre());
    ASSERT_NE(registre().chargee<frmJournal>(), nullptr);
    EXPECT_TRUE(registre().chargee<frmJournal>()->isVisible());
}

// The settings file and the data folder cannot be written in a program folder
// that is the super-user's and read-only: a first start by the navigator says
// it once, with the reasons, instead of once for each write.
TEST_F(Programme, DossierDuProgrammeEnLectureSeuleLeDitUneFois)
{
    ProgrammeTemporaire programme(true);
    const QByteArray dossier = QFile::encodeName(programme.dossier());
    ASSERT_EQ(::chmod(dossier.constData(), 0555), 0);
    const std::optional<QString> textes = dansUnEnfant([this] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            return QStringLiteral("droits gardés");
        Demarrage demarrage;
        return messages.textes().join(QStringLiteral("\n--\n"));
    });
    ::chmod(dossier.constData(), 0755);
    const QString refus = QString::fromLocal8Bit(std::strerror(EACCES));
    EXPECT_EQ(textes, QStringLiteral("Impossible d'enregistrer %1 :\n%2\n\n"
                                     "Les réglages ne seront pas retrouvés au prochain démarrage.\n\n"
                                     "Impossible de garder la copie de travail du journal dans %3 :\n%2\n\n"
                                     "Un journal non enregistré ne sera pas retrouvé après un arrêt du programme ; "
                                     "il peut toujours être enregistré à l'endroit de votre choix.")
                          .arg(programme.fichierIni(), refus, QDir(programme.dossier()).filePath(QStringLiteral("data"))));
}

// A FIFO in the settings file's place: the start goes on at once, with the
// defaults and the clock dialog of a first start, and says why once.
TEST_F(Programme, UnFifoPourFichierDeReglagesNeBloquePasLeDemarrage)
{
    ProgrammeTemporaire programme(true);
    creerFifo(programme.fichierIni());
    const std::optional<QString> textes = dansUnEnfant([&] {
        Demarrage demarrage;
        const bool horlogeOuverte = registre().chargee<frmDateHeureSysteme>() != nullptr;
        return messages.textes().join(QStringLiteral("\n--\n")) + (horlogeOuverte ? QStringLiteral("|horloge") : QString())
               + QStringLiteral("|") + fichierLangue;
    });
    EXPECT_EQ(textes, QStringLiteral("Impossible d'enregistrer %1 :\nce n'est pas un fichier.\n\n"
                                     "Les réglages ne seront pas retrouvés au prochain démarrage.|horloge|%2")
                          .arg(programme.fichierIni(), programme.anglais()));
}

TEST_F(Programme, DemarrageSuivantRelitLesReglages)
{
    ProgrammeTemporaire programme(true);
    programme.ecrireIni(QStringLiteral("[temps]\r\nfuseauLettre=A\r\nfuseauN=-1\r\nsystemeLocale=-0.0625\r\n"
                                       "decalageUTC=0\r\n[langue]\r\nlangue=default\r\n"));
    const QString avant = programme.texteIni();
    Demarrage demarrage;
    EXPECT_EQ(registre().chargee<frmDateHeureSysteme>(), nullptr);
    EXPECT_EQ(fichierLangue, QStringLiteral("default"));
    EXPECT_EQ(programme.texteIni(), avant);
}

TEST_F(Programme, LaBoiteDeDemarrageSeFermeDeTroisFacons)
{
    for (const Fermeture comment : {Fermeture::Minuterie, Fermeture::Touche, Fermeture::Etiquette}) {
        SCOPED_TRACE(static_cast<int>(comment));
        ProgrammeTemporaire programme(false);
        Demarrage demarrage(comment);
        EXPECT_EQ(registre().chargee<frmPresentation>(), nullptr);
        EXPECT_NE(registre().chargee<frmGPS>(), nullptr);
        EXPECT_NE(registre().chargee<frmPointAstro>(), nullptr);
    }
}

// The box closed by a double click on "Close - Fermer": its second click
// does not press the list window's button that the box uncovered. A click
// of its own, later, does.
TEST_F(Programme, LeClicQuiFermeLaBoiteNeVaPasAilleurs)
{
    ProgrammeTemporaire programme(false);
    Demarrage demarrage(Fermeture::Etiquette);
    auto* modifier = registre().fenetre<frmPointAstro>().findChild<QPushButton*>(QStringLiteral("cmdModifier"));
    ASSERT_NE(modifier, nullptr);
    ASSERT_TRUE(modifier->isVisible());
    souris(modifier, QEvent::MouseButtonPress, instantClic + 150);
    souris(modifier, QEvent::MouseButtonDblClick, instantClic + 150);
    // Its release comes once the double click's time is over: it is the same gesture's.
    souris(modifier, QEvent::MouseButtonRelease, instantClic + 1000);
    EXPECT_TRUE(messages.affiches.empty()) << messages.textes().join(u'\n').toStdString();

    cliquer(modifier, instantClic + 2000);
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Vous n'avez pas selectionné de hauteur")});
}

// A message that the opening of the list window shows, left up past the
// about box's 10 s: the box's timer ticks inside the message's own loop. The
// box closes once, and the program goes on once the message is answered.
TEST_F(Programme, LaMinuterieDeLaBoitePendantUnMessageDuDemarrage)
{
    class MessagesLongs : public MessagesScriptes
    {
    public:
        ReponseMessage afficher(const QString& titre, const QString& texte, BoutonsMessage boutons,
                                IconeMessage icone, std::optional<ReponseMessage> defaut, bool boutonsNommes) override
        {
            if (frmPresentation* boite = registre().chargee<frmPresentation>()) {
                boite->findChild<QTimer*>(QStringLiteral("Timer1"))->start(1);
                QEventLoop boucle;
                QTimer::singleShot(100, &boucle, &QEventLoop::quit);
                boucle.exec();
            }
            return MessagesScriptes::afficher(titre, texte, boutons, icone, defaut, boutonsNommes);
        }
    };
    for (const Fermeture comment : {Fermeture::Minuterie, Fermeture::Touche}) {
        SCOPED_TRACE(static_cast<int>(comment));
        ProgrammeTemporaire programme(false);
        ASSERT_TRUE(QDir(programme.dossier()).mkdir(QStringLiteral("data")));
        creerFifo(QDir(programme.dossier()).filePath(QStringLiteral("data/correct.cor")));
        const std::optional<QString> issue = dansUnEnfant([comment] {
            MessagesLongs longs;
            int listes = 0;
            {
                Demarrage demarrage(comment);
                listes = int(demarrage.menu.findChildren<frmPointAstro*>().size());
                if (registre().chargee<frmPresentation>())
                    return QStringLiteral("la boîte est restée");
            }
            return QStringLiteral("%1 liste|").arg(listes) + longs.textes().join(u'|');
        });
        ASSERT_TRUE(issue);
        EXPECT_EQ(*issue, QStringLiteral("1 liste|Impossible d'ouvrir %1 :\nce n'est pas un fichier.")
                              .arg(QDir(programme.dossier()).filePath(QStringLiteral("data/correct.cor"))));
    }
}

TEST_F(Programme, LaBoiteOuverteParF1NeSeFermePasParSaMinuterie)
{
    ProgrammeTemporaire programme(false);
    Demarrage demarrage;
    ASSERT_TRUE(registre().decharger(QStringLiteral("frmPointAstro")));
    nettoyer();
    QAction* aPropos = demarrage.menu.entree(QStringLiteral("mnuAbout"));
    EXPECT_EQ(aPropos->shortcut(), QKeySequence(Qt::Key_F1));
    aPropos->trigger();
    frmPresentation* boite = registre().chargee<frmPresentation>();
    ASSERT_NE(boite, nullptr);
    EXPECT_TRUE(boite->isVisible());
    EXPECT_NE(boite->windowModality(), Qt::ApplicationModal);

    fermerPar(*boite, Fermeture::Minuterie);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_NE(registre().chargee<frmPresentation>(), nullptr);

    fermerPar(*boite, Fermeture::Etiquette);
    nettoyer();
    EXPECT_EQ(registre().chargee<frmPresentation>(), nullptr);
    EXPECT_EQ(registre().chargee<frmPointAstro>(), nullptr);
}

TEST_F(Programme, LaBoiteMontreLeNomEtLaVersion)
{
    frmPresentation boite;
    const QList<QLabel*> etiquettes = boite.findChildren<QLabel*>();
    QStringList textes;
    for (const QLabel* e : etiquettes)
        textes << e->text();
    EXPECT_TRUE(textes.contains(QStringLiteral("Close - Fermer")));
    EXPECT_TRUE(ligneVersion().startsWith(QStringLiteral("Version 0.1.0 du ")));
    EXPECT_TRUE(textes.contains(ligneVersion()));
    EXPECT_FALSE(boite.findChild<QLabel*>(QStringLiteral("Picture1"))->pixmap().isNull());
    EXPECT_FALSE(boite.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
}

TEST_F(Programme, DrapeauxEtEntreesDuMenu)
{
    MDIfrmMenu menu;
    auto actif = [&](const char* nom) { return menu.entree(QString::fromUtf8(nom))->isEnabled(); };
    // The sheet is hidden: it can be shown, its scales wait in their disabled sub-menu.
    EXPECT_FALSE(actif("mnuCanevasEchelle"));
    EXPECT_FALSE(actif("mnuCanevasFermer"));
    for (const char* nom : {"mnuCanevasAfficher", "mnuE(3)", "mnuQuitter", "mnuDateHeure", "mnuSetLanguage",
                            "mnuAbout", "mnuAide", "mnuFuseau", "mnuCiel", "mnuDemarrer", "mnuJournalNouveau",
                            "mnuJournalOuvrir", "mnuLeverCoucher", "mnuPlanetes", "mnuDemonstration"})
        EXPECT_TRUE(actif(nom)) << nom;
    // Dead reckoning is not running: only its start.
    for (const char* nom : {"mnuEntretenir", "mnuRecaler", "mnuHistorique"})
        EXPECT_FALSE(actif(nom)) << nom;

    for (const char* nom : {"mnuJournalNouveau", "mnuJournalOuvrir", "mnuJournalFermer", "mnuJournalEnregistrerSous",
                            "mnuJournalEnregistrer", "mnuDemarrer", "mnuEntretenir", "mnuRecaler", "mnuHistorique",
                            "mnuCanevasAfficher", "mnuCanevasFermer"})
        menu.brancher(QString::fromUtf8(nom), [] {});

    struct Cas {
        Drapeau drapeau;
        std::vector<const char*> avec;
        std::vector<const char*> contre;
    };
    const Cas cas[] = {
        {Drapeau::JournalOuvert,
         {"mnuJournalFermer", "mnuJournalEnregistrerSous", "mnuJournalEnregistrer"},
         {"mnuJournalNouveau", "mnuJournalOuvrir"}},
        {Drapeau::EstimeDemarree, {"mnuHistorique", "mnuEntretenir", "mnuRecaler"}, {"mnuDemarrer"}},
        {Drapeau::CanevasAffiche, {"mnuCanevasFermer", "mnuCanevasEchelle"}, {"mnuCanevasAfficher"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.drapeau));
        for (const bool valeur : {false, true, false}) {
            definirDrapeau(c.drapeau, valeur);
            EXPECT_EQ(drapeau(c.drapeau), valeur);
            for (const char* nom : c.avec)
                EXPECT_EQ(actif(nom), valeur) << nom;
            for (const char* nom : c.contre)
                EXPECT_EQ(actif(nom), !valeur) << nom;
        }
    }
    // A flag moves its own entries only.
    definirJournalOuvert(true);
    EXPECT_FALSE(estimeDemarree());
    EXPECT_FALSE(canevasAffiche());
    EXPECT_TRUE(actif("mnuDemarrer"));
}

TEST_F(Programme, FermetureAvecUnRefusPuisSans)
{
    ProgrammeTemporaire programme(false);
    Demarrage demarrage;
    MDIfrmMenu& menu = demarrage.menu;
    registre().enregistrer(QStringLiteral("FenetreQuestion"), [] { return new FenetreQuestion; });
    auto* travail = static_cast<FenetreQuestion*>(registre().fenetre(QStringLiteral("FenetreQuestion")));
    registre().afficher(*travail);
    ASSERT_NE(registre().chargee<frmDateHeureSysteme>(), nullptr);

    // "&Quitter" asks the same questions as the close box.
    for (const char* comment : {"mnuQuitter", "case de fermeture"}) {
        SCOPED_TRACE(comment);
        if (QString::fromUtf8(comment) == QStringLiteral("mnuQuitter"))
            menu.entree(QStringLiteral("mnuQuitter"))->trigger();
        else
            EXPECT_FALSE(menu.close());
        nettoyer();
        EXPECT_TRUE(menu.isVisible());
        EXPECT_NE(registre().chargee<frmDateHeureSysteme>(), nullptr);
        EXPECT_NE(registre().chargee<frmGPS>(), nullptr);
        EXPECT_EQ(registre().chargee(QStringLiteral("FenetreQuestion")), travail);
        EXPECT_EQ(aide.fermetures, 0);
    }
    EXPECT_EQ(travail->questions, 2);

    travail->accepte = true;
    menu.entree(QStringLiteral("mnuQuitter"))->trigger();
    nettoyer();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(registre().fenetresChargees().empty());
    EXPECT_EQ(aide.fermetures, 1);
}

// The list window holds one unsaved sight, the corrections window one unsaved change.
void modifierListeEtCorrections()
{
    frmPointAstro* liste = registre().chargee<frmPointAstro>();
    ASSERT_NE(liste, nullptr);
    auto saisir = [&](const char* nom, const char* texte) {
        liste->findChild<QLineEdit*>(QString::fromLatin1(nom))->setText(QString::fromLatin1(texte));
    };
    auto cliquer = [&](const char* nom) { liste->findChild<QPushButton*>(QString::fromLatin1(nom))->click(); };
    saisir("txtLatDegre", "47");
    saisir("txtLatMinute", "30");
    saisir("txtLongDegre", "4");
    saisir("txtLongMinute", "12");
    cliquer("cmd3");
    saisir("txtHiDegres", "18");
    saisir("txtHiMinutes", "14.5");
    saisir("txtElevation", "0");
    cliquer("cmd4");
    cliquer("cmdAjouter");
    ASSERT_EQ(liste->nbreHauteurs(), 1);
    ASSERT_FALSE(liste->listeEnregistree());

    frmSextant* corrections = registre().chargee<frmSextant>();
    ASSERT_NE(corrections, nullptr);
    // A whole table: an empty reading among filled ones is no 0.
    for (int i = 0; i < 10; ++i)
        corrections->findChild<QLineEdit*>(QStringLiteral("TxtExcentricite(%1)").arg(i))
            ->setText(QString::fromLatin1(i == 0 ? "30" : "0"));
    ASSERT_FALSE(corrections->correctionsEnregistrees());
}

TEST_F(Programme, FermetureNEnregistreRienAvantLAccordDeTous)
{
    ProgrammeTemporaire programme(false);
    FichiersScriptes fichiers;
    Demarrage demarrage;
    MDIfrmMenu& menu = demarrage.menu;
    modifierListeEtCorrections();
    const QString correctionsSurDisque = QDir(dossierData()).filePath(nomFichierCorrections());
    const QString listeSurDisque = QDir(programme.dossier()).filePath(QStringLiteral("visees.ast"));
    auto ouvertes = [] {
        frmPointAstro* liste = registre().chargee<frmPointAstro>();
        frmSextant* corrections = registre().chargee<frmSextant>();
        ASSERT_NE(liste, nullptr);
        ASSERT_NE(corrections, nullptr);
        EXPECT_EQ(liste->nbreHauteurs(), 1);
        EXPECT_FALSE(liste->listeEnregistree());
        EXPECT_EQ(corrections->corrections().front(), QStringLiteral("30"));
    };

    // The list window is asked first and says Oui; the corrections window's Annuler
    // comes before any save.
    messages.reponses = {ReponseMessage::Oui, ReponseMessage::Annuler};
    EXPECT_FALSE(menu.close());
    nettoyer();
    EXPECT_EQ(messages.affiches.size(), 2u);
    EXPECT_TRUE(fichiers.demandes.empty());
    EXPECT_FALSE(QFileInfo::exists(correctionsSurDisque));
    EXPECT_TRUE(menu.isVisible());
    ouvertes();

    // Both Oui, the list's save fails: the program runs on with its data.
    messages.affiches.clear();
    messages.reponses = {ReponseMessage::Oui, ReponseMessage::Oui};
    fichiers.reponses = {QDir(programme.dossier()).filePath(QStringLiteral("absent/visees"))};
    EXPECT_FALSE(menu.close());
    nettoyer();
    ASSERT_EQ(messages.affiches.size(), 3u);
    EXPECT_TRUE(messages.affiches.back().texte.contains(QStringLiteral("visees.ast")));
    EXPECT_FALSE(QFileInfo::exists(correctionsSurDisque));
    EXPECT_TRUE(menu.isVisible());
    ouvertes();

    // Both Oui and a file: both written, everything closed.
    messages.reponses = {ReponseMessage::Oui, ReponseMessage::Oui};
    fichiers.reponses = {listeSurDisque};
    EXPECT_TRUE(menu.close());
    nettoyer();
    EXPECT_EQ(QFileInfo(listeSurDisque).size(), tailleEnregistrementListe);
    EXPECT_EQ(QFileInfo(correctionsSurDisque).size(), 44);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(registre().fenetresChargees().empty());
}

TEST_F(Programme, FenetresDeTravailEnHautAGauche)
{
    ProgrammeTemporaire programme(false);
    Demarrage demarrage;
    // The sky view leaves the choose-a-body mode of the list window.
    choixAstreDepuisCiel = true;
    for (const char* nom : {"mnuPointAstro", "mnuCiel", "mnuCorrections", "mnuLeverCoucher"}) {
        SCOPED_TRACE(nom);
        QAction* entree = demarrage.menu.entree(QString::fromUtf8(nom));
        ASSERT_TRUE(entree->isEnabled());
        entree->trigger();
    }
    EXPECT_FALSE(choixAstreDepuisCiel);
    EXPECT_EQ(demarrage.menu.entree(QStringLiteral("mnuCiel"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
    frmCiel* ciel = registre().chargee<frmCiel>();
    ASSERT_NE(ciel, nullptr);
    EXPECT_TRUE(ciel->isVisible());
    EXPECT_EQ(ciel->cadre().pos(), QPoint(0, 0));
    EXPECT_EQ(demarrage.menu.entree(QStringLiteral("mnuPointAstro"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
    frmSextant* corrections = registre().chargee<frmSextant>();
    ASSERT_NE(corrections, nullptr);
    EXPECT_TRUE(corrections->isVisible());
    EXPECT_EQ(corrections->cadre().pos(), QPoint(0, 0));
    EXPECT_EQ(registre().chargee<frmPointAstro>()->cadre().pos(), QPoint(0, 0));
    frmSoleil* soleil = registre().chargee<frmSoleil>();
    ASSERT_NE(soleil, nullptr);
    EXPECT_TRUE(soleil->isVisible());
    EXPECT_EQ(soleil->cadre().pos(), QPoint(0, 0));
    EXPECT_EQ(soleil->focusWidget(), soleil->findChild<QWidget*>(QStringLiteral("txtDate")));
}

// The ephemerides table is a window of its own, and goes with the main window.
TEST_F(Programme, TableDesEphemeridesHorsDuCadre)
{
    ProgrammeTemporaire programme(false);
    Demarrage demarrage;
    demarrage.menu.entree(QStringLiteral("mnuPlanetes"))->trigger();
    frmAffichage* table = registre().chargee<frmAffichage>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(table->isWindow());
    EXPECT_FALSE(demarrage.menu.zoneMdi()->isAncestorOf(table));
    EXPECT_TRUE(demarrage.menu.close());
    nettoyer();
    EXPECT_EQ(registre().chargee<frmAffichage>(), nullptr);
}

TEST_F(Programme, FenetresABordureFixe)
{
    ProgrammeTemporaire programme(false);
    Demarrage demarrage;  // the clock dialog and the list window are open
    demarrage.menu.entree(QStringLiteral("mnuCorrections"))->trigger();
    demarrage.menu.entree(QStringLiteral("mnuCiel"))->trigger();
    demarrage.menu.entree(QStringLiteral("mnuLeverCoucher"))->trigger();
    const struct
    {
        Fenetre* fenetre;
        bool minimiser;
    } cas[] = {{registre().chargee<frmPointAstro>(), true},
               {registre().chargee<frmSextant>(), false},
               {registre().chargee<frmCiel>(), false},
               {registre().chargee<frmSoleil>(), true},
               {registre().chargee<frmDateHeureSysteme>(), false}};
    for (const auto& c : cas) {
        ASSERT_NE(c.fenetre, nullptr);
        SCOPED_TRACE(c.fenetre->objectName().toStdString());
        auto* cadre = qobject_cast<QMdiSubWindow*>(&c.fenetre->cadre());
        ASSERT_NE(cadre, nullptr);
        EXPECT_FALSE(cadre->windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(bool(cadre->windowFlags() & Qt::WindowMinimizeButtonHint), c.minimiser);
        const QSize taille = cadre->size();
        cadre->resize(taille + QSize(120, 80));
        EXPECT_EQ(cadre->size(), taille);
    }
}

TEST_F(Programme, ListeDesFenetres)
{
    ProgrammeTemporaire programme(false);
    Demarrage demarrage;  // the clock dialog and the list window are open
    QMenu* liste = demarrage.menu.findChild<QMenu*>(QStringLiteral("mnuFenetre"));
    emit liste->aboutToShow();
    const QList<QAction*> entrees = liste->actions();
    ASSERT_EQ(entrees.size(), 2);
    for (QAction* entree : entrees) {
        entree->trigger();
        QMdiSubWindow* active = demarrage.menu.zoneMdi()->activeSubWindow();
        ASSERT_NE(active, nullptr);
        EXPECT_TRUE(entree->text().endsWith(active->windowTitle()));
    }
}

// A window hidden by its own close command is not listed, nor activated.
TEST_F(Programme, ListeDesFenetresSansLesFenetresMasquees)
{
    ProgrammeTemporaire programme(false);
    Demarrage demarrage;
    QMenu* liste = demarrage.menu.findChild<QMenu*>(QStringLiteral("mnuFenetre"));
    demarrage.menu.entree(QStringLiteral("mnuCorrections"))->trigger();
    emit liste->aboutToShow();
    EXPECT_EQ(liste->actions().size(), 3);
    registre().fenetre<frmSextant>().cmdFermer_Click();
    emit liste->aboutToShow();
    ASSERT_EQ(liste->actions().size(), 2);
    for (QAction* entree : liste->actions())
        EXPECT_FALSE(entree->text().endsWith(QStringLiteral("Corrections")));
}

// A minimised window is still open: listed, and chosen it comes back.
TEST_F(Programme, ListeDesFenetresAvecUneFenetreReduite)
{
    ProgrammeTemporaire programme(false);
    Demarrage demarrage;  // the clock dialog and the list window are open
    QMenu* liste = demarrage.menu.findChild<QMenu*>(QStringLiteral("mnuFenetre"));
    auto* cadre = qobject_cast<QMdiSubWindow*>(&registre().fenetre<frmPointAstro>().cadre());
    ASSERT_NE(cadre, nullptr);
    const QSize taille = cadre->size();
    cadre->showMinimized();
    ASSERT_TRUE(cadre->isMinimized());
    // Its title bar, not a sliver cut to the size of the contents it hides.
    EXPECT_GE(cadre->width(), cadre->minimumSizeHint().width());
    emit liste->aboutToShow();
    QAction* choix = nullptr;
    for (QAction* entree : liste->actions())
        if (entree->text().endsWith(cadre->windowTitle()))
            choix = entree;
    ASSERT_EQ(liste->actions().size(), 2);
    ASSERT_NE(choix, nullptr);
    choix->trigger();
    EXPECT_FALSE(cadre->isMinimized());
    EXPECT_TRUE(cadre->widget()->isVisible());
    EXPECT_EQ(demarrage.menu.zoneMdi()->activeSubWindow(), cadre);
    // Back at its size, which stays fixed.
    QCoreApplication::processEvents();
    EXPECT_EQ(cadre->size(), taille);
    cadre->resize(taille + QSize(120, 80));
    EXPECT_EQ(cadre->size(), taille);
}

TEST_F(Programme, AideDesMenus)
{
    ProgrammeTemporaire programme(false);
    MDIfrmMenu menu;
    const QString fichier = programme.dossier() + QStringLiteral("/Aide.chm");
    // No help file: each command says so, and where it looked.
    menu.entree(QStringLiteral("mnuAide"))->trigger();
    menu.entree(QStringLiteral("mnuFuseau"))->trigger();
    EXPECT_TRUE(aide.appels.empty());
    const QString absent = QStringLiteral("Le fichier d'aide n'a pas été trouvé :\n") + QDir::toNativeSeparators(fichier);
    EXPECT_EQ(messages.textes(), (QStringList{absent, absent}));

    messages.affiches.clear();
    ecrireContenu(fichier, QByteArray());
    menu.entree(QStringLiteral("mnuAide"))->trigger();
    menu.entree(QStringLiteral("mnuFuseau"))->trigger();
    ASSERT_EQ(aide.appels.size(), 2u);
    EXPECT_EQ(aide.appels[0].fichier, fichier);
    EXPECT_EQ(aide.appels[0].contexte, 10001);
    EXPECT_EQ(aide.appels[1].contexte, 10002);
    EXPECT_TRUE(messages.affiches.empty());
}

TEST_F(Programme, LeMenuJournal)
{
    ProgrammeTemporaire programme(false);
    FichiersScriptes fichiers;
    Demarrage demarrage;
    MDIfrmMenu& menu = demarrage.menu;
    auto actif = [&](const char* nom) { return menu.entree(QString::fromUtf8(nom))->isEnabled(); };
    auto ouvert = [&](bool oui) {
        for (const char* nom : {"mnuJournalFermer", "mnuJournalEnregistrerSous", "mnuJournalEnregistrer"})
            EXPECT_EQ(actif(nom), oui) << nom;
        for (const char* nom : {"mnuJournalNouveau", "mnuJournalOuvrir"})
            EXPECT_EQ(actif(nom), !oui) << nom;
        EXPECT_EQ(journalOuvert(), oui);
        EXPECT_EQ(registre().chargee<frmJournal>() != nullptr, oui);
    };
    EXPECT_EQ(menu.entree(QStringLiteral("mnuJournalNouveau"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));

    menu.entree(QStringLiteral("mnuJournalNouveau"))->trigger();
    ouvert(true);
    EXPECT_EQ(registre().chargee<frmJournal>()->cadre().pos(), QPoint(0, 0));
    ajouterPointJournal(pointJournal(SourceSaisi, 47.5, 4.25, 46370, 12, 0, 0));

    // Saved under a name through the main window's common dialog.
    const QString bord = QDir(programme.dossier()).filePath(QStringLiteral("Bord.jou"));
    fichiers.reponses = {bord};
    menu.entree(QStringLiteral("mnuJournalEnregistrerSous"))->trigger();
    EXPECT_EQ(QFileInfo(bord).size(), 38);
    EXPECT_EQ(menu.CommonDialog1.nom, bord);
    ajouterPointJournal(pointJournal(SourceSaisi, 47.5, 4.25, 46371, 12, 0, 0));
    menu.entree(QStringLiteral("mnuJournalEnregistrer"))->trigger();
    EXPECT_EQ(QFileInfo(bord).size(), 76);
    EXPECT_EQ(fichiers.demandes.size(), 1u);

    menu.entree(QStringLiteral("mnuJournalFermer"))->trigger();
    nettoyer();
    ouvert(false);
    EXPECT_TRUE(messages.affiches.empty());

    // The open dialog leaves its filter to the next use of the common dialog.
    fichiers.reponses = {bord};
    menu.entree(QStringLiteral("mnuJournalOuvrir"))->trigger();
    ouvert(true);
    EXPECT_EQ(journal().nombrePoints(), 2);
    EXPECT_EQ(menu.CommonDialog1.filtre, QStringLiteral("Tous fichiers (*.*)|*.*|Fichiers journal (*.jou)|*.jou"));
    fichiers.reponses = {};
    menu.entree(QStringLiteral("mnuJournalEnregistrerSous"))->trigger();
    ASSERT_EQ(fichiers.demandes.size(), 3u);
    EXPECT_EQ(fichiers.demandes[2].mode, ModeFichier::Enregistrer);
    EXPECT_EQ(fichiers.demandes[2].filtre, menu.CommonDialog1.filtre);
    EXPECT_EQ(fichiers.demandes[2].nom, bord);
}

namespace {

const QString questionEdition =
    QStringLiteral("Voulez-vous enregistrer la modification\n  de la hauteur 1 avant de fermer ?");
const QString questionListe = QStringLiteral("Voulez-vous enregistrer la liste\n  de hauteurs avant de fermer ?");
const QString questionCorrections =
    QStringLiteral("Voulez-vous enregistrer les modifications\n avant de fermer la fenêtre Corrections ?");
const QString questionJournal = QStringLiteral("Voulez-vous enregistrer le journal\n          avant de fermer ?");

// The program started in a fresh folder, the list of one sight saved as
// visees.ast, the corrections changed, a logbook of one unsaved point, and
// row 1 of the list opened for editing, its latitude degrees typed over with 12.
struct ModificationOuverte
{
    ModificationOuverte()
    {
        modifierListeEtCorrections();
        liste = registre().chargee<frmPointAstro>();
        fichiers.reponses = {chemin("visees")};
        EXPECT_TRUE(liste->cmdEnregistrer_Click());
        menu.entree(QStringLiteral("mnuJournalNouveau"))->trigger();
        ajouterPointJournal(pointJournal(SourceSaisi, 47.5, 4.25, 46370, 12, 0, 0));
        liste->findChild<QTableWidget*>(QStringLiteral("GrdAstro"))->setCurrentCell(1, 0);
        liste->cmdModifier_Click();
        EXPECT_TRUE(liste->modeEdition());
        boite("txtLatDegre")->setText(QStringLiteral("12"));
        avant = latitudeLigne();
    }

    QString chemin(const char* nom) const { return QDir(programme.dossier()).filePath(QString::fromLatin1(nom)); }
    QWidget* controle(const char* nom) const { return liste->findChild<QWidget*>(QString::fromLatin1(nom)); }
    QLineEdit* boite(const char* nom) const { return liste->findChild<QLineEdit*>(QString::fromLatin1(nom)); }
    QString latitudeLigne() const { return liste->listeHauteurs().value(0).latitude; }
    QString latitudeFichier(const char* nom) const
    {
        const std::optional<LectureListe> lue = chargerListe(chemin(nom));
        return lue ? lue->enregistrements.value(0).latitude : QString();
    }
    // The row's latitude with the degrees typed.
    QString tapee() const { return QStringLiteral("12") + avant.mid(2); }

    ProgrammeTemporaire programme{false};
    FichiersScriptes fichiers;
    Demarrage demarrage;
    MDIfrmMenu& menu = demarrage.menu;
    frmPointAstro* liste = nullptr;
    QString avant;  // the row's latitude before the edit
};

} // namespace

// A row of the list edited, the corrections changed, a logbook unsaved: the
// main window's close asks the edit, the list (which the kept row changes),
// the corrections and the logbook in turn. Whichever refuses, nothing is
// written: the edit stays open with its row as it was and the boxes as
// typed; only the close that goes ahead writes the row. The cases follow one
// another on the one edit.
TEST_F(Programme, FermetureRefuseeLaisseLaModificationOuverte)
{
    ModificationOuverte m;
    MDIfrmMenu& menu = m.menu;
    FichiersScriptes& fichiers = m.fichiers;
    frmPointAstro* liste = m.liste;
    const QString correctionsSurDisque = QDir(dossierData()).filePath(nomFichierCorrections());

    using R = ReponseMessage;
    const struct
    {
        const char* nom;
        std::deque<ReponseMessage> reponses;
        QStringList questions;
    } cas[] = {
        {"Non, then Annuler for the corrections", {R::Non, R::Annuler}, {questionEdition, questionCorrections}},
        {"Oui, then Annuler for the list", {R::Oui, R::Annuler}, {questionEdition, questionListe}},
        {"Oui, Oui, then Annuler for the corrections", {R::Oui, R::Oui, R::Annuler},
         {questionEdition, questionListe, questionCorrections}},
        {"Oui, Oui, Oui, then Annuler for the logbook", {R::Oui, R::Oui, R::Oui, R::Annuler},
         {questionEdition, questionListe, questionCorrections, questionJournal}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        messages.affiches.clear();
        messages.reponses = c.reponses;
        EXPECT_FALSE(menu.close());
        nettoyer();
        EXPECT_EQ(messages.textes(), c.questions);
        EXPECT_EQ(fichiers.demandes.size(), 1u);  // the list's own save, before the close
        EXPECT_TRUE(menu.isVisible());
        ASSERT_EQ(registre().chargee<frmPointAstro>(), liste);
        EXPECT_TRUE(liste->modeEdition());
        EXPECT_TRUE(m.controle("cmdBien")->isVisibleTo(liste));
        EXPECT_FALSE(m.controle("cmdAjouter")->isEnabled());
        EXPECT_EQ(m.latitudeLigne(), m.avant);
        EXPECT_EQ(m.boite("txtLatDegre")->text(), QStringLiteral("12"));
        EXPECT_TRUE(liste->listeEnregistree());
        EXPECT_EQ(m.latitudeFichier("visees.ast"), m.avant);
        ASSERT_NE(registre().chargee<frmSextant>(), nullptr);
        EXPECT_EQ(registre().chargee<frmSextant>()->corrections().front(), QStringLiteral("30"));
        EXPECT_FALSE(QFileInfo::exists(correctionsSurDisque));
        EXPECT_TRUE(journalOuvert());
        EXPECT_FALSE(journal().journalEnregistre());
    }

    // The close that goes ahead writes the row into the list saved.
    messages.reponses = {R::Oui, R::Oui, R::Non, R::Non};
    fichiers.reponses = {m.chemin("fin")};
    EXPECT_TRUE(menu.close());
    nettoyer();
    EXPECT_EQ(m.latitudeFichier("fin.ast"), m.tapee());
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(registre().fenetresChargees().empty());
}

// The same close, the list written before the logbook's save dialog is
// cancelled: the program runs on, and the list window shows its file, the
// row as written, the edit ended and the list saved, with the fix of that
// list. The next close has nothing more to ask of it. By the close box and by
// Ctrl+Q alike.
TEST_F(Programme, FermetureAbandonneeApresLaListeEcriteMontreLeFichier)
{
    using R = ReponseMessage;
    for (const bool parClavier : {false, true}) {
        SCOPED_TRACE(parClavier ? "Ctrl+Q" : "close box");
        ModificationOuverte m;
        MDIfrmMenu& menu = m.menu;
        FichiersScriptes& fichiers = m.fichiers;
        frmPointAstro* liste = m.liste;

        messages.affiches.clear();
        messages.reponses = {R::Oui, R::Oui, R::Non, R::Oui};
        fichiers.reponses = {m.chemin("partielle"), std::nullopt};
        if (parClavier) {
            menu.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
            QWidget* clavier = QApplication::focusWidget();
            QTest::keyClick(clavier ? clavier : &menu, Qt::Key_Q, Qt::ControlModifier);
        } else {
            EXPECT_FALSE(menu.close());
        }
        nettoyer();
        EXPECT_EQ(messages.textes(), (QStringList{questionEdition, questionListe, questionCorrections, questionJournal}));
        EXPECT_TRUE(fichiers.reponses.empty());
        EXPECT_TRUE(menu.isVisible());
        ASSERT_EQ(registre().chargee<frmPointAstro>(), liste);
        EXPECT_EQ(m.latitudeFichier("partielle.ast"), m.tapee());
        EXPECT_EQ(m.latitudeFichier("visees.ast"), m.avant);
        EXPECT_FALSE(liste->modeEdition());
        EXPECT_FALSE(m.controle("cmdBien")->isVisibleTo(liste));
        EXPECT_TRUE(m.controle("cmdAjouter")->isEnabled());
        EXPECT_EQ(m.latitudeLigne(), m.tapee());
        EXPECT_TRUE(liste->listeEnregistree());
        const ResultatPoint point = calculerPointAstro(liste->listeHauteurs());
        EXPECT_EQ(liste->findChild<QLabel*>(QStringLiteral("lblLatitudeA"))->text(), point.lblLatitudeA);
        EXPECT_EQ(liste->pointAffiche(), point.cmdAjouterAuJournal);
        EXPECT_TRUE(journalOuvert());
        EXPECT_FALSE(journal().journalEnregistre());

        messages.affiches.clear();
        messages.reponses = {R::Non, R::Non};
        EXPECT_TRUE(menu.close());
        nettoyer();
        EXPECT_EQ(messages.textes(), (QStringList{questionCorrections, questionJournal}));
        EXPECT_EQ(m.latitudeFichier("partielle.ast"), m.tapee());
        EXPECT_FALSE(menu.isVisible());
    }
}

// An unsaved logbook in the main window's two-phase close: Annuler and a save
// that does not go through keep the program running with the logbook open.
TEST_F(Programme, FermetureAvecUnJournalNonEnregistre)
{
    ProgrammeTemporaire programme(false);
    FichiersScriptes fichiers;
    Demarrage demarrage;
    MDIfrmMenu& menu = demarrage.menu;
    menu.entree(QStringLiteral("mnuJournalNouveau"))->trigger();
    ajouterPointJournal(pointJournal(SourceSaisi, 47.5, 4.25, 46370, 12, 0, 0));
    auto toujoursOuvert = [&] {
        EXPECT_TRUE(menu.isVisible());
        EXPECT_TRUE(journalOuvert());
        EXPECT_NE(registre().chargee<frmJournal>(), nullptr);
        EXPECT_EQ(journal().nombrePoints(), 1);
        EXPECT_FALSE(journal().journalEnregistre());
    };

    messages.reponses = {ReponseMessage::Annuler};
    EXPECT_FALSE(menu.close());
    nettoyer();
    EXPECT_EQ(messages.textes(),
              QStringList{QStringLiteral("Voulez-vous enregistrer le journal\n          avant de fermer ?")});
    toujoursOuvert();

    // Oui, then the save dialog cancelled.
    messages.reponses = {ReponseMessage::Oui};
    EXPECT_FALSE(menu.close());
    nettoyer();
    EXPECT_EQ(fichiers.demandes.size(), 1u);
    toujoursOuvert();

    // Oui, then a save that fails.
    messages.affiches.clear();
    messages.reponses = {ReponseMessage::Oui};
    fichiers.reponses = {QDir(programme.dossier()).filePath(QStringLiteral("absent/Bord"))};
    EXPECT_FALSE(menu.close());
    nettoyer();
    ASSERT_EQ(messages.affiches.size(), 2u);
    EXPECT_TRUE(messages.affiches[1].texte.contains(QStringLiteral("Bord.jou")));
    toujoursOuvert();

    messages.reponses = {ReponseMessage::Oui};
    const QString bord = QDir(programme.dossier()).filePath(QStringLiteral("Bord.jou"));
    fichiers.reponses = {bord};
    EXPECT_TRUE(menu.close());
    nettoyer();
    EXPECT_EQ(QFileInfo(bord).size(), 38);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(journalOuvert());
    EXPECT_TRUE(registre().fenetresChargees().empty());
}
