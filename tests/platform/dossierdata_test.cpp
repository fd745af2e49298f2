#include "platform/dossierdata.h"

#include "platform/lirefichier.h"
#include "platform/programme.h"
#include "platform/remplacerfichier.h"
#include "support/autre_copie.h"
#include "support/enfant_borne.h"
#include "support/entre_deux_appels.h"
#include "support/fichiers.h"
#include "support/sans_droits.h"
#include "support/verrou_tenu.h"
#include "support/verrous_reseau.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string_view>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class DossierData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(programme.isValid());
        precedent_ = dossierProgramme();
        definirDossierProgramme(programme.path());
    }
    void TearDown() override { definirDossierProgramme(precedent_); }

    QTemporaryDir programme;

private:
    QString precedent_;
};

const QString autreCopieSEnSert = QStringLiteral("une autre copie de Stellavigant s'en sert déjà");

// What a start is told of the mark of a copy of this machine that runs.
QString autreCopieDeCetteMachine(pid_t processus)
{
    return QStringLiteral("%1 (processus %2)").arg(autreCopieSEnSert).arg(processus);
}

// What a start is told of the lock file of the data folder of `programme`.
QString verrouNonPris(const QString& programme, const QString& raison)
{
    return QStringLiteral("le fichier de verrou %1 ne peut pas être pris : %2")
        .arg(QDir(programme).filePath(QStringLiteral("data/.verrou")), raison);
}

// In the child of a death test, as a user without the rights of the super-user
// when the tests run as one: the reason given, and exit 3 when refused.
[[noreturn]] void reserverSansDroits()
{
    sansDroits();
    const std::optional<QString> refus = reserverDossierData();
    std::fprintf(stderr, "[%s]\n", refus ? qPrintable(*refus) : "");
    std::_Exit(refus && dossierDataRefuse() ? 3 : 0);
}

} // namespace

// The first copy makes the folder and holds it: a second copy started from the
// same program folder is told, also over a network folder, whose locks take
// only files open for writing. Once the first has ended, the folder is free
// again, and the copy that took it may ask again.
TEST_F(DossierData, TheFirstCopyHoldsTheFolder)
{
    for (const bool reseau : {false, true}) {
        SCOPED_TRACE(reseau ? "network" : "local");
        std::optional<VerrousReseau> verrous;
        if (reseau)
            verrous.emplace();
        const QString dossier = programme.filePath(reseau ? QStringLiteral("reseau") : QStringLiteral("local"));
        ASSERT_TRUE(QDir().mkpath(dossier));
        definirDossierProgramme(dossier);

        AutreCopie premiere(dossier);
        ASSERT_EQ(premiere.refus(), QString());
        EXPECT_TRUE(QDir(dossierData()).exists());
        // Where locks hold, no mark is needed.
        EXPECT_FALSE(QFileInfo::exists(QDir(dossierData()).filePath(QStringLiteral(".occupe"))));
        const AutreCopie seconde(dossier);
        EXPECT_EQ(seconde.refus(), premiere.tientLeDossier(dossier));
        EXPECT_EQ(reserverDossierData(), premiere.tientLeDossier(dossier));
        EXPECT_TRUE(dossierDataRefuse());

        premiere.finir();
        EXPECT_EQ(reserverDossierData(), std::nullopt);
        EXPECT_FALSE(dossierDataRefuse());
        EXPECT_EQ(reserverDossierData(), std::nullopt);
    }
}

namespace {

QByteArray machineLocale()
{
    char nom[256] = {};
    ::gethostname(nom, sizeof nom - 1);
    return nom;
}

// The value of a line of a mark.
QByteArray lireMarqueValeur(const QByteArray& marque, const QByteArray& cle)
{
    for (const QByteArray& ligne : marque.split('\n'))
        if (ligne.startsWith(cle + '='))
            return ligne.mid(cle.size() + 1);
    return {};
}

// In a child only: the machine's name for this process alone, in a name space
// of its own (and, for a user other than the super-user, a user space where
// he keeps his numbers). False when the system allows neither.
bool nommerMachine(const char* nom)
{
    static bool apart = false;
    if (!apart && ::unshare(CLONE_NEWUTS) != 0) {
        const QByteArray utilisateur = QByteArray::number(::geteuid());
        const QByteArray groupe = QByteArray::number(::getegid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWUTS) != 0)
            return false;
        const auto ecrire = [](const char* fichier, const QByteArray& texte) {
            const int fd = ::open(fichier, O_WRONLY | O_CLOEXEC);
            const bool fait = fd >= 0 && ::write(fd, texte.constData(), size_t(texte.size())) == texte.size();
            if (fd >= 0)
                ::close(fd);
            return fait;
        };
        ecrire("/proc/self/setgroups", "deny");
        if (!ecrire("/proc/self/uid_map", utilisateur + ' ' + utilisateur + " 1")
            || !ecrire("/proc/self/gid_map", groupe + ' ' + groupe + " 1"))
            return false;
    }
    apart = true;
    return ::sethostname(nom, std::strlen(nom)) == 0;
}

// The start of the mark that a copy of this machine makes.
QByteArray debutMarque(pid_t processus)
{
    return "machine=" + machineLocale() + "\nprocessus=" + QByteArray::number(processus) + "\ndebut=";
}

} // namespace

