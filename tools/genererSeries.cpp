// Writes the series tables under series/ from the published VSOP87 version A files.
//
//   genererSeries <folder of VSOP87A.*> <output folder, the series/ of the sources>
//   e.g. from the repository root: <build>/tools/genererSeries ../shared/data/vsop87 series
//
// Runs by hand when the tables are to be rebuilt; its output is committed, and a test
// checks that it still matches. The numbers are
// written from the published decimal texts so that the build never depends on how a
// compiler or a C library rounds: A, B and the constant as published, C as the double
// nearest to the published frequency to 15 significant digits, K as the exact decimal
// product A × frequency rounded half-up to 15 significant digits.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Corps {
    const char* nom;      // as in the operation names
    const char* dossier;  // under series/
    const char* fichier;  // extension of the published file
    const char* libelle;  // for the comments
    int code;             // in the published files: 1 Mercury … 8 Neptune, 3 the Earth, 9 the barycentre
};

const Corps corps[] = {
    {"Terre", "earth", "ear", "the Earth", 3},
    {"Barycentre", "barycentre", "emb", "the Earth-Moon barycentre", 9},
    {"Mercure", "mercury", "mer", "Mercury", 1},
    {"Venus", "venus", "ven", "Venus", 2},
    {"Mars", "mars", "mar", "Mars", 4},
    {"Jupiter", "jupiter", "jup", "Jupiter", 5},
    {"Saturne", "saturn", "sat", "Saturn", 6},
    {"Uranus", "uranus", "ura", "Uranus", 7},
    {"Neptune", "neptune", "nep", "Neptune", 8},
};

// The tables held and where each is cut into slices (periodic terms per slice). The other
// published tables are left out on purpose.
struct Disposition {
    int corps;  // index in corps
    char coordonnee;
    int puissance;
    std::vector<int> tranches;
};

const std::vector<Disposition> dispositions = {
    {0, 'X', 0, {280, 278, 284}}, {0, 'X', 1, {245, 245}}, {0, 'X', 2, {203}},
    {0, 'X', 3, {17}}, {0, 'X', 4, {14}}, {0, 'X', 5, {5}},
    {0, 'Y', 0, {284, 283, 286}}, {0, 'Y', 1, {247, 248}}, {0, 'Y', 2, {201}},
    {0, 'Y', 3, {16}}, {0, 'Y', 4, {14}}, {0, 'Y', 5, {5}},
    {0, 'Z', 0, {177}}, {0, 'Z', 1, {119}}, {0, 'Z', 2, {52}},
    {0, 'Z', 3, {11}}, {0, 'Z', 4, {5}}, {0, 'Z', 5, {1}},
    {1, 'X', 0, {389, 403}}, {1, 'X', 1, {206, 271}}, {1, 'X', 2, {184}},
    {1, 'X', 3, {17}}, {1, 'X', 4, {9}}, {1, 'X', 5, {5}},
    {1, 'Y', 0, {374, 429}}, {1, 'Y', 1, {248, 233}}, {1, 'Y', 2, {183}},
    {1, 'Y', 3, {16}}, {1, 'Y', 4, {9}}, {1, 'Y', 5, {5}},
    {1, 'Z', 0, {153}}, {1, 'Z', 1, {112}}, {1, 'Z', 2, {45}},
    {1, 'Z', 3, {9}}, {1, 'Z', 4, {3}}, {1, 'Z', 5, {1}},
    {2, 'X', 0, {371, 359, 381, 337}}, {2, 'X', 1, {429, 362}},
    {2, 'Y', 0, {338, 352, 373, 374}}, {2, 'Y', 1, {384, 397}},
    {2, 'Z', 0, {297, 300}}, {2, 'Z', 1, {350}},
    {3, 'X', 0, {249, 298}}, {3, 'X', 1, {337}},
    {3, 'Y', 0, {282, 282}}, {3, 'Y', 1, {324}},
    {3, 'Z', 0, {189}}, {3, 'Z', 1, {107}},
    {4, 'X', 0, {378, 373, 379, 371, 82}}, {4, 'X', 1, {194, 375, 386}},
    {4, 'Y', 0, {372, 361, 383, 390, 105}}, {4, 'Y', 1, {294, 301, 373}},
    {4, 'Z', 0, {354}}, {4, 'Z', 1, {231}}, {4, 'Z', 2, {121}},
    {5, 'X', 0, {341, 357, 356}}, {5, 'X', 1, {240, 247}},
    {5, 'Y', 0, {320, 330, 386}}, {5, 'Y', 1, {258, 240}},
    {5, 'Z', 0, {215}}, {5, 'Z', 1, {103}},
    {6, 'X', 0, {352, 351, 345, 344, 259}}, {6, 'X', 1, {283, 325, 283}},
    {6, 'Y', 0, {343, 348, 349, 349, 268}}, {6, 'Y', 1, {290, 287, 339}},
    {6, 'Z', 0, {419}}, {6, 'Z', 1, {216}},
    {7, 'X', 0, {341, 356, 343, 344, 79}}, {7, 'X', 1, {368, 280}},
    {7, 'Y', 0, {348, 351, 347, 337, 63}}, {7, 'Y', 1, {343, 315}},
    {7, 'Z', 0, {234}}, {7, 'Z', 1, {97}}, {7, 'Z', 2, {32}}, {7, 'Z', 3, {11}},
    {8, 'X', 0, {386, 385}}, {8, 'X', 1, {329}},
    {8, 'Y', 0, {378, 367}}, {8, 'Y', 1, {324}},
    {8, 'Z', 0, {132}}, {8, 'Z', 1, {36}}, {8, 'Z', 2, {10}}, {8, 'Z', 3, {2}},
};

