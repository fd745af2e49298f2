#include "navigation/initialisation.h"

#include "ephemeris/temps.h"
#include "platform/nombres.h"
#include "platform/profil.h"
#include "platform/programme.h"
#include "platform/remplacerfichier.h"
#include "platform/services.h"
#include "platform/texte8bits.h"
#include "series/constantes.h"
#include "texts/langue.h"
#include "texts/textes.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace {

const QString sectionTemps = QStringLiteral("temps");
const QString sectionLangue = QStringLiteral("langue");
const QString cleLangue = QStringLiteral("langue");

// Days. The clock dialog sets dates of years 1 to 9999, so no correction it
// writes comes near ten thousand years; a larger one ("1e300") would carry the
// program clock past what its whole-second counts hold.
constexpr double correctionMaximale = 3'652'500;

// A write that failed is said at once, or, with `garde`, kept there (the
// first one only) for the caller to say once.
bool signalerEcriture(bool reussi, const QString& fichier, const QString& erreur, QString* garde)
{
    if (reussi)
        return true;
    const QString message = messageEnregistrementImpossible(fichier, erreur);
    if (!garde)
        messageProgramme(message, BoutonsMessage::Ok, IconeMessage::Avertissement);
    else if (garde->isEmpty())
        *garde = message;
    return false;
}

bool ecrireValeur(const QString& fichier, const QString& section, const QString& cle, const QString& valeur,
                  QString* garde)
{
    QString erreur;
    return signalerEcriture(ecrireValeurProfil(fichier, section, cle, valeur, &erreur), fichier, erreur, garde);
}

bool ecrireSection(const QString& fichier, const QString& section, const QString& texte, QString* garde)
{
    QString erreur;
    return signalerEcriture(ecrireSectionProfil(fichier, section, texte, &erreur), fichier, erreur, garde);
}

bool ecrireTemps(const QString& fichier, const QString& lettre, const QString& numero, const QString& correction,
                 QString* garde = nullptr)
{
    return ecrireValeur(fichier, sectionTemps, QStringLiteral("fuseauLettre"), lettre, garde)
        && ecrireValeur(fichier, sectionTemps, QStringLiteral("fuseauN"), numero, garde)
        && ecrireValeur(fichier, sectionTemps, QStringLiteral("systemeLocale"), correction, garde);
}

// Something other than a folder under that name, a link followed.
bool presente(const QString& chemin)
{
    const QFileInfo info(chemin);
    return info.exists() && !info.isDir();
}

} // namespace

QString fichierIni()
{
    return QDir(dossierProgramme()).filePath(QStringLiteral("initialisation.ini"));
}

bool ecrireIni(const QString& fichier, const QString& section, const QString& cle, const QString& valeur)
{
    return ecrireValeur(fichier, section, cle, valeur, nullptr);
}

bool ecrireSectionIni(const QString& fichier, const QString& section, const QString& texte)
{
    return ecrireSection(fichier, section, texte, nullptr);
}

std::optional<ReglagesTemps> lireReglagesTemps(const QString& fichier)
{
    const QString lettre = lireIni(fichier, sectionTemps, QStringLiteral("fuseauLettre"));
    const QString numero = lireIni(fichier, sectionTemps, QStringLiteral("fuseauN"));
    const QString correction = lireIni(fichier, sectionTemps, QStringLiteral("systemeLocale"));
    if (lettre.isEmpty() || numero.isEmpty() || correction.isEmpty())
        return std::nullopt;
    const std::optional<qint16> fuseau = lireNumeroFuseau(numero);
    if (!fuseau)
        return std::nullopt;
    const double jours = lireNombre(correction);
    if (!(std::fabs(jours) < correctionMaximale))
        return std::nullopt;
    ReglagesTemps reglages;
    reglages.fuseau = *fuseau;
    reglages.lettre = lettreFuseau(*fuseau).trimmed();
    // The correction is a whole number of seconds, stored cut to 8 decimals of a
    // day: read back to the nearest second, or the clock would lose one at a
    // restart and more at each save.
    reglages.correction = std::round(jours * SECONDES_PAR_JOUR) / SECONDES_PAR_JOUR;
    return reglages;
}

bool ecrireReglagesTemps(const QString& fichier, const ReglagesTemps& reglages)
{
    return ecrireTemps(fichier, reglages.lettre, QString::number(reglages.fuseau),
                       formatNombre(reglages.correction, 1, 8));
}

bool initialiserTemps(QString* echecEcriture)
{
    const QString fichier = fichierIni();
    const std::optional<ReglagesTemps> lus = lireReglagesTemps(fichier);
    const ReglagesTemps reglages = lus.value_or(ReglagesTemps{});
    fuseauCourant = reglages.fuseau;
    lettreFuseauCourant = reglages.lettre;
    correctionHorloge = reglages.correction;
    if (lus)
        return false;
    // The defaults keep the system clock; the stored correction is 0 exactly.
    if (ecrireSection(fichier, sectionTemps, QString(), echecEcriture))
        ecrireTemps(fichier, reglages.lettre, QStringLiteral("0"), QStringLiteral("0"), echecEcriture);
    return true;
}

QString choisirLangue(const QString& valeurLue, const QString& dossier)
{
    if (valeurLue == LANGUE_PAR_DEFAUT)
        return valeurLue;
    // A folder of that name is no language file: it counts as gone. Anything
    // else there (a FIFO, a file that cannot be read) may be the file for a
    // moment unreadable: the choice stands.
    if (!valeurLue.isEmpty() && presente(valeurLue))
        return valeurLue;
    const QString anglais = QDir(dossierLangues(dossier)).filePath(QStringLiteral("English.lng"));
    return presente(anglais) ? anglais : LANGUE_PAR_DEFAUT;
}

QString dossierLangues(const QString& dossier)
{
    return QDir(dossier).filePath(QStringLiteral("Langues"));
}

bool ecrireLangue(const QString& fichier, const QString& langue)
{
    return ecrireIni(fichier, sectionLangue, cleLangue, langue);
}

void initialiserLangue(QString* echecEcriture)
{
    const QString fichier = fichierIni();
    const QString lue = lireIni(fichier, sectionLangue, cleLangue);
    const QString choisie = choisirLangue(lue, dossierProgramme());
    const std::optional<QString> illisible =
        choisie == LANGUE_PAR_DEFAUT ? std::nullopt : profilIllisible(choisie);
    if (illisible) {
        // The built-in texts for this run; the stored choice is left as it is.
        fichierLangue = LANGUE_PAR_DEFAUT;
        messageProgramme(QStringLiteral("Le fichier de langue %1 ne peut pas être lu :\n%2\n\n"
                                        "Les textes intégrés sont utilisés ; le choix de la langue est gardé.")
                             .arg(texteCite(QDir::toNativeSeparators(choisie)), *illisible),
                         BoutonsMessage::Ok, IconeMessage::Avertissement);
    } else {
        fichierLangue = choisie;
        if (fichierLangue != lue && ecrireSection(fichier, sectionLangue, QString(), echecEcriture))
            ecrireValeur(fichier, sectionLangue, cleLangue, fichierLangue, echecEcriture);
    }
    chargerCatalogue();
}
