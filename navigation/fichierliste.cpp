#include "navigation/fichierliste.h"

#include "platform/lirefichier.h"
#include "platform/remplacerfichier.h"
#include "ephemeris/astres.h"
#include "ephemeris/temps.h"
#include "platform/dates.h"
#include "platform/texte8bits.h"

#include <QDate>
#include <QLocale>

namespace {

struct Champ
{
    int debut;
    int largeur;
};

constexpr Champ champAstre{0, 13};
constexpr Champ champDate{13, 11};
constexpr Champ champHeure{24, 14};
constexpr Champ champHauteur{38, 9};
constexpr Champ champLatitude{47, 11};
constexpr Champ champLongitude{58, 12};
constexpr Champ champNumero{70, 2};

// The program writes 19 sights at most; a longer list from elsewhere gives its
// first ones, up to this size.
constexpr qint64 TAILLE_MAX_LISTE = qint64(tailleEnregistrementListe) * 1000;

const QString formatDateFichier = QStringLiteral("dd/MM/yyyy");

// Each field is the cell and one blank, cut or blank-padded to its width.
QByteArray champ(const QString& cellule, int largeur)
{
    QByteArray octets = vers1252(cellule + QLatin1Char(' ')).left(largeur);
    return octets.leftJustified(largeur, ' ');
}

QString dateFichier(const QString& cellule)
{
    const std::optional<double> valeur = lireDate(cellule);
    if (!valeur)
        return cellule;
    return depuisDateValeur(*valeur).date().toString(formatDateFichier);
}

std::optional<QString> dateCellule(const QString& texte)
{
    const QDate date = QDate::fromString(texte, formatDateFichier);
    if (date.isValid())
        return texteDateCourte(versDateValeur(QDateTime(date, QTime(0, 0))));
    if (const std::optional<double> valeur = lireDate(texte))
        return texteDateCourte(*valeur);
    return std::nullopt;
}

// A stored field without its last character (the separating blank).
QString lireChamp(const QByteArray& enregistrement, Champ c)
{
    return depuis1252(enregistrement.mid(c.debut, c.largeur - 1));
}

// An angle cell "dd°mm,mm" with another decimal sign. The readers take the
// minutes apart by position, so the sign is only shown: a list keeps the sign
// of the desktop that saved it, read back in the reader's own.
QString avecSigneDecimal(QString cellule, const QString& signe)
{
    const qsizetype position = cellule.indexOf(u'\u00B0') + 3;
    if (position >= 3 && position < cellule.size() && !cellule[position].isDigit() && !cellule[position].isSpace())
        cellule.replace(position, 1, signe);
    return cellule;
}

// Saved with the desktop's sign, unless the file's code page lacks it (the
// Arabic sign would be written "?"): then a point.
QString signeFichier(const QString& cellule)
{
    const QString signe = QLocale().decimalPoint();
    return signe == u"," ? cellule : avecSigneDecimal(cellule, QStringLiteral("."));
}

QString signeUtilisateur(const QString& cellule)
{
    return avecSigneDecimal(cellule, QLocale().decimalPoint());
}

QString coupe(const QString& texte, int largeur)
{
    return texte.left(largeur).leftJustified(largeur, QLatin1Char(' '));
}

} // namespace

QByteArray ecrireListe(const QList<Mesure>& enregistrements)
{
    QByteArray octets;
    for (const Mesure& e : enregistrements.mid(0, MAXIMUM_HAUTEURS)) {
        octets += champ(e.astre, champAstre.largeur);
        octets += champ(dateFichier(e.date.trimmed()), champDate.largeur);
        octets += champ(e.heure, champHeure.largeur);
        octets += champ(signeFichier(e.hauteurVraie), champHauteur.largeur);
        octets += champ(signeFichier(e.latitude), champLatitude.largeur);
        octets += champ(signeFichier(e.longitude), champLongitude.largeur);
        octets += vers1252(e.numeroAstre.right(champNumero.largeur)).rightJustified(champNumero.largeur, ' ');
        octets += "\r\n";
    }
    return octets;
}

LectureListe lireListe(const QByteArray& octets)
{
    LectureListe lecture;
    lecture.nombreDansFichier = static_cast<int>(octets.size() / tailleEnregistrementListe);
    const int aLire = std::min(lecture.nombreDansFichier, MAXIMUM_HAUTEURS);
    for (int n = 0; n < aLire; ++n) {
        const QByteArray enregistrement = octets.mid(n * tailleEnregistrementListe, tailleEnregistrementListe);
        const QString texteDate = lireChamp(enregistrement, champDate).trimmed();
        const std::optional<QString> date = dateCellule(texteDate);
        Mesure e;
        e.astre = lireChamp(enregistrement, champAstre);
        e.date = date.value_or(QString());
        e.heure = lireChamp(enregistrement, champHeure);
        e.hauteurVraie = signeUtilisateur(lireChamp(enregistrement, champHauteur));
        e.latitude = signeUtilisateur(lireChamp(enregistrement, champLatitude));
        e.longitude = signeUtilisateur(lireChamp(enregistrement, champLongitude));
        e.numeroAstre = depuis1252(enregistrement.mid(champNumero.debut, champNumero.largeur));
        // A sight is computed for its own time: one that is none would give a
        // fix labelled with it.
        std::optional<QString> raison = date ? heureMesureIncorrecte(e.heure)
                                             : QStringLiteral("date « ") + texteCite(texteDate) + QStringLiteral(" » illisible");
        if (!raison && !lireNumeroAstreMesure(e.numeroAstre))
            raison = champHorsLimites(QStringLiteral("numéro d'astre"), e.numeroAstre.trimmed(), 0, NOMBRE_ASTRES - 1);
        if (raison) {
            lecture.enregistrementIllisible = n;
            lecture.raisonIllisible = *raison;
            break;
        }
        lecture.enregistrements.append(e);
    }
    return lecture;
}

QString ligneListe(const Mesure& e)
{
    QString ligne = coupe(e.astre, 12);
    for (const QString& cellule : {e.date, e.heure, e.hauteurVraie, e.latitude, e.longitude, e.azimut, e.intercept})
        ligne += QLatin1Char(' ') + cellule;
    return ligne;
}

QString enteteImpression()
{
    return QStringLiteral("Astre        Date     Heure  Fuseau Hauteur  Latitude   Longitude    Az  I");
}

QString texteCopie(const QList<QString>& lignes)
{
#ifdef Q_OS_WIN
    const QString finDeLigne = QStringLiteral("\r\n");
#else
    const QString finDeLigne = QStringLiteral("\n");
#endif
    QString texte;
    for (const QString& ligne : lignes)
        texte += ligne + finDeLigne;
    return texte;
}

std::optional<LectureListe> chargerListe(const QString& chemin, QString* erreur)
{
    const std::optional<QByteArray> octets = lireFichier(chemin, TAILLE_MAX_LISTE, erreur);
    if (!octets)
        return std::nullopt;
    return lireListe(*octets);
}

bool enregistrerListe(const QString& chemin, const QList<Mesure>& enregistrements,
                      QString* erreur)
{
    return remplacerFichier(chemin, ecrireListe(enregistrements), erreur);
}