// On a file system that keeps no locks, a mark holds the folder: it names
// this machine and the copy's process, and a second copy is told, as over a
// network folder. Once the first has ended, killed, its mark is taken over;
// a normal end removes it, but not the end of a child that inherited it.
TEST_F(DossierData, WithoutLocksAMarkHoldsTheFolder)
{
    const SansVerrous sansVerrous;
    const QString marque = QDir(programme.path()).filePath(QStringLiteral("data/.occupe"));
    AutreCopie premiere(programme.path());
    ASSERT_EQ(premiere.refus(), QString());
    EXPECT_TRUE(contenuFichier(marque).startsWith(debutMarque(premiere.processus())));
    EXPECT_EQ(AutreCopie(programme.path()).refus(), autreCopieDeCetteMachine(premiere.processus()));

    premiere.finir();
    // A laptop named by the network it joins ends under another name than it started with.
    bool sansNom = false;
    for (const bool renommee : {false, true}) {
        SCOPED_TRACE(renommee ? "the machine renamed meanwhile" : "a normal end");
        const std::optional<QString> finNormale = dansUnEnfant([renommee] {
            if (renommee && !nommerMachine("avant"))
                return QStringLiteral("sans nom");
            const QString refus = reserverDossierData().value_or(QStringLiteral("pris"));
            if (renommee && !nommerMachine("apres"))
                std::_Exit(5);
            std::exit(refus == QStringLiteral("pris") ? 0 : 4);
            return refus;
        });
        if (finNormale == QStringLiteral("sans nom")) {
            sansNom = true;
            continue;
        }
        EXPECT_EQ(finNormale, QString());
        EXPECT_FALSE(QFileInfo::exists(marque));
    }

    EXPECT_EQ(reserverDossierData(), std::nullopt);
    EXPECT_FALSE(dossierDataRefuse());
    const QByteArray tenue = contenuFichier(marque);
    EXPECT_TRUE(tenue.startsWith(debutMarque(::getpid())));
    const pid_t enfant = ::fork();
    ASSERT_GE(enfant, 0);
    if (enfant == 0)
        std::exit(0);
    ASSERT_EQ(::waitpid(enfant, nullptr, 0), enfant);
    EXPECT_EQ(contenuFichier(marque), tenue);
    if (sansNom)
        GTEST_SKIP() << "this system lets no process rename the machine for itself alone; the rest was checked";
}

namespace {

// A mark's text with the value of one of its lines changed.
QByteArray avec(const QByteArray& marque, const QByteArray& cle, const QByteArray& valeur)
{
    QList<QByteArray> lignes = marque.split('\n');
    for (QByteArray& ligne : lignes)
        if (ligne.startsWith(cle + '='))
            ligne = cle + '=' + valeur;
    return lignes.join('\n');
}

// A mark's text without one of its lines, as a machine that gives no such value writes it.
QByteArray sans(const QByteArray& marque, const QByteArray& cle)
{
    QList<QByteArray> lignes = marque.split('\n');
    lignes.removeIf([&cle](const QByteArray& ligne) { return ligne.startsWith(cle + '='); });
    return lignes.join('\n');
}

// The number of a process of this machine that ran and has ended.
pid_t processusFini()
{
    const pid_t enfant = ::fork();
    if (enfant == 0)
        std::_Exit(0);
    ::waitpid(enfant, nullptr, 0);
    return enfant;
}

} // namespace

