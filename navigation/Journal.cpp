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

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <utility>

namespace {

DialogueFichierCommun* dialogueInstalle = nullptr;

void signalerEchec(const QString& chemin, const QString& erreur)
{
    messageProgramme(messageEnregistrementImpossible(chemin, erreur), BoutonsMessage::Ok,
                               IconeMessage::Critique);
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
            .arg(nomCite(chemin)),
        BoutonsMessage::OuiNonAnnuler, IconeMessage::Avertissement, ReponseMessage::Annuler, true);
}

// A save that went through, though the system could not confirm that the disk keeps it.
void signalerAvertissement(const QString& chemin, const QString& avertissement)
{
    if (avertissement.isEmpty())
        return;
    messageProgramme(QStringLiteral("%1 est enregistré, mais le système n'a pas pu confirmer qu'il est écrit sur le "
                                    "disque :\n%2")
                         .arg(nomCite(chemin), avertissement),
                     BoutonsMessage::Ok, IconeMessage::Avertissement);
}

// Saving elsewhere than the file another program changed: the dialog
// proposes its folder, not the file itself.
bool enregistrerSousAutreNom(const QString& evite)
{
    DialogueFichierCommun& dialogue = dialogueFichiersJournal();
    dialogue.dossier = QFileInfo(evite).absolutePath();
    dialogue.nom.clear();
    return enregistrerJournalSous();
}

// The mark holds the print of the working copy it goes with on its first line
// and that of the logbook's file on its second (size, a blank, SHA-256 in
// hexadecimal; -1 and nothing for a new logbook), then the file's name. Far
// past any name a system takes.
constexpr qint64 tailleMarqueMax = 16 * 1024;

QByteArray texteEmpreinte(const EmpreinteFichier& empreinte)
{
    return QByteArray::number(empreinte.taille) + ' ' + empreinte.condense.toHex() + '\n';
}

QByteArray texteMarque(const EmpreinteFichier& copie, const QString& chemin, const EmpreinteFichier& lu)
{
    if (chemin.isEmpty())
        return texteEmpreinte(copie) + QByteArrayLiteral("-1 \n");
    return texteEmpreinte(copie) + texteEmpreinte(lu) + QFile::encodeName(chemin);
}

// A print line of a mark; nothing when it is none.
std::optional<EmpreinteFichier> lireEmpreinte(const QByteArray& ligne)
{
    const QList<QByteArray> champs = ligne.split(' ');
    if (champs.size() != 2)
        return std::nullopt;
    bool nombre = false;
    const qint64 taille = champs[0].toLongLong(&nombre);
    const QByteArray condense = QByteArray::fromHex(champs[1]);
    if (!nombre || taille < 0 || condense.size() != 32 || condense.toHex() != champs[1].toLower())
        return std::nullopt;
    return EmpreinteFichier{taille, condense};
}

// The file a mark names, and its print, when the mark goes with the working
// copy of that print; any other mark (a copy written after it, or a mark that
// says nothing readable) leaves the points without a file, as a new logbook's.
// Whether the mark goes with that copy.
bool lireMarque(const QByteArray& texte, const EmpreinteFichier& copie, JournalInterrompu& interrompu)
{
    const qsizetype fin1 = texte.indexOf('\n');
    const qsizetype fin2 = fin1 < 0 ? -1 : texte.indexOf('\n', fin1 + 1);
    if (fin2 < 0 || lireEmpreinte(texte.left(fin1)) != copie)
        return false;
    const std::optional<EmpreinteFichier> lu = lireEmpreinte(texte.mid(fin1 + 1, fin2 - fin1 - 1));
    const QByteArray nom = texte.mid(fin2 + 1);
    if (lu && !nom.isEmpty()) {
        interrompu.chemin = QFile::decodeName(nom);
        interrompu.lu = *lu;
    }
    return true;
}

// The logbook that a working copy and its mark hold, and who left it: the
// user whose mark it is. This user's mark names its file only where no one
// else may have written it, beside the copy it describes; a copy written
// after the mark is his only where no one else may have written either.
std::optional<JournalInterrompu> lireJournalLaisse(const QString& cheminCopie, const QString& cheminMarque)
{
    // Never read what would hold the start: only files.
    AuteurFichier auteurMarque;
    const std::optional<QByteArray> marque = lireDebutFichierEtAuteur(cheminMarque, tailleMarqueMax + 1, &auteurMarque);
    if (!marque)
        return std::nullopt;
    EmpreinteFichier copie;
    AuteurFichier auteurCopie;
    const std::optional<QList<TypePointJournal>> points = chargerJournal(cheminCopie, nullptr, &copie, &auteurCopie);
    if (!points || points->isEmpty())
        return std::nullopt;
    JournalInterrompu interrompu;
    interrompu.points = *points;
    interrompu.copie = cheminCopie;
    interrompu.marque = cheminMarque;
    if (!auteurMarque.moi) {
        interrompu.autreUtilisateur = auteurMarque.nom;
        return interrompu;
    }
    const bool saCopie =
        auteurMarque.moiSeul && marque->size() <= tailleMarqueMax && lireMarque(*marque, copie, interrompu);
    if (!saCopie && (!auteurMarque.moiSeul || !auteurCopie.moiSeul)) {
        interrompu.douteux = true;
        if (!auteurCopie.moi)
            interrompu.auteurCopie = auteurCopie.nom;
    }
    if (!interrompu.chemin.isEmpty()) {
        EmpreinteFichier fichier;
        chargerJournal(interrompu.chemin, nullptr, &fichier);
        interrompu.fichierChange = fichier.taille >= 0 && fichier != interrompu.lu;
    }
    return interrompu;
}

