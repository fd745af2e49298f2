/*
 * Keeps the one logbook in memory, a single Journal reached through journal(), and mirrors it to a
 * working copy "fjournal.jou" in the data folder. Each change made through nouveau, ouvrir,
 * ajouter, modifier and supprimer goes through changement(), which writes that copy and then emits
 * journalModifie; fermer empties the points and emits without writing. The save functions act only
 * while a logbook is marked open, send an unnamed logbook to Save As, and report a failed write in
 * a critical message. The rest builds the rows of the logbook's table and printout.
 */
#include "workspace/Journal.h"

#include "ephemeris/textes.h"
#include "platform/remplacerfichier.h"
#include "platform/dates.h"
#include "platform/choixfichier.h"
#include "platform/dossierdata.h"
#include "platform/drapeaux.h"
#include "platform/services.h"

#include <QDir>

namespace {

// Null until definirDialogueJournal installs one; dialogueJournal then uses it instead of its own.
DialogueFichierCommun* dialogueInstalle = nullptr;

void signalerEchec(const QString& chemin, const QString& erreur)
{
    messageProgramme(messageEnregistrementImpossible(chemin, erreur), BoutonsMessage::Ok,
                               IconeMessage::Critique);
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
    // The logbook in memory stays the one in use when the copy cannot be
    // written: the navigator is told, and can still save it.
    QString erreur;
    if (!ecrireFichierJournal(fichierCopieTravail(), points_, &erreur))
        signalerEchec(fichierCopieTravail(), erreur);
    // Emitted even when the copy failed, so windows still show the points in memory.
    emit journalModifie();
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
    std::optional<QList<TypePointJournal>> lus = chargerJournal(chemin, raison);
    // On a failed read the points, path and flags in memory stay as they were.
    if (!lus)
        return false;
    points_ = *lus;
    chemin_ = chemin;
    nomme_ = true;
    enregistre_ = true;
    definirJournalOuvert(true);
    changement();
    return true;
}

bool Journal::enregistrerSur(const QString& chemin, QString* erreur)
{
    // A failed write leaves the path and both flags unchanged.
    if (!ecrireFichierJournal(chemin, points_, erreur))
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
    // On 0 the saved flag is kept, and no copy is written and no signal emitted.
    if (place == 0)
        return 0;
    enregistre_ = false;
    changement();
    return place;
}

void Journal::supprimer(int n)
{
    // Points are numbered from 1: n = 1 removes points_[0]; any n out of range does nothing.
    if (n < 1 || n > nombrePoints())
        return;
    points_.removeAt(n - 1);
    enregistre_ = false;
    changement();
}

void Journal::fermer()
{
    // The path and flags are kept, and the working copy is not rewritten.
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

bool enregistrerJournal()
{
    if (!journalOuvert())
        return false;
    // An unnamed logbook has no path to write to, so Save As chooses one.
    if (!journal().journalNomme())
        return enregistrerJournalSous();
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
    // The dialog shows the filter and the name its last use left.
    const std::optional<QString> chemin = cheminAEnregistrer(dialogueJournal(), QStringLiteral(".jou"));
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
    // A source outside SourceSaisi..SourceGPS gives an empty cell instead of indexing past the
    // table.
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
    // Five blanks of margin, then the first five cells padded to 4, 8, 14, 15 and 12; the time
    // cell ends the line unpadded, and a missing cell reads as empty.
    QString ligne(5, u' ');
    for (int c = 0; c < 5; ++c)
        ligne += cellules.value(c).leftJustified(largeurs[c]);
    return ligne + cellules.value(5);
}