// A mark that this machine cannot check keeps the folder from the copy, said
// with the machine's name and the file to remove: another machine's, also of
// the same name, told by its identity, or of the same identity, told by its
// name (a clone of this machine's disk); so does one that names no copy, or
// is no file. A mark of a process of this machine that runs, but is not the
// one that made it (its number given again, or made before the machine's last
// start), or that was killed and not yet reaped, is taken over. A mark of this
// machine's name that gives no identity (a machine that gives none) is judged
// by its process, whatever start made it. One read as left by an ended copy
// is taken over only while it still is that mark: a copy that took it over
// first, and whose mark the system put in the same file, keeps the folder.
TEST_F(DossierData, WithoutLocksAMarkIsTakenOverOnlyWhenItsCopyIsGone)
{
    const SansVerrous sansVerrous;
    ASSERT_TRUE(QDir(programme.path()).mkdir(QStringLiteral("data")));
    const QString marque = QDir(programme.path()).filePath(QStringLiteral("data/.occupe"));
    const QByteArray nom = QFile::encodeName(marque);
    // A copy that runs, whose mark is the model of those below.
    const QString ailleurs = programme.filePath(QStringLiteral("ailleurs"));
    ASSERT_TRUE(QDir().mkpath(ailleurs));
    const AutreCopie vivante(ailleurs);
    ASSERT_EQ(vivante.refus(), QString());
    const QByteArray enVie = contenuFichier(QDir(ailleurs).filePath(QStringLiteral("data/.occupe")));
    ASSERT_TRUE(enVie.startsWith(debutMarque(vivante.processus())));
    const QByteArray debut = lireMarqueValeur(enVie, "debut");
    // Where the system gives the machine's identity and that of its start.
    const bool identite =
        !lireMarqueValeur(enVie, "identite").isEmpty() && !lireMarqueValeur(enVie, "demarrage").isEmpty();
    const QByteArray fini = avec(enVie, "processus", QByteArray::number(processusFini()));
    std::optional<AutreCopie> zombie;

    const QString nonPris = QStringLiteral("le fichier de verrou %1 ne peut pas être pris : ").arg(marque);
    const struct
    {
        const char* nom;
        std::function<void()> poser;
        QString dit;  // empty: the folder taken
        std::function<void()> pendant = {};  // in the copy that starts
        QByteArray laisse = {};  // the mark left, when not the one posed
        bool avecIdentite = false;  // needs the machine's identity
    } cas[] = {
        {"another machine's",
         [&] { ecrireContenu(marque, "machine=autre-bord\nprocessus=4242\ndebut=17\n"); },
         QStringLiteral("une copie de Stellavigant sur la machine autre-bord s'en sert (processus 4242) ; "
                        "si elle ne tourne plus, supprimez le fichier %1")
             .arg(marque)},
        {"another machine's of the same name", [&] { ecrireContenu(marque, avec(fini, "identite", "autre")); },
         QStringLiteral("une copie de Stellavigant sur une autre machine nommée aussi %1 s'en sert (processus %2) ; "
                        "si elle ne tourne plus, supprimez le fichier %3")
             .arg(QString::fromUtf8(machineLocale()), QString::fromLatin1(lireMarqueValeur(fini, "processus")),
                  marque),
         {}, {}, true},
        {"a clone of this machine's disk, of another name, started since",
         [&] { ecrireContenu(marque, avec(avec(enVie, "machine", "clone"), "demarrage", "autre")); },
         QStringLiteral("une copie de Stellavigant sur la machine clone s'en sert (processus %1) ; "
                        "si elle ne tourne plus, supprimez le fichier %2")
             .arg(vivante.processus())
             .arg(marque),
         {}, {}, true},
        {"of this name, without identity, from another start, its copy ended",
         [&] { ecrireContenu(marque, sans(avec(fini, "demarrage", "avant"), "identite")); }, QString(), {}, {}, true},
        {"of this name, without identity, from another start, its process running",
         [&] { ecrireContenu(marque, sans(avec(enVie, "demarrage", "avant"), "identite")); },
         autreCopieDeCetteMachine(vivante.processus()), {}, {}, true},
        {"an earlier version's, its copy ended",
         [&] { ecrireContenu(marque, debutMarque(processusFini()) + "17\n"); }, QString()},
        {"its number given to another process",
         [&] { ecrireContenu(marque, avec(enVie, "debut", QByteArray::number(debut.toLongLong() + 1))); }, QString()},
        {"made before this machine's last start", [&] { ecrireContenu(marque, avec(enVie, "demarrage", "avant")); },
         QString(), {}, {}, true},
        {"its copy killed, not yet reaped",
         [&] {
             zombie.emplace(programme.path());
             ASSERT_EQ(zombie->refus(), QString());
             ASSERT_EQ(::kill(zombie->processus(), SIGKILL), 0);
             siginfo_t fin{};
             ASSERT_EQ(::waitid(P_PID, id_t(zombie->processus()), &fin, WEXITED | WNOWAIT), 0);
         },
         QString()},
        {"its copy ended, then another took it over in the same file",
         [&] { ecrireContenu(marque, fini); }, autreCopieDeCetteMachine(vivante.processus()),
         [&] {
             // That copy's start, between this one's reading and its taking over.
             entreDeuxAppels(Appel::Renommer, ".occupe", Moment::Avant, [&] {
                 QFile meme(marque);
                 if (meme.open(QIODevice::WriteOnly | QIODevice::Truncate))
                     meme.write(enVie);
             });
         },
         enVie},
        {"naming no copy",
         [&] { ecrireContenu(marque, "Stellavigant"); },
         QStringLiteral("le fichier de verrou %1 ne dit pas quelle copie de Stellavigant s'en sert ; "
                        "si aucune ne tourne, supprimez-le")
             .arg(marque)},
        {"a link", [&] { ASSERT_EQ(::symlink("ailleurs", nom.constData()), 0); },
         nonPris + QStringLiteral("ce n'est pas un fichier")},
    };
    bool sansIdentite = false;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.avecIdentite && !identite) {
            sansIdentite = true;
            continue;
        }
        c.poser();
        QByteArray avant(PATH_MAX, '\0');
        avant.truncate(std::max<ssize_t>(0, ::readlink(nom.constData(), avant.data(), size_t(avant.size()))));
        avant += contenuFichier(marque);
        const std::optional<QString> dit = dansUnEnfant([&] {
            if (c.pendant)
                c.pendant();
            const QString refus = reserverDossierData().value_or(QString());
            return refus + (dossierDataRefuse() ? QStringLiteral("|refusé") : QString());
        });
        if (c.dit.isEmpty()) {
            EXPECT_EQ(dit, QString());
            EXPECT_NE(contenuFichier(marque), avant);
            EXPECT_TRUE(contenuFichier(marque).startsWith("machine=")) << contenuFichier(marque).toStdString();
        } else {
            EXPECT_EQ(dit, c.dit + QStringLiteral("|refusé"));
            QByteArray apres(PATH_MAX, '\0');
            apres.truncate(std::max<ssize_t>(0, ::readlink(nom.constData(), apres.data(), size_t(apres.size()))));
            EXPECT_EQ(apres + contenuFichier(marque), c.laisse.isEmpty() ? avant : c.laisse);
        }
        zombie.reset();
        ASSERT_EQ(::unlink(nom.constData()), 0);
        EXPECT_EQ(QDir(dossierData()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral(".verrou")});
    }
    if (sansIdentite)
        GTEST_SKIP() << "this system gives no identity of the machine or of its start; the other marks were judged";
}

namespace {

// The marks of the data folder: each entry's name and the process its mark names.
QStringList marquesDe(const QString& data)
{
    QStringList marques;
    for (const QString& nom : QDir(data).entryList({QStringLiteral(".occupe*")}, QDir::Files | QDir::Hidden)) {
        const QByteArray marque = contenuFichier(QDir(data).filePath(nom));
        marques << nom.left(8) + u'=' + QString::fromLatin1(lireMarqueValeur(marque, "processus"));
    }
    return marques;
}

} // namespace

