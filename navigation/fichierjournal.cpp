/*
 * Encodes and decodes the logbook's fixed-length records, checks each point against the ranges a
 * file may hold, and keeps lists of points ordered by time key. pointJournal builds a point with
 * its key. ecrirePointJournal writes the fields in record order, and lireJournal decodes the same
 * offsets, refusing the whole buffer at the first point champIllisible rejects.
 * insererPointJournal and replacerPointJournal keep keys ascending by moving neighbours, and the
 * file functions wrap these with reading, replacement and prints of the bytes.
 */
#include "navigation/fichierjournal.h"

#include "ephemeris/temps.h"
#include "platform/lirefichier.h"
#include "platform/remplacerfichier.h"
#include "platform/texte8bits.h"
#include "texts/textes.h"

#include <QDate>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Bytes of the time text, offsets 26 to 31.
constexpr int LONGUEUR_HEURE = 6;

// 38 bytes × 1,000,000 points = 38,000,000 bytes, the most chargerJournal reads.
constexpr qint64 TAILLE_MAX_JOURNAL = qint64(longueurPointJournal) * nombreMaxPointsJournal;

// Date values of the first and the day after the last day a date text can show.
const double PREMIER_JOUR = double(QDate(1899, 12, 30).daysTo(QDate(100, 1, 1)));
// An exclusive bound set to the day after the last, so any fraction of 9999-12-31 stays readable.
const double APRES_DERNIER_JOUR = double(QDate(1899, 12, 30).daysTo(QDate(9999, 12, 31))) + 1;

template <class T>
void ajouterEntier(QByteArray& octets, T valeur)
{
    char tampon[sizeof(T)];
    qToLittleEndian<T>(valeur, tampon);
    octets.append(tampon, sizeof(T));
}

void ajouterReel(QByteArray& octets, double valeur)
{
    // The double's bit pattern goes out as a 64-bit integer so its bytes are little-endian on any
    // host; lireReel reverses this.
    ajouterEntier<quint64>(octets, std::bit_cast<quint64>(valeur));
}

template <class T>
T lireEntier(const char* octets)
{
    return qFromLittleEndian<T>(octets);
}

double lireReel(const char* octets)
{
    return std::bit_cast<double>(lireEntier<quint64>(octets));
}

bool entre(double valeur, double minimum, double maximum)
{
    // False for a NaN as well.
    return valeur >= minimum && valeur <= maximum;
}