// K values that the system holds otherwise than the rounded product (table, periodic term
// counted from 1, literal as held).
struct KImpose {
    const char* table;
    int terme;
    const char* K;
};

const KImpose kImposes[] = {
    {"serieSaturneY0", 253, "0.00112017144756996"},
    {"serieUranusY0", 83, "0.008172944425352109"},
};

[[noreturn]] void echec(const std::string& message)
{
    std::cerr << "genererSeries: " << message << '\n';
    std::exit(1);
}

std::string sansBlancs(const std::string& texte)
{
    const auto debut = texte.find_first_not_of(' ');
    if (debut == std::string::npos)
        return {};
    return texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
}

// A published fixed-point number: sign, integer digits of value × 10^decimales.
struct Decimal {
    bool negatif = false;
    std::string chiffres;  // no leading zeros; "0" for zero
    int decimales = 0;
};

Decimal lireDecimal(const std::string& texte)
{
    Decimal d;
    std::string t = sansBlancs(texte);
    if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
        d.negatif = t[0] == '-';
        t.erase(0, 1);
    }
    const auto point = t.find('.');
    if (point == std::string::npos || t.empty())
        echec("number expected: '" + texte + "'");
    d.decimales = int(t.size() - point - 1);
    std::string chiffres = t.substr(0, point) + t.substr(point + 1);
    if (chiffres.find_first_not_of("0123456789") != std::string::npos)
        echec("number expected: '" + texte + "'");
    chiffres.erase(0, std::min(chiffres.find_first_not_of('0'), chiffres.size() - 1));
    d.chiffres = chiffres;
    return d;
}

bool estNul(const Decimal& d) { return d.chiffres == "0"; }

std::string produit(const std::string& a, const std::string& b)
{
    std::vector<int> somme(a.size() + b.size(), 0);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size(); ++j)
            somme[i + j + 1] += (a[i] - '0') * (b[j] - '0');
    for (std::size_t k = somme.size() - 1; k > 0; --k) {
        somme[k - 1] += somme[k] / 10;
        somme[k] %= 10;
    }
    std::string r;
    for (int c : somme)
        r += char('0' + c);
    r.erase(0, std::min(r.find_first_not_of('0'), r.size() - 1));
    return r;
}