// Three copies start together on a file system that keeps no locks, where a
// copy that ended left its mark. The first and the second read it as left;
// the first takes it over, then the second moves the first's new mark aside,
// taking it for the one it read, and a third makes its own meanwhile, so that
// the second cannot put the first's back. The third holds the folder: the
// second is told so at its start, and the first before its next write there.
// No mark is removed but the one read as left; the first's, left aside, it
// removes itself at its end.
TEST_F(DossierData, WithoutLocksThreeCopiesStartingTogetherLeaveOneHoldingTheFolder)
{
    const SansVerrous sansVerrous;
    ASSERT_TRUE(QDir(programme.path()).mkdir(QStringLiteral("data")));
    ecrireContenu(QDir(dossierData()).filePath(QStringLiteral(".occupe")), debutMarque(processusFini()) + "17\n");
    int lu[2], pris[2], ditSeconde[2], verifier[2], ditPremiere[2];
    for (int* tube : {lu, pris, ditSeconde, verifier, ditPremiere})
        ASSERT_EQ(::pipe(tube), 0);

    pid_t premiere = ::fork();
    ASSERT_GE(premiere, 0);
    if (premiere == 0) {
        ::alarm(30);
        lireLigne(lu[0]);
        const QString refus = reserverDossierData().value_or(QString());
        ecrireLigne(pris[1], {});
        // Asked at its next write, then ended as a normal end ends.
        lireLigne(verifier[0]);
        const QString perdu = dossierDataPerdu().value_or(QString());
        ecrireLigne(ditPremiere[1], (refus + u'|' + perdu + (dossierDataRefuse() ? "|refusé" : "")).toUtf8());
        lireLigne(verifier[0]);
        std::exit(0);
    }
    const pid_t seconde = ::fork();
    ASSERT_GE(seconde, 0);
    if (seconde == 0) {
        ::alarm(30);
        std::optional<AutreCopie> troisieme;
        entreDeuxAppels(Appel::Renommer, ".occupe", Moment::Avant, [&] {
            ecrireLigne(lu[1], {});
            lireLigne(pris[0]);
            entreDeuxAppels(Appel::Renommer, ".occupe", Moment::Apres,
                            [&] { troisieme.emplace(programme.path()); });
        });
        const QString refus = reserverDossierData().value_or(QStringLiteral("pris"));
        const pid_t elle = troisieme ? troisieme->processus() : 0;
        ecrireLigne(ditSeconde[1], (QString::number(elle) + u'|' + refus + u'|'
                                    + (troisieme ? troisieme->refus() : QStringLiteral("pas de troisième")))
                                       .toUtf8());
        for (;;)
            ::pause();
    }
    // What is left open here is what this process says or hears: a copy that
    // died says nothing more.
    for (const int fd : {lu[0], lu[1], pris[0], pris[1], ditSeconde[1], verifier[0], ditPremiere[1]})
        ::close(fd);
    const QList<QByteArray> ditParSeconde = lireLigne(ditSeconde[0]).split('|');
    pid_t troisieme = 0;
    const auto finir = qScopeGuard([&] {
        for (const pid_t copie : {seconde, troisieme, premiere})
            if (copie > 0)
                ::kill(copie, SIGKILL);
        ::waitpid(seconde, nullptr, 0);
        if (premiere > 0)
            ::waitpid(premiere, nullptr, 0);
        for (const int fd : {ditSeconde[0], verifier[1], ditPremiere[0]})
            ::close(fd);
    });
    ASSERT_EQ(ditParSeconde.size(), 3);
    troisieme = pid_t(ditParSeconde[0].toInt());
    ASSERT_GT(troisieme, 0);
    EXPECT_EQ(ditParSeconde[2], QByteArray()) << "the third copy";
    EXPECT_EQ(QString::fromUtf8(ditParSeconde[1]), autreCopieDeCetteMachine(troisieme)) << "the second copy";
    const QString data = dossierData();

    ecrireLigne(verifier[1], {});
    EXPECT_EQ(QString::fromUtf8(lireLigne(ditPremiere[0])),
              QStringLiteral("|le fichier de verrou %1 ne réserve plus le dossier à cette copie de Stellavigant : "
                             "%2|refusé")
                  .arg(QDir(data).filePath(QStringLiteral(".occupe")), autreCopieDeCetteMachine(troisieme)));
    QStringList marques = marquesDe(data);
    EXPECT_EQ(marques.size(), 2) << marques.join(u' ').toStdString();
    EXPECT_TRUE(marques.contains(QStringLiteral(".occupe=%1").arg(troisieme)));
    EXPECT_TRUE(marques.contains(QStringLiteral(".occupe.=%1").arg(premiere)));

    ecrireLigne(verifier[1], {});
    int etat = 0;
    const pid_t finie = std::exchange(premiere, 0);
    ASSERT_EQ(::waitpid(finie, &etat, 0), finie);
    EXPECT_TRUE(WIFEXITED(etat) && WEXITSTATUS(etat) == 0);
    EXPECT_EQ(marquesDe(data), QStringList{QStringLiteral(".occupe=%1").arg(troisieme)});
}

// Asked before a write, a copy whose mark is no longer in place says so once,
// naming what stands there instead, and keeps out of the folder from then on.
// A mark only moved aside a moment, by another copy's start that looks at it,
// is still its own.
TEST_F(DossierData, WithoutLocksAMarkNoLongerInPlaceIsSaidOnce)
{
    const SansVerrous sansVerrous;
    const QString marque = QDir(dossierData()).filePath(QStringLiteral(".occupe"));
    const QByteArray nom = QFile::encodeName(marque);
    const auto perdue = [&](const QString& quoi) {
        return QStringLiteral("le fichier de verrou %1 ne réserve plus le dossier à cette copie de Stellavigant : "
                              "%2|refusé")
            .arg(marque, quoi);
    };
    std::thread retour;
    const struct
    {
        const char* nom;
        std::function<void()> faire;
        QString dit;
    } cas[] = {
        {"moved aside a moment",
         [&] {
             entreDeuxAppels(Appel::Ouvrir, ".occupe", Moment::Avant, [&] {
                 ::rename(nom.constData(), (nom + ".autre").constData());
                 retour = std::thread([&] {
                     std::this_thread::sleep_for(std::chrono::milliseconds(150));
                     ::rename((nom + ".autre").constData(), nom.constData());
                 });
             });
         },
         QString()},
        {"removed", [&] { ::unlink(nom.constData()); }, perdue(QStringLiteral("il a été supprimé"))},
        {"naming no copy",
         [&] {
             ::unlink(nom.constData());
             ecrireContenu(marque, "Stellavigant");
         },
         perdue(QStringLiteral("il ne dit pas quelle copie de Stellavigant s'en sert"))},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        const std::optional<QString> dit = dansUnEnfant([&] {
            if (reserverDossierData())
                return QStringLiteral("dossier refusé au départ");
            c.faire();
            QString vu = dossierDataPerdu().value_or(QString());
            if (retour.joinable())
                retour.join();
            vu += dossierDataRefuse() ? QStringLiteral("|refusé") : QString();
            return vu + (dossierDataPerdu() ? QStringLiteral("|dit encore") : QString());
        });
        EXPECT_EQ(dit, c.dit);
        ::unlink(nom.constData());
    }
}

