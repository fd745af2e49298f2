/*
 * Moves the sextant corrections between the record file, the FichierCorrections struct and the
 * texts of their boxes. ecrireCorrections and lireCorrections share one record order:
 * eccentricities, then height of eye, then sextant. correctionsDepuisTextes turns typed texts into
 * a struct or a reason, and chargerCorrections and enregistrerCorrections wrap the byte forms with
 * the crew's file reading and replacement.
 */
#include "navigation/fichiercorrections.h"

#include "platform/equipage.h"
#include "platform/lirefichier.h"
#include "platform/remplacerfichier.h"
#include "platform/nombres.h"
#include "platform/texte8bits.h"

#include <QFile>
#include <QtEndian>

#include <cmath>

namespace {

// One record per two bytes: the eccentricities plus the height of eye and the sextant.
constexpr int nombreEnregistrements = tailleFichierCorrections / 2;

void ecrireEntier16(QByteArray& octets, qint16 valeur)
{
    char tampon[2];
    qToLittleEndian<qint16>(valeur, tampon);
    octets.append(tampon, 2);
}

qint16 lireEntier16(const QByteArray& octets, int enregistrement)
{
    const int debut = enregistrement * 2;
    // A record past the end of a short buffer reads 0 rather than reading beyond it.
    if (debut + 2 > octets.size())
        return 0;
    return qFromLittleEndian<qint16>(octets.constData() + debut);
}

} // namespace

QByteArray ecrireCorrections(const FichierCorrections& corrections)
{
    QByteArray octets;
    octets.reserve(tailleFichierCorrections);
    for (qint16 valeur : corrections.excentricites)
        ecrireEntier16(octets, valeur);
    ecrireEntier16(octets, corrections.elevation);
    ecrireEntier16(octets, corrections.sextant);
    return octets;
}

FichierCorrections lireCorrections(const QByteArray& octets)
{
    FichierCorrections corrections;
    for (int i = 0; i < nombreExcentricites; ++i)
        corrections.excentricites[i] = lireEntier16(octets, i);
    // The last two records, right after the eccentricities, found by position just as
    // ecrireCorrections wrote them.
    corrections.elevation = lireEntier16(octets, nombreEnregistrements - 2);
    corrections.sextant = lireEntier16(octets, nombreEnregistrements - 1);
    return corrections;
}

QString texteCorrection(qint16 valeur)
{
    // Whole, however wide: cut, it would be saved cut. No blank before a
    // positive value: no key types it, and it would count against the box's
    // length.
    return QString::number(valeur);
}

std::optional<FichierCorrections> correctionsDepuisTextes(const QStringList& excentricites,
                                                          const QString& elevation, int sextant,
                                                          QString* refus, int* champ)
{
    const auto horsLimites = [refus](const QString& nom) {
        if (refus)
            *refus = nom + QStringLiteral(" est hors limites (de -32768 à 32767)");
        return std::nullopt;
    };
    // Saved whole or not at all: a rounded value would be one nobody typed.
    const auto pasEntier = [refus](const QString& nom, const QString& unite) {
        if (refus)
            *refus = nom + QStringLiteral(" n'est pas un nombre entier de ") + unite;
        return std::nullopt;
    };
    FichierCorrections corrections;
    for (int i = 0; i < nombreExcentricites; ++i) {
        // Set before each check so that, on a refusal, it names the field being checked.
        if (champ)
            *champ = i;
        const QString texte = excentricites.value(i).trimmed();
        // A reading with a fraction is refused here with its own message before correctionTable
        // reads the value; a text lireCorrection cannot read passes on to correctionTable, which
        // is given refus too.
        if (const std::optional<double> lue = lireCorrection(texte); lue && *lue != std::trunc(*lue))
            return pasEntier(QStringLiteral("La correction « %1 » ").arg(texteCite(texte)) + nomCorrectionTable(i),
                             QStringLiteral("secondes"));
        const std::optional<double> valeur = correctionTable(excentricites, i, refus);
        if (!valeur)
            return std::nullopt;
        // Nothing when the whole number does not fit in 16 bits, such as 40000, which is then
        // refused rather than clamped.
        const std::optional<qint16> entier = versEntier<qint16>(*valeur);
        if (!entier)
            return horsLimites(QStringLiteral("La correction « %1 » ").arg(texteCite(texte))
                               + nomCorrectionTable(i));
        corrections.excentricites[i] = *entier;
    }
    // Never entered, the height of eye is 0 m, as a table never entered.
    if (champ)
        *champ = nombreExcentricites;
    const QString oeil = elevation.trimmed();
    // An unreadable height also gets the not-whole message, since metres is then empty.
    const std::optional<double> metres = oeil.isEmpty() ? 0.0 : lireCorrection(oeil);
    if (!metres || *metres != std::trunc(*metres))
        return pasEntier(QStringLiteral("La hauteur de l'oeil « %1 »").arg(texteCite(oeil)), QStringLiteral("mètres"));
    const std::optional<qint16> hauteurOeil = versEntier<qint16>(*metres);
    if (!hauteurOeil)
        return horsLimites(QStringLiteral("La hauteur de l'oeil « %1 »").arg(texteCite(oeil)));
    corrections.elevation = *hauteurOeil;
    corrections.sextant = static_cast<qint16>(sextant);
    return corrections;
}

std::optional<FichierCorrections> chargerCorrections(const QString& chemin, QString* erreur)
{
    // An absent file gives nothing without touching erreur, unlike an unreadable one.
    if (!QFile::exists(chemin))
        return std::nullopt;
    // Only the first tailleFichierCorrections bytes are read; lireCorrections fills any missing
    // records with 0.
    const std::optional<QByteArray> octets = lireDebutFichierEquipage(chemin, tailleFichierCorrections, erreur);
    if (!octets)
        return std::nullopt;
    return lireCorrections(*octets);
}

bool enregistrerCorrections(const QString& chemin, const FichierCorrections& corrections, QString* erreur)
{
    // The whole byte image is built before the replacement starts.
    return remplacerFichier(chemin, ecrireCorrections(corrections), erreur, Ecriture::DeLEquipage);
}
