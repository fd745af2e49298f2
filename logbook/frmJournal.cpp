/*
 * Runs the logbook window and the commands that create, open or extend a logbook. The window shows
 * journal()'s points in a fixed-size grid, which afficherJournal refreshes after each change. Its
 * buttons drive the point dialogs: each is shown modally, then its tag decides whether the point
 * reaches journal().ajouter or modifier. Before a new or opened logbook replaces the working copy,
 * proposerJournalInterrompu deals with logbooks left open by a stopped program, other users'
 * first, and returns true only when the caller may go on.
 */
#include "logbook/frmJournal.h"

#include "controls/apparence.h"
#include "controls/liaisons.h"
#include "logbook/frmAjouterSaisi.h"
#include "logbook/frmDateHeureEstime.h"
#include "navigation/CalculsEstime.h"
#include "navigation/mesure.h"
#include "platform/drapeaux.h"
#include "platform/lirefichier.h"
#include "platform/services.h"
#include "platform/texte8bits.h"
#include "texts/langue.h"
#include "texts/textes.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The number of grid columns, and of the texts cellulesJournal gives for each point; the widths
// table in Form_Load holds one entry per column.
constexpr int COLONNES = 6;
// Rows the grid shows; a longer logbook scrolls.
constexpr int LIGNES_VISIBLES = 16;

frmJournal& afficherFenetreJournal()
{
    // The frame is moved to 0,0 at every call, not only the first.
    frmJournal& fenetre = registre().afficher<frmJournal>();
    fenetre.cadre().move(0, 0);
    return fenetre;
}

} // namespace

