#include "ephemeris/catalogue.h"

#include "ephemeris/astresinterne.h"
#include "platform/nombres.h"
#include "platform/programme.h"
#include "platform/services.h"
#include "platform/texte8bits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace {

bool finDeLigne(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Past one line end (CR LF, LF or CR) at position i, if there is one.
qsizetype apresFinDeLigne(const QString& texte, qsizetype i)
{
    if (i < texte.size() && texte[i] == QLatin1Char('\r'))
        ++i;
    if (i < texte.size() && texte[i] == QLatin1Char('\n'))
        ++i;
    return i;
}

struct CorpsSysteme
{
    const char* nom;  // English
    double rayon;     // km
};

constexpr CorpsSysteme CORPS[] = {
    {"Sun", 696000},   {"Mercury", 2439.7}, {"Venus", 6051.8},
    {"Mars", 3397},    {"Jupiter", 71492},  {"Saturn", 60268},
    {"Moon", 1737.4},  {"Uranus", 25559},   {"Neptune", 24764},
};

// A number of the catalogue; one beyond the doubles ("1e999") would put the
// star nowhere, so it reads 0, as a field without a number does.
double nombreCatalogue(QStringView champ)
{
    const double valeur = lireNombre(champ);
    return std::isfinite(valeur) ? valeur : 0;
}

}  // namespace

QStringList itemsCatalogue(const QString& texte, int maximum)
{
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = texte.size();
    while (i < n && items.size() < maximum) {
        while (i < n && (texte[i] == QLatin1Char(' ') || texte[i] == QLatin1Char('\t')))
            ++i;
        QString item;
        if (i < n && texte[i] == QLatin1Char('"')) {
            const qsizetype fin = texte.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype j = fin < 0 ? n : fin;
            item = texte.mid(i + 1, j - i - 1);
            i = fin < 0 ? n : fin + 1;
            // Whatever follows the closing quote up to the separator is dropped.
            while (i < n && texte[i] != QLatin1Char(',') && !finDeLigne(texte[i]))
                ++i;
        } else {
            const qsizetype debut = i;
            while (i < n && texte[i] != QLatin1Char(',') && !finDeLigne(texte[i]))
                ++i;
            item = texte.mid(debut, i - debut);
        }
        items.append(item);
        if (i < n && texte[i] == QLatin1Char(','))
            ++i;
        else
            i = apresFinDeLigne(texte, i);
    }
    return items;
}

Astre etoileCatalogue(const QString& item)
{
    const QString ligne = texteLargeurFixe(item, LARGEUR_LIGNE_CATALOGUE);
    Astre etoile;
    etoile.rang = ligne.mid(0, LARGEUR_RANG);
    etoile.constellation = ligne.mid(9, LARGEUR_CONSTELLATION);
    etoile.nom = ligne.mid(29, LARGEUR_NOM);
    etoile.longitudeEcliptique = nombreCatalogue(QStringView(ligne).mid(47, 16));
    etoile.latitudeEcliptique = nombreCatalogue(QStringView(ligne).mid(64, 16));
    etoile.magnitude = nombreCatalogue(QStringView(ligne).mid(81, 5));
    return etoile;
}

std::vector<Astre> lireCatalogue(const QString& texte)
{
    std::vector<Astre> etoiles;
    for (const QString& item : itemsCatalogue(texte, NOMBRE_ETOILES))
        etoiles.push_back(etoileCatalogue(item));
    return etoiles;
}

void chargerCatalogue(NommerCorps nommer)
{
    TableAstres& table = tableAstresModifiable();
    for (int n = PREMIERE_ETOILE; n < NOMBRE_ASTRES; ++n)
        table.entree(n) = Astre{};

    // The name must be exactly "catalogue.txt", whatever the file system's case rules.
    const QDir dossier(dossierProgramme());
    const bool present = dossier.entryList(QDir::Files).contains(QStringLiteral("catalogue.txt"));
    QFile fichier(dossier.filePath(QStringLiteral("catalogue.txt")));
    QByteArray octets;
    bool lu = false;
    // A file that exists but cannot be read is taken as missing.
    if (present && fichier.open(QIODevice::ReadOnly)) {
        octets = fichier.readAll();
        lu = fichier.error() == QFileDevice::NoError;
    }
    if (lu) {
        int n = PREMIERE_ETOILE;
        for (const Astre& etoile : lireCatalogue(depuis1252(octets)))
            table.entree(n++) = etoile;
    } else {
        messageProgramme(
                                   QStringLiteral("The file catalogue.txt is missing in the application directory"));
    }

    std::array<double, 10> rayons{};
    for (int n = ASTRE_SOLEIL; n <= ASTRE_NEPTUNE; ++n) {
        const CorpsSysteme& corps = CORPS[n - ASTRE_SOLEIL];
        table.entree(n).nom = texteLargeurFixe(nommer(QString::fromLatin1(corps.nom)), LARGEUR_NOM);
        rayons[n] = corps.rayon;
    }
    definirRayonsAstres(rayons);
}
