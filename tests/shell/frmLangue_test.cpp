/*
 * Tests the language dialog: the name it shows for the current language file, choosing another
 * file through the scripted file dialog, and writing the choice to the settings file with an
 * invitation to restart. Cancelled or non-language choices, special files and a settings file that
 * cannot be written are also covered. The fixture creates an empty Francais.lng in a temporary
 * program folder and registers a factory that builds the dialog on the shared file dialog. Its
 * destructor unloads every window and runs deferred deletes so the next test starts with none. The
 * last test checks that the stored choice is found again by initialiserLangue after a restart, for
 * folder and file names in several scripts.
 */
#include "shell/frmLangue.h"

#include "platform/fenetres.h"
#include "navigation/initialisation.h"
#include "platform/services.h"
#include "support/enfant_borne.h"
#include "support/programme_temporaire.h"
#include "support/services_doubles.h"
#include "texts/langue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class DialogueLangue : public ::testing::Test
{
protected:
    DialogueLangue()
    {
        francais = QDir(programme.dossier()).filePath(QStringLiteral("Langues/Francais.lng"));
        // Opening for writing creates the file; an empty one is enough here, since the shown name
        // comes from the file name.
        QFile(francais).open(QIODevice::WriteOnly);
        registre().enregistrer(QStringLiteral("frmLangue"), [this] { return new frmLangue(commun); });
    }
    ~DialogueLangue() override
    {
        registre().dechargerTout();
        // Windows closed with deferred deletion are only destroyed once these events run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmLangue& ouvrir()
    {
        // The window is loaded by its registered name; the registered factory builds a frmLangue,
        // which makes the cast sound.
        Fenetre* f = registre().fenetre(QStringLiteral("frmLangue"));
        registre().afficher(*f);
        return *static_cast<frmLangue*>(f);
    }
    QString etiquette(frmLangue& f) { return f.findChild<QLabel*>(QStringLiteral("lblLangue"))->text(); }

    ProgrammeTemporaire programme{true};
    MessagesScriptes messages;
    FichiersScriptes fichiers;
    DialogueFichierCommun commun;
    QString francais;
};

} // namespace