frmJournal::frmJournal()
{
    setObjectName(QStringLiteral("frmJournal"));
    setWindowTitle(QStringLiteral("Journal"));
    definirBordureFixe(false);
    appliquerFondNoir(this);

    GrdJournal_ = grilleNommee(this, QStringLiteral("GrdJournal"), LIGNES_VISIBLES, COLONNES);
    GrdJournal_->setFont(policeGrille());
    GrdJournal_->horizontalHeader()->setFont(GrdJournal_->font());
    GrdJournal_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GrdJournal_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    GrdJournal_->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #c0c0c0; color: black; }"));
    GrdJournal_->verticalHeader()->setMinimumSectionSize(1);
    // Rows are one text line plus two pixels tall. A minimum section size of 1 lets the header
    // accept a height that small.
    GrdJournal_->verticalHeader()->setDefaultSectionSize(QFontMetrics(GrdJournal_->font()).height() + 2);
    // The vertical bar is always shown, so that Form_Load can count its width in the grid's fixed
    // width.
    GrdJournal_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    GrdJournal_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Arrows drawn in the window's white would vanish on the bar's buttons.
    QPalette fleches = GrdJournal_->verticalScrollBar()->palette();
    fleches.setColor(QPalette::WindowText, Qt::black);
    GrdJournal_->verticalScrollBar()->setPalette(fleches);

    QGroupBox* fraAjouter = cadreNomme(this, QStringLiteral("fraAjouter"), QStringLiteral("Ajouter un point"));
    QPushButton* cmdAjouterGPS = bouton(fraAjouter, QStringLiteral("cmdAjouterGPS"), QStringLiteral("GPS"),
                                        RoleBouton::Valider, QStringLiteral("Ajouter un point GPS"));
    cmdAjouterGPS->setEnabled(false);
    cmdAjouterGPS->hide();
    QPushButton* cmdAjouterEstime = bouton(fraAjouter, QStringLiteral("cmdAjouterEstime"), QStringLiteral("Estimé"),
                                           RoleBouton::Valider, QStringLiteral("Ajoute un point estimé"));
    QPushButton* cmdAjouterAstro = bouton(fraAjouter, QStringLiteral("cmdAjouterAstro"), QStringLiteral("Astro"),
                                          RoleBouton::Valider, QStringLiteral("Ouvre la feuille \"Point astro\""));
    QPushButton* cmdAjouter = bouton(fraAjouter, QStringLiteral("cmdAjouter"), QStringLiteral("Au c&lavier"),
                                     RoleBouton::Valider, QStringLiteral("Pour ajouter un point saisi au clavier"));
    auto* ajouts = new QVBoxLayout(fraAjouter);
    for (QPushButton* b : {cmdAjouterGPS, cmdAjouterEstime, cmdAjouterAstro, cmdAjouter})
        ajouts->addWidget(b);

    QPushButton* cmdModifier = bouton(this, QStringLiteral("cmdModifier"), QStringLiteral("&Modifier"),
                                      RoleBouton::Autre, QStringLiteral("Pour modifier le point sélectionné"));
    QPushButton* cmdSupprimer = bouton(this, QStringLiteral("cmdSupprimer"), QStringLiteral("&Supprimer"),
                                       RoleBouton::Supprimer, QStringLiteral("Supprime le point sélectionné"));
    cmdAfficherCanevas_ = bouton(this, QStringLiteral("cmdAfficherCanevas"), QStringLiteral("Afficher cane&vas"),
                                 RoleBouton::Autre, QStringLiteral("Centre le canevas sur le point sélectionné"));
    QPushButton* cmdImprimer = bouton(this, QStringLiteral("cmdImprimer"), QStringLiteral("Imprimer"),
                                      RoleBouton::Autre, QStringLiteral("Imprime le journal"));
    QPushButton* cmdEnregistrer = bouton(this, QStringLiteral("cmdEnregistrer"), QStringLiteral("E&nregistrer"),
                                         RoleBouton::Autre, QStringLiteral("Enregistre le journal"));
    QPushButton* cmdFermer = bouton(this, QStringLiteral("cmdFermer"), QStringLiteral("Fe&rmer"), RoleBouton::Abandon,
                                    QStringLiteral("Ferme le journal"));

    auto* commandes = new QVBoxLayout;
    commandes->addWidget(fraAjouter);
    for (QPushButton* b : {cmdModifier, cmdSupprimer, cmdAfficherCanevas_, cmdImprimer, cmdEnregistrer})
        commandes->addWidget(b);
    commandes->addStretch();
    commandes->addWidget(cmdFermer);
    auto* disposition = new QHBoxLayout(this);
    disposition->setSizeConstraint(QLayout::SetFixedSize);
    disposition->addWidget(GrdJournal_);
    disposition->addLayout(commandes);

    connect(cmdAjouterEstime, &QPushButton::clicked, this, &frmJournal::cmdAjouterEstime_Click);
    connect(cmdAjouterAstro, &QPushButton::clicked, this, &frmJournal::cmdAjouterAstro_Click);
    connect(cmdAjouter, &QPushButton::clicked, this, &frmJournal::cmdAjouter_Click);
    connect(cmdModifier, &QPushButton::clicked, this, &frmJournal::cmdModifier_Click);
    connect(cmdSupprimer, &QPushButton::clicked, this, &frmJournal::cmdSupprimer_Click);
    connect(cmdAfficherCanevas_, &QPushButton::clicked, this, &frmJournal::cmdAfficherCanevas_Click);
    connect(cmdImprimer, &QPushButton::clicked, this, &frmJournal::cmdImprimer_Click);
    connect(cmdEnregistrer, &QPushButton::clicked, this, &frmJournal::cmdEnregistrer_Click);
    connect(cmdFermer, &QPushButton::clicked, this, &frmJournal::cmdFermer_Click);
    definirBoutonsClavier(nullptr, cmdFermer);
}

void frmJournal::Form_Load()
{
    traduireFeuille(this, QStringLiteral("frmJournal"));
    const QStringList entetes = entetesJournal();
    GrdJournal_->setHorizontalHeaderLabels(entetes);
    // The design's widths (1/1440 inch), widened where the widest cell or the
    // heading would not fit.
    const int twips[COLONNES] = {400, 600, 1040, 1075, 1075, 600};
    // An example point whose texts serve as each column's widest: negative coordinates near their
    // limits, the day's last minute, a two-digit negative zone and row 9999.
    TypePointJournal exemple = pointJournal(SourceEstime, -89.99, -179.99, 46749, 23, 59, -12);
    const QStringList plusLarges = cellulesJournal(9999, exemple);
    const QFontMetrics mesure(GrdJournal_->font());
    int largeur = 2 * GrdJournal_->frameWidth() + GrdJournal_->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < COLONNES; ++c) {
        const int texte = qMax(mesure.horizontalAdvance(plusLarges[c]), mesure.horizontalAdvance(entetes[c]));
        // Each column takes the larger of the design width and the widest text plus two average
        // characters. For example, a date column of 69 pixels by design, holding a 75-pixel text,
        // becomes 75 plus the margin.
        GrdJournal_->setColumnWidth(c, qMax(twips[c] / 15, texte + 2 * mesure.averageCharWidth()));
        largeur += GrdJournal_->columnWidth(c);
    }
    // The frame on both sides, the always-shown bar and every column add up to the width, so no
    // column needs horizontal scrolling.
    GrdJournal_->setFixedWidth(largeur);
    // The frame, the header, then exactly LIGNES_VISIBLES rows of the default height.
    GrdJournal_->setFixedHeight(2 * GrdJournal_->frameWidth() + GrdJournal_->horizontalHeader()->sizeHint().height()
                                + LIGNES_VISIBLES * GrdJournal_->verticalHeader()->defaultSectionSize());
}