// A mark that cannot be written whole (a full disk, a file size limit) is
// taken away, and the start told why, with the system's own reason: the next
// start does not wait on half a mark.
TEST_F(DossierData, WithoutLocksAMarkNotWrittenWholeIsTakenAwayAndSaid)
{
    const SansVerrous sansVerrous;
    ASSERT_TRUE(QDir(programme.path()).mkdir(QStringLiteral("data")));
    const QString nonEcrite = QStringLiteral("le fichier de verrou %1 ne peut pas être pris : %2|refusé")
                                  .arg(QDir(dossierData()).filePath(QStringLiteral(".occupe")), raisonSysteme(EFBIG));
    // Nothing of it written, or its first bytes alone.
    for (const rlim_t taille : {rlim_t(0), rlim_t(16)}) {
        SCOPED_TRACE(taille);
        const std::optional<QString> dit = dansUnEnfant([taille] {
            const rlimit limite{taille, taille};
            ::setrlimit(RLIMIT_FSIZE, &limite);
            // As the program's start does.
            std::signal(SIGXFSZ, SIG_IGN);
            const QString refus = reserverDossierData().value_or(QString());
            return refus + (dossierDataRefuse() ? QStringLiteral("|refusé") : QString());
        });
        EXPECT_EQ(dit, nonEcrite);
        EXPECT_EQ(QDir(dossierData()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral(".verrou")});
    }
}

// A lock file that is no lock file of the program's (another file's second
// name, or a file with bytes) is refused, named, and keeps its bits: a
// member's private file linked there is not opened to the folder's group.
TEST_F(DossierData, AFileThatIsNoLockOfTheProgramsKeepsItsRights)
{
    ASSERT_TRUE(QDir(programme.path()).mkdir(QStringLiteral("data")));
    const QByteArray verrou = QFile::encodeName(QDir(programme.path()).filePath(QStringLiteral("data/.verrou")));
    const QString prive = programme.filePath(QStringLiteral("prive.jou"));
    const struct
    {
        const char* nom;
        QString fichier;  // the file whose rights are looked at
        std::function<void()> poser;
    } cas[] = {
        {"a hard link to a private file", prive,
         [&] { ASSERT_EQ(::link(QFile::encodeName(prive).constData(), verrou.constData()), 0); }},
        {"a file with bytes", QFile::decodeName(verrou),
         [&] {
             ecrireContenu(QFile::decodeName(verrou), "secret");
             ASSERT_EQ(::chmod(verrou.constData(), 0600), 0);
         }},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ecrireContenu(prive, "secret");
        ASSERT_EQ(::chmod(QFile::encodeName(prive).constData(), 0600), 0);
        c.poser();
        struct stat avant {};
        ASSERT_EQ(::stat(QFile::encodeName(c.fichier).constData(), &avant), 0);

        const std::optional<QString> dit = dansUnEnfant([] {
            const QString refus = reserverDossierData().value_or(QString());
            return refus + (dossierDataRefuse() ? QStringLiteral("|refusé") : QString());
        });
        EXPECT_EQ(dit, verrouNonPris(programme.path(), QStringLiteral("ce n'est pas un fichier de verrou "
                                                                      "(il a un contenu ou d'autres noms)"))
                           + QStringLiteral("|refusé"));
        struct stat apres {};
        ASSERT_EQ(::stat(QFile::encodeName(c.fichier).constData(), &apres), 0);
        EXPECT_EQ(apres.st_mode, avant.st_mode);
        EXPECT_EQ(apres.st_gid, avant.st_gid);
        EXPECT_EQ(contenuFichier(c.fichier), QByteArray("secret"));
        ASSERT_EQ(::unlink(verrou.constData()), 0);
    }
}

