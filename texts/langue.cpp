/*
 * Looks up window captions, control captions, tool tips and messages in the language file named by
 * fichierLangue, reading the profile file again on every call. traduireMessage falls back to three
 * built-in English texts and then to the key itself. traduireFeuille reads a window's sections
 * with lireSectionProfil, walks them with lireCleValeur and applies each entry to the control it
 * names. No file is read while fichierLangue is empty or "default".
 */
#include "texts/langue.h"

#include "ephemeris/catalogue.h"
#include "platform/controles.h"
#include "platform/profil.h"

#include <QWidget>

#include <algorithm>

QString fichierLangue;

namespace {

const QString SECTION_FENETRES = QStringLiteral("fenetres");
const QString SECTION_MESSAGES = QStringLiteral("messages");
const QString SUFFIXE_INFOBULLES = QStringLiteral("TTT");

// True when no language file is to be read: none has been set yet, or the built-in "default" is in
// use.
bool sansFichier()
{
    return fichierLangue.isEmpty() || fichierLangue == LANGUE_PAR_DEFAUT;
}

// Built-in texts for three keys, compared case by case; any other key is returned unchanged, so
// the result is never empty for a non-empty key.
QString texteIntegre(const QString& cle)
{
    // Case counts: "Hvnulle" is not "hvnulle".
    if (cle == u"cliquezsurunastre")
        return QStringLiteral("Click on a body to select it");
    if (cle == u"hvnulle")
        return QStringLiteral("True altitude can't be null");
    if (cle == u"astre")
        return QStringLiteral("Body");
    return cle;
}

// Applies every entry of a section of the language file to the window.
template <typename Appliquer>
void appliquerSection(QWidget* fenetre, const QString& section, Appliquer appliquer)
{
    const QString texte = lireSectionProfil(fichierLangue, section);
    int position = 0;
    // The walk stops at the first empty key, which comes from the end of the list, from a cut
    // entry, or from an entry that begins with "=".
    for (CleValeur entree = lireCleValeur(position, texte); !entree.cle.isEmpty();
         entree = lireCleValeur(position, texte)) {
        if (QObject* controle = trouverControle(fenetre, entree.cle))
            appliquer(controle, entree.valeur);
    }
}

} // namespace

QString lireIni(const QString& fichier, const QString& section, const QString& cle)
{
    return lireValeurProfil(fichier, section, cle);
}

QString traduireMessage(const QString& cle)
{
    if (!sansFichier()) {
        const QString texte = lireIni(fichierLangue, SECTION_MESSAGES, cle);
        if (!texte.isEmpty())
            return texte;
    }
    return texteIntegre(cle);
}

void traduireFeuille(QWidget* fenetre, const QString& nom)
{
    if (!fenetre || sansFichier())
        return;
    const QString titre = lireIni(fichierLangue, SECTION_FENETRES, nom);
    if (!titre.isEmpty())
        fenetre->setWindowTitle(titre);
    // Captions are applied before tool tips, and each section is applied in file order.
    appliquerSection(fenetre, nom, definirLegende);
    appliquerSection(fenetre, nom + SUFFIXE_INFOBULLES, definirInfobulle);
}

void chargerCatalogue()
{
    chargerCatalogue(traduireMessage);
}

CleValeur lireCleValeur(int& position, const QString& texteSection)
{
    const QChar nul(u'\0');
    const int taille = int(texteSection.size());
    // Example: for "a=1\0b=2\0\0" the first call returns {"a","1"} and leaves position at 4, the
    // second returns {"b","2"} and leaves it at 8, and the third finds a NUL at 8 and returns an
    // empty entry.
    while (position >= 0 && position < taille && texteSection[position] != nul) {
        const int debut = position;
        int fin = debut;
        while (fin < taille && texteSection[fin] != nul && texteSection[fin] != u'=')
            ++fin;
        if (fin >= taille) {
            // The text ends before "=" or NUL: a cut entry, nothing more to read.
            position = taille;
            return {};
        }
        if (texteSection[fin] == nul) {
            // An entry without "=" names nothing: pass over it.
            position = fin + 1;
            continue;
        }
        const int egal = fin;
        int finValeur = egal + 1;
        while (finValeur < taille && texteSection[finValeur] != nul)
            ++finValeur;
        // If the last value has no closing NUL, it runs to the end of the text, and position stops
        // at the text's size rather than one past it.
        position = std::min(finValeur + 1, taille);
        return {texteSection.mid(debut, egal - debut), texteSection.mid(egal + 1, finValeur - egal - 1)};
    }
    return {};
}