void frmJournal::afficherJournal(int rang)
{
    const QList<TypePointJournal>& points = journal().points();
    // A row that shows its point already keeps its cells: the whole logbook
    // is shown again at each change, and formatting every point anew would
    // cost more than the change. The texts hold the locale's separators.
    if (QLocale() != localeCellules_) {
        pointsAffiches_.clear();
        localeCellules_ = QLocale();
    }
    // The points and at least one empty row after them.
    GrdJournal_->setRowCount(qMax(int(points.size()) + 1, LIGNES_VISIBLES));
    for (int r = 0; r < GrdJournal_->rowCount(); ++r) {
        // A row is skipped only when the same point stood there at the last display. Rows past the
        // points are always rewritten.
        if (r < points.size() && r < pointsAffiches_.size() && pointsAffiches_[r] == points[r])
            continue;
        // Rows past the points get an empty list, and value(c) then gives empty strings, which
        // blanks a row left over from a deleted point.
        const QStringList cellules = r < points.size() ? cellulesJournal(r + 1, points[r]) : QStringList();
        for (int c = 0; c < COLONNES; ++c) {
            // A cell kept from the last display changes only when its text does.
            if (QTableWidgetItem* cellule = GrdJournal_->item(r, c))
                cellule->setText(cellules.value(c));
            else
                GrdJournal_->setItem(r, c, new QTableWidgetItem(cellules.value(c)));
        }
    }
    // Remembers the points now shown, for the next call's comparison.
    pointsAffiches_ = points;
    // rang counts from 1. Any value outside the rows, 0 included, clears the current cell, so no
    // point is selected.
    if (rang >= 1 && rang <= GrdJournal_->rowCount())
        GrdJournal_->setCurrentCell(rang - 1, 0);
    else
        GrdJournal_->setCurrentCell(-1, -1);
}

int frmJournal::ligneCourante() const
{
    // With no current row, currentRow() is -1, which gives 0 here; pointChoisi refuses it.
    return GrdJournal_->currentRow() + 1;
}

bool frmJournal::pointChoisi(int n)
{
    // Rows count from 1, so the 0 of an empty selection is refused with the message.
    if (n >= 1 && n < journal().prochainPointJournal())
        return true;
    messageProgramme(QStringLiteral("Vous n'avez pas selectionné de point"));
    return false;
}

void frmJournal::cmdAjouter_Click()
{
    frmAjouterSaisi& dialogue = registre().fenetre<frmAjouterSaisi>();
    dialogue.preparerAjoutPoint();
    // A cancelled point changes nothing, so it asks nothing at the close.
    if (dialogue.tag().isEmpty())
        return;
    pointCourant_ = dialogue.recupererLesInfo();
    ajouterPointJournal(pointCourant_);
}