TEST_F(DialogueLangue, NomDeLaLangueEnCours)
{
    struct Cas {
        const char* nom;
        QString fichier;
        QString attendu;
    };
    // "default" shows Default, the English file shows English, and a file that no longer exists
    // shows an empty label; the title stays in English each time.
    const Cas cas[] = {
        {"sans fichier", QStringLiteral("default"), QStringLiteral("Default")},
        {"anglais", programme.anglais(), QStringLiteral("English")},
        {"fichier disparu", programme.dossier() + QStringLiteral("/Langues/Parti.lng"), QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        fichierLangue = c.fichier;
        frmLangue& f = ouvrir();
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Set language"));
        EXPECT_EQ(etiquette(f), c.attendu);
        // OK closes the dialog; once deferred deletes run it is no longer loaded, so each case
        // builds a fresh one.
        f.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(registre().chargee(QStringLiteral("frmLangue")), nullptr);
    }
}

TEST_F(DialogueLangue, ChoixDUnFichierDeLangue)
{
    fichierLangue = programme.anglais();
    frmLangue& f = ouvrir();
    fichiers.reponses.push_back(francais);
    f.cmdChange_Click();

    ASSERT_EQ(fichiers.demandes.size(), 1u);
    EXPECT_EQ(fichiers.demandes[0].filtre, QStringLiteral("Tous fichiers (*.*)|*.*|Language Files (*.lng)|*.lng"));
    EXPECT_EQ(fichiers.demandes[0].entreeFiltre, 1);  // the language files shown first
    EXPECT_EQ(fichiers.demandes[0].mode, ModeFichier::Ouvrir);
    EXPECT_EQ(fichierLangue, francais);
    EXPECT_EQ(etiquette(f), QStringLiteral("Francais"));
    // The choice is stored relative to the program folder, with CRLF line ends.
    EXPECT_EQ(programme.texteIni(), QStringLiteral("[langue]\r\nlangue=Langues/Francais.lng\r\n"));
    EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Restart Stellavigant to update the language")});
}

TEST_F(DialogueLangue, AnnulationOuFichierQuiNEstPasUnFichierDeLangue)
{
    const QString texte = programme.dossier() + QStringLiteral("/notes.txt");
    QFile(texte).open(QIODevice::WriteOnly);
    fichierLangue = programme.anglais();
    frmLangue& f = ouvrir();
    // The three choices are a cancelled dialog, an existing .txt file, and a .LNG path in capitals
    // that was never created. None changes the language or the settings file, and none shows a
    // message.
    fichiers.reponses.push_back(std::nullopt);
    fichiers.reponses.push_back(texte);
    fichiers.reponses.push_back(programme.dossier() + QStringLiteral("/Langues/MAJUSCULES.LNG"));
    for (int i = 0; i < 3; ++i)
        f.cmdChange_Click();
    EXPECT_EQ(fichiers.demandes.size(), 3u);
    EXPECT_EQ(fichierLangue, programme.anglais());
    EXPECT_EQ(etiquette(f), QStringLiteral("English"));
    EXPECT_TRUE(programme.texteIni().isEmpty());
    EXPECT_TRUE(messages.affiches.empty());
}

// After a failed write, only the failure is said: no invitation to restart
// for a choice that a restart would lose.
TEST_F(DialogueLangue, EcritureImpossibleSeulementSignalee)
{
    // A folder named initialisation.ini makes writing the settings file fail.
    QDir(programme.dossier()).mkdir(QStringLiteral("initialisation.ini"));
    fichierLangue = programme.anglais();
    frmLangue& f = ouvrir();
    fichiers.reponses.push_back(francais);
    f.cmdChange_Click();
    ASSERT_EQ(messages.affiches.size(), 1u);
    EXPECT_TRUE(messages.affiches[0].texte.contains(QStringLiteral("initialisation.ini")));
}

// A FIFO or a device chosen as a language file would leave every window's
// texts waiting on it: refused at once, with the reason.
TEST_F(DialogueLangue, CeQuiNEstPasUnFichierEstRefuse)
{
    fichierLangue = programme.anglais();
    for (const QString& autre : pasDesFichiers(programme.dossier() + QStringLiteral("/Langues"), QStringLiteral(".lng"))) {
        SCOPED_TRACE(autre.toStdString());
        fichiers.reponses = {autre};
        // The result joins the messages, the language file still in use and the settings text; the
        // expected text has an empty settings part, so nothing was written.
        const std::optional<QString> issue = dansUnEnfant([this] {
            frmLangue& f = ouvrir();
            f.cmdChange_Click();
            return messages.textes().join(u'|') + u'|' + fichierLangue + u'|' + programme.texteIni();
        });
        EXPECT_EQ(issue, QStringLiteral("Impossible d'ouvrir %1 :\nce n'est pas un fichier.|%2|")
                             .arg(QDir::toNativeSeparators(autre), programme.anglais()));
    }
}

// A language chosen in a program folder named in any letters, or outside it,
// is the one of the next start, and the settings file holds no "?" for it.
TEST(LangueApresRelance, DossierEnToutesLettres)
{
    const struct
    {
        const char* nom;
        const char* dossier;   // the program folder's name
        const char* choisi;    // below the program folder, or, with `dehors`, below another folder
        bool dehors;
        bool enClair;          // stored as it stands: relative inside, full outside
    } cas[] = {
        {"japonais", "航海暦", "Langues/Francais.lng", false, true},
        {"grec, fichier grec", "Ναυτιλία", "Langues/Ελληνικά.lng", false, false},
        {"cyrillique, fichier dehors", "Навигация", "Языки/Русский.lng", true, false},
        {"latin, fichier dehors", "Navigation", "Langues é/Français.lng", true, true},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // A program folder named in the case's script, and below, a temporary folder of the same
        // name elsewhere.
        ProgrammeTemporaire programme(true, QString::fromUtf8(c.dossier));
        QTemporaryDir ailleurs(QDir(QDir::tempPath()).filePath(QString::fromUtf8(c.dossier) + QStringLiteral("-XXXXXX")));
        const QString choisi = QDir(c.dehors ? ailleurs.path() : programme.dossier()).filePath(QString::fromUtf8(c.choisi));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(choisi).path()));
        // The English file copied under the chosen name, so it reads as a real language file.
        ASSERT_TRUE(QFile::copy(programme.anglais(), choisi));
        MessagesScriptes messages;
        FichiersScriptes fichiers;
        DialogueFichierCommun commun;
        // The factory captures commun by reference; every window is unloaded before commun goes
        // out of scope at the end of the iteration.
        registre().enregistrer(QStringLiteral("frmLangue"), [&commun] { return new frmLangue(commun); });
        initialiserLangue();
        auto* f = static_cast<frmLangue*>(registre().fenetre(QStringLiteral("frmLangue")));
        registre().afficher(*f);
        fichiers.reponses.push_back(choisi);
        f->cmdChange_Click();
        registre().dechargerTout();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(messages.textes(), QStringList{QStringLiteral("Restart Stellavigant to update the language")});
        // A character the settings file could not hold would come out as "?".
        EXPECT_FALSE(programme.texteIni().contains(u'?')) << programme.texteIni().toStdString();
        if (c.enClair) {
            const QString valeur = c.dehors ? choisi : QString::fromUtf8(c.choisi);
            EXPECT_TRUE(programme.texteIni().contains(QStringLiteral("\r\nlangue=%1\r\n").arg(valeur)))
                << programme.texteIni().toStdString();
        }

        // Clearing the language and initialising again stands for a restart: the same full path
        // must come back, and its name is the file's base name, such as Ελληνικά for Ελληνικά.lng.
        fichierLangue.clear();
        initialiserLangue();
        EXPECT_EQ(fichierLangue, choisi);
        EXPECT_EQ(nomLangue(fichierLangue), QFileInfo(choisi).completeBaseName());
    }
}