bool chiffres(QStringView texte)
{
    // An empty view counts as all digits.
    for (const QChar c : texte)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

bool dateJournalLisible(double date)
{
    return date >= PREMIER_JOUR && date < APRES_DERNIER_JOUR;
}

std::optional<QString> champIllisible(const TypePointJournal& p)
{
    if (p.source < SourceSaisi || p.source > SourceGPS)
        return QStringLiteral("source %1").arg(p.source);
    if (!entre(p.latitude, -90, 90))
        return QStringLiteral("latitude");
    if (!entre(p.longitude, -180, 180))
        return QStringLiteral("longitude");
    if (!dateJournalLisible(p.date))
        return QStringLiteral("date");
    if (p.fuseau < -12 || p.fuseau > 12)
        return QStringLiteral("fuseau %1").arg(p.fuseau);
    // Views, not copies: a logbook read checks up to a million points.
    const QStringView heure(p.heure);
    const QStringView hhmm = heure.left(4);
    // Digits only, so no sign or blank slips into toInt.
    const bool heureLisible = chiffres(hhmm) && hhmm.left(2).toInt() <= 23 && hhmm.mid(2).toInt() <= 59;
    // What follows the four digits must match the zone's letter text exactly, so a time labelled
    // for another zone is refused.
    if (!heureLisible || heure.mid(4) != lettreFuseau(p.fuseau))
        return QStringLiteral("heure \"%1\"").arg(texteCite(p.heure));
    return std::nullopt;
}

TypePointJournal pointJournal(qint16 source, double latitude, double longitude, double date, int heures,
                              int minutes, qint16 fuseau)
{
    TypePointJournal p;
    p.source = source;
    p.latitude = latitude;
    p.longitude = longitude;
    // Kept to its day: 45000.75 becomes 45000.
    p.date = std::floor(date);
    p.heure = formatHeureFuseau(QString::number(heures), QString::number(minutes), lettreFuseau(fuseau).mid(1));
    p.fuseau = fuseau;
    // The key is computed from the stored day, time text and zone, so it agrees with the fields
    // written.
    p.cleTemps = minutesDepuis1998(p.date, p.heure, fuseau);
    return p;
}

QByteArray ecrirePointJournal(const TypePointJournal& p)
{
    QByteArray octets;
    octets.reserve(longueurPointJournal);
    ajouterEntier<qint16>(octets, p.source);
    ajouterReel(octets, p.latitude);
    ajouterReel(octets, p.longitude);
    ajouterReel(octets, p.date);
    // Padded with blanks or cut to six bytes so the record keeps its length: 2+8+8+8+6+2+4 = 38.
    octets += vers1252(p.heure).leftJustified(LONGUEUR_HEURE, ' ', true);
    ajouterEntier<qint16>(octets, p.fuseau);
    ajouterEntier<qint32>(octets, p.cleTemps);
    return octets;
}

QByteArray ecrireJournal(const QList<TypePointJournal>& points)
{
    QByteArray octets;
    octets.reserve(points.size() * longueurPointJournal);
    for (const TypePointJournal& p : points)
        octets += ecrirePointJournal(p);
    return octets;
}

std::optional<QList<TypePointJournal>> lireJournal(const QByteArray& octets, QString* raison)
{
    // Checked first so the loop below always has a whole record to read.
    if (octets.size() % longueurPointJournal != 0) {
        if (raison)
            *raison = QStringLiteral("sa longueur (%1 octets) n'est pas un multiple de %2 octets.")
                          .arg(octets.size())
                          .arg(longueurPointJournal);
        return std::nullopt;
    }
    QList<TypePointJournal> points;
    points.reserve(octets.size() / longueurPointJournal);
    for (qsizetype debut = 0; debut < octets.size(); debut += longueurPointJournal) {
        const char* e = octets.constData() + debut;
        TypePointJournal p;
        p.source = lireEntier<qint16>(e);
        p.latitude = lireReel(e + 2);
        p.longitude = lireReel(e + 10);
        p.date = lireReel(e + 18);
        p.heure = depuis1252(QByteArray(e + 26, LONGUEUR_HEURE));
        p.fuseau = lireEntier<qint16>(e + 32);
        p.cleTemps = lireEntier<qint32>(e + 34);
        if (const std::optional<QString> champ = champIllisible(p)) {
            if (raison)
                *raison = QStringLiteral("le point %1 est illisible (%2).")
                              .arg(points.size() + 1)
                              .arg(*champ);
            return std::nullopt;
        }
        points.append(p);
    }
    return points;
}

int insererPointJournal(QList<TypePointJournal>& points, const TypePointJournal& point)
{
    qsizetype p = points.size();
    // Walks back from the end past keys ≥ the new one, so an in-order append costs one comparison;
    // keys 10, 20, 20, 30 with a new 20 stop at index 1 and return place 2.
    while (p > 0 && points[p - 1].cleTemps >= point.cleTemps)
        --p;
    points.insert(p, point);
    return int(p + 1);
}

int replacerPointJournal(QList<TypePointJournal>& points, int n, const TypePointJournal& point)
{
    const int dernier = int(points.size());
    // Outside 1..size the result is 0 and the list is unchanged.
    if (n < 1 || n > dernier)
        return 0;
    const qint32 cle = point.cleTemps;
    // The moves compare neighbours only, as the points are kept in order.
    const bool avance = n < dernier && (n == 1 || points[n].cleTemps < cle);
    int p = n;
    if (avance) {
        while (p < dernier && points[p].cleTemps <= cle) {
            points[p - 1] = points[p];
            ++p;
        }
    } else {
        // Moving back, earlier points of equal or greater key shift one place forward.
        while (p > 1 && points[p - 2].cleTemps >= cle) {
            points[p - 1] = points[p - 2];
            --p;
        }
    }
    points[p - 1] = point;
    return p;
}

std::optional<QList<TypePointJournal>> chargerJournal(const QString& chemin, QString* raison, EmpreinteFichier* lu,
                                                      AuteurFichier* auteur)
{
    struct stat etat {};
    const std::optional<QByteArray> octets = lireFichier(chemin, TAILLE_MAX_JOURNAL, raison, &etat);
    if (!octets)
        return std::nullopt;
    // Set from the file's stat and the raw bytes before decoding, so auteur and lu are filled even
    // when lireJournal then refuses the bytes.
    if (auteur)
        *auteur = auteurFichier(etat);
    if (lu)
        *lu = empreinteOctets(*octets);
    return lireJournal(*octets, raison);
}

bool ecrireFichierJournal(const QString& chemin, const QList<TypePointJournal>& points, QString* erreur,
                          EmpreinteFichier* ecrit, Ecriture ecriture, const LecteursPermis* lecteurs)
{
    const QByteArray octets = ecrireJournal(points);
    if (!remplacerFichier(chemin, octets, erreur, ecriture, lecteurs))
        return false;
    // Only after the replacement has succeeded.
    if (ecrit)
        *ecrit = empreinteOctets(octets);
    return true;
}