// Only a regular file is the lock: anything else at its name is refused at
// once, named, and left as it is. A copy that took a FIFO would hold nothing.
TEST_F(DossierData, OnlyARegularFileIsTheLock)
{
    const QString verrou = QDir(programme.path()).filePath(QStringLiteral("data/.verrou"));
    const QByteArray nom = QFile::encodeName(verrou);
    ASSERT_TRUE(QDir(programme.path()).mkdir(QStringLiteral("data")));
    ecrireContenu(QDir(dossierData()).filePath(QStringLiteral("autre")), QByteArray());
    const struct
    {
        const char* nom;
        std::function<bool()> faire;
        mode_t type;
    } cas[] = {
        {"a FIFO", [&] { return ::mkfifo(nom.constData(), 0666) == 0; }, S_IFIFO},
        {"a folder", [&] { return ::mkdir(nom.constData(), 0777) == 0; }, S_IFDIR},
        {"a link to a file", [&] { return ::symlink("autre", nom.constData()) == 0; }, S_IFLNK},
        {"a socket",
         [&] {
             sockaddr_un adresse{};
             adresse.sun_family = AF_UNIX;
             std::strncpy(adresse.sun_path, nom.constData(), sizeof adresse.sun_path - 1);
             const int prise = ::socket(AF_UNIX, SOCK_STREAM, 0);
             const bool faite = ::bind(prise, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
             ::close(prise);
             return faite;
         },
         S_IFSOCK},
        // The system's null device, which only the super-user may make.
        {"a device", [&] { return ::mknod(nom.constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0; }, S_IFCHR},
    };
    bool sansPeripherique = false;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        if (c.type == S_IFCHR && ::geteuid() != 0) {
            sansPeripherique = true;
            continue;
        }
        ASSERT_TRUE(c.faire()) << std::strerror(errno);
        // In a child that is stopped if the open waits.
        const std::optional<QString> dit = dansUnEnfant([] {
            const QString refus = reserverDossierData().value_or(QStringLiteral("pris"));
            return refus + (dossierDataRefuse() ? QStringLiteral("|refusé") : QString());
        });
        EXPECT_EQ(dit, verrouNonPris(programme.path(), QStringLiteral("ce n'est pas un fichier"))
                           + QStringLiteral("|refusé"));
        struct stat etat {};
        ASSERT_EQ(::lstat(nom.constData(), &etat), 0);
        EXPECT_EQ(etat.st_mode & S_IFMT, c.type);
        ::unlink(nom.constData());
        ::rmdir(nom.constData());
    }
    if (sansPeripherique)
        GTEST_SKIP() << "a device needs the super-user to make it; the other entries were refused";
}

// A lock that cannot be taken tells nothing of another copy: the folder is
// refused, the lock file named with the reason. Another user's lock file,
// which this one may only read, holds on a local folder; over a network
// folder it cannot be taken.
TEST_F(DossierData, ALockThatCannotBeTakenIsSaid)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's lock file needs the super-user to make it";
    const QString verrou = QDir(programme.path()).filePath(QStringLiteral("data/.verrou"));
    ASSERT_TRUE(QDir(programme.path()).mkdir(QStringLiteral("data")));
    ecrireContenu(verrou, QByteArray());
    ASSERT_EQ(::chmod(QFile::encodeName(verrou).constData(), 0644), 0);
    donnerAuCompteSansDroits(programme.path());
    ASSERT_EQ(::chown(QFile::encodeName(verrou).constData(), 0, 0), 0);
    for (const bool reseau : {false, true}) {
        SCOPED_TRACE(reseau ? "network" : "local");
        // This copy, then a second one.
        const std::optional<QString> dit = dansUnEnfant([&] {
            sansDroits();
            std::optional<VerrousReseau> verrous;
            if (reseau)
                verrous.emplace();
            const AutreCopie premiere(programme.path());
            const QString tient = reseau ? QString() : premiere.tientLeDossier(programme.path());
            return premiere.refus() + u'|' + reserverDossierData().value_or(QString()) + u'|' + tient;
        });
        ASSERT_TRUE(dit);
        const QString nonPris = verrouNonPris(programme.path(), raisonSysteme(EACCES));
        const QString tient = dit->section(u'|', 2);
        EXPECT_EQ(dit, reseau ? nonPris + u'|' + nonPris + u'|' : u'|' + tient + u'|' + tient);
    }
}

namespace {

std::function<void()> membre(uid_t utilisateur)
{
    return [utilisateur] { devenirMembre(utilisateur); };
}

// A program folder whose data folder a crew shares, as its members find it:
// made by the super-user, the crew's group, no bit that hands the group down.
class DossierEquipage : public DossierData
{
protected:
    void SetUp() override
    {
        DossierData::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "members of a crew need the super-user to play them";
        ASSERT_EQ(::chmod(QFile::encodeName(programme.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir(programme.path()).mkdir(QStringLiteral("data")));
        const QByteArray data = QFile::encodeName(dossierData());
        ASSERT_EQ(::chown(data.constData(), 0, groupeEquipage), 0);
        ASSERT_EQ(::chmod(data.constData(), 0770), 0);
    }

    // Each case on a local folder, on a network one, and on one that keeps
    // no locks, with no lock file or mark at first.
    void localPuisReseau(const std::function<void()>& cas)
    {
        for (const char* systeme : {"local", "network", "without locks"}) {
            SCOPED_TRACE(systeme);
            ::unlink(verrou.constData());
            ::unlink(marque.constData());
            std::optional<VerrousReseau> verrous;
            std::optional<SansVerrous> sansVerrous;
            if (systeme == std::string_view("network"))
                verrous.emplace();
            if (systeme == std::string_view("without locks"))
                sansVerrous.emplace();
            cas();
        }
    }

    const QByteArray verrou = QFile::encodeName(programme.filePath(QStringLiteral("data/.verrou")));
    const QByteArray marque = QFile::encodeName(programme.filePath(QStringLiteral("data/.occupe")));
};

} // namespace

// A folder that a crew shares: whichever member starts first holds it and
// keeps every other member out while he runs, over a network folder too, and
// on one without locks, where each member reads the other's mark; once he has
// ended, the next one takes it, and keeps the first out.
TEST_F(DossierEquipage, EachMemberTakesTheFolderInTurn)
{
    localPuisReseau([&] {
        for (const auto& [premier, second] :
             {std::pair(premierMembre, secondMembre), std::pair(secondMembre, premierMembre)}) {
            const AutreCopie tenant(programme.path(), membre(premier));
            ASSERT_EQ(tenant.refus(), QString()) << premier;
            const AutreCopie exclu(programme.path(), membre(second));
            EXPECT_EQ(exclu.refus(), ::sansVerrous ? autreCopieDeCetteMachine(tenant.processus())
                                                   : tenant.tientLeDossier(programme.path()))
                << second;
        }
        struct stat etat {};
        ASSERT_EQ(::stat(verrou.constData(), &etat), 0);
        EXPECT_EQ(etat.st_gid, groupeEquipage);
        EXPECT_EQ(etat.st_mode & 07777, 0660u);
    });
}

// A lock file made by an earlier version with its maker's private group: no
// other member may open it, so his copy may still hold it. They are refused,
// the lock file named and left in place; his next start gives it to the crew.
TEST_F(DossierEquipage, ALockFileOfAMembersOwnGroupIsMendedByHim)
{
    localPuisReseau([&] {
        const int fd = ::open(verrou.constData(), O_WRONLY | O_CREAT | O_EXCL, 0660);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::fchown(fd, premierMembre, gid_t(premierMembre)), 0);
        struct stat laisse {};
        ASSERT_EQ(::fstat(fd, &laisse), 0);
        ::close(fd);

        EXPECT_EQ(AutreCopie(programme.path(), membre(secondMembre)).refus(),
                  verrouNonPris(programme.path(), raisonSysteme(EACCES)));
        struct stat etat {};
        ASSERT_EQ(::stat(verrou.constData(), &etat), 0);
        EXPECT_EQ(etat.st_ino, laisse.st_ino);

        EXPECT_EQ(AutreCopie(programme.path(), membre(premierMembre)).refus(), QString());
        ASSERT_EQ(::stat(verrou.constData(), &etat), 0);
        EXPECT_EQ(etat.st_gid, groupeEquipage);
        EXPECT_EQ(AutreCopie(programme.path(), membre(secondMembre)).refus(), QString());
    });
}

// A link in place of "data" is followed only in a program folder that no one
// else may write: in the crew's, another member may have put his own there,
// to a folder that holds links to a member's private logbook, or moved there
// the member's own link, made for another use. It is refused, named, whoever
// made it.
TEST_F(DossierEquipage, ALinkInPlaceOfTheDataFolderIsFollowedOnlyWhereNoOneElseWrites)
{
    const QByteArray dossier = QFile::encodeName(programme.path());
    ASSERT_EQ(::rename(QFile::encodeName(dossierData()).constData(), (dossier + "/data.ancien").constData()), 0);
    const QByteArray prive = dossier + "/prive.jou";
    ecrireContenu(QFile::decodeName(prive), "secret");
    ASSERT_EQ(::chown(prive.constData(), premierMembre, gid_t(premierMembre)), 0);
    ASSERT_EQ(::chmod(prive.constData(), 0600), 0);
    const QByteArray data = QFile::encodeName(dossierData());
    const struct
    {
        const char* nom;
        uid_t auteur;  // of the link, and of the folder it leads to
        uid_t proprietaire;  // of the program folder
        mode_t droits;  // of the program folder
        QString dit;
    } cas[] = {
        {"another member's, in the crew's program folder", secondMembre, 0, 0770,
         lienNonSuivi(dossierData(), false)},
        {"his own, in the crew's program folder", premierMembre, 0, 0770, lienNonSuivi(dossierData(), true)},
        {"his own, in a program folder only the super-user writes", premierMembre, 0, 0755, QString()},
        {"his own, in a program folder he alone writes", premierMembre, premierMembre, 0755, QString()},
    };
    int n = 0;
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_EQ(::chown(dossier.constData(), c.proprietaire, groupeEquipage), 0);
        ASSERT_EQ(::chmod(dossier.constData(), c.droits), 0);
        // The author's folder, as he made it: his own links in it.
        const QByteArray sien = dossier + "/sien" + QByteArray::number(++n);
        ASSERT_EQ(::mkdir(sien.constData(), 0700), 0);
        for (const char* nom : {"/fjournal.jou", "/fjournal.ouvert"})
            ASSERT_EQ(::symlink(prive.constData(), (sien + nom).constData()), 0);
        ASSERT_EQ(::symlink(sien.constData(), data.constData()), 0);
        for (const QByteArray& entree : {sien, sien + "/fjournal.jou", sien + "/fjournal.ouvert", data})
            ASSERT_EQ(::lchown(entree.constData(), c.auteur, gid_t(c.auteur)), 0);

        EXPECT_EQ(AutreCopie(programme.path(), membre(premierMembre)).refus(), c.dit);
        EXPECT_EQ(contenuFichier(QFile::decodeName(prive)), QByteArray("secret"));
        ASSERT_EQ(::unlink(data.constData()), 0);
    }
}