void frmJournal::cmdAjouterEstime_Click()
{
    if (!estimeDemarree()) {
        messageProgramme(QStringLiteral("Vous n'avez pas démarré l'estime"));
        return;
    }
    frmDateHeureEstime& invite = registre().fenetre<frmDateHeureEstime>();
    // The title and question are set here, because demanderDateHeureEstime fills only the date,
    // time and zone before showing the prompt.
    invite.setWindowTitle(QStringLiteral("Ajouter un point estimé"));
    invite.definirQuestion(QStringLiteral("Vous désirer ajouter un point estimé le"));
    demanderDateHeureEstime();
    if (invite.tag() != QStringLiteral("ok"))
        return;
    // The point takes its instant from the prompt; its coordinates are set below from the estimate
    // at that instant.
    pointCourant_ = invite.point(SourceEstime, 0, 0);
    const std::optional<TypePosition> position =
        positionEstimee(pointCourant_.date, pointCourant_.heure, pointCourant_.fuseau);
    // An empty estimate is reported as an instant earlier than the last recalage, and nothing is
    // added.
    if (!position) {
        messageProgramme(QStringLiteral("Vous ne pouvez pas ajouter un point estimé\n      antérieur au dernier recalage"));
        return;
    }
    pointCourant_.latitude = position->latitude;
    pointCourant_.longitude = position->longitude;
    ajouterPointJournal(pointCourant_);
}

void frmJournal::cmdAjouterAstro_Click()
{
    liaisons().afficherListe();
}

void frmJournal::cmdModifier_Click()
{
    const int n = ligneCourante();
    if (!pointChoisi(n))
        return;
    frmAjouterSaisi& dialogue = registre().fenetre<frmAjouterSaisi>();
    // The dialog opens on point n as stored, whatever its fields held before.
    dialogue.preparerModificationPoint(journal().point(n));
    if (dialogue.tag() != QStringLiteral("ok"))
        return;
    pointCourant_ = dialogue.recupererLesInfo();
    QString refus;
    // modifier gives the row where the changed point now stands, which the grid then selects, or 0
    // with the reason in refus.
    const int place = journal().modifier(n, pointCourant_, &refus);
    if (place == 0) {
        messageProgramme(refus);
        return;
    }
    afficherJournal(place);
}

void frmJournal::cmdSupprimer_Click()
{
    const int n = ligneCourante();
    if (!pointChoisi(n))
        return;
    // The point is named: the navigator sees which one goes before saying yes.
    const QStringList cellules = cellulesJournal(n, journal().point(n));
    const QString question = QStringLiteral("Voulez-vous supprimer ce point ?\n\nPoint %1 du %2 à %3\n%4   %5")
                                 .arg(cellules[0], cellules[4], cellules[5], cellules[2], cellules[3]);
    // Enter keeps the point, as the other questions that delete something do.
    if (messageProgramme(question, BoutonsMessage::OuiNon, IconeMessage::Aucune, ReponseMessage::Non)
        != ReponseMessage::Oui)
        return;
    journal().supprimer(n);
    // The last remaining point is selected. Once the logbook is empty, row 1 is selected, and it
    // shows no point.
    afficherJournal(qMax(1, journal().nombrePoints()));
}

void frmJournal::cmdAfficherCanevas_Click()
{
    // ligneCourante() is 0 when no row is selected, and it is passed on as it is.
    liaisons().dessinerCanevas(true, ligneCourante());
}

void frmJournal::cmdImprimer_Click()
{
    ServiceImpression& imprimante = serviceImpression();
    // An empty line, then the font, the heading, and one line per point, numbered from 1 as in the
    // grid.
    imprimante.ligne(QString());
    imprimante.police(QStringLiteral("Courier New"), 11);
    imprimante.ligne(ligneImpressionJournal(entetesJournal()));
    const QList<TypePointJournal>& points = journal().points();
    for (int n = 1; n <= points.size(); ++n)
        imprimante.ligne(ligneImpressionJournal(cellulesJournal(n, points[n - 1])));
    // The grid's selection is not touched: "Modifier" and "Supprimer" still
    // act on the point the navigator chose, whether the print went or not.
    terminerImpression(QStringLiteral("Le journal n'a pas pu être imprimé."));
}

void frmJournal::cmdEnregistrer_Click()
{
    enregistrerJournal();
}

void frmJournal::cmdFermer_Click()
{
    fermer();
}

DecisionFermeture frmJournal::Form_QueryUnload(RaisonFermeture)
{
    // A saved logbook closes without a question; otherwise demanderEnregistrement's answer
    // decides.
    if (journal().journalEnregistre())
        return DecisionFermeture::Accord;
    return demanderEnregistrement(QStringLiteral("Voulez-vous enregistrer le journal\n          avant de fermer ?"));
}

void frmJournal::Form_Unload()
{
    // Unloading the window also closes the logbook itself.
    journal().fermer();
}

