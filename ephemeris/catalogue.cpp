#include "ephemeris/catalogue.h"

#include "ephemeris/astresinterne.h"
#include "platform/lirefichier.h"
#include "platform/nombres.h"
#include "platform/programme.h"
#include "platform/services.h"
#include "platform/texte8bits.h"

#include <QDir>
#include <QRegularExpression>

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

// The numbers of a line, by their columns and what they mean. One outside its
// range (or beyond the doubles: "1e999") would give the star no place, or a
// wrong one.
struct NombreCatalogue
{
    const char* nom;
    int debut;  // 0-based column
    int largeur;
    double minimum;
    double maximum;
    double Astre::*champ;
};

constexpr NombreCatalogue NOMBRES[] = {
    {"longitude", 47, 16, 0, 360, &Astre::longitudeEcliptique},
    {"latitude", 64, 16, -90, 90, &Astre::latitudeEcliptique},
    // No star is brighter than the Sun (-26.7) nor any seen fainter than 30.
    {"magnitude", 81, 5, -30, 30, &Astre::magnitude},
};

// Whether the field holds one number and nothing else but blanks, the
// blanks being those that the number reading passes over.
bool nombreSeul(QStringView texte)
{
    static const QRegularExpression nombre(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    QString net = texte.toString();
    net.removeIf([](QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; });
    return nombre.match(net).hasMatch();
}

// Refused lines named in a message, at most this many.
constexpr int REFUS_CITES = 10;

// A catalogue holds 210 lines of 88 bytes.
constexpr qint64 TAILLE_MAX_CATALOGUE = 1 << 20;

const QString NOM_CATALOGUE = QStringLiteral("catalogue.txt");

// The name column of a line taken as 86 columns.
QString nomDeLigne(const QString& ligne)
{
    return ligne.mid(29, LARGEUR_NOM);
}

bool blanc(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

qsizetype apresBlancs(QStringView texte, qsizetype i)
{
    while (i < texte.size() && blanc(texte[i]))
        ++i;
    return i;
}

// Where a line's record begins: past its leading blanks and an opening quote.
qsizetype debutEnregistrement(QStringView ligne)
{
    const qsizetype i = apresBlancs(ligne, 0);
    return i < ligne.size() && ligne[i] == QLatin1Char('"') ? i + 1 : i;
}

QString messageRefus(const QStringList& refus)
{
    QStringList lignes = refus.mid(0, REFUS_CITES);
    if (refus.size() > REFUS_CITES)
        lignes << QStringLiteral("et %1 autres.").arg(refus.size() - REFUS_CITES);
    const QString entete = refus.size() == 1
                               ? QStringLiteral("Une ligne de %1 est illisible ; son étoile n'est pas chargée :")
                               : QStringLiteral("Des lignes de %1 sont illisibles ; leurs étoiles ne sont pas chargées :");
    return entete.arg(NOM_CATALOGUE) + u'\n' + lignes.join(u'\n');
}

}  // namespace

std::optional<QString> enregistrementCatalogue(QStringView ligne, QString* raison)
{
    const auto refuser = [&](const QString& pourquoi) -> std::optional<QString> {
        if (raison)
            *raison = pourquoi;
        return std::nullopt;
    };
    const auto virgule = [](qsizetype i) { return QStringLiteral("virgule en colonne %1").arg(i + 1); };
    const qsizetype debut = debutEnregistrement(ligne);
    const bool cite = debut > 0 && ligne[debut - 1] == QLatin1Char('"');
    if (!cite) {
        const qsizetype i = ligne.indexOf(QLatin1Char(','), debut);
        return i < 0 ? std::optional(ligne.mid(debut).toString()) : refuser(virgule(i));
    }
    const qsizetype fin = ligne.indexOf(QLatin1Char('"'), debut);
    if (fin < 0)
        return refuser(QStringLiteral("guillemet en colonne %1 sans guillemet fermant").arg(debut));
    const qsizetype suite = apresBlancs(ligne, fin + 1);
    if (suite < ligne.size())
        return refuser(ligne[suite] == QLatin1Char(',')
                           ? virgule(suite)
                           : QStringLiteral("texte en colonne %1 après le guillemet fermant").arg(suite + 1));
    return ligne.mid(debut, fin - debut).toString();
}

std::optional<Astre> etoileCatalogue(const QString& enregistrement, QString* raison)
{
    const QString ligne = texteLargeurFixe(enregistrement, LARGEUR_LIGNE_CATALOGUE);
    Astre etoile;
    etoile.rang = ligne.mid(0, LARGEUR_RANG);
    etoile.constellation = ligne.mid(9, LARGEUR_CONSTELLATION);
    etoile.nom = nomDeLigne(ligne);
    for (const NombreCatalogue& n : NOMBRES) {
        const QStringView texte = QStringView(ligne).mid(n.debut, n.largeur);
        bool trouve = false;
        const double valeur = lireNombre(texte, &trouve);
        // "abc", "nan" or an empty field would read 0, "12abc" 12: a star in a
        // wrong place, shown as any other.
        if (!trouve || !nombreSeul(texte)) {
            if (raison)
                *raison = texte.trimmed().isEmpty()
                              ? QStringLiteral("%1 absente").arg(QString::fromLatin1(n.nom))
                              : QStringLiteral("%1 %2 n'est pas un nombre")
                                    .arg(QString::fromLatin1(n.nom), texteCite(texte.trimmed().toString()));
            return std::nullopt;
        }
        // False for a NaN as well.
        if (!(valeur >= n.minimum && valeur <= n.maximum)) {
            if (raison)
                *raison = QStringLiteral("%1 %2 hors de %3 à %4")
                              .arg(QString::fromLatin1(n.nom), texteCite(texte.trimmed().toString()))
                              .arg(n.minimum)
                              .arg(n.maximum);
            return std::nullopt;
        }
        etoile.*n.champ = valeur;
    }
    return etoile;
}

std::vector<Astre> lireCatalogue(const QString& texte, QStringList* refus)
{
    std::vector<Astre> etoiles;
    for (qsizetype i = 0; i < texte.size() && etoiles.size() < size_t(NOMBRE_ETOILES);) {
        qsizetype fin = i;
        while (fin < texte.size() && !finDeLigne(texte[fin]))
            ++fin;
        const QStringView ligne = QStringView(texte).mid(i, fin - i);
        i = apresFinDeLigne(texte, fin);

        QString raison;
        std::optional<Astre> etoile;
        const std::optional<QString> enregistrement = enregistrementCatalogue(ligne, &raison);
        if (enregistrement)
            etoile = etoileCatalogue(*enregistrement, &raison);
        if (!etoile && refus) {
            // A cut line is named by its name columns as if it were whole.
            const QString entier = enregistrement.value_or(ligne.mid(debutEnregistrement(ligne)).toString());
            const QString nom = nomDeLigne(texteLargeurFixe(entier, LARGEUR_LIGNE_CATALOGUE)).trimmed();
            *refus << QStringLiteral("ligne %1 (%2) : %3").arg(etoiles.size() + 1).arg(texteCite(nom), raison);
        }
        etoiles.push_back(etoile.value_or(Astre{}));
    }
    return etoiles;
}

void chargerCatalogue(NommerCorps nommer)
{
    TableAstres& table = tableAstresModifiable();
    for (int n = PREMIERE_ETOILE; n < NOMBRE_ASTRES; ++n)
        table.entree(n) = Astre{};

    // The name must be exactly "catalogue.txt", whatever the file system's case
    // rules; a FIFO or a device of that name is there, to be refused with its reason.
    const QDir dossier(dossierProgramme());
    const QString chemin = dossier.filePath(NOM_CATALOGUE);
    QString raison;
    std::optional<QByteArray> octets;
    if (!dossier.entryList(QDir::Files | QDir::System).contains(NOM_CATALOGUE))
        messageProgramme(QStringLiteral("The file catalogue.txt is missing in the application directory"));
    else if (!(octets = lireFichier(chemin, TAILLE_MAX_CATALOGUE, &raison)))
        messageProgramme(messageOuvertureImpossible(chemin, raison));
    if (octets) {
        QStringList refus;
        int n = PREMIERE_ETOILE;
        // Some editors put it in front of what they save; elsewhere it is
        // text as any other.
        static const QByteArray marqueUtf8("\xEF\xBB\xBF");
        if (octets->startsWith(marqueUtf8))
            octets->remove(0, marqueUtf8.size());
        for (const Astre& etoile : lireCatalogue(depuis1252(*octets), &refus))
            table.entree(n++) = etoile;
        if (!refus.isEmpty())
            messageProgramme(messageRefus(refus));
    }

    std::array<double, 10> rayons{};
    for (int n = ASTRE_SOLEIL; n <= ASTRE_NEPTUNE; ++n) {
        const CorpsSysteme& corps = CORPS[n - ASTRE_SOLEIL];
        table.entree(n).nom = texteLargeurFixe(nommer(QString::fromLatin1(corps.nom)), LARGEUR_NOM);
        rayons[n] = corps.rayon;
    }
    definirRayonsAstres(rayons);
}
