// The English language file shipped with the program: every entry must reach
// a control, or the navigator silently keeps a French text.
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

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace {

// Path of the language file under the source tree, so the tests check the file that ships rather
// than a copy.
QString fichierAnglais()
{
    return sourceDir() + QStringLiteral("/data/Langues/English.lng");
}

QStringList sections()
{
    QFile f(fichierAnglais());
    // EXPECT rather than ASSERT, since ASSERT cannot stop a function that returns a value; an
    // unopened file reads as empty, yields no sections, and the test below then fails on its
    // zero-entry check.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList noms;
    // Matches a whole trimmed header line, so "[frmCielTTT]" captures "frmCielTTT"; a line with
    // text after the bracket is not a header.
    static const QRegularExpression entete(QStringLiteral("^\\[(.+)\\]\\s*$"));
    for (const QString& ligne : depuis1252(f.readAll()).split(u'\n')) {
        const auto m = entete.match(ligne.trimmed());
        if (m.hasMatch())
            noms << m.captured(1);
    }
    return noms;
}

// The windows that apply the language file, built without being loaded; the
// others always show their built-in texts, so the file may not name them.
const std::map<QString, std::function<std::unique_ptr<QWidget>()>>& fenetres()
{
    // Built once on first call; each factory makes a fresh, unshown window, so each section is
    // checked against a new one.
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

} // namespace

TEST(FichierAnglais, ChaqueEntreeNommeUnControleDeSaFenetre)
{
    int entrees = 0;
    for (QString section : sections()) {
        // These two sections hold plain key/value texts rather than control names; the second test
        // checks them.
        if (section == QStringLiteral("fenetres") || section == QStringLiteral("messages"))
            continue;
        // A section such as "frmSoleilTTT" holds that window's tooltips: the suffix is dropped to
        // find "frmSoleil", then put back when the section is read.
        const bool bulles = section.endsWith(QStringLiteral("TTT"));
        if (bulles)
            section.chop(3);
        SCOPED_TRACE(section.toStdString());
        const auto fabrique = fenetres().find(section);
        // ASSERT stops the whole test at the first section naming an unknown window, since there
        // is no window to search.
        ASSERT_NE(fabrique, fenetres().end()) << "no window of that name";
        const std::unique_ptr<QWidget> fenetre = fabrique->second();
        const QString texte = lireSectionProfil(fichierAnglais(), section + (bulles ? QStringLiteral("TTT") : QString()));
        int position = 0;
        // The loop ends once lireCleValeur gives an empty key, so an empty section adds no
        // entries.
        for (CleValeur e = lireCleValeur(position, texte); !e.cle.isEmpty(); e = lireCleValeur(position, texte)) {
            ++entrees;
            EXPECT_NE(trouverControle(fenetre.get(), e.cle), nullptr) << e.cle.toStdString();
        }
    }
    // Guards against a file that parsed to nothing, where the loop above would pass vacuously.
    EXPECT_GT(entrees, 0);
}

TEST(FichierAnglais, FenetresEtMessages)
{
    const QString fichier = fichierAnglais();
    // Every window in the table needs a title under [fenetres], even one whose controls have no
    // section.
    for (const auto& [nom, fabrique] : fenetres())
        EXPECT_FALSE(lireIni(fichier, QStringLiteral("fenetres"), nom).isEmpty()) << nom.toStdString();
    for (const char* cle : {"cliquezsurunastre", "hvnulle", "astre", "Sun", "Mercury", "Venus", "Mars", "Jupiter",
                            "Saturn", "Moon", "Uranus", "Neptune", "Age", "jours", "pasdehauteurdanslaliste"})
        EXPECT_FALSE(lireIni(fichier, QStringLiteral("messages"), QString::fromUtf8(cle)).isEmpty()) << cle;
}
