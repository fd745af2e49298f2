#include "platform/profil.h"

#include "platform/lirefichier.h"
#include "platform/remplacerfichier.h"
#include "platform/texte8bits.h"

#include <QFile>
#include <QStringList>

#include <optional>
#include <vector>

namespace {

constexpr int longueurValeurMax = 254;
// The settings file holds four keys, a language file some hundreds of lines.
constexpr qint64 tailleProfilMax = 1 << 20;
constexpr QChar nul(u'\0');

// One line of the file with its own line end, so that a rewrite keeps every
// line as it was.
struct Ligne
{
    QString texte;
    QString fin;  // "\r\n", "\n" or empty for a last line without end
};

std::vector<Ligne> decouperLignes(const QString& contenu)
{
    std::vector<Ligne> lignes;
    qsizetype debut = 0;
    while (debut < contenu.size()) {
        const qsizetype nl = contenu.indexOf(u'\n', debut);
        if (nl < 0) {
            lignes.push_back({contenu.mid(debut), QString()});
            break;
        }
        qsizetype finTexte = nl;
        if (finTexte > debut && contenu.at(finTexte - 1) == u'\r')
            --finTexte;
        lignes.push_back({contenu.mid(debut, finTexte - debut), contenu.mid(finTexte, nl + 1 - finTexte)});
        debut = nl + 1;
    }
    return lignes;
}

std::optional<std::vector<Ligne>> lireLignes(const QString& fichier, QString* erreur = nullptr)
{
    const std::optional<QByteArray> octets = lireFichier(fichier, tailleProfilMax, erreur);
    if (!octets)
        return std::nullopt;
    return decouperLignes(depuis1252(*octets));
}

// The lines a write starts from: none for a new file, nothing when unreadable.
std::optional<std::vector<Ligne>> lignesAEcrire(const QString& fichier, QString* erreur)
{
    if (!QFile::exists(fichier))
        return std::vector<Ligne>();
    return lireLignes(fichier, erreur);
}

bool ecrireLignes(const QString& fichier, const std::vector<Ligne>& lignes, QString* erreur)
{
    QString contenu;
    for (const Ligne& l : lignes)
        contenu += l.texte + l.fin;
    const QByteArray octets = vers1252(contenu);
    // What the next start would refuse to read is not written.
    if (octets.size() > tailleProfilMax) {
        if (erreur)
            *erreur = QStringLiteral("il ferait plus de %1 octets : le programme ne pourrait plus le lire.")
                          .arg(tailleProfilMax);
        return false;
    }
    return remplacerFichier(fichier, octets, erreur);
}

bool estCommentaire(const QString& texteNet)
{
    return texteNet.startsWith(u';');
}

// The name of a "[section]" line, nothing for any other line.
std::optional<QString> nomSection(const QString& texte)
{
    const QString net = texte.trimmed();
    if (!net.startsWith(u'['))
        return std::nullopt;
    qsizetype fin = net.indexOf(u']');
    if (fin < 0)
        fin = net.size();
    return net.mid(1, fin - 1).trimmed();
}

struct Entree
{
    QString cle;
    QString valeur;
};

QString oterGuillemets(const QString& valeur)
{
    if (valeur.size() >= 2) {
        const QChar q = valeur.front();
        if ((q == u'"' || q == u'\'') && valeur.back() == q)
            return valeur.mid(1, valeur.size() - 2);
    }
    return valeur;
}

// A "key=value" line; comment lines, blank lines and lines without "=" hold none.
std::optional<Entree> entree(const QString& texte)
{
    const QString net = texte.trimmed();
    if (net.isEmpty() || estCommentaire(net))
        return std::nullopt;
    const qsizetype egal = net.indexOf(u'=');
    if (egal < 0)
        return std::nullopt;
    return Entree{net.left(egal).trimmed(), oterGuillemets(net.mid(egal + 1).trimmed())};
}

bool memeNom(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Lines [debut, fin) of the body of the first section of that name: after its
// header up to the next header. Nothing when the section is missing.
struct Bornes
{
    size_t entete;
    size_t debut;
    size_t fin;
};

std::optional<Bornes> trouverSection(const std::vector<Ligne>& lignes, const QString& section)
{
    for (size_t i = 0; i < lignes.size(); ++i) {
        const auto nom = nomSection(lignes[i].texte);
        if (!nom || !memeNom(*nom, section))
            continue;
        size_t j = i + 1;
        while (j < lignes.size() && !nomSection(lignes[j].texte))
            ++j;
        return Bornes{i, i + 1, j};
    }
    return std::nullopt;
}

// The line end a new line takes: the file's own, CR LF in a new file.
QString finDeLigne(const std::vector<Ligne>& lignes)
{
    for (const Ligne& l : lignes)
        if (!l.fin.isEmpty())
            return l.fin;
    return QStringLiteral("\r\n");
}

// Before appending, a last line without its end gets one.
void terminerDerniereLigne(std::vector<Ligne>& lignes)
{
    if (!lignes.empty() && lignes.back().fin.isEmpty())
        lignes.back().fin = finDeLigne(lignes);
}

// Where new entries of a section go: after its last non-blank line, so that the
// blank lines separating it from the next section stay after it.
size_t finDesEntrees(const std::vector<Ligne>& lignes, const Bornes& b)
{
    size_t fin = b.fin;
    while (fin > b.debut && lignes[fin - 1].texte.trimmed().isEmpty())
        --fin;
    return fin;
}

}  // namespace

std::optional<QString> profilIllisible(const QString& fichier)
{
    QString erreur;
    if (lireLignes(fichier, &erreur))
        return std::nullopt;
    return erreur;
}

QString lireValeurProfil(const QString& fichier, const QString& section, const QString& cle)
{
    return lireValeurEntiereProfil(fichier, section, cle).left(longueurValeurMax);
}

QString lireValeurEntiereProfil(const QString& fichier, const QString& section, const QString& cle)
{
    const auto lignes = lireLignes(fichier);
    if (!lignes || cle.isEmpty())
        return QString();
    const auto b = trouverSection(*lignes, section);
    if (!b)
        return QString();
    // The first of duplicate keys is the one read.
    for (size_t i = b->debut; i < b->fin; ++i) {
        const auto e = entree((*lignes)[i].texte);
        if (e && memeNom(e->cle, cle))
            return e->valeur;
    }
    return QString();
}

QString lireSectionProfil(const QString& fichier, const QString& section)
{
    QString texte;
    const auto lignes = lireLignes(fichier);
    if (lignes) {
        if (const auto b = trouverSection(*lignes, section)) {
            for (size_t i = b->debut; i < b->fin; ++i) {
                if (const auto e = entree((*lignes)[i].texte))
                    texte += e->cle + u'=' + e->valeur + nul;
            }
        }
    }
    return texte + nul;
}

bool ecrireValeurProfil(const QString& fichier, const QString& section, const QString& cle,
                        const QString& valeur, QString* erreur)
{
    auto lignes = lignesAEcrire(fichier, erreur);
    if (!lignes)
        return false;
    const QString fin = finDeLigne(*lignes);
    if (const auto b = trouverSection(*lignes, section)) {
        for (size_t i = b->debut; i < b->fin; ++i) {
            const auto e = entree((*lignes)[i].texte);
            if (e && memeNom(e->cle, cle)) {
                (*lignes)[i].texte = e->cle + u'=' + valeur;
                return ecrireLignes(fichier, *lignes, erreur);
            }
        }
        const size_t position = finDesEntrees(*lignes, *b);
        if (position > 0 && (*lignes)[position - 1].fin.isEmpty())
            (*lignes)[position - 1].fin = fin;
        lignes->insert(lignes->begin() + position, Ligne{cle + u'=' + valeur, fin});
    } else {
        terminerDerniereLigne(*lignes);
        lignes->push_back({u'[' + section + u']', fin});
        lignes->push_back({cle + u'=' + valeur, fin});
    }
    return ecrireLignes(fichier, *lignes, erreur);
}

bool ecrireSectionProfil(const QString& fichier, const QString& section, const QString& texteSection,
                         QString* erreur)
{
    auto lignes = lignesAEcrire(fichier, erreur);
    if (!lignes)
        return false;
    const QString fin = finDeLigne(*lignes);
    std::vector<Ligne> nouvelles;
    // The entries end at the first empty one (the double NUL).
    for (const QString& e : texteSection.split(nul)) {
        if (e.isEmpty())
            break;
        nouvelles.push_back({e, fin});
    }
    if (const auto b = trouverSection(*lignes, section)) {
        const size_t finEntrees = finDesEntrees(*lignes, *b);
        if (lignes->at(b->entete).fin.isEmpty())
            (*lignes)[b->entete].fin = fin;
        lignes->erase(lignes->begin() + b->debut, lignes->begin() + finEntrees);
        lignes->insert(lignes->begin() + b->debut, nouvelles.begin(), nouvelles.end());
    } else {
        terminerDerniereLigne(*lignes);
        lignes->push_back({u'[' + section + u']', fin});
        lignes->insert(lignes->end(), nouvelles.begin(), nouvelles.end());
    }
    return ecrireLignes(fichier, *lignes, erreur);
}
