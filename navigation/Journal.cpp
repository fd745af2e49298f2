#include "navigation/Journal.h"

#include "platform/lirefichier.h"

#include "texts/textes.h"
#include "platform/remplacerfichier.h"
#include "platform/dates.h"
#include "platform/choixfichier.h"
#include "platform/dossierdata.h"
#include "platform/drapeaux.h"
#include "platform/services.h"
#include "platform/texte8bits.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

DialogueFichierCommun* dialogueInstalle = nullptr;

void signalerEchec(const QString& chemin, const QString& erreur)
{
    messageProgramme(messageEnregistrementImpossible(chemin, erreur), BoutonsMessage::Ok,
                               IconeMessage::Critique);
}

bool memeFichier(const QString& a, const QString& b)
{
    const QString canonique = QFileInfo(a).canonicalFilePath();
    return !canonique.isEmpty() && canonique == QFileInfo(b).canonicalFilePath();
}

// Oui replaces the file, Non saves elsewhere, Annuler saves nothing: Enter,
// pressed out of habit, loses neither this logbook nor the other program's
// points, and opens no dialog that was not asked for.
ReponseMessage demanderRemplacerFichierChange(const QString& chemin)
{
    return messageProgramme(
        QStringLiteral("%1 a été modifié par un autre programme depuis que ce journal l'a ouvert ou enregistré.\n\n"
                       "Oui : le remplacer par ce journal (les changements de l'autre programme seront perdus)\n"
                       "Non : enregistrer ce journal sous un autre nom\n"
                       "Annuler : ne rien enregistrer")
            .arg(texteCite(QDir::toNativeSeparators(chemin))),
        BoutonsMessage::OuiNonAnnuler, IconeMessage::Avertissement, ReponseMessage::Annuler, true);
}

// A save that went through, though the system could not confirm that the disk keeps it.
void signalerAvertissement(const QString& chemin, const QString& avertissement)
{
    if (avertissement.isEmpty())
        return;
    messageProgramme(QStringLiteral("%1 est enregistré, mais le système n'a pas pu confirmer qu'il est écrit sur le "
                                    "disque :\n%2")
                         .arg(texteCite(QDir::toNativeSeparators(chemin)), avertissement),
                     BoutonsMessage::Ok, IconeMessage::Avertissement);
}

bool enregistrerSousAutreNom(const QString& evite);

// The mark holds the print of the logbook's file on its first line (size, a
// blank, SHA-256 in hexadecimal; -1 and nothing for a new logbook), then the
// file's name. Far past any name a system takes.
constexpr qint64 tailleMarqueMax = 16 * 1024;

QByteArray texteMarque(const QString& chemin, const EmpreinteFichier& lu)
{
    if (chemin.isEmpty())
        return QByteArrayLiteral("-1 \n");
    return QByteArray::number(lu.taille) + ' ' + lu.condense.toHex() + '\n' + QFile::encodeName(chemin);
}

// The file a mark names, and its print; a mark that says nothing readable
// leaves the points without a file, as a new logbook's.
void lireMarque(const QByteArray& texte, JournalInterrompu& interrompu)
{
    const qsizetype finLigne = texte.indexOf('\n');
    const QList<QByteArray> champs = texte.left(finLigne).split(' ');
    if (finLigne < 0 || champs.size() != 2)
        return;
    bool nombre = false;
    const qint64 taille = champs[0].toLongLong(&nombre);
    const QByteArray condense = QByteArray::fromHex(champs[1]);
    const QByteArray nom = texte.mid(finLigne + 1);
    if (!nombre || taille < 0 || condense.size() != 32 || condense.toHex() != champs[1].toLower() || nom.isEmpty())
        return;
    interrompu.chemin = QFile::decodeName(nom);
    interrompu.lu = {taille, condense};
}

} // namespace

Journal& journal()
{
    static Journal instance;
    return instance;
}

QString fichierCopieTravail()
{
    return QDir(dossierData()).filePath(QStringLiteral("fjournal.jou"));
}

QString fichierMarqueJournal()
{
    return QDir(dossierData()).filePath(QStringLiteral("fjournal.ouvert"));
}

