// The language files shipped with the program: every entry must reach a
// control or a message, or the navigator silently keeps another text; and the
// French file must give back the built-in texts, or choosing it would show
// texts that the windows no longer carry.
#include "texts/langue.h"
#include "almanac/frmCiel.h"
#include "fix/frmLissage.h"
#include "fix/frmPointAstro.h"
#include "almanac/frmSoleil.h"
#include "platform/controles.h"
#include "platform/profil.h"
#include "platform/texte8bits.h"
#include "support/test_paths.h"
#include "shell/MDIfrmMenu.h"
#include "shell/frmDateHeureSysteme.h"
#include "deadreckoning/frmDemarrerEstime.h"
#include "deadreckoning/frmHistorique.h"
#include "sheet/frmCanevas.h"
#include "logbook/frmJournal.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace {

QString dossierLangues()
{
    return sourceDir() + QStringLiteral("/data/Langues");
}

QStringList fichiersLivres()
{
    QStringList chemins;
    for (const QString& nom : QDir(dossierLangues()).entryList({QStringLiteral("*.lng")}, QDir::Files, QDir::Name))
        chemins << QDir(dossierLangues()).filePath(nom);
    return chemins;
}

QStringList sections(const QString& fichier)
{
    QFile f(fichier);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList noms;
    static const QRegularExpression entete(QStringLiteral("^\\[(.+)\\]\\s*$"));
    for (const QString& ligne : depuis1252(f.readAll()).split(u'\n')) {
        const auto m = entete.match(ligne.trimmed());
        if (m.hasMatch())
            noms << m.captured(1);
    }
    return noms;
}

QList<CleValeur> entrees(const QString& fichier, const QString& section)
{
    const QString texte = lireSectionProfil(fichier, section);
    QList<CleValeur> liste;
    int position = 0;
    for (CleValeur e = lireCleValeur(position, texte); !e.cle.isEmpty(); e = lireCleValeur(position, texte))
        liste << e;
    return liste;
}

// The windows that apply the language file, built without being loaded: each
// load translates first. The others always show their built-in texts, so the
// file may not name them.
const std::map<QString, std::function<std::unique_ptr<QWidget>()>>& fenetres()
{
    static const std::map<QString, std::function<std::unique_ptr<QWidget>()>> table = {
        {QStringLiteral("MDIfrmMenu"), [] { return std::make_unique<MDIfrmMenu>(); }},
        {QStringLiteral("frmDateHeureSysteme"), [] { return std::make_unique<frmDateHeureSysteme>(); }},
        {QStringLiteral("frmPointAstro"), [] { return std::make_unique<frmPointAstro>(); }},
        {QStringLiteral("frmCiel"), [] { return std::make_unique<frmCiel>(); }},
        {QStringLiteral("frmDemarrerEstime"), [] { return std::make_unique<frmDemarrerEstime>(); }},
        {QStringLiteral("frmHistorique"), [] { return std::make_unique<frmHistorique>(); }},
        {QStringLiteral("frmJournal"), [] { return std::make_unique<frmJournal>(); }},
        {QStringLiteral("frmLissage"), [] { return std::make_unique<frmLissage>(); }},
        {QStringLiteral("frmSoleil"), [] { return std::make_unique<frmSoleil>(); }},
        {QStringLiteral("frmCanevas"), [] { return std::make_unique<frmCanevas>(); }},
    };
    return table;
}

// The keys that the program looks up with traduireMessage.
const QStringList& clesMessages()
{
    static const QStringList cles = {
        QStringLiteral("cliquezsurunastre"), QStringLiteral("hvnulle"), QStringLiteral("astre"),
        QStringLiteral("Sun"), QStringLiteral("Mercury"), QStringLiteral("Venus"), QStringLiteral("Mars"),
        QStringLiteral("Jupiter"), QStringLiteral("Saturn"), QStringLiteral("Moon"), QStringLiteral("Uranus"),
        QStringLiteral("Neptune"), QStringLiteral("Age"), QStringLiteral("jours"),
        QStringLiteral("pasdehauteurdanslaliste")};
    return cles;
}

// The caption of a control, as traduireFeuille sets it; nothing for a
// control without one (an entry box, a list, a separator).
std::optional<QString> legende(QObject* controle)
{
    if (auto* menu = qobject_cast<QMenu*>(controle))
        return menu->title();
    if (auto* action = qobject_cast<QAction*>(controle))
        return action->isSeparator() ? std::nullopt : std::optional<QString>(action->text());
    if (auto* bouton = qobject_cast<QAbstractButton*>(controle))
        return bouton->text();
    if (auto* etiquette = qobject_cast<QLabel*>(controle))
        return etiquette->text();
    if (auto* cadre = qobject_cast<QGroupBox*>(controle))
        return cadre->title();
    return std::nullopt;
}

QString infobulle(QObject* controle)
{
    if (auto* action = qobject_cast<QAction*>(controle))
        return action->toolTip();
    if (auto* widget = qobject_cast<QWidget*>(controle))
        return widget->toolTip();
    return QString();
}

