// The settings file (initialisation.ini): the clock settings as the start-up
// reads them, then the program clock they give, shown and converted as the
// windows do; then one key and one section written in place, which must read
// back as written and leave the clock settings as they were.
#include "ephemeris/jourjulien.h"
#include "ephemeris/temps.h"
#include "navigation/initialisation.h"
#include "navigation/nouvelleHeure.h"
#include "platform/dates.h"
#include "platform/profil.h"
#include "support/fuzz.h"
#include "texts/langue.h"

namespace {

const QString temps = QStringLiteral("temps");

bool memesReglages(const std::optional<ReglagesTemps>& a, const std::optional<ReglagesTemps>& b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->fuseau == b->fuseau && a->lettre == b->lettre && a->correction == b->correction);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    preparerFuzz();
    const QString fichier = fichierEntree(octetsEntree(donnees, taille), QStringLiteral("initialisation.ini"));
    const std::optional<ReglagesTemps> reglages = lireReglagesTemps(fichier);
    if (reglages) {
        correctionHorloge = reglages->correction;
        fuseauCourant = reglages->fuseau;
        const double maintenant = heureBord();
        texteDateCourte(maintenant);
        depuisDateValeur(maintenant);
        jourJulien(maintenant);
        NouvelleHeure nouvelle;
        nouvelle.texteHeureBoite(maintenant);
        nouvelle.texteDate(maintenant);
        correctionHorloge = 0;
        fuseauCourant = 0;
    }
    choisirLangue(langueDeValeur(lireValeurEntiereProfil(fichier, QStringLiteral("langue"), QStringLiteral("langue")),
                                 QStringLiteral("/nulle/part")),
                  QStringLiteral("/nulle/part"));

    verifier(ecrireValeurProfil(fichier, QStringLiteral("langue"), QStringLiteral("langue"), QStringLiteral("default")),
             "a key is written");
    verifier(lireIni(fichier, QStringLiteral("langue"), QStringLiteral("langue")) == QStringLiteral("default"),
             "a key written reads back");
    verifier(memesReglages(lireReglagesTemps(fichier), reglages), "writing a key of another section keeps the clock");

    const QString entrees = QStringLiteral("a=1") + QChar(0) + QStringLiteral("b=2") + QChar(0) + QChar(0);
    verifier(ecrireSectionProfil(fichier, QStringLiteral("essai"), entrees), "a section is written");
    verifier(lireSectionProfil(fichier, QStringLiteral("essai")) == entrees, "a section written reads back");
    verifier(memesReglages(lireReglagesTemps(fichier), reglages), "writing another section keeps the clock");
    return 0;
}