std::optional<JournalInterrompu> journalInterrompu()
{
    // Our own logbook's mark, or another copy's folder.
    if (journalOuvert() || dossierDataRefuse())
        return std::nullopt;
    // Never read what would hold the start: only files.
    const std::optional<QByteArray> marque = lireDebutFichier(fichierMarqueJournal(), tailleMarqueMax + 1);
    if (!marque)
        return std::nullopt;
    std::optional<QList<TypePointJournal>> points = chargerJournal(fichierCopieTravail());
    if (!points || points->isEmpty())
        return std::nullopt;
    JournalInterrompu interrompu;
    interrompu.points = *points;
    if (marque->size() <= tailleMarqueMax)
        lireMarque(*marque, interrompu);
    return interrompu;
}

void abandonnerJournalInterrompu()
{
    if (!dossierDataRefuse())
        QFile::remove(fichierMarqueJournal());
}

void Journal::changement()
{
    // Refused at the start, and said then: the folder is another copy's, or
    // cannot be written.
    if (!dossierDataRefuse()) {
        // The logbook in memory stays the one in use when the copy cannot be
        // written: the navigator is told once, and can still save it.
        QString erreur;
        EmpreinteFichier copie;
        if (!ecrireFichierJournal(fichierCopieTravail(), points_, &erreur, &copie)) {
            if (!copieSignalee_)
                signalerEchec(fichierCopieTravail(), erreur);
            copieSignalee_ = true;
        } else {
            copieSignalee_ = false;
            // The working copy opened as the logbook: what changes it is this program.
            if (nomme_ && memeFichier(chemin_, fichierCopieTravail()))
                lu_ = copie;
        }
    }
    emit journalModifie();
}

void Journal::marquer()
{
    // Unsaid when it cannot be written: the working copy beside it is said already.
    if (!dossierDataRefuse())
        remplacerFichier(fichierMarqueJournal(), texteMarque(nomme_ ? chemin_ : QString(), lu_));
}

void Journal::nouveau()
{
    points_.clear();
    chemin_.clear();
    nomme_ = false;
    enregistre_ = true;
    definirJournalOuvert(true);
    changement();
    marquer();
}

bool Journal::ouvrir(const QString& chemin, QString* raison)
{
    EmpreinteFichier lu;
    std::optional<QList<TypePointJournal>> lus = chargerJournal(chemin, raison, &lu);
    if (!lus)
        return false;
    points_ = *lus;
    lu_ = lu;
    chemin_ = chemin;
    nomme_ = true;
    enregistre_ = true;
    definirJournalOuvert(true);
    changement();
    marquer();
    return true;
}

void Journal::reprendre(const JournalInterrompu& interrompu)
{
    points_ = interrompu.points;
    chemin_ = interrompu.chemin;
    nomme_ = !chemin_.isEmpty();
    lu_ = interrompu.lu;
    enregistre_ = false;
    definirJournalOuvert(true);
    changement();
    marquer();
}

bool Journal::enregistrerSur(const QString& chemin, QString* erreur)
{
    if (!ecrireFichierJournal(chemin, points_, erreur, &lu_))
        return false;
    chemin_ = chemin;
    nomme_ = true;
    enregistre_ = true;
    marquer();
    return true;
}

Remplacement Journal::enregistrer(const std::optional<FichierTrouve>& accepte, FichierTrouve* trouve,
                                  QString* erreur)
{
    const QByteArray octets = ecrireJournal(points_);
    const Remplacement resultat = remplacerFichierInchange(chemin_, octets, lu_, accepte, trouve, erreur);
    if (resultat == Remplacement::Fait) {
        lu_ = empreinteOctets(octets);
        enregistre_ = true;
        marquer();
    }
    return resultat;
}

int Journal::ajouter(const TypePointJournal& point)
{
    const int place = insererPointJournal(points_, point);
    enregistre_ = false;
    changement();
    return place;
}

int Journal::modifier(int n, const TypePointJournal& point)
{
    const int place = replacerPointJournal(points_, n, point);
    if (place == 0)
        return 0;
    enregistre_ = false;
    changement();
    return place;
}

