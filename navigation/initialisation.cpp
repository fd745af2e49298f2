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
#include "texts/saisie.h"
#include "texts/textes.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const QString sectionTemps = QStringLiteral("temps");
const QString sectionLangue = QStringLiteral("langue");
const QString cleLangue = QStringLiteral("langue");
const QString cleCorrectionLocale = QStringLiteral("systemeLocale");
const QString cleDecalageUTC = QStringLiteral("decalageUTC");
const QString sectionCorrections = QStringLiteral("corrections");
const QString cleCollimation = QStringLiteral("collimation");
// Never the start of an earlier version's value: a full path or "default".
const QString marqueUtf8 = QStringLiteral("utf-8:");

// Days. The clock dialog sets dates of years 1 to 9999, so no correction it
// writes comes near ten thousand years; a larger one ("1e300") would carry the
// program clock past what its whole-second counts hold.
constexpr double correctionMaximale = 3'652'500;
constexpr double MS_PAR_JOUR = SECONDES_PAR_JOUR * 1000.0;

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

// The correction is written for the computer's local clock at this moment, as
// every earlier version kept it, with that moment's offset from UTC beside it:
// together they give the correction of the UTC clock, and a version that knows
// only the first key still shows the right time.
bool ecrireTemps(const QString& fichier, const QString& lettre, const QString& numero, const QString& correction,
                 qint32 decalage, QString* garde = nullptr)
{
    return ecrireValeur(fichier, sectionTemps, QStringLiteral("fuseauLettre"), lettre, garde)
        && ecrireValeur(fichier, sectionTemps, QStringLiteral("fuseauN"), numero, garde)
        && ecrireValeur(fichier, sectionTemps, cleCorrectionLocale, correction, garde)
        && ecrireValeur(fichier, sectionTemps, cleDecalageUTC, QString::number(decalage), garde);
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
    return fichierReglages();
}

bool ecrireIni(const QString& fichier, const QString& section, const QString& cle, const QString& valeur)
{
    return ecrireValeur(fichier, section, cle, valeur, nullptr);
}

bool ecrireSectionIni(const QString& fichier, const QString& section, const QString& texte)
{
    return ecrireSection(fichier, section, texte, nullptr);
}

namespace {

// The clock settings, a file without the offset (an earlier version's) read
// with `decalageMaintenant`; `sansDecalage` says whether it was one.
std::optional<ReglagesTemps> lireReglages(const QString& fichier, qint32 decalageMaintenant, bool* sansDecalage)
{
    const QString lettre = lireIni(fichier, sectionTemps, QStringLiteral("fuseauLettre"));
    const QString numero = lireIni(fichier, sectionTemps, QStringLiteral("fuseauN"));
    const QString correction = lireIni(fichier, sectionTemps, cleCorrectionLocale);
    const QString decalageLu = lireIni(fichier, sectionTemps, cleDecalageUTC);
    *sansDecalage = decalageLu.isEmpty();
    if (lettre.isEmpty() || numero.isEmpty() || correction.isEmpty())
        return std::nullopt;
    const std::optional<qint16> fuseau = lireNumeroFuseau(numero);
    if (!fuseau)
        return std::nullopt;
    const double jours = lireNombre(correction);
    if (!(std::fabs(jours) < correctionMaximale))
        return std::nullopt;
    // An earlier version's correction was of the local clock: the offset of
    // this moment keeps the time it showed.
    const std::optional<qint32> decalage = *sansDecalage ? decalageMaintenant : lireDecalageUTC(decalageLu);
    if (!decalage)
        return std::nullopt;
    ReglagesTemps reglages;
    reglages.fuseau = *fuseau;
    reglages.lettre = lettreFuseau(*fuseau).trimmed();
    // The correction is a whole number of milliseconds, stored cut toward
    // minus infinity to 8 decimals of a day (0.864 ms): read back up to its
    // millisecond, or the clock would lose one at a restart and more at each
    // save. An earlier version's whole seconds read as whole seconds.
    const double millisecondes = std::ceil(jours * MS_PAR_JOUR - 0.01);
    reglages.correction = (millisecondes + *decalage * 1000.0) / MS_PAR_JOUR;
    return reglages;
}

} // namespace

std::optional<ReglagesTemps> lireReglagesTemps(const QString& fichier)
{
    bool sansDecalage = false;
    return lireReglages(fichier, decalageUTCSysteme(), &sansDecalage);
}

bool ecrireReglagesTemps(const QString& fichier, const ReglagesTemps& reglages)
{
    const qint32 decalage = decalageUTCSysteme();
    return ecrireTemps(fichier, reglages.lettre, QString::number(reglages.fuseau),
                       formatNombre(correctionAuMillieme(reglages.correction - decalage / SECONDES_PAR_JOUR), 1, 8),
                       decalage);
}