// --- Commands of the menu and of the other windows ------------------------------

namespace {

// A working copy that holds points this program cannot read is put aside
// before any logbook replaces it; Annuler leaves it where it is and goes no
// further.
bool garderCopieIllisible()
{
    const std::optional<QString> raison = copieTravailIllisible();
    // An empty optional means there is nothing to put aside, and the caller goes on.
    if (!raison)
        return true;
    const QString copie = fichiersTravail().copie;
    const QString deCote = cheminCopieDeCote();
    const QString nomDeCote = nomCite(deCote);
    const ReponseMessage reponse = messageProgramme(
        QStringLiteral("La copie de travail du journal %1 ne peut pas être lue :\n%2\n\n"
                       "Les points qu'elle tient seraient perdus avec elle au prochain journal.\n\n"
                       "OK : la garder sous le nom %3, puis continuer\n"
                       "Annuler : ne rien faire")
            .arg(nomCite(copie), *raison, nomDeCote),
        BoutonsMessage::OkAnnuler, IconeMessage::Avertissement, ReponseMessage::Ok, true);
    // Annuler, or any answer but Ok, returns false, so no logbook replaces the copy.
    if (reponse != ReponseMessage::Ok)
        return false;
    QString erreur;
    // A failed move returns false as well, so the caller neither opens nor creates a logbook over
    // the copy.
    if (!mettreCopieTravailDeCote(deCote, &erreur)) {
        messageProgramme(QStringLiteral("Impossible de garder la copie de travail du journal sous le nom %1 :\n%2\n\n"
                                        "Elle reste en place ; aucun journal ne la remplace.")
                             .arg(nomDeCote, erreur),
                         BoutonsMessage::Ok, IconeMessage::Critique);
        return false;
    }
    // Its mark named points that are no longer there.
    abandonnerJournalInterrompu();
    return true;
}

QString pointsRestes(qsizetype n)
{
    // For example, 1 gives "son point est resté", and 3 gives "ses 3 points sont restés".
    return n == 1 ? QStringLiteral("son point est resté") : QStringLiteral("ses %1 points sont restés").arg(n);
}

// Opens, unsaved, the points of a logbook left open.
void reprendreJournal(const JournalInterrompu& interrompu)
{
    journal().reprendre(interrompu);
    // The window selects the last point taken back.
    afficherFenetreJournal().afficherJournal(journal().nombrePoints());
}

// Another user's logbook, left in the working copy: kept for him, or, where
// it cannot be, left in place, said, and the navigator's logbooks keep their
// working copy under names of his own. Where that user lets him read it, this
// navigator may open its points too, as a logbook of his own without a name,
// never under that user's file. Non, the default, leaves them to him alone.
// True when no logbook was opened.
bool proposerJournalDAutrui(const JournalInterrompu& interrompu)
{
    const qsizetype n = interrompu.points.size();
    const QString qui = QStringLiteral("l'utilisateur %1").arg(texteCite(interrompu.autreUtilisateur));
    // An empty deCote means the copy could not be put aside for the other user; erreurDeCote holds
    // the reason.
    if (interrompu.deCote.isEmpty()) {
        // When his points are hidden, the message names only the copy; otherwise it also says how
        // many points remain.
        const QString laisse =
            interrompu.pointsCaches
                ? QStringLiteral("sa copie de travail %1 ne peut").arg(nomCite(interrompu.copie))
                : QStringLiteral("%1 dans la copie de travail %2, qui ne peut")
                      .arg(pointsRestes(n), nomCite(interrompu.copie));
        messageProgramme(QStringLiteral("Un journal de %1 était ouvert quand %2 s'est arrêté sans le fermer : %3 pas "
                                        "être mise de côté pour lui :\n%4\n\n"
                                        "Elle reste en place, pour lui ; vos journaux gardent leur copie de travail "
                                        "sous le nom %5.")
                             .arg(qui, nomProgramme(), laisse, interrompu.erreurDeCote,
                                  nomCite(fichiersTravail().copie)),
                         BoutonsMessage::Ok, IconeMessage::Avertissement);
        // True lets proposerJournalInterrompu look for the next interrupted logbook.
        return true;
    }
    // Points he keeps this navigator from reading are only kept for him.
    if (interrompu.pointsCaches) {
        messageProgramme(QStringLiteral("Un journal de %1 était ouvert quand %2 s'est arrêté sans le fermer. Sa "
                                        "copie de travail est gardée pour lui sous le nom %3 : le prochain démarrage "
                                        "de %2 par %1 la lui proposera.")
                             .arg(qui, nomProgramme(), nomCite(interrompu.deCote)),
                         BoutonsMessage::Ok, IconeMessage::Information);
        return true;
    }
    // un picks the singular forms: one point gives "Il est gardé", "le" and "l'ouvrir".
    const bool un = n == 1;
    const ReponseMessage reponse = messageProgramme(
        QStringLiteral("Un journal de %1 était ouvert quand %2 s'est arrêté sans le fermer : %3 dans la copie de "
                       "travail.\n\n"
                       "%4 pour lui sous le nom %5 : le prochain démarrage de %2 par %1 %6 lui proposera.\n\n"
                       "Oui : %7 aussi ici, comme un nouveau journal, sans nom\n"
                       "Non : %6 lui laisser")
            .arg(qui, nomProgramme(), pointsRestes(n),
                 un ? QStringLiteral("Il est gardé") : QStringLiteral("Ils sont gardés"), nomCite(interrompu.deCote),
                 un ? QStringLiteral("le") : QStringLiteral("les"),
                 un ? QStringLiteral("l'ouvrir") : QStringLiteral("les ouvrir")),
        BoutonsMessage::OuiNon, IconeMessage::Question, ReponseMessage::Non, true);
    // Non, the default, or any other answer leaves the points to the other user and goes on.
    if (reponse != ReponseMessage::Oui)
        return true;
    reprendreJournal(interrompu);
    // A logbook is now open, so false stops the caller from creating or opening another.
    return false;
}

} // namespace