// Writes digits × 10^exposant (digits with no leading zero) as printf's %.15g would write
// the same value: trailing zeros dropped, an exponent below 1e-4 and from 1e15.
std::string commeG15(std::string chiffres, int exposant)
{
    const int x = int(chiffres.size()) - 1 + exposant;  // power of ten of the first digit
    while (chiffres.size() > 1 && chiffres.back() == '0')
        chiffres.pop_back();
    std::string r;
    if (x < -4 || x >= 15) {
        r = chiffres.substr(0, 1);
        if (chiffres.size() > 1)
            r += "." + chiffres.substr(1);
        const int n = x < 0 ? -x : x;
        r += std::string("e") + (x < 0 ? '-' : '+') + (n < 10 ? "0" : "") + std::to_string(n);
    } else if (x < 0) {
        r = "0." + std::string(-x - 1, '0') + chiffres;
    } else if (int(chiffres.size()) <= x + 1) {
        r = chiffres + std::string(x + 1 - chiffres.size(), '0');
    } else {
        r = chiffres.substr(0, x + 1) + "." + chiffres.substr(x + 1);
    }
    return r;
}

// The exact product, rounded half-up (away from zero on a tie) to 15 significant digits.
std::string produitArrondi15(const Decimal& a, const Decimal& b)
{
    std::string p = produit(a.chiffres, b.chiffres);
    int exposant = -(a.decimales + b.decimales);
    if (p.size() > 15) {
        const bool plus = p[15] >= '5';
        exposant += int(p.size()) - 15;
        p.resize(15);
        if (plus) {
            int k = 14;
            while (k >= 0 && p[k] == '9')
                p[k--] = '0';
            if (k < 0) {
                p = "1" + p.substr(0, 14);
                ++exposant;
            } else {
                ++p[k];
            }
        }
    }
    const bool negatif = a.negatif != b.negatif && p != "0";
    return (negatif ? "-" : "") + commeG15(p, exposant);
}

// A published decimal text as a literal: no blanks, no trailing zeros after the point.
std::string litteral(const std::string& texte)
{
    std::string t = sansBlancs(texte);
    if (t.find('.') != std::string::npos) {
        while (t.back() == '0')
            t.pop_back();
        if (t.back() == '.')
            t += '0';
    }
    return t;
}

std::string frequence15(const std::string& texte)
{
    // from_chars and to_chars: the same literal whatever the locale the tool runs under.
    const std::string t = sansBlancs(texte);
    const char* debut = t.data() + (!t.empty() && t.front() == '+' ? 1 : 0);
    double valeur = 0.0;
    std::from_chars(debut, t.data() + t.size(), valeur);
    char tampon[40];
    return std::string(tampon, std::to_chars(tampon, tampon + sizeof tampon, valeur, std::chars_format::general, 15).ptr);
}

struct TermePublie {
    int rang;
    std::string A, B, C;  // published texts
};

struct SeriePubliee {
    std::vector<TermePublie> termes;
};

// Series of one file by (coordinate 1..3, power).
std::map<std::pair<int, int>, SeriePubliee> lireFichier(const fs::path& chemin, int codeCorps)
{
    std::ifstream in(chemin);
    if (!in)
        echec("cannot read " + chemin.string());
    std::map<std::pair<int, int>, SeriePubliee> series;
    std::string ligne;
    SeriePubliee* courante = nullptr;
    int attendus = 0;
    int numeroLigne = 0;
    auto lieu = [&] { return chemin.filename().string() + ":" + std::to_string(numeroLigne); };
    while (std::getline(in, ligne)) {
        ++numeroLigne;
        if (ligne.size() < 131)
            echec(lieu() + ": short line");
        if (ligne.compare(1, 6, "VSOP87") == 0) {
            if (courante && int(courante->termes.size()) != attendus)
                echec(lieu() + ": previous series is short of terms");
            const int coordonnee = ligne[41] - '0';
            const int puissance = ligne[59] - '0';
            attendus = std::atoi(ligne.substr(60, 7).c_str());
            courante = &series[{coordonnee, puissance}];
            continue;
        }
        if (!courante)
            echec(lieu() + ": term before any header");
        if (ligne[1] != '1' || ligne[2] - '0' != codeCorps)
            echec(lieu() + ": unexpected version or body code");
        TermePublie t;
        t.rang = std::atoi(ligne.substr(5, 5).c_str());
        t.A = ligne.substr(79, 18);
        t.B = ligne.substr(97, 14);
        t.C = ligne.substr(111, 20);
        if (t.rang != int(courante->termes.size()) + 1)
            echec(lieu() + ": ranks out of sequence");
        courante->termes.push_back(t);
    }
    if (courante && int(courante->termes.size()) != attendus)
        echec(chemin.string() + ": last series is short of terms");
    return series;
}