// The data folder made by the first member to start, whatever his mask: in
// a program folder its crew's group may write, the crew's, so that the next
// member takes it in turn; elsewhere it follows his mask. Nobody else may
// enter it, nor open its lock file.
TEST_F(DossierData, TheFirstMemberMakesTheDataFolderTheCrews)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "members of a crew need the super-user to play them";
    const QByteArray dossier = QFile::encodeName(programme.path());
    const QByteArray data = QFile::encodeName(dossierData());
    const auto demarrer = [this](uid_t qui, mode_t masque) {
        return AutreCopie(programme.path(), [qui, masque] {
                   devenirMembre(qui);
                   ::umask(masque);
               })
            .refus();
    };
    const struct
    {
        const char* nom;
        uid_t proprietaire;
        mode_t droits;
        mode_t masque;
        mode_t attendus;
        mode_t verrou;
        gid_t groupe;
        bool secondRefuse;
    } cas[] = {
        {"the crew's program folder", 0, 0775, 077, 0770, 0660, groupeEquipage, false},
        {"handing its group down", 0, 02775, 077, 02770, 0660, groupeEquipage, false},
        {"the first member's own folder", premierMembre, 0755, 077, 0700, 0600, gid_t(premierMembre), true},
        {"the crew's program folder, usual mask", 0, 0775, 022, 0770, 0660, groupeEquipage, false},
        {"handing its group down, usual mask", 0, 02775, 022, 02770, 0660, groupeEquipage, false},
        {"the first member's own folder, usual mask", premierMembre, 0755, 022, 0750, 0640, gid_t(premierMembre),
         true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_EQ(::chown(dossier.constData(), c.proprietaire, groupeEquipage), 0);
        ASSERT_EQ(::chmod(dossier.constData(), c.droits), 0);
        EXPECT_EQ(demarrer(premierMembre, c.masque), QString());
        struct stat etat {};
        ASSERT_EQ(::stat(data.constData(), &etat), 0);
        EXPECT_EQ(etat.st_mode & 07777, c.attendus);
        EXPECT_EQ(etat.st_gid, c.groupe);
        ASSERT_EQ(::stat((data + "/.verrou").constData(), &etat), 0);
        EXPECT_EQ(etat.st_mode & 07777, c.verrou);
        EXPECT_EQ(demarrer(secondMembre, c.masque), c.secondRefuse ? raisonSysteme(EACCES) : QString());
        ASSERT_TRUE(QDir(dossierData()).removeRecursively());
    }
}