bool proposerJournalInterrompu()
{
    if (!garderCopieIllisible())
        return false;
    // Another user's first, each once; then the navigator's own.
    std::optional<JournalInterrompu> interrompu = journalInterrompu();
    // The loop ends at the navigator's own interrupted logbook, or when none is left.
    while (interrompu && !interrompu->autreUtilisateur.isEmpty()) {
        if (!proposerJournalDAutrui(*interrompu))
            return false;
        interrompu = journalInterrompu();
    }
    // With nothing of the navigator's own left open, the caller may go on.
    if (!interrompu)
        return true;
    const qsizetype n = interrompu->points.size();
    // A path gives "Le journal" with its name. Without one, douteux chooses between "Un journal"
    // and the never-saved wording.
    const QString journalLaisse = !interrompu->chemin.isEmpty()
        ? QStringLiteral("Le journal %1").arg(nomCite(interrompu->chemin))
        : interrompu->douteux ? QStringLiteral("Un journal")
                              : QStringLiteral("Un nouveau journal, jamais enregistré,");
    // With one point the choices read "l'ouvrir" and "l'abandonner"; with more, "les ouvrir" and
    // "les abandonner".
    const QString les = n == 1 ? QStringLiteral("l'") : QStringLiteral("les ");
    QString avertissement;
    // Only the first warning that applies is shown: a changed file comes before another author,
    // and another author before douteux.
    if (interrompu->fichierChange)
        avertissement = QStringLiteral("Son fichier a été enregistré ou modifié depuis : il peut tenir des points que "
                                       "cette copie n'a pas.\n\n");
    else if (!interrompu->auteurCopie.isEmpty())
        avertissement = QStringLiteral("Sa copie de travail a été écrite depuis par l'utilisateur %1 : il ne "
                                       "s'ouvre que sans nom, comme un nouveau journal.\n\n")
                            .arg(texteCite(interrompu->auteurCopie));
    else if (interrompu->douteux)
        avertissement = QStringLiteral("D'autres utilisateurs pouvaient modifier sa copie de travail ou sa marque : "
                                       "il ne s'ouvre que sans nom, comme un nouveau journal.\n\n");
    // Oui loses nothing; so does Annuler, which asks again at the next logbook.
    const ReponseMessage reponse = messageProgramme(
        QStringLiteral("%1 était ouvert quand %2 s'est arrêté sans le fermer : %3 dans sa copie de travail.\n\n"
                       "%5"
                       "Oui : %4ouvrir, comme un journal non enregistré\n"
                       "Non : %4abandonner\n"
                       "Annuler : décider plus tard")
            .arg(journalLaisse, nomProgramme(), pointsRestes(n), les, avertissement),
        BoutonsMessage::OuiNonAnnuler, IconeMessage::Question, ReponseMessage::Oui, true);
    // Non abandons the points and lets the caller go on. Oui reopens them, and Annuler does
    // nothing; both return false, so the caller stops.
    if (reponse == ReponseMessage::Non) {
        abandonnerJournalInterrompu(*interrompu);
        return true;
    }
    // Its files stay until a new working copy holds the points.
    if (reponse == ReponseMessage::Oui)
        reprendreJournal(*interrompu);
    return false;
}

