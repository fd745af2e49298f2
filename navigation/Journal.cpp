#include "navigation/Journal.h"

#include "texts/textes.h"
#include "platform/remplacerfichier.h"
#include "platform/dates.h"
#include "platform/choixfichier.h"
#include "platform/dossierdata.h"
#include "platform/drapeaux.h"
#include "platform/services.h"

#include <QDir>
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

// Oui replaces the file, Non saves elsewhere, Annuler saves nothing.
ReponseMessage demanderRemplacerFichierChange(const QString& chemin)
{
    return messageProgramme(
        QStringLiteral("%1 a été modifié par un autre programme depuis que ce journal l'a ouvert ou enregistré.\n\n"
                       "Oui : le remplacer par ce journal (les changements de l'autre programme seront perdus)\n"
                       "Non : enregistrer ce journal sous un autre nom\n"
                       "Annuler : ne rien enregistrer")
            .arg(QDir::toNativeSeparators(chemin)),
        BoutonsMessage::OuiNonAnnuler, IconeMessage::Avertissement);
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

bool Journal::fichierChangeAilleurs() const
{
    if (!nomme_)
        return false;
    const EmpreinteFichier surDisque = empreinteFichier(chemin_);
    return surDisque.taille >= 0 && surDisque != lu_;
}

void Journal::nouveau()
{
    points_.clear();
    chemin_.clear();
    nomme_ = false;
    enregistre_ = true;
    definirJournalOuvert(true);
    changement();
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
    return true;
}

bool Journal::enregistrerSur(const QString& chemin, QString* erreur)
{
    if (!ecrireFichierJournal(chemin, points_, erreur, &lu_))
        return false;
    chemin_ = chemin;
    nomme_ = true;
    enregistre_ = true;
    return true;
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
    if (journal().fichierChangeAilleurs()) {
        const ReponseMessage reponse = demanderRemplacerFichierChange(journal().cheminJournal());
        if (reponse == ReponseMessage::Non)
            return enregistrerJournalSous();
        if (reponse != ReponseMessage::Oui)
            return false;
    }
    QString erreur;
    if (!journal().enregistrerSur(journal().cheminJournal(), &erreur)) {
        signalerEchec(journal().cheminJournal(), erreur);
        return false;
    }
    return true;
}

bool enregistrerJournalSous()
{
    if (!journalOuvert())
        return false;
    // The dialog proposes the name its last use left.
    const std::optional<QString> chemin = cheminAEnregistrer(dialogueFichiersJournal(), QStringLiteral(".jou"));
    if (!chemin)
        return false;
    QString erreur;
    if (!journal().enregistrerSur(*chemin, &erreur)) {
        signalerEchec(*chemin, erreur);
        return false;
    }
    return true;
}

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