// Another user's logbook left open in the data folder's working copy: his
// mark, beside a copy that holds something. Its points are read only where
// he lets this user read them: keeping it for him needs none of them.
// `marque` receives the identity of his mark.
std::optional<JournalInterrompu> laisseParAutrui(IdentiteFichier* marque)
{
    const std::optional<TravailDAutrui> autre = travailDAutrui();
    if (!autre)
        return std::nullopt;
    JournalInterrompu laisse;
    laisse.autreUtilisateur = autre->compte;
    laisse.copie = autre->fichiers.copie;
    laisse.marque = autre->fichiers.marque;
    if (const std::optional<QList<TypePointJournal>> points = chargerJournal(laisse.copie))
        laisse.points = *points;
    else
        laisse.pointsCaches = true;
    *marque = autre->marque;
    return laisse;
}

// The marks of other users' logbooks that could not be put aside for them,
// already given: each is given once.
QList<IdentiteFichier>& laissesEnPlaceDonnes()
{
    static QList<IdentiteFichier> donnes;
    return donnes;
}

// Why the program keeps that file for itself: the working copy and its mark
// change with every point, and a logbook saved or opened there would be
// replaced by the next one. A link at their names that the program does not
// follow leads to no file of the program's.
std::optional<QString> fichierDuProgramme(const QString& chemin)
{
    switch (fichierDeTravail(chemin)) {
    case FichierDeTravail::Copie:
        return QStringLiteral("c'est la copie de travail que %1 tient à jour à chaque point du journal ouvert ; "
                              "choisissez un autre fichier.")
            .arg(nomProgramme());
    case FichierDeTravail::Marque:
        return QStringLiteral("c'est le fichier où %1 note quel journal est ouvert ; choisissez un autre fichier.")
            .arg(nomProgramme());
    case FichierDeTravail::Aucun:
        break;
    }
    return std::nullopt;
}

// Whether the working files may be written in the data folder: it is still
// this copy's. Taken by another copy, it is said once, and nothing more is
// written there.
bool dossierDataTenu()
{
    if (dossierDataRefuse())
        return false;
    const std::optional<QString> perdu = dossierDataPerdu();
    if (!perdu)
        return true;
    messageProgramme(messageSansCopieDeTravail(*perdu), BoutonsMessage::Ok, IconeMessage::Avertissement);
    return false;
}

} // namespace

QString messageSansCopieDeTravail(const QString& raison)
{
    return QStringLiteral("Impossible de garder la copie de travail du journal dans %1 :\n%2\n\n"
                          "Un journal non enregistré ne sera pas retrouvé après un arrêt du programme ; "
                          "il peut toujours être enregistré à l'endroit de votre choix.")
        .arg(nomCite(dossierData()), raison);
}

QString messageCopieNonGardee(const QString& copie, const QString& erreur)
{
    return messageEnregistrementImpossible(copie, erreur)
           + QStringLiteral("\n\nTant qu'elle ne peut pas l'être, les points du journal ne sont pas gardés contre un "
                            "arrêt du programme ; le journal peut toujours être enregistré à l'endroit de votre "
                            "choix.");
}

Journal& journal()
{
    static Journal instance;
    return instance;
}

std::optional<JournalInterrompu> journalInterrompu()
{
    // Our own logbook's mark, or another copy's folder, also one taken since.
    if (journalOuvert() || !dossierDataTenu())
        return std::nullopt;
    IdentiteFichier marque;
    if (std::optional<JournalInterrompu> autre = laisseParAutrui(&marque)) {
        // Another user's points are never replaced by this one's work: kept
        // for him, or, failing that, left where they are, given once; this
        // one's working files then go elsewhere.
        if (const std::optional<FichiersTravail> deCote = mettreDeCotePour(
                autre->autreUtilisateur, {autre->copie, autre->marque}, &autre->erreurDeCote)) {
            autre->copie = deCote->copie;
            autre->marque = deCote->marque;
            autre->deCote = deCote->copie;
            return autre;
        }
        if (!laissesEnPlaceDonnes().contains(marque)) {
            laissesEnPlaceDonnes().append(marque);
            return autre;
        }
    } else if (std::optional<JournalInterrompu> laisse =
                   lireJournalLaisse(fichierCopieTravail(), fichierMarqueJournal());
               laisse && laisse->autreUtilisateur.isEmpty()) {
        return laisse;
    }
    for (const FichiersTravail& deCote : fichiersDeCote())
        if (std::optional<JournalInterrompu> sien = lireJournalLaisse(deCote.copie, deCote.marque);
            sien && sien->autreUtilisateur.isEmpty())
            return sien;
    return std::nullopt;
}