void nouveauJournal()
{
    // The command stops when a logbook is already open, or when an interrupted one was reopened or
    // its question cancelled.
    if (journalOuvert() || !proposerJournalInterrompu())
        return;
    journal().nouveau();
    // Row 1 is selected in the empty grid.
    afficherFenetreJournal().afficherJournal(1);
}

void ouvrirJournal()
{
    if (journalOuvert() || !proposerJournalInterrompu())
        return;
    const std::optional<QString> chemin = dialogueFichiersJournal().ouvrir();
    // A cancelled file dialog gives no path and ends the command.
    if (!chemin)
        return;
    QString raison;
    if (!journal().ouvrir(*chemin, &raison)) {
        messageProgramme(messageOuvertureImpossible(*chemin, raison),
                BoutonsMessage::Ok, IconeMessage::Critique);
        return;
    }
    // The grid selects the last point of the opened logbook.
    afficherFenetreJournal().afficherJournal(journal().nombrePoints());
}

int ajouterPointJournal(const TypePointJournal& point)
{
    // Returns the point's row, or 0 in two cases: no logbook is open (no message), or ajouter
    // refuses the point (its reason shown).
    if (!journalOuvert())
        return 0;
    QString refus;
    const int place = journal().ajouter(point, &refus);
    if (place == 0) {
        messageProgramme(refus);
        return 0;
    }
    // The grid is refreshed only when the window is loaded, and it selects the last point rather
    // than the new point's place.
    if (frmJournal* fenetre = registre().chargee<frmJournal>())
        fenetre->afficherJournal(journal().nombrePoints());
    return place;
}

int ajouterPointAstroAuJournal(const Mesure& derniereVisee, const QString& latitude, const QString& longitude)
{
    // A list from elsewhere may hold any time: no point gets a time that is none.
    const std::optional<double> date = lireDateMesure(derniereVisee);
    const std::optional<HeureMesure> heure = lireHeureMesure(derniereVisee.heure);
    QString faute;
    if (!date)
        faute = QStringLiteral("La date %1 de la dernière hauteur n'est pas une date")
                    .arg(texteCite(derniereVisee.date.trimmed()));
    else if (!heure || heure->fuseau < -12 || heure->fuseau > 12)
        faute = QStringLiteral("Le fuseau %1 de la dernière hauteur n'est pas un fuseau horaire (de -12 à 12)")
                    .arg(texteCite(derniereVisee.heure.right(4).trimmed()));
    else if (!(heure->heures >= 0 && heure->heures < 24 && heure->minutes >= 0 && heure->minutes < 60))
        faute = QStringLiteral("L'heure %1 de la dernière hauteur n'est pas une heure")
                    .arg(texteCite(derniereVisee.heure.left(5)));
    if (!faute.isEmpty()) {
        messageProgramme(faute + QStringLiteral(" :\nce point ne peut pas être ajouté au journal."));
        return 0;
    }
    // A valid sight with no logbook open starts a new one. If that start stops,
    // ajouterPointJournal finds no logbook open and returns 0.
    if (!journalOuvert())
        nouveauJournal();
    const int place = ajouterPointJournal(pointJournal(SourceAstro, lireLatitude(latitude), lireLongitude(longitude),
                                                       *date, int(heure->heures), int(heure->minutes), heure->fuseau));
    // When the logbook window is loaded, it is brought forward and focused even if the point was
    // refused.
    if (frmJournal* fenetre = registre().chargee<frmJournal>()) {
        registre().afficher(*fenetre);
        fenetre->setFocus();
    }
    return place;
}