bool initialiserTemps(QString* echecEcriture)
{
    const QString fichier = fichierIni();
    const qint32 decalage = decalageUTCSysteme();
    bool sansDecalage = false;
    const std::optional<ReglagesTemps> lus = lireReglages(fichier, decalage, &sansDecalage);
    // The defaults: zone Z on the computer's UTC clock, whatever its own zone.
    const ReglagesTemps reglages = lus.value_or(ReglagesTemps{});
    fuseauCourant = reglages.fuseau;
    lettreFuseauCourant = reglages.lettre;
    correctionHorloge = reglages.correction;
    if (lus) {
        // An earlier version's file is converted once: the offset it was read
        // with is kept, so a later start beyond a summer-time change shows the
        // same clock.
        if (sansDecalage)
            ecrireValeur(fichier, sectionTemps, cleDecalageUTC, QString::number(decalage), echecEcriture);
        return false;
    }
    // Kept for the local clock as ever: minus the offset, so that an earlier
    // version shows UTC too; "0" on a computer set to UTC.
    const QString correctionLocale =
        decalage == 0 ? QStringLiteral("0") : formatNombre(-decalage / SECONDES_PAR_JOUR, 1, 8);
    if (ecrireSection(fichier, sectionTemps, QString(), echecEcriture))
        ecrireTemps(fichier, reglages.lettre, QStringLiteral("0"), correctionLocale, decalage, echecEcriture);
    return true;
}

std::optional<int> lireCollimation(const QString& fichier, QString* illisible)
{
    const QString lue = lireIni(fichier, sectionCorrections, cleCollimation).trimmed();
    if (lue.isEmpty())
        return std::nullopt;
    // Checked whole before it becomes a number: "12abc" or "1e9" is no correction.
    std::optional<int> secondes;
    if (entierSigne(lue) && lue.size() <= 8)
        secondes = lue.toInt();
    if (secondes && std::abs(*secondes) <= COLLIMATION_MAXIMALE)
        return secondes;
    if (illisible)
        *illisible = QStringLiteral("La collimation gardée dans %1, « %2 », n'est pas un nombre entier de "
                                    "secondes de -%3 à %3 : elle n'est pas prise, la collimation est 0.")
                         .arg(nomCite(fichier), texteCite(lue))
                         .arg(COLLIMATION_MAXIMALE);
    return std::nullopt;
}

bool ecrireCollimation(const QString& fichier, int secondes)
{
    return ecrireIni(fichier, sectionCorrections, cleCollimation, QString::number(secondes));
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
    return ecrireIni(fichier, sectionLangue, cleLangue, valeurLangue(langue, dossierProgramme()));
}

namespace {

// What the profile reader gives back unchanged and reads as a plain path: it
// trims blanks at the ends, strips a pair of quotes and writes '?' for a
// letter that Windows-1252 lacks; a line end would cut the line.
bool relueTelleQuelle(const QString& texte)
{
    if (texte.isEmpty() || texte == LANGUE_PAR_DEFAUT || texte.startsWith(marqueUtf8) || texte != texte.trimmed())
        return false;
    const QChar premier = texte.front();
    if ((premier == u'"' || premier == u'\'') && texte.size() >= 2 && texte.back() == premier)
        return false;
    return depuis1252(vers1252(texte)) == texte
        && std::all_of(texte.begin(), texte.end(), [](QChar c) { return c.isPrint(); });
}

} // namespace

QString valeurLangue(const QString& langue, const QString& dossier)
{
    if (langue == LANGUE_PAR_DEFAUT)
        return langue;
    const QString relatif = QDir(dossier).relativeFilePath(langue);
    const bool dedans = QDir::isAbsolutePath(langue) && QDir::isRelativePath(relatif)
                        && relatif != QStringLiteral("..") && !relatif.startsWith(QStringLiteral("../"));
    const QString forme = dedans ? relatif : langue;
    if (relueTelleQuelle(forme))
        return forme;
    return marqueUtf8 + QString::fromLatin1(forme.toUtf8().toPercentEncoding("/"));
}

QString langueDeValeur(const QString& valeur, const QString& dossier)
{
    if (valeur.isEmpty() || valeur == LANGUE_PAR_DEFAUT)
        return valeur;
    const QString forme = valeur.startsWith(marqueUtf8)
                              ? QString::fromUtf8(QByteArray::fromPercentEncoding(valeur.mid(marqueUtf8.size()).toLatin1()))
                              : valeur;
    if (forme.isEmpty() || QDir::isAbsolutePath(forme))
        return forme;
    return QDir::cleanPath(QDir(dossier).filePath(forme));
}

void initialiserLangue(QString* echecEcriture)
{
    const QString fichier = fichierIni();
    // Read whole: a full path may be longer than the 254 characters of a value.
    const QString lue =
        langueDeValeur(lireValeurEntiereProfil(fichier, sectionLangue, cleLangue), dossierProgramme());
    const QString choisie = choisirLangue(lue, dossierProgramme());
    const std::optional<QString> illisible =
        choisie == LANGUE_PAR_DEFAUT ? std::nullopt : profilIllisible(choisie);
    if (illisible) {
        // The built-in texts for this run; the stored choice is left as it is.
        fichierLangue = LANGUE_PAR_DEFAUT;
        messageProgramme(QStringLiteral("Le fichier de langue %1 ne peut pas être lu :\n%2\n\n"
                                        "Les textes intégrés sont utilisés ; le choix de la langue est gardé.")
                             .arg(nomCite(choisie), *illisible),
                         BoutonsMessage::Ok, IconeMessage::Avertissement);
    } else {
        fichierLangue = choisie;
        if (fichierLangue != lue && ecrireSection(fichier, sectionLangue, QString(), echecEcriture))
            ecrireValeur(fichier, sectionLangue, cleLangue, valeurLangue(fichierLangue, dossierProgramme()),
                         echecEcriture);
    }
    chargerCatalogue();
}