void Journal::supprimer(int n)
{
    if (n < 1 || n > nombrePoints())
        return;
    points_.removeAt(n - 1);
    enregistre_ = false;
    changement();
}

void Journal::fermer()
{
    points_.clear();
    definirJournalOuvert(false);
    abandonnerJournalInterrompu();
    emit journalModifie();
}

void definirDialogueJournal(DialogueFichierCommun* dialogue)
{
    dialogueInstalle = dialogue;
}

DialogueFichierCommun& dialogueJournal()
{
    static DialogueFichierCommun propre;
    return dialogueInstalle ? *dialogueInstalle : propre;
}

DialogueFichierCommun& dialogueFichiersJournal()
{
    DialogueFichierCommun& dialogue = dialogueJournal();
    dialogue.filtre = QStringLiteral("Tous fichiers (*.*)|*.*|Fichiers journal (*.jou)|*.jou");
    dialogue.entreeFiltre = 1;
    return dialogue;
}

bool enregistrerJournal()
{
    if (!journalOuvert())
        return false;
    if (!journal().journalNomme())
        return enregistrerJournalSous();
    // Oui replaces the file as the question found it: changed again meanwhile, it is asked again.
    std::optional<FichierTrouve> accepte;
    for (;;) {
        QString erreur;
        FichierTrouve trouve;
        switch (journal().enregistrer(accepte, &trouve, &erreur)) {
        case Remplacement::Fait: signalerAvertissement(journal().cheminJournal(), erreur); return true;
        case Remplacement::Echec: signalerEchec(journal().cheminJournal(), erreur); return false;
        case Remplacement::Change: break;
        }
        const ReponseMessage reponse = demanderRemplacerFichierChange(journal().cheminJournal());
        if (reponse == ReponseMessage::Non)
            return enregistrerSousAutreNom(journal().cheminJournal());
        if (reponse != ReponseMessage::Oui)
            return false;
        accepte = trouve;
    }
}

bool enregistrerJournalSous()
{
    if (!journalOuvert())
        return false;
    // The dialog proposes the name its last use left.
    const std::optional<QString> chemin = cheminAEnregistrer(dialogueFichiersJournal(), QStringLiteral(".jou"));
    if (!chemin)
        return false;
    // The logbook's own file, which another program may have changed since:
    // replaced as a plain save replaces it, after the same look.
    if (journal().journalNomme() && memeFichier(*chemin, journal().cheminJournal()))
        return enregistrerJournal();
    QString erreur;
    if (!journal().enregistrerSur(*chemin, &erreur)) {
        signalerEchec(*chemin, erreur);
        return false;
    }
    signalerAvertissement(*chemin, erreur);
    return true;
}

namespace {

// Saving elsewhere than the file another program changed: the dialog
// proposes its folder, not the file itself.
bool enregistrerSousAutreNom(const QString& evite)
{
    DialogueFichierCommun& dialogue = dialogueFichiersJournal();
    dialogue.dossier = QFileInfo(evite).absolutePath();
    dialogue.nom.clear();
    return enregistrerJournalSous();
}

}  // namespace

QStringList cellulesJournal(int n, const TypePointJournal& point)
{
    static const QString sources[] = {QStringLiteral(" Saisi"), QStringLiteral("Estimé"), QStringLiteral(" Astro"),
                                      QStringLiteral("  GPS")};
    const QString source = point.source >= SourceSaisi && point.source <= SourceGPS ? sources[point.source] : QString();
    return {QString::number(n),           source, formatLatitude(point.latitude), formatLongitude(point.longitude),
            texteDateCourte(point.date), point.heure};
}

QStringList entetesJournal()
{
    return {QStringLiteral(" N°"),    QStringLiteral("Source"), QStringLiteral("  Latitude"),
            QStringLiteral("  Longitude"), QStringLiteral("  Date"),   QStringLiteral(" Time")};
}

QString ligneImpressionJournal(const QStringList& cellules)
{
    // A cell longer than its column is printed whole.
    static const int largeurs[] = {4, 8, 14, 15, 12};
    QString ligne(5, u' ');
    for (int c = 0; c < 5; ++c)
        ligne += cellules.value(c).leftJustified(largeurs[c]);
    return ligne + cellules.value(5);
}