void abandonnerJournalInterrompu()
{
    if (dossierDataTenu())
        supprimerFichier(fichiersTravail().marque);
}

void abandonnerJournalInterrompu(const JournalInterrompu& interrompu)
{
    if (interrompu.marque.isEmpty() || !dossierDataTenu())
        return;
    supprimerFichier(interrompu.marque);
    if (interrompu.copie != fichierCopieTravail())
        supprimerFichier(interrompu.copie);
}

std::optional<QString> copieTravailIllisible()
{
    if (journalOuvert() || !dossierDataTenu())
        return std::nullopt;
    const QString chemin = fichiersTravail().copie;
    if (!copieDuNavigateur(chemin))
        return std::nullopt;
    QString raison;
    if (chargerJournal(chemin, &raison))
        return std::nullopt;
    return raison;
}

void Journal::changement()
{
    // Refused at the start, and said then: the folder is another copy's, or
    // cannot be written; or taken by another copy since, said now.
    if (dossierDataTenu()) {
        // The logbook in memory stays the one in use when the copy cannot be
        // written: the navigator is told once, and can still save it.
        QString erreur;
        copieAJour_ = ecrireFichierJournal(fichiers_.copie, points_, &erreur, &copie_, Ecriture::DeTravail,
                                           lecteurs_ ? &*lecteurs_ : nullptr);
        if (!copieAJour_) {
            if (!copieSignalee_)
                messageProgramme(messageCopieNonGardee(fichiers_.copie, erreur), BoutonsMessage::Ok,
                                 IconeMessage::Critique);
            copieSignalee_ = true;
        } else {
            copieSignalee_ = false;
            // Points taken up again leave the files that held them once a
            // crash would bring them back from the new ones.
            if (marquer() && reprise_ != FichiersTravail() && copieRelue())
                libererReprise();
        }
    }
    emit journalModifie();
}

void Journal::apresEnregistrement()
{
    enregistre_ = true;
    // Its file may let fewer read it now (saved elsewhere).
    lecteurs_ = LecteursPermis::de(chemin_);
    const bool tropLisible = plusLisibleQue(fichiers_.copie, *lecteurs_);
    // A copy left behind by a write that failed holds older points than the
    // file now does: written again, or no longer offered after a crash. So
    // is one that those the file keeps out may read.
    if ((!copieAJour_ || tropLisible) && dossierDataTenu()) {
        copieAJour_ = ecrireFichierJournal(fichiers_.copie, points_, nullptr, &copie_, Ecriture::DeTravail,
                                           &*lecteurs_);
        if (copieAJour_)
            copieSignalee_ = false;
        else
            supprimerFichier(fichiers_.marque);
    }
    marquer();
    // The points taken up again are in the file now.
    libererReprise();
}

bool Journal::marquer()
{
    // Only over the copy it goes with: a mark written beside a copy that still
    // holds another logbook's points would give them that logbook's name.
    if (!copieAJour_ || !dossierDataTenu())
        return false;
    // Said once, as the working copy is: a mark that cannot be written beside
    // it (a link another user put there) would leave the points of a crash
    // without their file's name.
    QString erreur;
    if (remplacerFichier(fichiers_.marque, texteMarque(copie_, nomme_ ? chemin_ : QString(), lu_), &erreur,
                         Ecriture::DeTravail, lecteurs_ ? &*lecteurs_ : nullptr)) {
        marqueSignalee_ = false;
        return true;
    }
    if (!marqueSignalee_)
        signalerEchec(fichiers_.marque, erreur);
    marqueSignalee_ = true;
    return false;
}

bool Journal::copieRelue() const
{
    return chargerJournal(fichiers_.copie) == points_
           && lireDebutFichier(fichiers_.marque, tailleMarqueMax + 1)
                  == texteMarque(copie_, nomme_ ? chemin_ : QString(), lu_);
}