// A data folder an earlier version made open to all, with a lock file anyone
// could open to hold it: the next start of the member who made them closes
// both to anyone outside the crew, who may then neither list the folder, nor
// read what it holds, nor hold its lock; what members save there gives others
// nothing either.
TEST_F(DossierData, NobodyOutsideTheCrewEntersTheDataFolderOrHoldsItsLock)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "members of a crew, and one outside it, need the super-user to play them";
    const QByteArray dossier = QFile::encodeName(programme.path());
    const QByteArray data = QFile::encodeName(dossierData());
    ASSERT_EQ(::chown(dossier.constData(), 0, groupeEquipage), 0);
    ASSERT_EQ(::chmod(dossier.constData(), 02775), 0);
    ASSERT_EQ(::mkdir(data.constData(), 02775), 0);
    ecrireContenu(QFile::decodeName(data + "/.verrou"), QByteArray());
    for (const auto& [entree, droits] : {std::pair(data, 02775), std::pair(data + "/.verrou", 0664)}) {
        ASSERT_EQ(::chown(entree.constData(), premierMembre, groupeEquipage), 0);
        ASSERT_EQ(::chmod(entree.constData(), mode_t(droits)), 0);
    }
    const auto dehors = [&] {
        return dansUnEnfant([&] {
            sansDroits();
            QStringList vu;
            const VerrouTenu verrou(QFile::decodeName(data + "/.verrou"));
            vu << (verrou.tenu() ? QStringLiteral("verrou tenu") : verrou.refus());
            vu << (QDir(QFile::decodeName(data)).entryList(QDir::Files | QDir::Hidden).isEmpty()
                       ? QStringLiteral("rien vu")
                       : QStringLiteral("dossier lu"));
            QFile corrections(QFile::decodeName(data + "/correct.cor"));
            vu << (corrections.open(QIODevice::ReadOnly) ? QStringLiteral("corrections lues")
                                                         : QStringLiteral("rien lu"));
            return vu.join(u'|');
        });
    };
    ASSERT_EQ(dehors(), QStringLiteral("verrou tenu|dossier lu|rien lu"));

    const AutreCopie premier(programme.path(), [] { devenirMembre(premierMembre); },
                             [&] {
                                 remplacerFichier(QFile::decodeName(data + "/correct.cor"), "corrections");
                                 remplacerFichier(QFile::decodeName(data + "/garde.jou"), "journal");
                             });
    ASSERT_EQ(premier.refus(), QString());
    EXPECT_EQ(dehors(), QStringLiteral("%1|rien vu|rien lu").arg(raisonSysteme(EACCES)));
    for (const QByteArray& nom : {QByteArray(), QByteArray("/.verrou"), QByteArray("/correct.cor"),
                                  QByteArray("/garde.jou")}) {
        SCOPED_TRACE(nom.constData());
        struct stat etat {};
        ASSERT_EQ(::stat((data + nom).constData(), &etat), 0);
        EXPECT_EQ(etat.st_mode & S_IRWXO, 0u) << std::oct << (etat.st_mode & 07777);
    }
}

// Any program may hold the data folder's lock file, not only another copy:
// the start that cannot take it names the process that holds it, and says
// what it may be.
TEST_F(DossierData, ALockHeldByAnotherProgramIsNamedForWhatItIs)
{
    ASSERT_TRUE(creerDossierData());
    const VerrouTenu tenu(QDir(dossierData()).filePath(QStringLiteral(".verrou")));
    ASSERT_TRUE(tenu.tenu()) << tenu.refus().toStdString();
    EXPECT_EQ(reserverDossierData(), QStringLiteral("%1 tient son fichier de verrou %2 : une autre copie de "
                                                    "Stellavigant, ou un autre programme")
                                         .arg(tenu.nomme(), QDir(dossierData()).filePath(QStringLiteral(".verrou"))));
}

// In such a child: the reason the data folder could not be made, and exit 3.
[[noreturn]] void creerSansDroits()
{
    sansDroits();
    QString erreur;
    const bool cree = creerDossierData(&erreur);
    std::fprintf(stderr, "[%s]\n", qPrintable(erreur));
    std::_Exit(cree ? 0 : 3);
}

// A program folder, or a data folder, that the navigator may not write: the
// system's reason, once.
TEST_F(DossierData, AFolderThatCannotBeWrittenGivesTheReason)
{
    const QString refus = QRegularExpression::escape(QString::fromLocal8Bit(std::strerror(EACCES)));
    const QByteArray dossier = QFile::encodeName(programme.path());

    ASSERT_EQ(::chmod(dossier.constData(), 0555), 0);
    EXPECT_EXIT(reserverSansDroits(), ::testing::ExitedWithCode(3), QStringLiteral("\\[%1\\]").arg(refus).toStdString());
    // Also when the folder is only made, for a file saved there (the corrections).
    EXPECT_EXIT(creerSansDroits(), ::testing::ExitedWithCode(3), QStringLiteral("\\[%1\\]").arg(refus).toStdString());
    EXPECT_FALSE(QFileInfo::exists(dossierData()));

    ASSERT_EQ(::chmod(dossier.constData(), 0755), 0);
    ASSERT_TRUE(QDir(programme.path()).mkdir(QStringLiteral("data")));
    ASSERT_EQ(::chmod(QFile::encodeName(dossierData()).constData(), 0555), 0);
    EXPECT_EXIT(reserverSansDroits(), ::testing::ExitedWithCode(3), QStringLiteral("\\[%1\\]").arg(refus).toStdString());
    ASSERT_EQ(::chmod(QFile::encodeName(dossierData()).constData(), 0755), 0);
}

TEST_F(DossierData, AFileInPlaceOfTheFolderGivesTheReason)
{
    ecrireContenu(dossierData(), "un fichier");
    EXPECT_EQ(reserverDossierData(), QString::fromLocal8Bit(std::strerror(ENOTDIR)));
    EXPECT_TRUE(dossierDataRefuse());
    EXPECT_EQ(contenuFichier(dossierData()), QByteArray("un fichier"));
}