struct TableProduite {
    std::string nom;                      // serieTerreX0
    std::vector<std::string> operations;  // slice operation names
};

// serieTerreX0 -> tableSerieTerreX0
std::string nomTable(const TableProduite& t) { return "tableS" + t.nom.substr(1); }

const char* const entete = "// Generated by tools/genererSeries from the published VSOP87 version A files: do not edit.\n";

void ecrire(const fs::path& chemin, const std::string& contenu)
{
    fs::create_directories(chemin.parent_path());
    std::ofstream out(chemin, std::ios::binary);
    out << contenu;
    if (!out)
        echec("cannot write " + chemin.string());
}

TableProduite produireTable(const Disposition& d, const SeriePubliee& publiee, const fs::path& sortie)
{
    const Corps& c = corps[d.corps];
    TableProduite t;
    t.nom = std::string("serie") + c.nom + d.coordonnee + std::to_string(d.puissance);

    // The zero-frequency term, wherever it stands, becomes the constant.
    std::string constante;
    std::vector<const TermePublie*> periodiques;
    for (const TermePublie& p : publiee.termes) {
        if (!estNul(lireDecimal(p.C))) {
            periodiques.push_back(&p);
            continue;
        }
        if (!constante.empty())
            echec(t.nom + ": two terms of frequency zero");
        const Decimal b = lireDecimal(p.B);
        if (estNul(b))
            constante = litteral(p.A);
        else if (litteral(p.B) == "3.14159265359")
            constante = "-" + litteral(p.A);
        else
            echec(t.nom + ": constant term with phase " + sansBlancs(p.B));
    }

    std::size_t total = 0;
    for (int n : d.tranches)
        total += std::size_t(n);
    if (total != periodiques.size())
        echec(t.nom + ": " + std::to_string(periodiques.size()) + " periodic terms published, slices hold "
              + std::to_string(total));

    const bool sansConstante = constante.empty();
    std::ostringstream cpp;
    cpp << entete << "#include \"series/" << c.dossier << "/series" << c.nom << ".h\"\n"
        << "#include \"series/tables.h\"\n\nnamespace {\n\n"
        << "// Periodic terms in the published order: A, B, C, K.\n"
        << "constexpr TermeSerie termes[" << total << "] = {\n";
    for (std::size_t i = 0; i < periodiques.size(); ++i) {
        const TermePublie& p = *periodiques[i];
        std::string K = produitArrondi15(lireDecimal(p.A), lireDecimal(p.C));
        for (const KImpose& k : kImposes)
            if (t.nom == k.table && int(i) + 1 == k.terme)
                K = k.K;
        cpp << "    {" << litteral(p.A) << ", " << litteral(p.B) << ", " << frequence15(p.C) << ", " << K << "},\n";
    }
    cpp << "};\n\n";

    std::string tranches, operations, noms;
    for (std::size_t s = 0; s < d.tranches.size(); ++s) {
        const std::string nom = d.tranches.size() == 1 ? t.nom : t.nom + char('a' + s);
        t.operations.push_back(nom);
        tranches += (s ? ", " : "") + std::to_string(d.tranches[s]);
        operations += (s ? ", " : "") + nom;
        noms += (s ? ", \"" : "\"") + nom + "\"";
    }
    cpp << "constexpr int tranches[] = {" << tranches << "};\n"
        << "constexpr OperationSerie operations[] = {" << operations << "};\n"
        << "constexpr const char* nomsOperations[] = {" << noms << "};\n\n"
        << "} // namespace\n";

    std::size_t debut = 0;
    for (std::size_t s = 0; s < d.tranches.size(); ++s) {
        cpp << "\nvoid " << t.operations[s] << "(double T, double& S, double& dS)\n{\n";
        if (s == 0)
            cpp << "    S = " << (sansConstante ? "0.0" : constante) << ";\n    dS = 0.0;\n";
        cpp << "    evaluerSerie(std::span(termes).subspan(" << debut << ", " << d.tranches[s] << "), T, S, dS);\n}\n";
        debut += std::size_t(d.tranches[s]);
    }
    cpp << "\nextern const TableSerie " << nomTable(t) << " = {\"" << t.nom << "\", " << (sansConstante ? "false" : "true")
        << ", " << (sansConstante ? "0.0" : constante) << ", termes, tranches, operations, nomsOperations};\n";
    ecrire(sortie / c.dossier / (t.nom + ".cpp"), cpp.str());
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: genererSeries <folder of VSOP87A.*> <output series folder>\n";
        return 2;
    }
    const fs::path donnees = argv[1];
    const fs::path sortie = argv[2];

    std::vector<std::vector<TableProduite>> parCorps(std::size(corps));
    for (std::size_t k = 0; k < std::size(corps); ++k) {
        const auto series = lireFichier(donnees / (std::string("VSOP87A.") + corps[k].fichier), corps[k].code);
        for (const Disposition& d : dispositions) {
            if (d.corps != int(k))
                continue;
            const auto s = series.find({d.coordonnee - 'X' + 1, d.puissance});
            if (s == series.end())
                echec(std::string("no published series for ") + corps[k].nom + d.coordonnee + std::to_string(d.puissance));
            parCorps[k].push_back(produireTable(d, s->second, sortie));
        }
    }

    std::ostringstream umbrella;
    umbrella << "#pragma once\n" << entete << "// Every slice and table operation of the series.\n\n"
             << "#include \"series/serie.h\"\n";
    std::ostringstream registre;
    registre << entete << "#include \"series/tables.h\"\n\n";
    std::string liste;
    for (std::size_t k = 0; k < std::size(corps); ++k) {
        const Corps& c = corps[k];
        std::ostringstream h;
        h << "#pragma once\n" << entete
          << "// Tables of " << c.libelle << ". T is in Julian millennia from J2000, S in AU (AU per\n"
          << "// millennium^k for the power k) and dS is its derivative. The first slice of a table, or\n"
          << "// a table in one piece, starts from the constant term; a later slice adds to what the\n"
          << "// slice before it left.\n\n"
          << "#include \"series/serie.h\"\n\n";
        for (const TableProduite& t : parCorps[k]) {
            for (const std::string& op : t.operations)
                h << "void " << op << "(double T, double& S, double& dS);\n";
            registre << "extern const TableSerie " << nomTable(t) << ";\n";
            liste += "    &" + nomTable(t) + ",\n";
        }
        ecrire(sortie / c.dossier / (std::string("series") + c.nom + ".h"), h.str());
        umbrella << "#include \"series/" << c.dossier << "/series" << c.nom << ".h\"\n";
    }
    registre << "\nnamespace {\n\nconstexpr const TableSerie* tables[] = {\n" << liste << "};\n\n} // namespace\n\n"
             << "std::span<const TableSerie* const> tablesSeries()\n{\n    return tables;\n}\n";
    ecrire(sortie / "series.h", umbrella.str());
    ecrire(sortie / "tablesSeries.cpp", registre.str());
    return 0;
}