void Journal::libererReprise()
{
    const FichiersTravail reprise = std::exchange(reprise_, FichiersTravail());
    if (reprise == FichiersTravail() || !dossierDataTenu())
        return;
    // Those that the open logbook writes now are its own; the data folder's
    // copy goes back to whoever writes it next.
    if (reprise.marque != fichiers_.marque)
        supprimerFichier(reprise.marque);
    if (reprise.copie != fichiers_.copie && reprise.copie != fichierCopieTravail())
        supprimerFichier(reprise.copie);
}

void Journal::ouverture(const std::optional<LecteursPermis>& lecteurs)
{
    fichiers_ = fichiersTravail();
    lecteurs_ = lecteurs;
    reprise_ = FichiersTravail();
    definirJournalOuvert(true);
}

void Journal::nouveau()
{
    points_.clear();
    chemin_.clear();
    nomme_ = false;
    enregistre_ = true;
    ouverture(std::nullopt);
    changement();
}

bool Journal::ouvrir(const QString& chemin, QString* raison)
{
    if (const std::optional<QString> propre = fichierDuProgramme(chemin)) {
        if (raison)
            *raison = *propre;
        return false;
    }
    EmpreinteFichier lu;
    std::optional<QList<TypePointJournal>> lus = chargerJournal(chemin, raison, &lu);
    if (!lus)
        return false;
    points_ = *lus;
    lu_ = lu;
    chemin_ = chemin;
    nomme_ = true;
    enregistre_ = true;
    ouverture(LecteursPermis::de(chemin));
    changement();
    return true;
}

void Journal::reprendre(const JournalInterrompu& interrompu)
{
    points_ = interrompu.points;
    chemin_ = interrompu.chemin;
    nomme_ = !chemin_.isEmpty();
    lu_ = interrompu.lu;
    enregistre_ = false;
    // Read by no more than the copy they were kept in, nor than their file.
    LecteursPermis lecteurs = LecteursPermis::de(interrompu.copie);
    if (nomme_)
        lecteurs = lecteurs.et(LecteursPermis::de(chemin_));
    ouverture(lecteurs);
    // Another user's files stay his, whatever this copy writes.
    if (interrompu.autreUtilisateur.isEmpty())
        reprise_ = {interrompu.copie, interrompu.marque};
    changement();
}

bool Journal::enregistrerSur(const QString& chemin, QString* erreur)
{
    if (const std::optional<QString> propre = fichierDuProgramme(chemin)) {
        if (erreur)
            *erreur = *propre;
        return false;
    }
    if (!ecrireFichierJournal(chemin, points_, erreur, &lu_))
        return false;
    chemin_ = chemin;
    nomme_ = true;
    apresEnregistrement();
    return true;
}

Remplacement Journal::enregistrer(const std::optional<FichierTrouve>& accepte, FichierTrouve* trouve,
                                  QString* erreur)
{
    const QByteArray octets = ecrireJournal(points_);
    const Remplacement resultat = remplacerFichierInchange(chemin_, octets, lu_, accepte, trouve, erreur);
    if (resultat == Remplacement::Fait) {
        lu_ = empreinteOctets(octets);
        apresEnregistrement();
    }
    return resultat;
}

std::optional<QString> Journal::refusPoint(const TypePointJournal& point, bool nouveau) const
{
    if (nouveau && nombrePoints() >= nombreMaxPointsJournal)
        return QStringLiteral("Le journal a %1 points, le plus qu'un fichier journal puisse garder : "
                              "enregistrez-le et commencez-en un autre.")
            .arg(QLocale().toString(nombrePoints()));
    if (const std::optional<QString> champ = champIllisible(point))
        return QStringLiteral("Ce point ne peut pas être gardé dans un journal (%1) : un journal garde une latitude "
                              "et une longitude dans leurs limites, une date des années 100 à 9999 et un fuseau "
                              "de -12 à 12.")
            .arg(*champ);
    return std::nullopt;
}

int Journal::ajouter(const TypePointJournal& point, QString* refus)
{
    if (const std::optional<QString> raison = refusPoint(point, true)) {
        if (refus)
            *refus = *raison;
        return 0;
    }
    const int place = insererPointJournal(points_, point);
    enregistre_ = false;
    changement();
    return place;
}

int Journal::modifier(int n, const TypePointJournal& point, QString* refus)
{
    if (n < 1 || n > nombrePoints())
        return 0;
    if (const std::optional<QString> raison = refusPoint(point, false)) {
        if (refus)
            *refus = *raison;
        return 0;
    }
    const int place = replacerPointJournal(points_, n, point);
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
    const bool ouvert = journalOuvert();
    points_.clear();
    copieAJour_ = false;
    definirJournalOuvert(false);
    // Points taken up again that no working copy holds yet stay in the files
    // that held them, to be offered again. With no logbook open, no mark is
    // this one's.
    if (ouvert && fichiers_.marque != reprise_.marque && dossierDataTenu())
        supprimerFichier(fichiers_.marque);
    reprise_ = FichiersTravail();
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