// Every text of a window that a language file can set, by control name.
QMap<QString, QString> textes(QWidget* fenetre)
{
    QMap<QString, QString> t;
    t.insert(QStringLiteral("(titre)"), fenetre->windowTitle());
    for (QObject* controle : fenetre->findChildren<QObject*>()) {
        const QString nom = controle->objectName();
        if (nom.isEmpty() || trouverControle(fenetre, nom) != controle)
            continue;
        if (const std::optional<QString> l = legende(controle))
            t.insert(nom, *l);
        t.insert(nom + QStringLiteral(" (bulle)"), infobulle(controle));
    }
    return t;
}

class FichiersDeLangue : public ::testing::Test
{
protected:
    void TearDown() override { fichierLangue.clear(); }
};

} // namespace

// A misspelt key, a control renamed in the code or a key in the wrong section
// does nothing, in silence: each entry must name what it is meant to change,
// once, and each file must give every window caption and every message.
TEST_F(FichiersDeLangue, ChaqueEntreeNommeUnControleOuUnMessage)
{
    ASSERT_TRUE(fichiersLivres().contains(dossierLangues() + QStringLiteral("/English.lng")));
    ASSERT_TRUE(fichiersLivres().contains(dossierLangues() + QStringLiteral("/Francais.lng")));
    for (const QString& fichier : fichiersLivres()) {
        SCOPED_TRACE(fichier.toStdString());
        for (const QString& section : sections(fichier)) {
            SCOPED_TRACE(section.toStdString());
            const QList<CleValeur> liste = entrees(fichier, section);
            // The reader takes the first of two keys that differ only in case.
            QSet<QString> vues;
            for (const CleValeur& e : liste) {
                EXPECT_FALSE(vues.contains(e.cle.toLower())) << "twice: " << e.cle.toStdString();
                vues.insert(e.cle.toLower());
            }
            if (section == QStringLiteral("fenetres") || section == QStringLiteral("messages")) {
                for (const CleValeur& e : liste) {
                    const bool connue = section == QStringLiteral("fenetres") ? fenetres().count(e.cle) == 1
                                                                              : clesMessages().contains(e.cle);
                    EXPECT_TRUE(connue) << "unknown key " << e.cle.toStdString();
                }
                continue;
            }
            const bool bulles = section.endsWith(QStringLiteral("TTT"));
            const auto fabrique = fenetres().find(bulles ? section.chopped(3) : section);
            ASSERT_NE(fabrique, fenetres().end()) << "no window of that name";
            const std::unique_ptr<QWidget> fenetre = fabrique->second();
            for (const CleValeur& e : liste) {
                QObject* controle = trouverControle(fenetre.get(), e.cle);
                EXPECT_NE(controle, nullptr) << "no single control " << e.cle.toStdString();
                if (controle && !bulles) {
                    EXPECT_TRUE(legende(controle)) << "no caption to set on " << e.cle.toStdString();
                }
            }
        }
        for (const auto& [nom, fabrique] : fenetres())
            EXPECT_FALSE(lireIni(fichier, QStringLiteral("fenetres"), nom).isEmpty()) << nom.toStdString();
        for (const QString& cle : clesMessages())
            EXPECT_FALSE(lireIni(fichier, QStringLiteral("messages"), cle).isEmpty()) << cle.toStdString();
    }
}

// The French file is the way back to the built-in texts: applied to each
// window it must change none of them, so a text changed in the code and not
// in the file (or a file saved in another code page) is caught here.
TEST_F(FichiersDeLangue, LeFrancaisRendLesTextesIntegres)
{
    const QString francais = dossierLangues() + QStringLiteral("/Francais.lng");
    for (const auto& [nom, fabrique] : fenetres()) {
        SCOPED_TRACE(nom.toStdString());
        // Something to give back: the window's caption and its own section.
        EXPECT_FALSE(lireIni(francais, QStringLiteral("fenetres"), nom).isEmpty());
        EXPECT_FALSE(entrees(francais, nom).isEmpty());
        const std::unique_ptr<QWidget> fenetre = fabrique();
        const QMap<QString, QString> integres = textes(fenetre.get());
        fichierLangue = francais;
        traduireFeuille(fenetre.get(), nom);
        const QMap<QString, QString> traduits = textes(fenetre.get());
        for (auto i = integres.cbegin(); i != integres.cend(); ++i)
            EXPECT_EQ(traduits.value(i.key()), i.value()) << i.key().toStdString();
        fichierLangue.clear();
    }
}

// The language dialog lists the program folder's Langues: each shipped file
// must be there as written, or "Change Changer" cannot offer it.
TEST_F(FichiersDeLangue, LivresDansLeDossierDuProgramme)
{
    for (const QString& fichier : fichiersLivres()) {
        SCOPED_TRACE(fichier.toStdString());
        QFile source(fichier);
        QFile copie(builtProgramDir() + QStringLiteral("/Langues/") + QFileInfo(fichier).fileName());
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        ASSERT_TRUE(copie.open(QIODevice::ReadOnly));
        EXPECT_EQ(copie.readAll(), source.readAll());
    }
}
